// The 61 series of the 19-year cycle, with the year types of each, and the
// cache iSerie.dta that keeps them once walked.
#include <algorithm>
#include <set>

#include "almanac.h"
#include "almanac_common.h"
#include "hebrew_calendar.h"
#include "int_math.h"
#include "molad.h"
#include "text_file.h"

namespace almavor {

using namespace almanac_detail;

namespace {

// The walk of the series stops below this year.
constexpr std::int32_t kSeriesWalkEnd = 213846;

// Year type from the weekdays of two consecutive Rosh Hashana: the length of
// the year modulo 7 tells deficient, regular or complete (353..355 days, or
// 383..385 in a leap year), and Pessa'h falls 163 days (23 weeks and 2 days)
// before the next Rosh Hashana.
YearTypeCode TypeFromWeekdays(int rh, int nextRh, bool leap) {
    // Two consecutive Rosh Hashana weekdays fix the length. The gap mod 7 picks the one length
    // from base to base+6 with that remainder. Example: a common year with gap 5 gives FloorMod(5
    // − 353, 7) = 2, so 355 days of kind 2.
    YearTypeCode t;
    t.leap = leap;
    t.roshHashana = rh;
    const int gap = static_cast<int>(FloorMod(nextRh - rh, 7));
    const int base = leap ? 383 : 353;
    t.days = base + static_cast<int>(FloorMod(gap - base, 7));
    t.kind = t.days - base;
    t.pessah = IntoWeek(nextRh - 2);
    return t;
}

// Splits the line at each double blank and reverses the pieces. Empty pieces between neighbouring
// pairs are kept, so Join restores the same blanks in mirrored order.
std::vector<std::string> ReverseBlankPairPieces(const std::string& line) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = line.find("  ", start);
        if (at == std::string::npos) {
            pieces.push_back(line.substr(start));
            break;
        }
        pieces.push_back(line.substr(start, at - start));
        start = at + 2;
    }
    std::reverse(pieces.begin(), pieces.end());
    return pieces;
}

std::string Join(const std::vector<std::string>& pieces) {
    std::string out;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i) out += "  ";
        out += pieces[i];
    }
    return out;
}

constexpr std::string_view kExplanations[] = {
    "EXPLICATIONS : LA SERIE 1 EST CHOISIE LORSQUE LE PREMIER MOLAD DU CYCLE DE 19 ANS INTERVIENT",
    "DANS L'INTERVALE DU DIMANCHE 0H 408 HALAKIM ET DIMANCHE 5H 333 HALAKIM",
    "PREMIERE OCCURRENCE : 191 EME ANNEE DE LA CREATION"};

}  // namespace

std::vector<std::string> ComputeSeriesLines(CalendarState& st, const std::function<void(int)>& progress) {
    StateKeeper keep(st);
    std::vector<std::string> sorted;  // kept in order of series
    std::set<int> seen;
    // rh carries the current year's Rosh Hashana weekday from year to year. A skipped cycle
    // reloads it for the first year of the next cycle.
    int rh = RoshHashanaOf(st, 1);
    // The walk goes in 19-year cycles starting at years 1, 20, 39 and so on. It stops before
    // kSeriesWalkEnd or as soon as kSeriesToFind distinct series have been met.
    for (std::int32_t first = 1; first + 18 < kSeriesWalkEnd; first += 19) {
        RoshHashanaOf(st, first);
        SplitParts(st, st.moladTichri);
        // The series is chosen from the Tichri molad's day and hour and the parts left within that
        // hour.
        const int series = SeriesOfMolad(st.J, st.hr, static_cast<int>(FloorMod(st.moladTichri, kPartsPerHour)));
        if (seen.count(series)) {
            rh = RoshHashanaOf(st, first + 19);
            continue;
        }
        const SeriesRow& limit = kSeriesTable[series - 1];
        // A row holds the two-digit series number, the first year met, the series' molad limit
        // from kSeriesTable, and then one type cell for each of the 19 years.
        std::string line = ZeroPadLeft(std::to_string(series), 2) + "  \t" + std::to_string(first) + "\t  " +
                           std::to_string(limit.weekday) + " J " + std::to_string(limit.hour) + " H " +
                           std::to_string(limit.parts) + " HL  ";
        for (std::int32_t y = first; y < first + 19; ++y) {
            const int nextRh = RoshHashanaOf(st, y + 1);
            const bool leap = IsLeap(y);
            line += "  " + YearTypeCell(TypeFromWeekdays(rh, nextRh, leap)) + "  ";
            rh = nextRh;
        }
        seen.insert(series);
        // Sorted insertion keeps the rows in series order, because the zero-padded number leads
        // each line.
        sorted.insert(std::upper_bound(sorted.begin(), sorted.end(), line), line);
        // Progress is counted out of 61, so 30 series found reports 49.
        if (progress) progress(static_cast<int>(seen.size()) * 100 / 61);
        if (static_cast<int>(seen.size()) == kSeriesToFind) break;
    }
    // Reversing the pieces puts year 19 first and the series number last, in the column order of
    // BuildSeries61's heading.
    for (std::string& l : sorted) l = Join(ReverseBlankPairPieces(l));
    return sorted;
}

// Uses the cache when it holds at least kSeriesToFind non-blank lines. Otherwise the series are
// walked again and the cache rewritten.
AlmanacTable BuildSeries61(const AlmanacInputs& in, const AlmanacOptions& o, AlmanacContext& ctx) {
    AlmanacTable t;
    t.computed = true;
    t.lines = Heading(AlmanacTableKind::Series61, in, o);
    std::vector<std::string> series;
    if (!ctx.programFolder.empty()) {
        if (const auto file = FindFileNoCase(ctx.programFolder, kSeriesCacheName)) {
            if (auto lines = ReadTextLines(*file)) {
                lines->erase(std::remove_if(lines->begin(), lines->end(),
                                            [](const std::string& l) { return TrimBlanks(l).empty(); }),
                             lines->end());
                // A cache cut short (an interrupted write, an edit) is walked again.
                if (static_cast<int>(lines->size()) >= kSeriesToFind) series = std::move(*lines);
            }
        }
    }
    if (series.empty()) {
        series = ComputeSeriesLines(*ctx.calendar, ctx.progress);
        if (!ctx.programFolder.empty()) {
            // One name for the cache: an older spelling of it is replaced.
            const auto old = FindFileNoCase(ctx.programFolder, kSeriesCacheName);
            // The other-spelled file is removed only after the new cache is written and only when
            // its name differs. Removal errors are ignored through the error_code.
            if (WriteTextLines(ctx.programFolder / std::string(kSeriesCacheName), series) && old &&
                old->filename() != std::string(kSeriesCacheName)) {
                std::error_code ec;
                std::filesystem::remove(*old, ec);
            }
        }
    }
    // The padding is counted in UTF-8 characters so that "h\"b" ends at column 163.
    std::string title = "    LES 61 SERIES";
    title.append(163 - 3 - Utf8Length(title), ' ');
    title += "h\"b";
    t.lines.push_back(title);
    t.lines.emplace_back();
    std::string columns = "   ";
    // The year headings run from 19 down to 01, matching the mirrored rows.
    for (int n = 19; n >= 1; --n) columns += ZeroPadLeft(std::to_string(n), 2) + "     ";
    columns += "APRES MOLAD   1 OCCUR.   SERIE";
    t.lines.push_back(columns);
    t.lines.emplace_back();
    for (std::string& l : series) t.lines.push_back(std::move(l));
    t.lines.emplace_back();
    for (std::string_view l : kExplanations) t.lines.emplace_back(l);
    return t;
}

}  // namespace almavor
