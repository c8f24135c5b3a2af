// Year calendars: every day of one or more civil or Hebrew years for one
// place, with both dates, the weekly readings, the notes of the day, the molad,
// the tekufa, the limits of the blessing of the moon and, when asked, the
// times of the day and the entries and exits of Chabbat, feasts and fasts.
//
// The builder walks the days in order and gives back, for each year, the lines
// of the text calendar and one record per day. The text calendar, the day data
// file cal_exl.txt and every other calendar output (workbooks, pages, phone and
// iCalendar files, community calendar) are made from these records.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "calendar_day_times.h"
#include "day_notes.h"
#include "place_line.h"

namespace almavor {

enum class CalendarDirection { CivilToHebrew, HebrewToCivil };

// The widths of a day line's two notes columns, padded with blanks.
inline constexpr int kDayNoteWidth = 32;
inline constexpr int kSecondNoteWidth = 24;

// The kinds of the window's list, in its order.
enum class CalendarKind : int {
    Text = 0,               // "Calcul et affichage d'un calendrier simplifié"
    Complete = 1,           // "Construction d'un calendrier complet sous Excel"
    DatesTable = 2,         // "Tables dates civiles-hébraïques (Création d'un fichier)"
    Magnet = 3,             // "Construction d'un calendrier pour Magnet"
    PrintersFrench = 4,     // "Calendrier complet en FR pour imprimeurs"
    PrintersHebrew = 5,     // "Calendrier complet en FR / HB pour imprimeurs"
    WallCivil = 6,          // "Calendrier mural - Année civile"
    WallHebrew = 7,         // "Calendrier mural - Année hébraïque"
    Mobile = 8,             // "Iphone kelvane"
    CommunityTables = 9,    // "Tables horaires ledra"
    CommunityCalendar = 10, // "Calendrier ledra"
    Nightfall = 11,         // "Tables Tset Hakokhavim Admour Hazaken (6,54°)"
};

// The place of a calendar.
using CalendarPlace = PlaceLine;

struct YearCalendarOptions {
    CalendarDirection direction = CalendarDirection::CivilToHebrew;
    std::int32_t firstYear = 0;  // civil year as written (no year 0) or Hebrew year
    int yearCount = 1;
    int firstMonth = 1, lastMonth = 12;  // 1..12 civil, 1..13 Hebrew
    bool firstOfMonthOnly = false;       // "Premiers du mois seuls"
    bool shabbatAndFeastsOnly = false;   // "Uniquement Jours de Chabbat et fêtes"
    bool readings = true;                // "Indique les Parachiyot"
    bool times = true;                   // "Horaires"
    bool hilloulot = false;              // "Indique les Hilloulot"
    bool sephardicLevana = true;         // "Bircat Lévana Sépharade"
    bool showOpinion = false;            // "Indique l'opinion sur les tables"
    bool allShabbatEntries = false;      // "Affiche toutes les entrées de Chabbat"
    CalendarPlace place = kTypedDefaultPlace;
    std::string opinion = kOpinionOrMeir;
    std::string mainOpinion = kOpinionOrMeir;  // the main window's opinion
    std::string entryChoice = kEntryDefault;
    std::string nightfallAngle = "7.08";  // from the star choice
    std::string hametsMethod = "Beth-Din : Selon Aube/Etoiles";  // the limits of the 'hamets
    int tossefet = 18;                    // minutes before sunset for the entry of Chabbat
    bool diaspora = true;                 // false for a country beginning "Israël"
    bool marseilleExit = false;           // Beth Din of Marseille: exit at 7.35°
    bool communityMode = false;           // kinds 9 and 10
    bool admourMode = false;              // kind 11
    CalendarKind kind = CalendarKind::Text;
    std::string summerTimeMode;           // the configuration's summer-time mode
    std::filesystem::path programFolder;  // rule files h_<country>.txt, config.dta, config_ledra.txt
};

// One computed day. Every output of the calendars (text calendar, cal_exl.txt,
// pages, workbooks, phone and iCalendar files, community calendar) renders
// these fields; none takes another output's line apart.
struct CalendarDay {
    int weekday = 0;                     // 1 Sunday .. 7 Saturday
    int civilDay = 0, civilMonth = 0;
    std::int32_t civilYear = 0;          // as written: no year 0 (astronomical 0 is -1)
    int hebrewDay = 0, hebrewMonth = 0;  // months numbered as in CalendarState
    std::int32_t hebrewYear = 0;
    bool leapYear = false;               // 13-month Hebrew year
    bool opensHebrewYear = false;        // 1 Tichri: the calendar writes the new Hebrew year before it
    std::string note;                    // the notes column of the text calendar (at most 32 characters)
    std::string secondNote;              // the second notes column: molad, tekufa, Omer, blessing of the moon ...
    // The day's notes, each whole and without the fill of the fixed-width tables.
    std::string reading;                 // the Chabbat reading, empty on other days
    std::string secondReading;           // of a joined Chabbat, or the week's reading on a Chabbat of 'Hanouka
    std::vector<std::string> specialShabbatot;  // "Chabbat Zakhor", "Chabbat Chira" ...
    std::string feastName;               // the day's feast or fast; empty when none
    std::string entryName;               // the entry of the notes column: feast, fast or reading ("Hol Hamoed" ...)
    std::string dayNote;                 // the note of the day ("Pourim Chouchan Katan", "Roch-Hodech" ...)
    std::string specialNote;             // the markers of the day (Omer, PTah, BénMois, Selihot ...)
    std::string rochHodech;              // "Roch-Hodech", with " 1er jour" / " 2e jour" on two-day months
    std::string moladText;               // "Tevet   6h34m12hl" on the molad day
    std::string tekufaText;              // "Tékoufa 9h0mn" on the tekufa day
    std::string levanaText;              // "DL ..." / "FL ..." on the limit days
    int timeChange = 0;                  // 1: summer time begins that day, -1: winter time
    DayNotes pageNotes;                  // the practical notes of the day
    bool restDay = false;                // a feast day without work (Yom Tov, Kippour)
    bool halfFeast = false;              // Hol Hamoed, Pourim, 'Hanouka ...
    bool fast = false;                   // a fast day (the feast name is the fast's)
    double summerHours = 0;              // summer hours of the place that day
    // With "Horaires": the fourteen time columns of CalendarTimesHeader, the
    // entry cell, the entries and exits, the fast's times, and their notes.
    CalendarTimes times{};
    CalendarDayResult timesResult;
    std::string dayLine;  // the line of the text calendar
    std::string record;   // the line of cal_exl.txt
    bool listed = true;   // kept by "Uniquement Jours de Chabbat et fêtes" / "Premiers du mois seuls"
};

// The readings of a Chabbat as one text: "Vayakhel-Pekoudé", "Vayéchev" on a
// Chabbat of 'Hanouka; empty on other days.
std::string ReadingsText(const CalendarDay& day);

// The notes of the notes column, whole: the entry (but a reading) and the
// note of the day ("'Hanouka Roch-Hodech", "Pourim Chouchan Katan").
std::string DayNotesText(const CalendarDay& day);

// The notes of the second column, whole and in its order: the markers of
// the day (Omer, PTah, BénMois ...), the change of hour, the tekufa, the limits of the blessing of the
// moon, the times of the fast.
std::vector<std::string> SecondNoteParts(const CalendarDay& day);
// The same parts joined by a blank.
std::string SecondNotesText(const CalendarDay& day);

struct CalendarYear {
    std::int32_t year = 0;           // the year asked, in the direction's calendar
    std::vector<std::string> lines;  // headings, year lines, day lines and their note lines
    std::vector<CalendarDay> days;   // every computed day, in order
    std::vector<int> lineDays;       // for each line, the index of its day in days, or -1
};

// The Hebrew month's name as the calendars write it, padded to 7 ("Adar I "
// in a leap year) for the year set up in the state.
std::string CalendarHebrewMonthName(const CalendarState& st, int month);

// One year of the direction's calendar (civil year as written, or Hebrew year).
CalendarYear BuildCalendarYear(const YearCalendarOptions& options, std::int32_t year);

// The text calendar of the window: the options' years one after the other, at
// most 450 day lines (civil direction) or 533 (Hebrew direction) in the memo.
struct TextCalendar {
    std::vector<std::string> memoLines;
    std::vector<CalendarYear> years;
    bool cancelled = false;
};
// The progress gets (years done, years asked); false stops the calendar after
// the years done (`cancelled` is then set).
TextCalendar BuildTextCalendar(const YearCalendarOptions& options,
                               const std::function<bool(int, int)>& progress = {});

// The lines of cal_exl.txt for the years (one per computed day).
std::vector<std::string> DayDataLines(const std::vector<CalendarYear>& years);
// Writes cal_exl.txt (or another name) through a temporary file; false on failure.
bool WriteDayDataFile(const std::filesystem::path& file, const std::vector<CalendarYear>& years);

}  // namespace almavor
