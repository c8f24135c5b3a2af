// Bar-Mitsva and Bat-Mitsva calendars and tables: the dates of a year of
// births against the anniversary rules of the engine, the pages and the
// workbooks.
#include "bar_mitsva_pages.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "anniversaries.h"
#include "hebrew_calendar.h"
#include "page_checks.h"
#include "test_folder.h"
#include "xlsx_reading.h"

namespace almavor {
namespace {

namespace fs = std::filesystem;
using testing::FileLines;
using testing::FileText;
using testing::UnbalancedTags;
using testing_support::TestFolder;

// Linear search by civil birth date; the pointer lives as long as rows, and is null when no row
// has that date.
const BarMitsvaRow* RowOf(const std::vector<BarMitsvaRow>& rows, CivilDate birth) {
    for (const BarMitsvaRow& row : rows)
        if (row.birthCivil == birth) return &row;
    return nullptr;
}

TEST(BarMitsvaRows, ACivilYearOfBirthsForABoyAndAGirl) {
    // 2024 holds the end of 5784, a 13-month year: its thirteenth year 5797
    // and its twelfth 5796 have 12 months.
    struct Case {
        const char* label;
        bool girl;
        CivilDate birth;
        HebrewDate expected;
    } cases[] = {
        {"boy, 30 Adar I 5784: 1 Nissan", false, {2024, 3, 10}, {5797, 8, 1}},
        {"boy, 14 Adar II 5784: 14 Adar", false, {2024, 3, 24}, {5797, 6, 14}},
        {"girl, 10 Adar II 5784: 10 Adar", true, {2024, 3, 20}, {5796, 6, 10}},
        {"girl, 1 Adar I 5784: 1 Adar", true, {2024, 2, 10}, {5796, 6, 1}},
        {"boy, 1 Tichri 5785", false, {2024, 10, 3}, {5798, 1, 1}},
    };
    // Both sexes share one loop; each case is checked only in the run of its own sex.
    for (bool girl : {false, true}) {
        const auto rows = BarMitsvaRowsOfYear(CalendarDirection::CivilToHebrew, 2024, girl, true);
        // 2024 is a leap civil year: one row per day, from 1 January to 31 December.
        ASSERT_EQ(rows.size(), 366u);
        EXPECT_EQ(rows.front().birthCivil, (CivilDate{2024, 1, 1}));
        EXPECT_EQ(rows.back().birthCivil, (CivilDate{2024, 12, 31}));
        for (const Case& c : cases) {
            if (c.girl != girl) continue;
            SCOPED_TRACE(c.label);
            const BarMitsvaRow* row = RowOf(rows, c.birth);
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->hebrew, c.expected);
        }
        // Every row against the engine's rule and the main window's panel.
        for (const BarMitsvaRow& row : rows) {
            const BarMitsvaPanel panel = BarMitsvaOf(row.birthHebrew, girl, true);
            // Each row must agree with BarMitsvaDate, and its civil date and caption with the
            // panel; the row's reading need only appear inside the panel's.
            ASSERT_EQ(row.hebrew, BarMitsvaDate(row.birthHebrew, girl));
            ASSERT_EQ(row.civil, panel.civil);
            ASSERT_EQ(row.dateText, panel.caption);
            ASSERT_NE(panel.reading.find(row.reading), std::string::npos);
            ASSERT_FALSE(row.reading.empty());
        }
    }
}

TEST(BarMitsvaRows, AHebrewYearOfBirths) {
    CalendarState st;
    // Converting 1 Tichri 5784 leaves st on that year, so HebrewYearLength gives the day count the
    // rows must match.
    HebrewToCivil(st, 5784, 1, 1);
    const auto rows = BarMitsvaRowsOfYear(CalendarDirection::HebrewToCivil, 5784, false, true);
    EXPECT_EQ(static_cast<std::int32_t>(rows.size()), HebrewYearLength(st));
    EXPECT_EQ(rows.front().birthHebrew, (HebrewDate{5784, 1, 1}));
    EXPECT_EQ(rows.front().birthHebrewText, "1 Tichri 5784");
    // The last row is 29 of month 13, the end of the 13-month year 5784.
    EXPECT_EQ(rows.back().birthHebrew, (HebrewDate{5784, 13, 29}));
    // A year whose Bar-Mitsva would fall past the reckoned years gives nothing.
    EXPECT_TRUE(BarMitsvaRowsOfYear(CalendarDirection::HebrewToCivil, 24990, false, true).empty());
}

// One civil year, 2024, without times, sent to a list file; the build, the sex and the web form
// are the caller's.
CalendarRunRequest BarRequest(const fs::path& home, BarMitsvaBuild build, bool girl, bool web) {
    CalendarRunRequest request;
    request.options.programFolder = home;
    request.options.firstYear = 2024;
    request.options.yearCount = 1;
    request.options.times = false;
    request.destination = CalendarDestination::ListFile;
    request.barMitsva = build;
    request.girl = girl;
    request.web = web;
    return request;
}

TEST(BarMitsvaRun, TheWebPageOfAYearIsTitledAndWellFormed) {
    TestFolder home;
    // The pages and workbooks are checked under the Dodaruru tree, so a copy of the test data is
    // set in the fresh home first.
    fs::copy(fs::path(ALMAVOR_TEST_DATA) / "Dodaruru", home.path() / "Dodaruru", fs::copy_options::recursive);
    const CalendarRunResult result = RunBarMitsva(BarRequest(home.path(), BarMitsvaBuild::Table, false, true));
    ASSERT_TRUE(result.done) << result.error;
    const fs::path page = home.path() / "Dodaruru/Bar/Civheb/2024.htm";
    ASSERT_TRUE(fs::exists(page));
    const std::string html = FileText(page);
    // The page must leave no tag unbalanced.
    EXPECT_EQ(UnbalancedTags(html), "");
    EXPECT_NE(html.find("<h1>Bar Mitsvot<BR></h1>"), std::string::npos);
    EXPECT_NE(html.find("<tr width=\"600\"><b><STRONG><FONT face=\"arial\" style=\"font-size: 10pt\" Color=green>"
                        "Dates de Bar Mitsva pour naissances dans l'année 2024</font></STRONG></b></tr>"),
              std::string::npos);
    EXPECT_NE(html.find("<th>Naissances Civiles  </th><th>Hébraïques</th>"), std::string::npos);
    EXPECT_NE(html.find("bgcolor=#FF9933"), std::string::npos);
    EXPECT_NE(html.find("bgcolor=#EEF000"), std::string::npos);
    // The work files: the columns, and the page file emptied once moved.
    EXPECT_EQ(FileLines(home.path() / "cemanim.txt").at(0), "Naissances Civiles  ");
    EXPECT_EQ(FileLines(home.path() / "cemanim.txt").at(1), "Lundi 1 Janvier 2024");
    EXPECT_EQ(FileLines(home.path() / "nemanim.txt").at(1), "20 Tevet 5784");
    // The page file is left empty once its text has become the page.
    EXPECT_EQ(fs::file_size(home.path() / "barmanim.txt"), 0u);
    const fs::path book = home.path() / "Dodaruru/Tab_Bar/Civheb/tabar.xlsx";
    EXPECT_TRUE(fs::exists(book));
    // Only the workbook is handed back to open.
    EXPECT_EQ(result.toOpen, std::vector<fs::path>{book});
}

TEST(BarMitsvaRun, TheTextFormOfAGirlsCalendar) {
    TestFolder home;
    fs::copy(fs::path(ALMAVOR_TEST_DATA) / "Dodaruru", home.path() / "Dodaruru", fs::copy_options::recursive);
    const CalendarRunResult result = RunBarMitsva(BarRequest(home.path(), BarMitsvaBuild::Calendar, true, false));
    ASSERT_TRUE(result.done) << result.error;
    const auto lines = FileLines(home.path() / "Dodaruru/Bar/Civheb/2024_bat.txt");
    // The title and heading lines come before the 366 days.
    ASSERT_GT(lines.size(), 366u);
    EXPECT_EQ(lines[0], "Bar Mitsvot");
    const auto heading = std::find(lines.begin(), lines.end(),
                                   "Dates de naissance civiles   Dates de naissance hébraïques     Dates de Bar Mitsva");
    ASSERT_NE(heading, lines.end());
    // rfind at 0 tests that the line after the heading starts with the first day.
    EXPECT_EQ(heading[1].rfind("Lundi 1 Janvier 2024", 0), 0u);
    EXPECT_TRUE(fs::exists(home.path() / "Dodaruru/Cal_Bar/Civheb/cabar.xlsx"));
}

// The workbooks read back as a spreadsheet program shows them.
TEST(BarMitsvaRun, TheWorkbooksReadBack) {
    TestFolder home;
    // Both workbooks are built in a home without the Dodaruru copy: a table for boys and a
    // calendar for girls.
    ASSERT_TRUE(RunBarMitsva(BarRequest(home.path(), BarMitsvaBuild::Table, false, true)).done);
    ASSERT_TRUE(RunBarMitsva(BarRequest(home.path(), BarMitsvaBuild::Calendar, true, true)).done);
    const fs::path csv = home.path() / "csv";
    // Each sheet becomes a CSV named after the workbook and the sheet, as the two reads below
    // expect.
    ASSERT_TRUE(testing::ConvertSheetsToCsv(home.path() / "Dodaruru/Tab_Bar/Civheb/tabar.xlsx", csv));
    const auto table = testing::ReadCsv(csv / "tabar-2024.csv");
    // Four heading rows, the column titles last, then one row per day of 2024.
    ASSERT_EQ(table.size(), 4u + 366u);
    EXPECT_EQ(table[3], (std::vector<std::string>{"Naissance civile", "Naissance hébraïque", "Date de Bar-Mitsva",
                                                  "Paracha de Bar-Mitsva"}));
    // 10 March 2024 = 30 Adar I 5784: the Bar-Mitsva is on 1 Nissan 5797.
    const auto march10 = std::find_if(table.begin(), table.end(), [](const auto& row) {
        return !row.empty() && row[0] == "Dimanche 10 Mars 2024";
    });
    ASSERT_NE(march10, table.end());
    EXPECT_EQ((*march10)[1], "30 Adar I 5784");
    // The third cell need only hold the Hebrew Bar-Mitsva date after an equals sign.
    EXPECT_NE((*march10)[2].find("= 1 Nissan 5797"), std::string::npos);

    ASSERT_TRUE(testing::ConvertSheetsToCsv(home.path() / "Dodaruru/Cal_Bar/Civheb/cabar.xlsx", csv));
    const auto march = testing::ReadCsv(csv / "cabar-Mars 2024.csv");
    // The March sheet has the same four heading rows and 31 days; its title names Bat-Mitsvot, the
    // sheet being from the girls' run.
    ASSERT_EQ(march.size(), 4u + 31u);
    EXPECT_EQ(march[0][0], "Bat-Mitsvot : naissances de Mars 2024");
}

}  // namespace
}  // namespace almavor
