/*
 * Writes spreadsheet workbooks through libxlsxwriter. A Workbook owns the library handle, a
 * temporary file beside the target, the Sheet and Chart objects it hands out, and a cache of
 * formats. Sheets and charts report each library error back to it through Fail, which keeps the
 * first message. Close writes the temporary, flushes it and renames it over the target, so the
 * target changes only when every step has succeeded. Text for sheet names and page headers is
 * first reduced to what the library and the spreadsheet accept.
 */
#include "workbook_writer.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "atomic_file.h"
#include "civil_days.h"
#include "text_pad.h"

namespace almavor::xlsx {

namespace {

// The first `count` characters of a UTF-8 text.
std::string CutCharacters(std::string_view text, std::size_t count) {
    // Counts lead bytes and cuts just before the lead byte of character count+1: "été" with a
    // count of 1 gives "é".
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (seen == count) return std::string(text.substr(0, i));
            ++seen;
        }
    }
    return std::string(text);
}

// Only ASCII letters are folded, so names that differ only in accented capitals count as
// different.
std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Keeps the low 24 bits, the red-green-blue part of the value.
lxw_color_t Colour(std::uint32_t rgb) { return static_cast<lxw_color_t>(rgb & 0xFFFFFF); }

}  // namespace

// These factories return plain values; Workbook::Format turns equal values into one library
// format.
CellFormat TitleFormat() {
    CellFormat f;
    f.size = 14;
    f.bold = true;
    f.align = Align::Centre;
    return f;
}

CellFormat SubtitleFormat() {
    CellFormat f;
    f.size = 11;
    f.bold = true;
    f.align = Align::Centre;
    return f;
}

CellFormat NoteFormat() {
    CellFormat f;
    f.size = 9;
    f.align = Align::Left;
    return f;
}

CellFormat HeaderFormat() {
    CellFormat f;
    f.size = 9;
    f.bold = true;
    f.wrap = true;
    f.align = Align::Centre;
    f.border = Border::Medium;
    f.fill = kHeaderFill;
    return f;
}

CellFormat BodyFormat(bool alternate) {
    CellFormat f;
    f.size = 10;
    f.border = Border::Thin;
    f.align = Align::Centre;
    // A fill of 0 means no fill, and Format then sets no background.
    f.fill = alternate ? kAlternateFill : 0;
    return f;
}

CellFormat TimeFormat(bool alternate, bool seconds) {
    CellFormat f = BodyFormat(alternate);
    // The brackets let hours run past 24 instead of wrapping at the end of a day.
    f.numberFormat = seconds ? "[h]:mm:ss" : "[h]:mm";
    return f;
}

CellFormat DateFormat(bool alternate) {
    CellFormat f = BodyFormat(alternate);
    f.numberFormat = "dd/mm/yyyy";
    return f;
}

std::string SheetNameFor(std::string_view text) {
    std::string name;
    for (char c : text) {
        // Characters a sheet name may not hold become blanks, which are collapsed below.
        if (std::string_view("[]:*?/\\").find(c) != std::string_view::npos || c == '\t' || c == '\r' ||
            c == '\n')
            name += ' ';
        else
            name += c;
    }
    // Collapse blanks, trim, and no apostrophe at either end.
    std::string collapsed;
    for (char c : name)
        if (!(c == ' ' && (collapsed.empty() || collapsed.back() == ' '))) collapsed += c;
    collapsed = TrimBlanks(collapsed, kBlanks);
    while (!collapsed.empty() && collapsed.front() == '\'') collapsed.erase(0, 1);
    // Cuts to the spreadsheet's limit of 31 characters once the leading apostrophes are gone, then
    // trims again because the cut may end on a blank. For example, " 'Paris: été '" becomes "Paris
    // été".
    collapsed = TrimBlanks(CutCharacters(collapsed, 31), kBlanks);
    while (!collapsed.empty() && collapsed.back() == '\'') collapsed.pop_back();
    collapsed = TrimBlanks(collapsed, kBlanks);
    // An empty name, or "history" in any ASCII case (a name the spreadsheet reserves), falls back
    // to "Feuille".
    if (collapsed.empty() || Lower(collapsed) == "history") collapsed = "Feuille";
    return collapsed;
}

std::string HeaderFooterText(std::string_view text) {
    // "&&" is a literal "&" for the spreadsheet, but libxlsxwriter takes any
    // "&G" or "&[Picture]" in the string for a picture to place, and a
    // picture it was not given spoils the workbook (it frees memory twice
    // when the workbook is closed). A word joiner (U+2060, invisible) after
    // "&&" keeps "B&G" from reading as one.
    const std::string cut = CutCharacters(text, kHeaderFooterCharacters);
    std::string out;
    std::size_t characters = 0;  // of out; a continuation byte starts none
    for (std::size_t i = 0; i < cut.size(); ++i) {
        const char c = cut[i];
        // Line ends and tabs become blanks.
        std::string unit(1, c == '\r' || c == '\n' || c == '\t' ? ' ' : c);
        // Counts one for each lead byte, so a multibyte character is counted once, on its first
        // byte.
        std::size_t width = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        if (c == '&') {
            const bool picture = i + 1 < cut.size() && (cut[i + 1] == 'G' || cut[i + 1] == '[');
            unit = picture ? "&&\u2060" : "&&";
            width = picture ? 3 : 2;
        }
        // Three sections and their codes stay within libxlsxwriter's 255 characters.
        if (characters + width > kHeaderFooterEscapedCharacters) break;
        characters += width;
        out += unit;
    }
    return out;
}

// ---------------------------------------------------------------- Workbook

Workbook::Workbook(std::filesystem::path target) : target_(std::move(target)) {
    // The library writes the whole workbook to a temporary file of the
    // atomic writer, renamed over the target when it is closed. A missing
    // folder is not created: the library then fails at the close and says so.
    std::error_code ec;
    // A target without a folder part goes in the current folder.
    const std::filesystem::path folder = target_.has_parent_path() ? target_.parent_path() : ".";
    if (!std::filesystem::is_directory(folder, ec)) {
        // A name inside the missing folder gives the library a path that fails at the close rather
        // than here.
        temporary_ = folder / ".almavor-absent.xlsx";
    } else {
        temporary_ = NewTemporaryFile(target_, ".xlsx");
    }
    // An empty path means no temporary file could be made; book_ stays null and Close reports the
    // failure.
    if (temporary_.empty()) {
        error_ = "création du classeur impossible";
        return;
    }
    lxw_workbook_options options{};
    // Without constant-memory mode the library keeps every cell until the close, so cells may be
    // written in any order.
    options.constant_memory = LXW_FALSE;
    book_ = workbook_new_opt(temporary_.string().c_str(), &options);
    if (book_ == nullptr) error_ = "création du classeur impossible";
}

Workbook::~Workbook() {
    // Close sets closed_, so this runs only for a workbook that was never closed, and it leaves no
    // temporary behind.
    if (!closed_) {
        // Nothing is written: free the library's memory, then drop the file.
        if (book_ != nullptr) workbook_close(book_);
        std::error_code ec;
        std::filesystem::remove(temporary_, ec);
    }
}

void Workbook::Fail(std::string message) {
    // Only the first failure is kept; once one is set, AddSheet, AddLineChart and AddChartSheet
    // refuse further work.
    if (error_.empty()) error_ = std::move(message);
}

std::string Workbook::UniqueSheetName(std::string_view wanted) {
    const std::string base = SheetNameFor(wanted);
    std::string name = base;
    for (int n = 2;; ++n) {
        // Worksheet and chart sheet names share one list and are compared without regard to ASCII
        // case. A taken name gets " (2)", " (3)" and so on, with the base cut so that name and
        // suffix stay within 31 characters: "Paris" then gives "Paris (2)".
        const bool taken = std::any_of(sheetNames_.begin(), sheetNames_.end(),
                                       [&](const std::string& s) { return Lower(s) == Lower(name); });
        if (!taken) break;
        const std::string suffix = " (" + std::to_string(n) + ")";
        name = TrimBlanks(CutCharacters(base, 31 - suffix.size()), kBlanks) + suffix;
    }
    sheetNames_.push_back(name);
    return name;
}

Sheet* Workbook::AddSheet(std::string_view wanted) {
    if (book_ == nullptr || Failed()) return nullptr;
    const std::string name = UniqueSheetName(wanted);
    lxw_worksheet* sheet = workbook_add_worksheet(book_, name.c_str());
    if (sheet == nullptr) {
        Fail("feuille « " + name + " » refusée");
        return nullptr;
    }
    worksheet_set_paper(sheet, 9);  // A4
    // The workbook owns the returned Sheet, which lives as long as the workbook does.
    sheets_.push_back(std::unique_ptr<Sheet>(new Sheet(*this, sheet, name)));
    return sheets_.back().get();
}

Chart* Workbook::AddLineChart() {
    if (book_ == nullptr || Failed()) return nullptr;
    lxw_chart* chart = workbook_add_chart(book_, LXW_CHART_LINE);
    if (chart == nullptr) {
        Fail("graphique refusé");
        return nullptr;
    }
    charts_.push_back(std::unique_ptr<Chart>(new Chart(*this, chart)));
    return charts_.back().get();
}

bool Workbook::AddChartSheet(std::string_view wanted, Chart& chart, std::string_view header) {
    if (book_ == nullptr || Failed()) return false;
    const std::string name = UniqueSheetName(wanted);
    lxw_chartsheet* sheet = workbook_add_chartsheet(book_, name.c_str());
    // Either failure marks the whole workbook as failed.
    if (sheet == nullptr || chartsheet_set_chart(sheet, chart.chart_) != LXW_NO_ERROR) {
        Fail("feuille de graphique refusée");
        return false;
    }
    chartsheet_set_landscape(sheet);
    chartsheet_set_paper(sheet, 9);
    // &C puts the header in the centre section.
    if (!header.empty()) chartsheet_set_header(sheet, ("&C" + HeaderFooterText(header)).c_str());
    return true;
}

void Workbook::SetTitle(const std::string& title) { title_ = title; }

lxw_format* Workbook::Format(const CellFormat& f) {
    if (book_ == nullptr) return nullptr;
    // Equal formats map to one library format, created on first use and reused for every later
    // cell.
    if (auto found = formats_.find(f); found != formats_.end()) return found->second;
    lxw_format* format = workbook_add_format(book_);
    if (format == nullptr) return nullptr;
    format_set_font_name(format, f.font.c_str());
    format_set_font_size(format, f.size);
    if (f.bold) format_set_bold(format);
    if (f.italic) format_set_italic(format);
    if (f.wrap) format_set_text_wrap(format);
    switch (f.align) {
    case Align::General: break;
    case Align::Left: format_set_align(format, LXW_ALIGN_LEFT); break;
    case Align::Centre: format_set_align(format, LXW_ALIGN_CENTER); break;
    case Align::Right: format_set_align(format, LXW_ALIGN_RIGHT); break;
    }
    // Vertical alignment is a setting separate from the horizontal one above, so every format is
    // also centred vertically.
    format_set_align(format, LXW_ALIGN_VERTICAL_CENTER);
    if (f.border != Border::None)
        format_set_border(format, f.border == Border::Thin ? LXW_BORDER_THIN : LXW_BORDER_MEDIUM);
    // A fill or font colour of 0 means none and leaves the library's defaults.
    if (f.fill != 0) {
        format_set_pattern(format, LXW_PATTERN_SOLID);
        format_set_bg_color(format, Colour(f.fill));
    }
    if (f.colour != 0) format_set_font_color(format, Colour(f.colour));
    if (!f.numberFormat.empty()) format_set_num_format(format, f.numberFormat.c_str());
    formats_.emplace(f, format);
    return format;
}

std::string Workbook::Close() {
    // A second call writes nothing more and returns the same outcome.
    if (closed_) return error_.empty() ? std::string() : error_;
    closed_ = true;
    // Without a library handle nothing can be written; only the temporary is removed.
    if (book_ == nullptr) {
        std::error_code ec;
        if (!temporary_.empty()) std::filesystem::remove(temporary_, ec);
        return error_.empty() ? "création du classeur impossible" : error_;
    }
    if (!title_.empty()) {
        lxw_doc_properties properties{};
        // The properties take non-const char pointers, hence a static buffer for the author. The
        // title points to title_'s own data, which lives past the close below.
        static char author[] = "Almavor";
        properties.title = title_.data();
        properties.author = author;
        workbook_set_properties(book_, &properties);
    }
    // The close writes the whole workbook to the temporary and frees the library's memory; book_
    // is nulled because the handle is gone.
    const lxw_error written = workbook_close(book_);
    book_ = nullptr;
    std::error_code ec;
    // A failure recorded earlier also discards the file, even when the library wrote it.
    if (!error_.empty() || written != LXW_NO_ERROR) {
        if (error_.empty()) error_ = std::string("écriture impossible : ") + lxw_strerror(written);
        std::filesystem::remove(temporary_, ec);
        return error_;
    }
    // The file is flushed to the disk before the rename, so only a complete file ever replaces the
    // target.
    if (!FlushFile(temporary_) || !ReplaceWithTemporary(temporary_, target_)) {
        error_ = std::string("écriture impossible : ") + std::strerror(errno);
        std::filesystem::remove(temporary_, ec);
        return error_;
    }
    return {};
}

// ---------------------------------------------------------------- Sheet

bool Sheet::Check(int code, const char* what) {
    // Turns a library error into the workbook's first failure, naming the operation and the sheet,
    // and returns false so the caller can stop.
    if (code == LXW_NO_ERROR) return true;
    book_.Fail(std::string(what) + " (" + name_ + ") : " + lxw_strerror(static_cast<lxw_error>(code)));
    return false;
}

bool Sheet::Text(int row, int col, std::string_view text, const CellFormat& format) {
    const std::string copy(text);
    // An empty text is written as a blank cell with the same format.
    if (copy.empty()) return Blank(row, col, format);
    return Check(worksheet_write_string(sheet_, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col),
                                        copy.c_str(), book_.Format(format)),
                 "texte");
}

bool Sheet::Number(int row, int col, double value, const CellFormat& format) {
    return Check(worksheet_write_number(sheet_, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col), value,
                                        book_.Format(format)),
                 "nombre");
}

bool Sheet::Time(int row, int col, long seconds, const CellFormat& format) {
    // Times are fractions of a day: 5400 seconds give 0.0625, which [h]:mm shows as 1:30.
    return Number(row, col, static_cast<double>(seconds) / 86400.0, format);
}

bool Sheet::Date(int row, int col, int year, int month, int day, const CellFormat& format) {
    // Spreadsheet serial day: 1 is 1 January 1900, counted from 30 December 1899.
    const std::int64_t serial = DaysFromCivil(year, month, day) - kSpreadsheetDayZero;
    return Number(row, col, static_cast<double>(serial), format);
}

bool Sheet::Blank(int row, int col, const CellFormat& format) {
    return Check(worksheet_write_blank(sheet_, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col),
                                       book_.Format(format)),
                 "cellule");
}

bool Sheet::Merge(int row, int firstCol, int lastRow, int lastCol, std::string_view text,
                  const CellFormat& format) {
    const std::string copy(text);
    // A range of one cell is written as plain text instead of being merged.
    if (firstCol == lastCol && row == lastRow) return Text(row, firstCol, copy, format);
    return Check(worksheet_merge_range(sheet_, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(firstCol),
                                       static_cast<lxw_row_t>(lastRow), static_cast<lxw_col_t>(lastCol),
                                       copy.c_str(), book_.Format(format)),
                 "fusion");
}

bool Sheet::ColumnWidth(int firstCol, int lastCol, double width) {
    return Check(worksheet_set_column(sheet_, static_cast<lxw_col_t>(firstCol), static_cast<lxw_col_t>(lastCol),
                                      width, nullptr),
                 "largeur");
}

bool Sheet::RowHeight(int row, double points) {
    return Check(worksheet_set_row(sheet_, static_cast<lxw_row_t>(row), points, nullptr), "hauteur");
}

void Sheet::Landscape() { worksheet_set_landscape(sheet_); }
void Sheet::Portrait() { worksheet_set_portrait(sheet_); }

bool Sheet::PrintArea(int firstRow, int firstCol, int lastRow, int lastCol) {
    return Check(worksheet_print_area(sheet_, static_cast<lxw_row_t>(firstRow), static_cast<lxw_col_t>(firstCol),
                                      static_cast<lxw_row_t>(lastRow), static_cast<lxw_col_t>(lastCol)),
                 "zone d'impression");
}

void Sheet::FitToPages(int wide, int tall) {
    worksheet_fit_to_pages(sheet_, static_cast<uint16_t>(wide), static_cast<uint16_t>(tall));
}

bool Sheet::RepeatRows(int firstRow, int lastRow) {
    return Check(worksheet_repeat_rows(sheet_, static_cast<lxw_row_t>(firstRow), static_cast<lxw_row_t>(lastRow)),
                 "lignes répétées");
}

bool Sheet::PageBreaksBefore(const std::vector<int>& rows) {
    std::vector<lxw_row_t> breaks;
    // Rows 0 and below are dropped, as no break can come before the first row.
    for (int row : rows)
        if (row > 0) breaks.push_back(static_cast<lxw_row_t>(row));
    // With no breaks left there is nothing to set, and the call succeeds.
    if (breaks.empty()) return true;
    breaks.push_back(0);  // the list ends with a zero
    return Check(worksheet_set_h_pagebreaks(sheet_, breaks.data()), "sauts de page");
}

bool Sheet::PageHeader(std::string_view left, std::string_view centre, std::string_view right) {
    // &L, &C and &R open the left, centre and right sections; each text is escaped and cut on its
    // own.
    const std::string text = "&L" + HeaderFooterText(left) + "&C" + HeaderFooterText(centre) + "&R" +
                             HeaderFooterText(right);
    return Check(worksheet_set_header(sheet_, text.c_str()), "en-tête");
}

bool Sheet::PageFooter(std::string_view left, std::string_view centre, bool pageNumbers) {
    std::string text = "&L" + HeaderFooterText(left) + "&C" + HeaderFooterText(centre);
    // &P is the page number and &N the page count.
    if (pageNumbers) text += "&RPage &P / &N";
    return Check(worksheet_set_footer(sheet_, text.c_str()), "pied de page");
}

void Sheet::Margins(double left, double right, double top, double bottom) {
    worksheet_set_margins(sheet_, left, right, top, bottom);
}

void Sheet::CentreHorizontally() { worksheet_center_horizontally(sheet_); }

void Sheet::FreezePanes(int row, int col) {
    worksheet_freeze_panes(sheet_, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col));
}

void Sheet::HideGridLines() { worksheet_gridlines(sheet_, LXW_HIDE_ALL_GRIDLINES); }

void Sheet::Activate() { worksheet_activate(sheet_); }

bool Sheet::InsertChart(int row, int col, Chart& chart, double xScale, double yScale) {
    lxw_chart_options options{};
    options.x_scale = xScale;
    options.y_scale = yScale;
    return Check(worksheet_insert_chart_opt(sheet_, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col),
                                            chart.chart_, &options),
                 "graphique");
}

// ---------------------------------------------------------------- Chart

void Chart::AddSeries(const Sheet& sheet, int firstRow, int lastRow, int categoryCol, int valueCol,
                      const std::string& name) {
    lxw_chart_series* series = chart_add_series(chart_, nullptr, nullptr);
    if (series == nullptr) {
        book_.Fail("série refusée");
        return;
    }
    // The ranges refer to the sheet by its name, so the sheet must belong to this workbook;
    // categories and values come from the same rows of two columns.
    chart_series_set_categories(series, sheet.Name().c_str(), static_cast<lxw_row_t>(firstRow),
                                static_cast<lxw_col_t>(categoryCol), static_cast<lxw_row_t>(lastRow),
                                static_cast<lxw_col_t>(categoryCol));
    chart_series_set_values(series, sheet.Name().c_str(), static_cast<lxw_row_t>(firstRow),
                            static_cast<lxw_col_t>(valueCol), static_cast<lxw_row_t>(lastRow),
                            static_cast<lxw_col_t>(valueCol));
    chart_series_set_name(series, name.c_str());
    lxw_chart_line line{};
    // The line width is in points.
    line.width = 1.5;
    chart_series_set_line(series, &line);
}

void Chart::SetTitle(const std::string& title) { chart_title_set_name(chart_, title.c_str()); }

void Chart::SetAxisNames(const std::string& categories, const std::string& values) {
    chart_axis_set_name(chart_->x_axis, categories.c_str());
    chart_axis_set_name(chart_->y_axis, values.c_str());
}

void Chart::SetTimeAxis(int fromHour, int toHour, int stepHours) {
    chart_axis_set_num_format(chart_->y_axis, "[h]:mm");
    // The axis holds day fractions, as Sheet::Time writes them, so hours are divided by 24: 6 to
    // 18 by 2 gives 0.25 to 0.75 in steps of about 0.083.
    chart_axis_set_min(chart_->y_axis, fromHour / 24.0);
    chart_axis_set_max(chart_->y_axis, toHour / 24.0);
    chart_axis_set_major_unit(chart_->y_axis, stepHours / 24.0);
    chart_axis_major_gridlines_set_visible(chart_->y_axis, LXW_TRUE);
    chart_legend_set_position(chart_, LXW_CHART_LEGEND_BOTTOM);
    // Blank cells leave gaps in the lines instead of dropping to zero.
    chart_show_blanks_as(chart_, LXW_CHART_BLANKS_AS_GAP);
}

void Chart::SetLabelInterval(int interval) {
    // An interval below 1 becomes 1, so every category is labelled and ticked.
    chart_axis_set_interval_unit(chart_->x_axis, static_cast<uint16_t>(std::max(1, interval)));
    chart_axis_set_interval_tick(chart_->x_axis, static_cast<uint16_t>(std::max(1, interval)));
}

}  // namespace almavor::xlsx

namespace almavor::xlsx {

// Sets the number format of the category axis labels, such as a date format when the categories
// are day serials.
void Chart::SetCategoryFormat(const std::string& format) { chart_axis_set_num_format(chart_->x_axis, format.c_str()); }

}  // namespace almavor::xlsx
