// The table and the list of the 19-year cycles and their series.
#include "almanac.h"
#include "almanac_common.h"
#include "engine_tables.h"
#include "molad.h"

namespace almavor {

using namespace almanac_detail;

namespace {

// The cycle walks of the original stopped below this year.
constexpr std::int32_t kCycleWalkEnd = 32700;

}  // namespace

// Walks the first years of the 19-year cycles (1, 20, 39, …) and adds one 5-wide column per cycle
// to three rows: first year, cycle number and series. Every 19 cycles, or 361 years, close a
// block. A block is kept only if the first year of its last cycle lies after startHebrewYear and
// below endHebrewYear + 361. Example: the first block covers cycles 1 to 19, so its test uses year
// 343. A block cut short by the stop is never emitted.
AlmanacTable BuildCycleSeriesTable(const AlmanacInputs& in, const AlmanacOptions& o, AlmanacContext& ctx) {
    CalendarState& st = *ctx.calendar;
    AlmanacTable t;
    t.computed = true;
    t.lastYear = in.endHebrewYear;
    t.lines = Heading(AlmanacTableKind::CycleSeriesTable, in, o);
    const std::string p(kLinePrefix);
    std::string years, cycles, series;
    const auto restart = [&] {
        years = p + "Années ";
        cycles = p + "Cycles ";
        series = p + "Séries ";
    };
    restart();
    // Going 361 years past the end lets the block holding the end year complete before the cycle
    // walk limit caps it. The 64-bit sum keeps that addition from overflowing.
    const std::int64_t stop = std::min<std::int64_t>(kCycleWalkEnd, static_cast<std::int64_t>(in.endHebrewYear) + 361);
    int number = 1, inBlock = 0;
    for (std::int32_t first = 1; first < stop; first += 19, ++number) {
        years += Text(first, 5);
        cycles += Text(number, 5);
        series += Text(CycleSeries(st, first).series, 5);
        if (++inBlock == 19) {
            // At this point first is the first year of the block's 19th cycle, so the test places
            // the whole block by its last cycle.
            if (first > in.startHebrewYear && first < static_cast<std::int64_t>(in.endHebrewYear) + 361) {
                t.lines.push_back(years);
                t.lines.push_back(cycles);
                t.lines.push_back(series);
                t.lines.emplace_back();
            }
            // The counter and the three rows are reset after every full block, including blocks
            // that were not emitted, so rows never carry columns across blocks.
            inBlock = 0;
            restart();
        }
    }
    return t;
}

// Lists one row per cycle, starting at year 1 whatever the requested start, so the heading is
// built from a copy with the start forced to year 1. The rows run while y stays within 100 ×
// yearCount and below the cycle walk limit, so a yearCount of 0 gives no rows. The cycle number is
// y / 19 + 1: y = 20 gives 1 + 1 = 2. lastYear follows the last row written.
AlmanacTable BuildCycleSeriesList(const AlmanacInputs& in, const AlmanacOptions& o, AlmanacContext& ctx) {
    CalendarState& st = *ctx.calendar;
    AlmanacInputs forced = in;
    forced.startHebrewYear = 1;
    forced.startCivilYear = CivilYearOfHebrew(1);
    AlmanacTable t;
    t.computed = true;
    t.lines = Heading(AlmanacTableKind::CycleSeriesList, forced, o);
    t.lines.push_back("    \t                     <------- MOLAD DU CYCLE ------>");
    t.lines.push_back("    An. Héb  Cycles  Séries   jour\t   Heures\thalakim  ");
    t.lines.emplace_back();
    for (std::int64_t y = 1; y < kCycleWalkEnd && y <= 100LL * in.yearCount; y += 19) {
        const SeriesResult s = CycleSeries(st, static_cast<std::int32_t>(y));
        if (s.weekday < 1 || s.weekday > 7) break;  // nothing sound to show: the list ends here
        t.lines.push_back("    " + PadIntLeft(y, 5) + "\t" + std::to_string(y / 19 + 1) + "  \t" + "  " +
                          PadIntLeft(s.series, 2) + "\t" + Text(weekdayNames[s.weekday], 11) +
                          Text(PadIntLeft(s.hour, 2), 4) + "heures " + Text(PadIntLeft(s.parts, 4), 4) + " hal   ");
        t.lastYear = static_cast<std::int32_t>(y);
    }
    return t;
}

}  // namespace almavor
