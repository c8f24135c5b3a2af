/*
 * Tests the conversion between Hebrew and civil dates. Worked examples are checked in both
 * directions, along with the year characteristics, the reading of civil input around the 1582
 * reform, the splitting of part counts, the constants and each postponement rule at its limit.
 * Every day of years 1 to 25000 is walked against an independent fixed-day reckoning. The engine
 * keeps the set-ups of years it met last, so its results on long-lived states are compared field
 * by field with a fresh state and with a step-by-step reckoning that keeps nothing. The integer
 * floor helpers, the next-day step and the date checks close the file.
 */
#include "hebrew_calendar.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "calendar_state.h"
#include "civil_calendar.h"
#include "date_checks.h"
#include "int_math.h"

namespace almavor {
namespace {

// Hebrew year, month and day; civil year, month and day; weekday from 1 (Sunday) to 7 (Saturday).
// Hebrew month 1 is Tichri, and 7 is Adar II in a leap year.
struct Example {
    const char* label;
    std::int32_t hy; int hm; std::int32_t hd;
    std::int32_t cy; int cm; std::int32_t cd;
    int weekday;
};

// Worked examples, each checked in both directions.
const Example kExamples[] = {
    {"first day of the count", 1, 1, 1, -3760, 10, 7, 2},
    {"5784 begins on Shabbat", 5784, 1, 1, 2023, 9, 16, 7},
    {"Pourim 5784 in Adar II", 5784, 7, 14, 2024, 3, 24, 1},
    {"Pessa'h 5784", 5784, 8, 15, 2024, 4, 23, 3},
    {"7 April 2024 has count 0", 5784, 7, 28, 2024, 4, 7, 1},
    {"5785 complete common year", 5785, 1, 1, 2024, 10, 3, 5},
    {"5786 regular year", 5786, 1, 1, 2025, 9, 23, 3},
    {"Monday rule: 5766", 5766, 1, 1, 2005, 10, 4, 3},
    {"Tuesday rule: 5667", 5667, 1, 1, 1906, 9, 20, 5},
    {"molad after noon: 5601", 5601, 1, 1, 1840, 9, 28, 2},
    {"last Julian day", 5343, 1, 18, 1582, 10, 4, 5},
    {"first Gregorian day", 5343, 1, 19, 1582, 10, 15, 6},
    {"first of Tichri 5343 in Julian September", 5343, 1, 1, 1582, 9, 17, 2},
    {"last day of 5342", 5342, 13, 29, 1582, 9, 16, 1},
    {"1 Tichri 5460", 5460, 1, 1, 1699, 9, 24, 5},
    {"1 Tichri 5661 counted with 1901's values", 5661, 1, 1, 1900, 9, 24, 2},
    {"Hanouka 5787", 5787, 3, 25, 2026, 12, 5, 7},
    {"today", 5787, 4, 4, 2026, 12, 14, 2},
    {"last day of the verified range", 25000, 13, 29, 21240, 12, 7, 6},
};

TEST(Conversion, WorkedExamplesBothWays) {
    CalendarState st;
    for (const Example& e : kExamples) {
        SCOPED_TRACE(e.label);
        HebrewToCivil(st, e.hy, e.hm, e.hd);
        EXPECT_EQ(st.civilYear, e.cy);
        EXPECT_EQ(st.civilMonth, e.cm);
        EXPECT_EQ(st.civilDay, e.cd);
        EXPECT_EQ(st.weekday, e.weekday);
        EXPECT_EQ(st.hebrewYear, e.hy);  // the Hebrew fields keep what was passed
        EXPECT_EQ(st.hebrewMonth, e.hm);
        EXPECT_EQ(st.hebrewDay, e.hd);

        // The same state is reused, so the reverse conversion must give the same result whatever
        // the forward conversion left behind.
        CivilToHebrew(st, e.cy, e.cm, e.cd);
        EXPECT_EQ(st.hebrewYear, e.hy);
        EXPECT_EQ(st.hebrewMonth, e.hm);
        EXPECT_EQ(st.hebrewDay, e.hd);
        EXPECT_EQ(st.weekday, e.weekday);
        EXPECT_EQ(st.civilYear, e.cy);
        EXPECT_EQ(st.civilMonth, e.cm);
        EXPECT_EQ(st.civilDay, e.cd);
    }
}

TEST(Conversion, YearCharacteristicsOfExamples) {
    CalendarState st;
    // By the reckoning in stepwise::Character, 5784 starts on day 7 and 5785 on day 5. Adding a
    // week to 5 gives 12, so 12 − 7 = 5, with no +2 because 5784 is leap. Kind 5 gives 29-day
    // Hechvan and Kislev, and 383 days in all.
    HebrewToCivil(st, 5784, 1, 1);
    EXPECT_EQ(st.monthsInYear, 13);
    EXPECT_EQ(st.yearKind, 5);
    EXPECT_EQ(st.hechvanDays, 29);
    EXPECT_EQ(st.kislevDays, 29);
    EXPECT_EQ(HebrewYearLength(st), 383);
    EXPECT_EQ(st.hebrewMonthNames[kAdarI], "Adar I ");
    // For 5785: 5 to 3 becomes 5 to 10, 10 − 5 = 5, plus 2 for a common year gives kind 7, so
    // Hechvan and Kislev have 30 days each. Adar has no numeral and Adar II has 0 days.
    HebrewToCivil(st, 5785, 1, 1);
    EXPECT_EQ(st.yearKind, 7);
    EXPECT_EQ(st.hechvanDays, 30);
    EXPECT_EQ(st.kislevDays, 30);
    EXPECT_EQ(st.hebrewMonthNames[kAdarI], "Adar   ");
    EXPECT_EQ(st.hebrewMonthDays[kAdarII], 0);
    HebrewToCivil(st, 5786, 1, 1);
    EXPECT_EQ(st.yearKind, 6);
}

TEST(Conversion, ReformInputRule) {
    CalendarState st;
    CivilToHebrew(st, 1582, 10, 5);  // read as 15 October
    EXPECT_EQ(st.hebrewDay, 19);
    EXPECT_EQ(st.civilDay, 15);
    EXPECT_EQ(st.weekday, 6);
    CivilToHebrew(st, 1582, 10, 14);  // read as 4 October
    EXPECT_EQ(st.hebrewDay, 18);
    EXPECT_EQ(st.civilDay, 4);
    EXPECT_EQ(st.weekday, 5);
}

TEST(Conversion, SplitPartsFloorsNegativeCounts) {
    CalendarState st;
    // 204 parts are 11 minutes of 18 parts plus 6 parts, so the molad of year 1 splits into day 2,
    // 5 h, 11 min, 6 parts.
    SplitParts(st, kMoladTichriYear1);
    EXPECT_EQ(st.J, 2);
    EXPECT_EQ(st.hr, 5);
    EXPECT_EQ(st.mn, 11);
    EXPECT_EQ(st.hl, 6);
    // Floor division takes −1 to week −1 plus 6 days, 23 h and 1079 parts, and 1079 is 59 × 18 +
    // 17.
    SplitParts(st, -1);  // one part before 18:00 of a Saturday eve: Friday 23 h 59 min 17 p
    EXPECT_EQ(st.J, 6);
    EXPECT_EQ(st.hr, 23);
    EXPECT_EQ(st.mn, 59);
    EXPECT_EQ(st.hl, 17);
    EXPECT_EQ(st.SEM, -1);
}

TEST(Conversion, ConstantsMatchTheirDaysHoursParts) {
    // Builds a part count from days, hours and parts, to check each constant against its
    // definition.
    auto dhp = [](std::int64_t d, std::int64_t h, std::int64_t p) { return d * kPartsPerDay + h * kPartsPerHour + p; };
    EXPECT_EQ(kLunation, dhp(29, 12, 793));
    EXPECT_EQ(kCycleModWeeks, FloorMod(235 * kLunation, kPartsPerWeek));
    EXPECT_EQ(kCommonYearModWeeks, FloorMod(12 * kLunation, kPartsPerWeek));
    EXPECT_EQ(kLeapYearModWeeks, FloorMod(13 * kLunation, kPartsPerWeek));
    EXPECT_EQ(kSixLunationsModWeeks, FloorMod(6 * kLunation, kPartsPerWeek));
    EXPECT_EQ(kMoladTichriYear1, dhp(2, 5, 204));
    EXPECT_EQ(kCycleSolarDrift, 19 * dhp(365, 6, 0) - 235 * kLunation);
    EXPECT_EQ(kJulianMinusCommon, dhp(365, 6, 0) - 12 * kLunation);
    EXPECT_EQ(kLeapMinusJulian, 13 * kLunation - dhp(365, 6, 0));
    EXPECT_EQ(kSolarLinkYear1, dhp(7, 9, 642));
    EXPECT_EQ(kTuesdayLimit, dhp(0, 9, 204));
    EXPECT_EQ(kMondayLimit, dhp(0, 15, 589));
}

// Each postponement at its limit and one part either side. The molad is
// given as weekday (1 Sunday .. 7 Saturday) and parts after 18:00 of its eve.
TEST(Postponement, EachRuleAtItsExactLimit) {
    struct Case {
        const char* label;
        std::int32_t year;  // sets the year's leap character and its predecessor's
        int weekday;
        std::int64_t partsOfDay;
        int roshHashana;
    };
    // 18 hours after 18:00 on the eve, which is midday.
    constexpr std::int64_t kNoon = 18 * kPartsPerHour;
    const Case cases[] = {
        // Lo ADU rosh.
        {"Sunday", 5785, 1, 0, 2},
        {"Wednesday", 5785, 4, 100, 5},
        {"Friday", 5785, 6, 100, 7},
        // Molad zaken: at or after noon, to the next day, lo ADU again.
        {"Monday before noon", 5786, 2, kNoon - 1, 2},
        {"Monday at noon", 5786, 2, kNoon, 3},
        {"Tuesday at noon to Thursday", 5785, 3, kNoon, 5},
        {"Saturday at noon to Monday", 5785, 7, kNoon, 2},
        {"Saturday a part before noon", 5785, 7, kNoon - 1, 7},
        // Tuesday rule, common year only (5785 common, 5784 leap).
        {"Tuesday one part before 9h204p", 5785, 3, kTuesdayLimit - 1, 3},
        {"Tuesday at 9h204p", 5785, 3, kTuesdayLimit, 5},
        {"Tuesday one part after 9h204p", 5785, 3, kTuesdayLimit + 1, 5},
        {"Tuesday at 9h204p in a leap year", 5784, 3, kTuesdayLimit, 3},
        // Monday rule, after a leap year only (5785 follows the leap 5784).
        {"Monday one part before 15h589p", 5785, 2, kMondayLimit - 1, 2},
        {"Monday at 15h589p", 5785, 2, kMondayLimit, 3},
        {"Monday one part after 15h589p", 5785, 2, kMondayLimit + 1, 3},
        {"Monday at 15h589p after a common year", 5786, 2, kMondayLimit, 2},
        {"Monday at 15h589p in a leap year", 5784, 2, kMondayLimit, 2},
    };
    // Each case gets a fresh state, and SetLeapCharacter runs before the postponement, because the
    // Tuesday and Monday rules read the leap character of the year and of the year before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CalendarState st;
        st.hebrewYear = c.year;
        SetLeapCharacter(st);
        // The three whole weeks leave the weekday unchanged. weekday % 7 makes Saturday day 0 of
        // the week, so a Saturday molad has no whole days added.
        st.moladTichri = 3 * kPartsPerWeek + (c.weekday % 7) * kPartsPerDay + c.partsOfDay;
        EXPECT_EQ(PostponeRoshHashana(st), c.roshHashana);
        // The leap fields describe the year itself afterwards.
        EXPECT_EQ(st.monthsInYear, c.year == 5784 ? 13 : 12);
    }
}

TEST(Postponement, RealYearsOfEachRule) {
    CalendarState st;
    // 5766: Monday 16 h 48 min 12 p after the leap 5765.
    st.hebrewYear = 5766;
    // The cycle counts must be set before the molad can be reckoned, and the molad before it can
    // be split.
    CycleCounts(st);
    MoladOfTichri(st);
    SplitParts(st, st.moladTichri);
    EXPECT_EQ(st.J, 2);
    EXPECT_EQ(st.hr, 16);
    EXPECT_EQ(st.mn, 48);
    EXPECT_EQ(st.hl, 12);
    EXPECT_EQ(RoshHashanaOf(st), 3);
    // 5667: Tuesday 17 h 20 min 11 p in a common year.
    EXPECT_EQ(RoshHashanaOf(st, 5667), 5);
    SplitParts(st, st.moladTichri);
    EXPECT_EQ(st.J, 3);
    EXPECT_EQ(st.hr, 17);
    EXPECT_EQ(st.mn, 20);
    EXPECT_EQ(st.hl, 11);
    // 5601: Saturday 18 h 11 min 5 p, Sunday excluded.
    EXPECT_EQ(RoshHashanaOf(st, 5601), 2);
    SplitParts(st, st.moladTichri);
    EXPECT_EQ(st.J, 7);
    EXPECT_EQ(st.hr, 18);
    EXPECT_EQ(st.mn, 11);
    EXPECT_EQ(st.hl, 5);
}

// An independent reckoning of the days since the epoch, in fixed day numbers
// (day 1 = Monday 1 January of year 1, Gregorian), to anchor the walk below.
std::int64_t FixedFromJulian(std::int64_t y, std::int64_t m, std::int64_t d) {
    // Fixed day of a Julian date; it starts two days below the Gregorian formula. (367m − 362) /
    // 12 counts the days before month m as if February had 30 days, and the correction of −1 or −2
    // after February removes the extra days. For March: 739 / 12 = 61, and 61 − 2 = 59 in a common
    // year.
    const bool leap = FloorMod(y, 4) == 0;
    return -2 + 365 * (y - 1) + FloorDiv(y - 1, 4) + FloorDiv(367 * m - 362, 12) +
           (m <= 2 ? 0 : (leap ? -1 : -2)) + d;
}
std::int64_t FixedFromGregorian(std::int64_t y, std::int64_t m, std::int64_t d) {
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return 365 * (y - 1) + FloorDiv(y - 1, 4) - FloorDiv(y - 1, 100) + FloorDiv(y - 1, 400) +
           FloorDiv(367 * m - 362, 12) + (m <= 2 ? 0 : (leap ? -1 : -2)) + d;
}
std::int64_t FixedFromCivil(std::int64_t y, int m, std::int64_t d) {
    return IsGregorianDate(static_cast<std::int32_t>(y), m, static_cast<std::int32_t>(d))
               ? FixedFromGregorian(y, m, d)
               : FixedFromJulian(y, m, d);
}
std::int64_t ElapsedDays(std::int64_t year) {
    // The lunations before the year, with 7 of every 19 years having 13 months. The molad's day is
    // then found from whole days plus parts carried over 25920 parts per day.
    const std::int64_t months = FloorDiv(235 * year - 234, 19);
    const std::int64_t parts = 12084 + 13753 * months;
    const std::int64_t days = 29 * months + FloorDiv(parts, 25920);
    // Moves the day forward by one when 3 × (days + 1) mod 7 falls below 3.
    return FloorMod(3 * (days + 1), 7) < 3 ? days + 1 : days;
}
std::int64_t FixedNewYear(std::int64_t year) {
    const std::int64_t y0 = ElapsedDays(year - 1), y1 = ElapsedDays(year), y2 = ElapsedDays(year + 1);
    // Adds two days when the next year would span 356 days, and one when the year before would
    // span 382. The result is anchored at 7 October −3760 Julian.
    const std::int64_t correction = (y2 - y1 == 356) ? 2 : (y1 - y0 == 382) ? 1 : 0;
    return FixedFromJulian(-3760, 10, 7) + y1 + correction;
}

// Moves to the next civil date on its own, jumping from 4 to 15 October in the reform year.
void NextCivilDay(std::int32_t& y, int& m, std::int32_t& d) {
    if (y == kReformYear && m == 10 && d == 4) {
        d = 15;
        return;
    }
    if (++d > CivilMonthLength(y, m)) {
        d = 1;
        if (++m > 12) {
            m = 1;
            ++y;
        }
    }
}

// Every day of Hebrew years 1..25000: Rosh Hashana where the independent
// reckoning puts it, consecutive civil dates and weekdays, and the civil date
// converts back to the same Hebrew date and weekday.
TEST(Conversion, EveryDayOfTheVerifiedYears) {
    CalendarState walk, back;
    HebrewToCivil(walk, 1, 1, 1);
    // Civil date and weekday are advanced separately from the Hebrew walk, so that each engine
    // step can be checked against them.
    std::int32_t cy = walk.civilYear, cd = walk.civilDay;
    int cm = walk.civilMonth;
    int weekday = walk.weekday;
    std::int64_t days = 0;
    int failures = 0;
    std::int32_t previousYear = 0;
    std::string firstFailure;
    // Only the first failure is kept, and the loop breaks on it, so one error does not flood the
    // output across 25000 years.
    auto fail = [&](const std::string& what) {
        if (failures++ == 0)
            firstFailure = what + " at " + std::to_string(walk.hebrewYear) + "-" +
                           std::to_string(walk.hebrewMonth) + "-" + std::to_string(walk.hebrewDay);
    };
    while (walk.hebrewYear <= kLastHebrewYear) {
        if (walk.hebrewYear != previousYear) {
            previousYear = walk.hebrewYear;
            if (walk.hebrewMonth != 1 || walk.hebrewDay != 1) fail("year not starting on 1 Tichri");
            const std::int64_t fixed = FixedFromCivil(walk.civilYear, walk.civilMonth, walk.civilDay);
            if (fixed != FixedNewYear(walk.hebrewYear)) fail("Rosh Hashana misplaced");
            // Fixed day 1 is a Monday: 1 mod 7 + 1 = 2, and IntoWeek(2) gives 2, a Monday.
            if (IntoWeek(FloorMod(fixed, 7) + 1) != walk.weekday) fail("weekday of Rosh Hashana");
        }
        if (walk.civilYear != cy || walk.civilMonth != cm || walk.civilDay != cd) fail("civil dates not consecutive");
        if (walk.weekday != weekday) fail("weekday not advancing by one");
        CivilToHebrew(back, walk.civilYear, walk.civilMonth, walk.civilDay);
        if (back.hebrewYear != walk.hebrewYear || back.hebrewMonth != walk.hebrewMonth ||
            back.hebrewDay != walk.hebrewDay || back.weekday != walk.weekday)
            fail("round trip");
        if (failures > 0) break;
        ++days;
        NextCivilDay(cy, cm, cd);
        weekday = weekday % 7 + 1;
        NextHebrewDay(walk);
    }
    EXPECT_EQ(failures, 0) << firstFailure;
    // The days walked must equal the span between the first day of year 1 and the first day after
    // year 25000.
    EXPECT_EQ(days, FixedNewYear(kLastHebrewYear + 1) - FixedNewYear(1));
}

// Everything a conversion leaves in the state except the kept set-ups.
void ExpectSameState(const CalendarState& a, const CalendarState& b) {
    EXPECT_EQ(a.hebrewYear, b.hebrewYear);
    EXPECT_EQ(a.hebrewMonth, b.hebrewMonth);
    EXPECT_EQ(a.hebrewDay, b.hebrewDay);
    EXPECT_EQ(a.civilYear, b.civilYear);
    EXPECT_EQ(a.civilMonth, b.civilMonth);
    EXPECT_EQ(a.civilDay, b.civilDay);
    EXPECT_EQ(a.civilBaseYear, b.civilBaseYear);
    EXPECT_EQ(a.weekday, b.weekday);
    EXPECT_EQ(a.februaryDays, b.februaryDays);
    EXPECT_EQ(a.julianShift, b.julianShift);
    EXPECT_EQ(a.monthsInYear, b.monthsInYear);
    EXPECT_EQ(a.leapFlag, b.leapFlag);
    EXPECT_EQ(a.cyl, b.cyl);
    EXPECT_EQ(a.cycleYear, b.cycleYear);
    EXPECT_EQ(a.emb, b.emb);
    EXPECT_EQ(a.com, b.com);
    EXPECT_EQ(a.moladTichri, b.moladTichri);
    EXPECT_EQ(a.molni, b.molni);
    EXPECT_EQ(a.RS, b.RS);
    EXPECT_EQ(a.SEM, b.SEM);
    EXPECT_EQ(a.J, b.J);
    EXPECT_EQ(a.hr, b.hr);
    EXPECT_EQ(a.mn, b.mn);
    EXPECT_EQ(a.hl, b.hl);
    EXPECT_EQ(a.roshHashanaWeekday, b.roshHashanaWeekday);
    EXPECT_EQ(a.nextRoshHashanaWeekday, b.nextRoshHashanaWeekday);
    EXPECT_EQ(a.yearKind, b.yearKind);
    EXPECT_EQ(a.hechvanDays, b.hechvanDays);
    EXPECT_EQ(a.kislevDays, b.kislevDays);
    EXPECT_EQ(a.anchorWeekday, b.anchorWeekday);
    EXPECT_EQ(a.referenceWeekday, b.referenceWeekday);
    EXPECT_EQ(a.anchorOffset, b.anchorOffset);
    EXPECT_EQ(a.civilMonthDays, b.civilMonthDays);
    EXPECT_EQ(a.hebrewMonthDays, b.hebrewMonthDays);
    EXPECT_EQ(a.hebrewMonthNames, b.hebrewMonthNames);
}

// The engine keeps the set-ups of the years met last; a state that has
// converted other dates before ends exactly as a new one.
TEST(Conversion, KeptYearSetUpsLeaveTheSameState) {
    // Includes both sides of the reform, the first and last days of the range, and a leap-year
    // Adar II date.
    const CivilDate dates[] = {{2024, 9, 20}, {2024, 10, 3}, {1582, 10, 2}, {1582, 10, 15}, {2005, 10, 4},
                               {-3760, 10, 7}, {21240, 12, 7}, {2024, 3, 24}};
    CalendarState warm;
    for (const CivilDate& d : dates) {
        SCOPED_TRACE(testing::Message() << d.year << "-" << d.month << "-" << d.day);
        // On the first pass the warm state may still hold other years; on the second it finds this
        // date's years already kept.
        for (int pass = 0; pass < 2; ++pass) {  // the second pass finds the years kept
            CalendarState fresh;
            CivilToHebrew(fresh, d.year, d.month, d.day);
            CivilToHebrew(warm, d.year, d.month, d.day);
            ExpectSameState(warm, fresh);
            HebrewToCivil(fresh, fresh.hebrewYear, fresh.hebrewMonth, fresh.hebrewDay);
            HebrewToCivil(warm, warm.hebrewYear, warm.hebrewMonth, warm.hebrewDay);
            ExpectSameState(warm, fresh);
        }
    }
}

// The conversions reckoned step by step, each step as the calendar's rules
// describe it, with no kept set-up and no shortcut: the reference that the
// engine's conversions must match field by field, in any order of dates.
namespace stepwise {

// Next year's weekday is reckoned first, so that the last RoshHashanaOf call leaves this year's
// molad and month count in the state for molni and the year kind. If the next weekday is not later
// than this one, a week is added before the two are subtracted.
void Character(CalendarState& st, std::int32_t year) {
    std::int32_t next = RoshHashanaOf(st, year + 1);
    const std::int32_t rh = RoshHashanaOf(st, year);
    st.molni = st.moladTichri + kSixLunationsModWeeks;
    if (rh >= next) next += 7;
    st.roshHashanaWeekday = rh;
    st.nextRoshHashanaWeekday = next;
    std::int32_t d = next - rh;
    if (st.monthsInYear == 12) d += 2;
    st.yearKind = d;
    st.hechvanDays = d == 7 ? 30 : 29;
    st.kislevDays = d == 5 ? 29 : 30;
    st.anchorWeekday = rh + st.monthsInYear - (d == 5 ? 11 : d == 6 ? 10 : 9);
    if (st.anchorWeekday > 7) st.anchorWeekday -= 7;
    st.hebrewMonthDays[kHechvan] = st.hechvanDays;
    st.hebrewMonthDays[kKislev] = st.kislevDays;
}

// Day n counted from 1 September of civilYear - 1, walking down from August.
void CivilFromCount(CalendarState& st, std::int32_t n) {
    std::int32_t y = st.civilYear;
    SetUpCivilYearAs(st, y, false);
    while (n >= st.februaryDays + 337) {
        n -= st.februaryDays + 337;
        ++y;
        SetUpCivilYearAs(st, y, false);
    }
    std::int32_t m = st.februaryDays + 337;
    int month = 8;
    const int down[8][2] = {{8, 31}, {7, 31}, {6, 30}, {5, 31}, {4, 30}, {3, 31}, {2, st.februaryDays}, {1, 31}};
    for (const auto& [k, length] : down) {
        if (m >= n) {
            month = k;
            m -= length;
        }
    }
    if (m >= n) {
        month = 12;
        m -= 31;
        --y;
    }
    for (const auto& [k, length] : {std::pair{11, 30}, std::pair{10, 31}, std::pair{9, 30}}) {
        if (m >= n) {
            month = k;
            m -= length;
        }
    }
    std::int32_t day = n - m;
    if (day <= 0) {
        day += 31;
        month = 8;
    }
    st.civilYear = y;
    st.civilMonth = static_cast<std::uint16_t>(month);
    st.civilDay = day;
}

void HebrewToCivil(CalendarState& st, std::int32_t year, int month, std::int32_t day) {
    st.hebrewYear = year;
    st.hebrewMonth = static_cast<std::uint16_t>(month);
    st.hebrewDay = day;
    // The civil year is taken from the Hebrew year, and SetUpCivilYearAs fills its February length
    // and Julian shift for the count below.
    st.civilYear = st.civilBaseYear = year - kEpochOffset;
    SetUpCivilYearAs(st, st.civilYear, false);
    Character(st, year);
    SolarLink(st);
    const std::int32_t L = st.leapFlag, H = st.hechvanDays, K = st.kislevDays;
    // Day offsets of each Hebrew month's start from month 7, which is Adar II when leap. Earlier
    // months subtract the variable Hechvan, Kislev and leap lengths, and later months add 29 × L.
    // Index 0 is unused.
    const std::int32_t offsets[14] = {0, -K - H - L - 118, -K - H - L - 88, -K - L - 88, -L - 88, -L - 59, -L - 29,
                                      0, 29 * L, 29 * L + 30, 29 * L + 59, 29 * L + 89, 29 * L + 118, 29 * L + 148};
    const std::int32_t A = offsets[month] + day + L - st.anchorOffset;
    CivilFromCount(st, st.februaryDays + st.julianShift - L + 184 + A);
    st.weekday = IntoWeek(st.referenceWeekday + A - L);
    // A result between 27 September and 14 October 1582 is moved back ten days, and a day that
    // falls to zero or below borrows 30 days from September. For example, 27 September becomes 17
    // September and 5 October becomes 25 September.
    if (st.civilYear == 1582 && ((st.civilMonth == 9 && st.civilDay >= 27) || (st.civilMonth == 10 && st.civilDay <= 14))) {
        st.civilDay -= 10;
        if (st.civilDay <= 0) {
            st.civilDay += 30;
            --st.civilMonth;
        }
    }
}

void CivilToHebrew(CalendarState& st, std::int32_t year, int month, std::int32_t day) {
    // Inside the reform gap, 5 October is read as 15 and 14 October is read as 4, matching
    // ReformInputRule.
    if (year == 1582 && month == 10 && day == 5) day = 15;
    else if (year == 1582 && month == 10 && day == 14) day = 4;
    st.civilYear = year;
    st.civilMonth = static_cast<std::uint16_t>(month);
    st.civilDay = day;
    // Dates from September onward belong to the Hebrew year that begins that autumn, so the base
    // civil year is the next one.
    const std::int32_t base = month >= 9 ? year + 1 : year;
    st.civilBaseYear = base;
    st.hebrewYear = base + kEpochOffset;
    SetUpCivilYearAs(st, base, !IsGregorianDate(year, month, day));
    Character(st, st.hebrewYear);
    SolarLink(st);
    // n is the day count inside the Hebrew year, adjusted by the year's month count, Hechvan and
    // Kislev lengths and anchor offset.
    std::int32_t n = CivilDayCount(st, month, day) + st.monthsInYear + st.hechvanDays + st.kislevDays +
                     st.anchorOffset + 106;
    std::int32_t L = st.leapFlag;
    for (;;) {
        st.weekday = IntoWeek(n % 7 + st.roshHashanaWeekday - 1);
        // Year length: 295 + Hechvan + Kislev, plus 30 in a leap year; for 5785 that is 295 + 30 +
        // 30 = 355.
        const std::int32_t length = 30 * L + st.hechvanDays + st.kislevDays + 295;
        if (n > length) {
            Character(st, ++st.hebrewYear);
            L = st.monthsInYear - 12;
            n -= length;
            continue;
        }
        const std::int32_t lengths[14] = {0, 30, st.hechvanDays, st.kislevDays, 29, 30, 29 + L, 29 * L,
                                          30, 29, 30, 29, 30, 29};
        std::int32_t m = length;
        int found = kEloul;
        for (int k = kEloul; k >= kTichri; --k) {
            if (m >= n) {
                found = k;
                m -= lengths[k];
            }
        }
        // A count below the start of Tichri steps back a year. 30 × months + H + K − 65 equals
        // that year's length: 295 + H + K for 12 months, and 325 + H + K for 13.
        if (n - m >= 1) {
            st.hebrewMonth = static_cast<std::uint16_t>(found);
            st.hebrewDay = n - m;
            break;
        }
        Character(st, --st.hebrewYear);
        L = st.monthsInYear - 12;
        n += 30 * st.monthsInYear + st.hechvanDays + st.kislevDays - 65;
    }
    IsCivilLeapYear(st, year);
}

}  // namespace stepwise

// The first field in which two states differ, or "" when none does.
std::string FirstDifference(const CalendarState& a, const CalendarState& b) {
// #field turns the field name into the returned text, so the first mismatch is named in the
// failure message.
#define ALMAVOR_SAME(field) if (!(a.field == b.field)) return #field
    ALMAVOR_SAME(hebrewYear); ALMAVOR_SAME(hebrewMonth); ALMAVOR_SAME(hebrewDay);
    ALMAVOR_SAME(civilYear); ALMAVOR_SAME(civilMonth); ALMAVOR_SAME(civilDay);
    ALMAVOR_SAME(civilBaseYear); ALMAVOR_SAME(weekday); ALMAVOR_SAME(februaryDays);
    ALMAVOR_SAME(julianShift); ALMAVOR_SAME(monthsInYear); ALMAVOR_SAME(leapFlag);
    ALMAVOR_SAME(cyl); ALMAVOR_SAME(cycleYear); ALMAVOR_SAME(emb); ALMAVOR_SAME(com);
    ALMAVOR_SAME(moladTichri); ALMAVOR_SAME(molni); ALMAVOR_SAME(RS); ALMAVOR_SAME(SEM);
    ALMAVOR_SAME(J); ALMAVOR_SAME(hr); ALMAVOR_SAME(mn); ALMAVOR_SAME(hl);
    ALMAVOR_SAME(roshHashanaWeekday); ALMAVOR_SAME(nextRoshHashanaWeekday); ALMAVOR_SAME(yearKind);
    ALMAVOR_SAME(hechvanDays); ALMAVOR_SAME(kislevDays); ALMAVOR_SAME(anchorWeekday);
    ALMAVOR_SAME(referenceWeekday); ALMAVOR_SAME(anchorOffset); ALMAVOR_SAME(civilMonthDays);
    ALMAVOR_SAME(hebrewMonthDays); ALMAVOR_SAME(hebrewMonthNames);
#undef ALMAVOR_SAME
    return "";
}

// Converts a list of dates both ways on one long-lived state and compares
// each result with the step-by-step reckoning; returns the failures seen.
struct Probe {
    char kind;  // 'h' or 'c'
    std::int32_t year;
    int month;
    std::int32_t day;
};

// Both states live across all probes: the engine's kept set-ups are exercised, while the stepwise
// reckoning keeps none. The first difference ends the run.
std::string CompareWithSteps(const std::vector<Probe>& probes) {
    CalendarState engine, steps;
    for (const Probe& p : probes) {
        if (p.kind == 'h') {
            HebrewToCivil(engine, p.year, p.month, p.day);
            stepwise::HebrewToCivil(steps, p.year, p.month, p.day);
        } else {
            CivilToHebrew(engine, p.year, p.month, p.day);
            stepwise::CivilToHebrew(steps, p.year, p.month, p.day);
        }
        const std::string field = FirstDifference(engine, steps);
        if (!field.empty())
            return field + " differs after " + p.kind + " " + std::to_string(p.year) + "-" +
                   std::to_string(p.month) + "-" + std::to_string(p.day);
    }
    return "";
}

// Dates in random order, so hardly two in a row share a year; days past the
// end of their month (which the engine carries on) are included.
TEST(ConversionState, RandomOrderMatchesTheStepByStepReckoning) {
    // A fixed seed makes every run draw the same dates.
    std::mt19937 random(5785);
    std::uniform_int_distribution<std::int32_t> hebrewYear(1, kLastHebrewYear), civilYear(-3760, 21240);
    // Day 30 in a 29-day Hebrew month and day 31 in a short civil month are drawn on purpose; the
    // engine carries such days into the next month.
    std::uniform_int_distribution<int> hebrewMonth(1, 13), civilMonth(1, 12), day(1, 30), bigDay(1, 31);
    std::vector<Probe> probes;
    for (int i = 0; i < 400'000; ++i) {
        probes.push_back({'h', hebrewYear(random), hebrewMonth(random), day(random)});
        std::int32_t cy = civilYear(random);
        const int cm = civilMonth(random);
        // Months before October of −3760 are moved to the next year.
        if (cy == -3760 && cm < 10) cy = -3759;
        probes.push_back({'c', cy, cm, bigDay(random)});
    }
    EXPECT_EQ(CompareWithSteps(probes), "");
}

// Every day, one after the other, over the first and last years, the
// reform and a few centuries of our era: the kept set-ups are met at every
// step, and both directions are interleaved.
TEST(ConversionState, DayAfterDayMatchesTheStepByStepReckoning) {
    std::vector<Probe> probes;
    // The first years, the years around the reform, a few centuries of our era, and the last
    // years.
    for (const auto& [first, last] : {std::pair{1, 40}, std::pair{5300, 5400}, std::pair{5600, 5800},
                                      std::pair{24960, 25000}}) {
        CalendarState walk;
        HebrewToCivil(walk, first, kTichri, 1);
        while (walk.hebrewYear <= last) {
            probes.push_back({'h', walk.hebrewYear, walk.hebrewMonth, walk.hebrewDay});
            probes.push_back({'c', walk.civilYear, walk.civilMonth, walk.civilDay});
            NextHebrewDay(walk);
        }
    }
    EXPECT_EQ(CompareWithSteps(probes), "");
    // The same days in each direction alone, so that each kept set-up is
    // reused by the next date.
    std::vector<Probe> hebrewOnly, civilOnly;
    // Same days, one direction only, so that each date's kept set-up is met again by the next.
    for (const Probe& p : probes) (p.kind == 'h' ? hebrewOnly : civilOnly).push_back(p);
    EXPECT_EQ(CompareWithSteps(hebrewOnly), "");
    EXPECT_EQ(CompareWithSteps(civilOnly), "");
}

// Floor division, floor modulo and the weekday fold, written without
// branches, against their definitions, across signs and both sides of the
// 32-bit shortcut of IntoWeek.
TEST(IntMath, FloorOperationsMatchTheirDefinitions) {
    // Values around the 32-bit limits and around multiples of 7, 25920 and 181440 (seven times
    // 25920), on both sides of zero.
    const std::int64_t values[] = {-3'000'000'000LL, -1'000'000'001LL, -1'000'000'000LL, -999'999'999LL,
                                   -181441, -181440, -25921, -25920, -8, -7, -6, -1, 0, 1, 6, 7, 8,
                                   25919, 25920, 999'999'999LL, 1'000'000'000LL, 3'000'000'000LL};
    for (const std::int64_t a : values) {
        for (const std::int64_t b : {7LL, 19LL, 25920LL, -7LL}) {
            SCOPED_TRACE(testing::Message() << a << " / " << b);
            const long double exact = static_cast<long double>(a) / static_cast<long double>(b);
            std::int64_t q = static_cast<std::int64_t>(exact);
            // Truncation rounds negative quotients up, so a step down gives the floor: −8 / 7
            // truncates to −1, is corrected to −2, and the remainder is −8 − 7 × (−2) = 6.
            if (static_cast<long double>(q) > exact) --q;  // floor
            EXPECT_EQ(FloorDiv(a, b), q);
            EXPECT_EQ(FloorMod(a, b), a - b * q);
        }
        // IntoWeek folds any count into 1..7: 0 gives 7, 8 gives 1 and −6 gives 1.
        std::int64_t w = (a - 1) % 7;
        if (w < 0) w += 7;
        EXPECT_EQ(IntoWeek(a), w + 1) << a;
    }
}

TEST(Conversion, NextHebrewDaySkipsAdarIIInACommonYear) {
    CalendarState st;
    HebrewToCivil(st, 5785, kAdarI, 29);
    NextHebrewDay(st);
    EXPECT_EQ(st.hebrewMonth, kNissan);
    EXPECT_EQ(st.hebrewDay, 1);
    HebrewToCivil(st, 5784, kAdarI, 30);
    NextHebrewDay(st);
    EXPECT_EQ(st.hebrewMonth, kAdarII);
    HebrewToCivil(st, 5784, kEloul, 29);
    NextHebrewDay(st);
    EXPECT_EQ(st.hebrewYear, 5785);
    EXPECT_EQ(st.hebrewMonth, kTichri);
    EXPECT_EQ(st.civilMonth, 10);
    EXPECT_EQ(st.civilDay, 3);
}

TEST(DateChecks, RefusesDatesTheEngineWouldCarryOver) {
    // Hechvan (month 2) has 29 days in 5784 and 30 in 5785. Julian 1500 keeps 29 February, and
    // Gregorian 1900 does not. 5 October 1582 is accepted, since it is read as 15 October, while 9
    // October falls in the gap. The civil range runs from 7 October −3760 to 7 December 21240.
    EXPECT_EQ(CheckHebrewDate({5785, 7, 1}), DateProblem::NoAdarII);
    EXPECT_EQ(CheckHebrewDate({5784, 2, 30}), DateProblem::DayOutOfRange);
    EXPECT_EQ(CheckHebrewDate({5785, 2, 30}), DateProblem::None);
    EXPECT_EQ(CheckHebrewDate({0, 1, 1}), DateProblem::YearOutOfRange);
    EXPECT_EQ(CheckHebrewDate({25001, 1, 1}), DateProblem::YearOutOfRange);
    EXPECT_EQ(CheckHebrewDate({5785, 14, 1}), DateProblem::MonthOutOfRange);
    EXPECT_EQ(CheckCivilDate({1900, 2, 29}), DateProblem::DayOutOfRange);
    EXPECT_EQ(CheckCivilDate({1500, 2, 29}), DateProblem::None);
    EXPECT_EQ(CheckCivilDate({1582, 10, 5}), DateProblem::None);
    EXPECT_EQ(CheckCivilDate({1582, 10, 9}), DateProblem::InReformGap);
    EXPECT_EQ(CheckCivilDate({-3760, 10, 6}), DateProblem::BeforeFirstDay);
    EXPECT_EQ(CheckCivilDate({-3760, 10, 7}), DateProblem::None);
    EXPECT_EQ(CheckCivilDate({21240, 12, 7}), DateProblem::None);
    EXPECT_EQ(CheckCivilDate({21240, 12, 8}), DateProblem::AfterLastDay);
}

}  // namespace
}  // namespace almavor
