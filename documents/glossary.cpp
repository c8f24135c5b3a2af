/*
 * Turns the lines of glossair.dta into chapters of paragraphs and lays out a paragraph for
 * printing. ParseGlossary scans the lines once. It switches the current chapter at each chapter
 * line and gathers each paragraph's body by reading ahead from its head line. ChapterName and
 * ParagraphHead cut names out of a single line. FindChapter and GlossaryPrintLines work on the
 * parsed result and on what TFGlos2 shows.
 */
#include "glossary.h"

#include <algorithm>

namespace almavor {

namespace {

bool StartsWith(std::string_view s, char c) { return !s.empty() && s.front() == c; }

std::string ChapterName(std::string_view line) {
    // This is only called on lines holding "@@", so find cannot fail here. Without a closing '@',
    // the name runs to the end of the line.
    const std::size_t start = line.find("@@") + 2;
    const std::size_t end = line.find('@', start);
    return std::string(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

GlossaryParagraph ParagraphHead(std::string_view line) {
    GlossaryParagraph p;
    const std::size_t first = line.find('@');
    const std::size_t second = line.find('@', first + 1);
    p.name = std::string(
        line.substr(first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1));
    // Without a tab the subtitle stays empty.
    const std::size_t tab = line.find('\t');
    if (tab != std::string_view::npos) {
        std::string_view rest = line.substr(tab + 1);
        while (StartsWith(rest, '\t')) rest.remove_prefix(1);
        if (!StartsWith(rest, '@')) p.subtitle = std::string(rest);
    }
    return p;
}

}  // namespace

Glossary ParseGlossary(const std::vector<std::string>& lines) {
    Glossary g;
    GlossaryChapter* chapter = nullptr;  // paragraphs before any chapter belong to none
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // Comment and end lines are skipped before the chapter test, so ";@@X@" never opens a
        // chapter.
        if (StartsWith(line, ';') || StartsWith(line, '_')) continue;
        // This test comes before the single '@' test, since a chapter line contains '@' as well.
        if (line.find("@@") != std::string::npos) {
            const std::string name = ChapterName(line);
            auto it = std::find_if(g.chapters.begin(), g.chapters.end(),
                                   [&](const GlossaryChapter& c) { return c.name == name; });
            if (it == g.chapters.end()) {
                g.chapters.push_back({name, {}});
                // The pointer is taken again after each push_back, so it never points into storage
                // freed when chapters reallocates.
                chapter = &g.chapters.back();
            } else {
                chapter = &*it;
            }
            continue;
        }
        if (line.find('@') == std::string::npos || chapter == nullptr) continue;
        GlossaryParagraph p = ParagraphHead(line);
        // The body is read ahead from here. A '_' line ends it, and the outer loop then skips that
        // line.
        for (std::size_t j = i + 1; j < lines.size(); ++j) {
            const std::string& body = lines[j];
            if (StartsWith(body, '@') || StartsWith(body, '_')) break;
            if (StartsWith(body, ';')) continue;
            p.body.push_back(body);
        }
        chapter->paragraphs.push_back(std::move(p));
    }
    return g;
}

const GlossaryChapter* FindChapter(const Glossary& glossary, std::string_view name) {
    for (const GlossaryChapter& c : glossary.chapters)
        if (c.name == name) return &c;
    return nullptr;
}

std::vector<std::string> GlossaryPrintLines(std::string_view paragraphName,
                                            const std::vector<std::string>& areaLines) {
    std::vector<std::string> out(4);
    out.push_back("    " + std::string(paragraphName));
    out.emplace_back();
    // Starts at index 1 to drop the blank first line that ShowParagraph puts above the body. An
    // area of one line prints only the name.
    for (std::size_t i = 1; i < areaLines.size(); ++i) out.push_back("        " + areaLines[i]);
    return out;
}

}  // namespace almavor
