// The one place type: a city, its country and its coordinates as texts, as a
// line of the places files gives them and as every window, builder and
// command carries them ("PARIS (75)", "France", "48°52'N", "02°20'E", "1").
// Records that carry a place embed it whole; the readers of the texts are in
// places.h.
#pragma once

#include <string>

namespace almavor {

// A place as the places files and every window and builder carry it.
struct PlaceLine {
    std::string city;           // "PARIS (75)"
    std::string country;        // "France"
    std::string latitudeText;   // "48°52'N"
    std::string longitudeText;  // "02°20'E"
    std::string gmtText;        // "1": the GMT offset of winter time
    friend bool operator==(const PlaceLine&, const PlaceLine&) = default;
};

// The place of the places files the program starts on.
inline const PlaceLine kDefaultPlace{"PARIS (75)", "France", "48°52'N", "02°20'E", "1"};
// The coordinates the windows' place fields hold before a place is chosen.
inline const PlaceLine kTypedDefaultPlace{"", "", "48°52N", "2°20E", "+1"};

}  // namespace almavor
