/*
 * Holds the helpers that the table builders share: choosing the angle set before a run, flattening
 * a message of several lines onto one line, building the date label of a row, and the checks that
 * refuse any run in the same way. None of them keeps state of its own. PrepareRunAngles changes
 * the engine context it is given, and the builders call it once before their first day is
 * computed. DateLabel and RunRefusal only read the options.
 */
#include "extra_support.h"

#include <cmath>
#include <cstdlib>

#include "calendar_state.h"
#include "date_checks.h"
#include "engine_tables.h"
#include "hebrew_calendar.h"
#include "opinions.h"
#include "text_pad.h"

namespace almavor::special {

bool PrepareRunAngles(ZmanimContext& ctx, std::string_view opinion) {
    // With user angles nothing is reset, and the result is whatever InstallUserAngles reports. Any
    // other opinion always succeeds.
    if (IsUserAnglesOpinion(opinion)) return InstallUserAngles(ctx);
    const bool trace = ctx.options.trace;  // the caller's choice, which the defaults put off
    // The reset would set trace back to its default, so the value is saved before the reset and
    // put back after it.
    ResetZmanimDefaults(ctx);
    ctx.options.trace = trace;
    return true;
}

std::string OneLine(std::string_view message) {
    std::string out;
    for (char c : message) {
        if (c == '\r' || c == '\n') {
            // Each run of \r and \n becomes at most one blank: "a\r\nb" gives "a b". A break at
            // the start, or right after a blank, adds nothing.
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += c;
        }
    }
    return TrimBlanks(out);
}

std::string DateLabel(const TableOptions& options, int day, int month, int year) {
    // The day is padded to two digits, so 7 gives "07".
    const std::string dd = (day < 10 ? "0" : "") + std::to_string(day);
    const auto& monthNames = options.english ? civilMonthNamesEnglish : civilMonthNames;
    // The month name is cut to four characters and padded to four, so every short label has the
    // same width.
    const std::string month4 = PadRight(Utf8Copy(monthNames[month], 1, 4), 4);
    // The short form is used unless both summer/winter dates and full date are set. For example,
    // day 5 gives " 05 " followed by the four letters of the month.
    if (!(options.summerWinterDates && options.fullDate)) return " " + dd + " " + month4;

    CalendarState st;
    CivilToHebrew(st, year, month, day);
    const auto& weekdays = options.english ? weekdayNamesEnglish : weekdayNames;
    const std::string hebrewDay = (st.hebrewDay < 10 ? "0" : "") + std::to_string(st.hebrewDay);
    std::string hebrewMonth;
    // Months 6 and 7 get codes of their own: "A1" and "A2" when the year has 13 months, and "Ad"
    // for either month otherwise.
    if (st.hebrewMonth == 6 || st.hebrewMonth == 7) {
        if (st.monthsInYear == 13) hebrewMonth = st.hebrewMonth == 6 ? "A1" : "A2";
        else hebrewMonth = "Ad";
    } else {
        const auto& names = options.english ? hebrewMonthNamesEnglish : hebrewMonthNamesLeap;
        hebrewMonth = Utf8Copy(names[st.hebrewMonth], 1, 2);
    }
    // The first 11 characters are the weekday (3), a blank, the day (2), a blank and the month
    // (4): 3+1+2+1+4 = 11, so the kept label ends with the month name.
    if (IsBureauOpinion(options.opinion)) {
        const std::string label = Utf8Copy(weekdays[st.weekday], 1, 3) + " " + dd + " " + month4 + " " + " " +
                                  hebrewDay + hebrewMonth;
        return Utf8Copy(label, 1, 11);
    }
    const auto& abbrev = options.english ? civilMonthAbbrevEnglish : civilMonthAbbrev;
    // Otherwise: the weekday initial, the day, the abbreviated month, then the Hebrew day and
    // month.
    return Utf8Copy(weekdays[st.weekday], 1, 1) + " " + dd + std::string(abbrev[month]) + " " + hebrewDay +
           hebrewMonth;
}

std::string RunRefusal(const TableOptions& o) {
    const auto valid = [](int year, int month, int day) {
        // Both ends must fall in the years 1583 to 9999 and pass CheckCivilDate.
        return year >= 1583 && year <= 9999 && CheckCivilDate(CivilDate{year, month, day}) == DateProblem::None;
    };
    if (!valid(o.fromYear, o.fromMonth, o.fromDay) || !valid(o.toYear, o.toMonth, o.toDay))
        return "Erreur :\rLa date de début ou de fin n'existe pas dans le calendrier grégorien.\rCalcul impossible.";
    // Equal dates pass and give a one-day run.
    if (DaysFromCivil(o.toYear, o.toMonth, o.toDay) < DaysFromCivil(o.fromYear, o.fromMonth, o.fromDay))
        return "Ce calcul est impossible car la date de fin\rest inférieure à celle du début";
    const PlaceLine& p = o.place;
    // A text that is only blanks counts as missing.
    if (TrimBlanks(p.latitudeText).empty() || TrimBlanks(p.longitudeText).empty() || TrimBlanks(p.gmtText).empty())
        return "Erreur :\rLes 3 paramètres longitude, latitude et gmt\rne sont pas définis. Calcul impossible.";
    return {};
}

}  // namespace almavor::special
