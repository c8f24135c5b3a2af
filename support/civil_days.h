// The civil day count: days from 1 January 1970 of a date of the proleptic
// Gregorian calendar (astronomical years, year 0 exists), after H. Hinnant's
// days_from_civil. The year is taken from March, so that the leap day ends
// it; 400 years (an era) are 146097 days.
//
// It counts Gregorian dates on every year, also before 15 October 1582: it
// serves the spans of time tables and the serial days of spreadsheets, whose
// dates are Gregorian. The engine's own dates before the reform are Julian
// (civil_calendar.h) and are not counted here.
#pragma once

#include <cstdint>

namespace almavor {

// The number of the date; 0 is 1 January 1970, -25569 is 30 December 1899
// (day 0 of spreadsheets). Exact on the whole range of std::int32_t years.
constexpr std::int64_t DaysFromCivil(std::int64_t year, int month, int day) noexcept {
    const std::int64_t y = year - (month <= 2 ? 1 : 0);
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;                                              // [0, 399]
    const std::int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;  // [0, 365]
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;                     // [0, 146096]
    return era * 146097 + doe - 719468;
}

// The date of a number of DaysFromCivil.
constexpr void CivilFromDays(std::int64_t days, int& year, int& month, int& day) noexcept {
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t doe = days - era * 146097;                                   // [0, 146096]
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;  // [0, 399]
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);               // [0, 365]
    const std::int64_t mp = (5 * doy + 2) / 153;                                    // [0, 11]
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

// Day 0 of spreadsheets (30 December 1899) in this count.
inline constexpr std::int64_t kSpreadsheetDayZero = -25569;
// The Julian day number of 1 January 1970 (noon).
inline constexpr std::int64_t kJulianDayOf1970 = 2440588;

}  // namespace almavor
