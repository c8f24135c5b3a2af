// The text calendar of one year with the times of a place (goal: 15 ms of
// CPU), and the same with its iCalendar file (goal: 25 ms of CPU).
// Run ./year_calendar_bench by hand, in a Release build.
#include <benchmark/benchmark.h>

#include "mobile_calendar.h"
#include "year_calendar.h"

namespace {

// Builds the options that every benchmark here shares: Paris with its angles and a GMT text of
// "1", one year starting at `year`, and the data read from ALMAVOR_BENCH_DATA.
almavor::YearCalendarOptions Paris(almavor::CalendarDirection direction, std::int32_t year) {
    almavor::YearCalendarOptions o;
    o.direction = direction;
    o.firstYear = year;
    // A civil year stops at month 12. A Hebrew year is taken to month 13 so that the thirteenth
    // month of a leap year falls inside the range.
    o.lastMonth = direction == almavor::CalendarDirection::CivilToHebrew ? 12 : 13;
    o.place = {"PARIS (75)", "France", "48°52'N", "02°20'E", "1"};
    o.programFolder = ALMAVOR_BENCH_DATA;
    return o;
}

void CivilYearWithTimes(benchmark::State& state) {
    const almavor::YearCalendarOptions o = Paris(almavor::CalendarDirection::CivilToHebrew, 2026);
    for (auto _ : state) benchmark::DoNotOptimize(almavor::BuildTextCalendar(o));
}
// MeasureProcessCPUTime makes the reported time the CPU time of the whole process, which is what
// the goals at the top are stated in.
BENCHMARK(CivilYearWithTimes)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void CivilYearAndItsICalendarFile(benchmark::State& state) {
    almavor::YearCalendarOptions o = Paris(almavor::CalendarDirection::CivilToHebrew, 2026);
    // Only the kind changes from CivilYearWithTimes, so the gap between the two results is the
    // cost of the mobile build plus the iCalendar file.
    o.kind = almavor::CalendarKind::Mobile;
    for (auto _ : state) {
        const almavor::TextCalendar calendar = almavor::BuildTextCalendar(o);
        // Only the days of the first built year go to the iCalendar builder, since the options ask
        // for a single year.
        benchmark::DoNotOptimize(almavor::BuildMobileICalendar(o.place, calendar.years.front().days));
    }
}
BENCHMARK(CivilYearAndItsICalendarFile)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void HebrewYearWithTimes(benchmark::State& state) {
    const almavor::YearCalendarOptions o = Paris(almavor::CalendarDirection::HebrewToCivil, 5787);
    for (auto _ : state) benchmark::DoNotOptimize(almavor::BuildTextCalendar(o));
}
// No MeasureProcessCPUTime here, unlike the two civil runs with a goal, so this one reports wall
// time.
BENCHMARK(HebrewYearWithTimes)->Unit(benchmark::kMillisecond);

void CivilYearWithoutTimes(benchmark::State& state) {
    almavor::YearCalendarOptions o = Paris(almavor::CalendarDirection::CivilToHebrew, 2026);
    // This is the same civil year as CivilYearWithTimes with only the times turned off, so the
    // difference between them is the cost of the times.
    o.times = false;
    for (auto _ : state) benchmark::DoNotOptimize(almavor::BuildTextCalendar(o));
}
BENCHMARK(CivilYearWithoutTimes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
