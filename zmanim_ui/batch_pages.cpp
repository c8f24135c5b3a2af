/*
 * Writes the program's batch outputs: HTML time-table pages (one city, every city of villactu.cal,
 * or a world index linking them), the yearly book, the Shabbat plates, the 'Hamets list, and four
 * files of one city together. Each writer builds its data through BuildTimeTable, BuildHametsTable
 * or ComputeDayTimes, turns it into lines and writes them with WriteTextLines. It returns a
 * BatchResult holding the files written, the lines, a user message or an error. In the list
 * series, a city whose table is refused or whose page fails to write gets a line of its own and
 * the series goes on. A fresh FileNames per series keeps the page names of that series distinct.
 */
#include "batch_pages.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>

#include "calendar_state.h"
#include "day_times.h"
#include "engine_tables.h"
#include "hebrew_calendar.h"
#include "run_context.h"
#include "safe_file_name.h"
#include "extra_support.h"
#include "extra_tables.h"
#include "summer_time.h"
#include "text_file.h"
#include "text_pad.h"

namespace almavor {
namespace fs = std::filesystem;
using special::OneLine;

namespace {

// Pads one-digit numbers with a leading zero: 7 gives "07", 12 stays "12".
std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }
// Day 5 and month 3 give "05/03/" followed by the full year; this is the date form of the pages,
// plates and headings.
std::string DateText(int d, int m, int y) { return TwoDigits(d) + "/" + TwoDigits(m) + "/" + std::to_string(y); }

// The name of a city's file: its safe form, and within one series a
// numeric suffix when two cities come to the same name.
class FileNames {
public:
    // Tries the safe name, then base_2, base_3 and so on until one is unused in this series: three
    // cities with the same safe form get base, base_2 and base_3. The loop also steps past a
    // suffixed name that an earlier city already produced on its own.
    std::string For(std::string_view city) {
        const std::string base = SafeFileName(city);
        std::string name = base;
        for (int n = 2; !used_.insert(name).second; ++n) name = base + "_" + std::to_string(n);
        return name;
    }

private:
    // Every name handed out by this instance; each series makes its own FileNames, so numbering
    // starts again at each run.
    std::set<std::string> used_;
};

// Percent-encoding of a file name for a link (every byte but letters,
// digits and - _ . ~).
std::string UrlPart(std::string_view name) {
    // Upper-case digits, indexed by each half of a byte.
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The bytes are read as unsigned char, so c >> 4 stays within 0..15 for bytes above 127, such
    // as those of UTF-8 accented letters.
    for (unsigned char c : name) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High half first: byte 0xC3 gives "%C3", and a space gives "%20".
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// Inline style shared by every page. The column heads stay visible while the table scrolls and
// return to static position when printed.
constexpr const char* kPageStyle =
    "body{font-family:Arial,Helvetica,sans-serif;margin:1.5em;color:#1a1a1a;background:#fff}"
    "h1{font-size:1.4em;margin:0 0 .3em}p.info{margin:.15em 0;color:#333}"
    "table{border-collapse:collapse;margin-top:1em;font-size:.9em}"
    "th,td{border:1px solid #9bb;padding:.2em .5em;text-align:center}"
    "th{background:#dff3f3;position:sticky;top:0}td.date{text-align:left;white-space:nowrap}"
    "tr:nth-child(even) td{background:#f4fafa}td.polar{text-align:left;font-style:italic}"
    "span.feast{color:#805000;font-size:.85em;margin-left:.4em}"
    "@media print{th{position:static}body{margin:0}}";

// The lines up to the opening body tag, with the title escaped; each caller appends its content
// and closes body and html itself.
std::vector<std::string> PageHead(const std::string& title) {
    return {"<!DOCTYPE html>",
            "<html lang=\"fr\">",
            "<head>",
            "<meta charset=\"utf-8\">",
            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">",
            "<title>" + HtmlEscape(title) + "</title>",
            std::string("<style>") + kPageStyle + "</style>",
            "</head>",
            "<body>"};
}

// A result with only an error: no files and no lines, so the caller shows the error alone.
BatchResult Failed(std::string error) {
    BatchResult r;
    r.error = std::move(error);
    return r;
}

std::string WriteFailure(const fs::path& path) {
    // "\r" separates the lines of every user message in this file.
    return "Erreur :\rLe fichier " + path.string() + "\rn'a pas pu être écrit.";
}

// One file gives its full path. Several give their count and the folder of the first file. None
// gives "0 fichiers écrits" with no folder.
std::string WrittenMessage(const std::vector<fs::path>& files) {
    if (files.size() == 1) return "Fichier écrit :\r" + files[0].string();
    std::string text = std::to_string(files.size()) + " fichiers écrits";
    if (!files.empty()) text += " dans le dossier :\r" + files[0].parent_path().string();
    return text;
}

// Shared by the page series and the world index when the city list gives no place.
const char* kNoListError = "Erreur :\rLe fichier villactu.cal (liste des villes) est absent\rou ne contient aucune ville.";

}  // namespace


std::string TimeTablePage(const TimeTable& table) {
    const TableOptions& o = table.options;
    std::vector<std::string> lines = PageHead("Horaires - " + o.place.city);
    // The city is escaped here as in every text placed in the page, so characters such as < or &
    // in a name cannot break the markup.
    lines.push_back("<h1>Horaires de " + HtmlEscape(o.place.city) + "</h1>");
    // The header lines but the last (the column heads, which the table has).
    for (std::size_t i = 0; i + 1 < table.headerLines.size(); ++i)
        if (!TrimBlanks(table.headerLines[i]).empty())
            lines.push_back("<p class=\"info\">" + HtmlEscape(TrimBlanks(table.headerLines[i])) + "</p>");
    lines.push_back("<table>");
    std::string heads = "<thead><tr><th>Date</th>";
    for (const std::string& c : table.captions) heads += "<th>" + HtmlEscape(TrimBlanks(c)) + "</th>";
    lines.push_back(heads + "</tr></thead>");
    lines.push_back("<tbody>");
    // A polar or empty row spans this many cells, so its note lines up under all the time columns.
    const std::size_t columns = table.captions.size();
    for (const TableRow& row : table.rows) {
        // The whole date, easier to read on a page than the table's short label.
        const std::string date =
            row.day > 0 && row.weekday >= 1 && row.weekday <= 7
                ? TrimBlanks((o.english ? weekdayNamesEnglish : weekdayNames)[row.weekday]) + " " +
                      DateText(row.day, row.month, row.year)
                : TrimBlanks(row.label);
        std::string tr = "<tr><td class=\"date\">" + HtmlEscape(date);
        if (!row.feastLabel.empty()) tr += "<span class=\"feast\">" + HtmlEscape(TrimBlanks(row.feastLabel)) + "</span>";
        tr += "</td>";
        // A polar day, or a row with no times, gets one cell holding its note instead of a cell
        // per column.
        if (row.polar || row.times.empty()) {
            tr += "<td class=\"polar\" colspan=\"" + std::to_string(std::max<std::size_t>(1, columns)) + "\">" +
                  HtmlEscape(TrimBlanks(row.note)) + "</td>";
        } else {
            for (const TableTime& time : row.times) tr += "<td>" + HtmlEscape(TrimBlanks(TableCellText(time))) + "</td>";
        }
        lines.push_back(tr + "</tr>");
    }
    lines.push_back("</tbody>");
    lines.push_back("</table>");
    lines.push_back("</body>");
    lines.push_back("</html>");
    std::string page;
    // Each line ends with "\n", including the last; WritePageNamed relies on that when it splits
    // the page back into lines.
    for (const std::string& l : lines) page += l + "\n";
    return page;
}

// Name without a series suffix: a page written alone for a city takes the plain safe name, which
// may differ from its name in a list series.
fs::path WebPagePath(const fs::path& programFolder, std::string_view city) {
    return programFolder / kTimesFolder / kWebFolder / (SafeFileName(city) + ".htm");
}

// The file is found without regard to case. A missing or unreadable file gives an empty list, and
// blank lines and lines that ParsePlaceLine refuses are skipped.
std::vector<PlaceLine> ListPlaces(const fs::path& programFolder, std::string_view fileName) {
    std::vector<PlaceLine> places;
    const auto file = FindFileNoCase(programFolder, fileName);
    if (!file) return places;
    const auto lines = ReadTextLines(*file);
    if (!lines) return places;
    for (const std::string& line : *lines) {
        if (TrimBlanks(line).empty()) continue;
        if (auto place = ParsePlaceLine(line)) {
            place->gmtText = Utf8Copy(place->gmtText, 1, 10);
            places.push_back(std::move(*place));
        }
    }
    return places;
}

// A copy differing only in its place: every city of a series shares the dates, opinion and other
// options.
TableOptions WithPlace(const TableOptions& options, const PlaceLine& place) {
    TableOptions o = options;
    o.place = place;
    return o;
}

namespace {

// One page written under a name of the series; the error of the table when it was refused.
std::string WritePageNamed(ZmanimContext& ctx, const TableOptions& options, const fs::path& path) {
    TableOptions o = options;
    // The table is always built as times, whatever kind the caller's options hold.
    o.kind = TableKind::Times;
    const TimeTable table = BuildTimeTable(ctx, o);
    if (!table.error.empty()) return table.error;
    const std::string page = TimeTablePage(table);
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Splits the page at each "\n" for WriteTextLines. Since the page ends with "\n", the last
    // find succeeds, start then reaches the end, and no empty trailing line is added.
    while (start < page.size()) {
        const std::size_t end = page.find('\n', start);
        lines.push_back(page.substr(start, end - start));
        start = end + 1;
    }
    if (!WriteTextLines(path, lines, false)) return WriteFailure(path);
    // An empty text means the page was written.
    return {};
}

}  // namespace

BatchResult WriteWebPage(ZmanimContext& ctx, const TableOptions& options, const fs::path& programFolder) {
    BatchResult r;
    const fs::path path = WebPagePath(programFolder, options.place.city);
    r.error = WritePageNamed(ctx, options, path);
    if (!r.error.empty()) return r;
    r.files.push_back(path);
    r.message = WrittenMessage(r.files);
    return r;
}

// Builds one page per listed city under the series' distinct names. A refused table or failed
// write adds a line with the one-line error and the next city is still done; the message counts
// only written pages.
BatchResult WriteWebPagesOfList(ZmanimContext& ctx, const TableOptions& options, const fs::path& programFolder) {
    const std::vector<PlaceLine> places = ListPlaces(programFolder, "villactu.cal");
    if (places.empty()) return Failed(kNoListError);
    BatchResult r;
    FileNames names;
    const fs::path folder = programFolder / kTimesFolder / kWebFolder;
    for (const PlaceLine& place : places) {
        const fs::path path = folder / (names.For(place.city) + ".htm");
        const std::string error = WritePageNamed(ctx, WithPlace(options, place), path);
        if (error.empty()) {
            r.files.push_back(path);
            r.lines.push_back(place.city + "\t" + path.filename().string());
        } else {
            r.lines.push_back(place.city + "\tpage non écrite : " + OneLine(error));
        }
    }
    r.message = WrittenMessage(r.files);
    return r;
}

// Writes each city's page as the list series does, then one index page grouping the cities by
// country. std::map orders the countries by byte comparison of their names.
BatchResult WriteWorldIndex(ZmanimContext& ctx, const TableOptions& options, const fs::path& programFolder) {
    const std::vector<PlaceLine> places = ListPlaces(programFolder, "villactu.cal");
    if (places.empty()) return Failed(kNoListError);
    BatchResult r;
    FileNames names;
    const fs::path folder = programFolder / kTimesFolder / kWebFolder;
    // country -> (city, page name or empty, place)
    struct Entry {
        PlaceLine place;
        std::string page;
    };
    std::map<std::string, std::vector<Entry>> byCountry;
    for (const PlaceLine& place : places) {
        const std::string name = names.For(place.city) + ".htm";
        const std::string error = WritePageNamed(ctx, WithPlace(options, place), folder / name);
        if (error.empty()) r.files.push_back(folder / name);
        // An empty page name marks a city whose page was not written; the index shows it without a
        // link.
        byCountry[place.country].push_back({place, error.empty() ? name : std::string()});
    }
    std::vector<std::string> lines = PageHead("Horaires des villes du monde");
    lines.push_back("<h1>Horaires des villes du monde</h1>");
    lines.push_back("<p class=\"info\">Du " + DateText(options.fromDay, options.fromMonth, options.fromYear) + " au " +
                    DateText(options.toDay, options.toMonth, options.toYear) + ", selon l'avis : " +
                    HtmlEscape(options.opinion) + "</p>");
    lines.push_back("<table>");
    lines.push_back("<thead><tr><th>Pays</th><th>Ville</th><th>Latitude</th><th>Longitude</th><th>GMT</th></tr></thead>");
    lines.push_back("<tbody>");
    for (auto& [country, entries] : byCountry) {
        // Cities sorted by name within their country; stable_sort keeps list order for equal
        // names.
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry& a, const Entry& b) { return a.place.city < b.place.city; });
        for (const Entry& e : entries) {
            // The href is the page name percent-encoded, then HTML-escaped; it is relative because
            // the index sits in the same folder as the pages.
            const std::string city = e.page.empty() ? HtmlEscape(e.place.city) + " (non calculée)"
                                                    : "<a href=\"" + HtmlEscape(UrlPart(e.page)) + "\">" +
                                                          HtmlEscape(e.place.city) + "</a>";
            lines.push_back("<tr><td class=\"date\">" + HtmlEscape(country) + "</td><td class=\"date\">" + city +
                            "</td><td>" + HtmlEscape(e.place.latitudeText) + "</td><td>" +
                            HtmlEscape(e.place.longitudeText) + "</td><td>" + HtmlEscape(e.place.gmtText) +
                            "</td></tr>");
        }
    }
    lines.push_back("</tbody>");
    lines.push_back("</table>");
    lines.push_back("</body>");
    lines.push_back("</html>");
    const fs::path index = folder / kWorldIndexFile;
    // A failed index write returns only its error, although the city pages written before stay on
    // disk.
    if (!WriteTextLines(index, lines, false)) return Failed(WriteFailure(index));
    r.files.push_back(index);
    // The count subtracts the index itself, leaving the number of city pages written.
    r.message = "Page des villes du monde :\r" + index.string() + "\r(" + std::to_string(r.files.size() - 1) +
                " pages de villes)";
    return r;
}

// ---- Book -----------------------------------------------------------------

TimeTable BuildBookTable(ZmanimContext& ctx, const TableOptions& options, bool rottenberg) {
    OptionsKeeper keep(ctx.options);
    TableOptions o = options;
    o.kind = TableKind::Times;
    // A book shows every column.
    o.columns.fill(true);
    if (rottenberg) o.opinion = kOpinionRottenberg;
    // The book-run switch is set on the shared options before the table is built.
    ctx.options.bookRun = true;
    TimeTable table = BuildTimeTable(ctx, o);
    // Column 17 holds the night at 72 seasonal minutes in a book run.
    const std::string night = TimeColumnCaption(17, false);
    // The 72-minute night is renamed in the captions and, below, in the last header line, which
    // holds the column heads as text; only the first match there is replaced.
    for (std::string& c : table.captions)
        if (c == night) c = "Nuit (72 min. saisonnières)";
    if (!table.headerLines.empty()) {
        std::string& heads = table.headerLines.back();
        const auto at = heads.find(TrimBlanks(night));
        if (at != std::string::npos) heads.replace(at, TrimBlanks(night).size(), "Nuit (72 min. saisonnières)");
    }
    return table;
}

std::vector<std::string> BookLines(const TimeTable& table, bool rottenberg) {
    // A title line and a blank line, then the table's own lines.
    std::vector<std::string> lines{
        rottenberg ? " LIVRE DES HORAIRES - " + std::string(kOpinionRottenberg) : " LIVRE DES HORAIRES", ""};
    const std::vector<std::string> body = TimeTableLines(table);
    lines.insert(lines.end(), body.begin(), body.end());
    return lines;
}

fs::path BookPath(const fs::path& programFolder, const TableOptions& options, bool rottenberg) {
    // File named from the prefix, the city's safe name and the start year, with no series suffix,
    // so a later run for the same city and year writes to the same path.
    return programFolder / kTimesFolder /
           (std::string(rottenberg ? "livre_rt_" : "livre_") + SafeFileName(options.place.city) + "_" +
            std::to_string(options.fromYear) + ".txt");
}

BatchResult WriteBook(ZmanimContext& ctx, const TableOptions& options, const fs::path& programFolder,
                      bool rottenberg) {
    const TimeTable table = BuildBookTable(ctx, options, rottenberg);
    if (!table.error.empty()) return Failed(table.error);
    BatchResult r;
    r.lines = BookLines(table, rottenberg);
    const fs::path path = BookPath(programFolder, options, rottenberg);
    if (!WriteTextLines(path, r.lines)) return Failed(WriteFailure(path));
    r.files.push_back(path);
    r.message = WrittenMessage(r.files);
    return r;
}

// ---- Plates ---------------------------------------------------------------

std::vector<PlateRow> PlateRows(ZmanimContext& shared, const TableOptions& options) {
    // An empty list both when the run is refused and when its angles cannot be prepared;
    // WritePlates checks the refusal first so that it can report it.
    std::vector<PlateRow> rows;
    if (!special::RunRefusal(options).empty()) return rows;
    // The run works on its own copy of the engine; the shared context sees
    // its angles and its last day when it ends (see RunContext).
    RunContext run(shared);
    ZmanimContext& ctx = run.Context();
    if (!special::PrepareRunAngles(ctx, options.opinion)) return rows;
    // The Marseille exit angle replaces the Shabbat exit angle in the run's copy only.
    if (options.marseilleExit) ctx.angles.shabbatExit = ctx.angles.marseilleExit;
    ctx.options.opinion = options.opinion;
    ctx.options.hourShift = options.hourShift;
    // The shift is applied only when it is nonzero.
    ctx.options.addHourShift = options.hourShift != 0;
    // Hours padded by PadRight to width 2, then the minutes; a time not set by the last
    // computation shows "--:--".
    const auto hm = [](const ClockTime& t) {
        return t.set ? PadRight(t.hoursText, 2) + ":" + t.minutesText : std::string("--:--");
    };
    const auto compute = [&](int weekday, int d, int m, int y) {
        // Plates show the clock of the place: the summer hours of its country.
        const double summer =
            SummerHoursForDate(ctx.programFolder, ctx.options.summerTimeMode, options.place.country, d, m, y);
        return ComputeDayTimes(ctx, weekday, d, m, true, summer, options.opinion, options.place.gmtText,
                               options.place.longitudeText, options.place.latitudeText, y);
    };
    // Day numbers counted from 1 January 1970.
    const std::int64_t first = DaysFromCivil(options.fromYear, options.fromMonth, options.fromDay);
    const std::int64_t last = DaysFromCivil(options.toYear, options.toMonth, options.toDay);
    // 1 January 1970 was a Thursday: the first Friday on or after the start.
    std::int64_t friday = first + ((1 - ((first % 7) + 7) % 7) + 7) % 7;
    // The Saturday must fall within the range too: a range ending on a Friday gives no plate for
    // that week.
    for (; friday + 1 <= last; friday += 7) {
        PlateRow row;
        int fy, fm, fd;
        CivilFromDays(friday, fy, fm, fd);
        // The row is dated by the Saturday; the Friday's date is only needed to compute the eve.
        CivilFromDays(friday + 1, row.year, row.month, row.day);
        // Each compute overwrites ctx.times, so the Friday's entry and evening Shema are read
        // before the Saturday is computed.
        const ZmanimResult eve = compute(6, fd, fm, fy);
        const bool eveOk = eve.outcome == ZmanimOutcome::Computed;
        row.entry = eveOk ? hm(ctx.times.shabbatEntry) : "--:--";
        row.shema = eveOk ? hm(ctx.times[DayTimeKey::TSECHEMA]) : "--:--";
        const ZmanimResult day = compute(7, row.day, row.month, row.year);
        // The Saturday gives the exit; any outcome but Computed shows "--:--".
        row.exit = day.outcome == ZmanimOutcome::Computed ? hm(ctx.times[DayTimeKey::SOR]) : "--:--";
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<std::string> PlateLines(const TableOptions& options, const std::vector<PlateRow>& rows, bool withShema) {
    // Three heading lines and the column heads, then one tab-separated line per Shabbat; the Shema
    // column appears only withShema.
    std::vector<std::string> lines{
        withShema ? " HORAIRES DU CHABBAT (avec le Chéma du soir)" : " HORAIRES DU CHABBAT",
        " Ville : " + options.place.city + "   Pays : " + options.place.country + "   Avis : " + options.opinion,
        " Du " + DateText(options.fromDay, options.fromMonth, options.fromYear) + " au " +
            DateText(options.toDay, options.toMonth, options.toYear) + "   (heure légale du lieu)",
        withShema ? "Chabbat\tEntrée\tChéma du soir\tSortie" : "Chabbat\tEntrée\tSortie"};
    for (const PlateRow& r : rows)
        lines.push_back("Chabbat " + DateText(r.day, r.month, r.year) + "\t" + r.entry + "\t" +
                        (withShema ? r.shema + "\t" : std::string()) + r.exit);
    return lines;
}

fs::path PlatesPath(const fs::path& programFolder, const TableOptions& options, bool withShema) {
    // The prefix "plaques_" is for the version with the Shema, "plaques_ss_chema_" for the one
    // without.
    return programFolder / kTimesFolder /
           (std::string(withShema ? "plaques_" : "plaques_ss_chema_") + SafeFileName(options.place.city) + "_" +
            std::to_string(options.fromYear) + ".txt");
}

BatchResult WritePlates(ZmanimContext& ctx, const TableOptions& options, const fs::path& programFolder,
                        bool withShema) {
    // Checked here because PlateRows answers a refusal with empty rows and no message.
    if (std::string refusal = special::RunRefusal(options); !refusal.empty()) return Failed(refusal);
    BatchResult r;
    // Empty rows, for instance when the angles cannot be prepared, still give a file holding only
    // the headings.
    r.lines = PlateLines(options, PlateRows(ctx, options), withShema);
    const fs::path path = PlatesPath(programFolder, options, withShema);
    if (!WriteTextLines(path, r.lines)) return Failed(WriteFailure(path));
    r.files.push_back(path);
    r.message = WrittenMessage(r.files);
    return r;
}

// ---- 'Hamets list ---------------------------------------------------------

fs::path HametsListPath(const fs::path& programFolder, const TableOptions& options) {
    // One folder per start year.
    return programFolder / kHametsFolder / std::to_string(options.fromYear) / kHametsListFile;
}

BatchResult WriteHametsList(ZmanimContext& ctx, const TableOptions& options, const fs::path& programFolder) {
    // The 'Hamets city file first; villactu.cal only when that file is absent or gives no place.
    std::vector<PlaceLine> places = ListPlaces(programFolder, kHametsPlacesFile);
    if (places.empty()) places = ListPlaces(programFolder, "villactu.cal");
    if (places.empty())
        return Failed("Erreur :\rLes fichiers willefr.cal et villactu.cal (listes des villes)\rsont absents ou vides.");
    // Only a step of one day is accepted.
    if (options.increment != 1) return Failed(HametsIncrementError(options.increment));
    BatchResult r;
    std::vector<std::string> captions;
    std::vector<std::string> body;
    for (const PlaceLine& place : places) {
        const TimeTable table = BuildHametsTable(ctx, WithPlace(options, place));
        // Captions come from the first table that has any, even a refused one, so one good city is
        // enough for the head line.
        if (captions.empty() && !table.captions.empty()) captions = table.captions;
        // Each city gives either its error, a line saying the dates hold no 14 Nissan, or its
        // table's rows.
        if (!table.error.empty()) {
            body.push_back(place.city + "\tHoraires non calculés : " + OneLine(table.error));
        } else if (table.rows.empty()) {
            body.push_back(place.city + "\tHoraires non calculés : pas de 14 Nissan dans ces dates");
        } else {
            for (const TableRow& row : table.rows) body.push_back(TableRowLine(table, row));
        }
    }
    std::string heads = "Ville";
    for (const std::string& c : captions) heads += "\t" + TrimBlanks(c);
    r.lines.push_back(" HEURES DU 'HAMETS - Avis : " + options.opinion);
    r.lines.push_back(heads);
    r.lines.insert(r.lines.end(), body.begin(), body.end());
    const fs::path path = HametsListPath(programFolder, options);
    if (!WriteTextLines(path, r.lines)) return Failed(WriteFailure(path));
    r.files.push_back(path);
    r.message = WrittenMessage(r.files);
    return r;
}

// ---- The four files -------------------------------------------------------

BatchResult WriteFourFiles(ZmanimContext& ctx, const TableOptions& options, const fs::path& programFolder) {
    BatchResult all;
    // All four writes run before any error is looked at, so the files of the other parts are
    // written even when one part fails.
    const BatchResult parts[] = {WriteWebPage(ctx, options, programFolder),
                                 WriteBook(ctx, options, programFolder, false),
                                 WritePlates(ctx, options, programFolder, true),
                                 WritePlates(ctx, options, programFolder, false)};
    for (const BatchResult& part : parts) {
        // The first error in the order above is returned alone, and the list of written files is
        // dropped.
        if (!part.error.empty()) return Failed(part.error);
        all.files.insert(all.files.end(), part.files.begin(), part.files.end());
    }
    all.message = "Fichiers écrits :";
    // Unlike WrittenMessage, this message lists every path.
    for (const fs::path& f : all.files) all.message += "\r" + f.string();
    return all;
}

}  // namespace almavor
