#include "civil_calendar.h"

#include "int_math.h"

namespace almavor {
namespace {

// Both without branches: years in random order would mispredict them.
constexpr bool JulianLeap(std::int32_t year) noexcept { return (year & 3) == 0; }  // floor modulo 4

constexpr bool GregorianLeap(std::int32_t year) noexcept {
    // Divisible by 400 is, among multiples of 100, divisible by 16.
    return ((year & 3) == 0) & ((year % 100 != 0) | ((year & 15) == 0));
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
    // Both rules computed, one chosen: no branch on the year.
    const bool useJulian = julian | (year <= kReformYear);
    const std::int32_t F = (useJulian ? JulianLeap(year) : GregorianLeap(year)) ? 29 : 28;
    SetFebruary(st, F == 29);
    // Days by which the Gregorian calendar is ahead from 1 March: 0 before the
    // reform, 10 up to 1700; then the division truncates, year >= 1701.
    const std::int32_t gregorianShift =
        year <= 1700 ? 33 - F : 34 - F + (year - 1701) / 100 - (year - 1601) / 400;
    st.julianShift = useJulian ? 23 - F : gregorianShift;
    return st.februaryDays == 29;
}

bool SetUpCivilYear(CalendarState& st) noexcept {
    return SetUpCivilYearAs(st, st.civilYear, false);
}

std::int32_t CivilDayCount(const CalendarState& st, int month, std::int32_t day) noexcept {
    // Days from 31 March of the base year to day 0 of the month: a constant,
    // less February's days for September .. February (0 for no month).
    static constexpr std::int16_t kBase[13] = {0, -62, -31, -31, 0, 30, 61, 91, 122, -184, -154, -123, -93};
    static constexpr std::int16_t kLessFebruary[13] = {0, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1};
    const unsigned m = static_cast<unsigned>(month) <= 12u ? static_cast<unsigned>(month) : 0u;
    return kBase[m] - kLessFebruary[m] * st.februaryDays + day - st.julianShift;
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
        const auto monthFromMarch = static_cast<std::int32_t>((5u * static_cast<std::uint32_t>(fromMarch) + 2u) / 153u);  // [0, 11]
        day = fromMarch - static_cast<std::int32_t>((153u * static_cast<std::uint32_t>(monthFromMarch) + 2u) / 5u) + 1;
        month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
        year -= month >= 9;  // September .. December of the year before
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
