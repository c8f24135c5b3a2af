// The two month grids: TGCalendar (civil months) and THCalend (Hebrew
// months). Both show a 7 x 7 table, weekday names over six week rows, and
// select one day; the date rules live in month_grid_logic.h.
//
// The date changes through the date elements (1 year, 2 month, 3 day), the
// calendar date as a whole, a click on a day or the keyboard (arrows move the
// day inside the month, Home and End go to its first and last day, PageUp and
// PageDown change the month). Every change clears UseCurrentDate and is
// followed by changed(). Dates stay within Hebrew years 1..25000 (civil
// 7 October -3760 onwards): a change that would leave them is refused.
#pragma once

#include <QString>
#include <QWidget>

#include <optional>

#include "month_grid_logic.h"

namespace almavor {

// What the two grids share: the table, its painting, mouse and keyboard.
class MonthGrid : public QWidget {
    Q_OBJECT

public:
    GridDate Date() const { return date_; }
    // 1 year, 2 month, 3 day.
    int DateElement(int index) const;
    void SetDateElement(int index, int value);
    // Sets the whole date (the day brought within the month); refused for a
    // month or year the grid cannot show. Always followed by changed().
    void SetCalendarDate(int year, int month, int day);

    // Weekday of the first column, 0 Sunday .. 6 Saturday.
    int StartOfWeek() const { return startOfWeek_; }
    void SetStartOfWeek(int startOfWeek);

    bool UseCurrentDate() const { return useCurrentDate_; }
    virtual void SetUseCurrentDate(bool use) = 0;

    // A read-only grid ignores the mouse and the keyboard.
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }

    int GridLineWidth() const { return gridLineWidth_; }
    void SetGridLineWidth(int width);

    // The day number the first cell of the first week row would hold.
    int MonthOffset() const { return layout_.offset; }
    const MonthLayout& Layout() const { return layout_; }

    // Text of a cell: the weekday name in row 0, the day number or nothing.
    QString CellText(int column, int row) const;
    GridCell SelectedCell() const { return layout_.CellOf(date_.day); }
    QRect CellRect(int column, int row) const;
    GridCell CellAt(QPoint point) const;

    // A cell can be selected while the grid updates itself or when it is not
    // read-only, and never when it is empty; selecting a cell clicks it.
    bool CanSelectCell(int column, int row) const;
    bool SelectCell(int column, int row);
    // The day shown in the cell, when there is one, becomes the day.
    void Click(int column, int row);

    QSize sizeHint() const override { return {280, 220}; }
    QSize minimumSizeHint() const override { return {147, 112}; }

signals:
    void changed();

protected:
    // The grid starts on today's date.
    MonthGrid(QWidget* parent, GridDate today);

    // The date rules of the calendar.
    virtual GridDate WithElement(GridDate date, int index, int value) const = 0;
    virtual std::optional<GridDate> WholeDate(int year, int month, int day) const = 0;
    virtual MonthLayout BuildLayout(GridDate date, int startOfWeek) const = 0;
    virtual GridDate MonthStep(GridDate date, int delta) const = 0;
    // A day of the shown month the grid may select (others are greyed).
    virtual bool DayInRange(int day) const = 0;

    // Makes next the date; returns false when it is the current one.
    bool Apply(GridDate next);
    void Refresh();

    GridDate today_;  // today's date in the grid's calendar
    bool useCurrentDate_ = true;

    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QPoint GridOrigin() const;
    int ColumnWidth() const;
    int RowHeight() const;

    GridDate date_;
    MonthLayout layout_;
    int startOfWeek_ = 0;
    int gridLineWidth_ = 1;
    bool readOnly_ = false;
    bool updating_ = false;
};

// Month grid of the civil calendar (Julian up to 4 October 1582, Gregorian
// from 15 October 1582).
class TGCalendar : public MonthGrid {
    Q_OBJECT

public:
    // today: the civil date taken as today (the system clock when absent).
    explicit TGCalendar(QWidget* parent = nullptr, std::optional<GridDate> today = std::nullopt);

    // True makes today the date.
    void SetUseCurrentDate(bool use) override;

protected:
    GridDate WithElement(GridDate date, int index, int value) const override;
    std::optional<GridDate> WholeDate(int year, int month, int day) const override;
    MonthLayout BuildLayout(GridDate date, int startOfWeek) const override;
    GridDate MonthStep(GridDate date, int delta) const override;
    bool DayInRange(int day) const override;
};

// Month grid of the Hebrew calendar.
class THCalend : public MonthGrid {
    Q_OBJECT

public:
    // civilToday: the civil date taken as today (the system clock when
    // absent); the grid starts on its Hebrew date.
    explicit THCalend(QWidget* parent = nullptr, std::optional<GridDate> civilToday = std::nullopt);

    void PrevMonth();
    void NextMonth();
    void PrevYear();
    void NextYear();
    void ChangeMonth(int delta);

    // "14 Nissan  5784": day, month name in 7 characters, year.
    QString DateText() const;

    // True brings the year back to today's Hebrew year.
    void SetUseCurrentDate(bool use) override;

protected:
    GridDate WithElement(GridDate date, int index, int value) const override;
    std::optional<GridDate> WholeDate(int year, int month, int day) const override;
    MonthLayout BuildLayout(GridDate date, int startOfWeek) const override;
    GridDate MonthStep(GridDate date, int delta) const override;
    bool DayInRange(int day) const override;
};

}  // namespace almavor
