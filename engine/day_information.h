// The texts that describe the displayed date in the main window: the notes of
// the day, a secondary note, the notes of the rest of the week, the coming
// Chabbat with its reading, and a line of feast names in Hebrew.
#pragma once

#include <array>
#include <string>

#include "calendar_state.h"

namespace almavor {

// The classification texts of a day in display form (fill characters turned
// into blanks, runs of blanks shortened). Works on copies: the name and note
// tables stay as stored.
struct TidiedDay {
    std::string note, name, secondReading, specialNote;
};
TidiedDay TidyDayTexts(const CalendarState& st);
// One text tidied; `isName` turns the remaining blanks into "-".
std::string TidyText(const std::string& text, bool isName);

struct DayInformationTexts {
    std::string chabbatLine;    // 100
    std::string readingLine;    // 45
    std::string secondaryNote;  // 45
    std::string dayNote;        // 45
    std::string dateHeading;    // 14
    std::string weekHeading;    // 21
    std::array<std::string, 5> weekNotes;  // 45 each
    std::string hebrewLine;     // 45, Latin-keyed Hebrew
    std::string chabbatNote;    // 45
    int fridayDay = 0, fridayMonth = 0, fridayYear = 0;
    int saturdayDay = 0, saturdayMonth = 0;
    int rainRequestDay = 0, rainRequestMonth = 0;  // Hebrew day and month
};

inline constexpr const char* kHebrewLineDefault = "\\yabh \\ykwrb";

void ClearDayInformation(DayInformationTexts& info);

// Civil date (month, day) on which the Diaspora begins to ask for rain in the
// Hebrew year set up in the state: 60 days after the Tishri tekufa (one more
// when the tekufa falls at 18 h or later). The state is kept.
std::pair<int, int> RainRequestDate(CalendarState& st);

// The first day of the year's prayer for rain (Barekh 'Aleinou) of the
// Hebrew year of the state: the Hebrew date of RainRequestDate in the
// Diaspora, 7 Hechvan in Israel, with its civil date and weekday.
struct RainRequest {
    int hebrewDay = 0, hebrewMonth = 0;
    int civilDay = 0, civilMonth = 0, weekday = 0;
};
RainRequest RainRequestDay(const CalendarState& st);

// Builds every text for the date of the state (Hebrew date, civil date and
// weekday), for st.diasporaMode; the date is given back as it was found.
void BuildDayInformation(CalendarState& st, DayInformationTexts& info);

}  // namespace almavor
