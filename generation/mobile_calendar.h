// Phone calendars: the times and the notes of a civil year for one city, as
// files a phone's calendar can take in.
//
// For each city and year three files are written in the folder KELVANE of the
// program folder, all named from the city without its part in parentheses
// ("PARIS (75)" gives PARIS) made safe for a file name:
//   - "H_" + city + year + ".txt": one line per time of each day, three
//     double-quoted fields separated by ";": the date ("2025-03-30"), the time
//     ("7:35:00") and the event name ("Lever du Soleil - Nets" ...);
//   - "D_" + city + year + ".txt": one line per note of a day, three
//     double-quoted fields: the date, the note ("Chabbat Nitsavim Vayèlekh",
//     "Roch-Hodech Adar I 1er jour", "Omer 12", "Heure d'été (+1h)" ...) and
//     the kind of day ("Jour de fête chômé", "Jour de demi-fête" or empty);
//   - "K_" + city + year + ".ics": the calendar a phone subscribes to
//     (RFC 5545): the lighting of the candles on the evenings they are lit,
//     the exits of Chabbat and the feasts, the beginning and the end of the
//     fasts, each at its local time; one all-day event per other note; the
//     daily times only when asked.
// When the times file of a city and year is there already, nothing is written
// for them: the memo says city + " existe déjà".
//
// Times in the iCalendar file carry the zone of the place. The places we ship
// have their IANA zone (Europe/Paris, Asia/Jerusalem ...), used when its
// offset agrees, day by day, with the hours from universal time and the
// summer hours the times were computed with. Any other place (or a zone that
// disagrees, or is missing from the system) gets a zone of its own, built from
// those same hours: its standard offset and one change per summer-time change
// of the year. Either way a phone shows each time as the H_ file writes it.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar_request.h"
#include "year_calendar.h"

namespace almavor {

// The events of the fourteen time columns, in their order.
extern const std::array<const char*, 14> kMobileEventNames;

inline constexpr const char* kMobileFolder = "KELVANE";
inline constexpr const char* kMobileListFile = "villcons.cal";
inline constexpr const char* kMobileListCity = "AA_Ville";  // the city that asks for the list
inline constexpr const char* kMobileOpinion = kOpinionBethDin;
inline constexpr const char* kMobileProductId = "-//Almavor//Vardel3//FR";

// The city's part of the file names: without its part in parentheses, safe.
std::string MobileCityName(std::string_view city);

// One note of a day of the notes file.
struct MobileDayNote {
    int year = 0, month = 0, day = 0;
    std::string text;
    std::string dayKind;  // "Jour de fête chômé", "Jour de demi-fête" or empty
    bool entryExit = false;  // an entry or an exit with its time ("Allumage Nérot: 16:52")
};

// One time of a day: local date and time, and the index of its column.
struct MobileTime {
    int year = 0, month = 0, day = 0;
    int hour = 0, minute = 0;
    int column = 0;  // 0..13, index into kMobileEventNames
};

// The times of the days, in order; a column without a time ("--.--", empty)
// gives none. A time past midnight ("24.10") belongs to the next day.
std::vector<MobileTime> MobileTimes(const std::vector<CalendarDay>& days);
// The notes of the days, in order.
std::vector<MobileDayNote> MobileDayNotes(const std::vector<CalendarDay>& days);

std::string MobileDate(int year, int month, int day);  // "2025-03-30"
std::vector<std::string> MobileTimeLines(const std::vector<MobileTime>& times);
std::vector<std::string> MobileNoteLines(const std::vector<MobileDayNote>& notes);

// The IANA zone of a place we ship (country as in the places files, hours
// from universal time in winter); empty when we have none for it.
std::string MobileZoneName(std::string_view country, double gmtHours);

// What the iCalendar file holds besides the candles, exits, fasts and notes.
struct ICalendarChoice {
    bool dailyTimes = false;  // the times of every day (dawn ... nightfall)
};

// The iCalendar text of the days of a city; empty on failure. The zone's name
// in use is given back in zoneName.
std::string BuildMobileICalendar(const CalendarPlace& place, const std::vector<CalendarDay>& days,
                                 const ICalendarChoice& choice = {}, std::string* zoneName = nullptr);

// The text of an entry or exit note of the phone files: "Allumage Nérot: 16:52".
std::string EntryExitNoteText(const EntryExitNote& note);

// Problems libical finds in an iCalendar text (its X-LIC-ERROR properties, or
// a text it cannot read): empty when the text is sound. Counts the events.
std::vector<std::string> CheckICalendar(const std::string& text, int* eventCount = nullptr);

struct MobileFilesResult {
    bool existed = false;  // the times file was there: nothing written
    bool ok = false;       // the three files are written
    std::string memoLine;  // city + " existe déjà", or the failure
    std::vector<std::filesystem::path> written;
};

// Writes the three files of one city and civil year from its days.
MobileFilesResult WriteMobileCalendarFiles(const std::filesystem::path& programFolder, const CalendarPlace& place,
                                           std::int32_t year, const std::vector<CalendarDay>& days,
                                           const ICalendarChoice& choice = {});

// Writes an iCalendar text through a temporary file of the target's folder,
// checked by libical before it replaces the target (whose mode it keeps);
// false with the problem on failure.
bool WriteCheckedICalendar(const std::filesystem::path& target, const std::string& text, std::string& problem);

// The options of one city of a run: the place, the opinion of the list for a
// list run, the Israel or Diaspora rules and the tossefet of its country and
// city (Jerusalem 40, other cities of Israel 20, elsewhere 18) for a list run,
// the phone kind and the usual entry time.
YearCalendarOptions MobileCityOptions(const YearCalendarOptions& base, const CalendarPlace& place, bool fromList);

// The phone calendars of a run (kind 8): with the city "AA_Ville" every city
// of villcons.cal, otherwise the request's city, for each requested year.
// Progress and cancelling go city by city.
CalendarRunResult RunMobileCalendars(const CalendarRunRequest& request, const CalendarProgress& progress = {});

// The same with another year builder (BuildCalendarYear by default).
using CalendarYearBuilder = std::function<CalendarYear(const YearCalendarOptions&, std::int32_t)>;
CalendarRunResult RunMobileCalendarsWith(const CalendarRunRequest& request, const CalendarProgress& progress,
                                         const CalendarYearBuilder& buildYear);

}  // namespace almavor
