// `almavor table`: the lines of the zmanim window's time table, made by the
// same builder, for scripts.
#include <optional>
#include <string>
#include <vector>

#include "cli_support.h"
#include "hebrew_calendar.h"
#include "places.h"
#include "program_folder.h"
#include "time_table.h"
#include "time_workbooks.h"

namespace almavor::cli {

// ResolvePlace, KnownOpinionName and GregorianDateOption are defined in zmanim_command.cpp.
// Declaring them here gives this command the same place lookup, opinion check and date validation
// as `almavor zmanim`.
PlaceLine ResolvePlace(const std::filesystem::path& folder, const std::optional<std::string>& city,
                       const std::optional<std::string>& country, const std::optional<std::string>& lat,
                       const std::optional<std::string>& lon, const std::optional<std::string>& gmt);
std::string KnownOpinionName(const std::string& text);
CivilDate GregorianDateOption(const std::string& text, const char* field);

// An option holding a whole number between low and high.
int WholeNumber(const std::string& text, const char* option, std::int64_t low, std::int64_t high) {
    // Parse failure and an out-of-range value give the same message, and both bounds are
    // inclusive. For example, --step "0" with 1..31 throws "--step : « 0 » invalide (1 à 31)". The
    // range check runs before the cast, so the narrowing to int only sees values within low..high.
    std::int64_t value = 0;
    if (!ParseInteger(text, value) || value < low || value > high)
        throw InputError{std::string(option) + " : « " + Excerpt(text) + " » invalide (" + std::to_string(low) +
                         " à " + std::to_string(high) + ")"};
    return static_cast<int>(value);
}

namespace {

namespace fs = std::filesystem;

// Each optional stays empty when its option is absent, so later code can tell "not given" from any
// given text. Flags start false and only become true.
struct TableArguments {
    std::optional<std::string> place, country, lat, lon, gmt, from, to, opinion, step, days, columns, xlsx,
        shift, hebrewYear, layout, tossefet, workbook;
    bool seconds = false, decimal = false, summerDates = false, feasts = false, fullDate = false,
         allEntries = false, english = false;
};

TableArguments ReadTableArguments(const std::vector<std::string>& args) {
    TableArguments a;
    // Each option name is paired with a pointer to the field it fills, so one loop handles every
    // valued option.
    const struct {
        const char* name;
        std::optional<std::string> TableArguments::*field;
    } valued[] = {{"--place", &TableArguments::place},     {"--country", &TableArguments::country},
                  {"--lat", &TableArguments::lat},         {"--lon", &TableArguments::lon},
                  {"--gmt", &TableArguments::gmt},         {"--from", &TableArguments::from},
                  {"--to", &TableArguments::to},           {"--opinion", &TableArguments::opinion},
                  {"--step", &TableArguments::step},       {"--days", &TableArguments::days},
                  {"--columns", &TableArguments::columns}, {"--xlsx", &TableArguments::xlsx},
                  {"--shift", &TableArguments::shift},     {"--hebrew-year", &TableArguments::hebrewYear},
                  {"--layout", &TableArguments::layout},   {"--tossefet", &TableArguments::tossefet},
                  {"--workbook", &TableArguments::workbook}};
    const struct {
        const char* name;
        bool TableArguments::*field;
    } flags[] = {{"--seconds", &TableArguments::seconds},        {"--decimal", &TableArguments::decimal},
                 {"--summer-dates", &TableArguments::summerDates}, {"--feasts", &TableArguments::feasts},
                 {"--full-date", &TableArguments::fullDate},     {"--all-entries", &TableArguments::allEntries},
                 {"--english", &TableArguments::english}};
    // args[0] is skipped and parsing starts at the next element. A repeated option keeps its last
    // value, and a repeated flag is harmless.
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& name = args[i];
        bool known = false;
        for (const auto& f : flags) {
            if (name == f.name) {
                // The chained assignment sets both the flag field and `known` to true.
                a.*f.field = known = true;
            }
        }
        for (const auto& v : valued) {
            if (name == v.name) {
                // A valued option as the last argument is refused. Otherwise the next argument is
                // taken as the value even if it starts with "--", so "--from --to" sets from to
                // "--to".
                if (i + 1 >= args.size()) throw InputError{name + " : valeur manquante"};
                a.*v.field = args[++i];
                known = true;
            }
        }
        // Anything not in either table, including a bare word, ends parsing with an error.
        if (!known) throw InputError{"option « " + Excerpt(name) + " » inconnue (almavor table --help)"};
    }
    return a;
}

// Matching is exact and case-sensitive. The digits map in order from "1" for Sunday to "7" for
// Shabbat.
DayChoice ReadDays(const std::string& text) {
    static const struct {
        const char* name;
        DayChoice choice;
    } kinds[] = {{"all", DayChoice::All},
                 {"shabbat-feasts", DayChoice::ShabbatAndFeasts},
                 {"friday-shabbat", DayChoice::FridayAndShabbat},
                 {"1", DayChoice::Sunday},
                 {"2", DayChoice::Monday},
                 {"3", DayChoice::Tuesday},
                 {"4", DayChoice::Wednesday},
                 {"5", DayChoice::Thursday},
                 {"6", DayChoice::Friday},
                 {"7", DayChoice::Shabbat},
                 {"weeks", DayChoice::WeeksSundayToFriday},
                 {"week-columns", DayChoice::WeeksInColumns}};
    for (const auto& k : kinds)
        if (text == k.name) return k.choice;
    throw InputError{"--days : « " + Excerpt(text) +
                     " » inconnu (all, shabbat-feasts, friday-shabbat, 1 à 7, weeks, week-columns)"};
}

// Only the three exact words are accepted; anything else throws.
TableLayout ReadLayout(const std::string& text) {
    if (text == "tables") return TableLayout::Tables;
    if (text == "grid13") return TableLayout::Grid13Months;
    if (text == "grid12") return TableLayout::Grid12Months;
    throw InputError{"--layout : « " + Excerpt(text) + " » inconnu (tables, grid13, grid12)"};
}

// "all", or numbers and ranges of 1..19: "1,3,12-16".
std::array<bool, kTimeColumnCount> ReadColumns(const std::string& text) {
    // The value-initialized array starts all false, so only listed columns become true.
    std::array<bool, kTimeColumnCount> columns{};
    if (text == "all") {
        columns.fill(true);
        return columns;
    }
    const auto bad = [&] {
        return InputError{"--columns : « " + Excerpt(text) + " » invalide (all, ou numéros 1 à 19 : 1,3,12-16)"};
    };
    std::size_t start = 0;
    // Using <= lets an empty text or a trailing comma produce an empty part, which goes to
    // ParseInteger like any other part.
    while (start <= text.size()) {
        const std::size_t comma = text.find(',', start);
        const std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const std::size_t dash = part.find('-');
        std::int64_t first = 0, last = 0;
        // A part without a dash sets first and last to the same number. With a dash, both sides
        // are parsed, so "12-16" gives first 12 and last 16.
        const bool ok = dash == std::string::npos
                            ? ParseInteger(part, first) && (last = first, true)
                            : ParseInteger(part.substr(0, dash), first) && ParseInteger(part.substr(dash + 1), last);
        // Requiring first >= 1, last <= kTimeColumnCount and first <= last bounds both ends of
        // every range.
        if (!ok || first < 1 || last > kTimeColumnCount || first > last) throw bad();
        // Column numbers are 1-based, so "12-16" sets columns[11] through columns[15].
        for (std::int64_t c = first; c <= last; ++c) columns[c - 1] = true;
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return columns;
}

// Carriage returns in messages become spaces so an error stays on one output line. '\n' is left as
// is.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\r') c = ' ';
    return text;
}

// The workbook of the table, in the layout the window's button of that name
// would write; a layout the options do not allow is refused with the
// window's message.
void WriteTableWorkbook(const TimeTable& table, const ZmanimOptions& zmanim, const std::optional<std::string>& kind,
                        const std::string& path) {
    // Without --workbook, the all-columns layout is asked for.
    WorkbookHandOff which = WorkbookHandOff::AllColumns;
    if (kind) {
        if (*kind == "graphs") which = WorkbookHandOff::Graphs;
        else if (*kind == "14") which = WorkbookHandOff::FourteenColumns;
        else if (*kind == "all") which = WorkbookHandOff::AllColumns;
        else throw InputError{"--workbook : « " + Excerpt(*kind) + " » (graphs, 14 ou all)"};
    }
    // The choice depends on both the table options and the zmanim options. A refusal with an empty
    // error is reported with the fixed message about 14 columns and seconds.
    const WorkbookChoice choice = ChooseTimeWorkbook(table.options, which, zmanim);
    if (!choice.ok)
        throw InputError{"--xlsx : " + (choice.error.empty() ? std::string("tableau de 14 colonnes impossible avec les secondes")
                                                             : OneLine(choice.error))};
    // An empty string means the workbook was written.
    const std::string error = WriteTimeTableWorkbook(table, fs::path(path), choice.layout);
    if (!error.empty()) throw InputError{"--xlsx : " + OneLine(error)};
}

}  // namespace

// Returns the table as text lines, each ending in '\n'. Every refusal is thrown as InputError
// instead of being written into the output.
std::string TableCommand(const std::vector<std::string>& args) {
    const TableArguments a = ReadTableArguments(args);
    // The two display modes exclude each other, so the combination is refused before any file is
    // touched.
    if (a.seconds && a.decimal) throw InputError{"--seconds et --decimal s'excluent"};

    const fs::path folder = ProgramFolder();
    std::string error;
    // The folder must be prepared first, because ResolvePlace reads the places files from it.
    if (!PrepareProgramFolder(folder, ShippedDataFolder(), &error)) throw InputError{error};
    const PlaceLine place = ResolvePlace(folder, a.place, a.country, a.lat, a.lon, a.gmt);

    TableOptions o;
    o.place = place;
    // Without --opinion, o.opinion keeps its TableOptions default. With it, the name is rewritten
    // in the engine's spelling or refused.
    if (a.opinion) o.opinion = KnownOpinionName(*a.opinion);
    if (a.hebrewYear) {
        if (a.from || a.to) throw InputError{"--hebrew-year ne se combine pas avec --from et --to"};
        const int year = WholeNumber(*a.hebrewYear, "--hebrew-year", 5344, 13760);
        // One CalendarState serves both conversions, so the civil start date is copied out before
        // the second call overwrites it. The range runs from 1 Tichri to 29 Eloul of the same
        // year.
        CalendarState st;
        HebrewToCivil(st, year, kTichri, 1);
        o.fromDay = st.civilDay, o.fromMonth = st.civilMonth, o.fromYear = st.civilYear;
        HebrewToCivil(st, year, kEloul, 29);
        o.toDay = st.civilDay, o.toMonth = st.civilMonth, o.toYear = st.civilYear;
        o.hebrewYearMode = true;
        o.hebrewYear = year;
    } else {
        if (!a.from) throw InputError{"--from : date de début manquante"};
        const CivilDate from = GregorianDateOption(*a.from, "--from");
        // Without --to, the table covers the single day given by --from.
        const CivilDate to = a.to ? GregorianDateOption(*a.to, "--to") : from;
        if (to < from) throw InputError{"--to : la date de fin précède la date de début"};
        o.fromDay = from.day, o.fromMonth = from.month, o.fromYear = from.year;
        o.toDay = to.day, o.toMonth = to.month, o.toYear = to.year;
    }
    // The options below override TableOptions defaults only when given.
    if (a.step) o.increment = WholeNumber(*a.step, "--step", 1, 31);
    if (a.days) o.days = ReadDays(*a.days);
    if (a.layout) o.layout = ReadLayout(*a.layout);
    if (a.columns) o.columns = ReadColumns(*a.columns);
    if (a.shift) o.hourShift = WholeNumber(*a.shift, "--shift", -12, 12);
    o.summerWinterDates = a.summerDates;
    o.withFeasts = a.feasts;
    o.fullDate = a.fullDate;
    o.allShabbatEntries = a.allEntries;
    o.english = a.english;

    ZmanimContext ctx;
    ctx.programFolder = folder;
    // Defaults are reset after the folder is set and before the options are assigned, so the reset
    // does not erase the values written below.
    ResetZmanimDefaults(ctx);
    ctx.options.opinion = o.opinion;
    ctx.options.showSeconds = a.seconds;
    ctx.options.showDecimal = a.decimal;
    // Without --tossefet, the standard value for the place is used. A place given by
    // --lat/--lon/--gmt has an empty city here.
    ctx.options.tossefetMinutes = a.tossefet ? WholeNumber(*a.tossefet, "--tossefet", 4, 40)
                                             : StandardTossefet(place.city, place.country);

    // The table is built before the --workbook/--xlsx pairing is checked, so that error only
    // appears once the table succeeds.
    const TimeTable table = BuildTimeTable(ctx, o);
    if (!table.error.empty()) throw InputError{OneLine(table.error)};
    if (a.workbook && !a.xlsx) throw InputError{"--workbook va avec --xlsx FICHIER"};
    // The workbook is written before any text is returned. If writing fails, the command throws
    // and prints no lines.
    if (a.xlsx) WriteTableWorkbook(table, ctx.options, a.workbook, *a.xlsx);
    std::string out;
    for (const std::string& line : TimeTableLines(table)) {
        out += line;
        out += '\n';
    }
    return out;
}

}  // namespace almavor::cli
