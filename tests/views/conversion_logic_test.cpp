#include "conversion_logic.h"

#include <gtest/gtest.h>

#include <chrono>

#include "test_folder.h"

namespace almavor {
namespace {

TEST(ConversionLogic, CivilDescriptions) {
    CalendarState st;
    // 15 October 1582 is the first Gregorian day, so the reform text and panel are shown.
    CivilDayDescription d = DescribeCivilDate(st, {1582, 10, 15}, true);
    EXPECT_EQ(d.civilLine, "Vendredi 15 Octobre 1582");
    EXPECT_EQ(d.hebrewLine, "Vendredi 19 Tichri 5343");
    EXPECT_EQ(d.reformLine, kReformText);
    EXPECT_TRUE(d.reformPanel);
    // This day is 1 Tichri 1, the first Hebrew day. The civil year -3760 is printed as -3761.
    d = DescribeCivilDate(st, {-3760, 10, 7}, true);
    EXPECT_EQ(d.hebrewLine, "Lundi 1 Tichri 1");
    EXPECT_EQ(d.civilLine, "Lundi 7 Octobre -3761");
    EXPECT_EQ(d.reformLine, "");
    d = DescribeCivilDate(st, {2025, 4, 14}, true);
    EXPECT_EQ(d.omerLine, "1er jour de Omer");
    EXPECT_EQ(d.yearLine, "Année civile commune - Année hébraïque commune (12 mois)");
    EXPECT_EQ(d.solarCycle, "17e année du 207e cycle solaire");
    EXPECT_EQ(d.lunarCycle, "9e année du 305e cycle lunaire - année commune");
    // 14 April 2025 is the first Omer day and 1 June the 49th.
    EXPECT_EQ(DescribeCivilDate(st, {2025, 6, 1}, true).omerLine, "49e jour de Omer");
    EXPECT_EQ(DescribeCivilDate(st, {2024, 10, 7}, true).engineNotes, "Tk TICHRI  3h0mn");
    EXPECT_EQ(DescribeCivilDate(st, {2024, 12, 5}, true).engineNotes, "Guéchamim");
    EXPECT_EQ(DescribeCivilDate(st, {2024, 11, 8}, false).engineNotes, "Guéchamim");
    EXPECT_EQ(DescribeCivilDate(st, {2025, 1, 29}, true).engineNotes, "Chevat  6h17m17hl");
    EXPECT_EQ(DescribeCivilDate(st, {2024, 11, 16}, true).noteLine, "Paracha : Vayèra");
}

TEST(ConversionLogic, HebrewDescriptions) {
    CalendarState st;
    // 18 Tichri 5343 is the day before the Friday 19 Tichri shown above. It falls on Thursday 4
    // October 1582, the last day before the reform, and the day number is padded to two
    // characters.
    HebrewDayDescription d = DescribeHebrewDate(st, {5343, 1, 18}, true);
    EXPECT_EQ(d.civilLine, "Jeudi  4 Octobre 1582");
    EXPECT_EQ(d.reformLine, kReformText);
    d = DescribeHebrewDate(st, {5785, 1, 5}, true);
    EXPECT_EQ(d.statusLine, "Tékoufa de TICHRI  à 3.0h");
    d = DescribeHebrewDate(st, {5784, 7, 14}, true);  // Pourim 5784, in a leap civil year
    EXPECT_NE(d.statusLine.find("Pourim"), std::string::npos);
    EXPECT_NE(d.statusLine.find(" Bisextile"), std::string::npos);
    // Month 6 of a leap year prints as Adar I, with two spaces before the year.
    EXPECT_EQ(HebrewDateText({5784, 6, 1}), "1 Adar I  5784");
}

TEST(ConversionLogic, CivilStepsAcrossTheReformAndAtTheLimits) {
    // 4 October 1582 is followed directly by 15 October, because the ten days between them do not
    // exist.
    EXPECT_EQ(StepCivilDay({1582, 10, 4}, 1), (CivilDate{1582, 10, 15}));
    EXPECT_EQ(StepCivilDay({1582, 10, 15}, -1), (CivilDate{1582, 10, 4}));
    EXPECT_EQ(StepCivilDay({2024, 2, 28}, 1), (CivilDate{2024, 2, 29}));
    // 7 October -3760 is the first day and 7 December 21240 the last, so a step past either fails.
    EXPECT_FALSE(StepCivilDay({-3760, 10, 7}, -1));
    EXPECT_FALSE(StepCivilDay({21240, 12, 7}, 1));
    // A month step into October 1582 from day 10 lands on 15 October going forward, and on 4
    // October going back from November.
    EXPECT_EQ(StepCivilMonth({1582, 9, 10}, 1), (CivilDate{1582, 10, 15}));
    EXPECT_EQ(StepCivilMonth({1582, 11, 10}, -1), (CivilDate{1582, 10, 4}));
    // Day 31 is clamped to 29 in February of the leap year 2024.
    EXPECT_EQ(StepCivilMonth({2024, 1, 31}, 1), (CivilDate{2024, 2, 29}));
    EXPECT_EQ(StepCivilYear({1581, 10, 10}, 1), (CivilDate{1582, 10, 15}));
    EXPECT_EQ(StepCivilYear({1583, 10, 10}, -1), (CivilDate{1582, 10, 4}));
    EXPECT_FALSE(StepCivilYear({21235, 1, 1}, 10));
    EXPECT_FALSE(StepCivilYear({-3700, 1, 1}, -100));
    EXPECT_EQ(StepCivilYear({2000, 1, 1}, 1000), (CivilDate{3000, 1, 1}));
}

TEST(ConversionLogic, TypedCivilDates) {
    // A day typed inside the gap lands on one side of it: 5 goes to 15 October and 14 goes to 4
    // October.
    EXPECT_EQ(NormaliseCivilEntry({1582, 10, 5}, 3), (CivilDate{1582, 10, 15}));
    EXPECT_EQ(NormaliseCivilEntry({1582, 10, 14}, 3), (CivilDate{1582, 10, 4}));
    EXPECT_EQ(NormaliseCivilEntry({1582, 10, 9}, 2), (CivilDate{1582, 10, 15}));
    // Month 13 rolls into January of the next year. Dates before 7 October -3760 are raised to
    // that first day, or to the same day and month in -3760.
    EXPECT_EQ(NormaliseCivilEntry({2024, 13, 5}, 2), (CivilDate{2025, 1, 5}));
    EXPECT_EQ(NormaliseCivilEntry({-3760, 3, 1}, 2), (CivilDate{-3760, 10, 7}));
    EXPECT_EQ(NormaliseCivilEntry({-4000, 10, 8}, 1), (CivilDate{-3760, 10, 8}));
}

TEST(ConversionLogic, HebrewStepsAndEntries) {
    EXPECT_EQ(StepHebrewDay({5785, 6, 29}, 1), (HebrewDate{5785, 8, 1}));  // Adar to Nissan in a common year
    EXPECT_EQ(StepHebrewDay({5785, 8, 1}, -1), (HebrewDate{5785, 6, 29}));
    // Month 13 ends the year, so its 29th steps into 1 Tichri of the next year.
    EXPECT_EQ(StepHebrewDay({5784, 13, 29}, 1), (HebrewDate{5785, 1, 1}));
    EXPECT_FALSE(StepHebrewDay({1, 1, 1}, -1));
    EXPECT_FALSE(StepHebrewDay({25000, 13, 29}, 1));
    EXPECT_EQ(StepHebrewMonth({5785, 8, 3}, -1), (HebrewDate{5785, 6, 3}));
    EXPECT_EQ(StepHebrewMonth({5785, 6, 3}, 1), (HebrewDate{5785, 8, 3}));
    // A zero step still clamps the day, because Hechvan of 5784 has 29 days.
    EXPECT_EQ(StepHebrewMonth({5784, 2, 30}, 0), (HebrewDate{5784, 2, 29}));
    EXPECT_FALSE(StepHebrewMonth({1, 1, 1}, -1));
    EXPECT_FALSE(StepHebrewMonth({25000, 13, 1}, 1));
    // Adar II 14 of the leap year 5784 lands, one year on, on Adar 14 (month 6) of the common year
    // 5785.
    EXPECT_EQ(StepHebrewYear({5784, 7, 14}, 1), (HebrewDate{5785, 6, 14}));
    EXPECT_FALSE(StepHebrewYear({24990, 1, 1}, 100));
}

// A typed month 7 in a common year (5785) is skipped in the direction of the
// change, as the home page does; a typed year lands on Adar.
TEST(ConversionLogic, TypedHebrewDates) {
    struct Case {
        const char* label;
        HebrewDate shown, typed, expected;
    };
    // Month 14 rolls into Tichri of the next year. Adar 30 in a common year becomes 1 Nissan, and
    // Hechvan 30 in 5786 becomes 1 Kislev.
    const Case cases[] = {
        {"month above Eloul", {5785, 13, 3}, {5785, 14, 3}, {5786, 1, 3}},
        {"Adar 30 does not exist", {5785, 6, 29}, {5785, 6, 30}, {5785, 8, 1}},
        {"Adar up to Nissan", {5785, 6, 3}, {5785, 7, 3}, {5785, 8, 3}},
        {"Nissan down to Adar", {5785, 8, 3}, {5785, 7, 3}, {5785, 6, 3}},
        {"leap year keeps Adar II", {5784, 6, 3}, {5784, 7, 3}, {5784, 7, 3}},
        {"year into a common year", {5784, 7, 3}, {5785, 7, 3}, {5785, 6, 3}},
        {"Hechvan 30 in a short year", {5786, 1, 30}, {5786, 2, 30}, {5786, 3, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(NormaliseHebrewEntry(c.typed, c.shown), c.expected);
    }
}

// The windows open on the working years; when the two files disagree, the
// one written last leads (the feasts window writes only the year it changed).
TEST(ConversionLogic, OpeningDatesFollowTheWorkingYears) {
    using namespace std::chrono_literals;
    const CivilDate today{2024, 10, 3};  // 1 Tichri 5785
    struct Case {
        const char* label;
        const char* civilFile;   // nullptr: no file
        const char* hebrewFile;
        bool hebrewNewer;
        ConversionOpening expected;
    };
    // A civil year keeps today's month and day, and a Hebrew year opens on 1 Tichri, as today is 1
    // Tichri. hebrewLeads is true only when a valid Hebrew year comes from the file written last,
    // or from the only file.
    const Case cases[] = {
        {"no files: today", nullptr, nullptr, false, {{2024, 10, 3}, {5785, 1, 1}, false}},
        {"both files agree", "2030\r\n", "5791\r\n", true, {{2030, 10, 3}, {5791, 1, 1}, true}},
        {"civil year written last", "2030", "5785", false, {{2030, 10, 3}, {5785, 1, 1}, false}},
        {"Hebrew year written last", "2024", "5790", true, {{2024, 10, 3}, {5790, 1, 1}, true}},
        {"only the Hebrew file", nullptr, "5790", true, {{2024, 10, 3}, {5790, 1, 1}, true}},
        {"years out of range ignored", "99999", "0", true, {{2024, 10, 3}, {5785, 1, 1}, false}},
        {"October 1582 by the year", "1582", nullptr, false, {{1582, 10, 3}, {5785, 1, 1}, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        testing_support::TestFolder folder;
        if (c.civilFile) folder.Write("annee_c", c.civilFile);
        if (c.hebrewFile) folder.Write("annee_h", c.hebrewFile);
        // The modification times are set an hour apart, so which file is newer is fixed rather
        // than left to the order of the writes.
        if (c.civilFile && c.hebrewFile) {
            const auto now = std::filesystem::file_time_type::clock::now();
            std::filesystem::last_write_time(folder.path() / "annee_c", c.hebrewNewer ? now - 1h : now);
            std::filesystem::last_write_time(folder.path() / "annee_h", c.hebrewNewer ? now : now - 1h);
        }
        const ConversionOpening o = OpeningDates(folder.path(), today);
        EXPECT_EQ(o.civil, c.expected.civil);
        EXPECT_EQ(o.hebrew, c.expected.hebrew);
        EXPECT_EQ(o.hebrewLeads, c.expected.hebrewLeads);
    }
    // Today's Hebrew day kept within the month of the working year: 30 Adar I
    // 5784 (a leap year) opens on 29 Adar of the common year 5785.
    testing_support::TestFolder folder;
    folder.Write("annee_h", "5785");
    EXPECT_EQ(OpeningDates(folder.path(), {2024, 3, 10}).hebrew, (HebrewDate{5785, 6, 29}));
}

}  // namespace
}  // namespace almavor
