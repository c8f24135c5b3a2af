// The texts of the home page that depend on the day's times and on the
// clock: the date texts, the moon word, the Chabbat line with its times, the
// summer or winter time of a date, the times table with its colours, the next
// significant moment, the seasonal hours and the clock with halakim. Plain
// functions, tested without a window.
#pragma once

#include <string>
#include <vector>

#include "calendar_state.h"
#include "date_checks.h"
#include "entry_exit.h"
#include "summer_time.h"
#include "zmanim_state.h"

namespace almavor {

std::string MoonWord(int hebrewDay);
// "Lundi    14  Décembre 2026" and "Lundi    04  Tevet 5787".
std::string CivilDateText(const CalendarState& st);
std::string HebrewDateText(const CalendarState& st);

// The Chabbat line with " Ent: 19.02  Sor: 20.11" (times removed first).
std::string ChabbatLineWithTimes(const std::string& line, const ClockTime& entry, const ClockTime& exit, bool withTimes);

struct SummerDecision {
    double summerOffset = 0;
    bool fromTable = false;
    std::string hint;
};
// Summer time of a date from the country's table; without a table the
// offset the user typed stays.
SummerDecision DecideSummerTime(const SummerTimeDates& dates, bool tableFound, int day, int month, double userOffset);

enum class RowColour { Ordinary, MinorFeast, EndsToday, Fast, Eve, Chabbat };

struct TimesRow {
    std::string text;   // "  Lever du soleil : Nets    : 7.47"
    std::string label;  // text before ":" for the next-moment display
    double clockHours = -1;  // legal clock time of the row, -1 without a time
    bool entryRow = false, exitRow = false;
};

struct TimesTable {
    std::vector<TimesRow> rows;  // after a blank first line
    RowColour colour = RowColour::Ordinary;
    std::string feastLabel;      // shown on feast days, leading blanks removed
};

// The table of the day's times (ComputeDayTimes and FeastDayLabel of the
// same day; gmt and summer hours give the clock times).
TimesTable BuildTimesTable(const CalendarState& st, const DayTimes& times, const FeastDayInfo& feast, double gmtHours,
                           double summerHours);

struct NextMoment {
    int row = -1;            // row of the table, -1: the next day's dawn
    std::string text;        // "Lever du soleil : Nets dans :  1h 05mn"
    bool chabbatEntry = false;
    double minutesLeft = 0;
};
NextMoment FindNextMoment(const TimesTable& table, double nowHours);
// A text with every run of blanks made one blank (the count-down label).
std::string CollapseBlanks(const std::string& s);

// "Heure saison.Lever/Coucher ..." lines, and the current seasonal hours. A
// length that has no meaning (dawn or nightfall never reached) reads "--".
bool DawnAndNightfallReached(const DayTimes& times);
std::vector<std::string> SeasonalHourLines(const DayTimes& times);
std::string CurrentSeasonalHours(const DayTimes& times, double nowHours, double gmtHours, double summerHours);

// "12 h 05 mn 07 sec = 12 h 92,1 halakim ".
std::string ClockWithHalakim(int h, int m, int s);

}  // namespace almavor

namespace almavor {

// Date entry of the home page: a value typed or stepped in one of the six
// date fields (element 1 day, 2 month, 3 year) from the date shown before.
// The civil year box counts as history does (..., -2, -1, 1, 2, ...: no year
// 0), the date itself is astronomical. A day stepped down from one its month
// lacks becomes the month's last day. `incorrect` marks a day beyond its month after a month or year change
// ("Cette date civile est incorrecte"); dates stay within the years the
// engine is verified for.
struct PanelEntry {
    CivilDate civil;
    HebrewDate hebrew;
    bool incorrect = false;
};
PanelEntry PanelCivilChange(const CivilDate& shown, int element, int value);
PanelEntry PanelHebrewChange(const HebrewDate& shown, int element, int value);

// The return to today ten minutes after the user's last date change: every
// change starts the count again.
struct IdleReturn {
    int ticks = 0;
    bool running = false;
};
void UserChangedDate(IdleReturn& idle);
// One minute has passed; true when the panel goes back to today.
bool IdleTick(IdleReturn& idle);

// The panel is redrawn when the clock's hour differs from the last tick's
// (a tick may miss 0:00:00).
bool HourChanged(int& lastHour, int hour);

}  // namespace almavor
