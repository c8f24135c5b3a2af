#include "calendar_run.h"

#include "community_calendar.h"
#include "dates_table.h"
#include "mobile_calendar.h"
#include "text_file.h"

namespace almavor {
namespace {

CalendarRunResult TextCalendarRun(const CalendarRunRequest& request) {
    CalendarRunResult result;
    const TextCalendar calendar = BuildTextCalendar(request.options);
    result.memoLines = calendar.memoLines;
    if (!request.options.programFolder.empty()) {
        const std::filesystem::path data = request.options.programFolder / "cal_exl.txt";
        if (!WriteDayDataFile(data, calendar.years)) {
            result.error = "Impossible d'écrire le fichier " + data.string();
            return result;
        }
        result.written.push_back(data);
    }
    result.done = true;
    return result;
}

CalendarRunResult DatesTableRun(const CalendarRunRequest& request) {
    CalendarRunResult result;
    const YearCalendarOptions& o = request.options;
    const std::filesystem::path file = DatesTablePath(o.programFolder, o.direction, o.firstYear, o.yearCount);
    if (!WriteTextLines(file, DatesTableLines(o.direction, o.firstYear, o.yearCount))) {
        result.error = "Impossible d'écrire le fichier " + file.string();
        return result;
    }
    result.written.push_back(file);
    result.memoLines = {"", "\tCréation de fichier terminée.\tVoir :  " + file.string()};
    result.done = true;
    return result;
}

}  // namespace

CalendarRunResult RunCalendar(const CalendarRunRequest& request, const CalendarProgress& progress) {
    switch (request.options.kind) {
        case CalendarKind::Text:
            return TextCalendarRun(request);
        case CalendarKind::DatesTable:
            return DatesTableRun(request);
        case CalendarKind::Mobile:
            return RunMobileCalendars(request, progress);
        case CalendarKind::CommunityTables:
        case CalendarKind::CommunityCalendar:
            return RunCommunityCalendar(request);
        default:
            break;
    }
    CalendarRunResult refused;
    refused.error = "Ce calendrier n'est pas encore disponible.";
    return refused;
}

}  // namespace almavor
