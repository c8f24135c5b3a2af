#include "month_grid.h"

#include <QDate>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include "date_checks.h"

namespace almavor {
namespace {

// The civil date taken as today, kept within the dates the grids can show.
GridDate CivilToday(std::optional<GridDate> today) {
    GridDate date;
    if (today) {
        date = *today;
    } else {
        const QDate now = QDate::currentDate();
        date = {now.year(), now.month(), now.day()};
    }
    date = CivilNormalised(date);
    const CivilDate first = FirstCivilDate(), last = LastCivilDate();
    const CivilDate civil{date.year, date.month, date.day};
    if (civil < first) return {first.year, first.month, first.day};
    if (civil > last) return {last.year, last.month, last.day};
    return date;
}

QColor Mix(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t));
}

}  // namespace

// ---- MonthGrid -----------------------------------------------------------

MonthGrid::MonthGrid(QWidget* parent, GridDate today)
    : QWidget(parent), today_(today), date_(today) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

int MonthGrid::DateElement(int index) const {
    switch (index) {
        case kElementYear: return date_.year;
        case kElementMonth: return date_.month;
        case kElementDay: return date_.day;
        default: return 0;
    }
}

void MonthGrid::SetDateElement(int index, int value) { Apply(WithElement(date_, index, value)); }

void MonthGrid::SetCalendarDate(int year, int month, int day) {
    const std::optional<GridDate> date = WholeDate(year, month, day);
    if (!date) return;
    date_ = *date;
    useCurrentDate_ = false;
    Refresh();
    emit changed();
}

void MonthGrid::SetStartOfWeek(int startOfWeek) {
    if (startOfWeek < 0 || startOfWeek > 6 || startOfWeek == startOfWeek_) return;
    startOfWeek_ = startOfWeek;
    Refresh();
}

void MonthGrid::SetGridLineWidth(int width) {
    if (width < 0 || width == gridLineWidth_) return;
    gridLineWidth_ = width;
    update();
}

QString MonthGrid::CellText(int column, int row) const {
    if (column < 0 || column >= kGridColumns) return {};
    if (row == 0) {
        const std::string_view name = WeekdayHeader(column, startOfWeek_);
        return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    }
    const int day = layout_.DayAt(column, row);
    return day > 0 ? QString::number(day) : QString();
}

bool MonthGrid::CanSelectCell(int column, int row) const {
    return (updating_ || !readOnly_) && layout_.DayAt(column, row) > 0;
}

bool MonthGrid::SelectCell(int column, int row) {
    if (!CanSelectCell(column, row)) return false;
    Click(column, row);
    return true;
}

void MonthGrid::Click(int column, int row) {
    const int day = layout_.DayAt(column, row);
    if (day > 0) SetDateElement(kElementDay, day);
}

bool MonthGrid::Apply(GridDate next) {
    if (next == date_) return false;
    date_ = next;
    useCurrentDate_ = false;
    Refresh();
    emit changed();
    return true;
}

void MonthGrid::Refresh() {
    updating_ = true;
    layout_ = BuildLayout(date_, startOfWeek_);
    updating_ = false;
    update();
}

// Each column is (width - 6 line widths) / 7 wide and each row (height - 6
// line widths) / 7 high; the pixels left over are shared out around the grid.
int MonthGrid::ColumnWidth() const {
    return std::max(1, (width() - (kGridColumns - 1) * gridLineWidth_) / kGridColumns);
}

int MonthGrid::RowHeight() const {
    return std::max(1, (height() - kGridWeekRows * gridLineWidth_) / (kGridWeekRows + 1));
}

QPoint MonthGrid::GridOrigin() const {
    const int gridWidth = kGridColumns * ColumnWidth() + (kGridColumns - 1) * gridLineWidth_;
    const int gridHeight = (kGridWeekRows + 1) * RowHeight() + kGridWeekRows * gridLineWidth_;
    return {std::max(0, (width() - gridWidth) / 2), std::max(0, (height() - gridHeight) / 2)};
}

QRect MonthGrid::CellRect(int column, int row) const {
    const QPoint origin = GridOrigin();
    return {origin.x() + column * (ColumnWidth() + gridLineWidth_),
            origin.y() + row * (RowHeight() + gridLineWidth_), ColumnWidth(), RowHeight()};
}

GridCell MonthGrid::CellAt(QPoint point) const {
    for (int row = 0; row <= kGridWeekRows; ++row)
        for (int column = 0; column < kGridColumns; ++column)
            if (CellRect(column, row).contains(point)) return {column, row};
    return {};
}

void MonthGrid::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const GridCell cell = CellAt(event->position().toPoint());
    if (cell.row >= 1) SelectCell(cell.column, cell.row);
    event->accept();
}

void MonthGrid::keyPressEvent(QKeyEvent* event) {
    if (readOnly_) {
        QWidget::keyPressEvent(event);
        return;
    }
    auto moveBy = [this](int days) {
        const GridDate moved = MoveWithinMonth(layout_, date_, days);
        if (moved != date_) SetDateElement(kElementDay, moved.day);
    };
    switch (event->key()) {
        case Qt::Key_Left: moveBy(-1); break;
        case Qt::Key_Right: moveBy(1); break;
        case Qt::Key_Up: moveBy(-kGridColumns); break;
        case Qt::Key_Down: moveBy(kGridColumns); break;
        case Qt::Key_Home: SetDateElement(kElementDay, 1); break;
        case Qt::Key_End: SetDateElement(kElementDay, layout_.LastDay()); break;
        case Qt::Key_PageUp: Apply(MonthStep(date_, -1)); break;
        case Qt::Key_PageDown: Apply(MonthStep(date_, 1)); break;
        default:
            QWidget::keyPressEvent(event);
            return;
    }
    event->accept();
}

void MonthGrid::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    const QPalette& pal = palette();
    const QColor base = pal.color(QPalette::Base);
    const QColor text = pal.color(QPalette::Text);
    const QColor accent = pal.color(QPalette::Highlight);
    const QColor accentText = pal.color(QPalette::HighlightedText);
    const QColor lineColour = Mix(base, text, 0.16);
    const QColor headerFill = Mix(base, accent, 0.16);
    const QColor saturdayFill = Mix(base, accent, 0.06);
    const QColor greyText = Mix(text, base, 0.6);

    painter.fillRect(rect(), base);
    const QPoint origin = GridOrigin();
    const int cw = ColumnWidth(), rh = RowHeight(), lw = gridLineWidth_;
    painter.fillRect(QRect(origin, QSize(kGridColumns * cw + (kGridColumns - 1) * lw,
                                         (kGridWeekRows + 1) * rh + kGridWeekRows * lw)),
                     lineColour);

    // A size that fills about half a row and still fits the widest name.
    QFont dayFont = font();
    int pixels = std::clamp(rh * 45 / 100, 8, 48);
    dayFont.setPixelSize(pixels);
    QFont headerFont = dayFont;
    headerFont.setBold(true);
    while (pixels > 7 && QFontMetrics(headerFont).horizontalAdvance(QStringLiteral("Chab.")) > cw - 4) {
        --pixels;
        dayFont.setPixelSize(pixels);
        headerFont.setPixelSize(pixels);
    }
    QFont markedFont = dayFont;
    markedFont.setBold(true);

    const GridCell selected = SelectedCell();
    const bool showsToday = today_.year == date_.year && today_.month == date_.month;
    const GridCell todayCell = showsToday ? layout_.CellOf(today_.day) : GridCell{};
    const qreal radius = std::min(cw, rh) / 5.0;

    for (int row = 0; row <= kGridWeekRows; ++row) {
        for (int column = 0; column < kGridColumns; ++column) {
            const QRect cell = CellRect(column, row);
            const bool saturday = IsSaturdayColumn(column, startOfWeek_);
            painter.fillRect(cell, row == 0 ? headerFill : saturday ? saturdayFill : base);
            const QString label = CellText(column, row);
            if (label.isEmpty()) continue;

            QColor pen = text;
            QFont cellFont = dayFont;
            const GridCell here{column, row};
            const QRectF mark = QRectF(cell).adjusted(2.5, 2.5, -2.5, -2.5);
            if (row == 0) {
                cellFont = headerFont;
                pen = saturday ? accent.darker(115) : Mix(text, base, 0.25);
            } else if (here == selected) {
                QPainterPath path;
                path.addRoundedRect(mark, radius, radius);
                painter.fillPath(path, hasFocus() ? accent : Mix(base, accent, 0.55));
                pen = hasFocus() ? accentText : text;
                cellFont = markedFont;
                if (hasFocus()) {
                    painter.setPen(QPen(accentText, 1, Qt::DotLine));
                    painter.setBrush(Qt::NoBrush);
                    painter.drawRoundedRect(mark.adjusted(2, 2, -2, -2), radius * 0.7, radius * 0.7);
                }
            } else if (here == todayCell) {
                painter.setPen(QPen(accent, 1.5));
                painter.setBrush(Qt::NoBrush);
                painter.drawRoundedRect(mark, radius, radius);
                pen = accent.darker(120);
                cellFont = markedFont;
            } else if (!DayInRange(layout_.DayAt(column, row))) {
                pen = greyText;
            }
            painter.setFont(cellFont);
            painter.setPen(pen);
            painter.drawText(cell, Qt::AlignCenter, label);
        }
    }
}

// ---- TGCalendar ----------------------------------------------------------

TGCalendar::TGCalendar(QWidget* parent, std::optional<GridDate> today)
    : MonthGrid(parent, CivilToday(today)) {
    setAccessibleName(QStringLiteral("Calendrier civil"));
    Refresh();
}

void TGCalendar::SetUseCurrentDate(bool use) {
    if (use) Apply(today_);
    useCurrentDate_ = use;
}

GridDate TGCalendar::WithElement(GridDate date, int index, int value) const {
    return CivilSetElement(date, index, value);
}

std::optional<GridDate> TGCalendar::WholeDate(int year, int month, int day) const {
    const GridDate date = CivilNormalised({year, month, day});
    if (!CivilDateInRange(date)) return std::nullopt;
    return date;
}

MonthLayout TGCalendar::BuildLayout(GridDate date, int startOfWeek) const {
    return CivilMonthLayout(date.year, date.month, startOfWeek);
}

GridDate TGCalendar::MonthStep(GridDate date, int delta) const { return CivilStepMonth(date, delta); }

bool TGCalendar::DayInRange(int day) const {
    return CivilDateInRange({Date().year, Date().month, day});
}

// ---- THCalend ------------------------------------------------------------

THCalend::THCalend(QWidget* parent, std::optional<GridDate> civilToday)
    : MonthGrid(parent, HebrewDateOfCivil(CivilToday(civilToday))) {
    setAccessibleName(QString::fromUtf8("Calendrier hébraïque"));
    Refresh();
}

void THCalend::PrevMonth() { Apply(HebrewPrevMonth(Date())); }
void THCalend::NextMonth() { Apply(HebrewNextMonth(Date())); }
void THCalend::PrevYear() { Apply(HebrewPrevYear(Date())); }
void THCalend::NextYear() { Apply(HebrewNextYear(Date())); }
void THCalend::ChangeMonth(int delta) { Apply(HebrewChangeMonth(Date(), delta)); }

QString THCalend::DateText() const { return QString::fromStdString(HebrewDateText(Date())); }

void THCalend::SetUseCurrentDate(bool use) {
    if (use) Apply(HebrewSetElement(Date(), kElementYear, today_.year));
    useCurrentDate_ = use;
}

GridDate THCalend::WithElement(GridDate date, int index, int value) const {
    return HebrewSetElement(date, index, value);
}

std::optional<GridDate> THCalend::WholeDate(int year, int month, int day) const {
    const int length = HebrewGridMonthLength(year, month);
    if (length == 0) return std::nullopt;
    return GridDate{year, month, std::clamp(day, 1, length)};
}

MonthLayout THCalend::BuildLayout(GridDate date, int startOfWeek) const {
    return HebrewMonthLayout(date.year, date.month, startOfWeek);
}

GridDate THCalend::MonthStep(GridDate date, int delta) const {
    return delta < 0 ? HebrewPrevMonth(date) : HebrewNextMonth(date);
}

bool THCalend::DayInRange(int day) const {
    return HebrewDateValid({Date().year, Date().month, day});
}

}  // namespace almavor
