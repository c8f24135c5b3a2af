// The page sets of the year calendars: the year page of a city, the list of
// cities of willefr.cal, the file names and the escaping of what the list
// holds, the groups of 290 cities, and the memo at the end.
#include "calendar_pages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <cstdlib>
#include <fstream>

#include "html_text.h"
#include "page_checks.h"
#include "test_folder.h"

namespace almavor {
namespace {

namespace fs = std::filesystem;
using testing::FileLines;
using testing::FilesBelow;
using testing::FileText;
using testing::UnbalancedTags;
using testing_support::TestFolder;

// A small year built by hand as the builder gives it: the headings, then
// days 1 and 15 of each civil month with a day line that carries the date
// and a note to escape, the Hebrew year line before 1 October, summer hours
// from April to October when the times are asked.
CalendarYear HandMadeYear(const YearCalendarOptions& options, std::int32_t year) {
    CalendarYear y;
    y.year = year;
    // The first two headings, the program name and its rule of '=', are expected to vanish from
    // the web page, while the lines after them become the items of the legend list; the empty line
    // among them is not expected as an item.
    y.lines = {"    ALMAVOR", "    " + std::string(50, '='), "    Année civile " + std::to_string(year), "",
               "    * Paracha selon Diaspora"};
    // When times are asked, three more headings follow: the line naming the place of the times, a
    // rule of 87 '=' with trailing spaces, and the captions row from CalendarTimesHeader. The web
    // page is expected to keep only the first as a legend item.
    if (options.times) y.lines.push_back("    * Horaires pour <x>");
    if (options.times) y.lines.push_back(std::string(87, '=') + "    ");
    if (options.times) y.lines.push_back(CalendarTimesHeader());
    for (int month = 1; month <= 12; ++month) {
        // An empty line opens each month, so days and headings are separated as in a text
        // calendar, and lineDays gets -1 for it.
        y.lines.emplace_back("");
        for (int day : {1, 15}) {
            CalendarDay d;
            d.civilDay = day;
            d.civilMonth = month;
            d.civilYear = year;
            d.hebrewDay = day;
            d.hebrewMonth = month;
            // The Hebrew year is the civil year plus 3760, one more from October on. For 2025 that
            // gives 5785 up to September and 5786 from 1 October, the same number as the year line
            // pushed before 1 October.
            d.hebrewYear = year + 3760 + (month >= 10 ? 1 : 0);
            d.weekday = 2;
            // Summer hours are set only when times are on and only from April to October. This
            // makes the first year-page test expect the summer-hours sentence and the winter test
            // expect none.
            d.summerHours = options.times && month >= 4 && month <= 10 ? 1 : 0;
            // The note carries '<', '>' and '&' so the page tests can check that it comes out as
            // &lt;b&gt;&amp; and never raw.
            d.dayNote = "note <b>&";
            // Only the first of the times is filled, as the text "7.35" and as 7*60+35 = 455
            // minutes.
            if (options.times) d.times[0] = {"7.35", 7 * 60 + 35};
            d.opensHebrewYear = month == 10 && day == 1;
            d.dayLine = "Lundi    " + std::to_string(day) + " " + std::to_string(month) + " " + std::to_string(year) +
                        "\tnote <b>&\t" + (options.times ? "7.35" : "");
            // The Hebrew year line is three tabs, year+3761 and its kind; for 2025 that is 5786.
            // It goes before the day line, so the page shows the year row just ahead of 1 October.
            if (month == 10 && day == 1) y.lines.push_back("\t\t\t" + std::to_string(year + 3761) + "\t(Commune)");
            y.lines.push_back(d.dayLine);
            y.days.push_back(d);
            y.lineDays.resize(y.lines.size(), -1);
            y.lineDays.back() = static_cast<int>(y.days.size()) - 1;
        }
    }
    y.lineDays.resize(y.lines.size(), -1);
    return y;
}

// Puts the shipped Dodaruru tree from the test data into the home folder. The runs that write
// dates pages and list files under Dodaruru start from it.
void CopyShippedPages(const fs::path& home) {
    fs::copy(fs::path(ALMAVOR_TEST_DATA) / "Dodaruru", home / "Dodaruru", fs::copy_options::recursive);
}

// A web run for Paris from 2025 over the given number of years. The program folder is the test's
// home, so the tests look for every output below it.
CalendarRunRequest PageRequest(const fs::path& home, CalendarDestination destination, int years) {
    CalendarRunRequest request;
    request.options.programFolder = home;
    request.options.firstYear = 2025;
    request.options.yearCount = years;
    // The place fields are city, country, latitude, longitude and GMT offset, in that order, as
    // the year page shows them.
    request.options.place = {"PARIS (75)", "France", "48°52'N", "02°20'E", "1"};
    request.options.opinion = "Or Méïr";
    request.destination = destination;
    request.web = true;
    return request;
}

TEST(JavaScriptEscape, KeepsTheStringAndTheScriptClosed) {
    struct Case {
        const char* text;
        const char* escaped;
    } cases[] = {
        {"PARIS (75)", "PARIS (75)"},
        {"Nîmes", "Nîmes"},
        {"<script>\"x", "\\u003Cscript\\u003E\\u0022x"},
        {"l'Haÿ", "l\\u0027Haÿ"},
        {"a\\b", "a\\\\b"},
        {"</script>", "\\u003C/script\\u003E"},
        {"a\nb\tc\x01", "a\\nb\\tc\\u0001"},
        {"x\xE2\x80\xA8y", "x\\u2028y"},
        {"R&D", "R\\u0026D"},
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE adds the input text to any failure, so a failing case names itself.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(JavaScriptEscape(c.text), c.escaped);
    }
}

TEST(YearPage, CityPageHasItsHeadingsAnchorsAndLinksAndIsWellFormed) {
    YearCalendarOptions options;
    YearPageRequest page;
    // The city and the country carry '<', '>' and '&' to check the escaping in the title, the name
    // heading and the place line.
    page.place = {"Saint-<Ouen>", "France & co", "48°52'N", "02°20'E", "1"};
    page.opinion = "Or Méïr";
    page.headLines = {"<html><body>", "<h1>Civil - H&eacute;braïque<BR></h1>"};
    page.tailLines = {"</body></html>"};
    // The head and tail lines are given by the caller and wrap the generated body; the hand-made
    // year supplies headings, days and lineDays.
    const auto lines = BuildYearPage(page, HandMadeYear(options, 2025));
    std::string html;
    for (const auto& l : lines) html += l + "\n";
    // UnbalancedTags returns an empty text when every tag opened in the page is closed. On failure
    // the whole page is printed.
    EXPECT_EQ(UnbalancedTags(html), "") << html;
    // The title's arrows and apostrophe are escaped too: '<' and '>' become &lt; and &gt;, and the
    // apostrophe becomes &#39;.
    EXPECT_NE(html.find("&lt;===== CALENDRIER DE L&#39;ANNEE 2025 pour la ville de Saint-&lt;Ouen&gt; =====&gt;"),
              std::string::npos);
    EXPECT_NE(html.find("<FONT face=\"times\" color=#990000 style=\"font-size: 18pt\"><STRONG>Saint-&lt;Ouen&gt;"
                        "</STRONG></FONT>"),
              std::string::npos);
    // The apostrophes of latitude and longitude become &#39; and the country's '&' becomes &amp;;
    // the opinion is shown in parentheses at the end.
    EXPECT_NE(html.find("<FONT face=\"times\" style=\"font-size: 12pt\">  (France &amp; co)   Latitude : 48°52&#39;N"
                        "   Longitude : 02°20&#39;E   GMT : 1  (Or Méïr)<BR></FONT>"),
              std::string::npos);
    // The sentence is there because the hand-made year gave summer hours from April to October.
    EXPECT_NE(html.find("L'heure d'été est prise en compte dans ce tableau.<BR></FONT>"), std::string::npos);
    EXPECT_NE(html.find("<link rel=\"stylesheet\" href=\"images/calendrier.css\">"), std::string::npos);
    // One table: a header row of the captions, a body per month named by its anchor.
    EXPECT_NE(html.find("<thead><tr><th scope=\"col\">Jour</th><th scope=\"col\">Date civile</th>"
                        "<th scope=\"col\">Date hébraïque</th><th scope=\"col\">Paracha</th><th scope=\"col\">Notes</th>"
                        "<th scope=\"col\" class=\"h\">1.   Aube</th>"),
              std::string::npos);
    EXPECT_NE(html.find("<th scope=\"col\" class=\"h\">14.   Sort Ch</th><th scope=\"col\">Entrée / sortie</th></tr></thead>"),
              std::string::npos);
    // Each month body's id is the month number followed by the initial of its French name, as in
    // 1J for Janvier and 12D for Décembre. The month heading spans all 20 columns of the table.
    EXPECT_NE(html.find("<tbody id=\"1J\">\n<tr class=\"mois\"><th scope=\"rowgroup\" colspan=\"20\">Janvier 2025 <a href="),
              std::string::npos);
    EXPECT_NE(html.find("<tbody id=\"12D\">"), std::string::npos);
    // The note cell holds the escaped note and is followed by the first time in a cell of class h.
    EXPECT_NE(html.find("<td class=\"notes\">note &lt;b&gt;&amp;</td><td class=\"h\">7.35</td>"), std::string::npos);
    // The web page has no preformatted block and no old font class for the days: the days stand
    // only in the table.
    EXPECT_EQ(html.find("<PRE"), std::string::npos);
    EXPECT_EQ(html.find("<FONT class=\"jours\">"), std::string::npos);
    // The headings after the title lines stand as the legend, without the
    // rule and the captions of the times; the Hebrew year opens its row
    // before its first day.
    EXPECT_EQ(html.find("ALMAVOR"), std::string::npos);
    EXPECT_NE(html.find("<ul class=\"legende\">\n<li>Année civile 2025</li>\n<li>* Paracha selon Diaspora</li>\n"
                        "<li>* Horaires pour &lt;x&gt;</li>\n</ul>"),
              std::string::npos);
    // The year line pushed before 1 October becomes a row of its own that spans the table, and 1
    // October's row follows it directly.
    EXPECT_NE(html.find("<tr class=\"annee\"><td colspan=\"20\">5786 (Commune)</td></tr>\n<tr><td>Lundi</td><td>1 Octo 2025</td>"),
              std::string::npos);
    EXPECT_EQ(html.find("<b>&"), std::string::npos);
    // One link back to the top per month.
    std::size_t links = 0;
    // Each search starts one past the last match, so every link is counted once; twelve months
    // give twelve links back to the top.
    for (std::size_t at = 0; (at = html.find("src=\"images/haut.gif\"", at)) != std::string::npos; ++at) ++links;
    EXPECT_EQ(links, 12u);
}

TEST(YearPage, WinterOnlyTextAndHebrewForms) {
    YearCalendarOptions options;
    options.times = false;  // no summer hours
    YearPageRequest page;
    // With web off the page is plain text: the title keeps '<', '>' and the apostrophe unescaped,
    // months are headed by lines such as " Janvier 2025", and no anchor is written.
    page.web = false;
    page.place = {"LYON (69)", "France", "45°44'N", "04°50'E", "1"};
    page.opinion = "Beth Din (France)";
    page.headLines = {"Civil - Hébraïque", ""};
    const auto lines = BuildYearPage(page, HandMadeYear(options, 2025));
    std::string text;
    for (const auto& l : lines) text += l + "\n";
    EXPECT_EQ(text.find("L'heure d'été"), std::string::npos);
    EXPECT_NE(text.find("<===== CALENDRIER DE L'ANNEE 2025 pour la ville de LYON (69) =====>"), std::string::npos);
    EXPECT_NE(text.find("\n Janvier 2025\n"), std::string::npos);
    EXPECT_EQ(text.find("<A"), std::string::npos);

    EXPECT_EQ(MonthAnchorText(CalendarDirection::HebrewToCivil, 1, false, 5786), "1T> Tichri 5786");
    EXPECT_EQ(MonthAnchorText(CalendarDirection::HebrewToCivil, 6, false, 5786), "6A> Adar 5786");
    EXPECT_EQ(MonthAnchorText(CalendarDirection::HebrewToCivil, 6, true, 5784), "6A> Adar I 5784");
    EXPECT_EQ(MonthAnchorText(CalendarDirection::HebrewToCivil, 7, true, 5784), "7A> Adar II 5784");
    EXPECT_EQ(MonthAnchorText(CalendarDirection::CivilToHebrew, 8, false, 2025), "8A> Août 2025");
}

TEST(MoveWorkFile, ReplacesTheTargetInOneStepAndEmptiesTheWorkFile) {
    TestFolder home;
    home.Write("emanim.txt", "new page");
    fs::create_directories(home.path() / "out");
    home.Write("out/2025.htm", "old page");
    std::string error;
    // With the last flag false the work file is kept but emptied after its text replaces the
    // target's.
    ASSERT_TRUE(MoveWorkFile(home.path() / "emanim.txt", home.path() / "out" / "2025.htm", false, &error)) << error;
    EXPECT_EQ(home.Read("out/2025.htm"), "new page");
    EXPECT_TRUE(fs::exists(home.path() / "emanim.txt"));
    EXPECT_EQ(fs::file_size(home.path() / "emanim.txt"), 0u);

    home.Write("cemanim.txt", "kept");
    // With the flag true the work file is removed. The target's missing folders deep/er are made
    // by the call.
    ASSERT_TRUE(MoveWorkFile(home.path() / "cemanim.txt", home.path() / "deep" / "er" / "c.txt", true));
    EXPECT_EQ(home.Read("deep/er/c.txt"), "kept");
    EXPECT_FALSE(fs::exists(home.path() / "cemanim.txt"));

    // A missing source makes the call fail with a message in error.
    EXPECT_FALSE(MoveWorkFile(home.path() / "missing.txt", home.path() / "out" / "x.txt", false, &error));
    EXPECT_FALSE(error.empty());
}

TEST(PageSet, TwoYearsForOneCityEndWithTheMemoOfTwoYears) {
    TestFolder home;
    CopyShippedPages(home.path());
    const CalendarRunResult result =
        RunPageSetWith(PageRequest(home.path(), CalendarDestination::CityFile, 2), {}, HandMadeYear);
    ASSERT_TRUE(result.done) << result.error;
    // The memo gives the number of years, the first and last year, where the pages went and the
    // expected size of each file.
    const std::vector<std::string> memo{"",
                                        "CONSTRUCTION DES PAGES WEB TERMINEE pour 2 année(s)",
                                        "",
                                        "POUR LES ANNEES DE ",
                                        "   2025",
                                        "    A",
                                        "   2026",
                                        "Résultats Fichier(s) HTM pour PC. Sortie sous le répetoire  :  "
                                        "CAL_CIVL/l_année/nom_du_la_ville.htm",
                                        "Attention ! Chaque fichier occupera ~42Kb."};
    EXPECT_EQ(result.memoLines, memo);
    // Both city pages and both dates pages are written, well formed and in UTF-8, and each folder
    // has its images beside the page.
    for (const char* page : {"CAL_CIVL/2025/PARIS 75.htm", "CAL_CIVL/2026/PARIS 75.htm",
                             "Dodaruru/Dates/Civheb/2025.htm", "Dodaruru/Dates/Civheb/2026.htm"}) {
        SCOPED_TRACE(page);
        const fs::path file = home.path() / page;
        ASSERT_TRUE(fs::exists(file));
        const std::string html = FileText(file);
        EXPECT_EQ(UnbalancedTags(html), "");
        EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
        EXPECT_TRUE(fs::exists(file.parent_path() / "images" / "haut.gif"));
    }
    // The dates page has neither city nor times.
    const std::string dates = FileText(home.path() / "Dodaruru/Dates/Civheb/2025.htm");
    EXPECT_NE(dates.find("CALENDRIER DE L&#39;ANNEE 2025 =====&gt;"), std::string::npos);
    EXPECT_EQ(dates.find("PARIS"), std::string::npos);
    // The head of the shipped dates page replaces the run's own head.
    EXPECT_NE(dates.find("<h1>Dates C</h1>"), std::string::npos);
    // The work file emanim.txt stays after the run and is empty, as MoveWorkFile leaves it with
    // the flag false.
    EXPECT_EQ(fs::file_size(home.path() / "emanim.txt"), 0u);
    // A single-city run writes no list of cities.
    EXPECT_FALSE(fs::exists(home.path() / "Dodaruru/Calendri/ville_OK.txt"));
}

// A real year's page read by an HTML parser (Python's): one table whose every
// row of days has a cell per column of its header, the month bodies named by
// their anchors, Chabbat and feasts marked by class, both readings of a
// joined Chabbat in their cell.
TEST(PageSet, WebPageOfAYearIsOneTableOfTheDays) {
    TestFolder home;
    CopyShippedPages(home.path());
    CalendarRunRequest request = PageRequest(home.path(), CalendarDestination::CityFile, 1);
    request.options.firstYear = 2026;
    request.options.programFolder = home.path();
    // This run uses RunPageSet, the program's own year builder, not the hand-made year;
    // h_France.txt is placed in the program folder before it.
    fs::copy(fs::path(ALMAVOR_TEST_DATA) / "h_France.txt", home.path() / "h_France.txt");
    const CalendarRunResult result = RunPageSet(request);
    ASSERT_TRUE(result.done) << result.error;
    const fs::path page = home.path() / "CAL_CIVL/2026/PARIS 75.htm";
    ASSERT_TRUE(fs::exists(page));
    // The style sheet named by kCalendarStyleSheet is copied into the images folder beside the
    // page.
    EXPECT_TRUE(fs::exists(page.parent_path() / "images" / kCalendarStyleSheet));
    const fs::path script = home.path() / "check.py";
    // The script counts tables, takes the colspan total of the first row as the width, counts rows
    // of any other width, and lists the tbody ids. Day rows are all rows but month and year rows,
    // less the first, which is the header. It then counts day rows of class chabbat and fete and
    // prints the reading cell of 14 March 2026.
    home.Write("check.py", R"(import sys
from html.parser import HTMLParser
class Page(HTMLParser):
    def __init__(self):
        super().__init__(); self.rows = []; self.row = None; self.cell = None; self.head = 0; self.ids = []; self.tables = 0
    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag == 'table': self.tables += 1
        if tag == 'tbody': self.ids.append(a.get('id'))
        if tag == 'tr': self.row = {'class': a.get('class', ''), 'cells': [], 'span': 0}
        if tag in ('td', 'th') and self.row is not None:
            self.cell = ''; self.row['span'] += int(a.get('colspan', '1'))
    def handle_endtag(self, tag):
        if tag in ('td', 'th') and self.row is not None: self.row['cells'].append(self.cell.strip()); self.cell = None
        if tag == 'tr': self.rows.append(self.row); self.row = None
    def handle_data(self, data):
        if self.cell is not None: self.cell += data
p = Page(); p.feed(open(sys.argv[1], encoding='utf-8').read()); p.close()
width = p.rows[0]['span']
bad = [r for r in p.rows if r['span'] != width]
days = [r for r in p.rows if r['class'] not in ('mois', 'annee')][1:]
print('tables', p.tables)
print('width', width)
print('uneven', len(bad))
print('days', len(days))
print('ids', ' '.join(p.ids))
print('chabbat', sum(1 for r in days if 'chabbat' in r['class'].split()))
print('fete', sum(1 for r in days if 'fete' in r['class'].split()))
for r in days:
    if r['cells'][1] == '14 Mars 2026': print('14mars', r['cells'][3])
)");
    const fs::path out = home.path() / "check.txt";
    // std::system runs the command through the shell. The paths are single-quoted so spaces in
    // them do not split the arguments. A nonzero status, such as python3 missing or the script
    // failing, fails the test.
    ASSERT_EQ(std::system(("/usr/bin/python3 '" + script.string() + "' '" + page.string() + "' > '" + out.string() + "'").c_str()), 0);
    const std::string report = FileText(out);
    EXPECT_NE(report.find("tables 1\n"), std::string::npos) << report;
    EXPECT_NE(report.find("width 20\n"), std::string::npos) << report;
    EXPECT_NE(report.find("uneven 0\n"), std::string::npos) << report;
    // 2026 is not a leap year, so 365 day rows, with no month or year row counted among them.
    EXPECT_NE(report.find("days 365\n"), std::string::npos) << report;
    EXPECT_NE(report.find("ids 1J 2F 3M 4A 5M 6J 7J 8A 9S 10O 11N 12D\n"), std::string::npos) << report;
    // 2026 has 52 Saturdays, each marked chabbat in its row's classes.
    EXPECT_NE(report.find("chabbat 52\n"), std::string::npos) << report;
    // The line "fete 0" must be absent, so at least one day row is marked as a feast.
    EXPECT_EQ(report.find("fete 0\n"), std::string::npos) << report;
    // On 14 March 2026 the two joined readings share one cell, spelled with the hyphen.
    EXPECT_NE(report.find("14mars Vayakhel-Pekoudé\n"), std::string::npos) << report;
}

TEST(PageSet, TextPagesOfTheHebrewDirection) {
    TestFolder home;
    CopyShippedPages(home.path());
    CalendarRunRequest request = PageRequest(home.path(), CalendarDestination::ListFile, 1);
    request.web = false;
    request.options.direction = CalendarDirection::HebrewToCivil;
    request.options.firstYear = 5786;
    // A list line is the city, an empty field, the country, latitude, longitude and GMT,
    // tab-separated and ended by CRLF.
    home.Write("willefr.cal", "LYON (69)\t\tFrance\t45°44'N\t04°50'E\t1\r\n");
    const CalendarRunResult result = RunPageSetWith(request, {}, HandMadeYear);
    ASSERT_TRUE(result.done) << result.error;
    // The memo's eighth line names the output folder; with web off it speaks of TXT files, and for
    // the Hebrew direction it names Hebcivtx.
    EXPECT_EQ(result.memoLines.at(7),
              "Résultats Fichier(s) TXT destinés au web. Sortie sous le répetoire  :  "
              "Dodaruru/Dates/Hebcivtx/l_année.txt");
    // The Hebrew direction writes to CAL_HEBR, in the folder of the Hebrew year, under the city's
    // safe name with .txt.
    ASSERT_TRUE(fs::exists(home.path() / "CAL_HEBR/5786/LYON 69.txt"));
    EXPECT_TRUE(fs::exists(home.path() / "Dodaruru/Dates/Hebcivtx/5786.txt"));
    const auto lines = FileLines(home.path() / "CAL_HEBR/5786/LYON 69.txt");
    ASSERT_GE(lines.size(), 3u);
    // The page starts with the direction's heading, "Hébraïque - Civil".
    EXPECT_EQ(lines[0], "Hébraïque - Civil");
    // Each accepted city gives two JavaScript lines in ville_OK.txt: its name, then its page's
    // file name, both at the same index.
    EXPECT_EQ(FileLines(home.path() / "Dodaruru/Calendri/ville_OK.txt"),
              (std::vector<std::string>{"Villes[0]= \"LYON (69)\";", "Fic_Villes[0] = \"LYON 69.txt\";"}));
}

TEST(PageSet, ListCitiesAreEscapedEverywhereAndBadPlacesAreRefused) {
    TestFolder home;
    CopyShippedPages(home.path());
    // The first city carries script text. NOWHERE's latitude ends in X and FARAWAY's is 148°, so
    // both are refused. LYON is valid.
    home.Write("willefr.cal",
               "<script>\"x\t\tFrance\t48°52'N\t02°20'E\t1\r\n"
               "NOWHERE\t\tFrance\t48°52'X\t02°20'E\t1\r\n"
               "FARAWAY\t\tFrance\t148°52'N\t02°20'E\t1\r\n"
               "LYON (69)\t\tFrance\t45°44'N\t04°50'E\t1\r\n");
    const CalendarRunResult result =
        RunPageSetWith(PageRequest(home.path(), CalendarDestination::ListFile, 1), {}, HandMadeYear);
    ASSERT_TRUE(result.done) << result.error;

    // The file name drops characters such as '<', '>', '"', parentheses, slashes and colons, and
    // keeps letters, digits and spaces. So <script>"x gives scriptx, and PARIS (75) gives PARIS
    // 75.
    const fs::path page = home.path() / "CAL_CIVL/2025/scriptx.htm";
    ASSERT_TRUE(fs::exists(page));
    const std::string html = FileText(page);
    EXPECT_EQ(UnbalancedTags(html), "");
    EXPECT_NE(html.find("&lt;script&gt;&quot;x"), std::string::npos);
    // No page anywhere holds the city's text unescaped.
    for (const fs::path& file : FilesBelow(home.path())) {
        // The list itself holds the raw text and is the only file allowed to.
        if (file.filename() == "willefr.cal") continue;
        SCOPED_TRACE(file.string());
        EXPECT_EQ(FileText(file).find("<script>"), std::string::npos);
    }
    // The indices count only accepted cities, so LYON is 1 and not 3. The name is written
    // JavaScript-escaped, while the file name is the safe one.
    EXPECT_EQ(FileLines(home.path() / "Dodaruru/Calendri/ville_OK.txt"),
              (std::vector<std::string>{"Villes[0]= \"\\u003Cscript\\u003E\\u0022x\";",
                                        "Fic_Villes[0] = \"scriptx.htm\";", "Villes[1]= \"LYON (69)\";",
                                        "Fic_Villes[1] = \"LYON 69.htm\";"}));
    // Each refused city gives one line in ville_HS.txt, starting with a tab, in list order.
    EXPECT_EQ(FileLines(home.path() / "Dodaruru/Calendri/ville_HS.txt"),
              (std::vector<std::string>{"\tErreur dans les coordonnées de la ville NOWHERE",
                                        "\tErreur dans les coordonnées de la ville FARAWAY"}));
    EXPECT_FALSE(fs::exists(home.path() / "CAL_CIVL/2025/NOWHERE.htm"));
    EXPECT_FALSE(fs::exists(home.path() / "CAL_CIVL/2025/FARAWAY.htm"));
    const auto& memo = result.memoLines;
    // The memo also names a refused city, without the tab.
    EXPECT_NE(std::find(memo.begin(), memo.end(), "Erreur dans les coordonnées de la ville NOWHERE"), memo.end());
}

TEST(PageSet, TheCityOfTheWindowWithBadCoordinatesIsRefused) {
    TestFolder home;
    CalendarRunRequest request = PageRequest(home.path(), CalendarDestination::CityFile, 1);
    // The window's own city is checked before anything is written: one bad coordinate stops the
    // whole run with done false and no CAL_CIVL folder.
    request.options.place.latitudeText = "48°52'Q";
    const CalendarRunResult result = RunPageSetWith(request, {}, HandMadeYear);
    EXPECT_FALSE(result.done);
    EXPECT_EQ(result.error, "Erreur dans les coordonnées de la ville PARIS (75)");
    EXPECT_FALSE(fs::exists(home.path() / "CAL_CIVL"));
}

TEST(PageSet, AYearRunTwiceKeepsTheCitysPageAndNeverOverwritesAnotherCitys) {
    TestFolder home;
    CopyShippedPages(home.path());
    // Two cities of the list share one safe name; a page of a third place
    // already holds that name's "_2".
    home.Write("willefr.cal",
               "SAINT/DENIS\t\tFrance\t48°56'N\t02°21'E\t1\r\n"
               "SAINT:DENIS\t\tFrance\t48°56'N\t02°21'E\t1\r\n");
    // The page made here belongs to no city of the list, and the run must not take it over.
    fs::create_directories(home.path() / "CAL_CIVL/2025");
    home.Write("CAL_CIVL/2025/SAINTDENIS_2.htm", "the page of another place");
    const CalendarRunRequest request = PageRequest(home.path(), CalendarDestination::ListFile, 1);
    ASSERT_TRUE(RunPageSetWith(request, {}, HandMadeYear).done);
    // The first city takes the plain name. The second city's _2 is held on disk by another page,
    // so it moves on to _3, and the foreign page stays byte for byte.
    EXPECT_NE(FileText(home.path() / "CAL_CIVL/2025/SAINTDENIS.htm").find("SAINT/DENIS"), std::string::npos);
    EXPECT_EQ(FileText(home.path() / "CAL_CIVL/2025/SAINTDENIS_2.htm"), "the page of another place");
    EXPECT_NE(FileText(home.path() / "CAL_CIVL/2025/SAINTDENIS_3.htm").find("SAINT:DENIS"), std::string::npos);

    // Run again: each city finds its own page and keeps it as it is.
    std::ofstream(home.path() / "CAL_CIVL/2025/SAINTDENIS.htm", std::ios::app) << "<!-- kept -->";
    const CalendarRunResult again = RunPageSetWith(request, {}, HandMadeYear);
    ASSERT_TRUE(again.done);
    // The appended comment survives the second run, so the city's existing page is not rewritten.
    // No _4 appears, so SAINT:DENIS is matched to its _3 page again.
    EXPECT_NE(FileText(home.path() / "CAL_CIVL/2025/SAINTDENIS.htm").find("<!-- kept -->"), std::string::npos);
    EXPECT_FALSE(fs::exists(home.path() / "CAL_CIVL/2025/SAINTDENIS_4.htm"));
    EXPECT_EQ(FileLines(home.path() / "Dodaruru/Calendri/ville_OK.txt"),
              (std::vector<std::string>{"Villes[0]= \"SAINT/DENIS\";", "Fic_Villes[0] = \"SAINTDENIS.htm\";",
                                        "Villes[1]= \"SAINT:DENIS\";", "Fic_Villes[1] = \"SAINTDENIS_3.htm\";"}));
}

TEST(PageSet, The291stCityBeginsASecondGroupOfListFiles) {
    TestFolder home;
    std::string list;
    // Cities 1 to 290 fill the first group. The 291st city and the refused line after it fall into
    // the second group, which writes ville_OK_2.txt and ville_HS_2.txt.
    for (int n = 1; n <= 291; ++n) list += "VILLE " + std::to_string(n) + "\t\tFrance\t45°44'N\t04°50'E\t1\r\n";
    list += "BAD\t\tFrance\t45°44'N\t04°50'Z\t1\r\n";
    home.Write("willefr.cal", list);
    CalendarRunRequest request = PageRequest(home.path(), CalendarDestination::ListFile, 1);
    request.options.times = false;
    request.options.firstOfMonthOnly = true;
    // The callback records its calls and its last pair of numbers; returning true lets the run go
    // on.
    int calls = 0, lastDone = 0, lastTotal = 0;
    const CalendarRunResult result = RunPageSetWith(
        request,
        [&](int done, int total) {
            ++calls;
            lastDone = done;
            lastTotal = total;
            return true;
        },
        HandMadeYear);
    ASSERT_TRUE(result.done) << result.error;
    const auto first = FileLines(home.path() / "Dodaruru/Calendri/ville_OK.txt");
    // Two lines per city: 290 cities give 580 lines, with indices 0 to 289.
    ASSERT_EQ(first.size(), 2u * 290);
    EXPECT_EQ(first.front(), "Villes[0]= \"VILLE 1\";");
    EXPECT_EQ(first.back(), "Fic_Villes[289] = \"VILLE 290.htm\";");
    EXPECT_EQ(FileLines(home.path() / "Dodaruru/Calendri/ville_OK_2.txt"),
              (std::vector<std::string>{"Villes[0]= \"VILLE 291\";", "Fic_Villes[0] = \"VILLE 291.htm\";"}));
    // The first group had no refused city, so its ville_HS.txt holds no line.
    EXPECT_TRUE(FileLines(home.path() / "Dodaruru/Calendri/ville_HS.txt").empty());
    EXPECT_EQ(FileLines(home.path() / "Dodaruru/Calendri/ville_HS_2.txt"),
              (std::vector<std::string>{"\tErreur dans les coordonnées de la ville BAD"}));
    // The last report has done equal to total, and there are more calls than the 290 cities of the
    // first group.
    EXPECT_EQ(lastDone, lastTotal);
    EXPECT_GT(calls, 290);
}

TEST(PageSet, CancelStopsTheRun) {
    TestFolder home;
    home.Write("willefr.cal", "LYON (69)\t\tFrance\t45°44'N\t04°50'E\t1\r\nNICE (06)\t\tFrance\t43°42'N\t07°16'E\t1\r\n");
    const CalendarRunResult result =
        RunPageSetWith(PageRequest(home.path(), CalendarDestination::ListFile, 1),
                       [](int done, int) { return done < 2; }, HandMadeYear);
    EXPECT_FALSE(result.done);
    EXPECT_TRUE(fs::exists(home.path() / "CAL_CIVL/2025/LYON 69.htm"));
    EXPECT_FALSE(fs::exists(home.path() / "CAL_CIVL/2025/NICE 06.htm"));
}

TEST(PageSet, AMissingListProducesNothing) {
    TestFolder home;
    const CalendarRunResult result =
        RunPageSetWith(PageRequest(home.path(), CalendarDestination::ListFile, 1), {}, HandMadeYear);
    // Without willefr.cal in the program folder the run fails with this message and lists no
    // written file.
    EXPECT_FALSE(result.done);
    EXPECT_EQ(result.error, "Il manque le fichier willefr.cal.");
    EXPECT_TRUE(result.written.empty());
}

// With the year builder of the program: two civil years of Paris, first
// days of the months only, to keep the run short.
TEST(PageSet, TheProgramsBuilderTwoYears) {
    TestFolder home;
    CopyShippedPages(home.path());
    fs::copy_file(fs::path(ALMAVOR_TEST_DATA) / "h_France.txt", home.path() / "h_France.txt");
    CalendarRunRequest request = PageRequest(home.path(), CalendarDestination::CityFile, 2);
    // Only the first day of each month is built, so the real builder's two-year run stays short;
    // the pages must still be well formed.
    request.options.firstOfMonthOnly = true;
    request.options.programFolder = home.path();
    const CalendarRunResult result = RunPageSet(request);
    ASSERT_TRUE(result.done) << result.error;
    EXPECT_EQ(result.memoLines.at(1), "CONSTRUCTION DES PAGES WEB TERMINEE pour 2 année(s)");
    for (const char* page : {"CAL_CIVL/2025/PARIS 75.htm", "CAL_CIVL/2026/PARIS 75.htm"}) {
        SCOPED_TRACE(page);
        EXPECT_EQ(UnbalancedTags(FileText(home.path() / page)), "");
    }
}

}  // namespace
}  // namespace almavor
