/*
 * Drives the civil and Hebrew month-grid widgets through Qt Test. Each test builds a shown widget
 * with a fixed today, then clicks cells, presses keys or calls setters, and checks the selected
 * date, the cell texts and how many times the changed signal fired. The Shown fixture owns both
 * the widget and a QSignalSpy on it, so a test can clear the spy after setting up and count only
 * the changes it provokes. A final test grabs each widget as an image and checks the selection and
 * header colours.
 */
#include "month_grid.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <ostream>

namespace almavor {

// Lets Google Test print dates in failure messages; it must be in the namespace of GridDate to be
// found.
void PrintTo(const GridDate& d, std::ostream* os) { *os << d.year << '-' << d.month << '-' << d.day; }

namespace {

constexpr GridDate kCivilToday{2024, 3, 15};  // a Friday; 5 Adar II 5784
// Cell sizes in the size test below are worked out from this size.
constexpr QSize kUsualSize{280, 220};

// A widget of type Grid shown at the usual size, with a spy counting its changed signals. The
// widget is constructed with the given civil today, so a civil grid starts on that date and a
// Hebrew one on the matching Hebrew date.
template <typename Grid>
struct Shown {
    explicit Shown(GridDate today) : grid(nullptr, today), spy(&grid, &MonthGrid::changed) {
        grid.resize(kUsualSize);
        grid.show();
        // Waiting for exposure makes mouse clicks and focus reach a widget that is actually on
        // screen.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }
    // The grid must be declared before the spy: members are built in declaration order, and the
    // spy connects to the grid in its initialiser.
    Grid grid;
    QSignalSpy spy;
};

void ClickCell(MonthGrid& grid, int column, int row) {
    // Clicks the centre of the cell, so the result does not depend on grid lines or cell edges.
    QTest::mouseClick(&grid, Qt::LeftButton, {}, grid.CellRect(column, row).center());
}

void ClickDay(MonthGrid& grid, int day) {
    const GridCell cell = grid.Layout().CellOf(day);
    // A day with no cell, such as 5 to 14 October 1582, stops the test here instead of clicking
    // some other cell.
    ASSERT_GE(cell.row, 1) << "day " << day << " not shown";
    ClickCell(grid, cell.column, cell.row);
}

// ---- TGCalendar ------------------------------------------------------------

TEST(TGCalendar, StartsOnTodayWithTheWeekdayNamesOnTop) {
    Shown<TGCalendar> s(kCivilToday);
    EXPECT_EQ(s.grid.Date(), kCivilToday);
    EXPECT_TRUE(s.grid.UseCurrentDate());
    // Elements 1, 2 and 3 are year, month and day.
    EXPECT_EQ(s.grid.DateElement(1), 2024);
    EXPECT_EQ(s.grid.DateElement(2), 3);
    EXPECT_EQ(s.grid.DateElement(3), 15);
    const char* names[] = {"Dim.", "Lun.", "Mar.", "Mer.", "Jeu.", "Ven.", "Chab."};
    for (int column = 0; column < 7; ++column) EXPECT_EQ(s.grid.CellText(column, 0), names[column]);
    // 1 March 2024 is a Friday: column 5 of the first week row.
    EXPECT_EQ(s.grid.MonthOffset(), -4);
    EXPECT_EQ(s.grid.CellText(5, 1), "1");
    EXPECT_EQ(s.grid.CellText(4, 1), "");
    const GridCell selected = s.grid.SelectedCell();
    EXPECT_EQ(s.grid.CellText(selected.column, selected.row), "15");
    // Day 15 is cell 15 + 4 = 19 counted from the first week cell, so column 19 % 7 = 5 and row 19
    // / 7 + 1 = 3.
    EXPECT_EQ(selected.column, (15 - s.grid.MonthOffset()) % 7);
    EXPECT_EQ(selected.row, (15 - s.grid.MonthOffset()) / 7 + 1);
}

TEST(TGCalendar, ClickingADaySelectsItAndTellsOnce) {
    Shown<TGCalendar> s(kCivilToday);
    ClickDay(s.grid, 20);
    EXPECT_EQ(s.grid.Date(), (GridDate{2024, 3, 20}));
    EXPECT_EQ(s.spy.count(), 1);
    EXPECT_FALSE(s.grid.UseCurrentDate());

    // None of these three clicks changes the date: the day is already selected, 6 + 7 * 5 - 4 = 37
    // is past 31 March, and row 0 is the header. The spy stays at 1.
    ClickDay(s.grid, 20);  // already selected
    ClickCell(s.grid, 6, 6);  // empty: after 31 March
    ClickCell(s.grid, 2, 0);  // header
    // Selecting an empty cell from code reports failure rather than changing the date.
    EXPECT_FALSE(s.grid.SelectCell(6, 6));
    EXPECT_EQ(s.grid.Date(), (GridDate{2024, 3, 20}));
    EXPECT_EQ(s.spy.count(), 1);
}

TEST(TGCalendar, ReadOnlyIgnoresMouseAndKeysButNotTheProgram) {
    Shown<TGCalendar> s(kCivilToday);
    s.grid.SetReadOnly(true);
    ClickDay(s.grid, 20);
    QTest::keyClick(&s.grid, Qt::Key_Right);
    QTest::keyClick(&s.grid, Qt::Key_PageDown);
    // Read-only also makes every cell unselectable, while dates set from code still change the
    // grid and emit changed.
    EXPECT_FALSE(s.grid.CanSelectCell(0, 2));
    EXPECT_EQ(s.grid.Date(), kCivilToday);
    EXPECT_EQ(s.spy.count(), 0);
    s.grid.SetCalendarDate(2024, 5, 2);
    EXPECT_EQ(s.grid.Date(), (GridDate{2024, 5, 2}));
    EXPECT_EQ(s.spy.count(), 1);
}

// Arrow keys move by cells within the month, and a move past either end leaves the day unchanged.
// Home and End jump to the first and last day. Page keys change the month, clamping the day (31
// January to 29 February) and moving a gap day in October 1582 to the 15th.
TEST(TGCalendar, KeysMoveTheDayInsideTheMonthAndPagesChangeTheMonth) {
    struct Case { GridDate from; Qt::Key key; GridDate to; };
    const Case cases[] = {
        {{2024, 3, 15}, Qt::Key_Right, {2024, 3, 16}},   {{2024, 3, 15}, Qt::Key_Left, {2024, 3, 14}},
        {{2024, 3, 15}, Qt::Key_Down, {2024, 3, 22}},    {{2024, 3, 15}, Qt::Key_Up, {2024, 3, 8}},
        {{2024, 3, 1}, Qt::Key_Left, {2024, 3, 1}},      {{2024, 3, 28}, Qt::Key_Down, {2024, 3, 28}},
        {{2024, 3, 15}, Qt::Key_Home, {2024, 3, 1}},     {{2024, 3, 15}, Qt::Key_End, {2024, 3, 31}},
        {{2024, 1, 31}, Qt::Key_PageUp, {2023, 12, 31}}, {{2024, 1, 31}, Qt::Key_PageDown, {2024, 2, 29}},
        {{2024, 12, 5}, Qt::Key_PageDown, {2025, 1, 5}}, {{1582, 10, 4}, Qt::Key_Right, {1582, 10, 15}},
        {{1582, 10, 15}, Qt::Key_Left, {1582, 10, 4}},   {{1582, 10, 2}, Qt::Key_Down, {1582, 10, 19}},
        {{1582, 9, 7}, Qt::Key_PageDown, {1582, 10, 15}},
    };
    Shown<TGCalendar> s(kCivilToday);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << testing::PrintToString(c.from) << " key " << c.key);
        s.grid.SetCalendarDate(c.from.year, c.from.month, c.from.day);
        // Setting the start date emits its own signal, so the spy is cleared to count only the key
        // press.
        s.spy.clear();
        QTest::keyClick(&s.grid, c.key);
        EXPECT_EQ(s.grid.Date(), c.to);
        // A key that leaves the date unchanged must emit nothing.
        EXPECT_EQ(s.spy.count(), c.to == c.from ? 0 : 1);
    }
}

TEST(TGCalendar, October1582ShowsItsTwentyOneDaysAndSelectsTheShownNumber) {
    Shown<TGCalendar> s(kCivilToday);
    s.grid.SetCalendarDate(1582, 10, 1);
    QStringList shown;
    for (int row = 1; row <= 6; ++row)
        for (int column = 0; column < 7; ++column)
            if (const QString text = s.grid.CellText(column, row); !text.isEmpty()) shown << text;
    EXPECT_EQ(shown.join(' '), "1 2 3 4 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31");
    EXPECT_EQ(s.grid.CellText(4, 0), "Jeu.");
    EXPECT_EQ(s.grid.CellText(4, 1), "4");
    EXPECT_EQ(s.grid.CellText(5, 0), "Ven.");
    EXPECT_EQ(s.grid.CellText(5, 1), "15");

    ClickCell(s.grid, 5, 1);
    EXPECT_EQ(s.grid.Date(), (GridDate{1582, 10, 15}));
    // Day 4 is set, then day 7, which does not exist and becomes 15 under the element rules.
    s.grid.SetDateElement(3, 4);
    s.grid.SetDateElement(3, 7);
    EXPECT_EQ(s.grid.Date(), (GridDate{1582, 10, 15}));
    // A gap day passed to SetCalendarDate also becomes 15, and the selected cell shows 15, not the
    // requested number.
    s.grid.SetCalendarDate(1582, 10, 10);
    EXPECT_EQ(s.grid.Date(), (GridDate{1582, 10, 15}));
    EXPECT_EQ(s.grid.CellText(s.grid.SelectedCell().column, s.grid.SelectedCell().row), "15");
    // Into October 1582 by the year, a day 5-14 gives the 16th.
    s.grid.SetCalendarDate(1600, 10, 10);
    s.grid.SetDateElement(kElementYear, 1582);
    EXPECT_EQ(s.grid.Date(), (GridDate{1582, 10, 16}));
    EXPECT_EQ(s.grid.CellText(s.grid.SelectedCell().column, s.grid.SelectedCell().row), "16");
    // A screen reader names the grid.
    EXPECT_EQ(s.grid.accessibleName(), QStringLiteral("Calendrier civil"));
}

// SetCalendarDate clamps an impossible day, but refuses a bad month or a date outside 7 October
// -3760 to 7 December 21240 outright and emits nothing for it.
TEST(TGCalendar, SetCalendarDateClampsTheDayAndRefusesWhatCannotBeShown) {
    Shown<TGCalendar> s(kCivilToday);
    s.grid.SetCalendarDate(2023, 2, 31);
    EXPECT_EQ(s.grid.Date(), (GridDate{2023, 2, 28}));
    EXPECT_EQ(s.spy.count(), 1);
    s.grid.SetCalendarDate(2024, 13, 1);
    s.grid.SetCalendarDate(-3761, 12, 1);
    s.grid.SetCalendarDate(21240, 12, 8);
    EXPECT_EQ(s.grid.Date(), (GridDate{2023, 2, 28}));
    EXPECT_EQ(s.spy.count(), 1);
}

TEST(TGCalendar, DateElementsRollOverAndOnlyRealChangesTell) {
    Shown<TGCalendar> s(kCivilToday);
    // Month 13 rolls into January 2025, keeping the 15th; day 0 then rolls back to 31 December
    // 2024.
    s.grid.SetDateElement(2, 13);
    EXPECT_EQ(s.grid.Date(), (GridDate{2025, 1, 15}));
    s.grid.SetDateElement(3, 0);
    EXPECT_EQ(s.grid.Date(), (GridDate{2024, 12, 31}));
    s.grid.SetDateElement(1, 2024);  // unchanged
    s.grid.SetDateElement(1, -3761);  // before Hebrew year 1
    // Only the two real changes count: year 2024 is already set and -3761 is refused.
    EXPECT_EQ(s.spy.count(), 2);
}

TEST(TGCalendar, UseCurrentDateBringsTodayBack) {
    Shown<TGCalendar> s(kCivilToday);
    // Picking a date from code turns the current-date mode off.
    s.grid.SetCalendarDate(1999, 7, 1);
    EXPECT_FALSE(s.grid.UseCurrentDate());
    s.grid.SetUseCurrentDate(true);
    EXPECT_TRUE(s.grid.UseCurrentDate());
    // Turning the mode back on returns to the today given at construction.
    EXPECT_EQ(s.grid.Date(), kCivilToday);
}

TEST(TGCalendar, StartOfWeekTurnsTheColumns) {
    Shown<TGCalendar> s(kCivilToday);
    s.grid.SetStartOfWeek(1);
    EXPECT_EQ(s.grid.StartOfWeek(), 1);
    EXPECT_EQ(s.grid.CellText(0, 0), "Lun.");
    EXPECT_EQ(s.grid.CellText(6, 0), "Dim.");
    // With Monday in column 0, Friday the 1st moves from column 5 to column 4.
    EXPECT_EQ(s.grid.CellText(4, 1), "1");  // Friday
    // 7 is not accepted as a week start and the previous value stays; changing the week start does
    // not emit changed.
    s.grid.SetStartOfWeek(7);
    EXPECT_EQ(s.grid.StartOfWeek(), 1);
    EXPECT_EQ(s.spy.count(), 0);
}

TEST(TGCalendar, CellsShareTheSizeLessTheGridLines) {
    Shown<TGCalendar> s(kCivilToday);
    struct Case { int lineWidth; QSize cell; };
    for (const Case& c : {Case{1, {39, 30}}, Case{3, {37, 28}}}) {
        s.grid.SetGridLineWidth(c.lineWidth);
        EXPECT_EQ(s.grid.CellRect(0, 0).size(), c.cell);
        // Neighbouring cells are one cell plus one line apart, so column 1 row 2 is one step right
        // and two steps down from the header's first cell.
        EXPECT_EQ(s.grid.CellRect(1, 2).topLeft() - s.grid.CellRect(0, 0).topLeft(),
                  QPoint(c.cell.width() + c.lineWidth, 2 * (c.cell.height() + c.lineWidth)));
        // CellAt must map a cell's centre back to that cell.
        EXPECT_EQ(s.grid.CellAt(s.grid.CellRect(3, 4).center()), (GridCell{3, 4}));
    }
}

// ---- THCalend ----------------------------------------------------------------

TEST(THCalend, StartsOnTodaysHebrewDate) {
    // The constructor takes the civil today, which the Hebrew grid converts to 1 Tichri 5785.
    Shown<THCalend> s({2024, 10, 3});
    EXPECT_EQ(s.grid.Date(), (GridDate{5785, 1, 1}));
    EXPECT_EQ(s.grid.DateText(), "1 Tichri  5785");
    EXPECT_TRUE(s.grid.UseCurrentDate());
    // 1 Tichri 5785 is a Thursday.
    EXPECT_EQ(s.grid.CellText(4, 1), "1");
    // With the 1st in column 4, the offset is -3. Day 29 is cell 32, giving column 32 % 7 = 4 and
    // row 32 / 7 + 1 = 5. Tichri has 30 days, so 30 follows in column 5.
    EXPECT_EQ(s.grid.CellText(4, 5), "29");
    EXPECT_EQ(s.grid.CellText(5, 5), "30");
    EXPECT_EQ(s.grid.accessibleName(), QString::fromUtf8("Calendrier hébraïque"));
}

TEST(THCalend, CommonYearStepsFromAdarToNissanAndBack) {
    Shown<THCalend> s({2024, 10, 3});
    s.grid.SetCalendarDate(5785, 6, 12);
    // Setting the start date emits a signal, so the spy is cleared before the moves.
    s.spy.clear();
    s.grid.NextMonth();
    EXPECT_EQ(s.grid.Date(), (GridDate{5785, 8, 12}));
    EXPECT_EQ(s.grid.DateText(), "12 Nissan  5785");
    s.grid.PrevMonth();
    EXPECT_EQ(s.grid.Date(), (GridDate{5785, 6, 12}));
    QTest::keyClick(&s.grid, Qt::Key_PageDown);
    EXPECT_EQ(s.grid.Date(), (GridDate{5785, 8, 12}));
    QTest::keyClick(&s.grid, Qt::Key_PageUp);
    EXPECT_EQ(s.grid.Date(), (GridDate{5785, 6, 12}));
    s.grid.ChangeMonth(1);  // Adar II does not exist in 5785
    EXPECT_EQ(s.grid.Date(), (GridDate{5785, 6, 12}));
    // Four emissions: next, previous and the two page keys; the refused ChangeMonth adds none.
    EXPECT_EQ(s.spy.count(), 4);
}

TEST(THCalend, PrevMonthStopsAtTichriOfYearOne) {
    Shown<THCalend> s({2024, 10, 3});
    s.grid.SetCalendarDate(1, 1, 3);
    s.spy.clear();
    // Both moves would go before 1 Tichri 1, so both are refused and emit nothing.
    s.grid.PrevMonth();
    s.grid.PrevYear();
    EXPECT_EQ(s.grid.Date(), (GridDate{1, 1, 3}));
    EXPECT_EQ(s.spy.count(), 0);
}

TEST(THCalend, YearMovesKeepTheDateValid) {
    Shown<THCalend> s({2024, 10, 3});
    s.grid.SetCalendarDate(5784, 7, 29);
    EXPECT_EQ(s.grid.DateText(), "29 Adar II 5784");
    s.grid.NextYear();
    // Adar II has no match in the common year 5785, so NextYear lands on Adar 29.
    EXPECT_EQ(s.grid.Date(), (GridDate{5785, 6, 29}));
    s.grid.SetCalendarDate(5785, 7, 1);  // refused: no Adar II
    EXPECT_EQ(s.grid.Date(), (GridDate{5785, 6, 29}));
}

TEST(THCalend, ClickAndUseCurrentDate) {
    Shown<THCalend> s({2024, 10, 3});
    ClickDay(s.grid, 10);
    EXPECT_EQ(s.grid.Date(), (GridDate{5785, 1, 10}));
    EXPECT_FALSE(s.grid.UseCurrentDate());
    s.grid.SetDateElement(1, 5790);
    s.grid.SetDateElement(2, 3);
    s.grid.SetUseCurrentDate(true);
    EXPECT_EQ(s.grid.Date(), (GridDate{5785, 3, 10}));
    EXPECT_TRUE(s.grid.UseCurrentDate());
    // Four changes are counted: the click, the year, the month, and switching the current date
    // back on.
    EXPECT_EQ(s.spy.count(), 4);
}

// ---- Painting ------------------------------------------------------------------

// Saves the grid as a picture for a look by eye, and checks that the selected
// day is painted in the highlight colour and the header row is shaded.
void CheckPicture(MonthGrid& grid, const QString& name) {
    // Saves each picture to the temporary directory so the look can be checked by eye.
    const QImage image = grid.grab().toImage();
    ASSERT_FALSE(image.isNull());
    image.save(QDir::temp().filePath(name));
    const GridCell selected = grid.SelectedCell();
    const QRect cell = grid.CellRect(selected.column, selected.row);
    const QColor highlight = grid.palette().color(QPalette::Highlight);
    // Inside the mark, away from the rounded corners and the number.
    const QPoint inside = cell.topLeft() + QPoint(cell.width() / 2, 5);
    EXPECT_NE(image.pixelColor(inside), grid.palette().color(QPalette::Base));
    // The exact highlight colour is expected only while the grid has focus.
    if (grid.hasFocus()) {
        EXPECT_EQ(image.pixelColor(inside).rgb(), highlight.rgb());
    }
    const QRect header = grid.CellRect(0, 0);
    // A point just inside the header's first cell must differ from the base colour, showing that
    // the header row is shaded.
    EXPECT_NE(image.pixelColor(header.topLeft() + QPoint(2, 2)), grid.palette().color(QPalette::Base));
}

TEST(MonthGridPicture, BothGridsAtTheUsualSize) {
    Shown<TGCalendar> civil(kCivilToday);
    civil.grid.setObjectName("GCalendar1");
    civil.grid.SetCalendarDate(2024, 3, 21);
    // Focus and window activation need a short wait before the grab, so that the first picture can
    // use the stricter colour check.
    civil.grid.setFocus();
    civil.grid.activateWindow();
    QTest::qWait(20);
    CheckPicture(civil.grid, "almavor_gcalendar.png");

    // October 1582 with Monday first exercises the gap layout under a different week start.
    civil.grid.SetCalendarDate(1582, 10, 15);
    civil.grid.SetStartOfWeek(1);
    CheckPicture(civil.grid, "almavor_gcalendar_1582.png");

    Shown<THCalend> hebrew(kCivilToday);
    hebrew.grid.setObjectName("HCalendar1");
    // 14 Adar II 5784 selects a day in the month that exists only in leap years.
    hebrew.grid.SetCalendarDate(5784, 7, 14);
    CheckPicture(hebrew.grid, "almavor_hcalendar.png");
}

}  // namespace
}  // namespace almavor
