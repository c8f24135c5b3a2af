// The times of one day of a year calendar: fourteen time columns, the entry
// cell, the fast texts placed into the day line, and the short and long notes
// of the entries and exits of Shabbat, Roch-Hachana, Kippour and Yom Tov.
#pragma once

#include <string>

#include "calendar_state.h"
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
    std::string latitudeText, longitudeText, gmtText;
    std::string opinion = "Or Méïr";      // the calendar's opinion
    std::string mainOpinion = "Or Méïr";  // the main window's opinion
    double summerHours = 0;               // of that day
    std::string entryChoice = kEntryDefault;
    bool mobileKind = false;              // a calendar kind for phones ("Iphone")
    bool spreadsheetKind = false;         // a data-file calendar kind
    bool indent = false;                  // prefixes of ten blanks
    bool filterOn = false;                // "Affiche toutes les entrées de Chabbat" unchecked
    std::string dayLine;                  // the builder's day line
    std::string feastName;                // the day's name-table entry
};

struct CalendarDayResult {
    std::string timeColumns;  // fourteen tab-separated times
    std::string entryCell;    // the entry column of the phone calendars
    std::string shortNote, longNote, fastNote, roshHashanaNote;
    std::string notedLine;    // the day line with its short note
    std::string recordTail;   // tab + the noted line from character 89 on, for cal_exl.txt
};

// The header line of the time table of the calendars.
std::string CalendarTimesHeader();

// One day (the date of st, Gregorian from 1583): computes its times with the
// calendar's place and opinion. The civil date of st is kept.
CalendarDayResult CalendarDayTimes(CalendarState& st, ZmanimContext& ctx, const CalendarDayRequest& request);

}  // namespace almavor
