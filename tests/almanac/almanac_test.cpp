// The almanac tables against independent reckoning (reckoning.h), the rules
// of the date tables as labelled cases, the year limits, the series cache and
// the web pages.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include "test_folder.h"
#include "almanac.h"
#include "reckoning.h"
#include "hebrew_calendar.h"
#include "text_pad.h"

namespace almavor {
namespace {

namespace rk = reckoning;
using testing_support::TestFolder;

// Indexed by the reckoning's weekday, 1 for Sunday to 7 for Saturday (Chabbat). Slot 0 is unused,
// so the weekday indexes the table directly.
const char* const kWeekdays[8] = {"", "Dimanche", "Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi", "Chabbat"};
// Civil month names, indexed 1 to 12.
const char* const kCivilMonths[13] = {"", "Janvier", "Février", "Mars", "Avril", "Mai", "Juin", "Juillet", "Août",
                                      "Septembre", "Octobre", "Novembre", "Décembre"};
std::string HebrewMonth(std::int64_t y, int m) {
    static const char* const kNames[14] = {"", "Tichri", "Hechvan", "Kislev", "Tevet", "Chevat", "Adar I", "Adar II",
                                           "Nissan", "Iyar", "Sivan", "Tamouz", "Av", "Eloul"};
    if (m == 6 && !rk::Leap(y)) return "Adar";
    return kNames[m];
}
// Pads a text, or an integer's decimal text, on the right to width w. The expected lines are built
// column by column with these widths, so each width must match the table's.
std::string P(const std::string& s, int w) { return PadRight(s, w); }
std::string P(std::int64_t v, int w) { return PadRight(std::to_string(v), w); }
// Years up to 0 are astronomical, and the shown year skips zero: 0 gives -1 and -3760 gives -3761.
// Positive years are unchanged.
std::int64_t Shown(std::int64_t y) { return y <= 0 ? y - 1 : y; }
// The six blanks that begin the table lines and their headings.
const std::string kPrefix = "      ";

// Builds one table with a fresh CalendarState each time, so no state carries over between builds.
// Today defaults to 14 December 2026, and there is no program folder unless a test needs the
// series cache.
AlmanacTable Build(AlmanacTableKind kind, const AlmanacInputs& in, const AlmanacOptions& o = {},
                   CivilDate today = {2026, 12, 14}, const std::filesystem::path& folder = {}) {
    CalendarState st;
    AlmanacContext ctx;
    ctx.calendar = &st;
    ctx.today = today;
    ctx.programFolder = folder;
    return BuildAlmanacTable(kind, in, o, ctx);
}

// Inputs for count years starting at first, with the matching civil start year. Month 0 is the
// default, while a month number narrows Moladot to that one month.
AlmanacInputs Years(std::int32_t first, int count = 1, int month = 0) {
    AlmanacInputs in;
    in.startHebrewYear = first;
    in.startCivilYear = CivilYearOfHebrew(first);
    in.yearCount = count;
    in.month = month;
    return in;
}

// The lines that follow a title line, up to the blank line.
std::vector<std::string> Block(const AlmanacTable& t, const std::string& title) {
    // Only the first exact match of the title opens the block. A missing title gives an empty
    // result, the same as a title followed directly by a blank line.
    std::vector<std::string> out;
    bool in = false;
    for (const std::string& l : t.lines) {
        if (in) {
            if (l.empty()) break;
            out.push_back(l);
        } else if (l == title) {
            in = true;
        }
    }
    return out;
}

// Rebuilds one Moladot line from the independent reckoning: the molad's weekday and Hebrew date,
// its time in hours, minutes and parts, then its civil date.
std::string MoladLine(std::int64_t y, int m) {
    const rk::Moment mo = rk::Molad(y, m);
    const rk::Date civil = rk::JdnToCivil(mo.jdn);
    const rk::Date heb = rk::HebrewOfJdn(mo.jdn);
    // A day is divided into parts, 1080 to the hour and 18 to the minute. Molad Tohu, 23 h 11 mn 6
    // parts, is 25044 parts: 25044 / 1080 = 23, 25044 % 1080 / 18 = 11 and 25044 % 18 = 6.
    const int h = static_cast<int>(mo.parts / 1080), mn = static_cast<int>(mo.parts % 1080 / 18),
              hl = static_cast<int>(mo.parts % 18);
    char time[64];
    // A part is 10/3 seconds, so 6 parts give 19.99998, which rounds to the 20 s of the year-one
    // line.
    std::snprintf(time, sizeof time, "%2dh %2dmn %2dhl (%2ds)", h, mn, hl, static_cast<int>(std::nearbyint(hl * 3.33333)));
    return kPrefix + P(HebrewMonth(y, m), 8) + ": " + P(kWeekdays[rk::WeekdayOfJdn(mo.jdn)], 9) + P(heb.day, 4) +
           P(HebrewMonth(heb.year, heb.month), 8) + P(heb.year, 6) + "à " + time + " --->  " + P(civil.day, 3) +
           P(kCivilMonths[civil.month], 10) + std::to_string(Shown(civil.year));
}

// Covers leap and common years, year 2, year 3761 (civil year 1) and the last year, 25000. Month
// 7, Adar II, exists only in leap years.
TEST(AlmanacMoladot, EveryMonthOfCommonAndLeapYearsMatchesTheElapsedDaysReckoning) {
    for (std::int32_t year : {5785, 5784, 2, 3761, 5343, 25000}) {
        SCOPED_TRACE(year);
        const AlmanacTable t = Build(AlmanacTableKind::Moladot, Years(year));
        std::vector<std::string> expected;
        for (int m = 1; m <= 13; ++m)
            if (m != 7 || rk::Leap(year)) expected.push_back(MoladLine(year, m));
        EXPECT_EQ(Block(t, kPrefix + "Moladot pour l'année " + std::to_string(year)), expected);
    }
}

TEST(AlmanacMoladot, YearOneOpensWithMoladTohuShownInTheCivilYearBeforeTheEra) {
    const AlmanacTable t = Build(AlmanacTableKind::Moladot, Years(1));
    const std::vector<std::string> block = Block(t, kPrefix + "Moladot pour l'année 1");
    ASSERT_EQ(block.size(), 12u);  // year 1 is common: no Adar II
    // Astronomical year -3760 is 3761 before the era.
    EXPECT_EQ(block[0], "  TICHRI  : Dimanche 29  Eloul   0     à 23h 11mn  6hl (20s)  --->  6  Octobre   -3761");
    // The reckoning itself puts Molad Tohu on 6 October of astronomical year -3760, which Shown
    // prints as -3761.
    const rk::Moment tohu = rk::Molad(1, 1);
    EXPECT_EQ(rk::JdnToCivil(tohu.jdn), (rk::Date{-3760, 10, 6}));
    // i walks the block from its second line while m skips Adar II, which year 1 lacks.
    for (int m = 2, i = 1; m <= 13; ++m) {
        if (m == 7) continue;
        EXPECT_EQ(block[i++], MoladLine(1, m));
    }
    // The year-one note appears only for year 1; year 2 carries none.
    EXPECT_EQ(t.note, kYearOneMoladNote);
    EXPECT_TRUE(Build(AlmanacTableKind::Moladot, Years(2)).note.empty());
}

// Month 8, Nissan, gives its single line. Month 7 in the common year 5785 gives no line under the
// heading, since that year has no Adar II.
TEST(AlmanacMoladot, OneMonthAndAdarIIOfACommonYear) {
    EXPECT_EQ(Block(Build(AlmanacTableKind::Moladot, Years(5785, 1, 8)), kPrefix + "Moladot pour l'année 5785"),
              std::vector<std::string>{MoladLine(5785, 8)});
    EXPECT_TRUE(Block(Build(AlmanacTableKind::Moladot, Years(5785, 1, 7)), kPrefix + "Moladot pour l'année 5785").empty());
}

// Each season's expected line comes from TekufaHours: the floor of hours / 24 is the day number,
// and the remainder is the clock time.
TEST(AlmanacTekoufot, TheFourSeasonsOfAYearMatchShmuelsReckoning) {
    for (std::int32_t year : {5785, 5784, 5343, 4000}) {
        SCOPED_TRACE(year);
        const AlmanacTable t = Build(AlmanacTableKind::Tekoufot, Years(year));
        const char* const seasons[5] = {"", "TICHRI", "TEVET", "NISSAN", "TAMOUZ"};
        std::vector<std::string> expected;
        for (int s = 1; s <= 4; ++s) {
            const double hours = rk::TekufaHours(year, s);
            const std::int64_t jdn = static_cast<std::int64_t>(std::floor(hours / 24));
            const double clock = hours - 24.0 * jdn;
            const rk::Date civil = rk::JdnToCivil(jdn);
            const rk::Date heb = rk::HebrewOfJdn(jdn);
            char time[32];
            std::snprintf(time, sizeof time, " %2dh %2dmn", static_cast<int>(clock),
                          static_cast<int>(60 * (clock - static_cast<int>(clock))));
            expected.push_back(kPrefix + P(seasons[s], 8) + P(year, 7) + P(kWeekdays[rk::WeekdayOfJdn(jdn)], 10) +
                               P(civil.day, 3) + P(kCivilMonths[civil.month], 10) + P(Shown(civil.year), 6) + "à " +
                               P(time, 10) + " ---> " + P(heb.day, 4) + P(HebrewMonth(heb.year, heb.month), 9) +
                               P(heb.year, 7));
        }
        EXPECT_EQ(Block(t, kPrefix + "Tékoufa : Année " + std::to_string(year)), expected);
    }
}

TEST(AlmanacTekoufot, YearOneMarksTheTwoTheoreticalSeasonsAndNeverReachesYearZero) {
    const AlmanacTable t = Build(AlmanacTableKind::Tekoufot, Years(1));
    const std::vector<std::string> block = Block(t, kPrefix + "Tékoufa : Année 1");
    ASSERT_EQ(block.size(), 2u);  // the blank line after the second season ends the block
    EXPECT_NE(block[0].find("Mardi     24 Septembre -3761"), std::string::npos) << block[0];
    EXPECT_NE(block[0].find("---> 17  Eloul    0"), std::string::npos) << block[0];
    bool note = false;
    // The note is searched for in the whole table rather than in the block.
    for (const std::string& l : t.lines) note |= l == kPrefix + "Les deux premières Tekoufot sont théoriques (données par le calcul)";
    EXPECT_TRUE(note);
}

// Builds the expected Roch Hodech lines from the reckoning: both days of Roch Hachana, then for
// each month the first day of the next month. That day is preceded by day 30 when the month has 30
// days, and both lines carry the next month's name.
std::vector<std::string> ExpectedRochHodech(std::int64_t y) {
    std::vector<std::string> out;
    const auto upper = [](std::string s) {
        // Upper-cases byte by byte; the month names used here are plain ASCII.
        for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return s;
    };
    const auto line = [&](const std::string& label, int m, int d) {
        const std::int64_t jdn = rk::HebrewToJdn(y, m, d);
        const rk::Date c = rk::JdnToCivil(jdn);
        out.push_back(kPrefix + P(label, 14) + P(kWeekdays[rk::WeekdayOfJdn(jdn)], 9) + P(d, 4) + P(HebrewMonth(y, m), 8) +
                      P(y, 5) + " --->  " + P(c.day, 4) + P(kCivilMonths[c.month], 10) + P(Shown(c.year), 5));
    };
    line("ROCH-HACHANA", 1, 1);
    line("ROCH-HACHANA", 1, 2);
    // Eloul, month 13, is not walked, because the next year's Roch Hachana is not part of this
    // year's block.
    for (int m = 1; m < 13; ++m) {
        if (rk::MonthLength(y, m) == 0) continue;
        int next = m + 1;
        // In a common year month 7 has length 0, so Adar is followed directly by Nissan.
        if (rk::MonthLength(y, next) == 0) ++next;  // no Adar II
        if (rk::MonthLength(y, m) == 30) line(upper(HebrewMonth(y, next)), m, 30);
        line(upper(HebrewMonth(y, next)), next, 1);
    }
    return out;
}

TEST(AlmanacRochHodech, AllMonthsOfLeapCommonAndDeficientYears) {
    // 5784 leap, 5785 common and complete, 5781 deficient (no 30 Hechvan or Kislev).
    for (std::int32_t year : {5784, 5785, 5781}) {
        SCOPED_TRACE(year);
        const std::vector<std::string> block =
            Block(Build(AlmanacTableKind::RochHodech, Years(year)), kPrefix + "Roch Hodech de l'année " + std::to_string(year));
        // The block is compared line for line, so an extra or a missing day fails.
        EXPECT_EQ(block, ExpectedRochHodech(year));
    }
    // In the deficient year 5781, neither 30 Hechvan nor 30 Kislev may appear anywhere in the
    // block.
    const std::vector<std::string> deficient =
        Block(Build(AlmanacTableKind::RochHodech, Years(5781)), kPrefix + "Roch Hodech de l'année 5781");
    for (const std::string& l : deficient) {
        EXPECT_EQ(l.find("30  Hechvan"), std::string::npos);
        EXPECT_EQ(l.find("30  Kislev"), std::string::npos);
    }
}

// Default inputs for 5787. The table lists the blessing years, then frames the next blessing after
// today between two rule lines.
TEST(AlmanacBirkatHahama, BlessingYearsAndTheNextOneAfterToday) {
    AlmanacInputs in = DefaultInputs(AlmanacTableKind::BirkatHahama, 5787);
    const AlmanacTable t = Build(AlmanacTableKind::BirkatHahama, in, {}, {2026, 12, 14});
    // The expected line for blessing year y, built from the reckoning's Nissan season.
    const auto lineOf = [&](std::int64_t y) {
        // 18:00 on the eve: the blessing falls on the next civil day.
        const std::int64_t jdn = static_cast<std::int64_t>(std::floor(rk::TekufaHours(y, 3) / 24)) + 1;
        const rk::Date c = rk::JdnToCivil(jdn);
        const rk::Date h = rk::HebrewOfJdn(jdn);
        return "      " + P(kWeekdays[rk::WeekdayOfJdn(jdn)], 9) + P(c.day, 3) + P(kCivilMonths[c.month], 5) + " " +
               P(c.year, 5) + " ---> " + P(h.day, 3) + P(HebrewMonth(h.year, h.month), 7) + " " + std::to_string(y);
    };
    // Two anchors checked against known dates before the table is used: 8 April 2009 and 8 April
    // 2037, both Wednesdays.
    EXPECT_EQ(lineOf(5769), "      Mercredi 8  Avril 2009  ---> 14 Nissan  5769");
    EXPECT_EQ(lineOf(5797), "      Mercredi 8  Avril 2037  ---> 23 Nissan  5797");
    std::vector<std::string> years;
    // Blessing lines are picked out by their leading Wednesday.
    for (const std::string& l : t.lines)
        if (l.rfind("      Mercredi", 0) == 0) years.push_back(l);
    ASSERT_FALSE(years.empty());
    EXPECT_EQ(years.front(), lineOf(5601));
    // The years 5601, 5629 … 6077, each 28 apart, give eighteen lines in order. at() fails the
    // test if the table holds fewer.
    for (std::int64_t y = 5601, i = 0; y <= 6100; y += 28, ++i) EXPECT_EQ(years.at(i), lineOf(y));

    // The framed year depends on today. On 8 April 2009 it is still 5769, a day later it is 5797,
    // and after 2037 it is 5825, 28 years on.
    struct Case { const char* label; CivilDate today; std::int32_t next; };
    const Case cases[] = {{"before 2037", {2026, 12, 14}, 5797},
                          {"on the day of 2009", {2009, 4, 8}, 5769},
                          {"the day after 2009", {2009, 4, 9}, 5797},
                          {"after 2037", {2040, 1, 1}, 5825}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const AlmanacTable r = Build(AlmanacTableKind::BirkatHahama, in, {}, c.today);
        bool framed = false;
        // i + 2 < size keeps both following lines in range, and every occurrence of the frame is
        // checked.
        for (std::size_t i = 0; i + 2 < r.lines.size(); ++i)
            if (r.lines[i] == "   Prochain ---------------------") {
                EXPECT_EQ(r.lines[i + 1], lineOf(c.next));
                EXPECT_EQ(r.lines[i + 2], "   ------------------------------");
                framed = true;
            }
        EXPECT_TRUE(framed);
    }
}

// Compares the engine's year type for the 1001 years from 5000 to 6000 with the reckoning: Roch
// Hachana weekday, length, leap and the weekday of Pessa'h (15 Nissan).
TEST(AlmanacYearTypes, FourteenTypesWithTheirDayCounts) {
    CalendarState st;
    std::set<std::tuple<int, int, int, bool>> seen;
    for (std::int32_t y = 5000; y <= 6000; ++y) {
        const YearTypeCode c = YearTypeOf(st, y);
        const std::int64_t rh = rk::RoshHashana(y);
        ASSERT_EQ(c.roshHashana, rk::Weekday(rh)) << y;
        ASSERT_EQ(c.days, rk::YearLength(y)) << y;
        ASSERT_EQ(c.leap, rk::Leap(y)) << y;
        ASSERT_EQ(c.pessah, rk::WeekdayOfJdn(rk::HebrewToJdn(y, 8, 15))) << y;
        seen.insert({c.roshHashana, c.days, c.pessah, c.leap});
    }
    // The classic fourteen: Rosh Hashana weekday, length, Pessa'h weekday.
    const std::set<std::tuple<int, int, int, bool>> fourteen = {
        {2, 353, 3, false}, {2, 355, 5, false}, {3, 354, 5, false}, {5, 354, 7, false}, {5, 355, 1, false},
        {7, 353, 1, false}, {7, 355, 3, false}, {2, 383, 5, true},  {2, 385, 7, true},  {3, 384, 7, true},
        {5, 383, 1, true},  {5, 385, 3, true},  {7, 383, 3, true},  {7, 385, 5, true}};
    EXPECT_EQ(seen, fourteen);

    // Their cells are those of the legend of the year-types table.
    AlmanacInputs in = DefaultInputs(AlmanacTableKind::YearTypes, 5787);
    const AlmanacTable t = Build(AlmanacTableKind::YearTypes, in);
    for (const auto& [rh, days, pessah, leap] : fourteen) {
        YearTypeCode c;
        c.roshHashana = rh;
        c.days = days;
        c.pessah = pessah;
        c.leap = leap;
        // kind comes from the last digit of the length: 353 and 383 give 0, 354 and 384 give 1,
        // and 355 and 385 give 2.
        c.kind = days % 10 - 3;
        const std::string& legend = leap ? t.lines.at(3) : t.lines.at(2);
        EXPECT_NE(legend.find(YearTypeCell(c)), std::string::npos) << YearTypeCell(c);
    }
}

// 5781 to 5795 is fifteen years, so two rows of ten, and the table has 9 lines in all.
TEST(AlmanacYearTypes, RowsOfTenYearsReadRightToLeft) {
    AlmanacInputs in;
    in.startHebrewYear = 5781;
    in.endHebrewYear = 5795;
    const AlmanacTable t = Build(AlmanacTableKind::YearTypes, in);
    ASSERT_EQ(t.lines.size(), 9u);
    EXPECT_EQ(t.lines[1], "        TYPE DES ANNEES   5781  A  5795");
    // 5781: Chabbat, deficient, Pessa'h on Sunday; 5790 ends the first row.
    EXPECT_EQ(t.lines[7].rfind("       hjb \t", 0), 0u) << t.lines[7];
    EXPECT_EQ(t.lines[7].substr(t.lines[7].size() - 9), "ajz \t5781");
    // Years after the last one are empty cells.
    EXPECT_EQ(t.lines[8].rfind("       " "  \t  \t  \t  \t  \tgch \t", 0), 0u) << t.lines[8];
    EXPECT_EQ(t.lines[8].substr(t.lines[8].size() - 4), "5791");
    // A row left incomplete at the end is written without the prefix.
    in.startHebrewYear = 5785;
    // From 5785 the range is eleven years, so the second row holds only 5795.
    const AlmanacTable shifted = Build(AlmanacTableKind::YearTypes, in);
    ASSERT_EQ(shifted.lines.size(), 9u);
    EXPECT_EQ(shifted.lines[8].rfind("    \t  \t  \t  \t  \t", 0), 0u) << shifted.lines[8];
    EXPECT_EQ(shifted.lines[8].substr(shifted.lines[8].size() - 5), "\t5795");
}

TEST(AlmanacTypesTable, CharacteristicsOfAYear) {
    const AlmanacTable t = Build(AlmanacTableKind::TypesTable, Years(5785, 3));
    const std::string expected5785 = kPrefix + "5785   HA CHA A    Jeudi      30  30     29   -    Dimanche   Commune      305  17     355 j";
    const std::string expected5787 = kPrefix + "5787   ZA CHA H    Chabbat    30  30     30  29    Jeudi      Embolism     305  19     385 j";
    EXPECT_EQ(t.lines.at(8), expected5785);
    EXPECT_EQ(t.lines.at(10), expected5787);
}

// Rules of the date tables as labelled cases.
TEST(AlmanacDateRules, LabelledCases) {
    // The weekday arguments use 1 for Sunday to 7 for Saturday. A result of 0 means no line, and
    // EveVisitShift returns how many days earlier the visit moves.
    struct Case { const char* label; int got, want; };
    const Case cases[] = {
        {"Guédalia: 3 Tichri on a Saturday moves to Sunday 4", GuedaliaFastDay(7), 4},
        {"Guédalia: 3 Tichri on a Monday stays", GuedaliaFastDay(2), 3},
        {"Esther, marriages: 13 Adar on a Saturday, Thursday 11", EstherFastDay(7, EstherTable::Marriages), 11},
        {"Esther, marriages: 13 Adar on a Friday, no line", EstherFastDay(6, EstherTable::Marriages), 0},
        {"Esther, marriages: 13 Adar on a Thursday", EstherFastDay(5, EstherTable::Marriages), 13},
        {"Esther, visits: 13 Adar on a Saturday, Thursday 11", EstherFastDay(7, EstherTable::Visits), 11},
        {"Esther, visits: 13 Adar on a Friday", EstherFastDay(6, EstherTable::Visits), 13},
        {"Three weeks: 17 Tamouz on a Saturday begins Sunday 18", PostponedFastDay(17, 7), 18},
        {"Three weeks: 17 Tamouz on a Sunday", PostponedFastDay(17, 1), 17},
        {"Three weeks: 9 Av on a Saturday ends Sunday 10", PostponedFastDay(9, 7), 10},
        {"Visit eve on a Saturday: the Friday before", EveVisitShift(7), 1},
        {"Visit eve on a Friday: the eve itself", EveVisitShift(6), 0},
        {"Visit eve on a Sunday: the eve itself", EveVisitShift(1), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.got, c.want);
    }
}

// The weekday and civil date columns of a Hebrew date, as the forbidden-marriage lines print them.
std::string Columns(std::int64_t y, int m, int d) {
    const std::int64_t jdn = rk::HebrewToJdn(y, m, d);
    const rk::Date c = rk::JdnToCivil(jdn);
    return P(kWeekdays[rk::WeekdayOfJdn(jdn)], 9) + P(c.day, 4) + P(kCivilMonths[c.month], 10) + P(Shown(c.year), 5);
}

// A year whose given day falls on a weekday, found by the reckoning.
std::int32_t YearWith(int month, int day, int weekday, std::int32_t from = 5700) {
    // In leap years month 6 is replaced by 7, so Adar means Adar II, as adar() below does for the
    // fast of Esther. The loop ends only when such a year is found.
    for (std::int32_t y = from;; ++y) {
        const int m = (month == 6 && rk::Leap(y)) ? 7 : month;
        if (rk::WeekdayOfJdn(rk::HebrewToJdn(y, m, day)) == weekday) return y;
    }
}

TEST(AlmanacForbiddenMarriages, FastsMovedByTheSabbath) {
    struct Case { const char* label; std::int32_t year; std::string line; };
    // The years whose fast falls on a Saturday are found by the reckoning. plain is a year whose
    // 17 Tamouz is a Tuesday, the case where nothing moves.
    const std::int32_t guedalia = YearWith(1, 3, 7), esther = YearWith(6, 13, 7), tamouz = YearWith(11, 17, 7),
                       av = YearWith(12, 9, 7), plain = YearWith(11, 17, 3);
    const auto adar = [](std::int32_t y) { return rk::Leap(y) ? 7 : 6; };
    const Case cases[] = {
        {"Guédalia on Saturday: Sunday 4 Tichri", guedalia, kPrefix + P("Jeûne de Guédalia", 24) + Columns(guedalia, 1, 4)},
        {"Esther on Saturday: Thursday 11 Adar", esther, kPrefix + P("Jeûne d'Esther", 24) + Columns(esther, adar(esther), 11)},
        {"17 Tamouz on Saturday: three weeks from Sunday 18",
         tamouz, kPrefix + P("Période des 3 semaines", 24) + Columns(tamouz, 11, 18) + " au " +
                     Columns(tamouz, 12, rk::WeekdayOfJdn(rk::HebrewToJdn(tamouz, 12, 9)) == 7 ? 10 : 9)},
        {"9 Av on Saturday: three weeks to Sunday 10",
         av, kPrefix + P("Période des 3 semaines", 24) + Columns(av, 11, rk::WeekdayOfJdn(rk::HebrewToJdn(av, 11, 17)) == 7 ? 18 : 17) +
                 " au " + Columns(av, 12, 10)},
        {"17 Tamouz on Tuesday", plain, kPrefix + P("Période des 3 semaines", 24) + Columns(plain, 11, 17) + " au " + Columns(plain, 12, 9)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The year's lines hold blank lines of their own: the whole table is searched.
        const std::vector<std::string> lines = Build(AlmanacTableKind::ForbiddenMarriages, Years(c.year)).lines;
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end()) << c.line;
    }
    // 13 Adar never falls on a Friday: Pessa'h (30 days after Purim) is never on a Sunday-eve Friday rule.
    for (std::int32_t y = 1; y <= 25000; y += 7) ASSERT_NE(rk::WeekdayOfJdn(rk::HebrewToJdn(y, adar(y), 13)), 6) << y;
}

// A visit line: a label of width 36, the Hebrew date, then the civil date, with an optional remark
// at the end.
std::string VisitLine(const std::string& label, std::int64_t y, int m, int d, const std::string& suffix = "") {
    const std::int64_t jdn = rk::HebrewToJdn(y, m, d);
    const rk::Date c = rk::JdnToCivil(jdn);
    return kPrefix + P(label, 36) + P(kWeekdays[rk::WeekdayOfJdn(jdn)], 9) + P(d, 4) + P(HebrewMonth(y, m), 9) + P(y, 5) +
           " ---> " + P(c.day, 4) + P(kCivilMonths[c.month], 10) + P(Shown(c.year), 5) + suffix;
}

TEST(AlmanacCemeteryVisits, EvesOfRochHodechAndOfTheFeasts) {
    // 5785: 29 Hechvan is a Saturday (Friday 28th instead), 29 Kislev falls in 'Hanouka.
    const std::vector<std::string> block =
        Block(Build(AlmanacTableKind::CemeteryVisits, Years(5785)), kPrefix + "Dates des visites au cimetière pour l'année 5785");
    // The eve of Roch Hachana 5785 lies in Eloul 5784. The Tevet line carries the remark that
    // there is no visit.
    const std::string expected[] = {
        VisitLine("Veille de Roch-Hachana 5785", 5784, 13, 29),
        VisitLine("Avant-veille de Roch-Hodech Kislev", 5785, 2, 28),
        VisitLine("Veille de Roch-Hodech Tevet", 5785, 3, 29, " Pas de visite au cimetière"),
        VisitLine("Jeûne d'Esther", 5785, 6, 13),
        kPrefix + "Tout le mois de Nissan pas de visite au cimetière",
        VisitLine("Jeûne du 17 Tamouz", 5785, 11, 17),
    };
    // This is the precondition of the Kislev line: 29 Hechvan 5785 is a Saturday, so the visit
    // moves to Friday 28.
    ASSERT_EQ(rk::WeekdayOfJdn(rk::HebrewToJdn(5785, 2, 29)), 7);
    for (const std::string& e : expected) EXPECT_NE(std::find(block.begin(), block.end(), e), block.end()) << e;
    // No line may show Saturday in its padded weekday column. The eve of Roch Hachana 5786, in
    // Eloul 5785, must not appear in this year's table.
    for (const std::string& l : block) EXPECT_EQ(l.find("Chabbat  "), std::string::npos) << "no visit on a Saturday: " << l;
    for (const std::string& l : block) EXPECT_EQ(l.find(" Eloul    5785"), std::string::npos) << l;
}

// The Diaspora date comes from DiasporaRainDate and must be 5 or 6 December as listed; in Israel
// it is 7 Hechvan. The table line must begin with the year and end with that civil date.
TEST(AlmanacGuechamimTal, RainFromTheSixtiethDayAfterTheTichriTekufaInTheDiaspora) {
    struct Case { const char* label; std::int32_t year; bool diaspora; rk::Date civil; };
    const Case cases[] = {{"2023, before a civil leap year", 5784, true, {2023, 12, 6}},
                          {"2024", 5785, true, {2024, 12, 5}},
                          {"2027, before a civil leap year", 5788, true, {2027, 12, 6}},
                          {"Israel: 7 Hechvan", 5785, false, rk::JdnToCivil(rk::HebrewToJdn(5785, 2, 7))}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CalendarState st;
        if (c.diaspora) {
            const CivilDate d = DiasporaRainDate(st, c.year);
            EXPECT_EQ((rk::Date{d.year, d.month, d.day}), c.civil);
        }
        AlmanacOptions o;
        o.diaspora = c.diaspora;
        const AlmanacTable t = Build(AlmanacTableKind::GuechamimTal, Years(c.year), o);
        // The civil part of the line: the day padded to 3, the month padded to 9, then the year.
        const std::string tail = "--->    " + P(c.civil.day, 3) + P(kCivilMonths[c.civil.month], 9) + std::to_string(c.civil.year);
        bool found = false;
        for (const std::string& l : t.lines)
            found |= l.rfind("     Chéélat Guechamim  " + std::to_string(c.year) + " : ", 0) == 0 &&
                     l.size() >= tail.size() && l.substr(l.size() - tail.size()) == tail;
        EXPECT_TRUE(found) << tail;
    }
}

TEST(AlmanacLevana, LimitsFollowTheMoladAndTheNightMarker) {
    // A sky where it is always day, summer time all year.
    LevanaSky sky;
    // Daylight covers minutes 0 to 1439, that is, every minute of the day.
    sky.daylight = [](const CivilDate&, int, bool) { return std::optional<std::pair<int, int>>({0, 24 * 60 - 1}); };
    sky.franceSummerTime = [](const CivilDate&) { return true; };
    CalendarState st;
    // Ashkenazi start of Nissan 5785: molad + 3 days - 1458 parts + 1 hour.
    const rk::Moment molad = rk::Molad(5785, 8);
    // 77760 parts are three days (3 × 25920) and 1080 parts are one hour. The sky reports summer
    // time all year, and the result is checked as summer.
    const std::int64_t t = molad.parts + 77760 - 1458 + 1080;
    // Whole days are carried into the day number, and the rest is split at 1080 parts to the hour
    // and 18 to the minute.
    const std::int64_t jdn = molad.jdn + t / 25920, rest = t % 25920;
    // The two Start calls differ only in the first trailing flag: true gives the exact time
    // fields, false gives the night-marker text with the weekday.
    const LevanaResult exact = LevanaMoment(st, 8, 5785, 77760, LevanaLimit::Start, -1458, sky, true, false);
    EXPECT_EQ((rk::Date{exact.civil.year, exact.civil.month, exact.civil.day}), rk::JdnToCivil(jdn));
    EXPECT_EQ(exact.hours, rest / 1080);
    EXPECT_EQ(exact.minutes, rest % 1080 / 18);
    EXPECT_EQ(exact.parts, rest % 18);
    EXPECT_TRUE(exact.summer);
    const LevanaResult night = LevanaMoment(st, 8, 5785, 77760, LevanaLimit::Start, -1458, sky, false, false);
    EXPECT_EQ(night.text, "Nuit qui suit  " + P(kWeekdays[rk::WeekdayOfJdn(jdn)], 9));
    // An End limit gives a text that begins with Nuit précédant.
    const LevanaResult end = LevanaMoment(st, 8, 5785, 382716, LevanaLimit::End, -1458, sky, false, false);
    EXPECT_EQ(end.text.rfind("Nuit précédant ", 0), 0u);

    // The table: a start at 14 h in summer reads the night marker with "é".
    AlmanacContext ctx;
    ctx.calendar = &st;
    ctx.sky = sky;
    const AlmanacTable table = BuildAlmanacTable(AlmanacTableKind::BirkatHalevana, Years(5785, 1, 8), {}, ctx);
    int markers = 0;
    for (const std::string& l : table.lines)
        if (l.find("Nuit qui suit  ") != std::string::npos && l.find("é ---> ") != std::string::npos) ++markers;
    EXPECT_EQ(markers, 2);
}

TEST(AlmanacLimits, YearsOutsideTheEngineRangeAreRefused) {
    struct Case { const char* label; AlmanacTableKind kind; AlmanacInputs in; };
    // Each case must come back uncomputed, with no lines and with a message. Starting at 24990 for
    // 20 years passes 25000, and 24000 in steps of 600 for three years reaches 25200.
    AlmanacInputs zero = Years(0), negative = Years(-5), beyond = Years(25001), runPast = Years(24990, 20),
                  steps = Years(24000, 3);
    steps.increment = 600;
    AlmanacInputs endBefore, endBeyond, countZero = Years(5785, 0);
    endBefore.startHebrewYear = 5785;
    endBefore.endHebrewYear = 5700;
    endBeyond.startHebrewYear = 5785;
    endBeyond.endHebrewYear = 32000;
    const Case cases[] = {{"year 0", AlmanacTableKind::Moladot, zero},
                          {"a negative year", AlmanacTableKind::Tekoufot, negative},
                          {"year 25001", AlmanacTableKind::RochHodech, beyond},
                          {"a run past 25000", AlmanacTableKind::ForbiddenMarriages, runPast},
                          {"steps past 25000", AlmanacTableKind::GuechamimTal, steps},
                          {"count 0", AlmanacTableKind::CemeteryVisits, countZero},
                          {"year types ending before they start", AlmanacTableKind::YearTypes, endBefore},
                          {"cycles ending past 25000", AlmanacTableKind::CycleSeriesTable, endBeyond},
                          {"types table from year 0", AlmanacTableKind::TypesTable, zero}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const AlmanacTable t = Build(c.kind, c.in);
        EXPECT_FALSE(t.computed);
        EXPECT_TRUE(t.lines.empty());
        EXPECT_FALSE(t.message.empty());
    }
    // Ending before the start has its own message.
    EXPECT_EQ(Build(AlmanacTableKind::YearTypes, endBefore).message, kEndBeforeStartMessage);
    // Both ends of the range, 1 and 25000, are accepted.
    EXPECT_TRUE(Build(AlmanacTableKind::Moladot, Years(25000)).computed);
    EXPECT_TRUE(Build(AlmanacTableKind::Moladot, Years(1)).computed);
    // Birkat Ha'hama stops by itself at the last year.
    AlmanacInputs hahama = DefaultInputs(AlmanacTableKind::BirkatHahama, 5787);
    hahama.startHebrewYear = 24900;
    // Birkat Ha'hama from 24900 is computed, and its last year does not pass 25000.
    const AlmanacTable h = Build(AlmanacTableKind::BirkatHahama, hahama);
    EXPECT_TRUE(h.computed);
    EXPECT_LE(h.lastYear, 25000);
    // The types table is cut at 25000 and still computed, its last row being that of 25000. The
    // forbidden marriages, from the same start of 24990 with twenty years, are refused above.
    const AlmanacTable types = Build(AlmanacTableKind::TypesTable, Years(24990, 30));
    EXPECT_TRUE(types.computed);
    EXPECT_EQ(types.lastYear, 25000);
    EXPECT_EQ(types.lines.back().substr(0, 12), kPrefix + "25000 ");
}

TEST(AlmanacSaving, SaveNameAndHeadingShareTheLastYear) {
    // Three years two apart are 5785, 5787 and 5789, so the heading and the file name both end at
    // 5789.
    AlmanacInputs in = Years(5785, 3);
    in.increment = 2;
    const AlmanacTable t = Build(AlmanacTableKind::Moladot, in);
    EXPECT_EQ(t.lines.at(4), kPrefix + "Moladot pour les années 5785-5789");
    EXPECT_EQ(SaveFileName(AlmanacTableKind::Moladot, in, false), "MOLAD_5785_5789.txt");
    EXPECT_EQ(SaveFileName(AlmanacTableKind::BirkatHalevana, Years(5785), true), "B-LEVANA_5785_valeurs.txt");
    // The 61-series file name carries no year.
    EXPECT_EQ(SaveFileName(AlmanacTableKind::Series61, Years(5785), false), "SERIE_.txt");
    // The save path is the folder, then a subfolder per kind, then the file name.
    EXPECT_EQ(SavePath("/p", AlmanacTableKind::RochHodech, Years(5785), false), std::filesystem::path("/p/ROCHODEC/R-HODECH_5785.txt"));
}

TEST(AlmanacKinds, TitlesDefaultsAndCaptions) {
    EXPECT_EQ(KindInfo(AlmanacTableKind::Series61).title, "LES 61 SERIES");
    EXPECT_EQ(KindFromCommandName("levana"), AlmanacTableKind::BirkatHalevana);
    const AlmanacInputs types = DefaultInputs(AlmanacTableKind::YearTypes, 5787);
    // Year types default to 5681 through 5880 around 5787, with 2120 as the civil end.
    EXPECT_EQ(types.startHebrewYear, 5681);
    EXPECT_EQ(types.endHebrewYear, 5880);
    EXPECT_EQ(types.endCivilYear, 2120);
    const AlmanacInputs cycles = DefaultInputs(AlmanacTableKind::CycleSeriesTable, 5787);
    EXPECT_EQ(cycles.endHebrewYear, 6119);
    // There is no civil year 0: Hebrew 3760 maps to -1 and 3761 maps to 1.
    EXPECT_EQ(CivilYearOfHebrew(3760), -1);
    EXPECT_EQ(CivilYearOfHebrew(3761), 1);
    EXPECT_EQ(HebrewYearOfCivil(-1, 3000), 3760);
    EXPECT_EQ(LinkedCheckBoxCaptions(AlmanacTableKind::BirkatHalevana, true).box2, "Indique 'Début ou fin de la nuit'");
    EXPECT_EQ(LinkedCheckBoxCaptions(AlmanacTableKind::BirkatHalevana, false).box2, "Indique l'heure exacte des limites");
    EXPECT_EQ(LinkedCheckBoxCaptions(AlmanacTableKind::GuechamimTal, false).box1, "En Diaspora");
    EXPECT_TRUE(LinkedCheckBoxCaptions(AlmanacTableKind::Moladot, false).box1.empty());
    EXPECT_EQ(YearCorrespondenceLabel(3761, 1), "Année hébraïque 3761 Correspond aux années civiles -1 / 1");
}

TEST(AlmanacSeries, TheWalkMeetsSixtySeriesAndKeepsThemInTheCache) {
    TestFolder folder;
    CalendarState st;
    std::vector<int> progress;
    // The series walk returns 60 lines and calls progress once per line, ending at 60 * 100 / 61 =
    // 98 in integer division.
    const std::vector<std::string> lines = ComputeSeriesLines(st, [&](int p) { progress.push_back(p); });
    ASSERT_EQ(lines.size(), 60u);
    ASSERT_EQ(progress.size(), 60u);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(progress.back(), 60 * 100 / 61);
    std::set<int> series;
    // The series number is the last tab-separated field of each line, and all 60 are different.
    for (const std::string& l : lines) series.insert(std::stoi(l.substr(l.rfind('\t') + 1)));
    EXPECT_EQ(series.size(), 60u);
    EXPECT_EQ(series.count(58), 0u);  // first met in year 246545, past the walk
    // Series 58 lies between Saturday 18 h 0 p and 18 h 23 p: the reckoning's
    // first cycle there opens in year 246545.
    std::int64_t first58 = 0;
    // f steps through 1, 20, 39 …, the first year of each 19-year cycle. The molad of Tichri
    // modulo 181440 parts (7 × 25920) is its place in the week, and 18 × 1080 = 19440 parts is 18
    // h.
    for (std::int64_t f = 1; first58 == 0; f += 19) {
        const std::int64_t t = rk::Mod(rk::MoladOfTichri(f), 181440);
        if (t >= 18 * 1080 && t <= 18 * 1080 + 23) first58 = f;  // Saturday: day index 0
    }
    EXPECT_EQ(first58, 246545);
    // The first line is the series met first: year 191, series 01.
    EXPECT_NE(lines.front().find("\t191\t  01"), std::string::npos) << lines.front();

    AlmanacInputs in;
    // With a program folder, the result of the walk is cached as iSerie.dta.
    const AlmanacTable t = Build(AlmanacTableKind::Series61, in, {}, {2026, 12, 14}, folder.path());
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "iSerie.dta"));
    EXPECT_EQ(t.lines.at(4).size(), 163u);
    EXPECT_EQ(t.lines.back(), "PREMIERE OCCURRENCE : 191 EME ANNEE DE LA CREATION");

    // A cache spelt another way is found; a short one is walked again.
    std::filesystem::remove(folder.path() / "iSerie.dta");
    std::string cache;
    for (int i = 1; i <= 60; ++i) cache += "cached line " + std::to_string(i) + "\r\n";
    folder.Write("ISERIE.DTA", cache);
    const AlmanacTable fromCache = Build(AlmanacTableKind::Series61, in, {}, {2026, 12, 14}, folder.path());
    EXPECT_EQ(fromCache.lines.at(8), "cached line 1");
    folder.Write("ISERIE.DTA", "cached line 1\r\n");
    const AlmanacTable rebuilt = Build(AlmanacTableKind::Series61, in, {}, {2026, 12, 14}, folder.path());
    EXPECT_EQ(rebuilt.lines.at(8), lines.front());
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "iSerie.dta"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "ISERIE.DTA"));
}

TEST(AlmanacCycles, TableAndListFollowTheSeriesOfEachCycle) {
    AlmanacInputs in = DefaultInputs(AlmanacTableKind::CycleSeriesTable, 5787);
    // The default cycle table from 5787 starts with the years 1, 20 and 39 and their series 10, 32
    // and 56.
    const AlmanacTable t = Build(AlmanacTableKind::CycleSeriesTable, in);
    EXPECT_EQ(t.lines.at(4).rfind(kPrefix + "Années 1    20   39", 0), 0u);
    EXPECT_EQ(t.lines.at(6).rfind(kPrefix + "Séries 10   32   56", 0), 0u);
    int blocks = 0;
    for (const std::string& l : t.lines) blocks += l.rfind(kPrefix + "Années ", 0) == 0;
    EXPECT_EQ(blocks, 17);  // 6119 / 361 rounded up
    AlmanacInputs list = DefaultInputs(AlmanacTableKind::CycleSeriesList, 5787);
    list.yearCount = 1;
    const AlmanacTable l = Build(AlmanacTableKind::CycleSeriesList, list);
    EXPECT_EQ(l.lines.at(7), "        1\t1  \t  10\tLundi       5  heures  204 hal   ");
    EXPECT_EQ(l.lines.size(), 7u + 6u);  // cycles from years 1, 20 ... 96
}

// In web mode the two templates in Dodaruru/ELEMENTS frame each page. The 5785 page gets its
// Hebrew and civil years where the template held ANNEE, and the page text is HTML-escaped.
TEST(AlmanacWebPages, OnePagePerYearEscapedAndNeverOverwritten) {
    TestFolder folder;
    std::filesystem::create_directories(folder.path() / "Dodaruru" / "ELEMENTS");
    folder.Write("Dodaruru/ELEMENTS/fic_dm1.htm", "<html><head><title>t</title></head><body>\r\nMoladot de<BR>\r\nANNEE\r\n");
    folder.Write("Dodaruru/ELEMENTS/fic_dm2.htm", "</body></html>\r\n");
    AlmanacOptions o;
    o.webMode = true;
    AlmanacTable t = Build(AlmanacTableKind::Moladot, Years(5785, 2), o);
    ASSERT_EQ(t.pages.size(), 2u);
    // A line holding <, >, &, ' and " is added to the first page to check the escaping.
    t.pages[0].lines.push_back("<script>&'\"");
    const auto written = WriteAlmanacOutputs(folder.path(), AlmanacTableKind::Moladot, o, t);
    ASSERT_EQ(written.size(), 2u);
    const std::string page = folder.Read("Dodaruru/ELEMENTS/MOLAD/5785.htm");
    EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_NE(page.find("de l'année juive 5785<BR>Années civiles 2024/2025"), std::string::npos);
    EXPECT_EQ(page.find("ANNEE"), std::string::npos);
    EXPECT_NE(page.find("&lt;script&gt;&amp;&#39;&quot;"), std::string::npos);
    EXPECT_EQ(page.find("<script>"), std::string::npos);
    // A second write produces nothing, because pages that already exist are kept.
    EXPECT_TRUE(WriteAlmanacOutputs(folder.path(), AlmanacTableKind::Moladot, o, t).empty());

    // The community copies of the moladot.
    AlmanacOptions community;
    community.communityFiles = true;
    // The community option writes one copy for 5786 into fetes_ledra.
    const auto copies = WriteAlmanacOutputs(folder.path(), AlmanacTableKind::Moladot, community,
                                            Build(AlmanacTableKind::Moladot, Years(5786)));
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0], folder.path() / "fetes_ledra" / "b_molad_ledra_5786");
}

}  // namespace
}  // namespace almavor

namespace almavor {
namespace {

// Sets the engine to 14 December 2026 and builds every kind from its defaults for 5787 with that
// state. Each date field must be unchanged afterwards.
TEST(AlmanacFrame, EveryKindLeavesTheEngineDateAsItFoundIt) {
    CalendarState st;
    CivilToHebrew(st, 2026, 12, 14);
    const CalendarState before = st;
    for (const AlmanacKindInfo& k : AllKinds()) {
        SCOPED_TRACE(std::string(k.commandName));
        AlmanacContext ctx;
        ctx.calendar = &st;
        ctx.today = {2026, 12, 14};
        const AlmanacTable t = BuildAlmanacTable(k.kind, DefaultInputs(k.kind, 5787), {}, ctx);
        EXPECT_TRUE(t.computed) << t.message;
        EXPECT_EQ(st.hebrewYear, before.hebrewYear);
        EXPECT_EQ(st.hebrewMonth, before.hebrewMonth);
        EXPECT_EQ(st.hebrewDay, before.hebrewDay);
        EXPECT_EQ(st.civilYear, before.civilYear);
        EXPECT_EQ(st.civilMonth, before.civilMonth);
        EXPECT_EQ(st.civilDay, before.civilDay);
        EXPECT_EQ(st.weekday, before.weekday);
        EXPECT_EQ(st.monthsInYear, before.monthsInYear);
    }
}

}  // namespace
}  // namespace almavor

namespace almavor {
namespace {

TEST(AlmanacLevana, TichriOfYearOneStartsFromMoladTohu) {
    LevanaSky sky;  // no daylight known: exact times
    CalendarState st;
    // Molad Tohu: Sunday 23 h 11 mn 6 parts; three days and -1458 parts later.
    const std::int64_t t = 23 * 1080 + 11 * 18 + 6 + 77760 - 1458;
    const LevanaResult r = LevanaMoment(st, 1, 1, 77760, LevanaLimit::Start, -1458, sky, false, false);
    EXPECT_EQ(r.hebrewYear, 1);
    EXPECT_EQ(r.hebrewMonth, 1);
    // The expression reduces to t / 25920, which is 3.
    EXPECT_EQ(r.hebrewDay, 29 + static_cast<int>(t / 25920) - 29);
    const rk::Date civil = rk::JdnToCivil(rk::CivilToJdn(-3760, 10, 6) + t / 25920);
    EXPECT_EQ((rk::Date{r.civil.year, r.civil.month, r.civil.day}), civil);
    EXPECT_EQ(r.hours * 60 + r.minutes, (t % 25920) / 18);
    // In the table, Tichri of year 1 shows Molad Tohu with its Hebrew date, 29 Eloul 0, and the
    // civil year -3761.
    const AlmanacTable table = Build(AlmanacTableKind::BirkatHalevana, Years(1, 1, 1));
    bool molad = false;
    for (const std::string& l : table.lines)
        molad |= l == kPrefix + "Tichri  : MOLAD               : Dimanche 29  Eloul   0   à 23h 11mn  6hl (20s)       ---> 6  Octobre   -3761";
    EXPECT_TRUE(molad);
}

}  // namespace
}  // namespace almavor

namespace almavor {
namespace {

// Inputs are remembered per kind. Moladot keeps 5800 even when asked with 5790, and Tekoufot takes
// 5790 as its default start. Birkat Ha'hama defaults to 500 years, and Reset gives back the
// defaults.
TEST(AlmanacKinds, InputsAreKeptPerKindUntilReset) {
    AlmanacInputsMemory memory;
    memory.For(AlmanacTableKind::Moladot, 5787).startHebrewYear = 5800;
    EXPECT_EQ(memory.For(AlmanacTableKind::Moladot, 5790).startHebrewYear, 5800);
    EXPECT_EQ(memory.For(AlmanacTableKind::Tekoufot, 5790).startHebrewYear, 5790);
    EXPECT_EQ(memory.For(AlmanacTableKind::BirkatHahama, 5790).yearCount, 500);
    EXPECT_EQ(memory.Reset(AlmanacTableKind::Moladot, 5787).startHebrewYear, 5787);
}

}  // namespace
}  // namespace almavor
