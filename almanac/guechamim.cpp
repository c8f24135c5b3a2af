// Guéchamim/Tal: the request for rain and the prayer for dew.
#include "almanac.h"
#include "almanac_common.h"
#include "engine_tables.h"
#include "hebrew_calendar.h"
#include "molad.h"

namespace almavor {

using namespace almanac_detail;

namespace {

// The notes shown once before the yearly lines and again at the head of every page.
constexpr std::string_view kIntro[] = {
    "La Chéélat Guéchamim commence toujours dès la veille au soir",
    "du jour indiqué ci-dessous, à la prière de 'Arvit.",
    "Si la Chéélat Guéchamim tombe un Chabbat, elle sera récitée",
    "dès la sortie du Chabbat",
    "Le Tikoune Hatal est récité à partir du matin du 15 Nissan",
    "qui est aussi le 1er jour de Pessa'h"};

// Leaves the Hebrew and civil date of the 60th day from the Tichri tekufa in st.
void RainDay(CalendarState& st, std::int32_t year) {
    // For year 1 the tekufa lies before the calendar's start, so the code takes its Julian day,
    // adds 59 or 60 and walks that many days from 1 Tichri 1. The walk treats civil -3760-10-07 as
    // that start. A difference of zero or less leaves st on 1 Tichri 1.
    if (year == 1) {
        // The tekufa falls before the count: count the days from 1 Tichri 1.
        const TekufaRecord r = TichriTekufaOfYear1(st);
        const std::int64_t day = JulianDayNumber(r.civilYear, r.civilMonth, r.civilDay) + (r.hours >= 18 ? 60 : 59);
        HebrewToCivil(st, 1, kTichri, 1);
        for (std::int64_t n = day - JulianDayNumber(-3760, 10, 7); n > 0; --n) NextHebrewDay(st);
        return;
    }
    // In every other year st starts on the tekufa's own Hebrew date.
    const TekufaRecord r = Tekufa(st, year, 1);
    HebrewToCivil(st, r.hebrewYear, r.hebrewMonth, r.hebrewDay);
    // A tekufa from 18:00 on belongs to the Hebrew day that begins that evening.
    const int days = r.hours >= 18 ? 60 : 59;
    // Example: a tekufa at 20 h counts 60 days, one at 10 h counts 59.
    for (int n = 0; n < days; ++n) NextHebrewDay(st);
}

}  // namespace

// The civil date is read out of st while the StateKeeper is still in scope.
CivilDate DiasporaRainDate(CalendarState& st, std::int32_t hebrewYear) {
    StateKeeper keep(st);
    RainDay(st, hebrewYear);
    return {st.civilYear, st.civilMonth, st.civilDay};
}

// Each year gets two lines. The rain line uses the 60-day count from the tekufa in the Diaspora
// and 7 Hechvan in Israel, and the dew line always uses 15 Nissan. The intro is then put at index
// 4 of t.lines, which requires the heading to have at least four lines. It is also put at the top
// of every page with two more spaces of indent.
AlmanacTable BuildGuechamimTal(const AlmanacInputs& in, const AlmanacOptions& o, AlmanacContext& ctx) {
    CalendarState& st = *ctx.calendar;
    // Five spaces of indent on each yearly line, except in web mode.
    const std::string second = o.webMode ? "" : "     ";
    const auto columns = [&](const CalendarState& s) {
        return Text(weekdayNames[s.weekday], 10) + Text(s.hebrewDay, 3) + Text(MonthName(s.hebrewYear, s.hebrewMonth), 9) +
               Text(s.hebrewYear, 7) + "--->    " + Text(s.civilDay, 3) + Text(civilMonthNames[s.civilMonth], 9) +
               std::to_string(Shown(s.civilYear));
    };
    AlmanacTable t = YearLoop(AlmanacTableKind::GuechamimTal, in, o, [&](std::int32_t year, std::vector<std::string>& lines) {
        if (o.diaspora) {
            RainDay(st, year);
            lines.push_back(second + "Chéélat Guechamim  " + std::to_string(year) + " : " + columns(st));
        } else {
            HebrewToCivil(st, year, kHechvan, 7);
            lines.push_back(second + "Chéélat Guechamim  " + std::to_string(year) + " : " + columns(st));
        }
        HebrewToCivil(st, year, kNissan, 15);
        lines.push_back(second + "Tikoun Hatal       " + std::to_string(year) + " : " + columns(st));
    });
    std::vector<std::string> intro;
    intro.push_back(std::string(kLinePrefix) + (o.diaspora ? "Guéchamim/Tal en Diaspora" : "Guéchamim/Tal en Israël"));
    intro.emplace_back();
    for (std::string_view l : kIntro) intro.push_back(std::string(kLinePrefix) + std::string(l));
    intro.emplace_back();
    t.lines.insert(t.lines.begin() + 4, intro.begin(), intro.end());
    for (AlmanacPage& page : t.pages) {
        std::vector<std::string> head;
        for (const std::string& l : intro) head.push_back("  " + l);
        page.lines.insert(page.lines.begin(), head.begin(), head.end());
    }
    return t;
}

}  // namespace almavor
