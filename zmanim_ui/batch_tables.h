// Batch tables of the zmanim window: the all-latitudes table (latitude.txt)
// and the times of one date for every place of a list (villactu.cal).
//
// The all-latitudes table gives, for six opinions, the main times of the
// two equinoxes and the two solstices of 2018 at every quarter degree of
// northern latitude from 0°0N to 67°45N (272 lines per opinion), in universal
// time, so that one reads at a glance how dawn, sunrise, sunset, exit and
// night move with the latitude and the season.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "time_table.h"
#include "opinions.h"

namespace almavor {

inline constexpr const char* kLatitudeFile = "latitude.txt";
inline constexpr const char* kDailyPlacesInput = "villactu.cal";
inline constexpr const char* kDailyPlacesOutput = "cal_exl.txt";

inline constexpr const auto& kLatitudeOpinions = kOpinionTexts<kLatitudesList>;
inline constexpr int kLatitudeLinesPerOpinion = 272;

// The all-latitudes table for a longitude text ("2°20E"): kind AllLatitudes,
// one row per opinion and latitude (group the opinion, label the latitude),
// 28 times with their seconds: for each of the four dates dawn, tefilin,
// sunrise, sunset, an empty column, exit and night. On a date where the sun
// does not rise or set at a latitude, that date's seven times are none, never
// another latitude's. ctx is left as it was.
TimeTable BuildLatitudeTable(const ZmanimContext& ctx, std::string_view longitudeText);

// The lines of latitude.txt: per opinion a title line, a column line, 272
// latitude lines ("::" for no time) and a line of one blank.
std::vector<std::string> LatitudeTableLines(const TimeTable& table);
std::vector<std::string> LatitudeTableLines(const ZmanimContext& ctx, std::string_view longitudeText);

// Writes latitude.txt in the folder (CR LF, replacing the old file); false
// when it cannot be written. ctx is left as it was.
bool WriteLatitudeTable(const ZmanimContext& ctx, std::string_view longitudeText,
                        const std::filesystem::path& folder);

// The short captions of the daily list, one per column switch it uses, and
// the number (1..19) of that switch.
struct DailyColumn {
    const char* caption;
    int column;
};
inline constexpr std::array<DailyColumn, 16> kDailyColumns{{{" Aube", 1},     {"Début", 2},    {"L. sol", 3},
                                                            {"Chéma.1", 4},   {"Chéma.2", 5},  {"Téphi.1", 6},
                                                            {"Téphi.2", 7},   {"Mi-jour", 8},  {"Min.Gué", 9},
                                                            {"Min.Két", 10},  {" Plag", 11},   {"Ent Ch", 12},
                                                            {"C.sol", 14},    {"Etoiles", 15}, {"Sort Ch", 16},
                                                            {" Nuit", 17}}};

// The city without its parenthesised part and the character after it:
// "PARIS (75)" -> "PARIS ".
std::string CityWithoutDistrict(std::string_view city);

// The times of the start date of the options for every place of
// villactu.cal in the folder, under their opinion, with the summer hours of
// each place's country (tables of ctx.programFolder) when
// options.summerWinterDates is set: the date line and the caption line after
// the first place, then one line per place. "Actuj" (shortForm) gives the
// fixed short layout. A place that is refused or has no sunrise that day gets
// a line that says so. cal_exl.txt in the folder is rewritten with the lines.
// Nothing is done (no line) when villactu.cal is missing.
std::vector<std::string> DailyPlacesList(ZmanimContext& ctx, const TableOptions& options,
                                         const std::filesystem::path& folder, bool shortForm = false);

}  // namespace almavor
