// `almavor day`: every text the main window shows for a date.
#include <algorithm>
#include <optional>

#include "calendar_state.h"
#include "civil_calendar.h"
#include "cli_support.h"
#include "config_file.h"
#include "date_checks.h"
#include "day_information.h"
#include "day_page.h"
#include "day_notes.h"
#include "day_times.h"
#include "engine_tables.h"
#include "entry_exit.h"
#include "feast_names.h"
#include "hebrew_calendar.h"
#include "hebrew_letters.h"
#include "places.h"
#include "program_folder.h"
#include "readings.h"
#include "summer_time.h"
#include "text_pad.h"

namespace almavor::cli {

// Only declared here. DayCommand calls it when any of --place, --lat, --lon or --gmt is given;
// --country on its own never triggers it.
PlaceLine ResolvePlace(const std::filesystem::path& folder, const std::optional<std::string>& city,
                       const std::optional<std::string>& country, const std::optional<std::string>& lat,
                       const std::optional<std::string>& lon, const std::optional<std::string>& gmt);

namespace {

// Joins the two text fields of a ClockTime with "h ". For example, hoursText "7" and minutesText
// "42" give "7h 42".
std::string Hm(const ClockTime& t) { return t.hoursText + "h " + t.minutesText; }

}  // namespace

// Reads options from args[1] onward and checks the civil date. It takes the place from the options
// or from the saved current place, builds the same page the window builds, and returns one
// "field<TAB>value" line per text. Any bad input throws InputError before anything is printed.
std::string DayCommand(const std::vector<std::string>& args, const std::function<CivilDate()>& today) {
    std::optional<std::string> dateText, city, country, lat, lon, gmt;
    bool israel = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Consumes the argument after the current option and advances i past it. An option given
        // last, with no value, throws.
        const auto next = [&]() {
            if (i + 1 >= args.size()) throw InputError{a + " : valeur manquante"};
            return args[++i];
        };
        if (a == "--israel") israel = true;
        else if (a == "--place") city = next();
        else if (a == "--country") country = next();
        else if (a == "--lat") lat = next();
        else if (a == "--lon") lon = next();
        else if (a == "--gmt") gmt = next();
        else if (a == "--") continue;
        else if (!dateText && !a.empty() && a[0] != '-' ) dateText = a;
        else if (!dateText && a.size() > 1 && a[0] == '-' && a[1] >= '0' && a[1] <= '9') dateText = a;
        else throw InputError{"option « " + a + " » inconnue (almavor day --help)"};
    }
    if (!dateText) throw InputError{"date civile manquante (ANNÉE-MOIS-JOUR)"};
    Ymd v;
    if (!ParseYmd(*dateText, v)) throw InputError{"date « " + *dateText + " » illisible, attendu ANNÉE-MOIS-JOUR"};
    // The year is checked before the CivilDate is built, so only 1583 to 9999 ever reaches the
    // calendar code.
    if (v.year < 1583 || v.year > 9999)
        throw InputError{"année civile " + std::to_string(v.year) + " hors limites (1583 à 9999, calendrier grégorien)"};
    // Month and day are clamped to -1..99 before narrowing, so a huge value cannot wrap into a
    // valid one. For example, day 4294967297 would become 1 as an int32 without the clamp;
    // clamped, it becomes 99 and CheckCivilDate rejects it.
    const CivilDate date{static_cast<std::int32_t>(v.year), static_cast<int>(std::clamp<std::int64_t>(v.month, -1, 99)),
                         static_cast<std::int32_t>(std::clamp<std::int64_t>(v.day, -1, 99))};
    // The month is tested first, so a bad month gets the month message even when the day is also
    // wrong. Any other problem is reported as a day error.
    if (CheckCivilDate(date) == DateProblem::MonthOutOfRange)
        throw InputError{"mois civil " + std::to_string(v.month) + " invalide (1 à 12)"};
    if (CheckCivilDate(date) != DateProblem::None)
        throw InputError{"jour civil " + std::to_string(v.day) + " invalide"};

    const std::filesystem::path folder = ProgramFolder();
    std::string error;
    // The program folder is prepared from the shipped data before any config or place file is
    // read. Its error text is thrown as it stands.
    if (!PrepareProgramFolder(folder, ShippedDataFolder(), &error)) throw InputError{error};
    PlaceLine place;
    std::string opinion = kOpinionOrMeir;
    double userSummer = 0;  // the hour chosen on the home page, where no table decides
    // An explicit place keeps the default opinion and a summer hour of 0. The saved place's
    // opinion and summer hour apply only when no place option is given.
    if (city || lat || lon || gmt) {
        place = ResolvePlace(folder, city, country, lat, lon, gmt);
    } else {
        const CurrentPlace current = PeekCurrentPlace(folder);  // a command that reads writes nothing
        place = current.place.line;
        if (!current.place.opinion.empty()) opinion = current.place.opinion;
        userSummer = current.place.summerHours;
    }
    const std::filesystem::path config = folder / kConfigFile;
    std::string summerMode = kSummerModeChanges;
    // Both keys are read in turn. When both are true, the all-year summer mode wins because it is
    // assigned last.
    if (ConfigValueIsTrue(config, "heure_hiver_toute_l_annee")) summerMode = kSummerModeWinter;
    if (ConfigValueIsTrue(config, "heure_ete_toute_l_annee")) summerMode = kSummerModeSummer;

    // The texts of the home page, from the builder the window uses.
    DayPageRequest request;
    request.programFolder = folder;
    request.date = date;
    // today() is called once, and only here. Tests can inject a fixed date through it.
    request.today = today();
    request.diaspora = !israel;
    request.summerTimeMode = summerMode;
    request.dravel = ConfigValueIsTrue(config, "Dravel");
    request.place.line = place;
    request.place.opinion = opinion;
    request.userSummerHours = userSummer;
    // A place given by its angles only is computed as it stands.
    if (request.place.line.city.empty()) request.place.line.city = place.latitudeText + " " + place.longitudeText;
    if (request.place.line.country.empty()) request.place.line.country = "-";
    const DayPage page = BuildDayPage(request);
    // Only a Refused outcome stops the command. Other outcomes continue, with timesComputed
    // possibly false.
    if (page.result.outcome == ZmanimOutcome::Refused) throw InputError{page.result.message};
    const CalendarState& st = page.st;
    // The summer offset the page chose is used for every clock conversion below; userSummer only
    // feeds the builder.
    const double summer = page.summer.summerOffset;

    ZmanimContext ctx;
    ctx.programFolder = folder;
    // The command's summer-time mode and Dravel flag are assigned after ResetZmanimDefaults, so
    // they are the values in force when the times are computed.
    ResetZmanimDefaults(ctx);
    ctx.options.summerTimeMode = summerMode;
    ctx.options.dravel = request.dravel;
    const bool computed = page.timesComputed;
    // The day times are recomputed into this context only when the page computed them. Otherwise
    // every time field below shows "--.--" or is left out.
    if (computed)
        ComputeDayTimes(ctx, st.weekday, date.day, date.month, true, summer, page.opinion, place.gmtText,
                        place.longitudeText, place.latitudeText, date.year);
    const FeastDayInfo& label = page.feast;
    const HametsResult hamets = computed ? HametsLimits(ctx, HametsBounds::DawnToStars, page.opinion) : HametsResult{};
    // Converts decimal hours through ctx.state with the GMT offset from gmtText (0 if unreadable)
    // and the page's summer offset. Each call overwrites ctx.state, so the text is read back at
    // once.
    const auto clock = [&](double hours) {
        ToClockTime(ctx, ClockMode::Earlier, hours, ParseAngleText(place.gmtText, true).value_or(0), summer);
        return ctx.state.hoursText + "h " + ctx.state.minutesText;
    };
    const std::string eat = computed ? clock(hamets.eatLimit) : "--.--";
    const std::string burn = computed ? clock(hamets.ownLimit) : "--.--";

    // Classification runs on a copy, so page.st stays as the builder left it for
    // PreviousSaturdayReading below. The weekly reading is added only on weekday 7.
    CalendarState classified = st;
    ClassifyDay(classified);
    if (classified.weekday == 7) ReadingOfWeek(classified);
    const TidiedDay tidy = TidyDayTexts(classified);
    DayNoteContext context;
    // Categorie is searched by substring, so a value such as "CS HP" enables both categories.
    context.categoryCS = ReadConfigValue(config, "Categorie").find("CS") != std::string::npos;
    context.categoryHP = ReadConfigValue(config, "Categorie").find("HP") != std::string::npos;
    context.categoryDV = ReadConfigValue(config, "Categorie").find("DV") != std::string::npos;
    context.pasTahanoun = ConfigValueIsTrue(config, "pas_tahanoun");
    context.pasYtro = ConfigValueIsTrue(config, "pas_ytro");
    // The hamets search time shown is the TSE day time.
    context.hametsSearchTime = computed ? Hm(ctx.times[DayTimeKey::TSE]) : "--.--";
    context.hametsEatTime = eat;
    context.hametsBurnTime = burn;
    context.configFile = config;
    context.timeChange = SummerTimeChangeOn(folder, summerMode, place.country, date.day, date.month, date.year);
    context.previousDaysReading = PreviousSaturdayReading(st);
    const DayNotes notes = BuildDayNotes(classified, context);

    const DayInformationTexts& info = page.info;

    std::string out;
    const auto line = [&](const std::string& field, const std::string& value) { out += field + "\t" + value + "\n"; };
    line("date_civile", TrimBlanks(weekdayNamesShort[st.weekday], kBlanks) + " " + std::to_string(st.civilDay) + " " +
                            std::string(civilMonthNames[st.civilMonth]) + " " + std::to_string(st.civilYear));
    line("date_hebraique", std::to_string(st.hebrewDay) + " " + TrimBlanks(st.hebrewMonthNames[st.hebrewMonth], kBlanks) +
                               " " + std::to_string(st.hebrewYear));
    line("lieu", (place.city.empty() ? place.latitudeText + " " + place.longitudeText : place.city) +
                     (place.country.empty() ? "" : " (" + place.country + ")"));
    line("regle", israel ? "Israël" : "Diaspora");
    // Entry indexes above 48 are printed without their padding dashes.
    line("entree", std::to_string(classified.entryIndex) + " " +
                       (classified.entryIndex > 48 ? WithoutPaddingDashes(tidy.name) : tidy.name));
    line("note", tidy.note);
    line("seconde_lecture", tidy.secondReading);
    line("note_speciale", TidyText(classified.specialNote, false));
    line("entete_date", info.dateHeading);
    line("note_du_jour", info.dayNote);
    line("note_secondaire", info.secondaryNote);
    line("entete_semaine", info.weekHeading);
    // At most five week notes are printed, numbered semaine_1 to semaine_5; empty ones are
    // skipped.
    for (int i = 0; i < 5; ++i)
        if (!info.weekNotes[i].empty()) line("semaine_" + std::to_string(i + 1), info.weekNotes[i]);
    line("chabbat", page.chabbatLine);
    line("lecture", info.readingLine);
    line("chabbat_special", info.chabbatNote);
    line("ligne_hebraique", LatinKeyedToHebrew(info.hebrewLine));
    // The Friday year is appended only when fridayYear is non-zero.
    line("vendredi", std::to_string(info.fridayDay) + "/" + std::to_string(info.fridayMonth) +
                         (info.fridayYear ? "/" + std::to_string(info.fridayYear) : ""));
    line("samedi", std::to_string(info.saturdayDay) + "/" + std::to_string(info.saturdayMonth));
    line("barekh_aleinou", std::to_string(info.rainRequestDay) + " " +
                               TrimBlanks(hebrewMonthNamesLeap[info.rainRequestMonth], kBlanks));
    line("libelle", label.label);
    line("libelle_court", label.shortLabel);
    if (!label.extraLine.empty()) line("fetes_mineures", label.extraLine);
    // The builder's message is printed only when no times were computed.
    if (!computed && !page.result.message.empty()) line("message", page.result.message);
    if (computed) {
        // Rows 11 and 15 of the page table hold the entry and exit lines, so the table must have
        // at least 16 rows whenever times are computed.
        line("ligne_entree", TrimBlanks(page.table.rows[11].text, kBlanks));
        line("ligne_sortie", TrimBlanks(page.table.rows[15].text, kBlanks));
        line("lever", Hm(ctx.times[DayTimeKey::L]));
        line("coucher", Hm(ctx.times[DayTimeKey::C]));
        line("entree_chabbat", Hm(page.chabbatEntry));
        line("sortie_chabbat", Hm(page.chabbatExit));
        line("sortie", Hm(ctx.times[DayTimeKey::SOR]));
    }
    // Pairs each output field name with a note string of notes, which outlives the loop that reads
    // it.
    const std::pair<const char*, const std::string*> pageNotes[] = {
        {"omer", &notes.omerLine}, {"tikoun_hatal", &notes.tikounHatalLine},
        {"recherche_hamets", &notes.hametsSearchLine}, {"hamets", &notes.hametsTimesLine},
        {"selihot", &notes.seliHotLine}, {"tachlikh", &notes.tachlikhLine},
        {"chabbat_nomme", &notes.specialShabbatLine}, {"isrou_hag", &notes.isrouHagLine},
        {"seder", &notes.sederLine}, {"hanouka", &notes.hanoukaLine}, {"erouv", &notes.erouvLine},
        {"tahanoun", &notes.noTahanounLine}, {"benediction_mois", &notes.monthBlessingLine},
        {"meguila", &notes.megillaLine}, {"yizkor", &notes.yizkorLine}, {"pluie", &notes.rainPrayerLine},
        {"changement_heure", &notes.timeChangeLine}, {"veille", &notes.eveLine}, {"categorie_CS", &notes.categoryCS},
        {"categorie_HP", &notes.categoryHP}, {"categorie_DV", &notes.categoryDV}, {"molad", &notes.moladLine},
        {"fete_des_garcons", &notes.boysFeast}};
    // Only non-empty notes are printed, in the order of the table above.
    for (const auto& [field, value] : pageNotes)
        if (!value->empty()) line(field, *value);
    return out;
}

}  // namespace almavor::cli
