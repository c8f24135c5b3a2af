/*
 * Tests the `latitudes` command. A run writes latitude.txt in the home folder and prints its path,
 * and a second run with another longitude replaces that file. Malformed or unknown options return
 * 2, print nothing on standard output, and leave no file behind.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <sstream>

#include "test_folder.h"
#include "command_fixture.h"

namespace almavor::cli {
namespace {

using testing_support::TestFolder;

using LatitudesCommand = CommandTest;

TEST_F(LatitudesCommand, WritesTheFileAndSaysWhere) {
    ASSERT_EQ(Run({"latitudes"}), 0) << err_;
    const auto file = home_.path() / "latitude.txt";
    EXPECT_EQ(out_, "Table des latitudes (longitude 2°20E) écrite dans " + file.string() + "\n");
    const std::string text = home_.Read("latitude.txt");
    // rfind with position 0 only matches at the start, so this checks the header's first columns.
    EXPECT_EQ(text.rfind("Equi Printemps\tOr Méïr\t", 0), 0u);
    // Rows end in CRLF, and one of them starts at latitude 0°0N.
    EXPECT_NE(text.find("\r\n0°0N\t"), std::string::npos);

    // Another longitude moves every time, and the file is replaced.
    ASSERT_EQ(Run({"latitudes", "--lon", "35°13'E"}), 0) << err_;
    const std::string east = home_.Read("latitude.txt");
    // Comparing sizes in thousands of bytes accepts small differences but catches a truncated
    // file: 12345 and 12890 both give 12.
    EXPECT_EQ(east.size() / 1000, text.size() / 1000);
    EXPECT_NE(east, text);
}

TEST_F(LatitudesCommand, RefusesABadLongitudeAndWritesNothing) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"latitudes", "--lon", "2°20X"}, {"latitudes", "--lon", "200E"},
          {"latitudes", "--lon"}, {"latitudes", "--lat", "48N"}}) {
        SCOPED_TRACE(args.back());
        EXPECT_EQ(Run(args), 2);
        EXPECT_TRUE(out_.empty());
        EXPECT_EQ(err_.rfind("almavor latitudes : ", 0), 0u) << err_;
    }
    // None of the refused runs above may have created the file.
    EXPECT_FALSE(std::filesystem::exists(home_.path() / "latitude.txt"));
    ASSERT_EQ(Run({"latitudes", "--help"}), 0);
    EXPECT_EQ(out_.rfind("Usage : almavor latitudes [--lon TEXTE]", 0), 0u);
    ASSERT_EQ(Run({"--help"}), 0);
    EXPECT_NE(out_.find("latitudes [--lon TEXTE]"), std::string::npos);
}

}  // namespace
}  // namespace almavor::cli
