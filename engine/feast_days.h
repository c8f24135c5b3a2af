// The feast days of the Hebrew year in one table: the eves, Yom Tov and Hol
// Hamoed of the three pilgrim feasts, Roch-Hachana and Kippour, the fasts
// with their moves away from Chabbat, 'Hanouka, Pourim, the Israeli days and
// the minor days and notes.
//
// A row holds on a date (month, day or run of days), in Israel, in the
// Diaspora or both, in some years only (common or leap, after a 29-day
// Kislev, from or up to a year), and on some weekdays only: a fast that
// falls on a Chabbat is kept on the Sunday after (Guedalia, 17 Tamouz, 9 Av)
// or on the Thursday before (Esther, the first-born). A row gives the kinds
// of the day and its name keys: the entry and note of the name and note
// tables (feast_names.h), the note texts that are not in the note table, and
// what the feast label writes.
//
// The Diaspora keeps a second day of each Yom Tov but Roch-Hachana (two days
// everywhere) and Kippour: there the first day is kFirstOfTwoDays and the
// second kLastYomTovDay; in Israel the one day is kLastYomTovDay, and the
// Diaspora's second day of Soukot and Pessa'h is the first of Hol Hamoed.
//
// LookUpFeastDay gives every row that holds on a day, in table order (a
// later row's key wins where two give the same one), with the union of
// their kinds; the classification, the feast label, the calendars' entry
// and exit notes and the main window's day texts are formatting over it.
#pragma once

#include <array>
#include <cstdint>

#include "calendar_state.h"

namespace almavor {

// What a day is. A day may be several kinds at once.
enum FeastKind : std::uint32_t {
    kRoshHodech = 1u << 0,         // day 30 or day 1 of a month, but 1 Tichri
    kRoshHashanaEve = 1u << 1,
    kRoshHashanaFirstDay = 1u << 2,
    kRoshHashanaSecondDay = 1u << 3,
    kKippourEve = 1u << 4,
    kKippour = 1u << 5,
    kYomTovEve = 1u << 6,          // eve of Soukot, Chemini Atseret, Pessa'h (first and seventh day), Chavouot
    kFirstOfTwoDays = 1u << 7,     // Diaspora: first day of a two-day Yom Tov
    kLastYomTovDay = 1u << 8,      // the day whose evening ends the Yom Tov
    kHolHamoed = 1u << 9,
    kHanouka = 1u << 10,
    kFastFromDawn = 1u << 11,      // from dawn to nightfall
    kFastFromSunset = 1u << 12,    // 9 Av: from the sunset before to nightfall
    kNinthAvEve = 1u << 13,        // the evening of the 9 Av fast begins at sunset
    kTikounHatal = 1u << 14,       // first day of Pessa'h: the prayer for dew
    kYomHazikaron = 1u << 15,
    kYomHaatsmaout = 1u << 16,
    kYomYerouchalaim = 1u << 17,
    kStateFounded = 1u << 18,      // 5 Iyar 5708
};
// The evenings that open a feast, and the days whose evening closes one.
inline constexpr std::uint32_t kFeastEveKinds = kRoshHashanaEve | kKippourEve | kYomTovEve;
inline constexpr std::uint32_t kFeastEndKinds = kRoshHashanaSecondDay | kKippour | kLastYomTovDay;

enum class FeastLand : std::uint8_t { Both, Israel, Diaspora };
enum class FeastYears : std::uint8_t { Any, Common, Leap, ShortKislev };

// Weekdays a row holds on, one bit per weekday (1 Sunday .. 7 Saturday).
inline constexpr std::uint8_t Weekday(int w) { return static_cast<std::uint8_t>(1u << w); }
inline constexpr std::uint8_t kEveryDay = 0xFE;
inline constexpr std::uint8_t kNotSaturday = kEveryDay & ~Weekday(7);
inline constexpr std::uint8_t kNotFriday = kEveryDay & ~Weekday(6);

// Month of the row: a Hebrew month, or the Adar of Pourim (Adar in a common
// year, Adar II in a leap year).
inline constexpr int kPourimAdar = 14;

// Which name of the feast label (FeastDayLabel) the row fills.
enum class LabelSlot : std::uint8_t { None, Fast, Second, Feast, Minor };
// How the feast label shows the row.
enum LabelMark : std::uint8_t {
    kLabelToday = 1u << 0,          // the label opens with "Aujourd'hui"
    kLabelExtraLine = 1u << 1,      // the name goes on the extra line too
    kLabelPostponed = 1u << 2,      // "reporté " follows on the extra line
    kLabelEntryAtExit = 1u << 3,    // on a Chabbat, the feast's entry is Chabbat's exit
    kLabelNoExitOnFriday = 1u << 4, // on a Friday the Yom Tov runs into Chabbat: no exit of its own
};

struct FeastDayRow {
    int month = 0;
    int firstDay = 0, lastDay = 0;  // lastDay 0: firstDay alone
    FeastLand land = FeastLand::Both;
    FeastYears years = FeastYears::Any;
    std::uint8_t weekdays = kEveryDay;
    int firstYear = 0, lastYear = 0;  // Hebrew years, 0: no limit
    int firstMarkYear = 0;            // the main window's Hebrew line marks the day from this year (0: firstYear)
    std::uint32_t kinds = 0;
    int entry = 0;                     // name table index, 0: none
    int note = 0;                      // note table index, 0: none
    const char* noteText = nullptr;    // a note that is not in the note table
    const char* specialNote = nullptr;
    LabelSlot slot = LabelSlot::None;
    const char* label = nullptr;       // nullptr with a slot: the name is made from the day ('Hanouka)
    std::uint8_t labelMarks = 0;
};

// A date as the lookup reads it.
struct FeastDate {
    int year = 0, month = 0, day = 0, weekday = 0;
    bool diaspora = true, leap = false;
    int kislevDays = 30;
};

struct FeastDay {
    std::uint32_t kinds = 0;        // of the rows that hold, and kRoshHodech
    std::uint32_t markedKinds = 0;  // the same with the Hebrew line's years (firstMarkYear)
    int hanoukaDay = 0;             // 1..8
    int omerDay = 0;                // 1..49
    std::array<const FeastDayRow*, 4> rows{};
    int rowCount = 0;

    bool Is(std::uint32_t any) const { return (kinds & any) != 0; }
    bool Marked(std::uint32_t any) const { return (markedKinds & any) != 0; }
    const FeastDayRow* const* begin() const { return rows.data(); }
    const FeastDayRow* const* end() const { return rows.data() + rowCount; }
};

FeastDay LookUpFeastDay(const FeastDate& date);
// The date of the state (Hebrew date, weekday, year set up, st.diasporaMode).
FeastDay LookUpFeastDay(const CalendarState& st);

}  // namespace almavor
