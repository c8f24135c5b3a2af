// The calendar engine's one shared state record.
//
// Time in the Hebrew calendar is counted in parts (halakim): 1080 parts make an
// hour, 18 parts the engine's "minute", 25920 parts a day, 181440 parts a week.
// A parts count p is read as p parts after 18:00 of the evening that begins a
// Saturday, so day 0 of any week is Saturday and day 1 is Sunday.
//
// A Hebrew year is placed by the molad (mean conjunction) of its first month,
// Tichri, and four postponement rules (see hebrew_calendar.h). It is tied to
// the civil calendar through the Julian day-of-year of its spring anchor day:
// 1 Nissan in a common year, 1 Adar II in a leap year (the "solar link").
//
// Callers set the input fields, call an operation and read the results at
// once. A caller that needs its own date afterwards saves and restores it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace almavor {

// Hebrew months, as numbered everywhere in the system.
enum HebrewMonth : int {
    kTichri = 1, kHechvan, kKislev, kTevet, kChevat, kAdarI, kAdarII,
    kNissan, kIyar, kSivan, kTamouz, kAv, kEloul
};

// Molad of one month slot (1..13 the months of the year, 14 Tichri of the next).
struct MoladRecord {
    int civilDay = 0, civilMonth = 0, civilYear = 0;     // civil date of the molad day
    int hebrewDay = 0, hebrewMonth = 0, hebrewYear = 0;  // Hebrew date of the molad day
    int weekday = 0;                                     // weekday of the molad, 1..7
    std::string timeText;                                // time of the molad (civil clock)
    // The molad as numbers: parts from 18:00 of a Saturday eve (reduced modulo
    // weeks), and its civil clock time.
    std::int64_t parts = 0;
    int hours = 0, minutes = 0, chalakim = 0;
};

// One tekufa: slots 1 Tichri, 2 Tevet, 3 Nissan, 4 Tamouz.
struct TekufaRecord {
    int hebrewDay = 0, hebrewMonth = 0, hebrewYear = 0;
    std::string weekdayName;  // padded entry of weekdayNames
    int weekday = 0;
    int civilDay = 0, civilMonth = 0, civilYear = 0;
    double hours = 0.0;       // time of day of the tekufa, in hours
};

// What a year set-up leaves in the state, kept so that converting many dates
// of the same years (every day of a calendar) does not set the years up again.
// Each entry is a pure function of its Hebrew year.
struct YearCharacterMemo {
    bool valid = false;
    std::int32_t hebrewYear = 0;
    std::int32_t monthsInYear = 0, cyl = 0, cycleYear = 0, emb = 0, com = 0;
    std::int64_t moladTichri = 0, molni = 0, SEM = 0;
    std::int32_t J = 0, hr = 0, mn = 0, hl = 0;
    std::int32_t roshHashanaWeekday = 0, nextRoshHashanaWeekday = 0, yearKind = 0;
    std::int32_t hechvanDays = 0, kislevDays = 0, anchorWeekday = 0;
};

struct SolarLinkMemo {
    bool valid = false;
    std::int32_t hebrewYear = 0;
    std::int64_t RS = 0, SEM = 0;
    std::int32_t leapFlag = 0, J = 0, hr = 0, mn = 0, hl = 0;
    std::int32_t referenceWeekday = 0, anchorOffset = 0;
};

struct CalendarState {
    // Current date.
    std::int32_t hebrewYear = 0;
    std::uint16_t hebrewMonth = 0;
    std::int32_t hebrewDay = 0;
    std::int32_t civilYear = 0;  // astronomical numbering: year 0 exists
    std::uint16_t civilMonth = 0;
    std::int32_t civilDay = 0;
    std::int32_t civilBaseYear = 0;  // civil year of the spring of the last conversion
    std::int32_t weekday = 0;        // 1 Sunday .. 7 Saturday

    // Civil set-up of the year (civil_calendar.h).
    std::int32_t februaryDays = 0;
    std::int32_t julianShift = 0;

    // Hebrew year set-up (hebrew_calendar.h).
    std::int32_t monthsInYear = 0;
    std::int32_t leapFlag = 0;
    std::int32_t cyl = 0, cycleYear = 0, emb = 0, com = 0;
    std::int64_t moladTichri = 0;
    std::int64_t molni = 0;
    std::int64_t RS = 0;
    // Results of the last SplitParts.
    std::int64_t SEM = 0;
    std::int32_t J = 0, hr = 0, mn = 0, hl = 0;
    std::int32_t roshHashanaWeekday = 0;
    std::int32_t nextRoshHashanaWeekday = 0;
    std::int32_t yearKind = 0;  // 5 deficient, 6 regular, 7 complete
    std::int32_t hechvanDays = 0, kislevDays = 0;
    std::int32_t anchorWeekday = 0;
    std::int32_t referenceWeekday = 0;
    std::int32_t anchorOffset = 0;

    // Tables that follow the year set up last (index 0 unused).
    std::array<std::int32_t, 13> civilMonthDays{0, 31, 0, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    std::array<std::int32_t, 14> hebrewMonthDays{0, 30, 0, 0, 29, 30, 0, 0, 30, 29, 30, 29, 30, 29};
    std::array<std::string_view, 14> hebrewMonthNames{
        "", "Tichri ", "Hechvan", "Kislev ", "Tevet  ", "Chevat ", "Adar   ", "Adar II",
        "Nissan ", "Iyar   ", "Sivan  ", "Tamouz ", "Av     ", "Eloul  "};

    // Israel or Diaspora rules for feasts, readings and notes.
    bool diasporaMode = true;

    // Classification of the day and its reading.
    int entryIndex = 0;              // name table: feast, fast or reading (0 none)
    int noteIndex = 0;               // note table (0: none, or the day's own note)
    std::string nameText0;           // entry 0 of the name table for the day
    std::string noteText0;           // entry 0 of the note table for the day
    std::string secondReading;       // second name shown after the entry
    std::string specialNote;         // Omer count, special Shabbat, markers
    std::string specialShabbatNote;  // "Chabbat " + special name, for the page builders
    std::string omerLine, tikounHatalLine;

    // Reading set-up of the year: pair slots (first reading of a joined pair,
    // or 150), the offsets of the periods 3..5, and the period of the last call.
    std::array<int, 7> pairSlots{150, 150, 150, 150, 150, 150, 150};
    std::array<int, 6> periodOffsets{0, 0, 0, 1, 2, 2};
    int readingPeriod = 5;

    // Set-ups of the years met last (not part of the date).
    std::array<YearCharacterMemo, 2> characterMemo{};
    int characterMemoNext = 0;
    SolarLinkMemo solarLinkMemo{};

    // Results of the molad and tekufa operations (index 0 unused).
    std::array<MoladRecord, 15> moladRecords{};
    std::array<TekufaRecord, 5> tekufaRecords{};
};

// Puts the whole engine state back on leaving a computation of its own.
class StateKeeper {
public:
    explicit StateKeeper(CalendarState& st) : st_(st), saved_(st) {}
    ~StateKeeper() { st_ = saved_; }
    StateKeeper(const StateKeeper&) = delete;
    StateKeeper& operator=(const StateKeeper&) = delete;

private:
    CalendarState& st_;
    CalendarState saved_;
};

}  // namespace almavor
