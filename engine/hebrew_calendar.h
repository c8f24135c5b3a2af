// The arithmetic Hebrew calendar and the two conversions with civil dates.
//
// Molad. The mean lunation is 29 d 12 h 793 p (765433 parts). The molad of
// Tichri of year 1 fell on Monday 5 h 204 p after 18:00 (57444 parts). Years
// are leap in years 3, 6, 8, 11, 14, 17 and 19 of each 19-year cycle, so the
// molad of Tichri of any year is reached from year 1 by whole cycles (2 d 16 h
// 595 p each, modulo weeks), common years (4 d 8 h 876 p) and leap years
// (5 d 21 h 589 p). Counts are reduced modulo weeks, so only weekday and time
// of day are meaningful.
//
// Postponements (dehiyyot). Rosh Hashana, 1 Tichri, falls on the day of the
// molad, except:
//   - lo ADU rosh: never on Sunday, Wednesday or Friday (move one day);
//   - molad zaken: a molad at or after noon (18 h from 18:00) moves it to the
//     next day, and lo ADU applies again to that day;
//   - in a common year, a Tuesday molad at or after 9 h 204 p moves it to
//     Thursday (the year would otherwise last 356 days);
//   - after a leap year, a Monday molad at or after 15 h 589 p moves it to
//     Tuesday (the previous year would otherwise last 382 days).
// The weekdays of two consecutive Rosh Hashana give the kind of the year:
// deficient (Hechvan and Kislev 29 days), regular (29, 30), complete (30, 30).
//
// Solar link. The molad of the anchor month (Nissan, or Adar II in a leap
// year) plus a term RS is a point that moves by exactly one Julian year per
// Hebrew year; it places the anchor day on a Julian day-of-year of civil year
// hebrewYear - 3760, which ties the Hebrew year to the civil day count.
#pragma once

#include <cstdint>

#include "calendar_state.h"

namespace almavor {

// Parts and the calendar constants, each with its value in days-hours-parts.
inline constexpr std::int64_t kPartsPerHour = 1080;
inline constexpr std::int64_t kPartsPerMinute = 18;
inline constexpr std::int64_t kPartsPerDay = 25920;
inline constexpr std::int64_t kPartsPerWeek = 181440;
inline constexpr std::int64_t kLunation = 765433;            // 29 d 12 h 793 p
inline constexpr std::int64_t kCycleModWeeks = 69715;        // 19 years mod weeks: 2 d 16 h 595 p
inline constexpr std::int64_t kCommonYearModWeeks = 113196;  // 4 d 8 h 876 p
inline constexpr std::int64_t kLeapYearModWeeks = 152869;    // 5 d 21 h 589 p
inline constexpr std::int64_t kMoladTichriYear1 = 57444;     // Monday 5 h 204 p
inline constexpr std::int64_t kSixLunationsModWeeks = 56598; // 2 d 4 h 438 p
inline constexpr std::int64_t kCycleSolarDrift = 1565;       // 19 Julian years - 235 lunations: 1 h 485 p
inline constexpr std::int64_t kJulianMinusCommon = 282084;   // 10 d 21 h 204 p
inline constexpr std::int64_t kLeapMinusJulian = 483349;     // 18 d 15 h 589 p
inline constexpr std::int64_t kSolarLinkYear1 = 191802;      // 7 d 9 h 642 p
inline constexpr std::int64_t kTuesdayLimit = 9924;          // 9 h 204 p
inline constexpr std::int64_t kMondayLimit = 16789;          // 15 h 589 p
inline constexpr std::int32_t kEpochOffset = 3760;           // Hebrew year - civil base year

// Hebrew years the engine is verified for.
inline constexpr std::int32_t kFirstHebrewYear = 1;
inline constexpr std::int32_t kLastHebrewYear = 25000;

// Leap test of a Hebrew year; sets monthsInYear and the name of month 6.
bool IsLeapHebrewYear(CalendarState& st, std::int32_t year) noexcept;
// Leap test of st.hebrewYear, also setting hebrewMonthDays entries 6 and 7.
void SetLeapCharacter(CalendarState& st) noexcept;

// Cycle counts (cyl, cycleYear, emb, com) and moladTichri for st.hebrewYear.
void CycleCounts(CalendarState& st) noexcept;
void MoladOfTichri(CalendarState& st) noexcept;

// Splits a parts count into SEM (weeks), J (weekday 1..7), hr (hours from
// 18:00), mn (minutes) and hl (parts left over the minute), all floored.
void SplitParts(CalendarState& st, std::int64_t parts) noexcept;

// The lo ADU rule applied to st.J; returns true when the day moved.
bool LoAdouRosh(CalendarState& st) noexcept;
// Postponements from the split molad of Tichri of st.hebrewYear; leaves the
// weekday of Rosh Hashana in st.J and returns it.
std::int32_t PostponeRoshHashana(CalendarState& st) noexcept;
// Weekday of 1 Tichri of st.hebrewYear (or of a given year); leaves the molad
// and leap fields describing that year.
std::int32_t RoshHashanaOf(CalendarState& st) noexcept;
std::int32_t RoshHashanaOf(CalendarState& st, std::int32_t year) noexcept;

// Kind of st.hebrewYear: Rosh Hashana weekdays, yearKind, Hechvan, Kislev,
// anchorWeekday, molni.
void YearCharacter(CalendarState& st) noexcept;
// The solar link of st.hebrewYear: RS, leapFlag, referenceWeekday, anchorOffset.
void SolarLink(CalendarState& st) noexcept;

// Civil set-up of st.civilYear, then YearCharacter and SolarLink of st.hebrewYear.
void SetUpYear(CalendarState& st) noexcept;

// After SetUpYear with civilYear = hebrewYear - 3760: the civil date and
// weekday of hebrewMonth/hebrewDay.
void CivilFromHebrew(CalendarState& st) noexcept;
// After SetUpYear for the date's base year (hebrewYear = base + 3760): the
// Hebrew date and weekday of civilMonth/civilDay.
void HebrewFromCivil(CalendarState& st) noexcept;

// Full conversions.
void HebrewToCivil(CalendarState& st, std::int32_t year, int month, std::int32_t day) noexcept;
void CivilToHebrew(CalendarState& st, std::int32_t year, int month, std::int32_t day) noexcept;

// The next Hebrew day, converted to civil.
void NextHebrewDay(CalendarState& st) noexcept;

// Number of days of a Hebrew year (353..355 or 383..385), from the year set up last.
std::int32_t HebrewYearLength(const CalendarState& st) noexcept;

}  // namespace almavor
