// The mailing: markers merged into a model, the period's selection, the
// letters saved under safe, distinct names; the maintenance listings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "mail_merge.h"
#include "text_file.h"

namespace fs = std::filesystem;
using namespace almavor;

namespace {

// A births table with the register's fields (dates as the .dbf holds them).
DbfTable BirthsTable() {
    // Twelve text fields, the next-anniversary date ACT_CV_N as YYYYMMDD, its two long spellings,
    // and NOTES.
    DbfTable t;
    const char* text[] = {"N", "NOM", "PRE", "PREH", "CHEZ", "NUM", "ADRESSE", "CODE", "VILLE", "PAYS", "TEL", "J_N"};
    for (const char* n : text) t.fields.push_back({n, 'C', 50, 0});
    t.fields.push_back({"ACT_CV_N", 'D', 8, 0});
    t.fields.push_back({"ACT_CV_LT", 'C', 28, 0});
    t.fields.push_back({"ACT_HB_LT", 'C', 28, 0});
    t.fields.push_back({"NOTES", 'C', 100, 0});
    // Every row shares the address and date spellings; rows differ only in title, surname, first
    // name, next date and notes.
    auto row = [](std::string n, std::string nom, std::string pre, std::string next, std::string notes) {
        return std::vector<std::string>{n,       nom,      pre,    "Moché", "Famille Lévy", "12", "rue des Rosiers",
                                        "75004", "Paris",  "France", "0102030405", "N", next,
                                        "Lundi    3  mars      2025", "Lundi    3  Adar      5785", notes};
    };
    // The notes begin with a date and "anniversair" glued to the text; the merge below must keep
    // only "Apporter le livre".
    const std::string dated = "Lundi 3 mars 2025 anniversair" + std::string("Apporter le livre");
    t.rows.push_back(row("M.", "Lévy-Cohen", "David", "20250303", dated));
    t.rows.push_back(row("Mme", "Lévy-Cohen", "David", "20250310", "Sans date"));  // a namesake
    // A surname and a first name holding path characters, for the file-name checks.
    t.rows.push_back(row("Mle", "../Abc", "Léa/x", "20250401", ""));
    // An unknown title and no date: this row is selected only when "without date" is set.
    t.rows.push_back(row("Rav", "Benaïm", "Yossef", "", ""));
    return t;
}

}  // namespace

TEST(MailMerge, EveryMarkerIsFilledWhateverItsCase) {
    const DbfTable t = BirthsTable();
    std::string model = "Le <@DATE>\n";
    for (const auto& f : t.fields) model += f.name + "=<@" + f.name + ">|";
    // Lowercase markers still match; an unknown marker and an unclosed "<@" at the end stay as
    // written.
    model += "\nminuscules <@nom> <@Pre> ; inconnu <@XYZ> ; fin <@";
    const std::string letter = MergeLetter(model, t, 0, CivilDate{2025, 2, 20});
    EXPECT_NE(letter.find("Le 20/02/2025\n"), std::string::npos) << letter;
    for (const char* expected :
         {"N=Monsieur|", "NOM=Lévy-Cohen|", "PRE=David|", "PREH=Moché|", "CHEZ=Famille Lévy|", "NUM=12|",
          "ADRESSE=rue des Rosiers|", "CODE=75004|", "VILLE=Paris|", "PAYS=France|", "TEL=0102030405|", "J_N=N|",
          "ACT_CV_N=03/03/2025|", "ACT_CV_LT=Lundi    3  mars      2025|", "ACT_HB_LT=Lundi    3  Adar      5785|",
          "NOTES=Apporter le livre|", "minuscules Lévy-Cohen David", "inconnu <@XYZ>", "fin <@"}) {
        SCOPED_TRACE(expected);
        EXPECT_NE(letter.find(expected), std::string::npos) << letter;
    }
    // No "<@N…" remains, so N, NOM, NOTES and the other N-markers were all replaced.
    EXPECT_EQ(letter.find("<@N"), std::string::npos);
}

TEST(MailMerge, TitlesAreSpelledOut) {
    const DbfTable t = BirthsTable();
    const struct {
        std::size_t row;
        const char* expected;
    } cases[] = {{0, "Monsieur"}, {1, "Madame"}, {2, "Mademoiselle"}, {3, "Rav"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(MergeLetter("<@N>", t, c.row, {}), c.expected);
    }
    EXPECT_EQ(FieldMarker("NOM"), " <@NOM>");
    EXPECT_EQ(MergeFieldNames(t).front(), "DATE");
}

// Dates are 3 March, 10 March, 1 April and none. Start 3 March plus 7 reaches 10 March, with both
// ends included; 4 March plus 5 stops at 9 March; 20 March plus 15 reaches 4 April; 99 days is
// capped at 30, 4 March to 3 April.
TEST(MailMerge, PeriodSelectsTheNextAnniversariesFromStartToStartPlusN) {
    const DbfTable t = BirthsTable();
    const struct {
        const char* label;
        CivilDate start;
        int days;
        bool all;
        std::vector<std::size_t> rows;
    } cases[] = {
        {"both ends included", {2025, 3, 3}, 7, false, {0, 1}},
        {"one day short", {2025, 3, 4}, 5, false, {}},
        {"across a month end", {2025, 3, 20}, 15, false, {2}},
        {"N over 30 counts as 30", {2025, 3, 4}, 99, false, {1, 2}},
        {"without date: every row", {2025, 1, 1}, 0, true, {0, 1, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(MailingSelection(t, c.start, c.days, c.all), c.rows);
    }
    EXPECT_EQ(AddCivilDays({2025, 1, 25}, 10), (CivilDate{2025, 2, 4}));
    // 31 January plus 30 days is 2 March in 2025 but 1 March in 2024, whose February has 29 days.
    EXPECT_EQ(AddCivilDays({2025, 1, 31}, 30), (CivilDate{2025, 3, 2}));
    EXPECT_EQ(AddCivilDays({2024, 1, 31}, 30), (CivilDate{2024, 3, 1}));
    // Days and months past their end roll forward: 30 February 2025 becomes 1 March, month 13
    // becomes January of the next year.
    EXPECT_EQ(NormalisedPeriodStart({2025, 2, 30}), (CivilDate{2025, 3, 1}));
    EXPECT_EQ(NormalisedPeriodStart({2025, 13, 5}), (CivilDate{2026, 1, 5}));
    EXPECT_EQ(NormalisedPeriodStart({2025, 12, 32}), (CivilDate{2026, 1, 1}));
    EXPECT_EQ(SelectionLine(t, 0), "Lévy-Cohen David");
    // The saved line begins with the file-name stem ("Lévy-_D", as in Lévy-_David.txt), padded,
    // then surname and first name.
    EXPECT_EQ(SavedPersonLine(t, 0), "Lévy-_D     Lévy-Cohen David");
}

// The rows of the period come by the date of their next anniversary, the
// nearest first (rows of one date in the table's order); "Sans date" keeps
// the table's order.
TEST(MailMerge, ThePeriodListsTheNearestAnniversaryFirst) {
    // Dates become 10, 3, 5 and 3 March. From 1 March the order is rows 1 and 3 (3 March, table
    // order), then 2, then 0; from 4 March only 2 and 0 remain.
    DbfTable t = BirthsTable();
    const int next = t.FieldIndex("ACT_CV_N");
    ASSERT_GE(next, 0);
    const char* dates[] = {"20250310", "20250303", "20250305", "20250303"};
    for (std::size_t r = 0; r < 4; ++r) t.rows[r][static_cast<std::size_t>(next)] = dates[r];
    EXPECT_EQ(MailingSelection(t, {2025, 3, 1}, 15, false), (std::vector<std::size_t>{1, 3, 2, 0}));
    EXPECT_EQ(MailingSelection(t, {2025, 3, 4}, 15, false), (std::vector<std::size_t>{2, 0}));
    EXPECT_EQ(MailingSelection(t, {2025, 3, 1}, 15, true), (std::vector<std::size_t>{0, 1, 2, 3}));
}

class MailFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder name uses the run's random seed and the test name; SetUp removes it and does
        // not recreate it.
        folder_ = fs::temp_directory_path() / ("almavor_mailing_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    // Read in binary mode so line endings are compared exactly as written.
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path folder_;
};

TEST_F(MailFolder, NamesakesGetTwoLettersInACreatedFolder) {
    const DbfTable t = BirthsTable();
    // The fixture removed folder_, so the writes below succeed only because this folder gets
    // created.
    const fs::path out = MailingFolder(folder_, 5785);
    EXPECT_EQ(out, folder_ / "FMAIL" / "5785");
    std::vector<fs::path> written;
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
        std::string error;
        // SaveLetter names the file from the surname (column 1) and first name (column 2); an
        // empty path means failure, with error set.
        const fs::path p = SaveLetter(out, t.rows[r][1], t.rows[r][2], MergeLetter("Cher <@N> <@NOM>", t, r, {}), &error);
        ASSERT_FALSE(p.empty()) << error;
        written.push_back(p);
    }
    EXPECT_EQ(written[0].filename(), "Lévy-_David.txt");
    EXPECT_EQ(written[1].filename(), "Lévy-_David_2.txt");
    // The letter is written exactly as merged, with no newline added.
    EXPECT_EQ(Read(written[0]), "Cher Monsieur Lévy-Cohen");
    EXPECT_EQ(Read(written[1]), "Cher Madame Lévy-Cohen");
    // A name holding a path never leaves the folder.
    EXPECT_EQ(written[2].parent_path(), out);
    EXPECT_EQ(written[2].extension(), ".txt");
    EXPECT_EQ(fs::canonical(written[2]).parent_path(), fs::canonical(out));
    // Four files, one per row, so no letter overwrote another.
    EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 4);
}

TEST_F(MailFolder, MaintenanceListingsAndSelectedFields) {
    const DbfTable t = BirthsTable();
    const auto blanks = TableLines(t, ' ');
    ASSERT_EQ(blanks.size(), 4u);
    EXPECT_EQ(blanks[0].rfind("M. Lévy-Cohen David Moché", 0), 0u) << blanks[0];
    const auto tabs = TableLines(t, '\t');
    // Separators number fields minus one: no trailing tab.
    EXPECT_EQ(std::count(tabs[0].begin(), tabs[0].end(), '\t'), static_cast<long>(t.fields.size() - 1));
    EXPECT_NE(tabs[0].find("\t03/03/2025\t"), std::string::npos);

    // An empty choice gives the default columns N, NOM, PRE, CHEZ, PAYS, ACT_CV_N, ACT_CV_LT,
    // ACT_HB_LT and NOTES, with the notes' date prefix stripped.
    const auto defaults = SelectedFieldLines(t, {});
    EXPECT_EQ(defaults[0], "M.\tLévy-Cohen\tDavid\tFamille Lévy\tFrance\t03/03/2025\tLundi    3  mars      2025\t"
                           "Lundi    3  Adar      5785\tApporter le livre");
    EXPECT_EQ(defaults[1].substr(defaults[1].rfind('\t') + 1), "Sans date");
    // Names match whatever their case and come out in the table's order, NOM before PRE, each
    // followed by a tab.
    EXPECT_EQ(SelectedFieldLines(t, {"pre", "NOM"})[0], "Lévy-Cohen\tDavid\t");

    // The chosen fields come from their own keys; config.dta is only read.
    const fs::path config = folder_ / "config.dta";
    fs::create_directories(folder_);
    { std::ofstream(config) << "win7 true\nTable1NOM true\nTable1VILLE false\nTable1PRE true\n"; }
    const std::string before = Read(config);
    // Keys set to true are returned in the table's order; VILLE is false and win7 is not a field
    // key.
    EXPECT_EQ(ChosenFields(t, config), (std::vector<std::string>{"NOM", "PRE"}));
    EXPECT_EQ(Read(config), before);

    // With crlf false, each line ends with a single LF, the last one included.
    ASSERT_TRUE(WriteTextLines(folder_ / "out.txt", {"a", "b"}, /*crlf=*/false));
    EXPECT_EQ(Read(folder_ / "out.txt"), "a\nb\n");
}

// A table with every register field and one row of "x", so any marker a shipped model uses gets
// filled.
TEST(MailMerge, ShippedModelsUseOnlyTheRegistersFields) {
    DbfTable t;
    for (const char* n : {"N", "NOM", "PRE", "PREH", "CHEZ", "NUM", "ADRESSE", "CODE", "VILLE", "PAYS", "TEL", "J_N",
                          "NAI_CV_N", "NAI_HB_N", "ACT_CV_N", "NAI_CV_LT", "NAI_HB_LT", "ACT_CV_LT", "ACT_HB_LT",
                          "BAR_MITSVA", "PARACHA", "NOTES", "B_MITZ_CIV", "N_DC", "NOM_DC", "PRE_DC", "PREH_DC"})
        t.fields.push_back({n, 'C', 50, 0});
    t.rows.push_back(std::vector<std::string>(t.fields.size(), "x"));
    for (const char* name : {"model_barmitsva.txt", "model_yahrzeit.txt"}) {
        SCOPED_TRACE(name);
        std::ifstream in(fs::path(ALMAVOR_TEST_DATA) / name, std::ios::binary);
        ASSERT_TRUE(in);
        std::stringstream s;
        s << in.rdbuf();
        const std::string letter = MergeLetter(s.str(), t, 0, {2025, 1, 1});
        // Every marker in the model matched a register field, and the date marker took 01/01/2025.
        EXPECT_EQ(letter.find("<@"), std::string::npos) << letter;
        EXPECT_NE(letter.find("01/01/2025"), std::string::npos);
    }
}
