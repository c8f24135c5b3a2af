// Pieces shared by the commands of `almavor`.
#pragma once

#include <charconv>
#include <functional>
#include <cstdint>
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

}  // namespace almavor::cli
