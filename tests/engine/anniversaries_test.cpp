/*
 * Tests moving a Hebrew date to another year with AnniversaryDate. They cover 30th days of months
 * that can have 29 days, and Adar moving between common and leap years. They also cover the
 * thirteenth-year date of BarMitsvaDate and the panel built around it by BarMitsvaOf, MonthsAfter,
 * and the text lines of NextCivilAnniversaries and ImportantDaysOfYear. The expected values are
 * exact strings, so the tests fix the text layout as well as the dates.
 */
#include "anniversaries.h"

#include <gtest/gtest.h>

#include "hebrew_calendar.h"

namespace almavor {
namespace {

TEST(AnniversaryDate, AdarAndShortMonths) {
    struct Case {
        const char* label;
        int day, month, eventYear, targetYear;
        HebrewDate expected;
    };
    const Case cases[] = {
        {"30 Hechvan, Hechvan of 29 days", 30, kHechvan, 5785, 5786, {5786, kKislev, 1}},
        {"30 Hechvan, Hechvan of 30 days", 30, kHechvan, 5786, 5785, {5785, kHechvan, 30}},
        {"30 Kislev, Kislev of 29 days", 30, kKislev, 5785, 5784, {5784, kTevet, 1}},
        {"Adar II to a common year", 10, kAdarII, 5784, 5785, {5785, kAdarI, 10}},
        {"Adar to a leap year", 10, kAdarI, 5785, 5787, {5787, kAdarII, 10}},
        {"Adar I to a leap year", 10, kAdarI, 5784, 5787, {5787, kAdarI, 10}},
        {"30 Adar I to a common year", 30, kAdarI, 5784, 5785, {5785, kNissan, 1}},
        {"an ordinary date", 15, kAv, 5700, 5785, {5785, kAv, 15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(AnniversaryDate(c.day, c.month, c.eventYear, c.targetYear), c.expected);
    }
}

TEST(BarMitsva, AdarAndTheThirtiethDay) {
    // 5771 is leap; 5784 (5771 + 13) is leap; 5783 (5771 + 12) and 5785 are common.
    EXPECT_EQ(BarMitsvaDate({5772, kAdarI, 30}, false), (HebrewDate{5785, kNissan, 1}));  // 5772 common: Adar has 29 days
    EXPECT_EQ(BarMitsvaDate({5771, kAdarI, 30}, false), (HebrewDate{5784, kAdarI, 30}));
    EXPECT_EQ(BarMitsvaDate({5771, kAdarII, 10}, true), (HebrewDate{5783, kAdarI, 10}));
    EXPECT_EQ(BarMitsvaDate({5785, kAdarI, 10}, false), (HebrewDate{5798, kAdarII, 10}));  // common birth, leap 5798
    EXPECT_EQ(BarMitsvaDate({5774, kAdarI, 10}, false), (HebrewDate{5787, kAdarI, 10}));   // 5774 and 5787 leap
    EXPECT_EQ(BarMitsvaDate({5773, kAdarI, 10}, true), (HebrewDate{5785, kAdarI, 10}));
    EXPECT_EQ(BarMitsvaDate({5772, kAdarI, 10}, false), (HebrewDate{5785, kAdarI, 10}));
    EXPECT_EQ(BarMitsvaDate({5774, kAdarI, 30}, false), (HebrewDate{5787, kAdarI, 30}));
    // A 30 Adar in a leap birth year lands in a common 5789, whose Adar has 29 days, so the date
    // moves to 1 Nissan.
    EXPECT_EQ(BarMitsvaDate({5776, kAdarI, 30}, false), (HebrewDate{5789, kNissan, 1}));  // 5776 leap, 5789 common
    // The panel adds the caption line, the reading and the civil date of the Chabbat. 5 October
    // 2024 is the Saturday after Thursday 3 October.
    const BarMitsvaPanel p = BarMitsvaOf({5772, kTichri, 1}, false, true);
    EXPECT_EQ(p.hebrew, (HebrewDate{5785, kTichri, 1}));
    EXPECT_EQ(p.caption, "Jeudi 3 Octobre 2024 = 1 Tichri 5785");
    EXPECT_EQ(p.reading, "Chabbat Bar-Mitsva : Haazinou");
    EXPECT_EQ(p.shabbat, (CivilDate{2024, 10, 5}));
}

TEST(MonthsAfter, ElevenAndTwelveMonths) {
    EXPECT_EQ(MonthsAfter(10, kHechvan, 5785, 11), (HebrewDate{5786, kTichri, 10}));  // twelve months to a year
    EXPECT_EQ(MonthsAfter(10, kTichri, 5785, 12), (HebrewDate{5786, kTichri, 10}));
}

TEST(NextCivilAnniversaries, NeverInThePast) {
    // 4 Tevet 5700, seen on 14 December 2026 (4 Tevet 5787): the first line is today.
    const auto lines = NextCivilAnniversaries({5700, kTevet, 4}, {2026, 12, 14}, 3);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Lun.     14 Déce 2026 :4  Tevet   5787");
    EXPECT_NE(lines[1].find("5788"), std::string::npos);
    // A date already past this year starts next year.
    EXPECT_NE(NextCivilAnniversaries({5700, kTichri, 1}, {2026, 12, 14}, 1)[0].find("5788"), std::string::npos);
    // A date still to come starts in the year after it.
    EXPECT_NE(NextCivilAnniversaries({5790, kTichri, 1}, {2026, 12, 14}, 1)[0].find("5791"), std::string::npos);
}

TEST(ImportantDays, IsraelAndDiaspora) {
    const auto diaspora = ImportantDaysOfYear(5784, true);  // leap, Kislev of 29 days
    const auto israel = ImportantDaysOfYear(5784, false);
    // The Diaspora list has 3 more lines than the Israel list for the same year.
    EXPECT_EQ(diaspora.size(), israel.size() + 3);
    EXPECT_EQ(diaspora[0], "F Roch Hachana    : Chabbat  16  Septembre 2023  ==>  1 Tichri  5784");
    int hanouka = 0;
    for (const auto& l : diaspora) hanouka += l.find("'Hanouka") != std::string::npos;
    EXPECT_EQ(hanouka, 8);
    bool tevet10 = false;
    // Position 2 means the line starts with a two-character tag, like the "F " of the first line.
    for (const auto& l : diaspora) tevet10 = tevet10 || l.find("Jeûne 10 Tevet  : Vendredi 22  Décembre  2023") == 2;
    EXPECT_TRUE(tevet10);
    // Simha Torah has no line of its own in the Israel list.
    for (const auto& l : israel) EXPECT_EQ(l.find("Simha Torah"), std::string::npos);
    EXPECT_EQ(ImportantDaysHeading(5785), "civile  2024 / 2025 = 5785  hébraïque");
}

}  // namespace
}  // namespace almavor
