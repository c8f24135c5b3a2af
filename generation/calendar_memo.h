// The text calendar as the year-calendar window shows it. The window's memo
// is narrower than a day line laid on the usual eight-character tab stops, so
// it gets tab stops of its own, one per column of the day line: the times are
// right-aligned in columns of six characters, and the whole line fits the
// memo. The caption line of the times, whose captions are wider than a time,
// is shown as a legend over the time columns, with the column numbers above
// each column. Saving and printing keep the calendar's own lines.
#pragma once

#include <string>
#include <vector>

#include "year_calendar.h"

namespace almavor {

// One tab stop of the memo, in characters from the line's start; a right
// stop ends the text that follows it there.
struct CalendarMemoTab {
    int column = 0;
    bool right = false;
};

// The memo's stops for a calendar of this direction: the notes, the second
// notes, the other calendar's date, the fourteen times (right stops) and the
// entry/exit note.
std::vector<CalendarMemoTab> CalendarMemoTabs(CalendarDirection direction);

// The characters a day line takes on those stops, its longest entry/exit
// note included.
int CalendarMemoWidth(CalendarDirection direction);

// The lines shown: the calendar's lines, with the caption line of the times
// replaced by the legend lines and the row of column numbers.
std::vector<std::string> CalendarMemoLines(const std::vector<std::string>& lines, CalendarDirection direction);

}  // namespace almavor
