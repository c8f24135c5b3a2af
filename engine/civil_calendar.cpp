#include "civil_calendar.h"

#include "int_math.h"

namespace almavor {
namespace {

constexpr bool JulianLeap(std::int32_t year) noexcept { return FloorMod(year, 4) == 0; }

constexpr bool GregorianLeap(std::int32_t year) noexcept {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

void SetFebruary(CalendarState& st, bool leap) noexcept {
    st.februaryDays = leap ? 29 : 28;
    st.civilMonthDays[2] = st.februaryDays;
}

}  // namespace

bool IsCivilLeapYear(CalendarState& st, std::int32_t year) noexcept {
    const bool leap = year <= kReformYear ? JulianLeap(year) : GregorianLeap(year);
    SetFebruary(st, leap);
    return leap;
}

bool SetUpCivilYearAs(CalendarState& st, std::int32_t year, bool julian) noexcept {
    if (julian || year <= kReformYear) {
        SetFebruary(st, JulianLeap(year));
        st.julianShift = 23 - st.februaryDays;  // 0 days between the calendars
    } else {
        SetFebruary(st, GregorianLeap(year));
        const std::int32_t F = st.februaryDays;
        if (year <= 1700) {
            st.julianShift = 33 - F;  // 10 days ahead from 1 March
        } else {
            // Division truncates toward zero; year >= 1701 here.
            st.julianShift = 34 - F + (year - 1701) / 100 - (year - 1601) / 400;
        }
    }
    return st.februaryDays == 29;
}

bool SetUpCivilYear(CalendarState& st) noexcept {
    return SetUpCivilYearAs(st, st.civilYear, false);
}

std::int32_t CivilDayCount(const CalendarState& st, int month, std::int32_t day) noexcept {
    const std::int32_t F = st.februaryDays;
    std::int32_t base = 0;  // days from 31 March of the base year to day 0 of the month
    switch (month) {
        case 9: base = -184 - F; break;
        case 10: base = -154 - F; break;
        case 11: base = -123 - F; break;
        case 12: base = -93 - F; break;
        case 1: base = -62 - F; break;
        case 2: base = -31 - F; break;
        case 3: base = -31; break;
        case 4: base = 0; break;
        case 5: base = 30; break;
        case 6: base = 61; break;
        case 7: base = 91; break;
        case 8: base = 122; break;
        default: base = 0; break;
    }
    return base + day - st.julianShift;
}

void CivilDateFromCount(CalendarState& st, std::int32_t n) noexcept {
    SetUpCivilYearAs(st, st.civilYear, false);
    CivilDateFromCountSetUp(st, n);
}

void CivilDateFromCountSetUp(CalendarState& st, std::int32_t n) noexcept {
    std::int32_t year = st.civilYear;
    // Whole "September to August" years first.
    while (n >= st.februaryDays + 337) {
        n -= st.februaryDays + 337;
        ++year;
        SetUpCivilYearAs(st, year, false);
    }
    // Day n of the year that starts on 1 September of year - 1; a count of 0
    // or less reads as 31 August (and before) of that year.
    int month;
    std::int32_t day;
    if (n <= 0) {
        --year;
        month = 8;
        day = n + 31;
    } else {
        // Days after 1 March of a year that runs from March to February, so
        // that February, the only month of changing length, comes last.
        const std::int32_t F = st.februaryDays;
        const bool beforeMarch = n <= 153 + F;               // September .. February
        const std::int32_t fromMarch = beforeMarch ? n + 183 : n - 154 - F;  // [0, 365]
        const std::int32_t monthFromMarch = (5 * fromMarch + 2) / 153;   // [0, 11]
        day = fromMarch - (153 * monthFromMarch + 2) / 5 + 1;
        month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
        if (month >= 9) --year;  // September .. December of the year before
    }
    st.civilYear = year;
    st.civilMonth = static_cast<std::uint16_t>(month);
    st.civilDay = day;
}

int CivilMonthLength(std::int32_t year, int month) noexcept {
    static constexpr int kLengths[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    if (month != 2) return kLengths[month];
    const bool leap = year <= kReformYear ? JulianLeap(year) : GregorianLeap(year);
    return leap ? 29 : 28;
}

}  // namespace almavor
