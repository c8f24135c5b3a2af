#include "calendar_run.h"

namespace almavor {

CalendarRunResult RunCalendar(const CalendarRunRequest&, const CalendarProgress&) { return {}; }

}  // namespace almavor
