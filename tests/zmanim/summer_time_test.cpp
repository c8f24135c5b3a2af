/*
 * Tests for summer time, read from per-country tables named h_<country>.txt whose lines give
 * weekday, month, day, hour, year, and 1 for a start or 0 for an end. SummerHoursForDate gives the
 * summer hours of one date. LoadSummerTimeDates fills a SummerTimeDates with a year's start and
 * end, or returns the fixed hours when the mode or missing data settles the whole year.
 * SummerHoursOn applies the dates to a day, and SummerTimeChangeOn marks the change days. A
 * country without a table of its own may be listed in H_europe.txt, and names match whatever their
 * case and accents.
 */
#include "summer_time.h"

#include <gtest/gtest.h>

#include <set>

#include "places.h"
#include "test_folder.h"
#include "zmanim_state.h"

namespace almavor {
namespace {

using testing_support::TestFolder;

class SummerTime : public ::testing::Test {
protected:
    void SetUp() override {
        // A blank line between years is skipped, and 2026 has a start but no end.
        folder_.Write("h_France.txt",
                      "dim\t3\t31\t02:00\t2024\t1\r\n"
                      "dim\t10\t27\t03:00\t2024\t0\r\n"
                      "\r\n"
                      "dim\t3\t30\t02:00\t2025\t1\r\n"
                      "dim\t10\t26\t03:00\t2025\t0\r\n"
                      "dim\t3\t29\t02:00\t2026\t1\r\n");
        // The end (0) comes before the start (1) in the year, as in the southern hemisphere.
        folder_.Write("h_Australie.txt",
                      "dim\t4\t6\t03:00\t2025\t0\r\n"
                      "dim\t10\t5\t02:00\t2025\t1\r\n");
        // Countries listed here have no table of their own.
        folder_.Write("H_europe.txt", "Belgique\r\nAllemagne\r\n");
    }
    // Always the changes mode, so the tables decide.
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

// When the end comes before the start, summer is outside the interval: 6 April to 4 October is
// winter, and both ends of the year are summer.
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
    // 2026 has only a start, so 0 hours and startDay set to kNoSummerTable.
    EXPECT_EQ(LoadSummerTimeDates(dates, folder_.path(), kSummerModeChanges, "France", 2026), 0.0);
    EXPECT_EQ(dates.startDay, kNoSummerTable);  // start without end: no summer time that year
    // No table and no listing: 0 hours.
    EXPECT_EQ(LoadSummerTimeDates(dates, folder_.path(), kSummerModeChanges, "Islande", 2025), 0.0);
    EXPECT_EQ(dates.startDay, kNoSummerTable);
    // The summer mode gives 1 hour without any table, and the winter mode gives 0 even where a
    // table exists.
    EXPECT_EQ(LoadSummerTimeDates(dates, folder_.path(), kSummerModeSummer, "Islande", 2025), 1.0);
    EXPECT_EQ(LoadSummerTimeDates(dates, folder_.path(), kSummerModeWinter, "France", 2025), 0.0);
    // With a whole year found there are no fixed hours to return, and the dates are filled as
    // texts.
    EXPECT_FALSE(LoadSummerTimeDates(dates, folder_.path(), kSummerModeChanges, "France", 2025));
    EXPECT_EQ(dates.startMonth, "3");
    EXPECT_EQ(dates.startDay, "30");
    EXPECT_EQ(dates.endDay, "26");
    // Without dates the hours passed in come back unchanged.
    EXPECT_EQ(SummerHoursOn(SummerTimeDates{}, 1, 7, 0.0), 0.0);  // no table: unchanged
}

// The change is +1 on the start day and -1 on the end day, and 0 on every other day or whenever a
// mode or missing table settles the year.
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
    // With this directory, h_x/../../h_x.txt seen from inner resolves to folder_/h_x.txt, so only
    // a check on the name keeps it out.
    std::filesystem::create_directories(inner / "h_x");
    SummerTimeDates dates;
    EXPECT_EQ(LoadSummerTimeDates(dates, inner, kSummerModeChanges, "x/../../h_x", 2025), 0.0);
    EXPECT_EQ(dates.startDay, kNoSummerTable);
    EXPECT_EQ(LoadSummerTimeDates(dates, inner, kSummerModeChanges, "..", 2025), 0.0);
    // The same table under the plain name x loads, which shows that the table itself is valid.
    EXPECT_EQ(LoadSummerTimeDates(dates, folder_.path(), kSummerModeChanges, "x", 2025), std::nullopt);
}

TEST_F(SummerTime, MonthOrDayOutOfRangeRefusesTheLineAndSaysWhere) {
    struct Case {
        const char* month;
        const char* day;
    };
    // Months and days past the range of int, past 12 or 31, zero or negative.
    const Case cases[] = {{"21474837", "30"}, {"3", "2147483647"}, {"99999999999", "1"}, {"13", "1"},
                          {"0", "30"},        {"3", "32"},         {"-3", "30"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.month) + "/" + c.day);
        // Only the start line is bad; the end line stays valid.
        folder_.Write("h_Testland.txt", std::string("dim\t") + c.month + "\t" + c.day +
                                            "\t02:00\t2025\t1\r\ndim\t10\t26\t03:00\t2025\t0\r\n");
        SummerTimeDates dates;
        EXPECT_EQ(LoadSummerTimeDates(dates, folder_.path(), kSummerModeChanges, "Testland", 2025), 0.0);
        EXPECT_EQ(dates.startDay, kNoSummerTable);
        EXPECT_NE(dates.problem.find("h_Testland.txt, ligne 1"), std::string::npos) << dates.problem;
        // A refused table gives no summer time at all, even in July.
        EXPECT_EQ(On("Testland", 1, 7, 2025), 0);
    }
    // Dates filled by a caller are held to the same ranges.
    SummerTimeDates byHand;
    // Dates filled by hand with a month outside its range make SummerHoursOn return the hours
    // passed in, 0.5.
    byHand.startMonth = "21474837";
    byHand.startDay = "30";
    byHand.endMonth = "10";
    byHand.endDay = "26";
    byHand.endKind = "0";
    EXPECT_EQ(SummerHoursOn(byHand, 1, 7, 0.5), 0.5);
    SummerTimeDates good;
    EXPECT_FALSE(LoadSummerTimeDates(good, folder_.path(), kSummerModeChanges, "France", 2025));
    EXPECT_EQ(good.problem, "");
}

TEST_F(SummerTime, CountryFoundWhateverItsCaseAndAccents) {
    // The file names carry accents, and Israël's start falls on a Friday.
    folder_.Write("h_Israël.txt", "ven\t3\t28\t02:00\t2025\t1\r\ndim\t10\t26\t02:00\t2025\t0\r\n");
    folder_.Write("h_États-Unis.txt", "dim\t3\t9\t02:00\t2025\t1\r\ndim\t11\t2\t02:00\t2025\t0\r\n");
    folder_.Write("H_europe.txt", "Belgique\r\nAllemagne\r\nÎles Féroé\r\n");
    struct Case {
        const char* country;
        int day, month;
        double expected;
    };
    // Trailing spaces, case and missing accents still match, and days before each start stay
    // winter. "Europe" names the list file, not a table, and "Israël2" shows that a prefix does
    // not match.
    const Case cases[] = {
        {"Israël", 28, 3, 1},     {"Israel", 28, 3, 1},      {"ISRAËL", 28, 3, 1},   {"israel ", 27, 3, 0},
        {"États-Unis", 9, 3, 1},  {"Etats-Unis", 9, 3, 1},   {"ETATS-UNIS", 8, 3, 0}, {"etats-unis", 1, 11, 1},
        {"BELGIQUE", 1, 7, 1},    {"Iles Feroe", 1, 7, 1},   {"Europe", 1, 7, 0},     {"Israël2", 28, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.country);
        EXPECT_EQ(On(c.country, c.day, c.month, 2025), c.expected);
    }
}

// The shipped places files and tables agree on the country names, written
// with their accents; the old spellings still find their tables.
TEST(ShippedSummerTables, CountriesWithTheirAccentsAndOldSpellings) {
    const std::filesystem::path data = ALMAVOR_TEST_DATA;
    std::set<std::string> countries;
    // Countries of both shipped places files.
    for (const char* file : {kPlacesFile, kAllPlacesFile})
        for (const PlaceLine& p : ReadPlacesFile(data / file)) countries.insert(p.country);
    // Guards that the shipped files were found and read.
    ASSERT_GT(countries.size(), 100u);
    for (const std::string& country : countries) {
        SCOPED_TRACE(country);
        // A French country name opens with its accented capital: no "Etats-Unis", "Ile de Man".
        for (const char* bare : {"Egypte", "Equateur", "Etats", "Ethiopie", "Erythr", "Emirats", "Ile ", "Iles "})
            EXPECT_NE(country.rfind(bare, 0), 0u);
    }
    for (const auto& entry : std::filesystem::directory_iterator(data)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("h_", 0) != 0) continue;
        SCOPED_TRACE(name);
        // Strips "h_" and ".txt", 2 + 4 characters, to get the country the table belongs to.
        EXPECT_EQ(countries.count(name.substr(2, name.size() - 6)), 1u);  // every table is a country's
    }
    const struct {
        const char* country;
        int day, month;
        double expected;
    } cases[] = {
        {"États-Unis", 9, 3, 1},   {"Etats-Unis", 9, 3, 1}, {"Etats-Unis", 8, 3, 0}, {"Égypte", 1, 7, 1},
        {"Egypte", 1, 7, 1},       {"Equateur", 1, 7, 0},   {"Ile de Man", 1, 7, 1}, {"Israel", 1, 7, 1},
        {"ISRAËL", 1, 1, 0},       {"Iles Feroe", 1, 7, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.country);
        // Checked on the shipped tables for 2025.
        EXPECT_EQ(SummerHoursForDate(data, kSummerModeChanges, c.country, c.day, c.month, 2025), c.expected);
    }
}

}  // namespace
}  // namespace almavor
