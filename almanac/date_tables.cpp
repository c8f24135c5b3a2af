// The customary date tables: periods without weddings, the days of visits to
// the cemetery, and the days on which no visit is made.
#include "almanac.h"
#include "almanac_common.h"
#include "date_checks.h"
#include "engine_tables.h"
#include "hebrew_calendar.h"
#include "text_pad.h"

namespace almavor {

using namespace almanac_detail;

// w is the weekday of 3 Tichri. When it is 7, the fast moves to the 4th, otherwise it stays on the
// 3rd.
int GuedaliaFastDay(int w) noexcept { return w == 7 ? 4 : 3; }

// w is the weekday of 13 of the Purim month. Weekday 7 moves the fast two days earlier, to the
// 11th. Weekday 6 keeps the 13th for the visits table but returns 0 for the marriages table, and
// callers skip the line on 0.
int EstherFastDay(int w, EstherTable table) noexcept {
    if (w == 7) return 11;  // advanced to Thursday
    if (w == 6) return table == EstherTable::Visits ? 13 : 0;
    return 13;
}

// A fast whose date falls on weekday 7 is pushed one day later: 17 Tamouz on weekday 7 gives 18, 9
// Av gives 10.
int PostponedFastDay(int day, int w) noexcept { return w == 7 ? day + 1 : day; }

// Returns 1 when the eve falls on weekday 7, so the visit is made one day earlier.
int EveVisitShift(int w) noexcept { return w == 7 ? 1 : 0; }

namespace {

// Leaves st on the converted date as a side effect. A caller that reads st afterwards must convert
// its own date again.
int WeekdayOf(CalendarState& st, std::int32_t y, int m, int d) {
    HebrewToCivil(st, y, m, d);
    return st.weekday;
}

// The month of Purim: Adar, or Adar II in a leap year.
int PurimMonth(std::int32_t year) { return IsLeap(year) ? kAdarII : kAdarI; }

}  // namespace

// Builds one block per year through YearLoop. Each period is one line made of a 24-wide label and
// the civil columns of one date or of a start and end date. Every date goes through HebrewToCivil
// on the shared st, and the fast-day helpers pick the day from the weekday of the nominal date.
AlmanacTable BuildForbiddenMarriages(const AlmanacInputs& in, const AlmanacOptions& o, AlmanacContext& ctx) {
    CalendarState& st = *ctx.calendar;
    return YearLoop(AlmanacTableKind::ForbiddenMarriages, in, o, [&](std::int32_t year, std::vector<std::string>& lines) {
        const std::string p(kLinePrefix);
        const auto date = [&](int m, int d) {
            HebrewToCivil(st, year, m, d);
            return DateColumns(st);
        };
        const auto one = [&](std::string_view label, int m, int d) { lines.push_back(p + Text(label, 24) + date(m, d)); };
        const auto span = [&](std::string_view label, int m1, int d1, std::string_view joint, int m2, int d2) {
            // The start date's columns are built into their own string first, which fixes the
            // order of the two HebrewToCivil calls on st.
            const std::string first = date(m1, d1);
            lines.push_back(p + Text(label, 24) + first + std::string(joint) + date(m2, d2));
        };
        lines.push_back(p + "Tous les Chabbatot.");
        span("Roch-Hachana", kTichri, 1, " et ", kTichri, 2);
        one("Jeûne de Guédalia", kTichri, GuedaliaFastDay(WeekdayOf(st, year, kTichri, 3)));
        one("Veille de Kippour", kTichri, 9);
        one("Kippour", kTichri, 10);
        span("Soukot", kTichri, 15, " au ", kTichri, 23);
        one("Jeûne du 10 Tévet", kTevet, 10);
        const int adar = PurimMonth(year);
        // Yields 0, and so no line, when 13 of the Purim month falls on weekday 6.
        if (const int d = EstherFastDay(WeekdayOf(st, year, adar, 13), EstherTable::Marriages))
            one("Jeûne d'Esther", adar, d);
        span("Pessa'h", kNissan, 15, " au ", kNissan, 22);
        lines.emplace_back();
        lines.push_back(p + "Rite Séfarade :");
        span("Omer", kNissan, 23, " au ", kIyar, 17);
        lines.push_back(p + "Rite Achkénaze :");
        // 18 Iyar is converted and its civil day and month are saved as text before the span,
        // because the span's own conversions overwrite st. The saved text is then appended to the
        // Ashkenazi Omer line.
        HebrewToCivil(st, year, kIyar, 18);
        const std::string lagBaomer =
            " à l'exception du " + std::to_string(st.civilDay) + " " + std::string(civilMonthNames[st.civilMonth]) +
            ", Lag Bomer ";
        span("Omer", kIyar, 1, " au ", kIyar, 29);
        lines.back() += lagBaomer;
        lines.emplace_back();
        span("Chavouot", kSivan, 6, " et ", kSivan, 7);
        // Both ends of the three weeks move a day later when their nominal date falls on weekday
        // 7.
        span("Période des 3 semaines", kTamouz, PostponedFastDay(17, WeekdayOf(st, year, kTamouz, 17)), " au ", kAv,
             PostponedFastDay(9, WeekdayOf(st, year, kAv, 9)));
    });
}

// Builds one block per year of visit days in calendar order. Each line shows the weekday and
// Hebrew date, then the civil date after an arrow. eve moves a visit to the previous day, with the
// "Avant-veille" label, when the eve falls on weekday 7. rochHodechEve always takes day 29 of
// month m and names the month that follows it.
AlmanacTable BuildCemeteryVisits(const AlmanacInputs& in, const AlmanacOptions& o, AlmanacContext& ctx) {
    CalendarState& st = *ctx.calendar;
    return YearLoop(AlmanacTableKind::CemeteryVisits, in, o, [&](std::int32_t year, std::vector<std::string>& lines) {
        const std::string p(kLinePrefix);
        const auto line = [&](const std::string& label, std::int32_t y, int m, int d, std::string_view suffix = {}) {
            HebrewToCivil(st, y, m, d);
            // The weekday and civil columns come from st as left by the conversion just above. y
            // can be the year before the block's year, as for the eve of Roch-Hachana.
            lines.push_back(p + Text(label, 36) + Text(weekdayNames[st.weekday], 9) + Text(d, 4) +
                            Text(MonthName(y, m), 9) + Text(y, 5) + " ---> " + Text(st.civilDay, 4) +
                            Text(civilMonthNames[st.civilMonth], 10) + Text(Shown(st.civilYear), 5) +
                            std::string(suffix));
        };
        // The visit on an eve, or on the Friday before a Saturday eve.
        const auto eve = [&](const std::string& label, const std::string& before, int m, int d,
                             std::string_view suffix = {}) {
            if (EveVisitShift(WeekdayOf(st, year, m, d)) == 1)
                line(before, year, m, d - 1, suffix);
            else
                line(label, year, m, d, suffix);
        };
        const auto rochHodechEve = [&](int m, std::string_view suffix = {}) {
            // TrimEnd strips the padding that MonthName may carry, so the name fits inside the
            // label.
            const std::string next = TrimEnd(MonthName(year, NextMonth(year, m)));
            eve("Veille de Roch-Hodech " + next, "Avant-veille de Roch-Hodech " + next, m, 29, suffix);
        };
        // The eve of Roch-Hachana is 29 Eloul of the previous year. Year 1 has no previous year,
        // so that line is left out.
        if (year > 1) line("Veille de Roch-Hachana " + std::to_string(year), year - 1, kEloul, 29);
        line("Veille de Kippour", year, kTichri, 9);
        line("Veille de Soukot", year, kTichri, 14);
        rochHodechEve(kTichri);
        rochHodechEve(kHechvan);
        eve("Veille de 'Hanouka", "Avant-veille de 'Hanouka", kKislev, 24);
        rochHodechEve(kKislev, " Pas de visite au cimetière");
        line("Jeûne du 10 Tévet", year, kTevet, 10);
        rochHodechEve(kTevet);
        rochHodechEve(kChevat);
        const int purim = PurimMonth(year);
        if (purim == kAdarII) rochHodechEve(kAdarI);
        // Unlike the marriages table, weekday 6 keeps the 13th here, so only a 0 result, never
        // returned for the visits table, would drop the line.
        if (const int d = EstherFastDay(WeekdayOf(st, year, purim, 13), EstherTable::Visits))
            line("Jeûne d'Esther", year, purim, d);
        rochHodechEve(purim);
        lines.push_back(p + "Tout le mois de Nissan pas de visite au cimetière");
        rochHodechEve(kNissan);
        rochHodechEve(kIyar);
        eve("Veille de Chavou'ot", "Avant-veille de Chavou'ot", kSivan, 5);
        rochHodechEve(kSivan);
        line("Jeûne du 17 Tamouz", year, kTamouz, PostponedFastDay(17, WeekdayOf(st, year, kTamouz, 17)));
        rochHodechEve(kTamouz);
        line("Jeûne du 9 Av", year, kAv, PostponedFastDay(9, WeekdayOf(st, year, kAv, 9)));
        rochHodechEve(kAv);
    });
}

// The text is the same for every year range. It is added as one block under startHebrewYear, and
// lastYear is set to that year, without any calendar state.
AlmanacTable BuildForbiddenVisits(const AlmanacInputs& in, const AlmanacOptions& o, AlmanacContext&) {
    static constexpr std::string_view kText[] = {
        "",
        "Tous les Chabbatot.",
        "Les jours de fête tels que Soukot, Pessah et Chavou'ot.",
        "les jours de Roch-Hodech, 'Hanouka, Pourim et ‘Hol Hamoed.",
        "Tous le mois de Nissan, sauf s'il y a nécessité tel que pour le septième jour",
        "ou le trentième jour de deuil ou pour le Yahrzeit (l'anniversaire du décès).",
        "",
        "Si le septième jour de deuil tombe à Roch-Hodech, 'Hanouka ou Pourim,",
        "on se rendra au cimetière à l'issue de la fête afin de ne pas s'attrister et d'en venir à pleurer.",
        "On ne rendra pas avant la fête, car il et interdit à l'endeuillé de quitter son lieu de séjour.",
        "",
        "Mais si le trentième jour ou celui de l'anniversaire de l'année tombe à Roch-Hodech, 'Hanouka ou à Pourim,",
        "la visite au cimetière se fera la veille ou le lendemain de la fête.",
        "(Yalkout Yosseph - Bikour 'Holim Véavélout, ch.21.)"};
    AlmanacTable t;
    t.computed = true;
    t.lines = Heading(AlmanacTableKind::ForbiddenVisits, in, o);
    std::vector<std::string> lines;
    // Every entry gets the line prefix, the empty ones included, so the blank lines keep the
    // indent.
    for (std::string_view l : kText) lines.push_back(std::string(kLinePrefix) + std::string(l));
    AddYear(t, o, in.startHebrewYear, std::move(lines));
    t.lastYear = in.startHebrewYear;
    return t;
}

}  // namespace almavor
