#include "hebrew_letters.h"

namespace almavor {
namespace {

// The Hebrew letter of a key, or nullptr when the key is not a letter.
const char* LetterOf(char key) {
    switch (key) {
        case 'a': return "א"; case 'b': return "ב"; case 'g': return "ג"; case 'd': return "ד";
        case 'h': return "ה"; case 'w': return "ו"; case 'z': return "ז"; case 'j': return "ח";
        case 'f': return "ט"; case 'y': return "י"; case 'k': return "כ"; case 'l': return "ל";
        case 'm': return "מ"; case 'n': return "נ"; case 's': return "ס"; case 'u': return "ע";
        case 'p': return "פ"; case 'x': return "צ"; case 'q': return "ק"; case 'r': return "ר";
        case 'c': return "ש"; case 't': return "ת"; case '\\': return "ם"; case ']': return "ך";
        case '}': return "ן";
        default: return nullptr;
    }
}

}  // namespace

std::string LatinKeyedToHebrew(std::string_view keyed) {
    std::string out;
    out.reserve(keyed.size() * 2);
    for (auto it = keyed.rbegin(); it != keyed.rend(); ++it) {
        if (const char* letter = LetterOf(*it)) out += letter;
        else out += *it;
    }
    return out;
}

}  // namespace almavor
