// Hebrew words of the program are written with Latin keys, one key per
// letter, in visual (left to right) order: "hfwcp" is the word for a common
// year. This turns such a text into Unicode Hebrew in logical order.
#pragma once

#include <string>
#include <string_view>

namespace almavor {

std::string LatinKeyedToHebrew(std::string_view keyed);

}  // namespace almavor
