/*
 * Checks the conversion between a lieu.cal line and a five-cell PlaceRow in both directions, and
 * the first-letter capitalisation applied when writing. It also covers the completeness check that
 * refuses a write, reading and writing a whole file, and which places file counts as the current
 * one. Lines written by PlaceLineFromRow must parse back the same through ParsePlaceLine.
 */
#include "places_table.h"

#include <gtest/gtest.h>

#include "test_folder.h"
#include "places.h"

namespace almavor {
namespace {

using testing_support::TestFolder;

// The blank line between MARSEILLE and JERUSALEM is skipped on reading, so only five rows come
// back.
const char* const kFivePlaces =
    "PARIS (75)\t\tFrance\t48°52'N\t02°20'E\t1\r\n"
    "LYON (69)\t\tFrance\t45°45'N\t04°50'E\t1\r\n"
    "MARSEILLE (13)\t\tFrance\t43°18'N\t05°22'E\t1\r\n"
    "\r\n"
    "JERUSALEM\t\tIsraël\t31°47'N\t35°13'E\t2\r\n"
    "NEW YORK\t\tÉtats-Unis\t40°43'N\t74°00'O\t-5\r\n";

TEST(PlaceRows, ReadLikeThePlacesFileReader) {
    struct Case {
        const char* label;
        std::string line;
        PlaceRow row;
    };
    // Both one and two tabs after the city are read the same way. Control characters are removed,
    // and GMT and latitude are cut to their first 10 characters. Missing fields become empty
    // cells.
    const Case cases[] = {
        {"two tabs after the city", "PARIS (75)\t\tFrance\t48°52'N\t02°20'E\t1", {"PARIS (75)", "France", "48°52'N", "02°20'E", "1"}},
        {"one tab", "PARIS (75)\tFrance\t48°52'N\t02°20'E\t1", {"PARIS (75)", "France", "48°52'N", "02°20'E", "1"}},
        {"control characters dropped", "PA\x01RIS\t\tFrance\t48°52'N\t02°20'E\t+1\x1a", {"PARIS", "France", "48°52'N", "02°20'E", "+1"}},
        {"GMT cut to 10 characters", "A\t\tB\t1N\t2E\t12345678901234", {"A", "B", "1N", "2E", "1234567890"}},
        {"latitude cut to 10 characters", "A\t\tB\t123456789012N\t2E\t1", {"A", "B", "1234567890", "2E", "1"}},
        {"a short line leaves empty cells", "A\t\tB", {"A", "B", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto row = PlaceRowFromLine(c.line);
        ASSERT_TRUE(row.has_value());
        EXPECT_EQ(*row, c.row);
    }
    // An empty line, or one holding only a carriage return, gives no row.
    EXPECT_FALSE(PlaceRowFromLine("").has_value());
    EXPECT_FALSE(PlaceRowFromLine("\r").has_value());
}

TEST(PlaceRows, WrittenLinesReadBackTheSameThroughTheProgramsReader) {
    const PlaceRow row{"élancourt", "france", "48°47'N", "01°58'E", "1"};
    const std::string line = PlaceLineFromRow(row);
    // City and country get an upper-case first letter, and the double tab after the city is
    // written back.
    EXPECT_EQ(line, "Élancourt\t\tFrance\t48°47'N\t01°58'E\t1");
    const auto place = ParsePlaceLine(line);
    ASSERT_TRUE(place.has_value());
    EXPECT_EQ(place->city, "Élancourt");
    EXPECT_EQ(place->gmtText, "1");
}

TEST(PlaceRows, FirstLetterInUpperCase) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Accented and non-Latin-script first letters are raised too. Digits, the empty string and
    // Hebrew are left unchanged.
    const Case cases[] = {{"paris", "Paris"}, {"élancourt", "Élancourt"}, {"ørsta", "Ørsta"}, {"łódź", "Łódź"},
                          {"œuilly", "Œuilly"}, {"Paris", "Paris"}, {"123", "123"}, {"", ""}, {"ירושלים", "ירושלים"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(UpperFirst(c.in), c.out);
    }
}

TEST(PlaceRows, CellsWithTabsOrLineBreaksCannotSplitALine) {
    const PlaceRow row{"Tel\tAviv", "Isra\r\nël", " 32°05'N\n", "34°46'E", "2\t"};
    const std::string line = PlaceLineFromRow(row);
    // Each tab, CR or LF inside a cell becomes a space, so "\r\n" gives two spaces. Blanks at the
    // ends of a cell are trimmed.
    EXPECT_EQ(line, "Tel Aviv\t\tIsra  ël\t32°05'N\t34°46'E\t2");
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
    const auto back = PlaceRowFromLine(line);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ((*back)[0], "Tel Aviv");
    EXPECT_EQ((*back)[4], "2");
}

TEST(PlaceRows, EveryRowIsCheckedNotOnlyTheLast) {
    std::vector<PlaceRow> rows{{"A", "B", "1N", "2E", "1"}, {"C", "D", "", "2E", "1"}, {"E", "F", "1N", "2E", "1"}};
    EXPECT_EQ(FirstIncompleteRow(rows), std::optional<std::size_t>(1));
    EXPECT_EQ(IncompleteRowMessage(rows, 1), "Veuillez remplir tous les champs de cette ligne\r(ligne 2 : C)");
    // A cell of blanks only is still incomplete.
    rows[1][2] = "  \t ";  // blanks only count as empty
    EXPECT_EQ(FirstIncompleteRow(rows), std::optional<std::size_t>(1));
    rows[1][2] = "1N";
    EXPECT_FALSE(FirstIncompleteRow(rows).has_value());
}

TEST(PlaceRows, ARefusedWriteLeavesTheFileAsItWas) {
    TestFolder home;
    home.Write("lieu.cal", kFivePlaces);
    auto rows = ReadPlaceRows(home.path() / "lieu.cal");
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), 5u);  // the empty line is no place
    (*rows)[2][1] = "";           // a middle cell cleared
    std::size_t bad = 99;
    // The refused row's index, 2, is reported through the out parameter, and the file bytes stay
    // as they were.
    EXPECT_FALSE(WritePlaceRows(home.path() / "lieu.cal", *rows, &bad));
    EXPECT_EQ(bad, 2u);
    EXPECT_EQ(home.Read("lieu.cal"), kFivePlaces);
}

TEST(PlaceRows, TheProgramsPlacesFileIsTheOneTheCurrentPlaceNames) {
    TestFolder home;
    // With no lieu_acc.cal, the default is lieu.cal.
    EXPECT_EQ(CurrentPlacesFile(home.path()).filename(), "lieu.cal");
    home.Write("lieu_acc.cal", "LYON (69)\tFrance\t45°45'N\t04°50'E\t1\tOr Méïr\t1\tlieu_all.cal\t\r\n");
    home.Write("lieu_all.cal", kFivePlaces);
    EXPECT_EQ(CurrentPlacesFile(home.path()).filename(), "lieu_all.cal");
}

}  // namespace
}  // namespace almavor
