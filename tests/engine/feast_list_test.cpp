/*
 * Tests the yearly list of feasts and fasts. BuildFeastList takes a caller's state and a request
 * (first year, count, increment, mode, Diaspora or Israel, filter, header) and returns the
 * window's text lines, the year's characteristics and a list of entries per year. Entries and Find
 * read those entries by name index, and the tests check exact lines, Israel's differences,
 * postponed fasts, the length of 'Hanouka, filtering, file names, the web pages written from
 * templates and the filter menu each mode offers. The caller's state is left as it was.
 */
#include "feast_list.h"

#include <gtest/gtest.h>

#include "test_folder.h"
#include "text_file.h"

#include "feast_names.h"
#include "hebrew_calendar.h"

namespace almavor {
namespace {

// Builds a one-year list and returns the entries of its first year; at(0) throws if no year was
// built.
std::vector<FeastListEntry> Entries(std::int32_t year, int mode, bool diaspora, const std::string& filter = "Tous") {
    CalendarState st;
    FeastListRequest r;
    r.firstYear = year;
    r.mode = mode;
    r.diaspora = diaspora;
    r.filter = filter;
    return BuildFeastList(st, r).years.at(0).entries;
}

// Returns the match numbered nth, counting from 0: nth-- is tested before it is decremented, so
// Find(e, 33, 1) skips the first entry with index 33 and returns the second. Returns nullptr when
// there are fewer matches.
const FeastListEntry* Find(const std::vector<FeastListEntry>& entries, int nameIndex, int nth = 0) {
    for (const FeastListEntry& e : entries)
        if (e.nameIndex == nameIndex && nth-- == 0) return &e;
    return nullptr;
}

// Lines of 5785, Diaspora, feasts and fasts, checked against the calendar of that year.
TEST(FeastList, Year5785DiasporaLineByLine) {
    CalendarState st;
    FeastListRequest r;
    r.firstYear = 5785;
    r.mode = kListBoth;
    // The diaspora field keeps its default, and the expected lines are the Diaspora ones: two days
    // of Chavou'ot, and Pessa'h through 22 Nissan.
    const FeastList list = BuildFeastList(st, r);
    const std::vector<std::string> expected = {
        " ==========================================================B\"H===",
        "    FÊTES et JEÛNES JUIFS : Année hébraïque 5785 ---> 2024 / 2025",
        " ==========================================================B\"H===",
        "",
        " F  Roch-Hachana---    5785   :  Jeudi     3  Octobre   2024  --->  1 Tichri ",
        " F  Roch-Hachana---    5785   :  Vendredi  4  Octobre   2024  --->  2 Tichri ",
        "    Jeûne Guedalia-    5785   :  Dimanche  6  Octobre   2024  --->  4 Tichri ",
        "    Veille de Kippour  5785   :  Vendredi 11  Octobre   2024  --->  9 Tichri ",
        " F  Kippour--------    5785   :  Chabbat  12  Octobre   2024  ---> 10 Tichri ",
        " F  Soukot (YomTov)    5785   :  Jeudi    17  Octobre   2024  ---> 15 Tichri ",
        " F  Soukot (YomTov)    5785   :  Vendredi 18  Octobre   2024  ---> 16 Tichri ",
        " f  HolAmoed Soukot    5785   :  Chabbat  19  Octobre   2024  ---> 17 Tichri ",
        " f  HolAmoed Soukot    5785   :  Dimanche 20  Octobre   2024  ---> 18 Tichri ",
        " f  HolAmoed Soukot    5785   :  Lundi    21  Octobre   2024  ---> 19 Tichri ",
        " f  HolAmoed Soukot    5785   :  Mardi    22  Octobre   2024  ---> 20 Tichri ",
        " f  Hochaana Rabba-    5785   :  Mercredi 23  Octobre   2024  ---> 21 Tichri ",
        " F  Chemini Atseret    5785   :  Jeudi    24  Octobre   2024  ---> 22 Tichri ",
        " F  Simha Torah----    5785   :  Vendredi 25  Octobre   2024  ---> 23 Tichri ",
        "    Veille de 'Hanouka 5785   :  Mercredi 25  Décembre  2024  ---> 24 Kislev ",
        "    'Hanouka-------    5785   :  Jeudi    26  Décembre  2024  ---> 25 Kislev ",
        "    'Hanouka-------    5785   :  Vendredi 27  Décembre  2024  ---> 26 Kislev ",
        "    'Hanouka-------    5785   :  Chabbat  28  Décembre  2024  ---> 27 Kislev ",
        "    'Hanouka-------    5785   :  Dimanche 29  Décembre  2024  ---> 28 Kislev ",
        "    'Hanouka-------    5785   :  Lundi    30  Décembre  2024  ---> 29 Kislev ",
        "    'Hanouka-------    5785   :  Mardi    31  Décembre  2024  ---> 30 Kislev ",
        "    'Hanouka-------    5785   :  Mercredi  1  Janvier   2025  --->  1 Tevet  ",
        "    'Hanouka-------    5785   :  Jeudi     2  Janvier   2025  --->  2 Tevet  ",
        "    Jeûne 10 Tevet-    5785   :  Vendredi 10  Janvier   2025  ---> 10 Tevet  ",
        "    Tou Bichevat---    5785   :  Jeudi    13  Février   2025  ---> 15 Chevat ",
        "    Jeûne d'Esther-    5785   :  Jeudi    13  Mars      2025  ---> 13 Adar   ",
        "    Pourim---------    5785   :  Vendredi 14  Mars      2025  ---> 14 Adar   ",
        "    Pourim Chouchan    5785   :  Chabbat  15  Mars      2025  ---> 15 Adar   ",
        "    Jeûne 1ers Nés-    5785   :  Jeudi    10  Avril     2025  ---> 12 Nissan ",
        " F  Pessa'h (YomTov)   5785   :  Dimanche 13  Avril     2025  ---> 15 Nissan ",
        " F  Pessa'h (YomTov)   5785   :  Lundi    14  Avril     2025  ---> 16 Nissan ",
        " f  HolAmoed Pessa'h   5785   :  Mardi    15  Avril     2025  ---> 17 Nissan ",
        " f  HolAmoed Pessa'h   5785   :  Mercredi 16  Avril     2025  ---> 18 Nissan ",
        " f  HolAmoed Pessa'h   5785   :  Jeudi    17  Avril     2025  ---> 19 Nissan ",
        " f  HolAmoed Pessa'h   5785   :  Vendredi 18  Avril     2025  ---> 20 Nissan ",
        " F  Pessa'h (YomTov)   5785   :  Chabbat  19  Avril     2025  ---> 21 Nissan ",
        " F  Pessa'h (YomTov)   5785   :  Dimanche 20  Avril     2025  ---> 22 Nissan ",
        "    Yom Haatsmaout-    5785   :  Jeudi     1  Mai       2025  --->  3 Iyar   ",
        "    Pessah Chéni---    5785   :  Lundi    12  Mai       2025  ---> 14 Iyar   ",
        "    Lag Ba'Omer----    5785   :  Vendredi 16  Mai       2025  ---> 18 Iyar   ",
        "    Yom Yérouchalaïm   5785   :  Lundi    26  Mai       2025  ---> 28 Iyar   ",
        " F  Chavou'ot------    5785   :  Lundi     2  Juin      2025  --->  6 Sivan  ",
        " F  Chavou'ot------    5785   :  Mardi     3  Juin      2025  --->  7 Sivan  ",
        "    Jeûne 17 Tamouz    5785   :  Dimanche 13  Juillet   2025  ---> 17 Tamouz ",
        "    Jeûne du 9 Av--    5785   :  Dimanche  3  Août      2025  --->  9 Av     ",
        "    Tou Beav-------    5785   :  Chabbat   9  Août      2025  ---> 15 Av     ",
        "",
        "",
    };
    // Compares the whole list, including the heading lines and the two closing blank lines.
    EXPECT_EQ(list.lines, expected);
    // Ten characteristic lines are built; only the first, second and sixth are checked here.
    ASSERT_EQ(list.characteristics.size(), 10u);
    EXPECT_EQ(list.characteristics[0],
              "    L'année 5785 est du type HA CHA A : correspond à 2024/2025 du calendrier civil.");
    EXPECT_EQ(list.characteristics[1], "          Une année commune - 12 mois 355 jours");
    EXPECT_EQ(list.characteristics[5], "    C'est la 9e  année du 305e cycle lunaire");
    EXPECT_EQ(st.hebrewYear, 0);  // the caller's state is kept
}

TEST(FeastList, IsraelDifferences) {
    const auto israel = Entries(5785, kListFeasts, false);
    const auto diaspora = Entries(5785, kListFeasts, true);
    EXPECT_EQ(israel.size() + 3, diaspora.size());  // one Atseret line, no 22 Nissan, no 7 Sivan
    // In Israel entry 31 falls on day 22 and entry 22 is absent. Entry 29 on the 16th is only a
    // half-feast ('f'), while in the Diaspora the second entry 33 on the 16th is a full feast day
    // ('F').
    ASSERT_NE(Find(israel, 31), nullptr);
    EXPECT_EQ(Find(israel, 31)->hebrewDay, 22);
    EXPECT_EQ(Find(israel, 22), nullptr);
    EXPECT_EQ(Find(israel, 29)->hebrewDay, 16);
    EXPECT_EQ(Find(israel, 29)->mark, 'f');
    EXPECT_EQ(Find(israel, 30)->hebrewDay, 16);
    EXPECT_EQ(Find(diaspora, 33, 1)->hebrewDay, 16);
    EXPECT_EQ(Find(diaspora, 33, 1)->mark, 'F');
}

TEST(FeastList, PostponementsOfFastsAndIsraeliDays) {
    struct Case {
        const char* label;
        std::int32_t year;
        int nameIndex;
        int hebrewDay;
        int weekday;
    };
    // Weekdays of the dates as they fall that year decide the shifts.
    const Case cases[] = {
        {"Guedalia after a Shabbat 3 Tichri", 5785, 2, 4, 1},
        {"Guedalia on its day", 5786, 2, 3, 5},
        {"Esther on Thursday 11 Adar", 5784, 8, 11, 5},
        {"first-born on Thursday 12 Nissan", 5785, 25, 12, 5},
        {"Yom Haatsmaout on Thursday 3 Iyar (5 Iyar a Saturday)", 5785, 26, 3, 5},
        {"Yom Haatsmaout on Thursday 4 Iyar (5 Iyar a Friday)", 5782, 26, 4, 5},
        {"Yom Haatsmaout on Tuesday 6 Iyar (5 Iyar a Monday)", 5784, 26, 6, 3},
        {"Yom Haatsmaout on its day (a Wednesday)", 5786, 26, 5, 4},
        {"9 Av on Sunday 10 Av", 5782, 14, 10, 1},
        {"17 Tamouz on its day (a Tuesday)", 5784, 13, 17, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Both feasts and fasts, for the Diaspora, so that every name index in the table is
        // listed.
        const auto entries = Entries(c.year, kListBoth, true);
        const FeastListEntry* e = Find(entries, c.nameIndex);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->hebrewDay, c.hebrewDay);
        EXPECT_EQ(e->weekday, c.weekday);
    }
    // Entry 26 first appears in 5708 and entry 24 first appears in 5727; no earlier year lists
    // them.
    EXPECT_EQ(Find(Entries(5707, kListFeasts, true), 26), nullptr);
    EXPECT_NE(Find(Entries(5708, kListFeasts, true), 26), nullptr);
    EXPECT_EQ(Find(Entries(5726, kListFeasts, true), 24), nullptr);
    EXPECT_NE(Find(Entries(5727, kListFeasts, true), 24), nullptr);
}

TEST(FeastList, HanoukaLengthAndLeapYearAdar) {
    // In 5784 Kislev has 29 days, so the eighth day of 'Hanouka (match 7) falls on 3 Tevet. In
    // 5785 Kislev has 30 days and it falls on 2 Tevet. In the leap year 5784, entry 9 falls in
    // Adar II.
    const auto kislev29 = Entries(5784, kListFeasts, true);  // deficient year
    int days = 0;
    for (const auto& e : kislev29) days += e.nameIndex == 5;
    EXPECT_EQ(days, 8);
    EXPECT_EQ(Find(kislev29, 5, 7)->hebrewDay, 3);
    EXPECT_EQ(Find(kislev29, 5, 7)->hebrewMonth, kTevet);
    EXPECT_EQ(Find(kislev29, 9)->hebrewMonth, kAdarII);
    EXPECT_EQ(Find(Entries(5785, kListFeasts, true), 5, 7)->hebrewDay, 2);
}

TEST(FeastList, FilterRangeAndFileName) {
    // The leading blank makes the filter match the 10 Tevet fast and no other line.
    const auto only = Entries(5785, kListFasts, true, " 10 Tevet");
    ASSERT_EQ(only.size(), 1u);
    EXPECT_EQ(only[0].nameIndex, 6);
    // Filter names are reduced to a key word, and "Toutes" becomes "Tous".
    EXPECT_EQ(NormaliseFeastFilter("Chemini Atseret"), "Atseret");
    EXPECT_EQ(NormaliseFeastFilter("Simha Tora"), "Tora");
    EXPECT_EQ(NormaliseFeastFilter("Toutes"), "Tous");

    CalendarState st;
    FeastListRequest r;
    // Fifty years from 24990 in steps of 3 would run far past the last year; the list stops at
    // 24999.
    r.firstYear = 24990;
    r.count = 50;
    r.increment = 3;
    const FeastList list = BuildFeastList(st, r);
    ASSERT_EQ(list.years.size(), 4u);  // 24990, 24993, 24996, 24999: never past 25000
    EXPECT_EQ(list.years.back().hebrewYear, 24999);
    // The file name is taken from the request, not from the years built: 24990 + 3 × 49 = 25137.
    EXPECT_EQ(FeastListFileName(r), "FETES_24990_25137.txt");
    r.count = 1;
    r.mode = kListBoth;
    // A single year drops the end year from the name, and the both-lists mode has its own prefix.
    EXPECT_EQ(FeastListFileName(r), "FETES-JEUNES_24990.txt");
}

}  // namespace
}  // namespace almavor

namespace almavor {
namespace {

// Every item of the shipped combo files finds its lines.
TEST(FeastList, ShippedComboItemsFilterTheirLines) {
    // ALMAVOR_TEST_DATA is the folder of the shipped data files, set by the build.
    const std::filesystem::path data = ALMAVOR_TEST_DATA;
    for (const auto& [file, mode] : {std::pair{"s_fetes.dta", kListFeasts}, std::pair{"s_touts.dta", kListBoth},
                                     std::pair{"s_jeunes.dta", kListFasts}}) {
        const auto items = ReadTextLines(data / file);
        ASSERT_TRUE(items) << file;
        for (int i = 0; i < static_cast<int>(items->size()); ++i) {
            // Blank items are skipped, but i still counts them, because FilterOfComboItem is given
            // the item's position.
            if ((*items)[i].empty()) continue;
            SCOPED_TRACE(std::string(file) + ": " + (*items)[i]);
            const std::string filter = FilterOfComboItem(mode, i, (*items)[i]);
            // Items from index 18 of the feasts file name fasts, which a feasts-only list would
            // never show, so those items are listed with both.
            const auto entries = Entries(5785, mode == kListFeasts && i >= 18 ? kListBoth : mode, true, filter);
            EXPECT_FALSE(entries.empty());
            // Item 0 is left out of the size check; every other item must pick out fewer than 20
            // lines.
            if (i > 0) {
                EXPECT_LT(entries.size(), 20u);
            }
        }
    }
}

TEST(FeastList, WebPagesFromTheTemplates) {
    testing_support::TestFolder home;
    // The two templates give the head and the tail that each page is wrapped in.
    std::filesystem::create_directories(home.path() / "Dodaruru/Fetes");
    home.Write("Dodaruru/Fetes/fic_f1.htm", "<html><body>\r\n<h1><BR>Fêtes \r\n</h1>\r\n");
    home.Write("Dodaruru/Fetes/fic_f2.htm", "</body></html>\r\n");
    CalendarState st;
    FeastListRequest r;
    r.firstYear = 5785;
    r.count = 3;
    // Each mode has its own pages folder under Dodaruru/Fetes.
    const auto pagesFolder = FeastPagesFolder(home.path(), kListFeasts);
    EXPECT_EQ(pagesFolder, home.path() / "Dodaruru/Fetes/FETES");
    // Returns the pages it wrote, one per year of the request (5785 to 5787).
    const auto pages = WriteFeastWebPages(st, r, home.path(), pagesFolder);
    ASSERT_EQ(pages.size(), 3u);
    const std::string page = home.Read("Dodaruru/Fetes/FETES/5785.htm");
    // 5785 begins in the autumn of 2024 and ends in the summer of 2025.
    EXPECT_EQ(page.rfind("<html><body>\r\n<h1><BR>Fêtes \r\nde l'année juive 5785<BR>Années civiles 2024/2025\r\n</h1>\r\n"
                         "<PRE><FONT style=\"font-size: 8pt\">\r\n", 0),
              0u);
    EXPECT_NE(home.Read("Dodaruru/Fetes/FETES/5787.htm").find("Années civiles 2026/2027"), std::string::npos);
    EXPECT_NE(page.find(" F  Roch-Hachana---    5785   :  Jeudi     3  Octobre   2024"), std::string::npos);
    EXPECT_EQ(page.find("B&quot;H"), std::string::npos);  // the window's heading lines stay in the window
    EXPECT_EQ(page.find("FÊTES JUIVES"), std::string::npos);
    EXPECT_NE(page.find("* F : Jour de fête chômé&nbsp;&nbsp;f : Jour de demi-fête\r\n</body></html>"), std::string::npos);
    EXPECT_TRUE(WriteFeastWebPages(st, r, home.path(), pagesFolder).empty());  // pages once written are kept

    // Each mode has its own folder: the pages of one never stand for another's.
    r.mode = kListBoth;
    // Pages already written for the feasts mode do not stop the pages of the both-lists mode from
    // being written.
    EXPECT_EQ(WriteFeastWebPages(st, r, home.path(), FeastPagesFolder(home.path(), kListBoth)).size(), 3u);
    EXPECT_NE(home.Read("Dodaruru/Fetes/FETEJEUN/5785.htm").find("Jeûne Guedalia-"), std::string::npos);
    EXPECT_EQ(FeastPagesFolder(home.path(), kListFasts), home.path() / "Dodaruru/Fetes/JEUNES");
}

TEST(FeastList, EachModeOffersItsOwnFilters) {
    // The full menu file has "Tous", 17 feast names and 6 fast names; the fasts file has "Tous"
    // and the 6 fast names.
    const std::vector<std::string> all = {"Tous", "Roch-Hachana", "Kippour", "Soukot", "Hochaana Rabba",
                                          "Chemini Atseret", "Simha Torah", "'Hanouka", "Tou Bichevat", "Pourim",
                                          "Pessa'h", "HolAmoed", "Yom Haatsmaout", "Lag Ba'Omer", "Pessah Chéni",
                                          "Yom Yérouchalaïm", "Chavou'ot", "Tou Beav", "Jeûne de Guedalia",
                                          "Jeûne du 10 Tevet", "Jeûne d'Esther", "Jeûne des premiers-nés",
                                          "Jeûne du 17 Tamouz", "Jeûne du 9 Av"};
    const std::vector<std::string> fasts = {"Tous", "Jeûne de Guedalia", "Jeûne du 10 Tevet", "Jeûne d'Esther",
                                            "Jeûne des premiers-nés", "Jeûne du 17 Tamouz", "Jeûne du 9 Av"};
    struct Case {
        const char* label;
        int mode;
        const std::vector<std::string>* file;
        std::size_t offered;
    };
    const Case cases[] = {
        {"feasts, from a file that also names the fasts", kListFeasts, &all, 18},
        {"both", kListBoth, &all, 24},
        {"fasts", kListFasts, &fasts, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Keeps only the items the mode can list: 18 for feasts, all 24 for both, and 7 for fasts.
        const auto items = FeastFilterItems(c.mode, *c.file);
        EXPECT_EQ(items.size(), c.offered);
        // Every item offered lists something for the Diaspora and for Israel.
        for (const FeastFilterItem& item : items) {
            for (const bool diaspora : {true, false}) {
                CalendarState st;
                FeastListRequest r;
                r.firstYear = 5785;
                r.mode = c.mode;
                r.diaspora = diaspora;
                r.filter = item.filter;
                // No heading, so the check below looks only at the entries.
                r.header = false;
                const FeastList list = BuildFeastList(st, r);
                EXPECT_FALSE(list.years.at(0).entries.empty()) << item.text << (diaspora ? " Diaspora" : " Israël");
            }
        }
    }
    EXPECT_EQ(FeastFilterItems(kListFeasts, all).back().text, "Tou Beav");
    // Item 18 is the first fast, and its filter is the key word with a leading blank.
    EXPECT_EQ(FeastFilterItems(kListBoth, all)[18].filter, " Guedalia");
    EXPECT_FALSE(FeastFilterOffered(kListFeasts, "Jeûne du 9 Av"));
    EXPECT_FALSE(FeastFilterOffered(kListFasts, "Kippour"));
    EXPECT_TRUE(FeastFilterOffered(kListFasts, "Dimanche"));  // any other word of the lines
    EXPECT_TRUE(FeastFilterOffered(kListFeasts, "Tous"));
}

}  // namespace
}  // namespace almavor
