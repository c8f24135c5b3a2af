/*
 * Tests BuildHomePageText, which turns a HomePageTexts record into the lines of the home text
 * page. PanelState fills that record the way the home page would: it builds a day page for a date
 * and a place, then adds the next anniversaries, the Bar-Mitsva panel and the important days of
 * the year. A few values are fixed here, such as the clock and the year labels. The first test
 * finds each of the nine blocks with IndexOf and checks their order, their indents and their cut
 * widths, for a Diaspora place and for an Israel place. The second test fills the record by hand
 * to check the feast heading, cutting by characters rather than bytes, and the blocks that can be
 * left out.
 */
#include "home_page_text.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "test_folder.h"
#include "test_places.h"
#include "anniversaries.h"
#include "day_page.h"
#include "engine_tables.h"
#include "program_folder.h"
#include "text_pad.h"

namespace almavor {
namespace {

using testing_support::TestFolder;

using testing_support::PlaceOf;

// The page state as the home page shows it for a date and a place.
HomePageTexts PanelState(const std::filesystem::path& folder, CivilDate date, const Place& place, bool diaspora) {
    // The date also serves as "today", so the day page is built as if the page were opened on that
    // day.
    DayPageRequest r;
    r.programFolder = folder;
    r.date = date;
    r.today = date;
    r.place = place;
    r.diaspora = diaspora;
    const DayPage day = BuildDayPage(r);
    HomePageTexts p;
    p.feastLabel = day.feastLabel;
    p.civilDateText = day.civilDateText;
    p.hebrewDateText = day.hebrewDateText;
    p.clockText = "10:15:00";
    p.dayNote = day.info.dayNote;
    p.secondaryNote = day.info.secondaryNote;
    p.chabbatLine = day.chabbatLine;
    p.readingLine = day.info.readingLine;
    p.chabbatNote = day.info.chabbatNote;
    p.weekHeading = day.info.weekHeading;
    for (const std::string& n : day.info.weekNotes) p.weekNotes.push_back(n);
    // Builds the Hebrew date from the day page's own year, month and day. Anniversaries and the
    // Bar-Mitsva are then counted from that same day.
    const HebrewDate hebrew{day.st.hebrewYear, day.st.hebrewMonth, day.st.hebrewDay};
    // The count matches the 3 anniversaries asked for just below; the heading "3 PROCHAIN(S)" that
    // the test looks for is built from it.
    p.anniversaryCount = 3;
    p.anniversaryLines = NextCivilAnniversaries(hebrew, date, 3);
    const BarMitsvaPanel bar = BarMitsvaOf(hebrew, false, diaspora);
    p.barMitsvaDate = bar.caption;
    p.barMitsvaReading = bar.reading;
    p.hebrewYear = day.st.hebrewYear;
    // Fixed labels stand in for the year characteristics. The first test reads only the first one,
    // but all five take up lines before the place block.
    p.yearLabels = {"Année de 354 jours", "Année défective", "Siman : B Ch Z", "Cycle 305, année 10", "Année commune"};
    p.city = place.line.city;
    p.country = place.line.country;
    p.latitude = place.line.latitudeText;
    p.longitude = place.line.longitudeText;
    p.gmt = place.line.gmtText;
    // Both the summer-time flag and the correction text follow from one fact, whether the summer
    // offset is non-zero: the correction is "1" or "0".
    p.summerTime = day.summer.summerOffset != 0;
    p.correction = day.summer.summerOffset != 0 ? "1" : "0";
    p.civilDay = date.day;
    p.civilMonthName = civilMonthNames[date.month];
    p.opinion = day.opinion;
    for (const TimesRow& row : day.table.rows) p.timesLines.push_back(row.text);
    p.memo10Lines = {"Heure saisonnière actuelle : 0h58"};
    p.memo11Lines = day.seasonalLines;
    p.diaspora = diaspora;
    p.importantDaysYear = day.st.hebrewYear;
    p.importantDays = ImportantDaysOfYear(day.st.hebrewYear, diaspora);
    return p;
}

// Returns the index of the first line that starts with the prefix; rfind at 0 is a starts-with
// test. When no line matches, it returns lines.size(), which is why callers assert the index is
// below the size before indexing with it.
std::size_t IndexOf(const std::vector<std::string>& lines, const std::string& start) {
    const auto it = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
    return static_cast<std::size_t>(it - lines.begin());
}

class HomePageTextTest : public ::testing::Test {
protected:
    void SetUp() override { PrepareProgramFolder(home_.path(), ALMAVOR_TEST_DATA); }
    TestFolder home_;
};

// A Friday in Paris (Diaspora) and a Friday in Jerusalem (Israel rules): the
// nine blocks in their order, each line where the page puts it.
TEST_F(HomePageTextTest, TheNineBlocksInTheirOrder) {
    struct Case {
        const char* label;
        CivilDate date;
        Place place;
        bool diaspora;
        std::string importantHeading;
    };
    // Both cases use the same Friday and differ only in place, country, gmt and the Diaspora flag.
    // The expected headings differ only in their label, and both are padded later.
    const Case cases[] = {
        {"Paris", {2025, 4, 11}, PlaceOf("PARIS (75)", "France", "48°52'N", "02°20'E", "1"), true,
         "    JOURS IMPORTANTS DE L'ANNEE 5785 (en Diaspora) -----------"},
        {"Jerusalem", {2025, 4, 11}, PlaceOf("JERUSALEM", "Israël", "31°47'N", "35°13'E", "2"), false,
         "    JOURS IMPORTANTS DE L'ANNEE 5785 (en Israël) -------------"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const HomePageTexts state = PanelState(home_.path(), c.date, c.place, c.diaspora);
        const std::vector<std::string> page = BuildHomePageText(state);
        // 1-3: today, the two dates, the clock.
        ASSERT_GE(page.size(), 3u);
        // The heading is 16 characters ("    AUJOURD'HUI ") plus 64 dashes, exactly 80.
        EXPECT_EQ(page[0], "    AUJOURD'HUI " + std::string(64, '-'));
        EXPECT_EQ(page[1], "       " + state.civilDateText + " correspondant au " + state.hebrewDateText);
        EXPECT_EQ(page[1].rfind("       Vendredi", 0), 0u) << page[1];
        EXPECT_EQ(page[2], "       Il est : 10:15:00");
        // 4: the Chabbat line is there, with its entry and exit.
        const std::size_t chabbat = IndexOf(page, "       " + state.chabbatLine.substr(0, 10));
        ASSERT_LT(chabbat, page.size());
        EXPECT_NE(page[chabbat].find("Ent: "), std::string::npos) << page[chabbat];
        // 5: N anniversaries.
        const std::size_t anniversaries = IndexOf(page, "    3 PROCHAIN(S) ANNIVERSAIRE(S) ---");
        ASSERT_LT(anniversaries, page.size());
        EXPECT_GT(anniversaries, chabbat);
        EXPECT_EQ(page[anniversaries + 1], "       " + state.anniversaryLines.front());
        // 6: the Bar-Mitsva, then a blank line.
        const std::size_t bar = IndexOf(page, "    DATE DE BAR-MITSVA ---");
        // The Bar-Mitsva heading comes right after the anniversary heading and its lines. With 3
        // lines starting at anniversaries + 1, it sits at anniversaries + 4.
        ASSERT_EQ(bar, anniversaries + 1 + state.anniversaryLines.size());
        EXPECT_EQ(page[bar + 1], "      " + state.barMitsvaDate);
        EXPECT_EQ(page[bar + 2], "       " + state.barMitsvaReading);
        EXPECT_EQ(page[bar + 3], "");
        // 7: the year.
        EXPECT_EQ(page[bar + 4].rfind("    CARACTERISTIQUES DE L'ANNEE HEBRAÏQUE 5785 ---------", 0), 0u);
        EXPECT_EQ(page[bar + 5], "       Année de 354 jours");
        // 8: the place and its times.
        const PlaceLine& p = c.place.line;
        const std::size_t city = IndexOf(page, "    VILLE : " + p.city + "(" + p.country + ")---");
        // The year heading at bar + 4 is followed by the five year labels at bar + 5 to bar + 9.
        // The city heading therefore lands at bar + 10.
        ASSERT_EQ(city, bar + 10);
        // The place line is longer than 80 characters: it is cut.
        EXPECT_EQ(page[city + 1], Utf8Copy("       Latitude : " + c.place.line.latitudeText + "   Longitude : " +
                                               c.place.line.longitudeText + "    gmt : " + c.place.line.gmtText +
                                               "   Heure d'été (1 heure)",
                                           1, 80));
        EXPECT_EQ(page[city + 2], "");
        EXPECT_EQ(page[city + 3].rfind("    HORAIRES DU JOUR 11 Avril    ( selon l'avis du " + state.opinion + " ) ---", 0), 0u)
            << page[city + 3];
        EXPECT_EQ(page[city + 4], "     " + state.timesLines.front());
        // 9: the important days, heading cut at 90, every other line at 80.
        const std::size_t important = IndexOf(page, "    JOURS IMPORTANTS");
        ASSERT_LT(important, page.size());
        // The important-days heading is padded with dashes to exactly 90 characters. Utf8Length
        // counts each accented letter once, so "Israël" needs as many dashes as a plain word of
        // that length.
        EXPECT_EQ(page[important], c.importantHeading + std::string(90 - Utf8Length(c.importantHeading), '-'));
        EXPECT_EQ(page[important - 1], "");
        EXPECT_EQ(page[important - 2], "");
        EXPECT_EQ(page[important + 1], "    F = Jour de fête, férié     f = Jour de demi-fête");
        EXPECT_EQ(page[important + 2], "      " + state.importantDays.front());
        // After the heading come the legend at important + 1 and the days from important + 2. The
        // last day therefore ends the page, and the size is important + 2 + the number of days.
        EXPECT_EQ(page.size(), important + 2 + state.importantDays.size());
        for (std::size_t i = 0; i < page.size(); ++i)
            EXPECT_LE(Utf8Length(page[i]), i == important ? 90u : 80u) << page[i];
    }
}

// The feast heading, long lines cut at 80 characters (counted as
// characters, not bytes), empty labels left out, no times section.
TEST(HomePageText, FeastHeadingCutsAndOptionalBlocks) {
    // Built by hand with no clock text, an empty Chabbat line, no anniversaries, a Bat-Mitsva and
    // no times section, so each optional path of the builder is taken.
    HomePageTexts p;
    p.feastLabel = "Pessa'h - 1er jour";
    p.civilDateText = "Samedi   12  Avril 2025";
    p.hebrewDateText = "Chabbat  14  Nissan 5785";
    p.chabbatLine = "";
    p.dayNote = std::string(100, 'e') + "é";
    p.weekNotes = {"", "Omer : 1er jour"};
    p.anniversaryCount = 0;
    p.batMitsva = true;
    p.hebrewYear = 5785;
    p.yearLabels = {"a"};
    p.label47 = "Année de Chemita";
    p.timesSection = false;
    p.diaspora = false;
    p.importantDaysYear = 5786;
    const std::vector<std::string> page = BuildHomePageText(p);
    // With a feast label, the label sits inside the dashes of the AUJOURD'HUI heading.
    EXPECT_EQ(page[0], "    AUJOURD'HUI ---- Pessa'h - 1er jour --------------------------");
    // The day note of 100 'e' plus 'é' is cut to 80 characters: the 7-space indent and 73 'e',
    // with the accented letter beyond the cut.
    EXPECT_EQ(page[2], "       " + std::string(73, 'e'));  // no clock; cut at 80
    EXPECT_EQ(page[3], "       ");                         // the Chabbat line always
    EXPECT_EQ(page[4], "       Omer : 1er jour");          // the empty week note left out
    // The anniversary heading is 34 characters plus 46 dashes, exactly 80, even with a count of 0.
    EXPECT_EQ(page[5], "    0 PROCHAIN(S) ANNIVERSAIRE(S) " + std::string(46, '-'));
    // batMitsva switches the heading from BAR-MITSVA to BAT-MITSVA.
    EXPECT_EQ(page[6].rfind("    DATE DE BAT-MITSVA ---", 0), 0u);
    EXPECT_EQ(page[11], "       a");
    // label47 follows the year labels with a four-space indent rather than the seven used for the
    // labels.
    EXPECT_EQ(page[12], "    Année de Chemita");
    EXPECT_EQ(page[13].rfind("    JOURS IMPORTANTS DE L'ANNEE 5786 (en Israël) ----", 0), 0u);
    EXPECT_EQ(Utf8Length(page[13]), 90u);
    // With no times section and no important days, the page ends with the important-days heading
    // at 13 and the legend at 14, giving 15 lines.
    EXPECT_EQ(page.size(), 15u);
    // A heading with an accented letter is cut at 80 characters, not 80 bytes.
    EXPECT_EQ(Utf8Length(page[10]), 80u);
    EXPECT_GT(page[10].size(), 80u);
}

}  // namespace
}  // namespace almavor
