// Spreadsheet calendars: finished .xlsx workbooks made from the days of a
// year calendar, written straight into the program folder and opened
// afterwards with the desktop's spreadsheet program.
//
// Each kind of the year-calendar window that goes to a spreadsheet has its
// own layout, always printable as it stands (A4, print area, fitted pages,
// page header and footer, captions repeated):
//   - the complete calendar ("tab_calm.xlsx"): one sheet per month, a
//     landscape page each, one line per day with both dates, the weekday,
//     the notes, the reading and the fourteen times of the day;
//   - the magnet ("tab_magnet.xlsx"): one portrait page, the entries and
//     exits of every Chabbat and the feasts and fasts of the year;
//   - the printers' calendars ("tab_impf.xlsx", French; "tab_imph.xlsx",
//     French and Hebrew with the Hebrew dates, months and readings in
//     Hebrew letters): one page per Hebrew month;
//   - the wall calendars of a civil year ("tab_mur.xlsx") and of a Hebrew
//     year ("tab_murh.xlsx"): month blocks of weeks on two pages;
//   - the nightfall tables ("tab2_ref_admour_tset.xlsx"): one sheet per city,
//     the nightfall time of each day of the year, days by months.
//
// The opinion "Rav Rottenberg" takes the times of a city from its east and
// west ends as well as its centre: the year is computed three times, with the
// longitude moved east and west by a number of minutes of angle, and the
// "_rr" workbooks show the three columns of times side by side.
//
// The day data files (cal_exl.txt and its Rav Rottenberg siblings) are still
// written, in their own format, for whoever reads them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "calendar_request.h"
#include "year_calendar.h"

namespace almavor {

// Refusals.
extern const char* const kPrintersRottenbergRefused;  // printers' kinds with "Rav Rottenberg"
extern const char* const kNightfallListMissing;       // no villetset.txt

// True for the opinion "Rav Rottenberg".
bool IsRavRottenberg(const std::string& opinion);

// The workbook of a kind ("tab_calm.xlsx", "tab_magnet_rr.xlsx", ...); empty
// for a kind that has none.
std::string CalendarWorkbookName(CalendarKind kind, bool ravRottenberg);

// Everything a calendar workbook shows.
struct CalendarBook {
    CalendarKind kind = CalendarKind::Complete;
    CalendarDirection direction = CalendarDirection::CivilToHebrew;
    CalendarPlace place;
    std::string opinion = kOpinionOrMeir;
    std::string nightfallAngle = "7.08";  // for the caption of the nightfall column
    std::string summerRemark;  // "Heure d'été : ..." or the winter-time remark; may be empty
    CalendarYear year;         // the days (the centre ones for Rav Rottenberg)
    // Rav Rottenberg: the same days computed at the east and the west ends.
    // Empty otherwise. Days are matched by position.
    CalendarYear east, west;
    int eastWestMinutes = 0;
};

// Writes the workbook of the book's kind (through a temporary file renamed
// over the target). Returns the empty string when written, else what failed.
std::string WriteCalendarWorkbook(const std::filesystem::path& file, const CalendarBook& book);

// One city of the nightfall tables.
struct NightfallCity {
    CalendarPlace place;
    CalendarYear year;
    std::string sheetName;  // the city's name when empty
};
std::string WriteNightfallWorkbook(const std::filesystem::path& file, const std::vector<NightfallCity>& cities,
                                   const std::string& angleText = "6,54°");

// The refusal of a spreadsheet kind for the request (wrong direction, more
// than one year, no times, a printers' kind with "Rav Rottenberg"...); empty
// when it may run.
std::string SpreadsheetCalendarRefusal(const CalendarRunRequest& request);

// Kinds 1, 3, 4, 5, 6 and 7: the text calendar of the year, cal_exl.txt (and
// cal_exl_centre.txt, cal_exl_est.txt, cal_exl_ouest.txt for "Rav
// Rottenberg", cal_exl.txt holding the centre at the end), and the workbook in
// the program folder (options.programFolder); the workbook is to be opened
// only for the destination "Memo".
CalendarRunResult RunSpreadsheetCalendar(const CalendarRunRequest& request);

// Kind 11: for each city of villetset.txt, the years at 6.54° under "Or Méïr",
// their day data kept as tset_vil_<n>.txt, then tab2_ref_admour_tset.xlsx
// (a sheet per city, or per city and year), to be opened whatever the
// destination. A line whose place fails the check is named in the memo lines
// and skipped.
CalendarRunResult RunNightfallTables(const CalendarRunRequest& request, const CalendarProgress& progress = {});

// Hebrew words of the printers' calendar.
std::string HebrewMonthName(int month, bool leapYear);  // "תשרי", "אדר א׳" ...
std::string HebrewDayNumber(int day);                   // "א׳", "ט״ו" ...
std::string HebrewYearNumber(std::int32_t year);        // 5787 -> "תשפ״ז" (thousands left out)
std::string HebrewReadingName(const std::string& reading);  // "Vayakhel-Pekoudé" -> "ויקהל-פקודי"

}  // namespace almavor
