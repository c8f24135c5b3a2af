// Speed of the time tables of the zmanim window: a full year day by day for
// 100 places through BuildTimeTable, against the bare ComputeDayTimes loop of
// the same days, so that the cost of the lines themselves (labels, cells,
// entry/exit filter, feast labels) shows as the difference. Goals: the year of
// 100 places under 0.5 s, under 1 ms of overhead per line.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "civil_calendar.h"
#include "day_times.h"
#include "hebrew_calendar.h"
#include "time_table.h"

namespace {

using namespace almavor;

// 100 places from 60 S to 60 N (no polar days), around the world.
std::vector<TableOptions> MakePlaces(bool everything) {
    std::vector<TableOptions> places;
    for (int i = 0; i < 100; ++i) {
        const double latitude = -60 + 1.2 * i;
        const double longitude = -180 + 3.6 * i + 0.5;
        char lat[32], lon[32], gmt[16];
        const double a = std::fabs(latitude), o = std::fabs(longitude);
        std::snprintf(lat, sizeof lat, "%d°%02d'%c", int(a), int((a - int(a)) * 60), latitude < 0 ? 'S' : 'N');
        std::snprintf(lon, sizeof lon, "%d°%02d'%c", int(o), int((o - int(o)) * 60), longitude < 0 ? 'O' : 'E');
        std::snprintf(gmt, sizeof gmt, "%d", int(std::lround(longitude / 15)));
        TableOptions t;
        t.place = {"Lieu " + std::to_string(i), "France", lat, lon, gmt};  // France: its summer-time table when asked
        t.fromDay = 1, t.fromMonth = 1, t.fromYear = 2026;
        t.toDay = 31, t.toMonth = 12, t.toYear = 2026;
        if (everything) t.summerWinterDates = t.fullDate = t.withFeasts = true;
        places.push_back(t);
    }
    return places;
}

ZmanimContext Context() {
    ZmanimContext ctx;
    ctx.programFolder = ALMAVOR_BENCH_DATA;
    ResetZmanimDefaults(ctx);
    return ctx;
}

// The days alone: ComputeDayTimes for every day of 2026 and every place.
void BM_ComputeDayTimesYear100Places(benchmark::State& state) {
    const std::vector<TableOptions> places = MakePlaces(false);
    ZmanimContext ctx = Context();
    CalendarState cal;
    for (auto _ : state) {
        for (const TableOptions& p : places) {
            for (int month = 1; month <= 12; ++month) {
                for (int day = 1; day <= CivilMonthLength(2026, month); ++day) {
                    CivilToHebrew(cal, 2026, month, day);
                    const PlaceLine& place = p.place;
                    const ZmanimResult r = ComputeDayTimes(ctx, cal.weekday, day, month, false, 0, p.opinion,
                                                           place.gmtText, place.longitudeText, place.latitudeText, 2026);
                    benchmark::DoNotOptimize(r);
                }
            }
        }
    }
    state.counters["lines"] = benchmark::Counter(36500.0 * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ComputeDayTimesYear100Places)->Unit(benchmark::kMillisecond);

// The same days through the table builder: every column, the plain labels;
// with the lines of zemanim.txt rendered from the rows when asked.
void BM_TimeTableYear100Places(benchmark::State& state) {
    const std::vector<TableOptions> places = MakePlaces(state.range(0) != 0);
    const bool lines = state.range(1) != 0;
    ZmanimContext ctx = Context();
    for (auto _ : state) {
        std::size_t rows = 0, bytes = 0;
        for (const TableOptions& p : places) {
            const TimeTable table = BuildTimeTable(ctx, p);
            rows += table.rows.size();
            if (lines)
                for (const std::string& line : TimeTableLines(table)) bytes += line.size();
            benchmark::DoNotOptimize(table.rows.data());
        }
        benchmark::DoNotOptimize(bytes);
        if (rows != 36500) state.SkipWithError("not 365 lines per place");
    }
    state.counters["lines"] = benchmark::Counter(36500.0 * state.iterations(), benchmark::Counter::kIsRate);
}
// First argument 0: the plain table; 1: summer hours, full dates and the
// feasts' labels. Second: 1 renders the lines too.
BENCHMARK(BM_TimeTableYear100Places)->Args({0, 0})->Args({1, 0})->Args({0, 1})->Args({1, 1})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
