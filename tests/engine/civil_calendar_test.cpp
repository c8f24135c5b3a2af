/*
 * Tests the civil-calendar routines that write into a shared CalendarState. Leap years follow the
 * Julian rule before the 1582 reform and the Gregorian rule after it, with year 0 and negative
 * years included. SetUpCivilYear fills the Julian shift, February's length and the month table.
 * CivilDayCount and CivilDateFromCount turn dates into day numbers and back, counting from 1
 * September of the year before.
 */
#include "civil_calendar.h"

#include <gtest/gtest.h>

#include "calendar_state.h"

namespace almavor {
namespace {

TEST(CivilLeapYear, JulianBeforeTheReformGregorianAfter) {
    struct Case { std::int32_t year; bool leap; };
    // 1582 is not leap under either rule, since 1582 % 4 is 2. Year 0, -4 and -3760 are divisible
    // by 4, so they are leap.
    const Case cases[] = {
        {1500, true},  {1582, false}, {1600, true},  {1700, false}, {1800, false},
        {1900, false}, {2000, true},  {2024, true},  {2100, false}, {0, true},
        {-4, true},    {-3, false},   {-1, false},   {-3760, true}, {-3759, false},
    };
    CalendarState st;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(IsCivilLeapYear(st, c.year), c.leap);
        // The leap test also writes February's length into the state, both in februaryDays and in
        // month 2 of the table.
        EXPECT_EQ(st.februaryDays, c.leap ? 29 : 28);
        EXPECT_EQ(st.civilMonthDays[2], st.februaryDays);
    }
}

TEST(CivilSetUp, JulianShiftFollowsTheGapBetweenTheCalendars) {
    struct Case { std::int32_t year; std::int32_t shift; };
    // The shift for years around the reform and for century years, as fixed by this table.
    const Case cases[] = {{1500, -6}, {1582, -5}, {1583, 5},  {1699, 5}, {1700, 5}, {1701, 6},
                          {1900, 7},  {1901, 8},  {2000, 7},  {2024, 7}, {2100, 8}, {-3760, -6}};
    CalendarState st;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        st.civilYear = c.year;
        SetUpCivilYear(st);
        EXPECT_EQ(st.julianShift, c.shift);
    }
}

TEST(CivilDayCount, IsTheJulianDayOfYearLess85) {
    CalendarState st;
    // 7 April 2024 is Julian 25 March of a leap year, day-of-year 85.
    SetUpCivilYearAs(st, 2024, false);
    // The count is zero at Julian day-of-year 85, here 7 April 2024.
    EXPECT_EQ(CivilDayCount(st, 4, 7), 0);
    // 1 September 2023 belongs to the base year 2024 and counts back from it.
    EXPECT_EQ(CivilBaseYear(2023, 9), 2024);
    EXPECT_EQ(CivilDayCount(st, 9, 1), -184 - 29 + 1 - 7);
    // Dates of 1582 before the reform count with the Julian values of 1583.
    SetUpCivilYearAs(st, 1583, true);
    EXPECT_EQ(st.julianShift, -5);
}

TEST(CivilDateFromCount, WalksAWholeYearWithoutGapsAndBack) {
    // Day numbers 1..(365 or 366) from 1 September give consecutive dates.
    for (std::int32_t year : {2024, 2023, 1900, 1500, 0}) {
        SCOPED_TRACE(year);
        CalendarState st;
        st.civilYear = year;
        SetUpCivilYear(st);
        // The eleven months other than February hold 337 days, so the year is 28 + 337 = 365 or 29
        // + 337 = 366 days long.
        const std::int32_t length = st.februaryDays + 337;
        int expectedMonth = 9, expectedDay = 1;
        std::int32_t expectedYear = year - 1;
        for (std::int32_t n = 1; n <= length; ++n) {
            // civilYear is reset each time because CivilDateFromCount overwrites it with the year
            // of the date it finds.
            st.civilYear = year;
            CivilDateFromCount(st, n);
            ASSERT_EQ(st.civilYear, expectedYear) << n;
            ASSERT_EQ(st.civilMonth, expectedMonth) << n;
            ASSERT_EQ(st.civilDay, expectedDay) << n;
            if (++expectedDay > CivilMonthLength(expectedYear, expectedMonth)) {
                expectedDay = 1;
                if (++expectedMonth > 12) {
                    expectedMonth = 1;
                    ++expectedYear;
                }
            }
        }
        st.civilYear = year;  // n = 0 is the day before 1 September
        CivilDateFromCount(st, 0);
        EXPECT_EQ(st.civilMonth, 8);
        EXPECT_EQ(st.civilDay, 31);
        EXPECT_EQ(st.civilYear, year - 1);
    }
}

TEST(CivilMonthLength, TwentyNinthOfFebruary) {
    EXPECT_EQ(CivilMonthLength(1500, 2), 29);
    EXPECT_EQ(CivilMonthLength(1700, 2), 28);
    EXPECT_EQ(CivilMonthLength(1800, 2), 28);
    EXPECT_EQ(CivilMonthLength(1900, 2), 28);
    EXPECT_EQ(CivilMonthLength(2000, 2), 29);
    // A month number out of range gives 0.
    EXPECT_EQ(CivilMonthLength(2024, 13), 0);
}

}  // namespace
}  // namespace almavor
