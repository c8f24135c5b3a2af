#include "hebrew_letters.h"

#include <algorithm>
#include <vector>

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

constexpr char kKeys[] = "abgdhwzjfy]kl\\m}nsuppxxqrct";  // U+05D0 .. U+05EA, finals included
static_assert(sizeof kKeys == 0x5EA - 0x5D0 + 2);

// The key of a Hebrew letter (U+05D0..U+05EA), 0 for any other code point.
char KeyOf(char32_t c) {
    if (c < 0x5D0 || c > 0x5EA) return 0;
    return kKeys[c - 0x5D0];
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

std::string HebrewToLatinKeyed(std::string_view hebrew) {
    // Split into code points (UTF-8 sequences kept whole), keys for letters.
    std::vector<std::string> pieces;
    bool any = false;
    for (std::size_t i = 0; i < hebrew.size();) {
        const auto b = static_cast<unsigned char>(hebrew[i]);
        const std::size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
        const std::string_view piece = hebrew.substr(i, std::min(n, hebrew.size() - i));
        char32_t c = 0;
        if (piece.size() == 2 && n == 2)
            c = (static_cast<char32_t>(b & 0x1F) << 6) | (static_cast<unsigned char>(piece[1]) & 0x3F);
        if (const char key = KeyOf(c)) {
            pieces.emplace_back(1, key);
            any = true;
        } else {
            pieces.emplace_back(piece);
        }
        i += piece.size();
    }
    if (!any) return std::string(hebrew);
    std::string out;
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) out += *it;
    return out;
}

}  // namespace almavor
