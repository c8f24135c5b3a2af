/*
 * Tests the panel's text builders, time table, next-moment search, date-field entry and idle
 * return against fixed dates. A helper builds a day from a Hebrew date, and its state, computed
 * times and feast info feed BuildTimesTable and FindNextMoment. The entry tests are table-driven:
 * each case sets one field of a shown date and checks the resulting date and whether it is flagged
 * incorrect.
 */
#include "panel_logic.h"

#include <gtest/gtest.h>

#include "day_times.h"
#include "hebrew_calendar.h"

namespace almavor {
namespace {

// One test day: its calendar state, the times computed for it and the feast info derived from
// those times.
struct Day {
    CalendarState st;
    ZmanimContext ctx;
    FeastDayInfo feast;
};

// The calls must run in this order. HebrewToCivil fills the weekday and civil fields that
// ComputeDayTimes reads, and FeastDayLabel reads the times that ComputeDayTimes writes into ctx.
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
    // The boundaries of the moon words: day 15 is full, 16 is already waning, and both 1 and 30
    // count as invisible.
    EXPECT_EQ(MoonWord(16), "Lune décroissante");
    EXPECT_EQ(MoonWord(15), "Pleine lune");
    EXPECT_EQ(MoonWord(1), "Lune invisible");
    EXPECT_EQ(MoonWord(30), "Lune invisible");
    EXPECT_EQ(MoonWord(7), "Lune croissante");
    CalendarState st;
    CivilToHebrew(st, 2026, 12, 14);
    EXPECT_EQ(CivilDateText(st), "Lundi    14  Décembre 2026");
    EXPECT_EQ(HebrewDateText(st), "Lundi    04  Tevet 5787");
    // The halakim column uses 18 per minute. 5 min gives 90,0, and 5 min 7 s gives 90 + 7×18/60 =
    // 92,1.
    EXPECT_EQ(ClockWithHalakim(12, 5, 0), "12 h 05 mn 00 sec = 12 h 90,0 halakim ");
    EXPECT_EQ(ClockWithHalakim(12, 5, 7), "12 h 05 mn 07 sec = 12 h 92,1 halakim ");
}

// Adding the times is idempotent: a line that already ends with them comes back unchanged, and
// passing false strips them back to the bare label.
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

// The window runs from 30 March to 26 October, so 1 July falls inside it. On 26 October, with the
// last argument set to 1, the offset is already 0.
TEST(PanelTexts, SummerTimeOfTheDate) {
    SummerTimeDates dates;
    dates.startMonth = "3";
    dates.startDay = "30";
    dates.endMonth = "10";
    dates.endDay = "26";
    dates.endKind = "0";
    EXPECT_EQ(DecideSummerTime(dates, true, 1, 7, 0).summerOffset, 1);
    EXPECT_EQ(DecideSummerTime(dates, true, 26, 10, 1).summerOffset, 0);
    // With no dates file the typed offset is kept, and the hint explains why.
    const SummerDecision none = DecideSummerTime(SummerTimeDates{}, false, 1, 7, 1);
    EXPECT_EQ(none.summerOffset, 1);  // what the user typed
    EXPECT_EQ(none.hint.rfind("Il n'existe pas de fichier", 0), 0u);
}

// Row 11 holds the Chabbat entry and row 15 the exit. On a Friday the exit is not known yet and
// shows --.--.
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

    // A fast on a Friday takes the Fast colour rather than Eve.
    Day fast = At(5785, kTevet, 10);  // a Friday fast
    t = BuildTimesTable(fast.st, fast.ctx.times, fast.feast, 1, 0);
    EXPECT_EQ(t.colour, RowColour::Fast);
    Day tuesday = At(5785, kHechvan, 11);
    t = BuildTimesTable(tuesday.st, tuesday.ctx.times, tuesday.feast, 1, 0);
    EXPECT_EQ(t.colour, RowColour::Ordinary);
    EXPECT_EQ(t.feastLabel, "");
    // Kippour on a weekday gets EndsToday, and its exit replaces the Chabbat exit in row 15.
    Day kippour = At(5786, kTichri, 10);  // a Thursday
    t = BuildTimesTable(kippour.st, kippour.ctx.times, kippour.feast, 1, 0);
    EXPECT_EQ(t.colour, RowColour::EndsToday);
    EXPECT_EQ(t.rows[15].text.rfind("  Sortie de Kippour ", 0), 0u) << t.rows[15].text;
}

TEST(PanelTexts, NextMomentAcrossTheDay) {
    Day tuesday = At(5785, kHechvan, 11);
    const TimesTable t = BuildTimesTable(tuesday.st, tuesday.ctx.times, tuesday.feast, 1, 0);
    // At 0.5 h the first row, dawn, is still ahead.
    NextMoment n = FindNextMoment(t, 0.5);
    EXPECT_EQ(n.row, 0);  // dawn
    // A Tuesday has no Chabbat entry, so the search skips from the first plag to the second, which
    // is less than an hour away.
    n = FindNextMoment(t, t.rows[10].clockHours + 0.001);  // just after plag: no entry, the second plag
    EXPECT_EQ(t.rows[n.row].label, "2e Plag Hamin'ha");
    EXPECT_NE(n.text.find(" dans :  0h "), std::string::npos) << n.text;
    // When nothing is left in the day, row is -1 and the text counts time since the last moment
    // instead.
    n = FindNextMoment(t, 23.9);
    EXPECT_EQ(n.row, -1);
    EXPECT_NE(n.text.find("depuis"), std::string::npos);
    const std::vector<std::string> hours = SeasonalHourLines(tuesday.ctx.times);
    EXPECT_EQ(hours.size(), 6u);
    EXPECT_EQ(hours[0].rfind("Heure saison.Lever/Coucher", 0), 0u);
}

}  // namespace
}  // namespace almavor

namespace almavor {
namespace {

// In each case, element 1 is the day, 2 the month and 3 the year. Out-of-range values carry into
// the next field, and 1582 skips the ten days between 4 and 15 October.
TEST(PanelEntry, CivilFields) {
    struct Case {
        const char* label;
        CivilDate shown;
        int element, value;
        CivilDate expected;
        bool incorrect;
    };
    const Case cases[] = {
        {"day past the year end", {2025, 12, 31}, 1, 32, {2026, 1, 1}, false},
        {"day before the year start", {2026, 1, 1}, 1, 0, {2025, 12, 31}, false},
        {"4 October 1582 and a day", {1582, 10, 4}, 1, 5, {1582, 10, 15}, false},
        {"15 October 1582 less a day", {1582, 10, 15}, 1, 14, {1582, 10, 4}, false},
        {"month 13", {2025, 12, 5}, 2, 13, {2026, 1, 5}, false},
        {"month 0", {2025, 1, 5}, 2, 0, {2024, 12, 5}, false},
        {"30 February", {2025, 1, 30}, 2, 2, {2025, 2, 30}, true},
        {"year 0 ignored", {2025, 1, 30}, 3, 0, {2025, 1, 30}, false},
        {"year past the last", {2025, 1, 30}, 3, 25000, {21240, 1, 30}, false},
        {"before the first day", {-3760, 10, 7}, 1, 6, {-3760, 10, 7}, false},
        {"down from 31 February", {2025, 2, 31}, 1, 30, {2025, 2, 28}, false},
        {"down from 30 February of a leap year", {2024, 2, 30}, 1, 29, {2024, 2, 29}, false},
        {"up from 31 February", {2025, 2, 31}, 1, 32, {2025, 3, 1}, false},
        {"year -1, the year before 1", {1, 3, 5}, 3, -1, {0, 3, 5}, false},
        {"year -3761, the first of the count", {2025, 11, 12}, 3, -3761, {-3760, 11, 12}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const PanelEntry e = PanelCivilChange(c.shown, c.element, c.value);
        EXPECT_EQ(e.civil, c.expected);
        EXPECT_EQ(e.incorrect, c.incorrect);
    }
    // The entry also carries the Hebrew equivalent of the resulting civil date.
    EXPECT_EQ(PanelCivilChange({2025, 12, 31}, 1, 32).hebrew, (HebrewDate{5786, kTevet, 12}));
}

TEST(PanelEntry, HebrewFields) {
    struct Case {
        const char* label;
        HebrewDate shown;
        int element, value;
        HebrewDate expected;
        bool incorrect;
    };
    const Case cases[] = {
        {"Adar to Nissan in a common year", {5785, kAdarI, 10}, 2, 7, {5785, kNissan, 10}, false},
        {"Nissan to Adar in a common year", {5785, kNissan, 10}, 2, 7, {5785, kAdarI, 10}, false},
        {"Adar II in a leap year", {5784, kAdarI, 10}, 2, 7, {5784, kAdarII, 10}, false},
        {"month 14", {5785, kEloul, 3}, 2, 14, {5786, kTichri, 3}, false},
        {"month -1", {5785, kTichri, 3}, 2, -1, {5784, kEloul, 3}, false},
        {"day 0 of Nissan in a common year", {5785, kNissan, 1}, 1, 0, {5785, kAdarI, 29}, false},
        {"day past Eloul", {5785, kEloul, 29}, 1, 30, {5786, kTichri, 1}, false},
        {"30 Hechvan of a short year", {5784, kTichri, 30}, 2, 2, {5784, kHechvan, 30}, true},
        {"year kept in range", {5785, kTichri, 1}, 3, 26000, {25000, kTichri, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const PanelEntry e = PanelHebrewChange(c.shown, c.element, c.value);
        EXPECT_EQ(e.hebrew, c.expected);
        EXPECT_EQ(e.incorrect, c.incorrect);
    }
}

// Ticks count only after a date change, and each new change restarts the count. The tenth tick
// after the last change returns true and stops the timer.
TEST(IdleReturn, TenMinutesAfterTheLastChange) {
    IdleReturn idle;
    EXPECT_FALSE(IdleTick(idle));  // not running
    UserChangedDate(idle);
    for (int i = 0; i < 7; ++i) EXPECT_FALSE(IdleTick(idle));
    UserChangedDate(idle);  // a new change: ten more minutes
    for (int i = 0; i < 9; ++i) EXPECT_FALSE(IdleTick(idle));
    EXPECT_TRUE(IdleTick(idle));
    EXPECT_FALSE(idle.running);
    // With last at -1, the first call only records the hour, so it returns false.
    int last = -1;
    EXPECT_FALSE(HourChanged(last, 23));
    EXPECT_FALSE(HourChanged(last, 23));
    EXPECT_TRUE(HourChanged(last, 0));  // midnight, whatever second the tick came
}

}  // namespace
}  // namespace almavor
