// The times of one day of a year calendar: fourteen time columns, the entry
// cell, the fast texts placed into the day line, and the short and long notes
// of the entries and exits of Shabbat, Roch-Hachana, Kippour and Yom Tov.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "calendar_state.h"
#include "place_line.h"
#include "zmanim_state.h"

namespace almavor {

// The calendar window's choices for the entry column.
inline constexpr const char* kEntryDefault = "Année : Heure normale (cas général)";
inline constexpr const char* kEntryPlagPlus15 = "Eté : Entre Plag et Plag + 15 mim (BDP)";
inline constexpr const char* kEntrySummerPlag = "Eté : Entre Plag et l'heure normale";
inline constexpr const char* kEntryYearPlag = "Année : Entre Plag et l'heure normale";
inline constexpr const char* kEntryLimit20 = "Eté : Limite à 20h";
inline constexpr const char* kEntryLimit2015 = "Eté : Limite à 20h15";
inline constexpr const char* kEntryLimit2030 = "Eté : Limite à 20h30";
inline constexpr const char* kEntryLimit2040 = "Eté : Limite à 20h40";

// What the calendar builder gives for the day.
struct CalendarDayRequest {
    PlaceLine place;
    std::string opinion = kOpinionOrMeir;      // the calendar's opinion
    std::string mainOpinion = kOpinionOrMeir;  // the main window's opinion
    double summerHours = 0;               // of that day
    std::string entryChoice = kEntryDefault;
    bool mobileKind = false;              // a calendar kind for phones ("Iphone")
    bool spreadsheetKind = false;         // a data-file calendar kind
    bool indent = false;                  // prefixes of ten blanks
    bool filterOn = false;                // "Affiche toutes les entrées de Chabbat" unchecked
    std::string dayLine;                  // the builder's day line
    std::string feastName;                // the day's name-table entry
};

// One time cell of a calendar: its text as the calendars write it ("7.35",
// " --.--", "20.55/21.10") and, when the cell is one clock time, that time in
// minutes after the midnight that begins the day (a time past midnight is
// 24 h or more). Renderers take the minutes, never the text apart.
struct CalendarTime {
    std::string text;
    int minutes = -1;  // -1: not one clock time

    bool HasTime() const { return minutes >= 0; }
};

// The fourteen time columns of a day, in the order of CalendarTimesHeader.
using CalendarTimes = std::array<CalendarTime, 14>;
inline constexpr int kCalendarEntryColumn = 10;  // "11.   Ent Ch"
inline constexpr int kCalendarExitColumn = 13;   // "14.   Sort Ch"

// One note of an entry or an exit: its short code and its long label, the
// time of each, whether it is an entry, and whether candles are lit that
// evening at its time.
struct EntryExitNote {
    std::string code;       // "E.CH:", "S.CH E.YT:" ...
    std::string label;      // "Allumage Nérot:", "Sortie Chab. Entrée Yom Tov:" ...
    CalendarTime time;      // of the short note
    CalendarTime longTime;  // of the long line (Rav Rottenberg's second nights take the exit)
    bool entry = false;
    bool candles = false;
};

// Where a fast begins or ends on the day.
enum class FastMark { None, FromDawn, AtSunset, ToNightfall };

struct CalendarDayResult {
    CalendarTimes times;      // the fourteen time columns
    std::string timeColumns;  // the same, each followed by a tab
    std::string entryCell;    // the entry column of the phone calendars
    std::vector<EntryExitNote> notes;  // in the order of the short note
    // The fast of the day: its beginning (dawn, or sunset on the eve of 9 Av)
    // and its end (nightfall); no time when it does not begin or end that day.
    CalendarTime fastStart, fastEnd;
    std::string shortNote, longNote, fastNote, roshHashanaNote;
    std::string notedLine;    // the day line with its short note
    std::string recordTail;   // tab + the noted line from character 89 on, for cal_exl.txt
};

// The evening candles are lit after the day: a Friday or a feast eve at the
// entry, a second feast night after nightfall, a feast that begins at the
// end of Chabbat after its exit, a Chabbat after a feast day at the Friday's
// usual time. Nothing on other days.
const EntryExitNote* CandleLighting(const CalendarDayResult& day);

// The minutes of a clock time of the engine ("7" and "35" give 455).
int ClockMinutes(const ClockTime& time);

// The captions of the fourteen time columns ("1.   Aube" ...).
extern const std::array<const char*, 14> kCalendarTimeTitles;

// The header line of the time table of the calendars.
std::string CalendarTimesHeader();

// One day (the date of st, Gregorian from 1583): computes its times with the
// calendar's place and opinion. The civil date of st is kept.
CalendarDayResult CalendarDayTimes(CalendarState& st, ZmanimContext& ctx, const CalendarDayRequest& request);

}  // namespace almavor
