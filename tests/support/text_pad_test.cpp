#include "text_pad.h"

#include <gtest/gtest.h>

namespace almavor {
namespace {

TEST(Padding, CountsCharactersAndCapsWidths) {
    EXPECT_EQ(PadIntLeft(5, 3), "  5");
    EXPECT_EQ(PadIntLeft(-12, 5), "  -12");
    EXPECT_EQ(PadIntLeft(123456, 3), "123456");  // longer texts are kept whole
    EXPECT_EQ(PadIntLeft(7, 40), std::string(9, ' ') + "7");  // width at most 10
    EXPECT_EQ(PadRight("Février", 10), "Février   ");  // 7 characters, 8 bytes
    EXPECT_EQ(PadRight("Août", 4), "Août");
    EXPECT_EQ(PadRight("x", 200).size(), 80u);
    EXPECT_EQ(PadRight("", -3), "");
    EXPECT_EQ(ZeroPadLeft("7", 2), "07");
    EXPECT_EQ(ZeroPadLeft("123", 2), "123");
}

TEST(Utf8Edits, PositionsCountCharactersAndClamp) {
    EXPECT_EQ(Utf8Length("Israël"), 6u);
    EXPECT_EQ(Utf8Copy("Israël 2024", 1, 6), "Israël");
    EXPECT_EQ(Utf8Copy("Israël", 5, 100), "ël");
    EXPECT_EQ(Utf8Copy("Israël", 10, 2), "");
    EXPECT_EQ(Utf8Copy("Israël", 0, 2), "Is");
    EXPECT_EQ(Utf8Delete("Décembre", 2, 1), "Dcembre");
    EXPECT_EQ(Utf8Delete("Décembre", 7, 50), "Décemb");
    EXPECT_EQ(Utf8Delete("abc", 0, 1), "abc");
    EXPECT_EQ(Utf8Insert("Fvrier", "é", 2), "Février");
    EXPECT_EQ(Utf8Insert("ab", "é", 99), "abé");
}

// Each trim takes off its own set and nothing else: a tab a blank-only trim
// keeps, the padding NULs of a dBase field, an NBSP (not a blank) kept by all.
TEST(Trims, EachTakesOffItsOwnSet) {
    const std::string nbsp = "\xC2\xA0";
    const struct {
        const char* label;
        std::string text, both, blanksOnly, end, endWithNuls;
    } cases[] = {
        {"blanks", "  a b  ", "a b", "a b", "  a b", "  a b"},
        {"tabs", "\t a\t", "a", "\t a\t", "\t a\t", "\t a\t"},
        {"only blanks", " \t ", "", "\t", " \t", " \t"},
        {"empty", "", "", "", "", ""},
        {"NUL padding", std::string("ab \0\0", 5), std::string("ab \0\0", 5), std::string("ab \0\0", 5),
         std::string("ab \0\0", 5), "ab"},
        {"NBSP", nbsp + "a" + nbsp, nbsp + "a" + nbsp, nbsp + "a" + nbsp, nbsp + "a" + nbsp, nbsp + "a" + nbsp},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(TrimBlanks(c.text), c.both);
        EXPECT_EQ(TrimBlanks(c.text, kBlanks), c.blanksOnly);
        EXPECT_EQ(TrimEnd(c.text), c.end);
        EXPECT_EQ(TrimEnd(c.text, kBlanksAndNuls), c.endWithNuls);
    }
}

}  // namespace
}  // namespace almavor
