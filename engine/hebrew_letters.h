// Hebrew words of the program are written with Latin keys, one key per
// letter, in visual (left to right) order: "hfwcp" is the word for a common
// year. This turns such a text into Unicode Hebrew in logical order.
#pragma once

#include <string>
#include <string_view>

namespace almavor {

std::string LatinKeyedToHebrew(std::string_view keyed);

// The inverse, for a text typed in Hebrew letters (UTF-8, logical order):
// each letter becomes its key (the final letters without a key of their own,
// ף and ץ, their plain letter's), the text is put back in visual order.
// A text without Hebrew letters is returned as it is.
std::string HebrewToLatinKeyed(std::string_view hebrew);

}  // namespace almavor
