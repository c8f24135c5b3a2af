// Tekufot: Shmuel's four seasons of a run of years.
#include <cmath>
#include <cstdio>

#include "almanac.h"
#include "almanac_common.h"
#include "engine_tables.h"
#include "int_math.h"
#include "molad.h"

namespace almavor {

using namespace almanac_detail;

namespace almanac_detail {

// Julian day number of a Julian calendar date (astronomical year), and back.
std::int64_t JulianDayNumber(std::int64_t y, int m, int d) {
    const std::int64_t a = FloorDiv(14 - m, 12);
    const std::int64_t yy = y + 4800 - a, mm = m + 12 * a - 3;
    return d + FloorDiv(153 * mm + 2, 5) + 365 * yy + FloorDiv(yy, 4) - 32083;
}
void JulianDate(std::int64_t jdn, std::int32_t& y, int& m, std::int32_t& d) {
    const std::int64_t c = jdn + 32082, dd = FloorDiv(4 * c + 3, 1461), e = c - FloorDiv(1461 * dd, 4);
    const std::int64_t mm = FloorDiv(5 * e + 2, 153);
    d = static_cast<std::int32_t>(e - FloorDiv(153 * mm + 2, 5) + 1);
    m = static_cast<int>(mm + 3 - 12 * FloorDiv(mm, 10));
    y = static_cast<std::int32_t>(dd - 4800 + FloorDiv(mm, 10));
}

}  // namespace almanac_detail

namespace {

constexpr std::string_view kSeasonNames[5] = {"", "TICHRI ", "TEVET  ", "NISSAN ", "TAMOUZ "};

}  // namespace

namespace almanac_detail {

// The Tichri tekufa of year 1 falls before the count begins (in Eloul of
// year 0): it is taken one season before the Tevet tekufa, without asking the
// engine about year 0.
TekufaRecord TichriTekufaOfYear1(CalendarState& st) {
    const TekufaRecord tevet = Tekufa(st, 1, 2);
    const std::int64_t tevetDay = JulianDayNumber(tevet.civilYear, tevet.civilMonth, tevet.civilDay);
    double t = tevet.hours - 7.5;
    std::int64_t day = tevetDay - 91;
    if (t < 0) {
        t += 24;
        --day;
    }
    TekufaRecord r;
    r.hours = t;
    JulianDate(day, r.civilYear, r.civilMonth, r.civilDay);
    r.weekday = static_cast<int>(FloorMod(day + 1, 7)) + 1;
    r.weekdayName = std::string(weekdayNames[r.weekday]);
    // 1 Tichri 1 is Monday 7 October 3761 before the era (astronomical -3760).
    const std::int64_t roshHashana1 = JulianDayNumber(-3760, 10, 7);
    if (day >= roshHashana1) {  // not reached by the fixed arithmetic, kept for safety
        r.hebrewYear = 1;
        r.hebrewMonth = kTichri;
        r.hebrewDay = static_cast<int>(day - roshHashana1 + 1);
    } else {
        r.hebrewYear = 0;
        r.hebrewMonth = kEloul;
        r.hebrewDay = static_cast<int>(30 - (roshHashana1 - day));
    }
    return r;
}

}  // namespace almanac_detail

namespace {

std::string TimeText(double hours) {
    const int h = static_cast<int>(hours);
    const int m = static_cast<int>(60 * (hours - h));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, " %2dh %2dmn", h, m);
    return buffer;
}

}  // namespace

AlmanacTable BuildTekoufot(const AlmanacInputs& in, const AlmanacOptions& o, AlmanacContext& ctx) {
    CalendarState& st = *ctx.calendar;
    return YearLoop(AlmanacTableKind::Tekoufot, in, o, [&](std::int32_t year, std::vector<std::string>& lines) {
        for (int i = 1; i <= 4; ++i) {
            if (in.month != 0 && in.month != i) continue;
            const TekufaRecord r = (year == 1 && i == 1) ? TichriTekufaOfYear1(st) : Tekufa(st, year, i);
            lines.push_back(std::string(kLinePrefix) + Text(kSeasonNames[i], 8) + Text(year, 7) +
                            Text(weekdayNames[r.weekday], 10) + Text(r.civilDay, 3) +
                            Text(civilMonthNames[r.civilMonth], 10) + Text(Shown(r.civilYear), 6) + "à " +
                            Text(TimeText(r.hours), 10) + " ---> " + Text(r.hebrewDay, 4) +
                            Text(MonthName(r.hebrewYear, r.hebrewMonth), 9) + Text(r.hebrewYear, 7));
            if (year == 1 && i == 2) {
                lines.emplace_back();
                lines.push_back(std::string(kLinePrefix) +
                                "Les deux premières Tekoufot sont théoriques (données par le calcul)");
                lines.emplace_back();
            }
        }
    });
}

}  // namespace almavor
