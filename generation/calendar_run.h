// One "Calculer" of the year-calendar window, after its questions have been
// answered: the kind's outputs are written and what the window shows and opens
// is given back. Plain C++: the window, the command and the tests call it.
#pragma once

#include "calendar_request.h"

namespace almavor {

CalendarRunResult RunCalendar(const CalendarRunRequest& request, const CalendarProgress& progress = {});

}  // namespace almavor
