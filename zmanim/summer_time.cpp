#include "summer_time.h"

#include <charconv>
#include <vector>

#include "text_file.h"
#include "zmanim_state.h"

namespace almavor {
namespace fs = std::filesystem;
namespace {

std::vector<std::string> Fields(std::string_view line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = line.find('\t', start);
        fields.emplace_back(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return fields;
}

std::string Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t");
    return std::string(s.substr(first, last - first + 1));
}

int Number(std::string_view text) {
    int value = 0;
    const std::string t = Trim(text);
    std::from_chars(t.data(), t.data() + t.size(), value);
    return value;
}

bool ListedInEurope(const fs::path& folder, std::string_view country) {
    const auto path = FindFileNoCase(folder, "H_europe.txt");
    if (!path) return false;
    const auto lines = ReadTextLines(*path);
    if (!lines) return false;
    for (const std::string& line : *lines)
        if (Trim(line) == country) return true;
    return false;
}

}  // namespace

std::optional<double> LoadSummerTimeDates(SummerTimeDates& dates, const fs::path& folder,
                                          std::string_view mode, std::string_view country, int year) {
    dates = SummerTimeDates{};
    if (mode == kSummerModeWinter) return 0.0;
    if (mode == kSummerModeSummer) return 1.0;
    std::string name(country);
    if (ListedInEurope(folder, name)) name = "France";
    // The country comes from a places file or a user: only a plain name is
    // looked up, and only inside the program folder.
    if (!IsPlainFileName(name)) return 0.0;
    const auto path = FindFileNoCase(folder, "h_" + name + ".txt");
    if (!path) return 0.0;
    const auto lines = ReadTextLines(*path);
    if (!lines) return 0.0;
    int matched = 0;
    bool start = false, end = false;
    for (const std::string& line : *lines) {
        if (Trim(line).empty()) continue;
        const std::vector<std::string> f = Fields(line);
        if (f.size() < 6) continue;
        if (Number(f[4]) != year) continue;
        const std::string kind = Trim(f[5]).substr(0, 2);
        if (kind == "1" && !start) {
            start = true;
            dates.startMonth = Trim(f[1]);
            dates.startDay = Trim(f[2]);
            dates.startYear = Trim(f[4]);
            dates.startKind = kind;
            ++matched;
        } else if (kind == "0" && !end) {
            end = true;
            dates.endMonth = Trim(f[1]);
            dates.endDay = Trim(f[2]);
            dates.endYear = Trim(f[4]);
            dates.endKind = kind;
            ++matched;
        }
        if (matched == 2) return std::nullopt;
    }
    dates = SummerTimeDates{};
    return 0.0;
}

double SummerHoursOn(const SummerTimeDates& dates, int day, int month, double current) {
    if (dates.startDay == kNoSummerTable || dates.startDay == " " || dates.startDay.empty()) return current;
    const int date = month * 100 + day;
    const int start = Number(dates.startMonth) * 100 + Number(dates.startDay);
    const int end = Number(dates.endMonth) * 100 + Number(dates.endDay);
    const double winter = Number(dates.endKind);  // 0
    if (start <= end) {  // northern hemisphere: summer from start to the day before end
        return (date >= end || date < start) ? winter : 1.0;
    }
    // Southern hemisphere: winter from end to the day before start.
    return (date >= end && date < start) ? winter : 1.0;
}

double SummerHoursForDate(const fs::path& folder, std::string_view mode, std::string_view country, int day,
                          int month, int year) {
    SummerTimeDates dates;
    if (const auto hours = LoadSummerTimeDates(dates, folder, mode, country, year)) return *hours;
    return SummerHoursOn(dates, day, month, 1.0);
}

}  // namespace almavor
