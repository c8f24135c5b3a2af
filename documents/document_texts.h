// The texts of the documents windows, without a window: how a text file is
// shown and written back by the texts window TFHelp, the lines each window
// prints, and the version line of this release.
//
// TFHelp shows each line of its file after two blanks and writes the area
// back when the user changed it; the two blanks are taken off again on the
// way back, so saving never shifts the file.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace almavor {

inline constexpr const char* kProductName = "Almavor";
inline constexpr const char* kRubricFile = "rubric.dta";
inline constexpr const char* kDatabaseHelpFile = "bdcal.dta";
inline constexpr const char* kReadMeFile = "lisezmoi.txt";
inline constexpr const char* kModelLetterFile = "Mref.RTF";

// The addresses the user sets in config.dta: the program's web site, its
// download page, the video course and the authors' e-mail address.
inline constexpr const char* kSiteKey = "Web_programme";
inline constexpr const char* kDownloadPageKey = "Web_telechargement";
inline constexpr const char* kVideoKey = "Web_video";
inline constexpr const char* kContactAddressKey = "Courriel_contact";
// What a click on a web or mail item says while its key has no address:
// which address is missing, and the line of config.dta (its path given) to
// complete.
std::string MissingAddressMessage(std::string_view key, const std::filesystem::path& configFile);

// One entry of the topic combo of TFHelp and the file it shows.
struct HelpEntry {
    std::string name;
    std::string file;
};

// rubric.dta: one topic a line, its name, a tab, its file. Lines without a
// tab and file names that are not a plain name of the program folder are
// left out (the file is written back on save).
std::vector<HelpEntry> ParseRubricIndex(const std::vector<std::string>& lines);

// The two publications of the author: texts the user places in the program
// folder.
const std::vector<HelpEntry>& PublicationEntries();

// The text area of a file's lines: each line after two blanks, joined by "\n".
std::string HelpAreaText(const std::vector<std::string>& fileLines);
// The file lines of a text area: split at "\n", the two blanks of the display
// taken off each line (fewer when the user removed some).
std::vector<std::string> HelpFileLines(std::string_view areaText);

// "Imprimer la rubrique": four blank lines, then each line of the area after
// four blanks.
std::vector<std::string> HelpPrintLines(const std::vector<std::string>& areaLines);
// What the area receives when no entry is chosen.
std::vector<std::string> HelpNoEntryLines();

// True when the file holds exactly the text shipped with the program (the
// copy of the same name in the shipped folder).
bool IsShippedText(const std::filesystem::path& file, const std::filesystem::path& shippedFolder);
// True when the file's lines end with CR LF (or it has no line end at all).
bool UsesCrLf(const std::filesystem::path& file);

// A release: its number and its day.
struct ReleaseInfo {
    int major = 0, minor = 0;
    int year = 0, month = 0, day = 0;  // civil date
};
// This build's release.
ReleaseInfo CurrentRelease();

// "Version 0.1 - du 14 décembre 2026".
std::string VersionText(const ReleaseInfo& release);
// The Hebrew date of the release day, "5 Tevet 5787".
std::string ReleaseHebrewDate(const ReleaseInfo& release);
// VersionText + "  -  " + the Hebrew date: the version line of the about box
// and of the home page.
std::string VersionLine(const ReleaseInfo& release);
// The earlier versions of the program, newest last (this one included).
std::vector<std::string> EarlierVersions();
// The versions box: "Vous avez actuellement la ..." line.
std::string CurrentVersionSentence(const ReleaseInfo& release);

}  // namespace almavor
