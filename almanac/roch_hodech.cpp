// Roch 'Hodech: the days that open each month.
#include "almanac.h"
#include "almanac_common.h"
#include "date_checks.h"
#include "engine_tables.h"
#include "hebrew_calendar.h"

namespace almavor {

using namespace almanac_detail;

namespace almanac_detail {

// Returns 0 for Tichri, the first month of the year. In a common year Nissan's previous month is
// Adar I, because Adar II does not exist. Otherwise the numbering is consecutive.
int PreviousMonth(std::int32_t year, int m) {
    if (m == kTichri) return 0;
    if (m == kNissan && !IsLeap(year)) return kAdarI;
    return m - 1;
}

int NextMonth(std::int32_t year, int m) {
    if (m == kEloul) return 0;
    if (m == kAdarI && !IsLeap(year)) return kNissan;
    return m + 1;
}

// Tichri gets both days of Rosh Hashana and never the 30th of the previous year's Eloul. Adar II
// of a common year gets nothing. Otherwise, a 30-day previous month adds its 30th day before the
// 1st, with both labelled by the new month's name.
std::vector<RochHodechDay> RochHodechDaysOf(std::int32_t year, int m) {
    std::vector<RochHodechDay> days;
    if (m == kTichri) {
        days.push_back({kTichri, 1, "ROCH-HACHANA"});
        days.push_back({kTichri, 2, "ROCH-HACHANA"});
        return days;
    }
    if (m == kAdarII && !IsLeap(year)) return days;
    const int before = PreviousMonth(year, m);
    if (HebrewMonthLength(year, before) == 30) days.push_back({before, 30, UpperMonthName(year, m)});
    days.push_back({m, 1, UpperMonthName(year, m)});
    return days;
}

// The walk starts at Tichri and follows NextMonth until it returns 0, so a common year never lists
// Adar II.
std::vector<RochHodechDay> RochHodechDaysOfYear(std::int32_t year) {
    std::vector<RochHodechDay> days = RochHodechDaysOf(year, kTichri);
    for (int m = NextMonth(year, kTichri); m != 0; m = NextMonth(year, m)) {
        const std::vector<RochHodechDay> more = RochHodechDaysOf(year, m);
        days.insert(days.end(), more.begin(), more.end());
    }
    return days;
}

}  // namespace almanac_detail

// ToCivil writes the weekday and civil date into st, and the line reads them at once. The call
// must stay just before each line is built.
AlmanacTable BuildRochHodech(const AlmanacInputs& in, const AlmanacOptions& o, AlmanacContext& ctx) {
    CalendarState& st = *ctx.calendar;
    return YearLoop(AlmanacTableKind::RochHodech, in, o, [&](std::int32_t year, std::vector<std::string>& lines) {
        const std::vector<RochHodechDay> days =
            in.month == 0 ? RochHodechDaysOfYear(year) : RochHodechDaysOf(year, in.month);
        for (const RochHodechDay& d : days) {
            ToCivil(st, year, d.month, d.day);
            lines.push_back(std::string(kLinePrefix) + Text(d.label, 14) + Text(weekdayNames[st.weekday], 9) +
                            Text(d.day, 4) + Text(MonthName(year, d.month), 8) + Text(year, 5) + " --->  " +
                            Text(st.civilDay, 4) + Text(civilMonthNames[st.civilMonth], 10) +
                            Text(Shown(st.civilYear), 5));
        }
    });
}

}  // namespace almavor
