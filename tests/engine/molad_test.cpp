/*
 * Tests the molad, tekufa, cycle and year-type functions, which all work on a shared
 * CalendarState. MonthMolad fills `st.moladRecords` and returns a reference into it, and
 * YearTekufot fills `st.tekufaRecords`. Several tests check that these calls leave the state's
 * current date untouched. Others cross-check each molad record against CivilToHebrew and
 * HebrewToCivil over every year up to kLastHebrewYear.
 */
#include "molad.h"

#include <gtest/gtest.h>

#include <set>

#include "calendar_state.h"
#include "hebrew_calendar.h"
#include "hebrew_letters.h"

namespace almavor {
namespace {

TEST(MonthMolad, TichriOfYearOneInCivilClockTime) {
    CalendarState st;
    const MoladRecord& r = MonthMolad(st, 1, 1);
    EXPECT_EQ(r.weekday, 1);  // Sunday 23 h 11 min 6 p, six hours before Monday 5 h 204 p
    EXPECT_EQ(r.timeText, "23h11m6hl");
    // The raw part count is kept alongside the formatted text, so later expectations can do
    // arithmetic on lunations.
    EXPECT_EQ(r.parts, kMoladTichriYear1);
    // Its day is the eve of 1 Tichri 1, the last day of year 0.
    EXPECT_EQ(r.hebrewYear, 0);
    EXPECT_EQ(r.hebrewMonth, kEloul);
    EXPECT_EQ(r.hebrewDay, 29);
    EXPECT_EQ(r.civilYear, -3760);
    EXPECT_EQ(r.civilMonth, 10);
    EXPECT_EQ(r.civilDay, 6);
    // The Table format pads each field to a fixed width and appends a bracketed figure, unlike the
    // compact default.
    EXPECT_EQ(MonthMolad(st, 1, 1, MoladTextFormat::Table).timeText, "23h 11mn  6hl (20s)");
}

TEST(MonthMolad, CommonYearHasNoAdarIIAndNissanIsSeventh) {
    CalendarState st;
    HebrewToCivil(st, 5700, 3, 3);
    // A month the year lacks yields an empty text and a record whose weekday is 0; later loops use
    // that 0 as the skip marker.
    EXPECT_TRUE(MonthMolad(st, kAdarII, 5785).timeText.empty());
    EXPECT_EQ(st.moladRecords[kAdarII].weekday, 0);
    const MoladRecord& nissan = MonthMolad(st, kNissan, 5785);
    // The `st.moladTichri` terms cancel (+0 lunations, then minus itself), so the expectation
    // reduces to the Tichri 5785 molad plus six lunations.
    EXPECT_EQ(nissan.parts, st.moladTichri + 0 * kLunation + 6 * kLunation - st.moladTichri + MonthMolad(st, 1, 5785).parts);
    EXPECT_EQ(st.moladRecords[kNissan].timeText, "7h46m1hl");
    EXPECT_EQ(st.moladRecords[kNissan].civilDay, 29);  // Shabbat 29 March 2025, 29 Adar
    // The molad falls on 29 Adar, so its own day lies in the month before Nissan; in a common year
    // that month is reported as kAdarI.
    EXPECT_EQ(st.moladRecords[kNissan].hebrewMonth, kAdarI);
    // The current date is kept.
    EXPECT_EQ(st.hebrewYear, 5700);
    EXPECT_EQ(st.hebrewMonth, 3);
    EXPECT_EQ(st.hebrewDay, 3);
}

TEST(MonthMolad, Slot14IsTichriOfTheNextYear) {
    CalendarState st;
    // Slot 14 runs past the last month and lands on the next year's Tichri. Its day still belongs
    // to 5785, because the molad precedes 1 Tichri 5786.
    const MoladRecord next = MonthMolad(st, 14, 5785);
    const MoladRecord tichri = MonthMolad(st, 1, 5786);
    EXPECT_EQ(next.timeText, tichri.timeText);
    EXPECT_EQ(next.civilDay, tichri.civilDay);
    EXPECT_EQ(next.hebrewMonth, kEloul);
    EXPECT_EQ(next.hebrewYear, 5785);
}

TEST(MonthMolad, MoladDayIsAtMostThreeDaysBeforeTheMonth) {
    CalendarState st, first;
    int worst = 0;
    for (std::int32_t y = 1; y <= kLastHebrewYear; y += 1) {
        const bool leap = st.monthsInYear == 13;
        (void)leap;
        for (int slot = 1; slot <= 13; ++slot) {
            const MoladRecord& r = MonthMolad(st, slot, y);
            if (r.weekday == 0) continue;  // Adar II of a common year
            // `first` holds 1 of the same month, so both weekdays can be compared.
            HebrewToCivil(first, y, slot, 1);
            CalendarState day;
            // Converting the molad's civil date back must reproduce the Hebrew date and weekday
            // stored in the record.
            CivilToHebrew(day, r.civilYear, r.civilMonth, r.civilDay);
            ASSERT_EQ(day.hebrewYear, r.hebrewYear);
            ASSERT_EQ(day.hebrewMonth, r.hebrewMonth);
            ASSERT_EQ(day.hebrewDay, r.hebrewDay);
            ASSERT_EQ(day.weekday, r.weekday) << y << " " << slot;
            // Days between the molad day and the first of the month.
            int gap = (first.weekday - r.weekday + 7) % 7;
            ASSERT_LE(gap, 3) << y << " " << slot;
            worst = std::max(worst, gap);
        }
    }
    // The bound of 3 is actually reached, not merely respected.
    EXPECT_EQ(worst, 3);
}

TEST(Tekufot, YearOf5785) {
    CalendarState st;
    HebrewToCivil(st, 5785, 5, 10);
    YearTekufot(st);
    struct Expected { int hd, hm, cd, cm, cy; double hours; const char* weekday; };
    // Entry 0 is left empty because tekufa records are indexed 1 to 4.
    const Expected expected[5] = {{},
                                  {5, kTichri, 7, 10, 2024, 3.0, "Lundi    "},
                                  {6, kTevet, 6, 1, 2025, 10.5, "Lundi    "},
                                  {9, kNissan, 7, 4, 2025, 18.0, "Lundi    "},
                                  {12, kTamouz, 8, 7, 2025, 1.5, "Mardi    "}};
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        const TekufaRecord& t = st.tekufaRecords[i];
        EXPECT_EQ(t.hebrewDay, expected[i].hd);
        EXPECT_EQ(t.hebrewMonth, expected[i].hm);
        EXPECT_EQ(t.civilDay, expected[i].cd);
        EXPECT_EQ(t.civilMonth, expected[i].cm);
        EXPECT_EQ(t.civilYear, expected[i].cy);
        EXPECT_DOUBLE_EQ(t.hours, expected[i].hours);
        EXPECT_EQ(t.weekdayName, expected[i].weekday);
    }
    EXPECT_EQ(st.hebrewMonth, 5);  // date kept
    EXPECT_EQ(st.hebrewDay, 10);
    // Tekufa returns a single season by index, so index 2 matches the Tevet entry above.
    const TekufaRecord one = Tekufa(st, 5785, 2);
    EXPECT_EQ(one.civilDay, 6);
    EXPECT_EQ(one.civilMonth, 1);
}

TEST(Tekufot, NissanHourCyclesThroughFourHours) {
    // The Nissan hour advances 6 hours a year and returns to 0 every 4 years, as 5769 and 5773
    // show.
    EXPECT_EQ(TekufaNissanHour(5769), 0);
    EXPECT_EQ(TekufaNissanHour(5770), 6);
    EXPECT_EQ(TekufaNissanHour(5771), 12);
    EXPECT_EQ(TekufaNissanHour(5772), 18);
    EXPECT_EQ(TekufaNissanHour(5773), 0);
}

TEST(Tekufot, FirstYearAndBirkatHahama) {
    CalendarState st;
    // Year 1: the Nissan tekufa at the start of a Wednesday, 26 March -3759 (Julian).
    HebrewToCivil(st, 1, 1, 1);
    // TekufatNissan reports hour 0 on Wednesday. The same instant in YearTekufot appears as
    // Tuesday 18:00, six hours earlier, like the civil shift in the first test.
    const TekufaRecord& eve = TekufatNissan(st);
    EXPECT_DOUBLE_EQ(eve.hours, 0.0);
    EXPECT_EQ(eve.weekday, 4);
    EXPECT_EQ(eve.civilDay, 26);
    EXPECT_EQ(eve.civilMonth, 3);
    EXPECT_EQ(eve.civilYear, -3759);
    EXPECT_EQ(eve.hebrewDay, 22);
    EXPECT_EQ(eve.hebrewMonth, kAdarI);
    // In civil time it is Tuesday 25 March at 18:00.
    YearTekufot(st);
    EXPECT_EQ(st.tekufaRecords[3].civilDay, 25);
    EXPECT_DOUBLE_EQ(st.tekufaRecords[3].hours, 18.0);
    EXPECT_EQ(st.tekufaRecords[3].weekdayName, "Mardi    ");
}

TEST(Cycles, PositionsOfAYear) {
    // 5785 = 304·19 + 9 gives year 9 of cycle 305, and 5785 = 206·28 + 17 gives year 17 of cycle
    // 207. 5782 is a multiple of 7, so it is reported as year 7 rather than 0.
    const YearCycles c = CyclesOf(5785);
    EXPECT_EQ(c.lunarYear, 9);
    EXPECT_EQ(c.lunarCycle, 305);
    EXPECT_EQ(c.solarYear, 17);
    EXPECT_EQ(c.solarCycle, 207);
    EXPECT_EQ(c.shemitaYear, 3);
    EXPECT_EQ(CyclesOf(5782).shemitaYear, 7);
    EXPECT_EQ(CyclesOf(5783).shemitaYear, 1);
}

TEST(YearTypeTexts, LinesOfSeveralYears) {
    struct Case {
        std::int32_t year;
        const char* typeLine;
        const char* monthsLongLine;
        const char* word;
        const char* code;
        const char* lunar;
        const char* solar;
        const char* birkat;
        const char* shemita;
    };
    const Case cases[] = {
        {5785, "L'année 5785 est du type HA CHA A", "Commune  12 mois : 355 jours", "hfwcp", "ach",
         "9e année du 305e cycle lunaire", "17e année du 207e cycle solaire", "", "3e année du cycle de Chemita"},
        {5777, "L'année 5777 est du type BA 'HA G", "Commune  12 mois : 353 jours", "hfwcp", "gjb",
         "1re année du 305e cycle lunaire", "9e année du 207e cycle solaire", "", "2e année du cycle de Chemita"},
        {5784, "L'année 5784 est du type ZA 'HA G", "Embolismique  13 mois : 383 jours", "trbwum", "gjz",
         "8e année du 305e cycle lunaire", "16e année du 207e cycle solaire", "", "2e année du cycle de Chemita"},
        {5782, "L'année 5782 est du type GA KA Z", "Embolismique  13 mois : 384 jours", "trbwum", "zkg",
         "6e année du 305e cycle lunaire", "14e année du 207e cycle solaire", "", "Année de Chemita"},
        {5769, "L'année 5769 est du type GA KA H", "Commune  12 mois : 354 jours", "hfwcp", "hkg",
         "12e année du 304e cycle lunaire", "1re année du 207e cycle solaire",
         "Bircat HA'HAMA : Mercredi 8 Avril 2009", "1re année du cycle de Chemita"},
    };
    CalendarState st;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        // CivilToHebrew sets up a full state first; only hebrewYear is then overwritten to choose
        // the year under test.
        CivilToHebrew(st, 2000, 1, 1);
        st.hebrewYear = c.year;
        const YearTypeLines lines = YearTypeTexts(st);
        EXPECT_EQ(lines.typeLine, c.typeLine);
        EXPECT_EQ(lines.monthsLongLine, c.monthsLongLine);
        EXPECT_EQ(lines.hebrewYearWord, c.word);
        EXPECT_EQ(lines.hebrewTypeCode, c.code);
        EXPECT_EQ(lines.lunarCycleLine, c.lunar);
        EXPECT_EQ(lines.solarCycleLine, c.solar);
        EXPECT_EQ(lines.birkatHahamaLine, c.birkat);
        EXPECT_EQ(lines.shemitaLine, c.shemita);
        EXPECT_EQ(st.civilYear, 2000);  // the current date is kept
    }
    // monthsLine is the short form, without the Commune/Embolismique prefix that monthsLongLine
    // carries.
    st.hebrewYear = 5784;
    EXPECT_EQ(YearTypeTexts(st).monthsLine, "13 mois : 383 jours");
}

TEST(HebrewLetters, LatinKeysToLogicalOrder) {
    EXPECT_EQ(LatinKeyedToHebrew("hfwcp"), "פשוטה");
    EXPECT_EQ(LatinKeyedToHebrew("trbwum"), "מעוברת");
    EXPECT_EQ(LatinKeyedToHebrew("ach"), "השא");
    EXPECT_EQ(LatinKeyedToHebrew("\\wlc 12"), "21 שלום");
}

TEST(CycleSeries, LimitsBelongToTheSeriesBelow) {
    struct Case { int weekday, hour, parts, series; };
    // Each boundary value falls in the lower series: Sunday 5 h 333 p is series 1 while 334 p is
    // series 2. The numbering wraps, so from Saturday 20 h 561 p through Sunday 0 h 408 p the
    // series is 61.
    const Case cases[] = {
        {1, 0, 408, 61}, {1, 0, 409, 1},  {1, 0, 0, 61},    {1, 5, 333, 1},  {1, 5, 334, 2},
        {2, 5, 204, 10}, {7, 20, 560, 60}, {7, 20, 561, 61}, {7, 23, 1079, 61},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.weekday << " " << c.hour << " " << c.parts);
        EXPECT_EQ(SeriesOfMolad(c.weekday, c.hour, c.parts), c.series);
    }
}

TEST(CycleSeries, OfActualCycles) {
    CalendarState st;
    // Year 7 lies in the first 19-year cycle, so the result reports that cycle's first year, 1.
    const SeriesResult first = CycleSeries(st, 7);
    EXPECT_EQ(first.firstYear, 1);
    EXPECT_EQ(first.series, 10);  // molad Monday 5 h 204 p
    // The line gives first year, weekday, hours, parts and series, separated by tabs.
    EXPECT_EQ(first.line, "    1  \t 2\t 5  heures  \t 204 hal   \t10");
    // Series 1 first occurs in the cycle that starts in year 191.
    std::int32_t firstOfSeries1 = 0;
    std::set<int> seen;
    // Stepping by 19 from year 1 visits only the first year of each cycle; the set then confirms
    // that series range from 1 to 61.
    for (std::int32_t y = 1; y <= kLastHebrewYear; y += 19) {
        const int s = CycleSeries(st, y).series;
        seen.insert(s);
        if (s == 1 && firstOfSeries1 == 0) firstOfSeries1 = y;
    }
    EXPECT_EQ(firstOfSeries1, 191);
    EXPECT_EQ(*seen.begin(), 1);
    EXPECT_EQ(*seen.rbegin(), 61);
}

}  // namespace
}  // namespace almavor
