/*
 * Lists the Bar- or Bat-Mitsva date and reading for every birth day of the requested civil or
 * Hebrew years, then writes each year's page and one workbook. BarMitsvaRowsOfYear walks the days
 * with a CalendarState, starting on the year's first day, and fills each row's Mitsva fields from
 * BarMitsvaOf. BarMitsvaPageLines wraps the rows in template lines, either as an HTML table or as
 * fixed columns. RunBarMitsva writes the work files and each page through barmanim.txt and keeps
 * every year's rows. Only after all pages does it write the workbook, as one sheet per month of
 * births or one per year.
 */
#include "bar_mitsva_pages.h"

#include <fstream>
#include <system_error>

#include "anniversaries.h"
#include "calendar_pages.h"
#include "civil_calendar.h"
#include "engine_tables.h"
#include "hebrew_calendar.h"
#include "html_text.h"
#include "program_folder.h"
#include "text_file.h"
#include "text_pad.h"
#include "workbook_writer.h"

namespace almavor {
namespace fs = std::filesystem;

namespace {

bool Civil(CalendarDirection direction) { return direction == CalendarDirection::CivilToHebrew; }

std::string HebrewMonthText(int month, bool leap) {
    // Month 6 is named plainly "Adar" in a 12-month year; in a 13-month year its name comes from
    // the leap-year table.
    if (month == 6 && !leap) return "Adar";
    return TrimBlanks(hebrewMonthNamesLeap[month]);
}

// The stored civil year is astronomical; HistoricalYear turns it back into the year as written for
// display.
std::string CivilText(int weekday, const CivilDate& date) {
    return TrimBlanks(weekdayNames[weekday]) + " " + std::to_string(date.day) + " " +
           std::string(civilMonthNames[date.month]) + " " + std::to_string(HistoricalYear(date.year));
}

// "Ba" + "r" or "t": the word of the child.
std::string Mitsva(bool girl) { return girl ? "Bat Mitsva" : "Bar Mitsva"; }

// A template that is missing or cannot be read gives no lines, so the page is written without a
// head or tail instead of failing.
std::vector<std::string> TemplateLines(const fs::path& folder, const std::string& name) {
    const auto file = FindFileNoCase(folder, name);
    if (!file) return {};
    return ReadTextLines(*file).value_or(std::vector<std::string>{});
}

// The key of the month of a birth, in the direction's calendar.
int BirthMonth(const BarMitsvaRow& row, CalendarDirection direction) {
    return Civil(direction) ? row.birthCivil.month : row.birthHebrew.month;
}

std::string BirthMonthTitle(const BarMitsvaRow& row, CalendarDirection direction) {
    if (Civil(direction))
        return std::string(civilMonthNames[row.birthCivil.month]) + " " +
               std::to_string(HistoricalYear(row.birthCivil.year));
    // A default CalendarState is enough here, because it is used only to ask whether the birth's
    // Hebrew year has 13 months.
    CalendarState st;
    return HebrewMonthText(row.birthHebrew.month, IsLeapHebrewYear(st, row.birthHebrew.year)) + " " +
           std::to_string(row.birthHebrew.year);
}

void WriteRows(xlsx::Sheet& sheet, int& row, const std::vector<const BarMitsvaRow*>& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Rows at odd positions get BodyFormat(true), so the alternating bands start again in each
        // sheet.
        const xlsx::CellFormat body = xlsx::BodyFormat(i % 2 == 1);
        sheet.Text(row, 0, rows[i]->birthCivilText, body);
        sheet.Text(row, 1, rows[i]->birthHebrewText, body);
        sheet.Text(row, 2, rows[i]->dateText, body);
        sheet.Text(row, 3, rows[i]->reading, body);
        ++row;
    }
}

// One sheet: title, notes, captions and rows, laid out for an A4 page.
void FillSheet(xlsx::Sheet& sheet, const std::string& title, bool girl, bool diaspora,
               const std::vector<const BarMitsvaRow*>& rows) {
    sheet.Merge(0, 0, 0, 3, title, xlsx::TitleFormat());
    sheet.Merge(1, 0, 1, 3,
                std::string(girl ? "Bat-Mitsva à 12 ans" : "Bar-Mitsva à 13 ans") + " ; paracha " +
                    (diaspora ? "de la Diaspora" : "d'Israël"),
                xlsx::NoteFormat());
    const xlsx::CellFormat header = xlsx::HeaderFormat();
    sheet.Text(3, 0, "Naissance civile", header);
    sheet.Text(3, 1, "Naissance hébraïque", header);
    sheet.Text(3, 2, std::string("Date de ") + (girl ? "Bat" : "Bar") + "-Mitsva", header);
    sheet.Text(3, 3, std::string("Paracha de ") + (girl ? "Bat" : "Bar") + "-Mitsva", header);
    int row = 4;
    WriteRows(sheet, row, rows);
    sheet.ColumnWidth(0, 0, 26);
    sheet.ColumnWidth(1, 1, 22);
    sheet.ColumnWidth(2, 2, 44);
    sheet.ColumnWidth(3, 3, 30);
    sheet.Portrait();
    // The print area ends at the last written row. For example, four rows move row from 4 to 8, so
    // the area runs from row 0 to row 7.
    sheet.PrintArea(0, 0, std::max(row - 1, 3), 3);
    sheet.FitToPages(1, 0);
    sheet.RepeatRows(3, 3);
    sheet.PageFooter("Almavor", title, true);
    sheet.FreezePanes(4, 0);
}

}  // namespace

std::vector<BarMitsvaRow> BarMitsvaRowsOfYear(CalendarDirection direction, std::int32_t year, bool girl,
                                              bool diaspora) {
    std::vector<BarMitsvaRow> rows;
    CalendarState st;
    st.diasporaMode = diaspora;
    // This age sets both the target Hebrew year of each Mitsva and the range check below.
    const int age = girl ? 12 : 13;
    std::int32_t hebrewFirst = 0, hebrewLast = 0;
    std::int32_t civil = 0;  // astronomical
    if (Civil(direction)) {
        // The written year becomes astronomical, and its 1 January is clamped to the first
        // reckoned date. A year lying wholly outside the reckoned span gives no rows.
        civil = AstronomicalYear(year);
        CivilDate first{civil, 1, 1};
        if (first < FirstCivilDate()) first = FirstCivilDate();
        if (CivilDate{civil, 12, 31} < first || LastCivilDate() < first) return rows;
        CivilToHebrew(st, first.year, first.month, first.day);
        hebrewFirst = st.hebrewYear;
        // The births of one civil year fall in at most two Hebrew years: the one holding 1 January
        // and the next, capped at the last reckoned year.
        hebrewLast = std::min<std::int32_t>(kLastHebrewYear, hebrewFirst + 1);
    } else {
        if (year < 1 || year > kLastHebrewYear) return rows;
        hebrewFirst = hebrewLast = year;
        // In the Hebrew direction the walk starts on day 1 of month 1 of that year.
        HebrewToCivil(st, year, 1, 1);
    }
    // For example, a boy born in Hebrew year Y needs year Y + 13 to be reckoned. Any year whose
    // target lies past the last reckoned year gives an empty list, which RunBarMitsva reports as
    // out of range.
    if (hebrewLast + age > kLastHebrewYear) return rows;
    for (;;) {
        // The walk stops on the first day that belongs to another year of the direction's
        // calendar.
        if (Civil(direction) ? st.civilYear != civil : st.hebrewYear != year) break;
        BarMitsvaRow row;
        row.birthCivil = {st.civilYear, st.civilMonth, st.civilDay};
        row.birthHebrew = {st.hebrewYear, st.hebrewMonth, st.hebrewDay};
        row.birthWeekday = st.weekday;
        row.birthCivilText = CivilText(st.weekday, row.birthCivil);
        row.birthHebrewText = std::to_string(st.hebrewDay) + " " + TrimBlanks(st.hebrewMonthNames[st.hebrewMonth]) +
                              " " + std::to_string(st.hebrewYear);
        rows.push_back(std::move(row));
        // The last reckoned civil date ends the walk there, even though its civil year goes on.
        if (Civil(direction) && st.civilYear == LastCivilDate().year && st.civilMonth == LastCivilDate().month &&
            st.civilDay == LastCivilDate().day)
            break;
        NextHebrewDay(st);
    }
    // The Bar-Mitsva of each birth, reckoned by the rule of the main window.
    for (BarMitsvaRow& row : rows) {
        // Each birth's Mitsva date, caption and reading come from BarMitsvaOf. When the reading
        // starts with the prefix for the child's sex, the prefix is stripped; otherwise the
        // reading is kept whole.
        const BarMitsvaPanel panel = BarMitsvaOf(row.birthHebrew, girl, diaspora);
        row.hebrew = panel.hebrew;
        row.civil = panel.civil;
        row.dateText = panel.caption;
        const std::string prefix = girl ? "Chabbat Bat-M. " : "Chabbat Bar-Mitsva : ";
        row.reading = panel.reading.rfind(prefix, 0) == 0 ? panel.reading.substr(prefix.size()) : panel.reading;
        CalendarState day;
        // The stored weekday is that of the Mitsva date, recomputed from its Hebrew date with a
        // fresh state, not the weekday of the birth.
        HebrewToCivil(day, row.hebrew.year, row.hebrew.month, row.hebrew.day);
        row.weekday = day.weekday;
    }
    return rows;
}

std::string BarMitsvaHtmlHeading(std::int32_t year, bool girl) {
    return "<tr width=\"600\"><b><STRONG><FONT face=\"arial\" style=\"font-size: 10pt\" Color=green>Dates de " +
           Mitsva(girl) + " pour naissances dans l'année " + std::to_string(year) + "</font></STRONG></b></tr>";
}

std::string BarMitsvaTextHeading() {
    return "Dates de naissance civiles   Dates de naissance hébraïques     Dates de Bar Mitsva";
}

std::vector<std::string> BarMitsvaPageLines(const std::vector<BarMitsvaRow>& rows, std::int32_t year, bool girl,
                                            bool web, const std::vector<std::string>& head,
                                            const std::vector<std::string>& tail) {
    std::vector<std::string> out(head.begin(), head.end());
    if (web) {
        out.push_back("<TABLE class=\"bar\" cellspacing=0 cellpadding=3>");
        out.push_back(BarMitsvaHtmlHeading(year, girl));
        out.push_back("<tr><th>Naissances Civiles  </th><th>Hébraïques</th><th>Date de " + Mitsva(girl) +
                      "</th><th>Paracha de " + (girl ? std::string("Bat") : std::string("Bar")) + " mitsva</th></tr>");
        // month starts at 0, so the first row opens band 1, which is orange. Each change of civil
        // birth month moves to the next band, so orange and yellow alternate month by month.
        int month = 0, band = 0;
        for (const BarMitsvaRow& row : rows) {
            if (row.birthCivil.month != month) {
                month = row.birthCivil.month;
                ++band;
            }
            // White on orange and red on yellow, month after month.
            const bool orange = band % 2 == 1;
            const std::string cell = std::string("<td><FONT face=\"Courier New\" style=\"font-size: 8pt\" color=") +
                                     (orange ? "white" : "red") + ">";
            out.push_back(std::string("<tr bgcolor=") + (orange ? "#FF9933" : "#EEF000") + ">" + cell +
                          HtmlEscape(row.birthCivilText) + "</FONT></td>" + cell + HtmlEscape(row.birthHebrewText) +
                          "</FONT></td>" + cell + HtmlEscape(row.dateText) + "</FONT></td>" + cell +
                          HtmlEscape(row.reading) + "</FONT></td></tr>");
        }
        out.push_back("</TABLE>");
    } else {
        out.push_back(BarMitsvaTextHeading());
        // In the text form, the civil and Hebrew birth dates are padded to 29 and 34 characters so
        // that the Mitsva dates line up in one column.
        for (const BarMitsvaRow& row : rows)
            out.push_back(PadRight(row.birthCivilText, 29) + PadRight(row.birthHebrewText, 34) + row.dateText + "  " +
                          row.reading);
    }
    out.insert(out.end(), tail.begin(), tail.end());
    return out;
}

CalendarRunResult RunBarMitsva(const CalendarRunRequest& request) {
    CalendarRunResult result;
    const YearCalendarOptions& options = request.options;
    // An empty programFolder in the options means the program's own folder.
    const fs::path home = options.programFolder.empty() ? ProgramFolder() : options.programFolder;
    const bool civil = Civil(options.direction);
    const bool girl = request.girl;
    const std::string ext = PageExtension(request.web);
    const std::string sub = civil ? "Civheb" : "Hebciv";
    const fs::path bar = home / "Dodaruru" / "Bar";
    const fs::path pages = bar / sub;
    std::error_code ec;
    // Errors from creating folders stay in ec and are not checked here. A failure shows later,
    // when the page cannot be moved into place.
    fs::create_directories(pages, ec);
    const std::string code = civil ? "bc" : "bh";
    const auto head = TemplateLines(bar, "fic_" + code + "1." + ext);
    const auto tail = TemplateLines(bar, "fic_" + code + "2." + ext);

    std::vector<std::int32_t> years;
    // Collects exactly max(1, yearCount) years and skips year 0 in the civil direction. For
    // example, starting at -2 with three years gives -2, -1 and 1.
    for (std::int32_t y = options.firstYear; static_cast<int>(years.size()) < std::max(1, options.yearCount);
         y = civil && y == -1 ? 1 : y + 1)
        years.push_back(y);

    std::vector<std::pair<std::int32_t, std::vector<BarMitsvaRow>>> all;
    for (std::int32_t year : years) {
        std::vector<BarMitsvaRow> rows = BarMitsvaRowsOfYear(options.direction, year, girl, options.diaspora);
        // An empty year ends the whole run before the workbook is made. Pages of earlier years
        // that were already written stay where they are.
        if (rows.empty()) {
            result.error = "L'année " + std::to_string(year) + " est hors des années calculées.";
            return result;
        }
        // The work files: the three columns, then the page moved into place.
        std::vector<std::string> civilColumn{"Naissances Civiles  "}, hebrewColumn{"Hébraïques"},
            readingColumn{"Paracha de Bar mitsva"};
        for (const BarMitsvaRow& row : rows) {
            civilColumn.push_back(row.birthCivilText);
            hebrewColumn.push_back(row.birthHebrewText);
            readingColumn.push_back(row.dateText + "  " + row.reading);
        }
        // The three column files are rewritten for each year, so after the run they hold the rows
        // of the last year.
        WriteTextLines(home / "cemanim.txt", civilColumn);
        WriteTextLines(home / "nemanim.txt", hebrewColumn);
        WriteTextLines(home / "pemanim.txt", readingColumn);
        const fs::path work = home / "barmanim.txt";
        // Girls' pages take "_bat", so both sexes can share one folder, for example 2025.htm and
        // 2025_bat.htm.
        const fs::path target = pages / (std::to_string(year) + (girl ? "_bat." : ".") + ext);
        std::string error;
        // A page that cannot be written or moved becomes a memo line, and the run goes on. The
        // text from MoveWorkFile is used when it gave one.
        if (WriteTextLines(work, BarMitsvaPageLines(rows, year, girl, request.web, head, tail)) &&
            MoveWorkFile(work, target, false, &error))
            result.written.push_back(target);
        else
            result.memoLines.push_back(error.empty() ? "Impossible d'écrire " + target.string() : error);
        all.emplace_back(year, std::move(rows));
    }

    // The finished workbook.
    const bool calendar = request.barMitsva != BarMitsvaBuild::Table;
    // Every build other than Table takes the calendar form, with its own folder and file name.
    const fs::path book = home / "Dodaruru" / (calendar ? "Cal_Bar" : "Tab_Bar") / sub /
                          (calendar ? "cabar.xlsx" : "tabar.xlsx");
    fs::create_directories(book.parent_path(), ec);
    {
        xlsx::Workbook workbook(book);
        const std::string word = girl ? "Bat-Mitsvot" : "Bar-Mitsvot";
        workbook.SetTitle((calendar ? "Calendrier des " : "Tableau des ") + word);
        for (const auto& [year, rows] : all) {
            if (calendar) {
                std::size_t i = 0;
                // Rows are in date order, so each month of birth is one run of equal keys and
                // becomes one sheet.
                while (i < rows.size()) {
                    std::vector<const BarMitsvaRow*> month;
                    const int key = BirthMonth(rows[i], options.direction);
                    const std::string title = BirthMonthTitle(rows[i], options.direction);
                    while (i < rows.size() && BirthMonth(rows[i], options.direction) == key) month.push_back(&rows[i++]);
                    // When AddSheet gives no sheet, that month is left out of the workbook.
                    if (xlsx::Sheet* sheet = workbook.AddSheet(title))
                        FillSheet(*sheet, word + " : naissances de " + title, girl, options.diaspora, month);
                }
            } else {
                std::vector<const BarMitsvaRow*> pointers;
                for (const BarMitsvaRow& row : rows) pointers.push_back(&row);
                if (xlsx::Sheet* sheet = workbook.AddSheet(std::to_string(year)))
                    FillSheet(*sheet, word + " : naissances de l'année " + std::to_string(year), girl,
                              options.diaspora, pointers);
            }
        }
        // Close gives an empty string on success. Any other text becomes the run's error, and the
        // workbook is then neither listed as written nor opened.
        const std::string failed = workbook.Close();
        if (!failed.empty()) {
            result.error = failed;
            return result;
        }
    }
    result.written.push_back(book);
    result.toOpen.push_back(book);
    result.done = true;
    // The summary comes first in the memo, followed by the lines of any pages that could not be
    // written.
    std::vector<std::string> memo{"", std::string(calendar ? "Calendrier" : "Tableau") + " des " +
                                          (girl ? "Bat" : "Bar") + "-Mitsvot terminé pour " +
                                          std::to_string(years.size()) + " année(s)",
                                  "Pages : " + (fs::path("Dodaruru") / "Bar" / sub).string(),
                                  "Classeur : " + book.filename().string()};
    memo.insert(memo.end(), result.memoLines.begin(), result.memoLines.end());
    result.memoLines = std::move(memo);
    return result;
}

}  // namespace almavor
