// Conversion speed of the engine, both ways, with libhdate as the yardstick.
//
// Every day of Hebrew years 1..25000 is listed once, with its civil date,
// before any timing; each benchmark pass converts a whole list.
//
// libhdate reckons civil dates in the proleptic Gregorian calendar, so it is
// compared on the days from 15 October 1582 (19 Tichri 5343) on. Its results
// go wrong from Hebrew year 8120 on (1 Tichri 8121 comes out in civil year
// 3907, and Hebrew month numbers in the thousands come back), while up to the
// end of 8119 it agrees with the engine on every day. The comparison range is
// therefore 15 October 1582 .. 29 Eloul 8119, checked in full before timing,
// and the engine is timed on that range too.
#include <benchmark/benchmark.h>
#include <hdate.h>

#include <time.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <random>
#include <span>
#include <vector>

#include "calendar_state.h"
#include "civil_calendar.h"
#include "hebrew_calendar.h"

namespace {

using namespace almavor;

// Last Hebrew year libhdate converts correctly.
constexpr std::int32_t kLastHdateYear = 8119;

// One date in four bytes; the years of both calendars fit in 16 bits here.
struct PackedDate {
    std::int16_t year;
    std::uint8_t month;
    std::uint8_t day;
};

PackedDate Pack(std::int32_t year, int month, std::int32_t day) {
    return {static_cast<std::int16_t>(year), static_cast<std::uint8_t>(month),
            static_cast<std::uint8_t>(day)};
}

struct DayLists {
    std::vector<PackedDate> hebrew;       // every day, engine month numbers
    std::vector<PackedDate> civil;        // the same days, civil
    std::vector<PackedDate> hdateHebrew;  // the comparison range, libhdate month numbers
    std::size_t commonBegin = 0;          // the comparison range within hebrew/civil
    std::size_t commonEnd = 0;
    // The comparison range in a shuffled order, where hardly two dates in a
    // row share a year: the engine sets every year up again.
    std::vector<PackedDate> shuffledHebrew, shuffledHdateHebrew, shuffledCivil;
};

DayLists lists;

// libhdate's Hebrew months: Tichri..Chevat 1..5, Adar of a common year 6,
// Nissan..Eloul 7..12, and in a leap year Adar I 13 and Adar II 14.
int HdateMonth(int month, bool leap) {
    if (month < kAdarI) return month;
    if (month == kAdarI) return leap ? 13 : 6;
    if (month == kAdarII) return 14;
    return month - 1;
}

void ListDays() {
    constexpr std::size_t kDays = 9'140'000;  // 25000 years of about 365.25 days
    lists.hebrew.reserve(kDays);
    lists.civil.reserve(kDays);
    CalendarState st;
    HebrewToCivil(st, kFirstHebrewYear, kTichri, 1);
    for (;;) {
        const std::int32_t year = st.hebrewYear;
        const int month = st.hebrewMonth;
        const std::int32_t day = st.hebrewDay;
        lists.hebrew.push_back(Pack(year, month, day));
        lists.civil.push_back(Pack(st.civilYear, st.civilMonth, st.civilDay));
        if (year <= kLastHdateYear && IsGregorianDate(st.civilYear, st.civilMonth, st.civilDay)) {
            if (lists.hdateHebrew.empty()) lists.commonBegin = lists.hebrew.size() - 1;
            lists.commonEnd = lists.hebrew.size();
            lists.hdateHebrew.push_back(Pack(year, HdateMonth(month, st.monthsInYear == 13), day));
        }
        if (year == kLastHebrewYear && month == kEloul && day == st.hebrewMonthDays[kEloul]) break;
        NextHebrewDay(st);
    }
}

// Checks the lists before anything is timed: the engine's civil -> Hebrew must
// give back every listed Hebrew date, and on the comparison range libhdate
// must give the same dates and weekdays as the engine in both directions.
void CheckLists() {
    CalendarState st;
    std::size_t roundTrip = 0, hdate = 0;
    for (std::size_t i = 0; i < lists.hebrew.size(); ++i) {
        const PackedDate h = lists.hebrew[i];
        const PackedDate c = lists.civil[i];
        CivilToHebrew(st, c.year, c.month, c.day);
        if (st.hebrewYear != h.year || st.hebrewMonth != h.month || st.hebrewDay != h.day) ++roundTrip;
        if (i < lists.commonBegin || i >= lists.commonEnd) continue;

        const PackedDate l = lists.hdateHebrew[i - lists.commonBegin];
        hdate_struct fromHebrew;
        hdate_set_hdate(&fromHebrew, l.day, l.month, l.year);
        hdate_struct fromCivil;
        hdate_set_gdate(&fromCivil, c.day, c.month, c.year);
        const bool same =
            fromHebrew.gd_year == c.year && fromHebrew.gd_mon == c.month &&
            fromHebrew.gd_day == c.day && fromHebrew.hd_dw == st.weekday &&
            fromCivil.hd_year == l.year && fromCivil.hd_mon == l.month &&
            fromCivil.hd_day == l.day && fromCivil.hd_dw == st.weekday;
        if (!same) ++hdate;
    }
    std::fprintf(stderr, "check: engine civil->Hebrew round trip, Hebrew years %d..%d: %zu mismatches in %zu days\n",
                 kFirstHebrewYear, kLastHebrewYear, roundTrip, lists.hebrew.size());
    std::fprintf(stderr, "check: libhdate vs engine, 15 Oct 1582 .. end of %d: %zu mismatches in %zu days\n",
                 kLastHdateYear, hdate, lists.hdateHebrew.size());
}

// CPU time of this thread, in seconds: on a machine shared with other work,
// wall time measures the neighbours as much as the code.
double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Nanoseconds per conversion measured by each benchmark (0 when it did not run).
struct Figures {
    double hebrewToCivilAll = 0, civilToHebrewAll = 0;
    double hebrewToCivil = 0, civilToHebrew = 0;            // engine, comparison range
    double hdateHebrewToCivil = 0, hdateCivilToHebrew = 0;  // libhdate, comparison range
    double shuffledHebrewToCivil = 0, hdateShuffledHebrewToCivil = 0;
    double shuffledCivilToHebrew = 0, hdateShuffledCivilToHebrew = 0;
};

Figures figures;

// Runs convertAll (one pass over a list of count days) once per iteration,
// timing each pass in CPU time, and leaves the mean time per conversion in
// nsPerConversion.
template <class ConvertAll>
void TimePasses(benchmark::State& state, std::size_t count, double& nsPerConversion,
                ConvertAll convertAll) {
    double seconds = 0;
    for (auto _ : state) {
        const double start = ThreadCpuSeconds();
        convertAll();
        const double elapsed = ThreadCpuSeconds() - start;
        state.SetIterationTime(elapsed);
        seconds += elapsed;
    }
    const double conversions = static_cast<double>(state.iterations()) * static_cast<double>(count);
    state.SetItemsProcessed(static_cast<std::int64_t>(conversions));
    nsPerConversion = seconds * 1e9 / conversions;
    state.counters["ns_per_conversion"] = nsPerConversion;
}

void EngineHebrewToCivil(benchmark::State& state, std::span<const PackedDate> days, double* ns) {
    CalendarState st;
    TimePasses(state, days.size(), *ns, [&] {
        for (const PackedDate& d : days) {
            HebrewToCivil(st, d.year, d.month, d.day);
            benchmark::DoNotOptimize(st);
        }
    });
}

void EngineCivilToHebrew(benchmark::State& state, std::span<const PackedDate> days, double* ns) {
    CalendarState st;
    TimePasses(state, days.size(), *ns, [&] {
        for (const PackedDate& d : days) {
            CivilToHebrew(st, d.year, d.month, d.day);
            benchmark::DoNotOptimize(st);
        }
    });
}

void HdateHebrewToCivil(benchmark::State& state, std::span<const PackedDate> days, double* ns) {
    hdate_struct h;
    TimePasses(state, days.size(), *ns, [&] {
        for (const PackedDate& d : days) {
            hdate_set_hdate(&h, d.day, d.month, d.year);
            benchmark::DoNotOptimize(h);
        }
    });
}

void HdateCivilToHebrew(benchmark::State& state, std::span<const PackedDate> days, double* ns) {
    hdate_struct h;
    TimePasses(state, days.size(), *ns, [&] {
        for (const PackedDate& d : days) {
            hdate_set_gdate(&h, d.day, d.month, d.year);
            benchmark::DoNotOptimize(h);
        }
    });
}

void Shuffle() {
    std::vector<std::size_t> order(lists.hdateHebrew.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::shuffle(order.begin(), order.end(), std::mt19937(5785));
    for (std::size_t i : order) {
        lists.shuffledHebrew.push_back(lists.hebrew[lists.commonBegin + i]);
        lists.shuffledHdateHebrew.push_back(lists.hdateHebrew[i]);
        lists.shuffledCivil.push_back(lists.civil[lists.commonBegin + i]);
    }
}

void RegisterAll() {
    using Days = std::span<const PackedDate>;
    const Days hebrew(lists.hebrew);
    const Days civil(lists.civil);
    const Days commonHebrew = hebrew.subspan(lists.commonBegin, lists.commonEnd - lists.commonBegin);
    const Days commonCivil = civil.subspan(lists.commonBegin, lists.commonEnd - lists.commonBegin);
    const Days hdateHebrew(lists.hdateHebrew);

    // A pass over all years takes under a second; the comparison range is a
    // ninth of that list, so it gets more passes.
    const auto setUp = [](benchmark::internal::Benchmark* b, int passes) {
        b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(passes);
    };
    setUp(benchmark::RegisterBenchmark("engine/hebrew_to_civil/years_1-25000", EngineHebrewToCivil,
                                       hebrew, &figures.hebrewToCivilAll), 3);
    setUp(benchmark::RegisterBenchmark("engine/civil_to_hebrew/years_1-25000", EngineCivilToHebrew,
                                       civil, &figures.civilToHebrewAll), 3);
    setUp(benchmark::RegisterBenchmark("engine/hebrew_to_civil/1582-10-15_to_8119", EngineHebrewToCivil,
                                       commonHebrew, &figures.hebrewToCivil), 10);
    setUp(benchmark::RegisterBenchmark("libhdate/hebrew_to_civil/1582-10-15_to_8119", HdateHebrewToCivil,
                                       hdateHebrew, &figures.hdateHebrewToCivil), 10);
    setUp(benchmark::RegisterBenchmark("engine/hebrew_to_civil/shuffled", EngineHebrewToCivil,
                                       Days(lists.shuffledHebrew), &figures.shuffledHebrewToCivil), 10);
    setUp(benchmark::RegisterBenchmark("libhdate/hebrew_to_civil/shuffled", HdateHebrewToCivil,
                                       Days(lists.shuffledHdateHebrew), &figures.hdateShuffledHebrewToCivil), 10);
    setUp(benchmark::RegisterBenchmark("engine/civil_to_hebrew/shuffled", EngineCivilToHebrew,
                                       Days(lists.shuffledCivil), &figures.shuffledCivilToHebrew), 10);
    setUp(benchmark::RegisterBenchmark("libhdate/civil_to_hebrew/shuffled", HdateCivilToHebrew,
                                       Days(lists.shuffledCivil), &figures.hdateShuffledCivilToHebrew), 10);
    setUp(benchmark::RegisterBenchmark("engine/civil_to_hebrew/1582-10-15_to_8119", EngineCivilToHebrew,
                                       commonCivil, &figures.civilToHebrew), 10);
    setUp(benchmark::RegisterBenchmark("libhdate/civil_to_hebrew/1582-10-15_to_8119", HdateCivilToHebrew,
                                       commonCivil, &figures.hdateCivilToHebrew), 10);
}

void PrintComparison(const char* direction, double engine, double hdate) {
    if (engine <= 0 || hdate <= 0) return;
    std::printf("  %-16s engine %7.1f ns   libhdate %7.1f ns   libhdate/engine %.2f\n",
                direction, engine, hdate, hdate / engine);
}

void PrintSummary() {
    std::printf("\nSummary (mean CPU ns per conversion)\n");
    std::printf("Every day of Hebrew years %d..%d (%zu days):\n", kFirstHebrewYear, kLastHebrewYear,
                lists.hebrew.size());
    if (figures.hebrewToCivilAll > 0)
        std::printf("  %-16s engine %7.1f ns\n", "Hebrew -> civil", figures.hebrewToCivilAll);
    if (figures.civilToHebrewAll > 0)
        std::printf("  %-16s engine %7.1f ns\n", "civil -> Hebrew", figures.civilToHebrewAll);
    std::printf("15 October 1582 .. 29 Eloul %d (%zu days):\n", kLastHdateYear, lists.hdateHebrew.size());
    PrintComparison("Hebrew -> civil", figures.hebrewToCivil, figures.hdateHebrewToCivil);
    PrintComparison("civil -> Hebrew", figures.civilToHebrew, figures.hdateCivilToHebrew);
    std::printf("The same days in a shuffled order (every year set up again):\n");
    PrintComparison("Hebrew -> civil", figures.shuffledHebrewToCivil, figures.hdateShuffledHebrewToCivil);
    PrintComparison("civil -> Hebrew", figures.shuffledCivilToHebrew, figures.hdateShuffledCivilToHebrew);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ListDays();
    CheckLists();
    Shuffle();
    RegisterAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintSummary();
    return 0;
}
