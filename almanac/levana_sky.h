// The sky of the Birkat Halévana tables from the solar times engine: sunrise
// and sunset at a place, the summer time of France.
#pragma once

#include <filesystem>
#include <string>

#include "almanac.h"

namespace almavor {

// A place as the places files give it ("48°52'N", "02°20'E", "1").
struct LevanaPlace {
    std::string latitudeText, longitudeText, gmtText;
};
inline const LevanaPlace kParis{"48°52'N", "02°20'E", "1"};
inline const LevanaPlace kJerusalem{"31°47'N", "35°13'E", "2"};

// Sunrise and sunset under the opinion "Or Méïr" at the place of the table
// (France or Israel), the summer time of France from the program folder's
// tables in the given mode ("les heures d'été ou d'hiver" follows the dates).
// The correction of the equation of time ('Houmra) is the equation of time of
// the date at the noon of the place, taken off the clock time.
LevanaSky ZmanimLevanaSky(const std::filesystem::path& programFolder, const LevanaPlace& france,
                          const LevanaPlace& israel, const std::string& summerTimeMode);

}  // namespace almavor
