/*
 * Tests BuildDayPage, which turns a request (program folder, date, today's date, place and the
 * user's summer hours) into the texts and times of one day's page. Each test prepares the program
 * folder in SetUp and calls Build with one of the fixed places below. The tests check where the
 * summer hour comes from, the seasonal-hour lines on days with no 16° dawn, the "Aujourd'hui"
 * wording when the date is today, reading names stripped of padding dashes, and a page with no
 * city. A last test checks WrapWords on its own.
 */
#include "day_page.h"

#include <gtest/gtest.h>

#include "test_folder.h"
#include "test_places.h"
#include "program_folder.h"
#include "zmanim_state.h"

namespace almavor {
namespace {

using testing_support::TestFolder;

using testing_support::PlaceOf;

// London (51°30'N) and Brussels (50°51'N) lie above the roughly 50.5°N limit named in the
// seasonal-hours test. Paris and Algiers lie below it.
const Place kParis = PlaceOf("PARIS (75)", "France", "48°52'N", "02°20'E", "1");
const Place kAlgiers = PlaceOf("ALGER", "Algérie", "36°43'N", "03°05'E", "1");
const Place kLondon = PlaceOf("LONDRES", "Royaume-Uni", "51°30'N", "00°07'O", "0");
const Place kBrussels = PlaceOf("BRUXELLES", "Belgique", "50°51'N", "04°20'E", "1");

class DayPageTest : public ::testing::Test {
protected:
    void SetUp() override { PrepareProgramFolder(home_.path(), ALMAVOR_TEST_DATA); }
    // By default the user chooses no summer hour and today is 14 December 2026, so no tested date
    // counts as today unless the today argument is passed.
    DayPage Build(CivilDate date, const Place& place, double userSummer = 0, CivilDate today = {2026, 12, 14}) {
        DayPageRequest r;
        r.programFolder = home_.path();
        r.date = date;
        r.today = today;
        r.place = place;
        r.userSummerHours = userSummer;
        return BuildDayPage(r);
    }
    TestFolder home_;
};

// Returns the text after the last ": " of table row 11; a row ending ": 21:35" gives "21:35". The
// Chabbat line's "Ent:" time must repeat this row's time.
std::string EntryTime(const DayPage& p) {
    const std::string& row = p.table.rows[11].text;
    return row.substr(row.rfind(": ") + 2);
}

// Algiers has a summer-time table, but not for 2025: the hour the user chose
// holds for the table and for the Chabbat line alike.
TEST_F(DayPageTest, TheChabbatLineAndTheTableTakeTheSameSummerHour) {
    // Algiers has no 2025 entry, so the offset must equal whichever hour is chosen. The trailing
    // space in the search keeps "21:3" from matching inside "21:35".
    for (const double chosen : {0.0, 1.0}) {
        SCOPED_TRACE(chosen);
        const DayPage friday = Build({2025, 7, 11}, kAlgiers, chosen);
        ASSERT_TRUE(friday.timesComputed);
        EXPECT_EQ(friday.summer.summerOffset, chosen);
        EXPECT_NE(friday.chabbatLine.find("Ent: " + EntryTime(friday) + " "), std::string::npos)
            << friday.chabbatLine << " / " << friday.table.rows[11].text;
    }
    // A country whose table lists the year: the table decides, not the user.
    EXPECT_EQ(Build({2025, 7, 11}, kParis, 0).summer.summerOffset, 1);
    // In December the table gives 0 even though 1 was chosen.
    EXPECT_EQ(Build({2025, 12, 12}, kParis, 1).summer.summerOffset, 0);
}

// Above about 50.5°N around midsummer the sun never goes 16° below the
// horizon: the dawn-to-nightfall lengths have no meaning.
TEST_F(DayPageTest, SeasonalHoursWithoutDawnShowNoLength) {
    // dawn says whether the sun reaches 16° below the horizon that day. It is false for London and
    // Brussels in June and July, and true for Paris in mid-June and for London in December.
    struct Case {
        const char* label;
        Place place;
        CivilDate date;
        bool dawn;
    };
    const Case cases[] = {
        {"London 15 June", kLondon, {2025, 6, 15}, false},
        {"London 1 July", kLondon, {2025, 7, 1}, false},
        {"Brussels 15 June", kBrussels, {2025, 6, 15}, false},
        {"Paris 15 June", kParis, {2025, 6, 15}, true},
        {"London 14 December", kLondon, {2025, 12, 14}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const DayPage p = Build(c.date, c.place);
        ASSERT_TRUE(p.timesComputed);
        ASSERT_EQ(p.seasonalLines.size(), 6u);
        // The value is the last space-separated word of each line. "--" marks a missing length;
        // any number shown must be under 24 hours.
        for (const std::string& line : p.seasonalLines) {
            const std::string value = line.substr(line.rfind(' ') + 1);
            if (value == "--") continue;
            EXPECT_LT(std::stod(value), 24) << line;
        }
        for (int i : {1, 4, 5}) {
            const bool dash = p.seasonalLines[i].ends_with(" --");
            EXPECT_EQ(dash, !c.dawn) << p.seasonalLines[i];
        }
        EXPECT_FALSE(p.seasonalLines[0].ends_with("--"));  // sunrise to sunset always has a length
        // The current seasonal hours at 23.5 must show "Mag.Abr." with "--" only on days without
        // dawn.
        const std::string now = CurrentSeasonalHours(p.times, 23.5, 1, 1);
        EXPECT_EQ(now.find("Mag.Abr.  --") != std::string::npos, !c.dawn) << now;
    }
}

// Only today says "Aujourd'hui".
TEST_F(DayPageTest, AujourdhuiOnlyForToday) {
    // Today is left at its 2026 default, so Roch-Hachana 5785 is headed "Ce jour". rfind(text, 0)
    // == 0 is a starts-with test.
    const DayPage other = Build({2024, 10, 3}, kParis);  // Roch-Hachana, not today
    EXPECT_EQ(other.info.dateHeading, "Date  :");
    EXPECT_EQ(other.feastLabel.find("Aujourd'hui"), std::string::npos) << other.feastLabel;
    EXPECT_EQ(other.feastLabel.rfind("Ce jour j1 Roch-Hachana", 0), 0u) << other.feastLabel;
    const DayPage today = Build({2024, 10, 3}, kParis, 0, {2024, 10, 3});
    EXPECT_EQ(today.info.dateHeading, "Aujourd'hui  :");
    EXPECT_EQ(today.feastLabel.rfind("Aujourd'hui j1 Roch-Hachana", 0), 0u) << today.feastLabel;
    const DayPage saturday = Build({2024, 11, 16}, kParis);
    EXPECT_EQ(saturday.chabbatLine.rfind("Ce jour Chabbat: 16/11 Ent: ", 0), 0u) << saturday.chabbatLine;
    EXPECT_EQ(Build({2024, 11, 16}, kParis, 0, {2024, 11, 16}).chabbatLine.rfind("Aujourd'hui Chabbat: 16/11", 0), 0u);
}

// WithoutPaddingDashes removes runs of dashes that fill a name, but keeps inner hyphens, the " - "
// separator and leading dashes, as the examples below show.
TEST_F(DayPageTest, ReadingNamesWithoutTheirPadding) {
    const DayPage week = Build({2024, 12, 31}, kParis);  // the week of Vayigache 5785
    EXPECT_NE(week.info.readingLine.find("Paracha: Vayigache"), std::string::npos) << week.info.readingLine;
    EXPECT_EQ(week.info.readingLine.find("Vayigache-"), std::string::npos) << week.info.readingLine;
    EXPECT_EQ(WithoutPaddingDashes("Vayigache-"), "Vayigache");
    EXPECT_EQ(WithoutPaddingDashes("Roch-Hachana"), "Roch-Hachana");
    EXPECT_EQ(WithoutPaddingDashes("Vendr. Pourim----  (Ch. Zakhor)"), "Vendr. Pourim  (Ch. Zakhor)");
    EXPECT_EQ(WithoutPaddingDashes("Hol-Hamoed - Pessa'h--"), "Hol-Hamoed - Pessa'h");
    EXPECT_EQ(WithoutPaddingDashes("-- 15/3"), "-- 15/3");
    // Pourim 5785 and its week: no label keeps the filling of the name table.
    for (const CivilDate day : {CivilDate{2025, 3, 10}, CivilDate{2025, 3, 14}}) {
        // Neither the Pourim day nor the day earlier in its week may keep "--" in any label.
        const DayPage page = Build(day, kParis);
        for (const std::string& text : {page.info.dayNote, page.info.secondaryNote, page.info.readingLine,
                                        page.info.chabbatNote, page.feastLabel, page.info.weekNotes[0],
                                        page.info.weekNotes[1], page.info.weekNotes[2], page.info.weekNotes[3]})
            EXPECT_EQ(text.find("--"), std::string::npos) << text;
    }
}

TEST_F(DayPageTest, WithoutACityNothingIsComputed) {
    // An empty city name with no coordinates gives no computed times, no seasonal lines and no
    // Chabbat entry time.
    const DayPage none = Build({2025, 3, 14}, PlaceOf("", "France", "", "", ""));
    EXPECT_FALSE(none.cityChosen);
    EXPECT_FALSE(none.timesComputed);
    EXPECT_TRUE(none.seasonalLines.empty());
    EXPECT_EQ(none.chabbatLine.find("Ent:"), std::string::npos);
    // A named city with coordinates but country "Pays ?" sets timesHidden.
    EXPECT_TRUE(Build({2025, 3, 14}, PlaceOf("X", "Pays ?", "48°52'N", "02°20'E", "1")).timesHidden);
}

TEST(WrapWords, LinesStayWithinTheirWidth) {
    // The break is made at spaces: "Le soleil est toujours" is 22 characters, and adding "
    // au-dessous" would make 33, which is over 30. The second line is 23 characters.
    const auto lines = WrapWords("Le soleil est toujours au-dessous de l'horizon", 30);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Le soleil est toujours");
    EXPECT_EQ(lines[1], "au-dessous de l'horizon");
}

}  // namespace
}  // namespace almavor
