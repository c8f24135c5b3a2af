// Pieces shared by the table builders: column padding, names, the heading and
// the year loop.
#pragma once

#include <string>
#include <string_view>

#include "almanac.h"
#include "text_pad.h"

namespace almavor::almanac_detail {

inline constexpr std::string_view kLinePrefix = "      ";

// text(x, w): the text right-padded with blanks to w characters.
inline std::string Text(std::string_view s, int w) { return PadRight(s, w); }
inline std::string Text(std::int64_t v, int w) { return PadRight(std::to_string(v), w); }

// A civil year as the tables show it: year - 1 for years up to 0.
inline std::int64_t Shown(std::int64_t civilYear) { return civilYear <= 0 ? civilYear - 1 : civilYear; }

// Name of a Hebrew month in a given year, padded to 7 ("Adar   " in a common
// year, "Adar I " in a leap year).
std::string_view MonthName(std::int32_t hebrewYear, int month);
// The same without trailing blanks, in capitals ("ADAR II").
std::string UpperMonthName(std::int32_t hebrewYear, int month);
std::string Upper(std::string_view s);
bool IsLeap(std::int32_t hebrewYear);

// The four heading lines of the common frame.
std::vector<std::string> Heading(AlmanacTableKind kind, const AlmanacInputs& in, const AlmanacOptions& o);

// Hebrew date to civil; the state then holds the civil date and weekday.
void ToCivil(CalendarState& st, std::int32_t year, int month, std::int32_t day);

// "Dimanche 12  Octobre   2025 " style date columns: text(weekday, 9) +
// text(day, 4) + text(civil month, 10) + text(shown civil year, 5).
std::string DateColumns(const CalendarState& st);

// Appends the lines of one year to the table, and to its page.
void AddYear(AlmanacTable& table, const AlmanacOptions& o, std::int32_t year, std::vector<std::string> lines);

}  // namespace almavor::almanac_detail

namespace almavor::almanac_detail {

// The year loop of the dated kinds: after the heading, the plural title when
// the run has more than one year; then each year's title line, its lines
// (made by perYear) and a blank line.
template <class PerYear>
AlmanacTable YearLoop(AlmanacTableKind kind, const AlmanacInputs& in, const AlmanacOptions& o, PerYear&& perYear) {
    const AlmanacKindInfo& k = KindInfo(kind);
    AlmanacTable t;
    t.computed = true;
    t.lines = Heading(kind, in, o);
    t.lastYear = LastYearOfRun(kind, in);
    if (in.yearCount > 1 && !k.pluralTitle.empty())
        t.lines.push_back(std::string(kLinePrefix) + std::string(k.pluralTitle) + std::to_string(in.startHebrewYear) +
                          "-" + std::to_string(t.lastYear));
    for (int i = 0; i < in.yearCount; ++i) {
        const std::int32_t year = in.startHebrewYear + i * in.increment;
        std::vector<std::string> lines;
        if (!k.yearTitle.empty())
            lines.push_back(std::string(kLinePrefix) + std::string(k.yearTitle) + std::to_string(year));
        perYear(year, lines);
        lines.emplace_back();
        AddYear(t, o, year, std::move(lines));
    }
    return t;
}

}  // namespace almavor::almanac_detail

namespace almavor::almanac_detail {

// A day of Roch 'Hodech and the capitals naming it ("ROCH-HACHANA", the
// month's own name for day 1, the following month's name for day 30).
struct RochHodechDay {
    int month = 0;
    int day = 0;
    std::string label;
};
// The days that open month m (30 of the month before when it has 30 days,
// then 1 of m; for Tichri 1 and 2 Tichri). Adar II of a common year: none.
std::vector<RochHodechDay> RochHodechDaysOf(std::int32_t year, int m);
// Every Roch 'Hodech of a year, Tichri to Eloul.
std::vector<RochHodechDay> RochHodechDaysOfYear(std::int32_t year);
// The month before m in year (Adar before Nissan in a common year); 0 for Tichri.
int PreviousMonth(std::int32_t year, int m);
int NextMonth(std::int32_t year, int m);

}  // namespace almavor::almanac_detail

namespace almavor::almanac_detail {

// Julian day number of a Julian calendar date (astronomical year), and back.
std::int64_t JulianDayNumber(std::int64_t y, int m, int d);
void JulianDate(std::int64_t jdn, std::int32_t& y, int& m, std::int32_t& d);
// The Tichri tekufa of year 1, which falls before the count begins.
TekufaRecord TichriTekufaOfYear1(CalendarState& st);

}  // namespace almavor::almanac_detail

namespace almavor::almanac_detail {

// The molad of a month in the table form. The molad of Tichri of year 1
// (Molad Tohu) falls on 29 Eloul of year 0, before the count: it is given
// from its known values (Sunday 6 October 3761 before the era, 23 h 11 mn
// 6 parts of civil clock time) and the engine is never asked about year 0.
MoladRecord TableMolad(CalendarState& st, int month, std::int32_t year);

}  // namespace almavor::almanac_detail
