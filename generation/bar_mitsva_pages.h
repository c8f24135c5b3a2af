// Bar-Mitsva and Bat-Mitsva calendars and tables.
//
// A boy becomes Bar-Mitsva on his thirteenth Hebrew birthday, a girl
// Bat-Mitsva on her twelfth. The birthday is the birth date in the Hebrew
// year 13 (or 12) years later, with two adjustments: Adar follows the
// target year (a birth in Adar of a 12-month year gives Adar II in a 13-month
// target year, a birth in Adar II gives Adar in a 12-month one), and a day the
// target month lacks (a 30th) becomes the 1st of the next month. The child
// reads the weekly portion of the first Chabbat on or after that day.
//
// For every birth date of the requested years (civil or Hebrew years, by the
// direction), the run lists the birth's civil and Hebrew dates, the
// Bar-Mitsva date and its reading:
//   - the work files cemanim.txt (the civil birth dates), nemanim.txt (the
//     Hebrew birth dates), pemanim.txt (the readings) and barmanim.txt (the
//     whole page) in the program folder;
//   - the year's page Dodaruru/Bar/Civheb/<year>.<ext> (Hebciv for the Hebrew
//     direction; "<year>_bat" for girls), between the templates
//     Dodaruru/Bar/fic_bc1 and fic_bc2 (fic_bh1, fic_bh2) of the extension;
//   - the finished workbook: cabar.xlsx (the calendar: a sheet per month of
//     births) in Dodaruru/Cal_Bar/<Civheb|Hebciv>, or tabar.xlsx (the table: a
//     sheet per year) in Dodaruru/Tab_Bar/<Civheb|Hebciv>.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "calendar_request.h"
#include "date_checks.h"

namespace almavor {

struct BarMitsvaRow {
    CivilDate birthCivil;  // astronomical year
    HebrewDate birthHebrew;
    int birthWeekday = 0;
    CivilDate civil;  // the Bar-Mitsva date
    HebrewDate hebrew;
    int weekday = 0;
    std::string reading;  // the reading of the Chabbat on or after it, tidied
    std::string birthCivilText, birthHebrewText, dateText;  // as shown
};

// Every birth date of a year of the direction's calendar (civil year as
// written, without a year 0). Empty when a Bar-Mitsva date would fall after
// the last Hebrew year the calendar reckons.
std::vector<BarMitsvaRow> BarMitsvaRowsOfYear(CalendarDirection direction, std::int32_t year, bool girl,
                                              bool diaspora);

// The lines of a year's page (web: an HTML table; text: fixed columns).
std::vector<std::string> BarMitsvaPageLines(const std::vector<BarMitsvaRow>& rows, std::int32_t year, bool girl,
                                            bool web, const std::vector<std::string>& head,
                                            const std::vector<std::string>& tail);

// The heading of the web table ("Dates de Bar Mitsva pour naissances dans
// l'année 2025") and of the text form.
std::string BarMitsvaHtmlHeading(std::int32_t year, bool girl);
std::string BarMitsvaTextHeading();

// request.barMitsva (Calendar or Table), request.girl, request.web and the
// options' direction, first year, year count and diaspora flag. toOpen gets
// the workbook.
CalendarRunResult RunBarMitsva(const CalendarRunRequest& request);

}  // namespace almavor
