// `almavor register` and `almavor anniversary` over a program folder of their own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "commands.h"
#include "test_folder.h"

namespace fs = std::filesystem;

namespace almavor::cli {
namespace {

class RegisterCommandTest : public ::testing::Test {
protected:
    // Each test points ALMAVOR_HOME at its own fresh folder, replacing any value already set, so
    // the commands read and write nothing outside it. TearDown removes the variable so it does not
    // carry over into later tests.
    void SetUp() override { ::setenv("ALMAVOR_HOME", home_.c_str(), 1); }
    void TearDown() override { ::unsetenv("ALMAVOR_HOME"); }
    // Both streams are emptied first, so each assertion sees only this call's output. Standard
    // input is empty, and today is fixed at 2025-01-01 so the next_anniversary columns do not
    // change from run to run.
    int Call(const std::vector<std::string>& args) {
        out_.str("");
        err_.str("");
        std::istringstream in;
        return almavor::cli::Run(args, {in, out_, err_}, [] { return CivilDate{2025, 1, 1}; });
    }
    testing_support::TestFolder folder_;
    // This binds to folder_'s path. It is valid only because folder_ is declared, and therefore
    // built, before home_.
    const fs::path& home_ = folder_.path();
    std::ostringstream out_, err_;
};

TEST_F(RegisterCommandTest, AddListAndAnniversariesInBothStores) {
    // The same sequence runs against each store. Each store starts empty and keeps its own files,
    // so the first record is number 1 in both.
    for (const char* store : {"texte", "dbase"}) {
        SCOPED_TRACE(store);
        ASSERT_EQ(Call({"register", "add", "--kind", "naissance", "--store", store, "--date", "2024-9-3", "--night",
                        "--title", "M", "--sex", "F", "--surname", "Lévy", "--first-name", "Léa"}),
                  0)
            << err_.str();
        // 3 September 2024 after nightfall: 1 Eloul 5784; next anniversary 1 Eloul 5785.
        EXPECT_EQ(out_.str(), "number\thebrew_date\tnext_anniversary\n1\t5784-13-1\t2025-8-25\n");
        // A birth without --title is refused with exit status 2. The list below still shows only
        // the first record, so the refused add wrote nothing.
        ASSERT_EQ(Call({"register", "add", "--kind", "naissance", "--store", store, "--date", "2012-5-10", "--surname",
                        "Sans titre"}),
                  2);
        EXPECT_NE(err_.str().find("doit être obligatoirement renseigné"), std::string::npos);
        ASSERT_EQ(Call({"register", "list", "--kind", "naissance", "--store", store}), 0);
        EXPECT_EQ(out_.str(),
                  "number\tname\tcivil_date\tnight\thebrew_date\tnext_anniversary\n"
                  "1\tM Lévy Léa\t2024-9-3\tN\t5784-13-1\t2025-8-25\n");
        // --count 2 gives ranks 1 and 2, one Hebrew year apart. Both fall on 1 Eloul, in 5785 and
        // in 5786.
        ASSERT_EQ(Call({"register", "anniversaries", "--kind", "naissance", "--store", store, "--count", "2"}), 0);
        EXPECT_EQ(out_.str(),
                  "number\tname\trank\tcivil_date\tweekday\thebrew_date\n"
                  "1\tM Lévy Léa\t1\t2025-8-25\t2\t5785-13-1\n"
                  "1\tM Lévy Léa\t2\t2026-8-14\t6\t5786-13-1\n");
    }
    // Each store wrote its own file in its own subfolder of the home folder.
    EXPECT_TRUE(fs::exists(home_ / "barmitsv" / "base_bm_noms.txt"));
    EXPECT_TRUE(fs::exists(home_ / "dbd" / "Bd_NAIS.dbf"));
}

// A record whose text line would pass 255 characters is refused with the
// window's warning; a text past its field's width, naming the field.
TEST_F(RegisterCommandTest, LongTextsAreRefused) {
    // These are the common options of every add in this test; the text fields are appended per
    // case.
    const std::vector<std::string> add = {"register", "add", "--kind", "naissance", "--store", "texte",
                                          "--date", "2012-5-10", "--title", "Mme", "--sex", "F"};
    auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> args = add;
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };
    // Each text is within its own width (a 100-character note alone passes the field check, while
    // 101 fails). Together they add up to 50+50+50+50+100 = 300 characters, past the 255-character
    // line.
    EXPECT_EQ(Call(with({"--surname", std::string(50, 's'), "--first-name", std::string(50, 'f'), "--town",
                         std::string(50, 't'), "--country", std::string(50, 'c'), "--notes", std::string(100, 'n')})),
              2);
    EXPECT_NE(err_.str().find("Les informations comportent plus de "), std::string::npos) << err_.str();
    // One character past the notes width is refused, and the message names the field's column.
    EXPECT_EQ(Call(with({"--notes", std::string(101, 'n')})), 2);
    EXPECT_NE(err_.str().find("NOTES"), std::string::npos) << err_.str();
    // A text this long is refused with a message that names the command-line option rather than a
    // column.
    EXPECT_EQ(Call(with({"--country", std::string(100000, 'c')})), 2);
    EXPECT_NE(err_.str().find("--country"), std::string::npos) << err_.str();
    // None of the three refused adds reached the file: only the header is listed.
    ASSERT_EQ(Call({"register", "list", "--kind", "naissance", "--store", "texte"}), 0);
    EXPECT_EQ(out_.str(), "number\tname\tcivil_date\tnight\thebrew_date\tnext_anniversary\n");
    // The place options of every command.
    for (const char* command : {"calendar", "zmanim", "table", "day"}) {
        SCOPED_TRACE(command);
        // The place options are checked the same way by every command that takes them. Nothing
        // goes to standard output before the refusal.
        EXPECT_EQ(Call({command, "--year", "2026", "--place", "Paris", "--country", std::string(100000, 'c')}), 2);
        EXPECT_NE(err_.str().find("--country : le pays comporte 100000 caractères"), std::string::npos) << err_.str();
        EXPECT_TRUE(out_.str().empty());
    }
}

// A damaged table is refused, naming it; a journal naming files outside its
// folder is left alone, and the command says so on standard error.
TEST_F(RegisterCommandTest, DamagedTablesAndForeignJournals) {
    // Adding one death record creates the dBase table that is damaged next.
    ASSERT_EQ(Call({"register", "add", "--kind", "deces", "--store", "dbase", "--date", "2024-12-1", "--title", "M",
                    "--deceased-title", "M", "--deceased-surname", "Toledano"}),
              0)
        << err_.str();
    const fs::path table = home_ / "dbd" / "Bd_DC.dbf";
    {
        // The file is opened for reading and writing, so it is not truncated. Four bytes are
        // overwritten at offset 4, where a dBase header keeps its row count, so the table claims
        // far more rows than it holds.
        std::fstream f(table, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(4);
        f.write("\xff\xff\xff\x7f", 4);
    }
    // Listing refuses the table with status 2, names its path, and prints no partial list.
    EXPECT_EQ(Call({"register", "list", "--kind", "deces", "--store", "dbase"}), 2);
    EXPECT_NE(err_.str().find(table.string()), std::string::npos) << err_.str();
    EXPECT_TRUE(out_.str().empty());

    const fs::path journal = home_ / "events" / ".almavor-commit-base_even_noms.txt";
    fs::create_directories(journal.parent_path());
    // A journal line is a temporary name and a target name separated by a tab, with END closing
    // the journal. This target climbs out of the folder.
    std::ofstream(journal) << ".almavor-tmp-base_even_noms_txt-Ab12Cd\t../config.dta\nEND\n";
    std::ofstream(journal.parent_path() / ".almavor-tmp-base_even_noms_txt-Ab12Cd") << "payload";
    // The list itself still succeeds; only a warning naming the journal goes to standard error.
    ASSERT_EQ(Call({"register", "list", "--kind", "evenement", "--store", "texte"}), 0) << err_.str();
    EXPECT_NE(err_.str().find(journal.string()), std::string::npos) << err_.str();
    EXPECT_TRUE(fs::exists(journal.parent_path() / ".almavor-tmp-base_even_noms_txt-Ab12Cd"));  // not renamed
}

TEST_F(RegisterCommandTest, Anniversary) {
    ASSERT_EQ(Call({"anniversary", "--civil", "2024-12-1", "--count", "2"}), 0) << err_.str();
    // 30 Hechvan 5785; Hechvan 5786 has 29 days: 1 Kislev 5786.
    EXPECT_EQ(out_.str().rfind("what\tcivil_date\tweekday\thebrew_date\n"
                               "event\t2024-12-1\t1\t5785-2-30\n"
                               "anniversary\t2025-11-21\t6\t5786-3-1\n"
                               "anniversary\t", 0),
              0u)
        << out_.str();
    // Only the order of the first lines is fixed, so the remaining lines are searched anywhere in
    // the output.
    const std::string text = out_.str();
    // The event day counts as day 1: 1 December plus 6 days is 7 December, and plus 29 days (on
    // the next line) is 30 December. In Hebrew dates that is 30 Hechvan + 6 = 6 Kislev, and 29
    // Kislev.
    EXPECT_NE(text.find("mourning_7_days\t2024-12-7\t7\t5785-3-6\n"), std::string::npos) << text;
    EXPECT_NE(text.find("mourning_30_days\t2024-12-30\t2\t5785-3-29\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nbar_mitsva\t"), std::string::npos);
    EXPECT_NE(text.find("\nbat_mitsva\t"), std::string::npos);
    EXPECT_EQ(text.find("first_year"), std::string::npos);  // 5785 has 12 months

    // Each bad call must exit with 2, print nothing on standard output, and put the given fragment
    // in its error.
    struct Bad {
        std::vector<std::string> args;
        const char* message;
    } bad[] = {
        {{"anniversary"}, "--civil A-M-J manquant"},
        {{"anniversary", "--civil", "2025-2-30"}, "n'existe pas"},
        {{"anniversary", "--civil", "2025-1-1", "--count", "1001"}, "1 à 1000"},
        {{"register", "list"}, "--kind"},
        {{"register", "list", "--kind", "mariage"}, "naissance, deces ou evenement"},
        {{"register", "remove", "--kind", "deces"}, "inconnue"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.message);
        EXPECT_EQ(Call(b.args), 2);
        EXPECT_TRUE(out_.str().empty());
        EXPECT_NE(err_.str().find(b.message), std::string::npos) << err_.str();
    }
}

}  // namespace
}  // namespace almavor::cli
