/*
 * Builds the calendar year pages, as HTML or as text, and writes whole page sets. BuildYearPage
 * takes a CalendarYear from a year builder, with its lines, its days and the lineDays map between
 * them, and lays it out between template head and tail lines. The HTML form gets a legend list and
 * a table built from the day records; the text form keeps the builder's lines, grouped under month
 * titles. RunPageSetWith first writes each year's dates page, without a city or times, then each
 * city's page for each year under the PC folder. Every page goes through the work file emanim.txt
 * and MoveWorkFile, and the progress callback can stop the run after any page.
 */
#include "calendar_pages.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <system_error>

#include "engine_tables.h"
#include "html_text.h"
#include "places.h"
#include "program_folder.h"
#include "safe_file_name.h"
#include "text_file.h"
#include "text_pad.h"

namespace almavor {
namespace fs = std::filesystem;

// CopyUpArrow writes this style sheet once into each page folder's images folder. Its row classes
// are the ones RowClass gives, and its .h, .notes and .mois classes are the ones AppendDayTable
// uses.
const char* const kCalendarStyleSheetText = R"(/* Calendriers Almavor : le tableau des jours */
body { max-width: none; }
ul.legende { font-size: .85em; color: #333; margin: .5em 0 1em; padding-left: 1.2em; }
.defile { overflow: auto; max-height: 85vh; border: 1px solid #c8cdd8; margin: 1em 0; }
table.calendrier { border-collapse: separate; border-spacing: 0; width: 100%;
  font-family: "Liberation Sans", Arial, sans-serif; font-size: .78em; }
table.calendrier th, table.calendrier td { padding: .2em .3em; border-bottom: 1px solid #e2e5ec;
  text-align: left; vertical-align: top; }
table.calendrier thead th { position: sticky; top: 0; z-index: 2; background: #23344d; color: #fff;
  font-weight: normal; vertical-align: bottom; }
table.calendrier thead th.h { font-size: .9em; max-width: 4.2em; }
table.calendrier td { white-space: nowrap; }
table.calendrier td.notes { white-space: normal; min-width: 9em; }
table.calendrier .h { text-align: right; font-variant-numeric: tabular-nums; }
tr.mois th { background: #eef1f8; color: #000099; font-size: 1.2em; font-weight: bold; }
tr.mois th img { vertical-align: middle; margin-left: .5em; border: 0; }
tr.annee td { background: #f6f6f6; font-weight: bold; text-align: center; }
tr.vendredi td { background: #f4f8fc; }
tr.chabbat td { background: #ddebf7; font-weight: bold; }
tr.demi-fete td { background: #e2efda; }
tr.fete td { background: #ffe699; font-weight: bold; }
tr.jeune td { font-style: italic; color: #5a3a00; }
@media (max-width: 700px) {
  body { margin: .5em; padding: 0 .3em; }
  table.calendrier { font-size: .75em; }
  table.calendrier td.notes { min-width: 8em; }
  .defile { max-height: 80vh; }
}
@media print {
  .defile { overflow: visible; max-height: none; border: 0; }
  table.calendrier thead th { position: static; color: #000; background: #ddd; }
  tr.mois th img { display: none; }
}
)";

namespace {

bool Civil(CalendarDirection direction) { return direction == CalendarDirection::CivilToHebrew; }

std::string MonthName(CalendarDirection direction, int month, bool leapYear) {
    // A month out of range gives an empty name, which MonthAnchorText turns into the initial "X".
    if (Civil(direction)) return month >= 1 && month <= 12 ? std::string(civilMonthNames[month]) : std::string();
    if (month < 1 || month > 13) return {};
    // Month 6 is plainly "Adar" in a 12-month year; in a leap year it takes its name from the
    // leap-year table.
    if (month == 6 && !leapYear) return "Adar";
    return TrimBlanks(hebrewMonthNamesLeap[month]);
}

// A line of the place: "  (France)   Latitude : 48°52'N ...  (Or Méïr)".
std::string PlaceText(const CalendarPlace& place, std::string_view opinion, bool html) {
    // Each field is escaped only for the HTML form; the text page takes the fields as they stand.
    const auto text = [html](std::string_view s) { return html ? HtmlEscape(s) : std::string(s); };
    return "  (" + text(place.country) + ")   Latitude : " + text(place.latitudeText) +
           "   Longitude : " + text(place.longitudeText) + "   GMT : " + text(place.gmtText) + "  (" +
           text(opinion) + ")";
}

constexpr const char* kSummerLine = "L'heure d'été est prise en compte dans ce tableau.";
constexpr const char* kUpArrow = "<a href=\"#debut\"><img height=\"16\" alt=\"haut\" src=\"images/haut.gif\" width=\"17\"></a>";

// ---------------------------------------------------------------------------
// The web page's table of the days.

std::string Cell(std::string_view text, const char* cls = nullptr) {
    std::string out = cls ? std::string("<td class=\"") + cls + "\">" : std::string("<td>");
    // The text is always escaped here, so callers must pass plain text and never markup.
    return out + HtmlEscape(text) + "</td>";
}

std::string HebrewMonthTitle(int month, bool leapYear) {
    return MonthName(CalendarDirection::HebrewToCivil, month, leapYear);
}

std::string CivilDateText(const CalendarDay& d) {
    // The civil month name is shortened with Utf8Copy before the year is added.
    return std::to_string(d.civilDay) + " " + Utf8Copy(MonthName(CalendarDirection::CivilToHebrew, d.civilMonth, false), 1, 4) +
           " " + std::to_string(d.civilYear);
}

std::string HebrewDateText(const CalendarDay& d) {
    return std::to_string(d.hebrewDay) + " " + HebrewMonthTitle(d.hebrewMonth, d.leapYear) + " " +
           std::to_string(d.hebrewYear);
}

// The notes cell: the feast, fast or note of the day, the special Chabbatot,
// the markers, the molad, the tekufa, the blessing of the moon, the fast's times.
std::string NotesCellText(const CalendarDay& d) {
    std::vector<std::string> parts;
    // Parts are trimmed and then added once each. An empty part, or one equal to an earlier part,
    // is dropped, so a note that appears both as the day note and as a second note shows only
    // once.
    const auto add = [&parts](const std::string& text) {
        const std::string t = TrimBlanks(text);
        if (!t.empty() && std::find(parts.begin(), parts.end(), t) == parts.end()) parts.push_back(t);
    };
    add(DayNotesText(d));
    for (const std::string& special : d.specialShabbatot) add(special);
    for (const std::string& part : SecondNoteParts(d)) add(part);
    const std::string molad = TrimBlanks(d.moladText);
    // The molad is added only when the special note does not already contain its text.
    if (!molad.empty() && d.specialNote.find(molad) == std::string::npos) add("Molad " + molad);
    std::string out;
    for (const std::string& part : parts) out += (out.empty() ? "" : " · ") + part;
    return out;
}

std::string RowClass(const CalendarDay& d) {
    std::string cls;
    const auto add = [&cls](const char* name) { cls += (cls.empty() ? "" : " ") + std::string(name); };
    // Weekday 7 takes the chabbat class and 6 the vendredi class. A rest day takes "fete", and
    // only a day that is not a rest day can take "demi-fete".
    if (d.weekday == 7) add("chabbat");
    if (d.weekday == 6) add("vendredi");
    if (d.restDay) add("fete");
    else if (d.halfFeast) add("demi-fete");
    if (d.fast) add("jeune");
    return cls;
}

void AppendDayTable(std::vector<std::string>& out, const YearPageRequest& request, const CalendarYear& year) {
    const bool civil = Civil(request.direction);
    bool withTimes = false;
    // The time columns appear only when some day has a first time. A year built without times
    // gives a table of five columns.
    for (const CalendarDay& d : year.days) withTimes = withTimes || !d.times[0].text.empty();
    // The extra columns are the time captions plus the entry/exit column. The month and year rows
    // span this same count.
    const int columns = 5 + (withTimes ? 15 : 0);
    const std::string span = std::to_string(columns);

    out.push_back("<div class=\"defile\">");
    out.push_back("<table class=\"calendrier\">");
    std::string head = "<thead><tr><th scope=\"col\">Jour</th>";
    head += civil ? "<th scope=\"col\">Date civile</th><th scope=\"col\">Date hébraïque</th>"
                  : "<th scope=\"col\">Date hébraïque</th><th scope=\"col\">Date civile</th>";
    head += "<th scope=\"col\">Paracha</th><th scope=\"col\">Notes</th>";
    if (withTimes) {
        for (const char* title : kCalendarTimeTitles) head += "<th scope=\"col\" class=\"h\">" + HtmlEscape(title) + "</th>";
        head += "<th scope=\"col\">Entrée / sortie</th>";
    }
    out.push_back(head + "</tr></thead>");

    int month = 0;
    bool open = false;
    for (const CalendarDay& d : year.days) {
        // Days that are not listed get no row and never open a month.
        if (!d.listed) continue;
        const int m = civil ? d.civilMonth : d.hebrewMonth;
        if (!open || m != month) {
            if (open) out.push_back("</tbody>");
            month = m;
            open = true;
            // The part of the anchor before '>' becomes the tbody id, and the rest, trimmed,
            // becomes the month's heading row.
            const std::string anchor =
                MonthAnchorText(request.direction, m, d.leapYear, civil ? d.civilYear : d.hebrewYear);
            const std::size_t cut = anchor.find('>');
            out.push_back("<tbody id=\"" + anchor.substr(0, cut) + "\">");
            out.push_back("<tr class=\"mois\"><th scope=\"rowgroup\" colspan=\"" + span + "\">" +
                          HtmlEscape(TrimBlanks(anchor.substr(cut + 1))) + " " + kUpArrow + "</th></tr>");
        }
        // The year row goes inside the current month's body, just before the day that opens a
        // Hebrew year.
        if (d.opensHebrewYear)
            out.push_back("<tr class=\"annee\"><td colspan=\"" + span + "\">" + std::to_string(d.hebrewYear) + " " +
                          (d.leapYear ? "(Embol.)" : "(Commune)") + "</td></tr>");
        const std::string cls = RowClass(d);
        std::string row = cls.empty() ? "<tr>" : "<tr class=\"" + cls + "\">";
        row += Cell(TrimBlanks(weekdayNames[static_cast<std::size_t>(d.weekday)]));
        row += civil ? Cell(CivilDateText(d)) + Cell(HebrewDateText(d)) : Cell(HebrewDateText(d)) + Cell(CivilDateText(d));
        row += Cell(ReadingsText(d)) + Cell(NotesCellText(d), "notes");
        if (withTimes) {
            // There is one cell for each entry of d.times, so the row lines up with the header
            // only when each day holds one time per caption.
            for (const CalendarTime& t : d.times) row += Cell(TrimBlanks(t.text), "h");
            row += Cell(TrimBlanks(d.timesResult.shortNote), "es");
        }
        out.push_back(row + "</tr>");
    }
    if (open) out.push_back("</tbody>");
    out.push_back("</table>");
    out.push_back("</div>");
}

// The day lines of a day (a day line may hold its own note lines).
void AppendDayLines(std::vector<std::string>& out, const std::string& dayLine) {
    std::size_t start = 0;
    // Splits on '\n' and drops a trailing '\r' from each piece. An empty string gives one empty
    // line, and a text ending in '\n' gives a final empty line.
    while (start <= dayLine.size()) {
        std::size_t end = dayLine.find('\n', start);
        if (end == std::string::npos) end = dayLine.size();
        std::string line = dayLine.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
        if (end == dayLine.size()) break;
        start = end + 1;
    }
}

fs::path HomeOf(const CalendarRunRequest& request) {
    return request.options.programFolder.empty() ? ProgramFolder() : request.options.programFolder;
}

std::vector<std::string> TemplateLines(const fs::path& folder, const std::string& name) {
    const auto file = FindFileNoCase(folder, name);
    if (!file) return {};
    return ReadTextLines(*file).value_or(std::vector<std::string>{});
}

// The next year as written: the civil count has no year 0.
std::int32_t NextYear(std::int32_t year, CalendarDirection direction) {
    // For example, civil year -1 is followed by 1, while Hebrew year -1 would be followed by 0.
    return Civil(direction) && year == -1 ? 1 : year + 1;
}

// Whether a page file holds a text (the heading that names its city).
bool FileHolds(const fs::path& file, const std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    // The whole file is read and searched as raw bytes. A file that cannot be opened counts as not
    // holding the text.
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return whole.find(text) != std::string::npos;
}

// The place check of the list: hemisphere letters, GMT, names, and values
// that can be read and lie in their ranges.
bool PlaceIsValid(const CalendarPlace& place) {
    int zmanimError = 0;
    // ValidatePlace must pass first. The latitude and longitude texts are then read without their
    // last character and must fall in their ranges, and the GMT text must read as hours.
    if (!ValidatePlace(zmanimError, place)) return false;
    // The value without its hemisphere letter.
    const auto body = [](const std::string& text) { return std::string_view(text).substr(0, text.size() - 1); };
    return ReadInRange(body(place.latitudeText), kLatitudeRange).has_value() &&
           ReadInRange(body(place.longitudeText), kLongitudeRange).has_value() &&
           ReadGmtHours(place.gmtText).has_value();
}

// The up arrow and the style sheet of the web pages, in the images folder of
// the pages (neither is replaced once there: the user may have changed it).
void CopyUpArrow(const fs::path& home, const fs::path& pageFolder) {
    std::error_code ec;
    const fs::path sheet = pageFolder / "images" / kCalendarStyleSheet;
    // A missing source picture leaves the folder without its arrow image. Errors from the checks
    // and the copy stay in ec.
    if (!fs::exists(sheet, ec)) WriteFileAtomically(sheet, kCalendarStyleSheetText);
    const fs::path target = pageFolder / "images" / "haut.gif";
    if (fs::exists(target, ec)) return;
    fs::path picture = home / "Dodaruru" / "images" / "haut.gif";
    if (!fs::exists(picture, ec)) return;
    fs::create_directories(target.parent_path(), ec);
    fs::copy_file(picture, target, fs::copy_options::skip_existing, ec);
}

}  // namespace

std::string PageExtension(bool web) { return web ? "htm" : "txt"; }

std::string YearPageHeading(std::int32_t year, std::string_view city) {
    std::string heading = "<===== CALENDRIER DE L'ANNEE " + std::to_string(year);
    if (!city.empty()) heading += " pour la ville de " + std::string(city);
    return heading + " =====>";
}

std::string MonthAnchorText(CalendarDirection direction, int month, bool leapYear, std::int32_t year) {
    const std::string name = MonthName(direction, month, leapYear);
    // An empty name gives the initial "X", so the anchor still has text before '>'.
    const std::string initial = name.empty() ? std::string("X") : name.substr(0, 1);
    return std::to_string(month) + initial + "> " + name + " " + std::to_string(year);
}

std::vector<std::string> BuildYearPage(const YearPageRequest& request, const CalendarYear& year) {
    const bool html = request.web;
    const bool civil = Civil(request.direction);
    std::vector<std::string> out;
    // Both forms begin with the template's head lines.
    if (html) out.insert(out.end(), request.headLines.begin(), request.headLines.end());
    if (!html) {
        // The text page's title stands in the first lines of its template.
        out.insert(out.end(), request.headLines.begin(), request.headLines.end());
    }
    const std::string heading = YearPageHeading(year.year, request.withCity ? request.place.city : "");
    bool summer = false;
    // The summer-time line is shown when any day of the year has summerHours set.
    for (const CalendarDay& day : year.days) summer = summer || day.summerHours != 0;
    if (html) {
        out.push_back("<a id=\"debut\"></a>");
        out.push_back(std::string("<link rel=\"stylesheet\" href=\"images/") + kCalendarStyleSheet + "\">");
        out.push_back("<P class=\"entete\"><STRONG>" + HtmlEscape(heading) + "</STRONG></P>");
        if (request.withCity) {
            out.push_back("<P class=\"lieu\"><FONT face=\"times\" color=#990000 style=\"font-size: 18pt\"><STRONG>" +
                          HtmlEscape(request.place.city) + "</STRONG></FONT>");
            out.push_back("<FONT face=\"times\" style=\"font-size: 12pt\">" +
                          PlaceText(request.place, request.opinion, true) + "<BR></FONT>");
            if (summer)
                out.push_back(std::string("<FONT face=\"times\" style=\"font-size: 12pt\">") + kSummerLine +
                              "<BR></FONT>");
            out.push_back("</P>");
        }
    } else {
        out.push_back(heading);
        if (request.withCity) {
            out.push_back(request.place.city);
            out.push_back(PlaceText(request.place, request.opinion, false));
            if (summer) out.push_back(kSummerLine);
        }
    }

    // The builder's lines: its headings (after the title lines) become the
    // legend of the page; each day line goes to its month, with the lines of
    // the year that stand before it (the Hebrew year at 1 Tichri).
    const auto dayOf = [&year](std::size_t i) {
        return i < year.lineDays.size() && year.lineDays[i] >= 0 &&
                       static_cast<std::size_t>(year.lineDays[i]) < year.days.size()
                   ? &year.days[static_cast<std::size_t>(year.lineDays[i])]
                   : nullptr;
    };
    // firstDay is the first builder line that maps to a day. The blank lines and tab-led lines
    // just above it are kept with the days, not with the legend.
    std::size_t firstDay = 0;
    while (firstDay < year.lines.size() && !dayOf(firstDay)) ++firstDay;
    std::size_t legendEnd = firstDay;
    while (legendEnd > 0 && (year.lines[legendEnd - 1].empty() || year.lines[legendEnd - 1].rfind("\t\t\t", 0) == 0))
        --legendEnd;
    // legendStart never passes legendEnd, so a short legend gives an empty range instead of a
    // reversed one.
    const std::size_t legendStart = std::min<std::size_t>(2, legendEnd);  // the product's name and its rule
    if (html) {
        // The legend without the rule under it and the captions of the
        // times, which head the table's columns.
        bool any = false;
        for (std::size_t i = legendStart; i < legendEnd; ++i) {
            const std::string line = TrimBlanks(year.lines[i]);
            // Lines made only of '=' are dropped. The caption line of the times is also dropped,
            // matched against the untrimmed line.
            if (line.empty() || line.find_first_not_of('=') == std::string::npos || year.lines[i] == CalendarTimesHeader())
                continue;
            if (!any) out.push_back("<ul class=\"legende\">");
            any = true;
            out.push_back("<li>" + HtmlEscape(line) + "</li>");
        }
        if (any) out.push_back("</ul>");
        // The HTML table is built from year.days; the builder's day lines serve only the text
        // form.
        AppendDayTable(out, request, year);
        out.insert(out.end(), request.tailLines.begin(), request.tailLines.end());
        return out;
    }
    for (std::size_t i = legendStart; i < legendEnd; ++i) AppendDayLines(out, year.lines[i]);

    int month = 0;
    bool open = false;
    // Non-empty lines that map to no day wait in pending. They are written after the next month
    // title and before that day's lines.
    std::vector<std::string> pending;  // lines of the year waiting for their month
    for (std::size_t i = legendEnd; i < year.lines.size(); ++i) {
        const CalendarDay* day = dayOf(i);
        if (!day) {
            if (!year.lines[i].empty()) pending.push_back(year.lines[i]);
            continue;
        }
        const int m = civil ? day->civilMonth : day->hebrewMonth;
        if (!open || m != month) {
            // Each new month is opened by a blank line and its title, the anchor text after '>'. A
            // blank line also closes the month before it.
            if (open) out.push_back("");
            month = m;
            open = true;
            const std::int32_t monthYear = civil ? day->civilYear : day->hebrewYear;
            const std::string anchor = MonthAnchorText(request.direction, m, day->leapYear, monthYear);
            out.push_back("");
            out.push_back(anchor.substr(anchor.find('>') + 1));
        }
        for (const std::string& line : pending) AppendDayLines(out, line);
        pending.clear();
        AppendDayLines(out, year.lines[i]);
    }
    out.insert(out.end(), request.tailLines.begin(), request.tailLines.end());
    return out;
}

std::vector<std::string> CityListEntry(int n, std::string_view city, std::string_view fileName) {
    // Each city gives two JavaScript assignments with the same index: its name and its page file,
    // both escaped for a double-quoted string.
    return {"Villes[" + std::to_string(n) + "]= \"" + JavaScriptEscape(city) + "\";",
            "Fic_Villes[" + std::to_string(n) + "] = \"" + JavaScriptEscape(fileName) + "\";"};
}

std::string RefusedCityLine(std::string_view city) {
    return "Erreur dans les coordonnées de la ville " + std::string(city);
}

std::vector<std::string> PageSetEndMemo(int yearCount, std::int32_t firstYear, std::int32_t lastYear,
                                        CalendarDirection direction, bool web, bool pcPages) {
    const bool civil = Civil(direction);
    std::string results;
    if (pcPages) {
        // RunPageSetWith passes !list here, so a single-city run reports the PC folders and a list
        // run reports the web folder.
        results = std::string("Fichier(s) ") + (web ? "HTM" : "TXT") + " pour PC. Sortie sous le répetoire  :  " +
                  (civil ? "CAL_CIVL" : "CAL_HEBR") + "/l_année/nom_du_la_ville." + PageExtension(web);
    } else {
        results = std::string("Fichier(s) ") + (web ? "HTM" : "TXT") +
                  " destinés au web. Sortie sous le répetoire  :  Dodaruru/Dates/" + (civil ? "Civheb" : "Hebciv") +
                  (web ? "" : "tx") + "/l_année." + PageExtension(web);
    }
    return {"",
            "CONSTRUCTION DES PAGES WEB TERMINEE pour " + std::to_string(yearCount) + " année(s)",
            "",
            "POUR LES ANNEES DE ",
            "   " + std::to_string(firstYear),
            "    A",
            "   " + std::to_string(lastYear),
            "Résultats " + results,
            "Attention ! Chaque fichier occupera ~42Kb."};
}

CalendarRunResult RunPageSet(const CalendarRunRequest& request, const CalendarProgress& progress) {
    // This is the standard year builder. RunPageSetWith accepts any builder, so pages can be made
    // from years built another way.
    return RunPageSetWith(request, progress, [](const YearCalendarOptions& options, std::int32_t year) {
        return BuildCalendarYear(options, year);
    });
}

CalendarRunResult RunPageSetWith(const CalendarRunRequest& request, const CalendarProgress& progress,
                                 const CalendarYearBuilder& builder) {
    CalendarRunResult result;
    const fs::path home = HomeOf(request);
    const YearCalendarOptions& options = request.options;
    const CalendarDirection direction = options.direction;
    const bool civil = Civil(direction);
    // A list run reads every city from willefr.cal. Any other destination uses the single place in
    // the options, which is refused up front when it is invalid.
    const bool list = request.destination == CalendarDestination::ListFile;
    const std::string ext = PageExtension(request.web);
    const std::string code = civil ? "cc" : "ch";
    std::error_code ec;

    // The cities.
    std::vector<CalendarPlace> cities;
    if (list) {
        const auto file = FindFileNoCase(home, "willefr.cal");
        if (!file) {
            result.error = "Il manque le fichier willefr.cal.";
            return result;
        }
        cities = ReadPlacesFile(*file);
    } else {
        if (!PlaceIsValid(options.place)) {
            result.error = RefusedCityLine(options.place.city);
            return result;
        }
        cities.push_back(options.place);
    }

    // The years, as written.
    std::vector<std::int32_t> years;
    // Collects max(1, yearCount) years as written, and NextYear skips civil year 0.
    for (std::int32_t y = options.firstYear; static_cast<int>(years.size()) < std::max(1, options.yearCount);
         y = NextYear(y, direction))
        years.push_back(y);

    const fs::path calendri = home / "Dodaruru" / "Calendri";
    const fs::path datesRoot = home / "Dodaruru" / "Dates";
    // Text dates pages go to the "tx" folder, apart from the web pages.
    const fs::path datesFolder = datesRoot / (std::string(civil ? "Civheb" : "Hebciv") + (request.web ? "" : "tx"));
    const fs::path pcRoot = home / (civil ? "CAL_CIVL" : "CAL_HEBR");
    const fs::path work = home / "emanim.txt";
    fs::create_directories(calendri, ec);
    fs::create_directories(datesFolder, ec);
    fs::create_directories(pcRoot, ec);

    YearPageRequest cityPage;
    cityPage.direction = direction;
    cityPage.web = request.web;
    cityPage.opinion = options.opinion;
    // City pages take their templates from Calendri, and dates pages from Dates. A missing
    // template gives no lines.
    cityPage.headLines = TemplateLines(calendri, "fic_" + code + "1." + ext);
    cityPage.tailLines = TemplateLines(calendri, "fic_" + code + "2." + ext);
    YearPageRequest datesPage = cityPage;
    datesPage.withCity = false;
    datesPage.headLines = TemplateLines(datesRoot, "fic_" + code + "1." + ext);
    datesPage.tailLines = TemplateLines(datesRoot, "fic_" + code + "2." + ext);

    // The list files begin empty, as does the work file.
    if (list) WriteTextLines(calendri / "ville_OK.txt", {});
    // A list run empties the first pair of list files, and the work file is truncated, so nothing
    // from an earlier run stays in them.
    if (list) WriteTextLines(calendri / "ville_HS.txt", {});
    std::ofstream(work, std::ios::binary | std::ios::trunc);

    // There is one step for each dates page and one for each city and year. For example, 3 years
    // and 10 cities give 3 × 11 = 33 steps.
    const int total = static_cast<int>(years.size() * (cities.size() + 1));
    int done = 0;
    // done is advanced before progress is called. A callback that returns false stops the run, and
    // with no callback the run never stops.
    const auto step = [&]() { return !progress || progress(++done, total); };
    const auto writePage = [&](const std::vector<std::string>& lines, const fs::path& target) {
        std::string error;
        // Each page is written to the shared work file and then moved onto its target. A failure
        // becomes a memo line and does not stop the run.
        if (WriteTextLines(work, lines) && MoveWorkFile(work, target, false, &error)) {
            result.written.push_back(target);
            return true;
        }
        result.memoLines.push_back(error.empty() ? "Impossible d'écrire " + target.string() : error);
        return false;
    };

    // The dates page of each year: no city, no times.
    for (std::int32_t year : years) {
        const fs::path target = datesFolder / (std::to_string(year) + "." + ext);
        // An existing dates page is kept and not rebuilt, but it still counts as a step.
        if (!fs::exists(target, ec)) {
            YearCalendarOptions datesOptions = options;
            // Dates pages never carry times, whatever the options ask.
            datesOptions.times = false;
            writePage(BuildYearPage(datesPage, builder(datesOptions, year)), target);
            if (request.web) CopyUpArrow(home, datesFolder);
        }
        if (!step()) {
            result.error = "Construction des pages interrompue.";
            return result;
        }
    }

    // The cities' pages. A name is taken by the first city of the run that
    // gets it; a file of that name that holds another city's page is never
    // replaced: the city takes the next free name.
    std::set<std::string> namesTaken;
    std::vector<std::string> okLines, hsLines, refused;
    int group = 1, inGroup = 0, listed = 0;
    // Writes the current group's OK and HS lists. Group 1 has no suffix, and group 2 gives
    // ville_OK_2.txt. Outside a list run it does nothing.
    const auto flushGroup = [&]() {
        if (!list) return;
        const std::string suffix = group == 1 ? std::string() : "_" + std::to_string(group);
        const fs::path ok = calendri / ("ville_OK" + suffix + ".txt");
        const fs::path hs = calendri / ("ville_HS" + suffix + ".txt");
        if (WriteTextLines(ok, okLines)) result.written.push_back(ok);
        if (WriteTextLines(hs, hsLines)) result.written.push_back(hs);
        okLines.clear();
        hsLines.clear();
    };
    for (const CalendarPlace& city : cities) {
        // After kCitiesPerListGroup cities a new group starts, with its own files and with list
        // indexes counting from 0 again.
        if (list && inGroup == kCitiesPerListGroup) {
            flushGroup();
            ++group;
            inGroup = 0;
            listed = 0;
        }
        ++inGroup;
        if (!PlaceIsValid(city)) {
            hsLines.push_back("\t" + RefusedCityLine(city.city));
            refused.push_back(RefusedCityLine(city.city));
            // A refused city skips all its years but still advances progress by its share, so done
            // can still reach total.
            done += static_cast<int>(years.size());
            if (progress && !progress(done, total)) {
                flushGroup();
                result.error = "Construction des pages interrompue.";
                return result;
            }
            continue;
        }
        const std::string stem = SafeFileName(city.city);
        std::string firstName;
        for (std::int32_t year : years) {
            const fs::path folder = pcRoot / std::to_string(year);
            fs::create_directories(folder, ec);
            const std::string heading = YearPageHeading(year, city.city);
            const std::string mark = request.web ? HtmlEscape(heading) : heading;
            std::string name;
            bool build = true;
            // Names are tried as stem, stem_2, stem_3 and so on. A name already taken in this run
            // is skipped, and so is an existing file that lacks this city's heading. An existing
            // file that holds the heading takes the name and is kept without rebuilding.
            for (int n = 1; n < 100000; ++n) {
                const std::string candidate = n == 1 ? stem : stem + "_" + std::to_string(n);
                // The key includes the year's folder, so a name is taken only within one year.
                const std::string key = (folder / candidate).string() + "." + ext;
                if (namesTaken.count(key)) continue;
                const fs::path file = folder / (candidate + "." + ext);
                if (fs::exists(file, ec)) {
                    // On web pages the mark is escaped, because BuildYearPage escapes the heading
                    // there.
                    if (!FileHolds(file, mark)) continue;  // another place's page
                    build = false;                         // this city's page, kept
                }
                name = candidate;
                namesTaken.insert(key);
                break;
            }
            // The list entry links the file name of the city's first year.
            if (firstName.empty()) firstName = name;
            if (build) {
                YearCalendarOptions cityOptions = options;
                cityOptions.place = city;
                // In a list run, a city whose country starts with "Israël" is built with diaspora
                // off, and every other city with it on. A single-city run keeps the flag from the
                // options.
                if (list) cityOptions.diaspora = Utf8Copy(city.country, 1, 6) != "Israël";
                YearPageRequest page = cityPage;
                page.place = city;
                // The arrow and the style sheet are copied only after a web page has been written.
                if (writePage(BuildYearPage(page, builder(cityOptions, year)), folder / (name + "." + ext)) &&
                    request.web)
                    CopyUpArrow(home, folder);
            }
            // When the run is stopped, the group lists gathered so far are still written before
            // returning.
            if (!step()) {
                flushGroup();
                result.error = "Construction des pages interrompue.";
                return result;
            }
        }
        if (list) {
            const auto entry = CityListEntry(listed++, city.city, firstName + "." + ext);
            okLines.insert(okLines.end(), entry.begin(), entry.end());
        }
    }
    flushGroup();

    result.done = true;
    const std::int32_t last = years.back();
    std::vector<std::string> memo = PageSetEndMemo(static_cast<int>(years.size()), years.front(), last, direction,
                                                   request.web, !list);
    // A blank line separates the summary from the refused cities and page failures, and only when
    // there are some.
    if (!refused.empty() || !result.memoLines.empty()) memo.push_back("");
    memo.insert(memo.end(), refused.begin(), refused.end());
    memo.insert(memo.end(), result.memoLines.begin(), result.memoLines.end());
    result.memoLines = std::move(memo);
    return result;
}

}  // namespace almavor
