/*
 * Converts between the lines of a places file and the five-text rows the editor grid shows, and
 * reads and writes such files. Reading drops control characters, rejoins the split fields and cuts
 * each one to length; writing cleans each cell, capitalises city and country and formats the line
 * with FormatPlaceLine. FirstIncompleteRow is checked both by WritePlaceRows and by the editor, so
 * no line is written from a row with an empty cell.
 */
#include "places_table.h"

#include <cctype>

#include "places.h"
#include "text_file.h"
#include "text_pad.h"

namespace almavor {

namespace fs = std::filesystem;

std::optional<PlaceRow> PlaceRowFromLine(std::string_view line) {
    std::string clean;
    clean.reserve(line.size());
    for (char c : line)
        if (c == '\t' || static_cast<unsigned char>(c) >= 32) clean += c;
    // A line of control characters only gives no row, but a line of tabs only gives a row of five
    // empty cells.
    if (clean.empty()) return std::nullopt;
    if (const auto twoTabs = clean.find("\t\t"); twoTabs != std::string::npos) clean.erase(twoTabs, 1);
    const std::vector<std::string> fields = SplitFields(clean, '\t');
    PlaceRow row;
    auto field = [&](std::size_t i) { return i < fields.size() ? fields[i] : std::string(); };
    row[0] = Utf8Copy(field(0), 1, 50);
    row[1] = Utf8Copy(field(1), 1, 50);
    row[2] = Utf8Copy(field(2), 1, 10);
    row[3] = Utf8Copy(field(3), 1, 10);
    // The GMT is the first 10 characters of whatever follows the fourth tab.
    std::string rest;
    // Fields past the fifth are joined back with their tabs, so everything after the fourth
    // remaining tab forms one GMT text before it is cut.
    for (std::size_t i = 4; i < fields.size(); ++i) {
        if (i > 4) rest += '\t';
        rest += fields[i];
    }
    row[4] = Utf8Copy(rest, 1, 10);
    return row;
}

std::vector<PlaceRow> PlaceRowsFromLines(const std::vector<std::string>& lines) {
    std::vector<PlaceRow> rows;
    rows.reserve(lines.size());
    for (const std::string& line : lines)
        if (auto row = PlaceRowFromLine(line)) rows.push_back(std::move(*row));
    return rows;
}

std::string CleanPlaceCell(std::string_view text) {
    std::string clean(text);
    for (char& c : clean)
        if (static_cast<unsigned char>(c) < 32 || c == '\x7f') c = ' ';
    return TrimBlanks(clean);
}

namespace {

// The upper-case form of a Latin letter (ASCII, Latin-1, Latin Extended-A);
// other characters are returned as they are.
char32_t UpperLatin(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 32;
    // Latin-1 small letters sit 32 above their capitals, e.g. U+00E9 becomes U+00C9; U+00F7, the
    // division sign, has no capital.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    if (c == 0xFF) return 0x178;
    // In these ranges capitals are even and small letters odd, so clearing bit 0 turns U+0101 into
    // U+0100; the next line's ranges have the opposite parity, U+0142 giving U+0141.
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return c & ~char32_t{1};
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c % 2 == 0) ? c - 1 : c;
    return c;
}

}  // namespace

std::string UpperFirst(std::string_view text) {
    if (text.empty()) return std::string(text);
    const auto b0 = static_cast<unsigned char>(text[0]);
    char32_t c = b0;
    std::size_t length = 1;
    // Only a one- or two-byte UTF-8 first character is handled: 'é' is C3 A9, giving (0x03 << 6) |
    // 0x29 = 0xE9, upper 0xC9, written back as C3 89. A two-byte lead without its second byte is
    // returned unchanged.
    if (b0 >= 0xC0 && b0 < 0xE0 && text.size() >= 2) {
        c = ((b0 & 0x1Fu) << 6) | (static_cast<unsigned char>(text[1]) & 0x3Fu);
        length = 2;
    } else if (b0 >= 0x80) {
        return std::string(text);  // not a letter this function knows
    }
    const char32_t upper = UpperLatin(c);
    std::string out;
    if (upper < 0x80) {
        out += static_cast<char>(upper);
    } else {
        out += static_cast<char>(0xC0 | (upper >> 6));
        out += static_cast<char>(0x80 | (upper & 0x3F));
    }
    out.append(text.substr(length));
    return out;
}

std::string PlaceLineFromRow(const PlaceRow& row) {
    PlaceLine line;
    // Cleaned before capitalising so leading blanks do not hide the first letter: '  lyon' becomes
    // 'Lyon'.
    line.city = UpperFirst(CleanPlaceCell(row[0]));
    line.country = UpperFirst(CleanPlaceCell(row[1]));
    line.latitudeText = CleanPlaceCell(row[2]);
    line.longitudeText = CleanPlaceCell(row[3]);
    line.gmtText = CleanPlaceCell(row[4]);
    return FormatPlaceLine(line);
}

std::optional<std::size_t> FirstIncompleteRow(const std::vector<PlaceRow>& rows) {
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (const std::string& cell : rows[r])
            if (CleanPlaceCell(cell).empty()) return r;
    return std::nullopt;
}

std::string IncompleteRowMessage(const std::vector<PlaceRow>& rows, std::size_t row) {
    std::string text = "Veuillez remplir tous les champs de cette ligne\r";
    // Row index 2 with city 'Lyon' gives '(ligne 3 : Lyon)'; with an empty city only '(ligne 3)'.
    text += "(ligne " + std::to_string(row + 1);
    if (row < rows.size()) {
        const std::string city = CleanPlaceCell(rows[row][0]);
        if (!city.empty()) text += " : " + city;
    }
    text += ")";
    return text;
}

fs::path CurrentPlacesFile(const fs::path& programFolder) {
    const CurrentPlace current = PeekCurrentPlace(programFolder);
    const char* name = current.placesFile == kAllPlacesFile ? kAllPlacesFile : kPlacesFile;
    // A case-insensitive match in the folder is used first; otherwise the path is built from the
    // name even when no such file exists, and reading it then fails.
    if (auto found = FindFileNoCase(programFolder, name)) return *found;
    return programFolder / name;
}

std::optional<std::vector<PlaceRow>> ReadPlaceRows(const fs::path& file) {
    const auto lines = ReadTextLines(file);
    if (!lines) return std::nullopt;
    return PlaceRowsFromLines(*lines);
}

bool WritePlaceRows(const fs::path& file, const std::vector<PlaceRow>& rows, std::size_t* badRow) {
    if (const auto bad = FirstIncompleteRow(rows)) {
        if (badRow) *badRow = *bad;
        return false;
    }
    std::vector<std::string> lines;
    lines.reserve(rows.size());
    for (const PlaceRow& row : rows) lines.push_back(PlaceLineFromRow(row));
    return WriteTextLines(file, lines, true);
}

}  // namespace almavor
