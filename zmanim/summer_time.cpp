#include "summer_time.h"

#include <charconv>
#include <vector>

#include "text_file.h"
#include "text_pad.h"
#include "zmanim_state.h"

namespace almavor {
namespace fs = std::filesystem;
namespace {

int Number(std::string_view text) {
    int value = 0;
    const std::string t = TrimBlanks(text);
    std::from_chars(t.data(), t.data() + t.size(), value);
    return value;
}

bool ListedInEurope(const fs::path& folder, std::string_view country) {
    const auto path = FindFileNoCase(folder, "H_europe.txt");
    if (!path) return false;
    const auto lines = ReadTextLines(*path);
    if (!lines) return false;
    for (const std::string& line : *lines)
        if (TrimBlanks(line) == country) return true;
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
        if (TrimBlanks(line).empty()) continue;
        const std::vector<std::string> f = SplitFields(line, '\t');
        if (f.size() < 6) continue;
        if (Number(f[4]) != year) continue;
        const std::string kind = TrimBlanks(f[5]).substr(0, 2);
        if (kind == "1" && !start) {
            start = true;
            dates.startMonth = TrimBlanks(f[1]);
            dates.startDay = TrimBlanks(f[2]);
            dates.startYear = TrimBlanks(f[4]);
            dates.startKind = kind;
            ++matched;
        } else if (kind == "0" && !end) {
            end = true;
            dates.endMonth = TrimBlanks(f[1]);
            dates.endDay = TrimBlanks(f[2]);
            dates.endYear = TrimBlanks(f[4]);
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

int SummerTimeChangeOn(const fs::path& folder, std::string_view mode, std::string_view country, int day,
                       int month, int year) {
    SummerTimeDates dates;
    if (LoadSummerTimeDates(dates, folder, mode, country, year)) return 0;  // no change this year
    const auto is = [&](const std::string& monthText, const std::string& dayText) {
        int m = 0, d = 0;
        const std::string mt = TrimBlanks(monthText), dt = TrimBlanks(dayText);
        const auto rm = std::from_chars(mt.data(), mt.data() + mt.size(), m);
        const auto rd = std::from_chars(dt.data(), dt.data() + dt.size(), d);
        return rm.ec == std::errc{} && rd.ec == std::errc{} && m == month && d == day;
    };
    if (is(dates.startMonth, dates.startDay)) return 1;
    if (is(dates.endMonth, dates.endDay)) return -1;
    return 0;
}

}  // namespace almavor
