// The tenth-hour, 'hamets and twilight tables against the engine's own
// times, and the files they write.
#include "extra_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "calendar_state.h"
#include "day_times.h"
#include "hebrew_calendar.h"
#include "places.h"
#include "safe_file_name.h"
#include "summer_time.h"
#include "text_file.h"
#include "text_pad.h"
#include "test_folder.h"

namespace almavor {
namespace {

using testing_support::TestFolder;

// Starts from Paris with the whole of each year from fromYear to toYear and summer/winter dates
// on. Each test then narrows the dates or changes the place. Columns, opinion, days and increment
// keep their TableOptions defaults.
TableOptions Paris(int fromYear, int toYear) {
    TableOptions o;
    o.place.city = "PARIS (75)";
    o.place.country = "France";
    o.place.latitudeText = "48°52'N";
    o.place.longitudeText = "02°20'E";
    o.place.gmtText = "1";
    o.fromDay = 1;
    o.fromMonth = 1;
    o.fromYear = fromYear;
    o.toDay = 31;
    o.toMonth = 12;
    o.toYear = toYear;
    o.summerWinterDates = true;
    return o;
}

// The program folder must be set before ResetZmanimDefaults, and SummerHoursForDate later reads
// from it. Each call gives a context of its own, so a table built with one context never sees the
// state another test left.
ZmanimContext DataContext() {
    ZmanimContext ctx;
    ctx.programFolder = ALMAVOR_TEST_DATA;  // the summer-time tables; nothing is written there
    ResetZmanimDefaults(ctx);
    return ctx;
}

// The engine's times of one date for the Paris options, in a context of their own.
struct EngineDay {
    ZmanimContext ctx = DataContext();
    double summer = 0;
    int weekday = 0;
    ZmanimResult result;
    // Works like the table builder for one date: the civil date is turned into a Hebrew one only
    // to get its weekday, and the summer offset comes from the country's table. The times are then
    // computed into ctx.times, and result keeps the outcome.
    EngineDay(const TableOptions& o, int day, int month, int year) {
        CalendarState st;
        CivilToHebrew(st, year, month, day);
        weekday = st.weekday;
        summer = SummerHoursForDate(ctx.programFolder, ctx.options.summerTimeMode, o.place.country, day, month, year);
        result = ComputeDayTimes(ctx, weekday, day, month, true, summer, o.opinion, o.place.gmtText,
                                 o.place.longitudeText, o.place.latitudeText, year);
    }
    // Joins the engine's own hour and minute texts with no padding, as the 'hamets lines print
    // them.
    std::string Hm(DayTimeKey key) const { return ctx.times[key].hoursText + ":" + ctx.times[key].minutesText; }
    // ToClockTime writes its answer into ctx.state, so each call replaces the previous one's text.
    // The one-hour argument and the day's summer offset are passed as the builders pass them.
    std::string Earlier(double hours) {
        ToClockTime(ctx, ClockMode::Earlier, hours, 1, summer);
        return ctx.state.hoursText + ":" + ctx.state.minutesText;
    }
};

// The text must contain a colon. Only the hour part is padded to two places by PadRight; the colon
// and the minutes are kept as they are.
std::string LineTimeOf(const std::string& hm) {
    // hours padded to 2 as in the table lines
    const auto colon = hm.find(':');
    return PadRight(hm.substr(0, colon), 2) + hm.substr(colon);
}

// ---- Safe file names ---------------------------------------------------------

TEST(SafeFileName, KeepsOnlyHarmlessCharacters) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Parentheses, path separators, control characters, invalid UTF-8 bytes and leading dots and
    // blanks are dropped. Accented and other non-ASCII letters are kept. A name left empty or made
    // only of dots becomes "_".
    const Case cases[] = {
        {"PARIS (75)", "PARIS 75"},
        {"Béziers", "Béziers"},
        {"TROMSØ", "TROMSØ"},
        {"../x", "x"},
        {"a/b", "ab"},
        {"..", "_"},
        {"", "_"},
        {"  .hidden  ", "hidden"},
        {". .cache", "cache"},
        {". . ..x", "x"},
        {".\t.y", "y"},  // the tab goes first, then both dots
        {"C:\\Windows\\x", "CWindowsx"},
        {"new\nline\t", "newline"},
        {"Saint-Jean d'Acre_1.2", "Saint-Jean d'Acre_1.2"},
        {"a\xff\xfe" "b", "ab"},  // bytes that are no UTF-8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SafeFileName(c.text), c.expected);
    }
    // A 300-character name is cut to 80 characters, counted in UTF-8 characters rather than bytes.
    EXPECT_EQ(Utf8Length(SafeFileName(std::string(300, 'x'))), 80u);
}

TEST(SafeFileName, FreeNameGetsANumberInsteadOfOverwriting) {
    TestFolder folder;
    // With the folder empty, the plain name with its extension is returned.
    EXPECT_EQ(FreeFileName(folder.path(), "Lyon", ".txt"), folder.path() / "Lyon.txt");
    folder.Write("Lyon.txt", "x");
    folder.Write("Lyon_2.txt", "x");
    // Lyon.txt and Lyon_2.txt are taken, so the first free number is 3; the existing files are
    // left alone.
    EXPECT_EQ(FreeFileName(folder.path(), "Lyon", ".txt"), folder.path() / "Lyon_3.txt");
}

// ---- Tenth hour ---------------------------------------------------------------

TEST(TenthHourTable, SunriseSunsetAndTenthHourOfTheEngine) {
    ZmanimContext ctx = DataContext();
    TableOptions o = Paris(2026, 2026);
    o.fromMonth = 3;
    o.fromDay = 26;
    o.toMonth = 3;
    o.toDay = 31;  // across the change to summer time on 29 March
    o.columns.fill(true);
    const TimeTable table = BuildTenthHourTable(ctx, o);
    ASSERT_TRUE(table.error.empty()) << table.error;
    EXPECT_EQ(table.options.kind, TableKind::TenthHour);
    EXPECT_TRUE(table.options.summerWinterDates);
    for (int c = 1; c <= kTimeColumnCount; ++c) EXPECT_EQ(table.options.columns[c - 1], c == 3 || c == 14) << c;
    ASSERT_EQ(table.captions.size(), 3u);
    EXPECT_EQ(table.captions[2], "  10ème heure  ");
    // One row for each date from 26 to 31 March.
    ASSERT_EQ(table.rows.size(), 6u);
    for (const TableRow& row : table.rows) {
        SCOPED_TRACE(row.day);
        // Each row is checked against an engine run of its own date. The expected line is a space,
        // the two-digit day, the month name, then L, C and NV, each padded like the table lines
        // and separated by tabs.
        EngineDay e(o, row.day, 3, 2026);
        ASSERT_EQ(e.result.outcome, ZmanimOutcome::Computed);
        EXPECT_EQ(TableRowLine(table, row), " " + std::string(row.day < 10 ? "0" : "") + std::to_string(row.day) + " Mars\t" +
                                LineTimeOf(e.Hm(DayTimeKey::L)) + "\t" + LineTimeOf(e.Hm(DayTimeKey::C)) + "\t" +
                                LineTimeOf(e.Hm(DayTimeKey::NV)));
        ASSERT_EQ(row.times.size(), 3u);
        // A cell's own text uses a dot between hours and minutes and begins with a space, unlike
        // the colon of the row line.
        EXPECT_EQ(TableCellText(row.times[2]), " " + e.ctx.times[DayTimeKey::NV].hoursText + "." +
                                    e.ctx.times[DayTimeKey::NV].minutesText);
    }
    // Summer time from Sunday 29 March: sunrise an hour later on the clock.
    EXPECT_GT(TableTimeHours(table.rows[3].times[0]), TableTimeHours(table.rows[2].times[0]) + 0.9);
}

TEST(TenthHourTable, PolarDayLineSaysSoAndWeekdayFilterApplies) {
    ZmanimContext ctx = DataContext();
    TableOptions o = Paris(2026, 2026);
    o.place.city = "TROMSØ";
    o.place.country = "Norvège";
    o.place.latitudeText = "69°38'N";
    o.place.longitudeText = "18°57'E";
    o.fromMonth = o.toMonth = 6;
    o.fromDay = 1;
    o.toDay = 30;
    // Only Fridays are kept; weekday 6 is Friday in this numbering, as the Shabbat test's weekday
    // 7 for Saturday also shows.
    o.days = DayChoice::Friday;
    const TimeTable table = BuildTenthHourTable(ctx, o);
    ASSERT_TRUE(table.error.empty()) << table.error;
    ASSERT_EQ(table.rows.size(), 4u);  // 5, 12, 19 and 26 June 2026
    for (const TableRow& row : table.rows) {
        EXPECT_EQ(row.weekday, 6);
        EXPECT_TRUE(row.polar);
        EXPECT_NE(TableRowLine(table, row).find("Le soleil est toujours au-dessus de l'horizon"), std::string::npos) << TableRowLine(table, row);
        // A polar row holds times, but none of them is shown; the line carries the text in their
        // place.
        for (const TableTime& t : row.times) EXPECT_FALSE(t.Shown());
    }
}

TEST(TenthHourTable, ShabbatotAndFeastsKeepTheirEvesAndDays) {
    // April 2026: Pessa'h from the evening of Wednesday 1 April (Diaspora).
    ZmanimContext ctx = DataContext();
    TableOptions o = Paris(2026, 2026);
    o.fromMonth = o.toMonth = 4;
    o.fromDay = 1;
    o.toDay = 30;
    o.days = DayChoice::ShabbatAndFeasts;
    const TimeTable table = BuildTenthHourTable(ctx, o);
    ASSERT_TRUE(table.error.empty());
    std::vector<int> days;
    for (const TableRow& row : table.rows) days.push_back(row.day);
    // The first four dates of April are the eve, the feast days and Shabbat; the rest are Friday
    // and Saturday pairs. Other dates of April are not checked either way.
    for (int d : {1, 2, 3, 4, 10, 11, 17, 18, 24, 25}) {
        EXPECT_NE(std::find(days.begin(), days.end(), d), days.end()) << d;
    }
    for (int d : {13, 14, 15, 21, 22, 28}) {  // ordinary weekdays
        EXPECT_EQ(std::find(days.begin(), days.end(), d), days.end()) << d;
    }
}

TEST(TenthHourTable, FileStaysInsideItsFolderWhateverTheCity) {
    TestFolder folder;
    ZmanimContext ctx = DataContext();
    // The three names become three different safe names, so each gets a file of its own.
    for (const char* city : {"../x", "a/b", "PARIS (75)"}) {
        SCOPED_TRACE(city);
        TableOptions o = Paris(2026, 2026);
        o.place.city = city;
        o.toMonth = 1;
        o.toDay = 3;
        const TimeTable table = BuildTenthHourTable(ctx, o);
        ASSERT_TRUE(table.error.empty());
        ASSERT_TRUE(AppendTenthHourFile(table, folder.path()));
        // The file is appended to, not replaced. Each run of 1 to 3 January adds a "  " line and
        // then three rows, so two runs give 8 lines with the second "  " at index 4.
        ASSERT_TRUE(AppendTenthHourFile(table, folder.path()));  // a second run goes after the first
        const auto file = TenthHourFilePath(folder.path(), o);
        EXPECT_EQ(file.parent_path(), folder.path() / "NEUVIEME" / "2026");
        const auto lines = ReadTextLines(file);
        ASSERT_TRUE(lines);
        ASSERT_EQ(lines->size(), 8u);
        EXPECT_EQ((*lines)[0], "  ");
        EXPECT_EQ((*lines)[1], TableRowLine(table, table.rows[0]));
        EXPECT_EQ((*lines)[4], "  ");
    }
    // Nothing was written anywhere else.
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path())) {
        if (entry.is_regular_file()) {
            ++files;
            EXPECT_EQ(entry.path().parent_path(), folder.path() / "NEUVIEME" / "2026");
        }
    }
    // Three files, one per city, and all of them in NEUVIEME/2026. The checks below make sure
    // "../x" did not climb out of the folder.
    EXPECT_EQ(files, 3u);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "x.txt"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "NEUVIEME" / "x.txt"));
}

// ---- 'Hamets -------------------------------------------------------------------

TEST(HametsTable, IncrementOtherThanOneIsRefused) {
    ZmanimContext ctx = DataContext();
    TableOptions o = Paris(2024, 2024);
    // Any increment but 1 stops the build with an error and no rows.
    o.increment = 7;
    const TimeTable table = BuildHametsTable(ctx, o);
    EXPECT_EQ(table.error,
              "Erreur :\rChoisir un incrément de 1 pour pouvoir calculer les heures du 'Hamets\rIci l'incrément est de "
              "7.");
    EXPECT_TRUE(table.rows.empty());
}

TEST(HametsTable, OrdinaryYear) {
    // 14 Nissan 5784 is Monday 22 April 2024.
    ZmanimContext ctx = DataContext();
    const TableOptions o = Paris(2024, 2024);
    const TimeTable table = BuildHametsTable(ctx, o);
    ASSERT_TRUE(table.error.empty()) << table.error;
    ASSERT_EQ(table.rows.size(), 1u);
    const TableRow& row = table.rows[0];
    EXPECT_EQ(row.day, 22);
    EXPECT_EQ(row.month, 4);
    EXPECT_EQ(row.weekday, 2);
    EXPECT_EQ(table.captions[1], "Limite pour consommer du 'Hamets");
    EXPECT_EQ(table.captions[2], "Limite pour posséder du 'Hamets  ");

    // The search time is read from the evening before 14 Nissan, so the 21 April context is used
    // for TSE.
    EngineDay eve(o, 21, 4, 2024);
    EngineDay day(o, 22, 4, 2024);
    const HametsResult limits = HametsLimits(day.ctx, HametsBounds::DawnToStars, o.opinion);
    const double L = day.ctx.times[DayTimeKey::L].hours, C = day.ctx.times[DayTimeKey::C].hours;
    // The tenth hour here is L plus nine twelfths of the span from L to C. For example, L = 6.5
    // and C = 21.0 give 6.5 + 9 × 14.5 / 12 = 17.375 hours, which is then shown as clock text by
    // Earlier.
    const std::string expected = "PARIS (75)\t" + eve.Hm(DayTimeKey::TSE) + "\t" + day.Earlier(limits.eatLimit) +
                                 "\t" + day.Earlier(limits.ownLimit) + "\t" + day.Earlier(L + 9 * (C - L) / 12) +
                                 "\t" + day.Hm(DayTimeKey::TSECHEMA);
    EXPECT_EQ(TableRowLine(table, row), expected);
    // Summer time: the search after 21:00, eating until about half past ten.
    EXPECT_GT(TableTimeHours(row.times[0]), 21.0);
    EXPECT_GT(TableTimeHours(row.times[1]), 10.0);
    EXPECT_LT(TableTimeHours(row.times[1]), 11.5);
    // All five times of the row must rise strictly from left to right.
    EXPECT_LT(TableTimeHours(row.times[1]), TableTimeHours(row.times[2]));
    EXPECT_LT(TableTimeHours(row.times[2]), TableTimeHours(row.times[3]));
    EXPECT_LT(TableTimeHours(row.times[3]), TableTimeHours(row.times[4]));
}

TEST(HametsTable, FourteenthNissanOnShabbat) {
    // 5781: 14 Nissan is Saturday 27 March 2021, the leaven is burnt on Friday.
    ZmanimContext ctx = DataContext();
    const TableOptions o = Paris(2021, 2021);
    const TimeTable table = BuildHametsTable(ctx, o);
    ASSERT_TRUE(table.error.empty()) << table.error;
    // When 14 Nissan falls on Shabbat, the table gets two rows, Friday and Shabbat, and its
    // captions change.
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.captions[0], "     BEDIKAT 'HAMETS            ");
    EXPECT_EQ(table.captions[1], "       BIOUR du 'Hamets       ");
    EXPECT_EQ(table.captions[2], "Limite pour consommer du 'Hamets");
    EXPECT_EQ(table.captions[4], "Consommation Matsa à partir de");

    const TableRow& friday = table.rows[0];
    const TableRow& shabbat = table.rows[1];
    EXPECT_EQ(friday.day, 26);
    EXPECT_EQ(friday.weekday, 6);
    EXPECT_EQ(shabbat.day, 27);
    EXPECT_EQ(shabbat.weekday, 7);

    EngineDay thirteenth(o, 26, 3, 2021);
    const HametsResult fridayLimits = HametsLimits(thirteenth.ctx, HametsBounds::DawnToStars, o.opinion);
    const std::string search = thirteenth.Hm(DayTimeKey::TSE);
    const std::vector<std::string> fridayFields = SplitFields(TableRowLine(table, friday), '\t');
    ASSERT_EQ(fridayFields.size(), 6u);
    // On the Friday row, the search, eat limit, own limit and last time all come from Friday's own
    // engine run.
    EXPECT_EQ(fridayFields[1], search);
    EXPECT_EQ(fridayFields[2], thirteenth.Earlier(fridayLimits.eatLimit));
    EXPECT_EQ(fridayFields[3], thirteenth.Earlier(fridayLimits.ownLimit));
    EXPECT_EQ(fridayFields[5], thirteenth.Hm(DayTimeKey::TSECHEMA));

    EngineDay fourteenth(o, 27, 3, 2021);
    const HametsResult limits = HametsLimits(fourteenth.ctx, HametsBounds::DawnToStars, o.opinion);
    const std::vector<std::string> fields = SplitFields(TableRowLine(table, shabbat), '\t');
    ASSERT_EQ(fields.size(), 6u);
    // The Shabbat row repeats Friday's search time but computes its limits from the 14th. The own
    // and eat limits swap places, and the last field is SOR instead of TSECHEMA.
    EXPECT_EQ(fields[1], search);                                 // the search was on Thursday night's list
    EXPECT_EQ(fields[2], fourteenth.Earlier(limits.ownLimit));    // Shabbat: the limit to own first
    EXPECT_EQ(fields[3], fourteenth.Earlier(limits.eatLimit));
    EXPECT_EQ(fields[5], fourteenth.Hm(DayTimeKey::SOR));         // matsa after the end of Shabbat
}

TEST(HametsTable, FiveTimesEveryYearAndTheFileGathersTheRuns) {
    // Each line has the city and five times under five captions, 5797 too.
    TestFolder folder;
    ZmanimContext ctx = DataContext();
    // These three civil years span the Hebrew year named in the comment above. Every row must have
    // six tab-separated fields and five times.
    for (int year : {2036, 2037, 2038}) {
        SCOPED_TRACE(year);
        const TableOptions o = Paris(year, year);
        const TimeTable table = BuildHametsTable(ctx, o);
        ASSERT_TRUE(table.error.empty());
        ASSERT_FALSE(table.rows.empty());
        for (const TableRow& row : table.rows) {
            EXPECT_EQ(SplitFields(TableRowLine(table, row), '\t').size(), 6u) << TableRowLine(table, row);
            EXPECT_EQ(row.times.size(), 5u);
        }
    }
    TableOptions lyon = Paris(2024, 2024);
    lyon.place.city = "LYON (69)";
    lyon.place.latitudeText = "45°44'N";
    lyon.place.longitudeText = "04°50'E";
    // Two runs for different cities in the same year go into one HAMETS/2024/hamets.txt, in call
    // order. Unlike the tenth-hour file, no "  " line separates them.
    ASSERT_TRUE(AppendHametsFile(BuildHametsTable(ctx, Paris(2024, 2024)), folder.path()));
    ASSERT_TRUE(AppendHametsFile(BuildHametsTable(ctx, lyon), folder.path()));
    const auto lines = ReadTextLines(folder.path() / "HAMETS" / "2024" / "hamets.txt");
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 2u);
    EXPECT_EQ((*lines)[0].substr(0, 11), "PARIS (75)\t");
    EXPECT_EQ((*lines)[1].substr(0, 10), "LYON (69)\t");
}

TEST(HametsTable, RunRefusals) {
    ZmanimContext ctx = DataContext();
    // The end year is before the start year.
    TableOptions late = Paris(2024, 2023);
    EXPECT_EQ(BuildHametsTable(ctx, late).error,
              "Ce calcul est impossible car la date de fin\rest inférieure à celle du début");
    TableOptions noPlace = Paris(2024, 2024);
    // With the GMT text empty, the place counts as undefined.
    noPlace.place.gmtText.clear();
    EXPECT_EQ(BuildHametsTable(ctx, noPlace).error,
              "Erreur :\rLes 3 paramètres longitude, latitude et gmt\rne sont pas définis. Calcul impossible.");
    TableOptions badLetter = Paris(2024, 2024);
    // X is not a valid latitude letter, so the build is refused and no rows are made.
    badLetter.place.latitudeText = "48°52X";
    const TimeTable refused = BuildHametsTable(ctx, badLetter);
    EXPECT_NE(refused.error.find("Veuillez définir la latitude"), std::string::npos);
    EXPECT_TRUE(refused.rows.empty());
}

// ---- Twilight ------------------------------------------------------------------

TEST(TwilightTable, RefusesCountsAndStepsThatCannotEnd) {
    ZmanimContext ctx = DataContext();
    const TableOptions o = Paris(2026, 2026);
    struct Case {
        const char* label;
        const char* min;
        const char* max;
        const char* step;
        bool tooMany;  // the two lines of the text area
        bool refused;  // a message box
    };
    // Going from -18 to -1 by 0.01 takes 1700 steps, which is too many. This case is not an error:
    // only the two warning lines are filled in. Every other case sets an error and leaves the
    // lines empty.
    const Case cases[] = {
        {"1700 lines", "-18", "-1", "0.01", true, false},
        {"step 0", "-16.1", "-1", "0", false, true},
        {"step 0.0", "-16.1", "-1", "0.0", false, true},
        {"step the wrong way", "-16.1", "-1", "-0.1", false, true},
        {"downward with a positive step", "-1", "-16.1", "0.1", false, true},
        {"unreadable step", "-16.1", "-1", "abc", false, true},
        {"unreadable minimum", "x", "-1", "0.1", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const TwilightTable t = BuildTwilightTable(ctx, o, c.min, c.max, c.step);
        EXPECT_FALSE(t.computed);
        EXPECT_EQ(!t.error.empty(), c.refused) << t.error;
        if (c.tooMany) {
            EXPECT_EQ(t.lines, (std::vector<std::string>{"  Le nombre de lignes à afficher est trop élevé.",
                                                         "  Diminuer l'intervale min-max ou augmenter l'incrément."}));
        } else {
            EXPECT_TRUE(t.lines.empty());
        }
    }
    TestFolder folder;
    // A refused table writes no file at all.
    EXPECT_FALSE(WriteTwilightFile(BuildTwilightTable(ctx, o, "-16.1", "-1", "0"), folder.path()));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "aube.txt"));
}

TEST(TwilightTable, HeaderAndCrossingsOfTheEngine) {
    ZmanimContext ctx = DataContext();
    TableOptions o = Paris(2026, 2026);
    o.fromDay = 15;
    o.fromMonth = 5;
    o.summerWinterDates = false;
    const TwilightTable t = BuildTwilightTable(ctx, o, "-16.1", "-1", "0.1");
    ASSERT_TRUE(t.error.empty()) << t.error;
    ASSERT_TRUE(t.computed);
    // From -16.1 to -1 by 0.1 there are 151 steps, so 152 altitude lines follow the 12 header
    // lines.
    ASSERT_EQ(t.lines.size(), 12u + 152u);
    EXPECT_EQ(t.lines[0].substr(t.lines[0].size() - 5), "BH===");
    EXPECT_EQ(t.lines[1], "PARIS (75)  (France)   Latitude : 48°52'N   Longitude : 02°20'E   GMT : 1");
    EXPECT_EQ(t.lines[2], "Date  : 15 Mai 2026");
    EXPECT_EQ(t.lines[3], "Houmra - arrondis à 1/59 ou 29/30 sec");
    EXPECT_EQ(t.lines[5], "Arrondies à la minute inférieure ou supérieure selon 29 ou 30 secondes");
    EXPECT_EQ(t.lines[8], "Hauteur  \tLever    \tLever   \tCoucher  \tCoucher");
    EXPECT_EQ(t.lines[9], "du soleil\t(secondes)\t(minutes)\t(secondes)\t(minutes)");
    EXPECT_EQ(t.lines[10], "(degrés)");
    EXPECT_EQ(t.lines.back().substr(0, 9), "-1.0     ");

    // -16.1 degrees: dawn and night of "Or Méïr"; -8.5: its exit of Shabbat.
    ZmanimContext engine = DataContext();
    engine.options.showSeconds = true;
    ASSERT_EQ(ComputeDayTimes(engine, 6, 15, 5, true, 0, "Or Méïr", "1", "02°20'E", "48°52'N", 2026).outcome,
              ZmanimOutcome::Computed);
    const auto seconds = [&](DayTimeKey key) {
        const ClockTime& c = engine.times[key];
        return PadRight(c.hoursText, 2) + ":" + c.minutesText + ":" + c.secondsText;
    };
    const std::vector<std::string> first = SplitFields(t.lines[12], '\t');
    ASSERT_EQ(first.size(), 5u);
    EXPECT_EQ(first[0], "-16.1    ");
    EXPECT_EQ(first[1], seconds(DayTimeKey::A));
    EXPECT_EQ(first[3], seconds(DayTimeKey::N));
    // Step 76 gives -16.1 + 76 × 0.1 = -8.5 degrees, and its set time in seconds must equal the
    // engine's SOR.
    const std::vector<std::string> exit = SplitFields(t.lines[12 + 76], '\t');
    EXPECT_EQ(exit[0], "-8.5     ");
    EXPECT_EQ(exit[3], seconds(DayTimeKey::SOR));
    // The minute column is the seconds column rounded at 29 seconds.
    for (std::size_t i = 12; i < t.lines.size(); ++i) {
        const std::vector<std::string> f = SplitFields(t.lines[i], '\t');
        for (int k : {1, 3}) {
            const int h = std::stoi(f[k].substr(0, 2)), m = std::stoi(f[k].substr(3, 2)), s = std::stoi(f[k].substr(6));
            int minutes = h * 60 + m + (s > 29 ? 1 : 0);
            const std::string rounded = PadRight(std::to_string(minutes / 60 % 24), 2) + ":" +
                                        (minutes % 60 < 10 ? "0" : "") + std::to_string(minutes % 60);
            EXPECT_EQ(f[k + 1], rounded) << t.lines[i];
        }
    }
    // The state of the engine is left as it was.
    EXPECT_FALSE(ctx.options.showSeconds);
    EXPECT_TRUE(ctx.state.iterate);

    TestFolder folder;
    ASSERT_TRUE(WriteTwilightFile(t, folder.path()));
    // The written aube.txt holds exactly the built lines, header included.
    EXPECT_EQ(*ReadTextLines(folder.path() / "aube.txt"), t.lines);
}

TEST(TwilightTable, DownwardRangeWithNegativeStepAndPolarAltitudes) {
    ZmanimContext ctx = DataContext();
    TableOptions o = Paris(2026, 2026);
    o.fromMonth = 6;
    o.fromDay = 21;
    // Paris in June: the sun never goes 18 degrees down, nor 65 degrees up.
    const TwilightTable t = BuildTwilightTable(ctx, o, "-18", "66", "-2");
    EXPECT_FALSE(t.computed);
    EXPECT_FALSE(t.error.empty());
    // From 66 down to -18 by -12 gives 66, 54, …, -18: seven steps and eight lines. Altitudes the
    // sun never reaches show "--.--" in all four time columns.
    const TwilightTable down = BuildTwilightTable(ctx, o, "66", "-18", "-12");
    ASSERT_TRUE(down.computed) << down.error;
    ASSERT_EQ(down.lines.size(), 12u + 8u);
    EXPECT_EQ(down.lines[12], "66.0     \t--.--\t--.--\t--.--\t--.--");
    EXPECT_EQ(down.lines.back(), "-18.0    \t--.--\t--.--\t--.--\t--.--");
    EXPECT_EQ(SplitFields(down.lines[13], '\t').size(), 5u);
    EXPECT_NE(down.lines[13].find(':'), std::string::npos);  // 54 degrees is reached at noon
}

}  // namespace
}  // namespace almavor
