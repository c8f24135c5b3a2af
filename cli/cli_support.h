// Pieces shared by the commands of `almavor`.
#pragma once

#include <charconv>
#include <functional>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "date_checks.h"

namespace almavor::cli {

// A bad input: one message for standard error, exit status 2.
struct InputError {
    std::string message;
};

// Row writer: tab-separated integers and texts, one line at a time.
class Row {
public:
    explicit Row(std::string& out) : out_(out) {}
    Row& operator<<(std::int64_t v) {
        Separate();
        char buffer[24];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
        out_.append(buffer, result.ptr);
        return *this;
    }
    Row& operator<<(std::string_view text) {
        Separate();
        out_.append(text);
        return *this;
    }
    ~Row() { out_ += '\n'; }

private:
    void Separate() {
        if (!first_) out_ += '\t';
        first_ = false;
    }
    std::string& out_;
    bool first_ = true;
};

// Output written in blocks: rows are gathered in a buffer that goes to the
// stream whenever it holds a block, so a long table never sits whole in
// memory. What is still in the buffer when a command fails is dropped.
class BlockOutput {
public:
    static constexpr std::size_t kBlock = 64 * 1024;

    explicit BlockOutput(std::ostream& out) : out_(out) { buffer_.reserve(kBlock + 4096); }
    BlockOutput(const BlockOutput&) = delete;
    BlockOutput& operator=(const BlockOutput&) = delete;

    // The buffer rows are written into; call Written() after each row.
    std::string& Buffer() { return buffer_; }
    void Written() {
        if (buffer_.size() >= kBlock) Flush();
    }
    void Append(std::string_view text) {
        buffer_.append(text);
        Written();
    }
    void Flush() {
        out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
        buffer_.clear();
    }
    void Drop() { buffer_.clear(); }

private:
    std::ostream& out_;
    std::string buffer_;
};

// A text from the command line or standard input, fit to be quoted in a
// message: at most 40 characters, and every byte that is not printable text
// (control characters, bytes that are not UTF-8) written as \xNN.
inline std::string Excerpt(std::string_view text) {
    constexpr std::size_t kMaxCharacters = 40;
    std::string out;
    std::size_t characters = 0, i = 0;
    const auto hex = [&](unsigned char c) {
        static constexpr char kDigits[] = "0123456789ABCDEF";
        out += "\\x";
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
    };
    while (i < text.size() && characters < kMaxCharacters) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;  // bytes of a well-formed UTF-8 character
        if (c >= 0x20 && c < 0x7F) length = 1;
        else if (c >= 0xC2 && c <= 0xDF) length = 2;
        else if (c >= 0xE0 && c <= 0xEF) length = 3;
        else if (c >= 0xF0 && c <= 0xF4) length = 4;
        bool ok = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; ok && k < length; ++k)
            ok = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        if (ok && length >= 3) {  // no overlong forms, surrogates or code points past U+10FFFF
            const auto c1 = static_cast<unsigned char>(text[i + 1]);
            if ((c == 0xE0 && c1 < 0xA0) || (c == 0xED && c1 >= 0xA0) || (c == 0xF0 && c1 < 0x90) ||
                (c == 0xF4 && c1 >= 0x90))
                ok = false;
        }
        if (ok && length == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0)
            ok = false;  // C1 control characters
        if (ok) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            hex(c);
            ++i;
        }
        ++characters;
    }
    if (i < text.size()) out += "…";
    return out;
}

inline bool ParseInteger(std::string_view text, std::int64_t& value) {
    if (text.empty() || text.size() > 12) return false;
    const char* first = text.data();
    const char* last = first + text.size();
    const auto result = std::from_chars(first, last, value);
    return result.ec == std::errc() && result.ptr == last;
}

struct Ymd {
    std::int64_t year = 0, month = 0, day = 0;
};

// "Y-M-D" with an optional minus sign before the year.
inline bool ParseYmd(std::string_view text, Ymd& out) {
    const std::size_t start = (!text.empty() && text[0] == '-') ? 1 : 0;
    const std::size_t dash1 = text.find('-', start);
    if (dash1 == std::string_view::npos) return false;
    const std::size_t dash2 = text.find('-', dash1 + 1);
    if (dash2 == std::string_view::npos) return false;
    const std::string_view m = text.substr(dash1 + 1, dash2 - dash1 - 1);
    const std::string_view d = text.substr(dash2 + 1);
    if (m.empty() || d.empty() || m[0] == '-' || m[0] == '+' || d[0] == '-' || d[0] == '+') return false;
    return ParseInteger(text.substr(0, dash1), out.year) && ParseInteger(m, out.month) &&
           ParseInteger(d, out.day);
}

// Runs `almavor zmanim` and `almavor day`; return the text for standard output.
std::string ZmanimCommand(const std::vector<std::string>& args);
std::string DayCommand(const std::vector<std::string>& args, const std::function<CivilDate()>& today);
// Runs `almavor table`: the lines of the zmanim window's time table.
std::string TableCommand(const std::vector<std::string>& args);
// Runs `almavor latitudes`: writes latitude.txt and says where.
std::string LatitudesCommand(const std::vector<std::string>& args);
// `almavor register` and `almavor anniversary` (family registers).
// Notices about the register's folder (a foreign journal) go to `err`.
std::string RegisterCommand(const std::vector<std::string>& args, const std::function<CivilDate()>& today,
                            std::ostream& err);
std::string AnniversaryCommand(const std::vector<std::string>& args, const std::function<CivilDate()>& today);
std::string AlmanacCommand(const std::vector<std::string>& args, const std::function<CivilDate()>& today);
std::string CalendarCommand(const std::vector<std::string>& args);
// An option holding a whole number between low and high; InputError otherwise.
int WholeNumber(const std::string& text, const char* option, std::int64_t low, std::int64_t high);
std::string AlmanacHelp();

}  // namespace almavor::cli
