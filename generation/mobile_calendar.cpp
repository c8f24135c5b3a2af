/*
 * Turns a year of computed calendar days into files that a phone can import: a times file and a
 * notes file of quoted, semicolon-separated lines, and an iCalendar file built and checked with
 * libical. MobileTimes and MobileDayNotes extract the timed events and the whole-day notes from
 * the CalendarDay records. The Mobile*Lines functions format them as text. BuildMobileICalendar
 * assembles the VCALENDAR with a time zone, timed events and all-day events.
 * WriteMobileCalendarFiles writes the three files in a fixed order. RunMobileCalendarsWith loops
 * over one city or a list file of cities and over the requested years, forcing the options that
 * phone calendars need.
 */
#include "mobile_calendar.h"

#include <libical/ical.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <system_error>

#include "calendar_state.h"
#include "engine_tables.h"
#include "hebrew_calendar.h"
#include "places.h"
#include "program_folder.h"
#include "safe_file_name.h"
#include "text_file.h"
#include "text_pad.h"

namespace fs = std::filesystem;

namespace almavor {

// Event names indexed by time column: a column number c of CalendarDay::times is looked up here,
// so a time column must stay below 14.
const std::array<const char*, 14> kMobileEventNames{
    "Aube",
    "Début du Taleth, Chéma, Téphilin",
    "Lever du Soleil - Nets",
    "1ère heure limite pour le Chéma",
    "2d heure limite pour le Chéma",
    "1ère heure limite pour la Téphila",
    "2d heure limite pour la Téphila",
    "Milieu de la journée - 'Hatsot",
    "Minha Guedola",
    "Plag Haminha",
    "Allumage Nérot",
    "Coucher du Soleil - Chekia",
    "Trois étoiles de dimension moyenne",
    "Sortie Chabbat.",
};

namespace {

// The times of the days are reckoned in the Gregorian calendar, as phones do.
constexpr std::int32_t kFirstMobileYear = 1583;

// ----------------------------------------------------------------- dates

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Uses Gregorian leap years only. The table's index 0 is unused, so m must be in 1 to 12.
int DaysInMonth(int y, int m) {
    static const int kDays[] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m];
}

// Advances a Gregorian date by one day in place, rolling over month and year: 31 December 2024
// becomes 1 January 2025.
void NextDay(int& y, int& m, int& d) {
    if (++d > DaysInMonth(y, m)) {
        d = 1;
        if (++m > 12) {
            m = 1;
            ++y;
        }
    }
}

// ----------------------------------------------------------------- texts

bool StartsWith(std::string_view text, std::string_view head) { return text.substr(0, head.size()) == head; }

// Double quotes inside a field become single quotes, so the quoted field cannot be cut short.
std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) out += c == '"' ? '\'' : c;  // a field never breaks its quotes
    return out + "\"";
}

// A time of the phone files: "19:02" (hours as they come, past 24 after midnight).
std::string ClockText(int minutes) {
    // 1142 minutes gives "19:02"; 1500 gives "25:00", without wrapping.
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d:%02d", minutes / 60, minutes % 60);
    return buf;
}

// Gives an empty name outside 1 to 13. In a common year, month 6 is called plain "Adar"; every
// other month takes its name from the leap-year table, with blanks trimmed.
std::string HebrewMonthName(int month, bool leap) {
    if (month < 1 || month > 13) return {};
    if (month == 6 && !leap) return "Adar";
    return TrimBlanks(hebrewMonthNamesLeap[static_cast<std::size_t>(month)]);
}

// In a common year, month 6 is followed by month 8. Month 13 wraps to 1.
int NextHebrewMonth(int month, bool leap) {
    if (month == 6 && !leap) return 8;
    return month == 13 ? 1 : month + 1;
}


// Text is first reduced to single blanks. Empty text is dropped, and so is text already noted for
// the same civil date, so that the several sources scanned for a day do not repeat a note.
void AddNote(std::vector<MobileDayNote>& notes, const CalendarDay& d, std::string text, const std::string& kind,
             bool entryExit = false) {
    text = SingleBlanks(text);
    if (text.empty()) return;
    for (const MobileDayNote& n : notes)
        if (n.year == d.civilYear && n.month == d.civilMonth && n.day == d.civilDay && n.text == text) return;
    notes.push_back({static_cast<int>(d.civilYear), d.civilMonth, d.civilDay, std::move(text), kind, entryExit});
}

// The notes of the note table and the day's own notes that a phone shows,
// longest first where one name begins another.
const char* const kKnownNotes[] = {
    "Pourim Chouchan Katan", "Pourim Chouchan", "Pourim Kat.", "Tou Bichvat", "Tou Beav", "Lag Ba'omer",
    "Pessah Chéni", "Simha Tora", "Isrou 'Hag", "Tikoun Haguéchem", "Tikoun Hatal", "Guéchamim", "Guéchem",
    "Yizkor", "Yom HaChoa", "Yom Hazikaron", "Yom Haatsmaout", "Yom Yérouchalaïm", "Réunification de Jérusalem",
    "Création de l'Etat d'Israel",
};

// Counts the end of the text, a blank, a tab, '-', '*', '|' or '/' as a word boundary.
bool WordEdge(const std::string& text, std::size_t at) {
    if (at >= text.size()) return true;
    const char c = text[at];
    return c == ' ' || c == '-' || c == '*' || c == '\t' || c == '|' || c == '/';
}

// Finds the name as whole words in the text and blanks it there, so that a
// shorter name inside it is not found again.
bool TakeWord(std::string& text, std::string_view name) {
    // Only the first whole-word match is blanked. The replacement has the same length, so the
    // positions of the rest of the text do not move.
    for (std::size_t p = text.find(name); p != std::string::npos; p = text.find(name, p + 1)) {
        if ((p == 0 || WordEdge(text, p - 1)) && WordEdge(text, p + name.size())) {
            text.replace(p, name.size(), std::string(name.size(), ' '));
            return true;
        }
    }
    return false;
}

// The day of the Omer count in the notes ("Omer 17", "Omer  5"); empty when none.
std::string OmerDay(const std::string& text) {
    // Accepts "Omer" followed by any number of blanks and then one or two digits, so "Omer  5"
    // gives "5". An occurrence with no digits or with three or more is skipped, and the search
    // goes on.
    for (std::size_t p = text.find("Omer"); p != std::string::npos; p = text.find("Omer", p + 1)) {
        std::size_t q = p + 4;
        while (q < text.size() && text[q] == ' ') ++q;
        std::size_t e = q;
        while (e < text.size() && std::isdigit(static_cast<unsigned char>(text[e]))) ++e;
        if (e > q && e - q <= 2) return text.substr(q, e - q);
    }
    return {};
}

// ----------------------------------------------------------------- libical

struct ComponentDeleter {
    // Lets Component own an icalcomponent and free it with its children, unless ownership is given
    // up with release().
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentDeleter>;

// Formats an offset in seconds as sign, hours and minutes: -18000 gives "-05:00", 19800 gives
// "+05:30". Leftover seconds are dropped.
std::string OffsetText(int seconds) {
    const char sign = seconds < 0 ? '-' : '+';
    const int a = std::abs(seconds) / 60;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%c%02d:%02d", sign, a / 60, a % 60);
    return buf;
}

// A floating local time with no zone of its own; callers attach a TZID parameter where they need
// one.
icaltimetype LocalTime(int y, int mo, int d, int h, int mi) {
    icaltimetype t = icaltime_null_time();
    t.year = y;
    t.month = mo;
    t.day = d;
    t.hour = h;
    t.minute = mi;
    t.second = 0;
    t.is_date = 0;
    return t;
}

// An all-day value: icaltime_null_date marks it as a date with no time.
icaltimetype DateOnly(int y, int mo, int d) {
    icaltimetype t = icaltime_null_date();
    t.year = y;
    t.month = mo;
    t.day = d;
    return t;
}

// Offset from universal time, in seconds, that the day's times were computed with.
int DayOffset(double gmtHours, const CalendarDay& d) {
    // Standard offset plus the day's summer hours: gmtHours 1 and summerHours 1 give 7200.
    return static_cast<int>(std::lround((gmtHours + d.summerHours) * 3600.0));
}

// The shipped place's zone, cloned under its plain IANA name, when its offset
// agrees with every day; nothing otherwise.
Component IanaZone(const std::string& name, double gmtHours, const std::vector<CalendarDay>& days) {
    // An empty name, a zone unknown to libical, or any dated day whose noon offset in that zone
    // differs from the offset the times were computed with, means no zone is returned. The caller
    // then builds its own zone.
    if (name.empty()) return nullptr;
    icaltimezone* zone = icaltimezone_get_builtin_timezone(name.c_str());
    if (!zone) return nullptr;
    for (const CalendarDay& d : days) {
        // Days with no usable civil date are not checked.
        if (d.civilYear < 1 || d.civilMonth < 1) continue;
        icaltimetype noon = LocalTime(d.civilYear, d.civilMonth, d.civilDay, 12, 0);
        int daylight = 0;
        if (icaltimezone_get_utc_offset(zone, &noon, &daylight) != DayOffset(gmtHours, d)) return nullptr;
    }
    icalcomponent* source = icaltimezone_get_component(zone);
    if (!source) return nullptr;
    // The clone belongs to the returned Component; the built-in zone is left untouched.
    Component copy(icalcomponent_new_clone(source));
    if (icalproperty* tzid = icalcomponent_get_first_property(copy.get(), ICAL_TZID_PROPERTY))
        icalproperty_set_tzid(tzid, name.c_str());
    return copy;
}

// A zone of the place's own: its offset on the first day from 1970, then one
// change per change of the summer hours through the year, at 2 a.m.
Component OwnZone(const std::string& name, double gmtHours, const std::vector<CalendarDay>& days) {
    // Each observance sub-component is handed over to tz when it is added, so only tz needs to be
    // freed.
    Component tz(icalcomponent_new(ICAL_VTIMEZONE_COMPONENT));
    icalcomponent_add_property(tz.get(), icalproperty_new_tzid(name.c_str()));
    // A DAYLIGHT observance is chosen whenever the new offset differs from the standard offset, so
    // any move away from gmtHours counts as summer time.
    auto observance = [&](bool summer, int from, int to, icaltimetype start) {
        icalcomponent* o = icalcomponent_new(summer ? ICAL_XDAYLIGHT_COMPONENT : ICAL_XSTANDARD_COMPONENT);
        icalcomponent_add_property(o, icalproperty_new_tzname(("UTC" + OffsetText(to)).c_str()));
        icalcomponent_add_property(o, icalproperty_new_tzoffsetfrom(from));
        icalcomponent_add_property(o, icalproperty_new_tzoffsetto(to));
        icalcomponent_add_property(o, icalproperty_new_dtstart(start));
        icalcomponent_add_component(tz.get(), o);
    };
    const int standard = static_cast<int>(std::lround(gmtHours * 3600.0));
    // With no days, the zone holds a single standard observance.
    int previous = days.empty() ? standard : DayOffset(gmtHours, days.front());
    // The opening observance starts at 1970 with no change (from equals to) and carries the offset
    // of the first day.
    observance(previous != standard, previous, previous, LocalTime(1970, 1, 1, 0, 0));
    for (const CalendarDay& d : days) {
        const int offset = DayOffset(gmtHours, d);
        if (offset == previous) continue;
        // A change is placed at 2:00 local time on the first day that has the new offset: going
        // from 3600 to 7200 on 31 March adds a DAYLIGHT entry from +3600 to +7200 at 02:00 that
        // day.
        observance(offset != standard, previous, offset, LocalTime(d.civilYear, d.civilMonth, d.civilDay, 2, 0));
        previous = offset;
    }
    return tz;
}

// Stable text for the UIDs: letters and digits of the city, upper case.
std::string UidCity(std::string_view city) {
    std::string out;
    for (char c : FoldName(city))
        if (std::isalnum(static_cast<unsigned char>(c))) out += c;
    // "X" stands in when the city has no letter or digit, so a UID never has an empty city part.
    return out.empty() ? "X" : out;
}

// Hashes a note's text into 32 bits so that several whole-day notes on one date get distinct UIDs
// that stay the same from run to run.
std::uint32_t Fnv1a(std::string_view text) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

// 2024, 3, 5 gives "20240305"; it is the date part of every UID.
std::string Digits(int y, int m, int d) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", y, m, d);
    return buf;
}

icalcomponent* NewEvent(const std::string& uid, icaltimetype stamp, const std::string& summary,
                        const std::string& category, const std::string& location) {
    icalcomponent* e = icalcomponent_new(ICAL_VEVENT_COMPONENT);
    icalcomponent_add_property(e, icalproperty_new_uid(uid.c_str()));
    icalcomponent_add_property(e, icalproperty_new_dtstamp(stamp));
    icalcomponent_add_property(e, icalproperty_new_summary(summary.c_str()));
    icalcomponent_add_property(e, icalproperty_new_categories(category.c_str()));
    if (!location.empty()) icalcomponent_add_property(e, icalproperty_new_location(location.c_str()));
    // TRANSPARENT keeps these events from marking the time as busy.
    icalcomponent_add_property(e, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
    return e;
}

// Walks the whole component tree depth first, counting VEVENTs at any depth and collecting the
// text of each X-LIC-ERROR property. When a property carries no text, the property name is
// recorded instead.
void CollectErrors(icalcomponent* c, std::vector<std::string>& errors, int& events) {
    if (icalcomponent_isa(c) == ICAL_VEVENT_COMPONENT) ++events;
    for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_XLICERROR_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_XLICERROR_PROPERTY))
        errors.emplace_back(icalproperty_get_xlicerror(p) ? icalproperty_get_xlicerror(p) : "X-LIC-ERROR");
    for (icalcomponent* k = icalcomponent_get_first_component(c, ICAL_ANY_COMPONENT); k;
         k = icalcomponent_get_next_component(c, ICAL_ANY_COMPONENT))
        CollectErrors(k, errors, events);
}

// Prefix tests on the folded names, so longer spellings that begin with these words also match.
bool IsIsraeli(std::string_view country) { return StartsWith(FoldName(country), "ISRAEL"); }
bool IsJerusalem(std::string_view city) { return StartsWith(FoldName(city), "JERUSALEM"); }

}  // namespace

// ----------------------------------------------------------------- files

std::string MobileCityName(std::string_view city) {
    // Everything from the first '(' on is dropped before trimming, so "Paris (75)" gives the file
    // name built from "Paris".
    std::string name(city);
    if (const std::size_t p = name.find('('); p != std::string::npos) name.erase(p);
    return SafeFileName(TrimBlanks(name));
}

std::string MobileDate(int year, int month, int day) {
    char buf[32];
    // Year without padding, month and day on two digits: "2024-03-05".
    std::snprintf(buf, sizeof buf, "%d-%02d-%02d", year, month, day);
    return buf;
}

namespace {

// The local date and time of a time of the day (past midnight: the next day).
MobileTime TimeOn(const CalendarDay& d, int minutes, int column) {
    // Minutes of 24 hours or more carry into the next days: 1500 minutes on 5 March becomes 01:00
    // on 6 March. The column is kept so that the event name can be found later.
    MobileTime m{static_cast<int>(d.civilYear), d.civilMonth, d.civilDay, minutes / 60, minutes % 60, column};
    while (m.hour >= 24) {
        m.hour -= 24;
        NextDay(m.year, m.month, m.day);
    }
    return m;
}

bool CivilDateIsValid(const CalendarDay& d) {
    // Checks the month and the day against Gregorian month lengths; the year itself is not checked
    // here.
    return d.civilMonth >= 1 && d.civilMonth <= 12 && d.civilDay >= 1 && d.civilDay <= DaysInMonth(d.civilYear, d.civilMonth);
}

}  // namespace

// Days with an invalid civil date are skipped. Each remaining day gives one entry per column that
// has a time, in column order.
std::vector<MobileTime> MobileTimes(const std::vector<CalendarDay>& days) {
    std::vector<MobileTime> out;
    out.reserve(days.size() * kMobileEventNames.size());
    for (const CalendarDay& d : days) {
        if (!CivilDateIsValid(d)) continue;
        for (std::size_t c = 0; c < d.times.size(); ++c)
            if (d.times[c].HasTime()) out.push_back(TimeOn(d, d.times[c].minutes, static_cast<int>(c)));
    }
    return out;
}

std::string EntryExitNoteText(const EntryExitNote& note) {
    // Uses the clock text of longTime when it has a time, and its trimmed text otherwise.
    return note.label + " " + (note.longTime.HasTime() ? ClockText(note.longTime.minutes) : TrimBlanks(note.longTime.text));
}

std::string RochHodechNote(const CalendarDay& d) {
    // A day that is not Roch-Hodech gives an empty note, which AddNote then drops.
    if (d.rochHodech.empty()) return {};
    // Day 30 is the first day of the next month's Roch-Hodech, so it is named after that month:
    // day 30 of month 6 in a common year names month 8.
    if (d.hebrewDay == 30)
        return "Roch-Hodech " + HebrewMonthName(NextHebrewMonth(d.hebrewMonth, d.leapYear), d.leapYear) + " 1er jour";
    // Otherwise the current month is named. " 2e jour" is added only when rochHodech is exactly
    // that text.
    return "Roch-Hodech " + HebrewMonthName(d.hebrewMonth, d.leapYear) +
           (d.rochHodech == "Roch-Hodech 2e jour" ? " 2e jour" : "");
}

std::vector<MobileDayNote> MobileDayNotes(const std::vector<CalendarDay>& days) {
    std::vector<MobileDayNote> notes;
    for (const CalendarDay& d : days) {
        // Rest day takes precedence over half-feast; an ordinary day has an empty kind.
        const std::string kind = d.restDay ? "Jour de fête chômé" : d.halfFeast ? "Jour de demi-fête" : "";

        // Chabbat: its readings (both of a joined Chabbat, the week's on a
        // Chabbat of 'Hanouka) and the special Chabbatot after a slash.
        if (d.weekday == 7) {
            std::string text = "Chabbat";
            for (const std::string* reading : {&d.reading, &d.secondReading})
                if (!reading->empty()) text += " " + *reading;
            // A special Chabbat equal to the whole text built so far is not added a second time.
            for (const std::string& special : d.specialShabbatot)
                if (special != text) text += " / " + special;
            AddNote(notes, d, text, kind);
        }

        // The feast or fast of the day, with the kind of day.
        const std::string hanouka = TrimBlanks(d.pageNotes.hanoukaLine);
        if (!hanouka.empty()) AddNote(notes, d, hanouka, kind);
        // When there is a Hanouka line, a feast name mentioning Hanouka is skipped so that the
        // same day is not noted twice.
        if (!d.feastName.empty() && (hanouka.empty() || d.feastName.find("Hanouka") == std::string::npos))
            AddNote(notes, d, d.feastName, kind);

        // Roch-Hodech: the month that begins, first or second day.
        AddNote(notes, d, RochHodechNote(d), kind);

        // The other notes of the day, whole: Omer, Lag Ba'omer, Pessah Chéni,
        // summer and winter time, the first day of the Selihot ...; the
        // calendar's own markers (PTah, BénMois, the molad, the tekufa, the
        // blessing of the moon) are left out.
        std::string both = d.dayNote + " | " + d.specialNote + " | " + d.pageNotes.timeChangeLine;
        // The table is scanned in order, and a match is blanked out, so a longer name such as
        // "Pourim Chouchan Katan" is noted before "Pourim Chouchan" can match inside it.
        for (const char* known : kKnownNotes)
            if (TakeWord(both, known)) AddNote(notes, d, known, kind);
        // A time change is noted either from the sign of timeChange or from the words in the
        // notes; AddNote keeps it from being noted twice.
        if (d.timeChange > 0 || TakeWord(both, "Heure d'été")) AddNote(notes, d, "Heure d'été (+1h)", kind);
        if (d.timeChange < 0 || TakeWord(both, "Heure d'hiver")) AddNote(notes, d, "Heure d'hiver (-1h)", kind);
        if (const std::string omer = OmerDay(d.specialNote + " " + d.pageNotes.omerLine); !omer.empty())
            AddNote(notes, d, "Omer " + omer, kind);
        // The Selihot line of the page takes precedence. Only without it are the joined notes
        // searched for each rite.
        if (!d.pageNotes.seliHotLine.empty()) {
            AddNote(notes, d, d.pageNotes.seliHotLine, kind);
        } else {
            for (const char* rite : {"Sepharad", "Achkénaz"})
                if (TakeWord(both, std::string("Selihot ") + rite))
                    AddNote(notes, d, std::string("1er jour des Sélihot ") + rite, kind);
        }
        // Entries and exits of Chabbat and feasts, with their times.
        for (const EntryExitNote& note : d.timesResult.notes) AddNote(notes, d, EntryExitNoteText(note), kind, true);
    }
    return notes;
}

std::vector<std::string> MobileTimeLines(const std::vector<MobileTime>& times) {
    std::vector<std::string> lines;
    lines.reserve(times.size());
    for (const MobileTime& t : times) {
        char clock[16];
        // Seconds are always ":00"; the hour is written as TimeOn left it, below 24.
        std::snprintf(clock, sizeof clock, "%d:%02d:00", t.hour, t.minute);
        lines.push_back(Quoted(MobileDate(t.year, t.month, t.day)) + ";" + Quoted(clock) + ";" +
                        Quoted(kMobileEventNames[static_cast<std::size_t>(t.column)]));
    }
    return lines;
}

// One line per note: date, text and kind of day, each quoted and separated by semicolons. The kind
// is an empty quoted field on ordinary days.
std::vector<std::string> MobileNoteLines(const std::vector<MobileDayNote>& notes) {
    std::vector<std::string> lines;
    lines.reserve(notes.size());
    for (const MobileDayNote& n : notes)
        lines.push_back(Quoted(MobileDate(n.year, n.month, n.day)) + ";" + Quoted(n.text) + ";" + Quoted(n.dayKind));
    return lines;
}

std::string MobileZoneName(std::string_view country, double gmtHours) {
    struct Zone {
        const char* country;
        double gmt;
        const char* zone;
    };
    static const Zone kZones[] = {
        {"FRANCE", 1, "Europe/Paris"},           {"ISRAEL", 2, "Asia/Jerusalem"},
        {"BELGIQUE", 1, "Europe/Brussels"},      {"SUISSE", 1, "Europe/Zurich"},
        {"LUXEMBOURG", 1, "Europe/Luxembourg"},  {"MONACO", 1, "Europe/Monaco"},
        {"ITALIE", 1, "Europe/Rome"},            {"ESPAGNE", 1, "Europe/Madrid"},
        {"ALLEMAGNE", 1, "Europe/Berlin"},       {"PAYS-BAS", 1, "Europe/Amsterdam"},
        {"ROYAUME-UNI", 0, "Europe/London"},     {"ANGLETERRE", 0, "Europe/London"},
        {"CANADA", -5, "America/Toronto"},       {"CANADA", -8, "America/Vancouver"},
        {"CANADA", -4, "America/Halifax"},       {"CANADA", -6, "America/Winnipeg"},
        {"CANADA", -7, "America/Edmonton"},      {"ETATS-UNIS", -5, "America/New_York"},
        {"ETATS-UNIS", -6, "America/Chicago"},   {"ETATS-UNIS", -7, "America/Denver"},
        {"ETATS-UNIS", -8, "America/Los_Angeles"}, {"AFRIQUE DU SUD", 2, "Africa/Johannesburg"},
        {"ARGENTINE", -3, "America/Argentina/Buenos_Aires"}, {"AUSTRALIE", 10, "Australia/Sydney"},
        {"BRESIL", -3, "America/Sao_Paulo"},     {"MEXIQUE", -6, "America/Mexico_City"},
    };
    // The first entry whose country matches the folded name exactly and whose offset matches
    // gmtHours wins. The offset is what picks one of the several zones of Canada or the United
    // States.
    const std::string folded = FoldName(TrimBlanks(country));
    for (const Zone& z : kZones)
        if (folded == z.country && std::fabs(gmtHours - z.gmt) < 1e-6) return z.zone;
    // An empty name makes IanaZone return nothing, so the caller falls back to a zone of its own.
    return {};
}

std::vector<std::string> CheckICalendar(const std::string& text, int* eventCount) {
    std::vector<std::string> errors;
    int events = 0;
    Component parsed(icalparser_parse_string(text.c_str()));
    // A text that does not parse into a VCALENDAR gives a single error, and an event count of 0.
    if (!parsed || icalcomponent_isa(parsed.get()) != ICAL_VCALENDAR_COMPONENT) {
        errors.emplace_back("fichier iCalendar illisible");
    } else {
        CollectErrors(parsed.get(), errors, events);
    }
    // The count is reported only when a pointer is given.
    if (eventCount) *eventCount = events;
    return errors;
}

namespace {

// An event at a local time of the place's zone.
icalcomponent* TimedEvent(const std::string& uid, icaltimetype stamp, const std::string& summary,
                          const std::string& category, const std::string& location, const MobileTime& t,
                          const std::string& tzid) {
    icalcomponent* e = NewEvent(uid, stamp, summary, category, location);
    // A floating local time with a TZID parameter, so the phone reads it in the calendar's own
    // VTIMEZONE. The event has no DTEND.
    icalproperty* start = icalproperty_new_dtstart(LocalTime(t.year, t.month, t.day, t.hour, t.minute));
    icalproperty_add_parameter(start, icalparameter_new_tzid(tzid.c_str()));
    icalcomponent_add_property(e, start);
    return e;
}

std::string WithoutColon(std::string text) {
    text = TrimBlanks(text);
    while (!text.empty() && (text.back() == ':' || text.back() == ' ')) text.pop_back();
    return text;
}

// "Allumage Nérot", or "Allumage Nérot - Entrée Yom Tov" on the other evenings.
std::string CandleSummary(const EntryExitNote& note) {
    const std::string label = WithoutColon(note.label);
    // The label is prefixed with "Allumage Nérot - " unless it already is exactly that name.
    return label == "Allumage Nérot" ? label : "Allumage Nérot - " + label;
}

}  // namespace

std::string BuildMobileICalendar(const CalendarPlace& place, const std::vector<CalendarDay>& days,
                                 const ICalendarChoice& choice, std::string* zoneName) {
    // A GMT text that cannot be read counts as offset 0.
    const double gmt = ReadGmtHours(place.gmtText).value_or(0.0);
    Component cal(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
    icalcomponent_add_property(cal.get(), icalproperty_new_prodid(kMobileProductId));
    icalcomponent_add_property(cal.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(cal.get(), icalproperty_new_calscale("GREGORIAN"));
    icalcomponent_add_property(cal.get(), icalproperty_new_method(ICAL_METHOD_PUBLISH));
    const std::string city = TrimBlanks(place.city);
    {
        // libical escapes the backslashes and line ends of an X- property.
        icalproperty* name = icalproperty_new_x(("Horaires - " + city).c_str());
        icalproperty_set_x_name(name, "X-WR-CALNAME");
        icalcomponent_add_property(cal.get(), name);
    }

    std::vector<CalendarDay> dated;  // the days a phone can place
    dated.reserve(days.size());
    for (const CalendarDay& d : days)
        if (d.civilYear >= 1583 && CivilDateIsValid(d)) dated.push_back(d);

    std::string tzid = MobileZoneName(place.country, gmt);
    Component zone = IanaZone(tzid, gmt, dated);
    if (!zone) {
        // The fallback zone name is built from the country and the standard offset, for example
        // "Almavor/<country>/UTC+01:00".
        tzid = "Almavor/" + SafeFileName(place.country) + "/UTC" + OffsetText(static_cast<int>(std::lround(gmt * 3600)));
        zone = OwnZone(tzid, gmt, dated);
    }
    // The zone is released into the calendar, which then owns and frees it.
    icalcomponent_add_component(cal.get(), zone.release());
    if (zoneName) *zoneName = tzid;

    // Every event gets the same DTSTAMP: the current time in UTC.
    const icaltimetype stamp = icaltime_from_timet_with_zone(std::time(nullptr), 0, icaltimezone_get_utc_timezone());
    const std::string uidCity = UidCity(city);
    const std::string location = city + (place.country.empty() ? "" : ", " + TrimBlanks(place.country));
    // UIDs are built from date, event code and city only, so a later run for the same place gives
    // the same UIDs.
    const auto uidOf = [&uidCity](const MobileTime& t, const std::string& code) {
        return Digits(t.year, t.month, t.day) + "-" + code + "-" + uidCity + "@almavor";
    };
    const auto add = [&cal](icalcomponent* e) { icalcomponent_add_component(cal.get(), e); };

    for (std::size_t i = 0; i < dated.size(); ++i) {
        const CalendarDay& d = dated[i];
        const CalendarDayResult& r = d.timesResult;
        // The daily times, when asked: the candles and the exits come from
        // the rule of the evenings below, not from their columns.
        if (choice.dailyTimes) {
            for (std::size_t c = 0; c < d.times.size(); ++c) {
                // The entry and exit columns are skipped here because the loop below adds them
                // from the evening notes.
                if (c == kCalendarEntryColumn || c == kCalendarExitColumn || !d.times[c].HasTime()) continue;
                const MobileTime t = TimeOn(d, d.times[c].minutes, static_cast<int>(c));
                char code[8];
                // The code is the column number counted from 1: column 0 gives "H01".
                std::snprintf(code, sizeof code, "H%02d", static_cast<int>(c) + 1);
                add(TimedEvent(uidOf(t, code), stamp, kMobileEventNames[c], "Horaires", location, t, tzid));
            }
        }
        // The candles of the evening, the exits of Chabbat and the feasts.
        for (std::size_t k = 0; k < r.notes.size(); ++k) {
            const EntryExitNote& note = r.notes[k];
            // Notes without a time, and entries that are not candle lightings, give no event.
            if (!note.time.HasTime() || (note.entry && !note.candles)) continue;
            const MobileTime t = TimeOn(d, note.time.minutes, 0);
            if (note.candles)
                add(TimedEvent(uidOf(t, "ALLUMAGE" + std::to_string(k)), stamp, CandleSummary(note), "Chabbat et fêtes", location, t, tzid));
            else
                add(TimedEvent(uidOf(t, "SORTIE" + std::to_string(k)), stamp, WithoutColon(note.label), "Chabbat et fêtes", location, t, tzid));
        }
        // The fasts: a fast of 9 Av begins the evening before, under the next day's name.
        std::string fastName = d.fast ? d.feastName : std::string();
        // When the day itself is not a fast but the next dated day is, that next day's name is
        // used: this is how the start on the eve of 9 Av gets its name.
        if (fastName.empty() && i + 1 < dated.size() && dated[i + 1].fast) fastName = dated[i + 1].feastName;
        const std::string suffix = fastName.empty() ? std::string() : " - " + fastName;
        if (r.fastStart.HasTime()) {
            const MobileTime t = TimeOn(d, r.fastStart.minutes, 0);
            add(TimedEvent(uidOf(t, "JEUNE-DEBUT"), stamp, "Début du jeûne" + suffix, "Jeûnes", location, t, tzid));
        }
        if (r.fastEnd.HasTime()) {
            const MobileTime t = TimeOn(d, r.fastEnd.minutes, 0);
            add(TimedEvent(uidOf(t, "JEUNE-FIN"), stamp, "Fin du jeûne" + suffix, "Jeûnes", location, t, tzid));
        }
    }
    // The other notes of the days, each an event of the whole day.
    for (const MobileDayNote& n : MobileDayNotes(dated)) {
        // Entry and exit notes are already timed events above.
        if (n.entryExit) continue;
        char uid[200];
        std::snprintf(uid, sizeof uid, "%s-N%08x-%s@almavor", Digits(n.year, n.month, n.day).c_str(),
                      static_cast<unsigned>(Fnv1a(n.text)), uidCity.c_str());
        // Notes of an ordinary day go under the category "Notes".
        icalcomponent* e = NewEvent(uid, stamp, n.text, n.dayKind.empty() ? "Notes" : n.dayKind, location);
        int y = n.year, m = n.month, dd = n.day;
        icalcomponent_add_property(e, icalproperty_new_dtstart(DateOnly(y, m, dd)));
        // DTEND is the following day: the end of an all-day event is exclusive, so the event
        // covers one day.
        NextDay(y, m, dd);
        icalcomponent_add_property(e, icalproperty_new_dtend(DateOnly(y, m, dd)));
        add(e);
    }
    const char* text = icalcomponent_as_ical_string(cal.get());
    // An empty string, when libical produces no text, is treated as a failure by
    // WriteMobileCalendarFiles.
    return text ? std::string(text) : std::string();
}

bool WriteCheckedICalendar(const fs::path& target, const std::string& text, std::string& problem) {
    // Only the first error is reported, and nothing is written when the text does not pass the
    // check.
    if (const auto errors = CheckICalendar(text); !errors.empty()) {
        problem = errors.front();
        return false;
    }
    if (!WriteFileAtomically(target, text)) {
        problem = "impossible d'écrire " + target.string();
        return false;
    }
    return true;
}

MobileFilesResult WriteMobileCalendarFiles(const fs::path& programFolder, const CalendarPlace& place,
                                           std::int32_t year, const std::vector<CalendarDay>& days,
                                           const ICalendarChoice& choice) {
    MobileFilesResult result;
    const fs::path folder = programFolder / kMobileFolder;
    const std::string stem = MobileCityName(place.city) + std::to_string(year);
    const fs::path timesFile = folder / ("H_" + stem + ".txt");
    const fs::path notesFile = folder / ("D_" + stem + ".txt");
    const fs::path icsFile = folder / ("K_" + stem + ".ics");
    std::error_code ec;
    // An existing times file, found by exact name or without regard to case, means the city and
    // year are done already: nothing is written and existed is set.
    if (fs::exists(timesFile, ec) || FindFileNoCase(folder, timesFile.filename().string())) {
        result.existed = true;
        result.memoLine = MobileCityName(place.city) + " existe déjà";
        return result;
    }
    const std::string ics = BuildMobileICalendar(place, days, choice);
    std::string problem;
    // The calendar file first: the times file, whose presence means "done",
    // comes last.
    if (ics.empty() || !WriteCheckedICalendar(icsFile, ics, problem)) {
        result.memoLine = "Erreur en écrivant " + icsFile.filename().string() + (problem.empty() ? "" : " : " + problem);
        return result;
    }
    result.written.push_back(icsFile);
    // The notes file is built from all the days, not only the dated ones used for the iCalendar
    // file.
    if (!WriteTextLines(notesFile, MobileNoteLines(MobileDayNotes(days)))) {
        result.memoLine = "Erreur en écrivant " + notesFile.filename().string();
        return result;
    }
    result.written.push_back(notesFile);
    if (!WriteTextLines(timesFile, MobileTimeLines(MobileTimes(days)))) {
        result.memoLine = "Erreur en écrivant " + timesFile.filename().string();
        return result;
    }
    result.written.push_back(timesFile);
    result.ok = true;
    return result;
}

// ----------------------------------------------------------------- the run

YearCalendarOptions MobileCityOptions(const YearCalendarOptions& base, const CalendarPlace& place, bool fromList) {
    // Forces what phone files need: one full year, civil to Hebrew, with the times, on every day.
    YearCalendarOptions o = base;
    o.place = place;
    o.kind = CalendarKind::Mobile;
    o.direction = CalendarDirection::CivilToHebrew;
    o.entryChoice = kEntryDefault;
    o.times = true;
    o.yearCount = 1;
    o.firstMonth = 1;
    o.lastMonth = 12;
    o.firstOfMonthOnly = false;
    o.shabbatAndFeastsOnly = false;
    // Every city gets the rules of its own country, whatever the city before it had.
    o.diaspora = !IsIsraeli(place.country);
    if (fromList) {
        // Only cities read from the list get the fixed opinion and a tossefet of 40 for Jerusalem,
        // 20 elsewhere in Israel and 18 outside it; a single city keeps the values of its base
        // options.
        o.opinion = kMobileOpinion;
        o.marseilleExit = false;
        o.tossefet = IsJerusalem(place.city) ? 40 : IsIsraeli(place.country) ? 20 : 18;
    }
    return o;
}

CalendarRunResult RunMobileCalendars(const CalendarRunRequest& request, const CalendarProgress& progress) {
    // Runs with the standard year builder. RunMobileCalendarsWith lets a caller pass another
    // builder in its place.
    return RunMobileCalendarsWith(request, progress, &BuildCalendarYear);
}

CalendarRunResult RunMobileCalendarsWith(const CalendarRunRequest& request, const CalendarProgress& progress,
                                         const CalendarYearBuilder& buildYear) {
    CalendarRunResult result;
    const YearCalendarOptions& base = request.options;
    // Only the civil to Hebrew direction is accepted; any other direction returns at once with
    // this error.
    if (base.direction != CalendarDirection::CivilToHebrew) {
        result.error = "Il faut vous mettre sur \" Calendrier Civil --> Hébraïque \".\r";
        return result;
    }
    const fs::path folder = base.programFolder.empty() ? ProgramFolder() : base.programFolder;

    // A city equal to kMobileListCity stands for the list file in the program folder. Each place
    // read from that file is processed in turn.
    const bool fromList = TrimBlanks(base.place.city) == kMobileListCity;
    std::vector<CalendarPlace> places;
    if (fromList) {
        const auto list = FindFileNoCase(folder, kMobileListFile);
        if (!list) {
            // A missing list file still counts as done, with only a memo line.
            result.done = true;
            result.memoLines.push_back(std::string("Il manque le fichier ") + kMobileListFile + ".");
            return result;
        }
        places = ReadPlacesFile(*list);
    } else {
        places.push_back(base.place);
    }

    const int total = static_cast<int>(places.size());
    const int years = std::max(1, base.yearCount);
    for (int i = 0; i < total; ++i) {
        if (progress && !progress(i, total)) return result;  // cancelled: done stays false
        const CalendarPlace& place = places[static_cast<std::size_t>(i)];
        int placeError = 0;
        // A place that fails validation gets a memo line and is skipped; the other places go on.
        if (!ValidatePlace(placeError, place)) {
            result.memoLines.push_back("Erreur dans les coordonnées de la ville " + place.city);
            continue;
        }
        const YearCalendarOptions options = MobileCityOptions(base, place, fromList);
        for (int k = 0; k < years; ++k) {
            std::int32_t year = base.firstYear + k;
            // Skips year 0: firstYear -2 and yearCount 4 give -2, -1, 1 and 2.
            if (base.firstYear < 0 && year >= 0) ++year;  // no civil year 0
            // Years before 1583 are reported and skipped, because the phone files use Gregorian
            // dates only.
            if (year < kFirstMobileYear) {
                result.memoLines.push_back("Année " + std::to_string(year) +
                                           " ignorée : les calendriers de téléphone commencent en 1583.");
                continue;
            }
            const CalendarYear built = buildYear(options, year);
            MobileFilesResult files =
                WriteMobileCalendarFiles(folder, place, year, built.days, ICalendarChoice{request.icsDailyTimes});
            if (!files.memoLine.empty()) result.memoLines.push_back(files.memoLine);
            for (fs::path& p : files.written) result.written.push_back(std::move(p));
        }
    }
    // A last call reports every place as handled, once the loop ends without being cancelled.
    if (progress) progress(total, total);
    result.done = true;
    return result;
}

}  // namespace almavor
