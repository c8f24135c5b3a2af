// Places of the home page tests, given as the places files give them.
#pragma once

#include "places.h"

namespace almavor::testing_support {

inline Place PlaceOf(const char* city, const char* country, const char* lat, const char* lon, const char* gmt) {
    Place p;
    p.line = {city, country, lat, lon, gmt};
    return p;
}

}  // namespace almavor::testing_support
