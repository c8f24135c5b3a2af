// The longest place texts taken from an option or a file, in characters:
// city and country as the places editor keeps them, angle and offset texts
// with room to spare. A longer one is refused: ParsePlaceLine gives nothing
// for such a line, a command refuses such an option naming it.
#pragma once

#include <cstddef>
#include <string>

#include "places.h"

namespace almavor {

inline constexpr std::size_t kMaxPlaceNameLength = 50;
inline constexpr std::size_t kMaxPlaceAngleLength = 20;

// The message naming the first field of the place that is too long, empty
// when every field fits.
std::string PlaceTooLongMessage(const PlaceLine& place);

}  // namespace almavor
