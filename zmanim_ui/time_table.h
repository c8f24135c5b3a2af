// The time tables of the zmanim window: the options of a run, the table it
// builds (one line per date, the cells of the grid, the header lines of
// zemanim.txt) and the builder that makes it from ComputeDayTimes. Plain C++:
// the window, the command and the workbooks all use the same builder.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar_state.h"
#include "day_times.h"
#include "place_line.h"
#include "zmanim_state.h"

namespace almavor {

inline constexpr int kTimeColumnCount = 19;

// "Choix du jour de la semaine", in the order of the list.
enum class DayChoice {
    All,               // "Tous les jours de la sem."
    ShabbatAndFeasts,  // "Chabbatot et Fêtes"
    FridayAndShabbat,  // "Vendredi & Chabbat"
    Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Shabbat,
    WeeksSundayToFriday,  // "Semaines_dim_a_vend"
    WeeksInColumns,       // "Semaines_en_colonnes"
};

// "Tableaux", "Grilles 13 mois du 1er/30 sept", "Grilles 12 mois, 1er janv/31 déc".
enum class TableLayout { Tables, Grid13Months, Grid12Months };

// What a run computes besides the ordinary table.
enum class TableKind {
    Times,       // the 19 columns
    TenthHour,   // "Début de la 10 ème heure": sunrise, sunset, beginning of the tenth hour
    Hamets,      // "Heures du 'Hamets de Pessa'h": one line per year
    AllLatitudes,  // "toutes latitudes": one line per latitude and opinion (latitude.txt)
};

struct TableOptions {
    PlaceLine place;  // as the texts of the window
    std::string opinion = kOpinionOrMeir;
    // Civil (Gregorian) start and end dates, both included.
    int fromDay = 1, fromMonth = 1, fromYear = 2026;
    int toDay = 31, toMonth = 12, toYear = 2026;
    bool hebrewYearMode = false;  // " Calcul de l'année hébraïque"
    int hebrewYear = 0;           // the year of the list in Hebrew-year mode
    int increment = 1;            // "Incrément en jours"
    DayChoice days = DayChoice::All;
    TableLayout layout = TableLayout::Tables;
    TableKind kind = TableKind::Times;
    HametsBounds hametsBounds = HametsBounds::DawnToStars;
    // The 19 column switches, in the order of the column table.
    std::array<bool, kTimeColumnCount> columns{true, true, true, true, true, true, true, true, true, true,
                                               true, true, true, true, true, true, true, true, true};
    bool summerWinterDates = false;  // " Dates ci-dessus avec heure été / hiver"
    bool withFeasts = false;         // " Prise en compte des fêtes"
    bool fullDate = false;           // " Affichage de la date complète dans le tableau"
    bool allShabbatEntries = false;  // "Affiche toutes les entrées de Chab."
    bool english = false;            // configuration key "langage" = "anglais"
    int hourShift = 0;               // hours added to every time of the run (the spin box)
    bool marseilleExit = false;      // Beth Din de Marseille mode: the Shabbat exit at 7.35 degrees
};

// One time of a row: the clock time as seconds from midnight (the hour shift
// of the run included) beside the engine's texts it is written with. A time
// that is not shown ("--.--": a column masked that day, a polar day, a time
// the day has not) has no seconds.
inline constexpr int kNoTableTime = -1;
struct TableTime {
    int seconds = kNoTableTime;
    std::string hoursText, minutesText, secondsText;
    bool Shown() const { return seconds >= 0; }
};

// The time of a slot of the engine's day as a row's time.
TableTime TableTimeOf(const ClockTime& time);

// One date of the run.
struct TableRow {
    int day = 0, month = 0, year = 0;  // civil date
    int weekday = 0;                   // 1 Sunday .. 7 Saturday
    int hebrewDay = 0, hebrewMonth = 0, hebrewYear = 0;
    std::string label;                 // the date label of the line (the city for the 'hamets, the latitude)
    std::string group;                 // the all-latitudes table: the opinion of the row
    std::vector<TableTime> times;      // the selected columns, in order
    std::string feastLabel;            // the day's feast label, empty on ordinary days
    bool polar = false;                // no time that day: note says why
    std::string note;                  // the polar message, or why a 'hamets line has no time
    // "Affiche en décimal": the decimal hours (GMT added) of dawn, tefilin,
    // sunrise, midday, sunset, nightfall, exit and night, then the sun's
    // right ascension (hours) and declination (degrees) at midday.
    std::vector<double> decimals;
    std::string decimalTrace;          // the engine's text of those last two
};

struct TimeTable {
    TableOptions options;
    std::vector<std::string> headerLines;  // place, dates, opinion, summer-time notice
    std::string notice;                    // the summer-time notice of the run
    std::vector<int> columnNumbers;        // 1..19 of the selected columns, in order
    std::vector<std::string> captions;     // their captions (Bureau des Longitudes captions for that opinion)
    bool seconds = false;                  // "Affiche les secondes": the times keep their seconds
    bool decimal = false;                  // "Affiche en décimal": the decimal line replaces the times
    std::vector<TableRow> rows;
    bool cancelled = false;                // the progress callback asked to stop
    std::string error;                     // a refusal: nothing computed, the message box text
};

// The renderers of a row.
// The zemanim.txt line (tab-separated, at most 255 characters).
std::string TableRowLine(const TimeTable& table, const TableRow& row);
// A grid cell: " " + hours + "." + minutes, "  --.--" for no time.
std::string TableCellText(const TableTime& time);
// A time of a line: hours padded to 2, ":", minutes (and ":" seconds), "--.--" for no time.
std::string TableLineTime(const TableTime& time, bool seconds);
// The time as decimal clock hours; NaN for no time.
double TableTimeHours(const TableTime& time);

// The lines at the top of a table: the place, the dates, the opinion.
std::string TablePlaceLine(const TableOptions& options);
std::string TableDatesLine(const TableOptions& options);
std::string TableOpinionLine(const TableOptions& options);
// The captions of the decimal line, after "Date".
std::vector<std::string> DecimalCaptions(bool english);

// The caption of column 1..19 for an opinion.
std::string TimeColumnCaption(int column, bool bureauDesLongitudes);

// Computes every selected date of the options (the weekday filter, the
// increment, the summer hours of the country's table when asked) with
// ComputeDayTimes and builds its line. progress(done, total) is called now
// and then; returning false stops the run (cancelled).
TimeTable BuildTimeTable(ZmanimContext& ctx, const TableOptions& options,
                         const std::function<bool(int, int)>& progress = {});

// Every line of zemanim.txt: the header lines, then one line per row.
std::vector<std::string> TimeTableLines(const TimeTable& table);

// Writes zemanim.txt in the program folder (through a temporary file).
bool WriteTimeTableFile(const TimeTable& table, const std::filesystem::path& programFolder);

// The options a run really uses: the grids run over their 13 or 12 months
// day by day with the summer hours, a weekday choice other than every day
// shows the summer hours and takes every date (its increment is greyed out).
TableOptions EffectiveTableOptions(const TableOptions& options);

// The date label of a line (civil or Hebrew-year run, short or full form,
// the Bureau des Longitudes form, French or English).
std::string TableDateLabel(const TableOptions& options, const CalendarState& date);

// The summer-time notice of the run (hour shift, summer hours used or not).
std::string SummerTimeNotice(const TableOptions& options, const std::filesystem::path& programFolder,
                             const std::string& summerTimeMode);

// A part of a file name made from a user's text: only letters, digits,
// blanks, "-", "_", "'" and "." are kept, no leading dot; "table" when
// nothing is left.
std::string SafeFileNamePart(std::string_view text);

// The name proposed when a table is saved: the city without blanks and
// hyphens, the year, ".txt" (made safe).
std::string DefaultTableFileName(const std::string& city, int year);
// The year of that name: the Hebrew year of the list in Hebrew-year mode,
// the start year otherwise.
int TableFileYear(const TableOptions& options);

// Saving a table: the source (zemanim.txt) is copied to zemanim1.txt in the
// program folder, then to the chosen file, each through a temporary file
// renamed over its target, so an old file is replaced whole or not at all.
// A chosen name ending in ".rtf" gets the table as a Rich Text document.
// Called once the save dialog said OK. False (and a message) on failure.
bool SaveTableCopy(const std::filesystem::path& programFolder, const std::filesystem::path& source,
                   const std::filesystem::path& target, std::string* error = nullptr);

}  // namespace almavor
