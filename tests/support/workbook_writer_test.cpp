/*
 * Tests the xlsx Workbook writer and its text helpers. It checks that sheet names are made valid
 * and that header and footer texts are escaped so no ampersand forms a picture code. Whole
 * workbooks are read back through LibreOffice CSV conversion and through unzip of their XML parts.
 * The fixture gives each test a fresh folder, so the checks on its file listing see only what that
 * test wrote. Close returns an empty string on success and an error text otherwise. A failed or
 * unclosed book must leave no file, and must leave an older file untouched.
 */
#include "workbook_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "xlsx_reading.h"

namespace almavor::xlsx {
namespace {

namespace fs = std::filesystem;
using almavor::testing::ConvertSheetsToCsv;
using almavor::testing::SheetCsv;

class WorkbookWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep separate runs and separate tests from sharing a
        // folder. remove_all first clears what an earlier run left.
        folder_ = fs::temp_directory_path() /
                  ("workbook_writer_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // The names are sorted so a listing compares equal to an expected vector whatever order the
    // directory gives.
    std::vector<std::string> FilesIn(const fs::path& dir) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path folder_;
};

TEST(SheetNames, AreMadeValidForTheSpreadsheet) {
    struct Case {
        const char* label;
        std::string text;
        std::string expected;
    };
    // Each run of forbidden characters, with the blanks around it, becomes one space: "c[d]*?e"
    // gives "c d e". Cuts count characters, not bytes: the accented case has 33 characters and
    // keeps 31. An apostrophe left at the end after a cut is dropped, and an empty or reserved
    // result becomes Feuille.
    const Case cases[] = {
        {"colon of a caption", "Aube : Cha'har", "Aube Cha'har"},
        {"leading apostrophe", "'Hatsot", "Hatsot"},
        {"forbidden characters", "a/b\\c[d]*?e", "a b c d e"},
        {"cut to 31 characters", std::string(40, 'x'), std::string(31, 'x')},
        {"accents count as one character", std::string("D") + std::string(20, 'e') + "écembre 2026",
         std::string("D") + std::string(20, 'e') + "écembre 20"},
        {"trailing apostrophe after the cut", std::string(30, 'a') + "'b", std::string(30, 'a')},
        {"nothing left", " :: ", "Feuille"},
        {"reserved name", "History", "Feuille"},
        {"Hebrew kept", "שבת 2026", "שבת 2026"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(SheetNameFor(c.text), c.expected);
    }
}

TEST(HeaderFooter, DoublesAmpersandsAndDropsLineBreaks) {
    EXPECT_EQ(HeaderFooterText("Beth Din & Co"), "Beth Din && Co");
    EXPECT_EQ(HeaderFooterText("Ligne 1\rLigne 2"), "Ligne 1 Ligne 2");
    // Without anything to escape, the text is cut to 70 characters.
    EXPECT_EQ(HeaderFooterText(std::string(100, 'z')), std::string(70, 'z'));
}

std::string Repeated(const std::string& text, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += text;
    return out;
}

// "&G" and "&[Picture]" are picture codes of a page header: a place such as
// "B&G" must stay text, however its ampersands fall.
TEST(HeaderFooter, NeverLeavesAPictureCode) {
    struct Case {
        const char* label;
        std::string text;
        std::string expected;
    };
    // U+2060 is the invisible WORD JOINER. Put between the doubled ampersand and G or [Picture],
    // it keeps the output from containing the substrings &G and &[Picture].
    const std::string joiner = "\u2060";
    const Case cases[] = {
        {"ampersand before G", "B&G", "B&&" + joiner + "G"},
        {"picture code spelt out", "&[Picture]", "&&" + joiner + "[Picture]"},
        {"two ampersands before G", "&&G", "&&&&" + joiner + "G"},
        {"ampersand at the end", "Paris &", "Paris &&"},
        {"lower-case g is no code", "B&g", "B&&g"},
        {"escaped text kept within its share of the header", std::string(70, '&'), std::string(80, '&')},
        {"picture codes kept within it too", Repeated("&G", 35), Repeated("&&" + joiner + "G", 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string out = HeaderFooterText(c.text);
        EXPECT_EQ(out, c.expected);
        // Beyond the exact output, neither picture code may appear anywhere as a substring.
        EXPECT_EQ(out.find("&G"), std::string::npos);
        EXPECT_EQ(out.find("&[Picture]"), std::string::npos);
    }
}

// Header and footer texts with ampersands where the library looks for
// pictures: the workbook is written whole (it was spoilt, and the program
// stopped, when closing it), and the header keeps the text.
TEST_F(WorkbookWriterTest, AmpersandsOfPlacesInHeadersAndFooters) {
    const fs::path path = folder_ / "esperluette.xlsx";
    {
        Workbook book(path);
        Sheet* sheet = book.AddSheet("B&G");
        ASSERT_NE(sheet, nullptr);
        sheet->Text(0, 0, "B&G", BodyFormat(false));
        // Each of the three sections carries one of the ampersand cases.
        EXPECT_TRUE(sheet->PageHeader("B&G", "&[Picture]", std::string(70, '&')));
        EXPECT_TRUE(sheet->PageFooter("Bosnie & Gin", std::string(70, '&'), true));
        Chart* chart = book.AddLineChart();
        ASSERT_NE(chart, nullptr);
        chart->AddSeries(*sheet, 0, 0, 0, 0, "B&G");
        EXPECT_TRUE(book.AddChartSheet("Graphique", *chart, "B&G"));
        ASSERT_EQ(book.Close(), "");
    }
    const std::string sheetXml = almavor::testing::ZipPart(path, "xl/worksheets/sheet1.xml");
    EXPECT_NE(sheetXml.find("&amp;LB&amp;&amp;\u2060G&amp;C&amp;&amp;\u2060[Picture]&amp;R"), std::string::npos);
    EXPECT_NE(sheetXml.find("Bosnie &amp;&amp; Gin"), std::string::npos);
}

// Everything a layout uses, read back by LibreOffice: texts in UTF-8, time
// values shown as the program's texts, dates, unique sheet names.
TEST_F(WorkbookWriterTest, SpreadsheetReadsBackTextsTimesAndDates) {
    const fs::path path = folder_ / "essai.xlsx";
    {
        Workbook book(path);
        Sheet* first = book.AddSheet("Janvier");
        // Names that differ only in case clash, so the second sheet is renamed "janvier (2)".
        Sheet* second = book.AddSheet("janvier");
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second->Name(), "janvier (2)");
        first->Merge(0, 0, 0, 3, "Horaires de Jérusalem (Israël)", TitleFormat());
        first->Text(1, 0, "Chabbat Béréchit שבת בראשית", BodyFormat(false));
        // Times are given in seconds since midnight: 7×3600 + 5×60 = 25,500 shows as 7:05. In
        // these cases, only the formats whose second argument is true show seconds.
        first->Time(2, 0, 7 * 3600 + 5 * 60, TimeFormat(false, false));
        first->Time(2, 1, 23 * 3600 + 59 * 60 + 59, TimeFormat(true, true));
        first->Time(2, 2, 0, TimeFormat(false, false));
        first->Time(2, 3, 12 * 3600 + 30 * 60 + 1, TimeFormat(false, true));
        first->Date(3, 0, 2026, 12, 14, DateFormat(false));
        first->Date(3, 1, 2024, 2, 29, DateFormat(false));
        first->Number(3, 2, 2.5, BodyFormat(false));
        first->ColumnWidth(0, 3, 12);
        first->Landscape();
        EXPECT_TRUE(first->PrintArea(0, 0, 3, 3));
        // The 0 of FitToPages shows in the XML as fitToHeight="0".
        first->FitToPages(1, 0);
        EXPECT_TRUE(first->RepeatRows(0, 0));
        EXPECT_TRUE(first->PageHeader("Jérusalem", "Horaires", "Avis : Beth Din & Co"));
        EXPECT_TRUE(first->PageFooter("Almavor", "", true));
        first->FreezePanes(1, 1);
        second->Text(0, 0, "deuxième", BodyFormat(false));
        ASSERT_EQ(book.Close(), "");
    }
    ASSERT_TRUE(fs::exists(path));
    EXPECT_EQ(FilesIn(folder_), std::vector<std::string>{"essai.xlsx"});  // no temporary file left

    const fs::path csv = folder_ / "csv";
    // The conversion runs soffice through the shell, so this test needs LibreOffice installed.
    ASSERT_TRUE(ConvertSheetsToCsv(path, csv));
    const auto rows = SheetCsv(path, csv, "Janvier");
    ASSERT_GE(rows.size(), 4u);
    EXPECT_EQ(rows[0][0], "Horaires de Jérusalem (Israël)");
    EXPECT_EQ(rows[1][0], "Chabbat Béréchit שבת בראשית");
    // Time cells read back as the program's own texts, not as fractions of a day.
    EXPECT_EQ(rows[2], (std::vector<std::string>{"7:05", "23:59:59", "0:00", "12:30:01"}));
    // Dates read back as dd/mm/yyyy, including the leap day 29/02/2024.
    EXPECT_EQ(rows[3][0], "14/12/2026");
    EXPECT_EQ(rows[3][1], "29/02/2024");
    EXPECT_EQ(rows[3][2], "2.5");
    const auto other = SheetCsv(path, csv, "janvier (2)");
    ASSERT_FALSE(other.empty());
    EXPECT_EQ(other[0][0], "deuxième");

    const std::string sheetXml = almavor::testing::ZipPart(path, "xl/worksheets/sheet1.xml");
    EXPECT_NE(sheetXml.find("orientation=\"landscape\""), std::string::npos);
    EXPECT_NE(sheetXml.find("paperSize=\"9\""), std::string::npos);
    EXPECT_NE(sheetXml.find("fitToHeight=\"0\""), std::string::npos);
    EXPECT_NE(sheetXml.find("Beth Din &amp;&amp; Co"), std::string::npos);
    const std::string workbookXml = almavor::testing::ZipPart(path, "xl/workbook.xml");
    // The print area and the repeated rows are stored as the defined names _xlnm.Print_Area and
    // _xlnm.Print_Titles in workbook.xml.
    EXPECT_NE(workbookXml.find("_xlnm.Print_Area"), std::string::npos);
    EXPECT_NE(workbookXml.find("_xlnm.Print_Titles"), std::string::npos);
}

// A workbook written again over a user's file keeps the mode the user gave
// it, and leaves no temporary file.
TEST_F(WorkbookWriterTest, ReplacedWorkbookKeepsItsMode) {
    const fs::path path = folder_ / "garde.xlsx";
    for (int round = 0; round < 2; ++round) {
        Workbook book(path);
        book.AddSheet("Feuille")->Text(0, 0, "texte", BodyFormat(false));
        ASSERT_EQ(book.Close(), "");
        // Mode 0600 is set after the first write, and the second write over the same file must
        // keep it.
        if (round == 0) fs::permissions(path, fs::perms(0600));
    }
    // Masking with perms::all compares only the permission bits.
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms(0600));
    EXPECT_EQ(FilesIn(folder_), std::vector<std::string>{"garde.xlsx"});
}

TEST_F(WorkbookWriterTest, LineChartOnItsOwnSheetReferencesTheValues) {
    const fs::path path = folder_ / "graphique.xlsx";
    {
        Workbook book(path);
        Sheet* sheet = book.AddSheet("Valeurs d'été");
        ASSERT_NE(sheet, nullptr);
        for (int row = 0; row < 10; ++row) {
            // Ten rows: the dates 1 to 10 July in column A, and the times 6:00 to 6:09 in column B
            // (row × 60 seconds).
            sheet->Date(row, 0, 2026, 7, row + 1, DateFormat(false));
            sheet->Time(row, 1, 6 * 3600 + row * 60, TimeFormat(false, false));
        }
        Chart* chart = book.AddLineChart();
        ASSERT_NE(chart, nullptr);
        // The series covers zero-based rows 0 to 9 and takes its values from column 1, which the
        // check below finds as $B$1:$B$10.
        chart->AddSeries(*sheet, 0, 9, 0, 1, "Lever du soleil");
        chart->SetTitle("Juillet");
        chart->SetTimeAxis(5, 8, 1);
        chart->SetCategoryFormat("dd/mm");
        EXPECT_TRUE(book.AddChartSheet("Graphique", *chart, "Paris & environs"));
        ASSERT_EQ(book.Close(), "");
    }
    const std::string parts = almavor::testing::ZipListing(path);
    EXPECT_NE(parts.find("xl/chartsheets/sheet1.xml"), std::string::npos) << parts;
    const std::string chart = almavor::testing::ZipPart(path, "xl/charts/chart1.xml");
    EXPECT_NE(chart.find("<c:lineChart>"), std::string::npos);
    // The sheet name is quoted, and its apostrophe is doubled inside the reference.
    EXPECT_NE(chart.find("'Valeurs d''été'!$B$1:$B$10"), std::string::npos);
    EXPECT_NE(chart.find("Lever du soleil"), std::string::npos);
    // The text passed to AddChartSheet is written with its ampersand doubled, as in page headers.
    EXPECT_NE(almavor::testing::ZipPart(path, "xl/chartsheets/sheet1.xml").find("Paris &amp;&amp; environs"),
              std::string::npos);
}

TEST_F(WorkbookWriterTest, FailedWriteLeavesTheOlderFileUntouched) {
    const fs::path path = folder_ / "ancien.xlsx";
    {
        std::ofstream old(path);
        old << "ancien contenu";
    }
    {
        Workbook book(path);
        Sheet* sheet = book.AddSheet("Feuille");
        ASSERT_NE(sheet, nullptr);
        // Row 2,000,000 is past the last row of a sheet, so Text returns false. Close later
        // reports an error that names the sheet.
        EXPECT_FALSE(sheet->Text(2'000'000, 0, "hors de la feuille", BodyFormat(false)));
        const std::string error = book.Close();
        EXPECT_NE(error, "");
        EXPECT_NE(error.find("Feuille"), std::string::npos);
    }
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    // The failed Close leaves the old file's bytes as they were, and leaves no stray file.
    EXPECT_EQ(text.str(), "ancien contenu");
    EXPECT_EQ(FilesIn(folder_), std::vector<std::string>{"ancien.xlsx"});
}

TEST_F(WorkbookWriterTest, MissingFolderOrNoCloseWritesNothing) {
    {
        Workbook book(folder_ / "absent" / "classeur.xlsx");
        // AddSheet may return null for a path in a missing folder, so the text is written only if
        // a sheet came back.
        if (Sheet* sheet = book.AddSheet("Feuille")) sheet->Text(0, 0, "x", BodyFormat(false));
        EXPECT_NE(book.Close(), "");
    }
    {
        // This book is destroyed without Close, and the listing below expects it to write no file.
        Workbook book(folder_ / "abandonne.xlsx");
        Sheet* sheet = book.AddSheet("Feuille");
        ASSERT_NE(sheet, nullptr);
        sheet->Text(0, 0, "x", BodyFormat(false));
    }
    EXPECT_TRUE(FilesIn(folder_).empty());
}

}  // namespace
}  // namespace almavor::xlsx
