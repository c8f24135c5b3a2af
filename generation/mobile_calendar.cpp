#include "mobile_calendar.h"

#include <libical/ical.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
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

int DaysInMonth(int y, int m) {
    static const int kDays[] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m];
}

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

// A name of the program's fixed-width tables without its fill: "Lag Ba'omer-"
// and "Vayèlekh****" lose their dashes and stars, blanks are trimmed and runs
// of blanks become one.
std::string Tidy(std::string_view text) {
    std::string s(text);
    while (!s.empty() && (s.back() == '-' || s.back() == '*' || s.back() == ' ' || s.back() == '\t')) s.pop_back();
    std::size_t start = 0;
    while (start < s.size() && (s[start] == '-' || s[start] == '*' || s[start] == ' ' || s[start] == '\t')) ++start;
    s.erase(0, start);
    std::string out;
    for (char c : s) {
        if (c == '*') c = ' ';
        if (c == '\t') c = ' ';
        if (c == ' ' && !out.empty() && out.back() == ' ') continue;
        out += c;
    }
    return TrimBlanks(out);
}

// "19.02" (hours "." minutes, the calendars' way of writing a time).
std::optional<std::pair<int, int>> ParseDotTime(std::string_view text) {
    const std::string t = TrimBlanks(text);
    const std::size_t dot = t.find_first_of(".:h");
    if (dot == std::string::npos || dot == 0 || dot > 2 || t.size() != dot + 3) return std::nullopt;
    int h = 0, m = 0;
    for (std::size_t i = 0; i < dot; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(t[i]))) return std::nullopt;
        h = h * 10 + (t[i] - '0');
    }
    for (std::size_t i = dot + 1; i < t.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(t[i]))) return std::nullopt;
        m = m * 10 + (t[i] - '0');
    }
    if (h > 47 || m > 59) return std::nullopt;
    return std::make_pair(h, m);
}

std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) out += c == '"' ? '\'' : c;  // a field never breaks its quotes
    return out + "\"";
}

// "Allumage Nérot:19.02" -> "Allumage Nérot: 19:02" (times as h:minutes).
std::string NoteTimes(std::string_view text) {
    std::string s(text);
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        const bool digitStart = std::isdigit(static_cast<unsigned char>(s[i])) &&
                                (i == 0 || !std::isdigit(static_cast<unsigned char>(s[i - 1])));
        if (digitStart) {
            std::size_t j = i;
            while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
            if (j - i <= 2 && j + 2 < s.size() && s[j] == '.' && std::isdigit(static_cast<unsigned char>(s[j + 1])) &&
                std::isdigit(static_cast<unsigned char>(s[j + 2])) &&
                (j + 3 == s.size() || !std::isdigit(static_cast<unsigned char>(s[j + 3])))) {
                if (!out.empty() && out.back() == ':') out += ' ';
                out += s.substr(i, j - i) + ":" + s.substr(j + 1, 2);
                i = j + 3;
                continue;
            }
            out += s.substr(i, j - i);
            i = j;
            continue;
        }
        out += s[i++];
    }
    return Tidy(out);
}

// The special Shabbatot of the notes columns.
const char* const kSpecialShabbatot[] = {"Chekalim", "Zakhor", "Para", "Hahodech", "Hagadol", "Chouva"};

std::string HebrewMonthName(int month, bool leap) {
    if (month < 1 || month > 13) return {};
    if (month == 6 && !leap) return "Adar";
    return TrimBlanks(hebrewMonthNamesLeap[static_cast<std::size_t>(month)]);
}

int NextHebrewMonth(int month, bool leap) {
    if (month == 6 && !leap) return 8;
    return month == 13 ? 1 : month + 1;
}

void AddNote(std::vector<MobileDayNote>& notes, const CalendarDay& d, std::string text, const std::string& kind) {
    text = Tidy(text);
    if (text.empty()) return;
    for (const MobileDayNote& n : notes)
        if (n.year == d.civilYear && n.month == d.civilMonth && n.day == d.civilDay && n.text == text) return;
    notes.push_back({static_cast<int>(d.civilYear), d.civilMonth, d.civilDay, std::move(text), kind});
}

// The notes of the note table and the day's own notes that a phone shows,
// longest first where one name begins another.
const char* const kKnownNotes[] = {
    "Pourim Chouchan Katan", "Pourim Chouchan", "Pourim Kat.", "Tou Bichvat", "Tou Beav", "Lag Ba'omer",
    "Pessah Chéni", "Simha Tora", "Isrou 'Hag", "Tikoun Haguéchem", "Tikoun Hatal", "Guéchamim", "Guéchem",
    "Yizkor", "Yom HaChoa", "Yom Hazikaron", "Yom Haatsmaout", "Yom Yérouchalaïm", "Réunification de Jérusalem",
    "Création de l'Etat d'Israel",
};

bool WordEdge(const std::string& text, std::size_t at) {
    if (at >= text.size()) return true;
    const char c = text[at];
    return c == ' ' || c == '-' || c == '*' || c == '\t' || c == '|' || c == '/';
}

// Finds the name as whole words in the text and blanks it there, so that a
// shorter name inside it is not found again.
bool TakeWord(std::string& text, std::string_view name) {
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
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentDeleter>;

std::string OffsetText(int seconds) {
    const char sign = seconds < 0 ? '-' : '+';
    const int a = std::abs(seconds) / 60;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%c%02d:%02d", sign, a / 60, a % 60);
    return buf;
}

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

icaltimetype DateOnly(int y, int mo, int d) {
    icaltimetype t = icaltime_null_date();
    t.year = y;
    t.month = mo;
    t.day = d;
    return t;
}

// Offset from universal time, in seconds, that the day's times were computed with.
int DayOffset(double gmtHours, const CalendarDay& d) {
    return static_cast<int>(std::lround((gmtHours + d.summerHours) * 3600.0));
}

// The shipped place's zone, cloned under its plain IANA name, when its offset
// agrees with every day; nothing otherwise.
Component IanaZone(const std::string& name, double gmtHours, const std::vector<CalendarDay>& days) {
    if (name.empty()) return nullptr;
    icaltimezone* zone = icaltimezone_get_builtin_timezone(name.c_str());
    if (!zone) return nullptr;
    for (const CalendarDay& d : days) {
        if (d.civilYear < 1 || d.civilMonth < 1) continue;
        icaltimetype noon = LocalTime(d.civilYear, d.civilMonth, d.civilDay, 12, 0);
        int daylight = 0;
        if (icaltimezone_get_utc_offset(zone, &noon, &daylight) != DayOffset(gmtHours, d)) return nullptr;
    }
    icalcomponent* source = icaltimezone_get_component(zone);
    if (!source) return nullptr;
    Component copy(icalcomponent_new_clone(source));
    if (icalproperty* tzid = icalcomponent_get_first_property(copy.get(), ICAL_TZID_PROPERTY))
        icalproperty_set_tzid(tzid, name.c_str());
    return copy;
}

// A zone of the place's own: its offset on the first day from 1970, then one
// change per change of the summer hours through the year, at 2 a.m.
Component OwnZone(const std::string& name, double gmtHours, const std::vector<CalendarDay>& days) {
    Component tz(icalcomponent_new(ICAL_VTIMEZONE_COMPONENT));
    icalcomponent_add_property(tz.get(), icalproperty_new_tzid(name.c_str()));
    auto observance = [&](bool summer, int from, int to, icaltimetype start) {
        icalcomponent* o = icalcomponent_new(summer ? ICAL_XDAYLIGHT_COMPONENT : ICAL_XSTANDARD_COMPONENT);
        icalcomponent_add_property(o, icalproperty_new_tzname(("UTC" + OffsetText(to)).c_str()));
        icalcomponent_add_property(o, icalproperty_new_tzoffsetfrom(from));
        icalcomponent_add_property(o, icalproperty_new_tzoffsetto(to));
        icalcomponent_add_property(o, icalproperty_new_dtstart(start));
        icalcomponent_add_component(tz.get(), o);
    };
    const int standard = static_cast<int>(std::lround(gmtHours * 3600.0));
    int previous = days.empty() ? standard : DayOffset(gmtHours, days.front());
    observance(previous != standard, previous, previous, LocalTime(1970, 1, 1, 0, 0));
    for (const CalendarDay& d : days) {
        const int offset = DayOffset(gmtHours, d);
        if (offset == previous) continue;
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
    return out.empty() ? "X" : out;
}

std::uint32_t Fnv1a(std::string_view text) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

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
    icalcomponent_add_property(e, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
    return e;
}

void CollectErrors(icalcomponent* c, std::vector<std::string>& errors, int& events) {
    if (icalcomponent_isa(c) == ICAL_VEVENT_COMPONENT) ++events;
    for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_XLICERROR_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_XLICERROR_PROPERTY))
        errors.emplace_back(icalproperty_get_xlicerror(p) ? icalproperty_get_xlicerror(p) : "X-LIC-ERROR");
    for (icalcomponent* k = icalcomponent_get_first_component(c, ICAL_ANY_COMPONENT); k;
         k = icalcomponent_get_next_component(c, ICAL_ANY_COMPONENT))
        CollectErrors(k, errors, events);
}

// Writes the text under a temporary name of the folder, reads it back and has
// libical check it, then renames it over the target.
bool WriteCheckedICalendar(const fs::path& target, const std::string& text, std::string& problem) {
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    std::string pattern = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = mkstemp(pattern.data());
    if (fd < 0) {
        problem = "impossible de créer " + target.string();
        return false;
    }
    const fs::path temp = pattern;
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (ok) {
        std::ifstream in(temp, std::ios::binary);
        const std::string back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto errors = CheckICalendar(back);
        if (!errors.empty()) {
            problem = errors.front();
            ok = false;
        }
    } else {
        problem = "impossible d'écrire " + target.string();
    }
    if (ok) {
        fs::permissions(temp, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                  fs::perms::others_read, ec);
        fs::rename(temp, target, ec);
        if (ec) {
            problem = "impossible d'écrire " + target.string();
            ok = false;
        }
    }
    if (!ok) fs::remove(temp, ec);
    return ok;
}

// Whether the civil day before the day was the 30th of a Hebrew month (the
// 1st is then the second day of Roch-Hodech).
bool FollowsThirtiethDay(const CalendarDay& d) {
    int y = d.civilYear, m = d.civilMonth, day = d.civilDay;
    if (--day < 1) {
        if (--m < 1) {
            m = 12;
            --y;
        }
        day = DaysInMonth(y, m);
    }
    CalendarState st;
    CivilToHebrew(st, y, m, day);
    return st.hebrewDay == 30;
}

bool IsIsraeli(std::string_view country) { return StartsWith(FoldName(country), "ISRAEL"); }
bool IsJerusalem(std::string_view city) { return StartsWith(FoldName(city), "JERUSALEM"); }

}  // namespace

// ----------------------------------------------------------------- files

std::string MobileCityName(std::string_view city) {
    std::string name(city);
    if (const std::size_t p = name.find('('); p != std::string::npos) name.erase(p);
    return SafeFileName(TrimBlanks(name));
}

std::string MobileDate(int year, int month, int day) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d-%02d-%02d", year, month, day);
    return buf;
}

std::vector<MobileTime> MobileTimes(const std::vector<CalendarDay>& days) {
    std::vector<MobileTime> out;
    out.reserve(days.size() * kMobileEventNames.size());
    for (const CalendarDay& d : days) {
        if (d.civilMonth < 1 || d.civilMonth > 12 || d.civilDay < 1 || d.civilDay > DaysInMonth(d.civilYear, d.civilMonth))
            continue;
        for (std::size_t c = 0; c < d.times.size(); ++c) {
            const auto t = ParseDotTime(d.times[c]);
            if (!t) continue;
            MobileTime m{static_cast<int>(d.civilYear), d.civilMonth, d.civilDay, t->first, t->second, static_cast<int>(c)};
            if (m.hour >= 24) {
                m.hour -= 24;
                NextDay(m.year, m.month, m.day);
            }
            out.push_back(m);
        }
    }
    return out;
}

std::vector<MobileDayNote> MobileDayNotes(const std::vector<CalendarDay>& days) {
    std::vector<MobileDayNote> notes;
    for (const CalendarDay& d : days) {
        const std::string kind = d.restDay ? "Jour de fête chômé" : d.halfFeast ? "Jour de demi-fête" : "";
        const std::string note = Tidy(d.note);
        const std::string second = Tidy(d.secondNote);

        // Chabbat: its reading (with the second of a double reading) and the
        // special Chabbatot after a slash.
        if (d.weekday == 7) {
            std::string reading = Tidy(d.reading);
            const std::string secondReading = Tidy(d.pageNotes.secondReadingLine);
            if (!secondReading.empty() && reading.find(secondReading) == std::string::npos)
                reading += (reading.empty() ? "" : " ") + secondReading;
            std::string text = "Chabbat" + (reading.empty() ? std::string() : " " + reading);
            std::vector<std::string> specials;
            auto special = [&](std::string s) {
                s = Tidy(s);
                if (s.empty()) return;
                if (!StartsWith(s, "Chabbat ")) s = "Chabbat " + s;
                if (std::find(specials.begin(), specials.end(), s) == specials.end() && s != text) specials.push_back(s);
            };
            std::string columns = note + " | " + second;
            for (const char* name : kSpecialShabbatot)
                if (TakeWord(columns, name)) special(name);
            special(d.pageNotes.specialShabbatLine);
            for (const std::string& s : specials) text += " / " + s;
            AddNote(notes, d, text, kind);
        }

        // The feast or fast of the day, with the kind of day.
        const std::string hanouka = Tidy(d.pageNotes.hanoukaLine);
        if (!hanouka.empty()) AddNote(notes, d, hanouka, kind);
        if (!d.feastName.empty() && (hanouka.empty() || d.feastName.find("Hanouka") == std::string::npos))
            AddNote(notes, d, d.feastName, kind);

        // Roch-Hodech: the month that begins, first or second day.
        if (d.hebrewDay == 30) {
            AddNote(notes, d,
                    "Roch-Hodech " + HebrewMonthName(NextHebrewMonth(d.hebrewMonth, d.leapYear), d.leapYear) + " 1er jour",
                    kind);
        } else if (d.hebrewDay == 1 && d.hebrewMonth != 1) {
            AddNote(notes, d,
                    "Roch-Hodech " + HebrewMonthName(d.hebrewMonth, d.leapYear) + (FollowsThirtiethDay(d) ? " 2e jour" : ""),
                    kind);
        }

        // The other notes of the day, as the notes columns name them: Omer,
        // Lag Ba'omer, Pessah Chéni, summer and winter time, the first day of
        // the Selihot ...; the calendar's own markers (PTah, BénMois, the
        // molad, the tekufa, the blessing of the moon) are left out.
        std::string both = note + " | " + second + " | " + Tidy(d.pageNotes.timeChangeLine);
        for (const char* known : kKnownNotes)
            if (TakeWord(both, known)) AddNote(notes, d, known, kind);
        if (TakeWord(both, "Heure d'été")) AddNote(notes, d, "Heure d'été (+1h)", kind);
        if (TakeWord(both, "Heure d'hiver")) AddNote(notes, d, "Heure d'hiver (-1h)", kind);
        if (const std::string omer = OmerDay(note + " " + second + " " + d.pageNotes.omerLine); !omer.empty())
            AddNote(notes, d, "Omer " + omer, kind);
        if (!d.pageNotes.seliHotLine.empty()) {
            AddNote(notes, d, d.pageNotes.seliHotLine, kind);
        } else {
            for (const char* rite : {"Sepharad", "Achkénaz"})
                if (TakeWord(both, std::string("Selihot ") + rite))
                    AddNote(notes, d, std::string("1er jour des Sélihot ") + rite, kind);
        }
        // Entries and exits of Chabbat and feasts, with their times.
        std::string longNote = d.timesResult.longNote;
        for (std::size_t p; (p = longNote.find(">>>")) != std::string::npos;) longNote.replace(p, 3, "\n");
        std::size_t start = 0;
        while (start <= longNote.size()) {
            const std::size_t end = std::min(longNote.find('\n', start), longNote.size());
            const std::string piece = Tidy(longNote.substr(start, end - start));
            if (!piece.empty()) AddNote(notes, d, NoteTimes(piece), kind);
            start = end + 1;
        }
    }
    return notes;
}

std::vector<std::string> MobileTimeLines(const std::vector<MobileTime>& times) {
    std::vector<std::string> lines;
    lines.reserve(times.size());
    for (const MobileTime& t : times) {
        char clock[16];
        std::snprintf(clock, sizeof clock, "%d:%02d:00", t.hour, t.minute);
        lines.push_back(Quoted(MobileDate(t.year, t.month, t.day)) + ";" + Quoted(clock) + ";" +
                        Quoted(kMobileEventNames[static_cast<std::size_t>(t.column)]));
    }
    return lines;
}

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
    const std::string folded = FoldName(TrimBlanks(country));
    for (const Zone& z : kZones)
        if (folded == z.country && std::fabs(gmtHours - z.gmt) < 1e-6) return z.zone;
    return {};
}

std::vector<std::string> CheckICalendar(const std::string& text, int* eventCount) {
    std::vector<std::string> errors;
    int events = 0;
    Component parsed(icalparser_parse_string(text.c_str()));
    if (!parsed || icalcomponent_isa(parsed.get()) != ICAL_VCALENDAR_COMPONENT) {
        errors.emplace_back("fichier iCalendar illisible");
    } else {
        CollectErrors(parsed.get(), errors, events);
    }
    if (eventCount) *eventCount = events;
    return errors;
}

std::string BuildMobileICalendar(const CalendarPlace& place, const std::vector<CalendarDay>& days,
                                 std::string* zoneName) {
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

    std::string tzid = MobileZoneName(place.country, gmt);
    Component zone = IanaZone(tzid, gmt, days);
    if (!zone) {
        tzid = "Almavor/" + SafeFileName(place.country) + "/UTC" + OffsetText(static_cast<int>(std::lround(gmt * 3600)));
        zone = OwnZone(tzid, gmt, days);
    }
    icalcomponent_add_component(cal.get(), zone.release());
    if (zoneName) *zoneName = tzid;

    const icaltimetype stamp = icaltime_from_timet_with_zone(std::time(nullptr), 0, icaltimezone_get_utc_timezone());
    const std::string uidCity = UidCity(city);
    const std::string location = city + (place.country.empty() ? "" : ", " + TrimBlanks(place.country));

    for (const MobileTime& t : MobileTimes(days)) {
        char uid[160];
        std::snprintf(uid, sizeof uid, "%s-H%02d-%s@almavor", Digits(t.year, t.month, t.day).c_str(), t.column + 1,
                      uidCity.c_str());
        icalcomponent* e = NewEvent(uid, stamp, kMobileEventNames[static_cast<std::size_t>(t.column)], "Horaires", location);
        icalproperty* start = icalproperty_new_dtstart(LocalTime(t.year, t.month, t.day, t.hour, t.minute));
        icalproperty_add_parameter(start, icalparameter_new_tzid(tzid.c_str()));
        icalcomponent_add_property(e, start);
        icalcomponent_add_component(cal.get(), e);
    }
    for (const MobileDayNote& n : MobileDayNotes(days)) {
        char uid[200];
        std::snprintf(uid, sizeof uid, "%s-N%08x-%s@almavor", Digits(n.year, n.month, n.day).c_str(),
                      static_cast<unsigned>(Fnv1a(n.text)), uidCity.c_str());
        icalcomponent* e = NewEvent(uid, stamp, n.text, n.dayKind.empty() ? "Notes" : n.dayKind, location);
        int y = n.year, m = n.month, d = n.day;
        icalcomponent_add_property(e, icalproperty_new_dtstart(DateOnly(y, m, d)));
        NextDay(y, m, d);
        icalcomponent_add_property(e, icalproperty_new_dtend(DateOnly(y, m, d)));
        icalcomponent_add_component(cal.get(), e);
    }
    const char* text = icalcomponent_as_ical_string(cal.get());
    return text ? std::string(text) : std::string();
}

MobileFilesResult WriteMobileCalendarFiles(const fs::path& programFolder, const CalendarPlace& place,
                                           std::int32_t year, const std::vector<CalendarDay>& days) {
    MobileFilesResult result;
    const fs::path folder = programFolder / kMobileFolder;
    const std::string stem = MobileCityName(place.city) + std::to_string(year);
    const fs::path timesFile = folder / ("H_" + stem + ".txt");
    const fs::path notesFile = folder / ("D_" + stem + ".txt");
    const fs::path icsFile = folder / ("K_" + stem + ".ics");
    std::error_code ec;
    if (fs::exists(timesFile, ec) || FindFileNoCase(folder, timesFile.filename().string())) {
        result.existed = true;
        result.memoLine = MobileCityName(place.city) + " existe déjà";
        return result;
    }
    const std::string ics = BuildMobileICalendar(place, days);
    std::string problem;
    // The calendar file first: the times file, whose presence means "done",
    // comes last.
    if (ics.empty() || !WriteCheckedICalendar(icsFile, ics, problem)) {
        result.memoLine = "Erreur en écrivant " + icsFile.filename().string() + (problem.empty() ? "" : " : " + problem);
        return result;
    }
    result.written.push_back(icsFile);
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
        o.opinion = kMobileOpinion;
        o.marseilleExit = false;
        o.tossefet = IsJerusalem(place.city) ? 40 : IsIsraeli(place.country) ? 20 : 18;
    }
    return o;
}

CalendarRunResult RunMobileCalendars(const CalendarRunRequest& request, const CalendarProgress& progress) {
    return RunMobileCalendarsWith(request, progress, &BuildCalendarYear);
}

CalendarRunResult RunMobileCalendarsWith(const CalendarRunRequest& request, const CalendarProgress& progress,
                                         const CalendarYearBuilder& buildYear) {
    CalendarRunResult result;
    const YearCalendarOptions& base = request.options;
    if (base.direction != CalendarDirection::CivilToHebrew) {
        result.error = "Il faut vous mettre sur \" Calendrier Civil --> Hébraïque \".\r";
        return result;
    }
    const fs::path folder = base.programFolder.empty() ? ProgramFolder() : base.programFolder;

    const bool fromList = TrimBlanks(base.place.city) == kMobileListCity;
    std::vector<CalendarPlace> places;
    if (fromList) {
        const auto list = FindFileNoCase(folder, kMobileListFile);
        if (!list) {
            result.done = true;
            result.memoLines.push_back(std::string("Il manque le fichier ") + kMobileListFile + ".");
            return result;
        }
        for (const PlaceLine& p : ReadPlacesFile(*list))
            places.push_back({p.city, p.country, p.latitudeText, p.longitudeText, p.gmtText});
    } else {
        places.push_back(base.place);
    }

    const int total = static_cast<int>(places.size());
    const int years = std::max(1, base.yearCount);
    for (int i = 0; i < total; ++i) {
        if (progress && !progress(i, total)) return result;  // cancelled: done stays false
        const CalendarPlace& place = places[static_cast<std::size_t>(i)];
        int placeError = 0;
        if (!ValidatePlace(placeError, place.country, place.city, place.latitudeText, place.gmtText,
                           place.longitudeText)) {
            result.memoLines.push_back("Erreur dans les coordonnées de la ville " + place.city);
            continue;
        }
        const YearCalendarOptions options = MobileCityOptions(base, place, fromList);
        for (int k = 0; k < years; ++k) {
            std::int32_t year = base.firstYear + k;
            if (base.firstYear < 0 && year >= 0) ++year;  // no civil year 0
            if (year < kFirstMobileYear) {
                result.memoLines.push_back("Année " + std::to_string(year) +
                                           " ignorée : les calendriers de téléphone commencent en 1583.");
                continue;
            }
            const CalendarYear built = buildYear(options, year);
            MobileFilesResult files = WriteMobileCalendarFiles(folder, place, year, built.days);
            if (!files.memoLine.empty()) result.memoLines.push_back(files.memoLine);
            for (fs::path& p : files.written) result.written.push_back(std::move(p));
        }
    }
    if (progress) progress(total, total);
    result.done = true;
    return result;
}

}  // namespace almavor
