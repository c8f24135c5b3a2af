// The table window shows a long run at once: ten thousand dates of nineteen
// columns go to the grid model, the memo and the chart. Goal: well under a
// second, so that showing a run never freezes the window. Runs offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDate>
#include <cmath>
#include <cstdio>

#include "table_window.h"

namespace {

almavor::TimeTable LongTable(int days) {
    almavor::TimeTable table;
    table.options.city = "Paris";
    for (int c = 1; c <= almavor::kTimeColumnCount; ++c) {
        table.columnNumbers.push_back(c);
        table.captions.push_back(almavor::TimeColumnCaption(c, false));
    }
    QDate date(2000, 1, 1);
    for (int i = 0; i < days; ++i, date = date.addDays(1)) {
        almavor::TableRow row;
        row.day = date.day(), row.month = date.month(), row.year = date.year();
        row.label = date.toString(QStringLiteral(" dd MM")).toStdString();
        for (int c = 0; c < almavor::kTimeColumnCount; ++c) {
            // The entry and exit columns only once a week, as with the summer/winter dates.
            const bool shown = (c != 11 && c != 15) || i % 7 == c % 7;
            const double h = 4 + 0.9 * c + std::sin(i / 58.0);
            almavor::TableTime time;
            if (shown) {
                char two[8];
                std::snprintf(two, sizeof two, "%02d", static_cast<int>(h * 60) % 60);
                time.seconds = static_cast<int>(h) * 3600 + (static_cast<int>(h * 60) % 60) * 60;
                time.hoursText = std::to_string(static_cast<int>(h));
                time.minutesText = two;
                time.secondsText = "00";
            }
            row.times.push_back(time);
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

void BM_ShowTable(benchmark::State& state) {
    const almavor::TimeTable table = LongTable(static_cast<int>(state.range(0)));
    almavor::TFMemH::Context context;
    context.programFolder = "/tmp";
    almavor::TFMemH window(context);
    for (auto _ : state) {
        window.ShowTable(table);
        QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ShowTable)->Arg(365)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
