/*
 * Tests that the feast-day labels and the entry/exit filter agree with days computed at Paris.
 * Each test builds a Day with At: it converts a Hebrew date to a civil one, resets the engine
 * defaults and computes that day's times. The calendar state and times then go to FeastDayLabel or
 * EntryExitFilter, and the test checks the French text or the flags. Expected strings are built
 * from times read back from the same computed day, so they follow the engine rather than fixed
 * clock values.
 */
#include "entry_exit.h"

#include <gtest/gtest.h>

#include "day_times.h"
#include "hebrew_calendar.h"

namespace almavor {
namespace {

// The times of a day at Paris for the Hebrew date, and the state of that date.
struct Day {
    CalendarState st;
    ZmanimContext ctx;
    // Holds true only when ComputeDayTimes reported Computed; a polar latitude leaves it false.
    bool computed = true;
};

// Defaults to the Diaspora and the latitude of Paris; a test passes another latitude to move the
// place north while keeping the longitude.
Day At(std::int32_t year, int month, int day, bool diaspora = true, const char* latitude = "48°52'N") {
    Day d;
    d.st.diasporaMode = diaspora;
    HebrewToCivil(d.st, year, month, day);
    // The defaults are reset before computing, so every day starts from the same options and
    // angles.
    ResetZmanimDefaults(d.ctx);
    const ZmanimResult r = ComputeDayTimes(d.ctx, d.st.weekday, d.st.civilDay, d.st.civilMonth, true, 1, "Or Méïr", "1",
                                           "02°20'E", latitude, d.st.civilYear);
    // The outcome is stored rather than asserted, so a test that expects no computed times can
    // still build the day and check its label.
    d.computed = r.outcome == ZmanimOutcome::Computed;
    return d;
}

// Formats a time the way the labels print it: hoursText "17" and minutesText "42" give "17h 42".
std::string Hm(const ClockTime& t) { return t.hoursText + "h " + t.minutesText; }

TEST(FeastDayLabel, OrdinaryShabbatAndFriday) {
    Day sat = At(5785, kHechvan, 15);
    ASSERT_EQ(sat.st.weekday, 7);
    // The exit comes from the SOR entry of the same day, so the label must quote the time the
    // engine computed.
    const std::string exit = Hm(sat.ctx.times[DayTimeKey::SOR]);
    FeastDayInfo f = FeastDayLabel(sat.st, sat.ctx.times);
    EXPECT_EQ(f.label, "Aujourd'hui Chabbat   ==> Sortie de Chabbat : " + exit + " ");
    EXPECT_EQ(f.shortLabel, "Sortie de Chabbat : " + exit + " ");
    EXPECT_TRUE(f.todayFlag && f.saturdayFlag);

    Day fri = At(5785, kHechvan, 14);
    ASSERT_EQ(fri.st.weekday, 6);
    f = FeastDayLabel(fri.st, fri.ctx.times);
    EXPECT_EQ(f.label, "Veille de Chabbat   ==> Entrée de Chabbat : " + Hm(fri.ctx.times.shabbatEntry) + " ");
    EXPECT_EQ(f.shortLabel, "Entrée de Chabbat : " + Hm(fri.ctx.times.shabbatEntry) + " ");
}

TEST(FeastDayLabel, FastsFeastsAndTheirShabbatot) {
    struct Case {
        const char* label;
        std::int32_t year;
        int month, day;
        bool diaspora;
        std::vector<std::string> contains;
        std::vector<std::string> absent;
    };
    // Each case checks substrings rather than the whole label: contains lists pieces that must
    // appear, and absent lists pieces that must not, such as a Jeûne announced for today when the
    // fast has been moved.
    const Case cases[] = {
        {"9 Av on Shabbat", 5782, kAv, 9, true, {"Veille du jeûne du 9 Av ", " Ce soir début du jeûne du 9 Av : "}, {"Aujourd'hui Jeûne"}},
        {"the fast moved to Sunday", 5782, kAv, 10, true,
         {"Aujourd'hui Jeûne du 9 Av (reporté) ", " fin du jeûne: ", " (Ce jeûne débute la veille au coucher du soleil)"}, {}},
        {"14 Nissan on Shabbat", 5785, kNissan, 14, true, {"Chabbat", "Entrée Pessa'h: "}, {"Jeûne"}},
        {"first-born fast moved to Thursday", 5785, kNissan, 12, true, {"Jeûne des 1er nés (avancé) ", " début du jeûne: "}, {}},
        {"10 Tevet on a Friday", 5785, kTevet, 10, true, {"Jeûne du 10 Tevet ", " début jeûne: ", " fin jeûne: ", "Entrée de Chabbat : "}, {}},
        {"second day of Pessa'h on a Friday", 5783, kNissan, 16, true, {"Entrée Chabbat : "}, {"Sortie"}},
        {"last day of Pessa'h on a Friday in Israel", 5782, kNissan, 21, false, {"YomTov Pessa'h", "Entrée Chabbat : "}, {"Sortie"}},
        {"Chemini Atseret in Israel", 5785, kTichri, 22, false, {"Chemini Atseret et S. Torah", " Sortie de Chemini Atseret et S. Torah: "}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Day d = At(c.year, c.month, c.day, c.diaspora);
        const FeastDayInfo f = FeastDayLabel(d.st, d.ctx.times);
        for (const std::string& part : c.contains) EXPECT_NE(f.label.find(part), std::string::npos) << f.label << " / " << part;
        for (const std::string& part : c.absent) EXPECT_EQ(f.label.find(part), std::string::npos) << f.label << " / " << part;
        // Every label in these cases must stay within 200 characters.
        EXPECT_LE(f.label.size(), 200u);
    }
}

TEST(FeastDayLabel, ShortLabelsAndEntryRow) {
    Day eve = At(5785, kTichri, 9);  // Veille de Kippour, a Friday
    ASSERT_EQ(eve.st.weekday, 6);
    FeastDayInfo f = FeastDayLabel(eve.st, eve.ctx.times);
    const std::string entry = Hm(eve.ctx.times.shabbatEntry);
    EXPECT_EQ(f.label, "Veille de Kippour  Veille de Chabbat   ==> Entrée Chabbat et Kippour : " + entry + " ");
    // The entry row joins hours and minutes with a dot, unlike the "h" that Hm uses for the label.
    EXPECT_EQ(f.entryRowText, "  Entrée de Chabbat Kippour : " + eve.ctx.times.shabbatEntry.hoursText + "." +
                                  eve.ctx.times.shabbatEntry.minutesText);
    Day fast = At(5785, kTevet, 10);
    f = FeastDayLabel(fast.st, fast.ctx.times);
    EXPECT_EQ(f.shortLabel.find("Jeûne du 10 Tevet"), 0u) << f.shortLabel;
    EXPECT_EQ(f.extraLine, "Jeûne du 10 Tevet ");
    Day roshHodech = At(5785, kChevat, 1);
    f = FeastDayLabel(roshHodech.st, roshHodech.ctx.times);
    EXPECT_EQ(f.shortLabel.rfind("Roch Hodeche", 0), 0u) << f.shortLabel;
    Day hanouka = At(5785, kTevet, 2);
    f = FeastDayLabel(hanouka.st, hanouka.ctx.times);
    EXPECT_EQ(f.minorName, "j8 de 'Hanouka ");
    EXPECT_EQ(f.extraLine, "8j de 'Hanouka ");
}

TEST(FeastDayLabel, PolarDayShowsNoTime) {
    Day sat = At(5784, kTamouz, 14, true, "78°13'N");  // Longyearbyen in the midnight sun, a Saturday
    // This is a precondition: the day must fail to compute before the placeholder time is checked.
    ASSERT_FALSE(sat.computed);
    // The computed flag is passed on, so the label prints "--.--" in place of a time.
    const FeastDayInfo f = FeastDayLabel(sat.st, sat.ctx.times, sat.computed);
    EXPECT_NE(f.label.find("Sortie de Chabbat : --.-- "), std::string::npos) << f.label;
}

TEST(EntryExitFilter, WhichTimesAreShown) {
    Day fri = At(5785, kHechvan, 14);
    EntryExitResult r = EntryExitFilter(fri.st, fri.st.weekday, fri.ctx.times, true, false);
    EXPECT_TRUE(r.showEntry);
    EXPECT_FALSE(r.showExit);
    Day sat = At(5785, kHechvan, 15);
    r = EntryExitFilter(sat.st, sat.st.weekday, sat.ctx.times, true, false);
    EXPECT_FALSE(r.showEntry);
    EXPECT_TRUE(r.showExit);
    // On a Shabbat the shabbatEntry slot is expected to hold the same text as the exit time.
    EXPECT_EQ(Hm(sat.ctx.times.shabbatEntry), Hm(sat.ctx.times[DayTimeKey::SOR]));
    Day rh = At(5786, kTichri, 1);  // a Tuesday
    const std::string rhEntry = rh.ctx.times.shabbatEntry.hoursText + "." + rh.ctx.times.shabbatEntry.minutesText;
    r = EntryExitFilter(rh.st, rh.st.weekday, rh.ctx.times, true, false);
    EXPECT_TRUE(r.showEntry && r.showExit);
    // The Rosh Hashana note uses the dotted hours.minutes form of shabbatEntry, prefixed with
    // "Hier E.RH".
    EXPECT_EQ(r.roshHashanaEntryNote, "Hier E.RH " + rhEntry + " ");
    EXPECT_EQ(Hm(rh.ctx.times.shabbatEntry), Hm(rh.ctx.times[DayTimeKey::SOR]));
    Day pessah = At(5783, kNissan, 15);  // a Thursday, in the Diaspora
    ASSERT_EQ(pessah.st.weekday, 5);
    r = EntryExitFilter(pessah.st, pessah.st.weekday, pessah.ctx.times, true, false);
    EXPECT_TRUE(r.showEntry && r.showExit && r.showExitCopy);
    EXPECT_EQ(Hm(pessah.ctx.times.shabbatEntry), Hm(pessah.ctx.times[DayTimeKey::SOR]));
    Day weekday = At(5785, kHechvan, 10);
    // With the last argument true, both times are shown even on an ordinary weekday; with it
    // false, as in the next call, neither is shown.
    r = EntryExitFilter(weekday.st, weekday.st.weekday, weekday.ctx.times, true, true);  // community: everything
    EXPECT_TRUE(r.showEntry && r.showExit);
    r = EntryExitFilter(weekday.st, weekday.st.weekday, weekday.ctx.times, true, false);
    EXPECT_FALSE(r.showEntry || r.showExit);
}

}  // namespace
}  // namespace almavor
