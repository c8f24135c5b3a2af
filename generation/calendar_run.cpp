/*
 * Routes one "Calculer" request to the builder of its calendar kind and returns that builder's
 * CalendarRunResult. A Bar-Mitsva request is checked before the kind, and text calendars split on
 * their destination. The two local runs leave done false, with no error, when the progress
 * cancels, and set error only when their file cannot be written.
 */
#include "calendar_run.h"

#include "bar_mitsva_pages.h"
#include "calendar_pages.h"
#include "calendar_workbooks.h"
#include "community_calendar.h"
#include "dates_table.h"
#include "mobile_calendar.h"
#include "text_file.h"

namespace almavor {
namespace {

// Builds the text calendar for the memo and, when a program folder is given, also writes the days'
// data to cal_exl.txt there. An empty folder skips the file and still ends done.
CalendarRunResult TextCalendarRun(const CalendarRunRequest& request, const CalendarProgress& progress) {
    CalendarRunResult result;
    const TextCalendar calendar = BuildTextCalendar(request.options, progress);
    if (calendar.cancelled) return result;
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

// Writes the dates table to the path DatesTablePath derives from the direction, first year and
// year count, and shows that path in the memo.
CalendarRunResult DatesTableRun(const CalendarRunRequest& request, const CalendarProgress& progress) {
    CalendarRunResult result;
    const YearCalendarOptions& o = request.options;
    const std::filesystem::path file = DatesTablePath(o.programFolder, o.direction, o.firstYear, o.yearCount);
    const std::vector<std::string> lines = DatesTableLines(o.direction, o.firstYear, o.yearCount, progress);
    if (lines.empty()) return result;  // cancelled
    if (!WriteTextLines(file, lines)) {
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
    // Any Bar-Mitsva build wins over the calendar kind, and this path gets no progress, so it
    // cannot be cancelled.
    if (request.barMitsva != BarMitsvaBuild::None) return RunBarMitsva(request);
    switch (request.options.kind) {
        case CalendarKind::Text:
            // The "Fic ville" and "Fic liste" destinations make page sets; only Memo keeps the
            // text calendar in the memo.
            if (request.destination != CalendarDestination::Memo) return RunPageSet(request, progress);
            return TextCalendarRun(request, progress);
        case CalendarKind::DatesTable:
            return DatesTableRun(request, progress);
        case CalendarKind::Mobile:
            return RunMobileCalendars(request, progress);
        case CalendarKind::Complete:
        case CalendarKind::Magnet:
        case CalendarKind::PrintersFrench:
        case CalendarKind::PrintersHebrew:
        case CalendarKind::WallCivil:
        case CalendarKind::WallHebrew:
            return RunSpreadsheetCalendar(request);
        case CalendarKind::Nightfall:
            return RunNightfallTables(request, progress);
        case CalendarKind::CommunityTables:
        case CalendarKind::CommunityCalendar:
            return RunCommunityCalendar(request, progress);
    }
    // Reached only for a kind value that no case of the switch names.
    CalendarRunResult refused;
    refused.error = "Calendrier inconnu.";
    return refused;
}

}  // namespace almavor
