#include "year_calendar.h"

namespace almavor {

// The builder lands in the next commits.
CalendarYear BuildCalendarYear(const YearCalendarOptions&, std::int32_t year) { return CalendarYear{year, {}, {}}; }
TextCalendar BuildTextCalendar(const YearCalendarOptions&) { return {}; }
std::vector<std::string> DayDataLines(const std::vector<CalendarYear>&) { return {}; }
bool WriteDayDataFile(const std::filesystem::path&, const std::vector<CalendarYear>&) { return false; }

}  // namespace almavor
