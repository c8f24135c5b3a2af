/*
 * Tests reading, testing and rewriting the key-value lines of a CRLF config file, and the small
 * working-year files. A key matches only as the whole first word of its line, and its value is the
 * rest of that line. ConfigValueIsTrue accepts only the exact word true. SaveMainOptions rewrites
 * its keys in place and appends any that are missing. Lines it does not own keep their text,
 * however long.
 */
#include "config_file.h"

#include <gtest/gtest.h>

#include "test_folder.h"

namespace almavor {
namespace {

using testing_support::TestFolder;

TEST(ConfigFile, KeysOpenTheirLines) {
    TestFolder folder;
    const std::string longNote(300, 'x');
    folder.Write("config.dta",
                 "Pas_Affichage false\r\n"
                 "Affichage true\r\n"
                 "langage anglais\r\n"
                 "Table1NOM true\r\n"
                 "Table1N false\r\n"
                 "Diaspora truely\r\n"
                 "CS_HB_1007 Note du Diaspora et d'Israel\r\n"
                 "DV_CV_1607 " + longNote + "\r\n");
    const auto file = folder.path() / "config.dta";
    EXPECT_TRUE(ConfigValueIsTrue(file, "Affichage"));
    EXPECT_FALSE(ConfigValueIsTrue(file, "Pas_Affichage"));
    EXPECT_TRUE(ConfigValueIsTrue(file, "Table1NOM"));
    // Table1N is a prefix of Table1NOM, so a match must end at the key's own word: Table1N reads
    // false from its own line, not true from the line above.
    EXPECT_FALSE(ConfigValueIsTrue(file, "Table1N"));
    EXPECT_FALSE(ConfigValueIsTrue(file, "Diaspora"));  // "truely" is not true
    EXPECT_EQ(ReadConfigValue(file, "langage"), "anglais");
    // A 300-character value must come back whole.
    EXPECT_EQ(ReadConfigValue(file, "DV_CV_1607"), longNote);
    // A missing key reads as an empty string from ReadConfigValue, and as false from
    // FindConfigValue.
    EXPECT_EQ(ReadConfigValue(file, "Site"), "");
    EXPECT_FALSE(FindConfigValue(file, "Site"));

    MainOptions options;
    options.diaspora = false;
    options.israel = true;
    options.anglais = true;
    // After saving, Affichage and Pas_Affichage change from the file's values and Israel is
    // appended as a new line. The other lines keep their text, including the long one.
    ASSERT_TRUE(SaveMainOptions(file, options));
    EXPECT_EQ(ReadConfigValue(file, "langage"), "anglais");  // not a key of the options
    EXPECT_EQ(ReadConfigValue(file, "CS_HB_1007"), "Note du Diaspora et d'Israel");
    EXPECT_EQ(ReadConfigValue(file, "DV_CV_1607"), longNote);
    EXPECT_FALSE(ConfigValueIsTrue(file, "Affichage"));
    EXPECT_TRUE(ConfigValueIsTrue(file, "Pas_Affichage"));
    EXPECT_TRUE(ConfigValueIsTrue(file, "Israel"));  // added
    EXPECT_EQ(ReadConfigValue(file, "Diaspora"), "false");
    EXPECT_TRUE(ConfigValueIsTrue(file, "anglais"));
    const std::string text = folder.Read("config.dta");
    // The raw text shows that the two Table lines kept their order and their CRLF endings.
    EXPECT_NE(text.find("Table1NOM true\r\nTable1N false\r\n"), std::string::npos);
}

TEST(ConfigFile, CreatedWhenMissing) {
    TestFolder folder;
    const auto file = folder.path() / "config.dta";
    EXPECT_FALSE(ConfigValueIsTrue(file, "Diaspora"));
    // The file does not exist yet, so this call creates it. With no value given, the boolean
    // argument writes the word true.
    ASSERT_TRUE(WriteConfigValue(file, "Diaspora", std::nullopt, true));
    ASSERT_TRUE(WriteConfigValue(file, "Site", std::string("www.example.org")));
    // Keys are appended in the order they are written, each line ending in CRLF.
    EXPECT_EQ(folder.Read("config.dta"), "Diaspora true\r\nSite www.example.org\r\n");
}

TEST(WorkingYear, RoundTripAndFirstEightCharacters) {
    TestFolder folder;
    // A missing year file reads as nothing, not as zero.
    EXPECT_FALSE(ReadWorkingYear(folder.path(), kHebrewYearFile));
    ASSERT_TRUE(WriteWorkingYear(folder.path(), kHebrewYearFile, 5787));
    EXPECT_EQ(ReadWorkingYear(folder.path(), kHebrewYearFile), 5787);
    // "    2026" is exactly eight characters, so the leading blanks are skipped and the trailing
    // text is never read.
    folder.Write("annee_c", "    2026  trailing text\r\n");
    EXPECT_EQ(ReadWorkingYear(folder.path(), kCivilYearFile), 2026);
    // Text that is not a number makes the read return nothing.
    folder.Write("annee_c", "deux mille\r\n");
    EXPECT_FALSE(ReadWorkingYear(folder.path(), kCivilYearFile));
}

}  // namespace
}  // namespace almavor
