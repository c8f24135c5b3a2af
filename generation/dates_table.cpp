/*
 * Builds the text of a day-by-day conversion table between the civil and Hebrew calendars, one
 * line per day, and the file path it is saved under. LastYearOfCalendarRun fixes the last year of
 * the run, and both DatesTableLines and DatesTablePath use it, so the header line and the file
 * name name the same range. In the civil direction the loop runs over astronomical years and
 * labels each with its historical number. In the Hebrew direction each month is first converted on
 * its first day, which supplies the month's length.
 */
#include "dates_table.h"

#include "civil_calendar.h"
#include "engine_tables.h"
#include "hebrew_calendar.h"
#include "text_pad.h"

namespace almavor {
namespace {

// Zero-pads on the left to two characters: 7 gives "07".
std::string TwoDigits(int value) { return ZeroPadLeft(std::to_string(value), 2); }

std::string CivilPart(const CalendarState& st) {
    // The civil half of a line: day, padded weekday name, padded month name, then the year as
    // HistoricalYear gives it, separated by tabs.
    return TwoDigits(st.civilDay) + "\t" + PadRight(weekdayNames[st.weekday], 10) + "\t" +
           PadRight(civilMonthNames[st.civilMonth], 9) + "\t" + std::to_string(HistoricalYear(st.civilYear));
}

std::string HebrewPart(const CalendarState& st) {
    // The Hebrew half: day, month name padded to 7, then the year; the month name comes from the
    // state, so it can depend on the year's leap status.
    return TwoDigits(st.hebrewDay) + " " + PadRight(CalendarHebrewMonthName(st, st.hebrewMonth), 7) + "\t" + std::to_string(st.hebrewYear);
}

}  // namespace

std::int32_t LastYearOfCalendarRun(CalendarDirection direction, std::int32_t first, int count) {
    // A count below 1 is treated as 1.
    std::int32_t last = first + std::max(1, count) - 1;
    // Only the civil direction skips year 0: first -2 and count 3 give last 0, raised to 1, so the
    // run covers -2, -1 and 1.
    if (direction == CalendarDirection::CivilToHebrew && first < 0 && last >= 0) ++last;
    return last;
}

std::vector<std::string> DatesTableLines(CalendarDirection direction, std::int32_t firstYear, int yearCount,
                                         const std::function<bool(int, int)>& progress) {
    const std::int32_t last = LastYearOfCalendarRun(direction, firstYear, yearCount);
    std::vector<std::string> lines;
    // The range is shown only when it spans more than one year: "ANNEE(S) 2024" for one year,
    // "ANNEE(S) 2024 à 2025" for two.
    lines.push_back("ANNEE(S) " + std::to_string(firstYear) + (last != firstYear ? " à " + std::to_string(last) : ""));
    CalendarState st;
    if (direction == CalendarDirection::CivilToHebrew) {
        // Every day of the civil years asked, 1 January to 31 December.
        const std::int32_t from = AstronomicalYear(firstYear), to = AstronomicalYear(last);
        for (std::int32_t y = from; y <= to; ++y) {
            // A false answer from the callback discards every line built so far.
            if (progress && !progress(y - from, to - from + 1)) return {};
            lines.emplace_back("");
            lines.push_back("ANNEE " + std::to_string(HistoricalYear(y)));
            lines.emplace_back("");
            for (int m = 1; m <= 12; ++m)
                for (int d = 1; d <= CivilMonthLength(y, m); ++d) {
                    // Skips 5 to 14 October 1582 (dates dropped at the Gregorian reform).
                    if (y == 1582 && m == 10 && d > 4 && d < 15) continue;  // the Gregorian reform
                    CivilToHebrew(st, y, m, d);
                    lines.push_back(CivilPart(st) + "\t=\t" + HebrewPart(st));
                }
        }
        return lines;
    }
    for (std::int32_t h = firstYear; h <= last; ++h) {
        if (progress && !progress(h - firstYear, last - firstYear + 1)) return {};
        lines.emplace_back("");
        lines.push_back("ANNEE " + std::to_string(h));
        lines.emplace_back("");
        // This first conversion only serves to learn whether the year has 13 months.
        HebrewToCivil(st, h, kTichri, 1);
        const bool leap = st.monthsInYear == 13;
        for (int m = 1; m <= 13; ++m) {
            // In a common year, the month numbered kAdarII is left out.
            if (m == kAdarII && !leap) continue;
            // Converting day 1 fills hebrewMonthDays, which gives the length of month m for the
            // day loop.
            HebrewToCivil(st, h, m, 1);
            const int days = st.hebrewMonthDays[m];
            for (int d = 1; d <= days; ++d) {
                HebrewToCivil(st, h, m, d);
                lines.push_back(HebrewPart(st) + "\t" + PadRight(weekdayNames[st.weekday], 10) + "\t=\t" +
                                TwoDigits(st.civilDay) + "\t" + PadRight(civilMonthNames[st.civilMonth], 9) + "\t" +
                                std::to_string(HistoricalYear(st.civilYear)));
            }
        }
    }
    return lines;
}

std::filesystem::path DatesTablePath(const std::filesystem::path& programFolder, CalendarDirection direction,
                                     std::int32_t firstYear, int yearCount) {
    return programFolder / "DATES" /
           ("Dates_" + std::to_string(firstYear) + "_" +
            std::to_string(LastYearOfCalendarRun(direction, firstYear, yearCount)) + ".txt");
}

}  // namespace almavor
