/*
 * Builds the year calendars as spreadsheet workbooks, along with the day data files that go with
 * them. RunSpreadsheetCalendar first checks the request with SpreadsheetCalendarRefusal. It then
 * builds the text calendar, plus east and west copies for the Rav Rottenberg opinion, writes the
 * data files, and fills a CalendarBook that WriteCalendarWorkbook turns into month sheets, a
 * magnet page or wall pages. RunNightfallTables reads a city list, writes one data file and one
 * sheet per city year, and gathers every sheet into one workbook. The helpers in the unnamed
 * namespace format dates, month titles, cell styles and page setup, and every layout shares them.
 */
#include "calendar_workbooks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <system_error>
#include <utility>

#include "engine_tables.h"
#include "feast_names.h"
#include "move_file.h"
#include "opinions.h"
#include "places.h"
#include "text_file.h"
#include "text_pad.h"
#include "workbook_writer.h"

namespace almavor {

// Returned by the refusal check when a printers' kind is asked for with the Rav Rottenberg
// opinion.
const char* const kPrintersRottenbergRefused =
    " \rLa construction du calendrier sous ce format n'est pas prévu\ravec le choix de l'avis de Rav "
    "Rottenberg.\rVeuilez choisir un autre avis.";
const char* const kNightfallListMissing = "Il manque le fichier villetset.txt.";

namespace {

using xlsx::CellFormat;
using xlsx::Sheet;
using xlsx::Workbook;

// Each day carries this many times. Every layout indexes times 0..13 in the order of TimeCaptions,
// so time 11 is sunset and time 12 is the stars.
constexpr int kTimeCount = 14;
constexpr std::uint32_t kShabbatFill = 0xDDEBF7;   // light blue
constexpr std::uint32_t kRestDayFill = 0xFFE699;   // yellow
constexpr std::uint32_t kHalfFeastFill = 0xE2EFDA; // light green
constexpr std::uint32_t kTitleColour = 0x1F3864;   // dark blue
constexpr std::uint32_t kNoDayFill = 0xBFBFBF;

// These messages name the direction the user must choose: the Civil one is returned for the wall
// and nightfall kinds, and the Hebrew one for the printers' kinds.
const char* const kRefusedDirectionCivil = "Il faut vous mettre sur \" Calendrier Civil --> Hébraïque \".\r";
const char* const kRefusedDirectionHebrew = "Il faut vous mettre sur \" Calendrier Hébraïque  -->  Civil \".\r";
const char* const kRefusedYears =
    "Pour construire un calendrier sous excel, le nombre\rd'années doit impérativement être égal à 1";
const char* const kRefusedMagnetYears =
    "Pour construire un magnet sous excel, le nombre\rd'années doit impérativement être égal à 1";
const char* const kRefusedSelection =
    "Il n'est pas prévu de pouvoir construire un tableau Excel avec les choix\r'Uniquement Jours de Chabbat et "
    "fêtes' ou 'Premiers du mois seuls.'";
const char* const kRefusedNoTimes =
    "Erreur :\rPour construire les calendriers excel automatiquement\rvous devez avoir selectionné 'Indique les "
    "horaires'.\rIci ce n'est pas le cas.";

// The fourteen time columns, as captions of the workbooks.
std::array<std::string, kTimeCount> TimeCaptions(const std::string& nightfallAngle) {
    // An empty angle falls back to "7.08". The point becomes a comma, so "6.54" shows as "Etoiles
    // 6,54°".
    std::string angle = nightfallAngle.empty() ? "7.08" : nightfallAngle;
    std::replace(angle.begin(), angle.end(), '.', ',');
    return {"Aube",         "Début Talith", "Lever du soleil", "Chéma 1",       "Chéma 2",
            "Téphila 1",    "Téphila 2",    "Mi-jour",         "Min'ha Guedola", "Plag Hamin'ha",
            "Entrée Chabbat", "Coucher du soleil", "Etoiles " + angle + "°", "Sortie Chabbat"};
}


// Empty parts are skipped, so no separator is ever doubled or left dangling: {"", "a", "", "b"}
// joined with " - " gives "a - b".
std::string Join(const std::vector<std::string>& parts, const std::string& separator) {
    std::string out;
    for (const std::string& part : parts) {
        if (part.empty()) continue;
        if (!out.empty()) out += separator;
        out += part;
    }
    return out;
}

std::string TwoDigits(int n) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", n);
    return buffer;
}

std::string CivilDateText(const CalendarDay& d) {
    return TwoDigits(d.civilDay) + "/" + TwoDigits(d.civilMonth) + "/" + std::to_string(d.civilYear);
}

// In a year that is not leap, month 6 is the single Adar. Months 1..13 read their names from the
// leap-year table after trimming, and any other number gives an empty string.
std::string HebrewMonthText(int month, bool leap) {
    if (month == 6 && !leap) return "Adar";
    if (month < 1 || month > 13) return {};
    return TrimBlanks(hebrewMonthNamesLeap[static_cast<std::size_t>(month)]);
}

// Short names for the cells of the wall calendars.
std::string HebrewMonthShort(int month, bool leap) {
    // Index 0 is unused, so the month number is the index. Months 6 and 7 are the two Adars of a
    // leap year.
    static const char* const kShort[14] = {"",     "Tich", "Hech", "Kisl",   "Tev", "Chev", "Adar I",
                                           "Adar II", "Nis", "Iyar", "Siv", "Tam", "Av",   "Elou"};
    if (month == 6 && !leap) return "Adar";
    return month >= 1 && month <= 13 ? kShort[month] : "";
}

std::string CivilMonthText(int month) {
    if (month < 1 || month > 12) return {};
    return std::string(civilMonthNames[static_cast<std::size_t>(month)]);
}

std::string HebrewDateText(const CalendarDay& d) {
    return std::to_string(d.hebrewDay) + " " + HebrewMonthText(d.hebrewMonth, d.leapYear) + " " +
           std::to_string(d.hebrewYear);
}

std::string WeekdayText(int weekday) {
    if (weekday < 1 || weekday > 7) return {};
    return TrimBlanks(weekdayNames[static_cast<std::size_t>(weekday)]);
}

// The notes cell of a day: its notes, the second notes, the molad, the
// tekufa, the blessing of the moon and the notes of the entries and exits.
std::string NotesOf(const CalendarDay& d) {
    // The two note texts come first. A molad, tekufa or levana text is added only when it is
    // non-empty and not already contained in one of the collected parts, so the same text never
    // appears twice in the cell.
    std::vector<std::string> parts{SingleBlanks(DayNotesText(d)), SingleBlanks(SecondNotesText(d))};
    for (const std::string* extra : {&d.moladText, &d.tekufaText, &d.levanaText}) {
        const std::string text = SingleBlanks(*extra);
        bool already = text.empty();
        for (const std::string& part : parts)
            if (!text.empty() && part.find(text) != std::string::npos) already = true;
        if (!already) parts.push_back(text);
    }
    // The short entry/exit note is always appended, and Join drops it when it is empty.
    parts.push_back(TrimBlanks(d.timesResult.shortNote));
    return Join(parts, " · ");
}

std::string FeastOf(const CalendarDay& d) {
    // A named feast is returned as it is. A rest day without a name falls back to its day notes,
    // and any other day returns the empty feast name.
    if (!d.feastName.empty() || !d.restDay) return d.feastName;
    return SingleBlanks(DayNotesText(d));
}

// The look of the line of a day.
struct DayStyle {
    // Fill colour as a 0xRRGGBB value, where 0 leaves the cell unfilled.
    std::uint32_t fill = 0;
    bool bold = false;
};

// The first match wins: rest day (yellow, bold), then Shabbat when weekday is 7 (blue, bold), then
// half feast (green), then the alternate stripe. A rest day that falls on Shabbat is therefore
// yellow.
DayStyle StyleOf(const CalendarDay& d, bool alternate) {
    DayStyle s;
    if (d.restDay) s.fill = kRestDayFill, s.bold = true;
    else if (d.weekday == 7) s.fill = kShabbatFill, s.bold = true;
    else if (d.halfFeast) s.fill = kHalfFeastFill;
    else if (alternate) s.fill = xlsx::kAlternateFill;
    return s;
}

CellFormat Body(const DayStyle& s, double size, xlsx::Align align = xlsx::Align::Centre) {
    CellFormat f = xlsx::BodyFormat(false);
    f.size = size;
    f.fill = s.fill;
    f.bold = s.bold;
    f.align = align;
    return f;
}

CellFormat TimeCell(const DayStyle& s, double size) {
    CellFormat f = Body(s, size);
    // The [h] format lets the hour part go past 24 without wrapping, which matters because the
    // time is written as a count, not a clock value.
    f.numberFormat = "[h]:mm";
    return f;
}

CellFormat Header(double size) {
    CellFormat f = xlsx::HeaderFormat();
    f.size = size;
    return f;
}

CellFormat Title(double size) {
    CellFormat f = xlsx::TitleFormat();
    f.size = size;
    f.colour = kTitleColour;
    return f;
}

CellFormat Subtitle(double size) {
    CellFormat f = xlsx::SubtitleFormat();
    f.size = size;
    return f;
}

CellFormat Note(double size, xlsx::Align align = xlsx::Align::Centre) {
    CellFormat f = xlsx::NoteFormat();
    f.size = size;
    f.align = align;
    return f;
}

// A time cell: the time value when the cell is a time, else its text.
void WriteTime(Sheet& sheet, int row, int col, const CalendarTime& time, const DayStyle& style, double size) {
    // A real time is written as minutes times sixty, for example 1105 minutes becoming 66300. A
    // time without a value falls back to its trimmed text, and an empty text leaves a styled
    // blank, so the row colour stays unbroken.
    if (time.HasTime()) sheet.Time(row, col, time.minutes * 60L, TimeCell(style, size));
    else if (TrimBlanks(time.text).empty()) sheet.Blank(row, col, Body(style, size));
    else sheet.Text(row, col, TrimBlanks(time.text), Body(style, size));
}

std::string PlaceLine(const CalendarBook& book) {
    std::string line = book.place.city;
    if (!book.place.country.empty()) line += " (" + book.place.country + ")";
    line += "   Latitude : " + book.place.latitudeText + "   Longitude : " + book.place.longitudeText +
            "   GMT : " + book.place.gmtText + "   Avis : " + book.opinion;
    // The east/west shift is shown only when an east variant was computed, which is the Rav
    // Rottenberg case.
    if (!book.east.days.empty())
        line += "   (est / ouest : " + std::to_string(book.eastWestMinutes) + " minutes d'angle)";
    return line;
}

std::string CityTitle(const CalendarPlace& place) {
    return place.country.empty() ? place.city : place.city + " (" + place.country + ")";
}

// The days of the year grouped by month of the direction, in order.
struct MonthDays {
    // Month number in the chosen direction: 1..13 for Hebrew, 1..12 for civil.
    int month = 0;
    std::int32_t year = 0;
    // Taken from the first day of the group and used to name Adar correctly.
    bool leap = false;
    std::vector<std::size_t> days;  // indexes into the year's days
};

// Consecutive days are grouped while both month and year stay the same. The result keeps the order
// of the year's days, and days are never merged across a year change even when the month number
// repeats.
std::vector<MonthDays> MonthsOf(const CalendarYear& year, bool hebrew) {
    std::vector<MonthDays> months;
    for (std::size_t i = 0; i < year.days.size(); ++i) {
        const CalendarDay& d = year.days[i];
        const int month = hebrew ? d.hebrewMonth : d.civilMonth;
        const std::int32_t y = hebrew ? d.hebrewYear : d.civilYear;
        // A new group starts on the first day or whenever the month or the year of the direction
        // changes.
        if (months.empty() || months.back().month != month || months.back().year != y)
            months.push_back(MonthDays{month, y, d.leapYear, {}});
        months.back().days.push_back(i);
    }
    return months;
}

std::string MonthTitle(const MonthDays& m, bool hebrew) {
    return (hebrew ? HebrewMonthText(m.month, m.leap) : CivilMonthText(m.month)) + " " + std::to_string(m.year);
}

// "Tevet - Chevat 5787" for a civil month, "Septembre - Octobre 2026" for a Hebrew one.
std::string OtherMonths(const CalendarYear& year, const MonthDays& m, bool hebrew) {
    // The other calendar's month names are collected in day order. Each name is recorded once per
    // run, together with the year of the first day of that run.
    std::vector<std::string> names;
    std::vector<std::int32_t> years;
    for (std::size_t i : m.days) {
        const CalendarDay& d = year.days[i];
        const std::string name = hebrew ? CivilMonthText(d.civilMonth) : HebrewMonthText(d.hebrewMonth, d.leapYear);
        const std::int32_t y = hebrew ? d.civilYear : d.hebrewYear;
        // Only a change of name starts a new entry, so a month of the direction touching two
        // other-calendar months gives two names.
        if (names.empty() || names.back() != name) names.push_back(name), years.push_back(y);
    }
    std::string out;
    for (std::size_t k = 0; k < names.size(); ++k) {
        // A year is written between two names only when it changes before the last name. Names A
        // and B with years 2025 and 2026 give "A 2025 - B 2026", while equal years give "A - B
        // 2026".
        if (k > 0) out += k + 1 < names.size() || years[k] == years[k - 1] ? " - " : " " + std::to_string(years[k - 1]) + " - ";
        out += names[k];
    }
    // The last year always closes the text. A month with no days gives an empty string.
    if (!years.empty()) out += " " + std::to_string(years.back());
    return out;
}

void PageSetUp(Sheet& sheet, bool landscape, int lastRow, int lastCol, int wide, int tall, const std::string& header,
               const std::string& footer) {
    if (landscape) sheet.Landscape();
    else sheet.Portrait();
    sheet.PrintArea(0, 0, lastRow, lastCol);
    sheet.FitToPages(wide, tall);
    sheet.Margins(0.4, 0.4, 0.55, 0.55);
    sheet.CentreHorizontally();
    sheet.HideGridLines();
    sheet.PageHeader("", header, "");
    sheet.PageFooter(footer, "Almavor", true);
}

// ---------------------------------------------------------------------------
// Complete calendar and printers' calendars: a sheet per month.

struct MonthLayout {
    // Used by the complete calendar in the Hebrew direction, so that the date of the direction
    // comes first.
    bool hebrewFirst = false;    // the Hebrew date before the civil one
    // Adds the Hebrew-letter date column and the Hebrew reading column.
    bool hebrewLetters = false;  // the printers' French / Hebrew columns
    bool printers = false;
};

void WriteMonthSheet(Workbook& wb, const CalendarBook& book, const MonthDays& m, const MonthLayout& layout) {
    const bool hebrew = book.direction == CalendarDirection::HebrewToCivil;
    const std::string title = MonthTitle(m, hebrew);
    Sheet* sheet = wb.AddSheet(title);
    if (!sheet) return;
    // Each pair is a caption and a column width. Only the fixed columns go here; the fourteen time
    // columns follow them.
    std::vector<std::pair<std::string, double>> columns{{"Jour", 9}};
    if (layout.printers) {
        columns.push_back({"Date hébraïque", 13});
        if (layout.hebrewLetters) columns.push_back({"תאריך", 6});
        columns.push_back({"Date civile", 10.5});
    } else if (layout.hebrewFirst) {
        columns.push_back({"Date hébraïque", 15});
        columns.push_back({"Date civile", 10.5});
    } else {
        columns.push_back({"Date civile", 10.5});
        columns.push_back({"Date hébraïque", 15});
    }
    columns.push_back({"Paracha", 14});
    if (layout.hebrewLetters) columns.push_back({"פרשה", 12});
    columns.push_back({"Notes", 36});
    // The time columns start right after the fixed ones. Without the Hebrew letters there are five
    // fixed columns (times in columns 5..18); the Hebrew printers' layout has seven (times in
    // 7..20).
    const int firstTime = static_cast<int>(columns.size());
    const int lastCol = firstTime + kTimeCount - 1;

    int row = 0;
    std::string heading = title;
    // The month name and the year in Hebrew letters are added to the title only for the printers'
    // Hebrew layout in the Hebrew direction.
    if (layout.hebrewLetters && hebrew)
        heading += "   " + HebrewMonthName(m.month, m.leap) + " " + HebrewYearNumber(m.year);
    sheet->Merge(row, 0, row, lastCol, heading, Title(16));
    sheet->RowHeight(row++, 24);
    sheet->Merge(row, 0, row, lastCol, OtherMonths(book.year, m, hebrew), Subtitle(11));
    sheet->RowHeight(row++, 16);
    sheet->Merge(row, 0, row, lastCol, PlaceLine(book), Note(9));
    ++row;
    // The summer-time remark takes its own row only when the year's text had one, so the header
    // row can move down by one.
    if (!book.summerRemark.empty()) {
        sheet->Merge(row, 0, row, lastCol, book.summerRemark, Note(8));
        ++row;
    }
    const int headerRow = row;
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
        sheet->Text(row, c, columns[static_cast<std::size_t>(c)].first, Header(8));
        sheet->ColumnWidth(c, c, columns[static_cast<std::size_t>(c)].second);
    }
    // Captions written into the header row after the fixed column captions. All time columns share
    // one width.
    const auto timeNames = TimeCaptions(book.nightfallAngle);
    for (int t = 0; t < kTimeCount; ++t) sheet->Text(row, firstTime + t, timeNames[static_cast<std::size_t>(t)], Header(8));
    sheet->ColumnWidth(firstTime, lastCol, 7.2);
    sheet->RowHeight(row++, 26);

    // The stripe flips on every row, coloured or not, so striping keeps the same rhythm across
    // Shabbatot and feasts.
    bool alternate = false;
    for (std::size_t i : m.days) {
        const CalendarDay& d = book.year.days[i];
        const DayStyle s = StyleOf(d, alternate);
        alternate = !alternate;
        int c = 0;
        sheet->Text(row, c++, WeekdayText(d.weekday), Body(s, 8, xlsx::Align::Left));
        if (layout.printers) {
            sheet->Text(row, c++, std::to_string(d.hebrewDay) + " " + HebrewMonthText(d.hebrewMonth, d.leapYear),
                        Body(s, 8));
            if (layout.hebrewLetters) sheet->Text(row, c++, HebrewDayNumber(d.hebrewDay), Body(s, 9));
            sheet->Text(row, c++, CivilDateText(d), Body(s, 8));
        } else if (layout.hebrewFirst) {
            sheet->Text(row, c++, HebrewDateText(d), Body(s, 8));
            sheet->Text(row, c++, CivilDateText(d), Body(s, 8));
        } else {
            sheet->Text(row, c++, CivilDateText(d), Body(s, 8));
            sheet->Text(row, c++, HebrewDateText(d), Body(s, 8));
        }
        const std::string reading = ReadingsText(d);
        sheet->Text(row, c++, reading, Body(s, 8, xlsx::Align::Left));
        if (layout.hebrewLetters)
            sheet->Text(row, c++, reading.empty() ? std::string() : HebrewReadingName(reading), Body(s, 9, xlsx::Align::Right));
        CellFormat notes = Body(s, 7.5, xlsx::Align::Left);
        notes.wrap = true;
        sheet->Text(row, c++, NotesOf(d), notes);
        for (int t = 0; t < kTimeCount; ++t) WriteTime(*sheet, row, firstTime + t, d.times[static_cast<std::size_t>(t)], s, 8);
        // A fixed row height. The notes cell wraps, so longer notes are clipped by this height
        // rather than growing the row.
        sheet->RowHeight(row, 20);  // a month fills its landscape page
        ++row;
    }
    // The legend sits one row below the last day, leaving a blank row, and the print area is set
    // to end on it.
    sheet->Merge(row + 1, 0, row + 1, lastCol,
                 "Jaune : jour de fête chômé   -   Bleu : Chabbat   -   Vert : demi-fête (Hol Hamoed, Pourim, 'Hanouka...)",
                 Note(7.5));
    // The header row repeats on printed pages and the panes freeze just below it. Both rely on
    // headerRow, which may shift with the summer remark.
    sheet->RepeatRows(headerRow, headerRow);
    sheet->FreezePanes(headerRow + 1, 0);
    PageSetUp(*sheet, true, row + 1, lastCol, 1, 1, "Calendrier " + title + " - " + CityTitle(book.place),
              CityTitle(book.place));
}

// The Rav Rottenberg month: each time in three columns (west, centre, east),
// the fourteen times in two blocks, one printed page each.
void WriteMonthSheetThreeColumns(Workbook& wb, const CalendarBook& book, const MonthDays& m) {
    const bool hebrew = book.direction == CalendarDirection::HebrewToCivil;
    const std::string title = MonthTitle(m, hebrew);
    Sheet* sheet = wb.AddSheet(title);
    if (!sheet) return;
    const auto captions = TimeCaptions(book.nightfallAngle);
    // Four fixed columns (weekday, two dates, reading) come first. Seven times per block at three
    // columns each end the sheet at column 24.
    constexpr int kFirstTime = 4;
    constexpr int kPerBlock = 7;
    const int lastCol = kFirstTime + kPerBlock * 3 - 1;
    sheet->ColumnWidth(0, 0, 9);
    sheet->ColumnWidth(1, 1, 10.5);
    sheet->ColumnWidth(2, 2, 15);
    sheet->ColumnWidth(3, 3, 14);
    sheet->ColumnWidth(kFirstTime, lastCol, 6.3);
    // Variant order west, centre, east, matching variantNames and the column order under each time
    // caption.
    const CalendarYear* variants[3] = {&book.west, &book.year, &book.east};
    const char* variantNames[3] = {"Ouest", "Centre", "Est"};

    int row = 0;
    std::vector<int> breaks;
    // The same month is written twice. Block 0 carries times 0..6 and block 1 times 7..13, each
    // with its own title and two-row header.
    for (int block = 0; block < 2; ++block) {
        // The second block's first row is recorded so that a page break can be placed before it.
        if (block == 1) breaks.push_back(row);
        sheet->Merge(row, 0, row, lastCol, title + (block == 0 ? "  (1/2)" : "  (2/2)"), Title(16));
        sheet->RowHeight(row++, 24);
        sheet->Merge(row, 0, row, lastCol, OtherMonths(book.year, m, hebrew), Subtitle(11));
        ++row;
        sheet->Merge(row, 0, row, lastCol, PlaceLine(book), Note(9));
        ++row;
        const int head = row;
        const char* fixed[4] = {"Jour", hebrew ? "Date hébraïque" : "Date civile", hebrew ? "Date civile" : "Date hébraïque",
                                "Paracha"};
        // The fixed captions span both header rows, and each time caption spans its three variant
        // columns above the Ouest/Centre/Est row.
        for (int c = 0; c < 4; ++c) sheet->Merge(head, c, head + 1, c, fixed[c], Header(8));
        for (int t = 0; t < kPerBlock; ++t) {
            const int col = kFirstTime + t * 3;
            sheet->Merge(head, col, head, col + 2, captions[static_cast<std::size_t>(block * kPerBlock + t)], Header(8));
            for (int v = 0; v < 3; ++v) sheet->Text(head + 1, col + v, variantNames[v], Header(7));
        }
        sheet->RowHeight(head, 22);
        row = head + 2;
        bool alternate = false;
        for (std::size_t i : m.days) {
            const CalendarDay& d = book.year.days[i];
            const DayStyle s = StyleOf(d, alternate);
            alternate = !alternate;
            sheet->Text(row, 0, WeekdayText(d.weekday), Body(s, 8, xlsx::Align::Left));
            sheet->Text(row, 1, hebrew ? HebrewDateText(d) : CivilDateText(d), Body(s, 8));
            sheet->Text(row, 2, hebrew ? CivilDateText(d) : HebrewDateText(d), Body(s, 8));
            sheet->Text(row, 3, ReadingsText(d), Body(s, 8, xlsx::Align::Left));
            for (int t = 0; t < kPerBlock; ++t) {
                const std::size_t time = static_cast<std::size_t>(block * kPerBlock + t);
                for (int v = 0; v < 3; ++v) {
                    const CalendarYear& y = *variants[v];
                    // The same day index is used in the east and west years. An index past their
                    // length gives an empty time, so the cell is left blank.
                    const CalendarTime cell = i < y.days.size() ? y.days[i].times[time] : CalendarTime{};
                    WriteTime(*sheet, row, kFirstTime + t * 3 + v, cell, s, 8);
                }
            }
            ++row;
        }
        ++row;
    }
    // With the break set and FitToPages(1, 2), each block prints on its own page. The print area
    // ends on row - 1, the spacer row after the second block.
    sheet->PageBreaksBefore(breaks);
    PageSetUp(*sheet, true, row - 1, lastCol, 1, 2,
              "Calendrier " + title + " - " + CityTitle(book.place) + " - " + std::string(kOpinionRottenberg),
              CityTitle(book.place));
}

// ---------------------------------------------------------------------------
// Magnet: the Chabbatot and feasts of the year on one page.

struct MagnetEntry {
    // Index into the year's days of the day this line describes.
    std::size_t day = 0;
    std::string date, name;
    // -1 means no entry. For candles entryTime stays -1 and the time comes from the day's
    // candle-lighting note instead of a time column.
    int entryDay = -1, entryTime = -1;  // day index and time column of the entry
    bool entryCandles = false;          // the entry is the candles of the evening of entryDay
    int exitDay = -1, exitTime = -1;
    bool rest = false, fast = false, shabbat = false;
};

// Keeps only Shabbatot, rest days and fasts. Each kept day gets a display date, a name, and day
// and time references that WriteMagnet resolves per variant.
std::vector<MagnetEntry> MagnetEntries(const CalendarYear& year) {
    std::vector<MagnetEntry> entries;
    const auto& days = year.days;
    for (std::size_t i = 0; i < days.size(); ++i) {
        const CalendarDay& d = days[i];
        const std::string feast = FeastOf(d);
        const bool fast = d.fast;
        // A day that is neither Shabbat (weekday 7), nor a rest day, nor a fast is skipped.
        if (d.weekday != 7 && !d.restDay && !fast) continue;
        MagnetEntry e;
        e.day = i;
        e.date = WeekdayText(d.weekday).substr(0, 3) + ". " + TwoDigits(d.civilDay) + "/" + TwoDigits(d.civilMonth) +
                 "  " + std::to_string(d.hebrewDay) + " " + HebrewMonthText(d.hebrewMonth, d.leapYear);
        const std::string reading = ReadingsText(d);
        e.name = Join({feast, reading}, " - ");
        if (e.name.empty() && d.weekday == 7) e.name = "Chabbat";
        e.rest = d.restDay;
        // A fast that is also a rest day is treated as a rest day: it gets candles and an exit,
        // not dawn and nightfall.
        e.fast = fast && !d.restDay;
        e.shabbat = d.weekday == 7;
        // When the next day is a rest day or Shabbat, the exit is left out, so a run such as feast
        // then Shabbat shows its exit only on the last day.
        const bool nextIsRest = i + 1 < days.size() && (days[i + 1].restDay || days[i + 1].weekday == 7);
        if (e.fast) {
            // A fast begins at dawn (Tich'a Beav at the sunset before) and ends at nightfall.
            if (feast.find("9 Av") != std::string::npos && i > 0) e.entryDay = static_cast<int>(i) - 1, e.entryTime = 11;
            else e.entryDay = static_cast<int>(i), e.entryTime = 0;
            // Column 12 is the stars time, so every fast ends at nightfall.
            e.exitDay = static_cast<int>(i), e.exitTime = 12;
        } else {
            // The candles of the evening before: on a second feast day after
            // nightfall, on a Chabbat after a feast day at the Friday's time.
            if (i > 0) e.entryDay = static_cast<int>(i) - 1, e.entryCandles = true;
            // The first day of the year (i == 0) has no previous day, so it gets no candles entry.
            if (!nextIsRest) e.exitDay = static_cast<int>(i), e.exitTime = kCalendarExitColumn;
        }
        entries.push_back(std::move(e));
    }
    return entries;
}

void WriteMagnet(Workbook& wb, const CalendarBook& book) {
    // Here only the east year decides the three-variant layout. A west year without days still
    // works because the cell lookup checks bounds.
    const bool rr = !book.east.days.empty();
    Sheet* sheet = wb.AddSheet("Magnet");
    if (!sheet) return;
    const std::vector<MagnetEntry> entries = MagnetEntries(book.year);
    const CalendarYear* variants[3] = {&book.west, &book.year, &book.east};
    // Three variants with entry and exit each give six time columns, while a single variant gives
    // two. A one-column gap separates the two halves of the page.
    const int timeCols = rr ? 6 : 2;
    const int halfCols = 2 + timeCols;  // date, name, times
    const int secondHalf = halfCols + 1;
    const int lastCol = secondHalf + halfCols - 1;
    for (int half = 0; half < 2; ++half) {
        const int base = half == 0 ? 0 : secondHalf;
        sheet->ColumnWidth(base, base, 16);
        sheet->ColumnWidth(base + 1, base + 1, rr ? 24 : 27);
        sheet->ColumnWidth(base + 2, base + 1 + timeCols, rr ? 5.6 : 7.5);
    }
    sheet->ColumnWidth(halfCols, halfCols, 1.5);

    std::string yearText;
    if (!book.year.days.empty()) {
        const CalendarDay& first = book.year.days.front();
        const CalendarDay& last = book.year.days.back();
        yearText = book.direction == CalendarDirection::HebrewToCivil
                       ? "Année " + std::to_string(first.hebrewYear) + "  (" + std::to_string(first.civilYear) + " - " +
                             std::to_string(last.civilYear) + ")"
                       : "Année " + std::to_string(first.civilYear) + "  (" + std::to_string(first.hebrewYear) + " - " +
                             std::to_string(last.hebrewYear) + ")";
    }
    int row = 0;
    sheet->Merge(row, 0, row, lastCol, "Chabbatot et fêtes - " + CityTitle(book.place), Title(15));
    sheet->RowHeight(row++, 22);
    sheet->Merge(row, 0, row, lastCol, yearText, Subtitle(11));
    ++row;
    sheet->Merge(row, 0, row, lastCol, PlaceLine(book), Note(8));
    ++row;
    if (!book.summerRemark.empty()) {
        sheet->Merge(row, 0, row, lastCol, book.summerRemark, Note(7.5));
        ++row;
    }
    const int head = row;
    for (int half = 0; half < 2; ++half) {
        const int base = half == 0 ? 0 : secondHalf;
        if (rr) {
            sheet->Merge(head, base, head + 1, base, "Date", Header(8));
            sheet->Merge(head, base + 1, head + 1, base + 1, "Fête / Paracha", Header(8));
            sheet->Merge(head, base + 2, head, base + 4, "Entrée", Header(8));
            sheet->Merge(head, base + 5, head, base + 7, "Sortie", Header(8));
            const char* v[3] = {"Ouest", "Centre", "Est"};
            for (int k = 0; k < 3; ++k) {
                sheet->Text(head + 1, base + 2 + k, v[k], Header(7));
                sheet->Text(head + 1, base + 5 + k, v[k], Header(7));
            }
        } else {
            sheet->Text(head, base, "Date", Header(8));
            sheet->Text(head, base + 1, "Fête / Paracha", Header(8));
            sheet->Text(head, base + 2, "Entrée", Header(8));
            sheet->Text(head, base + 3, "Sortie", Header(8));
        }
    }
    row = head + (rr ? 2 : 1);
    // The entries are split into two halves, with the first taking the odd one: five entries put
    // three on the left and two on the right.
    const std::size_t perHalf = (entries.size() + 1) / 2;
    int lastRow = row;
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const MagnetEntry& e = entries[k];
        const int base = k < perHalf ? 0 : secondHalf;
        // Entries of the right half restart at the first data row, so both halves line up row by
        // row.
        const int r = row + static_cast<int>(k < perHalf ? k : k - perHalf);
        const CalendarDay& d = book.year.days[e.day];
        // The stripe comes from the entry's position, not from the day, and a fast then overrides
        // the fill with green.
        DayStyle s = StyleOf(d, (k % 2) == 1);
        if (e.fast) s.fill = kHalfFeastFill;
        sheet->RowHeight(r, rr ? 16 : 27);  // the page filled, portrait or landscape
        sheet->Text(r, base, e.date, Body(s, 7.5, xlsx::Align::Left));
        sheet->Text(r, base + 1, e.name, Body(s, 7.5, xlsx::Align::Left));
        const int variantsShown = rr ? 3 : 1;
        for (int v = 0; v < variantsShown; ++v) {
            const CalendarYear& y = rr ? *variants[v] : book.year;
            // Resolves a day and time reference in the current variant's year. An index that is
            // negative or out of range, or time -1 without candles, gives a blank cell.
            auto cell = [&y](int day, int time, bool candles) {
                if (day < 0 || static_cast<std::size_t>(day) >= y.days.size()) return CalendarTime{};
                const CalendarDay& d = y.days[static_cast<std::size_t>(day)];
                // The candles come from the entry day's candle-lighting note. When there is none
                // the cell stays blank.
                if (candles) {
                    const EntryExitNote* lit = CandleLighting(d.timesResult);
                    return lit ? lit->time : CalendarTime{};
                }
                return time < 0 ? CalendarTime{} : d.times[static_cast<std::size_t>(time)];
            };
            WriteTime(*sheet, r, base + 2 + v, cell(e.entryDay, e.entryTime, e.entryCandles), s, 7.5);
            WriteTime(*sheet, r, base + 2 + variantsShown + v, cell(e.exitDay, e.exitTime, false), s, 7.5);
        }
        lastRow = std::max(lastRow, r);
    }
    const int legend = lastRow + 2;
    sheet->Merge(legend, 0, legend, lastCol,
                 "Entrée : allumage la veille   -   Sortie : à la fin du jour   -   Jeûnes : début et fin   -   "
                 "Jaune : fête chômée, bleu : Chabbat, vert : jeûne",
                 Note(7));
    // The rr header takes two rows (caption and variant names), so both are repeated.
    sheet->RepeatRows(head, head + (rr ? 1 : 0));
    // The rr magnet prints in landscape and the single-variant one in portrait, matching the row
    // heights chosen above.
    PageSetUp(*sheet, rr, legend, lastCol, 1, 1, "Chabbatot et fêtes " + yearText, CityTitle(book.place));
}

// ---------------------------------------------------------------------------
// Wall calendars: month blocks of weeks, two pages.

struct WallMonth {
    std::string title, subtitle;
    std::vector<std::size_t> days;
};

void WriteWallPage(Workbook& wb, const CalendarBook& book, const std::vector<WallMonth>& months, std::size_t from,
                   std::size_t to, const std::string& sheetName, const std::string& heading, bool hebrewBlocks) {
    Sheet* sheet = wb.AddSheet(sheetName);
    if (!sheet) return;
    // The page shows months from..to-1 of the list, so to must not be less than from.
    const std::size_t count = to - from;
    // More than six months go four across, otherwise three. Thirteen Hebrew months split 7/6 give
    // four across with two rows of blocks, then three across with two rows.
    const int across = count > 6 ? 4 : 3;
    // Each month block is seven day columns wide plus a one-column gap. It is nine rows tall:
    // title, weekday names, six weeks and a spacer.
    constexpr int kBlockCols = 7, kGap = 1, kBlockRows = 9;  // title, weekdays, six weeks, gap
    const int lastCol = across * (kBlockCols + kGap) - kGap - 1;
    for (int b = 0; b < across; ++b) {
        const int base = b * (kBlockCols + kGap);
        sheet->ColumnWidth(base, base + kBlockCols - 1, 8.2);
        if (b + 1 < across) sheet->ColumnWidth(base + kBlockCols, base + kBlockCols, 1.5);
    }
    sheet->Merge(0, 0, 0, lastCol, heading, Title(18));
    sheet->RowHeight(0, 28);
    sheet->Merge(1, 0, 1, lastCol, PlaceLine(book), Note(9));
    const int top = 3;
    static const char* const kDays[7] = {"Dim", "Lun", "Mar", "Mer", "Jeu", "Ven", "Chab"};
    // Rows of blocks, rounded up: seven months four across need two.
    const int rowsOfBlocks = static_cast<int>((count + static_cast<std::size_t>(across) - 1) / static_cast<std::size_t>(across));
    for (std::size_t k = 0; k < count; ++k) {
        const WallMonth& m = months[from + k];
        const int base = static_cast<int>(k % static_cast<std::size_t>(across)) * (kBlockCols + kGap);
        const int r0 = top + static_cast<int>(k / static_cast<std::size_t>(across)) * kBlockRows;
        CellFormat monthTitle = Header(11);
        monthTitle.fill = 0xBDD7EE;
        monthTitle.colour = kTitleColour;
        sheet->Merge(r0, base, r0, base + kBlockCols - 1, m.title + "  " + m.subtitle, monthTitle);
        sheet->RowHeight(r0, 20);
        for (int w = 0; w < 7; ++w) sheet->Text(r0 + 1, base + w, kDays[w], Header(8));
        // Marks the cells that received a day. The rest are filled with unstyled blanks below so
        // that the grid shows complete.
        std::array<std::array<bool, 7>, 6> used{};
        int week = 0;
        bool firstDay = true;
        for (std::size_t i : m.days) {
            const CalendarDay& d = book.year.days[i];
            const int col = d.weekday - 1;
            if (col < 0 || col > 6) continue;
            // Weekday 1 is Sunday (column 0). A new week begins on each Sunday after the month's
            // first day, so a month starting on Saturday keeps that Saturday in week 0.
            if (!firstDay && col == 0) ++week;
            firstDay = false;
            // A seventh week would fall outside the six-row block, so the remaining days of the
            // month are dropped.
            if (week > 5) break;
            used[static_cast<std::size_t>(week)][static_cast<std::size_t>(col)] = true;
            DayStyle s = StyleOf(d, false);
            CellFormat f = Body(s, 8);
            f.wrap = true;
            std::string text = hebrewBlocks
                                   ? std::to_string(d.hebrewDay) + "\n" + std::to_string(d.civilDay) + " " +
                                         std::string(civilMonthAbbrev[static_cast<std::size_t>(d.civilMonth)])
                                   : std::to_string(d.civilDay) + "\n" + std::to_string(d.hebrewDay) + " " +
                                         HebrewMonthShort(d.hebrewMonth, d.leapYear);
            const std::string feast = FeastOf(d);
            // A feast name longer than 14 characters is cut at the first space from position 8 on.
            // When there is no such space, find returns npos and substr keeps the whole name.
            if (!feast.empty()) text += "\n" + (feast.size() > 14 ? feast.substr(0, feast.find(' ', 8)) : feast);
            sheet->Text(r0 + 2 + week, base + col, text, f);
        }
        // All six week rows get a height, taller when four blocks share the page, and unused cells
        // are blanked.
        for (int w = 0; w < 6; ++w) {
            sheet->RowHeight(r0 + 2 + w, across > 3 ? 62 : 46);
            for (int c = 0; c < 7; ++c)
                if (!used[static_cast<std::size_t>(w)][static_cast<std::size_t>(c)])
                    sheet->Blank(r0 + 2 + w, base + c, Body(DayStyle{}, 8));
        }
    }
    // The legend goes right below the last row of blocks, and the print area ends there.
    const int legend = top + rowsOfBlocks * kBlockRows;
    sheet->Merge(legend, 0, legend, lastCol,
                 "Jaune : jour de fête chômé   -   Bleu : Chabbat   -   Vert : demi-fête", Note(8));
    PageSetUp(*sheet, true, legend, lastCol, 1, 1, heading, CityTitle(book.place));
}

void WriteWall(Workbook& wb, const CalendarBook& book, bool hebrewYear) {
    // Months are grouped in the wall's direction, and each block's subtitle gives the other
    // calendar's months in parentheses.
    const std::vector<MonthDays> months = MonthsOf(book.year, hebrewYear);
    std::vector<WallMonth> blocks;
    for (const MonthDays& m : months) {
        WallMonth w;
        w.title = MonthTitle(m, hebrewYear);
        w.subtitle = "(" + OtherMonths(book.year, m, hebrewYear) + ")";
        w.days = m.days;
        blocks.push_back(std::move(w));
    }
    // With no days, a single empty sheet is added so that the workbook still has a sheet.
    if (blocks.empty()) {
        wb.AddSheet("Calendrier");
        return;
    }
    std::string heading;
    const CalendarDay& first = book.year.days.front();
    const CalendarDay& last = book.year.days.back();
    if (hebrewYear)
        heading = "Année hébraïque " + std::to_string(first.hebrewYear) + "  (" + std::to_string(first.civilYear) + " - " +
                  std::to_string(last.civilYear) + ")";
    else
        heading = "Année " + std::to_string(first.civilYear) + "  (" + std::to_string(first.hebrewYear) + " - " +
                  std::to_string(last.hebrewYear) + ")";
    // The months are split over two pages, the first taking the odd one: thirteen give 7 and 6,
    // twelve give 6 and 6. Each sheet is named after its first and last month titles.
    const std::size_t half = (blocks.size() + 1) / 2;
    WriteWallPage(wb, book, blocks, 0, half, blocks[0].title + " - " + blocks[half - 1].title, heading, hebrewYear);
    if (half < blocks.size())
        WriteWallPage(wb, book, blocks, half, blocks.size(), blocks[half].title + " - " + blocks.back().title, heading,
                      hebrewYear);
}

// The days of the direction and the shifted longitudes of a run.
YearCalendarOptions WithLongitude(YearCalendarOptions options, int minutes) {
    // When the shifted longitude text cannot be produced, the original longitude is kept, so that
    // variant is computed at the centre longitude.
    options.place.longitudeText =
        ShiftedLongitudeText(options.place.longitudeText, minutes).value_or(options.place.longitudeText);
    return options;
}

std::string SummerRemark(const CalendarYear& year) {
    // The first line that starts, after trimming, with one of the three summer or winter remarks
    // is returned with its leading "* " removed. Otherwise the result is empty.
    for (const std::string& line : year.lines) {
        const std::string t = TrimBlanks(line);
        if (t.rfind("* Heure d'été", 0) == 0 || t.rfind("* Heures d'hiver", 0) == 0 ||
            t.rfind("* Les heures indiquées", 0) == 0)
            return t.substr(2);
    }
    return {};
}

// On success the file is added to result.written. On failure the error names the file and nothing
// is added, so a run stopped midway lists only what was actually written.
bool Write(const std::filesystem::path& file, const std::vector<CalendarYear>& years, CalendarRunResult& result) {
    if (!WriteDayDataFile(file, years)) {
        result.error = "Impossible d'écrire le fichier " + file.filename().string() + ".";
        return false;
    }
    result.written.push_back(file);
    return true;
}

}  // namespace

bool IsRavRottenberg(const std::string& opinion) { return IsRottenbergOpinion(opinion); }

// Only the complete and magnet kinds have a Rav Rottenberg file name. Unknown kinds give an empty
// name.
std::string CalendarWorkbookName(CalendarKind kind, bool rr) {
    switch (kind) {
    case CalendarKind::Complete: return rr ? "tab_calm_rr.xlsx" : "tab_calm.xlsx";
    case CalendarKind::Magnet: return rr ? "tab_magnet_rr.xlsx" : "tab_magnet.xlsx";
    case CalendarKind::PrintersFrench: return "tab_impf.xlsx";
    case CalendarKind::PrintersHebrew: return "tab_imph.xlsx";
    case CalendarKind::WallCivil: return "tab_mur.xlsx";
    case CalendarKind::WallHebrew: return "tab_murh.xlsx";
    case CalendarKind::Nightfall: return "tab2_ref_admour_tset.xlsx";
    default: return {};
    }
}

// The same numbering as the French tables: 1 is Tishri, 6 and 7 are the Adars of a leap year, and
// month 6 of a common year is the single Adar.
std::string HebrewMonthName(int month, bool leap) {
    static const char* const kNames[14] = {"",     "תשרי", "חשון",  "כסלו",  "טבת",  "שבט", "אדר א׳",
                                           "אדר ב׳", "ניסן", "אייר", "סיון", "תמוז", "אב",  "אלול"};
    if (month < 1 || month > 13) return {};
    if (month == 6 && !leap) return "אדר";
    return kNames[month];
}

namespace {

const char* const kOnes[10] = {"", "א", "ב", "ג", "ד", "ה", "ו", "ז", "ח", "ט"};
const char* const kTens[10] = {"", "י", "כ", "ל", "מ", "נ", "ס", "ע", "פ", "צ"};
const char* const kHundreds[5] = {"", "ק", "ר", "ש", "ת"};

// The letters of a number 1..999 (15 and 16 written 9+6 and 9+7), with the
// geresh after a single letter and the gershayim before the last of several.
std::string Gematria(int n) {
    std::vector<std::string> letters;
    // Hundreds above 400 are written as repeated 400s followed by the rest, so 700 becomes 400 +
    // 300.
    int hundreds = n / 100;
    while (hundreds >= 4) letters.push_back(kHundreds[4]), hundreds -= 4;
    if (hundreds > 0) letters.push_back(kHundreds[hundreds]);
    int rest = n % 100;
    // 15 and 16 are built as 9 + 6 and 9 + 7 (kOnes[6] and kOnes[7]).
    if (rest == 15 || rest == 16) {
        letters.push_back("ט");
        letters.push_back(kOnes[rest - 9]);
    } else {
        if (rest / 10) letters.push_back(kTens[rest / 10]);
        if (rest % 10) letters.push_back(kOnes[rest % 10]);
    }
    // Zero and multiples of 1000 give no letters and return an empty string.
    if (letters.empty()) return {};
    // For example, 5 gives one letter followed by the geresh, and 787 gives four letters with the
    // gershayim before the last.
    if (letters.size() == 1) return letters[0] + "׳";
    std::string out;
    for (std::size_t i = 0; i + 1 < letters.size(); ++i) out += letters[i];
    return out + "״" + letters.back();
}

}  // namespace

// Days outside 1..30 give an empty cell text.
std::string HebrewDayNumber(int day) { return day >= 1 && day <= 30 ? Gematria(day) : std::string(); }

std::string HebrewYearNumber(std::int32_t year) {
    if (year <= 0) return {};
    // The thousands are dropped: 5787 becomes 787, which is written as four letters with the
    // gershayim.
    return Gematria(static_cast<int>(year % 1000));
}

std::string HebrewReadingName(const std::string& reading) {
    static const char* const kHebrew[54] = {
        "בראשית", "נח",     "לך לך",  "וירא",   "חיי שרה", "תולדות", "ויצא",   "וישלח", "וישב",   "מקץ",
        "ויגש",   "ויחי",   "שמות",   "וארא",   "בא",      "בשלח",   "יתרו",   "משפטים", "תרומה",  "תצוה",
        "כי תשא", "ויקהל",  "פקודי",  "ויקרא",  "צו",      "שמיני",  "תזריע",  "מצורע", "אחרי מות", "קדושים",
        "אמור",   "בהר",    "בחקתי",  "במדבר",  "נשא",     "בהעלתך", "שלח לך", "קרח",   "חקת",    "בלק",
        "פינחס",  "מטות",   "מסעי",   "דברים",  "ואתחנן",  "עקב",    "ראה",    "שופטים", "כי תצא", "כי תבוא",
        "נצבים",  "וילך",   "האזינו", "וזאת הברכה"};
    // Hyphens become spaces on both sides, so a joined reading matches names whose words are
    // separated differently.
    auto fold = [](std::string text) {
        std::replace(text.begin(), text.end(), '-', ' ');
        return text;
    };
    const std::string text = fold(reading);
    // Names longest first, so that "Chela'h Lekha" wins over a shorter match.
    std::vector<std::pair<std::string, int>> names;
    // Entry n (1..54) of the Hebrew table matches entry 50 + n of the feast names, trimmed and
    // folded.
    for (int n = 1; n <= 54; ++n) names.push_back({fold(TrimmedDisplayName(kFeastNames[static_cast<std::size_t>(50 + n)])), n});
    // Longer names are tried first, so a name containing a shorter one is never cut short by it.
    std::sort(names.begin(), names.end(), [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    // A match must end at the end of the text or before a space, slash or comma, so a name is
    // never matched inside a longer word.
    auto boundary = [&text](std::size_t at) {
        return at >= text.size() || text[at] == ' ' || text[at] == '/' || text[at] == ',';
    };
    std::vector<std::string> found;
    std::size_t i = 0;
    while (i < text.size()) {
        bool matched = false;
        // Matches are tried only at the start of the text or after a space or slash. Elsewhere the
        // scan moves on by one character.
        if (i == 0 || text[i - 1] == ' ' || text[i - 1] == '/') {
            for (const auto& [name, n] : names) {
                if (!name.empty() && text.compare(i, name.size(), name) == 0 && boundary(i + name.size())) {
                    found.push_back(kHebrew[n - 1]);
                    i += name.size();
                    matched = true;
                    break;
                }
            }
        }
        if (!matched) ++i;
    }
    // When nothing matched, the French reading is returned unchanged. Otherwise each matched name
    // is translated and the names are joined with "-", in the order they were found.
    if (found.empty()) return reading;
    return Join(found, "-");
}

std::string WriteCalendarWorkbook(const std::filesystem::path& file, const CalendarBook& book) {
    Workbook wb(file);
    // Three columns are used only when both the east and the west years have days.
    const bool rr = !book.east.days.empty() && !book.west.days.empty();
    const bool hebrew = book.direction == CalendarDirection::HebrewToCivil;
    switch (book.kind) {
    case CalendarKind::Complete: {
        wb.SetTitle("Calendrier complet - " + CityTitle(book.place));
        for (const MonthDays& m : MonthsOf(book.year, hebrew)) {
            if (rr) WriteMonthSheetThreeColumns(wb, book, m);
            else WriteMonthSheet(wb, book, m, MonthLayout{hebrew, false, false});
        }
        break;
    }
    case CalendarKind::PrintersFrench:
    case CalendarKind::PrintersHebrew: {
        wb.SetTitle("Calendrier pour imprimeurs - " + CityTitle(book.place));
        const bool letters = book.kind == CalendarKind::PrintersHebrew;
        // The printers' kinds always group by Hebrew month. The refusal check has already required
        // the Hebrew direction for them.
        for (const MonthDays& m : MonthsOf(book.year, true)) WriteMonthSheet(wb, book, m, MonthLayout{true, letters, true});
        break;
    }
    case CalendarKind::Magnet:
        wb.SetTitle("Magnet - " + CityTitle(book.place));
        WriteMagnet(wb, book);
        break;
    case CalendarKind::WallCivil:
    case CalendarKind::WallHebrew:
        wb.SetTitle("Calendrier mural - " + CityTitle(book.place));
        WriteWall(wb, book, book.kind == CalendarKind::WallHebrew);
        break;
    default: return "Pas de classeur pour ce calendrier.";
    }
    // An empty year still leaves one sheet in a workbook that has not failed. Close returns the
    // failure text, which is empty on success as the callers read it.
    if (book.year.days.empty() && !wb.Failed()) wb.AddSheet("Calendrier");
    return wb.Close();
}

std::string WriteNightfallWorkbook(const std::filesystem::path& file, const std::vector<NightfallCity>& cities,
                                   const std::string& angleText) {
    Workbook wb(file);
    wb.SetTitle("Tset Hakokhavim " + angleText);
    for (const NightfallCity& city : cities) {
        Sheet* sheet = wb.AddSheet(!city.sheetName.empty() ? city.sheetName
                                   : city.place.city.empty() ? std::string("Ville")
                                                             : city.place.city);
        // A sheet that cannot be added stops the loop, leaving the cities after it out of the
        // workbook.
        if (!sheet) break;
        // The grid keeps only the days of the first day's civil year. A year with no days gives 0
        // in the title and an empty grid.
        const std::int32_t year = city.year.days.empty() ? 0 : city.year.days.front().civilYear;
        constexpr int kLastCol = 12;
        sheet->ColumnWidth(0, 0, 6);
        sheet->ColumnWidth(1, kLastCol, 8.5);
        sheet->Merge(0, 0, 0, kLastCol, "Tset Hakokhavim (" + angleText + ")  -  " + std::to_string(year), Title(15));
        sheet->RowHeight(0, 22);
        sheet->Merge(1, 0, 1, kLastCol, CityTitle(city.place), Subtitle(12));
        sheet->Merge(2, 0, 2, kLastCol,
                     "Latitude : " + city.place.latitudeText + "   Longitude : " + city.place.longitudeText +
                         "   GMT : " + city.place.gmtText + "   Avis : Admour Hazaken (étoiles moyennes à " +
                         angleText + ")",
                     Note(9));
        const std::string remark = SummerRemark(city.year);
        if (!remark.empty()) sheet->Merge(3, 0, 3, kLastCol, remark, Note(8));
        const int head = 4;
        sheet->Text(head, 0, "Jour", Header(9));
        for (int m = 1; m <= 12; ++m) sheet->Text(head, m, CivilMonthText(m), Header(9));
        // Indexed by day of month (rows 1..31) and civil month (columns 1..12). Cells never
        // filled, such as 31 April, get the no-day fill.
        std::array<std::array<const CalendarDay*, 12>, 31> grid{};
        for (const CalendarDay& d : city.year.days)
            if (d.civilMonth >= 1 && d.civilMonth <= 12 && d.civilDay >= 1 && d.civilDay <= 31 && d.civilYear == year)
                grid[static_cast<std::size_t>(d.civilDay - 1)][static_cast<std::size_t>(d.civilMonth - 1)] = &d;
        // Days are numbered 1..31 down the rows, and even days take the alternate stripe.
        for (int day = 1; day <= 31; ++day) {
            const int row = head + day;
            sheet->RowHeight(row, 18);
            const bool alternate = day % 2 == 0;
            sheet->Text(row, 0, std::to_string(day), Body(DayStyle{alternate ? xlsx::kAlternateFill : 0u, true}, 9));
            for (int m = 1; m <= 12; ++m) {
                const CalendarDay* d = grid[static_cast<std::size_t>(day - 1)][static_cast<std::size_t>(m - 1)];
                if (!d) {
                    sheet->Blank(row, m, Body(DayStyle{kNoDayFill, false}, 9));
                    continue;
                }
                DayStyle s{alternate ? xlsx::kAlternateFill : 0u, false};
                // Shabbat and rest days replace the stripe, and a rest day wins over Shabbat
                // because it is applied last.
                if (d->weekday == 7) s = DayStyle{kShabbatFill, true};
                if (d->restDay) s = DayStyle{kRestDayFill, true};
                // Only time 12, the stars column, is shown for each day.
                WriteTime(*sheet, row, m, d->times[12], s, 9);
            }
        }
        // Rows head+1..head+31 hold the days, so the legend comes after one spare row.
        const int legend = head + 33;
        sheet->Merge(legend, 0, legend, kLastCol, "Bleu : Chabbat   -   Jaune : fête chômée", Note(8));
        sheet->RepeatRows(head, head);
        PageSetUp(*sheet, false, legend, kLastCol, 1, 1, "Tset Hakokhavim " + std::to_string(year),
                  CityTitle(city.place));
    }
    // With no cities, one empty sheet is added so that the workbook is not empty.
    if (cities.empty()) wb.AddSheet("Villes");
    return wb.Close();
}

// An empty string means the run may proceed. The first rule broken gives its message, so a request
// that is wrong in several ways reports only one error.
std::string SpreadsheetCalendarRefusal(const CalendarRunRequest& request) {
    const YearCalendarOptions& o = request.options;
    const bool civil = o.direction == CalendarDirection::CivilToHebrew;
    switch (o.kind) {
    case CalendarKind::PrintersFrench:
    case CalendarKind::PrintersHebrew:
        // The printers' kinds need the Hebrew-to-civil direction. The wall and nightfall kinds
        // need civil-to-Hebrew.
        if (civil) return kRefusedDirectionHebrew;
        break;
    case CalendarKind::WallCivil:
    case CalendarKind::WallHebrew:
    case CalendarKind::Nightfall:
        if (!civil) return kRefusedDirectionCivil;
        break;
    case CalendarKind::Complete:
    case CalendarKind::Magnet: break;
    default: return "Pas de classeur pour ce calendrier.";
    }
    // Every kind needs the times, since the workbooks are built from them.
    if (!o.times) return kRefusedNoTimes;
    // Nightfall tables skip the year count, selection and opinion rules, so any number of years is
    // allowed for them.
    if (o.kind == CalendarKind::Nightfall) return {};
    // Every other kind needs exactly one year, and the magnet has its own message.
    if (o.yearCount != 1) return o.kind == CalendarKind::Magnet ? kRefusedMagnetYears : kRefusedYears;
    if (o.kind == CalendarKind::Complete && (o.firstOfMonthOnly || o.shabbatAndFeastsOnly)) return kRefusedSelection;
    if ((o.kind == CalendarKind::PrintersFrench || o.kind == CalendarKind::PrintersHebrew) && IsRavRottenberg(o.opinion))
        return kPrintersRottenbergRefused;
    return {};
}

// Returns with done false and error set when the request is refused or a file cannot be written.
// On success it lists the written files and, for the Memo destination, the workbook to open.
CalendarRunResult RunSpreadsheetCalendar(const CalendarRunRequest& request) {
    CalendarRunResult result;
    result.error = SpreadsheetCalendarRefusal(request);
    if (!result.error.empty()) return result;
    const YearCalendarOptions& options = request.options;
    const std::filesystem::path folder = options.programFolder;
    // The opinion alone decides the _rr file names and the extra east/west computation.
    const bool rr = IsRavRottenberg(options.opinion);

    // The memo lines are handed back even when a later step fails. Only the first computed year
    // goes into the book.
    const TextCalendar text = BuildTextCalendar(options);
    result.memoLines = text.memoLines;
    CalendarBook book;
    book.kind = options.kind;
    book.direction = options.direction;
    book.place = options.place;
    book.opinion = options.opinion;
    book.nightfallAngle = options.nightfallAngle;
    if (!text.years.empty()) {
        book.year = text.years.front();
        book.summerRemark = SummerRemark(book.year);
    }
    // The east and west years are the same options with the longitude shifted by plus and minus
    // eastWestMinutes. Their data files are written in the order centre, east, west, and the run
    // stops at the first failure.
    if (rr) {
        const TextCalendar east = BuildTextCalendar(WithLongitude(options, request.eastWestMinutes));
        const TextCalendar west = BuildTextCalendar(WithLongitude(options, -request.eastWestMinutes));
        if (!Write(folder / "cal_exl_centre.txt", text.years, result) ||
            !Write(folder / "cal_exl_est.txt", east.years, result) ||
            !Write(folder / "cal_exl_ouest.txt", west.years, result))
            return result;
        if (!east.years.empty()) book.east = east.years.front();
        if (!west.years.empty()) book.west = west.years.front();
        book.eastWestMinutes = request.eastWestMinutes;
    }
    // cal_exl.txt last: it holds the centre whatever was computed before.
    if (!Write(folder / "cal_exl.txt", text.years, result)) return result;

    // For the Hebrew wall, the book's year is replaced after the data files were written, so those
    // files still hold the civil year.
    if (options.kind == CalendarKind::WallHebrew && !book.year.days.empty()) {
        // The wall calendar of the Hebrew year that begins in the civil year.
        YearCalendarOptions hebrew = options;
        hebrew.direction = CalendarDirection::HebrewToCivil;
        hebrew.firstMonth = 1;
        hebrew.lastMonth = 13;
        hebrew.firstOfMonthOnly = hebrew.shabbatAndFeastsOnly = false;
        const std::int32_t civil = book.year.days.front().civilYear;
        // For civil 2026 this gives 5787. For a negative civil year one more is added, since the
        // civil count skips year 0.
        hebrew.firstYear = civil + 3761 + (civil < 0 ? 1 : 0);  // no civil year 0
        book.year = BuildCalendarYear(hebrew, hebrew.firstYear);
    }

    // The workbook goes in the program folder under the kind's name, and the rr flag picks the _rr
    // variant where one exists.
    const std::filesystem::path workbook = folder / CalendarWorkbookName(options.kind, rr);
    const std::string failure = WriteCalendarWorkbook(workbook, book);
    if (!failure.empty()) {
        result.error = failure;
        return result;
    }
    result.written.push_back(workbook);
    // The workbook is always listed as written, but it is opened only for the Memo destination.
    if (request.destination == CalendarDestination::Memo) result.toOpen.push_back(workbook);
    result.done = true;
    return result;
}

// Each city is computed with fixed nightfall settings, and its data is written to cal_exl.txt and
// then moved to tset_vil_N.txt. All its years become sheets of one workbook, which is always
// opened.
CalendarRunResult RunNightfallTables(const CalendarRunRequest& request, const CalendarProgress& progress) {
    CalendarRunResult result;
    YearCalendarOptions options = request.options;
    options.kind = CalendarKind::Nightfall;
    // The options' direction is checked here directly, without SpreadsheetCalendarRefusal, so the
    // times and year rules do not apply.
    if (options.direction != CalendarDirection::CivilToHebrew) {
        result.error = kRefusedDirectionCivil;
        return result;
    }
    const std::filesystem::path folder = options.programFolder;
    // The city list is looked up without regard to case. A file that is missing or cannot be read
    // gives the same error.
    const auto list = FindFileNoCase(folder, "villetset.txt");
    const auto lines = list ? ReadTextLines(*list) : std::nullopt;
    if (!lines) {
        result.error = kNightfallListMissing;
        return result;
    }
    // The opinion, angle, mode and times are forced, so the user's choices for them do not reach
    // these tables.
    options.opinion = kOpinionOrMeir;
    options.nightfallAngle = "6.54";
    options.admourMode = true;
    options.times = true;
    std::vector<NightfallCity> cities;
    int n = 0;
    int lineIndex = 0;
    for (const std::string& line : *lines) {
        // progress is called before each line with the index and the line count. A false return
        // stops the run, with done false and the files written so far still listed.
        if (progress && !progress(lineIndex++, static_cast<int>(lines->size()))) return result;  // cancelled
        const auto place = ParsePlaceLine(line);
        if (!place) continue;
        int zmanimError = 0;
        // A city whose coordinates fail validation is reported in the memo and skipped. It does
        // not use a file number.
        if (!ValidatePlace(zmanimError, *place)) {
            result.memoLines.push_back("Erreur dans les coordonnées de la ville " + place->city);
            continue;
        }
        options.place = *place;
        // A country text that does not start with "Israël", including an empty one, counts as
        // diaspora.
        options.diaspora = place->country.rfind("Israël", 0) != 0;
        const TextCalendar text = BuildTextCalendar(options);
        const std::filesystem::path data = folder / "cal_exl.txt";
        // Every city first writes the shared cal_exl.txt. The move that follows must succeed
        // before the next city overwrites it.
        if (!WriteDayDataFile(data, text.years)) {
            result.error = "Impossible d'écrire le fichier cal_exl.txt.";
            return result;
        }
        ++n;
        // Numbering counts only the cities written, so the third valid city gets tset_vil_3.txt
        // even if lines were skipped before it.
        const std::filesystem::path kept = folder / ("tset_vil_" + std::to_string(n) + ".txt");
        std::string error;
        if (!MoveWorkFile(data, kept, true, &error)) {
            result.error = error;
            return result;
        }
        result.written.push_back(kept);
        result.memoLines.push_back(kept.filename().string() + " : " + place->city);
        // One sheet per computed year. The city name alone is kept as the sheet name only when
        // there is a single year; otherwise the year is appended.
        for (const CalendarYear& year : text.years) {
            NightfallCity city{options.place, year, {}};
            if (text.years.size() > 1) city.sheetName = place->city + " " + std::to_string(year.year);
            cities.push_back(std::move(city));
        }
    }
    const std::filesystem::path workbook = folder / CalendarWorkbookName(CalendarKind::Nightfall, false);
    const std::string failure = WriteNightfallWorkbook(workbook, cities);
    if (!failure.empty()) {
        result.error = failure;
        return result;
    }
    result.written.push_back(workbook);
    // Unlike the spreadsheet calendars, this workbook is always listed to open, and a list with no
    // valid city still gives a workbook holding one empty sheet.
    result.toOpen.push_back(workbook);  // whatever the destination
    result.done = true;
    return result;
}

}  // namespace almavor
