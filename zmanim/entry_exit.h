// What a day means for the beginning and end of Shabbat, feasts and fasts:
// the names of what falls that day, the entry and exit flags, the day's feast
// label with its times (and its short form for table cells), and which entry
// and exit times a table shows.
#pragma once

#include <string>

#include "calendar_state.h"
#include "zmanim_state.h"

namespace almavor {

struct FeastDayInfo {
    std::string fastName, secondName, feastName, minorName, shabbatName;
    bool eveFlag = false, yomTovFlag = false, fridayFlag = false, saturdayFlag = false;
    bool fastFromDawn = false, fastToNightfall = false, ninthAvEve = false, todayFlag = false;
    std::string label;        // at most 200 characters
    std::string extraLine;    // Hanouka and minor feasts
    std::string shortLabel;   // for table cells
    std::string entryRowText; // the main window's entry row on the eve of a feast
};

// Classifies the Hebrew date of the state (st.diasporaMode for the rules) and
// writes the label with the times of `times` (ComputeDayTimes of the same
// day). On a day without times (polar), the times show as "--.--".
FeastDayInfo FeastDayLabel(const CalendarState& st, const DayTimes& times, bool timesComputed = true);

struct EntryExitResult {
    bool showEntry = true, showExit = true, showExitCopy = true;
    std::string roshHashanaEntryNote;
};

// Which entry and exit times a table shows for the day; on the days where the
// evening's entry is the end of the day before, the entry texts of `times`
// become the exit texts.
EntryExitResult EntryExitFilter(const CalendarState& st, int weekday, DayTimes& times, bool filterOn,
                                bool communityMode);

}  // namespace almavor
