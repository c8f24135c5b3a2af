// What one "Calculer" of the year-calendar window asks for, and what a run
// gives back: the request every builder of a year calendar's outputs takes,
// kept apart from the run that picks the builder (plain C++).
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "year_calendar.h"

namespace almavor {

enum class CalendarDestination {
    Memo,      // "Memo"
    CityFile,  // "Fic ville ci-dessus" / "Fic sans horaires"
    ListFile,  // "Fic liste Willefr.cal" / "Fic Bar-Mitsvot"
};

enum class BarMitsvaBuild { None, Calendar, Table };

struct CalendarRunRequest {
    YearCalendarOptions options;
    CalendarDestination destination = CalendarDestination::Memo;
    bool web = false;  // "Web": HTML pages instead of text
    bool icsDailyTimes = false;  // the phone calendars' iCalendar file with the times of every day
    BarMitsvaBuild barMitsva = BarMitsvaBuild::None;
    bool girl = false;  // "Fille": Bat-Mitsva
    int eastWestMinutes = 3;  // estouest: minutes of angle between east and west
};

struct CalendarRunResult {
    bool done = false;                       // false: refused or cancelled
    std::string error;                       // the message of a refusal
    std::vector<std::string> memoLines;      // what the direction's memo shows afterwards
    std::vector<std::filesystem::path> written;  // files written
    std::vector<std::filesystem::path> toOpen;   // documents to open (workbooks)
};

// Progress of a long run: (done, total) -> false to cancel.
using CalendarProgress = std::function<bool(int, int)>;

}  // namespace almavor
