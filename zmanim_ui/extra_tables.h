// The special tables of the zmanim window, besides the ordinary time table:
//
// - the beginning of the tenth hour: sunrise (nets), sunset (chekia) and the
//   beginning of the tenth seasonal hour, sunrise + 9/12 of the day, after
//   which the afternoon prayer should be said; one file per city in
//   NEUVIEME/<year>/;
// - the hours of the leaven ('hamets) of Pessa'h: the search on the evening
//   of 13 Nissan, the last times to eat and to own leaven on 14 Nissan (ends
//   of the fourth and fifth seasonal hours), the end of the ninth hour and
//   the time from which matsa is eaten. When 14 Nissan is a Shabbat the
//   leaven is burnt on Friday 13 Nissan, and the Shabbat line gives the limit
//   to own it first. One line per city and year in HAMETS/<year>/hamets.txt;
// - the twilight table: for one date and place, the times at which the sun's
//   centre rises through and sets through each altitude of a range (aube.txt).
//
// Plain C++ over the engine's records, like the ordinary table builder.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "time_table.h"

namespace almavor {

inline constexpr const char* kTenthHourFolder = "NEUVIEME";
inline constexpr const char* kHametsFolder = "HAMETS";
inline constexpr const char* kHametsFile = "hamets.txt";
inline constexpr const char* kTwilightFile = "aube.txt";

// Grid column widths of the two tables.
inline constexpr int kTenthHourColumnWidth = 82;
inline constexpr int kHametsColumnWidth = 150;

using TableProgress = std::function<bool(int, int)>;

// ---- Tenth hour ----------------------------------------------------------

// The options a tenth-hour run works with: every column switch cleared but
// sunrise and sunset, and the dates with summer/winter time.
TableOptions TenthHourRunOptions(const TableOptions& options);

// One row per selected date (the weekday filter and the increment apply):
// three cells, sunrise, sunset and the tenth hour ("heureNV"); a polar day
// gives a row whose line says so. kind = TenthHour, the three captions
// "       NETS        ", "       CHKIA       ", "  10ème heure  ";
// columnNumbers stays empty (the third column is none of the 19).
TimeTable BuildTenthHourTable(ZmanimContext& ctx, const TableOptions& options,
                              const TableProgress& progress = {});

// NEUVIEME/<start year>/<city>.txt, the city made a safe file name.
std::filesystem::path TenthHourFilePath(const std::filesystem::path& programFolder, const TableOptions& options);

// Appends a line of two blanks, then every row's line, to the city's file
// (folders created; the file rewritten whole through a temporary file).
bool AppendTenthHourFile(const TimeTable& table, const std::filesystem::path& programFolder);

// ---- 'Hamets --------------------------------------------------------------

// The refusal of a 'hamets run whose increment is not 1.
std::string HametsIncrementError(int increment);

// One line per 14 Nissan of the dates (and one more for 13 Nissan when it is
// a Friday). A refusal (increment, dates, place) comes back as error with no
// row. kind = Hamets, the five captions of the Part (the Shabbat variants
// when the first 14 Nissan of the run is a Shabbat), label = the city.
TimeTable BuildHametsTable(ZmanimContext& ctx, const TableOptions& options, const TableProgress& progress = {});

// HAMETS/<start year>/hamets.txt.
std::filesystem::path HametsFilePath(const std::filesystem::path& programFolder, const TableOptions& options);

// Appends the rows' lines to that file: run after run it gathers the lines of
// every city computed for the year.
bool AppendHametsFile(const TimeTable& table, const std::filesystem::path& programFolder);

// ---- Twilight -------------------------------------------------------------

// One altitude of the twilight table: the rising through it with its
// seconds and to the minute, the setting likewise (no time where the sun
// does not reach the altitude that day).
struct TwilightRow {
    double altitude = 0;       // degrees
    std::string altitudeText;  // as the table writes it
    std::array<TableTime, 4> times;
};

struct TwilightTable {
    std::vector<std::string> lines;    // the text area's lines (also the two lines of a refused count)
    std::vector<std::string> heading;  // the place, the date and the rounding of the times
    std::vector<TwilightRow> rows;
    std::string error;                 // a refusal for a message box: nothing computed, nothing to show
    bool computed = false;             // a table was made: it can be printed, saved, written to aube.txt
};

inline constexpr const char* kTwilightRoundingNote =
    "Arrondies à la minute inférieure ou supérieure selon 29 ou 30 secondes";

// The lines of a computed table (aube.txt): a banner, the heading, the
// column heads, one line per altitude.
std::vector<std::string> TwilightTableLines(const TwilightTable& table);

inline constexpr int kTwilightMaxLines = 750;

// The crossings of the sun's centre through every altitude from min to max by
// step (degrees, as texts), on the start date of the options at their place;
// the summer hours of the date when options.summerWinterDates is set.
TwilightTable BuildTwilightTable(ZmanimContext& ctx, const TableOptions& options, std::string_view minText,
                                 std::string_view maxText, std::string_view stepText);

// aube.txt in the program folder (rewritten); false when nothing was computed.
bool WriteTwilightFile(const TwilightTable& table, const std::filesystem::path& programFolder);

}  // namespace almavor
