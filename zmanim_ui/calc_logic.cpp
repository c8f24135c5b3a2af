/*
 * Each decision of the zmanim calculation window is a plain function over CalcControls, so it can
 * run without the window. The rounding presets, the engine options and the tossefet dialogue feed
 * PrepareRun, which adjusts the controls to the layout, refuses bad input and builds the
 * TableOptions through MakeTableOptions. BuildRunTable and WriteRunFiles then pick the builder and
 * the output files from options.kind. The remaining functions turn the controls into lieu_ini.cal
 * settings and back, append new places to the places file, and read config_ledra.txt for the ledra
 * run.
 */
#include "calc_logic.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "batch_tables.h"
#include "calendar_state.h"
#include "config_file.h"
#include "day_times.h"
#include "hebrew_calendar.h"
#include "text_file.h"
#include "text_pad.h"

namespace almavor {
namespace fs = std::filesystem;

namespace {

// substr(0, n) on a shorter text returns the whole text and does not throw, so a text shorter than
// start simply compares unequal.
bool StartsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

// A text a user typed: blanks around it are not part of it.
bool Unfilled(std::string_view text, std::string_view placeholder) {
    // The placeholder is the control's untouched default ("Edit" or "Edit3" in PrepareRun), so a
    // control left at it counts as empty.
    const std::string t = TrimBlanks(text);
    return t.empty() || t == placeholder;
}

// Drops bytes below 32 and DEL but keeps bytes from 128 up, so UTF-8 accented letters survive. The
// trim comes last so that blanks left next to a removed tab or line break are also removed.
std::string WithoutControls(std::string_view text) {
    std::string out;
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 32 && c != 127) out += c;
    return TrimBlanks(out);
}

// Upper-case first letter, for ASCII and the accented letters of Latin-1.
std::string UpperFirst(std::string text) {
    if (text.empty()) return text;
    const auto c = static_cast<unsigned char>(text[0]);
    if (c >= 'a' && c <= 'z') {
        text[0] = static_cast<char>(c - 'a' + 'A');
    } else if (c == 0xC3 && text.size() > 1) {
        const auto d = static_cast<unsigned char>(text[1]);
        if (d >= 0xA0 && d <= 0xBE && d != 0xB7) text[1] = static_cast<char>(d - 0x20);
    }
    return text;
}

// Folds the name first, so case and accents do not count, then keeps its first `characters`
// characters, counting from position 1 as Utf8Copy is called here.
std::string FoldedStart(std::string_view text, std::size_t characters) {
    return Utf8Copy(FoldName(text), 1, static_cast<std::int64_t>(characters));
}

}  // namespace

// 52 items in all; "36.6" (the Bureau preset's refraction) is appended after "50", not sorted into
// place.
std::vector<std::string> RefractionItems() {
    std::vector<std::string> items;
    for (int i = 0; i <= 50; ++i) items.push_back(std::to_string(i));
    items.push_back("36.6");
    return items;
}

// ---------------------------------------------------------------------------

RoundingOptions HalakhaPreset() {
    RoundingOptions o;
    o.houmra = true;
    o.round2930 = false;
    o.showSeconds = false;
    o.showDecimal = false;
    o.trace = false;
    o.sunCentre = false;
    o.iterate = true;
    o.refraction = "34";
    return o;
}

// Sun centre, 29/30 rounding and a refraction of "36.6", the last item of RefractionItems; Houmra
// is off to match the 29/30 rounding.
RoundingOptions BureauPreset() {
    RoundingOptions o;
    o.round2930 = true;
    o.trace = false;
    o.sunCentre = true;
    o.iterate = true;
    o.houmra = false;
    o.showSeconds = false;
    o.showDecimal = false;
    o.refraction = "36.6";
    return o;
}

void SetHoumra(RoundingOptions& options, bool checked) {
    // Unchecking one box leaves the other as it was, so both can be off, but never both on.
    options.houmra = checked;
    if (checked) options.round2930 = false;
}

void SetRound2930(RoundingOptions& options, bool checked) {
    options.round2930 = checked;
    if (checked) options.houmra = false;
}

// ---------------------------------------------------------------------------

void CopyToZmanimOptions(const CalcControls& c, ZmanimOptions& o) {
    // The opinion, hour shift, tossefet and angles are copied as well as the fine options.
    o.opinion = c.opinion;
    o.refractionText = c.rounding.refraction;
    o.sunCentre = c.rounding.sunCentre;
    o.iterate = c.rounding.iterate;
    o.houmra = c.rounding.houmra;
    o.round2930 = c.rounding.round2930;
    o.showSeconds = c.rounding.showSeconds;
    o.showDecimal = c.rounding.showDecimal;
    o.trace = c.rounding.trace;
    o.hourShift = c.hourShift;
    o.tossefetMinutes = c.tossefet;
    o.userAngles = c.userAngles;
    o.shemaNightAngleText = c.shemaNightAngle;
    // Marks the options as set by the window, so the next OpeningFineOptions restores them instead
    // of a preset.
    o.windowOptionsSet = true;
}

// Only the fine options and angles come back from the engine; the opinion stays as c holds it, and
// it also chooses the preset, so it must be set before this call.
void OpeningFineOptions(CalcControls& c, const ZmanimOptions& o) {
    if (!o.windowOptionsSet) {
        c.rounding = IsBureauOpinion(c.opinion) ? BureauPreset() : HalakhaPreset();
        return;
    }
    c.rounding.houmra = o.houmra;
    c.rounding.round2930 = o.round2930;
    c.rounding.showSeconds = o.showSeconds;
    c.rounding.showDecimal = o.showDecimal;
    c.rounding.sunCentre = o.sunCentre;
    c.rounding.trace = o.trace;
    c.rounding.iterate = o.iterate;
    c.rounding.refraction = o.refractionText;
    c.userAngles = o.userAngles;
    c.shemaNightAngle = o.shemaNightAngleText;
}

TableOptions MakeTableOptions(const CalcControls& c, bool marseilleExit) {
    TableOptions t;
    // City and country are kept as typed, while the three coordinate texts are trimmed.
    t.place = {c.place.city, c.place.country, TrimBlanks(c.place.latitudeText), TrimBlanks(c.place.longitudeText),
               TrimBlanks(c.place.gmtText)};
    t.opinion = c.opinion;
    t.fromDay = c.range.fromDay;
    t.fromMonth = c.range.fromMonth;
    t.fromYear = c.range.fromYear;
    t.toDay = c.range.toDay;
    t.toMonth = c.range.toMonth;
    t.toYear = c.range.toYear;
    t.hebrewYearMode = c.hebrewMode;
    t.hebrewYear = c.hebrewYear;
    t.increment = c.increment;
    t.days = c.days;
    t.layout = c.layout;
    // The tenth hour wins over the 'hamets when both boxes are checked; AllLatitudes is never
    // produced here.
    t.kind = c.tenthHour ? TableKind::TenthHour : c.hamets ? TableKind::Hamets : TableKind::Times;
    t.hametsBounds = c.hametsBounds;
    t.columns = c.columns;
    t.summerWinterDates = c.summerWinterDates;
    t.withFeasts = c.withFeasts;
    t.fullDate = c.fullDate;
    t.allShabbatEntries = c.allShabbatEntries;
    t.english = c.english;
    t.hourShift = c.hourShift;
    t.marseilleExit = marseilleExit;
    return t;
}

bool UserAngleChanged(const CalcControls& c, int index) {
    // An index outside 0..4 gives false instead of reading past the array; the value is trimmed
    // first, so " 11 " still counts as the default "11".
    return index >= 0 && index < 5 && TrimBlanks(c.userAngles[index]) != kDefaultUserAngles[index];
}

bool AnyUserAngleChanged(const CalcControls& c) {
    for (int i = 0; i < 5; ++i)
        if (UserAngleChanged(c, i)) return true;
    return false;
}

// ---------------------------------------------------------------------------

TossefetPlace TossefetPlaceOf(std::string_view city, std::string_view country) {
    // Marseille is tested before the country rule, so it wins whatever country is typed.
    if (FoldedStart(city, 9) == "MARSEILLE") return TossefetPlace::Marseille;
    switch (TossefetRuleOf(city, country)) {
        case TossefetRule::Jerusalem: return TossefetPlace::Jerusalem;
        case TossefetRule::Israel: return TossefetPlace::Israel;
        case TossefetRule::Elsewhere: break;
    }
    return TossefetPlace::Elsewhere;
}

namespace {

// "\r" is the line break of the message text.
std::string StandardValueQuestion(const std::string& where, int standard, int tossefet) {
    return "L'entrée de Chabbat spécifiques à " + where + " est de " + std::to_string(standard) +
           " minutes avant le coucher du Soleil.\r\rCliquez sur \"OUI\" pour appliquer cette valeur standard."
           "\r\rCliquez sur \"NON\" pour appliquer la valeur de " +
           std::to_string(tossefet) + " choisie sur la boîte \"Tossefet, entrée Chab.\"" + "\r";
}

TossefetQuestion ElsewhereQuestion(int tossefet) {
    TossefetQuestion q;
    // No question when the tossefet is already 18; yes then means 18.
    if (tossefet == 18) return q;
    q.asked = true;
    q.yesValue = 18;
    q.text =
        "L'entrée de Chabbat est de 18 minutes avant le coucher du Soleil.\rCliquez sur \"OUI\" pour "
        "l'appliquer.\r\rSi vous cliquez sur \"NON\", l'entrée du Chabbat se fera selon la valeur choisie sur la "
        "boîte \"Tossefet, entrée Chab.\"\r";
    return q;
}

}  // namespace

TossefetQuestion TossefetQuestionFor(std::string_view city, std::string_view country, int tossefet) {
    TossefetQuestion q;
    // Marseille asks even at 20; Jerusalem asks unless the tossefet is 40, Israel unless 20, any
    // other place unless 18.
    switch (TossefetPlaceOf(city, country)) {
        case TossefetPlace::Marseille:
            q.asked = true;
            q.marseille = true;
            q.yesValue = 20;
            q.text =
                "Il existe des horaires d'entrée et de sortie de Chabbat spécifiques au Beth Din de Marseille.\r"
                "(Pour info : Entrée Chab. 20m avant Chkia, Sortie. 7,35°.)\r\rPour cela, nous avons prévu 2 "
                "modes de calcul pour cette ville.\r\rLe calcul spécifique au Beth Din de Marseille (réponse "
                "OUI)\rLe calcul standard, à l'instar des autres villes de France (réponse NON)\r";
            return q;
        case TossefetPlace::Jerusalem:
            if (tossefet == 40) return q;
            q.asked = true;
            q.yesValue = 40;
            q.text = StandardValueQuestion("JERUSALEM", 40, tossefet);
            return q;
        case TossefetPlace::Israel:
            if (tossefet == 20) return q;
            q.asked = true;
            q.yesValue = 20;
            q.text = StandardValueQuestion("Israël", 20, tossefet);
            return q;
        case TossefetPlace::Elsewhere:
            break;
    }
    return ElsewhereQuestion(tossefet);
}

TossefetChoice ApplyTossefetAnswer(const TossefetQuestion& question, Answer answer, int tossefet) {
    TossefetChoice choice;
    choice.tossefet = tossefet;
    // With no question the tossefet passes through whatever the answer. No keeps the typed value,
    // and Yes takes yesValue.
    if (!question.asked) return choice;
    if (answer == Answer::Cancel) {
        choice.stop = true;
        return choice;
    }
    if (answer == Answer::Yes) {
        choice.tossefet = question.yesValue;
        if (question.marseille) {
            choice.marseilleExit = true;
            choice.information =
                "Pour information, cela consiste à avoir une Tossefet à l'entrée du Chabbat de 20 minutes au lieu "
                "de 18 minutes, et une sortie à 7,35° au lieu de 8,5°.\r(Ces valeurs sont prises en compte par le "
                "programme sans que vous ayez à les selectionner)";
        }
    }
    return choice;
}

// For example, Marseille with a tossefet of 25: No to the first question asks
// ElsewhereQuestion(25), and Yes there gives 18. At a tossefet of 18, No asks nothing more and the
// run keeps 18. Cancel at either question stops the run, and Cancel at the first one asks nothing
// more.
TossefetChoice AskTossefet(std::string_view city, std::string_view country, int tossefet,
                           const std::function<Answer(const std::string&)>& ask) {
    const TossefetQuestion question = TossefetQuestionFor(city, country, tossefet);
    if (!question.asked) return ApplyTossefetAnswer(question, Answer::No, tossefet);
    const Answer answer = ask(question.text);
    TossefetChoice choice = ApplyTossefetAnswer(question, answer, tossefet);
    if (question.marseille && answer == Answer::No) {
        // The standard calculation, as for the other cities of France.
        const TossefetQuestion standard = ElsewhereQuestion(tossefet);
        if (standard.asked) choice = ApplyTossefetAnswer(standard, ask(standard.text), tossefet);
    }
    return choice;
}

// ---------------------------------------------------------------------------

DateRange HebrewYearDates(int hebrewYear) {
    // One CalendarState serves both conversions; each call overwrites its civil fields, so they
    // are copied out after each call.
    CalendarState st;
    DateRange r;
    HebrewToCivil(st, hebrewYear, 1, 1);
    r.fromDay = st.civilDay;
    r.fromMonth = st.civilMonth;
    r.fromYear = st.civilYear;
    // Month 13, day 29 of HebrewToCivil's numbering is the last day taken for the year.
    HebrewToCivil(st, hebrewYear, 13, 29);
    r.toDay = st.civilDay;
    r.toMonth = st.civilMonth;
    r.toYear = st.civilYear;
    return r;
}

int HebrewYearOf(const CivilDate& date) {
    CalendarState st;
    CivilToHebrew(st, date.year, date.month, date.day);
    return st.hebrewYear;
}

void ThisYear(CalcControls& c, const CivilDate& today) {
    if (c.hebrewMode) {
        c.hebrewYear = HebrewYearOf(today);
        c.range = HebrewYearDates(c.hebrewYear);
    } else {
        // Civil mode takes the whole civil year; for example 2026 gives a Hebrew year of 5786.
        c.range = DateRange{1, 1, today.year, 31, 12, today.year};
        c.hebrewYear = today.year + 3760;
    }
}

void SwitchToHebrewMode(CalcControls& c) {
    c.hebrewMode = true;
    c.range = HebrewYearDates(c.hebrewYear);
}

void ChooseHebrewYear(CalcControls& c, int hebrewYear) {
    c.hebrewYear = hebrewYear;
    if (c.hebrewMode) {
        // The range spans two Hebrew years: 5787 gives 1 Tichri 5786 to the end of 5787, unlike
        // SwitchToHebrewMode's single year.
        const DateRange before = HebrewYearDates(hebrewYear - 1), of = HebrewYearDates(hebrewYear);
        c.range = DateRange{before.fromDay, before.fromMonth, before.fromYear, of.toDay, of.toMonth, of.toYear};
    } else {
        // Only the years change; for example 5787 gives 2026 to 2027, keeping the days and months.
        c.range.fromYear = hebrewYear - 3761;
        c.range.toYear = hebrewYear - 3760;
    }
}

void ChooseDays(CalcControls& c, DayChoice days) {
    c.days = days;
    // The name is looked up by the enum's index, so kDayChoiceNames must stay in DayChoice order.
    const std::string name = kDayChoiceNames[static_cast<int>(days)];
    // Only the two "Semaines_..." choices reset the range to the start year and leave Hebrew mode.
    if (StartsWith(name, "Semaines")) {
        c.range = DateRange{1, 1, c.range.fromYear, 31, 12, c.range.fromYear};
        c.hebrewMode = false;
    }
    // The increment itself is not reset; IncrementAvailable only reports whether it applies.
    if (!StartsWith(name, "Tous")) c.layout = TableLayout::Tables;
}

bool IncrementAvailable(const CalcControls& c) { return c.days == DayChoice::All; }

void ChooseLayout(CalcControls& c, TableLayout layout) {
    c.layout = layout;
    // The Tables layout leaves the days and the mode as they were.
    if (layout != TableLayout::Tables) {
        c.days = DayChoice::All;
        c.hebrewMode = false;
    }
}

// ---------------------------------------------------------------------------

std::string HourShiftQuestion(int hourShift) {
    // The sign chooses the verb and the magnitude gives the number: -1 gives "de diminuer ... de 1
    // heure(s)".
    return std::string("Vous avez choisi ") + (hourShift < 0 ? "de diminuer " : "d'augmenter ") + "\r" +
           "les résultats de " + std::to_string(std::abs(hourShift)) + " heure(s)." + "\r" +
           "Probablement pour corriger l'heure d'été ou d'hiver\r" + "Etes-vous d'accord ?";
}

RunPlan PrepareRun(CalcControls& c, bool marseilleExit) {
    RunPlan plan;
    // The dates a grid layout covers; summer and winter dates for the grids and
    // the day choices.
    const int year = c.range.fromYear;
    if (c.layout == TableLayout::Grid13Months) {
        // For example, a start year of 2026 gives 1 September 2026 to 30 September 2027.
        c.range = DateRange{1, 9, year, 30, 9, year + 1};
        c.increment = 1;
        c.summerWinterDates = true;
    } else if (c.layout == TableLayout::Grid12Months) {
        c.range = DateRange{1, 1, year, 31, 12, year};
        c.increment = 1;
        c.summerWinterDates = true;
    } else if (c.days != DayChoice::All) {
        c.summerWinterDates = true;
    }
    // The tenth hour shows sunrise and sunset only; the 'hamets needs a daily table.
    if (c.tenthHour) {
        c.columns.fill(false);
        c.columns[2] = true;   // "Lever du soleil : Nets"
        c.columns[13] = true;  // "Coucher du soleil : Chekia"
        c.summerWinterDates = true;
    }
    // The 'hamets check is skipped under the tenth hour, because MakeTableOptions then makes a
    // TenthHour table.
    if (c.hamets && !c.tenthHour && c.increment != 1) {
        plan.error = HametsIncrementError(c.increment);
        return plan;
    }
    // The dates in order and the place filled in.
    const auto key = [](int y, int m, int d) { return (static_cast<long>(y) * 13 + m) * 32 + d; };
    if (key(c.range.toYear, c.range.toMonth, c.range.toDay) <
        key(c.range.fromYear, c.range.fromMonth, c.range.fromDay)) {
        plan.error = kDateOrderError;
        return plan;
    }
    const PlaceLine& p = c.place;
    if (Unfilled(p.latitudeText, "Edit") || Unfilled(p.longitudeText, "Edit") || Unfilled(p.gmtText, "Edit3")) {
        plan.error = kMissingPlaceError;
        return plan;
    }
    // Set only once every refusal has been passed.
    plan.writeSettings = true;
    if (c.hourShift != 0) plan.shiftQuestion = HourShiftQuestion(c.hourShift);
    plan.options = MakeTableOptions(c, marseilleExit);
    return plan;
}

TimeTable BuildRunTable(ZmanimContext& ctx, const TableOptions& options, const TableProgress& progress) {
    switch (options.kind) {
        case TableKind::TenthHour: return BuildTenthHourTable(ctx, options, progress);
        case TableKind::Hamets: return BuildHametsTable(ctx, options, progress);
        // This table needs only the longitude text; the progress is not passed.
        case TableKind::AllLatitudes: return BuildLatitudeTable(ctx, options.place.longitudeText);
        case TableKind::Times: break;
    }
    return BuildTimeTable(ctx, options, progress);
}

bool WriteRunFiles(const TimeTable& table, const std::filesystem::path& programFolder) {
    switch (table.options.kind) {
        case TableKind::TenthHour: {
            // The tenth-hour file is written before zemanim.txt and its result is kept, so both
            // writes always happen and the result is true only if both succeed.
            const bool own = AppendTenthHourFile(table, programFolder);
            return WriteTimeTableFile(table, programFolder) && own;
        }
        case TableKind::Hamets: return AppendHametsFile(table, programFolder);
        case TableKind::AllLatitudes:
            return WriteTextLines(programFolder / kLatitudeFile, LatitudeTableLines(table), true);
        case TableKind::Times: break;
    }
    return WriteTimeTableFile(table, programFolder);
}

ZmanimWindowSettings SettingsOfControls(const CalcControls& c) {
    // Only the place, the dates, the opinion and the increment go to lieu_ini.cal; the mode, the
    // columns and the boxes do not.
    ZmanimWindowSettings s;
    s.place = c.place;
    s.startDay = c.range.fromDay;
    s.startMonth = c.range.fromMonth;
    s.startYear = c.range.fromYear;
    s.endDay = c.range.toDay;
    s.endMonth = c.range.toMonth;
    s.endYear = c.range.toYear;
    s.opinion = c.opinion;
    s.dayIncrement = c.increment;
    return s;
}

void ApplySettings(CalcControls& c, const ZmanimWindowSettings& s) {
    c.place = s.place;
    // Years are clamped to 1988..2100, while days and months are taken as read.
    const auto inList = [](int year) { return std::clamp(year, kFirstListCivilYear, kLastListCivilYear); };
    c.range = DateRange{s.startDay, s.startMonth, inList(s.startYear), s.endDay, s.endMonth, inList(s.endYear)};
    for (const char* name : kOpinionTexts<kZmanimWindowList>)
        if (s.opinion == name) c.opinion = name;
    // For example, 0 becomes 1 and 40 becomes 31.
    c.increment = std::clamp(s.dayIncrement, 1, 31);
}

// ---------------------------------------------------------------------------

PlaceLine NewPlaceLine(const CalcControls& c) {
    // Fields of PlaceLine not set here keep their defaults.
    PlaceLine p;
    p.city = UpperFirst(WithoutControls(c.place.city));
    p.country = UpperFirst(WithoutControls(c.place.country));
    p.latitudeText = WithoutControls(c.place.latitudeText);
    p.longitudeText = WithoutControls(c.place.longitudeText);
    p.gmtText = WithoutControls(c.place.gmtText);
    return p;
}

bool AppendPlace(const fs::path& placesFile, const PlaceLine& place) {
    std::vector<std::string> lines;
    // An existing file is found whatever the case of its name, and is written back under that
    // name.
    const auto found = FindFileNoCase(placesFile.parent_path(), placesFile.filename().string());
    if (found) {
        const auto read = ReadTextLines(*found);
        // An existing but unreadable file gives false without writing, so its places are not
        // overwritten.
        if (!read) return false;
        lines = *read;
    }
    while (!lines.empty() && TrimBlanks(lines.back()).empty()) lines.pop_back();
    lines.push_back(FormatPlaceLine(place));
    return WriteTextLines(found ? *found : placesFile, lines);
}

std::string SavePlaceQuestion(std::string_view placesFileName) {
    return "Vous allez enregistrer cette localité dans le fichier " + std::string(placesFileName) + "\r" +
           "Etes-vous sûr ?";
}

std::string DeletePlaceInformation(std::string_view placesFileName) {
    return "La suppession d'une localité du fichier " + std::string(placesFileName) + "\r" +
           "est volontairement verrouillée à partir de ce bouton." + "\r" +
           "Vous pouvez réaliser une suppression à partir du menu" + "\r" + "Horaires/lieux géographiques";
}

bool WriteHomeOpinion(const fs::path& folder, std::string_view opinion) {
    // Read, change, write: only the opinion of the current place is replaced.
    CurrentPlace current = ReadCurrentPlace(folder);
    current.place.opinion = std::string(opinion);
    return WriteCurrentPlace(folder, current);
}

// ---------------------------------------------------------------------------

LedraSettings ReadLedraSettings(const fs::path& folder) {
    LedraSettings s;
    const auto file = FindFileNoCase(folder, kLedraFile);
    // A missing file gives the defaults of 1 year and 30 seconds.
    if (!file) return s;
    const auto whole = [](const std::optional<std::string>& text, int low, int high, int fallback) {
        if (!text) return fallback;
        const std::string t = TrimBlanks(*text);
        int value = 0;
        const auto r = std::from_chars(t.data(), t.data() + t.size(), value);
        // The whole trimmed text must be an integer: "12a", an empty text or an overflowing number
        // gives the fallback, and a valid value is clamped (150 years gives 100).
        if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size()) return fallback;
        return std::clamp(value, low, high);
    };
    s.years = whole(FindConfigValue(*file, kLedraYearsKey), 1, 100, 1);
    s.pauseSeconds = whole(FindConfigValue(*file, kLedraPauseKey), 0, 3600, 30);
    return s;
}

std::string LedraCaption(int hebrewYear, int years) {
    return "Calcul est-ouest-secondes pour ledra pour " + std::to_string(hebrewYear) + "  " + std::to_string(years) +
           " année(s)";
}

// The order is centre, west (-5), east (+5); if any one of the three cannot be made, none is
// returned.
std::optional<std::array<std::string, 3>> LedraLongitudes(std::string_view longitudeText) {
    const auto centre = ShiftedLongitudeText(longitudeText, 0);
    const auto west = ShiftedLongitudeText(longitudeText, -5);
    const auto east = ShiftedLongitudeText(longitudeText, 5);
    if (!centre || !west || !east) return std::nullopt;
    return std::array<std::string, 3>{*centre, *west, *east};
}

}  // namespace almavor
