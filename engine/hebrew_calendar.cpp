#include "hebrew_calendar.h"

#include <array>

#include "civil_calendar.h"
#include "engine_tables.h"
#include "int_math.h"

namespace almavor {
namespace {

constexpr bool LeapRemainder(std::int64_t r) noexcept {
    return r == 0 || r == 3 || r == 6 || r == 8 || r == 11 || r == 14 || r == 17;
}

// A parts count as whole weeks (floored), the day of the week (0 Saturday ..
// 6 Friday) and the parts of that day. The counts of the verified years, once
// shifted by whole weeks to be positive, fit in 32 bits, where dividing is
// cheaper; any other count takes the 64-bit floor divisions.
struct PartsSplit {
    std::int64_t weeks;
    std::int32_t dayOfWeek;   // [0, 6]
    std::int32_t partsOfDay;  // [0, 25919]
};

constexpr PartsSplit SplitCount(std::int64_t parts) noexcept {
    constexpr std::int64_t kShiftWeeks = 1000;
    constexpr std::int64_t kShift = kShiftWeeks * kPartsPerWeek;
    if (parts >= -kShift && parts < 4'000'000'000 - kShift) {
        const auto u = static_cast<std::uint32_t>(parts + kShift);
        const std::uint32_t days = u / 25920u;
        const std::uint32_t weeks = days / 7u;
        return {static_cast<std::int64_t>(weeks) - kShiftWeeks, static_cast<std::int32_t>(days - 7u * weeks),
                static_cast<std::int32_t>(u - days * 25920u)};
    }
    const std::int64_t days = FloorDiv(parts, kPartsPerDay);
    const std::int64_t weeks = FloorDiv(days, 7);
    return {weeks, static_cast<std::int32_t>(days - 7 * weeks), static_cast<std::int32_t>(parts - days * kPartsPerDay)};
}

void SetLeapCharacterOf(CalendarState& st, std::int32_t year) noexcept {
    const bool leap = IsLeapHebrewYear(st, year);
    st.hebrewMonthDays[kAdarI] = leap ? 30 : 29;
    st.hebrewMonthDays[kAdarII] = leap ? 29 : 0;
}

void CycleCountsOf(CalendarState& st, std::int32_t year) noexcept {
    // Floored, so that year 0 (the year before the first, reached by the molad
    // of Tichri 1 and the postponement test of year 1) gets its true molad.
    st.cyl = static_cast<std::int32_t>(FloorDiv(year - 1, 19));
    const std::int32_t r = static_cast<std::int32_t>(FloorMod(year - 1, 19));  // [0, 18]
    st.cycleYear = r;
    std::int32_t emb;
    if (r < 3) emb = 0;
    else if (r < 6) emb = 1;
    else if (r < 8) emb = 2;
    else if (r <= 10) emb = 3;
    else if (r < 14) emb = 4;
    else if (r <= 16) emb = 5;
    else emb = 6;
    st.emb = emb;
    st.com = r - emb;
}

void MoladOfTichriFromCounts(CalendarState& st) noexcept {
    st.moladTichri = st.cyl * kCycleModWeeks + st.com * kCommonYearModWeeks +
                     st.emb * kLeapYearModWeeks + kMoladTichriYear1;
}

std::int32_t PostponeRoshHashanaOf(CalendarState& st, std::int32_t year) noexcept {
    SplitParts(st, st.moladTichri);
    if (LoAdouRosh(st)) return st.J;
    if (st.hr >= 18) {  // molad at or after noon
        st.J = st.J == 7 ? 1 : st.J + 1;
        LoAdouRosh(st);
        return st.J;
    }
    if (st.monthsInYear == 13) return st.J;
    const std::int64_t q = st.hr * kPartsPerHour + st.mn * kPartsPerMinute + st.hl;
    if (st.J == 3 && q >= kTuesdayLimit) {
        st.J = 5;
    } else if (st.J == 2 && q >= kMondayLimit) {
        const bool previousLeap = IsLeapHebrewYear(st, year - 1);
        SetLeapCharacterOf(st, year);
        if (previousLeap) st.J = 3;
    }
    return st.J;
}

}  // namespace

bool IsLeapHebrewYear(CalendarState& st, std::int32_t year) noexcept {
    const bool leap = LeapRemainder(FloorMod(year, 19));
    st.monthsInYear = leap ? 13 : 12;
    st.hebrewMonthNames[kAdarI] = leap ? hebrewMonthNamesLeap[kAdarI] : "Adar   ";
    return leap;
}

void SetLeapCharacter(CalendarState& st) noexcept { SetLeapCharacterOf(st, st.hebrewYear); }

void CycleCounts(CalendarState& st) noexcept { CycleCountsOf(st, st.hebrewYear); }

void MoladOfTichri(CalendarState& st) noexcept { MoladOfTichriFromCounts(st); }

void SplitParts(CalendarState& st, std::int64_t parts) noexcept {
    // Floor to whole days once; within the day every quotient is non-negative.
    const PartsSplit split = SplitCount(parts);
    const auto inDay = static_cast<std::uint32_t>(split.partsOfDay);  // [0, 25919]
    st.hr = static_cast<std::int32_t>(inDay / 1080);         // [0, 23], from 18:00
    const std::uint32_t inHour = inDay % 1080;
    st.mn = static_cast<std::int32_t>(inHour / 18);          // [0, 59]
    st.hl = static_cast<std::int32_t>(inHour % 18);          // [0, 17]
    st.SEM = split.weeks;
    st.J = split.dayOfWeek == 0 ? 7 : split.dayOfWeek;       // day 0 is Saturday
}

bool LoAdouRosh(CalendarState& st) noexcept {
    if (st.J == 1 || st.J == 4 || st.J == 6) {
        ++st.J;
        return true;
    }
    return false;
}

std::int32_t PostponeRoshHashana(CalendarState& st) noexcept {
    return PostponeRoshHashanaOf(st, st.hebrewYear);
}

std::int32_t RoshHashanaOf(CalendarState& st, std::int32_t year) noexcept {
    SetLeapCharacterOf(st, year);
    CycleCountsOf(st, year);
    MoladOfTichriFromCounts(st);
    return PostponeRoshHashanaOf(st, year);
}

std::int32_t RoshHashanaOf(CalendarState& st) noexcept { return RoshHashanaOf(st, st.hebrewYear); }

namespace {

void SetYearTables(CalendarState& st) noexcept {
    const bool leap = st.monthsInYear == 13;
    st.hebrewMonthNames[kAdarI] = leap ? hebrewMonthNamesLeap[kAdarI] : "Adar   ";
    st.hebrewMonthDays[kAdarI] = leap ? 30 : 29;
    st.hebrewMonthDays[kAdarII] = leap ? 29 : 0;
    st.hebrewMonthDays[kHechvan] = st.hechvanDays;
    st.hebrewMonthDays[kKislev] = st.kislevDays;
}

void ComputeYearCharacter(YearCharacterMemo& m, std::int32_t year) noexcept;

void LoadCharacter(CalendarState& st, const YearCharacterMemo& m) noexcept {
    st.monthsInYear = m.monthsInYear;
    st.cyl = m.cyl; st.cycleYear = m.cycleYear; st.emb = m.emb; st.com = m.com;
    st.moladTichri = m.moladTichri; st.molni = m.molni; st.SEM = m.SEM;
    st.J = m.J; st.hr = m.hr; st.mn = m.mn; st.hl = m.hl;
    st.roshHashanaWeekday = m.roshHashanaWeekday;
    st.nextRoshHashanaWeekday = m.nextRoshHashanaWeekday;
    st.yearKind = m.yearKind;
    st.hechvanDays = m.hechvanDays; st.kislevDays = m.kislevDays;
    st.anchorWeekday = m.anchorWeekday;
    SetYearTables(st);
}

bool InTable(std::int32_t year) noexcept;
void CharacterFromTable(CalendarState& st, std::int32_t year) noexcept;
void LinkFromTable(CalendarState& st, std::int32_t year) noexcept;

// SolarLink of st.hebrewYear right after its YearCharacter: then a pure
// function of the year, read from the table, or kept for the year met last
// outside it.
void SolarLinkOfYear(CalendarState& st) noexcept {
    SolarLinkMemo& m = st.solarLinkMemo;
    if (m.valid && m.hebrewYear == st.hebrewYear) {
        st.RS = m.RS; st.SEM = m.SEM; st.leapFlag = m.leapFlag;
        st.J = m.J; st.hr = m.hr; st.mn = m.mn; st.hl = m.hl;
        st.referenceWeekday = m.referenceWeekday; st.anchorOffset = m.anchorOffset;
        return;
    }
    // A year of the table is kept only when met twice in a row (a calendar
    // walked day after day); dates in any order read the table each time.
    if (InTable(st.hebrewYear) && m.hebrewYear != st.hebrewYear) {
        LinkFromTable(st, st.hebrewYear);
        m.valid = false;
        m.hebrewYear = st.hebrewYear;
        return;
    }
    SolarLink(st);
    m = {true, st.hebrewYear, st.RS, st.SEM, st.leapFlag, st.J, st.hr, st.mn, st.hl,
         st.referenceWeekday, st.anchorOffset};
}

}  // namespace

void YearCharacter(CalendarState& st) noexcept {
    for (const YearCharacterMemo& m : st.characterMemo) {
        if (m.valid && m.hebrewYear == st.hebrewYear) {
            LoadCharacter(st, m);
            return;
        }
    }
    // As in SolarLinkOfYear: a year of the table is kept when met twice in a row.
    YearCharacterMemo& slot = st.characterMemo[st.characterMemoNext];
    if (InTable(st.hebrewYear) && slot.hebrewYear != st.hebrewYear) {
        CharacterFromTable(st, st.hebrewYear);
        slot.valid = false;
        slot.hebrewYear = st.hebrewYear;
        return;
    }
    // Made in a local and written out from it: read back from the kept copy,
    // the many small stores just made would stall the loads.
    YearCharacterMemo m;
    ComputeYearCharacter(m, st.hebrewYear);
    LoadCharacter(st, m);
    st.characterMemo[st.characterMemoNext] = m;
    st.characterMemoNext ^= 1;
}

namespace {

// Leap years by their remainder modulo 19, one bit each: 0, 3, 6, 8, 11, 14, 17.
constexpr std::uint32_t kLeapRemainders =
    (1u << 0) | (1u << 3) | (1u << 6) | (1u << 8) | (1u << 11) | (1u << 14) | (1u << 17);
constexpr bool LeapOfRemainder(std::int32_t r) noexcept { return (kLeapRemainders >> r) & 1u; }

// Leap years among the first r years of a cycle (r in [0, 18]): the counts
// the seven-branch rule of CycleCounts gives.
constexpr std::int8_t kLeapsBefore[19] = {0, 0, 0, 1, 1, 1, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6};

// Days by which Rosh Hashana follows the day of its molad (0..2): the four
// postponement rules on the molad's weekday (1..7) and parts of the day.
constexpr std::int32_t PostponementDays(std::int32_t weekday, std::int64_t partsOfDay, bool leap,
                                        bool previousLeap) noexcept {
    // Written without branches (the weekday and the time are as good as
    // random from one year to another):
    //   lo ADU rosh: Sunday, Wednesday or Friday -> 1;
    //   at or after noon: 1, and 1 more if the next day is Sunday, Wednesday or Friday;
    //   common year, Tuesday at or after 9 h 204 p -> 2;
    //   common year after a leap year, Monday at or after 15 h 589 p -> 1.
    constexpr std::uint32_t kLoAdou = (1u << 1) | (1u << 4) | (1u << 6);
    const std::int32_t lo = static_cast<std::int32_t>((kLoAdou >> weekday) & 1u);
    const std::int32_t nextDay = weekday == 7 ? 1 : weekday + 1;
    const std::int32_t nextLo = static_cast<std::int32_t>((kLoAdou >> nextDay) & 1u);
    const std::int32_t noon = partsOfDay >= 18 * kPartsPerHour;
    const std::int32_t common = !leap;
    const std::int32_t tuesday = common & (weekday == 3) & (partsOfDay >= kTuesdayLimit);
    const std::int32_t monday = common & (weekday == 2) & (partsOfDay >= kMondayLimit) & previousLeap;
    const std::int32_t other = (1 - noon) * (2 * tuesday + monday) + noon * (1 + nextLo);
    return lo + (1 - lo) * other;
}

// The weekdays of 1 Tichri of a year and of the next (raised by 7 when not
// greater), from the molads of Tichri and the four postponement rules.
struct RoshHashanaPair {
    std::int32_t weekday, next;
};

constexpr RoshHashanaPair RoshHashanaWeekdays(std::int64_t molad, bool previousLeap, bool leap,
                                              bool nextLeap) noexcept {
    const PartsSplit split = SplitCount(molad);
    const std::int32_t weekday = split.dayOfWeek == 0 ? 7 : split.dayOfWeek;  // day 0 is Saturday
    const std::int32_t rh = IntoWeek(weekday + PostponementDays(weekday, split.partsOfDay, leap, previousLeap));
    // The molad of the next Tichri, a year of lunations later (modulo weeks).
    const PartsSplit nextSplit = SplitCount(molad + (leap ? kLeapYearModWeeks : kCommonYearModWeeks));
    const std::int32_t nextWeekday = nextSplit.dayOfWeek == 0 ? 7 : nextSplit.dayOfWeek;
    std::int32_t next = IntoWeek(nextWeekday + PostponementDays(nextWeekday, nextSplit.partsOfDay, nextLeap, leap));
    next += 7 * (rh >= next);
    return {rh, next};
}

// Cycle counts of a year: complete cycles before it and its place in its cycle.
struct CyclePlace {
    std::int64_t cyl;
    std::int32_t r, emb, com;  // r = cycleYear in [0, 18]
    bool previousLeap, leap, nextLeap;
    std::int64_t molad;        // of Tichri, reduced as MoladOfTichri does
};

constexpr CyclePlace CyclePlaceOf(std::int32_t year) noexcept {
    const std::int64_t cyl = year >= 1 ? static_cast<std::int64_t>(static_cast<std::uint32_t>(year - 1) / 19u)
                                       : FloorDiv(year - 1, 19);
    const auto r = static_cast<std::int32_t>(year - 1 - 19 * cyl);  // [0, 18]
    const std::int32_t emb = kLeapsBefore[r];
    const std::int32_t com = r - emb;
    return {cyl, r, emb, com, LeapOfRemainder(r), LeapOfRemainder(r == 18 ? 0 : r + 1),
            LeapOfRemainder(r >= 17 ? r - 17 : r + 2),
            cyl * kCycleModWeeks + com * kCommonYearModWeeks + emb * kLeapYearModWeeks + kMoladTichriYear1};
}

// Years of the table below: every year the engine meets.
constexpr std::int32_t kTableFirstYear = 0, kTableLastYear = kLastHebrewYear + 1;

// Everything a year set-up leaves, for every year the engine meets, made
// when the program is compiled: the cycle counts, the molad of Tichri and its
// split, the Rosh Hashana weekdays (instead of two postponement reckonings),
// and what SolarLink leaves (RS and its split, the reference weekday, the
// anchor offset). A year set-up is one load of a 32-byte record, in a
// calendar walked day after day as in dates met in any order.
struct alignas(32) YearRecord {
    std::int32_t molad;         // moladTichri
    std::int32_t moladWeeks;    // SEM of the molad of Tichri
    std::int32_t rs;            // RS
    std::int32_t linkWeeks;     // SEM left by SolarLink
    std::int32_t anchorOffset;
    std::int16_t cyl;
    std::uint16_t moladTime;    // hr | mn << 5 | hl << 11 of the molad of Tichri
    std::uint16_t linkTime;     // the same, left by SolarLink
    std::uint8_t cycleYear, emb;
    std::uint8_t roshHashana;   // weekday of 1 Tichri | days to the next one's weekday (1..7) << 3 | leap << 6
    std::uint8_t linkWeekdays;  // J left by SolarLink | referenceWeekday << 3
};
static_assert(sizeof(YearRecord) == 32);

constexpr std::uint16_t PackTime(std::uint32_t partsOfDay) noexcept {
    return static_cast<std::uint16_t>(partsOfDay / 1080u | (partsOfDay % 1080u / 18u) << 5 |
                                      (partsOfDay % 18u) << 11);
}

// A value of the table, which must fit its field (else the table is not a
// constant and the program does not compile).
template <class T>
constexpr T Fit(std::int64_t v) {
    if (v != static_cast<T>(v)) throw "a year record field overflows";
    return static_cast<T>(v);
}

constexpr YearRecord MakeYearRecord(std::int32_t year) {
    const CyclePlace c = CyclePlaceOf(year);
    const PartsSplit split = SplitCount(c.molad);
    const RoshHashanaPair p = RoshHashanaWeekdays(c.molad, c.previousLeap, c.leap, c.nextLeap);
    const std::int32_t kind = p.next - p.weekday + 2 * !c.leap;
    std::int32_t anchor = p.weekday + 12 + c.leap - 16 + kind;
    anchor -= 7 * (anchor > 7);
    // SolarLink, step by step as it reckons.
    const std::int64_t rs = c.cyl * kCycleSolarDrift + c.com * kJulianMinusCommon - c.emb * kLeapMinusJulian -
                            kSolarLinkYear1;
    const PartsSplit reference = SplitCount(c.molad + kSixLunationsModWeeks + rs);
    const std::int32_t referenceWeekday = reference.dayOfWeek == 0 ? 7 : reference.dayOfWeek;
    const PartsSplit link = SplitCount(rs);
    const std::int32_t J = link.dayOfWeek == 0 ? 7 : link.dayOfWeek;
    const std::int64_t weeks = link.weeks - (J == 7);
    const std::int64_t D = 7 * weeks + J;
    std::int32_t w = IntoWeek(anchor + J % 7 - 1);
    w -= 7 * (referenceWeekday < w);
    w += 7 * (referenceWeekday - w > 4);
    return {Fit<std::int32_t>(c.molad),
            Fit<std::int32_t>(split.weeks),
            Fit<std::int32_t>(rs),
            Fit<std::int32_t>(weeks),
            Fit<std::int32_t>(D + referenceWeekday - w),
            Fit<std::int16_t>(c.cyl),
            PackTime(static_cast<std::uint32_t>(split.partsOfDay)),
            PackTime(static_cast<std::uint32_t>(link.partsOfDay)),
            static_cast<std::uint8_t>(c.r),
            static_cast<std::uint8_t>(c.emb),
            static_cast<std::uint8_t>(p.weekday | ((p.next - p.weekday) << 3) | c.leap << 6),
            static_cast<std::uint8_t>(J | referenceWeekday << 3)};
}

constexpr auto kYearTable = [] {
    std::array<YearRecord, kTableLastYear - kTableFirstYear + 1> table{};
    for (std::int32_t year = kTableFirstYear; year <= kTableLastYear; ++year)
        table[static_cast<std::size_t>(year - kTableFirstYear)] = MakeYearRecord(year);
    return table;
}();

bool InTable(std::int32_t year) noexcept {
    return static_cast<std::uint32_t>(year - kTableFirstYear) <= static_cast<std::uint32_t>(kTableLastYear - kTableFirstYear);
}

const YearRecord& RecordOf(std::int32_t year) noexcept {
    return kYearTable[static_cast<std::size_t>(year - kTableFirstYear)];
}

void StoreTime(CalendarState& st, std::uint16_t t) noexcept {
    st.hr = t & 31;
    st.mn = (t >> 5) & 63;
    st.hl = t >> 11;
}

// YearCharacter of a year of the table.
void CharacterFromTable(CalendarState& st, std::int32_t year) noexcept {
    const YearRecord& r = RecordOf(year);
    const std::int32_t leap = r.roshHashana >> 6;
    const std::int32_t rh = r.roshHashana & 7, next = rh + ((r.roshHashana >> 3) & 7);
    const std::int32_t kind = next - rh + 2 * (1 - leap);  // 5, 6 or 7
    std::int32_t anchor = rh + leap - 4 + kind;
    anchor -= 7 * (anchor > 7);
    st.monthsInYear = 12 + leap;
    st.cyl = r.cyl;
    st.cycleYear = r.cycleYear;
    st.emb = r.emb;
    st.com = r.cycleYear - r.emb;
    st.moladTichri = r.molad;
    st.molni = std::int64_t{r.molad} + kSixLunationsModWeeks;
    st.SEM = r.moladWeeks;
    st.J = rh;
    StoreTime(st, r.moladTime);
    st.roshHashanaWeekday = rh;
    st.nextRoshHashanaWeekday = next;
    st.yearKind = kind;
    st.hechvanDays = 29 + (kind == 7);
    st.kislevDays = 30 - (kind == 5);
    st.anchorWeekday = anchor;
    st.hebrewMonthNames[kAdarI] = leap ? hebrewMonthNamesLeap[kAdarI] : "Adar   ";
    st.hebrewMonthDays[kAdarI] = 29 + leap;
    st.hebrewMonthDays[kAdarII] = 29 * leap;
    st.hebrewMonthDays[kHechvan] = st.hechvanDays;
    st.hebrewMonthDays[kKislev] = st.kislevDays;
}

// SolarLink of a year of the table, right after its YearCharacter.
void LinkFromTable(CalendarState& st, std::int32_t year) noexcept {
    const YearRecord& r = RecordOf(year);
    st.RS = r.rs;
    st.leapFlag = st.monthsInYear - 12;
    st.SEM = r.linkWeeks;
    st.J = r.linkWeekdays & 7;
    StoreTime(st, r.linkTime);
    st.referenceWeekday = r.linkWeekdays >> 3;
    st.anchorOffset = r.anchorOffset;
}

// Everything YearCharacter leaves for a year, in one pass: the cycle counts,
// the molad of Tichri and its split, the postponements of this year and the
// next, the kind and the anchor weekday. The same values as the step by step
// reckoning (two RoshHashanaOf and their leap tests), computed in locals.
void ComputeYearCharacter(YearCharacterMemo& m, std::int32_t year) noexcept {
    const CyclePlace c = CyclePlaceOf(year);
    const bool leap = c.leap;
    const std::int64_t molad = c.molad;
    // Split of the molad of Tichri: weeks, weekday, hours, minutes, parts.
    std::int32_t rh, next, weeks;
    std::uint16_t time;
    if (InTable(year)) {
        const YearRecord& r = RecordOf(year);
        rh = r.roshHashana & 7;
        next = rh + ((r.roshHashana >> 3) & 7);
        weeks = r.moladWeeks;
        time = r.moladTime;
    } else {
        const PartsSplit split = SplitCount(molad);
        weeks = static_cast<std::int32_t>(split.weeks);
        time = PackTime(static_cast<std::uint32_t>(split.partsOfDay));
        const RoshHashanaPair p = RoshHashanaWeekdays(molad, c.previousLeap, leap, c.nextLeap);
        rh = p.weekday;
        next = p.next;
    }

    const std::int32_t monthsInYear = 12 + leap;
    const std::int32_t kind = next - rh + 2 * !leap;  // 5, 6 or 7
    std::int32_t anchor = rh + monthsInYear - 16 + kind;  // - 11, - 10 or - 9
    anchor -= 7 * (anchor > 7);

    m.valid = true;
    m.hebrewYear = year;
    m.monthsInYear = monthsInYear;
    m.cyl = static_cast<std::int32_t>(c.cyl);
    m.cycleYear = c.r;
    m.emb = c.emb;
    m.com = c.com;
    m.moladTichri = molad;
    m.molni = molad + kSixLunationsModWeeks;
    m.SEM = weeks;
    m.J = rh;  // the split's weekday, moved by the postponements
    m.hr = time & 31;
    m.mn = (time >> 5) & 63;
    m.hl = time >> 11;
    m.roshHashanaWeekday = rh;
    m.nextRoshHashanaWeekday = next;
    m.yearKind = kind;
    m.hechvanDays = 29 + (kind == 7);
    m.kislevDays = 30 - (kind == 5);
    m.anchorWeekday = anchor;
}

// The month that holds day n (1..year length) of a Hebrew year, and in
// daysBefore the days of the year before that month. Tichri, Hechvan and
// Kislev first; from Tevet on the months alternate 29 and 30 days, but for
// Adar I (30 days) in a leap year.
int MonthOfYearDay(std::int32_t n, std::int32_t leap, std::int32_t hechvan, std::int32_t kislev,
                   std::int32_t& daysBefore) noexcept {
    // Without branches (the day is as good as random from one date to the
    // next): every candidate is computed, then chosen.
    const std::int32_t d = n - 1;  // [0, length - 1]; below 0 gives Tichri
    const std::int32_t kislevStart = 30 + hechvan, tevetStart = kislevStart + kislev;
    const std::int32_t afterTichri = d >= 30, afterHechvan = d >= kislevStart;
    const std::int32_t autumnMonth = 1 + afterTichri + afterHechvan;
    const std::int32_t autumnBefore = 30 * afterTichri + hechvan * afterHechvan;

    // From 1 Tevet the months alternate 29 and 30 days once the 30 days of
    // Adar I (days 59..88 from 1 Tevet in a leap year) are set apart.
    const std::int32_t e = d - tevetStart;
    const std::int32_t inAdarI = leap & (e >= 59) & (e < 89);
    const std::int32_t afterAdarI = leap & (e >= 89);
    const std::int32_t alternate = e - 30 * afterAdarI;
    const std::int32_t pairs = alternate / 59, second = alternate % 59 >= 29;
    const std::int32_t index = 2 * pairs + second;  // 0 Tevet, 1 Chevat, 2 Adar or Adar II, 3 Nissan ...
    const std::int32_t springMonth =
        inAdarI ? kAdarI : kTevet + index + (index >= 3) + (leap & (index == 2));
    const std::int32_t springBefore =
        tevetStart + (inAdarI ? 59 : 59 * pairs + 29 * second + 30 * afterAdarI);

    const bool autumn = d < tevetStart;
    daysBefore = autumn ? autumnBefore : springBefore;
    return autumn ? autumnMonth : springMonth;
}

}  // namespace

void SolarLink(CalendarState& st) noexcept {
    st.RS = st.cyl * kCycleSolarDrift + st.com * kJulianMinusCommon - st.emb * kLeapMinusJulian -
            kSolarLinkYear1;
    st.leapFlag = st.monthsInYear - 12;
    const PartsSplit reference = SplitCount(st.molni + st.RS);  // only its weekday is kept
    st.referenceWeekday = reference.dayOfWeek == 0 ? 7 : reference.dayOfWeek;
    SplitParts(st, st.RS);
    st.SEM -= st.J == 7;
    const std::int64_t D = 7 * st.SEM + st.J;  // whole days of RS; D mod 7 = J mod 7
    std::int32_t w = IntoWeek(st.anchorWeekday + st.J % 7 - 1);
    w -= 7 * (st.referenceWeekday < w);
    w += 7 * (st.referenceWeekday - w > 4);  // referenceWeekday - w in [-2, 4]
    st.anchorOffset = static_cast<std::int32_t>(D + st.referenceWeekday - w);
}

void SetUpYear(CalendarState& st) noexcept {
    SetUpCivilYear(st);
    YearCharacter(st);
    SolarLinkOfYear(st);
}

void CivilFromHebrew(CalendarState& st) noexcept {
    const std::int32_t L = st.leapFlag, H = st.hechvanDays, K = st.kislevDays;
    // First day of each month from the anchor day: a constant and the days of
    // Kislev, Hechvan and the leap month it follows (Eloul for any other number).
    struct Offset {
        std::int16_t days, kislev, hechvan, leap;
    };
    static constexpr Offset kOffsets[14] = {
        {0, 0, 0, 0},        {-118, -1, -1, -1}, {-88, -1, -1, -1}, {-88, -1, 0, -1}, {-88, 0, 0, -1},
        {-59, 0, 0, -1},     {-29, 0, 0, -1},    {0, 0, 0, 0},      {0, 0, 0, 29},    {30, 0, 0, 29},
        {59, 0, 0, 29},      {89, 0, 0, 29},     {118, 0, 0, 29},   {148, 0, 0, 29}};
    const unsigned month = st.hebrewMonth - 1u < 13u ? st.hebrewMonth : 13u;
    const Offset& o = kOffsets[month];
    const std::int32_t offset = o.days + o.kislev * K + o.hechvan * H + o.leap * L;
    const std::int32_t A = offset + st.hebrewDay + L - st.anchorOffset;
    const std::int32_t n = st.februaryDays + st.julianShift - L + 184 + A;
    const std::int32_t civilYear = st.hebrewYear - kEpochOffset;
    if (st.civilYear == civilYear) {
        CivilDateFromCountSetUp(st, n);  // SetUpYear has set this year up
    } else {
        st.civilYear = civilYear;
        CivilDateFromCount(st, n);
    }
    st.weekday = IntoWeek(st.referenceWeekday + A - L);
}

void HebrewFromCivil(CalendarState& st) noexcept {
    const std::int32_t x = CivilDayCount(st, st.civilMonth, st.civilDay);
    std::int32_t n = x + st.monthsInYear + st.hechvanDays + st.kislevDays + st.anchorOffset + 106;
    std::int32_t L = st.leapFlag;
    for (;;) {
        st.weekday = IntoWeek(n % 7 + st.roshHashanaWeekday - 1);
        const std::int32_t length = 30 * L + st.hechvanDays + st.kislevDays + 295;
        if (n > length) {  // in the following Hebrew year
            ++st.hebrewYear;
            YearCharacter(st);
            L = st.monthsInYear - 12;
            n -= length;
            continue;
        }
        std::int32_t m;
        const int month = MonthOfYearDay(n, L, st.hechvanDays, st.kislevDays, m);
        const std::int32_t day = n - m;
        if (day >= 1) {
            st.hebrewMonth = static_cast<std::uint16_t>(month);
            st.hebrewDay = day;
            return;
        }
        // In the previous Hebrew year.
        --st.hebrewYear;
        YearCharacter(st);
        L = st.monthsInYear - 12;
        n += 30 * st.monthsInYear + st.hechvanDays + st.kislevDays - 65;
    }
}

void HebrewToCivil(CalendarState& st, std::int32_t year, int month, std::int32_t day) noexcept {
    st.hebrewYear = year;
    st.hebrewMonth = static_cast<std::uint16_t>(month);
    st.hebrewDay = day;
    st.civilYear = st.civilBaseYear = year - kEpochOffset;
    SetUpYear(st);
    st.hebrewMonthDays[kHechvan] = st.hechvanDays;
    st.hebrewMonthDays[kKislev] = st.kislevDays;
    CivilFromHebrew(st);
    if (st.civilYear == kReformYear) {
        // Dates computed in Gregorian reckoning before the reform are Julian.
        const bool inGap = (st.civilMonth == 9 && st.civilDay >= 27) ||
                           (st.civilMonth == 10 && st.civilDay <= 14);
        if (inGap) {
            st.civilDay -= 10;
            if (st.civilDay <= 0) {
                st.civilDay += 30;
                --st.civilMonth;
            }
        }
    }
}

void CivilToHebrew(CalendarState& st, std::int32_t year, int month, std::int32_t day) noexcept {
    if (year == kReformYear && month == 10) {
        if (day == 5) day = 15;        // one day after 4 October
        else if (day == 14) day = 4;   // one day before 15 October
    }
    st.civilYear = year;
    st.civilMonth = static_cast<std::uint16_t>(month);
    st.civilDay = day;
    const std::int32_t base = CivilBaseYear(year, month);
    st.civilBaseYear = base;
    st.hebrewYear = base + kEpochOffset;
    SetUpCivilYearAs(st, base, !IsGregorianDate(year, month, day));
    YearCharacter(st);
    SolarLinkOfYear(st);
    HebrewFromCivil(st);
    IsCivilLeapYear(st, year);  // February of the date's own year
}

void NextHebrewDay(CalendarState& st) noexcept {
    std::int32_t year = st.hebrewYear;
    int month = st.hebrewMonth;
    std::int32_t day = st.hebrewDay + 1;
    const std::int32_t length = (month >= kTichri && month <= kEloul) ? st.hebrewMonthDays[month] : 0;
    if (day > length) {
        day = 1;
        if (++month > kEloul) {
            month = kTichri;
            ++year;
        }
    }
    if (month == kAdarII && st.hebrewMonthDays[kAdarII] == 0) month = kNissan;
    HebrewToCivil(st, year, month, day);
}

std::int32_t HebrewYearLength(const CalendarState& st) noexcept {
    return 30 * (st.monthsInYear - 12) + st.hechvanDays + st.kislevDays + 295;
}

}  // namespace almavor
