#include "readings.h"

#include <gtest/gtest.h>

#include "feast_names.h"
#include "hebrew_calendar.h"

namespace almavor {
namespace {

// Readings of every Saturday of a year, as numbers 1..54 (0 for a feast),
// a joined pair written as its first number negated.
std::vector<int> YearReadings(std::int32_t year, bool diaspora) {
    CalendarState st;
    st.diasporaMode = diaspora;
    HebrewToCivil(st, year, kTichri, 1);
    while (st.weekday != 7) NextHebrewDay(st);
    std::vector<int> out;
    while (st.hebrewYear == year) {
        ClassifyDay(st);
        ReadingOfWeek(st);
        int n = ReadingNumber(st.entryIndex);
        const bool joined = n != 0 && st.secondReading.find_first_not_of('*') != std::string::npos;
        if (st.entryIndex == kHanoukaIndex)  // the week's reading comes second
            for (int i = kFirstReadingIndex; i < kFeastNameCount; ++i)
                if (kFeastNames[i] == st.secondReading) n = ReadingNumber(i);
        out.push_back(joined ? -n : n);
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
    EXPECT_EQ(YearReadings(5785, true), expected);
}

TEST(Readings, PairSlotsOfYearTypes) {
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
        ReadingYear(st);
        for (int p = 0; p < 7; ++p) EXPECT_EQ(st.pairSlots[p] != kSeparateReading, c.joined[p]) << p;
    }
}

TEST(Readings, IsraelAheadOfTheDiasporaAfterPessah) {
    const auto israel = YearReadings(5782, false), diaspora = YearReadings(5782, true);
    ASSERT_EQ(israel.size(), diaspora.size());
    // 22 Nissan 5782 is a Saturday: eighth day of Pessa'h in the Diaspora.
    CalendarState st;
    HebrewToCivil(st, 5782, kNissan, 22);
    ASSERT_EQ(st.weekday, 7);
    ClassifyDay(st);
    ReadingOfWeek(st);
    EXPECT_EQ(st.entryIndex, 10);
    st.diasporaMode = false;
    HebrewToCivil(st, 5782, kNissan, 22);
    ClassifyDay(st);
    ReadingOfWeek(st);
    EXPECT_EQ(st.entryIndex, 79);  // A'harè-Mot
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
        EXPECT_EQ(st.specialShabbatNote.empty(), std::string(c.specialNote).find_first_not_of(' ') == std::string::npos ||
                                                     c.specialNote[0] == 'O');
    }
}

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
    const int years[] = {5760, 5761, 5762, 5764, 5765, 5771, 5772, 5773, 5776, 5780, 5782, 5784, 5785, 5790};
    for (int year : years) {
        for (bool diaspora : {true, false}) {
            SCOPED_TRACE(testing::Message() << year << (diaspora ? " Diaspora" : " Israël"));
            const std::vector<int> readings = YearReadings(year, diaspora);
            std::vector<int> sequence;
            bool started = false;
            for (int r : readings) {
                if (r == 1 || r == -1) started = true;
                if (!started || r == 0) continue;
                sequence.push_back(std::abs(r));
                if (r < 0) sequence.push_back(-r + 1);
            }
            ASSERT_FALSE(sequence.empty());
            for (std::size_t i = 0; i < sequence.size(); ++i) ASSERT_EQ(sequence[i], static_cast<int>(i) + 1);
            ASSERT_TRUE(sequence.size() == 51 || sequence.size() == 52) << sequence.size();
            if (sequence.size() == 51) {
                EXPECT_EQ(YearReadings(year + 1, diaspora).front(), 52);
            }
        }
    }
}

}  // namespace
}  // namespace almavor
