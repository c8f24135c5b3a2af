// The settings file config.dta (and config_ledra.txt, of the same form): one
// setting a line, the key, one blank, the value. A key is the text that opens
// its line followed by a blank, so "Affichage" never reads the line of
// "Pas_Affichage". Booleans are the words "true" and "false".
//
// The working-year files annee_h and annee_c hold the Hebrew and the civil
// year the windows start on.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace almavor {

inline constexpr const char* kConfigFile = "config.dta";

// Value of a key; nothing when the file or the key is missing.
std::optional<std::string> FindConfigValue(const std::filesystem::path& file, std::string_view key);
// The same, empty when missing.
std::string ReadConfigValue(const std::filesystem::path& file, std::string_view key);
// True when the key's value is exactly "true".
bool ConfigValueIsTrue(const std::filesystem::path& file, std::string_view key);

// Sets a key to a text, or to "true"/"false" when no text is given. Long lines
// are kept whole; a key without a line is added at the end; a missing file is
// created. False when the file cannot be written.
bool WriteConfigValue(const std::filesystem::path& file, std::string_view key,
                      const std::optional<std::string>& text, bool flag = false);

// Sets several keys at once (texts, or "true"/"false"), in one rewrite of the
// file: a reader or another writer never sees half of a change.
bool WriteConfigValues(const std::filesystem::path& file,
                       const std::vector<std::pair<std::string, std::string>>& values);

// The options of the main window, written in this order by SaveMainOptions
// (one rewrite of the file for the eight keys).
struct MainOptions {
    bool horaire = false;       // "Horaires" check box
    bool affichage = false;     // pictures shown
    bool pasAffichage = true;   // pictures hidden
    bool diaspora = true;
    bool israel = false;
    bool francais = true, anglais = false, hebreu = false;
};
bool SaveMainOptions(const std::filesystem::path& file, const MainOptions& options);

inline constexpr const char* kHebrewYearFile = "annee_h";
inline constexpr const char* kCivilYearFile = "annee_c";

// Year of a working-year file (the first 8 characters of its first line).
std::optional<int> ReadWorkingYear(const std::filesystem::path& folder, const char* name);
bool WriteWorkingYear(const std::filesystem::path& folder, const char* name, int year);
// A Hebrew year and its civil year into both files at once, so that the next
// window opens on the same pair whichever of the two it reads.
bool WriteWorkingYears(const std::filesystem::path& folder, int hebrewYear, int civilYear);

}  // namespace almavor
