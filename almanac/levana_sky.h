// The sky of the Birkat Halévana tables from the solar times engine: sunrise
// and sunset at a place, the summer time of France.
#pragma once

#include <filesystem>
#include <string>

#include "almanac.h"
#include "place_line.h"

namespace almavor {

// The places of the tables of France and Israel.
inline const PlaceLine& kParis = kDefaultPlace;
inline const PlaceLine kJerusalem{"JÉRUSALEM", "Israël", "31°47'N", "35°13'E", "2"};

// Sunrise and sunset under the opinion "Or Méïr" at the place of the table
// (France or Israel), the summer time of France from the program folder's
// tables in the given mode ("les heures d'été ou d'hiver" follows the dates).
// The correction of the equation of time ('Houmra) is the equation of time of
// the date at the noon of the place, taken off the clock time.
LevanaSky ZmanimLevanaSky(const std::filesystem::path& programFolder, const PlaceLine& france,
                          const PlaceLine& israel, const std::string& summerTimeMode);

}  // namespace almavor
