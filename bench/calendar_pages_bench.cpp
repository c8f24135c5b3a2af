// The web pages of the 100 cities of the shipped willefr.cal for one civil
// year, with the times of each city (goal under 10 s). Each run writes into a
// fresh program folder, since a city's page once written is kept.
// Run ./calendar_pages_bench by hand, in a Release build.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "calendar_pages.h"

namespace {

namespace fs = std::filesystem;

fs::path FreshProgramFolder() {
    std::string pattern = (fs::temp_directory_path() / "almavor-pages-bench-XXXXXX").string();
    const fs::path home = mkdtemp(pattern.data());
    const fs::path data = ALMAVOR_BENCH_DATA;
    fs::copy(data / "Dodaruru", home / "Dodaruru", fs::copy_options::recursive);
    for (const auto& entry : fs::directory_iterator(data)) {
        const std::string name = entry.path().filename().string();
        if (name == "willefr.cal" || name.rfind("h_", 0) == 0 || name == "H_europe.txt" || name == "config.dta")
            fs::copy_file(entry.path(), home / name);
    }
    return home;
}

void WebPagesOf100CitiesForOneYear(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path home = FreshProgramFolder();
        almavor::CalendarRunRequest request;
        request.options.programFolder = home;
        request.options.firstYear = 2026;
        request.options.opinion = kOpinionOrMeir;
        request.destination = almavor::CalendarDestination::ListFile;
        request.web = true;
        state.ResumeTiming();
        const almavor::CalendarRunResult result = almavor::RunPageSet(request);
        state.PauseTiming();
        if (!result.done) state.SkipWithError(result.error.c_str());
        state.counters["pages"] = static_cast<double>(result.written.size());
        std::error_code ec;
        fs::remove_all(home, ec);
        state.ResumeTiming();
    }
}
BENCHMARK(WebPagesOf100CitiesForOneYear)->Unit(benchmark::kSecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
