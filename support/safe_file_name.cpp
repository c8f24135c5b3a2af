#include "safe_file_name.h"

#include <system_error>

#include "text_pad.h"

namespace almavor {
namespace {

constexpr std::size_t kMaxNameLength = 80;

// The code point of the UTF-8 sequence at text[i], and its length; a byte
// that starts no valid sequence gives 0 and a length of 1.
char32_t DecodeAt(std::string_view text, std::size_t i, std::size_t& length) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b = byte(i);
    length = 1;
    if (b < 0x80) return b;
    std::size_t n = 0;
    char32_t c = 0;
    if ((b & 0xE0) == 0xC0) {
        n = 2;
        c = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        n = 3;
        c = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
        n = 4;
        c = b & 0x07;
    } else {
        return 0;
    }
    if (i + n > text.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    length = n;
    return c;
}

bool IsKeptLetter(char32_t c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    if (c == ' ' || c == '-' || c == '_' || c == '\'' || c == '.') return true;
    // Latin letters with accents (not the signs x and ÷), Greek, Cyrillic, Hebrew.
    if (c >= 0xC0 && c <= 0x24F) return c != 0xD7 && c != 0xF7;
    if (c >= 0x370 && c <= 0x3FF) return c != 0x37E && c != 0x387;
    if (c >= 0x400 && c <= 0x4FF) return true;
    if (c >= 0x5D0 && c <= 0x5EA) return true;
    return false;
}

}  // namespace

std::string SafeFileName(std::string_view text) {
    std::string kept;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 1;
        const char32_t c = DecodeAt(text, i, length);
        if (c != 0 && IsKeptLetter(c)) kept.append(text.substr(i, length));
        i += length;
    }
    // Dots and blanks in front, mixed in any order (". .cache"), all go.
    const std::size_t start = kept.find_first_not_of(". ");
    std::string name = start == std::string::npos ? std::string() : kept.substr(start);
    name = TrimBlanks(Utf8Copy(name, 1, kMaxNameLength));
    return name.empty() ? "_" : name;
}

std::filesystem::path FreeFileName(const std::filesystem::path& folder, std::string_view stem,
                                   std::string_view extension) {
    std::error_code ec;
    std::filesystem::path candidate = folder / (std::string(stem) + std::string(extension));
    for (int n = 2; std::filesystem::exists(candidate, ec) && n < 100000; ++n)
        candidate = folder / (std::string(stem) + "_" + std::to_string(n) + std::string(extension));
    return candidate;
}

}  // namespace almavor
