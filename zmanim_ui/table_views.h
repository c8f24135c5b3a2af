// What the table window shows of a time table besides its memo: the grid
// model (every row of the run, however many) and the chart of the chosen
// columns over the run's dates.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include "time_table.h"

QT_BEGIN_NAMESPACE
class QChart;
QT_END_NAMESPACE

namespace almavor {

// The grid of a time table: the date label, then one column per chosen time.
// The model keeps the table's rows as they are, so a run of ten thousand
// dates costs no widget per cell.
class TimeTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void SetTable(const TimeTable& table);
    void Clear();
    const TimeTable& Table() const { return table_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    TimeTable table_;
    QStringList headers_;
};

// The caption of a column broken into short lines for a narrow header.
QString WrapCaption(const QString& caption, int maxCharacters);

// A text with its tabs turned into blanks up to the next multiple of
// tabWidth characters (printing does not expand tabs).
QString ExpandTabs(const QString& line, int tabWidth = 8);

// The chart of a time table: one line per chosen column (named by its
// caption) of its clock hours over the dates; a missing time leaves a gap, so a
// column with gaps is drawn as several pieces of which only the first shows
// in the legend. The chart belongs to the caller.
QChart* BuildTimeChart(const TimeTable& table);

// The columns a chart shows (its legend's names, in order).
QStringList ChartColumnNames(const QChart& chart);

}  // namespace almavor
