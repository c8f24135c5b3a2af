// The places editor's table: the rows of the current places file (lieu.cal
// or lieu_all.cal) as the editor shows them, and back to the file's lines.
//
// A places-file line is city, an empty field, country, latitude, longitude and
// GMT, separated by tabs (the city is followed by two tabs). The editor keeps
// the five texts of each place as typed; the titles of the grid are a fixed
// header, never a row, so they can neither be edited nor deleted. Plain C++:
// the window only shows and edits these rows.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace almavor {

inline constexpr int kPlaceColumnCount = 5;

// The titles of the five columns.
inline constexpr std::array<const char*, kPlaceColumnCount> kPlaceColumnTitles{
    "Ville", "Pays", "Latitude", "Longitude", "Heure T. U."};

// city, country, latitude, longitude, GMT.
using PlaceRow = std::array<std::string, kPlaceColumnCount>;

// The row of a places-file line: characters below code 32 other than the tab
// dropped, one tab of the first double tab removed, the fields cut (city and
// country to 50 characters, latitude and longitude to 10, the GMT to the first
// 10 characters of the rest). Nothing for an empty line.
std::optional<PlaceRow> PlaceRowFromLine(std::string_view line);
std::vector<PlaceRow> PlaceRowsFromLines(const std::vector<std::string>& lines);

// A cell as it may go into the file: tabs, line breaks and other control
// characters become blanks (they would split or end the line), blanks at the
// ends removed.
std::string CleanPlaceCell(std::string_view text);
// The text with its first character in upper case ("élancourt" -> "Élancourt").
std::string UpperFirst(std::string_view text);

// The places-file line of a row: city and country with their first letter in
// upper case, the cells cleaned.
std::string PlaceLineFromRow(const PlaceRow& row);

// The first row (0-based) with an empty cell (after cleaning), if any.
std::optional<std::size_t> FirstIncompleteRow(const std::vector<PlaceRow>& rows);

// The message of an incomplete row: the system's text, then the row's number
// as the grid shows it (1 for the first place) and its city.
std::string IncompleteRowMessage(const std::vector<PlaceRow>& rows, std::size_t row);

// The places file the program uses now: lieu.cal or lieu_all.cal, as the
// current place file names it.
std::filesystem::path CurrentPlacesFile(const std::filesystem::path& programFolder);

// Reads the rows of a places file; nothing when it cannot be read.
std::optional<std::vector<PlaceRow>> ReadPlaceRows(const std::filesystem::path& file);

// Writes every row, in order, through a temporary file renamed over the
// file. Refuses (writes nothing) when a row has an empty cell; then *badRow
// is that row. False when the file could not be written either.
bool WritePlaceRows(const std::filesystem::path& file, const std::vector<PlaceRow>& rows,
                    std::size_t* badRow = nullptr);

}  // namespace almavor
