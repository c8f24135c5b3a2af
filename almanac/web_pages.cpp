// Web pages of the dated tables and the community calendar copies.
#include <fstream>

#include "almanac.h"
#include "almanac_common.h"
#include "civil_calendar.h"
#include "text_file.h"

namespace almavor {

namespace fs = std::filesystem;

namespace {

// Every page and template lives under programFolder/Dodaruru/ELEMENTS, so both the new page and
// the flat-named page are looked for there.
fs::path ElementsFolder(const fs::path& programFolder) { return programFolder / "Dodaruru" / "ELEMENTS"; }

// A template's lines, or nothing when it is missing.
std::vector<std::string> TemplateLines(const fs::path& folder, std::string_view name) {
    // An empty template name means the kind has no template, and the caller then builds a default
    // head or tail.
    if (name.empty()) return {};
    // A template that is found but cannot be read also gives an empty list, so it is treated the
    // same as a missing one.
    if (const auto file = FindFileNoCase(folder, name))
        if (auto lines = ReadTextLines(*file)) return std::move(*lines);
    return {};
}

// Lowercases each line before searching, so "<META CHARSET=...>" also counts and no second charset
// tag is added.
bool HasCharset(const std::vector<std::string>& lines) {
    for (const std::string& l : lines) {
        std::string lower = l;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (lower.find("charset") != std::string::npos) return true;
    }
    return false;
}

}  // namespace

// Returns nullopt when the kind has no web folder, when the page already exists or when writing
// fails; otherwise returns ELEMENTS/<webFolder>/<year>.htm.
std::optional<fs::path> WriteAlmanacWebPage(const fs::path& programFolder, AlmanacTableKind kind,
                                            const AlmanacPage& page) {
    const AlmanacKindInfo& k = KindInfo(kind);
    if (k.webFolder.empty()) return std::nullopt;
    const fs::path elements = ElementsFolder(programFolder);
    const std::string year = std::to_string(page.hebrewYear);
    const fs::path target = elements / std::string(k.webFolder) / (year + ".htm");
    std::error_code ec;
    // Both the subfolder name and the flat name ELEMENTS/<webFolder><year>.htm block the write;
    // with an error_code, a failed lookup counts as absent.
    if (fs::exists(target, ec) || fs::exists(elements / (std::string(k.webFolder) + year + ".htm"), ec))
        return std::nullopt;  // a page is never overwritten

    std::vector<std::string> head = TemplateLines(elements, k.webHead);
    std::vector<std::string> tail = TemplateLines(elements, k.webTail);
    // The year begins in the autumn: 5785 runs from 2024 to 2025 (as on the
    // feast pages).
    const std::string heading = "de l'année juive " + year + "<BR>Années civiles " +
                                std::to_string(HistoricalYear(page.hebrewYear - 3761)) + "/" +
                                std::to_string(HistoricalYear(page.hebrewYear - 3760));
    // With no head template, a minimal UTF-8 page is built whose h2 holds the marker and then the
    // heading.
    if (head.empty()) {
        head = {"<!DOCTYPE html>", "<html>", "<head>", "<meta charset=\"utf-8\">",
                "<title>" + HtmlEscape(std::string(k.title)) + " " + year + "</title>", "</head>", "<body>",
                "<h2>" + std::string(k.webMarker), heading + "</h2>"};
    } else {
        // The line after the first line holding webMarker is replaced by the heading; i + 1 < size
        // keeps a marker on the last line from indexing past the end, and with no marker the
        // template is kept as it is.
        for (std::size_t i = 0; i + 1 < head.size(); ++i)
            if (head[i].find(k.webMarker) != std::string::npos) {
                head[i + 1] = heading;
                break;
            }
        if (!HasCharset(head)) {
            bool placed = false;
            for (std::size_t i = 0; i < head.size() && !placed; ++i) {
                // Only exact "<head>" or "<HEAD>" is matched; the meta tag goes right after it (6
                // characters), otherwise it becomes the first line.
                const std::size_t at = head[i].find("<head>") != std::string::npos ? head[i].find("<head>")
                                                                                     : head[i].find("<HEAD>");
                if (at != std::string::npos) {
                    head[i].insert(at + 6, "<meta charset=\"utf-8\">");
                    placed = true;
                }
            }
            if (!placed) head.insert(head.begin(), "<meta charset=\"utf-8\">");
        }
    }
    if (tail.empty()) tail = {"</body>", "</html>"};
    // The page lines are escaped and wrapped in <pre> so their fixed-width columns stay aligned
    // between head and tail.
    std::vector<std::string> out = std::move(head);
    out.push_back("<pre>");
    for (const std::string& l : page.lines) out.push_back(HtmlEscape(l));
    out.push_back("</pre>");
    out.insert(out.end(), tail.begin(), tail.end());
    if (!WriteTextLines(target, out)) return std::nullopt;
    return target;
}

// Skipped or failed pages are left out, so the list can be shorter than table.pages.
std::vector<fs::path> WriteAlmanacWebPages(const fs::path& programFolder, AlmanacTableKind kind,
                                           const AlmanacTable& table) {
    std::vector<fs::path> written;
    for (const AlmanacPage& page : table.pages)
        if (auto p = WriteAlmanacWebPage(programFolder, kind, page)) written.push_back(*p);
    return written;
}

// Only Moladot and BirkatHalevana have a file name; for example, Moladot 5785 goes to
// fetes_ledra/b_molad_ledra_5785, with no extension and no existence check.
std::optional<fs::path> WriteCommunityFile(const fs::path& programFolder, AlmanacTableKind kind,
                                           std::int32_t hebrewYear, const std::vector<std::string>& lines) {
    std::string name;
    if (kind == AlmanacTableKind::Moladot) name = "b_molad_ledra_";
    else if (kind == AlmanacTableKind::BirkatHalevana) name = "b_levana_ledra_";
    else return std::nullopt;
    const fs::path target = programFolder / "fetes_ledra" / (name + std::to_string(hebrewYear));
    if (!WriteTextLines(target, lines)) return std::nullopt;
    return target;
}

std::vector<fs::path> WriteAlmanacOutputs(const fs::path& programFolder, AlmanacTableKind kind,
                                          const AlmanacOptions& options, const AlmanacTable& table) {
    std::vector<fs::path> written;
    // A table that was not computed writes nothing in either mode.
    if (!table.computed) return written;
    if (options.webMode) written = WriteAlmanacWebPages(programFolder, kind, table);
    // Moladot copies depend only on communityFiles, while Birkat Halevana copies also need
    // israelLevana to be off; web paths come first in the result.
    const bool community = options.communityFiles &&
                           (kind == AlmanacTableKind::Moladot ||
                            (kind == AlmanacTableKind::BirkatHalevana && !options.israelLevana));
    if (community)
        for (const AlmanacPage& page : table.pages)
            if (auto p = WriteCommunityFile(programFolder, kind, page.hebrewYear, page.lines)) written.push_back(*p);
    return written;
}

}  // namespace almavor
