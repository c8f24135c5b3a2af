#include "conversion_logic.h"

#include <gtest/gtest.h>

namespace almavor {
namespace {

TEST(ConversionLogic, CivilDescriptions) {
    CalendarState st;
    CivilDayDescription d = DescribeCivilDate(st, {1582, 10, 15}, true);
    EXPECT_EQ(d.civilLine, "Vendredi 15 Octobre 1582");
    EXPECT_EQ(d.hebrewLine, "Vendredi 19 Tichri 5343");
    EXPECT_EQ(d.reformLine, kReformText);
    EXPECT_TRUE(d.reformPanel);
    d = DescribeCivilDate(st, {-3760, 10, 7}, true);
    EXPECT_EQ(d.hebrewLine, "Lundi 1 Tichri 1");
    EXPECT_EQ(d.civilLine, "Lundi 7 Octobre -3761");
    EXPECT_EQ(d.reformLine, "");
    d = DescribeCivilDate(st, {2025, 4, 14}, true);
    EXPECT_EQ(d.omerLine, "1er jour de Omer");
    EXPECT_EQ(d.yearLine, "Année civile commune - Année hébraïque commune (12 mois)");
    EXPECT_EQ(d.solarCycle, "17e année du 207e cycle solaire");
    EXPECT_EQ(d.lunarCycle, "9e année du 305e cycle lunaire - année commune");
    EXPECT_EQ(DescribeCivilDate(st, {2025, 6, 1}, true).omerLine, "49e jour de Omer");
    EXPECT_EQ(DescribeCivilDate(st, {2024, 10, 7}, true).engineNotes, "Tk TICHRI  3h0mn");
    EXPECT_EQ(DescribeCivilDate(st, {2024, 12, 5}, true).engineNotes, "Guéchamim");
    EXPECT_EQ(DescribeCivilDate(st, {2024, 11, 8}, false).engineNotes, "Guéchamim");
    EXPECT_EQ(DescribeCivilDate(st, {2025, 1, 29}, true).engineNotes, "Chevat  6h17m17hl");
    EXPECT_EQ(DescribeCivilDate(st, {2024, 11, 16}, true).noteLine, "Paracha : Vayèra");
}

TEST(ConversionLogic, HebrewDescriptions) {
    CalendarState st;
    HebrewDayDescription d = DescribeHebrewDate(st, {5343, 1, 18}, true);
    EXPECT_EQ(d.civilLine, "Jeudi  4 Octobre 1582");
    EXPECT_EQ(d.reformLine, kReformText);
    d = DescribeHebrewDate(st, {5785, 1, 5}, true);
    EXPECT_EQ(d.statusLine, "Tékoufa de TICHRI  à 3.0h");
    d = DescribeHebrewDate(st, {5784, 7, 14}, true);  // Pourim 5784, in a leap civil year
    EXPECT_NE(d.statusLine.find("Pourim"), std::string::npos);
    EXPECT_NE(d.statusLine.find(" Bisextile"), std::string::npos);
    EXPECT_EQ(HebrewDateText({5784, 6, 1}), "1 Adar I  5784");
}

TEST(ConversionLogic, CivilStepsAcrossTheReformAndAtTheLimits) {
    EXPECT_EQ(StepCivilDay({1582, 10, 4}, 1), (CivilDate{1582, 10, 15}));
    EXPECT_EQ(StepCivilDay({1582, 10, 15}, -1), (CivilDate{1582, 10, 4}));
    EXPECT_EQ(StepCivilDay({2024, 2, 28}, 1), (CivilDate{2024, 2, 29}));
    EXPECT_FALSE(StepCivilDay({-3760, 10, 7}, -1));
    EXPECT_FALSE(StepCivilDay({21240, 12, 7}, 1));
    EXPECT_EQ(StepCivilMonth({1582, 9, 10}, 1), (CivilDate{1582, 10, 15}));
    EXPECT_EQ(StepCivilMonth({1582, 11, 10}, -1), (CivilDate{1582, 10, 4}));
    EXPECT_EQ(StepCivilMonth({2024, 1, 31}, 1), (CivilDate{2024, 2, 29}));
    EXPECT_EQ(StepCivilYear({1581, 10, 10}, 1), (CivilDate{1582, 10, 15}));
    EXPECT_EQ(StepCivilYear({1583, 10, 10}, -1), (CivilDate{1582, 10, 4}));
    EXPECT_FALSE(StepCivilYear({21235, 1, 1}, 10));
    EXPECT_FALSE(StepCivilYear({-3700, 1, 1}, -100));
    EXPECT_EQ(StepCivilYear({2000, 1, 1}, 1000), (CivilDate{3000, 1, 1}));
}

TEST(ConversionLogic, TypedCivilDates) {
    EXPECT_EQ(NormaliseCivilEntry({1582, 10, 5}, 3), (CivilDate{1582, 10, 15}));
    EXPECT_EQ(NormaliseCivilEntry({1582, 10, 14}, 3), (CivilDate{1582, 10, 4}));
    EXPECT_EQ(NormaliseCivilEntry({1582, 10, 9}, 2), (CivilDate{1582, 10, 15}));
    EXPECT_EQ(NormaliseCivilEntry({2024, 13, 5}, 2), (CivilDate{2025, 1, 5}));
    EXPECT_EQ(NormaliseCivilEntry({-3760, 3, 1}, 2), (CivilDate{-3760, 10, 7}));
    EXPECT_EQ(NormaliseCivilEntry({-4000, 10, 8}, 1), (CivilDate{-3760, 10, 8}));
}

TEST(ConversionLogic, HebrewStepsAndEntries) {
    EXPECT_EQ(StepHebrewDay({5785, 6, 29}, 1), (HebrewDate{5785, 8, 1}));  // Adar to Nissan in a common year
    EXPECT_EQ(StepHebrewDay({5785, 8, 1}, -1), (HebrewDate{5785, 6, 29}));
    EXPECT_EQ(StepHebrewDay({5784, 13, 29}, 1), (HebrewDate{5785, 1, 1}));
    EXPECT_FALSE(StepHebrewDay({1, 1, 1}, -1));
    EXPECT_FALSE(StepHebrewDay({25000, 13, 29}, 1));
    EXPECT_EQ(StepHebrewMonth({5785, 8, 3}, -1), (HebrewDate{5785, 6, 3}));
    EXPECT_EQ(StepHebrewMonth({5785, 6, 3}, 1), (HebrewDate{5785, 8, 3}));
    EXPECT_EQ(StepHebrewMonth({5784, 2, 30}, 0), (HebrewDate{5784, 2, 29}));
    EXPECT_FALSE(StepHebrewMonth({1, 1, 1}, -1));
    EXPECT_FALSE(StepHebrewMonth({25000, 13, 1}, 1));
    EXPECT_EQ(StepHebrewYear({5784, 7, 14}, 1), (HebrewDate{5785, 6, 14}));
    EXPECT_FALSE(StepHebrewYear({24990, 1, 1}, 100));
    EXPECT_EQ(NormaliseHebrewEntry({5785, 14, 3}), (HebrewDate{5786, 1, 3}));
    EXPECT_EQ(NormaliseHebrewEntry({5785, 6, 30}), (HebrewDate{5785, 8, 1}));
    EXPECT_EQ(NormaliseHebrewEntry({5785, 7, 3}), (HebrewDate{5785, 6, 3}));
}

}  // namespace
}  // namespace almavor
