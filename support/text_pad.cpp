/*
 * Counts and cuts UTF-8 text by characters, where a character is any byte that is not a
 * continuation byte. ByteOffset turns a character count into a byte offset, and Utf8Copy,
 * Utf8Delete and Utf8Insert cut at that offset. PadTo serves the three padding helpers, which
 * differ only in fill character, side and width limit.
 */
#include "text_pad.h"

#include <algorithm>

namespace almavor {
namespace {

constexpr bool IsContinuation(unsigned char c) noexcept { return (c & 0xC0) == 0x80; }

// Byte offset of character position index (0-based); text.size() when past the end.
std::size_t ByteOffset(std::string_view text, std::int64_t index) noexcept {
    std::size_t i = 0;
    while (index > 0 && i < text.size()) {
        ++i;
        while (i < text.size() && IsContinuation(static_cast<unsigned char>(text[i]))) ++i;
        --index;
    }
    return i;
}

std::string PadTo(std::string_view text, int width, int maxWidth, char fill, bool left) {
    // Width is clamped to 0..maxWidth, and a text already that long is returned whole.
    // PadIntLeft(42, 5) gives three blanks then "42", and a width of 20 is treated as 10.
    const std::size_t target = static_cast<std::size_t>(std::clamp(width, 0, maxWidth));
    const std::size_t length = Utf8Length(text);
    std::string out;
    if (length >= target) return std::string(text);
    out.reserve(text.size() + (target - length));
    if (left) out.append(target - length, fill);
    out.append(text);
    if (!left) out.append(target - length, fill);
    return out;
}

}  // namespace

std::size_t Utf8Length(std::string_view text) noexcept {
    std::size_t n = 0;
    for (char c : text) n += IsContinuation(static_cast<unsigned char>(c)) ? 0 : 1;
    return n;
}

std::string Utf8Copy(std::string_view text, std::int64_t pos, std::int64_t count) {
    if (count <= 0) return {};
    if (pos < 1) pos = 1;
    const std::size_t from = ByteOffset(text, pos - 1);
    // The count runs from the start offset, so a count past the end stops at the end:
    // Utf8Copy("été", 2, 5) gives "té".
    const std::size_t to = from + ByteOffset(text.substr(from), count);
    return std::string(text.substr(from, to - from));
}

std::string Utf8Delete(std::string_view text, std::int64_t pos, std::int64_t count) {
    // A position below 1 deletes nothing, whereas Utf8Copy starts such a copy at position 1.
    if (count <= 0 || pos < 1) return std::string(text);
    const std::size_t from = ByteOffset(text, pos - 1);
    const std::size_t to = from + ByteOffset(text.substr(from), count);
    std::string out(text.substr(0, from));
    out.append(text.substr(to));
    return out;
}

std::string Utf8Insert(std::string_view text, std::string_view piece, std::int64_t pos) {
    const std::size_t at = ByteOffset(text, std::max<std::int64_t>(pos, 1) - 1);
    std::string out(text.substr(0, at));
    out.append(piece);
    out.append(text.substr(at));
    return out;
}

std::vector<std::string> SplitFields(std::string_view line, char separator) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = line.find(separator, start);
        // Each separator starts a new field, so "a,,b" gives a, an empty field and b, and a
        // trailing separator adds an empty last field.
        fields.emplace_back(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return fields;
}

std::string SingleBlanks(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\t') c = ' ';
        // A blank is dropped at the start or after another blank, so at most one trailing blank
        // can remain; the next step removes it.
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::string TrimBlanks(std::string_view s, std::string_view set) {
    const auto first = s.find_first_not_of(set);
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(set);
    return std::string(s.substr(first, last - first + 1));
}

std::string TrimEnd(std::string_view s, std::string_view set) {
    const auto last = s.find_last_not_of(set);
    return last == std::string_view::npos ? std::string() : std::string(s.substr(0, last + 1));
}

std::string PadIntLeft(std::int64_t value, int width) {
    return PadTo(std::to_string(value), width, 10, ' ', true);
}

std::string PadRight(std::string_view text, int width) { return PadTo(text, width, 80, ' ', false); }

std::string ZeroPadLeft(std::string_view text, int width) { return PadTo(text, width, 80, '0', true); }

}  // namespace almavor
