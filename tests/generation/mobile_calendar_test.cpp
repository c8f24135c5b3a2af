/*
 * Tests the mobile calendar output: the three files written per city and year into a KELVANE
 * folder (a times list, a notes list and an iCalendar file), the lines and events they hold, and
 * the list run that builds one calendar per city and year. Hand-made years from MakeYear go
 * straight into WriteMobileCalendarFiles, BuildMobileICalendar, MobileTimes and MobileDayNotes.
 * MobileRunTest replaces the year builder with a lambda that records the options each city
 * receives. MobileBuilderTest runs the real builder over copied summer-time tables. libical parses
 * the generated text, and each event's local start is turned into universal time through the
 * file's own zone to check the offset.
 */
#include "mobile_calendar.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <libical/ical.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "calendar_state.h"
#include "hebrew_calendar.h"
#include "places.h"
#include "text_file.h"
#include "text_pad.h"
#include "test_folder.h"

namespace almavor {
namespace {

namespace fs = std::filesystem;
using testing_support::TestFolder;

// Gregorian rule: 2024 and 2000 are leap years; 2100 is not, because it divides by 100 but not by
// 400.
bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int MonthDays(int y, int m) {
    // Index 0 is padding so that month m from 1 to 12 indexes directly; m must stay in that range.
    static const int kDays[] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m];
}

// Summer time of France in 2025: from Sunday 30 March (a summer day) to
// Sunday 26 October (a winter day again).
double ParisSummer(int m, int d) {
    // Packs month and day into one comparable number: 30 March gives 330 and 26 October gives
    // 1026. Summer is the half-open range [330, 1026), so 25 October (1025) is summer and 26
    // October is winter.
    const int key = m * 100 + d;
    return key >= 330 && key < 1026 ? 1.0 : 0.0;
}

std::string Dot(int h, int m) {
    char buf[16];
    // Writes the engine's dotted form with minutes padded to two digits: (5, 3) gives "5.03" and
    // (14, 30) gives "14.30".
    std::snprintf(buf, sizeof buf, "%d.%02d", h, m);
    return buf;
}

// A hand-made civil year: real dates (Hebrew date and weekday from the
// engine), the summer hours of France, and a time in each of the fourteen
// columns that differs from column to column and from day to day.
std::vector<CalendarDay> MakeYear(int year, double (*summer)(int, int)) {
    std::vector<CalendarDay> days;
    // n counts days from 0 on 1 January across the whole year, so every column's minute moves on
    // by one each day.
    int n = 0;
    for (int m = 1; m <= 12; ++m) {
        for (int d = 1; d <= MonthDays(year, m); ++d, ++n) {
            CalendarState st;
            // The engine supplies the weekday and Hebrew date copied below; the tests treat
            // weekday 7 as Saturday.
            CivilToHebrew(st, year, m, d);
            CalendarDay day;
            day.civilYear = year;
            day.civilMonth = m;
            day.civilDay = d;
            day.weekday = st.weekday;
            day.hebrewDay = st.hebrewDay;
            day.hebrewMonth = st.hebrewMonth;
            day.hebrewYear = st.hebrewYear;
            // A Hebrew leap year is the one with thirteen months.
            day.leapYear = st.monthsInYear == 13;
            // Saturdays get a different filler note from the other days.
            day.note = day.weekday == 7 ? "************" : "------------";
            day.summerHours = summer(m, d);
            for (int c = 0; c < 14; ++c) {
                // Column c gets hour 4 + c and minute (n + 3c) mod 60. On 1 January (n = 0),
                // column 1 is 5.03, column 10 is 14.30 and column 13 is 17.39; on 2 January,
                // column 0 is 4.01. These are the values the times-file test expects. Hours stop
                // at 17, so no time crosses midnight.
                const int h = 4 + c, minute = (n + 3 * c) % 60;
                day.times[static_cast<std::size_t>(c)] = {Dot(h, minute), h * 60 + minute};
            }
            // A 30th day opens a two-day new month. A 1st (except of month 1) is its second day
            // when the day before was a 30th, and a one-day new month otherwise. On 1 January the
            // vector is still empty, so the one-day form is used.
            if (day.hebrewDay == 30) day.rochHodech = "Roch-Hodech 1er jour";
            else if (day.hebrewDay == 1 && day.hebrewMonth != 1)
                day.rochHodech = !days.empty() && days.back().hebrewDay == 30 ? "Roch-Hodech 2e jour" : "Roch-Hodech";
            days.push_back(day);
        }
    }
    return days;
}

// Linear search by civil month and day. It throws when the date is not in the vector, for example
// after it was resized.
CalendarDay& DayOf(std::vector<CalendarDay>& days, int m, int d) {
    for (CalendarDay& day : days)
        if (day.civilMonth == m && day.civilDay == d) return day;
    throw std::runtime_error("no such day");
}

std::vector<std::string> Lines(const fs::path& file) {
    auto lines = ReadTextLines(file);
    // A missing or unreadable file gives an empty list, so a size check fails instead of
    // dereferencing an empty result.
    return lines ? *lines : std::vector<std::string>{};
}

std::string ReadAll(const fs::path& file) {
    // Binary mode keeps the CR LF bytes exactly as written, so line ends can be checked.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One VEVENT: start is DTSTART as written, and utc is the same moment converted to universal time
// when DTSTART carries a TZID.
struct ParsedEvent {
    std::string summary, tzid, category;
    icaltimetype start;
    icaltimetype utc;
};

// Every event of an iCalendar text as libical reads it, with its start
// turned into universal time through the file's own VTIMEZONE.
std::vector<ParsedEvent> ParseEvents(const std::string& text) {
    std::vector<ParsedEvent> out;
    icalcomponent* cal = icalparser_parse_string(text.c_str());
    // Text that libical cannot parse yields no events, so count checks fail.
    if (!cal) return out;
    for (icalcomponent* e = icalcomponent_get_first_component(cal, ICAL_VEVENT_COMPONENT); e;
         e = icalcomponent_get_next_component(cal, ICAL_VEVENT_COMPONENT)) {
        ParsedEvent ev;
        // The summary may be null, which becomes an empty string.
        ev.summary = icalcomponent_get_summary(e) ? icalcomponent_get_summary(e) : "";
        icalproperty* start = icalcomponent_get_first_property(e, ICAL_DTSTART_PROPERTY);
        // Only a DTSTART with a TZID parameter gets a tzid; otherwise utc stays equal to start.
        if (icalparameter* tz = icalproperty_get_first_parameter(start, ICAL_TZID_PARAMETER))
            ev.tzid = icalparameter_get_tzid(tz);
        if (icalproperty* cat = icalcomponent_get_first_property(e, ICAL_CATEGORIES_PROPERTY))
            ev.category = icalproperty_get_categories(cat);
        ev.start = icalproperty_get_dtstart(start);
        ev.utc = ev.start;
        if (!ev.tzid.empty()) {
            // The zone is looked up among the calendar's own VTIMEZONE components, so the test
            // checks the file's zone definition. A TZID without a matching component is reported,
            // but the event is still kept with utc unconverted.
            icaltimezone* zone = icalcomponent_get_timezone(cal, ev.tzid.c_str());
            EXPECT_NE(zone, nullptr) << ev.tzid;
            if (zone) {
                ev.utc.zone = nullptr;
                // Converts in place; the date fields may move to another day, which the offset
                // checks below take into account.
                icaltimezone_convert_time(&ev.utc, zone, icaltimezone_get_utc_timezone());
            }
        }
        out.push_back(ev);
    }
    icalcomponent_free(cal);
    return out;
}

// Returns the first timed event whose DTSTART month and day and exact summary match. All-day
// events are skipped, and the year is not compared, which is enough for one-year calendars.
const ParsedEvent* FindEvent(const std::vector<ParsedEvent>& events, int m, int d, const std::string& summary) {
    for (const ParsedEvent& e : events)
        if (e.start.month == m && e.start.day == d && e.summary == summary && !e.start.is_date) return &e;
    return nullptr;
}

// The last field is the GMT-hours text; in the other cases "+3" expects a three-hour winter offset
// and "9.5" expects 570 minutes.
CalendarPlace Paris() { return {"PARIS (75)", "France", "48°52'N", "02°20'E", "1"}; }

// ------------------------------------------------------------------ one city

class MobileYearTest : public ::testing::Test {
protected:
    // Each test gets a fresh folder, which serves as the program folder.
    TestFolder home_;
    // The output folder the writer creates under the program folder.
    fs::path Kelvane() const { return home_.path() / "KELVANE"; }
};

TEST_F(MobileYearTest, ParisYearWritesThreeFilesWhoseEventsAgree) {
    const std::vector<CalendarDay> days = MakeYear(2025, &ParisSummer);
    // The three files are named from the stem "PARIS" (the "(75)" is dropped) and the year: H_ for
    // times, D_ for notes, K_ for the .ics.
    const MobileFilesResult r = WriteMobileCalendarFiles(home_.path(), Paris(), 2025, days);
    // memoLine explains a failure and must be empty on success.
    ASSERT_TRUE(r.ok) << r.memoLine;
    EXPECT_TRUE(r.memoLine.empty());
    const auto times = Lines(Kelvane() / "H_PARIS2025.txt");
    const auto notes = Lines(Kelvane() / "D_PARIS2025.txt");
    // 14 lines for each of 365 days: every MakeYear column has a time, so none is dropped.
    ASSERT_EQ(times.size(), 14u * 365u);
    ASSERT_FALSE(notes.empty());
    EXPECT_EQ(r.written.size(), 3u);

    const std::string ics = ReadAll(Kelvane() / "K_PARIS2025.ics");
    int events = 0;
    // CheckICalendar returns an empty error text for a valid calendar and reports its event count.
    EXPECT_TRUE(CheckICalendar(ics, &events).empty());
    // Without ICalendarChoice the daily times are left out, and MakeYear days have no entry or
    // exit notes, so each D_ line gives exactly one event.
    EXPECT_EQ(events, static_cast<int>(notes.size()));  // the notes of the days; no daily times unless asked
    EXPECT_NE(ics.find("PRODID:-//Almavor//Vardel3//FR"), std::string::npos);
    EXPECT_NE(ics.find("TZID:Europe/Paris"), std::string::npos);
    // No temporary file is left beside them.
    int files = 0;
    // Exactly three entries, none starting with a dot: nothing hidden is left beside the outputs.
    for (const auto& entry : fs::directory_iterator(Kelvane())) {
        ++files;
        EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
    }
    EXPECT_EQ(files, 3);
}

TEST_F(MobileYearTest, TimesFileBeginsWithTheFourteenTimesOfTheFirstDay) {
    const std::vector<CalendarDay> days = MakeYear(2025, &ParisSummer);
    ASSERT_TRUE(WriteMobileCalendarFiles(home_.path(), Paris(), 2025, days).ok);
    const auto lines = Lines(Kelvane() / "H_PARIS2025.txt");
    ASSERT_GE(lines.size(), 15u);
    // Each line is a quoted date, time and column name joined by semicolons. "4.00" becomes
    // "4:00:00" with the hour unpadded, and the columns come in their order.
    EXPECT_EQ(lines[0], "\"2025-01-01\";\"4:00:00\";\"Aube\"");
    EXPECT_EQ(lines[1], "\"2025-01-01\";\"5:03:00\";\"Début du Taleth, Chéma, Téphilin\"");
    EXPECT_EQ(lines[2], "\"2025-01-01\";\"6:06:00\";\"Lever du Soleil - Nets\"");
    EXPECT_EQ(lines[10], "\"2025-01-01\";\"14:30:00\";\"Allumage Nérot\"");
    EXPECT_EQ(lines[13], "\"2025-01-01\";\"17:39:00\";\"Sortie Chabbat.\"");
    EXPECT_EQ(lines[14], "\"2025-01-02\";\"4:01:00\";\"Aube\"");
    // The file is UTF-8 with CR LF line ends.
    const std::string raw = ReadAll(Kelvane() / "H_PARIS2025.txt");
    // The first line is followed directly by CR LF.
    EXPECT_EQ(raw.substr(0, lines[0].size() + 2), lines[0] + "\r\n");
}

// A summer day and a winter day: each time is at its local time in the zone
// of Paris, and the file's own zone turns it into the right universal time.
TEST_F(MobileYearTest, LocalTimesAndZoneOnASummerAndAWinterDay) {
    const std::vector<CalendarDay> days = MakeYear(2025, &ParisSummer);
    std::string zone;
    // ICalendarChoice{true} asks for the daily times as events; zone receives the TZID that was
    // used.
    const std::string ics = BuildMobileICalendar(Paris(), days, ICalendarChoice{true}, &zone);
    EXPECT_EQ(zone, "Europe/Paris");
    const auto events = ParseEvents(ics);
    struct Case {
        const char* label;
        int month, day, offsetHours;
    } cases[] = {{"summer", 7, 14, 2}, {"winter", 1, 20, 1}, {"first summer day", 3, 30, 2}, {"back to winter", 10, 26, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const CalendarDay* day = nullptr;
        for (const CalendarDay& d : days)
            if (d.civilMonth == c.month && d.civilDay == c.day) day = &d;
        ASSERT_NE(day, nullptr);
        for (int col = 0; col < 14; ++col) {
            const ParsedEvent* e = FindEvent(events, c.month, c.day, kMobileEventNames[static_cast<std::size_t>(col)]);
            // The entry and exit columns give no daily-time event even when daily times are asked
            // for.
            if (col == kCalendarEntryColumn || col == kCalendarExitColumn) {
                EXPECT_EQ(e, nullptr) << "the candles and exits follow the rule of the evenings, not a column";
                continue;
            }
            ASSERT_NE(e, nullptr) << col;
            EXPECT_EQ(e->tzid, "Europe/Paris");
            // DTSTART holds local wall time, so it must match the day's dotted text, for example
            // 5.03.
            EXPECT_EQ(Dot(e->start.hour, e->start.minute), day->times[static_cast<std::size_t>(col)].text);
            EXPECT_EQ(e->category, "Horaires");
            // Offset = local minutes minus UTC minutes. When UTC falls on the day before, 1440 is
            // taken off: local 0:30 at +2 gives UTC 22:30, so 1350 - 1440 = -90 and 30 - (-90) =
            // 120.
            int utcMinutes = e->utc.hour * 60 + e->utc.minute;
            if (e->utc.day != e->start.day) utcMinutes -= 24 * 60;
            EXPECT_EQ(e->start.hour * 60 + e->start.minute - utcMinutes, c.offsetHours * 60);
        }
    }
}

// A place without a known zone, and a shipped place whose summer hours do not
// follow its zone: both get a zone of their own that gives the hours the
// times were computed with.
TEST_F(MobileYearTest, OwnZoneWhenNoneIsKnownOrTheKnownOneDisagrees) {
    // Expected offsets are in minutes for 20 January and 14 July. Ruritanie gets +3 with
    // ParisSummer (180 and 240). France without summer hours must keep 60 all year. 9.5 must give
    // 570.
    struct Case {
        const char* label;
        CalendarPlace place;
        double (*summer)(int, int);
        int winterOffset, summerOffset;
    } cases[] = {
        {"unknown country", {"KARLSTADT", "Ruritanie", "45°00'N", "10°00'E", "+3"}, &ParisSummer, 3 * 60, 4 * 60},
        {"France without summer time", Paris(), [](int, int) { return 0.0; }, 60, 60},
        {"half hours", {"ADELAIDE", "Nulle part", "34°55'S", "138°36'E", "9.5"}, [](int, int) { return 0.0; }, 570, 570},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::vector<CalendarDay> days = MakeYear(2025, c.summer);
        std::string zone;
        const std::string ics = BuildMobileICalendar(c.place, days, ICalendarChoice{true}, &zone);
        // rfind at position 0 tests for the "Almavor/" prefix, meaning a zone built by the program
        // rather than a known one.
        EXPECT_EQ(zone.rfind("Almavor/", 0), 0u) << zone;
        EXPECT_TRUE(CheckICalendar(ics).empty());
        const auto events = ParseEvents(ics);
        for (auto [m, d, offset] : {std::tuple{1, 20, c.winterOffset}, std::tuple{7, 14, c.summerOffset}}) {
            const ParsedEvent* e = FindEvent(events, m, d, "Lever du Soleil - Nets");
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->tzid, zone);
            int utcMinutes = e->utc.hour * 60 + e->utc.minute;
            // Sunrise is column 2: on 20 January (n = 19) it is 6:25. At +9.5 that is UTC 20:55 of
            // the day before, so 1255 - 1440 = -185 and 385 + 185 = 570. At +3 it is 3:25 on the
            // same day.
            if (e->utc.day != e->start.day) utcMinutes -= 24 * 60;
            EXPECT_EQ(e->start.hour * 60 + e->start.minute - utcMinutes, offset) << m << "-" << d;
        }
    }
}

// The calendar file a user replaced keeps its permissions; a new one gets
// the umask's, as every file of the program.
TEST_F(MobileYearTest, CalendarFileKeepsTheModeOfTheOneItReplaces) {
    const std::vector<CalendarDay> days = MakeYear(2025, &ParisSummer);
    fs::create_directories(Kelvane());
    // A placeholder file with owner read/write and group read only, which the writer must replace.
    home_.Write("KELVANE/K_PARIS2025.ics", "old");
    fs::permissions(Kelvane() / "K_PARIS2025.ics", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(WriteMobileCalendarFiles(home_.path(), Paris(), 2025, days).ok);
    // The replaced file keeps the placeholder's mode instead of taking a new one.
    EXPECT_EQ(fs::status(Kelvane() / "K_PARIS2025.ics").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // umask 027 clears group write and every bit for others, and the new 2026 file must show its
    // effect. The old mask is restored right after the call so later tests are unaffected.
    const mode_t mask = ::umask(027);
    ASSERT_TRUE(WriteMobileCalendarFiles(home_.path(), Paris(), 2026, MakeYear(2026, &ParisSummer)).ok);
    ::umask(mask);
    EXPECT_EQ(fs::status(Kelvane() / "K_PARIS2026.ics").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(MobileYearTest, ExistingTimesFileIsLeftAloneAndTold) {
    const std::vector<CalendarDay> days = MakeYear(2025, &ParisSummer);
    fs::create_directories(Kelvane());
    home_.Write("KELVANE/H_PARIS2025.txt", "kept\r\n");
    // An existing H_ file stops the whole city-year: existed is set, ok is false, and no file is
    // written or touched.
    const MobileFilesResult r = WriteMobileCalendarFiles(home_.path(), Paris(), 2025, days);
    EXPECT_TRUE(r.existed);
    EXPECT_FALSE(r.ok);
    // The memo names the city by its file stem, not by its full text.
    EXPECT_EQ(r.memoLine, "PARIS existe déjà");
    EXPECT_TRUE(r.written.empty());
    EXPECT_EQ(home_.Read("KELVANE/H_PARIS2025.txt"), "kept\r\n");
    EXPECT_FALSE(fs::exists(Kelvane() / "D_PARIS2025.txt"));
    EXPECT_FALSE(fs::exists(Kelvane() / "K_PARIS2025.ics"));
    // Another year of the same city is written.
    EXPECT_TRUE(WriteMobileCalendarFiles(home_.path(), Paris(), 2026, MakeYear(2026, &ParisSummer)).ok);
}

TEST_F(MobileYearTest, CityNamesStayInsideTheFolder) {
    struct Case {
        const char* city;
        const char* stem;
    } cases[] = {{"<script>\"x", "scriptx"}, {"../x", "x"}, {"PARIS (75)", "PARIS"}, {"TEL-AVIV", "TEL-AVIV"},
                 {"BNÉ-BRAK", "BNÉ-BRAK"}, {"a/b", "ab"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.city);
        EXPECT_EQ(MobileCityName(c.city), c.stem);
        CalendarPlace place{c.city, "France", "48°52'N", "02°20'E", "1"};
        const std::vector<CalendarDay> days = MakeYear(2025, &ParisSummer);
        const MobileFilesResult r = WriteMobileCalendarFiles(home_.path(), place, 2025, days);
        ASSERT_TRUE(r.ok) << r.memoLine;
        for (const fs::path& p : r.written) {
            // Each written path must sit directly in KELVANE, whatever the city text holds.
            EXPECT_EQ(p.parent_path(), Kelvane()) << p;
            EXPECT_TRUE(fs::exists(p)) << p;
        }
        EXPECT_TRUE(fs::exists(Kelvane() / ("H_" + std::string(c.stem) + "2025.txt")));
    }
    // Nothing was written outside KELVANE.
    for (const auto& entry : fs::directory_iterator(home_.path())) EXPECT_EQ(entry.path(), Kelvane());
}

// A city's text goes into the calendar's texts escaped: it cannot end the
// calendar or add a property.
TEST_F(MobileYearTest, CityTextCannotBreakTheCalendar) {
    std::vector<CalendarDay> days = MakeYear(2025, &ParisSummer);
    // Two days keep the calendar small enough to count its events exactly.
    days.resize(2);
    // The city text holds a semicolon, comma, backslash, newlines and fake END:VCALENDAR and
    // BEGIN:VEVENT lines.
    const CalendarPlace place{"A;B,C\\\nEND:VCALENDAR\nBEGIN:VEVENT", "France", "48°52'N", "02°20'E", "1"};
    int events = 0;
    EXPECT_TRUE(CheckICalendar(BuildMobileICalendar(place, days, ICalendarChoice{true}), &events).empty());
    // 24 = two days times 12 daily columns (14 minus entry and exit), plus one event per note. Any
    // injected event would change the count.
    EXPECT_EQ(events, 24 + static_cast<int>(MobileDayNotes(days).size()));
}

// ------------------------------------------------------------------ times and notes

TEST(MobileTimes, ColumnsWithoutATimeAreLeftOutAndLateTimesMoveToTheNextDay) {
    std::vector<CalendarDay> days = MakeYear(2025, &ParisSummer);
    days.resize(2);
    // Columns 10 to 12 get texts with no time (minutes -1): a blank placeholder, a range and an
    // empty text. Column 13 gets 24.10, which is 1450 minutes.
    days[0].times[10] = {" --.--", -1};
    days[0].times[11] = {"20.55/21.10", -1};
    days[0].times[12] = {"", -1};
    days[0].times[13] = {"24.10", 24 * 60 + 10};
    const auto times = MobileTimes(days);
    // 11 of the first day's 14 columns survive, plus all 14 of the second day.
    ASSERT_EQ(times.size(), 11u + 14u);
    // Index 10 is column 13, because columns 0 to 9 come first. Its 1450 minutes become 0:10 on
    // the next civil date.
    const MobileTime& late = times[10];
    EXPECT_EQ(late.column, 13);
    EXPECT_EQ(MobileDate(late.year, late.month, late.day), "2025-01-02");
    EXPECT_EQ(late.hour, 0);
    EXPECT_EQ(late.minute, 10);
    // Hour 0 is printed unpadded, and the column name stays the exit column's.
    EXPECT_EQ(MobileTimeLines({late})[0], "\"2025-01-02\";\"0:10:00\";\"Sortie Chabbat.\"");
}

TEST(MobileNotes, NotesOfTheDaysAsThePhoneShowsThem) {
    std::vector<CalendarDay> days = MakeYear(2025, &ParisSummer);
    // Saturday 20 September 2025: a double reading.
    CalendarDay& nitsavim = DayOf(days, 9, 20);
    ASSERT_EQ(nitsavim.weekday, 7);
    // A double reading on a Saturday; the specialNote marks must not reach any line, as checked
    // below.
    nitsavim.reading = "Nitsavim";
    nitsavim.secondReading = "Vayèlekh";
    nitsavim.specialNote = "PTah BénMois";
    // Saturday 8 February 2025: Bechala'h, Chabbat Chira.
    CalendarDay& chira = DayOf(days, 2, 8);
    chira.reading = "Bechala'h";
    chira.specialShabbatot = {"Chabbat Chira"};
    // Saturday 1 March 2025: Chabbat Chekalim.
    CalendarDay& chekalim = DayOf(days, 3, 1);
    chekalim.reading = "Michpatim";
    chekalim.specialShabbatot = {"Chabbat Chekalim"};
    // Saturday 15 March 2025: a note longer than the notes column keeps its whole name.
    CalendarDay& katan = DayOf(days, 3, 15);
    katan.reading = "Tsav";
    // note is cut to the notes column's width, while dayNote holds the whole name that the line
    // must use.
    katan.note = "Tsav********Pourim Chouchan Kata";
    katan.dayNote = "Pourim Chouchan Katan";
    // Summer and winter time, Omer, Lag Ba'omer, Pessah Chéni, Selihot.
    DayOf(days, 3, 30).timeChange = 1;
    DayOf(days, 10, 26).timeChange = -1;
    // The trailing mark is stripped, leaving "Omer 17".
    DayOf(days, 4, 30).specialNote = "Omer 17 PTah";
    DayOf(days, 5, 16).dayNote = "Lag Ba'omer";
    DayOf(days, 5, 12).dayNote = "Pessah Chéni";
    DayOf(days, 8, 26).dayNote = "Selihot Sepharad";
    // seliHotLine replaces the bare dayNote, whose form must not appear (checked below).
    DayOf(days, 8, 26).pageNotes.seliHotLine = "1er jour des Sélihot Sepharad";
    // Kippour and a day of Hol Hamoed.
    CalendarDay& kippour = DayOf(days, 10, 2);
    kippour.feastName = "Kippour";
    // restDay and halfFeast become the third field of the line.
    kippour.restDay = true;
    CalendarDay& holHamoed = DayOf(days, 10, 9);
    holHamoed.feastName = "Hol hamoed Soukot";
    holHamoed.halfFeast = true;
    // An entry note with its time.
    EntryExitNote lighting;
    lighting.code = "E.CH:";
    lighting.label = "Allumage Nérot:";
    // Time 16.52 is printed as "16:52" after the label.
    lighting.time = lighting.longTime = {"16.52", 16 * 60 + 52};
    lighting.entry = lighting.candles = true;
    DayOf(days, 1, 3).timesResult.notes = {lighting};

    const auto lines = MobileNoteLines(MobileDayNotes(days));
    // Only membership is tested; the order of the lines is not.
    auto has = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
    const char* expected[] = {
        "\"2025-09-20\";\"Chabbat Nitsavim Vayèlekh\";\"\"",
        "\"2025-02-08\";\"Chabbat Bechala'h / Chabbat Chira\";\"\"",
        "\"2025-03-01\";\"Chabbat Michpatim / Chabbat Chekalim\";\"\"",
        "\"2025-03-15\";\"Pourim Chouchan Katan\";\"\"",
        "\"2025-03-30\";\"Heure d'été (+1h)\";\"\"",
        "\"2025-10-26\";\"Heure d'hiver (-1h)\";\"\"",
        "\"2025-04-30\";\"Omer 17\";\"\"",
        "\"2025-05-16\";\"Lag Ba'omer\";\"\"",
        "\"2025-05-12\";\"Pessah Chéni\";\"\"",
        "\"2025-08-26\";\"1er jour des Sélihot Sepharad\";\"\"",
        "\"2025-10-02\";\"Kippour\";\"Jour de fête chômé\"",
        "\"2025-10-09\";\"Hol hamoed Soukot\";\"Jour de demi-fête\"",
        "\"2025-01-03\";\"Allumage Nérot: 16:52\";\"\"",
        // 30 Chevat 5785 is Friday 28 February, 1 Adar Saturday 1 March.
        "\"2025-02-28\";\"Roch-Hodech Adar 1er jour\";\"\"",
        "\"2025-03-01\";\"Roch-Hodech Adar 2e jour\";\"\"",
        // 1 Nissan 5785 (Sunday 30 March) follows a 29-day Adar: one day.
        "\"2025-03-30\";\"Roch-Hodech Nissan\";\"\"",
    };
    for (const char* line : expected) EXPECT_TRUE(has(line)) << line;
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        // No line may carry the marks used only inside the engine's notes.
        EXPECT_EQ(line.find("PTah"), std::string::npos);
        EXPECT_EQ(line.find("BénMois"), std::string::npos);
        EXPECT_EQ(line.find("Selihot Sepharad\""), std::string::npos);  // the first-day line only
    }
    // One Chabbat line per Saturday.
    int saturdays = 0, chabbatLines = 0;
    // 2025 has 52 Saturdays, and each gets exactly one line whose text begins with Chabbat, so
    // double readings and special Chabbatot merge into one line.
    for (const CalendarDay& d : days) saturdays += d.weekday == 7;
    for (const std::string& line : lines) chabbatLines += line.find(";\"Chabbat") != std::string::npos;
    EXPECT_EQ(saturdays, 52);
    EXPECT_EQ(chabbatLines, 52);
}

// ------------------------------------------------------------------ the run

class MobileRunTest : public ::testing::Test {
protected:
    TestFolder home_;
    // Records the options each builder call receives, in call order.
    std::vector<YearCalendarOptions> built_;

    // Defaults here (opinion, entry choice, tossefet 18) are the window's values, which a list run
    // is expected to replace per city.
    CalendarRunRequest Request(const std::string& city, int firstYear = 2025, int years = 1) {
        CalendarRunRequest r;
        r.options.programFolder = home_.path();
        r.options.place = {city, "France", "48°52'N", "02°20'E", "1"};
        r.options.firstYear = firstYear;
        r.options.yearCount = years;
        r.options.kind = CalendarKind::Mobile;
        r.options.opinion = "Or Méïr";
        r.options.entryChoice = "Eté : Limite à 20h";
        r.options.tossefet = 18;
        return r;
    }
    CalendarYearBuilder Builder() {
        // Each call is recorded and returns only three days of the year, so runs stay small but
        // still write all three files.
        return [this](const YearCalendarOptions& o, std::int32_t year) {
            built_.push_back(o);
            CalendarYear y;
            y.year = year;
            y.days = MakeYear(year, &ParisSummer);
            y.days.resize(3);
            return y;
        };
    }
};

// The list run sets the rules of each city's own country: a French city after
// an Israeli one is back to the Diaspora and 18 minutes.
TEST_F(MobileRunTest, ListRunSetsTheRulesOfEveryCity) {
    // Tab-separated list lines. NOWHERE's latitude ends in 'X', so it must be reported and
    // skipped.
    home_.Write("villcons.cal",
                "TEL-AVIV\t\tIsraël\t32°04'N\t34°46'E\t2\r\n"
                "LYON (69)\t\tFrance\t45°44'N\t04°50'E\t1\r\n"
                "JÉRUSALEM\tIsraël\t31°47'N\t35°13'E\t2\r\n"
                "NOWHERE\t\tFrance\t45°44'X\t04°50'E\t1\r\n"
                "MARSEILLE (13)\t\tFrance\t43°17'N\t05°22'E\t1\r\n");
    // The window was last on Jerusalem: Israel rules and 40 minutes.
    CalendarRunRequest request = Request("AA_Ville");
    // Starts from Israeli settings with tossefet 40, to show that each city's country resets them.
    request.options.place.country = "Israël";
    request.options.diaspora = false;
    request.options.tossefet = 40;
    // The city "AA_Ville" makes the run read villcons.cal from the program folder, as the
    // missing-list case below shows.
    const CalendarRunResult r = RunMobileCalendarsWith(request, {}, Builder());
    ASSERT_TRUE(r.done) << r.error;
    // Four cities are built, because the bad NOWHERE line is skipped.
    ASSERT_EQ(built_.size(), 4u);
    struct Expect {
        const char* city;
        bool diaspora;
        int tossefet;
    } expect[] = {{"TEL-AVIV", false, 20}, {"LYON (69)", true, 18}, {"JÉRUSALEM", false, 40}, {"MARSEILLE (13)", true, 18}};
    for (std::size_t i = 0; i < built_.size(); ++i) {
        SCOPED_TRACE(expect[i].city);
        const YearCalendarOptions& o = built_[i];
        EXPECT_EQ(o.place.city, expect[i].city);
        EXPECT_EQ(o.diaspora, expect[i].diaspora);
        EXPECT_EQ(o.tossefet, expect[i].tossefet);
        EXPECT_EQ(o.opinion, "Beth Din (France)");
        EXPECT_EQ(o.entryChoice, kEntryDefault);
        EXPECT_EQ(o.kind, CalendarKind::Mobile);
        EXPECT_EQ(o.yearCount, 1);
    }
    EXPECT_EQ(r.memoLines, std::vector<std::string>{"Erreur dans les coordonnées de la ville NOWHERE"});
    // Four cities times three files.
    EXPECT_EQ(r.written.size(), 12u);
    EXPECT_TRUE(fs::exists(home_.path() / "KELVANE" / "H_TEL-AVIV2025.txt"));
    EXPECT_TRUE(fs::exists(home_.path() / "KELVANE" / "K_LYON2025.ics"));
    EXPECT_TRUE(fs::exists(home_.path() / "KELVANE" / "D_JÉRUSALEM2025.txt"));

    // Run again: every city exists already.
    const CalendarRunResult again = RunMobileCalendarsWith(Request("AA_Ville"), {}, Builder());
    EXPECT_TRUE(again.written.empty());
    // Five memos: four "existe déjà" lines plus the NOWHERE error.
    EXPECT_EQ(again.memoLines.size(), 5u);
    EXPECT_NE(std::find(again.memoLines.begin(), again.memoLines.end(), "LYON existe déjà"), again.memoLines.end());
}

TEST_F(MobileRunTest, OneCityForEachYearWithItsOwnTossefet) {
    CalendarRunRequest request = Request("PARIS (75)", 2025, 3);
    // A single-city run keeps the window's tossefet, unlike a list run.
    request.options.tossefet = 25;  // answered "Non" in the window
    const CalendarRunResult r = RunMobileCalendarsWith(request, {}, Builder());
    ASSERT_TRUE(r.done);
    ASSERT_EQ(built_.size(), 3u);
    // The opinion is kept, the entry choice returns to the default, and France gives Diaspora
    // rules.
    EXPECT_EQ(built_[0].tossefet, 25);
    EXPECT_EQ(built_[0].opinion, "Or Méïr");
    EXPECT_EQ(built_[0].entryChoice, kEntryDefault);
    EXPECT_TRUE(built_[0].diaspora);
    for (int y : {2025, 2026, 2027})
        EXPECT_TRUE(fs::exists(home_.path() / "KELVANE" / ("H_PARIS" + std::to_string(y) + ".txt"))) << y;
}

TEST_F(MobileRunTest, RefusalsAndCancelling) {
    // The Hebrew direction is refused.
    CalendarRunRequest hebrew = Request("PARIS (75)");
    // The Hebrew-to-civil direction is refused before any year is built.
    hebrew.options.direction = CalendarDirection::HebrewToCivil;
    const CalendarRunResult refused = RunMobileCalendarsWith(hebrew, {}, Builder());
    EXPECT_FALSE(refused.done);
    EXPECT_EQ(refused.error, "Il faut vous mettre sur \" Calendrier Civil --> Hébraïque \".\r");
    EXPECT_TRUE(built_.empty());

    // No list: said, nothing built.
    const CalendarRunResult noList = RunMobileCalendarsWith(Request("AA_Ville"), {}, Builder());
    // A missing list still counts as done; it only adds a memo.
    EXPECT_TRUE(noList.done);
    EXPECT_EQ(noList.memoLines, std::vector<std::string>{"Il manque le fichier villcons.cal."});
    EXPECT_TRUE(built_.empty());

    // Cancelled before the second city.
    home_.Write("villcons.cal", "LYON (69)\t\tFrance\t45°44'N\t04°50'E\t1\r\nNICE (06)\t\tFrance\t43°42'N\t07°15'E\t1\r\n");
    std::vector<std::pair<int, int>> calls;
    // The callback gets (done, total) before each city and stops the run by returning false. (0,
    // 2) returns true, so LYON is built; (1, 2) returns false, so NICE is never built and done is
    // false.
    const CalendarRunResult cancelled = RunMobileCalendarsWith(
        Request("AA_Ville"), [&](int done, int total) {
            calls.emplace_back(done, total);
            return done < 1;
        },
        Builder());
    EXPECT_FALSE(cancelled.done);
    EXPECT_EQ(built_.size(), 1u);
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{0, 2}, {1, 2}}));
    EXPECT_TRUE(fs::exists(home_.path() / "KELVANE" / "H_LYON2025.txt"));
    EXPECT_FALSE(fs::exists(home_.path() / "KELVANE" / "H_NICE2025.txt"));
}

// ------------------------------------------------------------------ with the builder

// A program folder with the summer-time tables the builder reads.
class MobileBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The real builder reads these summer-time tables from the program folder, so each test
        // gets its own copies.
        for (const char* name : {"H_europe.txt", "h_France.txt", "h_Israël.txt"})
            fs::copy_file(fs::path(ALMAVOR_TEST_DATA) / name, home_.path() / name);
    }
    CalendarRunRequest Request(const std::string& city, const std::string& country) const {
        CalendarRunRequest r;
        r.options.programFolder = home_.path();
        r.options.place = {city, country, "48°52'N", "02°20'E", "1"};
        r.options.firstYear = 2025;
        r.options.kind = CalendarKind::Mobile;
        r.options.opinion = kMobileOpinion;
        return r;
    }
    TestFolder home_;
};

// A computed year of Paris: the three files agree with the builder's days, on
// a winter day and on a summer day, in the zone of Paris.
TEST_F(MobileBuilderTest, ParisYearFromTheBuilder) {
    const CalendarRunRequest request = Request("PARIS (75)", "France");
    // RunMobileCalendars uses the real year builder.
    const CalendarRunResult r = RunMobileCalendars(request);
    ASSERT_TRUE(r.done);
    EXPECT_TRUE(r.memoLines.empty());
    ASSERT_EQ(r.written.size(), 3u);
    // Builds the same year again independently, so the files can be compared against the builder's
    // days.
    const CalendarYear year = BuildCalendarYear(MobileCityOptions(request.options, request.options.place, false), 2025);
    ASSERT_EQ(year.days.size(), 365u);

    const fs::path kelvane = home_.path() / "KELVANE";
    const auto times = Lines(kelvane / "H_PARIS2025.txt");
    const auto notes = Lines(kelvane / "D_PARIS2025.txt");
    EXPECT_EQ(times.size(), 14u * 365u);
    const std::string ics = ReadAll(kelvane / "K_PARIS2025.ics");
    int events = 0;
    EXPECT_TRUE(CheckICalendar(ics, &events).empty());

    // The first line: dawn of 1 January, as the day gives it ("7.01" -> "7:01:00").
    const CalendarTime& dawn = year.days[0].times[0];
    ASSERT_TRUE(dawn.HasTime()) << dawn.text;
    // Minutes become H:MM:SS with an unpadded hour: 421 gives "7:01:00".
    EXPECT_EQ(times[0], "\"2025-01-01\";\"" + std::to_string(dawn.minutes / 60) + ":" +
                            (dawn.minutes % 60 < 10 ? "0" : "") + std::to_string(dawn.minutes % 60) + ":00\";\"Aube\"");

    // The calendar a phone subscribes to: candles on the evenings they are
    // lit, at their time; the exits; the fasts; the notes. No daily times.
    const auto parsed = ParseEvents(ics);
    int candles = 0, lit = 0, exits = 0, fasts = 0, daily = 0;
    for (const ParsedEvent& e : parsed) {
        if (e.summary.rfind("Allumage Nérot", 0) == 0) ++candles;
        if (e.summary.rfind("Sortie", 0) == 0) ++exits;
        if (e.summary.find("du jeûne") != std::string::npos) ++fasts;
        // Daily-time events are named after their column. Candle lighting shares its name with a
        // column, so it is left out of this count.
        for (const char* name : kMobileEventNames) daily += e.summary == name && std::string(name) != "Allumage Nérot";
    }
    EXPECT_EQ(daily, 0);
    int secondNights = 0;
    for (const CalendarDay& d : year.days) {
        // Days without a lighting note get no candle event.
        const EntryExitNote* note = CandleLighting(d.timesResult);
        if (!note) continue;
        ++lit;
        const int at = note->time.minutes;
        const ParsedEvent* e = nullptr;
        for (const ParsedEvent& p : parsed)
            if (p.summary.rfind("Allumage Nérot", 0) == 0 && p.start.month == d.civilMonth && p.start.day == d.civilDay)
                e = &p;
        ASSERT_NE(e, nullptr) << d.civilDay << "/" << d.civilMonth;
        // The candle event starts at the note's own time, not at a column's.
        EXPECT_EQ(e->start.hour * 60 + e->start.minute, at) << d.civilDay << "/" << d.civilMonth;
        // A second feast night is lit after nightfall, never before; after a
        // Chabbat, at its exit.
        const auto is = [&d](int month, int day) { return d.hebrewMonth == month && d.hebrewDay == day; };
        // For the six Hebrew dates listed, lighting is no earlier than column 12's time. On a
        // Saturday it equals the exit column's time.
        if (is(1, 1) || is(1, 15) || is(1, 22) || is(8, 15) || is(8, 21) || is(10, 6)) {
            ++secondNights;
            EXPECT_GE(at, d.times[12].minutes) << d.civilDay << "/" << d.civilMonth;
            if (d.weekday == 7) EXPECT_EQ(at, d.times[kCalendarExitColumn].minutes);
        }
    }
    // One candle event for each day that has a lighting note, and no others.
    EXPECT_EQ(candles, lit);
    EXPECT_GE(candles, 52);      // every Friday, and the eves of the feasts
    EXPECT_LE(candles, 52 + 20);
    EXPECT_EQ(secondNights, 6);  // 2025: Pessa'h (2), Chavouot, Roch-Hachana, Soukot, Chemini Atseret
    EXPECT_GE(exits, 52);
    EXPECT_GE(fasts, 2 * 6);  // Guedalia, 10 Tevet, Esther, 17 Tamouz, 9 Av and the firstborn: beginning and end
    int notesOfTheDays = 0;
    for (const MobileDayNote& n : MobileDayNotes(year.days)) notesOfTheDays += !n.entryExit;
    // Without daily times, the calendar holds only candles, exits, fasts and the non-entry-exit
    // day notes.
    EXPECT_EQ(events, candles + exits + fasts + notesOfTheDays);

    // With the daily times asked for, each day's times at their local time.
    std::string zone;
    const auto withTimes = ParseEvents(BuildMobileICalendar(request.options.place, year.days, ICalendarChoice{true}, &zone));
    EXPECT_EQ(zone, "Europe/Paris");
    struct Case {
        const char* label;
        int month, day, offsetHours;
    } cases[] = {{"winter", 1, 20, 1}, {"summer", 7, 14, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const CalendarDay* day = nullptr;
        for (const CalendarDay& d : year.days)
            if (d.civilMonth == c.month && d.civilDay == c.day) day = &d;
        ASSERT_NE(day, nullptr);
        // summerHours is 0 in winter and 1 in summer, one hour less than the total offset.
        EXPECT_EQ(day->summerHours, c.offsetHours - 1);
        for (int col = 0; col < 14; ++col) {
            if (col == kCalendarEntryColumn || col == kCalendarExitColumn) continue;
            const ParsedEvent* e = FindEvent(withTimes, c.month, c.day, kMobileEventNames[static_cast<std::size_t>(col)]);
            ASSERT_NE(e, nullptr) << col;
            EXPECT_EQ(e->tzid, "Europe/Paris");
            // TrimBlanks because the builder's texts may carry padding blanks that the event times
            // do not have.
            EXPECT_EQ(Dot(e->start.hour, e->start.minute), TrimBlanks(day->times[static_cast<std::size_t>(col)].text)) << col;
            int utcMinutes = e->utc.hour * 60 + e->utc.minute;
            if (e->utc.day != e->start.day) utcMinutes -= 24 * 60;
            EXPECT_EQ(e->start.hour * 60 + e->start.minute - utcMinutes, c.offsetHours * 60);
        }
    }
    // Sunrise in Paris: after 8 a.m. in January, before 6:30 a.m. in July.
    EXPECT_GE(FindEvent(withTimes, 1, 20, "Lever du Soleil - Nets")->start.hour, 8);
    EXPECT_LE(FindEvent(withTimes, 7, 14, "Lever du Soleil - Nets")->start.hour, 6);
}

// A note longer than the notes column keeps its whole name: 15 Adar I 5784
// (Saturday 24 February 2024) is Pourim Chouchan Katan.
TEST_F(MobileBuilderTest, NamesComeFromWholeNotes) {
    CalendarRunRequest request = Request("PARIS (75)", "France");
    request.options.firstYear = 2024;
    // Built directly for 2024, without writing any files.
    const CalendarYear year = BuildCalendarYear(MobileCityOptions(request.options, request.options.place, false), 2024);
    const auto notes = MobileNoteLines(MobileDayNotes(year.days));
    EXPECT_NE(std::find(notes.begin(), notes.end(), "\"2024-02-24\";\"Pourim Chouchan Katan\";\"\""), notes.end());
    // The version cut short by the notes column must not appear.
    EXPECT_EQ(std::find(notes.begin(), notes.end(), "\"2024-02-24\";\"Pourim Chouchan\";\"\""), notes.end());
}

int Minutes(const std::string& line) {
    // "\"2025-04-11\";\"20:18:00\";\"...\"" -> minutes of the day
    const std::size_t a = line.find(";\"") + 2;
    const std::size_t colon = line.find(':', a);
    return std::stoi(line.substr(a, colon - a)) * 60 + std::stoi(line.substr(colon + 1, 2));
}

// The list run end to end: an Israeli city, then a French one. The French
// city lights 18 minutes before sunset and keeps the second day of Pessa'h.
TEST_F(MobileBuilderTest, ListRunFrenchCityAfterAnIsraeliOne) {
    home_.Write("villcons.cal",
                "TEL-AVIV\t\tIsraël\t32°04'N\t34°46'E\t2\r\n"
                "LYON (69)\t\tFrance\t45°44'N\t04°50'E\t1\r\n");
    // The "AA_Ville" and "AA_Pays" names make this a list run; each city's country comes from its
    // own line.
    const CalendarRunResult r = RunMobileCalendars(Request("AA_Ville", "AA_Pays"));
    ASSERT_TRUE(r.done);
    EXPECT_TRUE(r.memoLines.empty());
    const fs::path kelvane = home_.path() / "KELVANE";
    struct Case {
        const char* stem;
        int tossefet;
        const char* secondDayOfPessah;  // 14 April 2025
    } cases[] = {{"TEL-AVIV", 20, "\"2025-04-14\";\"Pessa'h\";\"Jour de demi-fête\""},
                 {"LYON", 18, "\"2025-04-14\";\"Pessa'h\";\"Jour de fête chômé\""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stem);
        const auto times = Lines(kelvane / ("H_" + std::string(c.stem) + "2025.txt"));
        ASSERT_EQ(times.size(), 14u * 365u);
        // Friday 11 April 2025 is the 101st day of the year.
        const std::size_t friday = 100 * 14;
        ASSERT_EQ(times[friday + 10].substr(0, 14), "\"2025-04-11\";\"");
        // Column 10 is the lighting and column 11 the next time; their gap must equal the
        // country's tossefet.
        const int lighting = Minutes(times[friday + 10]), sunset = Minutes(times[friday + 11]);
        // One minute of slack allows for rounding.
        EXPECT_NEAR(sunset - lighting, c.tossefet, 1);
        const auto notes = Lines(kelvane / ("D_" + std::string(c.stem) + "2025.txt"));
        // The same date is a half-feast in Israel and a rest day in France.
        EXPECT_NE(std::find(notes.begin(), notes.end(), c.secondDayOfPessah), notes.end());
    }
}

// The shipped list: every line is a sound place, Jerusalem and cities of
// France, Israel, Belgium, Switzerland, Canada and the United States are in it,
// and the cities of the countries with a zone get it.
TEST(MobileShippedList, EveryCityIsASoundPlace) {
    const auto places = ReadPlacesFile(fs::path(ALMAVOR_TEST_DATA) / "villcons.cal");
    const auto lines = ReadTextLines(fs::path(ALMAVOR_TEST_DATA) / "villcons.cal");
    ASSERT_TRUE(lines);
    // Each line of the file must parse into exactly one place.
    EXPECT_EQ(places.size(), lines->size());
    EXPECT_GE(places.size(), 25u);
    std::map<std::string, int> countries;
    bool jerusalem = false;
    for (const PlaceLine& p : places) {
        SCOPED_TRACE(p.city);
        int error = 0;
        // ValidatePlace reports a problem through error; every shipped line must pass.
        EXPECT_TRUE(ValidatePlace(error, p));
        ++countries[p.country];
        // Matched by folded name, so accented and plain spellings both count.
        jerusalem = jerusalem || FoldName(p.city) == "JERUSALEM";
    }
    EXPECT_TRUE(jerusalem);
    for (const char* c : {"France", "Israël", "Belgique", "Suisse", "Canada", "États-Unis"}) EXPECT_GT(countries[c], 0) << c;
    for (const char* c : {"France", "Israël", "Belgique", "Suisse", "Canada", "États-Unis"}) {
        for (const PlaceLine& p : places)
            if (p.country == c) {
                // ReadGmtHours is dereferenced, so every listed GMT text must parse. Each city in
                // these countries must get a named zone.
                EXPECT_FALSE(MobileZoneName(p.country, *ReadGmtHours(p.gmtText)).empty()) << p.city;
            }
    }
}

}  // namespace
}  // namespace almavor
