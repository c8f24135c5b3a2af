// Family registers: the dates the Jewish custom attaches to a birth, a death
// or another event.
//
// An event has a civil date and a night flag: a child born, or a person who
// died, after nightfall belongs to the next Hebrew day, because the Hebrew
// day begins at nightfall. From that Hebrew date:
// - a boy becomes Bar-Mitsva on his Hebrew birthday at 13, a girl Bat-Mitsva
//   at 12; a birth in Adar is kept in Adar of a common year, in Adar II of a
//   leap year, unless the child was born in Adar I of a leap year;
// - a death is remembered every year on its Hebrew date (the yahrzeit), with
//   the same Adar rule and with the 30th of a month that has only 29 days that
//   year moved to the 1st of the next month;
// - the mourning counts from the burial: 7 days, 30 days, 11 months (end of
//   the Kaddich), 12 months (end of the mourning), and in a 13-month year the
//   first anniversary of the death besides.
// Every function here is plain arithmetic over the calendar engine; the
// register windows and the `almavor register` command only call them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "anniversaries.h"
#include "date_checks.h"

namespace almavor {

enum class FamilyRecordKind { Naissance, Deces, Anniversaire };

// "Naissance", "Décès", "Anniversaire".
std::string_view KindName(FamilyRecordKind kind) noexcept;

// The text shown when a record has no title the rules know.
extern const char* const MissingTitleMessage;

// The night flag of a "J"/"N" field: "N" or "n" is the night; "J", "j" and
// an empty field are the day.
bool NightFlag(std::string_view jn) noexcept;

// The J_N field edited as a column reads as the question "at night?": a
// night ("N", "n") shows "O", anything else (a day, or an empty field) "N";
// typing "O" stores "N", anything else "J".
std::string NightColumnText(std::string_view stored);
std::string NightFlagFromColumn(std::string_view typed);

// A civil date as typed, checked: a month of 0 is December of the year
// before, a day past the month's end becomes its last day and the message
// says so. Empty message when the date was whole.
struct CivilDateCheck {
    CivilDate date;
    std::string message;
};
CivilDateCheck CheckEventCivilDate(CivilDate typed);

// The date of an event in both calendars.
struct EventDate {
    CivilDate civil;
    bool night = false;
    int civilWeekday = 0;  // 1 Sunday .. 7 Saturday, of the civil date
    HebrewDate hebrew;     // the next Hebrew day when the event was at night
    int hebrewWeekday = 0; // weekday of the Hebrew date (one more at night)
};
EventDate HebrewDateOfEvent(CivilDate civil, bool night);

// Bar-Mitsva (13 years) or Bat-Mitsva (12 years). The child's own sex field
// decides ("F" a girl, "G" or "M" a boy); without it, the title of the
// record: "M", "m", "M.", "Mr", "Rav" a Bar-Mitsva, "Mme", "Mle" a
// Bat-Mitsva; any other title gives nothing (MissingTitleMessage).
std::optional<bool> IsBatMitsva(std::string_view title, std::string_view sex);

struct BarMitsvaResult {
    bool bat = false;
    HebrewDate hebrew;
    CivilDate civil;
    int weekday = 0;
    std::string civilWords;    // "Lundi 3 janvier 2000"
    std::string civilSlashes;  // "03/01/2000"
    std::string hebrewWords;   // "Lundi 25 Tevet 5760"
    CivilDate shabbat;         // the Sabbath on or after the date
    std::string reading;       // the reading of that Sabbath, whole
};
BarMitsvaResult BarMitsvaOfBirth(const HebrewDate& birth, bool bat, bool diaspora = true);

// True when a civil date is today or later.
bool IsOnOrAfter(const CivilDate& date, const CivilDate& today) noexcept;

// One dated line of a list: both dates and the text shown.
struct DatedLine {
    CivilDate civil;
    HebrewDate hebrew;
    int weekday = 0;
    std::string text;
};

// The next anniversaries of an event, count (1..1000) for births and
// events, count + 2 for deaths; the first is the record's next anniversary.
struct AnniversaryList {
    std::string title;             // " 3 anniversaires de la naissance"
    std::vector<DatedLine> lines;  // the lines shown
    DatedLine next;                // the first of them
};
inline constexpr int kMaxAnniversaries = 1000;
AnniversaryList NextAnniversaries(FamilyRecordKind kind, const HebrewDate& event, const CivilDate& today,
                                  int count);

// The mourning dates after a burial; each line ends with " x" once past.
struct MourningList {
    DatedLine burial;
    std::vector<DatedLine> lines;  // burial, 7 days, 30 days, 11 months, 12 months[, first year]
    std::vector<std::string> text; // the lines as the record shows them, then the fixed notes
};
MourningList MourningDates(const EventDate& death, const EventDate& burial, const CivilDate& today);

// "Lundi     3  janvier   2000 --> 25 Tevet   5760" (the register's dated line).
std::string DatedLineText(const CivilDate& civil, int weekday, const HebrewDate& hebrew);
// Dates in words: weekday (9) + day (3) + month name (10) + year.
std::string CivilWords(const CivilDate& civil, int weekday);
std::string HebrewWords(const HebrewDate& hebrew, int weekday);
// "dd/mm/yyyy" of the civil date, and the Hebrew date as "dd/mm/yyyy".
std::string CivilSlashes(const CivilDate& civil);
std::string HebrewSlashes(const HebrewDate& hebrew);
// Name of a Hebrew month in its year ("Adar" of a common year, "Adar I" of a leap one), trimmed.
std::string HebrewMonthNameOf(std::int32_t year, int month);
// Weekday of a civil date, 1 Sunday .. 7 Saturday.
int CivilWeekday(const CivilDate& civil);

// Passages chosen by the letters of a Hebrew first name (written in the
// program's Latin keys, visual order): for each letter from the last stored
// character to the first, the passages of the file opened by a line holding
// "@" + letter + "@".
struct LetterReadings {
    char letter = 0;
    std::vector<std::string> lines;
};
std::vector<LetterReadings> ReadingsByLetters(std::string_view hebrewName, const std::vector<std::string>& fileLines);

// The 15 days from eight days before a date: each with its Hebrew date, civil
// date and the names and notes of the day.
std::vector<DatedLine> FifteenDaysAround(const CivilDate& center, bool diaspora = true);

// The two dates of the interval chooser: from (day, month, year), to
// "31/12/year" when the month count is not 1, else the same day a month
// later (the month's last day when shorter; January of the next year after
// December).
struct DateInterval {
    CivilDate from, to;
};
DateInterval ChoixDInterval(int day, int month, std::int32_t year, int monthCount);

// The end of a mailing period: start + n days, by the civil calendar.
CivilDate AddCivilDays(const CivilDate& start, int days);

// The civil date of a Hebrew date.
CivilDate CivilOfHebrew(const HebrewDate& h);

// Check of a Hebrew date typed in the events window: empty when it exists,
// else the message that begins "Cette date n'existe pas".
std::string CheckEventHebrewDate(const HebrewDate& date);
// The same for a civil date (the dates dropped by the Gregorian reform).
// The notes on the dates the events window accepts (the reform, the civil
// day past the month's end, the numbers of the Hebrew months, the years),
// lines separated by "\r": the end of its date boxes' hints.
std::string EventDateNotes();
std::string CheckEventCivilGap(const CivilDate& date);

// Lines of the events window: from the first anniversary year (the event's
// year raised to today's, one more when the day is already past), count
// lines "years" apart.
std::vector<DatedLine> EventAnniversaryLines(const HebrewDate& event, const CivilDate& today, int count,
                                             int increment);

}  // namespace almavor
