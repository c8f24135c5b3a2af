// File names made from a user's or a data file's text (a city, a surname, a
// country). Such a text may hold anything: "../x", "a/b", a control
// character, a leading dot. The name kept from it holds only letters (with
// their accents), digits, blanks, "-", "_", "'" and ".", never begins with a
// dot, and so always names a file inside the folder it is joined to.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace almavor {

// The text with every other character dropped, blanks at both ends and
// leading dots taken off, cut to 80 characters; "_" when nothing is left.
std::string SafeFileName(std::string_view text);

// folder / (stem + extension), or, when that file exists already,
// stem + "_2" + extension, "_3", ... : the first name not taken. The stem must
// come from SafeFileName.
std::filesystem::path FreeFileName(const std::filesystem::path& folder, std::string_view stem,
                                   std::string_view extension);

}  // namespace almavor
