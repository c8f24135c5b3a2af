// Molad of each month, the tekufot (seasons), the cycles and the year type.
//
// The molad of a month is the molad of Tichri plus whole lunations. The
// engine keeps it counted from 18:00 (the start of the Hebrew day); shown to
// users it is in civil clock time, counted from midnight, six hours earlier.
//
// Tekufot follow Shmuel's reckoning: four equal seasons of 91 d 7 h 30 min,
// the Nissan tekufa falling on Julian 26 March (25 March in a leap year) at an
// hour that advances by 30 hours a year and comes back to 18:00 on the eve of
// a Wednesday every 28 years: that year the sun is blessed (Birkat Ha'hama).
//
// A 19-year cycle belongs to one of 61 series, decided by the molad of Tichri
// of its first year; the series fixes the year types of the whole cycle.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "calendar_state.h"

namespace almavor {

// Time-text of the molad: compact "5h11m6hl", or the almanac's table form
// "%2dh %2dmn %2dhl (%2ds)".
enum class MoladTextFormat { Compact, Table };

// Fills st.moladRecords[slot] for slot 1..14 of hebrewYear (14 is Tichri of
// the next year) and returns it. The engine's current date is kept.
const MoladRecord& MonthMolad(CalendarState& st, int slot, std::int32_t hebrewYear,
                              MoladTextFormat format = MoladTextFormat::Compact);

// Hour of the Nissan tekufa counted from 18:00: 0, 6, 12 or 18.
int TekufaNissanHour(std::int32_t hebrewYear) noexcept;

// The Nissan tekufa of st.hebrewYear with its time counted from 18:00 of the
// evening opening its Hebrew day; fills slot 3 of st.tekufaRecords.
const TekufaRecord& TekufatNissan(CalendarState& st);
// The four tekufot of st.hebrewYear in civil time; the current date is kept.
void YearTekufot(CalendarState& st);
// One tekufa (slot 1..4) of a Hebrew year in civil time; the current date is kept.
TekufaRecord Tekufa(CalendarState& st, std::int32_t hebrewYear, int slot);

// Position of a year in its cycles.
struct YearCycles {
    int lunarYear = 0, lunarCycle = 0;    // 1..19, cycle from 1
    int solarYear = 0, solarCycle = 0;    // 1..28, cycle from 1
    int shemitaYear = 0;                  // 1..7, 7 is the Shemita year
};
YearCycles CyclesOf(std::int32_t hebrewYear) noexcept;

// Display lines of the year type of st.hebrewYear.
struct YearTypeLines {
    std::string typeLine;          // L'année 5785 est du type HA CHA A
    std::string monthsLine;        // 12 mois : 355 jours
    std::string monthsLongLine;    // Commune  12 mois : 355 jours
    std::string hebrewYearWord;    // Latin-keyed Hebrew: "hfwcp" or "trbwum"
    std::string hebrewTypeCode;    // Latin-keyed Hebrew: Pessa'h, kind, Rosh Hashana letters
    std::string lunarCycleLine;    // 9e année du 305e cycle lunaire
    std::string solarCycleLine;    // 1re année du 207e cycle solaire
    std::string birkatHahamaLine;  // empty except in the first year of a solar cycle
    std::string shemitaLine;       // Année de Chemita / 1re année du cycle de Chemita
    int roshHashanaWeekday = 0, kind = 0, pessahWeekday = 0, yearLength = 0;
};
YearTypeLines YearTypeTexts(CalendarState& st);

// The 61 lower limits of the series: (weekday, hour from 18:00, parts of the hour).
struct SeriesRow { int weekday, hour, parts; };
extern const std::array<SeriesRow, 61> kSeriesTable;

struct SeriesResult {
    int series = 0;                  // 1..61
    std::int32_t firstYear = 0;      // first year of the 19-year cycle
    int weekday = 0, hour = 0, parts = 0;  // molad of Tichri of that year
    std::string line;
};
// Series of a molad of Tichri (weekday 1..7, hour from 18:00, parts 0..1079):
// series n holds the moladot after limit n up to limit n + 1.
int SeriesOfMolad(int weekday, int hour, int parts) noexcept;
SeriesResult CycleSeries(CalendarState& st, std::int32_t hebrewYear);

}  // namespace almavor
