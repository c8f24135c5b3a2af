// The glossary file glossair.dta: the terms of the calendar, grouped in
// chapters. One record a line:
//   "@@Chapter@"            a chapter line (it contains "@@"): the name runs
//                           from after "@@" to the next "@";
//   "@Name@<tab>Subtitle"   a paragraph line (it contains "@" but not "@@"):
//                           the name lies between the first two "@", the
//                           subtitle is the text after the first tab, leading
//                           tabs removed (empty when it starts with "@");
//   ";..."                  a comment, never shown;
//   "_..."                  the end of a paragraph's body;
//   anything else           a body line of the current paragraph.
// A paragraph belongs to the chapter above it; its body is the run of lines
// after it up to the next line that begins with "@" or "_" (comments
// skipped). A chapter named twice is listed once, its paragraphs gathered.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace almavor {

inline constexpr const char* kGlossaryFile = "glossair.dta";

struct GlossaryParagraph {
    std::string name;
    std::string subtitle;
    std::vector<std::string> body;
};

struct GlossaryChapter {
    std::string name;
    std::vector<GlossaryParagraph> paragraphs;
};

struct Glossary {
    std::vector<GlossaryChapter> chapters;  // in file order, each name once
};

Glossary ParseGlossary(const std::vector<std::string>& lines);

// The chapter of that name, or nullptr.
const GlossaryChapter* FindChapter(const Glossary& glossary, std::string_view name);

// "Imprimer la page": four blank lines, the paragraph name after four blanks,
// a blank line, then the lines of the text area from the second on (the first
// is the blank line above the body), each after eight blanks.
std::vector<std::string> GlossaryPrintLines(std::string_view paragraphName,
                                            const std::vector<std::string>& areaLines);

}  // namespace almavor
