// The spreadsheet workbooks of the time tables.
//
// From the table window three buttons hand a finished run to a spreadsheet:
// "Graphiques" (the times of the year as a line chart), "Tableaux 14
// colonnes" (printable tables of the main times) and "Tableaux toutes les
// colonnes". Which layout a button gives depends on the run: its opinion
// (the Bureau des Longitudes has its own set of columns), its increment
// (tables of every day, or of every fifth day), its day layout (the grids of
// 12 months from 1 January or 13 months from 1 September, the week layouts),
// the decimal display and the all-latitudes run. Some runs have no layout,
// and the button then answers with an error box.
//
// The program writes the layout itself as an .xlsx workbook in the program
// folder, named after the layout (tab_ref.xlsx, zeman.xlsx,
// tab_ref_pages_1j31d.xlsx...), and the window opens it with the desktop's
// spreadsheet program. The time cells hold the rows' times as time values
// shown as "h:mm" (or "h:mm:ss" with the seconds): the spreadsheet shows what
// zemanim.txt shows and can still compute with them. Plain C++, no toolkit.
#pragma once

#include <filesystem>
#include <string>

#include "time_table.h"
#include "zmanim_state.h"

namespace almavor {

// The three hand-off buttons of the table window.
enum class WorkbookHandOff {
    Graphs,          // "Graphiques"
    FourteenColumns, // "Tableaux 14 colonnes"
    AllColumns,      // "Tableaux toutes les colonnes"
};

enum class TimeWorkbookLayout {
    None,
    Graphs,                          // zeman: the times as a line chart over the year
    FourteenColumns,                 // tab_ref (tab_1): a page per month of the main times
    FourteenColumnsFiveDays,         // tab_ref (tab_5): every fifth day on one sheet
    BureauDesLongitudes,             // tbp_ref (tbl_tout): a page per month of the nine columns
    BureauDesLongitudesFiveDays,     // tbp5_ref (tbl_5)
    AllColumns,                      // tab_ref (tal_1): a page per month of every column
    AllColumnsFiveDays,              // tab_ref (tal_5)
    AllColumnsBureau,                // tbl_ref (tbl_tout)
    AllColumnsBureauFiveDays,        // tbl5_ref (tbl_5)
    Grid12Months,                    // tab_ref_pages_1j31d: a sheet per column, days down, months across
    Grid13Months,                    // tab_ref_pages_1s30s
    Decimal,                         // tab_ref_observatoire: the decimal lines
    AllLatitudes,                    // tab_ref_latitude
    WeeksInColumns,                  // tab_ref_colonnes
    WeeksSundayToFriday,             // tab_ref_semaines
};

struct WorkbookChoice {
    bool ok = false;
    // When refused: the text of the error box. Empty when the button is
    // simply not available (the 14 columns with the seconds shown: the window
    // disables that button).
    std::string error;
    TimeWorkbookLayout layout = TimeWorkbookLayout::None;
    std::string fileName;  // default file name in the program folder, "tab_ref.xlsx"
};

// The layout a hand-off button gives for a run, or its refusal. zmanim holds
// the display options of the run (seconds, decimal, book and all-latitudes runs).
WorkbookChoice ChooseTimeWorkbook(const TableOptions& options, WorkbookHandOff which, const ZmanimOptions& zmanim);

// Whether "Tableaux 14 colonnes" is enabled ("Affiche les secondes" disables it).
bool FourteenColumnsAvailable(const ZmanimOptions& zmanim);

// The default file name of a layout ("tab_ref_pages_1j31d.xlsx"), empty for None.
std::string TimeWorkbookFileName(TimeWorkbookLayout layout);

// The columns (1..19) of the 14-column tables, besides the date.
inline constexpr std::array<int, 14> kFourteenColumns{1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 14, 15, 16};

// Writes the layout of a finished table to path (through a temporary file,
// renamed when complete). Returns the empty string when written, otherwise
// the reason (nothing is left at path then, an older file stays untouched).
std::string WriteTimeTableWorkbook(const TimeTable& table, const std::filesystem::path& path,
                                   TimeWorkbookLayout layout);


}  // namespace almavor
