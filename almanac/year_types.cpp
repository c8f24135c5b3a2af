// The year types: the characteristics of a run of years ("Simane") and the
// year types in Hebrew letters, ten years to a row.
#include "almanac.h"
#include "almanac_common.h"
#include "engine_tables.h"
#include "hebrew_calendar.h"
#include "int_math.h"

namespace almavor {

using namespace almanac_detail;

namespace {

// Indexed by weekday (Rosh Hashana 2, 3, 5, 7; Pessa'h 1, 3, 5, 7) or by kind.
constexpr std::string_view kRhWord[8] = {"", "", "BA", "GA", "", "HA", "", "ZA"};
// Indexed by kind: 0 when Hechvan and Kislev both have 29 days, 1 when only Hechvan has 29, 2
// otherwise.
constexpr std::string_view kKindWord[3] = {"'HA", "KA", "CHA"};
constexpr std::string_view kPessahWord[8] = {"", "A", "", "G", "", "H", "", "Z"};
// The letter tables follow the word tables index for index; empty slots are weekdays that never
// occur.
constexpr std::string_view kRhLetter[8] = {"", "", "b", "g", "", "h", "", "z"};
constexpr std::string_view kKindLetter[3] = {"j", "k", "c"};
constexpr std::string_view kPessahLetter[8] = {"", "a", "", "g", "", "h", "", "z"};

// Counts UTF-8 characters rather than bytes, so accented text pads to the right column; a longer
// line is left unchanged.
std::string PadTo(std::string line, std::size_t width) {
    const std::size_t n = Utf8Length(line);
    if (n < width) line.append(width - n, ' ');
    return line;
}

// The type of a year; leaves that year set up in the state.
YearTypeCode SetUpYearType(CalendarState& st, std::int32_t year) {
    // civilYear and civilBaseYear are set to year - 3760 before SetUpYear reads them.
    st.hebrewYear = year;
    st.civilYear = st.civilBaseYear = year - 3760;
    SetUpYear(st);
    YearTypeCode t;
    t.leap = st.monthsInYear == 13;
    t.roshHashana = st.roshHashanaWeekday;
    t.kind = (st.hechvanDays == 29 && st.kislevDays == 29) ? 0 : (st.hechvanDays == 29 ? 1 : 2);
    // A leap year adds one to anchorWeekday, wrapped into 1..7; for example, 7 in a leap year
    // gives 8, which becomes 1.
    int p = st.anchorWeekday + (st.monthsInYear - 12);
    if (p > 7) p -= 7;
    t.pessah = p;
    // For example, 29 + 30 + 360 - 65 = 354 in a common year, and 30 + 30 + 390 - 65 = 385 in a
    // leap year.
    t.days = st.hechvanDays + st.kislevDays + 30 * st.monthsInYear - 65;
    return t;
}

}  // namespace

YearTypeCode YearTypeOf(CalendarState& st, std::int32_t year) {
    // Unlike SetUpYearType, this runs under a StateKeeper.
    StateKeeper keep(st);
    return SetUpYearType(st, year);
}

std::string YearTypeCell(const YearTypeCode& t) {
    // An out-of-range code gives three spaces, so the row keeps its cell width.
    if (t.pessah < 1 || t.pessah > 7 || t.roshHashana < 1 || t.roshHashana > 7 || t.kind < 0 || t.kind > 2) return "   ";
    // The letters are Pessah, kind, then Rosh Hashana; Pessah 7, kind 1 and Rosh Hashana 5 give
    // "zkh", one of the common types listed in BuildYearTypes.
    return std::string(kPessahLetter[t.pessah]) + std::string(kKindLetter[t.kind]) + std::string(kRhLetter[t.roshHashana]);
}

AlmanacTable BuildTypesTable(const AlmanacInputs& in, const AlmanacOptions& o, AlmanacContext& ctx) {
    // The state is stepped through every year without a StateKeeper, so it ends on the last year
    // set up.
    CalendarState& st = *ctx.calendar;
    AlmanacTable t;
    t.computed = true;
    t.lines = Heading(AlmanacTableKind::TypesTable, in, o);
    const std::string p(kLinePrefix);
    t.lines.push_back(p + "CARACTERISTIQUES DES ANNEES");
    t.lines.push_back(p + "Années   Type    " + "   Roche     He  Ki Adar(I)ADAR II" +
                      " Pessah    Com/Emb  Cycle   Cycle   Nombre");
    t.lines.push_back(p + "                       Hachana                                            Lunaire Solaire de jours");
    t.lines.emplace_back();
    std::int64_t year = in.startHebrewYear;
    // Stops after yearCount rows or when year leaves the almanac range; the 64-bit counter lets
    // the step go past the range before it is checked.
    for (int i = 0; i < in.yearCount && year >= kAlmanacFirstYear && year <= kAlmanacLastYear; ++i, year += in.increment) {
        const YearTypeCode c = SetUpYearType(st, static_cast<std::int32_t>(year));
        std::string line = Text(year, 7) + Text(kRhWord[c.roshHashana], 3) + Text(kKindWord[c.kind], 4) +
                           Text(kPessahWord[c.pessah], 5) + Text(weekdayNames[c.roshHashana], 11) +
                           std::to_string(st.hechvanDays) + "  " + std::to_string(st.kislevDays) + "     " +
                           (c.leap ? "30" : "29") + "  ";
        // Leap years show Adar II with 29 days; common years show a dash.
        if (c.leap)
            line += Text(29, 6) + Text(weekdayNames[c.pessah], 11) + "Embolism";
        else
            line += " -    " + Text(weekdayNames[c.pessah], 11) + "Commune  ";
        // The lunar column is the cycle number and the solar column is the position in the 28-year
        // cycle: 5785 gives 305 and 17.
        line = PadTo(std::move(line), 75) + std::to_string(FloorDiv(year - 1, 19) + 1);
        line = PadTo(std::move(line), 80) + std::to_string(FloorMod(year - 1, 28) + 1);
        line = PadTo(std::move(line), 82) + "     " + std::to_string(c.days) + " j";
        t.lines.push_back(p + line);
        t.lastYear = static_cast<std::int32_t>(year);
    }
    return t;
}

// Builds a grid of ten years per row; each cell is put in front, so a row reads from year 10 on
// the left to year 1 on the right, with the row's first year at the far right.
AlmanacTable BuildYearTypes(const AlmanacInputs& in, const AlmanacOptions& o, AlmanacContext& ctx) {
    CalendarState& st = *ctx.calendar;
    AlmanacTable t;
    t.computed = true;
    t.lastYear = in.endHebrewYear;
    // Print mode adds five spaces before the common two.
    const std::string p = std::string(o.webMode ? "" : "     ") + "  ";
    t.lines.push_back(p + std::string(45, '=') + "h\"b===");
    t.lines.push_back(p + " TYPE DES ANNEES   " + std::to_string(in.startHebrewYear) + "  A  " +
                      std::to_string(in.endHebrewYear));
    t.lines.push_back(p + " hfwcp   (COMMUNE)  \t\thcb , gjb , hkg , ach , zkh , gcz , ajz");
    t.lines.push_back(p + " trbwum  (EMBOLISMIQUE)\tzcb , hjb , zkg , gch , ajh , hcz , gjz");
    t.lines.push_back(p + "===================================================");
    t.lines.push_back(p + " 10  \t  9\t  8\t  7\t  6\t  5\t  4\t  3\t  2\t  1   ANNEES");
    t.lines.emplace_back();
    const std::int64_t last = in.endHebrewYear;
    // Rounds up to a multiple of ten; for example, a last year of 5785 gives 5790, and the years
    // after the last get blank cells.
    const std::int64_t roundedLast = (last + 9) / 10 * 10;
    std::string row;
    int inRow = 0;
    for (std::int64_t y = in.startHebrewYear; y <= roundedLast; ++y) {
        if (inRow == 0) row = std::to_string(y);
        const std::string cell =
            y <= last ? YearTypeCell(SetUpYearType(st, static_cast<std::int32_t>(y))) + " \t" : std::string("  \t");
        row = cell + row;
        if (++inRow == 10) {
            t.lines.push_back(p + row);
            inRow = 0;
        }
    }
    // A leftover partial row is pushed with only the two-space prefix.
    if (inRow > 0) t.lines.push_back("  " + row);
    return t;
}

}  // namespace almavor
