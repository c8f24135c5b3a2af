// iSerie.dta, the cache of the 61 series: a cache long enough is taken as it
// stands and laid out in the almanac table, then written as its web pages.
#include <cstdint>

#include "almanac.h"
#include "calendar_state.h"
#include "fuzz_support.h"

using namespace almavor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto folder = fuzz::ScratchFolder();
    // A cache too short is walked again (minutes of work): only long ones.
    int lines = 0;
    for (char c : bytes) lines += c == '\n';
    if (lines < kSeriesToFind) return 0;
    fuzz::WriteFile(folder / std::string(kSeriesCacheName), bytes);
    CalendarState st;
    AlmanacContext ctx;
    ctx.calendar = &st;
    ctx.programFolder = folder;
    const AlmanacInputs in = DefaultInputs(AlmanacTableKind::Series61, 5785);
    AlmanacOptions options;
    const AlmanacTable t = BuildSeries61(in, options, ctx);
    WriteAlmanacWebPages(folder, AlmanacTableKind::Series61, t);
    return 0;
}
