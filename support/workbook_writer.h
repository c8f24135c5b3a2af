// Spreadsheet workbooks (.xlsx) written by the program itself.
//
// A layout workbook is a finished, printable document: a title and the
// notes of the run at the top of each sheet, a header row of captions, the
// values in bordered cells with alternating fill, column widths chosen for
// the values, a print area, an A4 page set-up (landscape or portrait, fitted
// to the page width), header rows repeated on each printed page, a page
// header and footer, and panes frozen under the captions. Times are written
// as spreadsheet time values (fractions of a day from whole seconds) with an
// "h:mm" or "h:mm:ss" format, so that the spreadsheet shows the same text as
// the program's text files and can still compute and chart them.
//
// This is a thin layer over libxlsxwriter (a C library): the workbook owns
// every sheet, format and chart; nothing is thrown; the first failure is
// kept and returned by Close(). The file is written under a temporary name
// in the target's folder and renamed over the target only when complete, so
// a reader never sees half a workbook and a failure leaves an older file
// untouched. All texts are UTF-8 (French accents, Unicode Hebrew).
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_chartsheet;
struct lxw_format;
struct lxw_chart;

namespace almavor::xlsx {

enum class Align : std::uint8_t { General, Left, Centre, Right };
enum class Border : std::uint8_t { None, Thin, Medium };

// What a cell looks like. Equal descriptions share one workbook format.
struct CellFormat {
    std::string font = "Arial";
    double size = 10;
    bool bold = false, italic = false, wrap = false;
    Align align = Align::General;
    Border border = Border::None;
    std::uint32_t fill = 0;      // 0xRRGGBB background, 0 for none
    std::uint32_t colour = 0;    // 0xRRGGBB text colour, 0 for black
    std::string numberFormat;    // "h:mm", "0.00", "dd/mm/yyyy"...
    auto operator<=>(const CellFormat&) const = default;
};

// The named formats of the program's layouts.
CellFormat TitleFormat();                   // bold 14, centred
CellFormat SubtitleFormat();                // bold 11, centred
CellFormat NoteFormat();                    // 9, left
CellFormat HeaderFormat();                  // bold 9, centred, wrapped, medium border, grey fill
CellFormat BodyFormat(bool alternate);      // 10, thin border; every second row lightly filled
CellFormat TimeFormat(bool alternate, bool seconds);  // body format with "[h]:mm" or "[h]:mm:ss"
CellFormat DateFormat(bool alternate);      // body format with "dd/mm/yyyy"

inline constexpr std::uint32_t kAlternateFill = 0xEAF1FB;
inline constexpr std::uint32_t kHeaderFill = 0xD9D9D9;

class Workbook;
class Sheet;

// A line chart of columns of a sheet.
class Chart {
public:
    // One line: the values of column valueCol, rows first..last (0-based),
    // over the categories of column categoryCol; its name is the text name.
    void AddSeries(const Sheet& sheet, int firstRow, int lastRow, int categoryCol, int valueCol,
                   const std::string& name);
    void SetTitle(const std::string& title);
    void SetAxisNames(const std::string& categories, const std::string& values);
    // Value axis as times of day between two whole hours, a line every step hours.
    void SetTimeAxis(int fromHour, int toHour, int stepHours);
    // One category label every `interval` points.
    void SetLabelInterval(int interval);
    // Number format of the category labels ("dd/mm" for dates).
    void SetCategoryFormat(const std::string& format);

private:
    friend class Workbook;
    friend class Sheet;
    explicit Chart(Workbook& book, lxw_chart* chart) : book_(book), chart_(chart) {}
    Workbook& book_;
    lxw_chart* chart_;
    std::vector<std::unique_ptr<std::string>> texts_;  // libxlsxwriter keeps some pointers
};

class Sheet {
public:
    const std::string& Name() const { return name_; }

    bool Text(int row, int col, std::string_view text, const CellFormat& format);
    bool Number(int row, int col, double value, const CellFormat& format);
    // A time of day (or a duration) in whole seconds, shown by the format.
    bool Time(int row, int col, long seconds, const CellFormat& format);
    // A civil date (Gregorian), shown by the format.
    bool Date(int row, int col, int year, int month, int day, const CellFormat& format);
    bool Blank(int row, int col, const CellFormat& format);
    bool Merge(int row, int firstCol, int lastRow, int lastCol, std::string_view text,
               const CellFormat& format);

    bool ColumnWidth(int firstCol, int lastCol, double width);  // in characters
    bool RowHeight(int row, double points);

    // Page set-up: A4 is always chosen.
    void Landscape();
    void Portrait();
    bool PrintArea(int firstRow, int firstCol, int lastRow, int lastCol);
    void FitToPages(int wide, int tall);  // 0 tall: as many pages as needed
    bool RepeatRows(int firstRow, int lastRow);
    // Manual page breaks: a new printed page begins at each of these rows (0-based, > 0).
    bool PageBreaksBefore(const std::vector<int>& rows);
    // Page header and footer: left, centre and right texts (plain; "&" is kept
    // as a character, see HeaderFooterText). pageNumbers adds "Page n / m" to
    // the footer's right.
    bool PageHeader(std::string_view left, std::string_view centre, std::string_view right);
    bool PageFooter(std::string_view left, std::string_view centre, bool pageNumbers);
    void Margins(double left, double right, double top, double bottom);  // inches
    void CentreHorizontally();
    void FreezePanes(int row, int col);
    void HideGridLines();
    void Activate();
    bool InsertChart(int row, int col, Chart& chart, double xScale, double yScale);

private:
    friend class Workbook;
    friend class Chart;
    Sheet(Workbook& book, lxw_worksheet* sheet, std::string name) : book_(book), sheet_(sheet), name_(std::move(name)) {}
    bool Check(int code, const char* what);
    Workbook& book_;
    lxw_worksheet* sheet_;
    std::string name_;
};

class Workbook {
public:
    // Prepares a workbook to be written at target (through a temporary file).
    explicit Workbook(std::filesystem::path target);
    ~Workbook();  // a workbook never closed leaves no file behind
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    // A new sheet; the name is made valid (at most 31 characters, none of
    // []:*?/\, unique). Null after a failure.
    Sheet* AddSheet(std::string_view name);
    Chart* AddLineChart();
    // A sheet holding only the chart, A4 landscape.
    bool AddChartSheet(std::string_view name, Chart& chart, std::string_view header);
    void SetTitle(const std::string& title);  // document property

    // The format for a description (created once).
    lxw_format* Format(const CellFormat& format);

    // Writes the file and renames it over the target. Returns the empty
    // string when written, otherwise what failed (the target is untouched).
    std::string Close();

    const std::string& Error() const { return error_; }
    bool Failed() const { return !error_.empty(); }
    void Fail(std::string message);

private:
    friend class Sheet;
    std::string UniqueSheetName(std::string_view wanted);
    std::filesystem::path target_, temporary_;
    lxw_workbook* book_ = nullptr;
    std::string error_;
    std::string title_;
    bool closed_ = false;
    std::vector<std::unique_ptr<Sheet>> sheets_;
    std::vector<std::unique_ptr<Chart>> charts_;
    std::vector<std::string> sheetNames_;
    std::map<CellFormat, lxw_format*> formats_;
};

// A valid sheet name for a text (without the uniqueness).
std::string SheetNameFor(std::string_view text);

// The text of a page header or footer section: line breaks and tabs become
// blanks, "&" is doubled (followed by an invisible word joiner before "G" or
// "[", so that it never reads as a picture code), cut to its first
// kHeaderFooterCharacters characters and, escaped, to at most
// kHeaderFooterEscapedCharacters.
inline constexpr std::size_t kHeaderFooterCharacters = 70;
inline constexpr std::size_t kHeaderFooterEscapedCharacters = 80;
std::string HeaderFooterText(std::string_view text);

}  // namespace almavor::xlsx
