// The all-latitudes table and the daily list of places.
#include "batch_tables.h"

#include <gtest/gtest.h>

#include "calendar_state.h"
#include "day_times.h"
#include "hebrew_calendar.h"
#include "summer_time.h"
#include "text_file.h"
#include "text_pad.h"
#include "test_folder.h"

namespace almavor {
namespace {

using testing_support::TestFolder;

// Sets the folder of the summer-time tables before the defaults are reset.
ZmanimContext DataContext() {
    ZmanimContext ctx;
    ctx.programFolder = ALMAVOR_TEST_DATA;
    ResetZmanimDefaults(ctx);
    return ctx;
}

// Joins hours, minutes and seconds without padding. An empty time therefore prints as "::".
std::string Hms(const ClockTime& t) { return t.hoursText + ":" + t.minutesText + ":" + t.secondsText; }
// Unlike the batch pages helper, this one does not pad the hours.
std::string Hm(const ClockTime& t) { return t.hoursText + ":" + t.minutesText; }

// Writes the latitude table once for the whole suite. The raw bytes are kept to check line
// endings, and the parsed lines are used by every test. The pointers created in SetUpTestSuite are
// deleted in TearDownTestSuite.
class LatitudeTable : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = new TestFolder;
        ZmanimContext ctx = DataContext();
        ctx.options.opinion = "Bureau des Longitudes";  // the window's choice does not leak into the table
        // Uses the longitude "2°20E" for every latitude of the table.
        ASSERT_TRUE(WriteLatitudeTable(ctx, "2°20E", folder_->path()));
        bytes_ = new std::string(folder_->Read("latitude.txt"));
        lines_ = new std::vector<std::string>(*ReadTextLines(folder_->path() / "latitude.txt"));
    }
    static void TearDownTestSuite() {
        delete lines_;
        delete bytes_;
        delete folder_;
    }
    static TestFolder* folder_;
    static std::string* bytes_;
    static std::vector<std::string>* lines_;
};
TestFolder* LatitudeTable::folder_ = nullptr;
std::string* LatitudeTable::bytes_ = nullptr;
std::vector<std::string>* LatitudeTable::lines_ = nullptr;

TEST_F(LatitudeTable, SixBlocksOf272LatitudesWithCrLf) {
    const std::vector<std::string>& lines = *lines_;
    // Each block is two header lines, 272 latitudes and one line holding a single space. 272
    // latitudes cover 0°0N to 67°45N in 15' steps: 68 × 4.
    constexpr std::size_t kBlock = 272 + 3;
    ASSERT_EQ(lines.size(), 6 * kBlock);
    // Every line ends with CR LF.
    std::size_t crlf = 0, lf = 0;
    // Counts every LF and those preceded by CR. The two counts must match each other and the
    // number of lines.
    for (std::size_t i = 0; i < bytes_->size(); ++i) {
        if ((*bytes_)[i] == '\n') {
            ++lf;
            if (i > 0 && (*bytes_)[i - 1] == '\r') ++crlf;
        }
    }
    EXPECT_EQ(lf, lines.size());
    EXPECT_EQ(crlf, lf);
    for (std::size_t b = 0; b < 6; ++b) {
        SCOPED_TRACE(b);
        const std::string op = kLatitudeOpinions[b];
        const std::size_t first = b * kBlock;
        // The header names the four dates (spring equinox, summer solstice, autumn equinox, winter
        // solstice), each followed by the block's opinion.
        EXPECT_EQ(lines[first], "Equi Printemps\t" + op + "\t\t\t\t\t\t\tSolt Eté\t" + op + "\t\t\t\t\t\tEqui Automne\t" +
                                    op + "\t\t\t\t\t\tSolt Hiver\t" + op);
        std::string columns;
        // There are four groups of seven columns, one group per date.
        for (int i = 0; i < 4; ++i) columns += "\tAube\tTeph\tLever\tCouch\tTset\tSortie\tNuit";
        EXPECT_EQ(lines[first + 1], columns);
        EXPECT_EQ(SplitFields(lines[first + 2], '\t')[0], "0°0N");
        EXPECT_EQ(SplitFields(lines[first + 3], '\t')[0], "0°15N");
        EXPECT_EQ(SplitFields(lines[first + 273], '\t')[0], "67°45N");
        EXPECT_EQ(lines[first + 274], " ");
        // Every latitude line has the latitude field, 28 times and one more field: 30 in all.
        for (std::size_t i = first + 2; i < first + 274; ++i)
            ASSERT_EQ(SplitFields(lines[i], '\t').size(), 1u + 4 * 7 + 1) << lines[i];
    }
}

TEST_F(LatitudeTable, ValuesOfTheEngineInUniversalTime) {
    struct Case {
        int block;
        int degrees, minutes;
        int date;  // 0..3
    };
    // The cases cover all six blocks and all four dates, including 65°0N in summer.
    const Case cases[] = {{0, 0, 0, 0}, {1, 48, 45, 1}, {2, 31, 30, 2}, {3, 55, 15, 3}, {4, 10, 0, 1}, {5, 60, 0, 3},
                          {1, 65, 0, 1}};
    const int dates[4][3] = {{20, 3, 2018}, {21, 6, 2018}, {23, 9, 2018}, {21, 12, 2018}};
    for (const Case& c : cases) {
        const std::string latitude = std::to_string(c.degrees) + "°" + std::to_string(c.minutes) + "N";
        SCOPED_TRACE(latitude + " " + kLatitudeOpinions[c.block]);
        // The line index is block × 275, plus 2 header lines, plus degrees × 4, plus minutes / 15.
        // For example, 48°45N in block 1 is 275 + 2 + 192 + 3 = 472.
        const std::string& line = (*lines_)[c.block * 275 + 2 + c.degrees * 4 + c.minutes / 15];
        const std::vector<std::string> f = SplitFields(line, '\t');
        ASSERT_EQ(f[0], latitude);
        ZmanimContext ctx = DataContext();
        CalendarState st;
        const int* d = dates[c.date];
        CivilToHebrew(st, d[2], d[1], d[0]);
        // GMT "0" and summer hours 0 make the engine give universal time, with the block's
        // opinion.
        ASSERT_EQ(ComputeDayTimes(ctx, st.weekday, d[0], d[1], true, 0, kLatitudeOpinions[c.block], "0", "2°20E",
                                  latitude, d[2])
                      .outcome,
                  ZmanimOutcome::Computed);
        // The times of date number c.date start at field 1 + 7 × date.
        const std::size_t at = 1 + 7 * c.date;
        EXPECT_EQ(f[at + 0], Hms(ctx.times[DayTimeKey::A]));
        EXPECT_EQ(f[at + 1], Hms(ctx.times[DayTimeKey::T]));
        EXPECT_EQ(f[at + 2], Hms(ctx.times[DayTimeKey::L]));
        EXPECT_EQ(f[at + 3], Hms(ctx.times[DayTimeKey::C]));
        // The Tset column is always written empty here, as "::".
        EXPECT_EQ(f[at + 4], "::");
        EXPECT_EQ(f[at + 5], Hms(ctx.times[DayTimeKey::SOR]));
        EXPECT_EQ(f[at + 6], Hms(ctx.times[DayTimeKey::N]));
    }
    // Universal time: noon at 2°20E is near 12:00 UT (the sun a little before).
    const std::vector<std::string> equator = SplitFields((*lines_)[2], '\t');
    EXPECT_EQ(equator[3].substr(0, 2), "5:");   // sunrise about 5:57 at the equator in March
    // Sunset at the equator in March falls in the 18 h.
    EXPECT_EQ(equator[4].substr(0, 3), "18:");
}

TEST_F(LatitudeTable, NoTimesWhereTheSunNeitherRisesNorSets) {
    // 67°45N: no sunset on 21 June, no sunrise on 21 December; the other dates
    // are computed, and no other latitude's times are written instead.
    const std::vector<std::string> f = SplitFields((*lines_)[273], '\t');
    // Dates 1 and 3 (June and December) have all seven fields empty.
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(f[1 + 7 * 1 + k], "::");
        EXPECT_EQ(f[1 + 7 * 3 + k], "::");
    }
    // Sunrise of dates 0 and 2 (fields 3 and 17) is still computed.
    EXPECT_NE(f[1 + 2], "::");
    EXPECT_NE(f[1 + 14 + 2], "::");
}

TEST(DailyPlacesList, RefusedAndPolarPlacesSayWhyAndDoNotBorrowTimes) {
    TestFolder folder;
    // The blank line is skipped. The 'X' latitude is refused, Tromsø is polar in June, and Paris
    // and Lyon compute normally.
    folder.Write("villactu.cal",
                 "PARIS (75)\t\tFrance\t48°52'N\t02°20'E\t1\r\n"
                 "\r\n"
                 "NULLE PART\t\tFrance\t48°52'X\t02°20'E\t1\r\n"
                 "TROMSØ\t\tNorvège\t69°38'N\t18°57'E\t1\r\n"
                 "LYON (69)\t\tFrance\t45°44'N\t04°50'E\t1\r\n");
    ZmanimContext ctx = DataContext();
    TableOptions o;
    o.opinion = "Or Méïr";
    o.fromDay = 19;
    o.fromMonth = 6;
    o.fromYear = 2026;  // a Friday
    o.summerWinterDates = true;
    const std::vector<std::string> lines = DailyPlacesList(ctx, o, folder.path());
    // A title line, the captions line and one line for each of the four places.
    ASSERT_EQ(lines.size(), 2u + 4u);
    EXPECT_EQ(lines[0], "Vendredi 19 Juin 2026");
    std::string captions;
    // The captions line starts with a tab for the city column; 16 captions give 17 fields.
    for (const DailyColumn& c : kDailyColumns) captions += std::string("\t") + c.caption;
    EXPECT_EQ(lines[1], captions);
    EXPECT_EQ(SplitFields(lines[1], '\t').size(), 17u);

    // Rebuilds the expected line of a place from its own engine run. France has one summer hour on
    // 19 June, and weekday 6 is passed as Friday.
    const auto expected = [&](const char* lat, const char* lon) {
        ZmanimContext e = DataContext();
        const double summer = SummerHoursForDate(e.programFolder, e.options.summerTimeMode, "France", 19, 6, 2026);
        EXPECT_EQ(summer, 1);
        EXPECT_EQ(ComputeDayTimes(e, 6, 19, 6, true, summer, "Or Méïr", "1", lon, lat, 2026).outcome,
                  ZmanimOutcome::Computed);
        const DayTimes& t = e.times;
        std::string line;
        for (const ClockTime* c :
             {&t[DayTimeKey::A], &t[DayTimeKey::T], &t[DayTimeKey::L], &t[DayTimeKey::CH1], &t[DayTimeKey::CH2],
              &t[DayTimeKey::TA1], &t[DayTimeKey::TA2], &t[DayTimeKey::H], &t[DayTimeKey::MG], &t[DayTimeKey::MK],
              &t[DayTimeKey::P], &t.shabbatEntry, &t[DayTimeKey::C], &t[DayTimeKey::TSE], &t[DayTimeKey::SOR],
              &t[DayTimeKey::N]})
            line += "\t" + Hm(*c);
        return line;
    };
    // "PARIS " is the city with its district removed by CityWithoutDistrict.
    EXPECT_EQ(lines[2], "PARIS " + expected("48°52'N", "02°20'E"));
    EXPECT_EQ(lines[3].substr(0, lines[3].find('\t')), "NULLE PART");
    EXPECT_NE(lines[3].find("\tHoraires non calculés : lieu refusé (Veuillez définir la latitude"), std::string::npos)
        << lines[3];
    // Only the city and the message: no times from the line before.
    EXPECT_EQ(SplitFields(lines[3], '\t').size(), 2u);  // no time of another place
    // The polar place gives the engine's reason in place of the times.
    EXPECT_EQ(lines[4], "TROMSØ\tHoraires non calculés : Le soleil est toujours au-dessus de l'horizon");
    EXPECT_EQ(lines[5], "LYON " + expected("45°44'N", "04°50'E"));

    // The same lines are written to cal_exl.txt, with CR LF endings.
    EXPECT_EQ(*ReadTextLines(folder.path() / "cal_exl.txt"), lines);
    EXPECT_NE(folder.Read("cal_exl.txt").find("\r\n"), std::string::npos);
}

TEST(DailyPlacesList, ShortFormAndChosenColumns) {
    TestFolder folder;
    folder.Write("villactu.cal", "PARIS (75)\t\tFrance\t48°52'N\t02°20'E\t1\r\n");
    ZmanimContext ctx = DataContext();
    TableOptions o;
    o.fromDay = 19;
    o.fromMonth = 6;
    o.fromYear = 2026;
    o.summerWinterDates = true;
    o.columns.fill(false);
    // Switches on the 1-based columns 3, 13 and 14. Only two captions come out, so only two of
    // them are written in this list.
    o.columns[3 - 1] = o.columns[14 - 1] = o.columns[13 - 1] = true;  // the second plag has no place here
    const std::vector<std::string> chosen = DailyPlacesList(ctx, o, folder.path());
    ASSERT_EQ(chosen.size(), 3u);
    EXPECT_EQ(chosen[1], "\tL. sol\tC.sol");

    ZmanimContext e = DataContext();
    // One summer hour is passed directly, matching France on 19 June.
    ASSERT_EQ(ComputeDayTimes(e, 6, 19, 6, true, 1, "Or Méïr", "1", "02°20'E", "48°52'N", 2026).outcome,
              ZmanimOutcome::Computed);
    const DayTimes& t = e.times;
    EXPECT_EQ(chosen[2], "PARIS \t" + Hm(t[DayTimeKey::L]) + "\t" + Hm(t[DayTimeKey::C]));

    // The fourth argument adds the Début, Ent Ch and Sort Ch columns (T, Chabbat entry, SOR).
    // Every time after sunrise is then written with "." instead of ":".
    const std::vector<std::string> actuj = DailyPlacesList(ctx, o, folder.path(), true);
    ASSERT_EQ(actuj.size(), 3u);
    EXPECT_EQ(actuj[1], "\tL. sol\tC.sol\tDébut\tEnt Ch\tSort Ch");
    const auto dot = [](const ClockTime& c) { return c.hoursText + "." + c.minutesText; };
    EXPECT_EQ(actuj[2], "PARIS \t" + Hm(t[DayTimeKey::L]) + "\t" + dot(t[DayTimeKey::C]) + "\t" +
                            dot(t[DayTimeKey::T]) + "\t" + dot(t.shabbatEntry) + "\t" + dot(t[DayTimeKey::SOR]));
}

TEST(DailyPlacesList, NothingWithoutTheListFile) {
    TestFolder folder;
    ZmanimContext ctx = DataContext();
    // Without villactu.cal the list is empty and no cal_exl.txt is written.
    EXPECT_TRUE(DailyPlacesList(ctx, TableOptions{}, folder.path()).empty());
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "cal_exl.txt"));
}

TEST(DailyPlacesList, CityWithoutDistrict) {
    struct Case {
        const char* city;
        const char* expected;
    };
    // A parenthesised group is removed, an unclosed "(" is kept as typed, and a name that is only
    // "(75)" becomes empty.
    const Case cases[] = {{"PARIS (75)", "PARIS "},     {"NEW YORK", "NEW YORK"},   {"A (1)B", "A "},
                          {"A (1)ÉB", "A B"},           {"A (open", "A (open"},      {"(75)", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.city);
        EXPECT_EQ(CityWithoutDistrict(c.city), c.expected);
    }
}

TEST(DailyPlacesList, ShippedListHoldsReadablePlaces) {
    const auto places = ReadTextLines(std::filesystem::path(ALMAVOR_TEST_DATA) / "villactu.cal");
    ASSERT_TRUE(places);
    // The shipped list holds between 20 and 30 places.
    EXPECT_GE(places->size(), 20u);
    EXPECT_LE(places->size(), 30u);
    TestFolder folder;
    std::filesystem::copy_file(std::filesystem::path(ALMAVOR_TEST_DATA) / "villactu.cal",
                               folder.path() / "villactu.cal");
    ZmanimContext ctx = DataContext();
    TableOptions o;
    o.fromDay = 14;
    o.fromMonth = 12;
    o.fromYear = 2026;
    // On 14 December 2026 every shipped place must produce times, with no "non calculés" line.
    const std::vector<std::string> lines = DailyPlacesList(ctx, o, folder.path());
    ASSERT_EQ(lines.size(), places->size() + 2);
    for (std::size_t i = 2; i < lines.size(); ++i) EXPECT_EQ(lines[i].find("non calculés"), std::string::npos) << lines[i];
}

}  // namespace
}  // namespace almavor
