// Date logic of the two month grids (civil TGCalendar, Hebrew THCalend),
// kept free of any toolkit so that it can be tested without a window.
//
// The grid is 7 columns by 7 rows: row 0 holds the weekday names, rows 1..6
// the weeks. Column k shows weekday (k + startOfWeek) mod 7, 0 = Sunday.
//
// A month is placed by its offset: the day number the first cell of row 1
// would hold (1 when the month starts in column 0, down to -5 when it starts
// in column 6). Cell (column k, row r >= 1) holds day k + offset + 7r - 7 when
// that number lies within the month.
//
// October 1582 has 21 days: 1..4 (Julian) then 15..31 (Gregorian), Thursday 4
// directly followed by Friday 15. Its grid counts 21 cells and shows the
// dates themselves, so a cell's number is always the date it selects.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace almavor {

struct GridDate {
    int year = 0;  // civil: astronomical; Hebrew: 1..25000
    int month = 0;
    int day = 0;
    friend constexpr auto operator<=>(const GridDate&, const GridDate&) = default;
};

// A cell of the grid; row 0 is the header, -1 marks "no cell".
struct GridCell {
    int column = -1;
    int row = -1;
    friend constexpr bool operator==(const GridCell&, const GridCell&) = default;
};

inline constexpr int kGridColumns = 7;
inline constexpr int kGridWeekRows = 6;

// Indexes of the date elements.
inline constexpr int kElementYear = 1;
inline constexpr int kElementMonth = 2;
inline constexpr int kElementDay = 3;

// Text of the header cell of a column ("Dim." .. "Chab.").
std::string_view WeekdayHeader(int column, int startOfWeek) noexcept;
// True for the column that shows Saturday.
bool IsSaturdayColumn(int column, int startOfWeek) noexcept;

// Offset of a month whose day 1 falls on weekday firstWeekday (1 Sunday ..
// 7 Saturday) in a grid whose first column is startOfWeek (0 Sunday ..
// 6 Saturday): with a = (firstWeekday - startOfWeek + 7) mod 7, 2 - a, or -5
// when a = 0. The first week row is never empty.
int GridMonthOffset(int firstWeekday, int startOfWeek) noexcept;

// The days of one month as the grid shows them.
struct MonthLayout {
    int offset = 1;     // see GridMonthOffset
    int cellCount = 0;  // days of the month, as cells
    // Dates skipped inside the month: numbers above skipAfter are shown
    // increased by skipCount (4 and 10 for October 1582, else 0 and 0).
    int skipAfter = 0;
    int skipCount = 0;
    // days[row - 1][column]: the day shown, 0 for an empty cell.
    std::array<std::array<int, kGridColumns>, kGridWeekRows> days{};

    // Day shown in a cell (0 for the header row, an empty cell or a cell
    // outside the grid).
    int DayAt(int column, int row) const noexcept;
    // Cell of a day of the month; {-1, -1} for a date the month does not have.
    GridCell CellOf(int day) const noexcept;
    // The last day of the month, as shown.
    int LastDay() const noexcept;
};

// Builds a layout from the weekday of day 1 and the number of days.
MonthLayout MakeMonthLayout(int firstWeekday, int cellCount, int startOfWeek,
                            int skipAfter = 0, int skipCount = 0) noexcept;

// Moves a date by whole cells (columns, then rows of 7 days) inside the month
// shown by the layout; a move that leaves the month gives the date unchanged.
GridDate MoveWithinMonth(const MonthLayout& layout, GridDate date, int days) noexcept;

// ---- Civil months --------------------------------------------------------

// Weekday (1 Sunday .. 7 Saturday) of day 1 of a civil month, by the
// calendar's own arithmetic; any year, year 0 and negative years included.
int CivilFirstWeekday(int year, int month) noexcept;
// Number of days of a civil month as cells: the month length, 21 for
// October 1582.
int CivilGridMonthLength(int year, int month) noexcept;
MonthLayout CivilMonthLayout(int year, int month, int startOfWeek) noexcept;

// The civil dates the grid may hold: 7 October -3760 to the last day of
// Hebrew year 25000.
bool CivilDateInRange(GridDate date) noexcept;
// A civil date made whole: the day brought within the month (1..length) and
// 5..14 October 1582, which never existed, read as 15 October.
GridDate CivilNormalised(GridDate date) noexcept;

// Writes a date element (kElementYear, kElementMonth, kElementDay) with the
// roll-over rules of the civil grid (a year that lands on 5..14 October 1582
// gives the 16th); returns the date unchanged when nothing changes or when
// the result would leave the range.
GridDate CivilSetElement(GridDate date, int index, int value) noexcept;
// One month back or forward (PageUp, PageDown), the day kept within the month.
GridDate CivilStepMonth(GridDate date, int delta) noexcept;

// ---- Hebrew months -------------------------------------------------------

inline constexpr int kGridFirstHebrewYear = 1;
inline constexpr int kGridLastHebrewYear = 25000;

// Leap test of the Hebrew grid: year mod 19 in {0, 3, 6, 8, 11, 14, 17}.
bool IsHebrewGridLeapYear(int year) noexcept;
// Days of a Hebrew month (0 for Adar II of a common year or a bad month).
int HebrewGridMonthLength(int year, int month) noexcept;
// Weekday of day 1 of a Hebrew month, from the engine.
int HebrewFirstWeekday(int year, int month) noexcept;
MonthLayout HebrewMonthLayout(int year, int month, int startOfWeek) noexcept;

// A Hebrew date of the verified years with an existing month and day.
bool HebrewDateValid(GridDate date) noexcept;

// The Hebrew date of a civil date (the engine's conversion).
GridDate HebrewDateOfCivil(GridDate civil) noexcept;

// Writes a date element with the roll-over rules of the Hebrew grid; returns
// the date unchanged when nothing changes or the result would not be valid.
GridDate HebrewSetElement(GridDate date, int index, int value) noexcept;
// The month moved by delta (day clamped); PrevMonth and NextMonth skip Adar II
// in a common year and cross the year at Tichri and Eloul.
GridDate HebrewChangeMonth(GridDate date, int delta) noexcept;
GridDate HebrewPrevMonth(GridDate date) noexcept;
GridDate HebrewNextMonth(GridDate date) noexcept;
GridDate HebrewPrevYear(GridDate date) noexcept;
GridDate HebrewNextYear(GridDate date) noexcept;

// "day month-name year", the month name in its 7-character form:
// "14 Nissan  5784".
std::string HebrewDateText(GridDate date);

}  // namespace almavor
