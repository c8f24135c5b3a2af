#include "summer_time.h"

#include <gtest/gtest.h>

#include "test_folder.h"
#include "zmanim_state.h"

namespace almavor {
namespace {

using testing_support::TestFolder;

class SummerTime : public ::testing::Test {
protected:
    void SetUp() override {
        folder_.Write("h_France.txt",
                      "dim\t3\t31\t02:00\t2024\t1\r\n"
                      "dim\t10\t27\t03:00\t2024\t0\r\n"
                      "\r\n"
                      "dim\t3\t30\t02:00\t2025\t1\r\n"
                      "dim\t10\t26\t03:00\t2025\t0\r\n"
                      "dim\t3\t29\t02:00\t2026\t1\r\n");
        folder_.Write("h_Australie.txt",
                      "dim\t4\t6\t03:00\t2025\t0\r\n"
                      "dim\t10\t5\t02:00\t2025\t1\r\n");
        folder_.Write("H_europe.txt", "Belgique\r\nAllemagne\r\n");
    }
    double On(const char* country, int day, int month, int year) {
        return SummerHoursForDate(folder_.path(), kSummerModeChanges, country, day, month, year);
    }
    TestFolder folder_;
};

TEST_F(SummerTime, NorthernChangeDays) {
    EXPECT_EQ(On("France", 29, 3, 2025), 0);
    EXPECT_EQ(On("France", 30, 3, 2025), 1);  // the start day is a summer day
    EXPECT_EQ(On("France", 25, 10, 2025), 1);
    EXPECT_EQ(On("France", 26, 10, 2025), 0);  // the end day is a winter day
    EXPECT_EQ(On("France", 15, 1, 2025), 0);
    EXPECT_EQ(On("France", 31, 12, 2024), 0);
    EXPECT_EQ(On("Belgique", 1, 7, 2025), 1);  // listed with France
}

TEST_F(SummerTime, SouthernSummerIsOutsideTheWinterInterval) {
    EXPECT_EQ(On("Australie", 1, 1, 2025), 1);
    EXPECT_EQ(On("Australie", 5, 4, 2025), 1);
    EXPECT_EQ(On("Australie", 6, 4, 2025), 0);
    EXPECT_EQ(On("Australie", 15, 7, 2025), 0);
    EXPECT_EQ(On("Australie", 4, 10, 2025), 0);
    EXPECT_EQ(On("Australie", 5, 10, 2025), 1);
    EXPECT_EQ(On("Australie", 31, 12, 2025), 1);
}

TEST_F(SummerTime, MissingTablesYearsAndModes) {
    SummerTimeDates dates;
    EXPECT_EQ(LoadSummerTimeDates(dates, folder_.path(), kSummerModeChanges, "France", 2026), 0.0);
    EXPECT_EQ(dates.startDay, kNoSummerTable);  // start without end: no summer time that year
    EXPECT_EQ(LoadSummerTimeDates(dates, folder_.path(), kSummerModeChanges, "Islande", 2025), 0.0);
    EXPECT_EQ(dates.startDay, kNoSummerTable);
    EXPECT_EQ(LoadSummerTimeDates(dates, folder_.path(), kSummerModeSummer, "Islande", 2025), 1.0);
    EXPECT_EQ(LoadSummerTimeDates(dates, folder_.path(), kSummerModeWinter, "France", 2025), 0.0);
    EXPECT_FALSE(LoadSummerTimeDates(dates, folder_.path(), kSummerModeChanges, "France", 2025));
    EXPECT_EQ(dates.startMonth, "3");
    EXPECT_EQ(dates.startDay, "30");
    EXPECT_EQ(dates.endDay, "26");
    EXPECT_EQ(SummerHoursOn(SummerTimeDates{}, 1, 7, 0.0), 0.0);  // no table: unchanged
}

TEST_F(SummerTime, ChangeDaysOfTheCountry) {
    struct Case {
        const char* label;
        const char* country;
        const char* mode;
        int day, month, year;
        int change;
    };
    const Case cases[] = {
        {"France, start", "France", kSummerModeChanges, 30, 3, 2025, 1},
        {"France, end", "France", kSummerModeChanges, 26, 10, 2025, -1},
        {"France, the day before the start", "France", kSummerModeChanges, 29, 3, 2025, 0},
        {"France, an ordinary summer day", "France", kSummerModeChanges, 1, 7, 2025, 0},
        {"Belgique uses the table of France", "Belgique", kSummerModeChanges, 30, 3, 2025, 1},
        {"southern hemisphere, end in April", "Australie", kSummerModeChanges, 6, 4, 2025, -1},
        {"southern hemisphere, start in October", "Australie", kSummerModeChanges, 5, 10, 2025, 1},
        {"a year with a start and no end", "France", kSummerModeChanges, 29, 3, 2026, 0},
        {"no table", "Islande", kSummerModeChanges, 30, 3, 2025, 0},
        {"winter all year", "France", kSummerModeWinter, 30, 3, 2025, 0},
        {"summer all year", "France", kSummerModeSummer, 26, 10, 2025, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(SummerTimeChangeOn(folder_.path(), c.mode, c.country, c.day, c.month, c.year), c.change);
    }
}

TEST_F(SummerTime, CountryNamesStayInsideTheFolder) {
    // A table outside the program folder is never read.
    folder_.Write("h_x.txt", "dim\t1\t1\t00:00\t2025\t1\r\ndim\t12\t31\t00:00\t2025\t0\r\n");
    const auto inner = folder_.path() / "inner";
    std::filesystem::create_directories(inner / "h_x");
    SummerTimeDates dates;
    EXPECT_EQ(LoadSummerTimeDates(dates, inner, kSummerModeChanges, "x/../../h_x", 2025), 0.0);
    EXPECT_EQ(dates.startDay, kNoSummerTable);
    EXPECT_EQ(LoadSummerTimeDates(dates, inner, kSummerModeChanges, "..", 2025), 0.0);
    EXPECT_EQ(LoadSummerTimeDates(dates, folder_.path(), kSummerModeChanges, "x", 2025), std::nullopt);
}

}  // namespace
}  // namespace almavor
