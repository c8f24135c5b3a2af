// Independent reckoning of the Hebrew calendar for the almanac tests: the
// classic elapsed-days arithmetic (molad of Tichri, the four postponements,
// month lengths from the year length) and Julian day numbers, written here
// without the engine.
#pragma once

#include <cstdint>
#include <string>

namespace almavor::reckoning {

inline std::int64_t Div(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
inline std::int64_t Mod(std::int64_t a, std::int64_t b) { return a - b * Div(a, b); }

inline bool Leap(std::int64_t y) { return Mod(7 * y + 1, 19) < 7; }
inline std::int64_t MonthsBefore(std::int64_t y) { return Div(235 * y - 234, 19); }

// Parts from 18:00 on the Saturday evening before the creation week; day
// index 0 is that Saturday, 1 Sunday, 2 Monday ...
constexpr std::int64_t kBaharad = 2 * 25920 + 5 * 1080 + 204;  // Monday 5 h 204 p
constexpr std::int64_t kLunation = 29 * 25920 + 12 * 1080 + 793;

inline std::int64_t MoladOfTichri(std::int64_t y) { return kBaharad + MonthsBefore(y) * kLunation; }

// Day index of 1 Tichri.
inline std::int64_t RoshHashana(std::int64_t y) {
    const std::int64_t t = MoladOfTichri(y);
    std::int64_t d = Div(t, 25920);
    const std::int64_t p = Mod(t, 25920);
    if (p >= 18 * 1080) ++d;                                                     // molad zaken
    else if (Mod(d, 7) == 3 && p >= 9 * 1080 + 204 && !Leap(y)) ++d;              // GaTaRaD
    else if (Mod(d, 7) == 2 && p >= 15 * 1080 + 589 && Leap(y - 1)) ++d;          // BeTU'TaKPaT
    if (Mod(d, 7) == 1 || Mod(d, 7) == 4 || Mod(d, 7) == 6) ++d;                  // lo ADU rosh
    return d;
}
inline int Weekday(std::int64_t dayIndex) { const int w = static_cast<int>(Mod(dayIndex, 7)); return w == 0 ? 7 : w; }
inline std::int64_t YearLength(std::int64_t y) { return RoshHashana(y + 1) - RoshHashana(y); }

// Month lengths in the system's numbering (6 Adar I / Adar, 7 Adar II).
inline int MonthLength(std::int64_t y, int m) {
    const std::int64_t len = YearLength(y);
    switch (m) {
    case 1: return 30;
    case 2: return (len % 10 == 5) ? 30 : 29;
    case 3: return (len % 10 == 3) ? 29 : 30;
    case 4: return 29;
    case 5: return 30;
    case 6: return Leap(y) ? 30 : 29;
    case 7: return Leap(y) ? 29 : 0;
    case 8: return 30;
    case 9: return 29;
    case 10: return 30;
    case 11: return 29;
    case 12: return 30;
    default: return 29;
    }
}

// Julian day number of day index 0: 1 Tichri 1 (index 2) is JDN 347998.
constexpr std::int64_t kJdnOfIndex0 = 347998 - 2;

inline std::int64_t HebrewToJdn(std::int64_t y, int m, int d) {
    std::int64_t index = RoshHashana(y);
    for (int k = 1; k < m; ++k) index += MonthLength(y, k);
    return kJdnOfIndex0 + index + d - 1;
}

struct Date { std::int64_t year; int month, day; };
inline bool operator==(const Date& a, const Date& b) { return a.year == b.year && a.month == b.month && a.day == b.day; }

inline Date HebrewOfJdn(std::int64_t jdn) {
    const std::int64_t index = jdn - kJdnOfIndex0;
    std::int64_t y = Div(index * 98496, 35975351) + 1;  // mean year, then adjusted
    while (RoshHashana(y + 1) <= index) ++y;
    while (RoshHashana(y) > index) --y;
    std::int64_t rest = index - RoshHashana(y);
    int m = 1;
    while (rest >= MonthLength(y, m)) {
        rest -= MonthLength(y, m);
        ++m;
    }
    return {y, m, static_cast<int>(rest + 1)};
}

// Civil calendar: Julian up to 4 October 1582, Gregorian from 15 October.
inline std::int64_t CivilToJdn(std::int64_t y, int m, int d) {
    const std::int64_t a = Div(14 - m, 12), yy = y + 4800 - a, mm = m + 12 * a - 3;
    const std::int64_t julian = d + Div(153 * mm + 2, 5) + 365 * yy + Div(yy, 4) - 32083;
    if (julian < 2299161) return julian;
    return d + Div(153 * mm + 2, 5) + 365 * yy + Div(yy, 4) - Div(yy, 100) + Div(yy, 400) - 32045;
}
inline Date JdnToCivil(std::int64_t jdn) {
    std::int64_t c;
    if (jdn >= 2299161) {
        const std::int64_t a = jdn + 32044, b = Div(4 * a + 3, 146097);
        c = a - Div(146097 * b, 4);
        const std::int64_t d = Div(4 * c + 3, 1461), e = c - Div(1461 * d, 4), m = Div(5 * e + 2, 153);
        return {100 * b + d - 4800 + Div(m, 10), static_cast<int>(m + 3 - 12 * Div(m, 10)),
                static_cast<int>(e - Div(153 * m + 2, 5) + 1)};
    }
    c = jdn + 32082;
    const std::int64_t d = Div(4 * c + 3, 1461), e = c - Div(1461 * d, 4), m = Div(5 * e + 2, 153);
    return {d - 4800 + Div(m, 10), static_cast<int>(m + 3 - 12 * Div(m, 10)), static_cast<int>(e - Div(153 * m + 2, 5) + 1)};
}
inline int WeekdayOfJdn(std::int64_t jdn) { return static_cast<int>(Mod(jdn + 1, 7)) + 1; }

// The molad of a month (1..13, Adar II only in a leap year) in civil clock
// time: the JDN of its civil day and the parts after midnight.
struct Moment { std::int64_t jdn; std::int64_t parts; };
inline Moment Molad(std::int64_t y, int m) {
    const int position = (!Leap(y) && m > 7) ? m - 1 : m;
    const std::int64_t t = MoladOfTichri(y) + (position - 1) * kLunation - 6 * 1080;
    return {kJdnOfIndex0 + Div(t, 25920), Mod(t, 25920)};
}

// Shmuel's tekufot in civil clock hours since JDN 0: the Nissan tekufa of year
// 1 fell on Tuesday 25 March 3760 before the era (astronomical -3759) at 18:00,
// each year 365 1/4 days later, the seasons 91 days 7 1/2 hours apart.
inline double TekufaHours(std::int64_t y, int season /* 1 Tichri .. 4 Tamouz */) {
    return (CivilToJdn(-3759, 3, 25) * 24.0 + 18.0) + (y - 1) * 8766.0 + (season - 3) * 2191.5;
}

}  // namespace almavor::reckoning
