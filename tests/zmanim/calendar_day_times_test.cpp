#include "calendar_day_times.h"

#include <gtest/gtest.h>

#include "day_times.h"
#include "hebrew_calendar.h"

namespace almavor {
namespace {

class CalendarDay : public ::testing::Test {
protected:
    void SetUp() override {
        ResetZmanimDefaults(ctx);
        request.latitudeText = "48°52'N";
        request.longitudeText = "02°20'E";
        request.gmtText = "1";
        request.summerHours = 1;
        request.filterOn = true;
    }
    CalendarDayResult Run(std::int32_t y, int m, int d) {
        HebrewToCivil(st, y, m, d);
        return CalendarDayTimes(st, ctx, request);
    }
    static std::vector<std::string> Columns(const std::string& text) {
        std::vector<std::string> cells;
        std::size_t start = 0, tab;
        while ((tab = text.find('\t', start)) != std::string::npos) {
            cells.push_back(text.substr(start, tab - start));
            start = tab + 1;
        }
        return cells;
    }
    std::string Dot(const ClockTime& t) const { return t.hoursText + "." + t.minutesText; }
    CalendarState st;
    ZmanimContext ctx;
    CalendarDayRequest request;
};

TEST_F(CalendarDay, OrdinaryFridayAndSaturday) {
    const CalendarDayResult fri = Run(5785, kTamouz, 22);  // Friday 18 July 2025
    ASSERT_EQ(st.weekday, 6);
    auto cells = Columns(fri.timeColumns);
    ASSERT_EQ(cells.size(), 14u);
    EXPECT_EQ(cells[10], Dot(ctx.times.shabbatEntry));
    EXPECT_EQ(fri.shortNote, "E.CH:" + cells[10]);
    EXPECT_EQ(fri.longNote, "Allumage Nérot:" + cells[10]);
    EXPECT_EQ(st.civilDay, 18);  // the date is kept

    const CalendarDayResult sat = Run(5785, kTamouz, 23);
    cells = Columns(sat.timeColumns);
    EXPECT_EQ(cells[10], " --.--");
    EXPECT_EQ(sat.shortNote, "S.CH:" + cells[13]);
    EXPECT_EQ(sat.longNote, ">>> Sortie Chab:" + cells[13]);
    EXPECT_EQ(CalendarTimesHeader().rfind("\t1.   Aube\t2.   Début\t", 0), 0u);
}

TEST_F(CalendarDay, RochHachanaOnAWeekday) {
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
    const int plagMinutes = std::stoi(ctx.times[DayTimeKey::P].hoursText) * 60 + std::stoi(ctx.times[DayTimeKey::P].minutesText);
    const int later = plagMinutes + 15;  // the entry is far more than 15 minutes after plag in July
    const std::string expected = plag + "/" + std::to_string(later / 60) + "." + (later % 60 < 10 ? "0" : "") +
                                 std::to_string(later % 60);
    EXPECT_EQ(fri.entryCell, expected);
    EXPECT_EQ(Columns(fri.timeColumns)[10], expected);

    request.entryChoice = kEntryLimit2030;
    EXPECT_EQ(Run(5785, kTamouz, 22).entryCell, "20.30");  // entry after 21h in July
    const CalendarDayResult winter = Run(5785, kTevet, 16);  // a winter Friday stays
    EXPECT_EQ(winter.entryCell, Dot(ctx.times.shabbatEntry));
    request.entryChoice = kEntryDefault;
    const CalendarDayResult plain = Run(5785, kTamouz, 22);
    EXPECT_EQ(plain.entryCell, Dot(ctx.times.shabbatEntry));
}

TEST_F(CalendarDay, FastTextsInTheDayLine) {
    request.dayLine = std::string(54, 'x') + " " + std::string(40, '.');
    request.feastName = "Jeûne 17 Tamouz";
    const CalendarDayResult fast = Run(5785, kTamouz, 18);  // the fast moved to Sunday 18 Tamouz
    const std::string text = "D:" + Dot(ctx.times[DayTimeKey::A]) + "  F:" + Dot(ctx.times[DayTimeKey::TSE]);
    EXPECT_EQ(fast.notedLine.substr(55, text.size()), text);
    EXPECT_EQ(fast.fastNote, "D: " + Dot(ctx.times[DayTimeKey::A]) + "  F: " + Dot(ctx.times[DayTimeKey::TSE]));
    EXPECT_EQ(fast.recordTail, "\t" + fast.notedLine.substr(88));
}

}  // namespace
}  // namespace almavor
