// Civil (Christian-era) side of the calendar engine.
//
// Civil dates are proleptic Julian up to Thursday 4 October 1582 and Gregorian
// from Friday 15 October 1582; 5..14 October 1582 do not exist. Years are
// astronomical (year 0 is the year before year 1).
//
// The Hebrew conversions work in a "civil day count": the number of days after
// 31 March of a base year, corrected by julianShift so that the count is the
// Julian day-of-year minus 85 in every era. A date of September..December
// belongs to the base year that follows it (the year of the coming spring).
#pragma once

#include <cstdint>

#include "calendar_state.h"

namespace almavor {

// Last year reckoned in the Julian calendar; the reform falls in its October.
inline constexpr std::int32_t kReformYear = 1582;

// Leap test for a civil year (Julian up to 1582, Gregorian from 1583). Also sets
// februaryDays and the February entry of civilMonthDays.
bool IsCivilLeapYear(CalendarState& st, std::int32_t year) noexcept;

// Sets februaryDays, civilMonthDays[2] and julianShift for st.civilYear.
// Returns true when February has 29 days.
bool SetUpCivilYear(CalendarState& st) noexcept;

// The same set-up for a given year under a chosen rule: the Julian values
// (julian = true) or those of the rule in force for that year.
bool SetUpCivilYearAs(CalendarState& st, std::int32_t year, bool julian) noexcept;

// Days after 31 March of the base year, minus julianShift. Needs februaryDays
// and julianShift set up for the date's base year.
std::int32_t CivilDayCount(const CalendarState& st, int month, std::int32_t day) noexcept;

// Civil date from a day number n counted from 1 September of st.civilYear - 1
// (n = 1). Writes civilYear, civilMonth, civilDay.
void CivilDateFromCount(CalendarState& st, std::int32_t n) noexcept;
// The same when st.civilYear is already set up under its own rule.
void CivilDateFromCountSetUp(CalendarState& st, std::int32_t n) noexcept;

// True for a date that lies on or after 15 October 1582 (Gregorian reckoning).
constexpr bool IsGregorianDate(std::int32_t year, int month, std::int32_t day) noexcept {
    if (year != kReformYear) return year > kReformYear;
    return month > 10 || (month == 10 && day >= 15);
}

// Base year of a civil date: its own year for January..August, the next one
// for September..December.
constexpr std::int32_t CivilBaseYear(std::int32_t year, int month) noexcept {
    return month >= 9 ? year + 1 : year;
}

// A civil year as written for people: year - 1 for years <= 0 (there is no
// historical year 0).
constexpr std::int32_t HistoricalYear(std::int32_t year) noexcept { return year <= 0 ? year - 1 : year; }
// The other way: the engine's year of a year as written (-1 is year 0).
constexpr std::int32_t AstronomicalYear(std::int32_t written) noexcept { return written < 0 ? written + 1 : written; }

// Length of a civil month under the rule in force that year (October 1582
// counts its 31 numbers; 21 of them exist).
int CivilMonthLength(std::int32_t year, int month) noexcept;

}  // namespace almavor
