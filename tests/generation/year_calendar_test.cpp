/*
 * Tests the yearly calendar builder, the dates table and the calendar run by building whole years
 * for fixed places and checking header lines, day fields, memo layout and written files against
 * known values. Place fills the options for one direction, year and place, and DayOf finds a day
 * by its civil date. The layout tests measure each field in characters with Utf8Length and lay the
 * fields on the window's tab stops. The run tests work in a temporary folder that they empty both
 * before and after.
 */
#include "year_calendar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <tuple>

#include "calendar_memo.h"
#include "calendar_run.h"
#include "dates_table.h"
#include "text_pad.h"

namespace almavor {
namespace {

// Diaspora defaults to true, so a Jerusalem calendar must pass false to get the Israel readings;
// lastMonth is 12 for a civil year and 13 for a Hebrew one, so a Hebrew year can run to a
// thirteenth month.
YearCalendarOptions Place(CalendarDirection direction, std::int32_t year, const CalendarPlace& place, bool diaspora = true) {
    YearCalendarOptions o;
    o.direction = direction;
    o.firstYear = year;
    o.lastMonth = direction == CalendarDirection::CivilToHebrew ? 12 : 13;
    o.place = place;
    o.diaspora = diaspora;
    o.programFolder = ALMAVOR_TEST_DATA;
    return o;
}

// City, country, latitude and longitude as the header prints them; the last field is the number
// the header shows after "gmt".
const CalendarPlace kParis{"PARIS (75)", "France", "48°52'N", "02°20'E", "1"};
const CalendarPlace kJerusalem{"JERUSALEM", "Israël", "31°47'N", "35°13'E", "2"};

// Returns the first day with that civil day and month; a missing day is reported with EXPECT_NE
// because the ASSERT macros cannot be used in a function that returns a value.
const CalendarDay& DayOf(const CalendarYear& y, int civilDay, int civilMonth) {
    const auto it = std::find_if(y.days.begin(), y.days.end(), [&](const CalendarDay& d) {
        return d.civilDay == civilDay && d.civilMonth == civilMonth;
    });
    EXPECT_NE(it, y.days.end());
    return *it;
}

bool Has(const std::string& text, const std::string& piece) { return text.find(piece) != std::string::npos; }

// A 2025 civil year must hold 365 days; the header lines are matched whole, and the place line
// only as a substring.
TEST(YearCalendar, CivilYearForParis) {
    const CalendarYear y = BuildCalendarYear(Place(CalendarDirection::CivilToHebrew, 2025, kParis), 2025);
    ASSERT_EQ(y.days.size(), 365u);
    EXPECT_EQ(y.lines[2], "    Année civile 2025  Commune   Correspondant aux années hébraïques  5785 / 5786");
    EXPECT_EQ(y.lines[4], "    * Paracha selon Diaspora");
    EXPECT_TRUE(Has(y.lines[5], "    * Horaires pour PARIS (75)    - France -  Lat. 48°52'N  Long. 02°20'E gmt 1 (O)"));
    // The summer and winter time line and the start of Hebrew year 5786 may sit at any index, so
    // both are searched for among all the lines.
    EXPECT_TRUE(std::find(y.lines.begin(), y.lines.end(), "    * Heure d'été : 30/3/2025   Heure d'hiver : 26/10/2025") !=
                y.lines.end());
    EXPECT_TRUE(std::find(y.lines.begin(), y.lines.end(), "\t\t\t5786\t(Commune)") != y.lines.end());

    struct Case {
        int day, month;
        const char* dates;  // the dates as the line writes them
        const char* piece;  // a note of the day
    };
    // Each case gives a day, the exact start of its line and one note that must appear somewhere
    // in that line.
    const Case cases[] = {
        {3, 1, "Vendredi  3 Janv 2025", "E.CH:"},         // a Friday
        {2, 10, "Jeudi     2 Octo 2025", "S.KI:"},        // Kippour
        {30, 1, "Jeudi    30 Janv 2025", "Roch-Hodech"},  // Roch 'Hodech
        {25, 9, "Jeudi    25 Sept 2025", "D: 6.07  F: 20.20"},  // Guedalia's fast, dawn to nightfall
        {30, 3, "Dimanche 30 Mars 2025", "Heure d'été (+1h)"},
        {26, 10, "Dimanche 26 Octo 2025", "Heure d'hiver (-1h)"},
        {15, 2, "Chabbat  15 Févr 2025", "Yitro"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dates);
        const CalendarDay& d = DayOf(y, c.day, c.month);
        // rfind(text, 0) == 0 checks that the line begins with the dates.
        EXPECT_EQ(d.dayLine.rfind(c.dates, 0), 0u) << d.dayLine;
        EXPECT_TRUE(Has(d.dayLine, c.piece)) << d.dayLine;
    }
    const CalendarDay& friday = DayOf(y, 3, 1);
    // Civil date, notes (32), second note (24), then the Hebrew date.
    EXPECT_EQ(Utf8Copy(friday.dayLine, 81, 16), " 3 Tevet   5785\t");
    // The "E.CH:" note is followed by exactly the text of times[10].
    EXPECT_TRUE(Has(friday.dayLine, "E.CH:" + friday.times[10].text));
    // The clock moves on with summer time: sunrise of 30 March is an hour later.
    EXPECT_EQ(DayOf(y, 29, 3).times[2].text, "6.34");
    EXPECT_EQ(DayOf(y, 30, 3).times[2].text, "7.32");
    // minutes holds the same time counted from midnight: 7 * 60 + 32 = 452.
    EXPECT_EQ(DayOf(y, 30, 3).times[2].minutes, 7 * 60 + 32);
    // summerHours is the offset applied on that day, 1 from 30 March.
    EXPECT_EQ(DayOf(y, 30, 3).summerHours, 1);
    // Kippour is a day without work, 'Hanouka a half feast.
    EXPECT_TRUE(DayOf(y, 2, 10).restDay);
    EXPECT_TRUE(DayOf(y, 1, 1).halfFeast);
}

// Hebrew year 5785 with the Israel readings has 355 days and begins on Thursday 3 October 2024.
TEST(YearCalendar, HebrewYearForJerusalem) {
    YearCalendarOptions o = Place(CalendarDirection::HebrewToCivil, 5785, kJerusalem, false);
    // tossefet 40 sets the gap that is checked below between times[10] and times[11].
    o.tossefet = 40;
    const CalendarYear y = BuildCalendarYear(o, 5785);
    EXPECT_EQ(y.lines[2], "    Année hébraïque 5785  (1 Adar)   Correspondant aux années civiles  2024 / 2025");
    EXPECT_EQ(y.lines[4], "    * Paracha selon Israël");
    ASSERT_FALSE(y.days.empty());
    EXPECT_EQ(y.days.size(), 355u);
    const CalendarDay& first = y.days.front();
    EXPECT_EQ(first.civilDay, 3);
    EXPECT_EQ(first.civilMonth, 10);
    EXPECT_EQ(first.civilYear, 2024);
    EXPECT_EQ(first.dayLine.rfind("Jeudi     1 Tichri", 0), 0u) << first.dayLine;
    // Israel: 22 Tichri is Simha Tora; 23 Tichri is an ordinary day.
    const auto hebrew = [&](int month, int day) -> const CalendarDay& {
        return *std::find_if(y.days.begin(), y.days.end(),
                             [&](const CalendarDay& d) { return d.hebrewMonth == month && d.hebrewDay == day; });
    };
    EXPECT_TRUE(Has(hebrew(1, 22).note, "Simha Tora")) << hebrew(1, 22).note;
    EXPECT_FALSE(hebrew(1, 23).restDay);
    // The entry of Chabbat 40 minutes before sunset.
    const CalendarDay& friday = hebrew(1, 23);  // Friday 25 October 2024
    // weekday 6 is Friday in this numbering, and 7 is Chabbat, as EveryReadingOfAChabbat asserts
    // for each Saturday.
    ASSERT_EQ(friday.weekday, 6);
    // The 40 minutes are the tossefet set above.
    EXPECT_EQ(friday.times[11].minutes - friday.times[10].minutes, 40);
}

// Joined Chabbatot and the Chabbatot of 'Hanouka carry both readings in the
// text calendar, its data file and every renderer that reads the fields.
TEST(YearCalendar, EveryReadingOfAChabbat) {
    const CalendarYear y = BuildCalendarYear(Place(CalendarDirection::CivilToHebrew, 2026, kParis), 2026);
    struct Case {
        int day, month;
        const char* readings;
    };
    // Nine joined or 'Hanouka Chabbatot and one single reading, each checked in three places:
    // ReadingsText, the printed line, and the data record, where the readings sit between "CHABBAT
    // " and a tab.
    const Case cases[] = {
        {14, 3, "Vayakhel-Pekoudé"},  {18, 4, "Tazria-Metsora"},    {25, 4, "A'harè Mot-Kedochim"},
        {9, 5, "Behar-Be'houkotaï"},  {27, 6, "'Houkat-Balak"},     {11, 7, "Matot-Mass'è"},
        {5, 9, "Nitsavim-Vayèlekh"},  {5, 12, "Vayèchev"},          {12, 12, "Mikets"},
        {21, 3, "Vayikra"},  // a Chabbat of one reading
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.readings);
        const CalendarDay& d = DayOf(y, c.day, c.month);
        // ASSERT stops the whole test if a date is not a Chabbat, so the reading checks never run
        // on another weekday.
        ASSERT_EQ(d.weekday, 7);
        EXPECT_EQ(ReadingsText(d), c.readings);
        EXPECT_TRUE(Has(d.dayLine, c.readings)) << d.dayLine;
        EXPECT_TRUE(Has(d.record, std::string("\tCHABBAT ") + c.readings + "\t")) << d.record;
    }
    // 'Hanouka keeps its place as the feast of the day.
    EXPECT_EQ(DayOf(y, 5, 12).feastName, "'Hanouka");
}

// The fourteen times start at the same tab stop as their captions on every
// line; the entry/exit note follows them.
TEST(YearCalendar, TimesStayUnderTheirCaptions) {
    const CalendarYear y = BuildCalendarYear(Place(CalendarDirection::CivilToHebrew, 2026, kParis), 2026);
    // Only the text up to the first newline, because a long second note continues on further
    // lines.
    const auto firstLine = [](const CalendarDay& d) { return d.dayLine.substr(0, d.dayLine.find('\n')); };
    // Counts the tabs up to and including the one that opens the first time, found as tab, first
    // time, tab, second time, tab.
    const auto tabsBeforeTimes = [&](const CalendarDay& d) {
        const std::string line = firstLine(d);
        const std::size_t at = line.find("\t" + d.times[0].text + "\t" + d.times[1].text + "\t");
        return std::count(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(at) + 1, '\t');
    };
    // The column where the times start, with a tab stop every 8 columns as
    // the window's memo, a printer or a plain text viewer shows them.
    const auto columnOf = [](const std::string& line, std::size_t tabs) {
        // Continuation bytes are skipped, so each UTF-8 character takes one column; the loop stops
        // once the given number of tabs is used, leaving the column just after the last of them.
        int col = 0;
        for (std::size_t i = 0; i < line.size() && tabs > 0; ++i) {
            const unsigned char c = static_cast<unsigned char>(line[i]);
            if ((c & 0xC0) == 0x80) continue;  // inside a UTF-8 character
            if (c == '\t') {
                // A tab moves to the next multiple of 8: column 13 goes to 16, and column 16 goes
                // to 24.
                col = (col / 8 + 1) * 8;
                --tabs;
            } else {
                ++col;
            }
        }
        return col;
    };
    // Each day adds its times column here, so a single element at the end means every line starts
    // its times at the same column.
    std::set<int> starts;
    int noted = 0, longNotes = 0;
    for (const CalendarDay& d : y.days) {
        const std::string line = firstLine(d);
        starts.insert(columnOf(line, static_cast<std::size_t>(tabsBeforeTimes(d))));
        // A day with a short note must end with the last time (times[13]), a tab, and then that
        // note.
        if (!d.timesResult.shortNote.empty()) {
            ++noted;
            const std::string tail = "\t" + d.times[13].text + "\t" + d.timesResult.shortNote;
            EXPECT_EQ(line.substr(line.size() - tail.size()), tail);
        }
        // A second note longer than its column goes on under it, whole.
        if (Utf8Length(d.secondNote) > 24) {
            ++longNotes;
            EXPECT_NE(d.dayLine.find('\n'), std::string::npos) << d.dayLine;
            // Spaces, tabs and newlines are dropped on both sides, because the wrapped text is
            // split and padded. Only the last 8 remaining characters of the note are looked for,
            // in the continuation lines followed by the first line from its second tab on.
            std::string words;
            for (char c : d.secondNote)
                if (c != ' ') words += c;
            std::string shown;
            for (char c : d.dayLine.substr(d.dayLine.find('\n')) + line.substr(line.find('\t', line.find('\t') + 1)))
                if (c != ' ' && c != '\t' && c != '\n') shown += c;
            EXPECT_NE(shown.find(words.substr(words.size() - 8)), std::string::npos) << d.dayLine;
        }
    }
    // These counts keep the loop's checks from passing when no day had anything to check.
    EXPECT_GT(noted, 100);
    EXPECT_GE(longNotes, 2);  // the eve of Pessa'h (its fast and Erouv Tavchilin), Chabbat 5 December
    EXPECT_EQ(starts.size(), 1u);
}

// On the window's stops, every line of a year fits the memo's width, and
// each field of a day line fits before its stop (the times end at theirs).
TEST(YearCalendar, EveryLineFitsTheWindowsMemo) {
    // A civil year, a Hebrew year for Paris and a Hebrew year for Jerusalem; diaspora is false
    // only where the city matches kJerusalem.
    for (const auto& [direction, year, place] :
         {std::tuple{CalendarDirection::CivilToHebrew, 2026, kParis}, std::tuple{CalendarDirection::HebrewToCivil, 5787, kParis},
          std::tuple{CalendarDirection::HebrewToCivil, 5784, kJerusalem}}) {
        const std::vector<CalendarMemoTab> tabs = CalendarMemoTabs(direction);
        // 18 stops allow at most 19 fields on a line.
        ASSERT_EQ(tabs.size(), 18u);
        YearCalendarOptions o = Place(direction, year, place, place.city != kJerusalem.city);
        // Times are turned on so that their columns are part of the layout being checked.
        o.times = true;
        const CalendarYear y = BuildCalendarYear(o, year);
        std::vector<std::string> all;
        // A memo line may hold several display lines joined by '\n'; each of them is split out and
        // checked on its own.
        for (const std::string& l : CalendarMemoLines(y.lines, direction)) {
            std::size_t from = 0, to;
            while ((to = l.find('\n', from)) != std::string::npos) {
                all.push_back(l.substr(from, to - from));
                from = to + 1;
            }
            all.push_back(l.substr(from));
        }
        for (const std::string& line : all) {
            // The fields between tabs, each laid after its stop.
            std::vector<std::string> fields{std::string()};
            for (char c : line) {
                if (c == '\t')
                    fields.emplace_back();
                else
                    fields.back().push_back(c);
            }
            ASSERT_LE(fields.size(), tabs.size() + 1) << line;
            // column is where the text laid so far ends; field 0 starts at column 0.
            int column = static_cast<int>(Utf8Length(fields[0]));
            for (std::size_t i = 1; i < fields.size(); ++i) {
                const CalendarMemoTab& tab = tabs[i - 1];
                const int length = static_cast<int>(Utf8Length(fields[i]));
                // A right stop ends its field at tab.column, so the text before it must end by
                // column minus length: a 4-character field at stop 60 needs column ≤ 56. A left
                // stop starts its field at tab.column, so the text before it must end strictly
                // before that stop.
                if (tab.right) {
                    EXPECT_LE(column, tab.column - length) << "field " << i << ": " << line;
                    column = tab.column;
                } else {
                    EXPECT_LT(column, tab.column) << "field " << i << ": " << line;
                    column = tab.column + length;
                }
            }
            EXPECT_LE(column, CalendarMemoWidth(direction)) << line;
        }
    }
}

TEST(YearCalendar, MemoCapsAndFilters) {
    YearCalendarOptions civil = Place(CalendarDirection::CivilToHebrew, 2024, kParis);
    civil.yearCount = 2;
    civil.times = false;
    // Counts the day lines (lineDays[i] >= 0) that also appear among the memo lines, that is, the
    // day lines the memo keeps.
    const auto dayLines = [](const TextCalendar& c) {
        int n = 0;
        for (const CalendarYear& y : c.years)
            for (std::size_t i = 0; i < y.lines.size(); ++i)
                if (y.lineDays[i] >= 0 && std::find(c.memoLines.begin(), c.memoLines.end(), y.lines[i]) != c.memoLines.end())
                    ++n;
        return n;
    };
    const TextCalendar c = BuildTextCalendar(civil);
    ASSERT_EQ(c.years.size(), 2u);
    // Both years still hold every day (366 + 365), while the memo keeps only 450 of their day
    // lines and the data file one line per day, 731.
    EXPECT_EQ(c.years[0].days.size() + c.years[1].days.size(), 366u + 365u);  // every day still computed
    EXPECT_EQ(dayLines(c), 450);
    EXPECT_EQ(DayDataLines(c.years).size(), 731u);

    YearCalendarOptions hebrew = Place(CalendarDirection::HebrewToCivil, 5784, kParis);
    hebrew.yearCount = 2;
    hebrew.times = false;
    // Hebrew years 5784 and 5785 keep 533 day lines in the memo.
    EXPECT_EQ(dayLines(BuildTextCalendar(hebrew)), 533);

    civil.yearCount = 1;
    civil.shabbatAndFeastsOnly = true;
    const CalendarYear shabbat = BuildTextCalendar(civil).years[0];
    int listed = 0;
    for (const CalendarDay& d : shabbat.days) {
        if (!d.listed) continue;
        ++listed;
        // A weekday is kept for a note, or for a second note other than the Omer.
        if (d.weekday != 7 && d.note[0] == '-') {
            EXPECT_TRUE(d.secondNote[0] != ' ' && d.secondNote[0] != 'O') << d.dayLine;
        }
    }
    // More than the 52 Chabbatot plus ten other days are listed, yet far fewer than a whole year.
    EXPECT_GT(listed, 52 + 10);
    EXPECT_LT(listed, 250);

    civil.shabbatAndFeastsOnly = false;
    civil.firstOfMonthOnly = true;
    // firstOfMonthOnly leaves 12 days, one for each month.
    EXPECT_EQ(BuildTextCalendar(civil).years[0].days.size(), 12u);
}

TEST(YearCalendar, HametsTimesFollowTheMethodChosen) {
    YearCalendarOptions o = Place(CalendarDirection::CivilToHebrew, 2026, kParis);
    // Only April is built, so each call below builds one month.
    o.firstMonth = o.lastMonth = 4;
    const auto line = [&](const char* method) {
        o.hametsMethod = method;
        // The lambda sets o.hametsMethod and then rebuilds, so each call shows only the method it
        // was given.
        return DayOf(BuildCalendarYear(o, 2026), 1, 4).pageNotes.hametsTimesLine;  // 14 Nissan 5786
    };
    const std::string bethDin = line("Beth-Din : Selon Aube/Etoiles");
    const std::string gaon = line("Gaon : Selon Lever/Coucher");
    EXPECT_TRUE(Has(bethDin, "Consom. 'Hamets ")) << bethDin;
    EXPECT_NE(bethDin, gaon);
}

// The callback receives years done and years in total, and a false return stops the run. Here it
// returns done < 2, so it refuses after the second year: two years are kept, cancelled is set, and
// the last call is (2, 10).
TEST(YearCalendar, ProgressCanStopALongRun) {
    YearCalendarOptions o = Place(CalendarDirection::CivilToHebrew, 2020, kParis);
    o.yearCount = 10;
    o.times = false;
    std::vector<std::pair<int, int>> calls;
    const TextCalendar c = BuildTextCalendar(o, [&](int done, int total) {
        calls.emplace_back(done, total);
        return done < 2;
    });
    EXPECT_TRUE(c.cancelled);
    EXPECT_EQ(c.years.size(), 2u);
    EXPECT_EQ(calls.back(), std::make_pair(2, 10));
    // A dates table whose callback refuses at once yields no lines.
    EXPECT_TRUE(DatesTableLines(CalendarDirection::CivilToHebrew, 2020, 10, [](int, int) { return false; }).empty());
}

// From civil year -1 the next year is 1, with no year 0 between them; the first day falls in
// Hebrew year 3760, and a two-year run from -1 ends at 1.
TEST(YearCalendar, NoCivilYearZero) {
    YearCalendarOptions o = Place(CalendarDirection::CivilToHebrew, -1, kParis);
    o.yearCount = 2;
    o.times = false;
    const TextCalendar c = BuildTextCalendar(o);
    ASSERT_EQ(c.years.size(), 2u);
    EXPECT_EQ(c.years[0].year, -1);
    EXPECT_EQ(c.years[1].year, 1);
    EXPECT_EQ(c.years[0].days.front().civilYear, -1);
    EXPECT_EQ(c.years[0].days.front().hebrewYear, 3760);
    EXPECT_EQ(LastYearOfCalendarRun(CalendarDirection::CivilToHebrew, -1, 2), 1);
}

// For civil years 2024 and 2025 the title comes first, "ANNEE 2024" third and the day lines from
// the fifth, with one '=' line for each of the 731 days.
TEST(DatesTable, EveryDayOfTheCivilYearsAsked) {
    const std::vector<std::string> lines = DatesTableLines(CalendarDirection::CivilToHebrew, 2024, 2);
    EXPECT_EQ(lines.front(), "ANNEE(S) 2024 à 2025");
    EXPECT_EQ(lines[2], "ANNEE 2024");
    EXPECT_EQ(lines[4], "01\tLundi     \tJanvier  \t2024\t=\t20 Tevet  \t5784");
    EXPECT_EQ(lines.back(), "31\tMercredi  \tDécembre \t2025\t=\t11 Tevet  \t5786");
    const auto days = std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find('=') != std::string::npos; });
    EXPECT_EQ(days, 366 + 365);
    // 3 October - 31 December of the last year are there.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "03\tVendredi  \tOctobre  \t2025\t=\t11 Tichri \t5786"), lines.end());

    // Hebrew year 5785 gives four heading lines followed by 355 day lines.
    const std::vector<std::string> hebrew = DatesTableLines(CalendarDirection::HebrewToCivil, 5785, 1);
    EXPECT_EQ(hebrew.front(), "ANNEE(S) 5785");
    EXPECT_EQ(hebrew[4], "01 Tichri \t5785\tJeudi     \t=\t03\tOctobre  \t2024");
    EXPECT_EQ(hebrew.size(), 4u + 355u);
}

TEST(CalendarRun, TextCalendarAndDatesTableFiles) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "almavor_calendar_run";
    // The folder is emptied first so that files from an earlier run cannot satisfy the checks.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    CalendarRunRequest request;
    request.options = Place(CalendarDirection::CivilToHebrew, 2024, kParis);
    request.options.programFolder = folder;
    request.options.yearCount = 2;
    request.options.kind = CalendarKind::DatesTable;
    const CalendarRunResult dates = RunCalendar(request);
    ASSERT_TRUE(dates.done) << dates.error;
    // The file name carries the first and the last year of the run.
    const std::filesystem::path file = folder / "DATES" / "Dates_2024_2025.txt";
    ASSERT_TRUE(std::filesystem::exists(file));
    std::ifstream in(file);
    std::string first;
    std::getline(in, first);
    // getline strips only the '\n', so the expected '\r' is part of how each written line ends.
    EXPECT_EQ(first, "ANNEE(S) 2024 à 2025\r");
    EXPECT_EQ(dates.memoLines.back(), "\tCréation de fichier terminée.\tVoir :  " + file.string());

    request.options.kind = CalendarKind::Text;
    request.options.yearCount = 1;
    request.options.times = false;
    const CalendarRunResult text = RunCalendar(request);
    ASSERT_TRUE(text.done) << text.error;
    EXPECT_EQ(text.memoLines[2], "    Année civile 2024  Bisextile   Correspondant aux années hébraïques  5784 / 5785");
    // cal_exl.txt holds one line for each day of 2024, which makes 366.
    std::ifstream data(folder / "cal_exl.txt");
    int lines = 0;
    for (std::string line; std::getline(data, line);) ++lines;
    EXPECT_EQ(lines, 366);
    std::filesystem::remove_all(folder);
}

// Each kind of the window reaches its writer through the run.
TEST(CalendarRun, EveryKindReachesItsWriter) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "almavor_calendar_kinds";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // Nightfall is given no villetset.txt here, and the community calendar is asked for before the
    // feasts of 5787 are computed; both cases must be refused with a message that starts with the
    // given text.
    std::filesystem::copy_file(std::filesystem::path(ALMAVOR_TEST_DATA) / "h_France.txt", folder / "h_France.txt");
    struct Case {
        CalendarKind kind;
        CalendarDirection direction;
        std::int32_t year;
        CalendarDestination destination;
        BarMitsvaBuild barMitsva;
        const char* written;  // a file the run writes, or empty
        const char* error;    // the start of the refusal, or empty
    };
    const Case cases[] = {
        {CalendarKind::Text, CalendarDirection::CivilToHebrew, 2026, CalendarDestination::CityFile, BarMitsvaBuild::None,
         "CAL_CIVL", ""},
        {CalendarKind::Complete, CalendarDirection::CivilToHebrew, 2026, CalendarDestination::Memo, BarMitsvaBuild::None,
         "tab_calm.xlsx", ""},
        {CalendarKind::Mobile, CalendarDirection::CivilToHebrew, 2026, CalendarDestination::Memo, BarMitsvaBuild::None,
         "KELVANE", ""},
        {CalendarKind::Nightfall, CalendarDirection::CivilToHebrew, 2026, CalendarDestination::Memo,
         BarMitsvaBuild::None, "", "Il manque le fichier villetset.txt."},
        {CalendarKind::CommunityCalendar, CalendarDirection::HebrewToCivil, 5787, CalendarDestination::Memo,
         BarMitsvaBuild::None, "", "Erreur :\rVeuillez calculer auparavant les fêtes de l'année 5787"},
        {CalendarKind::Text, CalendarDirection::CivilToHebrew, 2026, CalendarDestination::ListFile,
         BarMitsvaBuild::Table, "tabar.xlsx", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        CalendarRunRequest request;
        request.options = Place(c.direction, c.year, kParis);
        request.options.programFolder = folder;
        request.options.kind = c.kind;
        request.destination = c.destination;
        request.barMitsva = c.barMitsva;
        request.web = true;
        const CalendarRunResult result = RunCalendar(request);
        // *c.error is non-zero for a non-empty message, so a refused case must come back not done
        // with its error starting with that text.
        if (*c.error) {
            EXPECT_FALSE(result.done);
            EXPECT_EQ(result.error.rfind(c.error, 0), 0u) << result.error;
            continue;
        }
        EXPECT_TRUE(result.done) << result.error;
        // Success needs a written path that contains the expected name anywhere in it.
        EXPECT_TRUE(std::any_of(result.written.begin(), result.written.end(), [&](const std::filesystem::path& p) {
            return p.string().find(c.written) != std::string::npos;
        })) << c.written;
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace almavor
