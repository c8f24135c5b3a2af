// `almavor register` and `almavor anniversary` over a program folder of their own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "commands.h"

namespace fs = std::filesystem;

namespace almavor::cli {
namespace {

class RegisterCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "almavor-register-XXXXXX").string();
        home_ = ::mkdtemp(pattern.data());
        ::setenv("ALMAVOR_HOME", home_.c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("ALMAVOR_HOME");
        std::error_code ec;
        fs::remove_all(home_, ec);
    }
    int Call(const std::vector<std::string>& args) {
        out_.str("");
        err_.str("");
        std::istringstream in;
        return almavor::cli::Run(args, {in, out_, err_}, [] { return CivilDate{2025, 1, 1}; });
    }
    fs::path home_;
    std::ostringstream out_, err_;
};

TEST_F(RegisterCommandTest, AddListAndAnniversariesInBothStores) {
    for (const char* store : {"texte", "dbase"}) {
        SCOPED_TRACE(store);
        ASSERT_EQ(Call({"register", "add", "--kind", "naissance", "--store", store, "--date", "2024-9-3", "--night",
                        "--title", "M", "--sex", "F", "--surname", "Lévy", "--first-name", "Léa"}),
                  0)
            << err_.str();
        // 3 September 2024 after nightfall: 1 Eloul 5784; next anniversary 1 Eloul 5785.
        EXPECT_EQ(out_.str(), "number\thebrew_date\tnext_anniversary\n1\t5784-13-1\t2025-8-25\n");
        ASSERT_EQ(Call({"register", "add", "--kind", "naissance", "--store", store, "--date", "2012-5-10", "--surname",
                        "Sans titre"}),
                  2);
        EXPECT_NE(err_.str().find("doit être obligatoirement renseigné"), std::string::npos);
        ASSERT_EQ(Call({"register", "list", "--kind", "naissance", "--store", store}), 0);
        EXPECT_EQ(out_.str(),
                  "number\tname\tcivil_date\tnight\thebrew_date\tnext_anniversary\n"
                  "1\tM Lévy Léa\t2024-9-3\tN\t5784-13-1\t2025-8-25\n");
        ASSERT_EQ(Call({"register", "anniversaries", "--kind", "naissance", "--store", store, "--count", "2"}), 0);
        EXPECT_EQ(out_.str(),
                  "number\tname\trank\tcivil_date\tweekday\thebrew_date\n"
                  "1\tM Lévy Léa\t1\t2025-8-25\t2\t5785-13-1\n"
                  "1\tM Lévy Léa\t2\t2026-8-14\t6\t5786-13-1\n");
    }
    EXPECT_TRUE(fs::exists(home_ / "barmitsv" / "base_bm_noms.txt"));
    EXPECT_TRUE(fs::exists(home_ / "dbd" / "Bd_NAIS.dbf"));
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
    const std::string text = out_.str();
    EXPECT_NE(text.find("mourning_7_days\t2024-12-7\t7\t5785-3-6\n"), std::string::npos) << text;
    EXPECT_NE(text.find("mourning_30_days\t2024-12-30\t2\t5785-3-29\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nbar_mitsva\t"), std::string::npos);
    EXPECT_NE(text.find("\nbat_mitsva\t"), std::string::npos);
    EXPECT_EQ(text.find("first_year"), std::string::npos);  // 5785 has 12 months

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
