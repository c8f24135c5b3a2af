/*
 * Reads and writes configuration files made of "key value" lines, and the working-year files that
 * hold a single number. Each lookup finds its file by name regardless of letter case. A write
 * reads the existing lines, rewrites or appends the keys, and writes the whole list back through
 * WriteTextLines.
 */
#include "config_file.h"

#include <charconv>
#include <vector>

#include "text_file.h"
#include "text_pad.h"

namespace almavor {
namespace fs = std::filesystem;
namespace {

// Key "Diaspora" matches "Diaspora true" but not a bare "Diaspora" or "DiasporaX 1"; an empty key
// matches nothing.
bool IsKeyLine(const std::string& line, std::string_view key) {
    return !key.empty() && line.size() > key.size() && line.compare(0, key.size(), key) == 0 &&
           line[key.size()] == ' ';
}

}  // namespace

std::optional<std::string> FindConfigValue(const fs::path& file, std::string_view key) {
    const auto path = FindFileNoCase(file.parent_path(), file.filename().string());
    if (!path) return std::nullopt;
    const auto lines = ReadTextLines(*path);
    if (!lines) return std::nullopt;
    for (const std::string& line : *lines)
        if (IsKeyLine(line, key)) return TrimEnd(line.substr(key.size() + 1), kBlanksAndTabs);
    return std::nullopt;
}

std::string ReadConfigValue(const fs::path& file, std::string_view key) {
    return FindConfigValue(file, key).value_or(std::string());
}

bool ConfigValueIsTrue(const fs::path& file, std::string_view key) {
    // Only the exact text "true" counts; "True" or a missing key gives false.
    return FindConfigValue(file, key) == std::optional<std::string>("true");
}

bool WriteConfigValues(const fs::path& file, const std::vector<std::pair<std::string, std::string>>& values) {
    for (const auto& [key, value] : values)
        if (key.empty()) return false;
    const auto found = FindFileNoCase(file.parent_path(), file.filename().string());
    // Writing to the found spelling keeps a second copy with different letter case from appearing
    // beside it.
    const fs::path target = found ? *found : file;
    std::vector<std::string> lines;
    if (found) {
        auto read = ReadTextLines(*found);
        if (!read) return false;
        lines = std::move(*read);
        while (!lines.empty() && lines.back().empty()) lines.pop_back();
    }
    for (const auto& [key, value] : values) {
        bool written = false;
        for (std::string& line : lines) {
            // Every line with this key is rewritten, not just the first; a key with no line is
            // appended once at the end.
            if (IsKeyLine(line, key)) {
                line = key + " " + value;
                written = true;
            }
        }
        if (!written) lines.push_back(key + " " + value);
    }
    return WriteTextLines(target, lines);
}

bool WriteConfigValue(const fs::path& file, std::string_view key, const std::optional<std::string>& text, bool flag) {
    if (key.empty()) return false;
    // The text takes precedence; the flag is written only when there is no text.
    return WriteConfigValues(file, {{std::string(key), text ? *text : (flag ? "true" : "false")}});
}

bool SaveMainOptions(const fs::path& file, const MainOptions& o) {
    const std::pair<const char*, bool> order[] = {
        {"Horaire", o.horaire},   {"Affichage", o.affichage}, {"Pas_Affichage", o.pasAffichage},
        {"Diaspora", o.diaspora}, {"Israel", o.israel},       {"francais", o.francais},
        {"anglais", o.anglais},   {"hebreu", o.hebreu}};
    std::vector<std::pair<std::string, std::string>> values;
    // This fixed order is the order in which keys missing from the file are appended.
    for (const auto& [key, value] : order) values.emplace_back(key, value ? "true" : "false");
    return WriteConfigValues(file, values);
}

std::optional<int> ReadWorkingYear(const fs::path& folder, const char* name) {
    const auto path = FindFileNoCase(folder, name);
    if (!path) return std::nullopt;
    const auto lines = ReadTextLines(*path);
    if (!lines || lines->empty()) return std::nullopt;
    // Leading spaces are skipped and trailing blanks trimmed, and from_chars must consume all the
    // remaining text, so "5784x" gives no year.
    std::string text = Utf8Copy((*lines)[0], 1, 8);
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return std::nullopt;
    text = TrimEnd(text.substr(first), kBlanksAndTabs);
    int year = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), year);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return year;
}

bool WriteWorkingYear(const fs::path& folder, const char* name, int year) {
    return WriteTextLines(folder / name, {std::to_string(year)});
}

bool WriteWorkingYears(const fs::path& folder, int hebrewYear, int civilYear) {
    // The civil file is written even when the Hebrew one fails; the result is true only when both
    // succeed.
    const bool hebrew = WriteWorkingYear(folder, kHebrewYearFile, hebrewYear);
    return WriteWorkingYear(folder, kCivilYearFile, civilYear) && hebrew;
}

}  // namespace almavor
