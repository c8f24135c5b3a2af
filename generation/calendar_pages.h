// Page sets of the year calendars: one page per year for one city, or for
// every city of the list willefr.cal, as web pages (htm) or text pages (txt).
//
// A city's year page opens with the heading of the year and the city, the
// place line (country, coordinates, hours from universal time, opinion) and,
// when the country's summer-time rule changed the hours of the year, a line
// that says so; the headings of the text calendar (readings, place, legend,
// summer-time remark, the captions of the time columns) follow as the
// page's legend. Then each month: an anchor named by the month's number and
// initial ("1J" for Janvier, "1T" for Tichri) over the month's name and year,
// the month's days, and a link back to the top of the page.
// A text page writes the month's day lines of the text calendar. A web page
// is one table of the days, a cell per field (the dates, the readings, the
// notes, the fourteen times, the entries and exits), whose column captions
// stay in view while the days scroll; its style sheet (images/calendrier.css,
// written beside the page) marks Chabbat, feasts and fasts, and keeps the
// table readable from a phone to a desktop screen. The web pages join a head
// template, this body and a tail template (Dodaruru/Calendri/fic_cc1.htm and
// fic_cc2.htm for the civil direction, fic_ch1/fic_ch2 for the Hebrew one);
// every text that comes from the list, the user or the days is escaped.
//
// Where the pages go, below the program folder:
//   CAL_CIVL/<year>/<city>.<ext>   (CAL_HEBR for the Hebrew direction): the
//       city's page. The name is the city kept to safe characters; a name
//       that another city of the same run already took, or whose file holds
//       another city's page, gets "_2", "_3"... A city's own page of a year
//       that exists already is kept as it is (it is not rebuilt).
//   Dodaruru/Dates/Civheb/<year>.htm, Civhebtx/<year>.txt (Hebciv, Hebcivtx
//       for the Hebrew direction): the year's dates page, without a city and
//       without times, between Dodaruru/Dates/fic_cc1 and fic_cc2.
//   Dodaruru/Calendri/ville_OK.txt: the cities of the list for the site's
//       city chooser, as JavaScript array entries; ville_HS.txt: the cities
//       refused by the place check. After 290 cities a new group begins:
//       ville_OK_2.txt and ville_HS_2.txt, numbered from 0 again.
// Each page is first written as the work file emanim.txt of the program
// folder and then moved over its target in one rename.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar_request.h"
#include "move_file.h"
#include "year_calendar.h"

namespace almavor {

inline constexpr int kCitiesPerListGroup = 290;

// The style sheet of the web pages, in the "images" folder beside them.
inline constexpr const char* kCalendarStyleSheet = "calendrier.css";
// Its text.
extern const char* const kCalendarStyleSheetText;

// "htm" with "Web", else "txt".
std::string PageExtension(bool web);

// "<===== CALENDRIER DE L'ANNEE 2025 =====>", with " pour la ville de " + city
// before " =====>" when a city is given (plain text, not escaped).
std::string YearPageHeading(std::int32_t year, std::string_view city);

// The anchor of a month of the direction's calendar: "1J> Janvier 2025",
// "6A> Adar I 5784" (the anchor name, ">" and the title).
std::string MonthAnchorText(CalendarDirection direction, int month, bool leapYear, std::int32_t year);

struct YearPageRequest {
    CalendarDirection direction = CalendarDirection::CivilToHebrew;
    bool web = true;
    bool withCity = true;  // a city's page (heading with the city, place line)
    CalendarPlace place;
    std::string opinion;
    std::vector<std::string> headLines, tailLines;  // the templates, written as they are
};

// The lines of a year page of the year's listed days.
std::vector<std::string> BuildYearPage(const YearPageRequest& request, const CalendarYear& year);

// The two lines of a city in ville_OK.txt (JavaScript array entries).
std::vector<std::string> CityListEntry(int n, std::string_view city, std::string_view fileName);
// The line of a refused city in ville_HS.txt (and in the memo, without the tab).
std::string RefusedCityLine(std::string_view city);

// The memo at the end of a page-set run.
std::vector<std::string> PageSetEndMemo(int yearCount, std::int32_t firstYear, std::int32_t lastYear,
                                        CalendarDirection direction, bool web, bool pcPages);

// One year of the calendar for the options (BuildCalendarYear by default).
using CalendarYearBuilder = std::function<CalendarYear(const YearCalendarOptions&, std::int32_t)>;

// Destinations "Fic ville ci-dessus" (the options' place) and "Fic liste
// Willefr.cal" (every city of willefr.cal in the program folder): every year
// of the options. The progress gets (pages done, pages to do) and may cancel.
CalendarRunResult RunPageSet(const CalendarRunRequest& request, const CalendarProgress& progress = {});
CalendarRunResult RunPageSetWith(const CalendarRunRequest& request, const CalendarProgress& progress,
                                 const CalendarYearBuilder& builder);

}  // namespace almavor
