/*
 * Reads and writes the program's text files. Bytes that are valid UTF-8 are kept; any others are
 * decoded from Windows-1252. Text is split into lines and written back whole through the atomic
 * writer. Utf8ToCp1252 and Cp1252ToUtf8 share one table for the bytes 0x80 to 0x9F, so each maps
 * the other's results back. File names are looked up without regard to case and checked as single
 * components.
 */
#include "text_file.h"

#include "atomic_file.h"
#include "windows_1252.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <system_error>

namespace almavor {
namespace fs = std::filesystem;

bool IsValidUtf8(std::string_view s) noexcept {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t extra;
        std::uint32_t cp;
        if (c < 0x80) { ++i; continue; }
        // Lead bytes 0xC0, 0xC1 and 0xF5 and above are refused here; overlong, surrogate and
        // out-of-range values of the longer forms are refused after decoding.
        if (c >= 0xC2 && c <= 0xDF) { extra = 1; cp = c & 0x1F; }
        else if (c >= 0xE0 && c <= 0xEF) { extra = 2; cp = c & 0x0F; }
        else if (c >= 0xF0 && c <= 0xF4) { extra = 3; cp = c & 0x07; }
        else return false;
        // The sequence needs extra more bytes after i, so i + extra must still fall inside the
        // text.
        if (i + extra >= s.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if ((extra == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
            (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false;
        i += extra + 1;
    }
    return true;
}

namespace {
// Code points of 0x80..0x9F in Windows-1252 (0 where the byte is unassigned).
constexpr std::uint16_t kHigh[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
}  // namespace

std::optional<std::string> Utf8ToCp1252(std::string_view text, std::string* offender) {
    if (!IsValidUtf8(text)) return std::nullopt;
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The text has been validated, so the lead byte alone gives the sequence length.
        const std::size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        std::uint32_t cp = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
        for (std::size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        int byte = -1;
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) byte = static_cast<int>(cp);
        // Cp1252ToUtf8 decodes a byte the table leaves at 0 as its own code point, so that code
        // point encodes back to the same byte.
        if (cp >= 0x80 && cp <= 0x9F && kHigh[cp - 0x80] == 0) byte = static_cast<int>(cp);  // read back as is
        // Searches the 32 table entries for the code points that lie beyond Latin-1.
        for (int k = 0; byte < 0 && k < 32; ++k)
            if (kHigh[k] == cp) byte = 0x80 + k;
        if (byte < 0) {
            if (offender) *offender = std::string(text.substr(i, n));
            return std::nullopt;
        }
        out += static_cast<char>(byte);
        i += n;
    }
    return out;
}

std::string Cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        std::uint32_t cp = c;
        // Every other byte is its own code point; all the table's values are below 0x10000, so
        // three UTF-8 bytes are always enough.
        if (c >= 0x80 && c <= 0x9F) cp = kHigh[c - 0x80] ? kHigh[c - 0x80] : c;
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::optional<fs::path> FindFileNoCase(const fs::path& folder, std::string_view name) {
    std::error_code ec;
    const fs::path exact = folder / fs::path(std::string(name));
    // The exact name wins without reading the folder. The scan lowers names byte by byte and takes
    // the first matching regular file the iterator gives.
    if (fs::is_regular_file(exact, ec)) return exact;
    const std::string wanted = Lower(name);
    // A folder that cannot be opened or read sets ec and ends the loop, which then returns
    // nothing.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (Lower(it->path().filename().string()) == wanted && it->is_regular_file(ec)) return it->path();
    }
    return std::nullopt;
}

std::optional<std::string> ReadTextFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    // The byte order mark is dropped before the check. Bytes that are not valid UTF-8 decode as
    // Windows-1252, which never fails, so nothing is returned only for a file that cannot be
    // opened or read.
    if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
    if (IsValidUtf8(bytes)) return bytes;
    return Cp1252ToUtf8(bytes);
}

std::optional<std::vector<std::string>> ReadTextLines(const fs::path& path) {
    const auto text = ReadTextFile(path);
    if (!text) return std::nullopt;
    std::vector<std::string> lines;
    std::size_t start = 0;
    // A final newline adds no empty last line, and an empty file gives no lines. Two newlines in a
    // row give an empty line between them.
    while (start < text->size()) {
        std::size_t end = text->find('\n', start);
        if (end == std::string::npos) end = text->size();
        std::string line = text->substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

bool WriteTextLines(const fs::path& path, const std::vector<std::string>& lines, bool crlf) {
    std::string bytes;
    // The last line gets a line end too; an empty list writes an empty file.
    for (const std::string& line : lines) {
        bytes += line;
        bytes += crlf ? "\r\n" : "\n";
    }
    return WriteFileAtomically(path, bytes);
}

bool IsPlainFileName(std::string_view name) noexcept {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 32 || u == 127 || c == '/' || c == '\\' || c == ':') return false;
    }
    // Any ".." inside the name is refused as well, so "a..b" fails.
    return name.find("..") == std::string_view::npos;
}

}  // namespace almavor
