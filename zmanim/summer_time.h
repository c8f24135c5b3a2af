// Summer time: three program-wide modes, and per-country tables of change
// dates ("h_" + country + ".txt", one line per change: ignored field, month,
// day, ignored field, year, kind 1 = starts that day / 0 = ends that day).
// Countries listed in "H_europe.txt" use the table of France.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace almavor {

inline constexpr const char* kNoSummerTable = "Pas de fic";

struct SummerTimeDates {
    std::string startMonth, startDay = kNoSummerTable, startYear, startKind;
    std::string endMonth, endDay, endYear, endKind;
    // A line of the year that was refused (month outside 1..12, day outside
    // 1..31): the file and the line, for the user; empty when all was read.
    std::string problem;
};

// Fills the dates of a country's summer time for a year. Returns the summer
// hours the mode or a missing table gives (0 or 1); nothing when the year's
// two dates were found and each day must be decided by SummerHoursOn.
// The country is looked up without regard to case and accents ("ISRAËL",
// "Israel" and "Etats-Unis" find "h_Israël.txt" and "h_États-Unis.txt"),
// both in "H_europe.txt" and among the table files.
std::optional<double> LoadSummerTimeDates(SummerTimeDates& dates, const std::filesystem::path& folder,
                                          std::string_view summerTimeMode, std::string_view country,
                                          int year);

// The rule file a country uses ("h_France.txt" for a country listed in
// "H_europe.txt"); nothing when there is none.
std::optional<std::filesystem::path> SummerTimeTableFile(const std::filesystem::path& folder,
                                                         std::string_view country);

// The summer hours of a date of the loaded year: the start day is a summer
// day and the end day a winter day. In the southern hemisphere, where summer
// time starts late in the year and ends early, summer time is the part of the
// year outside the winter interval. Without a table, `current` is kept.
double SummerHoursOn(const SummerTimeDates& dates, int day, int month, double current);

// The summer hours of one date: the mode, the table and the day together.
double SummerHoursForDate(const std::filesystem::path& folder, std::string_view summerTimeMode,
                          std::string_view country, int day, int month, int year);

// Whether a date is a change day of the country's summer time: 1 when summer
// time starts that day, -1 when it ends, 0 otherwise (always 0 in the two
// all-year modes and without a usable table).
int SummerTimeChangeOn(const std::filesystem::path& folder, std::string_view summerTimeMode,
                       std::string_view country, int day, int month, int year);

}  // namespace almavor
