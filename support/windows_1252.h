// Texts for files that other programs read in the Windows code page
// (Windows-1252), such as the dBase tables of the registers.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace almavor {

// The UTF-8 text in Windows-1252 (the inverse of Cp1252ToUtf8, text_file.h):
// nothing when the text is not valid UTF-8 or holds a character the code
// page lacks; `offender` then gets that character (UTF-8).
std::optional<std::string> Utf8ToCp1252(std::string_view text, std::string* offender = nullptr);

}  // namespace almavor
