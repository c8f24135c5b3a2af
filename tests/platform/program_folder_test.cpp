/*
 * Tests that PrepareProgramFolder fills a user's program folder from the shipped data and, on a
 * later call, adds newly shipped files without overwriting a file the user changed. It also tests
 * that ProgramFolder and ShippedDataFolder build their paths from environment variables, or from
 * the folder of the running executable. Each test uses its own TestFolder temporaries or sets the
 * variables it checks.
 */
#include "program_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <string>

#include "test_folder.h"

namespace almavor {
namespace {

using testing_support::TestFolder;

TEST(ProgramFolder, FilledOnceAndUserFilesKept) {
    TestFolder shipped, home;
    shipped.Write("config_ledra.txt", "Valeur_max_houmra_ledra 57\r\n");
    std::filesystem::create_directory(shipped.path() / "Dodaruru");
    shipped.Write("Dodaruru/fic_f1.htm", "<html>");
    const auto folder = home.path() / "almavor";
    ASSERT_TRUE(PrepareProgramFolder(folder, shipped.path()));
    EXPECT_TRUE(std::filesystem::exists(folder / "Dodaruru/fic_f1.htm"));

    // The user changes a file; an upgrade ships a new one.
    std::ofstream(folder / "config_ledra.txt", std::ios::trunc) << "Valeur_max_houmra_ledra 50\r\n";
    // This file is shipped only after the first preparation, so it reaches the folder only through
    // the second call.
    shipped.Write("lieu_ac2.cal", "PARIS (75)\t\r\n");
    ASSERT_TRUE(PrepareProgramFolder(folder, shipped.path()));
    std::ifstream kept(folder / "config_ledra.txt");
    std::string line;
    std::getline(kept, line);
    // getline stops at '\n', so the '\r' of the CRLF line stays in the string.
    EXPECT_EQ(line, "Valeur_max_houmra_ledra 50\r");
    EXPECT_TRUE(std::filesystem::exists(folder / "lieu_ac2.cal"));
}

TEST(ProgramFolder, FromTheEnvironment) {
    // Each variable is unset before the next is set, so each check sees only the one variable it
    // is about.
    setenv("ALMAVOR_HOME", "/tmp/almavor-home", 1);
    EXPECT_EQ(ProgramFolder(), "/tmp/almavor-home");
    unsetenv("ALMAVOR_HOME");
    setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
    EXPECT_EQ(ProgramFolder(), "/tmp/xdg/almavor");
    unsetenv("XDG_DATA_HOME");
    // With neither variable set, the folder is .local/share/almavor under HOME.
    setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(ProgramFolder(), "/home/someone/.local/share/almavor");
}

// The shipped data is found from the running program, never from a folder
// fixed when it was built: share/almavor beside its bin folder, or
// $ALMAVOR_DATA_DIR.
TEST(ProgramFolder, ShippedDataBesideTheProgram) {
    // The previous value is kept so it can be restored at the end. A null getenv result is stored
    // as an empty string, and `before` tells the two cases apart.
    const char* before = std::getenv("ALMAVOR_DATA_DIR");
    const std::string saved = before ? before : "";
    unsetenv("ALMAVOR_DATA_DIR");
    const std::filesystem::path here = ExecutableFolder();
    // The test binary is named platform_tests, so this proves ExecutableFolder is the folder of
    // the running binary.
    EXPECT_TRUE(std::filesystem::exists(here / "platform_tests"));
    EXPECT_EQ(ShippedDataFolder(), here.parent_path() / "share" / "almavor");
    setenv("ALMAVOR_DATA_DIR", "/opt/almavor-data", 1);
    EXPECT_EQ(ShippedDataFolder(), "/opt/almavor-data");
    if (before) setenv("ALMAVOR_DATA_DIR", saved.c_str(), 1);
    else unsetenv("ALMAVOR_DATA_DIR");
}

}  // namespace
}  // namespace almavor
