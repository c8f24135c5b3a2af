#include "time_workbooks.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "engine_tables.h"
#include "workbook_writer.h"

namespace almavor {

namespace {

constexpr const char* kBureau = "Bureau des Longitudes";

const char* const kHametsRefused =
    "Erreur :\rIl n'y a pas de tableaux excel prévus pour les calculs des moments du 'Hamets\r";
const char* const kAllSwitchesRequired =
    "Erreur :\rLa construction des tableaux excel n'est possible que si\rl'on a choisi de calculer tous les moments "
    "de la journée\ren cochant sur toutes les cases.";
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

WorkbookChoice Refuse(std::string text) {
    WorkbookChoice choice;
    choice.error = std::move(text);
    return choice;
}

WorkbookChoice Give(TimeWorkbookLayout layout) {
    WorkbookChoice choice;
    choice.ok = true;
    choice.layout = layout;
    choice.fileName = TimeWorkbookFileName(layout);
    return choice;
}

bool AllSwitchesChecked(const TableOptions& options) {
    return std::all_of(options.columns.begin(), options.columns.end(), [](bool on) { return on; });
}

}  // namespace

bool FourteenColumnsAvailable(const ZmanimOptions& zmanim) { return !zmanim.showSeconds; }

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
    return {};
}

WorkbookChoice ChooseTimeWorkbook(const TableOptions& options, WorkbookHandOff which, const ZmanimOptions& zmanim) {
    if (which == WorkbookHandOff::FourteenColumns && !FourteenColumnsAvailable(zmanim)) return Refuse({});
    if (options.kind == TableKind::Hamets) return Refuse(kHametsRefused);
    if (!zmanim.bookRun && options.days == DayChoice::All && !AllSwitchesChecked(options))
        return Refuse(kAllSwitchesRequired);
    const std::string increment = std::to_string(options.increment);

    if (which == WorkbookHandOff::Graphs) {
        if (options.increment != 1) return Refuse(kGraphsIncrement + increment);
        return Give(TimeWorkbookLayout::Graphs);
    }

    const bool fourteen = which == WorkbookHandOff::FourteenColumns;
    if (fourteen && options.withFeasts) return Refuse(kFeastsRefused);
    if (zmanim.showDecimal) return Give(TimeWorkbookLayout::Decimal);
    if (zmanim.allLatitudes) return Give(TimeWorkbookLayout::AllLatitudes);
    if (options.layout == TableLayout::Grid12Months) return Give(TimeWorkbookLayout::Grid12Months);
    if (options.layout == TableLayout::Grid13Months) return Give(TimeWorkbookLayout::Grid13Months);
    if (options.days == DayChoice::WeeksInColumns) return Give(TimeWorkbookLayout::WeeksInColumns);
    if (options.days == DayChoice::WeeksSundayToFriday) return Give(TimeWorkbookLayout::WeeksSundayToFriday);

    if (options.increment != 1 && options.increment != 5)
        return Refuse((fourteen ? kTablesIncrement : kAllColumnsIncrement) + increment);
    const bool every = options.increment == 1;
    if (options.opinion == kBureau) {
        if (fourteen)
            return Give(every ? TimeWorkbookLayout::BureauDesLongitudes
                              : TimeWorkbookLayout::BureauDesLongitudesFiveDays);
        return Give(every ? TimeWorkbookLayout::AllColumnsBureau : TimeWorkbookLayout::AllColumnsBureauFiveDays);
    }
    if (fourteen)
        return Give(every ? TimeWorkbookLayout::FourteenColumns : TimeWorkbookLayout::FourteenColumnsFiveDays);
    return Give(every ? TimeWorkbookLayout::AllColumns : TimeWorkbookLayout::AllColumnsFiveDays);
}

long ClockTextSeconds(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    long parts[3] = {0, 0, 0};
    int count = 0;
    int digits = 0;
    for (char c : text) {
        if (c == ' ') continue;  // the lines pad the hours with a blank: "7 :35"
        if (c >= '0' && c <= '9') {
            if (++digits > 2) return -1;
            parts[count] = parts[count] * 10 + (c - '0');
        } else if (c == ':' && digits > 0 && count < 2) {
            ++count;
            digits = 0;
        } else {
            return -1;
        }
    }
    if (count < 1 || digits == 0) return -1;
    if (parts[1] > 59 || parts[2] > 59) return -1;
    return parts[0] * 3600 + parts[1] * 60 + parts[2];
}

namespace {

using xlsx::CellFormat;
using xlsx::Sheet;
using xlsx::Workbook;

std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const auto tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    return fields;
}

std::size_t Characters(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// One table row as the spreadsheet shows it: the date label and the texts of
// its time columns, exactly as zemanim.txt has them.
struct RowTexts {
    std::string label;
    std::vector<std::string> times;  // one per column of the table; empty when the row has no times
    std::string note;                // a line that is not a table of times (a polar day says why)
};

RowTexts TextsOf(const TimeTable& table, const TableRow& row) {
    RowTexts texts;
    const std::size_t columns = table.columnNumbers.size();
    std::vector<std::string> fields = SplitTabs(row.line);
    if (!row.polar && fields.size() == columns + 1) {
        texts.label = Trim(fields[0]);
        texts.times.assign(fields.begin() + 1, fields.end());
        return texts;
    }
    texts.label = Trim(row.label);
    if (!row.polar && row.cells.size() == columns) {
        // The grid cells: " hh.mm" or "  --.--".
        for (const std::string& cell : row.cells) {
            std::string text = Trim(cell);
            if (text != "--.--") std::replace(text.begin(), text.end(), '.', ':');
            texts.times.push_back(text);
        }
        return texts;
    }
    // The line says why there is no time: its words after the date label.
    for (std::size_t f = 1; f < fields.size(); ++f) {
        const std::string text = Trim(fields[f]);
        if (text.empty()) continue;
        if (!texts.note.empty()) texts.note += ' ';
        texts.note += text;
    }
    if (texts.note.empty()) texts.note = Trim(fields.size() == 1 ? fields[0] : row.label);
    if (texts.label.empty()) texts.label = Trim(fields[0]);
    return texts;
}

bool IsBureau(const TimeTable& table) { return table.options.opinion == kBureau; }

std::string Caption(const TimeTable& table, std::size_t index) {
    if (index < table.captions.size()) return Trim(table.captions[index]);
    return "Colonne " + std::to_string(index < table.columnNumbers.size() ? table.columnNumbers[index] : 0);
}

std::string PlaceText(const TableOptions& o) {
    std::string place = Trim(o.city);
    if (!Trim(o.country).empty()) place += " (" + Trim(o.country) + ")";
    return place;
}

std::string CoordinatesText(const TableOptions& o) {
    return "Latitude : " + Trim(o.latitudeText) + "   Longitude : " + Trim(o.longitudeText) + "   GMT : " +
           Trim(o.gmtText) + "   Avis : " + o.opinion;
}

std::string MonthName(int month) {
    return month >= 1 && month <= 12 ? std::string(civilMonthNames[static_cast<std::size_t>(month)]) : std::string();
}

std::string RangeText(const TimeTable& table) {
    if (table.rows.empty()) return {};
    const TableRow& a = table.rows.front();
    const TableRow& b = table.rows.back();
    auto date = [](const TableRow& r) {
        return std::to_string(r.day) + " " + MonthName(r.month) + " " + std::to_string(r.year);
    };
    return "Du " + date(a) + " au " + date(b);
}

bool HasSeconds(const RowTexts& texts) {
    return std::any_of(texts.times.begin(), texts.times.end(),
                       [](const std::string& t) { return std::count(t.begin(), t.end(), ':') == 2; });
}

// Writes one time text: a time value when it reads as one, the text itself otherwise.
void WriteTimeCell(Sheet& sheet, int row, int col, const std::string& text, bool alternate) {
    const long seconds = ClockTextSeconds(text);
    if (seconds >= 0) {
        const bool withSeconds = std::count(text.begin(), text.end(), ':') == 2;
        sheet.Time(row, col, seconds, xlsx::TimeFormat(alternate, withSeconds));
    } else {
        sheet.Text(row, col, Trim(text), xlsx::BodyFormat(alternate));
    }
}

// The top of a sheet: title, subtitle, place line and the header lines of
// the run, each across the columns. Returns the next free row.
int WriteSheetHead(Sheet& sheet, const TimeTable& table, int lastCol, const std::string& title,
                   const std::string& subtitle) {
    int row = 0;
    sheet.Merge(row, 0, row, lastCol, title, xlsx::TitleFormat());
    sheet.RowHeight(row++, 22);
    if (!subtitle.empty()) {
        sheet.Merge(row, 0, row, lastCol, subtitle, xlsx::SubtitleFormat());
        ++row;
    }
    sheet.Merge(row, 0, row, lastCol, CoordinatesText(table.options), xlsx::NoteFormat());
    ++row;
    for (const std::string& line : table.headerLines) {
        const std::string text = Trim(line);
        if (text.empty()) continue;
        sheet.Merge(row, 0, row, lastCol, text, xlsx::NoteFormat());
        ++row;
    }
    return row + 1;  // one blank row before the captions
}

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
    Sheet* sheet = book.AddSheet(sheetName);
    if (sheet == nullptr) return;
    const int lastCol = static_cast<int>(columns.size());
    int row = WriteSheetHead(*sheet, table, lastCol, title, subtitle);
    const int captionRow = row;
    sheet->Text(row, 0, table.options.english ? "Date" : "Date", xlsx::HeaderFormat());
    for (std::size_t c = 0; c < columns.size(); ++c)
        sheet->Text(row, static_cast<int>(c) + 1, Caption(table, columns[c]), xlsx::HeaderFormat());
    sheet->RowHeight(row, 40);
    ++row;
    std::size_t labelWidth = 6;
    bool seconds = false;
    bool alternate = false;
    for (std::size_t index : rows) {
        const RowTexts texts = TextsOf(table, table.rows[index]);
        labelWidth = std::max(labelWidth, Characters(texts.label));
        sheet->Text(row, 0, texts.label, xlsx::BodyFormat(alternate));
        if (!texts.note.empty()) {
            sheet->Merge(row, 1, row, std::max(1, lastCol), texts.note, xlsx::BodyFormat(alternate));
        } else {
            seconds = seconds || HasSeconds(texts);
            for (std::size_t c = 0; c < columns.size(); ++c)
                WriteTimeCell(*sheet, row, static_cast<int>(c) + 1, texts.times[columns[c]], alternate);
        }
        sheet->RowHeight(row, 17);
        alternate = !alternate;
        ++row;
    }
    if (rows.empty()) {
        sheet->Merge(row, 0, row, lastCol, "Aucune ligne", xlsx::NoteFormat());
        ++row;
    }
    sheet->ColumnWidth(0, 0, static_cast<double>(labelWidth) + 2);
    if (lastCol >= 1) sheet->ColumnWidth(1, lastCol, seconds ? 10.5 : 9.5);
    const bool landscape = columns.size() > 9;
    PageSetUp(*sheet, table, landscape, captionRow, row - 1, lastCol, onePage);
}

std::vector<std::size_t> AllColumnIndexes(const TimeTable& table) {
    std::vector<std::size_t> columns(table.columnNumbers.size());
    for (std::size_t i = 0; i < columns.size(); ++i) columns[i] = i;
    return columns;
}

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
    std::vector<std::pair<std::pair<int, int>, std::vector<std::size_t>>> months;
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const auto key = std::make_pair(table.rows[i].year, table.rows[i].month);
        if (months.empty() || months.back().first != key) months.push_back({key, {}});
        months.back().second.push_back(i);
    }
    if (months.empty()) {
        WriteRowsSheet(book, table, columns, {}, "Horaires", TableTitle(table), "", true);
        return;
    }
    for (const auto& [key, rows] : months) {
        const std::string month = MonthName(key.second) + " " + std::to_string(key.first);
        WriteRowsSheet(book, table, columns, rows, month, TableTitle(table), month, true);
    }
}

void WriteSingleSheet(Workbook& book, const TimeTable& table, const std::vector<std::size_t>& columns) {
    std::vector<std::size_t> rows(table.rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = i;
    WriteRowsSheet(book, table, columns, rows, "Horaires", TableTitle(table), RangeText(table), false);
}

// A sheet per column: days 1..31 down, 12 months from January or 13 months
// from September across.
void WriteGrids(Workbook& book, const TimeTable& table, bool thirteen) {
    int firstYear = table.rows.empty() ? table.options.fromYear : table.rows.front().year;
    int firstMonth = 1;
    if (thirteen) {
        firstMonth = 9;
        if (!table.rows.empty() && table.rows.front().month < 9) --firstYear;
    }
    const int monthCount = thirteen ? 13 : 12;
    std::vector<std::pair<int, int>> months;  // (year, month)
    for (int m = 0; m < monthCount; ++m) {
        const int zeroBased = firstMonth - 1 + m;
        months.emplace_back(firstYear + zeroBased / 12, zeroBased % 12 + 1);
    }
    // Time texts by (month index, day).
    std::map<std::pair<int, int>, RowTexts> byDay;
    for (const TableRow& r : table.rows) {
        const auto where = std::find(months.begin(), months.end(), std::make_pair(r.year, r.month));
        if (where == months.end() || r.day < 1 || r.day > 31) continue;
        byDay[{static_cast<int>(where - months.begin()), r.day}] = TextsOf(table, r);
    }
    auto daysIn = [](int year, int month) {
        static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        return month == 2 && leap ? 29 : kDays[month - 1];
    };
    CellFormat noDay = xlsx::BodyFormat(false);
    noDay.fill = xlsx::kHeaderFill;
    const std::string years = thirteen ? std::to_string(firstYear) + "-" + std::to_string(firstYear + 1)
                                       : std::to_string(firstYear);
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
                if (found == byDay.end() || c >= found->second.times.size()) {
                    sheet->Blank(row, m + 1, xlsx::BodyFormat(alternate));
                    continue;
                }
                const std::string& text = found->second.times[c];
                seconds = seconds || std::count(text.begin(), text.end(), ':') == 2;
                WriteTimeCell(*sheet, row, m + 1, text, alternate);
            }
        }
        sheet->ColumnWidth(0, 0, 6);
        sheet->ColumnWidth(1, lastCol, seconds ? 10.5 : 9.5);
        PageSetUp(*sheet, table, true, captionRow, row, lastCol, true);
    }
}

// The decimal lines and other tables that are not times: every field of the
// line in its own cell, numbers as numbers.
void WriteFieldSheet(Workbook& book, const TimeTable& table) {
    Sheet* sheet = book.AddSheet("Horaires");
    if (sheet == nullptr) return;
    std::size_t width = table.captions.size();
    std::vector<std::vector<std::string>> lines;
    for (const TableRow& r : table.rows) {
        lines.push_back(SplitTabs(r.line));
        width = std::max(width, lines.back().size() - 1);
    }
    const int lastCol = static_cast<int>(std::max<std::size_t>(width, 1));
    int row = WriteSheetHead(*sheet, table, lastCol, TableTitle(table), RangeText(table));
    const int captionRow = row;
    sheet->Text(row, 0, "Date", xlsx::HeaderFormat());
    for (std::size_t c = 0; c < table.captions.size(); ++c)
        sheet->Text(row, static_cast<int>(c) + 1, Trim(table.captions[c]), xlsx::HeaderFormat());
    sheet->RowHeight(row, 40);
    bool alternate = false;
    std::size_t labelWidth = 6;
    for (const auto& fields : lines) {
        ++row;
        for (std::size_t f = 0; f < fields.size(); ++f) {
            const std::string text = Trim(fields[f]);
            if (f == 0) labelWidth = std::max(labelWidth, Characters(text));
            const long seconds = f == 0 ? -1 : ClockTextSeconds(text);
            char* end = nullptr;
            const double number = std::strtod(text.c_str(), &end);
            if (seconds >= 0)
                WriteTimeCell(*sheet, row, static_cast<int>(f), text, alternate);
            else if (f > 0 && !text.empty() && end != nullptr && *end == '\0' && std::isfinite(number))
                sheet->Number(row, static_cast<int>(f), number, xlsx::BodyFormat(alternate));
            else
                sheet->Text(row, static_cast<int>(f), text, xlsx::BodyFormat(alternate));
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
        const RowTexts texts = TextsOf(table, r);
        sheet->Date(row, 0, r.year, r.month, r.day, xlsx::DateFormat(alternate));
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const std::string text = c < texts.times.size() ? texts.times[c] : std::string();
            const long value = ClockTextSeconds(text);
            if (value < 0) {
                // A gap in the line, not a zero.
                sheet->Blank(row, static_cast<int>(c) + 1, xlsx::BodyFormat(alternate));
                continue;
            }
            seconds = seconds || std::count(text.begin(), text.end(), ':') == 2;
            sheet->Time(row, static_cast<int>(c) + 1, value,
                        xlsx::TimeFormat(alternate, std::count(text.begin(), text.end(), ':') == 2));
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

    xlsx::Chart* chart = book.AddLineChart();
    if (chart == nullptr) return;
    for (std::size_t c = 0; c < columns.size(); ++c)
        if (charted[c] && lastData >= firstData)
            chart->AddSeries(*sheet, firstData, lastData, 0, static_cast<int>(c) + 1, Caption(table, c));
    chart->SetTitle(TableTitle(table));
    chart->SetAxisNames("Date", "Heure");
    int fromHour = low <= high ? static_cast<int>(low / 3600) : 0;
    int toHour = low <= high ? static_cast<int>((high + 3599) / 3600) : 24;
    if (toHour <= fromHour) toHour = fromHour + 1;
    chart->SetTimeAxis(fromHour, toHour, toHour - fromHour > 12 ? 2 : 1);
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

}  // namespace

std::string WriteTimeTableWorkbook(const TimeTable& table, const std::filesystem::path& path,
                                   TimeWorkbookLayout layout) {
    if (layout == TimeWorkbookLayout::None) return "aucun classeur pour ce tableau";
    Workbook book(path);
    book.SetTitle(TableTitle(table));
    switch (layout) {
    case TimeWorkbookLayout::None: break;
    case TimeWorkbookLayout::Graphs: WriteGraphs(book, table); break;
    case TimeWorkbookLayout::FourteenColumns:
    case TimeWorkbookLayout::BureauDesLongitudes: WriteMonthlySheets(book, table, FourteenColumnIndexes(table)); break;
    case TimeWorkbookLayout::FourteenColumnsFiveDays:
    case TimeWorkbookLayout::BureauDesLongitudesFiveDays:
        WriteSingleSheet(book, table, FourteenColumnIndexes(table));
        break;
    case TimeWorkbookLayout::AllColumns:
    case TimeWorkbookLayout::AllColumnsBureau: WriteMonthlySheets(book, table, AllColumnIndexes(table)); break;
    case TimeWorkbookLayout::AllColumnsFiveDays:
    case TimeWorkbookLayout::AllColumnsBureauFiveDays:
    case TimeWorkbookLayout::WeeksInColumns:
    case TimeWorkbookLayout::WeeksSundayToFriday: WriteSingleSheet(book, table, AllColumnIndexes(table)); break;
    case TimeWorkbookLayout::Grid12Months: WriteGrids(book, table, false); break;
    case TimeWorkbookLayout::Grid13Months: WriteGrids(book, table, true); break;
    case TimeWorkbookLayout::Decimal:
    case TimeWorkbookLayout::AllLatitudes: WriteFieldSheet(book, table); break;
    }
    return book.Close();
}

}  // namespace almavor
