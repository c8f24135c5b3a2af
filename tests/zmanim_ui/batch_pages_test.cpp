// The series of the zmanim window: web pages, book, plate lists and the
// 'hamets list, checked against the engine's own times and for what a city
// name may hold.
#include "batch_pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "calendar_state.h"
#include "day_times.h"
#include "hebrew_calendar.h"
#include "extra_tables.h"
#include "summer_time.h"
#include "text_file.h"
#include "text_pad.h"
#include "test_folder.h"

namespace almavor {
namespace {

using testing_support::TestFolder;
namespace fs = std::filesystem;

// Builds table options for the Paris place over the dates d1/m1/y1 to d2/m2/y2; each comma
// expression sets one field in turn. Its city "PARIS (75)" comes back in file names as "PARIS 75"
// (see the book and plate tests).
TableOptions Paris(int d1, int m1, int y1, int d2, int m2, int y2) {
    TableOptions o;
    o.place.city = "PARIS (75)";
    o.place.country = "France";
    o.place.latitudeText = "48°52'N";
    o.place.longitudeText = "02°20'E";
    o.place.gmtText = "1";
    o.fromDay = d1, o.fromMonth = m1, o.fromYear = y1;
    o.toDay = d2, o.toMonth = m2, o.toYear = y2;
    return o;
}

// Sets programFolder before ResetZmanimDefaults runs, so SummerHoursForDate later reads the test
// data's summer-time tables.
ZmanimContext DataContext() {
    ZmanimContext ctx;
    // DataContext
    ctx.programFolder = ALMAVOR_TEST_DATA;  // the summer-time tables; nothing is written there
    ResetZmanimDefaults(ctx);
    return ctx;
}

// The engine's times of one date, in a context of its own, with the summer hours of the place.
struct EngineDay {
    // Each EngineDay has its own context, so the reference times never share ctx.times with the
    // context passed to the code under test.
    ZmanimContext ctx = DataContext();
    ZmanimResult result;
    // Converts the civil date to get its weekday and sets bookRun. It looks up the summer hours of
    // the place's country, or uses 0 when summerTime is false. ComputeDayTimes then fills
    // ctx.times and returns the outcome.
    EngineDay(const TableOptions& o, int day, int month, int year, bool bookRun = false, bool summerTime = true) {
        CalendarState st;
        CivilToHebrew(st, year, month, day);
        ctx.options.bookRun = bookRun;
        const double summer =
            summerTime
                ? SummerHoursForDate(ctx.programFolder, ctx.options.summerTimeMode, o.place.country, day, month, year)
                : 0;
        result = ComputeDayTimes(ctx, st.weekday, day, month, true, summer, o.opinion, o.place.gmtText,
                                 o.place.longitudeText, o.place.latitudeText, year);
    }
    // Pads the hours text to two characters with PadRight before adding ":" and the minutes, so
    // the result can be compared string for string with the written cells.
    std::string Hm(const ClockTime& t) const { return PadRight(t.hoursText, 2) + ":" + t.minutesText; }
    std::string Hm(DayTimeKey key) const { return Hm(ctx.times[key]); }
};

// A file that cannot be read gives an empty string, so the later find checks fail instead of the
// test stopping.
std::string Read(const fs::path& path) { return ReadTextFile(path).value_or(""); }
// Counts matches that do not overlap, because each search resumes after the end of the last match.
// For example, "aa" in "aaa" counts once: found at 0, then the search from 2 finds nothing.
std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}
// Both paths are made weakly canonical, which resolves "..". The "/" added to the folder stops a
// sibling folder such as "web2" from passing the prefix test rfind(d, 0) == 0.
bool Inside(const fs::path& file, const fs::path& folder) {
    const auto f = fs::weakly_canonical(file).string(), d = fs::weakly_canonical(folder).string() + "/";
    return f.rfind(d, 0) == 0;
}

// HtmlEscape replaces &, <, > and both kinds of quote. Parentheses, digits and ÿ pass through
// unchanged, and an empty input stays empty.
TEST(BatchPages, HtmlEscapeTurnsEveryMarkupCharacter) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"PARIS (75)", "PARIS (75)"},
                 {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
                 {"L'Haÿ & \"Roses\"", "L&#39;Haÿ &amp; &quot;Roses&quot;"},
                 {"", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(HtmlEscape(c.in), c.out);
    }
}

// The city holds "../", a tag, & and quotes. The page must still land in HORAIRES/web, and every
// one of those characters must be escaped.
TEST(BatchPages, WebPageHoldsTheRunTableEscapedInsideItsFolder) {
    TestFolder home;
    ZmanimContext ctx = DataContext();
    TableOptions o = Paris(1, 3, 2026, 10, 3, 2026);
    o.place.city = "../<b>Paris</b> & 'co'";
    const BatchResult r = WriteWebPage(ctx, o, home.path());
    ASSERT_TRUE(r.error.empty()) << r.error;
    ASSERT_EQ(r.files.size(), 1u);
    // The written path must equal WebPagePath, so other code that computes the name from the city
    // finds the same file.
    EXPECT_EQ(r.files[0], WebPagePath(home.path(), o.place.city));
    // Shows that the leading "../" of the city does not take the file out of the web folder once
    // the paths are made canonical.
    EXPECT_TRUE(Inside(r.files[0], home.path() / "HORAIRES" / "web"));
    EXPECT_EQ(r.files[0].extension(), ".htm");
    EXPECT_NE(r.message.find(r.files[0].string()), std::string::npos);
    const std::string page = Read(r.files[0]);
    EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_EQ(page.find("<b>"), std::string::npos);
    EXPECT_NE(page.find("&lt;b&gt;Paris&lt;/b&gt; &amp; &#39;co&#39;"), std::string::npos);
    // One row per date, the cells of the table builder.
    const TimeTable table = BuildTimeTable(ctx, o);
    ASSERT_EQ(table.rows.size(), 10u);
    EXPECT_EQ(Count(page, "<tr><td class=\"date\">"), 10u);
    // There is one more header cell than there are captions, matching the date cell that opens
    // each row.
    EXPECT_EQ(Count(page, "<th>"), table.captions.size() + 1);
    // Index 4 is the fifth date counted from 1 March, so this row is 5 March.
    const TableRow& row = table.rows[4];
    EXPECT_EQ(row.weekday, 5);  // Thursday 5 March 2026
    std::string expected = "<tr><td class=\"date\">Jeudi 05/03/2026</td>";
    // Rebuilds the expected row from the table's own cells, each trimmed with TrimBlanks and
    // wrapped in td, and requires the closing tr right after it.
    for (const TableTime& t : row.times) expected += "<td>" + TrimBlanks(TableCellText(t)) + "</td>";
    EXPECT_NE(page.find(expected + "</tr>"), std::string::npos) << expected;
}

TEST(BatchPages, PagesOfTheListAndTheWorldIndex) {
    TestFolder home;
    // The list holds a blank line, two cities named Nice, a country with markup and an accented
    // name. Only the three real places produce pages.
    home.Write("villactu.cal",
               "Nice\t\tFrance\t43°42'N\t07°15'E\t1\r\n\r\n"
               "Nice\t\tUSA <x>\t40°00'N\t75°00'W\t-5\r\n"
               "JÉRUSALEM\t\tIsraël\t31°47'N\t35°13'E\t2\r\n");
    ZmanimContext ctx = DataContext();
    const TableOptions o = Paris(1, 1, 2026, 7, 1, 2026);
    const BatchResult list = WriteWebPagesOfList(ctx, o, home.path());
    ASSERT_TRUE(list.error.empty()) << list.error;
    ASSERT_EQ(list.files.size(), 3u);
    // Two cities of one name: the second gets its own file.
    EXPECT_EQ(list.files[0].filename(), "Nice.htm");
    // The duplicate name gets the suffix "_2" instead of overwriting the first page.
    EXPECT_EQ(list.files[1].filename(), "Nice_2.htm");
    EXPECT_EQ(list.files[2].filename(), "JÉRUSALEM.htm");
    // The country of the second Nice is escaped on its own page.
    EXPECT_NE(Read(list.files[1]).find("Pays : USA &lt;x&gt;"), std::string::npos);

    const BatchResult world = WriteWorldIndex(ctx, o, home.path());
    ASSERT_TRUE(world.error.empty()) << world.error;
    // The three city pages come first and the index is the last file.
    ASSERT_EQ(world.files.size(), 4u);
    EXPECT_EQ(world.files.back(), home.path() / "HORAIRES" / "web" / "monde.htm");
    const std::string index = Read(world.files.back());
    EXPECT_NE(index.find("<meta charset=\"utf-8\">"), std::string::npos);
    // The link for the duplicate points at Nice_2.htm while its text stays "Nice".
    EXPECT_NE(index.find("<a href=\"Nice_2.htm\">Nice</a>"), std::string::npos);
    // The href percent-encodes the UTF-8 bytes of É, while the link text keeps the name as
    // written.
    EXPECT_NE(index.find("<a href=\"J%C3%89RUSALEM.htm\">JÉRUSALEM</a>"), std::string::npos);
    EXPECT_NE(index.find("USA &lt;x&gt;"), std::string::npos);
    // By country: France, Israël, USA.
    EXPECT_LT(index.find(">France<"), index.find(">Israël<"));
    EXPECT_LT(index.find(">Israël<"), index.find(">USA &lt;x&gt;<"));

    // A folder without villactu.cal makes both the index and the list pages report an error.
    TestFolder empty;
    EXPECT_FALSE(WriteWorldIndex(ctx, o, empty.path()).error.empty());
    EXPECT_FALSE(WriteWebPagesOfList(ctx, o, empty.path()).error.empty());
}

TEST(BatchPages, BookHasTheNightOf72SeasonalMinutes) {
    TestFolder home;
    ZmanimContext ctx = DataContext();
    TableOptions o = Paris(1, 6, 2026, 5, 6, 2026);
    o.columns.fill(false);
    o.columns[0] = true;  // the book takes every column whatever the switches
    // rt chooses between two opinions and between the "livre_rt_" and "livre_" file names.
    for (const bool rt : {false, true}) {
        SCOPED_TRACE(rt);
        const BatchResult r = WriteBook(ctx, o, home.path(), rt);
        ASSERT_TRUE(r.error.empty()) << r.error;
        EXPECT_FALSE(ctx.options.bookRun);  // the engine's options are back
        ASSERT_EQ(r.files.size(), 1u);
        // The file name uses "PARIS 75" for "PARIS (75)", followed by the year of the run.
        EXPECT_EQ(r.files[0], home.path() / "HORAIRES" /
                                  (std::string(rt ? "livre_rt_" : "livre_") + "PARIS 75_2026.txt"));
        const auto lines = ReadTextLines(r.files[0]);
        ASSERT_TRUE(lines);
        // The lines read back from the file must equal the lines the result returns.
        EXPECT_EQ(*lines, r.lines);
        const TimeTable table = BuildBookTable(ctx, o, rt);
        EXPECT_EQ(table.options.opinion, rt ? "Rav Rottenberg" : "Or Méïr");
        // The book always has 19 captions, whatever columns the window switches on.
        ASSERT_EQ(table.captions.size(), 19u);
        EXPECT_EQ(table.captions[16], "Nuit (72 min. saisonnières)");
        // 1 to 5 June gives 5 rows, so rows[2] is 3 June, the date computed below.
        ASSERT_EQ(table.rows.size(), 5u);
        TableOptions engine = o;
        engine.opinion = table.options.opinion;
        EngineDay day(engine, 3, 6, 2026, true, o.summerWinterDates);  // the book keeps the window's summer choice
        ASSERT_EQ(day.result.outcome, ZmanimOutcome::Computed);
        // The field index is the caption index plus one, because the date field comes first. Field
        // 17 therefore holds caption 16, the 72-minute night, and field 3 holds sunrise (L).
        const auto fields = SplitFields(TableRowLine(table, table.rows[2]), '\t');
        ASSERT_GE(fields.size(), 18u);
        EXPECT_EQ(fields[17], day.Hm(DayTimeKey::N72));
        EXPECT_EQ(fields[3], day.Hm(DayTimeKey::L));
        // The same row line must appear among the lines written to the file.
        EXPECT_NE(std::find(lines->begin(), lines->end(), TableRowLine(table, table.rows[2])), lines->end());
    }
}

TEST(BatchPages, PlatesGiveEveryChabbatOfTheRun) {
    TestFolder home;
    ZmanimContext ctx = DataContext();
    // From Saturday 7 March (its Friday is outside) to Friday 3 April (its Saturday is outside).
    const TableOptions o = Paris(7, 3, 2026, 3, 4, 2026);
    // The Chabbats found are 14, 21 and 28 March. 7 March is left out because its Friday, 6 March,
    // is before the start, and 4 April is after the end.
    const std::vector<PlateRow> rows = PlateRows(ctx, o);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].day, 14);
    EXPECT_EQ(rows[2].day, 28);
    // Summer time from 29 March: the Chabbat of 4 April is an hour later on the clock.
    const std::vector<PlateRow> april = PlateRows(ctx, Paris(3, 4, 2026, 4, 4, 2026));
    ASSERT_EQ(april.size(), 1u);
    // Each case pairs a plate row with its Friday. Entry and Shema come from the Friday's engine
    // times, and the exit (SOR) comes from the Saturday's.
    const struct {
        PlateRow row;
        int friday, month;
    } cases[] = {{rows[0], 13, 3}, {rows[2], 27, 3}, {april[0], 3, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.friday);
        EngineDay eve(o, c.friday, c.month, 2026);
        EngineDay day(o, c.row.day, c.row.month, 2026);
        EXPECT_EQ(c.row.entry, eve.Hm(eve.ctx.times.shabbatEntry));
        EXPECT_EQ(c.row.shema, eve.Hm(DayTimeKey::TSECHEMA));
        EXPECT_EQ(c.row.exit, day.Hm(DayTimeKey::SOR));
    }
    // The two entries are compared as text, and the April entry must be the later clock time.
    EXPECT_GT(april[0].entry, rows[2].entry);

    // With or without the Shema column, the name changes from plaques_ to plaques_ss_chema_. The
    // last line then drops only the shema field, and the line count stays the same.
    const BatchResult with = WritePlates(ctx, o, home.path(), true);
    const BatchResult without = WritePlates(ctx, o, home.path(), false);
    ASSERT_TRUE(with.error.empty() && without.error.empty());
    EXPECT_EQ(with.files[0].filename(), "plaques_PARIS 75_2026.txt");
    EXPECT_EQ(without.files[0].filename(), "plaques_ss_chema_PARIS 75_2026.txt");
    EXPECT_EQ(with.lines.back(), "Chabbat 28/03/2026\t" + rows[2].entry + "\t" + rows[2].shema + "\t" + rows[2].exit);
    EXPECT_EQ(without.lines.back(), "Chabbat 28/03/2026\t" + rows[2].entry + "\t" + rows[2].exit);
    EXPECT_EQ(with.lines.size(), without.lines.size());
    EXPECT_EQ(*ReadTextLines(with.files[0]), with.lines);

    // An empty GMT text makes WritePlates report an error instead of writing plates.
    TableOptions noPlace = o;
    noPlace.place.gmtText.clear();
    EXPECT_FALSE(WritePlates(ctx, noPlace, home.path(), true).error.empty());
}

TEST(BatchPages, HametsListTakesWillefrOrElseVillactu) {
    TestFolder home;
    ZmanimContext ctx = DataContext();
    const TableOptions o = Paris(1, 4, 2024, 30, 4, 2024);
    // Only villactu.cal is present at first, so its two cities make up the list.
    home.Write("villactu.cal", "PARIS (75)\t\tFrance\t48°52'N\t02°20'E\t1\r\nLYON (69)\t\tFrance\t45°44'N\t04°50'E\t1\r\n");
    BatchResult r = WriteHametsList(ctx, o, home.path());
    ASSERT_TRUE(r.error.empty()) << r.error;
    ASSERT_EQ(r.files.size(), 1u);
    // The year folder comes from the run's from-year, 2024.
    EXPECT_EQ(r.files[0], home.path() / "HAMETS" / "2024" / "hamets_liste.txt");
    // Two lines come before the cities; the second is the column header starting with "Ville".
    ASSERT_EQ(r.lines.size(), 4u);
    EXPECT_EQ(r.lines[1].rfind("Ville\tBEDIKAT 'HAMETS", 0), 0u) << r.lines[1];
    const TimeTable paris = BuildHametsTable(ctx, o);
    ASSERT_EQ(paris.rows.size(), 1u);
    // The Paris line must equal the single row BuildHametsTable gives for the same options.
    EXPECT_EQ(r.lines[2], TableRowLine(paris, paris.rows[0]));
    EXPECT_EQ(r.lines[3].rfind("LYON (69)\t", 0), 0u);
    EXPECT_EQ(*ReadTextLines(r.files[0]), r.lines);

    // willefr.cal, when present, is the list; a place that cannot be computed says so.
    home.Write("willefr.cal", "MARSEILLE (13)\t\tFrance\t43°18'N\t05°22'E\t1\r\nNulle part\t\tFrance\tx\ty\t1\r\n");
    r = WriteHametsList(ctx, o, home.path());
    ASSERT_TRUE(r.error.empty()) << r.error;
    ASSERT_EQ(r.lines.size(), 4u);
    EXPECT_EQ(r.lines[2].rfind("MARSEILLE (13)\t", 0), 0u);
    // The latitude "x" and longitude "y" cannot be computed, so the line says so instead of giving
    // times.
    EXPECT_EQ(r.lines[3].rfind("Nulle part\tHoraires non calculés", 0), 0u) << r.lines[3];

    // An increment of 7 is refused with exactly the text of HametsIncrementError(7).
    TableOptions weekly = o;
    weekly.increment = 7;
    EXPECT_EQ(WriteHametsList(ctx, weekly, home.path()).error, HametsIncrementError(7));
}

TEST(BatchPages, FourFilesOfTheCity) {
    TestFolder home;
    ZmanimContext ctx = DataContext();
    const BatchResult r = WriteFourFiles(ctx, Paris(1, 1, 2026, 31, 1, 2026), home.path());
    ASSERT_TRUE(r.error.empty()) << r.error;
    ASSERT_EQ(r.files.size(), 4u);
    // Each of the four files must exist and be named in the result message.
    for (const fs::path& f : r.files) {
        SCOPED_TRACE(f.string());
        EXPECT_TRUE(fs::exists(f));
        EXPECT_NE(r.message.find(f.string()), std::string::npos);
    }
    EXPECT_EQ(r.files[0].extension(), ".htm");
}

}  // namespace
}  // namespace almavor
