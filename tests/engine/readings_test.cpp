/*
 * Tests the weekly-reading and feast-day engine by driving one CalendarState through its steps.
 * HebrewToCivil places the state on a Hebrew date, and ClassifyDay fills entryIndex, noteIndex and
 * specialNote. ReadingOfWeek, always called after ClassifyDay here, adds the week's reading, and
 * LookUpFeastDay returns the table rows and kinds of the day. diasporaMode is set before each
 * conversion, because several expected results differ between the two rules. The tests check whole
 * years of Saturdays, the pair slots set by ReadingYear, and single dates chosen where the rules
 * branch.
 */
#include "readings.h"

#include <gtest/gtest.h>

#include "feast_days.h"
#include "feast_names.h"
#include "hebrew_calendar.h"

namespace almavor {
namespace {

// Readings of every Saturday of a year, as numbers 1..54 (0 for a feast),
// a joined pair written as its first number negated.
std::vector<int> YearReadings(std::int32_t year, bool diaspora) {
    // A fresh state per call, so nothing from an earlier year or rule carries over.
    CalendarState st;
    st.diasporaMode = diaspora;
    // Starts on 1 Tichri and steps one day at a time to the first Saturday, which the engine
    // numbers as weekday 7.
    HebrewToCivil(st, year, kTichri, 1);
    while (st.weekday != 7) NextHebrewDay(st);
    std::vector<int> out;
    // Each pass jumps seven days, so the loop stops on the first Saturday that falls in year + 1;
    // the last value is the year's last Shabbat.
    while (st.hebrewYear == year) {
        // The order matters: ReadingOfWeek reads what ClassifyDay has just set for the day.
        ClassifyDay(st);
        ReadingOfWeek(st);
        // 0 means the Shabbat's entry is a feast rather than a numbered weekly reading.
        int n = ReadingNumber(st.entryIndex);
        // A second reading made only of '*' is empty. The pair test is made while n is still the
        // entry's own number, so an entry numbered 0 is never marked joined.
        const bool joined = n != 0 && st.secondReading.find_first_not_of('*') != std::string::npos;
        // The number is replaced by the reading named in secondReading, looked up among the
        // reading names from kFirstReadingIndex on; in 5785 this turns the 'Hanouka Shabbat into
        // Mikets.
        if (st.entryIndex == kHanoukaIndex)  // the week's reading comes second
            for (int i = kFirstReadingIndex; i < kFeastNameCount; ++i)
                if (kFeastNames[i] == st.secondReading) n = ReadingNumber(i);
        // For example, -27 stands for the readings 27 and 28 read together on one Shabbat.
        out.push_back(joined ? -n : n);
        // Seven single steps always land on the next Saturday.
        for (int i = 0; i < 7; ++i) NextHebrewDay(st);
    }
    return out;
}

TEST(Readings, Year5785InTheDiaspora) {
    // Haazinou, Kippour, Soukot, then Berèchit on 24 Tichri; Mikets on the
    // Shabbat of 'Hanouka; Pessa'h on 21 Nissan; four pairs joined.
    const std::vector<int> expected = {53, 0, 0,  1,  2,  3,  4,  5,   6,  7,  8,   9,   10, 11, 12, 13, 14,
                                       15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25,  0,  26, -27, -29, 31,
                                       -32, 34, 35, 36, 37, 38, 39, 40, 41, -42, 44, 45, 46, 47, 48, 49, 50, 51};
    // The 51 values hold 48 numbered Shabbatot and 3 zeros. The pairs -27, -29, -32 and -42 each
    // cover two readings, so the list runs from 1 to 51 with none left out.
    EXPECT_EQ(YearReadings(5785, true), expected);
}

TEST(Readings, PairSlotsOfYearTypes) {
    // Each case names a year, a rule, and which of the seven pair slots ReadingYear is expected to
    // join.
    struct Case {
        std::int32_t year;
        bool diaspora;
        std::array<bool, 7> joined;  // Vayakhel, Tazria, A'harè, Behar, 'Houkat, Matot, Nitsavim
    };
    const Case cases[] = {
        {5785, true, {false, true, true, true, false, true, false}},
        {5785, false, {false, true, true, true, false, true, false}},
        {5782, true, {false, false, false, false, false, true, false}},  // leap, Tuesday, regular
        {5782, false, {false, false, false, false, false, false, false}},
        {5784, true, {false, false, false, false, false, true, true}},   // leap, Saturday, deficient
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << (c.diaspora ? " D" : " I"));
        CalendarState st;
        st.diasporaMode = c.diaspora;
        HebrewToCivil(st, c.year, kTichri, 1);
        // ReadingYear needs only the year and the rule, which HebrewToCivil has just set; it fills
        // pairSlots for the whole year.
        ReadingYear(st);
        // A slot holding anything other than kSeparateReading counts as joined. 5782 differs by
        // rule only in slot 5, which is joined in the Diaspora and separate in Israel.
        for (int p = 0; p < 7; ++p) EXPECT_EQ(st.pairSlots[p] != kSeparateReading, c.joined[p]) << p;
    }
}

TEST(Readings, IsraelAheadOfTheDiasporaAfterPessah) {
    // Both lists hold one value per Shabbat of the same year, so their sizes must match.
    const auto israel = YearReadings(5782, false), diaspora = YearReadings(5782, true);
    ASSERT_EQ(israel.size(), diaspora.size());
    // 22 Nissan 5782 is a Saturday: eighth day of Pessa'h in the Diaspora.
    CalendarState st;
    HebrewToCivil(st, 5782, kNissan, 22);
    // Stops here if the date is not a Shabbat, since the expected entries below assume one.
    ASSERT_EQ(st.weekday, 7);
    ClassifyDay(st);
    ReadingOfWeek(st);
    // Entry 10 is the same entry LookUpFeastDay gives for the Diaspora's Pessa'h days.
    EXPECT_EQ(st.entryIndex, 10);
    // The same date is converted and classified again under the Israeli rule.
    st.diasporaMode = false;
    HebrewToCivil(st, 5782, kNissan, 22);
    ClassifyDay(st);
    ReadingOfWeek(st);
    EXPECT_EQ(st.entryIndex, 79);  // A'harè-Mot
    // Israel is one reading ahead after Pessa'h. The Diaspora catches up through the pair that
    // only it joins in 5782 (see PairSlotsOfYearTypes), so the last Shabbat's reading is the same
    // under both rules.
    EXPECT_EQ(israel.back(), diaspora.back());  // together again by the end of the year
}

TEST(Readings, TichriHanoukaAndSpecialShabbatot) {
    struct Case {
        const char* label;
        std::int32_t year;
        int month, day;
        int entryIndex;
        const char* secondReading;
        const char* specialNote;
    };
    // secondReading is padded with '*' and specialNote with blanks, so the expected strings give
    // the padding exactly.
    const Case cases[] = {
        {"Vayèlekh on 5 Tichri", 5786, kTichri, 5, 49, "************", "Chouva "},
        {"Haazinou on 12 Tichri", 5786, kTichri, 12, 50, "************", "        "},
        {"Haazinou on 3 Tichri", 5785, kTichri, 3, 50, "************", "Chouva "},
        {"Berèchit on 24 Tichri", 5785, kTichri, 24, 51, "************", "        "},
        {"'Hanouka with its parasha", 5785, kKislev, 27, 16, "Mikets******", "        "},
        {"Chekalim on 1 Adar", 5785, kAdarI, 1, 69, "************", "Chekalim "},
        {"Zakhor", 5785, kAdarI, 8, 70, "************", "Zakhor "},
        {"Para", 5785, kAdarI, 22, 72, "************", "Para "},
        {"Hahodech on 1 Nissan", 5779, kNissan, 1, 77, "************", "Hahodech "},
        {"Hagadol", 5785, kNissan, 14, 75, "************", "Hagadol "},
        {"joined pair", 5785, kIyar, 5, 77, "Metsora*****", "Omer 20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CalendarState st;
        HebrewToCivil(st, c.year, c.month, c.day);
        ASSERT_EQ(st.weekday, 7);
        ClassifyDay(st);
        ReadingOfWeek(st);
        EXPECT_EQ(st.entryIndex, c.entryIndex);
        EXPECT_EQ(st.secondReading, c.secondReading);
        EXPECT_EQ(st.specialNote, c.specialNote);
        // specialShabbatNote must be empty exactly when specialNote is all blanks or is an Omer
        // count. For example, "Omer 20" expects it empty, while "Chouva " expects text.
        EXPECT_EQ(st.specialShabbatNote.empty(), std::string(c.specialNote).find_first_not_of(' ') == std::string::npos ||
                                                     c.specialNote[0] == 'O');
    }
}

// Only ClassifyDay runs here, so the results show the day's own classification without the week's
// reading.
TEST(ClassifyDay, FeastsNotesAndOmer) {
    struct Case {
        const char* label;
        std::int32_t year;
        int month, day;
        bool diaspora;
        int entryIndex, noteIndex;
        const char* note;  // the note text
        const char* specialNote;
    };
    // The expected note texts show that DayNoteText depends on more than noteIndex. With noteIndex
    // 0, the Saturday case gives a '*'-filled text, other days give dashes, and the Israeli days
    // give their own names.
    const Case cases[] = {
        {"3 Tichri on a Saturday: no fast", 5785, kTichri, 3, true, 0, 0, "************", "        "},
        {"4 Tichri on Sunday: Guedalia", 5785, kTichri, 4, true, 2, 0, "------------", "        "},
        {"16 Tichri in Israel", 5785, kTichri, 16, false, 4, 2, "Hol-Hamoed  ", "        "},
        {"16 Tichri in the Diaspora", 5785, kTichri, 16, true, 4, 0, "------------", "        "},
        {"22 Tichri in Israel", 5785, kTichri, 22, false, 22, 15, "Simha Tora ", "        "},
        {"23 Tichri in the Diaspora", 5785, kTichri, 23, true, 23, 0, "------------", "        "},
        {"Roch Hodech", 5785, kHechvan, 1, true, 0, 1, "Roch-Hodech ", "        "},
        {"14 Adar I", 5784, kAdarI, 14, true, 0, 6, "Pourim Kat. ", "        "},
        {"15 Adar I", 5784, kAdarI, 15, true, 0, 24, "Pourim Chouchan Katan", "        "},
        {"Pourim in Adar II", 5784, kAdarII, 14, true, 9, 0, "------------", "        "},
        {"Tikoun Hatal", 5785, kNissan, 15, true, 10, 0, "------------", "Tikoun Hatal"},
        {"Omer 1", 5785, kNissan, 16, true, 10, 0, "------------", "Omer  1"},
        {"Omer 49", 5785, kSivan, 5, true, 0, 0, "------------", "Omer 49"},
        {"Yom HaChoa moved to Thursday 26", 5785, kNissan, 26, true, 0, 0, "Yom HaChoa--------", "Omer 11"},
        {"Yom Hazikaron on Wednesday 2 Iyar", 5785, kIyar, 2, true, 0, 0, "Yom Hazikaron-------------------", "Omer 17"},
        {"Yom Haatsmaout on Thursday 3 Iyar", 5785, kIyar, 3, true, 0, 0, "Yom Haatsmaout------------------", "Omer 18"},
        {"'Hanouka 3 Tevet after a short Kislev", 5784, kTevet, 3, true, 16, 0, "------------", "        "},
        {"9 Av on Sunday 10 Av", 5782, kAv, 10, true, 14, 0, "------------", "        "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CalendarState st;
        st.diasporaMode = c.diaspora;
        HebrewToCivil(st, c.year, c.month, c.day);
        ClassifyDay(st);
        EXPECT_EQ(st.entryIndex, c.entryIndex);
        EXPECT_EQ(st.noteIndex, c.noteIndex);
        EXPECT_EQ(DayNoteText(st), c.note);
        EXPECT_EQ(st.specialNote, c.specialNote);
    }
}

}  // namespace
}  // namespace almavor

namespace almavor {
namespace {

// In every year type and both rules, the readings from Berèchit to the end of
// the year are 1, 2, ... in order, each once (a pair counts for two), ending
// with Nitsavim (51) or Nitsavim-Vayèlekh (52); a Vayèlekh left over is read
// on the first Shabbat of the next year.
TEST(Readings, EveryReadingOnceInEachYearType) {
    // Years chosen so that common and leap years of several lengths and weekdays are covered.
    const int years[] = {5760, 5761, 5762, 5764, 5765, 5771, 5772, 5773, 5776, 5780, 5782, 5784, 5785, 5790};
    for (int year : years) {
        for (bool diaspora : {true, false}) {
            SCOPED_TRACE(testing::Message() << year << (diaspora ? " Diaspora" : " Israël"));
            const std::vector<int> readings = YearReadings(year, diaspora);
            std::vector<int> sequence;
            bool started = false;
            for (int r : readings) {
                // Counting starts at Berèchit, even when it is read as part of a pair (-1).
                // Readings from before it, such as Haazinou at the year's start, are skipped.
                if (r == 1 || r == -1) started = true;
                // Feasts (0) take no place in the sequence.
                if (!started || r == 0) continue;
                sequence.push_back(std::abs(r));
                // A pair -n adds n and then n + 1. For example, -32 appends 32 and 33.
                if (r < 0) sequence.push_back(-r + 1);
            }
            ASSERT_FALSE(sequence.empty());
            // Each position must hold its own number, so any gap, repeat or swap fails at the
            // first wrong index.
            for (std::size_t i = 0; i < sequence.size(); ++i) ASSERT_EQ(sequence[i], static_cast<int>(i) + 1);
            ASSERT_TRUE(sequence.size() == 51 || sequence.size() == 52) << sequence.size();
            // A year ending on Nitsavim alone leaves Vayèlekh (52) for the first Shabbat of the
            // next year, as the next line checks.
            if (sequence.size() == 51) {
                EXPECT_EQ(YearReadings(year + 1, diaspora).front(), 52);
            }
        }
    }
}

// The feast-day table on the days whose rules are easy to get wrong: the
// second days of the Diaspora, the fasts moved off Chabbat, the two Adars of
// a leap year, the end of 'Hanouka after a short or a full Kislev, and the
// Israeli days moved off Friday and Chabbat.
TEST(LookUpFeastDay, DaysEasyToGetWrong) {
    // Short names so the table below reads as Diaspora or Israel per case.
    constexpr bool kD = true, kI = false;
    struct Case {
        const char* label;
        int year, month, day;
        bool diaspora;
        std::uint32_t kinds;
        int entry;  // of the last row with one, 0: none
    };
    // kinds is compared as a whole bitmask, so a case expects every kind set and no other. 30
    // Kislev 5780 expects two kinds together.
    const Case cases[] = {
        {"15 Tichri, Diaspora: first of two", 5785, kTichri, 15, kD, kFirstOfTwoDays, 4},
        {"15 Tichri, Israel: the one day", 5785, kTichri, 15, kI, kLastYomTovDay, 4},
        {"16 Tichri, Diaspora: second day", 5785, kTichri, 16, kD, kLastYomTovDay, 4},
        {"16 Tichri, Israel: Hol Hamoed", 5785, kTichri, 16, kI, kHolHamoed, 4},
        {"21 Tichri: Hochaana Rabba, eve", 5785, kTichri, 21, kI, kYomTovEve, 21},
        {"22 Tichri, Israel: with Simha Torah", 5785, kTichri, 22, kI, kLastYomTovDay, 22},
        {"23 Tichri, Diaspora: Simha Torah", 5785, kTichri, 23, kD, kLastYomTovDay, 23},
        {"23 Tichri, Israel: a weekday", 5785, kTichri, 23, kI, 0, 0},
        {"2 Tichri: two days everywhere", 5785, kTichri, 2, kI, kRoshHashanaSecondDay, 1},
        {"21 Nissan, Diaspora", 5785, kNissan, 21, kD, kFirstOfTwoDays, 10},
        {"22 Nissan, Israel: a weekday", 5785, kNissan, 22, kI, 0, 0},
        {"22 Nissan, Diaspora", 5785, kNissan, 22, kD, kLastYomTovDay, 10},
        {"7 Sivan, Israel: a weekday", 5785, kSivan, 7, kI, 0, 0},
        {"7 Sivan, Diaspora", 5785, kSivan, 7, kD, kLastYomTovDay, 12},
        {"3 Tichri on Chabbat: no fast", 5785, kTichri, 3, kD, 0, 0},
        {"Guedalia on Sunday 4 Tichri", 5785, kTichri, 4, kD, kFastFromDawn, 2},
        {"17 Tamouz on Chabbat: no fast", 5782, kTamouz, 17, kD, 0, 0},
        {"17 Tamouz kept on 18", 5782, kTamouz, 18, kD, kFastFromDawn, 13},
        {"18 Tamouz after a weekday fast", 5785, kTamouz, 18, kD, 0, 0},
        {"9 Av on Chabbat: its eve", 5782, kAv, 9, kD, kNinthAvEve, 0},
        {"8 Av on Friday: not the eve", 5782, kAv, 8, kD, 0, 0},
        {"9 Av kept on 10", 5782, kAv, 10, kD, kFastFromSunset, 14},
        {"First-born on Thursday 12 Nissan", 5781, kNissan, 12, kD, kFastFromDawn, 25},
        {"14 Nissan on Chabbat: eve, no fast", 5781, kNissan, 14, kD, kYomTovEve, 0},
        {"Esther on Thursday, common year", 5788, kAdarI, 11, kD, kFastFromDawn, 8},
        {"13 Adar, common year", 5785, kAdarI, 13, kD, kFastFromDawn, 8},
        {"14 Adar I, leap year: Pourim Katan", 5784, kAdarI, 14, kD, 0, 0},
        {"11 Adar I, leap year: no fast", 5784, kAdarI, 11, kD, 0, 0},
        {"Esther on Thursday 11 Adar II", 5784, kAdarII, 11, kD, kFastFromDawn, 8},
        {"14 Adar II, leap year: Pourim", 5784, kAdarII, 14, kD, 0, 9},
        {"3 Tevet after a 29-day Kislev", 5781, kTevet, 3, kD, kHanouka, 16},
        {"3 Tevet after a 30-day Kislev", 5780, kTevet, 3, kD, 0, 0},
        {"30 Kislev: 'Hanouka and Roch-Hodech", 5780, kKislev, 30, kD, kHanouka | kRoshHodech, 16},
        {"30 Tichri: Roch-Hodech", 5785, kTichri, 30, kD, kRoshHodech, 0},
        {"5 Iyar on Monday: Yom Hazikaron", 5784, kIyar, 5, kI, kYomHazikaron, 0},
        {"6 Iyar on Tuesday: Yom Haatsmaout", 5784, kIyar, 6, kI, kYomHaatsmaout, 0},
        {"5 Iyar 5708", 5708, kIyar, 5, kI, kStateFounded, 0},
        {"3 Iyar 5708: before Yom Hazikaron was kept", 5708, kIyar, 3, kI, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CalendarState st;
        st.diasporaMode = c.diaspora;
        HebrewToCivil(st, c.year, c.month, c.day);
        // FeastDay can be iterated over its matching rows. kinds is checked alone, apart from the
        // rows.
        const FeastDay day = LookUpFeastDay(st);
        EXPECT_EQ(day.kinds, c.kinds);
        // The last row with a nonzero entry wins, so earlier matching rows do not change the
        // expected value.
        int entry = 0;
        for (const FeastDayRow* row : day)
            if (row->entry != 0) entry = row->entry;
        EXPECT_EQ(entry, c.entry);
    }
}

// The Hebrew line of the main window marks the Israeli days a year before
// they are noted; 'Hanouka and the Omer are counted from the table's days.
TEST(LookUpFeastDay, MarkedYearsAndCounts) {
    // One state is reused; each HebrewToCivil call moves it to a new date under the Israeli rule.
    CalendarState st;
    st.diasporaMode = false;
    HebrewToCivil(st, 5708, kIyar, 3);  // a Wednesday
    // Marked and Is answer differently for the same kind on this date: 3 Iyar 5708 is marked but
    // not kept (see the 5708 cases above).
    EXPECT_TRUE(LookUpFeastDay(st).Marked(kYomHazikaron));
    EXPECT_FALSE(LookUpFeastDay(st).Is(kYomHazikaron));
    HebrewToCivil(st, 5781, kTevet, 3);
    // The eighth day of 'Hanouka falls on 3 Tevet after a 29-day Kislev (5781) and on 2 Tevet
    // after a 30-day one (5780).
    EXPECT_EQ(LookUpFeastDay(st).hanoukaDay, 8);
    HebrewToCivil(st, 5780, kTevet, 2);
    EXPECT_EQ(LookUpFeastDay(st).hanoukaDay, 8);
    HebrewToCivil(st, 5785, kNissan, 16);
    // The Omer counts 1 on 16 Nissan and 49 on 5 Sivan, the day before Chavouot.
    EXPECT_EQ(LookUpFeastDay(st).omerDay, 1);
    HebrewToCivil(st, 5785, kSivan, 5);
    EXPECT_EQ(LookUpFeastDay(st).omerDay, 49);
}

}  // namespace
}  // namespace almavor
