// The longest almanac tables (goal: each under 200 ms). Run ./almanac_bench
// by hand, in a Release build.
#include <benchmark/benchmark.h>

#include "almanac.h"

namespace {

using almavor::AlmanacTableKind;

almavor::AlmanacTable Build(AlmanacTableKind kind, const almavor::AlmanacInputs& in) {
    almavor::CalendarState st;
    almavor::AlmanacContext ctx;
    ctx.calendar = &st;
    ctx.today = {2026, 12, 14};
    return almavor::BuildAlmanacTable(kind, in, {}, ctx);
}

// Birkat Ha'hama over 500 solar cycles: years 1 to 14001.
void BirkatHahama500Cycles(benchmark::State& state) {
    almavor::AlmanacInputs in = almavor::DefaultInputs(AlmanacTableKind::BirkatHahama, 5787);
    in.startHebrewYear = 1;
    in.yearCount = 500 * 28;
    for (auto _ : state) benchmark::DoNotOptimize(Build(AlmanacTableKind::BirkatHahama, in));
}
BENCHMARK(BirkatHahama500Cycles)->Unit(benchmark::kMillisecond);

// The cycle/series table of years 1 to 6119.
void CycleSeriesTable(benchmark::State& state) {
    const almavor::AlmanacInputs in = almavor::DefaultInputs(AlmanacTableKind::CycleSeriesTable, 5787);
    for (auto _ : state) benchmark::DoNotOptimize(Build(AlmanacTableKind::CycleSeriesTable, in));
}
BENCHMARK(CycleSeriesTable)->Unit(benchmark::kMillisecond);

// The 61 series without a cache: the whole walk.
void Series61EmptyCache(benchmark::State& state) {
    const almavor::AlmanacInputs in = almavor::DefaultInputs(AlmanacTableKind::Series61, 5787);
    for (auto _ : state) benchmark::DoNotOptimize(Build(AlmanacTableKind::Series61, in));
}
BENCHMARK(Series61EmptyCache)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
