/*
 * Runs the calendar command end to end against a small data folder. Each test's SetUp first writes
 * that folder (two places, the France clock changes for 2026 and one header image), then lets the
 * base fixture point the environment at it. The tests then check the command's text table, its
 * iCalendar file and its yearly HTML pages. The text output is read back through Rows, and
 * DayLines counts the rows shaped like a single day. The iCalendar file is counted twice, by
 * CheckICalendar and by a separate Python icalendar script, and the two counts must agree. Refused
 * arguments must give status 2, leave standard output empty and start the message with the command
 * name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

#include "command_fixture.h"
#include "mobile_calendar.h"

namespace almavor::cli {
namespace {

class CalendarCommand : public CommandTest {
protected:
    void SetUp() override {
        // Each place row is tab-separated and ends in CRLF. PARIS and JERUSALEM are the names the
        // tests later pass to --place.
        shipped_.Write("lieu.cal",
                       "PARIS (75)\t\tFrance\t48°52'N\t02°20'E\t1\r\n"
                       "JERUSALEM\t\tIsraël\t31°47'N\t35°13'E\t2\r\n");
        // The two rows give 29 March and 25 October 2026. The first test expects exactly these
        // dates in its "Heure d'été" line.
        shipped_.Write("h_France.txt", "dim\t3\t29\t02:00\t2026\t1\r\ndim\t10\t25\t03:00\t2026\t0\r\n");
        // The HTML test expects this image copied into the output folder's images directory.
        std::filesystem::create_directories(shipped_.path() / "Dodaruru" / "images");
        std::filesystem::copy_file(ALMAVOR_TEST_DATA "/Dodaruru/images/haut.gif",
                                   shipped_.path() / "Dodaruru" / "images" / "haut.gif");
        // The base SetUp only sets ALMAVOR_HOME and ALMAVOR_DATA_DIR; the files written above are
        // read when a command runs.
        CommandTest::SetUp();
    }
    // Counts rows longer than 30 characters that contain " 2026" or " 5786" and do not start with
    // a space or tab. Headings begin with four spaces, so "Vendredi  2 Janv 2026 ..." counts and "
    // Année civile 2026 ..." does not.
    long DayLines() const {
        const auto rows = Rows();
        return std::count_if(rows.begin(), rows.end(), [](const std::string& r) {
            return r.size() > 30 && (r.find(" 2026") != std::string::npos || r.find(" 5786") != std::string::npos) &&
                   r[0] != ' ' && r[0] != '\t';
        });
    }
};

TEST_F(CalendarCommand, PrintsEveryDayOfTheYear) {
    // For Paris in 2026 the output needs more than 380 lines, 365 of them day rows. It also needs
    // the heading naming 5786 / 5787, the clock-change line built from h_France.txt, and Friday 2
    // January carrying an E.CH time.
    ASSERT_EQ(Run({"calendar", "--year", "2026", "--place", "PARIS"}), 0) << err_;
    const auto rows = Rows();
    ASSERT_GT(rows.size(), 380u);
    EXPECT_EQ(rows[2], "    Année civile 2026  Commune   Correspondant aux années hébraïques  5786 / 5787");
    EXPECT_NE(std::find(rows.begin(), rows.end(), "    * Heure d'été : 29/3/2026   Heure d'hiver : 25/10/2026"), rows.end());
    EXPECT_EQ(DayLines(), 365);
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](const std::string& r) {
        return r.rfind("Vendredi  2 Janv 2026", 0) == 0 && r.find("E.CH:16.47") != std::string::npos;
    }));

    // Jerusalem: Israel's readings, the entry 40 minutes before sunset.
    ASSERT_EQ(Run({"calendar", "--year", "5786", "--hebrew", "--place", "JERUSALEM"}), 0) << err_;
    // JERUSALEM's country is Israël, and row 4 states that Israel's weekly readings are used.
    EXPECT_EQ(Rows()[4], "    * Paracha selon Israël");
    EXPECT_EQ(DayLines(), 354);  // 23 September 2025 to 11 September 2026
}

// What a phone subscribes to: the candles, the exits, the fasts and the notes
// of each year asked, civil or Hebrew; the daily times only when asked.
TEST_F(CalendarCommand, WritesTheYearsAsAnICalendarFile) {
    // Collects each event title: the text after a "\nSUMMARY:" up to the next CR. The +9 skips
    // those nine characters, so "\nSUMMARY:Aube\r" gives "Aube".
    const auto summaries = [](const std::string& ics) {
        std::vector<std::string> out;
        for (std::size_t at = 0; (at = ics.find("\nSUMMARY:", at)) != std::string::npos; ++at)
            out.push_back(ics.substr(at + 9, ics.find('\r', at + 9) - at - 9));
        return out;
    };
    // Counts the titles that begin with head; rfind(head, 0) == 0 is a prefix test.
    const auto count = [](const std::vector<std::string>& all, const std::string& head) {
        return std::count_if(all.begin(), all.end(), [&](const std::string& s) { return s.rfind(head, 0) == 0; });
    };
    const std::string file = (home_.path() / "paris.ics").string();
    ASSERT_EQ(Run({"calendar", "--year", "2026", "--place", "PARIS", "--ics", file}), 0) << err_;
    std::string ics = home_.Read("paris.ics");
    int events = 0;
    // CheckICalendar returns an empty result when it finds no problem, and reports through the
    // pointer how many events it read.
    EXPECT_TRUE(CheckICalendar(ics, &events).empty());
    EXPECT_NE(ics.find("Europe/Paris"), std::string::npos);
    std::vector<std::string> all = summaries(ics);
    // Each event has one SUMMARY, so the titles found must match the checker's event count.
    EXPECT_EQ(static_cast<int>(all.size()), events);
    EXPECT_LT(events, 365);  // a few events a week
    // Between 52 and 72 candle lightings: one per Friday of the year, plus at most 20 feast eves.
    const long candles = count(all, "Allumage Nérot");
    EXPECT_GE(candles, 52);  // every Friday of 2026, and the eves of the feasts
    EXPECT_LE(candles, 52 + 20);
    // Aube is a daily time, so it is absent until --ics-times is given.
    EXPECT_EQ(count(all, "Aube"), 0);
    EXPECT_GE(count(all, "Sortie"), 52);
    EXPECT_GE(count(all, "Début du jeûne"), 6);
    EXPECT_EQ(count(all, "Début du jeûne"), count(all, "Fin du jeûne"));

    // A second, independent reader of the file.
    const std::string check = (home_.path() / "check.py").string();
    // The script fails its assert if any event lacks DTSTART or UID; otherwise it prints the
    // number of events.
    home_.Write("check.py",
                "import sys, icalendar\n"
                "cal = icalendar.Calendar.from_ical(open(sys.argv[1], 'rb').read())\n"
                "events = [c for c in cal.walk('VEVENT')]\n"
                "assert all(e.get('DTSTART') is not None and e.get('UID') for e in events)\n"
                "print(len(events))\n");
    const std::string out = (home_.path() / "count.txt").string();
    // Runs through the shell with each path in single quotes. Any failure of the script, including
    // its assert, gives a non-zero status. It needs /usr/bin/python3 with the icalendar module
    // installed.
    ASSERT_EQ(std::system(("/usr/bin/python3 '" + check + "' '" + file + "' > '" + out + "'").c_str()), 0);
    EXPECT_EQ(std::stoi(home_.Read("count.txt")), events);

    // The daily times when asked; every year of the count; a Hebrew year.
    ASSERT_EQ(Run({"calendar", "--year", "2026", "--place", "PARIS", "--ics", file, "--ics-times"}), 0) << err_;
    all = summaries(home_.Read("paris.ics"));
    // With --ics-times there is one Aube per day of 2026, and the candle count stays the same as
    // in the run without it.
    EXPECT_EQ(count(all, "Aube"), 365);
    EXPECT_EQ(count(all, "Allumage Nérot"), candles);
    ASSERT_EQ(Run({"calendar", "--year", "2026", "--count", "2", "--place", "PARIS", "--ics", file}), 0) << err_;
    ics = home_.Read("paris.ics");
    // True when some DTSTART with a TZID parameter begins with the given date prefix. For example,
    // "2026" matches any start in that year.
    const auto startsIn = [](const std::string& text, const std::string& date) {
        return std::regex_search(text, std::regex("DTSTART;TZID=[^\r\n]*:" + date));
    };
    EXPECT_TRUE(startsIn(ics, "2026"));
    EXPECT_TRUE(startsIn(ics, "2027"));
    // --count 2 covers 2026 and 2027, so the file holds at least twice the 52 Fridays.
    EXPECT_GE(count(summaries(ics), "Allumage Nérot"), 2 * 52);
    // Hebrew year 5787 runs from September 2026 into 2027, so starts must appear in both civil
    // years.
    ASSERT_EQ(Run({"calendar", "--year", "5787", "--hebrew", "--place", "PARIS", "--ics", file}), 0) << err_;
    ics = home_.Read("paris.ics");
    EXPECT_TRUE(CheckICalendar(ics).empty());
    EXPECT_TRUE(startsIn(ics, "20260912"));  // 1 Tichri 5787, second night
    EXPECT_TRUE(startsIn(ics, "2027"));
    // Contradictory options are refused with status 2: --no-times together with --ics, and
    // --ics-times without --ics.
    EXPECT_EQ(Run({"calendar", "--year", "2026", "--place", "PARIS", "--no-times", "--ics", file}), 2);
    EXPECT_EQ(Run({"calendar", "--year", "2026", "--place", "PARIS", "--ics-times"}), 2);
}

// Each year of a count gets its own page.
TEST_F(CalendarCommand, WritesTheWebPageOfTheCityForEachYear) {
    // With --count 2 there should be two .htm pages. The images folder should get the copied
    // haut.gif and a calendrier.css.
    const std::filesystem::path folder = home_.path() / "site";
    ASSERT_EQ(Run({"calendar", "--year", "2026", "--count", "2", "--place", "PARIS", "--html", folder.string()}), 0)
        << err_;
    std::vector<std::filesystem::path> pages;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".htm") pages.push_back(entry.path());
    // Sorting puts "PARIS 75_2026.htm" before "PARIS 75_2027.htm", so year - 2026 selects each
    // year's page.
    std::sort(pages.begin(), pages.end());
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(std::filesystem::exists(folder / "images" / "haut.gif"));
    EXPECT_TRUE(std::filesystem::exists(folder / "images" / "calendrier.css"));
    for (const int year : {2026, 2027}) {
        const auto& file = pages[static_cast<std::size_t>(year - 2026)];
        EXPECT_EQ(file.filename().string(), "PARIS 75_" + std::to_string(year) + ".htm");
        std::ifstream in(file);
        const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The apostrophe of L'ANNEE is expected as the HTML entity &#39;.
        EXPECT_NE(page.find("CALENDRIER DE L&#39;ANNEE " + std::to_string(year) + " pour la ville de PARIS (75)"),
                  std::string::npos);
        EXPECT_NE(page.find("<tbody id=\"1J\">"), std::string::npos);
        EXPECT_NE(page.find("Janvier " + std::to_string(year)), std::string::npos);
    }
}

TEST_F(CalendarCommand, RefusesBadInput) {
    // The refused cases are: no year, year 0, Hebrew year 30000, an unknown place and an unknown
    // option.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"calendar", "--place", "PARIS"}, {"calendar", "--year", "0", "--place", "PARIS"},
          {"calendar", "--year", "30000", "--hebrew", "--place", "PARIS"},
          {"calendar", "--year", "2026", "--place", "NULLE-PART"}, {"calendar", "--year", "2026", "--bad"}}) {
        // The last argument tells the cases apart in failure messages, for example "NULLE-PART" or
        // "--bad".
        SCOPED_TRACE(args.back());
        EXPECT_EQ(Run(args), 2);
        EXPECT_TRUE(out_.empty());
        EXPECT_EQ(err_.rfind("almavor calendar : ", 0), 0u) << err_;
    }
}

}  // namespace
}  // namespace almavor::cli
