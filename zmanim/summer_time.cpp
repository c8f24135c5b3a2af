/*
 * Works out the summer-time hours in force for a country on a date, and the days the clock
 * changes, from tab-separated tables named "h_<country>.txt" in the program folder. A country
 * listed in H_europe.txt uses France's table. LoadSummerTimeDates picks the year's start and end
 * lines of a table into SummerTimeDates. SummerHoursOn then places a date against those two dates.
 * SummerHoursForDate and SummerTimeChangeOn chain the two steps for one date. The winter and
 * summer modes skip the tables and give fixed hours of 0 and 1.
 */
#include "summer_time.h"

#include <charconv>
#include <vector>

#include "text_file.h"
#include "places.h"
#include "text_pad.h"
#include "zmanim_state.h"

namespace almavor {
namespace fs = std::filesystem;
namespace {

// Reads the leading whole number of the trimmed text without checking the rest: "2024x" gives
// 2024, and an empty or unreadable text gives 0.
int Number(std::string_view text) {
    int value = 0;
    const std::string t = TrimBlanks(text);
    std::from_chars(t.data(), t.data() + t.size(), value);
    return value;
}

// A whole number inside its range; nothing otherwise (also on overflow).
std::optional<int> Bounded(std::string_view text, int low, int high) {
    const std::string t = TrimBlanks(text);
    int value = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), value);
    if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

// The country, trimmed and folded, must equal a trimmed, folded line of H_europe.txt, which is
// found in any letter case; a missing or unreadable list means false.
bool ListedInEurope(const fs::path& folder, std::string_view country) {
    const auto path = FindFileNoCase(folder, "H_europe.txt");
    if (!path) return false;
    const auto lines = ReadTextLines(*path);
    if (!lines) return false;
    const std::string wanted = FoldName(TrimBlanks(country));
    for (const std::string& line : *lines)
        if (FoldName(TrimBlanks(line)) == wanted) return true;
    return false;
}

// The table of a country: the exact name first, then any "h_*.txt" whose
// country folds to the same name.
std::optional<fs::path> FindCountryTable(const fs::path& folder, const std::string& country) {
    if (auto exact = FindFileNoCase(folder, "h_" + country + ".txt")) return exact;
    const std::string wanted = FoldName(country);
    std::error_code ec;
    // An error while listing the folder ends the search, as if no table matched.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Only names of at least six characters that begin "h_" or "H_" and end ".txt" in any case
        // are kept, and never the Europe list itself.
        if (name.size() < 6 || (name[0] != 'h' && name[0] != 'H') || name[1] != '_') continue;
        const std::string tail = FoldName(name.substr(name.size() - 4));
        if (tail != ".TXT" || FoldName(name) == "H_EUROPE.TXT") continue;
        // The part between "h_" and ".txt" is folded, so "h_Israël.txt" serves "ISRAEL".
        if (FoldName(name.substr(2, name.size() - 6)) == wanted && it->is_regular_file(ec)) return it->path();
    }
    return std::nullopt;
}

}  // namespace

std::optional<fs::path> SummerTimeTableFile(const fs::path& folder, std::string_view country) {
    std::string name = TrimBlanks(country);
    // A European country shares France's dates, so it is looked up as h_France.txt.
    if (ListedInEurope(folder, name)) name = "France";
    if (!IsPlainFileName(name)) return std::nullopt;
    return FindCountryTable(folder, name);
}

std::optional<double> LoadSummerTimeDates(SummerTimeDates& dates, const fs::path& folder,
                                          std::string_view mode, std::string_view country, int year) {
    // Cleared first so that no dates from an earlier call survive into a fixed-hours or no-table
    // answer.
    dates = SummerTimeDates{};
    // A returned value is a fixed number of hours; nothing returned means both dates of the year
    // were found and are in dates.
    if (mode == kSummerModeWinter) return 0.0;
    if (mode == kSummerModeSummer) return 1.0;
    std::string name = TrimBlanks(country);
    if (ListedInEurope(folder, name)) name = "France";
    // The country comes from a places file or a user: only a plain name is
    // looked up, and only inside the program folder.
    if (!IsPlainFileName(name)) return 0.0;
    const auto path = FindCountryTable(folder, name);
    if (!path) return 0.0;
    const auto lines = ReadTextLines(*path);
    if (!lines) return 0.0;
    int matched = 0;
    bool start = false, end = false;
    std::string problem;
    std::size_t lineNumber = 0;
    for (const std::string& line : *lines) {
        ++lineNumber;
        if (TrimBlanks(line).empty()) continue;
        // The month is in the second field, the day in the third, the year in the fifth and the
        // kind in the sixth.
        const std::vector<std::string> f = SplitFields(line, '\t');
        if (f.size() < 6) continue;
        // Number reads a bad year as 0, so such a line matches no real year.
        if (Number(f[4]) != year) continue;
        // Because two characters are taken, the trimmed kind must be exactly "1" (start) or "0"
        // (end); "10" or "1a" match neither, and the line is passed over.
        const std::string kind = TrimBlanks(f[5]).substr(0, 2);
        if ((kind == "1" || kind == "0") && (!Bounded(f[1], 1, 12) || !Bounded(f[2], 1, 31))) {
            // A month or a day out of range is refused, never computed with.
            if (problem.empty())
                problem = path->filename().string() + ", ligne " + std::to_string(lineNumber) + " : mois « " +
                          TrimBlanks(f[1]) + " » ou jour « " + TrimBlanks(f[2]) +
                          " » invalide (mois 1 à 12, jour 1 à 31), ligne ignorée";
            continue;
        }
        // The first start line and the first end line of the year win; later ones are ignored.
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
        if (matched == 2) {
            dates.problem = problem;
            return std::nullopt;
        }
    }
    // With one date or none, the dates are emptied (the problem kept), and winter time, 0 hours,
    // is the answer.
    dates = SummerTimeDates{};
    dates.problem = problem;
    return 0.0;
}

double SummerHoursOn(const SummerTimeDates& dates, int day, int month, double current) {
    // No table, or a blank or empty start day, gives back the caller's current hours unchanged.
    if (dates.startDay == kNoSummerTable || dates.startDay == " " || dates.startDay.empty()) return current;
    // Dates filled by hand are checked as the reader checks the files.
    const auto startMonth = Bounded(dates.startMonth, 1, 12), startDay = Bounded(dates.startDay, 1, 31);
    const auto endMonth = Bounded(dates.endMonth, 1, 12), endDay = Bounded(dates.endDay, 1, 31);
    if (!startMonth || !startDay || !endMonth || !endDay) return current;
    // Dates become month*100+day, so 30 March is 330 and 26 October is 1026.
    const long date = static_cast<long>(month) * 100 + day;
    const int start = *startMonth * 100 + *startDay;
    const int end = *endMonth * 100 + *endDay;
    // The loader only fills the end kind with "0", so winter is then 0 hours.
    const double winter = Number(dates.endKind);  // 0
    if (start <= end) {  // northern hemisphere: summer from start to the day before end
        // With 330 and 1026, 14 July (714) is summer, 1.0, and 26 October itself is already
        // winter.
        return (date >= end || date < start) ? winter : 1.0;
    }
    // Southern hemisphere: winter from end to the day before start.
    return (date >= end && date < start) ? winter : 1.0;
}

double SummerHoursForDate(const fs::path& folder, std::string_view mode, std::string_view country, int day,
                          int month, int year) {
    SummerTimeDates dates;
    // A fixed answer (a mode, no table, an incomplete year) is returned as it is; otherwise the
    // date is placed against the loaded dates.
    if (const auto hours = LoadSummerTimeDates(dates, folder, mode, country, year)) return *hours;
    return SummerHoursOn(dates, day, month, 1.0);
}

int SummerTimeChangeOn(const fs::path& folder, std::string_view mode, std::string_view country, int day,
                       int month, int year) {
    SummerTimeDates dates;
    if (LoadSummerTimeDates(dates, folder, mode, country, year)) return 0;  // no change this year
    // Parsed numbers are compared, so "03" in the table matches month 3.
    const auto is = [&](const std::string& monthText, const std::string& dayText) {
        int m = 0, d = 0;
        const std::string mt = TrimBlanks(monthText), dt = TrimBlanks(dayText);
        const auto rm = std::from_chars(mt.data(), mt.data() + mt.size(), m);
        const auto rd = std::from_chars(dt.data(), dt.data() + dt.size(), d);
        return rm.ec == std::errc{} && rd.ec == std::errc{} && m == month && d == day;
    };
    // 1 on the day summer time starts, -1 on the day it ends, 0 on any other day.
    if (is(dates.startMonth, dates.startDay)) return 1;
    if (is(dates.endMonth, dates.endDay)) return -1;
    return 0;
}

}  // namespace almavor
