// The name table of feasts, fasts and weekly readings, and the note table of
// the day annotations. Names are stored as shown in the fixed-width lists:
// dashes and stars fill the column and are turned into blanks for display.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace almavor {

// Indexes of the name table: 1..34 feasts and fasts, 49..104 readings.
inline constexpr int kFeastNameCount = 105;
inline constexpr int kFirstReadingIndex = 49;
inline constexpr int kHanoukaIndex = 16;
inline constexpr int kSeparateReading = 150;  // pair slot of a pair read separately

extern const std::array<std::string_view, kFeastNameCount> kFeastNames;  // entry 0 is per day

// Note table of the day annotations (entry 0 is per day).
extern const std::array<std::string_view, 25> kDayNoteNames;

// Eve texts of the day annotations.
extern const std::array<std::string_view, 10> kEveTexts;

// The name with its fill characters ("-" and "*") turned into blanks.
std::string DisplayName(std::string_view stored);
// The same, trimmed of blanks at both ends.
std::string TrimmedDisplayName(std::string_view stored);
// A name or note as a cell or a line of notes shows it: stars and the dashes
// of the fill (a run of dashes, or a dash beside a blank) become blanks, a
// lone dash between two letters stays ("Roch-Hodech"); blanks trimmed, runs
// of blanks made one ("Tazria******Roch-Hodech" gives "Tazria Roch-Hodech").
std::string ShownName(std::string_view stored);

// Number of a reading in the usual order (1 Berèchit .. 54 Vezot Haberakha)
// from its index in the name table; 0 for a feast.
int ReadingNumber(int index) noexcept;

}  // namespace almavor
