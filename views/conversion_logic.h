// What the two conversion windows show of a date, and how their spin edits
// and step buttons move a date: plain functions, tested without a window.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "calendar_state.h"
#include "date_checks.h"

namespace almavor {

// The description of a civil date (window "Conversion dates civiles").
struct CivilDayDescription {
    std::string civilLine;      // "Jeudi 4 Octobre 1582" (year - 1 for years <= 0)
    std::string yearLine;       // "Année civile commune - Année hébraïque commune (12 mois)"
    std::string hebrewLine;     // "Jeudi 18 Tichri 5343"
    std::string noteLine;       // notes of the day, reading on a Saturday, special note
    std::string omerLine;       // "1er jour de Omer", "33e jour de Omer"
    std::string engineNotes;    // molad of the coming month, tekufa, Guéchamim
    std::string solarCycle, lunarCycle, shemitaCycle;
    std::string reformLine;     // only in October 1582
    bool reformPanel = false;   // "Réforme du calendrier civil"
    int hebrewYear = 0, hebrewMonth = 0, hebrewDay = 0;
    int weekday = 0;
};

// The description of a Hebrew date (window "Conversion dates hébraïques").
struct HebrewDayDescription {
    std::string hebrewLine;     // "Jeudi 18 Tichri  5343"
    std::string civilLine;      // "Jeudi  4 Octobre 1582"
    std::string yearLine;
    std::string statusLine;     // notes, reading, Omer, " Bisextile", tekufa
    std::string reformLine;
    int civilYear = 0, civilMonth = 0, civilDay = 0;
    int weekday = 0;
};

extern const char* const kReformText;  // "Cal. julien ==> grégorien : ..."

CivilDayDescription DescribeCivilDate(CalendarState& st, const CivilDate& date, bool diaspora);
HebrewDayDescription DescribeHebrewDate(CalendarState& st, const HebrewDate& date, bool diaspora);

// Text of a Hebrew date as the grid writes it: day, blank, month name, blank, year.
std::string HebrewDateText(const HebrewDate& date);

// Moves of the civil window; nothing when the move would leave the dates the
// engine is verified for (7 October -3760 .. 7 December 21240).
std::optional<CivilDate> StepCivilDay(const CivilDate& date, int delta);
std::optional<CivilDate> StepCivilMonth(const CivilDate& date, int delta);
std::optional<CivilDate> StepCivilYear(const CivilDate& date, int delta);
// The date a typed day, month or year gives (5 -> 15 and 14 -> 4 October 1582,
// no day before 7 October -3760, a month above 12 is January of the next year).
CivilDate NormaliseCivilEntry(CivilDate date, int changedElement);

// Moves of the Hebrew window, within Hebrew years 1..25000.
std::optional<HebrewDate> StepHebrewDay(const HebrewDate& date, int delta);
std::optional<HebrewDate> StepHebrewMonth(const HebrewDate& date, int delta);
std::optional<HebrewDate> StepHebrewYear(const HebrewDate& date, int delta);
// The date a typed Hebrew day, month or year gives, from the date shown:
// Adar II of a common year is skipped in the direction of the change.
HebrewDate NormaliseHebrewEntry(HebrewDate date, const HebrewDate& shown);

// The dates the two windows open on: today's day and month in the working
// years (annee_c for the civil window, annee_h for the Hebrew one), today's
// year where a file is missing or out of range. Opened linked, the windows
// must agree: the year written last leads and the other window follows it.
struct ConversionOpening {
    CivilDate civil;
    HebrewDate hebrew;
    bool hebrewLeads = false;
};
ConversionOpening OpeningDates(const std::filesystem::path& programFolder, const CivilDate& today);

// The message of a step refused at the limits.
extern const char* const kOutOfRangeMessage;

}  // namespace almavor
