/*
 * Computes Hebrew anniversaries and the two date lists of the main window. Each function works on
 * its own local CalendarState, so no caller's state is disturbed. The year's leap status from
 * MonthsOf (12 or 13 months) drives the Adar rules, and WithinMonth moves a day that overflows its
 * month to the 1st of the next. AnniversaryDate feeds NextCivilAnniversaries, and BarMitsvaDate
 * feeds BarMitsvaOf, which then walks to the following Saturday for its reading.
 * ImportantDaysOfYear turns a fixed list of one year's feast dates into padded lines.
 */
#include "anniversaries.h"

#include <algorithm>

#include "civil_calendar.h"
#include "engine_tables.h"
#include "feast_names.h"
#include "hebrew_calendar.h"
#include "readings.h"
#include "text_pad.h"

namespace almavor {
namespace {

// A fresh state, so asking about any year leaves the caller's state untouched.
int MonthsOf(std::int32_t year) {
    CalendarState st;
    return IsLeapHebrewYear(st, year) ? 13 : 12;
}

// Day 1 of the month after (month, year) when day exceeds the month's length.
HebrewDate WithinMonth(HebrewDate d) {
    if (d.day <= HebrewMonthLength(d.year, d.month)) return d;
    d.day = 1;
    if (++d.month > kEloul) {
        d.month = kTichri;
        ++d.year;
    }
    if (d.month == kAdarII && MonthsOf(d.year) == 12) d.month = kNissan;
    return d;
}

std::string HebrewMonthName(std::int32_t year, int month) {
    CalendarState st;
    // The result is discarded; the call sets st up for that year, so the name table read next
    // follows it.
    IsLeapHebrewYear(st, year);
    return std::string(st.hebrewMonthNames[month]);
}

}  // namespace

HebrewDate AnniversaryDate(int day, int month, std::int32_t eventYear, std::int32_t targetYear) {
    const int c = MonthsOf(eventYear), target = MonthsOf(targetYear);
    HebrewDate d{targetYear, month, day};
    if (c == 12 && target == 13 && month == kAdarI) d.month = kAdarII;
    else if (c == 13 && target == 12 && month == kAdarII && day < 30) d.month = kAdarI;
    else if (c == 13 && target == 12 && month == kAdarI && day == 30) d = {targetYear, kNissan, 1};
    else if (month == kHechvan && day == 30 && HebrewMonthLength(targetYear, kHechvan) == 29) d = {targetYear, kKislev, 1};
    else if (month == kKislev && day == 30 && HebrewMonthLength(targetYear, kKislev) == 29) d = {targetYear, kTevet, 1};
    // Any Adar II date still left for a common target year is read as Adar I.
    if (d.month == kAdarII && target == 12) d.month = kAdarI;
    return WithinMonth(d);
}

HebrewDate MonthsAfter(int d, int b, std::int32_t a, int n) {
    const int c = MonthsOf(a);
    // f starts one above b + n and, past 14, is brought into the next year; h is then corrected by
    // the leap status of the start year c and of the landing year cPrime. Trace in a leap year: b
    // = 1, n = 3 gives f = 5, and the leap Tichri rule sets h = 4, so the result is in Tevet of
    // the same year.
    int f = b + n + 1;
    std::int32_t year = a;
    if (f > 14) {
        f = b + n - 12;
        year = a + 1;
    }
    const int cPrime = MonthsOf(year);
    int h = (cPrime == 12 && f == 7) ? 6 : f;
    if (c == 12 && cPrime == 13) {
        if (b == 8 && h == 7) h = 6;
        if (b > 8) --h;
    }
    if (c == 13 && b == 1) h = n + 1;
    if (c == 13 && b == 2) {
        h = n + 2;
        if (h > 13) year = a + 1;
    }
    const int l = f - 1;
    // Leaving a leap year for a common one, f from 2 to 7 is counted one month back.
    if (c == 13 && cPrime == 12 && f > 1 && f < 8) h = l;
    if (cPrime == 13 && h > 6) h = l;
    if (h > 13) {
        h -= 13;
        year = a + 1;
    }
    if (h == kAdarII && MonthsOf(year) == 12) h = kAdarI;
    // No result lies before Tichri: a month index of 0 or less is raised to 1.
    if (h < kTichri) h = kTichri;
    return WithinMonth({year, h, d});
}

HebrewDate BarMitsvaDate(const HebrewDate& birth, bool bat) {
    const std::int32_t target = birth.year + (bat ? 12 : 13);
    const bool leapTarget = MonthsOf(target) == 13, leapBirth = MonthsOf(birth.year) == 13;
    int month = birth.month;
    if (!leapTarget && (month == kAdarII || month == kAdarI)) month = kAdarI;
    if (leapTarget && month == kAdarI) month = leapBirth ? kAdarI : kAdarII;
    return WithinMonth({target, month, birth.day});
}

BarMitsvaPanel BarMitsvaOf(const HebrewDate& birth, bool bat, bool diaspora) {
    BarMitsvaPanel p;
    p.hebrew = BarMitsvaDate(birth, bat);
    CalendarState st;
    st.diasporaMode = diaspora;
    HebrewToCivil(st, p.hebrew.year, p.hebrew.month, p.hebrew.day);
    p.civil = {st.civilYear, st.civilMonth, st.civilDay};
    // The month name is read from st after HebrewToCivil has set up the Bar-Mitsva year; the civil
    // year goes through HistoricalYear because st counts years astronomically.
    p.caption = TrimBlanks(weekdayNames[st.weekday]) + " " + std::to_string(st.civilDay) + " " +
                std::string(civilMonthNames[st.civilMonth]) + " " + std::to_string(HistoricalYear(st.civilYear)) + " = " +
                std::to_string(p.hebrew.day) + " " + TrimBlanks(st.hebrewMonthNames[p.hebrew.month]) + " " +
                std::to_string(p.hebrew.year);
    while (st.weekday != 7) NextHebrewDay(st);
    p.shabbat = {st.civilYear, st.civilMonth, st.civilDay};
    ClassifyDay(st);
    ReadingOfWeek(st);
    std::string reading = TrimmedDisplayName(EntryNameText(st));
    const std::string note = TrimmedDisplayName(DayNoteText(st));
    // rfind at position 0 is a prefix test for either spelling.
    if (note.rfind("Hol Hamoed", 0) == 0 || note.rfind("Hol-Hamoed", 0) == 0) reading = "Hol Hamoed " + reading;
    const std::string second = TrimmedDisplayName(st.secondReading);
    p.reading = std::string(bat ? "Chabbat Bat-M. " : "Chabbat Bar-Mitsva : ") + reading +
                (second.empty() ? std::string() : " " + second);
    return p;
}

std::vector<std::string> NextCivilAnniversaries(const HebrewDate& displayed, const CivilDate& today, int count) {
    // A date still to come lists the years after it; a past one starts with
    // its first occurrence on or after today (never in the past), reckoned
    // as the register reckons the next anniversary of an event.
    CalendarState st;
    HebrewToCivil(st, displayed.year, displayed.month, displayed.day);
    // A date falling on today counts as coming, so its list starts with the next year.
    const bool coming = !(CivilDate{st.civilYear, st.civilMonth, st.civilDay} < today);
    std::int32_t first = displayed.year + 1;
    if (!coming) {
        CivilToHebrew(st, today.year, today.month, today.day);
        // Displayed year 5780 with today in 5785 gives first = 5785; if that year's anniversary
        // fell before today, first becomes 5786.
        first = std::max(st.hebrewYear, displayed.year + 1);
        const HebrewDate a = AnniversaryDate(displayed.day, displayed.month, displayed.year, first);
        HebrewToCivil(st, a.year, a.month, a.day);
        if (CivilDate{st.civilYear, st.civilMonth, st.civilDay} < today) ++first;
    }
    std::vector<std::string> lines;
    // Stops early at kLastHebrewYear, so fewer than count lines can come back.
    for (int k = 0; k < count && first + k <= kLastHebrewYear; ++k) {
        const HebrewDate a = AnniversaryDate(displayed.day, displayed.month, displayed.year, first + k);
        HebrewToCivil(st, a.year, a.month, a.day);
        const std::string weekday = TrimBlanks(weekdayNames[st.weekday]);
        lines.push_back(PadRight(Utf8Copy(weekday, 1, 3) + ". ", 9) + PadRight(std::to_string(st.civilDay), 3) +
                        PadRight(Utf8Copy(civilMonthNames[st.civilMonth], 1, 4), 4) + " " +
                        PadRight(std::to_string(HistoricalYear(st.civilYear)), 5) + ":" +
                        PadRight(std::to_string(a.day), 3) + PadRight(HebrewMonthName(a.year, a.month), 8) +
                        std::to_string(a.year));
    }
    return lines;
}

std::string ImportantDaysHeading(std::int32_t h) {
    // A Hebrew year spans two civil years: h = 5785 gives "civile  2024 / 2025 = 5785  hébraïque".
    return "civile  " + std::to_string(h - 3761) + " / " + std::to_string(h - 3760) + " = " + std::to_string(h) +
           "  hébraïque";
}

std::vector<std::string> ImportantDaysOfYear(std::int32_t h, bool diaspora) {
    CalendarState st;
    HebrewToCivil(st, h, kTichri, 1);
    const bool leap = st.monthsInYear == 13;
    const int kislev = st.kislevDays, adar = leap ? kAdarII : kAdarI;
    std::vector<std::string> lines;
    // Converts one date of year h into a line. shift moves the date only when it falls on a
    // Saturday, or always when saturdayOnly is false, and the line shows the moved date: 13 Adar
    // on a Saturday is shown as 11 Adar.
    const auto add = [&](int name, int month, int day, char mark, int shift = 0, bool saturdayOnly = true) {
        HebrewToCivil(st, h, month, day);
        if (shift != 0 && (!saturdayOnly || st.weekday == 7)) HebrewToCivil(st, h, month, day + shift);
        std::string line = std::string(1, mark) + " " + PadRight(DisplayName(kFeastNames[name]), 16) + ": " +
                           PadRight(weekdayNames[st.weekday], 9) + PadRight(PadIntLeft(st.civilDay, 2), 4) +
                           PadRight(civilMonthNames[st.civilMonth], 10) +
                           PadRight(std::to_string(HistoricalYear(st.civilYear)), 6) + "==> " +
                           PadRight(PadIntLeft(st.hebrewDay, 2), 3) + PadRight(st.hebrewMonthNames[st.hebrewMonth], 8) +
                           std::to_string(st.hebrewYear);
        // Every occurrence of the text Tachlih is blanked with three spaces.
        for (auto p = line.find("Tachlih"); p != std::string::npos; p = line.find("Tachlih")) line.replace(p, 7, "   ");
        lines.push_back(std::move(line));
    };
    const auto weekdayOf = [&](int month, int day) {
        HebrewToCivil(st, h, month, day);
        return st.weekday;
    };
    add(1, kTichri, 1, 'F');
    add(1, kTichri, 2, 'F');
    add(2, kTichri, 3, ' ', 1);
    add(3, kTichri, 10, 'F');
    add(32, kTichri, 15, 'F');
    add(diaspora ? 32 : 29, kTichri, 16, diaspora ? 'F' : 'f');
    for (int d = 17; d <= 20; ++d) add(29, kTichri, d, 'f');
    add(21, kTichri, 21, 'f');
    add(diaspora ? 22 : 31, kTichri, 22, 'F');
    if (diaspora) add(23, kTichri, 23, 'F');
    // Eight days from 25 Kislev: up to 30 Kislev plus 1 to 2 Tevet when Kislev has 30 days, up to
    // 29 Kislev plus 1 to 3 Tevet when it has 29.
    for (int d = 25; d <= kislev; ++d) add(5, kKislev, d, ' ');
    for (int d = 1; d <= (kislev == 29 ? 3 : 2); ++d) add(5, kTevet, d, ' ');
    add(6, kTevet, 10, ' ', 1);
    add(7, kChevat, 15, ' ');
    add(8, adar, 13, ' ', -2);
    add(9, adar, 14, ' ', 1);
    add(17, adar, 15, ' ');
    add(25, kNissan, 14, ' ', -2);
    add(33, kNissan, 15, 'F');
    add(diaspora ? 33 : 30, kNissan, 16, diaspora ? 'F' : 'f');
    for (int d = 17; d <= 20; ++d) add(30, kNissan, d, 'f');
    add(33, kNissan, 21, 'F');
    if (diaspora) add(33, kNissan, 22, 'F');
    // From 5708, two Iyar days get weekday-chosen shifts (1 Sunday to 7 Saturday) applied on any
    // weekday: 5 Iyar moves back 1 on a Friday and back 2 on a Saturday, forward 1 on a Monday and
    // forward 2 on a Sunday.
    if (h >= 5708) {
        const int w4 = weekdayOf(kIyar, 4);
        const int shift4 = w4 == 1 ? 1 : w4 == 5 ? -1 : w4 == 6 ? -2 : w4 == 7 ? 2 : 0;
        add(34, kIyar, 4, ' ', shift4, false);
        const int w5 = weekdayOf(kIyar, 5);
        const int shift5 = w5 == 1 ? 2 : w5 == 2 ? 1 : w5 == 6 ? -1 : w5 == 7 ? -2 : 0;
        add(26, kIyar, 5, ' ', shift5, false);
    }
    add(28, kIyar, 14, ' ');
    add(11, kIyar, 18, ' ');
    // 28 Iyar is listed only from 5727 and moves one day when it falls on a Saturday.
    if (h >= 5727) add(24, kIyar, 28, ' ', 1);
    add(12, kSivan, 6, 'F');
    if (diaspora) add(12, kSivan, 7, 'F');
    add(13, kTamouz, 17, ' ', 1);
    add(14, kAv, 9, ' ', 1);
    add(15, kAv, 15, ' ');
    return lines;
}

}  // namespace almavor
