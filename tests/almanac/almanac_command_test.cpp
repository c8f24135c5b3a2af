// `almavor almanac`: the tables as the window shows them, and the refusals.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <sstream>

#include "test_folder.h"
#include "almanac.h"
#include "commands.h"

namespace almavor::cli {
namespace {

using testing_support::TestFolder;

// Each test runs the command line against a scratch home folder and a data folder that holds one
// place. The environment variables point the program at them, and TearDown removes them so later
// tests do not inherit these folders.
class AlmanacCommand : public ::testing::Test {
protected:
    void SetUp() override {
        // One tab-separated place line ending in CRLF is written as lieu.cal in the data folder.
        shipped_.Write("lieu.cal", "PARIS (75)\t\tFrance\t48°52'N\t02°20'E\t1\r\n");
        setenv("ALMAVOR_HOME", home_.path().c_str(), 1);
        setenv("ALMAVOR_DATA_DIR", shipped_.path().c_str(), 1);
    }
    void TearDown() override {
        unsetenv("ALMAVOR_HOME");
        unsetenv("ALMAVOR_DATA_DIR");
    }
    // Runs the command with empty input and today pinned to 14 December 2026, and keeps stdout and
    // stderr for the checks. The returned status is the exit code.
    int Run(const std::vector<std::string>& args) {
        std::istringstream in;
        std::ostringstream out, err;
        const int status = cli::Run(args, {in, out, err}, [] { return CivilDate{2026, 12, 14}; });
        out_ = out.str();
        err_ = err.str();
        return status;
    }
    TestFolder home_, shipped_;
    std::string out_, err_;
};

TEST_F(AlmanacCommand, PrintsTheTableTheWindowShows) {
    // From 5785, two years three apart give 5785 and 5788, hence the heading 5785-5788. The
    // expected text is the builder's lines for the same inputs, each followed by a newline, so the
    // command adds nothing of its own.
    ASSERT_EQ(Run({"almanac", "moladot", "--from", "5785", "--count", "2", "--step", "3"}), kExitOk) << err_;
    CalendarState st;
    AlmanacContext ctx;
    ctx.calendar = &st;
    AlmanacInputs in = DefaultInputs(AlmanacTableKind::Moladot, 5785);
    in.yearCount = 2;
    in.increment = 3;
    std::string expected;
    for (const std::string& l : BuildAlmanacTable(AlmanacTableKind::Moladot, in, {}, ctx).lines) expected += l + "\n";
    EXPECT_EQ(out_, expected);
    EXPECT_NE(out_.find("Moladot pour les années 5785-5788"), std::string::npos);
}

TEST_F(AlmanacCommand, EveryKindRuns) {
    for (const AlmanacKindInfo& k : AllKinds()) {
        SCOPED_TRACE(std::string(k.commandName));
        EXPECT_EQ(Run({"almanac", std::string(k.commandName), "--from", "5785"}), kExitOk) << err_;
        // The year-types table is checked by its printed heading instead of its kind title.
        EXPECT_NE(out_.find(std::string(k.kind == AlmanacTableKind::YearTypes ? "TYPE DES ANNEES" : k.title)),
                  std::string::npos);
    }
    ASSERT_EQ(Run({"almanac", "hahama"}), kExitOk);
    // Without --from the defaults apply. With today pinned, the next blessing after 14 December
    // 2026 is the one of 8 April 2037.
    EXPECT_NE(out_.find("   Prochain ---------------------\n      Mercredi 8  Avril 2037"), std::string::npos);
    ASSERT_EQ(Run({"almanac", "guechamim", "--from", "5785", "--israel"}), kExitOk);
    EXPECT_NE(out_.find("Guéchamim/Tal en Israël"), std::string::npos);
}

TEST_F(AlmanacCommand, RefusesYearsOutsideTheRangeAndUnknownInput) {
    struct Case { const char* label; std::vector<std::string> args; const char* message; };
    // Each refusal must exit with the usage status, print nothing on stdout and name the problem
    // on stderr. Starting at 24999 with five years runs past the last year, 25000.
    const Case cases[] = {
        {"year 0", {"almanac", "moladot", "--from", "0"}, "hors limites"},
        {"year 25001", {"almanac", "tekoufot", "--from", "25001"}, "hors limites"},
        {"run past 25000", {"almanac", "roch-hodech", "--from", "24999", "--count", "5"}, "hors limites"},
        {"end before start", {"almanac", "types-annees", "--from", "5785", "--to", "5700"}, "inférieure"},
        {"unknown table", {"almanac", "calendrier"}, "inconnue"},
        {"no table", {"almanac"}, "manquante"},
        {"bad month", {"almanac", "moladot", "--from", "5785", "--month", "14"}, "hors limites"},
        {"fixed step", {"almanac", "hahama", "--step", "7"}, "fixé"},
        {"not a number", {"almanac", "moladot", "--from", "abc"}, "nombre"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(Run(c.args), kExitUsage);
        EXPECT_TRUE(out_.empty());
        EXPECT_NE(err_.find(c.message), std::string::npos) << err_;
    }
    // Help is not a refusal: it exits normally and prints the usage on stdout.
    EXPECT_EQ(Run({"almanac", "--help"}), kExitOk);
    EXPECT_NE(out_.find("Usage : almavor almanac TABLE"), std::string::npos);
}

}  // namespace
}  // namespace almavor::cli
