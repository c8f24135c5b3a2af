/*
 * Drives the Hebrew calendar engine on a shared CalendarState to compute molad, tekufa, year-type
 * and cycle data for display. Each public entry point does its work inside a StateKeeper scope on
 * st. It sets up a Hebrew year through SetUpHebrewYear and reads the results from the fields the
 * engine leaves in st. Results are copied into record structs; some are stored in st.moladRecords
 * or st.tekufaRecords and returned by reference, so a later call for the same slot overwrites
 * them. Texts are in French, with Hebrew words as Latin-keyed text.
 */
#include "molad.h"

#include <cmath>
#include <cstdio>
#include <tuple>

#include "civil_calendar.h"
#include "engine_tables.h"
#include "hebrew_calendar.h"
#include "int_math.h"
#include "text_pad.h"

namespace almavor {
namespace {

constexpr std::int64_t kSixHours = 6 * kPartsPerHour;  // 18:00 -> midnight

// Meets the precondition of the conversions that civilYear equals hebrewYear - 3760 before
// SetUpYear runs.
void SetUpHebrewYear(CalendarState& st, std::int32_t year) {
    st.hebrewYear = year;
    st.civilYear = st.civilBaseYear = year - kEpochOffset;
    SetUpYear(st);
}

std::string CompactTime(int h, int m, int hl) {
    return std::to_string(h) + "h" + std::to_string(m) + "m" + std::to_string(hl) + "hl";
}

std::string TableTime(int h, int m, int hl) {
    // A part is 1/18 minute, about 3.333 seconds; e.g. 7 parts gives 23 s.
    const int seconds = static_cast<int>(std::nearbyint(hl * 3.33333));
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%2dh %2dmn %2dhl (%2ds)", h, m, hl, seconds);
    return buffer;
}

// Slots 1..13 are months of hebrewYear and slot 14 is Tichri of the next year. Adar II of a common
// year returns a default record.
MoladRecord ComputeMonthMolad(CalendarState& st, int slot, std::int32_t hebrewYear,
                              MoladTextFormat format) {
    MoladRecord rec;
    const std::int32_t year = slot == 14 ? hebrewYear + 1 : hebrewYear;
    const int month = slot == 14 ? kTichri : slot;
    SetUpHebrewYear(st, year);
    const bool leap = st.monthsInYear == 13;
    if (!leap && month == kAdarII) return rec;  // no Adar II in a common year

    // Months are numbered from Tichri with Adar II in place. A common year has no Adar II, so each
    // later month sits one lunation earlier.
    const int position = (!leap && month > kAdarII) ? month - 1 : month;
    rec.parts = st.moladTichri + (position - 1) * kLunation;
    // Molad parts count from 18:00, so subtracting six hours reads weekday and hour on a
    // midnight-based clock.
    SplitParts(st, rec.parts - kSixHours);  // civil clock time
    const int moladWeekday = st.J;
    rec.weekday = st.J;
    rec.hours = st.hr;
    rec.minutes = st.mn;
    rec.chalakim = st.hl;
    rec.timeText = format == MoladTextFormat::Table ? TableTime(st.hr, st.mn, st.hl)
                                                    : CompactTime(st.hr, st.mn, st.hl);

    // The molad day: 0..6 days before the first day of the month, or on it.
    HebrewToCivil(st, year, month, 1);
    // w is lifted into moladWeekday..moladWeekday+6, so day falls in -5..1.
    int w = st.weekday;
    if (w < moladWeekday) w += 7;
    std::int32_t dayYear = year;
    int dayMonth = month;
    std::int32_t day = 1 + (moladWeekday - w);
    // A day at or below 0 lies in the previous month: day = previousLength + (1 + moladWeekday -
    // w). E.g. day 1 on weekday 3 with a molad on weekday 2 gives 0, so 29 + 0 = 29 in a 29-day
    // month.
    if (day < 1) {
        std::int32_t previousLength;
        // Eloul of the previous year, taken as 29 days.
        if (month == kTichri) {
            dayMonth = kEloul;
            --dayYear;
            previousLength = 29;
        } else {
            dayMonth = (month == kNissan && !leap) ? kAdarI : month - 1;
            previousLength = st.hebrewMonthDays[dayMonth];
        }
        day = moladWeekday + previousLength - w + 1;
    }
    HebrewToCivil(st, dayYear, dayMonth, day);
    rec.hebrewYear = dayYear;
    rec.hebrewMonth = dayMonth;
    rec.hebrewDay = day;
    rec.civilYear = st.civilYear;
    rec.civilMonth = st.civilMonth;
    rec.civilDay = st.civilDay;
    return rec;
}

// Tekufa `index` (1 Tichri .. 4 Tamouz) of a Hebrew year. In civil time, or,
// with fromEve (Nissan only), with its hour counted from 18:00 of the eve.
TekufaRecord ComputeTekufa(CalendarState& st, std::int32_t hebrewYear, int index, bool fromEve) {
    SetUpHebrewYear(st, hebrewYear);
    const int H = TekufaNissanHour(hebrewYear);
    // Tekufot are 91 days apart: index 3 (Nissan) adds 0, so day = julianShift, and index 1 falls
    // 182 days earlier. The day may lie outside April.
    std::int32_t day = st.julianShift + 91 * index - 273;  // days after 31 March
    double t = H;
    if (!fromEve) {
        // Offsets of -21, -13.5, -6 and +1.5 hours for index 1..4. Each tekufa comes 7.5 hours
        // after the previous one, and the -6 turns hours from 18:00 into civil time. E.g. H = 0
        // for Nissan gives -6, which becomes 18:00 of the previous day.
        t = H - 28.5 + 7.5 * index;
        if (t < 0) {
            --day;
            t += 24;
        } else if (t > 24) {
            ++day;
            t -= 24;
        }
    }
    st.civilMonth = 4;
    st.civilDay = day;
    HebrewFromCivil(st);
    TekufaRecord rec;
    rec.hebrewYear = st.hebrewYear;
    rec.hebrewMonth = st.hebrewMonth;
    rec.hebrewDay = st.hebrewDay;
    rec.weekday = st.weekday;
    rec.weekdayName = std::string(weekdayNames[st.weekday]);
    // Converting back yields a civil date whose day is in range, even when civilDay was outside
    // April.
    HebrewToCivil(st, rec.hebrewYear, rec.hebrewMonth, rec.hebrewDay);  // normalised civil date
    rec.civilYear = st.civilYear;
    rec.civilMonth = st.civilMonth;
    rec.civilDay = st.civilDay;
    rec.hours = t;
    return rec;
}

std::string Ordinal(int n, const char* first) {
    return std::to_string(n) + (n == 1 ? first : "e ");
}

}  // namespace

const MoladRecord& MonthMolad(CalendarState& st, int slot, std::int32_t hebrewYear,
                              MoladTextFormat format) {
    MoladRecord rec;
    // An out-of-range slot stores a default record in entry 0.
    if (slot >= 1 && slot <= 14) {
        StateKeeper keep(st);
        rec = ComputeMonthMolad(st, slot, hebrewYear, format);
    }
    const int index = (slot >= 1 && slot <= 14) ? slot : 0;
    st.moladRecords[index] = std::move(rec);
    return st.moladRecords[index];
}

int TekufaNissanHour(std::int32_t hebrewYear) noexcept {
    // Each Julian year adds 30 hours, which is 6 mod 24, and 96 mod 24 is 0. So H is 0, 6, 12 or
    // 18, repeating every 28 years; e.g. 5786: 17 * 30 + 96 = 606, giving 6.
    return static_cast<int>(FloorMod(FloorMod(hebrewYear - 1, 28) * 30 + 96, 24));
}

const TekufaRecord& TekufatNissan(CalendarState& st) {
    TekufaRecord rec;
    {
        StateKeeper keep(st);
        rec = ComputeTekufa(st, st.hebrewYear, 3, true);
    }
    st.tekufaRecords[3] = std::move(rec);
    return st.tekufaRecords[3];
}

void YearTekufot(CalendarState& st) {
    // Entry 0 stays default; entries 1..4 hold the Tichri..Tamouz tekufot.
    std::array<TekufaRecord, 5> records{};
    {
        StateKeeper keep(st);
        const std::int32_t year = st.hebrewYear;
        for (int i = 1; i <= 4; ++i) records[i] = ComputeTekufa(st, year, i, false);
    }
    st.tekufaRecords = std::move(records);
}

TekufaRecord Tekufa(CalendarState& st, std::int32_t hebrewYear, int slot) {
    if (slot < 1 || slot > 4) return {};
    StateKeeper keep(st);
    return ComputeTekufa(st, hebrewYear, slot, false);
}

YearCycles CyclesOf(std::int32_t hebrewYear) noexcept {
    const std::int64_t y = hebrewYear - 1;
    YearCycles c;
    c.lunarYear = static_cast<int>(FloorMod(y, 19) + 1);
    c.lunarCycle = static_cast<int>(FloorDiv(y, 19) + 1);
    c.solarYear = static_cast<int>(FloorMod(y, 28) + 1);
    c.solarCycle = static_cast<int>(FloorDiv(y, 28) + 1);
    // Gives 1..7, with 7 the Chemita year; e.g. 5782: 5781 / 7 floors to 825, and 5782 - 5775 = 7.
    c.shemitaYear = static_cast<int>(hebrewYear - 7 * FloorDiv(y, 7));
    return c;
}

YearTypeLines YearTypeTexts(CalendarState& st) {
    StateKeeper keep(st);
    const std::int32_t year = st.hebrewYear;
    SetUpHebrewYear(st, year);
    YearTypeLines out;
    const bool leap = st.monthsInYear == 13;
    const int rh = st.roshHashanaWeekday;
    // Kind 0 is deficient (29, 29), 1 is regular (Hechvan 29, Kislev 30), 2 is complete (30, 30).
    const int kind = (st.hechvanDays == 29 && st.kislevDays == 29) ? 0
                     : (st.hechvanDays == 29)                      ? 1
                                                                   : 2;
    // Pessa'h's weekday is taken as anchorWeekday plus leapFlag, wrapped once into 1..7.
    int pessah = st.anchorWeekday + st.leapFlag;
    if (pessah > 7) pessah -= 7;
    out.roshHashanaWeekday = rh;
    out.kind = kind;
    out.pessahWeekday = pessah;
    out.yearLength = HebrewYearLength(st);

    // Indexed by weekday (Rosh Hashana: 2, 3, 5, 7; Pessa'h: 1, 3, 5, 7) or by kind.
    static constexpr const char* kRhWord[8] = {"", "", "BA", "GA", "", "HA", "", "ZA"};
    // The weekday-indexed arrays hold words only at the weekdays Rosh Hashana and Pessa'h can fall
    // on. Any other weekday would yield an empty word.
    static constexpr const char* kKindWord[3] = {"'HA", "KA", "CHA"};
    static constexpr const char* kPessahWord[8] = {"", "A", "", "G", "", "H", "", "Z"};
    static constexpr const char* kRhFont[8] = {"", "", "b", "g", "", "h", "", "z"};
    static constexpr const char* kKindFont[3] = {"j", "k", "c"};
    static constexpr const char* kPessahFont[8] = {"", "a", "", "g", "", "h", "", "z"};

    out.typeLine = "L'année " + std::to_string(year) + " est du type " + kRhWord[rh] + " " +
                   kKindWord[kind] + " " + kPessahWord[pessah];
    const std::string length = std::to_string(out.yearLength);
    out.monthsLine = std::string(leap ? "13" : "12") + " mois : " + length + " jours";
    out.monthsLongLine = std::string(leap ? "Embolismique  13" : "Commune  12") + " mois : " +
                         length + " jours";
    out.hebrewYearWord = leap ? "trbwum" : "hfwcp";
    // Keys are in visual order (Pessa'h, kind, Rosh Hashana), so the Hebrew text made from them
    // reads Rosh Hashana first.
    out.hebrewTypeCode = std::string(kPessahFont[pessah]) + kKindFont[kind] + kRhFont[rh];

    const YearCycles c = CyclesOf(year);
    out.lunarCycleLine = Ordinal(c.lunarYear, "re ") + "année du " + std::to_string(c.lunarCycle) +
                         "e cycle lunaire";
    out.solarCycleLine = Ordinal(c.solarYear, "re ") + "année du " +
                         std::to_string(c.solarCycle) + "e cycle solaire";
    // Solar year 1 has H = 0, so the eve tekufa is at 18:00 of the eve.
    if (c.solarYear == 1) {
        // The Nissan tekufa falls at 18:00 on the eve; the sun is blessed the day after.
        const TekufaRecord eve = ComputeTekufa(st, year, 3, true);
        out.birkatHahamaLine = "Bircat HA'HAMA : " + std::string(weekdayNamesShort[eve.weekday]) +
                               std::to_string(eve.civilDay) + " " +
                               std::string(civilMonthNames[eve.civilMonth]) + " " +
                               std::to_string(HistoricalYear(eve.civilYear));
    }
    out.shemitaLine = c.shemitaYear == 7
                          ? std::string("Année de Chemita")
                          : Ordinal(c.shemitaYear, "re ") + "année du cycle de Chemita";
    return out;
}

const std::array<SeriesRow, 61> kSeriesTable{{
    {1, 0, 408},   {1, 5, 333},   {1, 7, 870},   {1, 9, 204},   {1, 9, 227},   {1, 11, 741},
    {1, 22, 1051}, {1, 22, 1074}, {2, 0, 408},   {2, 2, 922},   {2, 5, 379},   {2, 14, 152},
    {2, 14, 175},  {2, 15, 589},  {2, 18, 23},   {2, 20, 560},  {3, 1, 485},   {3, 5, 333},
    {3, 5, 356},   {3, 5, 379},   {3, 9, 204},   {3, 9, 227},   {3, 11, 741},  {3, 20, 537},
    {3, 20, 560},  {3, 22, 1074}, {4, 0, 408},   {4, 2, 922},   {4, 11, 718},  {4, 11, 741},
    {4, 14, 175},  {4, 18, 23},   {5, 1, 485},   {5, 2, 899},   {5, 2, 922},   {5, 5, 356},
    {5, 5, 379},   {5, 9, 204},   {5, 9, 227},   {5, 18, 0},    {5, 20, 537},  {5, 20, 560},
    {5, 22, 1074}, {6, 0, 408},   {6, 7, 870},   {6, 11, 718},  {6, 11, 741},  {6, 14, 175},
    {6, 22, 1051}, {6, 22, 1074}, {7, 2, 899},   {7, 2, 922},   {7, 5, 356},   {7, 5, 379},
    {7, 9, 227},   {7, 14, 152},  {7, 16, 689},  {7, 18, 0},    {7, 18, 23},   {7, 20, 537},
    {7, 20, 560},
}};

int SeriesOfMolad(int weekday, int hour, int parts) noexcept {
    // First row not below the molad; a molad up to row 1 or past row 61 wraps
    // round the week into series 61.
    const auto molad = std::make_tuple(weekday, hour, parts);
    // Rows compare lexicographically on weekday, hour, parts. A molad above row k-1 and at or
    // below row k gives series k-1; e.g. (1, 3, 0) stops at row 2 and gives 1.
    int i = 1;
    while (i <= 61) {
        const SeriesRow& r = kSeriesTable[i - 1];
        if (std::make_tuple(r.weekday, r.hour, r.parts) >= molad) break;
        ++i;
    }
    if (i == 1) i = 62;
    return i - 1;
}

SeriesResult CycleSeries(CalendarState& st, std::int32_t hebrewYear) {
    SeriesResult out;
    {
        StateKeeper keep(st);
        // First year of the 19-year cycle; e.g. 5785 gives 5777.
        out.firstYear = static_cast<std::int32_t>(FloorDiv(hebrewYear - 1, 19) * 19 + 1);
        RoshHashanaOf(st, out.firstYear);
        const std::int64_t p = st.moladTichri;
        // Unlike MonthMolad, moladTichri is used unshifted, so the hour counts from 18:00. A day
        // count of 0 mod 7 becomes weekday 7.
        out.weekday = IntoWeek(FloorMod(FloorDiv(p, kPartsPerDay), 7));
        const std::int64_t inDay = FloorMod(p, kPartsPerDay);
        // inDay is non-negative, so the built-in / and % already floor here.
        out.hour = static_cast<int>(inDay / kPartsPerHour);
        out.parts = static_cast<int>(inDay % kPartsPerHour);
    }
    out.series = SeriesOfMolad(out.weekday, out.hour, out.parts);
    out.line = PadIntLeft(out.firstYear, 5) + "  \t" + PadIntLeft(out.weekday, 2) + "\t" +
               PadIntLeft(out.hour, 2) + "  heures  " + "\t" + PadIntLeft(out.parts, 4) +
               " hal   " + "\t" + PadIntLeft(out.series, 2);
    return out;
}

}  // namespace almavor
