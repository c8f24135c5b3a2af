// Hebrew anniversaries: the day on which an event is commemorated in a later
// year (Adar in leap and common years, the 30th of a month that has 29 days
// that year), the Bar/Bat-Mitsva date, a date some months later, and the
// lists of the main window (the important days of a year, the next civil
// anniversaries of a date).
#pragma once

#include <string>
#include <vector>

#include "calendar_state.h"
#include "date_checks.h"

namespace almavor {

// The date on which an event of (day, month, eventYear) is commemorated in targetYear.
HebrewDate AnniversaryDate(int day, int month, std::int32_t eventYear, std::int32_t targetYear);

// The Hebrew date n months after (day, month, year).
HebrewDate MonthsAfter(int day, int month, std::int32_t year, int n);

// The Bar-Mitsva (13 years, bat = false) or Bat-Mitsva (12 years) of a child
// born on a Hebrew date.
HebrewDate BarMitsvaDate(const HebrewDate& birth, bool bat);

struct BarMitsvaPanel {
    std::string caption;  // weekday, civil date " = " Hebrew date
    std::string reading;  // "Chabbat Bar-Mitsva : " + the reading of the Chabbat that follows
    HebrewDate hebrew;
    CivilDate civil;
    CivilDate shabbat;
};
BarMitsvaPanel BarMitsvaOf(const HebrewDate& birth, bool bat, bool diaspora);

// The next civil dates of a Hebrew date: N lines, the first on or after today.
std::vector<std::string> NextCivilAnniversaries(const HebrewDate& displayed, const CivilDate& today, int count);

// The important days of a Hebrew year, one line each, and the heading of the list.
std::vector<std::string> ImportantDaysOfYear(std::int32_t hebrewYear, bool diaspora);
std::string ImportantDaysHeading(std::int32_t hebrewYear);

}  // namespace almavor
