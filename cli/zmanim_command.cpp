// `almavor zmanim`: the times of the day over a run of dates.
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>

#include "calendar_state.h"
#include "civil_calendar.h"
#include "date_checks.h"
#include "cli_support.h"
#include "day_times.h"
#include "hebrew_calendar.h"
#include "opinions.h"
#include "places.h"
#include "program_folder.h"
#include "summer_time.h"
#include "sun.h"

namespace almavor::cli {
namespace {

namespace fs = std::filesystem;

// Columns of the table, in this order.
constexpr DayTimeKey kColumns[] = {
    DayTimeKey::A,   DayTimeKey::T,        DayTimeKey::L,   DayTimeKey::H,   DayTimeKey::MG,  DayTimeKey::MK,
    DayTimeKey::P,   DayTimeKey::C,        DayTimeKey::TSE, DayTimeKey::TSECHEMA, DayTimeKey::SOR, DayTimeKey::N,
    DayTimeKey::CH1, DayTimeKey::CH2,      DayTimeKey::TA1, DayTimeKey::TA2, DayTimeKey::P2,  DayTimeKey::NV};

// A repeated valued option overwrites the earlier value. The flags map only ever holds true
// entries, so presence is tested with count.
struct Arguments {
    std::map<std::string, std::string> values;  // --name value
    std::map<std::string, bool> flags;          // --flag
};

// Same scheme as the table command: args[0] is skipped, a missing value is refused, and the next
// argument is taken as the value whatever it looks like.
Arguments ReadArguments(const std::vector<std::string>& args) {
    static const char* kValued[] = {"--place", "--country", "--lat", "--lon", "--gmt", "--from", "--to",
                                    "--opinion", "--summer", "--refraction", "--tossefet"};
    static const char* kFlags[] = {"--sun-centre", "--no-iterate", "--no-houmra", "--round2930", "--seconds"};
    Arguments a;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& name = args[i];
        bool known = false;
        for (const char* f : kFlags) {
            if (name == f) {
                a.flags[name] = known = true;
            }
        }
        for (const char* v : kValued) {
            if (name == v) {
                if (i + 1 >= args.size()) throw InputError{name + " : valeur manquante"};
                a.values[name] = args[++i];
                known = true;
            }
        }
        if (!known) throw InputError{"option « " + name + " » inconnue (almavor zmanim --help)"};
    }
    return a;
}

// Parses YEAR-MONTH-DAY and checks year, month and day in turn, so each message names the first
// field that fails. For example, "2023-02-29" fails on the day with "le mois a 28 jours".
CivilDate GregorianDate(const std::string& text, const char* field) {
    Ymd v;
    if (!ParseYmd(text, v))
        throw InputError{std::string(field) + " : date « " + text + " » illisible, attendu ANNÉE-MOIS-JOUR"};
    if (v.year < 1583 || v.year > 9999)
        throw InputError{std::string(field) + " : année " + std::to_string(v.year) +
                         " hors limites (1583 à 9999, calendrier grégorien)"};
    if (v.month < 1 || v.month > 12)
        throw InputError{std::string(field) + " : mois " + std::to_string(v.month) + " invalide (1 à 12)"};
    const int length = CivilMonthLength(static_cast<int>(v.year), static_cast<int>(v.month));
    if (v.day < 1 || v.day > length)
        throw InputError{std::string(field) + " : jour " + std::to_string(v.day) + " invalide (le mois a " +
                         std::to_string(length) + " jours)"};
    // Narrowing happens only after every range check has passed.
    return {static_cast<std::int32_t>(v.year), static_cast<int>(v.month), static_cast<std::int32_t>(v.day)};
}

// Upper case without accents, so that "Jerusalem" finds "JÉRUSALEM" and
// "Tromso" finds "TROMSØ".
std::string Upper(std::string_view s) { return FoldName(s); }

// A city of the places files: the whole name, without regard to case, or the
// name before a département number ("Paris" finds "PARIS (75)").
PlaceLine FindCity(const fs::path& folder, const std::string& city, const std::string& country) {
    // kPlacesFile is searched first, and a unique match there returns without reading
    // kAllPlacesFile. An ambiguous name in either file throws at once. An empty country applies no
    // filter.
    const std::string wanted = Upper(city);
    for (const char* file : {kPlacesFile, kAllPlacesFile}) {
        const std::vector<PlaceLine> places = ReadPlacesFile(folder / file);
        std::vector<const PlaceLine*> found;
        for (const PlaceLine& p : places) {
            if (!country.empty() && Upper(p.country) != Upper(country)) continue;
            const std::string name = Upper(p.city);
            const std::size_t bracket = name.find(" (");
            // A bracketed suffix is cut at " (", so "PARIS (75)" is also compared as "PARIS".
            if (name == wanted || (bracket != std::string::npos && name.substr(0, bracket) == wanted))
                found.push_back(&p);
        }
        // found points into `places`, so the match is copied out before that vector goes out of
        // scope.
        if (found.size() == 1) return *found.front();
        if (found.size() > 1) {
            std::string names;
            for (const PlaceLine* p : found) names += (names.empty() ? "" : ", ") + p->city + " (" + p->country + ")";
            throw InputError{"--place : « " + city + " » désigne plusieurs lieux : " + names +
                             " ; précisez --country"};
        }
    }
    // This is only reached when neither file had any match.
    throw InputError{"--place : lieu « " + city + " » introuvable dans " + std::string(kPlacesFile) + " et " +
                     kAllPlacesFile + " (" + folder.string() + ")"};
}

// The opinions a user may name, as the zmanim window lists them (and the
// home page's short spelling of "Admour Hazaken").
constexpr const auto& kOpinionNames = kOpinionTexts<kCommandList>;

// The opinion named by the user, spelled as the engine knows it; an unknown
// name is refused rather than replaced by the default.
std::string KnownOpinion(const std::string& text) {
    // The comparison folds both sides, and the returned text is the list's own spelling, not the
    // user's. On failure, every accepted name is listed in quotes.
    for (const char* name : kOpinionNames)
        if (FoldName(text) == FoldName(name)) return name;
    std::string names;
    for (const char* name : kOpinionNames) names += std::string(names.empty() ? "" : ", ") + "\"" + name + "\"";
    throw InputError{"--opinion : avis « " + text + " » inconnu ; avis possibles : " + names};
}

// A coordinate or offset given on the command line: its letter and its range
// checked here, so that the message names the option (with the words the
// home page uses for the same fault).
void CheckPlaceOption(const char* option, const std::string& text, std::string_view letters, const ValueRange& range) {
    const std::string prefix = std::string(option) + " : ";
    std::string body = text;
    // Empty letters marks the offset option. A value starting with "ed" or "Ed" gets the home
    // page's offset message.
    if (letters.empty()) {
        if (text.rfind("ed", 0) == 0 || text.rfind("Ed", 0) == 0)
            throw InputError{prefix + "Veuillez définir la valeur du gmt " + text +
                             " (Décalage par rapport au temps universel)"};
    } else {
        // The last character must be one of the allowed letters and is removed before the range
        // check. For example, "48.85N" passes 'N' and checks "48.85" against kLatitudeRange.
        const char letter = text.empty() ? '\0' : text.back();
        if (letter == '\0' || letters.find(letter) == std::string_view::npos)
            throw InputError{prefix + (letters == "NSns"
                                           ? "Veuillez définir la latitude " + text + " Nord (N) ou Sud (S)"
                                           : std::string("Veuillez définir la longitude Est (E) ou Ouest (O) ou "
                                                         "West (W)"))};
        body.pop_back();
    }
    std::string message;
    if (!ReadInRange(body, range, &message)) throw InputError{prefix + message};
}

// Unlike the table command's version, this one also trims trailing spaces left by the replacement.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\r') c = ' ';
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// Always six decimals, so 6.5 hours prints as "6.500000".
std::string Decimal(double hours) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6f", hours);
    return buffer;
}

// Rolls over the month and the year, so 2024-12-31 becomes 2025-01-01.
void NextDay(CivilDate& d) {
    if (++d.day > CivilMonthLength(d.year, d.month)) {
        d.day = 1;
        if (++d.month > 12) {
            d.month = 1;
            ++d.year;
        }
    }
}

}  // namespace

// For the other commands that name an opinion or a Gregorian date.
std::string KnownOpinionName(const std::string& text) { return KnownOpinion(text); }
// These wrappers expose the anonymous-namespace helpers to the table command.
CivilDate GregorianDateOption(const std::string& text, const char* field) { return GregorianDate(text, field); }

// A city excludes explicit coordinates and filters by --country. Coordinates need all three of
// --lat, --lon and --gmt, and then --country is only stored. The city stays empty on that path.
PlaceLine ResolvePlace(const fs::path& folder, const std::optional<std::string>& city,
                       const std::optional<std::string>& country, const std::optional<std::string>& lat,
                       const std::optional<std::string>& lon, const std::optional<std::string>& gmt) {
    PlaceLine place;
    if (city) {
        if (lat || lon || gmt) throw InputError{"--place ne se combine pas avec --lat, --lon et --gmt"};
        return FindCity(folder, *city, country.value_or(""));
    }
    if (!lat || !lon || !gmt) throw InputError{"lieu manquant : --place VILLE, ou --lat, --lon et --gmt"};
    CheckPlaceOption("--lat", *lat, "NSns", kLatitudeRange);
    CheckPlaceOption("--lon", *lon, "EOWeow", kLongitudeRange);
    CheckPlaceOption("--gmt", *gmt, "", kGmtRange);
    place.latitudeText = *lat;
    place.longitudeText = *lon;
    place.gmtText = *gmt;
    place.country = country.value_or("");
    return place;
}

// Returns tab-separated text: a header line, then one row per date from --from to --to inclusive.
std::string ZmanimCommand(const std::vector<std::string>& args) {
    const Arguments a = ReadArguments(args);
    const auto value = [&](const char* name) -> std::optional<std::string> {
        const auto it = a.values.find(name);
        if (it == a.values.end()) return std::nullopt;
        return it->second;
    };
    const auto flag = [&](const char* name) { return a.flags.count(name) != 0; };

    const fs::path folder = ProgramFolder();
    std::string error;
    if (!PrepareProgramFolder(folder, ShippedDataFolder(), &error)) throw InputError{error};

    const PlaceLine place = ResolvePlace(folder, value("--place"), value("--country"), value("--lat"), value("--lon"),
                                         value("--gmt"));
    if (!value("--from")) throw InputError{"--from : date de début manquante"};
    const CivilDate from = GregorianDate(*value("--from"), "--from");
    const CivilDate to = value("--to") ? GregorianDate(*value("--to"), "--to") : from;
    if (to < from) throw InputError{"--to : la date de fin précède la date de début"};

    ZmanimContext ctx;
    ctx.programFolder = folder;
    ResetZmanimDefaults(ctx);
    ZmanimOptions& o = ctx.options;
    // Without --opinion, the command uses kOpinionOrMeir rather than the context default.
    o.opinion = value("--opinion") ? KnownOpinion(*value("--opinion")) : kOpinionOrMeir;
    if (const auto r = value("--refraction")) {
        std::string message;
        if (!ReadInRange(*r, kRefractionRange, &message)) throw InputError{"--refraction : " + message};
        // The refraction is stored as the checked text, not as a number.
        o.refractionText = *r;
    }
    o.sunCentre = flag("--sun-centre");
    // Iteration and houmra are on by default; their flags only turn them off.
    o.iterate = !flag("--no-iterate");
    o.houmra = !flag("--no-houmra");
    o.round2930 = flag("--round2930");
    o.showSeconds = flag("--seconds");
    if (const auto t = value("--tossefet")) {
        std::int64_t minutes = 0;
        if (!ParseInteger(*t, minutes) || minutes < 4 || minutes > 40)
            throw InputError{"--tossefet : « " + *t + " » invalide (4 à 40 minutes)"};
        o.tossefetMinutes = static_cast<int>(minutes);
    } else {
        o.tossefetMinutes = StandardTossefet(place.city, place.country);
    }
    const std::string summer = value("--summer").value_or("auto");
    if (summer != "auto" && summer != "0" && summer != "1")
        throw InputError{"--summer : « " + summer + " » invalide (auto, 0 ou 1)"};

    // After the six fixed cells, each key adds "<name>_ut" (decimal hours) and "<name>" (clock
    // text), in kColumns order. The Shabbat entry pair comes last.
    std::string out = "year\tmonth\tday\tweekday\tsummer\tmessage";
    for (DayTimeKey key : kColumns) {
        const std::string name = kDayTimeKeyNames[static_cast<int>(key)];
        out += "\t" + name + "_ut\t" + name;
    }
    out += "\tentry_ut\tentry\n";

    CalendarState cal;
    SummerTimeDates dates;
    // loadedYear starting at 0 forces a load on the first day, and the dates reload whenever the
    // run crosses into a new year. If the load returns a value, it applies to the whole year;
    // otherwise each day is looked up with a 1.0-hour shift.
    int loadedYear = 0;
    std::optional<double> yearHours;
    for (CivilDate d = from;; NextDay(d)) {
        // "1" forces one summer hour and "0" none. "auto" is resolved below.
        double summerHours = summer == "1" ? 1 : 0;
        if (summer == "auto") {
            if (d.year != loadedYear) {
                loadedYear = d.year;
                yearHours = LoadSummerTimeDates(dates, folder, o.summerTimeMode, place.country, d.year);
                if (!dates.problem.empty()) throw InputError{dates.problem};
            }
            summerHours = yearHours ? *yearHours : SummerHoursOn(dates, d.day, d.month, 1.0);
        }
        // The conversion supplies the weekday passed to ComputeDayTimes and printed in the row.
        CivilToHebrew(cal, d.year, d.month, d.day);
        const ZmanimResult r = ComputeDayTimes(ctx, cal.weekday, d.day, d.month, true, summerHours, o.opinion,
                                               place.gmtText, place.longitudeText, place.latitudeText, d.year);
        // A refused or uncomputed day aborts the whole run. Any other outcome still prints a row.
        if (r.outcome == ZmanimOutcome::Refused || r.outcome == ZmanimOutcome::NotComputed)
            throw InputError{r.message.empty() ? "lieu incomplet : rien n'est calculé" : OneLine(r.message)};
        Row row(out);
        // The summer shift is printed as a whole number, so 1.0 becomes 1.
        row << d.year << d.month << d.day << cal.weekday << static_cast<std::int64_t>(summerHours)
            << OneLine(r.message);
        // Each time fills two cells, decimal then clock text. A missing time fills two empty cells
        // so every row keeps the header's column count.
        const auto time = [&](const ClockTime& t, bool present) {
            if (!present) {
                row << "" << "";
                return;
            }
            std::string text = t.hoursText + ":" + t.minutesText;
            if (o.showSeconds) text += ":" + t.secondsText;
            row << Decimal(t.hours) << text;
        };
        const bool computed = r.outcome == ZmanimOutcome::Computed;
        for (DayTimeKey key : kColumns) time(ctx.times[key], computed);
        time(ctx.times.shabbatEntry, computed);
        // The stop test comes after the row is written, so from == to gives exactly one row. The
        // earlier to >= from check guarantees the run ends.
        if (d == to) break;
    }
    return out;
}

}  // namespace almavor::cli
