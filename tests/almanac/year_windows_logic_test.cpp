// The year-type, Omer and Chemita/Yovel texts and the moon animation,
// against the calendar reckoned independently and the rules of each window.
#include <gtest/gtest.h>

#include <set>

#include "test_folder.h"
#include "hebrew_calendar.h"
#include "reckoning.h"
#include "year_windows_logic.h"

namespace almavor {
namespace {

using testing_support::TestFolder;

// Fixes the state at civil 14 December 2026, so each test starts from the same day whatever the
// clock says; the builders below take this state as input.
CalendarState TodayState() {
    CalendarState st;
    CivilToHebrew(st, 2026, 12, 14);
    return st;
}

// 5785 has 355 days. As in reckoning::MonthLength, 355 % 10 == 5 gives 'Hechvan 30 days, and since
// the remainder is not 3 Kislev keeps 30, which is the "complete" year the test name refers to.
TEST(YearTypeReportTest, Year5785IsCompleteFromThursdayToSunday) {
    CalendarState st = TodayState();
    // A copy taken before the call, so the checks below can prove the report builder leaves the
    // year and civil day of the state it is given unchanged.
    const CalendarState before = st;
    const YearTypeReport r = BuildYearTypeReport(st, 5785, 2025);
    EXPECT_EQ(st.hebrewYear, before.hebrewYear);
    EXPECT_EQ(st.civilDay, before.civilDay);
    // The report has a fixed layout of 17 lines, and the checks below address them by index, so
    // any added or removed line shifts every later index.
    ASSERT_EQ(r.lines.size(), 17u);
    EXPECT_EQ(r.lines[5], "    L'Année 5785 est du type HA CHA A :");
    EXPECT_EQ(r.lines[6], "\t  Une année commune : 12 mois ===> 355 jours");
    EXPECT_EQ(r.lines[7], "\t  Roch-Hachana est un Jeudi");
    EXPECT_EQ(r.lines[8], "\t  Pessa'h est un Dimanche");
    EXPECT_EQ(r.lines[9], "\t  'Hechvan comporte 30 jours et Kislev 30");
    // The keyed labels are compared as raw strings, before any conversion to Hebrew script. The
    // common-year value here is the same one the next test expects for every non-leap year.
    EXPECT_EQ(r.label3Keyed, "hfwcp");
    EXPECT_EQ(r.label2Keyed, "ach");
    EXPECT_EQ(r.label4, "(5785 est une année commune)");
    // The report is built for civil year 2025, and the label also names the civil year before it,
    // which the Hebrew year 5785 overlaps.
    EXPECT_EQ(r.label5, "L'année 5785 Correspond à 2024 / 2025 du calendrier civil.");
    // The heading: the ruler ends with the blessing letters, the closing one with "=====".
    EXPECT_EQ(r.lines[0].substr(r.lines[0].size() - 5), "B\"H==");
    EXPECT_EQ(r.lines[3].substr(r.lines[3].size() - 5), "=====");
    // The ruler and the closing line must have the same width, so the heading box stays square
    // whatever the years printed inside it.
    EXPECT_EQ(r.lines[0].size(), r.lines[3].size());
    EXPECT_EQ(r.lines[2], "    Année hébraïque : 5785    Année civile : 2025");
}

// Samples every 37th year from 1 to 24976 (676 years) and checks each year length against
// reckoning::YearLength and the six lengths a Hebrew year can take. The keyed label must depend
// only on whether the year is leap.
TEST(YearTypeReportTest, DaysAgreeWithIndependentReckoning) {
    CalendarState st = TodayState();
    const std::set<int> allowed{353, 354, 355, 383, 384, 385};
    for (std::int32_t h = 1; h <= 25000; h += 37) {
        SCOPED_TRACE(h);
        // One state is reused across all iterations, which relies on the builder not changing it
        // (checked in the first test). The civil year comes from YearTypeCivilYear, so that
        // mapping is exercised for every sampled year.
        const YearTypeReport r = BuildYearTypeReport(st, h, YearTypeCivilYear(h));
        EXPECT_EQ(r.days, reckoning::YearLength(h));
        EXPECT_TRUE(allowed.count(r.days));
        EXPECT_EQ(r.label3Keyed, reckoning::Leap(h) ? "trbwum" : "hfwcp");
    }
}

// The expected lines fit counting in sevens from year 1: 19 = 2 × 7 + 5 gives the 5th year of the
// 3rd Chemita cycle, and 20 the 6th. Year 20 opens the second lunar cycle but is still in the
// first solar one. The ordinal is "1re" for 1 and "e" otherwise, and single-digit ordinals get an
// extra space.
TEST(YearTypeReportTest, CycleLinesCountFromOne) {
    CalendarState st = TodayState();
    struct Case {
        std::int32_t year;
        std::string lunar, solar, chemita;
    } cases[] = {
        {1, "    C'est la 1re année du 1e cycle lunaire", "          la 1re année du 1e cycle solaire",
         "          la 1re année du 1e cycle de chemita"},
        {19, "    C'est la 19e année du 1e cycle lunaire", "          la 19e année du 1e cycle solaire",
         "          la 5e  année du 3e cycle de chemita"},
        {20, "    C'est la 1re année du 2e cycle lunaire", "          la 20e année du 1e cycle solaire",
         "          la 6e  année du 3e cycle de chemita"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        const YearTypeReport r = BuildYearTypeReport(st, c.year, YearTypeCivilYear(c.year));
        EXPECT_EQ(r.lines[11], c.lunar);
        EXPECT_EQ(r.lines[12], c.solar);
        EXPECT_EQ(r.lines[13], c.chemita);
        EXPECT_NE(r.lines[14].find("année de la série n° "), std::string::npos);
    }
    // The year 3761 reads -1 / 1 (no civil year 0).
    EXPECT_EQ(BuildYearTypeReport(st, 3761, 1).label5, "L'année 3761 Correspond à -1 / 1 du calendrier civil.");
    // For civil 2026 the Hebrew year changes between civil months 8 and 9. 5787 begins in
    // September 2026.
    EXPECT_EQ(YearTypeTodayYear(2026, 8), 5786);
    EXPECT_EQ(YearTypeTodayYear(2026, 9), 5787);
}

// The first line mentions the title but does not start with the key, so it must not match. The
// entry ends before the "_" separator and the next "@" title. An unknown key yields an empty
// result rather than an empty list.
TEST(GlossaryEntryTest, EntryUpToTheNextTitle) {
    const std::vector<std::string> file{"« Type de l'année ».", "@Type de l'année@\tLe siman", "ligne 1", "ligne 2",
                                        "_", "@Autre@\tx", "autre"};
    const auto entry = GlossaryEntryLines(file, "@Type de l'ann");
    ASSERT_TRUE(entry);
    // The expected vector pins the exact heading produced from the title line and the blank line
    // that follows it, ahead of the body lines.
    EXPECT_EQ(*entry, (std::vector<std::string>{"Type de l'an", "", "ligne 1", "ligne 2"}));
    EXPECT_FALSE(GlossaryEntryLines(file, "@Absent@"));
}

// ---- Omer ----

TEST(OmerGridTest, RowsZero49And50) {
    CalendarState st = TodayState();
    // Reads the copy of the data file shipped with the tests; it must give exactly 50 day entries
    // and no message.
    const OmerFile file = ReadOmerFile(ALMAVOR_TEST_DATA);
    ASSERT_TRUE(file.message.empty()) << file.message;
    ASSERT_EQ(file.days.size(), 50u);
    // 2025: 15 Nissan is Sunday 13 April, and 49 days later is Sunday 1 June (13 + 49 = 62, minus
    // April's 30 gives May 32, which is 1 June). 2022: the first row is Saturday 16 April, and 16
    // April + 49 is 4 June.
    struct Case {
        std::int32_t civilYear;
        std::string row0Weekday, row0Date, row49Weekday, row49Date, row50Date;
    } cases[] = {
        // 15 Nissan 5785 is Sunday 13 April 2025.
        {2025, "Dimanche ", "13 Avril 2025", "Dimanche ", "1  Juin  2025", "2  Juin  2025"},
        // 16 Nissan 5782 is a Sunday: the Pessa'h row shows Chabbat.
        {2022, "Chabbat  ", "16 Avril 2022", "Chabbat  ", "4  Juin  2022", "5  Juin  2022"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.civilYear);
        const OmerGrid g = BuildOmerGrid(st, c.civilYear, file.days);
        // 51 rows: row 0 is Pessa'h, rows 1 to 49 are the Omer days, and row 50 is Chavouot.
        ASSERT_EQ(g.rows.size(), 51u);
        EXPECT_EQ(g.rows[0].weekday, c.row0Weekday);
        EXPECT_EQ(g.rows[0].civilDate, c.row0Date);
        EXPECT_EQ(g.rows[0].omer, "PESSAH");
        EXPECT_TRUE(g.rows[0].hebrewKeyed);
        EXPECT_EQ(g.rows[49].weekday, c.row49Weekday);
        EXPECT_EQ(g.rows[49].civilDate, c.row49Date);
        EXPECT_EQ(g.rows[49].omer, "49");
        // Day 49 counted from 16 Nissan: 15 days finish Nissan, Iyar's 29 bring the count to 44,
        // and five days of Sivan reach 49, which is 5 Sivan.
        EXPECT_EQ(g.rows[49].hebrew1, "5 Sivan");
        EXPECT_EQ(g.rows[49].hebrew2, "7 semaines");
        EXPECT_EQ(g.rows[50].civilDate, c.row50Date);
        EXPECT_EQ(g.rows[50].omer, "CHAVOUOT");
        // The fifty days follow each other: the weekday turns by one.
        for (int i = 1; i <= 50; ++i) EXPECT_EQ(g.rows[i].omer == "CHAVOUOT" ? 50 : std::stoi(g.rows[i].omer), i);
        // 52 saved lines: one header line and then the 51 rows.
        const auto lines = OmerSaveLines(g);
        ASSERT_EQ(lines.size(), 52u);
        EXPECT_EQ(lines[0], "Dates civiles          Compte du Omer");
        EXPECT_EQ(lines[51].substr(lines[51].size() - 8), "CHAVOUOT");
    }
    EXPECT_EQ(OmerYearLabel(5785, 2025), "5785 correspond aux années civiles 2024 / 2025");
    EXPECT_EQ(OmerSaveName(2025), "OMER_2025.txt");
    // The printed page has 11 heading lines, so row 0 is at index 11 and the first Omer day is at
    // index 12.
    const auto print = OmerPrintLines(BuildOmerGrid(st, 2025, file.days));
    EXPECT_EQ(print[11], "        Dimanche    13 Avril 2025  --->  PESSAH");
    EXPECT_EQ(print[12], "        Lundi       14 Avril 2025  --->  1   jour du Omer");
}

// With no data file, the result holds no days and carries the missing-file message.
TEST(OmerFileTest, ShortOrMissingFileGivesAMessage) {
    TestFolder folder;
    OmerFile missing = ReadOmerFile(folder.path());
    EXPECT_TRUE(missing.days.empty());
    EXPECT_EQ(missing.message, OmerFileMissingMessage());

    // The third line has only two tab fields, so the whole file is rejected with no days kept. The
    // count in the message, 2, equals the number of three-field lines read, here and in the window
    // test. Lines end with CR LF here and with LF below.
    folder.Write("S_OMER.DTA", "1\ta\tb\r\n2\tc\td\r\n3\tonly two fields\r\n");
    OmerFile shortFile = ReadOmerFile(folder.path());
    EXPECT_TRUE(shortFile.days.empty());
    EXPECT_EQ(shortFile.message, OmerFileShortMessage(2));

    std::string full;
    for (int i = 1; i <= 50; ++i) full += std::to_string(i) + "\tx\tun texte bien plus long que vingt\n";
    folder.Write("S_OMER.DTA", full);
    OmerFile whole = ReadOmerFile(folder.path());
    EXPECT_TRUE(whole.message.empty());
    ASSERT_EQ(whole.days.size(), 50u);
    // The third field is cut to 20 characters: "un texte bien plus l" is exactly 20.
    EXPECT_EQ(whole.days[0].third, "un texte bien plus l");

    // The grid still builds without texts.
    CalendarState st = TodayState();
    // The grid does not depend on the texts: an empty list still gives 51 rows.
    EXPECT_EQ(BuildOmerGrid(st, 2025, {}).rows.size(), 51u);
}

// ---- Chemita / Yovel ----

TEST(SabbaticalMarkTest, MarksUnderBothOpinions) {
    // Under Rabbi Yehouda the cases repeat every 49 years: Yovel falls at 50, 99 and 148, and
    // Chemita at each multiple of 7 (56, 98, and 5782 = 7 × 826). Under the Hakhamim they repeat
    // every 50: Yovel falls at 50, 100 and 150, and Chemita seven years into each fifty (57, 99).
    struct Case {
        std::int64_t year;
        std::string_view yehouda, hakhamim;
    } cases[] = {
        {1, "", ""},   {7, "CH", "CH"}, {49, "CH", "CH"}, {50, "Y", "Y"},  {51, "", ""},
        {56, "CH", ""}, {57, "", "CH"}, {98, "CH", ""},  {99, "Y", "CH"}, {100, "", "Y"},
        {148, "Y", ""}, {150, "", "Y"}, {5782, "CH", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(SabbaticalMark(c.year, YovelOpinion::RabbiYehouda), c.yehouda);
        EXPECT_EQ(SabbaticalMark(c.year, YovelOpinion::Hakhamim), c.hakhamim);
    }
}

TEST(SabbaticalMarkTest, DescriptionsLimitsAndNextYears) {
    // Under Rabbi Yehouda, the Yovel year 50 is also the first year of the 8th cycle. Under the
    // Hakhamim, 100 is only the Yovel.
    EXPECT_EQ(ChemitaDescription(1, YovelOpinion::RabbiYehouda), "1re Année du 1er cycle de Chemita");
    EXPECT_EQ(ChemitaDescription(50, YovelOpinion::RabbiYehouda), "1re Année du 8e cycle de Chemita");
    EXPECT_EQ(ChemitaDescription(49, YovelOpinion::Hakhamim), "7e Année du 7e cycle de Chemita");
    EXPECT_EQ(ChemitaDescription(100, YovelOpinion::Hakhamim), "Année du Yovel");
    // 5787 starts its strip at 5779, so that year sits in the ninth column, as the window test
    // checks. Small years stay as they are, and large ones stop at kStripLastFirstYear. Steps stay
    // at 1 going back and at 32750 going forward.
    EXPECT_EQ(StripStartFor(5787), 5779);
    EXPECT_EQ(StripStartFor(5), 5);
    EXPECT_EQ(StripStartFor(40000), kStripLastFirstYear);
    EXPECT_EQ(StripStep(1, -1), 1);
    EXPECT_EQ(StripStep(32750, +1), 32750);
    EXPECT_EQ(StripStep(100, +1), 101);
    // 5789 = 7 × 827 is the next Chemita. 5832 = 50 + 49 × 118 follows Rabbi Yehouda's Yovel
    // count. Each civil year is the Hebrew year minus 3760.
    EXPECT_EQ(NextChemitaLabel(5787), "Prochaine Chemita : 5789 (hébreu) ---> 2029 (civil)");
    EXPECT_EQ(NextYovelLabel(5787), "Prochain  Yovel   : 5832 (hébreu) ---> 2072 (civil)");
}

// ---- Moon animation ----

// Runs ticks and records the day shown by each.
std::vector<int> RunTicks(MoonAnimation& m, int today, int ticks) {
    // Records ShownDay after each tick, so a sequence can be compared with a single assertion.
    std::vector<int> days;
    for (int i = 0; i < ticks; ++i) {
        m.Tick(today);
        days.push_back(m.ShownDay());
    }
    return days;
}

// Today is first shown on tick number today and held for 8 ticks including that one; after that,
// tick n shows day n − 7, so tick 37 shows 30. Today stays lit from its first tick to tick 37, 37
// − today + 1 ticks in all: for 15 that is 23.
TEST(MoonAnimationTest, TicksForToday1_15_30) {
    for (int today : {1, 15, 30}) {
        SCOPED_TRACE(today);
        MoonAnimation m;
        m.Restart();
        int shownToday = 0, boxTicks = 0;
        for (int i = 0; i < 37; ++i) {
            m.Tick(today);
            if (m.TodayBoxVisible()) ++boxTicks;
            // Only today's picture and the current one may be lit.
            for (int d = 1; d <= 30; ++d) {
                if (m.Visible(d) && d != today) {
                    EXPECT_EQ(d, m.ShownDay());
                }
            }
            if (m.Visible(today)) ++shownToday;
        }
        // One pass: 29 days and the pause of 8 ticks on today.
        EXPECT_EQ(boxTicks, 8);
        EXPECT_EQ(m.ShownDay(), 30);
        EXPECT_TRUE(m.Visible(today));
        EXPECT_EQ(m.HoldTicks(), today == 30 ? 8 : 0);
        // Today's picture stays lit from its first showing to the end.
        EXPECT_EQ(shownToday, 37 - (today - 1));
    }
    // Today = 30: day 30's picture is kept when day 1 comes; today = 1: day 30's is hidden.
    MoonAnimation keep;
    // Tick 38 wraps to day 1. When today is 30, its picture stays lit. When today is 1, day 30's
    // picture is hidden and a new hold on day 1 starts, which shows the box.
    keep.Restart();
    RunTicks(keep, 30, 38);
    EXPECT_EQ(keep.ShownDay(), 1);
    EXPECT_TRUE(keep.Visible(30));
    EXPECT_TRUE(keep.Visible(1));
    MoonAnimation hide;
    hide.Restart();
    RunTicks(hide, 1, 38);
    EXPECT_EQ(hide.ShownDay(), 1);
    EXPECT_TRUE(hide.TodayBoxVisible());
    EXPECT_FALSE(hide.Visible(30));
    EXPECT_TRUE(hide.Visible(1));
    // Restarting (the window activated again) begins again at day 1.
    hide.Restart();
    EXPECT_EQ(RunTicks(hide, 1, 1).front(), 1);
}

TEST(MoonAnimationTest, HoldResumesWhereItStopped) {
    MoonAnimation m;
    m.Restart();
    // Today is 3: ticks 3 to 5 all show day 3, and HoldTicks counts them from the first, so it
    // reaches 3.
    const auto days = RunTicks(m, 3, 5);
    EXPECT_EQ(days, (std::vector<int>{1, 2, 3, 3, 3}));
    // During a hold, MoonDay stays one below the shown day, so the next advance lands on today
    // again.
    EXPECT_EQ(m.MoonDay(), 2);  // the next tick comes back to day 3
    EXPECT_EQ(m.HoldTicks(), 3);
    // A paused timer sends no ticks; the count then goes on from 3.
    RunTicks(m, 3, 5);
    EXPECT_EQ(m.HoldTicks(), 8);
    EXPECT_EQ(m.MoonDay(), 3);
    // After 8 held ticks, the next tick moves on to day 4. Today's picture stays lit and the box
    // is hidden.
    m.Tick(3);
    EXPECT_EQ(m.ShownDay(), 4);
    EXPECT_TRUE(m.Visible(3));
    EXPECT_FALSE(m.TodayBoxVisible());
}

}  // namespace
}  // namespace almavor
