#include "month_grid_logic.h"

#include <algorithm>
#include <cstdint>

#include "calendar_state.h"
#include "civil_calendar.h"
#include "date_checks.h"
#include "hebrew_calendar.h"
#include "int_math.h"

namespace almavor {
namespace {

constexpr std::array<std::string_view, 7> kHeaders{"Dim.", "Lun.", "Mar.", "Mer.",
                                                   "Jeu.", "Ven.", "Chab."};

// October 1582: 4 October is followed by 15 October.
constexpr int kReformMonth = 10;
constexpr int kLastJulianDay = 4;
constexpr int kFirstGregorianDay = 15;
constexpr int kMissingDays = kFirstGregorianDay - kLastJulianDay - 1;

constexpr bool IsReformMonth(int year, int month) noexcept {
    return year == kReformYear && month == kReformMonth;
}

// Position of a day among the days of the month (1..cellCount), 0 for a date
// the month does not have.
int OrdinalOf(const MonthLayout& layout, int day) noexcept {
    if (day < 1) return 0;
    int ordinal = day;
    if (layout.skipCount > 0 && day > layout.skipAfter) {
        if (day <= layout.skipAfter + layout.skipCount) return 0;
        ordinal -= layout.skipCount;
    }
    return ordinal <= layout.cellCount ? ordinal : 0;
}

int ShownDay(const MonthLayout& layout, int ordinal) noexcept {
    return ordinal > layout.skipAfter ? ordinal + layout.skipCount : ordinal;
}

GridDate CivilAccepted(GridDate old, GridDate candidate) noexcept {
    candidate = CivilNormalised(candidate);
    return CivilDateInRange(candidate) ? candidate : old;
}

// The Hebrew month before and after (year, month), Adar II skipped in a
// common year.
GridDate HebrewMonthBefore(int year, int month) noexcept {
    if (month == kTichri) return {year - 1, kEloul, 0};
    if (month == kNissan && !IsHebrewGridLeapYear(year)) return {year, kAdarI, 0};
    return {year, month - 1, 0};
}

GridDate HebrewMonthAfter(int year, int month) noexcept {
    if (month == kEloul) return {year + 1, kTichri, 0};
    if (month == kAdarI && !IsHebrewGridLeapYear(year)) return {year, kNissan, 0};
    return {year, month + 1, 0};
}

// The candidate with its day brought within its month, when its year and
// month exist; else the old date.
GridDate HebrewAccepted(GridDate old, GridDate candidate) noexcept {
    const int length = HebrewGridMonthLength(candidate.year, candidate.month);
    if (length == 0) return old;
    candidate.day = std::clamp(candidate.day, 1, length);
    return candidate;
}

}  // namespace

std::string_view WeekdayHeader(int column, int startOfWeek) noexcept {
    return kHeaders[static_cast<std::size_t>(FloorMod(column + startOfWeek, 7))];
}

bool IsSaturdayColumn(int column, int startOfWeek) noexcept {
    return FloorMod(column + startOfWeek, 7) == 6;
}

int GridMonthOffset(int firstWeekday, int startOfWeek) noexcept {
    const int a = static_cast<int>(FloorMod(firstWeekday - startOfWeek, 7));
    return a == 0 ? -5 : 2 - a;
}

int MonthLayout::DayAt(int column, int row) const noexcept {
    if (column < 0 || column >= kGridColumns || row < 1 || row > kGridWeekRows) return 0;
    return days[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column)];
}

GridCell MonthLayout::CellOf(int day) const noexcept {
    const int ordinal = OrdinalOf(*this, day);
    if (ordinal == 0) return {};
    const int index = ordinal - offset;  // >= 0: offset <= 1
    return {index % kGridColumns, index / kGridColumns + 1};
}

int MonthLayout::LastDay() const noexcept { return ShownDay(*this, cellCount); }

MonthLayout MakeMonthLayout(int firstWeekday, int cellCount, int startOfWeek, int skipAfter,
                            int skipCount) noexcept {
    MonthLayout layout;
    layout.offset = GridMonthOffset(firstWeekday, startOfWeek);
    layout.cellCount = cellCount;
    layout.skipAfter = skipAfter;
    layout.skipCount = skipCount;
    for (int row = 1; row <= kGridWeekRows; ++row) {
        for (int column = 0; column < kGridColumns; ++column) {
            const int ordinal = column + layout.offset + 7 * row - 7;
            layout.days[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column)] =
                (ordinal >= 1 && ordinal <= cellCount) ? ShownDay(layout, ordinal) : 0;
        }
    }
    return layout;
}

GridDate MoveWithinMonth(const MonthLayout& layout, GridDate date, int days) noexcept {
    const int ordinal = OrdinalOf(layout, date.day);
    if (ordinal == 0) return date;
    const int target = ordinal + days;
    if (target < 1 || target > layout.cellCount) return date;
    date.day = ShownDay(layout, target);
    return date;
}

// ---- Civil months --------------------------------------------------------

int CivilFirstWeekday(int year, int month) noexcept {
    // Days of the months before each month, February counted as 28.
    static constexpr int kBefore[13] = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    if (month < 1 || month > 12) return 0;
    constexpr int kDay = 1;
    const std::int64_t y = year;
    // Days the Gregorian calendar runs ahead of the Julian one.
    const std::int64_t c =
        IsGregorianDate(year, month, kDay) ? 10 + FloorDiv(y - 1601, 100) - FloorDiv(y - 1601, 400) : 0;
    std::int64_t n = kBefore[month] + FloorDiv(y - 1, 4) + y + kDay - c + 5;
    if (month >= 3) {
        const bool gregorianLeap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        if (year > kReformYear && gregorianLeap) ++n;
        if (year < kReformYear && FloorMod(y, 4) == 0) ++n;
    }
    const int weekday = static_cast<int>(FloorMod(n, 7));
    return weekday == 0 ? 7 : weekday;
}

int CivilGridMonthLength(int year, int month) noexcept {
    if (IsReformMonth(year, month)) return CivilMonthLength(year, month) - kMissingDays;
    return CivilMonthLength(year, month);
}

MonthLayout CivilMonthLayout(int year, int month, int startOfWeek) noexcept {
    const bool reform = IsReformMonth(year, month);
    return MakeMonthLayout(CivilFirstWeekday(year, month), CivilGridMonthLength(year, month),
                           startOfWeek, reform ? kLastJulianDay : 0, reform ? kMissingDays : 0);
}

bool CivilDateInRange(GridDate date) noexcept {
    if (date.month < 1 || date.month > 12) return false;
    if (date.day < 1 || date.day > CivilMonthLength(date.year, date.month)) return false;
    if (IsReformMonth(date.year, date.month) && date.day > kLastJulianDay &&
        date.day < kFirstGregorianDay)
        return false;
    const CivilDate civil{date.year, date.month, date.day};
    return civil >= FirstCivilDate() && civil <= LastCivilDate();
}

GridDate CivilNormalised(GridDate date) noexcept {
    if (date.month < 1 || date.month > 12) return date;
    date.day = std::clamp(date.day, 1, CivilMonthLength(date.year, date.month));
    if (IsReformMonth(date.year, date.month) && date.day > kLastJulianDay &&
        date.day < kFirstGregorianDay)
        date.day = kFirstGregorianDay;
    return date;
}

GridDate CivilSetElement(GridDate date, int index, int value) noexcept {
    GridDate next = date;
    switch (index) {
        case kElementYear:
            if (value == date.year) return date;
            next.year = value;
            // Into October 1582 by the year, a missing day 5-14 becomes 16.
            if (IsReformMonth(next.year, next.month) && next.day > kLastJulianDay && next.day < kFirstGregorianDay)
                next.day = kFirstGregorianDay + 1;
            break;
        case kElementMonth:
            if (value <= 0) {
                next = {date.year - 1, 12, date.day};
            } else if (value > 12) {
                next = {date.year + 1, 1, date.day};
            } else {
                if (value == date.month) return date;
                next.month = value;
            }
            break;
        case kElementDay: {
            const int length = CivilMonthLength(date.year, date.month);
            if (value <= 0) {
                next = date.month == 1 ? GridDate{date.year - 1, 12, 0} : GridDate{date.year, date.month - 1, 0};
                next.day = CivilMonthLength(next.year, next.month);
            } else if (value > length) {
                next = date.month == 12 ? GridDate{date.year + 1, 1, 1} : GridDate{date.year, date.month + 1, 1};
            } else {
                next.day = value;
            }
            break;
        }
        default:
            return date;
    }
    return CivilAccepted(date, next);
}

GridDate CivilStepMonth(GridDate date, int delta) noexcept {
    const std::int64_t months = static_cast<std::int64_t>(date.year) * 12 + (date.month - 1) + delta;
    const GridDate next{static_cast<int>(FloorDiv(months, 12)), static_cast<int>(FloorMod(months, 12)) + 1,
                        date.day};
    return CivilAccepted(date, next);
}

// ---- Hebrew months -------------------------------------------------------

bool IsHebrewGridLeapYear(int year) noexcept {
    switch (FloorMod(year, 19)) {
        case 0: case 3: case 6: case 8: case 11: case 14: case 17: return true;
        default: return false;
    }
}

int HebrewGridMonthLength(int year, int month) noexcept {
    if (year < kGridFirstHebrewYear || year > kGridLastHebrewYear) return 0;
    if (month < kTichri || month > kEloul) return 0;
    if (month == kAdarII && !IsHebrewGridLeapYear(year)) return 0;
    return HebrewMonthLength(year, month);
}

int HebrewFirstWeekday(int year, int month) noexcept {
    CalendarState st;
    HebrewToCivil(st, year, month, 1);
    return st.weekday;
}

MonthLayout HebrewMonthLayout(int year, int month, int startOfWeek) noexcept {
    return MakeMonthLayout(HebrewFirstWeekday(year, month), HebrewGridMonthLength(year, month),
                           startOfWeek);
}

bool HebrewDateValid(GridDate date) noexcept {
    const int length = HebrewGridMonthLength(date.year, date.month);
    return length > 0 && date.day >= 1 && date.day <= length;
}

GridDate HebrewDateOfCivil(GridDate civil) noexcept {
    CalendarState st;
    CivilToHebrew(st, civil.year, civil.month, civil.day);
    return {st.hebrewYear, st.hebrewMonth, st.hebrewDay};
}

GridDate HebrewSetElement(GridDate date, int index, int value) noexcept {
    GridDate next = date;
    switch (index) {
        case kElementYear:
            if (value == date.year) return date;
            next.year = value;
            if (next.month == kAdarII && !IsHebrewGridLeapYear(value)) next.month = kAdarI;
            break;
        case kElementMonth:
            if (value <= 0) {
                next = {date.year - 1, kEloul, date.day};
            } else {
                if (value > kEloul || value == date.month) return date;
                next.month = value;
            }
            break;
        case kElementDay: {
            const int length = HebrewGridMonthLength(date.year, date.month);
            if (value <= 0) {
                next = HebrewMonthBefore(date.year, date.month);
                next.day = HebrewGridMonthLength(next.year, next.month);
            } else if (value > length) {
                next = HebrewMonthAfter(date.year, date.month);
                next.day = 1;
            } else {
                next.day = value;
            }
            break;
        }
        default:
            return date;
    }
    return HebrewAccepted(date, next);
}

GridDate HebrewChangeMonth(GridDate date, int delta) noexcept {
    return HebrewSetElement(date, kElementMonth, date.month + delta);
}

GridDate HebrewPrevMonth(GridDate date) noexcept {
    if (date.month == kNissan && !IsHebrewGridLeapYear(date.year)) return HebrewChangeMonth(date, -2);
    if (date.month == kTichri) return HebrewAccepted(date, {date.year - 1, kEloul, date.day});
    return HebrewChangeMonth(date, -1);
}

GridDate HebrewNextMonth(GridDate date) noexcept {
    if (date.month == kAdarI && !IsHebrewGridLeapYear(date.year)) return HebrewChangeMonth(date, 2);
    if (date.month == kEloul) return HebrewAccepted(date, {date.year + 1, kTichri, date.day});
    return HebrewChangeMonth(date, 1);
}

GridDate HebrewPrevYear(GridDate date) noexcept {
    return HebrewSetElement(date, kElementYear, date.year - 1);
}

GridDate HebrewNextYear(GridDate date) noexcept {
    return HebrewSetElement(date, kElementYear, date.year + 1);
}

std::string HebrewDateText(GridDate date) {
    CalendarState st;
    IsLeapHebrewYear(st, date.year);
    const bool knownMonth = date.month >= kTichri && date.month <= kEloul;
    const std::string_view name =
        knownMonth ? st.hebrewMonthNames[static_cast<std::size_t>(date.month)] : std::string_view{};
    return std::to_string(date.day) + ' ' + std::string(name) + ' ' + std::to_string(date.year);
}

}  // namespace almavor
