// Checks of dates typed by users before they reach the engine, which itself
// converts whatever it is given. The engine is verified for Hebrew years
// 1..25000, that is civil dates from 7 October -3760 (1 Tichri 1) to the
// last day of Hebrew year 25000.
#pragma once

#include <cstdint>

#include "calendar_state.h"

namespace almavor {

struct CivilDate {
    std::int32_t year = 0;  // astronomical
    int month = 0;
    std::int32_t day = 0;
    friend constexpr auto operator<=>(const CivilDate&, const CivilDate&) = default;
};

struct HebrewDate {
    std::int32_t year = 0;
    int month = 0;
    std::int32_t day = 0;
    friend constexpr auto operator<=>(const HebrewDate&, const HebrewDate&) = default;
};

enum class DateProblem {
    None,
    YearOutOfRange,       // Hebrew year outside 1..25000
    MonthOutOfRange,      // month outside 1..12 (civil) or 1..13 (Hebrew)
    NoAdarII,             // month 7 in a common Hebrew year
    DayOutOfRange,        // day outside 1..length of the month
    InReformGap,          // 6..13 October 1582 never existed
    BeforeFirstDay,       // before 7 October -3760
    AfterLastDay,         // after the last day of Hebrew year 25000
};

// Number of days of a Hebrew month (0 for Adar II of a common year).
int HebrewMonthLength(std::int32_t hebrewYear, int month) noexcept;

// First and last civil dates of the verified range.
CivilDate FirstCivilDate() noexcept;
CivilDate LastCivilDate() noexcept;

DateProblem CheckHebrewDate(const HebrewDate& date) noexcept;
// Checks a civil date as typed; 5 and 14 October 1582 are accepted (the
// engine reads them as 15 and 4 October), 6..13 October 1582 are not.
DateProblem CheckCivilDate(const CivilDate& date) noexcept;

// The date the engine converts for a typed civil date (5 -> 15 and 14 -> 4
// October 1582).
CivilDate ReformInputRule(CivilDate date) noexcept;

}  // namespace almavor
