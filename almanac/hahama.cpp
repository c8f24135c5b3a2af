// Birkat Ha'hama: the blessing of the sun, every 28 years.
#include "almanac.h"
#include "almanac_common.h"
#include "engine_tables.h"
#include "molad.h"

namespace almavor {

using namespace almanac_detail;

namespace {

// Strict comparison by year, then month, then day. Equal dates are not before each other.
bool Before(const CivilDate& a, const CivilDate& b) {
    if (a.year != b.year) return a.year < b.year;
    if (a.month != b.month) return a.month < b.month;
    return a.day < b.day;
}

// The Nissan tekufa of a year, its time counted from 18:00 of the eve: in a
// first year of the solar cycle, the day of the blessing.
TekufaRecord NissanFromEve(CalendarState& st, std::int32_t year) {
    // TekufatNissan works from the Hebrew year and civil base year held in st, so both are set
    // first. Example: year 5785 gives civil year 2025.
    st.hebrewYear = year;
    st.civilYear = st.civilBaseYear = year - 3760;
    return TekufatNissan(st);
}

}  // namespace

// Steps back one 28-year cycle from the Hebrew year of the date and rounds down to a year of the
// form 28k + 1. Example: from 2024 gives 5784 − 28 = 5756, then (5755 / 28) × 28 + 1 = 5741. It
// then tries 5741, 5769, 5797, … and returns the first whose tekufa date is on or after the given
// date. If none is found up to the last almanac year, it returns an empty result.
HahamaDate NextBirkatHahama(CalendarState& st, const CivilDate& from) {
    StateKeeper keep(st);
    // The cycle's first year at or before the Hebrew year of that date, then on.
    std::int64_t j = static_cast<std::int64_t>(from.year) + 3760 - 28;
    // Any j below 1 is clamped to year 1, the first cycle year.
    j = j < 1 ? 1 : ((j - 1) / 28) * 28 + 1;
    for (; j <= kAlmanacLastYear; j += 28) {
        const TekufaRecord r = NissanFromEve(st, static_cast<std::int32_t>(j));
        const CivilDate d{r.civilYear, r.civilMonth, r.civilDay};
        // A tekufa on the given date itself counts as the next one.
        if (!Before(d, from)) return {static_cast<std::int32_t>(j), d, r.weekday};
    }
    return {};
}

// After the theoretical first Nissan tekufa of year 1 and a fixed clock-time line, the table lists
// every cycle year from the first one at or after startHebrewYear. The list runs to
// startHebrewYear + yearCount, capped at the last almanac year. The cycle year of the next
// blessing after ctx.today is framed by two marker lines.
AlmanacTable BuildBirkatHahama(const AlmanacInputs& in, const AlmanacOptions& o, AlmanacContext& ctx) {
    CalendarState& st = *ctx.calendar;
    AlmanacTable t;
    t.computed = true;
    t.lines = Heading(AlmanacTableKind::BirkatHahama, in, o);
    const std::string p(kLinePrefix);
    t.lines.push_back(p + "Première Tékoufa de Nissan");
    {
        const TekufaRecord r = NissanFromEve(st, 1);
        t.lines.push_back("  " + std::string(weekdayNames[r.weekday]) + Text(r.civilDay, 3) +
                          std::string(civilMonthNames[r.civilMonth]) + " " + std::to_string(Shown(r.civilYear)) +
                          " ---> " + Text(r.hebrewDay, 3) + std::string(MonthName(r.hebrewYear, r.hebrewMonth)) +
                          "an " + std::to_string(r.hebrewYear) + "   0 heure  (théorique)");
    }
    t.lines.push_back(p + "Mardi    25 Mars -3760 ---> 21 Adar   an 1  18 heures (montre)");
    t.lines.emplace_back();
    t.lines.push_back(p + "Birkat Hahama : Calcul depuis l'année " + std::to_string(in.startHebrewYear));
    // Found before the loop, so its run under its own StateKeeper is over before the loop starts
    // reusing st.
    const std::int32_t next = NextBirkatHahama(st, ctx.today).hebrewYear;
    std::int64_t j = 1;
    while (j < in.startHebrewYear) j += 28;
    const std::int64_t last = std::min<std::int64_t>(static_cast<std::int64_t>(in.startHebrewYear) + in.yearCount,
                                                     kAlmanacLastYear);
    for (; j <= last; j += 28) {
        const TekufaRecord r = NissanFromEve(st, static_cast<std::int32_t>(j));
        if (j == next) t.lines.push_back("   Prochain ---------------------");
        t.lines.push_back("      " + std::string(weekdayNames[r.weekday]) + Text(r.civilDay, 3) +
                          Text(civilMonthNames[r.civilMonth], 5) + " " + Text(Shown(r.civilYear), 5) + " ---> " +
                          Text(r.hebrewDay, 3) + std::string(MonthName(r.hebrewYear, r.hebrewMonth)) + " " +
                          std::to_string(j));
        if (j == next) t.lines.push_back("   ------------------------------");
        t.lastYear = static_cast<std::int32_t>(j);
    }
    return t;
}

}  // namespace almavor
