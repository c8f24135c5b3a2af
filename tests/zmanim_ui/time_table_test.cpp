// The time-table builder against the day computation it is made from, and
// the files of a run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "test_folder.h"
#include "hebrew_calendar.h"
#include "summer_time.h"
#include "text_file.h"
#include "text_pad.h"
#include "time_table.h"

namespace almavor {
namespace {

using testing_support::TestFolder;

// The same coordinate strings go to both Paris() and the reference ComputeDayTimes calls, so the
// table and the reference compute for exactly the same place.
const char* const kParisLat = "48°52'N";
const char* const kParisLon = "02°20'E";

// The slot each column shows, by the names of the day computation.
const char* const kColumnSlots[kTimeColumnCount] = {
    "heureA", "heureT", "heureL", "heureCH1", "heureCH2", "heureTA1", "heureTA2", "heureH", "heureMG", "heureMK",
    "heureP", "entry", "heure2P", "heureC", "heureTSE", "heureSOR", "heureN", "gaonHour", "maguenHour"};
// For the Bureau des Longitudes opinion the table has nine columns, in this order, and these are
// the slots they show.
const char* const kBureauSlots[9] = {"heureA", "heureT", "heureCVLV", "heureL", "heureH",
                                     "heureC", "heureTSE", "heureSOR", "heureN"};

// Three slot names have their own fields in DayTimes, and the others are looked up in
// kDayTimeKeyNames. An unknown name records a failure and still returns a valid reference, so the
// caller can go on comparing.
const ClockTime& Slot(const DayTimes& t, const std::string& name) {
    if (name == "entry") return t.shabbatEntry;
    if (name == "gaonHour") return t.gaonHour;
    if (name == "maguenHour") return t.maguenHour;
    for (int k = 0; k < static_cast<int>(DayTimeKey::Count); ++k)
        if (name == kDayTimeKeyNames[k]) return t.times[k];
    ADD_FAILURE() << "no slot " << name;
    return t.shabbatEntry;
}

TableOptions Paris(int day, int month, int year, int toDay, int toMonth, int toYear) {
    TableOptions o;
    o.place.city = "Paris";
    o.place.country = "France";
    o.place.latitudeText = kParisLat;
    o.place.longitudeText = kParisLon;
    o.place.gmtText = "+1";
    o.fromDay = day, o.fromMonth = month, o.fromYear = year;
    o.toDay = toDay, o.toMonth = toMonth, o.toYear = toYear;
    return o;
}

// Every test takes a fresh context from the test data folder, so no option it changes reaches
// another test.
ZmanimContext Context() {
    ZmanimContext ctx;
    ctx.programFolder = ALMAVOR_TEST_DATA;
    ResetZmanimDefaults(ctx);
    return ctx;
}

// Field 0 is the date label, and field i is the i-th chosen column.
std::vector<std::string> Fields(const std::string& line) { return SplitFields(line, '\t'); }

// The line of one row of a fresh run.
std::string BuiltLine(ZmanimContext& ctx, const TableOptions& o, std::size_t index) {
    // A whole run is built on each call. at() throws if the run has fewer rows than the index.
    const TimeTable table = BuildTimeTable(ctx, o);
    return TableRowLine(table, table.rows.at(index));
}

// Each cell of the line is the day's own time, written hh:mm (and :ss), for
// several opinions and with and without the seconds.
TEST(TimeTable, CellsAreTheTimesOfTheDay) {
    struct Case {
        const char* opinion;
        bool seconds;
        int day, month, year;
    } cases[] = {
        {"Or Méïr", false, 15, 3, 2026},
        {"Or Méïr", true, 21, 6, 2026},
        {"Beth Din (France)", false, 1, 1, 2010},
        {"Maguen Abraham (pavé)", false, 10, 11, 2026},
        {"Aube à 72min (Lev/Coucher)", true, 2, 2, 2027},
        {"Admour Hazaken (ét. 5.95°)", false, 14, 7, 2026},
        {"Bureau des Longitudes", false, 21, 6, 2026},
        {"Bureau des Longitudes", true, 21, 12, 2026},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.opinion) + (c.seconds ? " seconds " : " ") + std::to_string(c.day) + "/" +
                     std::to_string(c.month) + "/" + std::to_string(c.year));
        // The table and the reference each use their own context, so neither run's state can feed
        // the other.
        ZmanimContext ctx = Context();
        ctx.options.showSeconds = c.seconds;
        TableOptions o = Paris(c.day, c.month, c.year, c.day, c.month, c.year);
        o.opinion = c.opinion;
        const TimeTable table = BuildTimeTable(ctx, o);
        ASSERT_TRUE(table.error.empty()) << table.error;
        ASSERT_EQ(table.rows.size(), 1u);

        ZmanimContext ref = Context();
        ref.options.showSeconds = c.seconds;
        ref.options.opinion = c.opinion;
        CalendarState cal;
        // The civil date is turned into the Hebrew calendar only to get the weekday that
        // ComputeDayTimes expects.
        CivilToHebrew(cal, c.year, c.month, c.day);
        ASSERT_EQ(ComputeDayTimes(ref, cal.weekday, c.day, c.month, true, 0, c.opinion, "+1", kParisLon, kParisLat,
                                  c.year)
                      .outcome,
                  ZmanimOutcome::Computed);

        // The Bureau opinion has its own nine columns and captions, and every other opinion has
        // all kTimeColumnCount columns.
        const bool bureau = std::string(c.opinion) == "Bureau des Longitudes";
        const int columns = bureau ? 9 : kTimeColumnCount;
        ASSERT_EQ(table.columnNumbers.size(), static_cast<std::size_t>(columns));
        const std::vector<std::string> fields = Fields(TableRowLine(table, table.rows[0]));
        // One more field than columns, for the date label.
        ASSERT_EQ(fields.size(), static_cast<std::size_t>(columns + 1));
        for (int i = 0; i < columns; ++i) {
            const ClockTime& t = Slot(ref.times, bureau ? kBureauSlots[i] : kColumnSlots[i]);
            // Hours are padded on the right to two characters, so "7" becomes "7 " and the field
            // reads "7 :35", while "20:58" stays as it is. Seconds are added only when showSeconds
            // is on.
            std::string expected = PadRight(t.hoursText, 2) + ":" + t.minutesText;
            if (c.seconds) expected += ":" + t.secondsText;
            EXPECT_EQ(fields[i + 1], expected) << "column " << i + 1;
            // The grid's cell text is different: a leading blank, then hours, a dot and minutes,
            // never seconds.
            EXPECT_EQ(TableCellText(table.rows[0].times[i]), " " + t.hoursText + "." + t.minutesText) << "column " << i + 1;
            EXPECT_EQ(table.captions[i], TimeColumnCaption(i + 1, bureau));
        }
    }
}

// Figures of `almavor zmanim --place Paris` around the change to summer time
// of 29 March 2026, and the entry and exit columns of that week.
TEST(TimeTable, SummerTimeWeekAndEntryExitColumns) {
    ZmanimContext ctx = Context();
    TableOptions o = Paris(26, 3, 2026, 29, 3, 2026);
    // Summer dates are needed for the Sunday to move to summer time.
    o.summerWinterDates = true;
    const TimeTable table = BuildTimeTable(ctx, o);
    ASSERT_EQ(table.rows.size(), 4u);
    struct Expected {
        const char* label;
        const char* sunrise;
        bool entry, exit;
    } expected[] = {
        {" 26 Mars", "6 :41", false, false},  // Thursday
        {" 27 Mars", "6 :39", true, false},   // Friday
        {" 28 Mars", "6 :37", false, true},   // Shabbat
        {" 29 Mars", "7 :35", false, false},  // Sunday, summer time
    };
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(expected[i].label);
        const std::vector<std::string> f = Fields(TableRowLine(table, table.rows[i]));
        EXPECT_EQ(f[0], expected[i].label);
        EXPECT_EQ(f[3], expected[i].sunrise);
        // Field 12 is the Shabbat entry and field 16 the exit. "--.--" stands in the line wherever
        // the column has no time that day.
        EXPECT_EQ(f[12] == "--.--", !expected[i].entry) << f[12];
        EXPECT_EQ(f[16] == "--.--", !expected[i].exit) << f[16];
        // times[11] is column 12. A missing cell reads "  --.--" with two blanks, and its hours
        // are NaN, which the chart leaves out.
        EXPECT_EQ(TableCellText(table.rows[i].times[11]) == "  --.--", !expected[i].entry);
        EXPECT_EQ(std::isnan(TableTimeHours(table.rows[i].times[11])), !expected[i].entry);
        const double sunrise[] = {6 + 41 / 60.0, 6 + 39 / 60.0, 6 + 37 / 60.0, 7 + 35 / 60.0};
        // The Sunday's sunrise is almost an hour later than Saturday's: 7 + 35/60 against 6 +
        // 37/60.
        EXPECT_NEAR(TableTimeHours(table.rows[i].times[2]), sunrise[i], 1e-9);
    }
    // "Affiche toutes les entrées de Chab." and the seconds fill both columns.
    o.allShabbatEntries = true;
    for (const TableRow& row : BuildTimeTable(ctx, o).rows)
        EXPECT_EQ(TableRowLine(table, row).find("--.--"), std::string::npos) << TableRowLine(table, row);
    o.allShabbatEntries = false;
    ctx.options.showSeconds = true;
    for (const TableRow& row : BuildTimeTable(ctx, o).rows)
        EXPECT_EQ(TableRowLine(table, row).find("--.--"), std::string::npos) << TableRowLine(table, row);
    // Without the summer hours, the Sunday stays on winter time.
    ctx.options.showSeconds = false;
    o.summerWinterDates = false;
    // Without summer dates the Sunday's sunrise stays in winter time, two minutes before
    // Saturday's.
    EXPECT_EQ(Fields(BuiltLine(ctx, o, 3))[3], "6 :35");
}

TEST(TimeTable, DateLabels) {
    struct Case {
        const char* what;
        int day, month, year;
        bool summerDates, fullDate, english, hebrewYear;
        const char* opinion;
        const char* label;
    } cases[] = {
        {"short", 5, 5, 2026, false, false, false, false, "Or Méïr", " 05 Mai "},
        {"full date needs the summer dates", 5, 5, 2026, false, true, false, false, "Or Méïr", " 05 Mai "},
        {"full", 5, 5, 2026, true, true, false, false, "Or Méïr", "M 05My 18Iy"},
        {"full, Adar I", 10, 2, 2027, true, true, false, false, "Or Méïr", "M 10Fé 03A1"},
        {"Bureau des Longitudes", 10, 2, 2027, true, true, false, false, "Bureau des Longitudes", "Mer 10 Févr"},
        {"English short", 10, 2, 2027, false, false, true, false, "Or Méïr", " 10 Febu"},
        {"English full", 5, 5, 2026, true, true, true, false, "Or Méïr", "T 05Ma 18Iy"},
        {"Hebrew year", 5, 5, 2026, false, false, false, true, "Or Méïr", " 18 Iyar   "},
        {"Hebrew year full", 10, 2, 2027, true, true, false, true, "Or Méïr", "M 03 Adar I  10Fé"},
    };
    // Each case is a one-day run. The second case shows that fullDate has no effect unless
    // summerWinterDates is also on.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZmanimContext ctx = Context();
        TableOptions o = Paris(c.day, c.month, c.year, c.day, c.month, c.year);
        o.summerWinterDates = c.summerDates;
        o.fullDate = c.fullDate;
        o.english = c.english;
        o.hebrewYearMode = c.hebrewYear;
        o.opinion = c.opinion;
        const TimeTable table = BuildTimeTable(ctx, o);
        ASSERT_EQ(table.rows.size(), 1u);
        EXPECT_EQ(table.rows[0].label, c.label);
        // The label stored in the row is written unchanged as field 0 of the line.
        EXPECT_EQ(Fields(TableRowLine(table, table.rows[0]))[0], c.label);
    }
}

// A polar day or night gives its own line, never the times of the day before.
TEST(TimeTable, PolarDaysSaySo) {
    struct Case {
        int fromDay, fromMonth, toDay, toMonth;
        const char* text;
    } cases[] = {{15, 5, 25, 5, "au-dessus"}, {15, 6, 21, 6, "au-dessus"}, {21, 12, 21, 12, "au-dessous"},
                 {20, 11, 5, 12, "au-dessous"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fromDay) + "/" + std::to_string(c.fromMonth));
        ZmanimContext ctx = Context();
        TableOptions o = Paris(c.fromDay, c.fromMonth, 2026, c.toDay, c.toMonth, 2026);
        // At 69°38'N the sun stays above or below the horizon for whole days. The cases cover
        // ranges in May and June and ranges in November and December.
        o.place.city = "TROMSØ";
        o.place.country = "Norvège";
        o.place.latitudeText = "69°38'N";
        o.place.longitudeText = "18°57'E";
        o.place.gmtText = "1";
        const TimeTable table = BuildTimeTable(ctx, o);
        ASSERT_TRUE(table.error.empty()) << table.error;
        int polar = 0;
        for (const TableRow& row : table.rows) {
            if (!row.polar) {
                // A row with sunrise and sunset has the full 20 fields: the label and 19 times.
                EXPECT_EQ(Fields(TableRowLine(table, row)).size(), 20u) << TableRowLine(table, row);
                continue;
            }
            ++polar;
            // A polar row is a single sentence holding the case's text, with no time and no tab,
            // rather than a copy of the previous day's times.
            EXPECT_NE(TableRowLine(table, row).find(c.text), std::string::npos) << TableRowLine(table, row);
            EXPECT_EQ(TableRowLine(table, row).find(':'), std::string::npos) << TableRowLine(table, row);  // no time at all
            EXPECT_EQ(TableRowLine(table, row).find('\t'), std::string::npos) << TableRowLine(table, row);
            // The row still keeps all 19 times, each one missing, so the grid and chart see the
            // same number of columns.
            ASSERT_EQ(row.times.size(), 19u);
            for (std::size_t i = 0; i < row.times.size(); ++i) {
                EXPECT_EQ(TableCellText(row.times[i]), "  --.--");
                EXPECT_TRUE(std::isnan(TableTimeHours(row.times[i])));
            }
        }
        EXPECT_GT(polar, 0);
        // Each range ends inside the polar period, so its last row is polar.
        EXPECT_EQ(table.rows.back().polar, true);
    }
}

TEST(TimeTable, DecimalLine) {
    ZmanimContext ctx = Context();
    // Decimal mode writes eight times as decimal hours, followed by the sun's position trace.
    ctx.options.showDecimal = true;
    TableOptions o = Paris(21, 6, 2026, 21, 6, 2026);
    const TimeTable table = BuildTimeTable(ctx, o);
    ASSERT_EQ(table.rows.size(), 1u);
    const std::vector<std::string> f = Fields(TableRowLine(table, table.rows[0]));
    ASSERT_GE(f.size(), 10u);  // the label, eight times, the sun's position
    EXPECT_EQ(f[0], " 21 Juin");
    const DayTimeKey keys[] = {DayTimeKey::A, DayTimeKey::T, DayTimeKey::L, DayTimeKey::H,
                               DayTimeKey::C, DayTimeKey::TSE, DayTimeKey::SOR, DayTimeKey::N};
    for (int i = 0; i < 8; ++i) {
        EXPECT_LE(f[i + 1].size(), 8u);
        // Each field has at most eight characters and is within 1e-4 of the day computation's
        // hours plus one. ctx.times still holds the run's only day.
        EXPECT_NEAR(std::stod(f[i + 1]), 1 + ctx.times[keys[i]].hours, 1e-4) << i;
    }
    EXPECT_NEAR(std::stod(f[3]), 4.77, 0.02);   // sunrise 4:46 winter time
    EXPECT_NEAR(std::stod(f[5]), 20.96, 0.02);  // sunset 21:58 summer time, 20:58 winter time
    // The line ends with the RA/declination trace the computation left in ctx.state.
    EXPECT_FALSE(ctx.state.raDecTrace.empty());
    EXPECT_EQ(TableRowLine(table, table.rows[0]).substr(TableRowLine(table, table.rows[0]).size() - ctx.state.raDecTrace.size()),
              ctx.state.raDecTrace);
}

TEST(TimeTable, RunLengthsAndWeekdays) {
    struct Case {
        const char* what;
        int fromYear, toYear, increment;
        DayChoice days;
        std::size_t rows;
        int weekday;  // every row on this weekday (0: any)
    } cases[] = {
        {"2026, every day", 2026, 2026, 1, DayChoice::All, 365, 0},
        {"2024, every day", 2024, 2024, 1, DayChoice::All, 366, 0},
        {"2026 by 5 days", 2026, 2026, 5, DayChoice::All, 73, 0},
        {"2026 by 31 days", 2026, 2026, 31, DayChoice::All, 12, 0},
        {"Fridays of 2026", 2026, 2026, 1, DayChoice::Friday, 52, 6},
        {"Fridays whatever the increment", 2026, 2026, 7, DayChoice::Friday, 52, 6},
        {"Fridays and Chabbatot", 2026, 2026, 1, DayChoice::FridayAndShabbat, 104, 0},
    };
    // Rows are counted from the first day onward. Stepping 5 days through 365 gives days 1, 6, …,
    // 361 = 73 rows, and stepping 31 gives 1 + ⌊364/31⌋ = 12 rows. A Friday choice ignores the
    // increment and still gives 52.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZmanimContext ctx = Context();
        TableOptions o = Paris(1, 1, c.fromYear, 31, 12, c.toYear);
        o.increment = c.increment;
        o.days = c.days;
        const TimeTable table = BuildTimeTable(ctx, o);
        ASSERT_TRUE(table.error.empty()) << table.error;
        EXPECT_EQ(table.rows.size(), c.rows);
        for (const TableRow& row : table.rows)
            if (c.weekday) {
                EXPECT_EQ(row.weekday, c.weekday);
            }
    }
}

// "Chabbatot et Fêtes": the Fridays and Chabbatot and the days of the feasts.
TEST(TimeTable, ShabbatAndFeastDays) {
    ZmanimContext ctx = Context();
    TableOptions o = Paris(1, 9, 2026, 15, 10, 2026);  // Tichri 5787: Roch-Hachana on 12 September
    o.days = DayChoice::ShabbatAndFeasts;
    const TimeTable table = BuildTimeTable(ctx, o);
    ASSERT_TRUE(table.error.empty());
    std::vector<int> weekdays;
    bool eveOfRoshHashana = false, secondDayOfSukkot = false;
    for (const TableRow& row : table.rows) {
        if (row.day == 11 && row.month == 9) eveOfRoshHashana = true;  // Friday, 29 Eloul
        if (row.day == 27 && row.month == 9) secondDayOfSukkot = true;  // Sunday, 16 Tichri (Diaspora)
        // Weekday rows can only come from feast days, so at least one must be present.
        if (row.weekday != 6 && row.weekday != 7) weekdays.push_back(row.day);
    }
    EXPECT_TRUE(eveOfRoshHashana);
    EXPECT_TRUE(secondDayOfSukkot);
    EXPECT_FALSE(weekdays.empty());
    // Fridays, Chabbatot and feasts over about six weeks come to fewer than 25 rows.
    EXPECT_LT(table.rows.size(), 25u);
}

TEST(TimeTable, FeastLabelsInFullDateTables) {
    ZmanimContext ctx = Context();
    TableOptions o = Paris(1, 1, 2026, 31, 12, 2026);
    o.summerWinterDates = o.fullDate = o.withFeasts = true;
    ctx.options.showSeconds = true;
    const TimeTable table = BuildTimeTable(ctx, o);
    ASSERT_EQ(table.rows.size(), 365u);
    int withLabel = 0;
    for (const TableRow& row : table.rows) {
        // No line is longer than 255 UTF-8 characters, and none of the eve names appears in any
        // line.
        EXPECT_LE(Utf8Length(TableRowLine(table, row)), 255u) << TableRowLine(table, row);
        for (const char* eve : {"Veille de Chemini Atseret ", "Veille de YomTov - ", "Veille de Chavouot "})
            EXPECT_EQ(TableRowLine(table, row).find(eve), std::string::npos) << TableRowLine(table, row);
        if (!row.feastLabel.empty()) {
            ++withLabel;
            // The eve names are removed from the stored label. A line that is not cut at the 255
            // limit must end with what remains.
            std::string label = row.feastLabel;  // as written: without the eves' names
            for (const char* eve : {"Veille de Chemini Atseret ", "Veille de YomTov Soukot - ", "Veille de YomTov - ",
                                    "Veille de Chavouot "})
                for (auto at = label.find(eve); at != std::string::npos; at = label.find(eve))
                    label.erase(at, std::string(eve).size());
            if (Utf8Length(TableRowLine(table, row)) < 255) {
                ASSERT_GE(TableRowLine(table, row).size(), label.size());
                EXPECT_EQ(TableRowLine(table, row).substr(TableRowLine(table, row).size() - label.size()), label) << TableRowLine(table, row);
            }
        }
    }
    // Every Friday and every Chabbat carries a label, so the count goes above 104.
    EXPECT_GT(withLabel, 104);  // at least every Friday and Chabbat
    const auto shavuotEve = std::find_if(table.rows.begin(), table.rows.end(),
                                         [](const TableRow& r) { return r.month == 5 && r.day == 21; });
    ASSERT_NE(shavuotEve, table.rows.end());
    // The eve's name is kept in feastLabel but not written, while the line still announces the
    // entry with its time.
    EXPECT_NE(shavuotEve->feastLabel.find("Veille de Chavouot "), std::string::npos);
    EXPECT_NE(TableRowLine(table, *shavuotEve).find("Entrée de Chavouot : 21h 15"), std::string::npos) << TableRowLine(table, *shavuotEve);
    // Without the full date the label is not written, but it still opens the
    // entry column: Rosh Hashana eve (Friday 11 September) and a weekday eve
    // such as 14 Nissan (Wednesday 1 April) show their entry.
    o.fullDate = false;
    ctx.options.showSeconds = false;
    const TimeTable plain = BuildTimeTable(ctx, o);
    for (const TableRow& row : plain.rows) {
        EXPECT_EQ(Fields(TableRowLine(plain, row)).size(), 20u) << TableRowLine(plain, row);
        if (row.month == 4 && row.day == 1) {
            EXPECT_NE(Fields(TableRowLine(plain, row))[12], "--.--");
        }
        if (row.month == 4 && row.day == 2) {  // 15 Nissan, first day
            EXPECT_NE(Fields(TableRowLine(plain, row))[16], "--.--");
        }
    }
}

TEST(TimeTable, HourShiftAndColumnChoice) {
    ZmanimContext ctx = Context();
    TableOptions o = Paris(21, 6, 2026, 21, 6, 2026);
    o.columns.fill(false);
    // Columns 3 and 14 are indices 2 and 13, so the line has just the label and those two times.
    o.columns[2] = o.columns[13] = true;  // sunrise, sunset
    TimeTable table = BuildTimeTable(ctx, o);
    ASSERT_EQ(table.columnNumbers, (std::vector<int>{3, 14}));
    EXPECT_EQ(TableRowLine(table, table.rows[0]), " 21 Juin\t4 :47\t20:58");
    // hourShift 1 adds an hour to each time, from "4 :47" to "5 :47".
    o.hourShift = 1;
    table = BuildTimeTable(ctx, o);
    EXPECT_EQ(TableRowLine(table, table.rows[0]), " 21 Juin\t5 :47\t21:58");
    EXPECT_FALSE(ctx.options.addHourShift);  // the run's shift ends with the run
    // headerLines[3] states the shift for readers of the file.
    EXPECT_NE(table.headerLines[3].find("augmentés de 1 heure"), std::string::npos);
}

// The grids run over their months day by day, with the summer hours and
// only the entries and exits of Chabbat and the feasts.
TEST(TimeTable, GridLayouts) {
    struct Case {
        TableLayout layout;
        std::size_t rows;
        int firstDay, firstMonth, firstYear;
    } cases[] = {{TableLayout::Grid13Months, 395, 1, 9, 2026}, {TableLayout::Grid12Months, 365, 1, 1, 2026}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        ZmanimContext ctx = Context();
        TableOptions o = Paris(15, 3, 2026, 20, 3, 2026);
        o.layout = c.layout;
        o.increment = 5;
        o.days = DayChoice::Friday;
        const TimeTable table = BuildTimeTable(ctx, o);
        ASSERT_EQ(table.rows.size(), c.rows);
        EXPECT_EQ(table.rows[0].day, c.firstDay);
        EXPECT_EQ(table.rows[0].month, c.firstMonth);
        EXPECT_EQ(table.rows[0].year, c.firstYear);
        // Grid runs always turn summer dates on.
        EXPECT_TRUE(table.options.summerWinterDates);
        int thursdays = 0, thursdaysWithoutEntry = 0;
        for (const TableRow& row : table.rows) {
            if (row.weekday != 5) continue;
            ++thursdays;
            // Thursdays have no entry except on the eves of feasts, and the test allows at most
            // three of those.
            thursdaysWithoutEntry += TableCellText(row.times[11]) == "  --.--";
        }
        EXPECT_GE(thursdaysWithoutEntry, thursdays - 3);  // all but the eves of feasts
    }
}

// "Selon choix des valeurs" computes with the user's angles, which stay in
// force; the Marseille exit is 7.35 degrees for its run only.
TEST(TimeTable, UserAnglesAndMarseilleExit) {
    ZmanimContext ctx = Context();
    TableOptions o = Paris(10, 1, 2026, 10, 1, 2026);
    o.columns.fill(false);
    o.columns[0] = o.columns[15] = true;  // dawn, Shabbat exit
    // The baseline uses the default opinion, with dawn in field 1 and the Shabbat exit in field 2.
    const std::vector<std::string> plain = Fields(BuiltLine(ctx, o, 0));

    o.opinion = "Selon choix des valeurs";
    // The five angles are strings, as typed by the user. The first one sets dawn at 18 degrees.
    ctx.options.userAngles = {"18", "11", "7.08", "8.5", "16.1"};
    const std::vector<std::string> user = Fields(BuiltLine(ctx, o, 0));
    ZmanimContext ref = Context();
    ref.options.userAngles = ctx.options.userAngles;
    ASSERT_TRUE(InstallUserAngles(ref));
    // The reference installs the same angles and computes the same day for comparison.
    ComputeDayTimes(ref, 7, 10, 1, true, 0, "Selon choix des valeurs", "+1", kParisLon, kParisLat, 2026);
    EXPECT_EQ(user[1], PadRight(ref.times[DayTimeKey::A].hoursText, 2) + ":" + ref.times[DayTimeKey::A].minutesText);
    EXPECT_LT(user[1], plain[1]);  // 18 degrees: earlier than 16.1
    // A non-numeric angle makes the run fail with a message that mentions the angles.
    ctx.options.userAngles = {"x", "11", "7.08", "8.5", "16.1"};
    EXPECT_NE(BuildTimeTable(ctx, o).error.find("angles"), std::string::npos);

    o.opinion = "Or Méïr";
    // The Marseille exit moves only the exit column earlier and leaves dawn unchanged.
    o.marseilleExit = true;
    const std::vector<std::string> marseille = Fields(BuiltLine(ctx, o, 0));
    EXPECT_EQ(marseille[1], plain[1]);
    EXPECT_LT(marseille[2], plain[2]);
    o.marseilleExit = false;
    // The faulty angles are still in ctx, but the default opinion does not use them, so the line
    // matches the baseline again.
    EXPECT_EQ(Fields(BuiltLine(ctx, o, 0)), plain);
}

TEST(TimeTable, Refusals) {
    struct Case {
        const char* what;
        void (*change)(TableOptions&);
        const char* message;
    } cases[] = {
        {"end before start", [](TableOptions& o) { o.toYear = 2025; }, "date de fin\rest inférieure"},
        {"no latitude", [](TableOptions& o) { o.place.latitudeText.clear(); }, "Les 3 paramètres"},
        {"unfilled control", [](TableOptions& o) { o.place.latitudeText = "Edit"; }, "Les 3 paramètres"},
        {"bad hemisphere", [](TableOptions& o) { o.place.latitudeText = "48°52'X"; }, "Nord (N) ou Sud (S)"},
        {"no 30 February", [](TableOptions& o) { o.fromMonth = 2, o.fromDay = 30; }, "n'existe pas"},
        {"tenth hour", [](TableOptions& o) { o.kind = TableKind::TenthHour; }, "pas ici"},
        {"increment 0", [](TableOptions& o) { o.increment = 0; }, "incrément"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZmanimContext ctx = Context();
        TableOptions o = Paris(1, 1, 2026, 31, 1, 2026);
        // Each case changes one option of an otherwise valid January run, and the error must
        // contain the case's fragment. "\r" is part of the message text.
        c.change(o);
        const TimeTable table = BuildTimeTable(ctx, o);
        EXPECT_NE(table.error.find(c.message), std::string::npos) << table.error;
        // A refused run has no rows at all.
        EXPECT_TRUE(table.rows.empty());
    }
}

TEST(TimeTable, ProgressCanStopTheRun) {
    ZmanimContext ctx = Context();
    TableOptions o = Paris(1, 1, 2026, 31, 12, 2026);
    int calls = 0, lastTotal = 0;
    // The callback receives the rows done and the total. It returns false once 100 rows are done,
    // which stops the run.
    const TimeTable table = BuildTimeTable(ctx, o, [&](int done, int total) {
        ++calls;
        lastTotal = total;
        return done < 100;
    });
    // A stopped run is marked cancelled and keeps the rows it had computed, between 100 and 199 of
    // them.
    EXPECT_TRUE(table.cancelled);
    EXPECT_EQ(lastTotal, 365);
    EXPECT_GE(table.rows.size(), 100u);
    EXPECT_LT(table.rows.size(), 200u);
    EXPECT_GT(calls, 1);
}

// Every line goes to zemanim.txt, however many: three years, 1096 lines.
TEST(TimeTable, FileHoldsEveryLine) {
    TestFolder folder;
    ZmanimContext ctx = Context();
    TableOptions o = Paris(1, 1, 2024, 31, 12, 2026);
    const TimeTable table = BuildTimeTable(ctx, o);
    // 366 + 365 + 365 = 1096 rows over three years, one of them a leap year.
    ASSERT_EQ(table.rows.size(), 1096u);
    ASSERT_TRUE(WriteTimeTableFile(table, folder.path()));
    const auto lines = ReadTextLines(folder.path() / "zemanim.txt");
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, TimeTableLines(table));
    // The file holds the header lines followed by one line per row, the same as TimeTableLines.
    EXPECT_EQ(lines->size(), table.headerLines.size() + 1096);
    EXPECT_EQ(lines->back(), TableRowLine(table, table.rows.back()));
    EXPECT_NE((*lines)[0].find("Paris"), std::string::npos);
    EXPECT_NE((*lines)[1].find("01/01/2024"), std::string::npos);
    EXPECT_NE((*lines)[2].find("Or Méïr"), std::string::npos);
    EXPECT_NE((*lines)[3].find("ne sera pas prise en compte"), std::string::npos);
}

TEST(TimeTable, SummerTimeNoticeFollowsTheTable) {
    TableOptions o = Paris(1, 1, 2026, 31, 12, 2026);
    // Without summer dates the notice says "ne sera pas", and with them "sera prise".
    EXPECT_NE(SummerTimeNotice(o, ALMAVOR_TEST_DATA, kSummerModeChanges).find("ne sera pas"), std::string::npos);
    o.summerWinterDates = true;
    EXPECT_NE(SummerTimeNotice(o, ALMAVOR_TEST_DATA, kSummerModeChanges).find("L'heure d'été sera prise"),
              std::string::npos);
    o.place.country = "Pays sans table";
    // A country with no summer-time table falls back to the "ne sera pas" text even with summer
    // dates on.
    EXPECT_NE(SummerTimeNotice(o, ALMAVOR_TEST_DATA, kSummerModeChanges).find("ne sera pas"), std::string::npos);
    // A negative shift is announced as a decrease of that many hours.
    o.hourShift = -2;
    EXPECT_NE(SummerTimeNotice(o, ALMAVOR_TEST_DATA, kSummerModeChanges).find("diminués de 2 heures"),
              std::string::npos);
}

TEST(TableFiles, DefaultNames) {
    struct Case {
        const char* city;
        const char* name;
    } cases[] = {
        {"Paris", "Paris2026.txt"},
        {"Aix-en-Provence", "AixenProvence2026.txt"},
        {"Tel Aviv-Yafo", "TelAvivYafo2026.txt"},
        {"JÉRUSALEM", "JÉRUSALEM2026.txt"},
        {"TROMSØ", "TROMSØ2026.txt"},
        {"../../etc/passwd", "etcpasswd2026.txt"},
        {".cache", "cache2026.txt"},
        {"a/b\\c:d*e?\"f<g>|\t\r\n", "abcdefg2026.txt"},
        {"", "table2026.txt"},
        {"Saint-Étienne (42)", "SaintÉtienne422026.txt"},
    };
    // Separators, dots, dashes, blanks, brackets and control characters are dropped, while
    // accented and non-Latin letters are kept. An empty city becomes "table", and the year is
    // added at the end. Every result must pass IsPlainFileName.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.city);
        EXPECT_EQ(DefaultTableFileName(c.city, 2026), c.name);
        EXPECT_TRUE(IsPlainFileName(DefaultTableFileName(c.city, 2026)));
    }
}

TEST(TableFiles, YearOfTheName) {
    TableOptions o = Paris(12, 9, 2026, 1, 10, 2027);
    // The name takes the civil year of the first day. In Hebrew-year mode it takes the Hebrew
    // year.
    EXPECT_EQ(TableFileYear(o), 2026);
    o.hebrewYearMode = true;
    o.hebrewYear = 5787;
    EXPECT_EQ(TableFileYear(o), 5787);
}

TEST(TableFiles, SaveCopiesThroughZemanim1) {
    TestFolder folder;
    folder.Write("zemanim.txt", "ligne 1\r\nligne 2\r\n");
    const auto target = folder.path() / "HORAIRES" / "Paris2026.txt";
    std::filesystem::create_directories(target.parent_path());
    std::ofstream(target) << "ancien";
    std::string error;
    // The copy is written to zemanim1.txt first and then replaces the older target.
    ASSERT_TRUE(SaveTableCopy(folder.path(), folder.path() / "zemanim.txt", target, &error)) << error;
    EXPECT_EQ(folder.Read("zemanim1.txt"), "ligne 1\r\nligne 2\r\n");
    EXPECT_EQ(folder.Read("HORAIRES/Paris2026.txt"), "ligne 1\r\nligne 2\r\n");
    // A name ending in ".rtf" (any case) gets a Rich Text document of the lines.
    ASSERT_TRUE(SaveTableCopy(folder.path(), folder.path() / "zemanim.txt", target.parent_path() / "Paris.RTF",
                              &error)) << error;
    const std::string rtf = folder.Read("HORAIRES/Paris.RTF");
    EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u) << rtf;
    EXPECT_NE(rtf.find("ligne 2\\par"), std::string::npos) << rtf;
    // A failed save leaves the old file whole, and no temporary file behind.
    std::ofstream(target) << "ancien";
    // A missing source makes the save fail with an error. The target keeps its old content.
    EXPECT_FALSE(SaveTableCopy(folder.path(), folder.path() / "absent.txt", target, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(folder.Read("HORAIRES/Paris2026.txt"), "ancien");
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(target.parent_path())) ++files;
    // Only the two saved files are in the folder, with no leftover temporary file.
    EXPECT_EQ(files, 2u);  // the table and its Rich Text copy
}

}  // namespace
}  // namespace almavor
