/*
 * Validates typed Hebrew and civil dates against the verified range before conversion, using local
 * CalendarState objects so no caller state is moved. CheckCivilDate tests the date as typed, then
 * maps it through ReformInputRule and compares the result with FirstCivilDate and LastCivilDate.
 * LastCivilDate is converted from 29 Eloul of the last Hebrew year.
 */
#include "date_checks.h"

#include "civil_calendar.h"
#include "hebrew_calendar.h"

namespace almavor {

int HebrewMonthLength(std::int32_t hebrewYear, int month) noexcept {
    if (month < kTichri || month > kEloul) return 0;
    CalendarState st;
    st.hebrewYear = hebrewYear;
    // YearCharacter fills hebrewMonthDays for the year set just above; the month test before it
    // keeps the index inside the table.
    YearCharacter(st);
    return st.hebrewMonthDays[month];
}

CivilDate FirstCivilDate() noexcept { return {-3760, 10, 7}; }

CivilDate LastCivilDate() noexcept {
    // Converted on the first call only; later calls return the stored date.
    static const CivilDate last = [] {
        CalendarState st;
        HebrewToCivil(st, kLastHebrewYear, kEloul, 29);
        return CivilDate{st.civilYear, st.civilMonth, st.civilDay};
    }();
    return last;
}

DateProblem CheckHebrewDate(const HebrewDate& date) noexcept {
    if (date.year < kFirstHebrewYear || date.year > kLastHebrewYear) return DateProblem::YearOutOfRange;
    if (date.month < kTichri || date.month > kEloul) return DateProblem::MonthOutOfRange;
    const int length = HebrewMonthLength(date.year, date.month);
    // The month is already in range here, so a zero length can only be Adar II of a common year.
    if (length == 0) return DateProblem::NoAdarII;
    if (date.day < 1 || date.day > length) return DateProblem::DayOutOfRange;
    return DateProblem::None;
}

DateProblem CheckCivilDate(const CivilDate& date) noexcept {
    if (date.month < 1 || date.month > 12) return DateProblem::MonthOutOfRange;
    if (date.day < 1 || date.day > CivilMonthLength(date.year, date.month)) return DateProblem::DayOutOfRange;
    // 5 and 14 October pass this test because ReformInputRule rewrites them below.
    if (date.year == kReformYear && date.month == 10 && date.day > 5 && date.day < 14)
        return DateProblem::InReformGap;
    const CivilDate converted = ReformInputRule(date);
    // The defaulted operator<=> compares year first, then month, then day.
    if (converted < FirstCivilDate()) return DateProblem::BeforeFirstDay;
    if (converted > LastCivilDate()) return DateProblem::AfterLastDay;
    return DateProblem::None;
}

CivilDate ReformInputRule(CivilDate date) noexcept {
    if (date.year == kReformYear && date.month == 10) {
        if (date.day == 5) date.day = 15;
        else if (date.day == 14) date.day = 4;
    }
    return date;
}

}  // namespace almavor
