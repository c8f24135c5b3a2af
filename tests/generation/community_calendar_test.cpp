/*
 * Tests the run that writes a community's yearly calendar pages and workbook. It covers the
 * refusal when feast lists or years are missing, the filled templates under LEDRA/<year>, the year
 * file and copies, workbook footers and sheets, and the small helpers for shifted longitudes and
 * template filling. Most tests give the run a hand-made year builder in place of the real one.
 * That builder records each year it is asked for under "opinion|longitude|city|year", so a test
 * can check which computation and which day a value on a page came from.
 */
#include "community_calendar.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>

#include "test_folder.h"
#include "config_file.h"
#include "hebrew_calendar.h"
#include "places.h"
#include "program_folder.h"
#include "text_file.h"
#include "text_pad.h"
#include "xlsx_reading.h"

namespace almavor {
namespace {

namespace fs = std::filesystem;
using testing_support::TestFolder;

// Formats a time as h.mm with two-digit minutes: Time(7, 5) gives "7.05".
std::string Time(int hours, int minutes) {
    char b[16];
    std::snprintf(b, sizeof b, "%d.%02d", hours, minutes);
    return b;
}

// A year made by hand: the real dates of the Hebrew year, and times that
// differ by day, opinion and longitude, so that a value found in a page says
// which computation and which day it came from.
CalendarYear HandMadeYear(const YearCalendarOptions& o, std::int32_t h) {
    CalendarYear year;
    year.year = h;
    CalendarState st;
    // Starts the state on day 1 of month 1 of year h, the first day of the year. The loop below
    // walks the days one by one from there.
    HebrewToCivil(st, h, 1, 1);
    // Each opinion shifts every minute by its own offset: 0, 20 or 40. Any name other than the
    // first two, such as "Rav Rottenberg", gets 40.
    const int opinion = o.opinion == "Or Méïr" ? 0 : o.opinion == "Maguen Abraham (pavé)" ? 20 : 40;
    // Adds an offset of 0 to 6 minutes taken from the longitude and city text, so shifted places
    // can give times of their own.
    const int place = static_cast<int>(std::hash<std::string>{}(o.place.longitudeText + o.place.city) % 7);
    const bool leap = IsLeapHebrewYear(st, h);
    // Runs until NextHebrewDay moves into the next year. i counts days from 0, so i is the day's
    // index in year.days.
    for (int i = 0; st.hebrewYear == h; ++i, NextHebrewDay(st)) {
        CalendarDay d;
        d.weekday = st.weekday;
        d.civilDay = st.civilDay;
        d.civilMonth = st.civilMonth;
        d.civilYear = st.civilYear;
        d.hebrewDay = st.hebrewDay;
        d.hebrewMonth = st.hebrewMonth;
        d.hebrewYear = st.hebrewYear;
        d.leapYear = leap;
        d.note = "-------";
        // Each Saturday's reading carries its day index, so a page line can be traced to one exact
        // Chabbat.
        if (d.weekday == 7) d.reading = "Paracha" + std::to_string(i);
        // Days 1, 2 and 10 of month 1 become rest days with feast names. Month 1 is the month the
        // pages print as Tichri.
        if (d.hebrewMonth == 1 && (d.hebrewDay <= 2 || d.hebrewDay == 10)) {
            d.restDay = true;
            d.feastName = d.hebrewDay == 10 ? "Kippour" : "Roch-Hachana";
        }
        // Molad and Levana texts name their month, so a template line shows which month's block it
        // came from.
        if (d.hebrewDay == 29) d.moladText = "Molad " + std::to_string(d.hebrewMonth);
        if (d.hebrewDay == 7) {
            d.levanaText = "DL " + std::to_string(d.hebrewMonth);
            d.dayNote = "Roch-Hodech Tikoun";
        }
        // Fills the 14 time slots. Slot c is at hour 5 + c, with a minute shared by all slots of
        // the day. For example, day i = 3 under "Or Méïr" with a place offset of 2 gives minute 5,
        // so slot 10 is "15.05", stored as 905 minutes.
        for (int c = 0; c < 14; ++c) {
            const int minute = (i + opinion + place) % 60;
            d.times[c] = {Time(5 + c, minute), (5 + c) * 60 + minute};
        }
        // The record is "day\tmonth\topinion". Its first line, "23\t9\tOr Méïr", is what the
        // workbook-copy test expects in cal_exl.txt.
        d.record = std::to_string(d.civilDay) + "\t" + std::to_string(d.civilMonth) + "\t" + o.opinion;
        year.days.push_back(d);
    }
    return year;
}

// The reading or feast a table line names.
std::string TitleOf(const CalendarDay& d) {
    // Uses the reading when there is no feast and the feast when there is no reading or it equals
    // the reading. Otherwise it joins both, so a reading "Haazinou" and a feast "Kippour" give
    // "Haazinou / Kippour".
    const std::string reading = TrimBlanks(d.reading), feast = TrimBlanks(d.feastName);
    return reading.empty() ? feast : feast.empty() || feast == reading ? reading : reading + " / " + feast;
}

// Fixture with a program folder of its own and a builder that records every year the run asks for.
class CommunityCalendar : public ::testing::Test {
protected:
    // Fills the folder from the test data before any run. The builder then stands in for the real
    // one: it makes a hand-made year, stores it, and checks that every call asks for community
    // mode in Hebrew-to-civil order.
    void SetUp() override {
        ASSERT_TRUE(PrepareProgramFolder(home_.path(), ALMAVOR_TEST_DATA));
        build_ = [this](const YearCalendarOptions& o, std::int32_t h) {
            CalendarYear y = HandMadeYear(o, h);
            // A second build with the same key replaces the first, so built_ keeps one year per
            // computation.
            built_[o.opinion + "|" + o.place.longitudeText + "|" + o.place.city + "|" + std::to_string(h)] = y;
            EXPECT_TRUE(o.communityMode);
            EXPECT_EQ(o.direction, CalendarDirection::HebrewToCivil);
            return y;
        };
    }
    // The longitude is given as 2°20E, but the keys the tests look up use 02°20'E. The run is
    // expected to write the place's longitude in that form. Five minutes of arc give the east and
    // west computations at 02°25'E and 02°15'E.
    CalendarRunRequest Request(CalendarKind kind, std::int32_t year, int count = 1) const {
        CalendarRunRequest r;
        r.options.direction = CalendarDirection::HebrewToCivil;
        r.options.kind = kind;
        r.options.firstYear = year;
        r.options.yearCount = count;
        r.options.programFolder = home_.path();
        r.options.place = {"PARIS (75)", "France", "48°52N", "2°20E", "+1"};
        r.eastWestMinutes = 5;
        return r;
    }
    // The second line of the list is expected to show up on the CAL_P_C2 page.
    void WriteFeasts(std::int32_t year) const {
        ASSERT_TRUE(SaveCommunityFeastList(home_.path(), year, {"Fêtes " + std::to_string(year), " F  Roch-Hachana"}));
    }
    // A file that cannot be read gives no lines, so a missing page fails an emptiness check rather
    // than throwing.
    std::vector<std::string> Lines(const fs::path& p) const { return ReadTextLines(p).value_or(std::vector<std::string>{}); }
    // Uses at(), so asking for a computation the run never built throws and fails the test. The
    // defaults pick Paris for 5786.
    const CalendarYear& Built(const std::string& opinion, const std::string& longitude, const std::string& city = "PARIS (75)",
                              std::int32_t year = 5786) {
        return built_.at(opinion + "|" + longitude + "|" + city + "|" + std::to_string(year));
    }

    TestFolder home_;
    CommunityYearBuilder build_;
    std::map<std::string, CalendarYear> built_;
};

// The run needs the feast lists of its year and of the next one. Without both it writes nothing
// and builds nothing.
TEST_F(CommunityCalendar, RefusedWithoutTheFeastListsOfTheYearAndTheNext) {
    const std::string expected =
        "Erreur :\rVeuillez calculer auparavant les fêtes de l'année 5786 et l'année 5787.\r"
        "Pour cela, aller sur le menu \"Fêtes juives\" Choisissez \"Fêtes et Jeûnes\".\r"
        "Choisissez l'année puis cliquez sur le boutton LEDRA en bas à gauche.";
    // Each case gets a fresh folder, so lists saved for one case never reach the next.
    struct Case {
        const char* label;
        std::vector<std::int32_t> lists;
    } cases[] = {{"none", {}}, {"the year only", {5786}}, {"the next year only", {5787}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TestFolder home;
        CalendarRunRequest r = Request(CalendarKind::CommunityTables, 5786);
        r.options.programFolder = home.path();
        for (std::int32_t y : c.lists) ASSERT_TRUE(SaveCommunityFeastList(home.path(), y, {"x"}));
        // Passing build_ means that any year the run built before refusing would show up in
        // built_.
        const CalendarRunResult result = RunCommunityCalendar(r, build_);
        EXPECT_FALSE(result.done);
        EXPECT_EQ(result.error, expected);
        EXPECT_TRUE(result.written.empty());
        EXPECT_FALSE(fs::exists(home.path() / "LEDRA"));
    }
    // A run of two years needs the list of the year after the second.
    WriteFeasts(5786);
    // With lists for 5786 and 5787, a run of 5786 and 5787 still lacks 5788, so the message names
    // 5787 and the year after it.
    WriteFeasts(5787);
    EXPECT_EQ(RunCommunityCalendar(Request(CalendarKind::CommunityTables, 5786, 2), build_).error,
              MissingCommunityFeastsMessage(5787));
    EXPECT_NE(MissingCommunityFeastsMessage(5787).find("l'année 5787 et l'année 5788."), std::string::npos);
    // Years outside the engine's, even with lists that say otherwise.
    for (std::int32_t y : {0, 24999, 25000}) ASSERT_TRUE(SaveCommunityFeastList(home_.path(), y, {"x"}));
    // 0 and 25000 are outside 1 to 24999. 24999 with a count of 2 reaches 25000, so every case is
    // refused on the year range before the lists are looked at.
    for (const auto& [year, count] : {std::pair{0, 1}, std::pair{24999, 2}, std::pair{25000, 1}}) {
        SCOPED_TRACE(year);
        const CalendarRunResult r = RunCommunityCalendar(Request(CalendarKind::CommunityTables, year, count), build_);
        EXPECT_EQ(r.error, "Erreur :\rLes années du calendrier de la communauté vont de 1 à 24999.");
    }
    // None of the refusals above built a year.
    EXPECT_TRUE(built_.empty());
}

TEST_F(CommunityCalendar, TablesOf5786FillEveryTemplateWithTheTimesOfEachComputation) {
    WriteFeasts(5786);
    WriteFeasts(5787);
    const CalendarRunResult result = RunCommunityCalendar(Request(CalendarKind::CommunityTables, 5786), build_);
    ASSERT_TRUE(result.done) << result.error;
    for (const std::string& m : result.memoLines) EXPECT_EQ(m.find("Repère"), std::string::npos) << m;

    // Ten computations: Greenwich, and the three opinions at the place and
    // 5' of arc east and west of it; each also for the eve of Roch-Hachana.
    EXPECT_EQ(built_.size(), 20u);
    // There are twenty builds: each of the ten computations for 5786 and again for 5785, whose
    // last day gives the eve of Roch-Hachana.
    EXPECT_TRUE(built_.count("Or Méïr|00°00'E|Greenwich|5786"));
    EXPECT_TRUE(built_.count("Rav Rottenberg|02°25'E|PARIS (75)|5786"));
    EXPECT_TRUE(built_.count("Rav Rottenberg|02°15'E|PARIS (75)|5786"));
    EXPECT_TRUE(built_.count("Maguen Abraham (pavé)|02°20'E|PARIS (75)|5785"));

    const fs::path out = home_.path() / "LEDRA" / "5786";
    const std::vector<std::string> names = CommunityTemplateNames();
    // Every one of the 24 templates must have an output file with no marker left.
    ASSERT_EQ(names.size(), 24u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const auto lines = Lines(out / name);
        ASSERT_FALSE(lines.empty());
        EXPECT_TRUE(MarkersLeft(lines).empty()) << MarkersLeft(lines).front();
        // rfind('#', 0) == 0 means the line starts with '#', so no template comment may reach a
        // page.
        for (const std::string& l : lines) EXPECT_NE(l.rfind('#', 0), 0u) << l;  // comments left out
    }

    // The first Chabbat after Roch-Hachana 5786 (Tuesday 23 September 2025):
    // Chabbat 27 September, entry on Friday 26, exit on Saturday.
    const CalendarYear& paris = Built("Or Méïr", "02°20'E");
    // days[0] is Tuesday 1 Tichri, so the first Saturday is index 4 and shabbat - 1 is its Friday.
    std::size_t shabbat = 0;
    while (paris.days[shabbat].weekday != 7) ++shabbat;
    const CalendarDay& s = paris.days[shabbat];
    ASSERT_EQ(s.civilDay, 27);
    ASSERT_EQ(s.civilMonth, 9);
    // Entry is slot 10 of the Friday and exit is slot 13 of the Saturday. Both are hand-made, so a
    // wrong day or slot would give a different string.
    const std::string entry = paris.days[shabbat - 1].times[10].text, exit = s.times[13].text;
    // A table line is date, weekday, Hebrew date, title, entry and exit, separated by tabs.
    const std::string expected = "27/09/2025\tChabbat\t5 Tichri 5786\t" + s.reading + "\t" + entry + "\t" + exit;
    const auto page = Lines(out / "CAL_P_C0.txt");
    EXPECT_NE(std::find(page.begin(), page.end(), expected), page.end()) << expected;
    EXPECT_NE(std::find(page.begin(), page.end(), "Année 5786 (2025 / 2026)"), page.end());
    // Roch-Hachana is lit on the last evening of the year before.
    const std::string roshHashana = "23/09/2025\tMardi\t1 Tichri 5786\tRoch-Hachana\t" +
                                    Built("Or Méïr", "02°20'E", "PARIS (75)", 5785).days.back().times[10].text + "\t" +
                                    paris.days[0].times[13].text;
    // The entry comes from the last day of the 5785 computation, which is why that year is built
    // too.
    EXPECT_NE(std::find(page.begin(), page.end(), roshHashana), page.end()) << roshHashana;
    // Kippour, a feast day off, has its line too.
    EXPECT_NE(std::find_if(page.begin(), page.end(), [](const std::string& l) { return l.find("\tKippour\t") != std::string::npos; }),
              page.end());

    // The comparison page takes its columns from the named computations.
    const auto compare = Lines(out / "CAL_M_E4.txt");
    // Columns are the Rav Rottenberg exit at the place, then 5' east, then 5' west. Each opinion's
    // offset differs, so the times show which computation fed each column.
    const std::string rr = "27/09/2025\tChabbat\t" + s.reading + "\t" + Built("Rav Rottenberg", "02°20'E").days[shabbat].times[13].text +
                           "\t" + Built("Rav Rottenberg", "02°25'E").days[shabbat].times[13].text + "\t" +
                           Built("Rav Rottenberg", "02°15'E").days[shabbat].times[13].text;
    EXPECT_NE(std::find(compare.begin(), compare.end(), rr), compare.end()) << rr;

    // The Greenwich page is the reference place's own computation.
    const auto greenwich = Lines(out / "CAL_GrE1.txt");
    // Day 0 of the Greenwich computation, whose first time slot must follow the date columns of
    // its first line.
    const CalendarDay& g = Built("Or Méïr", "00°00'E", "Greenwich").days[0];
    EXPECT_NE(std::find_if(greenwich.begin(), greenwich.end(),
                           [&](const std::string& l) { return l.rfind("23/09/2025\tMardi\t1 Tichri 5786\t" + g.times[0].text, 0) == 0; }),
              greenwich.end());

    // The time tables leave the calendar's month headings out.
    for (const std::string& l : page) EXPECT_EQ(l.find("====="), std::string::npos) << l;
}

// With the year calendar builder itself.
TEST_F(CommunityCalendar, TablesOf5786TakeTheBuildersChabbatTimes) {
    WriteFeasts(5786);
    WriteFeasts(5787);
    const CalendarRunRequest request = Request(CalendarKind::CommunityTables, 5786);
    // No builder is passed, so the run uses its own year builder.
    const CalendarRunResult result = RunCommunityCalendar(request);
    ASSERT_TRUE(result.done) << result.error;
    const fs::path out = home_.path() / "LEDRA" / "5786";
    for (const std::string& name : CommunityTemplateNames()) {
        SCOPED_TRACE(name);
        const auto lines = Lines(out / name);
        // Every filled template must come out with more than 40 lines.
        EXPECT_GT(lines.size(), 40u);
        EXPECT_TRUE(MarkersLeft(lines).empty());
    }

    // The year of Paris under "Or Méïr" with the community rounding, as the
    // builder gives it.
    YearCalendarOptions o;
    o.direction = CalendarDirection::HebrewToCivil;
    o.kind = CalendarKind::CommunityTables;
    o.firstYear = 5786;
    o.firstMonth = 1;
    o.lastMonth = 13;
    o.communityMode = true;
    o.opinion = "Or Méïr";
    o.place = {"PARIS (75)", "France", "48°52'N", "02°20'E", "+1"};
    o.programFolder = home_.path();
    // Builds the same Paris year the run uses, to compare its Chabbat times with the page.
    const CalendarYear year = BuildCalendarYear(o, 5786);
    struct Case {
        int day, month;
        const char* hebrew;
    } cases[] = {{27, 9, "5 Tichri 5786"}, {20, 12, "30 Kislev 5786"}, {13, 6, "28 Sivan 5786"}};
    const auto page = Lines(out / "CAL_P_C0.txt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hebrew);
        // The search starts at 1 so that index i - 1, the Friday, always exists.
        std::size_t i = 1;
        while (i < year.days.size() && !(year.days[i].civilDay == c.day && year.days[i].civilMonth == c.month)) ++i;
        ASSERT_LT(i, year.days.size());
        const CalendarDay& shabbat = year.days[i];
        ASSERT_EQ(shabbat.weekday, 7);
        // Texts are trimmed because the builder's time texts may carry padding.
        const std::string entry = TrimBlanks(year.days[i - 1].times[10].text), exit = TrimBlanks(shabbat.times[13].text);
        // Times of an evening, h.mm.
        ASSERT_EQ(entry.size(), 5u);
        ASSERT_EQ(exit.size(), 5u);
        // Both times are five characters in h.mm, so comparing the strings orders them by time.
        EXPECT_LT(entry, exit);
        // Zero-pads day and month: 6 June becomes "13/06" style and 9 becomes "09", matching the
        // page's dd/mm/yyyy dates.
        const std::string prefix = std::string(c.day < 10 ? "0" : "") + std::to_string(c.day) + "/" +
                                   (c.month < 10 ? "0" : "") + std::to_string(c.month) + "/" +
                                   std::to_string(shabbat.civilYear) + "\tChabbat\t" + c.hebrew + "\t";
        const auto line = std::find_if(page.begin(), page.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
        ASSERT_NE(line, page.end()) << prefix;
        // The last 11 characters are the two five-character times and the tab between them.
        EXPECT_EQ(line->substr(line->size() - 11), entry + "\t" + exit) << *line;
    }
    // Roch-Hachana begins on the evening of 29 Eloul 5785, in the year before.
    YearCalendarOptions eloul = o;
    // Builds only month 13 of 5785, whose last day is the eve of 1 Tichri 5786.
    eloul.firstYear = 5785;
    eloul.firstMonth = eloul.lastMonth = 13;
    const CalendarYear before = BuildCalendarYear(eloul, 5785);
    ASSERT_FALSE(before.days.empty());
    // The day before Tuesday 23 September 2025.
    ASSERT_EQ(before.days.back().civilDay, 22);
    const std::string eve = TrimBlanks(before.days.back().times[10].text);
    ASSERT_EQ(eve.size(), 5u);
    const std::string roshHashana = "23/09/2025\tMardi\t1 Tichri 5786\t";
    const auto first = std::find_if(page.begin(), page.end(), [&](const std::string& l) { return l.rfind(roshHashana, 0) == 0; });
    ASSERT_NE(first, page.end());
    // The page's first line joins the title of 1 Tichri with the eve from 5785 and the exit of 1
    // Tichri.
    EXPECT_EQ(*first, roshHashana + TitleOf(year.days[0]) + "\t" + eve + "\t" + TrimBlanks(year.days[0].times[13].text));
}

TEST_F(CommunityCalendar, CalendarOf5786HasItsMonthsAndTheFeastList) {
    WriteFeasts(5786);
    WriteFeasts(5787);
    const CalendarRunResult result = RunCommunityCalendar(Request(CalendarKind::CommunityCalendar, 5786), build_);
    ASSERT_TRUE(result.done) << result.error;
    const fs::path out = home_.path() / "LEDRA" / "5786";
    // CAL_P_C1 is the month calendar, which has month headings, unlike the time tables.
    const auto page = Lines(out / "CAL_P_C1.txt");
    // 5786 is a common year: twelve month headings, one Adar.
    int months = 0;
    // Counts the lines that start with "===== ".
    for (const std::string& l : page) months += l.rfind("===== ", 0) == 0;
    EXPECT_EQ(months, 12);
    EXPECT_NE(std::find(page.begin(), page.end(), "===== Adar 5786 ====="), page.end());
    const auto molad = Lines(out / "CAL_P_C2.txt");
    // The feast list saved by WriteFeasts is copied onto this page as it is.
    EXPECT_NE(std::find(molad.begin(), molad.end(), " F  Roch-Hachana"), molad.end());
    for (const std::string& name : CommunityTemplateNames()) EXPECT_TRUE(MarkersLeft(Lines(out / name)).empty()) << name;
}

TEST_F(CommunityCalendar, YearFileCopiesAndWorkbook) {
    WriteFeasts(5786);
    WriteFeasts(5787);
    // A molad copy the almanac wrote already is kept as it is.
    ASSERT_TRUE(WriteTextLines(home_.path() / "fetes_ledra" / "b_molad_ledra_5786", {"Moladot de l'almanach"}));
    // The molad copy for 5786 already exists, so the run must not overwrite it.
    const CalendarRunResult result = RunCommunityCalendar(Request(CalendarKind::CommunityTables, 5786), build_);
    ASSERT_TRUE(result.done) << result.error;

    // The year file holds the year, the kind of calendar and a count.
    EXPECT_EQ(Lines(home_.path() / "annee_h_ledra"),
              (std::vector<std::string>{"5786", "Calendrier de la communauté", "1"}));
    EXPECT_EQ(ReadWorkingYear(home_.path(), "annee_h_ledra"), 5786);

    // The copies the layouts read, made in the program, whole before the
    // workbook is handed over.
    const auto dayData = Lines(home_.path() / "cal_exl.txt");
    // One line per day of the Paris "Or Méïr" year, from each day's record.
    ASSERT_EQ(dayData.size(), Built("Or Méïr", "02°20'E").days.size());
    EXPECT_EQ(dayData.front(), "23\t9\tOr Méïr");
    EXPECT_EQ(Lines(home_.path() / "tableau_ledra.txt"), dayData);
    // Copied from the existing almanac file rather than recomputed.
    EXPECT_EQ(Lines(home_.path() / "b_molad_ledra.txt"), (std::vector<std::string>{"Moladot de l'almanach"}));
    // The Birkat Halévana copy was missing: the almanac made it for France.
    const auto levana = Lines(home_.path() / "fetes_ledra" / "b_levana_ledra_5786");
    // That file did not exist before the run, so the run wrote it.
    ASSERT_FALSE(levana.empty());
    bool france = false;
    for (const std::string& l : levana) france = france || l.find("Année 5786 ( >>> pour la FRANCE <<< )") != std::string::npos;
    EXPECT_TRUE(france);
    EXPECT_EQ(Lines(home_.path() / "b_levana_ledra.txt"), levana);
    // Only the workbook is handed over to be opened.
    ASSERT_EQ(result.toOpen, (std::vector<fs::path>{home_.path() / "tab2_ref_ledra.xlsx"}));
    // Each of these files must be listed among the files the run wrote.
    for (const char* name : {"annee_h_ledra", "cal_exl.txt", "tableau_ledra.txt", "b_molad_ledra.txt",
                             "b_levana_ledra.txt", "tab2_ref_ledra.xlsx"})
        EXPECT_NE(std::find(result.written.begin(), result.written.end(), home_.path() / name), result.written.end())
            << name;

    // A second run keeps the almanac's copies and rewrites the rest.
    EXPECT_TRUE(RunCommunityCalendar(Request(CalendarKind::CommunityCalendar, 5786), build_).done);
    // The almanac's copy survives a second run of another kind.
    EXPECT_EQ(Lines(home_.path() / "b_molad_ledra.txt"), (std::vector<std::string>{"Moladot de l'almanach"}));
}

TEST_F(CommunityCalendar, MoladCopyMadeByTheAlmanacWhenMissing) {
    WriteFeasts(5786);
    WriteFeasts(5787);
    // No molad copy was written beforehand, so the run makes one and copies it.
    ASSERT_TRUE(RunCommunityCalendar(Request(CalendarKind::CommunityTables, 5786), build_).done);
    const auto molad = Lines(home_.path() / "fetes_ledra" / "b_molad_ledra_5786");
    ASSERT_FALSE(molad.empty());
    EXPECT_EQ(Lines(home_.path() / "b_molad_ledra.txt"), molad);
}

// The community's title and place reach the footers of the workbook: their
// ampersands stay text, never picture codes of the page footer.
TEST_F(CommunityCalendar, AmpersandsOfTheTitleStayTextInTheFooters) {
    WriteFeasts(5786);
    WriteFeasts(5787);
    // Sets the community title in the community config file that the run reads for the footer.
    ASSERT_TRUE(WriteConfigValue(home_.path() / kCommunityConfigFile, "Titre_ledra", "Communauté B&G"));
    CalendarRunRequest request = Request(CalendarKind::CommunityTables, 5786);
    // In a page footer, & starts a code such as &[Picture]. The city tests that such text stays
    // literal.
    request.options.place.city = "A&[Picture]";
    const CalendarRunResult result = RunCommunityCalendar(request, build_);
    ASSERT_TRUE(result.done) << result.error;
    const std::string sheet = testing::ZipPart(home_.path() / kCommunityWorkbook, "xl/worksheets/sheet1.xml");
    // Expects the ampersand doubled, escaped in the XML as &amp;&amp;, with U+2060 after it before
    // "G".
    EXPECT_NE(sheet.find("Communauté B&amp;&amp;\u2060G"), std::string::npos);
}

TEST_F(CommunityCalendar, WorkbookReadBackByLibreOffice) {
    WriteFeasts(5786);
    WriteFeasts(5787);
    // Uses the real builder, since the sheet's times are compared with BuildCalendarYear below.
    const CalendarRunResult result = RunCommunityCalendar(Request(CalendarKind::CommunityTables, 5786));
    ASSERT_TRUE(result.done) << result.error;
    const fs::path book = home_.path() / "tab2_ref_ledra.xlsx";
    const std::string parts = testing::ZipListing(book);
    // Six sheets are expected, one per computation, and no seventh.
    EXPECT_NE(parts.find("xl/worksheets/sheet6.xml"), std::string::npos);  // one sheet per computation
    EXPECT_EQ(parts.find("xl/worksheets/sheet7.xml"), std::string::npos);
    const fs::path csv = home_.path() / "csv";
    // Converts every sheet to CSV so the cells can be read as text.
    ASSERT_TRUE(testing::ConvertSheetsToCsv(book, csv));
    const testing::CsvRows rows = testing::SheetCsv(book, csv, "Greenwich 5786");
    const auto* first = testing::RowStartingWith(rows, "23/09/2025");
    ASSERT_NE(first, nullptr);
    // Times start at column 4, so slot 13 is column 17 and a row needs at least 18 cells.
    ASSERT_GE(first->size(), 18u);
    EXPECT_EQ((*first)[1], "Mardi");
    EXPECT_EQ((*first)[2], "1 Tichri");
    // The exit of the second day of Roch-Hachana at Greenwich, as the builder
    // gives it, shown as h:mm.
    YearCalendarOptions o;
    o.direction = CalendarDirection::HebrewToCivil;
    o.kind = CalendarKind::CommunityTables;
    o.firstMonth = 1;
    o.lastMonth = 13;
    o.communityMode = true;
    // Greenwich with no opinion set, at offset "0".
    o.place = {"Greenwich", "Angleterre", "51°28'N", "00°00'E", "0"};
    o.programFolder = home_.path();
    std::string exit = TrimBlanks(BuildCalendarYear(o, 5786).days.at(0).times[13].text);
    ASSERT_EQ(exit.size(), 5u);
    // The sheet shows times as h:mm, so the builder's h.mm is rewritten to compare.
    exit[exit.find('.')] = ':';
    EXPECT_EQ((*first)[4 + 13], exit);
}

// Shifting keeps the input's shape (leading zeros, apostrophe, hemisphere letter). Going 5' east
// from 00°03'E crosses to the west, written with O. East is the minus side for W, so 73°59'W + 5
// gives 73°54'W. Crossing 180°, an unknown letter or empty text gives nullopt.
TEST(CommunityCalendarParts, LongitudesEastAndWest) {
    struct Case {
        const char* text;
        int minutes;
        std::optional<std::string> expected;
    } cases[] = {
        {"02°20'E", 5, "02°25'E"},  {"2°20E", -5, "2°15E"},  {"00°03'E", -5, "00°02'O"},
        {"73°59'W", 5, "73°54'W"},  {"00°00'E", 0, "00°00'E"}, {"179°58'E", 5, std::nullopt},
        {"2°20X", 5, std::nullopt}, {"", 3, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ShiftedLongitudeText(c.text, c.minutes), c.expected);
    }
    // Paris gets a default of 5 minutes of arc and Lyon gets 3.
    EXPECT_EQ(DefaultEastWestMinutes("PARIS (75)"), 5);
    EXPECT_EQ(DefaultEastWestMinutes("LYON (69)"), 3);
}

TEST(CommunityCalendarParts, TemplateBlocksSectionsAndUnknownMarkers) {
    YearCalendarOptions o;
    o.opinion = "Or Méïr";
    CommunityYearData data;
    data.hebrewYear = 5786;
    data.kind = CalendarKind::CommunityTables;
    data.title = "Titre";
    // Builds the variants of the place with 3 minutes of arc and a hand-made year for each, in the
    // same order.
    data.variants = CommunityVariants({"PARIS (75)", "France", "48°52'N", "02°20'E", "+1"}, 3);
    for (const CommunityVariant& v : data.variants) {
        o.opinion = v.opinion;
        o.place = v.place;
        data.years.push_back(HandMadeYear(o, 5786));
    }
    // Expects "#" lines dropped and the [calendrier] section left out for a tables kind, while
    // [tables] and [commun] are kept. A {MOIS} block repeats for each month, and a {MOLADOT} block
    // repeats for each day with a molad or Levana text.
    const std::vector<std::string> tpl{
        "# a comment",    "{TITRE} {ANNEE}/{ANNEE_SUIVANTE} {LIEU}", "[calendrier]", "calendar only", "[tables]",
        "{MOIS}",         "M {NOM_MOIS}",                             "{MOLADOT}",    "{DATE_HEB} {MOLAD}{LEVANA} [{NOTE}]",
        "{/MOLADOT}",     "{/MOIS}",                                  "[commun]",     "{INCONNU} {XX:SORTIE}",
    };
    // The file name picks the variant whose year and place fill {LIEU}.
    const auto out = FillCommunityTemplate(tpl, TemplateVariant("CAL_M_W2.txt"), data);
    ASSERT_GE(out.size(), 3u);
    // {ANNEE_SUIVANTE} is the year plus one, and {LIEU} names the variant.
    EXPECT_EQ(out[0], "Titre 5786/5787 Maguen Abraham ouest");
    EXPECT_EQ(out[1], "M Tichri 5786");
    // Notes without their fill of dashes and stars.
    EXPECT_EQ(out[2], "7 Tichri 5786 DL 1 [Roch-Hodech Tikoun]");
    // Day 29 has no day note, only the dash fill, so its brackets stay empty.
    EXPECT_EQ(out[3], "29 Tichri 5786 Molad 1 []");
    // Hechvan comes right after, so only days 7 and 29 of Tichri gave block lines.
    EXPECT_EQ(out[4], "M Hechvan 5786");
    // The line of the calendar section is absent from a tables fill.
    EXPECT_EQ(std::count(out.begin(), out.end(), "calendar only"), 0);
    // Unknown markers stay, so that a mistyped template shows.
    const std::string last = out.back();
    // The last line is unchanged, because neither marker is known.
    EXPECT_EQ(last, "{INCONNU} {XX:SORTIE}");
    EXPECT_EQ(MarkersLeft({last}), (std::vector<std::string>{"{INCONNU}", "{XX:SORTIE}"}));
    // File names map to variant codes: Greenwich, an opinion with a side, or an opinion at the
    // place.
    EXPECT_EQ(TemplateVariant("CAL_GrE0.txt"), "GR");
    EXPECT_EQ(TemplateVariant("CAL_P_E1.txt"), "OM_E");
    EXPECT_EQ(TemplateVariant("CAL_M_C0.txt"), "MA_C");
}

}  // namespace
}  // namespace almavor
