/*
 * Builds the texts the documents windows show, save and print, without touching a window. Rubric
 * lines become topic entries, file lines become text area content with a two-blank margin and back
 * again, and area lines become print lines. Raw byte reads let the texts window tell the shipped
 * copy of a file from an edited one, and keep a file's line ends when it is written back. Release
 * numbers and their civil and Hebrew dates become the version strings of the about and versions
 * boxes.
 */
#include "document_texts.h"

#include <fstream>
#include <optional>
#include <iterator>

#include "calendar_state.h"
#include "engine_tables.h"
#include "hebrew_calendar.h"
#include "release_info.h"
#include "text_file.h"
#include "text_pad.h"

namespace almavor {

namespace fs = std::filesystem;

// Each line is split at its first tab: the name is everything before it, the file everything
// after. The file is trimmed of tabs and blanks at the front and also of CR at the back, so CR LF
// files parse the same. Example: "Fêtes\t\t fetes.txt\r" gives name "Fêtes" and file "fetes.txt".
std::vector<HelpEntry> ParseRubricIndex(const std::vector<std::string>& lines) {
    std::vector<HelpEntry> entries;
    for (const std::string& line : lines) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        std::string file = line.substr(tab + 1);
        while (!file.empty() && (file.front() == '\t' || file.front() == ' ')) file.erase(0, 1);
        while (!file.empty() && (file.back() == ' ' || file.back() == '\t' || file.back() == '\r')) file.pop_back();
        // Only names IsPlainFileName accepts and that do not begin with '.' are kept. Other lines
        // are dropped silently, so the combo can hold fewer topics than the file has lines.
        if (!IsPlainFileName(file) || file.front() == '.') continue;
        entries.push_back({line.substr(0, tab), file});
    }
    return entries;
}

const std::vector<HelpEntry>& PublicationEntries() {
    static const std::vector<HelpEntry> entries{{"Premier ouvrage", "ouvrage1.txt"},
                                                {"Second ouvrage", "ouvrage2.txt"}};
    return entries;
}

std::string HelpAreaText(const std::vector<std::string>& fileLines) {
    std::string text;
    for (std::size_t i = 0; i < fileLines.size(); ++i) {
        // No separator comes before the first line, so n lines give n-1 newlines and an empty
        // vector gives an empty string.
        if (i) text += '\n';
        text += "  " + fileLines[i];
    }
    return text;
}

std::vector<std::string> HelpFileLines(std::string_view areaText) {
    std::vector<std::string> lines;
    // An empty area gives no lines at all, not one empty line, so a cleared area maps back to an
    // empty line list.
    if (areaText.empty()) return lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = areaText.find('\n', start);
        std::string_view line = areaText.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // At most two leading blanks come off, matching the margin HelpAreaText added. A line
        // whose blanks the user deleted loses only what is left, and a third blank of the file's
        // own stays: "   x" becomes " x".
        for (int i = 0; i < 2 && !line.empty() && line.front() == ' '; ++i) line.remove_prefix(1);
        lines.emplace_back(line);
        if (end == std::string_view::npos) break;
        // A trailing "\n" gives a final empty line, so "  a\n" maps to {"a", ""}.
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> HelpPrintLines(const std::vector<std::string>& areaLines) {
    // Four empty strings come first as the top margin. The area lines already carry the two
    // display blanks, so a file line prints after six.
    std::vector<std::string> out(4);
    for (const std::string& line : areaLines) out.push_back("    " + line);
    return out;
}

std::vector<std::string> HelpNoEntryLines() { return {" ", "     Choisissez une rubrique à imprimer"}; }

namespace {

// Binary mode leaves CR bytes untouched; both the exact comparison and the CR LF test below depend
// on that.
std::optional<std::string> RawBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

bool IsShippedText(const fs::path& file, const fs::path& shippedFolder) {
    // No shipped folder, no copy of that name in it, or either file unreadable all count as not
    // shipped.
    if (shippedFolder.empty()) return false;
    const auto shipped = FindFileNoCase(shippedFolder, file.filename().string());
    if (!shipped) return false;
    const auto ours = RawBytes(file);
    const auto theirs = RawBytes(*shipped);
    return ours && theirs && *ours == *theirs;
}

bool UsesCrLf(const fs::path& file) {
    const auto bytes = RawBytes(file);
    // An unreadable file, like one without any LF, is taken as CR LF.
    if (!bytes) return true;
    const std::size_t lf = bytes->find('\n');
    // Only the first LF is checked: "a\r\nb\n" counts as CR LF and "a\nb\r\n" does not. An LF at
    // byte 0 counts as LF.
    return lf == std::string::npos || (lf > 0 && (*bytes)[lf - 1] == '\r');
}

ReleaseInfo CurrentRelease() {
    return {kReleaseMajor, kReleaseMinor, kReleaseYear, kReleaseMonth, kReleaseDay};
}

namespace {

// "décembre": the month names of dates written in a sentence.
std::string LowerMonthName(int month) {
    // Only an ASCII capital is lowered; a name starting with an accented or lowercase letter is
    // returned unchanged.
    std::string name(civilMonthNames.at(static_cast<std::size_t>(month)));
    if (!name.empty() && name[0] >= 'A' && name[0] <= 'Z') name[0] = static_cast<char>(name[0] - 'A' + 'a');
    return name;
}

}  // namespace

std::string VersionText(const ReleaseInfo& r) {
    return "Version " + std::to_string(r.major) + "." + std::to_string(r.minor) + " - du " + std::to_string(r.day) +
           " " + LowerMonthName(r.month) + " " + std::to_string(r.year);
}

std::string ReleaseHebrewDate(const ReleaseInfo& r) {
    CalendarState st;
    // CivilToHebrew fills the Hebrew day, month and year of st. The month name is trimmed at its
    // end before it is joined.
    CivilToHebrew(st, r.year, r.month, r.day);
    return std::to_string(st.hebrewDay) + " " + TrimEnd(st.hebrewMonthNames.at(static_cast<std::size_t>(st.hebrewMonth))) +
           " " + std::to_string(st.hebrewYear);
}

std::string VersionLine(const ReleaseInfo& r) { return VersionText(r) + "  -  " + ReleaseHebrewDate(r); }

std::vector<std::string> EarlierVersions() {
    // This is the first release: the list starts with it.
    return {VersionText(CurrentRelease())};
}

std::string CurrentVersionSentence(const ReleaseInfo& r) {
    return "Vous avez actuellement la " + VersionText(r) + " - " + ReleaseHebrewDate(r) + " - du " + kProductName + ".";
}

std::string MissingAddressMessage(std::string_view key, const std::filesystem::path& configFile) {
    struct Address {
        std::string_view key, what;
    };
    static constexpr Address kAddresses[] = {{kSiteKey, "du site du programme"},
                                             {kDownloadPageKey, "de la page de téléchargement"},
                                             {kVideoKey, "du cours vidéo"},
                                             {kContactAddressKey, "de contact"}};
    // A key not in the table leaves the description empty, but the key itself still appears in the
    // instruction. The lines of the message are separated by "\r".
    std::string_view what = "";
    for (const Address& a : kAddresses)
        if (a.key == key) what = a.what;
    return "L'adresse " + std::string(what) + " n'est pas encore renseignée.\r" +
           "Pour la renseigner, complétez dans le fichier\r" + configFile.string() + "\rla ligne " +
           std::string(key) + " : le mot " + std::string(key) + ", un blanc, puis l'adresse.";
}

}  // namespace almavor
