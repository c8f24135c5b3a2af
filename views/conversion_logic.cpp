/*
 * Converts and describes dates for the conversion views, and moves or corrects the dates the user
 * enters. The two Describe functions convert through a shared CalendarState, keep the result as a
 * snapshot named day, and give each note, tekufa or rain helper its own copy so those calls cannot
 * disturb the converted date; the caller's state is then set back to the snapshot. The Step
 * functions move a civil or Hebrew date by days, months or years and return nullopt when the
 * result leaves the supported range. The Normalise functions fix typed entries, and OpeningDates
 * picks the starting dates from today and the working-year files.
 */
#include "conversion_logic.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "civil_calendar.h"
#include "config_file.h"
#include "day_information.h"
#include "day_notes.h"
#include "engine_tables.h"
#include "feast_names.h"
#include "hebrew_calendar.h"
#include "molad.h"
#include "readings.h"
#include "text_file.h"
#include "text_pad.h"

namespace almavor {

// Shown whenever the described date falls in October of kReformYear.
const char* const kReformText = "Cal. julien ==> grégorien : Jeudi 4 oct 1582 ==>Vend 15 oct 1582";
const char* const kOutOfRangeMessage =
    "Le calendrier est calculé pour les années hébraïques 1 à 25000\r(du 7 octobre -3761 au 7 décembre 21240).";

namespace {

// Index 0 is empty so that indices 1 to 4 line up with tekufaRecords[1..4].
constexpr const char* kTekufaNames[5] = {"", "TICHRI ", "TEVET  ", "NISSAN ", "TAMOUZ "};

std::string Historical(int year) { return std::to_string(HistoricalYear(year)); }

// The civil leap test uses a throwaway state so the caller's state is not touched; the Hebrew leap
// status is passed in by the caller.
std::string YearLine(int civilYear, bool hebrewLeap) {
    CalendarState scratch;
    const bool civilLeap = IsCivilLeapYear(scratch, civilYear);
    return std::string(civilLeap ? "Année civile bissextile" : "Année civile commune") +
           (hebrewLeap ? " - Année hébraïque embolismique (13 mois)" : " - Année hébraïque commune (12 mois)");
}

// Only n == 1 takes the given suffix; every other number gets "e ", so Ordinal(3, "re ") gives "3e
// ".
std::string Ordinal(int n, const char* first) { return std::to_string(n) + (n == 1 ? first : "e "); }

// Notes of the day and the reading of a Saturday, as the windows show them.
std::string NoteLine(CalendarState& st) {
    // ClassifyDay runs before the note texts are read; on a Saturday (weekday 7) the weekly
    // reading is also looked up.
    ClassifyDay(st);
    if (st.weekday == 7) ReadingOfWeek(st);
    std::string line = DisplayName(DayNoteText(st));
    const std::string entry = DisplayName(EntryNameText(st));
    const std::string second = DisplayName(st.secondReading);
    const bool letter = !entry.empty() && std::isalpha(static_cast<unsigned char>(entry[0]));
    // The "Paracha : " label is added only on a Saturday whose entry starts with a letter and
    // whose entryIndex is at least kFirstReadingIndex; otherwise the entry and second reading are
    // appended bare.
    if (st.weekday == 7 && letter && st.entryIndex >= kFirstReadingIndex) line += " Paracha : " + entry + second;
    else line += entry + second;
    const std::string special = DisplayName(st.specialNote);
    // A special note is appended only when it starts with a letter, so blank or punctuation-led
    // text is dropped.
    if (!special.empty() && std::isalpha(static_cast<unsigned char>(special[0]))) line += " " + special;
    return TrimBlanks(line);
}

// Counts the Omer from Nissan 16 as day 1: Iyar d is day d + 15 (Iyar 3 gives 18), and Sivan 1 to
// 5 are days 45 to 49. Any other date yields an empty string.
std::string OmerLine(int month, int day) {
    int n = 0;
    if (month == kNissan && day >= 16) n = day - 15;
    if (month == kIyar) n = day + 15;
    if (month == kSivan && day <= 5) n = day + 44;
    if (n == 0) return {};
    return n == 1 ? "1er jour de Omer" : std::to_string(n) + "e jour de Omer";
}

bool InRange(const CivilDate& d) { return CheckCivilDate(d) == DateProblem::None; }
bool InRange(const HebrewDate& d) { return CheckHebrewDate(d) == DateProblem::None; }

HebrewDate HebrewOf(const CalendarState& st) { return {st.hebrewYear, st.hebrewMonth, st.hebrewDay}; }
CivilDate CivilOf(const CalendarState& st) { return {st.civilYear, st.civilMonth, st.civilDay}; }

}  // namespace

std::string HebrewDateText(const HebrewDate& date) {
    CalendarState st;
    // The leap test runs on a fresh state before its hebrewMonthNames table is indexed with
    // date.month.
    IsLeapHebrewYear(st, date.year);
    return std::to_string(date.day) + " " + std::string(st.hebrewMonthNames[date.month]) + " " + std::to_string(date.year);
}

CivilDayDescription DescribeCivilDate(CalendarState& st, const CivilDate& date, bool diaspora) {
    CivilDayDescription out;
    // The diaspora flag is stored before conversion so that conversion and the note helpers see
    // it.
    st.diasporaMode = diaspora;
    CivilToHebrew(st, date.year, date.month, date.day);
    // Snapshot of the converted day; each helper below works on its own copy of it.
    const CalendarState day = st;
    out.weekday = st.weekday;
    out.hebrewYear = st.hebrewYear;
    out.hebrewMonth = st.hebrewMonth;
    out.hebrewDay = st.hebrewDay;
    out.civilLine = TrimBlanks(weekdayNames[st.weekday]) + " " + std::to_string(st.civilDay) + " " +
                    std::string(civilMonthNames[st.civilMonth]) + " " + Historical(st.civilYear);
    out.yearLine = YearLine(st.civilYear, st.monthsInYear == 13);
    out.hebrewLine = std::string(weekdayNamesShort[st.weekday]) + std::to_string(st.hebrewDay) + " " +
                     TrimBlanks(st.hebrewMonthNames[st.hebrewMonth]) + " " + std::to_string(st.hebrewYear);

    CalendarState notes = day;
    out.noteLine = NoteLine(notes);
    out.omerLine = OmerLine(day.hebrewMonth, day.hebrewDay);

    // Notes from the engine: molad of the coming month, tekufa, rain request.
    CalendarState work = day;
    std::string engine;
    // The molad of the coming month is only asked for on the 1st or from the 26th of the month.
    if (day.hebrewDay == 1 || day.hebrewDay >= 26) {
        const std::string molad = MoladDayNote(work);
        if (!molad.empty()) engine += molad;
    }
    // work is reset to the snapshot because MoladDayNote takes it by reference and may have
    // changed it.
    work = day;
    YearTekufot(work);
    for (int i = 1; i <= 4; ++i) {
        const TekufaRecord& t = work.tekufaRecords[i];
        if (t.civilYear == day.civilYear && t.civilMonth == day.civilMonth && t.civilDay == day.civilDay) {
            // Hours are rounded to whole minutes, so 13.75 h gives 825 minutes and prints
            // "13h45mn"; minutes are not zero-padded, so 5 minutes prints "13h5mn".
            const int minutes = static_cast<int>(std::lround(t.hours * 60));
            engine += std::string(engine.empty() ? "" : " ") + "Tk " + kTekufaNames[i] + " " +
                      std::to_string(minutes / 60) + "h" + std::to_string(minutes % 60) + "mn";
        }
    }
    const RainRequest rain = RainRequestDay(day);
    // In diaspora mode the request follows the day computed by RainRequestDay; otherwise it is
    // fixed on 7 Hechvan.
    if (diaspora && rain.hebrewDay == day.hebrewDay && rain.hebrewMonth == day.hebrewMonth)
        engine += std::string(engine.empty() ? "" : " ") + "Guéchamim";
    if (!diaspora && day.hebrewMonth == kHechvan && day.hebrewDay == 7)
        engine += std::string(engine.empty() ? "" : " ") + "Guéchamim";
    out.engineNotes = engine;

    const YearCycles c = CyclesOf(day.hebrewYear);
    out.solarCycle = Ordinal(c.solarYear, "re ") + "année du " + std::to_string(c.solarCycle) + "e cycle solaire";
    out.lunarCycle = Ordinal(c.lunarYear, "re ") + "année du " + std::to_string(c.lunarCycle) + "e cycle lunaire" +
                     (day.monthsInYear == 13 ? " - année embolismique" : " - année commune");
    // The chemita cycle number is computed here from the Hebrew year: year 5784 gives (5783 / 7) +
    // 1 = 827. Only the year within the cycle comes from CyclesOf.
    out.shemitaCycle = Ordinal(c.shemitaYear, "re ") + "année du " + std::to_string((day.hebrewYear - 1) / 7 + 1) +
                       "e cycle de chemita";
    // The panel flag is taken from the requested civil date, not from the converted state.
    out.reformPanel = date.year == kReformYear && date.month == 10;
    if (out.reformPanel) out.reformLine = kReformText;
    // Leaves the caller's state holding the converted day, so that later calls can start from it.
    st = day;
    return out;
}

HebrewDayDescription DescribeHebrewDate(CalendarState& st, const HebrewDate& date, bool diaspora) {
    HebrewDayDescription out;
    st.diasporaMode = diaspora;
    HebrewToCivil(st, date.year, date.month, date.day);
    const CalendarState day = st;
    out.weekday = st.weekday;
    out.civilYear = st.civilYear;
    out.civilMonth = st.civilMonth;
    out.civilDay = st.civilDay;
    out.yearLine = YearLine(st.civilYear, st.monthsInYear == 13);
    // The Hebrew line is built from the requested date, while the weekday comes from the
    // conversion.
    out.hebrewLine = std::string(weekdayNamesShort[st.weekday]) + HebrewDateText(date);
    out.civilLine = TrimBlanks(weekdayNames[st.weekday]) + "  " + std::to_string(st.civilDay) + " " +
                    std::string(civilMonthNames[st.civilMonth]) + " " + Historical(st.civilYear);
    CalendarState notes = day;
    std::string status = NoteLine(notes);
    const std::string omer = OmerLine(date.month, date.day);
    // A space is added only when there is already text before the Omer count.
    if (!omer.empty()) status += (status.empty() ? "" : " ") + omer;
    CalendarState scratch;
    if (IsCivilLeapYear(scratch, day.civilYear)) status += " Bisextile";
    CalendarState work = day;
    YearTekufot(work);
    for (int i = 1; i <= 4; ++i) {
        const TekufaRecord& t = work.tekufaRecords[i];
        // A tekufa on this date replaces the whole status line with its time, shown to one decimal
        // hour.
        if (t.hebrewMonth == date.month && t.hebrewDay == date.day && t.hebrewYear == date.year) {
            char hours[16];
            std::snprintf(hours, sizeof hours, "%.1f", t.hours);
            status = "Tékoufa de " + std::string(kTekufaNames[i]) + " à " + hours + "h";
        }
    }
    out.statusLine = status;
    if (day.civilYear == kReformYear && day.civilMonth == 10) out.reformLine = kReformText;
    st = day;
    return out;
}

// Forward steps go through NextHebrewDay on the state. Backward steps move the Hebrew date with
// StepHebrewDay and convert back, failing as soon as one step leaves the range. A delta of 0 takes
// the backward path with no steps and returns the same date.
std::optional<CivilDate> StepCivilDay(const CivilDate& date, int delta) {
    CalendarState st;
    CivilToHebrew(st, date.year, date.month, date.day);
    if (delta > 0) {
        for (int i = 0; i < delta; ++i) NextHebrewDay(st);
    } else {
        HebrewDate h = HebrewOf(st);
        for (int i = 0; i < -delta; ++i) {
            const auto previous = StepHebrewDay(h, -1);
            if (!previous) return std::nullopt;
            h = *previous;
        }
        HebrewToCivil(st, h.year, h.month, h.day);
    }
    const CivilDate out = CivilOf(st);
    // Forward steps are checked for range only here, after all steps are done.
    if (!InRange(out)) return std::nullopt;
    return out;
}

// The month wraps by one step only (13 becomes January of the next year). Dates are held at or
// after 7 October -3760. In October of kReformYear, with changed equal to 3, day 5 jumps to 15 and
// day 14 to 4, so stepping the day crosses the gap in either direction; any other day from 5 to 14
// becomes 15.
CivilDate NormaliseCivilEntry(CivilDate d, int changed) {
    if (d.month > 12) {
        d.month = 1;
        ++d.year;
    }
    if (d.month < 1) {
        d.month = 12;
        --d.year;
    }
    if (d.year < -3760) d.year = -3760;
    if (d.year == -3760 && d.month < 10) d.month = 10;
    if (d.year == kReformYear && d.month == 10) {
        if (changed == 3 && d.day == 5) d.day = 15;
        else if (changed == 3 && d.day == 14) d.day = 4;
        else if (d.day >= 5 && d.day <= 14) d.day = 15;
    }
    d.day = std::clamp(d.day, 1, CivilMonthLength(d.year, d.month));
    // The 7 October floor is applied after clamping, since clamping only enforces day >= 1.
    if (d.year == -3760 && d.month == 10 && d.day < 7) d.day = 7;
    return d;
}

// The month wraps in steps of 12 for any delta. A day inside the reform gap goes to the 15th when
// moving forward and to the 4th when moving back. The day is then trimmed to the month's length,
// so 31 January plus one month gives the last day of February.
std::optional<CivilDate> StepCivilMonth(const CivilDate& date, int delta) {
    CivilDate d = date;
    d.month += delta;
    while (d.month > 12) { d.month -= 12; ++d.year; }
    while (d.month < 1) { d.month += 12; --d.year; }
    if (d.year == kReformYear && d.month == 10 && d.day >= 5 && d.day <= 14) d.day = delta > 0 ? 15 : 4;
    d.day = std::min(d.day, CivilMonthLength(d.year, d.month));
    if (!InRange(d)) return std::nullopt;
    return d;
}

std::optional<CivilDate> StepCivilYear(const CivilDate& date, int delta) {
    CivilDate d = date;
    d.year += delta;
    // The same rules apply for years: a gap day goes to the 15th or 4th, and 29 February moved
    // into a common year becomes the 28th.
    if (d.year == kReformYear && d.month == 10 && d.day >= 5 && d.day <= 14) d.day = delta > 0 ? 15 : 4;
    d.day = std::min(d.day, CivilMonthLength(d.year, d.month));
    if (!InRange(d)) return std::nullopt;
    return d;
}

std::optional<HebrewDate> StepHebrewDay(const HebrewDate& date, int delta) {
    HebrewDate d = date;
    for (int i = 0; i < std::abs(delta); ++i) {
        if (delta > 0) {
            ++d.day;
            if (d.day > HebrewMonthLength(d.year, d.month)) {
                d.day = 1;
                if (++d.month > kEloul) {
                    d.month = kTichri;
                    ++d.year;
                }
                if (d.month == kAdarII && HebrewMonthLength(d.year, kAdarII) == 0) d.month = kNissan;
            }
        } else {
            if (--d.day < 1) {
                if (--d.month < kTichri) {
                    d.month = kEloul;
                    --d.year;
                }
                if (d.month == kAdarII && HebrewMonthLength(d.year, kAdarII) == 0) d.month = kAdarI;
                d.day = HebrewMonthLength(d.year, d.month);
            }
        }
    }
    if (!InRange(d)) return std::nullopt;
    return d;
}

std::optional<HebrewDate> StepHebrewMonth(const HebrewDate& date, int delta) {
    HebrewDate d = date;
    for (int i = 0; i < std::abs(delta); ++i) {
        // Leap status is read from the year at the start of each step; a common year skips Adar II
        // in both directions.
        const bool common = HebrewMonthLength(d.year, kAdarII) == 0;
        if (delta > 0) {
            if (d.month == kEloul) {
                d.month = kTichri;
                ++d.year;
            } else {
                d.month += (common && d.month == kAdarI) ? 2 : 1;
            }
        } else {
            if (d.month == kTichri) {
                d.month = kEloul;
                --d.year;
            } else {
                d.month -= (common && d.month == kNissan) ? 2 : 1;
            }
        }
    }
    // The year bounds are checked before HebrewMonthLength is called with the new year. The day is
    // trimmed only once, after all steps, so a 30th passing through a short month is kept.
    if (d.year < kFirstHebrewYear || d.year > kLastHebrewYear) return std::nullopt;
    d.day = std::min(d.day, HebrewMonthLength(d.year, d.month));
    if (!InRange(d)) return std::nullopt;
    return d;
}

std::optional<HebrewDate> StepHebrewYear(const HebrewDate& date, int delta) {
    HebrewDate d = date;
    d.year += delta;
    if (d.year < kFirstHebrewYear || d.year > kLastHebrewYear) return std::nullopt;
    // Adar II moved into a common year falls back to Adar I. Only the year bounds are checked
    // here, not InRange.
    if (d.month == kAdarII && HebrewMonthLength(d.year, kAdarII) == 0) d.month = kAdarI;
    d.day = std::min(d.day, HebrewMonthLength(d.year, d.month));
    return d;
}

HebrewDate NormaliseHebrewEntry(HebrewDate d, const HebrewDate& shown) {
    // A month past Eloul wraps to Tichri of the next year, but a month below Tichri is set to
    // Tichri without changing the year.
    if (d.month > kEloul) {
        d.month = kTichri;
        ++d.year;
    }
    if (d.month < kTichri) d.month = kTichri;
    d.year = std::clamp(d.year, kFirstHebrewYear, kLastHebrewYear);
    if (d.month == kAdarII && HebrewMonthLength(d.year, kAdarII) == 0) {
        // No Adar II in a common year: a month typed up from Adar goes on to
        // Nissan, one typed down from Nissan (or a year typed) stays on Adar.
        const bool monthUp = d.month != shown.month && shown.month < kAdarII;
        d.month = monthUp ? kNissan : kAdarI;
    }
    const int length = HebrewMonthLength(d.year, d.month);
    // A day past the month's end rolls on to the 1st of the following month, worked out from the
    // month's last day: a 30 typed into a 29-day month gives day 1 of the next month. If that step
    // leaves the range, the last day of the month is kept.
    if (d.day > length) {
        const auto next = StepHebrewDay({d.year, d.month, length}, 1);
        d = next ? *next : HebrewDate{d.year, d.month, length};
    }
    if (d.day < 1) d.day = 1;
    return d;
}

ConversionOpening OpeningDates(const std::filesystem::path& folder, const CivilDate& today) {
    ConversionOpening out;
    CalendarState st;
    CivilToHebrew(st, today.year, today.month, today.day);
    const HebrewDate todayHebrew = HebrewOf(st);
    out.civil = today;
    out.hebrew = todayHebrew;

    const std::optional<int> civilYear = ReadWorkingYear(folder, kCivilYearFile);
    const std::optional<int> hebrewYear = ReadWorkingYear(folder, kHebrewYearFile);
    bool civilRead = false, hebrewRead = false;
    if (civilYear && *civilYear >= -3760 && *civilYear <= kLastHebrewYear - 3760) {
        const CivilDate d = NormaliseCivilEntry({*civilYear, today.month, today.day}, 1);
        if (InRange(d)) {
            out.civil = d;
            civilRead = true;
        }
    }
    if (hebrewYear && *hebrewYear >= kFirstHebrewYear && *hebrewYear <= kLastHebrewYear) {
        HebrewDate d{*hebrewYear, todayHebrew.month, todayHebrew.day};
        if (d.month == kAdarII && HebrewMonthLength(d.year, kAdarII) == 0) d.month = kAdarI;
        d.day = std::min(d.day, HebrewMonthLength(d.year, d.month));
        out.hebrew = d;
        hebrewRead = true;
    }
    // The Hebrew side leads when only its file gave a year, or when both did and the Hebrew file
    // was written later. An error reading either file time leaves the civil side leading.
    if (hebrewRead && !civilRead) {
        out.hebrewLeads = true;
    } else if (hebrewRead && civilRead) {
        const auto civilFile = FindFileNoCase(folder, kCivilYearFile);
        const auto hebrewFile = FindFileNoCase(folder, kHebrewYearFile);
        std::error_code e1, e2;
        const auto civilTime = civilFile ? std::filesystem::last_write_time(*civilFile, e1) : std::filesystem::file_time_type{};
        const auto hebrewTime = hebrewFile ? std::filesystem::last_write_time(*hebrewFile, e2) : std::filesystem::file_time_type{};
        out.hebrewLeads = !e1 && !e2 && hebrewTime > civilTime;
    }
    return out;
}

}  // namespace almavor
