// A reader of the glossary file glossair.dta for the tests of the shipped
// texts, by the rules of the glossary window: a line holding "@@" opens a
// chapter (its name runs to the next "@"), a line holding one "@" opens a
// paragraph (its name between the first two "@", its subtitle after the first
// tab), ";" starts a comment, "_" ends a body, any other line is body text.
#pragma once

#include <cstddef>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace almavor::testing_support {

struct GlossaryParagraph {
    std::string chapter, name, subtitle;
    std::vector<std::string> body;
    std::size_t line = 0;  // 1-based line of the paragraph line
};

struct GlossaryFile {
    std::vector<std::string> lines;  // without their line ends
    std::vector<std::string> chapters;
    std::vector<GlossaryParagraph> paragraphs;

    const GlossaryParagraph* Find(const std::string& name) const {
        for (const GlossaryParagraph& p : paragraphs)
            if (p.name == name) return &p;
        return nullptr;
    }
    // The body of a paragraph as one text, lines joined with blanks (a number
    // cut at the end of a line still reads whole).
    std::string Text(const std::string& name) const {
        const GlossaryParagraph* p = Find(name);
        if (!p) return {};
        std::string text;
        for (const std::string& line : p->body) {
            std::size_t start = line.find_first_not_of(' ');
            if (start == std::string::npos) continue;
            text += (text.empty() ? "" : " ") + line.substr(start);
        }
        return text;
    }
};

inline std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::vector<std::string> SplitCrLfLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

inline GlossaryFile ReadGlossary(const std::string& path) {
    GlossaryFile g;
    g.lines = SplitCrLfLines(ReadWholeFile(path));
    std::string chapter;
    GlossaryParagraph* open = nullptr;
    for (std::size_t i = 0; i < g.lines.size(); ++i) {
        const std::string& line = g.lines[i];
        if (line.rfind(";", 0) == 0) continue;
        if (const std::size_t at = line.find("@@"); at != std::string::npos) {
            const std::size_t end = line.find('@', at + 2);
            chapter = line.substr(at + 2, end == std::string::npos ? std::string::npos : end - at - 2);
            g.chapters.push_back(chapter);
            open = nullptr;
            continue;
        }
        if (const std::size_t at = line.find('@'); at != std::string::npos) {
            GlossaryParagraph p;
            p.chapter = chapter;
            const std::size_t end = line.find('@', at + 1);
            p.name = line.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
            if (const std::size_t tab = line.find('\t'); tab != std::string::npos) {
                p.subtitle = line.substr(line.find_first_not_of('\t', tab) == std::string::npos
                                             ? line.size()
                                             : line.find_first_not_of('\t', tab));
                if (p.subtitle.rfind("@", 0) == 0) p.subtitle.clear();
            }
            p.line = i + 1;
            g.paragraphs.push_back(p);
            open = &g.paragraphs.back();
            continue;
        }
        if (line.rfind("_", 0) == 0) {
            open = nullptr;
            continue;
        }
        if (open) open->body.push_back(line);
    }
    return g;
}

}  // namespace almavor::testing_support
