// Speed of the times of the day, with libhdate's sun times as the yardstick.
//
// One day for one place (all the times of the day under the default
// opinion), then every day of 2025 for 100 places spread over the world;
// libhdate computes its own set of sun times for the same days and places.
// The two do not compute the same things (libhdate gives eight times rounded
// to the minute from one evaluation of the sun per day), so the ratio says
// what our two-pass computation costs against a one-pass one.
#include <benchmark/benchmark.h>
#include <hdate.h>

#include <time.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "civil_calendar.h"
#include "day_times.h"
#include "places.h"
#include "zmanim_state.h"

namespace {

using namespace almavor;

struct BenchPlace {
    PlaceLine place;
    double latitude, longitude;  // degrees, east positive (libhdate)
};

// 100 places from 60 S to 60 N (no polar days), around the world.
std::vector<BenchPlace> MakePlaces() {
    std::vector<BenchPlace> places;
    for (int i = 0; i < 100; ++i) {
        const double latitude = -60 + 1.2 * i;
        const double longitude = -180 + 3.6 * i + 0.5;
        char lat[32], lon[32], gmt[16];
        const double a = std::fabs(latitude), o = std::fabs(longitude);
        std::snprintf(lat, sizeof lat, "%d°%02d'%c", int(a), int((a - int(a)) * 60), latitude < 0 ? 'S' : 'N');
        std::snprintf(lon, sizeof lon, "%02d°%02d'%c", int(o), int((o - int(o)) * 60), longitude < 0 ? 'O' : 'E');
        std::snprintf(gmt, sizeof gmt, "%d", int(std::lround(longitude / 15)));
        places.push_back({{"", "", lat, lon, gmt}, latitude, longitude});
    }
    return places;
}

struct Day {
    int day, month, year, weekday;
};

std::vector<Day> Year2025() {
    std::vector<Day> days;
    int weekday = 4;  // 1 January 2025 was a Wednesday
    for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= CivilMonthLength(2025, m); ++d) {
            days.push_back({d, m, 2025, weekday});
            weekday = weekday % 7 + 1;
        }
    return days;
}

const std::vector<BenchPlace> kPlaces = MakePlaces();
const std::vector<Day> kDays = Year2025();
double oneDayNs = 0, yearEngineMs = 0, yearHdateMs = 0;

// CPU time of this thread: the machine is shared, wall time is not ours.
double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void OneDay(benchmark::State& state) {
    ZmanimContext ctx;
    ResetZmanimDefaults(ctx);
    const double start = ThreadCpuSeconds();
    for (auto _ : state) {
        ComputeDayTimes(ctx, 6, 21, 6, true, 1, kOpinionOrMeir, "1", "02°20'E", "48°52'N", 2024);
        benchmark::DoNotOptimize(ctx.times);
    }
    oneDayNs = (ThreadCpuSeconds() - start) * 1e9 / static_cast<double>(state.iterations());
}

template <class Body>
void TimeRuns(benchmark::State& state, double& ms, Body body) {
    double total = 0;
    for (auto _ : state) {
        const double start = ThreadCpuSeconds();
        body();
        const double seconds = ThreadCpuSeconds() - start;
        state.SetIterationTime(seconds);
        total += seconds * 1000;
    }
    ms = total / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kPlaces.size() * kDays.size()));
}

void YearEngine(benchmark::State& state) {
    ZmanimContext ctx;
    ResetZmanimDefaults(ctx);
    TimeRuns(state, yearEngineMs, [&] {
        for (const BenchPlace& p : kPlaces)
            for (const Day& d : kDays) {
                ComputeDayTimes(ctx, d.weekday, d.day, d.month, true, 0, kOpinionOrMeir, p.place.gmtText,
                                p.place.longitudeText, p.place.latitudeText, d.year);
                benchmark::DoNotOptimize(ctx.times);
            }
    });
}

void YearHdate(benchmark::State& state) {
    TimeRuns(state, yearHdateMs, [&] {
        for (const BenchPlace& p : kPlaces)
            for (const Day& d : kDays) {
                int hour, light, talit, rise, midday, set, stars, three;
                hdate_get_utc_sun_time_full(d.day, d.month, d.year, p.latitude, p.longitude, &hour, &light,
                                            &talit, &rise, &midday, &set, &stars, &three);
                benchmark::DoNotOptimize(set);
            }
    });
}

}  // namespace

BENCHMARK(OneDay)->Unit(benchmark::kMicrosecond);
BENCHMARK(YearEngine)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(YearHdate)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double perDay = yearEngineMs * 1e3 / static_cast<double>(kPlaces.size() * kDays.size());
    const double perDayHdate = yearHdateMs * 1e3 / static_cast<double>(kPlaces.size() * kDays.size());
    std::printf("\nSummary (CPU time)\n");
    std::printf("  one day, all times (Paris, 21 June 2024): %.2f us\n", oneDayNs / 1000);
    std::printf("  2025 for 100 places (%zu days):\n", kPlaces.size() * kDays.size());
    std::printf("    engine    %8.1f ms  (%.2f us a day)\n", yearEngineMs, perDay);
    std::printf("    libhdate  %8.1f ms  (%.2f us a day)\n", yearHdateMs, perDayHdate);
    if (yearEngineMs > 0) std::printf("    libhdate/engine %.2f\n", yearHdateMs / yearEngineMs);
    return 0;
}
