/*
 * Checks the calendar row built for one Hebrew date. The fixture converts the date into a civil
 * CalendarState, then runs CalendarDayTimes against a ZmanimContext reset to defaults and a
 * request for one place. The tests read back the tab-separated time columns, the short and long
 * notes, the entry cell, the fast bounds and the numeric times. CalendarDayTimes fills ctx.times
 * during the same call, so expectations are mostly built from ctx.times rather than from fixed
 * clock texts. Request fields changed inside a test stay in force for every later Run call in that
 * test.
 */
#include "calendar_day_times.h"

#include <gtest/gtest.h>

#include "day_times.h"
#include "hebrew_calendar.h"

namespace almavor {
namespace {

// Shared by every test in this file, including the tests in the reopened anonymous namespace
// further down.
class CalendarDay : public ::testing::Test {
protected:
    // Every test starts from the default angles and options. The place is given as text fields in
    // the order the request expects, with summerHours 1 and the filter on.
    void SetUp() override {
        ResetZmanimDefaults(ctx);
        request.place = {"PARIS (75)", "France", "48°52'N", "02°20'E", "1"};
        request.summerHours = 1;
        request.filterOn = true;
    }
    // HebrewToCivil must run first because CalendarDayTimes reads the civil date and weekday from
    // st. st keeps that date afterwards, which is what lets the tests check st.weekday and
    // st.civilDay.
    CalendarDayResult Run(std::int32_t y, int m, int d) {
        HebrewToCivil(st, y, m, d);
        return CalendarDayTimes(st, ctx, request);
    }
    // Keeps only cells closed by a tab: "a\tb\tc" gives {"a","b"} and drops "c", and a text with
    // no tab gives an empty vector. The 14-cell count below therefore counts cells followed by a
    // tab.
    static std::vector<std::string> Columns(const std::string& text) {
        std::vector<std::string> cells;
        std::size_t start = 0, tab;
        while ((tab = text.find('\t', start)) != std::string::npos) {
            cells.push_back(text.substr(start, tab - start));
            start = tab + 1;
        }
        return cells;
    }
    // Calendar columns use a dot between hours and minutes, so hours "21" and minutes "40" give
    // "21.40".
    std::string Dot(const ClockTime& t) const { return t.hoursText + "." + t.minutesText; }
    CalendarState st;
    ZmanimContext ctx;
    CalendarDayRequest request;
};

TEST_F(CalendarDay, OrdinaryFridayAndSaturday) {
    const CalendarDayResult fri = Run(5785, kTamouz, 22);  // Friday 18 July 2025
    // Friday is weekday 6 in st, so any check on the day of the week must use that numbering.
    ASSERT_EQ(st.weekday, 6);
    auto cells = Columns(fri.timeColumns);
    ASSERT_EQ(cells.size(), 14u);
    EXPECT_EQ(cells[10], Dot(ctx.times.shabbatEntry));
    EXPECT_EQ(fri.shortNote, "E.CH:" + cells[10]);
    EXPECT_EQ(fri.longNote, "Allumage Nérot:" + cells[10]);
    EXPECT_EQ(st.civilDay, 18);  // the date is kept

    const CalendarDayResult sat = Run(5785, kTamouz, 23);
    cells = Columns(sat.timeColumns);
    // On the Saturday the entry column holds the placeholder with its leading space, and both
    // notes take cell 13 instead.
    EXPECT_EQ(cells[10], " --.--");
    EXPECT_EQ(sat.shortNote, "S.CH:" + cells[13]);
    EXPECT_EQ(sat.longNote, ">>> Sortie Chab:" + cells[13]);
    // rfind(prefix, 0) can only match at position 0, so this is a starts-with check on the header.
    EXPECT_EQ(CalendarTimesHeader().rfind("\t1.   Aube\t2.   Début\t", 0), 0u);
}

TEST_F(CalendarDay, RochHachanaOnAWeekday) {
    // dayLine is padded with spaces around a "-- --" marker. The test then finds the Roch-Hachana
    // text both on its own in roshHashanaNote and written into notedLine.
    request.dayLine = std::string(60, ' ') + "-- --" + std::string(20, ' ');
    const CalendarDayResult rh = Run(5786, kTichri, 1);  // Tuesday 23 September 2025
    const auto cells = Columns(rh.timeColumns);
    EXPECT_EQ(cells[10], cells[13]);  // the entry cell shows the exit of the day
    EXPECT_EQ(rh.shortNote, "E.2e RH:" + Dot(ctx.times[DayTimeKey::TSECHEMA]));
    EXPECT_EQ(rh.roshHashanaNote.rfind("Hier E.RH ", 0), 0u) << rh.roshHashanaNote;
    EXPECT_NE(rh.notedLine.find("-- Hier E.RH "), std::string::npos) << rh.notedLine;
}

TEST_F(CalendarDay, EntryChoices) {
    request.entryChoice = kEntryPlagPlus15;
    request.mobileKind = true;
    const CalendarDayResult fri = Run(5785, kTamouz, 22);
    const std::string plag = Dot(ctx.times[DayTimeKey::P]);
    // If P reads "20" and "17", plagMinutes is 20*60+17 = 1217, later is 1232, and expected
    // becomes "20.17/20.32". A minute count under 10 gets a leading zero, so 1205 would give
    // "20.05".
    const int plagMinutes = std::stoi(ctx.times[DayTimeKey::P].hoursText) * 60 + std::stoi(ctx.times[DayTimeKey::P].minutesText);
    const int later = plagMinutes + 15;  // the entry is far more than 15 minutes after plag in July
    const std::string expected = plag + "/" + std::to_string(later / 60) + "." + (later % 60 < 10 ? "0" : "") +
                                 std::to_string(later % 60);
    EXPECT_EQ(fri.entryCell, expected);
    EXPECT_EQ(Columns(fri.timeColumns)[10], expected);

    // entryChoice stays set across the next two Run calls. The summer Friday shows the limit text,
    // while the winter Friday keeps the computed entry.
    request.entryChoice = kEntryLimit2030;
    EXPECT_EQ(Run(5785, kTamouz, 22).entryCell, "20.30");  // entry after 21h in July
    const CalendarDayResult winter = Run(5785, kTevet, 16);  // a winter Friday stays
    EXPECT_EQ(winter.entryCell, Dot(ctx.times.shabbatEntry));
    request.entryChoice = kEntryDefault;
    const CalendarDayResult plain = Run(5785, kTamouz, 22);
    EXPECT_EQ(plain.entryCell, Dot(ctx.times.shabbatEntry));
}

TEST_F(CalendarDay, FastTextsInTheDayLine) {
    // 54 'x', one space, then 40 dots. The fast text written at column 55 lands on the dots, and
    // recordTail is a tab followed by whatever the line holds from column 88 on.
    request.dayLine = std::string(54, 'x') + " " + std::string(40, '.');
    request.feastName = "Jeûne 17 Tamouz";
    const CalendarDayResult fast = Run(5785, kTamouz, 18);  // the fast moved to Sunday 18 Tamouz
    const std::string text = "D:" + Dot(ctx.times[DayTimeKey::A]) + "  F:" + Dot(ctx.times[DayTimeKey::TSE]);
    // Only the written text's length is compared. The notedLine form has no space after "D:" and
    // "F:", while fastNote has one.
    EXPECT_EQ(fast.notedLine.substr(55, text.size()), text);
    EXPECT_EQ(fast.fastNote, "D: " + Dot(ctx.times[DayTimeKey::A]) + "  F: " + Dot(ctx.times[DayTimeKey::TSE]));
    EXPECT_EQ(fast.recordTail, "\t" + fast.notedLine.substr(88));
}

}  // namespace
}  // namespace almavor

namespace almavor {
namespace {

// One rule gives the evenings candles are lit and their time.
TEST_F(CalendarDay, CandlesAreLitOnTheEveningsOfTheRule) {
    // Each case names a date, the note code expected when candles are lit, and which context time
    // the note's text must match.
    struct Case {
        const char* label;
        std::int32_t year;
        int month, day;
        const char* code;  // of the candle note; nullptr: no candles
        // Entry is ctx.times.shabbatEntry, Exit is SOR and ShemaNight is TSECHEMA.
        enum Time { Entry, Exit, ShemaNight } time;
    };
    const Case cases[] = {
        {"ordinary Friday", 5785, kTamouz, 22, "E.CH:", Case::Entry},
        {"ordinary Chabbat", 5785, kTamouz, 23, nullptr, Case::Exit},
        {"weekday", 5785, kTamouz, 20, nullptr, Case::Exit},
        {"eve of Pessa'h, Wednesday", 5787, kNissan, 14, "E.YT:", Case::Entry},
        {"second night of Pessa'h after nightfall", 5787, kNissan, 15, "E.YT:", Case::ShemaNight},
        {"Chabbat after the second day", 5787, kNissan, 16, "E.CH:", Case::Entry},
        {"feast after the exit of Chabbat", 5785, kNissan, 14, "S.CH E.YT:", Case::Exit},
        {"second night of Roch-Hachana", 5786, kTichri, 1, "E.2e RH:", Case::ShemaNight},
        {"end of Kippour", 5786, kTichri, 10, nullptr, Case::Exit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const CalendarDayResult r = Run(c.year, c.month, c.day);
        const EntryExitNote* lit = CandleLighting(r);
        if (!c.code) {
            // The streamed lit->code is evaluated only when the expectation fails, that is only
            // when lit is not null.
            EXPECT_EQ(lit, nullptr) << lit->code;
            continue;
        }
        ASSERT_NE(lit, nullptr);
        EXPECT_EQ(lit->code, c.code);
        const ClockTime& expected = c.time == Case::Entry ? ctx.times.shabbatEntry
                                    : c.time == Case::Exit ? ctx.times[DayTimeKey::SOR]
                                                           : ctx.times[DayTimeKey::TSECHEMA];
        // For Entry cases the note's text is not compared with shabbatEntry; only its code and the
        // agreement of its minutes with its text are checked.
        if (c.time != Case::Entry) {
            EXPECT_EQ(lit->time.text, Dot(expected));
        }
        // minutes must equal hours*60 plus minutes parsed around the dot, so "21.58" must carry
        // 21*60+58 = 1318.
        EXPECT_EQ(lit->time.minutes, std::stoi(lit->time.text.substr(0, lit->time.text.find('.'))) * 60 +
                                         std::stoi(lit->time.text.substr(lit->time.text.find('.') + 1)));
    }
}

TEST_F(CalendarDay, TimesAsNumbersBesideTheirTexts) {
    const CalendarDayResult fri = Run(5785, kTamouz, 22);
    for (const CalendarTime& t : fri.times) {
        ASSERT_TRUE(t.HasTime()) << t.text;
        // Hours have no leading zero and minutes have one under 10: 545 minutes gives h 9, m 5 and
        // the text "9.05".
        const int h = t.minutes / 60, m = t.minutes % 60;
        EXPECT_EQ(t.text, std::to_string(h) + "." + (m < 10 ? "0" : "") + std::to_string(m));
    }
    const CalendarDayResult sat = Run(5785, kTamouz, 23);
    // On the Saturday the entry column holds only the placeholder, and HasTime reports that no
    // time is behind it.
    EXPECT_EQ(sat.times[kCalendarEntryColumn].text, " --.--");
    EXPECT_FALSE(sat.times[kCalendarEntryColumn].HasTime());
    // A fast from dawn to nightfall, and 9 Av from the sunset before.
    request.feastName = "Jeûne 17 Tamouz";
    // With the fast named in feastName, the start follows the A time and the end the TSE time,
    // both as minutes.
    const CalendarDayResult fast = Run(5785, kTamouz, 18);
    EXPECT_EQ(fast.fastStart.minutes, ClockMinutes(ctx.times[DayTimeKey::A]));
    EXPECT_EQ(fast.fastEnd.minutes, ClockMinutes(ctx.times[DayTimeKey::TSE]));
    // The name is cleared so that the eve of the Av case below is chosen by its date alone. Its
    // start follows the C time and it has no end time.
    request.feastName.clear();
    const CalendarDayResult eve = Run(5785, kAv, 8);  // Monday 4 August 2025
    EXPECT_EQ(eve.fastStart.minutes, ClockMinutes(ctx.times[DayTimeKey::C]));
    EXPECT_FALSE(eve.fastEnd.HasTime());
}

}  // namespace
}  // namespace almavor
