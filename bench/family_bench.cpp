// Family registers: opening a register of 10,000 records and "Tout
// Recalculer" on it, for both stores. Goal: each under one second.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "family_register.h"

namespace fs = std::filesystem;
using namespace almavor;

namespace {

// Every benchmark register holds this many records, and OpenTenThousand checks its count against
// it.
constexpr int kRecords = 10000;
// A fixed today keeps the computed fields the same on every run.
const CivilDate kToday{2025, 1, 1};

// Writes 50 records through AddRecord, then pads to kRecords by writing copies straight into the
// store's files. The caller removes the returned folder.
fs::path MakeRegister(StoreKind store) {
    std::string pattern = (fs::temp_directory_path() / "almavor-family-bench-XXXXXX").string();
    const fs::path folder = ::mkdtemp(pattern.data());
    Register reg;
    OpenRegister(reg, folder, FamilyRecordKind::Naissance, store);
    // Built in memory and written once, as "Tout Recalculer" would.
    for (int k = 1; k <= kRecords; ++k) {
        FamilyRecord r;
        r.title = k % 2 ? "M" : "Mme";
        r.surname = "Nom" + std::to_string(k);
        r.firstName = "Prénom";
        r.town = "Paris";
        // Dates cycle through the values: k = 1 gives 2 February 1951, and k = 70 gives 15
        // November 1950.
        r.eventDate = {1950 + k % 70, 1 + k % 12, 1 + k % 28};
        r.nightFlag = k % 3 ? "J" : "N";
        ComputeRecord(r, reg.kind, kToday);
        // The loop also stops early if AddRecord fails.
        if (!AddRecord(reg, r) || k == 50) break;  // 50 the slow way, then copies of them at once
    }
    if (store == StoreKind::Text) {
        Register full;
        // Reopening reads back the 50 lines exactly as the store wrote them.
        OpenRegister(full, folder, FamilyRecordKind::Naissance, store);
        std::vector<std::string> n = full.namesLines, d = full.datesLines;
        for (int k = 51; k <= kRecords; ++k) {
            const std::string& base = full.namesLines[static_cast<std::size_t>(k % 50)];
            const std::string& baseDates = full.datesLines[static_cast<std::size_t>(k % 50)];
            n.push_back(std::to_string(k) + base.substr(base.find('\t')));
            d.push_back(std::to_string(k) + baseDates.substr(baseDates.find('\t')));
        }
        // "wb" rewrites both files whole, with CRLF line ends.
        FILE* fn = std::fopen(full.namesFile.c_str(), "wb");
        FILE* fd = std::fopen(full.datesFile.c_str(), "wb");
        for (const auto& l : n) std::fprintf(fn, "%s\r\n", l.c_str());
        for (const auto& l : d) std::fprintf(fd, "%s\r\n", l.c_str());
        std::fclose(fn);
        std::fclose(fd);
    } else {
        Register full;
        OpenRegister(full, folder, FamilyRecordKind::Naissance, store);
        DbfTable t = full.table;
        // Row k % 50 is appended for each k, and WriteDbf writes the whole table in one pass.
        for (int k = 51; k <= kRecords; ++k) t.rows.push_back(t.rows[static_cast<std::size_t>(k % 50)]);
        WriteDbf(full.tableFile, t);
    }
    return folder;
}

void OpenTenThousand(benchmark::State& state) {
    // Arg 0 runs the text store and Arg 1 runs the dBase store.
    const StoreKind store = state.range(0) ? StoreKind::DBase : StoreKind::Text;
    const fs::path folder = MakeRegister(store);
    for (auto _ : state) {
        Register reg;
        OpenRegister(reg, folder, FamilyRecordKind::Naissance, store);
        if (RecordCount(reg) != kRecords) state.SkipWithError("wrong count");
        benchmark::DoNotOptimize(reg.records.data());
    }
    fs::remove_all(folder);
}

void RecomputeTenThousand(benchmark::State& state) {
    const StoreKind store = state.range(0) ? StoreKind::DBase : StoreKind::Text;
    const fs::path folder = MakeRegister(store);
    // The register is opened once, outside the timed loop, and each pass recomputes that same
    // register.
    Register reg;
    OpenRegister(reg, folder, FamilyRecordKind::Naissance, store);
    for (auto _ : state) {
        if (!RecomputeAll(reg, folder, kToday)) state.SkipWithError(reg.error.c_str());
    }
    fs::remove_all(folder);
}

}  // namespace

BENCHMARK(OpenTenThousand)->Arg(0)->Arg(1)->ArgName("dbase")->Unit(benchmark::kMillisecond);
BENCHMARK(RecomputeTenThousand)->Arg(0)->Arg(1)->ArgName("dbase")->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
