#include "panel_logic.h"

#include <gtest/gtest.h>

#include "day_times.h"
#include "hebrew_calendar.h"

namespace almavor {
namespace {

struct Day {
    CalendarState st;
    ZmanimContext ctx;
    FeastDayInfo feast;
};

Day At(std::int32_t y, int m, int d, bool diaspora = true) {
    Day day;
    day.st.diasporaMode = diaspora;
    HebrewToCivil(day.st, y, m, d);
    ResetZmanimDefaults(day.ctx);
    ComputeDayTimes(day.ctx, day.st.weekday, day.st.civilDay, day.st.civilMonth, true, 0, "Or Méïr", "1", "02°20'E",
                    "48°52'N", day.st.civilYear);
    day.feast = FeastDayLabel(day.st, day.ctx.times);
    return day;
}

TEST(PanelTexts, MoonWordsDatesAndClock) {
    EXPECT_EQ(MoonWord(16), "Lune décroissante");
    EXPECT_EQ(MoonWord(15), "Peine lune");
    EXPECT_EQ(MoonWord(1), "Lune invisible");
    EXPECT_EQ(MoonWord(30), "Lune invisible");
    EXPECT_EQ(MoonWord(7), "Lune croissante");
    CalendarState st;
    CivilToHebrew(st, 2026, 12, 14);
    EXPECT_EQ(CivilDateText(st), "Lundi    14  Décembre 2026");
    EXPECT_EQ(HebrewDateText(st), "Lundi    04  Tevet 5787");
    EXPECT_EQ(ClockWithHalakim(12, 5, 0), "12 h 05 mn 00 sec = 12 h 90,0 halakim ");
    EXPECT_EQ(ClockWithHalakim(12, 5, 7), "12 h 05 mn 07 sec = 12 h 92,1 halakim ");
}

TEST(PanelTexts, ChabbatLineKeepsOneSetOfTimes) {
    ClockTime entry, exit;
    entry.hoursText = "16";
    entry.minutesText = "43";
    exit.hoursText = "17";
    exit.minutesText = "59";
    const std::string once = ChabbatLineWithTimes("Chabbat prochain  : 20/12", entry, exit, true);
    EXPECT_EQ(once, "Chabbat prochain  : 20/12 Ent: 16.43  Sor: 17.59");
    EXPECT_EQ(ChabbatLineWithTimes(once, entry, exit, true), once);
    EXPECT_EQ(ChabbatLineWithTimes(once, entry, exit, false), "Chabbat prochain  : 20/12");
}

TEST(PanelTexts, SummerTimeOfTheDate) {
    SummerTimeDates dates;
    dates.startMonth = "3";
    dates.startDay = "30";
    dates.endMonth = "10";
    dates.endDay = "26";
    dates.endKind = "0";
    EXPECT_EQ(DecideSummerTime(dates, true, 1, 7, 0).summerOffset, 1);
    EXPECT_EQ(DecideSummerTime(dates, true, 26, 10, 1).summerOffset, 0);
    const SummerDecision none = DecideSummerTime(SummerTimeDates{}, false, 1, 7, 1);
    EXPECT_EQ(none.summerOffset, 1);  // what the user typed
    EXPECT_EQ(none.hint.rfind("Il n'existe pas de fichier", 0), 0u);
}

TEST(PanelTexts, TimesTableRowsAndColours) {
    Day friday = At(5785, kHechvan, 14);
    TimesTable t = BuildTimesTable(friday.st, friday.ctx.times, friday.feast, 1, 0);
    ASSERT_EQ(t.rows.size(), 17u);
    EXPECT_EQ(t.rows[2].text.rfind("  Lever du soleil : Nets    : ", 0), 0u) << t.rows[2].text;
    EXPECT_EQ(t.rows[11].text, "  Entrée de Chabbat         : " + friday.ctx.times.shabbatEntry.hoursText + "." +
                                   friday.ctx.times.shabbatEntry.minutesText);
    EXPECT_EQ(t.rows[15].text, "  Sortie du Chabbat         : --.--");
    EXPECT_EQ(t.colour, RowColour::Eve);  // "Veille de Chabbat"

    Day saturday = At(5785, kHechvan, 15);
    t = BuildTimesTable(saturday.st, saturday.ctx.times, saturday.feast, 1, 0);
    EXPECT_EQ(t.rows[15].text.rfind("  Sortie de Chabbat         : ", 0), 0u);
    EXPECT_EQ(t.colour, RowColour::Chabbat);

    Day fast = At(5785, kTevet, 10);  // a Friday fast
    t = BuildTimesTable(fast.st, fast.ctx.times, fast.feast, 1, 0);
    EXPECT_EQ(t.colour, RowColour::Fast);
    Day tuesday = At(5785, kHechvan, 11);
    t = BuildTimesTable(tuesday.st, tuesday.ctx.times, tuesday.feast, 1, 0);
    EXPECT_EQ(t.colour, RowColour::Ordinary);
    EXPECT_EQ(t.feastLabel, "");
    Day kippour = At(5786, kTichri, 10);  // a Thursday
    t = BuildTimesTable(kippour.st, kippour.ctx.times, kippour.feast, 1, 0);
    EXPECT_EQ(t.colour, RowColour::EndsToday);
    EXPECT_EQ(t.rows[15].text.rfind("  Sortie de Kippour ", 0), 0u) << t.rows[15].text;
}

TEST(PanelTexts, NextMomentAcrossTheDay) {
    Day tuesday = At(5785, kHechvan, 11);
    const TimesTable t = BuildTimesTable(tuesday.st, tuesday.ctx.times, tuesday.feast, 1, 0);
    NextMoment n = FindNextMoment(t, 0.5);
    EXPECT_EQ(n.row, 0);  // dawn
    n = FindNextMoment(t, t.rows[10].clockHours + 0.001);  // just after plag: no entry, the second plag
    EXPECT_EQ(t.rows[n.row].label, "2e Plag Hamin'ha");
    EXPECT_NE(n.text.find(" dans :  0h "), std::string::npos) << n.text;
    n = FindNextMoment(t, 23.9);
    EXPECT_EQ(n.row, -1);
    EXPECT_NE(n.text.find("depuis"), std::string::npos);
    const std::vector<std::string> hours = SeasonalHourLines(tuesday.ctx.times);
    EXPECT_EQ(hours.size(), 6u);
    EXPECT_EQ(hours[0].rfind("Heure saison.Lever/Coucher", 0), 0u);
}

}  // namespace
}  // namespace almavor
