// Every text the home page shows about one date, built in one place so that
// the window and `almavor day` can never disagree: the date texts, the moon
// word, the summer or winter time of the date, the day's times and their
// table, the feast label, the day information of the week with the coming
// Chabbat and its entry and exit, and the seasonal hours.
//
// A date other than today never reads "Aujourd'hui": its heading is
// "Date  :" and a leading "Aujourd'hui " of the Chabbat line or of the feast
// label becomes "Ce jour ". The summer hour of a date has one source
// (SummerTimeOfDate): the program's mode, then the country's table for that
// year, and otherwise the hour the user chose. Plain C++, no window.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "calendar_state.h"
#include "date_checks.h"
#include "day_information.h"
#include "day_times.h"
#include "entry_exit.h"
#include "panel_logic.h"
#include "places.h"

namespace almavor {

// The summer hours of a date and the hint that says where they come from.
// Winter or summer all year: the mode decides. With changes: the country's
// table when it lists the year; without a table for the year, userHours.
SummerDecision SummerTimeOfDate(const std::filesystem::path& folder, const std::string& summerTimeMode,
                                const std::string& country, int day, int month, int year, double userHours);

// A place the times can be computed for: country, city and GMT given,
// hemisphere letters present (the engine reads the angles and refuses the
// unreadable ones).
bool PlaceIsComplete(const Place& place);
// What keeps a place from its times, one line each ("\r" between lines),
// empty for a complete place. Without a city: "Choisissez une ville en " +
// country.
std::string PlaceProblem(const Place& place);

struct DayPageRequest {
    std::filesystem::path programFolder;
    CivilDate date{};   // a valid civil date
    CivilDate today{};  // the clock's date: only this date reads "Aujourd'hui"
    bool diaspora = true;
    std::string summerTimeMode = "les heures d'été ou d'hiver";
    bool dravel = false;
    Place place;             // opinion empty: "Or Méïr"
    double userSummerHours = 0;  // the hour chosen in the page ("h. d'été" 1, "h. d'hiver" 0)
};

struct DayPage {
    CalendarState st;  // the date, converted
    bool isToday = false;
    std::string moonWord, civilDateText, hebrewDateText;
    SummerDecision summer;
    bool cityChosen = false;   // a city is given
    bool placeComplete = false;
    std::string placeProblem;  // PlaceProblem of the place
    bool timesHidden = false;  // a country containing "?" hides the times and the stars
    ZmanimResult result;       // NotComputed without a complete place
    bool timesComputed = false;
    DayTimes times;
    FeastDayInfo feast;
    TimesTable table;
    std::string feastLabel;    // the label shown on feast days ("" otherwise)
    DayInformationTexts info;  // headings already for today or another date
    std::string chabbatLine;   // info.chabbatLine, with the entry and exit when computed
    ClockTime chabbatEntry, chabbatExit;
    std::vector<std::string> seasonalLines;
    std::string opinion;
};

DayPage BuildDayPage(const DayPageRequest& request);

// A text with the dashes that pad the table's names removed ("Pourim----
// Chabbat" -> "Pourim Chabbat"... the run after a word, before a blank or the
// end; "Vayigache-" -> "Vayigache"); "Roch-Hachana" and a lone " - " are kept.
std::string WithoutPaddingDashes(const std::string& text);

// A message cut into lines of at most `width` characters, at blanks.
std::vector<std::string> WrapWords(const std::string& text, int width);

}  // namespace almavor
