/*
 * Presents a computed time table to Qt views and draws it as a chart. TimeTableModel holds a copy
 * of the table given to SetTable: column 0 is each row's date label and column n the row's nth
 * time, with headers built once from wrapped captions. BuildTimeChart plots each column against
 * the date at noon, splitting it into line pieces at missing times and unwrapping times past
 * midnight. ChartColumnNames reads back one name for each column that has a legend entry.
 */
#include "table_views.h"
#include "widgets.h"

#include <QBrush>
#include <QChart>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QRegularExpression>
#include <QValueAxis>
#include <cmath>
#include <limits>

namespace almavor {

namespace {

QString ColumnName(const TimeTable& table, std::size_t i) {
    if (i < table.captions.size()) {
        const QString caption = Q(table.captions[i]).simplified();
        if (!caption.isEmpty()) return caption;
    }
    // Blank or missing captions fall back to a 1-based name: index 2 gives 'Colonne 3'.
    return QStringLiteral("Colonne %1").arg(i + 1);
}

}  // namespace

QString WrapCaption(const QString& caption, int maxCharacters) {
    // Lines may also break after a "/" or a "." inside a word ("saison.Lever/Coucher").
    QString spaced = caption.simplified();
    // A space after a '.' or '/' followed by a non-space lets a word break there; at 9 characters
    // 'saison.Lever/Coucher' wraps as 'saison.', 'Lever/' and 'Coucher'. A word longer than the
    // limit stays whole on its own line.
    spaced.replace(QRegularExpression(QStringLiteral("([./])(?=\\S)")), QStringLiteral("\\1 "));
    const QStringList words = spaced.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList lines;
    QString current;
    for (const QString& word : words) {
        if (!current.isEmpty() && current.size() + 1 + word.size() > maxCharacters) {
            lines << current;
            current.clear();
        }
        current += (current.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    if (!current.isEmpty()) lines << current;
    return lines.join(QLatin1Char('\n'));
}

QString ExpandTabs(const QString& line, int tabWidth) {
    QString out;
    out.reserve(line.size() + 16);
    for (const QChar c : line) {
        if (c == QLatin1Char('\t')) {
            // Pads to the next multiple of tabWidth counted over the output, with at least one
            // blank: with 8, 'ab\tc' becomes 'ab', six blanks and 'c', and a tab at column 8 adds
            // eight.
            do out += QLatin1Char(' ');
            while (out.size() % tabWidth != 0);
        } else {
            out += c;
        }
    }
    return out;
}

void TimeTableModel::SetTable(const TimeTable& table) {
    beginResetModel();
    table_ = table;
    headers_.clear();
    headers_ << QStringLiteral("Date");
    // The column count is the larger of captions and column numbers, so a column without a caption
    // still gets a header; Times tables wrap at 9 characters, others at 22.
    const std::size_t columns = std::max(table_.captions.size(), table_.columnNumbers.size());
    const int wrap = table_.options.kind == TableKind::Times ? 9 : 22;
    for (std::size_t i = 0; i < columns; ++i) headers_ << WrapCaption(ColumnName(table_, i), wrap);
    endResetModel();
}

void TimeTableModel::Clear() { SetTable(TimeTable{}); }

int TimeTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(table_.rows.size());
}

int TimeTableModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    int cells = static_cast<int>(headers_.size());
    // At least one column, so a model whose headers are not built yet still reports a column.
    return std::max(cells, 1);
}

QVariant TimeTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const TableRow& row = table_.rows[static_cast<std::size_t>(index.row())];
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        if (index.column() == 0) {
            if (role == Qt::ToolTipRole && !row.feastLabel.empty()) return Q(row.label + "  " + row.feastLabel);
            return Q(row.label);
        }
        // View column n shows times[n-1]; a row with fewer times leaves the remaining cells blank.
        const auto cell = static_cast<std::size_t>(index.column() - 1);
        if (cell < row.times.size()) return Q(TableCellText(row.times[cell]));
        return {};
    }
    if (role == Qt::TextAlignmentRole)
        return index.column() == 0 ? QVariant(Qt::AlignLeft | Qt::AlignVCenter) : QVariant(Qt::AlignCenter);
    // Polar rows are drawn in dark red in every column.
    if (role == Qt::ForegroundRole && row.polar) return QBrush(Qt::darkRed);
    return {};
}

QVariant TimeTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical) {
        if (role == Qt::DisplayRole) return section + 1;
        return {};
    }
    if (section < 0 || section >= headers_.size()) return {};
    if (role == Qt::DisplayRole) return headers_[section];
    if (role == Qt::ToolTipRole)
        return section == 0 ? headers_[0] : ColumnName(table_, static_cast<std::size_t>(section - 1));
    return {};
}

QChart* BuildTimeChart(const TimeTable& table) {
    auto* chart = new QChart;
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->setMargins(QMargins(4, 4, 4, 4));
    auto* xAxis = new QDateTimeAxis;
    xAxis->setFormat(QStringLiteral("dd/MM/yyyy"));
    xAxis->setTitleText(QStringLiteral("Date"));
    auto* yAxis = new QValueAxis;
    yAxis->setLabelFormat(QStringLiteral("%.0f h"));
    yAxis->setTitleText(QStringLiteral("Heure"));
    chart->addAxis(xAxis, Qt::AlignBottom);
    chart->addAxis(yAxis, Qt::AlignLeft);

    std::size_t columns = table.captions.size();
    // Columns extend to the longest row, so times without a caption are still plotted under
    // 'Colonne N'.
    for (const TableRow& row : table.rows) columns = std::max(columns, row.times.size());
    double low = std::numeric_limits<double>::infinity(), high = -low;
    qint64 first = std::numeric_limits<qint64>::max(), last = std::numeric_limits<qint64>::min();
    std::vector<qint64> when(table.rows.size());
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const TableRow& row = table.rows[r];
        // Noon of the row's date, in milliseconds, is each point's x value and sets the date
        // range.
        when[r] = QDateTime(QDate(row.year, row.month, row.day), QTime(12, 0)).toMSecsSinceEpoch();
        first = std::min(first, when[r]);
        last = std::max(last, when[r]);
    }

    for (std::size_t c = 0; c < columns; ++c) {
        const QString name = ColumnName(table, c);
        QList<QPointF> piece, alone;
        QColor colour;
        bool named = false;
        // Every series of a column after its first: same colour, no legend.
        auto add = [&](QXYSeries* series, const QList<QPointF>& points) {
            series->setName(name);
            series->replace(points);
            chart->addSeries(series);
            series->attachAxis(xAxis);
            series->attachAxis(yAxis);
            // The first series of a column keeps the colour the chart gave it when added; later
            // pieces and dots copy it and hide their legend markers, leaving one legend entry per
            // column.
            if (!named) {
                colour = series->color();
                named = true;
            } else {
                series->setColor(colour);
                for (QLegendMarker* marker : chart->legend()->markers(series)) marker->setVisible(false);
            }
        };
        auto flush = [&] {
            if (piece.size() == 1) alone.append(piece.front());  // a lone time: drawn as a dot
            else if (piece.size() > 1) add(new QLineSeries, piece);
            piece.clear();
        };
        // previous is kept across gaps, so a piece after a missing time is still unwrapped against
        // the last plotted value.
        double previous = std::nan("");
        for (std::size_t r = 0; r < table.rows.size(); ++r) {
            const TableRow& row = table.rows[r];
            double value = c < row.times.size() ? TableTimeHours(row.times[c]) : std::nan("");
            if (!std::isfinite(value) || !QDate(row.year, row.month, row.day).isValid()) {
                flush();
                continue;
            }
            // A time past midnight (the night of Rabbénou Tam in June) stays
            // after the evening instead of dropping to the bottom.
            if (std::isfinite(previous)) {
                while (value - previous > 12) value -= 24;
                while (previous - value > 12) value += 24;
            }
            // Worked example: previous 21.5 and value 0.3 differ by more than 12, so the value
            // becomes 24.3; low and high then include it, so the axis may go past 24.
            previous = value;
            piece.append(QPointF(static_cast<double>(when[r]), value));
            low = std::min(low, value);
            high = std::max(high, value);
        }
        flush();
        if (!alone.isEmpty()) {
            auto* dots = new QScatterSeries;
            dots->setMarkerSize(6);
            add(dots, alone);
        }
    }
    if (first <= last) {
        // The end is at least one millisecond past the start, so a single date still gives a
        // range.
        xAxis->setRange(QDateTime::fromMSecsSinceEpoch(first), QDateTime::fromMSecsSinceEpoch(std::max(last, first + 1)));
        // One tick per 30 days plus one, kept between 2 and 13: a year gives 12 + 1 = 13.
        xAxis->setTickCount(std::clamp(static_cast<int>((last - first) / (86400000LL * 30)) + 1, 2, 13));
    }
    if (low <= high) {
        const double bottom = std::floor(low), top = std::max(std::ceil(high), bottom + 1);
        yAxis->setRange(bottom, top);
        // A tick every hour for a short range, every two or three for a day.
        const double span = top - bottom;
        const double step = span <= 8 ? 1 : span <= 16 ? 2 : 3;
        // Worked example: low 3.2 and high 21.7 give 3 to 22, span 19 and step 3; the top is
        // raised to 3 + 7 × 3 = 24, with 8 ticks, one every 3 hours.
        const double axisTop = bottom + std::ceil(span / step) * step;
        yAxis->setRange(bottom, axisTop);
        yAxis->setTickCount(static_cast<int>((axisTop - bottom) / step) + 1);
    } else {
        // With no finite time at all, a full day is shown.
        yAxis->setRange(0, 24);
    }
    return chart;
}

QStringList ChartColumnNames(const QChart& chart) {
    QStringList names;
    for (QAbstractSeries* series : chart.series()) {
        bool shown = false;
        // A series counts if any of its markers is visible, so only the first series of each drawn
        // column is listed, in the order added.
        for (QLegendMarker* marker : chart.legend()->markers(series)) shown = shown || marker->isVisible();
        if (shown) names << series->name();
    }
    return names;
}

}  // namespace almavor
