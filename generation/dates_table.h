// The dates table file of the year-calendar window: every day of the years
// asked, with its date in the other calendar, one line per day.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "year_calendar.h"

namespace almavor {

// The last year of a run of `count` years from `first` (no civil year 0).
std::int32_t LastYearOfCalendarRun(CalendarDirection direction, std::int32_t first, int count);

// The lines of the table: "ANNEE(S) 2024 à 2025", then for each year a blank
// line, "ANNEE 2024", a blank line and its days.
// The progress gets (years done, years asked); false stops: nothing is given.
std::vector<std::string> DatesTableLines(CalendarDirection direction, std::int32_t firstYear, int yearCount,
                                         const std::function<bool(int, int)>& progress = {});

// DATES/Dates_<first>_<last>.txt of the program folder; nothing on failure.
std::filesystem::path DatesTablePath(const std::filesystem::path& programFolder, CalendarDirection direction,
                                     std::int32_t firstYear, int yearCount);

}  // namespace almavor
