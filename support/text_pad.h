// Character-counted text helpers. Every width, position and cut in the
// program's text tables counts characters, not bytes: these work on UTF-8
// code points. Positions are 1-based and out-of-range requests are clamped
// (a copy or delete past the end is cut short, never an error).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace almavor {

// Number of characters (code points) of a UTF-8 text.
std::size_t Utf8Length(std::string_view text) noexcept;

// Up to count characters starting at character position pos (1-based).
std::string Utf8Copy(std::string_view text, std::int64_t pos, std::int64_t count);
// The text without count characters from position pos (1-based).
std::string Utf8Delete(std::string_view text, std::int64_t pos, std::int64_t count);
// The text with piece inserted before character position pos (1-based; past
// the end appends).
std::string Utf8Insert(std::string_view text, std::string_view piece, std::int64_t pos);

// Fields of a line between separators (an empty line gives one empty field).
std::vector<std::string> SplitFields(std::string_view line, char separator);
// Sets of characters that trims take off.
inline constexpr std::string_view kBlanksAndTabs = " \t";
inline constexpr std::string_view kBlanks = " ";
inline constexpr std::string_view kBlanksAndNuls{" \0", 2};  // the padding of dBase fields
// The text without blanks and tabs (or the characters of `set`) at both ends.
std::string TrimBlanks(std::string_view text, std::string_view set = kBlanksAndTabs);
// The text without blanks (or the characters of `set`) at its end.
std::string TrimEnd(std::string_view text, std::string_view set = kBlanks);
// Tabs made blanks, runs of blanks made one, blanks trimmed at both ends.
std::string SingleBlanks(std::string_view text);

// Decimal text of value left-padded with blanks to width (at most 10).
std::string PadIntLeft(std::int64_t value, int width);
// Text right-padded with blanks to width (at most 80).
std::string PadRight(std::string_view text, int width);
// Text left-padded with "0" to width (at most 80).
std::string ZeroPadLeft(std::string_view text, int width);

}  // namespace almavor
