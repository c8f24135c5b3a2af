// Moladot: the molad of each month of a run of years.
#include "almanac.h"
#include "almanac_common.h"
#include "engine_tables.h"
#include "molad.h"

namespace almavor {

using namespace almanac_detail;

namespace {

// The molad of Tichri of year 1 (Molad Tohu) falls before the first day of the
// count, on 29 Eloul of year 0: the engine is never asked about year 0. The
// civil date is Sunday 6 October 3761 before the era, astronomical year -3760,
// shown as -3761 like every civil year up to 0.
constexpr std::string_view kMoladTohuLine =
    "  TICHRI  : Dimanche 29  Eloul   0     à 23h 11mn  6hl (20s)  --->  6  Octobre   -3761";

}  // namespace

namespace almanac_detail {

MoladRecord TableMolad(CalendarState& st, int month, std::int32_t year) {
    if (year == 1 && month == kTichri) {
        MoladRecord r;
        r.weekday = 1;
        r.hebrewDay = 29;
        r.hebrewMonth = kEloul;
        r.hebrewYear = 0;
        r.civilDay = 6;
        r.civilMonth = 10;
        r.civilYear = -3760;
        r.hours = 23;
        r.minutes = 11;
        r.chalakim = 6;
        r.timeText = "23h 11mn  6hl (20s)";
        return r;
    }
    return MonthMolad(st, month, year, MoladTextFormat::Table);
}

}  // namespace almanac_detail

AlmanacTable BuildMoladot(const AlmanacInputs& in, const AlmanacOptions& o, AlmanacContext& ctx) {
    CalendarState& st = *ctx.calendar;
    AlmanacTable t = YearLoop(AlmanacTableKind::Moladot, in, o, [&](std::int32_t year, std::vector<std::string>& lines) {
        for (int k = 1; k <= 13; ++k) {
            if (in.month != 0 && in.month != k) continue;
            if (year == 1 && k == kTichri) {
                lines.emplace_back(kMoladTohuLine);  // as the fixed text stands, without the prefix
                continue;
            }
            const MoladRecord& r = MonthMolad(st, k, year, MoladTextFormat::Table);
            if (r.weekday == 0) continue;  // Adar II of a common year
            lines.push_back(std::string(kLinePrefix) + Text(MonthName(year, k), 8) + ": " +
                            Text(weekdayNames[r.weekday], 9) + Text(r.hebrewDay, 4) +
                            Text(MonthName(r.hebrewYear, r.hebrewMonth), 8) + Text(r.hebrewYear, 6) + "à " +
                            r.timeText + " --->  " + Text(r.civilDay, 3) + Text(civilMonthNames[r.civilMonth], 10) +
                            std::to_string(Shown(r.civilYear)));
        }
    });
    if (in.startHebrewYear == 1) t.note = std::string(kYearOneMoladNote);
    return t;
}

}  // namespace almavor
