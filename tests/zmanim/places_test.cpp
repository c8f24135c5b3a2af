/*
 * Tests for the place code: reading angle texts, checking a place's fields, reading and writing
 * tab-separated place lines, listing countries and cities from a places file, the current-place
 * and window-settings files kept in a folder, and the range checks on every number. A refused
 * value leaves a message naming the field and the text that failed. The current place falls back
 * on a second file, then on a default Paris line, and the reader writes back the line it used.
 */
#include "places.h"
#include "place_limits.h"

#include <gtest/gtest.h>

#include <cmath>

#include "test_folder.h"
#include "zmanim_state.h"

namespace almavor {
namespace {

using testing_support::TestFolder;

// Each case gives a text and the degrees expected, or nullopt where the text must be refused; the
// argument true asks for degrees, while the default gives radians.
TEST(ParseAngleText, AcceptedFormsAndFailures) {
    struct Case {
        const char* text;
        std::optional<double> degrees;
    };
    // Digits after ° are minutes (divided by 60), a comma reads as a decimal point, and a plain
    // decimal part is decimals, not minutes, so "5.30" is 5.3. Seconds, blank text and stray
    // letters are refused.
    const Case cases[] = {
        {"48°52'", 48 + 52 / 60.0}, {"48°52", 48 + 52 / 60.0}, {"48°", 48.0},      {"48.8667", 48.8667},
        {"48.80", 48.8},            {"48,80", 48.8},           {"48.05", 48.05},   {"48.", 48.0},
        {"+1", 1.0},                {"-5", -5.0},              {"-3.5", -3.5},     {"-0.5", -0.5},
        {"5.30", 5.3},              {"36.6", 36.6},            {"-2°20", -(2 + 20 / 60.0)},
        {"", std::nullopt},         {" ", std::nullopt},       {"abc", std::nullopt}, {"48°52'30\"", std::nullopt},
        {"4x.5", std::nullopt},     {"ed", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto value = ParseAngleText(c.text, true);
        // ASSERT, so that *value is never read when a value was expected but parsing failed.
        ASSERT_EQ(value.has_value(), c.degrees.has_value());
        if (c.degrees) {
            EXPECT_NEAR(*value, *c.degrees, 1e-9);
        }
    }
    // 48°52' is 48.8667 degrees, which times pi/180 gives about 0.85289 radians.
    EXPECT_NEAR(*ParseAngleText("48°52'"), 0.85289, 1e-5);  // radians by default
    // 02°20' is 2.3333 degrees, about 0.040724 radians; the minus is applied by the test, so this
    // checks a leading zero in the degrees.
    EXPECT_NEAR(-*ParseAngleText("02°20'"), -0.040724, 1e-6);
}

TEST(ValidatePlace, LettersAndEmptyFields) {
    // Starts nonzero to show that a success resets it to 0.
    int error = 5;
    EXPECT_TRUE(ValidatePlace(error, "France", "PARIS (75)", "48°52'N", "1", "02°20'E"));
    EXPECT_EQ(error, 0);
    // X is no latitude letter, and the error code becomes 1.
    EXPECT_FALSE(ValidatePlace(error, "France", "PARIS (75)", "48°52'X", "1", "02°20'E"));
    EXPECT_EQ(error, 1);
    // A lowercase n is accepted, as the s on the last line shows, so this fails on the longitude
    // letter Z.
    EXPECT_FALSE(ValidatePlace(error, "France", "PARIS (75)", "48°52'n", "1", "02°20'Z"));
    EXPECT_FALSE(ValidatePlace(error, "France", "", "48°52'n", "1", "02°20'w"));
    // An empty GMT field is refused even though both angles are valid.
    EXPECT_FALSE(ValidatePlace(error, "France", "PARIS", "48°52'n", "", "02°20'w"));
    // Lowercase hemisphere letters pass, and o is accepted as a longitude letter.
    EXPECT_TRUE(ValidatePlace(error, "France", "PARIS", "48°52's", "1", "02°20'o"));
}

// The fields are city, country, latitude, longitude and GMT, and either one or two tabs may follow
// the city.
TEST(PlacesFile, LinesWithOneOrTwoTabsReadAlike) {
    const auto two = ParsePlaceLine("LENS (62)\t\tFrance\t50°26'N\t02°50'E\t1");
    const auto one = ParsePlaceLine("LENS (62)\tFrance\t50°26'N\t02°50'E\t1");
    ASSERT_TRUE(two && one);
    EXPECT_EQ(two->city, one->city);
    EXPECT_EQ(two->country, "France");
    EXPECT_EQ(one->gmtText, "1");
    // Formatting writes two tabs after the city, so a one-tab line comes back in the two-tab form.
    EXPECT_EQ(FormatPlaceLine(*one), "LENS (62)\t\tFrance\t50°26'N\t02°50'E\t1");
    EXPECT_FALSE(ParsePlaceLine("BROKEN\tFrance\t50°26'N"));
    // Control characters inside a field are dropped, and trailing spaces and the carriage return
    // are trimmed from the last field.
    const auto control = ParsePlaceLine("NICE\x01 (06)\t\tFrance\t43°42'N\t07°15'E\t1   \r");
    ASSERT_TRUE(control);
    EXPECT_EQ(control->city, "NICE (06)");
    EXPECT_EQ(control->gmtText, "1");
}

// A line whose city, country or angles pass their limits is not a place.
TEST(PlacesFile, TextsPastTheirLimitsAreRefused) {
    // City and country may each have 50 characters; in UTF-8 the ë takes two bytes, so the country
    // passes only because the limit counts characters.
    const std::string city50(50, 'V'), country50 = std::string(48, 'e') + "ël";
    EXPECT_TRUE(ParsePlaceLine(city50 + "\t\t" + country50 + "\t50°26'N\t02°50'E\t1"));
    EXPECT_FALSE(ParsePlaceLine(city50 + "V\t\tFrance\t50°26'N\t02°50'E\t1"));
    // A country of 100000 characters is refused, not cut short.
    EXPECT_FALSE(ParsePlaceLine("LENS\t\t" + std::string(100000, 'F') + "\t50°26'N\t02°50'E\t1"));
    // Thirty digits pass the length an angle text may have.
    EXPECT_FALSE(ParsePlaceLine("LENS\t\tFrance\t" + std::string(30, '5') + "N\t02°50'E\t1"));
    PlaceLine place{"LENS", std::string(51, 'p'), "50°26'N", "02°50'E", "1"};
    EXPECT_EQ(PlaceTooLongMessage(place), "le pays comporte 51 caractères : 50 au plus");
    place.country = "France";
    // An empty message means no field is past its limit.
    EXPECT_EQ(PlaceTooLongMessage(place), "");
}

TEST(PlacesFile, ListsAndWholeNameLookup) {
    TestFolder folder;
    folder.Write("Lieu.cal",
                 "VALENS\t\tFrance\t44°05'N\t04°05'E\t1\r\n"
                 "LENS (62)\t\tFrance\t50°26'N\t02°50'E\t1\r\n"
                 "Jérusalem\t\tIsraël\t31°47'N\t35°13'E\t2\r\n"
                 "LENS (62)\t\tFrance\t50°26'N\t02°50'E\t1\r\n");
    // Written as Lieu.cal and read as lieu.cal; the duplicate LENS line is kept, so four lines
    // give four places.
    const auto places = ReadPlacesFile(folder.path() / "lieu.cal");  // found whatever the case
    ASSERT_EQ(places.size(), 4u);
    // Countries come once each, sorted.
    EXPECT_EQ(PlaceCountries(places), (std::vector<std::string>{"France", "Israël"}));
    EXPECT_EQ(PlaceCities(places, "France"), (std::vector<std::string>{"LENS (62)", "VALENS"}));
    // Only the whole city name matches: "LENS" finds neither "LENS (62)" nor "VALENS".
    EXPECT_EQ(FindPlace(places, "LENS"), nullptr);
    ASSERT_NE(FindPlace(places, "LENS (62)"), nullptr);
    EXPECT_EQ(FindPlace(places, "VALENS")->latitudeText, "44°05'N");
    // The optional country narrows the lookup.
    EXPECT_EQ(FindPlace(places, "VALENS", "Israël"), nullptr);
    // A missing file gives an empty list.
    EXPECT_TRUE(ReadPlacesFile(folder.path() / "lieu_all.cal").empty());
}

TEST(CurrentPlace, DefaultLineRepairAndRoundTrip) {
    TestFolder folder;
    CurrentPlace first = ReadCurrentPlace(folder.path());  // missing: the default line is written
    EXPECT_EQ(first.place.line.city, "PARIS (75)");
    EXPECT_EQ(first.place.opinion, "Beth Din (France)");
    EXPECT_EQ(first.place.summerHours, 1);
    EXPECT_EQ(folder.Read("lieu_acc.cal"),
              "PARIS (75)\tFrance\t48°52'N\t02°20'E\t1\tBeth Din (France)\t1\tlieu.cal\t\r\n");

    // A line with empty angles is unusable, so the reader takes lieu_ac2.cal and rewrites
    // lieu_acc.cal from it.
    folder.Write("lieu_acc.cal", "AA Ville ?\tEdit\t\t\t\t\t\t\r\n");
    folder.Write("lieu_ac2.cal", "MARSEILLE (13)\tFrance\t43°18'N\t05°22'E\t1\tOr Méïr\t0\tlieu_all.cal\t\r\n");
    const CurrentPlace repaired = ReadCurrentPlace(folder.path());
    EXPECT_EQ(repaired.place.line.city, "MARSEILLE (13)");
    EXPECT_EQ(repaired.placesFile, "lieu_all.cal");
    EXPECT_NE(folder.Read("lieu_acc.cal").find("MARSEILLE"), std::string::npos);

    CurrentPlace changed = repaired;
    changed.place.line.city = "LYON (69)";
    // A places file name that is not known comes back as lieu.cal.
    changed.placesFile = "anything";
    ASSERT_TRUE(WriteCurrentPlace(folder.path(), changed));
    const CurrentPlace again = ReadCurrentPlace(folder.path());
    EXPECT_EQ(again.place.line.city, "LYON (69)");
    EXPECT_EQ(again.placesFile, "lieu.cal");
    EXPECT_EQ(again.place.line.gmtText, "1");
}

TEST(ZmanimSettings, RoundTrip) {
    TestFolder folder;
    // No lieu_ini.cal yet, so there are no settings.
    EXPECT_FALSE(ReadZmanimSettings(folder.path()));
    // Place, start day, month and year, end day, month and year, opinion, then the day increment.
    ZmanimWindowSettings s{{"PARIS (75)", "France", "48°52'N", "02°20'E", "1"}, 1, 9, 2025, 30, 9, 2026,
                           "Or Méïr", 7};
    ASSERT_TRUE(WriteZmanimSettings(folder.path(), s));
    // Dates are written day/month/year without zero padding.
    EXPECT_EQ(folder.Read("lieu_ini.cal"),
              "PARIS (75)\tFrance\t48°52'N\t02°20'E\t1\t1/9/2025\t30/9/2026\tOr Méïr\t7\t\r\n");
    const auto back = ReadZmanimSettings(folder.path());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->endYear, 2026);
    EXPECT_EQ(back->dayIncrement, 7);
    EXPECT_EQ(back->opinion, "Or Méïr");
}

// Each text is checked against one range; a refusal must write a message holding both the range's
// field name and the text.
TEST(ReadInRange, EveryFieldRefusesValuesOutsideItsRange) {
    struct Case {
        const char* text;
        const ValueRange* range;
        bool accepted;
    };
    const Case cases[] = {
        {"90", &kLatitudeRange, true},           {"-90", &kLatitudeRange, true},
        {"95", &kLatitudeRange, false},          {"90.01", &kLatitudeRange, false},
        {"48°52'", &kLatitudeRange, true},       {"89°61'", &kLatitudeRange, false},
        {"180", &kLongitudeRange, true},         {"180°1", &kLongitudeRange, false},
        {"1e300", &kGmtRange, false},            {"100", &kGmtRange, false},
        {"30", &kGmtRange, false},               {"-14", &kGmtRange, true},
        {"5.5", &kGmtRange, true},               {"500000000", &kGmtRange, false},
        {"34", &kRefractionRange, true},         {"36.6", &kRefractionRange, true},
        {"-1", &kRefractionRange, false},        {"1e9", &kRefractionRange, false},
        {"16.1", &kDepressionRange, true},       {"1000", &kDepressionRange, false},
        {"4°1e308", &kLatitudeRange, false},     // minutes that overflow the sum
        {"99999999999999999999.5", &kGmtRange, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string message;
        const auto value = ReadInRange(c.text, *c.range, &message);
        EXPECT_EQ(value.has_value(), c.accepted);
        if (!c.accepted) {
            EXPECT_NE(message.find(c.range->field), std::string::npos) << message;
            EXPECT_NE(message.find(c.text), std::string::npos) << message;
        }
    }
    std::string message;
    EXPECT_FALSE(ReadInRange("abc", kGmtRange, &message));
    // A text that is no number gets the conversion message, not the range message.
    EXPECT_EQ(message, ConversionErrorMessage("abc"));
    EXPECT_EQ(OutOfRangeMessage("30", kGmtRange), "Valeur hors limites pour le décalage GMT : « 30 » (de -14 h à 14 h)");
    // A leading plus is accepted.
    EXPECT_EQ(ReadGmtHours("+2"), 2.0);
    EXPECT_FALSE(ReadGmtHours("1e300"));
}

TEST(ZmanimSettings, NumbersOutsideTheirRangeRefuseTheLine) {
    struct Case {
        const char* line;
        const char* inMessage;
    };
    // Each line is whole except for one bad number, and the message must name the file and the
    // part at fault.
    const Case cases[] = {
        {"P\tF\t1N\t1E\t1\t1/9/99999999999\t30/9/2026\tOr\t7\t", "année"},
        {"P\tF\t1N\t1E\t1\t1/9/2025\t30/13/2026\tOr\t7\t", "mois"},
        {"P\tF\t1N\t1E\t1\t1/9/2025\t1e300/9/2026\tOr\t7\t", "jour"},
        {"P\tF\t1N\t1E\t1\t4294967297/9/2025\t1/9/2026\tOr\t7\t", "jour"},
        {"P\tF\t1N\t1E\t1\t1/9/2025\t30/9/2026\tOr\t1e12\t", "incrément"},
        {"P\tF\t1N\t1E\t1\t1/9/2025\t30/9/2026\tOr\t-3\t", "incrément"},
        {"P\tF\t1N\t1E\t1\t1-9-2025\t30/9/2026\tOr\t7\t", "date de début"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TestFolder folder;
        folder.Write("lieu_ini.cal", std::string(c.line) + "\r\n");
        std::string message;
        EXPECT_FALSE(ReadZmanimSettings(folder.path(), &message));
        EXPECT_NE(message.find("lieu_ini.cal"), std::string::npos) << message;
        EXPECT_NE(message.find(c.inMessage), std::string::npos) << message;
    }
}

}  // namespace
}  // namespace almavor
