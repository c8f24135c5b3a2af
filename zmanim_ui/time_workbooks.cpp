/*
 * Picks the workbook layout that a hand-off button gives for a finished run, or refuses it, and
 * writes that layout as an .xlsx through the xlsx writer. ChooseTimeWorkbook runs a fixed order of
 * checks: refusals first, then the layouts that ignore the increment, then the split by increment
 * and opinion. The file name of each choice comes from TimeWorkbookFileName.
 * WriteTimeTableWorkbook opens a Workbook at the path, passes the table to one sheet writer chosen
 * by the layout, and returns the result of Close. The sheet writers share WriteSheetHead for the
 * title block and PageSetUp for the print settings, and they refer to rows and columns by index,
 * so the monthly, five-day and week layouts all go through WriteRowsSheet.
 */
#include "time_workbooks.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "engine_tables.h"
#include "text_pad.h"
#include "opinions.h"
#include "workbook_writer.h"

namespace almavor {

namespace {

const char* const kHametsRefused =
    "Erreur :\rIl n'y a pas de tableaux excel prévus pour les calculs des moments du 'Hamets\r";
const char* const kAllSwitchesRequired =
    "Erreur :\rLa construction des tableaux excel n'est possible que si\rl'on a choisi de calculer tous les moments "
    "de la journée\ren cochant sur toutes les cases.";
// The three increment texts end with "l'incrément est de " so that ChooseTimeWorkbook can append
// the run's increment as text; an increment of 7 ends the box with "est de 7".
const char* const kGraphsIncrement =
    "Erreur :\rLes graphes excel sont construits automatiquement\rpar macros, pour un incrément de 1 seulement.\rIci "
    "l'incrément est de ";
const char* const kTablesIncrement =
    "Erreur :\rLes tableaux excel sont construits automatiquement\rpar macros, pour un incrément de 1 ou de 5 "
    "seulement.\rIci l'incrément est de ";
const char* const kAllColumnsIncrement =
    "Erreur :\rLes graphes automatiques sont construits automatiquement\rpar macros, pour un incrément de 1 ou de 5 "
    "seulement.\rIci l'incrément est de ";
const char* const kFeastsRefused =
    "Erreur :\rLa prise en compte des fêtes ne permet pas de construire\rdes tableaux excel de 14 colonnes en format "
    "portrait.";

const char* const kLatitudeGraphsRefused =
    "Erreur :\rLe tableau de toutes les latitudes n'a pas de graphique :\r"
    "choisir \"Tableaux 14 colonnes\" ou \"Tableaux toutes les colonnes\".";

// A refusal keeps ok false, layout None and fileName empty. An empty text is the quiet refusal of
// an unavailable button, with no error box.
WorkbookChoice Refuse(std::string text) {
    WorkbookChoice choice;
    choice.error = std::move(text);
    return choice;
}

// The file name is always derived from the layout here, so a choice's layout and file name always
// agree.
WorkbookChoice Give(TimeWorkbookLayout layout) {
    WorkbookChoice choice;
    choice.ok = true;
    choice.layout = layout;
    choice.fileName = TimeWorkbookFileName(layout);
    return choice;
}

// An empty columns list also counts as all checked, because all_of over an empty range is true.
bool AllSwitchesChecked(const TableOptions& options) {
    return std::all_of(options.columns.begin(), options.columns.end(), [](bool on) { return on; });
}

}  // namespace

bool FourteenColumnsAvailable(const ZmanimOptions& zmanim) { return !zmanim.showSeconds; }

// Several layouts share "tab_ref.xlsx"; they differ in the sheets written, not in the name.
std::string TimeWorkbookFileName(TimeWorkbookLayout layout) {
    switch (layout) {
    case TimeWorkbookLayout::None: return {};
    case TimeWorkbookLayout::Graphs: return "zeman.xlsx";
    case TimeWorkbookLayout::FourteenColumns:
    case TimeWorkbookLayout::FourteenColumnsFiveDays:
    case TimeWorkbookLayout::AllColumns:
    case TimeWorkbookLayout::AllColumnsFiveDays: return "tab_ref.xlsx";
    case TimeWorkbookLayout::BureauDesLongitudes: return "tbp_ref.xlsx";
    case TimeWorkbookLayout::BureauDesLongitudesFiveDays: return "tbp5_ref.xlsx";
    case TimeWorkbookLayout::AllColumnsBureau: return "tbl_ref.xlsx";
    case TimeWorkbookLayout::AllColumnsBureauFiveDays: return "tbl5_ref.xlsx";
    case TimeWorkbookLayout::Grid12Months: return "tab_ref_pages_1j31d.xlsx";
    case TimeWorkbookLayout::Grid13Months: return "tab_ref_pages_1s30s.xlsx";
    case TimeWorkbookLayout::Decimal: return "tab_ref_observatoire.xlsx";
    case TimeWorkbookLayout::AllLatitudes: return "tab_ref_latitude.xlsx";
    case TimeWorkbookLayout::WeeksInColumns: return "tab_ref_colonnes.xlsx";
    case TimeWorkbookLayout::WeeksSundayToFriday: return "tab_ref_semaines.xlsx";
    }
    // Reached only by a value outside the listed enumerators; it gives no file name, as None does.
    return {};
}

// The order of the checks decides which refusal or layout wins. For example, increment 5 with the
// 14-column button, a non-Bureau opinion, no decimal display and an ordinary day layout passes
// every check and ends at FourteenColumnsFiveDays ("tab_ref.xlsx"). Increment 7 with the
// all-columns button reaches the increment check and is refused with kAllColumnsIncrement + "7".
WorkbookChoice ChooseTimeWorkbook(const TableOptions& options, WorkbookHandOff which, const ZmanimOptions& zmanim) {
    // This check comes first, so a run with seconds shown gets the quiet empty refusal from this
    // button before any error box could apply.
    if (which == WorkbookHandOff::FourteenColumns && !FourteenColumnsAvailable(zmanim)) return Refuse({});
    if (options.kind == TableKind::Hamets) return Refuse(kHametsRefused);
    // The all-latitudes run is settled before the switch and increment checks, so neither of them
    // applies to it; only the graphs button refuses it.
    if (options.kind == TableKind::AllLatitudes) {
        if (which == WorkbookHandOff::Graphs) return Refuse(kLatitudeGraphsRefused);
        return Give(TimeWorkbookLayout::AllLatitudes);
    }
    // Book runs, and runs limited to other day choices, are not held to the all-switches rule.
    if (!zmanim.bookRun && options.days == DayChoice::All && !AllSwitchesChecked(options))
        return Refuse(kAllSwitchesRequired);
    const std::string increment = std::to_string(options.increment);

    // The graphs layout depends only on the increment; decimal display, grids, week layouts and
    // opinion do not change it.
    if (which == WorkbookHandOff::Graphs) {
        if (options.increment != 1) return Refuse(kGraphsIncrement + increment);
        return Give(TimeWorkbookLayout::Graphs);
    }

    const bool fourteen = which == WorkbookHandOff::FourteenColumns;
    if (fourteen && options.withFeasts) return Refuse(kFeastsRefused);
    // Decimal, grid and week layouts are chosen before the increment check, so they accept any
    // increment and give the same layout for both table buttons and for any opinion.
    if (zmanim.showDecimal) return Give(TimeWorkbookLayout::Decimal);
    if (options.layout == TableLayout::Grid12Months) return Give(TimeWorkbookLayout::Grid12Months);
    if (options.layout == TableLayout::Grid13Months) return Give(TimeWorkbookLayout::Grid13Months);
    if (options.days == DayChoice::WeeksInColumns) return Give(TimeWorkbookLayout::WeeksInColumns);
    if (options.days == DayChoice::WeeksSundayToFriday) return Give(TimeWorkbookLayout::WeeksSundayToFriday);

    // Only increments 1 and 5 go on. The refusal text follows the button pressed.
    if (options.increment != 1 && options.increment != 5)
        return Refuse((fourteen ? kTablesIncrement : kAllColumnsIncrement) + increment);
    const bool every = options.increment == 1;
    if (IsBureauOpinion(options.opinion)) {
        if (fourteen)
            return Give(every ? TimeWorkbookLayout::BureauDesLongitudes
                              : TimeWorkbookLayout::BureauDesLongitudesFiveDays);
        return Give(every ? TimeWorkbookLayout::AllColumnsBureau : TimeWorkbookLayout::AllColumnsBureauFiveDays);
    }
    if (fourteen)
        return Give(every ? TimeWorkbookLayout::FourteenColumns : TimeWorkbookLayout::FourteenColumnsFiveDays);
    return Give(every ? TimeWorkbookLayout::AllColumns : TimeWorkbookLayout::AllColumnsFiveDays);
}

namespace {

using xlsx::CellFormat;
using xlsx::Sheet;
using xlsx::Workbook;

// Counts UTF-8 characters by skipping continuation bytes (top bits 10). "été" is 5 bytes but 3
// characters, so accented labels do not widen the date column.
std::size_t Characters(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

bool IsBureau(const TimeTable& table) { return IsBureauOpinion(table.options.opinion); }

// Without a caption it falls back to "Colonne" and the column number. It gives "Colonne 0" when
// the index is past both lists.
std::string Caption(const TimeTable& table, std::size_t index) {
    if (index < table.captions.size()) return TrimBlanks(table.captions[index], kBlanks);
    return "Colonne " + std::to_string(index < table.columnNumbers.size() ? table.columnNumbers[index] : 0);
}

std::string PlaceText(const TableOptions& o) {
    std::string place = TrimBlanks(o.place.city, kBlanks);
    if (!TrimBlanks(o.place.country, kBlanks).empty()) place += " (" + TrimBlanks(o.place.country, kBlanks) + ")";
    return place;
}

// civilMonthNames is indexed by the month number itself. Months outside 1..12 give an empty name.
std::string MonthName(int month) {
    return month >= 1 && month <= 12 ? std::string(civilMonthNames[static_cast<std::size_t>(month)]) : std::string();
}

// Takes the first and last rows as the bounds, as "Du " + day, month name and year of the first
// row + " au " + the same for the last. It is empty when there are no rows.
std::string RangeText(const TimeTable& table) {
    if (table.rows.empty()) return {};
    const TableRow& a = table.rows.front();
    const TableRow& b = table.rows.back();
    auto date = [](const TableRow& r) {
        return std::to_string(r.day) + " " + MonthName(r.month) + " " + std::to_string(r.year);
    };
    return "Du " + date(a) + " au " + date(b);
}

// Whether a row shows at least one time.
bool HasTimes(const TableRow& row) {
    return std::any_of(row.times.begin(), row.times.end(), [](const TableTime& t) { return t.Shown(); });
}

// Writes one time: a time value, or "--.--" where the row has none.
void WriteTimeCell(Sheet& sheet, int row, int col, const TableTime& time, bool seconds, bool alternate) {
    if (time.Shown())
        sheet.Time(row, col, time.seconds, xlsx::TimeFormat(alternate, seconds));
    else
        sheet.Text(row, col, "--.--", xlsx::BodyFormat(alternate));
}

// The top of a sheet: title, subtitle, then the place, the dates, the
// opinion and the summer-time notice of the run, each across the columns.
// Returns the next free row.
int WriteSheetHead(Sheet& sheet, const TimeTable& table, int lastCol, const std::string& title,
                   const std::string& subtitle) {
    // Lines that trim to nothing take no row. With a subtitle and all four lines, rows 0 to 5 are
    // filled and 7 is returned, so the captions go on row 7.
    int row = 0;
    sheet.Merge(row, 0, row, lastCol, title, xlsx::TitleFormat());
    sheet.RowHeight(row++, 22);
    if (!subtitle.empty()) {
        sheet.Merge(row, 0, row, lastCol, subtitle, xlsx::SubtitleFormat());
        ++row;
    }
    const TableOptions& o = table.options;
    for (const std::string& line : {TablePlaceLine(o), TableDatesLine(o), TableOpinionLine(o), table.notice}) {
        const std::string text = TrimBlanks(line, kBlanks);
        if (text.empty()) continue;
        sheet.Merge(row, 0, row, lastCol, text, xlsx::NoteFormat());
        ++row;
    }
    return row + 1;  // one blank row before the captions
}

// The caption row is repeated on each printed page and the panes freeze below it and right of the
// date column. A onePage sheet is fitted to one page in height as well as width.
void PageSetUp(Sheet& sheet, const TimeTable& table, bool landscape, int captionRow, int lastRow, int lastCol,
               bool onePage) {
    if (landscape)
        sheet.Landscape();
    else
        sheet.Portrait();
    sheet.PrintArea(0, 0, lastRow, lastCol);
    sheet.FitToPages(1, onePage ? 1 : 0);
    sheet.RepeatRows(captionRow, captionRow);
    sheet.Margins(0.4, 0.4, 0.6, 0.6);
    sheet.CentreHorizontally();
    sheet.PageHeader(PlaceText(table.options), "Horaires de la journée juive", "Avis : " + table.options.opinion);
    sheet.PageFooter("Almavor", RangeText(table), true);
    sheet.FreezePanes(captionRow + 1, 1);
}

// A table of rows (date label down the first column, the chosen columns across).
void WriteRowsSheet(Workbook& book, const TimeTable& table, const std::vector<std::size_t>& columns,
                    const std::vector<std::size_t>& rows, const std::string& sheetName, const std::string& title,
                    const std::string& subtitle, bool onePage) {
    // When the workbook gives no sheet, nothing is written for this table and no error is reported
    // here.
    Sheet* sheet = book.AddSheet(sheetName);
    if (sheet == nullptr) return;
    // Column 0 holds the date label, so lastCol equals the number of chosen columns. With 14
    // columns the sheet spans columns 0 to 14.
    const int lastCol = static_cast<int>(columns.size());
    int row = WriteSheetHead(*sheet, table, lastCol, title, subtitle);
    const int captionRow = row;
    sheet->Text(row, 0, table.options.english ? "Date" : "Date", xlsx::HeaderFormat());
    for (std::size_t c = 0; c < columns.size(); ++c)
        sheet->Text(row, static_cast<int>(c) + 1, Caption(table, columns[c]), xlsx::HeaderFormat());
    sheet->RowHeight(row, 40);
    ++row;
    // The label column is 2 wider than the longest trimmed label, counted in characters, and never
    // narrower than 6 + 2.
    std::size_t labelWidth = 6;
    bool seconds = false;
    bool alternate = false;
    for (std::size_t index : rows) {
        const TableRow& r = table.rows[index];
        const std::string label = TrimBlanks(r.label, kBlanks);
        labelWidth = std::max(labelWidth, Characters(label));
        sheet->Text(row, 0, label, xlsx::BodyFormat(alternate));
        // A polar row shows its note merged across the time columns. std::max keeps the merge at
        // least one column wide when no columns are chosen.
        if (r.polar) {
            sheet->Merge(row, 1, row, std::max(1, lastCol), TrimBlanks(r.note, kBlanks), xlsx::BodyFormat(alternate));
        } else {
            // Columns are widened for seconds only if some non-polar row actually shows a time.
            seconds = seconds || (table.seconds && HasTimes(r));
            for (std::size_t c = 0; c < columns.size(); ++c)
                WriteTimeCell(*sheet, row, static_cast<int>(c) + 1, r.times[columns[c]], table.seconds, alternate);
        }
        sheet->RowHeight(row, 17);
        alternate = !alternate;
        ++row;
    }
    // A sheet without rows still gets a note row under its captions.
    if (rows.empty()) {
        sheet->Merge(row, 0, row, lastCol, "Aucune ligne", xlsx::NoteFormat());
        ++row;
    }
    sheet->ColumnWidth(0, 0, static_cast<double>(labelWidth) + 2);
    if (lastCol >= 1) sheet->ColumnWidth(1, lastCol, seconds ? 10.5 : 9.5);
    // A full 14-column selection prints landscape; 9 columns or fewer print portrait.
    const bool landscape = columns.size() > 9;
    // row is one past the last written row, hence row - 1 for the print area.
    PageSetUp(*sheet, table, landscape, captionRow, row - 1, lastCol, onePage);
}

// These are positions into the table's columns, 0 to n-1, not the column numbers 1..19.
std::vector<std::size_t> AllColumnIndexes(const TimeTable& table) {
    std::vector<std::size_t> columns(table.columnNumbers.size());
    for (std::size_t i = 0; i < columns.size(); ++i) columns[i] = i;
    return columns;
}

// For a Bureau opinion every column of the table is kept. Otherwise the positions are kept whose
// column number is in kFourteenColumns, in the table's own order, so a column numbered 6 or 13 is
// left out.
std::vector<std::size_t> FourteenColumnIndexes(const TimeTable& table) {
    if (IsBureau(table)) return AllColumnIndexes(table);
    std::vector<std::size_t> columns;
    for (std::size_t i = 0; i < table.columnNumbers.size(); ++i)
        if (std::find(kFourteenColumns.begin(), kFourteenColumns.end(), table.columnNumbers[i]) !=
            kFourteenColumns.end())
            columns.push_back(i);
    return columns;
}

std::string TableTitle(const TimeTable& table) {
    return "Horaires de la journée juive - " + PlaceText(table.options);
}

// A sheet per month, each printed on one landscape page.
void WriteMonthlySheets(Workbook& book, const TimeTable& table, const std::vector<std::size_t>& columns) {
    // Consecutive rows with the same (year, month) form one group. Each group becomes a sheet
    // named and subtitled with the month name and year, printed on one page.
    std::vector<std::pair<std::pair<int, int>, std::vector<std::size_t>>> months;
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const auto key = std::make_pair(table.rows[i].year, table.rows[i].month);
        if (months.empty() || months.back().first != key) months.push_back({key, {}});
        months.back().second.push_back(i);
    }
    // With no rows there is still one "Horaires" sheet, showing the "Aucune ligne" note.
    if (months.empty()) {
        WriteRowsSheet(book, table, columns, {}, "Horaires", TableTitle(table), "", true);
        return;
    }
    for (const auto& [key, rows] : months) {
        const std::string month = MonthName(key.second) + " " + std::to_string(key.first);
        WriteRowsSheet(book, table, columns, rows, month, TableTitle(table), month, true);
    }
}

// Every row in table order on one sheet. onePage is false, so the print runs down over as many
// pages as the rows need.
void WriteSingleSheet(Workbook& book, const TimeTable& table, const std::vector<std::size_t>& columns) {
    std::vector<std::size_t> rows(table.rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = i;
    WriteRowsSheet(book, table, columns, rows, "Horaires", TableTitle(table), RangeText(table), false);
}

// A sheet per column: days 1..31 down, 12 months from January or 13 months
// from September across.
void WriteGrids(Workbook& book, const TimeTable& table, bool thirteen) {
    // The grid's year comes from the first row, or from the run's fromYear when there are no rows.
    int firstYear = table.rows.empty() ? table.options.fromYear : table.rows.front().year;
    int firstMonth = 1;
    // A 13-month grid starts in September. A first row in March 2025 belongs to the grid from
    // September 2024 to September 2025, hence the year step back.
    if (thirteen) {
        firstMonth = 9;
        if (!table.rows.empty() && table.rows.front().month < 9) --firstYear;
    }
    const int monthCount = thirteen ? 13 : 12;
    std::vector<std::pair<int, int>> months;  // (year, month)
    // For a September start, m = 4 gives zeroBased 12, that is January of firstYear + 1. m = 12
    // gives 20, that is September of firstYear + 1.
    for (int m = 0; m < monthCount; ++m) {
        const int zeroBased = firstMonth - 1 + m;
        months.emplace_back(firstYear + zeroBased / 12, zeroBased % 12 + 1);
    }
    // The rows by (month index, day).
    std::map<std::pair<int, int>, const TableRow*> byDay;
    // Rows outside the grid's months or with a day outside 1..31 are dropped. If two rows share a
    // month and a day, the later one is kept.
    for (const TableRow& r : table.rows) {
        const auto where = std::find(months.begin(), months.end(), std::make_pair(r.year, r.month));
        if (where == months.end() || r.day < 1 || r.day > 31) continue;
        byDay[{static_cast<int>(where - months.begin()), r.day}] = &r;
    }
    // Gregorian leap rule: 2024 and 2000 have 29 February, 1900 does not.
    auto daysIn = [](int year, int month) {
        static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        return month == 2 && leap ? 29 : kDays[month - 1];
    };
    // Days a month lacks, such as 30 February, get the header fill, unlike the plain blanks of
    // days without a row.
    CellFormat noDay = xlsx::BodyFormat(false);
    noDay.fill = xlsx::kHeaderFill;
    const std::string years = thirteen ? std::to_string(firstYear) + "-" + std::to_string(firstYear + 1)
                                       : std::to_string(firstYear);
    // One sheet per table column, named by its caption. A missing sheet ends the whole grid, not
    // just that column.
    for (std::size_t c = 0; c < table.columnNumbers.size(); ++c) {
        const std::string caption = Caption(table, c);
        Sheet* sheet = book.AddSheet(caption);
        if (sheet == nullptr) return;
        const int lastCol = monthCount;
        int row = WriteSheetHead(*sheet, table, lastCol, caption + " - " + PlaceText(table.options),
                                 (thirteen ? "Du 1er septembre " + std::to_string(firstYear) + " au 30 septembre " +
                                                 std::to_string(firstYear + 1)
                                           : "Année " + years));
        const int captionRow = row;
        sheet->Text(row, 0, "Jour", xlsx::HeaderFormat());
        for (int m = 0; m < monthCount; ++m)
            sheet->Text(row, m + 1, MonthName(months[static_cast<std::size_t>(m)].second) + " " +
                                        std::to_string(months[static_cast<std::size_t>(m)].first),
                        xlsx::HeaderFormat());
        sheet->RowHeight(row, 30);
        bool seconds = false;
        // Always 31 day rows. row is advanced first, so day d sits on captionRow + d and row ends
        // on day 31.
        for (int day = 1; day <= 31; ++day) {
            ++row;
            const bool alternate = day % 2 == 0;
            CellFormat dayFormat = xlsx::BodyFormat(alternate);
            dayFormat.bold = true;
            sheet->Number(row, 0, day, dayFormat);
            for (int m = 0; m < monthCount; ++m) {
                const auto& [year, month] = months[static_cast<std::size_t>(m)];
                if (day > daysIn(year, month)) {
                    sheet->Blank(row, m + 1, noDay);
                    continue;
                }
                const auto found = byDay.find({m, day});
                // A cell stays blank when the day has no row, when the row is polar, or when the
                // row has fewer times than this column.
                if (found == byDay.end() || found->second->polar || c >= found->second->times.size()) {
                    sheet->Blank(row, m + 1, xlsx::BodyFormat(alternate));
                    continue;
                }
                const TableTime& time = found->second->times[c];
                seconds = seconds || (table.seconds && time.Shown());
                WriteTimeCell(*sheet, row, m + 1, time, table.seconds, alternate);
            }
        }
        sheet->ColumnWidth(0, 0, 6);
        sheet->ColumnWidth(1, lastCol, seconds ? 10.5 : 9.5);
        PageSetUp(*sheet, table, true, captionRow, row, lastCol, true);
    }
}

// "Affiche en décimal": the decimal hours of each row, numbers as numbers.
void WriteDecimalSheet(Workbook& book, const TimeTable& table) {
    Sheet* sheet = book.AddSheet("Horaires");
    if (sheet == nullptr) return;
    // The columns come from DecimalCaptions, not from the table's column numbers.
    const std::vector<std::string> captions = DecimalCaptions(table.options.english);
    const int lastCol = static_cast<int>(captions.size());
    int row = WriteSheetHead(*sheet, table, lastCol, TableTitle(table), RangeText(table));
    const int captionRow = row;
    sheet->Text(row, 0, "Date", xlsx::HeaderFormat());
    for (std::size_t c = 0; c < captions.size(); ++c)
        sheet->Text(row, static_cast<int>(c) + 1, captions[c], xlsx::HeaderFormat());
    sheet->RowHeight(row, 40);
    bool alternate = false;
    std::size_t labelWidth = 6;
    for (const TableRow& r : table.rows) {
        ++row;
        const std::string label = TrimBlanks(r.label, kBlanks);
        labelWidth = std::max(labelWidth, Characters(label));
        sheet->Text(row, 0, label, xlsx::BodyFormat(alternate));
        if (r.polar) {
            sheet->Merge(row, 1, row, lastCol, TrimBlanks(r.note, kBlanks), xlsx::BodyFormat(alternate));
        } else {
            // Writes as many values as both the row and the captions allow. Extra decimals are
            // dropped, and missing ones leave the cells empty.
            for (std::size_t f = 0; f < r.decimals.size() && f < captions.size(); ++f)
                sheet->Number(row, static_cast<int>(f) + 1, r.decimals[f], xlsx::BodyFormat(alternate));
        }
        alternate = !alternate;
    }
    sheet->ColumnWidth(0, 0, static_cast<double>(labelWidth) + 2);
    sheet->ColumnWidth(1, lastCol, 10);
    PageSetUp(*sheet, table, true, captionRow, row, lastCol, false);
}

// "Graphiques": the times as values over the dates, and a line chart of them.
void WriteGraphs(Workbook& book, const TimeTable& table) {
    // The chart first, on its own landscape page; the values after it.
    Sheet* page = book.AddSheet("Graphique");
    // The chart page is added first, so it precedes the values in the workbook.
    Sheet* sheet = book.AddSheet("Horaires");
    if (page == nullptr || sheet == nullptr) return;
    const std::vector<std::size_t> columns = AllColumnIndexes(table);
    const int lastCol = static_cast<int>(columns.size());
    int row = WriteSheetHead(*sheet, table, lastCol, TableTitle(table), RangeText(table));
    const int captionRow = row;
    sheet->Text(row, 0, "Date", xlsx::HeaderFormat());
    for (std::size_t c = 0; c < columns.size(); ++c)
        sheet->Text(row, static_cast<int>(c) + 1, Caption(table, c), xlsx::HeaderFormat());
    sheet->RowHeight(row, 40);
    const int firstData = row + 1;
    // low starts at 24 h and high at 0, so the first charted time sets both. If nothing is
    // charted, low stays above high and the axis falls back to 0 to 24 h.
    long low = 24 * 3600, high = 0;
    bool seconds = false;
    std::vector<bool> charted(columns.size(), false);
    for (std::size_t c = 0; c < columns.size(); ++c) {
        // The lengths of the seasonal hours are durations, not times of the day.
        const int number = table.columnNumbers[c];
        charted[c] = number != 18 && number != 19;
    }
    bool alternate = false;
    for (const TableRow& r : table.rows) {
        ++row;
        sheet->Date(row, 0, r.year, r.month, r.day, xlsx::DateFormat(alternate));
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const TableTime none;
            const TableTime& time = !r.polar && c < r.times.size() ? r.times[c] : none;
            if (!time.Shown()) {
                // A gap in the line, not a zero.
                sheet->Blank(row, static_cast<int>(c) + 1, xlsx::BodyFormat(alternate));
                continue;
            }
            const long value = time.seconds;
            // The seconds width applies as soon as one time is shown in a run with seconds.
            seconds = seconds || table.seconds;
            sheet->Time(row, static_cast<int>(c) + 1, value, xlsx::TimeFormat(alternate, table.seconds));
            if (charted[c]) {
                low = std::min(low, value);
                high = std::max(high, value);
            }
        }
        alternate = !alternate;
    }
    const int lastData = row;
    sheet->ColumnWidth(0, 0, 12);
    sheet->ColumnWidth(1, lastCol, seconds ? 10 : 8.5);
    PageSetUp(*sheet, table, true, captionRow, row, lastCol, false);

    // The chart is built after the values, since each series takes rows firstData to lastData of
    // the values sheet.
    xlsx::Chart* chart = book.AddLineChart();
    if (chart == nullptr) return;
    for (std::size_t c = 0; c < columns.size(); ++c)
        if (charted[c] && lastData >= firstData)
            chart->AddSeries(*sheet, firstData, lastData, 0, static_cast<int>(c) + 1, Caption(table, c));
    chart->SetTitle(TableTitle(table));
    chart->SetAxisNames("Date", "Heure");
    // Example: low 5:12 (18720 s) gives fromHour 5, and high 21:03 (75780 s) gives (75780 + 3599)
    // / 3600 = 22. The span of 17 hours is over 12, so the axis steps by 2 hours.
    int fromHour = low <= high ? static_cast<int>(low / 3600) : 0;
    int toHour = low <= high ? static_cast<int>((high + 3599) / 3600) : 24;
    // If every charted time is exactly 7:00 (25200 s), both bounds give 7, and toHour is raised to
    // 8 so the axis keeps a span.
    if (toHour <= fromHour) toHour = fromHour + 1;
    chart->SetTimeAxis(fromHour, toHour, toHour - fromHour > 12 ? 2 : 1);
    // With 365 daily rows this labels every 30th date, about once a month. Fewer than 24 rows
    // label every date.
    chart->SetLabelInterval(std::max(1, (lastData - firstData + 1) / 12));
    chart->SetCategoryFormat("dd/mm");
    // 480 x 288 pixels scaled to fill a landscape A4 page (about 1010 x 680).
    page->InsertChart(0, 0, *chart, 2.1, 2.55);
    page->Landscape();
    page->PrintArea(0, 0, 36, 15);
    page->FitToPages(1, 1);
    page->Margins(0.4, 0.4, 0.5, 0.5);
    page->CentreHorizontally();
    page->PageHeader(PlaceText(table.options), RangeText(table), "Avis : " + table.options.opinion);
    page->Activate();
}

// The all-latitudes table: a sheet per opinion, the latitudes down, the
// seven times of each of the four dates across, in universal time.
void WriteLatitudeSheets(Workbook& book, const TimeTable& table) {
    std::vector<std::pair<std::string, std::vector<std::size_t>>> groups;
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        if (groups.empty() || groups.back().first != table.rows[i].group) groups.push_back({table.rows[i].group, {}});
        groups.back().second.push_back(i);
    }
    // The column count comes from the captions, while each row writes as many cells as it has
    // times.
    const int lastCol = static_cast<int>(table.captions.size());
    for (const auto& [opinion, rows] : groups) {
        Sheet* sheet = book.AddSheet(opinion);
        if (sheet == nullptr) return;
        const std::string title = "Toutes latitudes - " + opinion;
        sheet->Merge(0, 0, 0, lastCol, title, xlsx::TitleFormat());
        sheet->RowHeight(0, 22);
        sheet->Merge(1, 0, 1, lastCol, "Temps universel   Longitude : " + TrimBlanks(table.options.place.longitudeText, kBlanks),
                     xlsx::SubtitleFormat());
        // Row 2 stays empty between the subtitle and the captions.
        const int captionRow = 3;
        sheet->Text(captionRow, 0, "Latitude", xlsx::HeaderFormat());
        for (std::size_t c = 0; c < table.captions.size(); ++c)
            sheet->Text(captionRow, static_cast<int>(c) + 1, table.captions[c], xlsx::HeaderFormat());
        sheet->RowHeight(captionRow, 30);
        int row = captionRow;
        bool alternate = false;
        // Each latitude row is written on the row after the last, starting just below the
        // captions; the label is written untrimmed.
        for (std::size_t index : rows) {
            const TableRow& r = table.rows[index];
            sheet->Text(++row, 0, r.label, xlsx::BodyFormat(alternate));
            for (std::size_t c = 0; c < r.times.size(); ++c) {
                if (r.times[c].Shown())
                    sheet->Time(row, static_cast<int>(c) + 1, r.times[c].seconds, xlsx::TimeFormat(alternate, true));
                else
                    sheet->Blank(row, static_cast<int>(c) + 1, xlsx::BodyFormat(alternate));
            }
            alternate = !alternate;
        }
        sheet->ColumnWidth(0, 0, 10);
        sheet->ColumnWidth(1, lastCol, 9.5);
        sheet->Landscape();
        sheet->PrintArea(0, 0, row, lastCol);
        sheet->FitToPages(1, 0);
        sheet->RepeatRows(captionRow, captionRow);
        sheet->Margins(0.3, 0.3, 0.5, 0.5);
        sheet->PageHeader(title, "Temps universel", "Longitude : " + TrimBlanks(table.options.place.longitudeText, kBlanks));
        sheet->PageFooter("Almavor", "", true);
        sheet->FreezePanes(captionRow + 1, 1);
    }
}

}  // namespace

// For None it returns a reason without opening a Workbook, so nothing is written at path.
// Otherwise the result is that of Close.
std::string WriteTimeTableWorkbook(const TimeTable& table, const std::filesystem::path& path,
                                   TimeWorkbookLayout layout) {
    if (layout == TimeWorkbookLayout::None) return "aucun classeur pour ce tableau";
    Workbook book(path);
    book.SetTitle(TableTitle(table));
    switch (layout) {
    case TimeWorkbookLayout::None: break;
    case TimeWorkbookLayout::Graphs: WriteGraphs(book, table); break;
    case TimeWorkbookLayout::FourteenColumns:
    // The 14-column and Bureau layouts share one writer, since FourteenColumnIndexes already keeps
    // every column for a Bureau opinion.
    case TimeWorkbookLayout::BureauDesLongitudes: WriteMonthlySheets(book, table, FourteenColumnIndexes(table)); break;
    case TimeWorkbookLayout::FourteenColumnsFiveDays:
    case TimeWorkbookLayout::BureauDesLongitudesFiveDays:
        WriteSingleSheet(book, table, FourteenColumnIndexes(table));
        break;
    case TimeWorkbookLayout::AllColumns:
    case TimeWorkbookLayout::AllColumnsBureau: WriteMonthlySheets(book, table, AllColumnIndexes(table)); break;
    case TimeWorkbookLayout::AllColumnsFiveDays:
    case TimeWorkbookLayout::AllColumnsBureauFiveDays:
    // The week layouts take the single-sheet writer with all columns; the arrangement of their
    // rows comes from the table's own rows and labels.
    case TimeWorkbookLayout::WeeksInColumns:
    case TimeWorkbookLayout::WeeksSundayToFriday: WriteSingleSheet(book, table, AllColumnIndexes(table)); break;
    case TimeWorkbookLayout::Grid12Months: WriteGrids(book, table, false); break;
    case TimeWorkbookLayout::Grid13Months: WriteGrids(book, table, true); break;
    case TimeWorkbookLayout::Decimal: WriteDecimalSheet(book, table); break;
    case TimeWorkbookLayout::AllLatitudes: WriteLatitudeSheets(book, table); break;
    }
    return book.Close();
}

}  // namespace almavor
