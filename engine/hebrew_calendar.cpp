#include "hebrew_calendar.h"

#include "civil_calendar.h"
#include "engine_tables.h"
#include "int_math.h"

namespace almavor {
namespace {

constexpr bool LeapRemainder(std::int64_t r) noexcept {
    return r == 0 || r == 3 || r == 6 || r == 8 || r == 11 || r == 14 || r == 17;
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
    const std::int64_t days = FloorDiv(parts, kPartsPerDay);
    const auto inDay = static_cast<std::uint32_t>(parts - days * kPartsPerDay);  // [0, 25919]
    st.hr = static_cast<std::int32_t>(inDay / 1080);         // [0, 23], from 18:00
    const std::uint32_t inHour = inDay % 1080;
    st.mn = static_cast<std::int32_t>(inHour / 18);          // [0, 59]
    st.hl = static_cast<std::int32_t>(inHour % 18);          // [0, 17]
    st.SEM = FloorDiv(days, 7);
    const auto dayOfWeek = static_cast<std::int32_t>(days - 7 * st.SEM);  // [0, 6]
    st.J = dayOfWeek == 0 ? 7 : dayOfWeek;                   // day 0 is Saturday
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

void ComputeYearCharacter(CalendarState& st) noexcept;

void SaveCharacter(const CalendarState& st, YearCharacterMemo& m) noexcept {
    m = {true, st.hebrewYear, st.monthsInYear, st.cyl, st.cycleYear, st.emb, st.com,
         st.moladTichri, st.molni, st.SEM, st.J, st.hr, st.mn, st.hl,
         st.roshHashanaWeekday, st.nextRoshHashanaWeekday, st.yearKind,
         st.hechvanDays, st.kislevDays, st.anchorWeekday};
}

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

// SolarLink of st.hebrewYear right after its YearCharacter: then a pure
// function of the year, kept for the year met last.
void SolarLinkOfYear(CalendarState& st) noexcept {
    SolarLinkMemo& m = st.solarLinkMemo;
    if (m.valid && m.hebrewYear == st.hebrewYear) {
        st.RS = m.RS; st.SEM = m.SEM; st.leapFlag = m.leapFlag;
        st.J = m.J; st.hr = m.hr; st.mn = m.mn; st.hl = m.hl;
        st.referenceWeekday = m.referenceWeekday; st.anchorOffset = m.anchorOffset;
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
    ComputeYearCharacter(st);
    SaveCharacter(st, st.characterMemo[st.characterMemoNext]);
    st.characterMemoNext ^= 1;
}

namespace {

void ComputeYearCharacter(CalendarState& st) noexcept {
    std::int32_t next = RoshHashanaOf(st, st.hebrewYear + 1);
    const std::int32_t rh = RoshHashanaOf(st, st.hebrewYear);  // molad fields now of hebrewYear
    st.molni = st.moladTichri + kSixLunationsModWeeks;
    if (rh >= next) next += 7;
    st.roshHashanaWeekday = rh;
    st.nextRoshHashanaWeekday = next;
    std::int32_t d = next - rh;  // 3..5 in a common year, 5..7 in a leap year
    if (st.monthsInYear == 12) d += 2;
    st.yearKind = d;
    switch (d) {
        case 5:
            st.hechvanDays = 29; st.kislevDays = 29;
            st.anchorWeekday = rh + st.monthsInYear - 11;
            break;
        case 7:
            st.hechvanDays = 30; st.kislevDays = 30;
            st.anchorWeekday = rh + st.monthsInYear - 9;
            break;
        default:
            st.hechvanDays = 29; st.kislevDays = 30;
            st.anchorWeekday = rh + st.monthsInYear - 10;
            break;
    }
    if (st.anchorWeekday > 7) st.anchorWeekday -= 7;
    st.hebrewMonthDays[kHechvan] = st.hechvanDays;
    st.hebrewMonthDays[kKislev] = st.kislevDays;
}

}  // namespace

void SolarLink(CalendarState& st) noexcept {
    st.RS = st.cyl * kCycleSolarDrift + st.com * kJulianMinusCommon - st.emb * kLeapMinusJulian -
            kSolarLinkYear1;
    st.leapFlag = st.monthsInYear - 12;
    SplitParts(st, st.molni + st.RS);
    st.referenceWeekday = st.J;
    SplitParts(st, st.RS);
    if (st.J == 7) --st.SEM;
    const std::int64_t D = 7 * st.SEM + st.J;  // whole days of RS
    std::int32_t w = IntoWeek(st.anchorWeekday + FloorMod(D, 7) - 1);
    if (st.referenceWeekday < w) w -= 7;
    if (st.referenceWeekday - w > 4) w += 7;  // referenceWeekday - w in [-2, 4]
    st.anchorOffset = static_cast<std::int32_t>(D + st.referenceWeekday - w);
}

void SetUpYear(CalendarState& st) noexcept {
    SetUpCivilYear(st);
    YearCharacter(st);
    SolarLinkOfYear(st);
}

void CivilFromHebrew(CalendarState& st) noexcept {
    const std::int32_t L = st.leapFlag, H = st.hechvanDays, K = st.kislevDays;
    std::int32_t offset;  // first day of the month, from the anchor day
    switch (st.hebrewMonth) {
        case kTichri: offset = -K - H - L - 118; break;
        case kHechvan: offset = -K - H - L - 88; break;
        case kKislev: offset = -K - L - 88; break;
        case kTevet: offset = -L - 88; break;
        case kChevat: offset = -L - 59; break;
        case kAdarI: offset = -L - 29; break;
        case kAdarII: offset = 0; break;
        case kNissan: offset = 29 * L; break;
        case kIyar: offset = 29 * L + 30; break;
        case kSivan: offset = 29 * L + 59; break;
        case kTamouz: offset = 29 * L + 89; break;
        case kAv: offset = 29 * L + 118; break;
        default: offset = 29 * L + 148; break;  // Eloul
    }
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
        const std::int32_t lengths[14] = {0, 30, st.hechvanDays, st.kislevDays, 29, 30, 29 + L,
                                          29 * L, 30, 29, 30, 29, 30, 29};
        std::int32_t m = length;
        int month = kEloul;
        for (int k = kEloul; k >= kTichri; --k) {
            if (m < n) break;
            month = k;
            m -= lengths[k];
        }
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
