/*
 * Checks the month-grid logic against the calendar engine. It covers how a month is laid out in
 * seven weekday columns and week rows under a header row. It covers how civil months handle the
 * October 1582 gap and the Julian and Gregorian leap rules, and how Hebrew months handle Adar II.
 * Layout checks compare each shown day's column with the weekday the engine computes, so both
 * sides must number weekdays the same way, 1 for Sunday to 7 for Saturday. Date-editing checks pin
 * down which out-of-range values roll into a neighbouring month or year, which are clamped, and
 * which leave the date unchanged.
 */
#include "month_grid_logic.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "calendar_state.h"
#include "civil_calendar.h"
#include "date_checks.h"
#include "hebrew_calendar.h"

namespace almavor {

// Google Test finds these overloads by argument-dependent lookup, so they must sit in the
// namespace of GridDate and GridCell; they make failure messages show dates and cells readably.
void PrintTo(const GridDate& d, std::ostream* os) { *os << d.year << '-' << d.month << '-' << d.day; }
void PrintTo(const GridCell& c, std::ostream* os) { *os << "(col " << c.column << ", row " << c.row << ')'; }

namespace {

// Weekday numbers on the engine's scale, 1 for Sunday through 7 for Saturday; the unnamed values 3
// and 4 are filled in literally where needed.
constexpr int kSunday = 1, kMonday = 2, kThursday = 5, kFriday = 6, kSaturday = 7;

// The engine fills the state's weekday as part of converting the civil date, so it serves as an
// independent reference for the grid's own weekday arithmetic.
int EngineCivilWeekday(int year, int month, int day) {
    CalendarState st;
    CivilToHebrew(st, year, month, day);
    return st.weekday;
}

// Same as above but starting from a Hebrew date, which gives the reference weekday for Hebrew
// layouts.
int EngineHebrewWeekday(int year, int month, int day) {
    CalendarState st;
    HebrewToCivil(st, year, month, day);
    return st.weekday;
}

// Weekday (1 Sunday .. 7 Saturday) shown by a column.
int ColumnWeekday(int column, int startOfWeek) { return (column + startOfWeek) % 7 + 1; }

// The days of a layout read row by row.
std::vector<int> ShownDays(const MonthLayout& layout) {
    // Row 0 is the header row, so week rows start at 1; DayAt returns 0 for an empty cell, which
    // is how empty cells are skipped.
    std::vector<int> days;
    for (int row = 1; row <= kGridWeekRows; ++row)
        for (int column = 0; column < kGridColumns; ++column)
            if (const int day = layout.DayAt(column, row)) days.push_back(day);
    return days;
}

// Every day of the month sits under its true weekday, is found again by
// CellOf, and the days follow one another without holes.
void ExpectLayoutMatches(const MonthLayout& layout, int startOfWeek, const std::vector<int>& expectedDays,
                         const std::function<int(int)>& engineWeekday) {
    // Reading row by row must give exactly the expected days in order; for October 1582 that means
    // 4 is directly followed by 15.
    EXPECT_EQ(ShownDays(layout), expectedDays);
    EXPECT_EQ(layout.cellCount, static_cast<int>(expectedDays.size()));
    EXPECT_EQ(layout.LastDay(), expectedDays.back());
    // Days fill to the end of the first row, so column 6 holds a day whenever the row holds any;
    // the sum is 0 only if the whole first row is blank.
    EXPECT_NE(layout.DayAt(0, 1) + layout.DayAt(6, 1), 0) << "first week row empty";
    for (int row = 1; row <= kGridWeekRows; ++row) {
        for (int column = 0; column < kGridColumns; ++column) {
            const int day = layout.DayAt(column, row);
            if (day == 0) continue;
            SCOPED_TRACE(day);
            // Example with start 0: column 5 gives (5 + 0) % 7 + 1 = 6, Friday; with start 1,
            // column 6 gives 7 % 7 + 1 = 1, Sunday.
            EXPECT_EQ(engineWeekday(day), ColumnWeekday(column, startOfWeek));
            // CellOf must invert DayAt, so clicking and keyboard moves that go through cells land
            // on the day that is drawn there.
            EXPECT_EQ(layout.CellOf(day), (GridCell{column, row}));
        }
    }
}

std::vector<int> DaysUpTo(int last) {
    std::vector<int> days;
    for (int d = 1; d <= last; ++d) days.push_back(d);
    return days;
}

// 21 days: 1 to 4, then 15 to 31, the days 5 to 14 not existing in that month.
std::vector<int> October1582Days() {
    std::vector<int> days{1, 2, 3, 4};
    for (int d = 15; d <= 31; ++d) days.push_back(d);
    return days;
}

// ---- Header and placement --------------------------------------------------

TEST(WeekdayHeader, FollowsTheStartOfTheWeek) {
    // The names list is in column order for each start, and saturdayColumn is where "Chab." falls,
    // so IsSaturdayColumn must agree with the header text.
    struct Case { int startOfWeek; std::array<std::string_view, 7> names; int saturdayColumn; };
    const Case cases[] = {
        {0, {"Dim.", "Lun.", "Mar.", "Mer.", "Jeu.", "Ven.", "Chab."}, 6},
        {1, {"Lun.", "Mar.", "Mer.", "Jeu.", "Ven.", "Chab.", "Dim."}, 5},
        {6, {"Chab.", "Dim.", "Lun.", "Mar.", "Mer.", "Jeu.", "Ven."}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startOfWeek);
        for (int column = 0; column < kGridColumns; ++column) {
            EXPECT_EQ(WeekdayHeader(column, c.startOfWeek), c.names[static_cast<std::size_t>(column)]);
            EXPECT_EQ(IsSaturdayColumn(column, c.startOfWeek), column == c.saturdayColumn);
        }
    }
}

// All 49 combinations of week start and weekday of the 1st; a 31-day month starting in column 6
// needs 6 + 31 = 37 cells, which still fits in six rows of 7.
TEST(MonthLayout, DayOneIsInTheFirstWeekRowUnderItsWeekday) {
    for (int startOfWeek = 0; startOfWeek <= 6; ++startOfWeek) {
        for (int weekday = 1; weekday <= 7; ++weekday) {
            SCOPED_TRACE(testing::Message() << "start " << startOfWeek << " weekday " << weekday);
            const MonthLayout layout = MakeMonthLayout(weekday, 31, startOfWeek);
            // Example: Saturday (7) with start 0 gives (7 - 1 - 0 + 7) % 7 = 6; Sunday (1) with
            // start 1 gives (0 - 1 + 7) % 7 = 6.
            const int column = (weekday - 1 - startOfWeek + 7) % 7;
            EXPECT_EQ(layout.CellOf(1), (GridCell{column, 1}));
            EXPECT_EQ(layout.offset, 1 - column);  // the day in the first cell of the week rows
            EXPECT_EQ(ShownDays(layout), DaysUpTo(31));  // six rows always hold the month
        }
    }
}

TEST(MonthLayout, SundayFirstPutsASundayFirstAndASaturdayLast) {
    // September 2024 begins on a Sunday, June 2024 on a Saturday.
    const MonthLayout sunday = CivilMonthLayout(2024, 9, 0);
    EXPECT_EQ(sunday.CellOf(1), (GridCell{0, 1}));
    EXPECT_EQ(sunday.offset, 1);
    // 1 June 2024 is in column 6, so the first cell holds 1 - 6 = -5; no day is shown there, and
    // row 2 column 0 holds -5 + 7 = 2.
    const MonthLayout saturday = CivilMonthLayout(2024, 6, 0);
    EXPECT_EQ(saturday.CellOf(1), (GridCell{6, 1}));
    EXPECT_EQ(saturday.offset, -5);
    EXPECT_EQ(saturday.DayAt(0, 1), 0);
    EXPECT_EQ(saturday.DayAt(0, 2), 2);
}

// Out-of-range rows, columns and days give 0 or the default cell rather than a value computed from
// the offset.
TEST(MonthLayout, CellsOutsideTheWeekRowsHoldNoDay) {
    const MonthLayout layout = CivilMonthLayout(2024, 3, 0);
    EXPECT_EQ(layout.DayAt(0, 0), 0);
    EXPECT_EQ(layout.DayAt(-1, 1), 0);
    EXPECT_EQ(layout.DayAt(7, 1), 0);
    EXPECT_EQ(layout.DayAt(0, 7), 0);
    EXPECT_EQ(layout.CellOf(0), GridCell{});
    EXPECT_EQ(layout.CellOf(32), GridCell{});
}

// ---- Civil months ----------------------------------------------------------

TEST(CivilFirstWeekday, KnownFirstDays) {
    struct Case { int year, month, weekday; };
    const Case cases[] = {
        {1700, 3, kMonday},   {1750, 1, kThursday}, {1800, 3, kSaturday},
        {1582, 10, kMonday},  // Julian: 4 October is a Thursday
        {1582, 11, kMonday},  {2024, 9, kSunday},   {2024, 6, kSaturday},
        {2000, 1, kSaturday}, {2000, 3, 4},         {1900, 3, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << '-' << c.month);
        EXPECT_EQ(CivilFirstWeekday(c.year, c.month), c.weekday);
    }
}

// Checks every month 1 against the engine, hundreds of thousands of calls; it stops after eleven
// mismatches so a wrong formula does not flood the output.
TEST(CivilFirstWeekday, AgreesWithTheEngineOverTheWholeRange) {
    // From the first whole month of Hebrew year 1 to the last month of 25000.
    int failures = 0;
    for (int year = -3760; year <= 21240; ++year) {
        // 1 Tichri of year 1 falls on 7 October -3760, so that October is incomplete and November
        // is the first month checked.
        for (int month = (year == -3760 ? 11 : 1); month <= 12; ++month) {
            const int expected = EngineCivilWeekday(year, month, 1);
            if (CivilFirstWeekday(year, month) != expected) {
                ADD_FAILURE() << year << '-' << month << ": expected " << expected;
                // The pre-increment makes the test return on the eleventh failure, after ten have
                // been reported in full.
                if (++failures > 10) return;
            }
        }
    }
}

TEST(CivilGridMonthLength, CountsTheDaysThatExist) {
    struct Case { int year, month, length; };
    const Case cases[] = {
        {1500, 2, 29}, {1700, 2, 28}, {1600, 2, 29}, {1900, 2, 28}, {2000, 2, 29}, {2023, 2, 28},
        {0, 2, 29},    {-1, 2, 28},   {-4, 2, 29},   {1582, 10, 21}, {1582, 9, 30}, {1582, 11, 30},
        {1583, 10, 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << '-' << c.month);
        EXPECT_EQ(CivilGridMonthLength(c.year, c.month), c.length);
    }
}

// Covers the reform month, its neighbours, both leap rules, year 0, and the first and last months
// of the supported range, each under all seven week starts.
TEST(CivilMonthLayout, EveryDaySitsUnderItsWeekday) {
    struct Case { int year, month; std::vector<int> days; };
    const Case cases[] = {
        {1582, 10, October1582Days()}, {1582, 9, DaysUpTo(30)}, {1582, 11, DaysUpTo(30)},
        {1500, 2, DaysUpTo(29)},       {1700, 2, DaysUpTo(28)}, {1700, 3, DaysUpTo(31)},
        {0, 2, DaysUpTo(29)},          {-1, 3, DaysUpTo(31)},   {-3760, 11, DaysUpTo(30)},
        {2024, 2, DaysUpTo(29)},       {21240, 11, DaysUpTo(30)},
    };
    for (const Case& c : cases) {
        for (int startOfWeek = 0; startOfWeek <= 6; ++startOfWeek) {
            SCOPED_TRACE(testing::Message() << c.year << '-' << c.month << " start " << startOfWeek);
            ExpectLayoutMatches(CivilMonthLayout(c.year, c.month, startOfWeek), startOfWeek, c.days,
                                [&](int day) { return EngineCivilWeekday(c.year, c.month, day); });
        }
    }
}

// With the week starting on Sunday, 1 October is in column 1, so 4 lands in column 4 and 15 in the
// very next cell, column 5, with no gap in the grid.
TEST(CivilMonthLayout, October1582JoinsThursday4ToFriday15) {
    const MonthLayout layout = CivilMonthLayout(1582, 10, 0);
    EXPECT_EQ(layout.CellOf(4), (GridCell{4, 1}));   // Thursday
    EXPECT_EQ(layout.CellOf(15), (GridCell{5, 1}));  // Friday, the next cell
    EXPECT_EQ(layout.DayAt(5, 1), 15);
    // The missing days have no cell at all, not merely an empty one.
    for (int day = 5; day <= 14; ++day) EXPECT_EQ(layout.CellOf(day), GridCell{}) << day;
    EXPECT_EQ(layout.LastDay(), 31);
}

// Moves count grid cells, not calendar days: in October 1582, 1 sits at row 1 column 1 and one row
// down is 18. A move that would leave the month keeps the day, as 31 + 1, 1 - 1 in April 2024 and
// 28 + 7 (which would be the 35th) show.
TEST(MoveWithinMonth, StepsByCellsAndStaysInTheMonth) {
    const MonthLayout october1582 = CivilMonthLayout(1582, 10, 0);
    const MonthLayout april2024 = CivilMonthLayout(2024, 4, 0);
    struct Case { const MonthLayout* layout; GridDate from; int days; int toDay; };
    const Case cases[] = {
        {&october1582, {1582, 10, 4}, 1, 15},  {&october1582, {1582, 10, 15}, -1, 4},
        {&october1582, {1582, 10, 1}, 7, 18},  {&october1582, {1582, 10, 18}, -7, 1},
        {&october1582, {1582, 10, 31}, 1, 31}, {&october1582, {1582, 10, 31}, -20, 1},
        {&april2024, {2024, 4, 1}, -1, 1},     {&april2024, {2024, 4, 10}, 7, 17},
        {&april2024, {2024, 4, 28}, 7, 28},    {&april2024, {2024, 4, 29}, 1, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.day << " by " << c.days);
        GridDate expected = c.from;
        expected.day = c.toDay;
        EXPECT_EQ(MoveWithinMonth(*c.layout, c.from, c.days), expected);
    }
}

// The supported civil range runs from 7 October -3760 (1 Tichri 1) to 7 December 21240 (29 Eloul
// 25000, as the last HebrewDateOfCivil case shows), with 5 to 14 October 1582 and impossible dates
// refused.
TEST(CivilDateInRange, CoversHebrewYears1To25000WithoutTheReformGap) {
    struct Case { GridDate date; bool in; };
    const Case cases[] = {
        {{-3760, 10, 7}, true},  {{-3760, 10, 6}, false}, {{21240, 12, 7}, true},
        {{21240, 12, 8}, false}, {{1582, 10, 4}, true},   {{1582, 10, 5}, false},
        {{1582, 10, 14}, false}, {{1582, 10, 15}, true},  {{2023, 2, 29}, false},
        {{2024, 13, 1}, false},  {{2024, 1, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.date));
        EXPECT_EQ(CivilDateInRange(c.date), c.in);
    }
    // The range end reported by LastCivilDate must itself be accepted.
    const CivilDate last = LastCivilDate();
    EXPECT_TRUE(CivilDateInRange({last.year, last.month, last.day}));
}

// One element change: set element index to value on the date from, and expect to.
struct SetCase {
    GridDate from;
    int index;
    int value;
    GridDate to;
};

// Short names keep the case tables below on one line each.
constexpr int Y = kElementYear, M = kElementMonth, D = kElementDay;

TEST(CivilSetElement, RollOverRules) {
    const SetCase cases[] = {
        // Year: stored as given (year 0 and below too), the day kept valid.
        {{2024, 3, 15}, Y, 2024, {2024, 3, 15}},
        {{2024, 3, 15}, Y, 0, {0, 3, 15}},
        {{2024, 3, 15}, Y, -5, {-5, 3, 15}},
        {{2024, 2, 29}, Y, 2023, {2023, 2, 28}},
        // Into October 1582 by the year, a day 5-14 becomes 16.
        {{1600, 10, 10}, Y, 1582, {1582, 10, 16}},
        {{1600, 10, 5}, Y, 1582, {1582, 10, 16}},
        {{1600, 10, 14}, Y, 1582, {1582, 10, 16}},
        {{1600, 10, 15}, Y, 1582, {1582, 10, 15}},
        {{1600, 10, 4}, Y, 1582, {1582, 10, 4}},
        // Month: 0 and below go to December of the year before, above 12 to
        // January of the next year.
        {{2024, 3, 15}, M, 3, {2024, 3, 15}},
        {{2024, 3, 15}, M, 0, {2023, 12, 15}},
        {{2024, 3, 15}, M, -4, {2023, 12, 15}},
        {{2024, 3, 15}, M, 13, {2025, 1, 15}},
        {{2024, 3, 31}, M, 4, {2024, 4, 30}},
        {{1582, 9, 10}, M, 10, {1582, 10, 15}},
        // Day: 0 and below go to the last day of the month before, beyond the
        // month to day 1 of the next.
        {{2024, 3, 15}, D, 0, {2024, 2, 29}},
        {{2024, 1, 15}, D, -1, {2023, 12, 31}},
        {{1582, 11, 3}, D, 0, {1582, 10, 31}},
        {{2024, 4, 15}, D, 31, {2024, 5, 1}},
        {{2024, 12, 15}, D, 32, {2025, 1, 1}},
        {{2024, 4, 15}, D, 30, {2024, 4, 30}},
        // The days missing from October 1582 are never selected.
        {{1582, 10, 4}, D, 5, {1582, 10, 15}},
        {{1582, 10, 4}, D, 14, {1582, 10, 15}},
        {{1582, 10, 15}, D, 10, {1582, 10, 15}},
        {{1582, 10, 4}, D, 31, {1582, 10, 31}},
        {{1582, 10, 31}, D, 32, {1582, 11, 1}},
        // Changes leaving the verified dates are refused.
        {{-3760, 10, 7}, D, 0, {-3760, 10, 7}},
        {{-3760, 10, 7}, D, 6, {-3760, 10, 7}},
        {{-3760, 10, 7}, M, 0, {-3760, 10, 7}},
        {{-3759, 1, 1}, Y, -3760, {-3759, 1, 1}},
        {{-3759, 10, 8}, Y, -3760, {-3760, 10, 8}},
        {{21240, 12, 7}, D, 8, {21240, 12, 7}},
        {{21240, 12, 7}, M, 13, {21240, 12, 7}},
        {{21239, 12, 31}, Y, 21240, {21239, 12, 31}},
        // No such element.
        {{2024, 3, 15}, 4, 1, {2024, 3, 15}},
    };
    for (const SetCase& c : cases) {
        SCOPED_TRACE(testing::Message() << testing::PrintToString(c.from) << " element " << c.index
                                        << " = " << c.value);
        EXPECT_EQ(CivilSetElement(c.from, c.index, c.value), c.to);
    }
}

// Steps the month by a delta like the month element rules: crossing a year boundary, clamping 31
// March to 29 February, and sending 10 September 1582 to 15 October.
TEST(CivilStepMonth, CrossesYearsAndKeepsTheDayValid) {
    struct Case { GridDate from; int delta; GridDate to; };
    const Case cases[] = {
        {{2024, 1, 15}, -1, {2023, 12, 15}}, {{2024, 12, 15}, 1, {2025, 1, 15}},
        {{2024, 3, 31}, -1, {2024, 2, 29}},  {{1582, 9, 10}, 1, {1582, 10, 15}},
        {{1, 1, 5}, -1, {0, 12, 5}},         {{-3760, 11, 10}, -1, {-3760, 10, 10}},
        {{-3760, 11, 1}, -1, {-3760, 11, 1}},  // 1 October -3760 is before Hebrew year 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.from));
        EXPECT_EQ(CivilStepMonth(c.from, c.delta), c.to);
    }
}

// ---- Hebrew months -----------------------------------------------------------
// 5784 and 5787 are leap years, 5785 and 5786 common. Hechvan has 29 days in
// 5784 and 5786, 30 in 5785.

TEST(HebrewGridLeapYear, AgreesWithTheEngine) {
    // Compares the grid's own leap-year test with the engine's over every supported Hebrew year;
    // ASSERT stops at the first mismatch.
    CalendarState st;
    for (int year = kGridFirstHebrewYear; year <= kGridLastHebrewYear; ++year)
        ASSERT_EQ(IsHebrewGridLeapYear(year), IsLeapHebrewYear(st, year)) << year;
}

TEST(HebrewGridMonthLength, AdarIIOnlyInLeapYears) {
    struct Case { int year, month, length; };
    // Month 6 is Adar, 7 Adar II and 13 Eloul. A month that does not exist, or a year outside 1 to
    // 25000, has length 0 rather than a default.
    const Case cases[] = {
        {5785, 6, 29}, {5785, 7, 0},   {5784, 6, 30}, {5784, 7, 29}, {5785, 2, 30},
        {5786, 2, 29}, {5785, 13, 29}, {0, 1, 0},     {25001, 1, 0}, {5785, 14, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << '-' << c.month);
        EXPECT_EQ(HebrewGridMonthLength(c.year, c.month), c.length);
    }
}

TEST(HebrewMonthLayout, EveryDaySitsUnderItsWeekday) {
    struct Case { int year, month; };
    // Includes Tichri of year 1 and Eloul of 25000 at the range ends, both Adars in a leap year,
    // and Hechvan in years where it has 29 and 30 days.
    const Case cases[] = {{1, 1}, {1, 13}, {5784, 6}, {5784, 7}, {5785, 6}, {5785, 8},
                          {5785, 2}, {5786, 2}, {5343, 1}, {25000, 13}};
    for (const Case& c : cases) {
        for (int startOfWeek = 0; startOfWeek <= 6; ++startOfWeek) {
            SCOPED_TRACE(testing::Message() << c.year << '-' << c.month << " start " << startOfWeek);
            ExpectLayoutMatches(HebrewMonthLayout(c.year, c.month, startOfWeek), startOfWeek,
                                DaysUpTo(HebrewGridMonthLength(c.year, c.month)),
                                [&](int day) { return EngineHebrewWeekday(c.year, c.month, day); });
        }
    }
}

TEST(HebrewSetElement, RollOverRules) {
    const SetCase cases[] = {
        // Year: Adar II becomes Adar in a common year; the day is kept valid.
        {{5784, 7, 10}, Y, 5785, {5785, 6, 10}},
        {{5784, 6, 30}, Y, 5785, {5785, 6, 29}},
        {{5785, 2, 30}, Y, 5786, {5786, 2, 29}},
        {{5785, 1, 10}, Y, 5785, {5785, 1, 10}},
        {{5785, 1, 10}, Y, 0, {5785, 1, 10}},
        {{5785, 1, 10}, Y, 25001, {5785, 1, 10}},
        // Month: 0 and below go to Eloul of the year before.
        {{5785, 1, 15}, M, 0, {5784, 13, 15}},
        {{5785, 1, 30}, M, 0, {5784, 13, 29}},
        {{1, 1, 15}, M, 0, {1, 1, 15}},
        {{5785, 5, 10}, M, 7, {5785, 5, 10}},
        {{5784, 5, 10}, M, 7, {5784, 7, 10}},
        {{5785, 5, 10}, M, 14, {5785, 5, 10}},
        {{5785, 1, 30}, M, 13, {5785, 13, 29}},
        // Day: 0 and below go to the last day of the month before, beyond the
        // month to day 1 of the next, over Adar II in a common year.
        {{5785, 1, 12}, D, 5, {5785, 1, 5}},
        {{5785, 1, 1}, D, 0, {5784, 13, 29}},
        {{5785, 8, 1}, D, 0, {5785, 6, 29}},
        {{5784, 8, 1}, D, -3, {5784, 7, 29}},
        {{5785, 6, 29}, D, 30, {5785, 8, 1}},
        {{5784, 6, 29}, D, 31, {5784, 7, 1}},
        {{5785, 13, 29}, D, 30, {5786, 1, 1}},
        {{1, 1, 1}, D, 0, {1, 1, 1}},
        {{25000, 13, 29}, D, 30, {25000, 13, 29}},
    };
    for (const SetCase& c : cases) {
        SCOPED_TRACE(testing::Message() << testing::PrintToString(c.from) << " element " << c.index
                                        << " = " << c.value);
        EXPECT_EQ(HebrewSetElement(c.from, c.index, c.value), c.to);
    }
}

TEST(HebrewMonthMoves, SkipAdarIIInCommonYearsAndCrossYears) {
    using Move = GridDate (*)(GridDate) noexcept;
    struct Case { const char* name; Move move; GridDate from, to; };
    const Case cases[] = {
        {"next", HebrewNextMonth, {5785, 6, 10}, {5785, 8, 10}},
        {"prev", HebrewPrevMonth, {5785, 8, 10}, {5785, 6, 10}},
        {"next", HebrewNextMonth, {5784, 6, 30}, {5784, 7, 29}},
        {"next", HebrewNextMonth, {5784, 7, 10}, {5784, 8, 10}},
        {"prev", HebrewPrevMonth, {5784, 8, 10}, {5784, 7, 10}},
        {"prev", HebrewPrevMonth, {5785, 1, 30}, {5784, 13, 29}},
        {"next", HebrewNextMonth, {5784, 13, 29}, {5785, 1, 29}},
        {"next", HebrewNextMonth, {5784, 1, 30}, {5784, 2, 29}},
        {"prev", HebrewPrevMonth, {1, 1, 5}, {1, 1, 5}},
        {"next", HebrewNextMonth, {25000, 13, 1}, {25000, 13, 1}},
        {"next year", HebrewNextYear, {5784, 7, 10}, {5785, 6, 10}},
        {"prev year", HebrewPrevYear, {5787, 7, 10}, {5786, 6, 10}},
        {"prev year", HebrewPrevYear, {5786, 2, 29}, {5785, 2, 29}},
        {"prev year", HebrewPrevYear, {1, 5, 1}, {1, 5, 1}},
        {"next year", HebrewNextYear, {25000, 5, 1}, {25000, 5, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << ' ' << testing::PrintToString(c.from));
        EXPECT_EQ(c.move(c.from), c.to);
    }
}

// The cases behave like setting the month to month + delta: 1 + 3 = 4, 8 - 2 = 6, 2 - 2 = 0 goes
// to Eloul of 5784, 1 + 12 = 13 is clamped, while 6 + 1 = 7 in a common year and 13 + 1 = 14 are
// refused.
TEST(HebrewMonthMoves, ChangeMonthMovesByDelta) {
    struct Case { GridDate from; int delta; GridDate to; };
    const Case cases[] = {
        {{5785, 1, 10}, 3, {5785, 4, 10}},   {{5785, 8, 10}, -2, {5785, 6, 10}},
        {{5785, 1, 30}, 12, {5785, 13, 29}}, {{5785, 2, 10}, -2, {5784, 13, 10}},
        {{5785, 6, 10}, 1, {5785, 6, 10}},   // no Adar II in 5785
        {{5785, 13, 10}, 1, {5785, 13, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << testing::PrintToString(c.from) << " by " << c.delta);
        EXPECT_EQ(HebrewChangeMonth(c.from, c.delta), c.to);
    }
}

TEST(HebrewMonthMoves, NextMonthVisitsEveryMonthOnceAndPrevMonthRetracesIt) {
    // Starting on day 30 makes every step clamp the day where a month is short, so each result
    // must still be a valid date; the loop ends as soon as 1 Tichri 5791 is reached.
    std::vector<GridDate> forward{{5780, 1, 30}};
    while (forward.back().year < 5791) forward.push_back(HebrewNextMonth(forward.back()));
    std::vector<GridDate> expected;
    for (int year = 5780; year <= 5790; ++year)
        for (int month = 1; month <= 13; ++month)
            if (month != 7 || IsHebrewGridLeapYear(year)) expected.push_back({year, month, 0});
    expected.push_back({5791, 1, 0});
    ASSERT_EQ(forward.size(), expected.size());
    for (std::size_t i = 0; i < forward.size(); ++i) {
        EXPECT_EQ(forward[i].year, expected[i].year) << i;
        EXPECT_EQ(forward[i].month, expected[i].month) << i;
        EXPECT_TRUE(HebrewDateValid(forward[i])) << i;
    }
    GridDate back = forward.back();
    // Walking back from the last date must visit the same months in reverse order, so the two
    // moves are exact inverses over eleven years.
    for (std::size_t i = forward.size() - 1; i > 0; --i) {
        back = HebrewPrevMonth(back);
        EXPECT_EQ(back.year, forward[i - 1].year) << i;
        EXPECT_EQ(back.month, forward[i - 1].month) << i;
    }
}

TEST(HebrewDateText, DayMonthNameYear) {
    struct Case { GridDate date; const char* text; };
    const Case cases[] = {
        {{5784, 8, 14}, "14 Nissan  5784"}, {{5784, 6, 1}, "1 Adar I  5784"},
        {{5784, 7, 3}, "3 Adar II 5784"},   {{5785, 6, 1}, "1 Adar    5785"},
        {{5785, 2, 30}, "30 Hechvan 5785"},
    };
    for (const Case& c : cases) EXPECT_EQ(HebrewDateText(c.date), c.text);
}

TEST(HebrewDateOfCivil, UsesTheEngine) {
    // 3 October 2024 is 1 Tichri 5785, and the range ends map to 1 Tichri 1 and 29 Eloul 25000.
    EXPECT_EQ(HebrewDateOfCivil({2024, 10, 3}), (GridDate{5785, 1, 1}));
    EXPECT_EQ(HebrewDateOfCivil({-3760, 10, 7}), (GridDate{1, 1, 1}));
    EXPECT_EQ(HebrewDateOfCivil({21240, 12, 7}), (GridDate{25000, 13, 29}));
}

}  // namespace
}  // namespace almavor
