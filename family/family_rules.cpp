/*
 * Turns the dates of a family record into what the register shows: the Hebrew date of an event,
 * bar or bat mitsva, anniversaries, the mourning dates after a burial, letter readings and date
 * checks. Each function works on its own local CalendarState, filled by CivilToHebrew or
 * HebrewToCivil and then read for the other calendar and the weekday, so no state is shared
 * between calls. Fixed-width texts are built with PadRight on trimmed names from the weekday and
 * month tables, and days past a month's end are rolled forward by AddHebrewDays or AddCivilDays.
 */
#include "family_rules.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "civil_calendar.h"
#include "engine_tables.h"
#include "feast_names.h"
#include "hebrew_calendar.h"
#include "readings.h"
#include "text_pad.h"

namespace almavor {

// The ending CR matches the other messages of this file, which separate their lines with CR.
const char* const MissingTitleMessage =
    "Le champ \"M Mme ou Mle\" doit être obligatoirement renseigné\r";

namespace {

// A fresh state is enough: only the leap test for the given year is read, giving 13 months for a
// leap year and 12 for a common one.
int MonthsOf(std::int32_t year) {
    CalendarState st;
    return IsLeapHebrewYear(st, year) ? 13 : 12;
}

CivilDate CivilOf(const CalendarState& st) { return {st.civilYear, st.civilMonth, st.civilDay}; }
HebrewDate HebrewOf(const CalendarState& st) { return {st.hebrewYear, st.hebrewMonth, st.hebrewDay}; }

// Day n after a Hebrew date: the month's length exceeded rolls into the next
// month (Adar II skipped in a common year, Tichri of the next year after Eloul).
HebrewDate AddHebrewDays(HebrewDate d, int n) {
    // A month whose length is 0 (not in that year) takes no days and is only stepped over.
    // Example: day 25 of a 29-day month plus 6 is 31, which becomes day 2 of the next month.
    d.day += n;
    for (;;) {
        const int length = HebrewMonthLength(d.year, d.month);
        if (length > 0 && d.day <= length) return d;
        if (length > 0) d.day -= length;
        if (++d.month > kEloul) {
            d.month = kTichri;
            ++d.year;
        }
    }
}

// Converts to civil to get the civil date and weekday, then builds the line's text from both
// dates.
DatedLine MakeLine(const HebrewDate& h) {
    CalendarState st;
    HebrewToCivil(st, h.year, h.month, h.day);
    DatedLine line;
    line.civil = CivilOf(st);
    line.hebrew = h;
    line.weekday = st.weekday;
    line.text = DatedLineText(line.civil, line.weekday, h);
    return line;
}

}  // namespace

std::string_view KindName(FamilyRecordKind kind) noexcept {
    switch (kind) {
        case FamilyRecordKind::Naissance: return "Naissance";
        case FamilyRecordKind::Deces: return "Décès";
        case FamilyRecordKind::Anniversaire: return "Anniversaire";
    }
    // Reached only for a value outside the enum.
    return "";
}

// Only "N" or "n", after trimming, is night; "J", empty or anything else is day.
bool NightFlag(std::string_view jn) noexcept {
    const std::string t = TrimBlanks(jn);
    return t == "N" || t == "n";
}

// The column shows "O" for a night record and "N" otherwise, so a stored "N" appears as "O".
std::string NightColumnText(std::string_view stored) { return NightFlag(stored) ? "O" : "N"; }

// The inverse of NightColumnText, except that anything but "O" or "o", empty included, is stored
// as "J" rather than empty.
std::string NightFlagFromColumn(std::string_view typed) {
    const std::string t = TrimBlanks(typed);
    return (t == "O" || t == "o") ? "N" : "J";
}

CivilDateCheck CheckEventCivilDate(CivilDate typed) {
    CivilDateCheck r{typed, {}};
    // Month 0 stands for December of the year before; other months out of range are clamped, not
    // rolled (13 becomes 12).
    if (r.date.month == 0) {
        r.date.month = 12;
        --r.date.year;
    }
    r.date.month = std::clamp(r.date.month, 1, 12);
    if (r.date.day < 1) r.date.day = 1;
    const int n = CivilMonthLength(r.date.year, r.date.month);
    // A day past the month's end becomes its last day, with a message. Example: 31/04 becomes
    // 30/04; 30/02 in a common year becomes 28/02, and the February message names the year.
    if (r.date.day > n) {
        const std::string name = TrimBlanks(civilMonthNames[r.date.month]);
        if (r.date.month == 2)
            r.message = "Le " + std::to_string(r.date.day) + " " + name + " n'existe pas en " +
                        std::to_string(HistoricalYear(r.date.year)) + "\r";
        else
            r.message = "Le " + std::to_string(r.date.day) + " " + name + " n'existe pas.\r";
        r.message += "Le nombre de jours de ce mois est de " + std::to_string(n) + "\r\r" +
                     "Nous choisissons le dernier jour de ce mois qui est le " + std::to_string(n);
        r.date.day = n;
    }
    return r;
}

EventDate HebrewDateOfEvent(CivilDate civil, bool night) {
    EventDate e;
    e.civil = civil;
    e.night = night;
    CalendarState st;
    CivilToHebrew(st, civil.year, civil.month, civil.day);
    e.civilWeekday = st.weekday;
    // Night moves the Hebrew date to the next day while civilWeekday keeps the civil day's
    // weekday; hebrewWeekday is read after the move.
    if (night) NextHebrewDay(st);
    e.hebrew = HebrewOf(st);
    e.hebrewWeekday = st.weekday;
    return e;
}

std::optional<bool> IsBatMitsva(std::string_view title, std::string_view sex) {
    // The child's sex decides first; the title is used only when the sex is empty or unknown, and
    // nullopt means neither tells.
    const std::string s = TrimBlanks(sex);
    if (s == "F" || s == "f") return true;
    if (s == "G" || s == "g" || s == "M" || s == "m") return false;
    const std::string t = TrimBlanks(title);
    if (t == "M" || t == "m" || t == "M." || t == "Mr" || t == "Rav") return false;
    if (t == "Mme" || t == "Mle") return true;
    return std::nullopt;
}

std::string HebrewMonthNameOf(std::int32_t year, int month) {
    CalendarState st;
    // The result is discarded; the call prepares st for this year before its month names are read.
    IsLeapHebrewYear(st, year);
    if (month < 1 || month > 13) return {};
    return TrimBlanks(st.hebrewMonthNames[month]);
}

int CivilWeekday(const CivilDate& civil) {
    CalendarState st;
    CivilToHebrew(st, civil.year, civil.month, civil.day);
    return st.weekday;
}

// Columns: weekday padded to 9, day to 3, month name to 10, then the year as HistoricalYear gives
// it.
std::string CivilWords(const CivilDate& c, int weekday) {
    return PadRight(TrimBlanks(weekdayNames[weekday]), 9) + PadRight(std::to_string(c.day), 3) +
           PadRight(TrimBlanks(civilMonthNames[c.month]), 10) + std::to_string(HistoricalYear(c.year));
}

std::string HebrewWords(const HebrewDate& h, int weekday) {
    return PadRight(TrimBlanks(weekdayNames[weekday]), 9) + PadRight(std::to_string(h.day), 3) +
           PadRight(HebrewMonthNameOf(h.year, h.month), 10) + std::to_string(h.year);
}

// Day and month are zero-padded to two digits; the year is written as is. Example: {2024, 3, 5}
// gives "05/03/2024".
std::string CivilSlashes(const CivilDate& c) {
    return ZeroPadLeft(std::to_string(c.day), 2) + "/" + ZeroPadLeft(std::to_string(c.month), 2) + "/" +
           std::to_string(c.year);
}

std::string HebrewSlashes(const HebrewDate& h) {
    return ZeroPadLeft(std::to_string(h.day), 2) + "/" + ZeroPadLeft(std::to_string(h.month), 2) + "/" +
           std::to_string(h.year);
}

// The civil part has the same columns as CivilWords; after " --> " the Hebrew month column is 8
// wide, not 10.
std::string DatedLineText(const CivilDate& c, int weekday, const HebrewDate& h) {
    return PadRight(TrimBlanks(weekdayNames[weekday]), 9) + PadRight(std::to_string(c.day), 3) +
           PadRight(TrimBlanks(civilMonthNames[c.month]), 10) + std::to_string(HistoricalYear(c.year)) + " --> " +
           PadRight(std::to_string(h.day), 3) + PadRight(HebrewMonthNameOf(h.year, h.month), 8) +
           std::to_string(h.year);
}

BarMitsvaResult BarMitsvaOfBirth(const HebrewDate& birth, bool bat, bool diaspora) {
    BarMitsvaResult r;
    r.bat = bat;
    r.hebrew = BarMitsvaDate(birth, bat);
    CalendarState st;
    st.diasporaMode = diaspora;
    // The conversion runs in the requested diaspora mode, which the later classification and
    // reading of the day depend on.
    HebrewToCivil(st, r.hebrew.year, r.hebrew.month, r.hebrew.day);
    r.civil = CivilOf(st);
    r.weekday = st.weekday;
    // Unlike CivilWords, these texts use single blanks and no padding.
    r.civilWords = TrimBlanks(weekdayNames[st.weekday]) + " " + std::to_string(st.civilDay) + " " +
                   TrimBlanks(civilMonthNames[st.civilMonth]) + " " + std::to_string(HistoricalYear(st.civilYear));
    r.civilSlashes = CivilSlashes(r.civil);
    r.hebrewWords = TrimBlanks(weekdayNames[st.weekday]) + " " + std::to_string(r.hebrew.day) + " " +
                    HebrewMonthNameOf(r.hebrew.year, r.hebrew.month) + " " + std::to_string(r.hebrew.year);
    while (st.weekday != 7) NextHebrewDay(st);
    r.shabbat = CivilOf(st);
    ClassifyDay(st);
    ReadingOfWeek(st);
    // The special Sabbath, the reading and its second part, their fills
    // turned into blanks, whole.
    std::string text;
    // Each piece loses its leading '*', '-' and blanks, has its other '*' turned into blanks and
    // is trimmed; an empty piece is dropped, and the rest are joined by single blanks.
    const auto add = [&](std::string piece) {
        piece = TrimmedDisplayName(piece);
        while (!piece.empty() && (piece.front() == '*' || piece.front() == '-' || piece.front() == ' '))
            piece.erase(piece.begin());
        std::replace(piece.begin(), piece.end(), '*', ' ');
        piece = TrimBlanks(piece);
        if (piece.empty()) return;
        if (!text.empty()) text += ' ';
        text += piece;
    };
    if (!st.specialShabbatNote.empty()) add(st.specialShabbatNote);
    add(EntryNameText(st));
    add(st.secondReading);
    r.reading = text;
    return r;
}

bool IsOnOrAfter(const CivilDate& date, const CivilDate& today) noexcept { return !(date < today); }

AnniversaryList NextAnniversaries(FamilyRecordKind kind, const HebrewDate& event, const CivilDate& today,
                                  int count) {
    // Example: a count of 0 becomes 1, and one above kMaxAnniversaries becomes kMaxAnniversaries.
    count = std::clamp(count, 1, kMaxAnniversaries);
    AnniversaryList list;
    CalendarState st;
    CivilToHebrew(st, today.year, today.month, today.day);
    std::int32_t n = st.hebrewYear;
    // The year whose anniversary is still to come: judged on the date the
    // anniversary really falls on that year (an Adar II or a 30th moved by
    // the rules may come earlier than the plain day and month).
    {
        // If this year's anniversary falls before today on the civil calendar, the list starts
        // with the next Hebrew year.
        const HebrewDate a = AnniversaryDate(event.day, event.month, event.year, n);
        HebrewToCivil(st, a.year, a.month, a.day);
        if (CivilOf(st) < today) ++n;
    }
    if (kind == FamilyRecordKind::Deces)
        list.title = " " + std::to_string(count + 2) + " anniversaires du décès ";
    else
        list.title = " " + std::to_string(count) + " anniversaire" + (count > 1 ? "s" : "") +
                     (kind == FamilyRecordKind::Naissance ? " de la naissance" : " de l'événement");
    // Deaths list two anniversaries more than asked, and the title says so; the list stops early
    // at kLastHebrewYear, so it can be shorter.
    const int shown = kind == FamilyRecordKind::Deces ? count + 2 : count;
    for (int k = 0; k < shown && n + k <= kLastHebrewYear; ++k) {
        DatedLine line = MakeLine(AnniversaryDate(event.day, event.month, event.year, n + k));
        line.text = "   " + line.text;
        list.lines.push_back(std::move(line));
    }
    // next stays default when no line fits before kLastHebrewYear.
    if (!list.lines.empty()) list.next = list.lines.front();
    return list;
}

MourningList MourningDates(const EventDate& death, const EventDate& burial, const CivilDate& today) {
    MourningList m;
    // A date already before today gets " x" at the end of its text.
    const auto mark = [&](DatedLine& line) {
        if (!IsOnOrAfter(line.civil, today)) line.text += " x";
    };
    {
        DatedLine b;
        b.civil = burial.civil;
        b.hebrew = burial.hebrew;
        b.weekday = burial.civilWeekday;
        b.text = "    Inhumation :  " + CivilWords(burial.civil, burial.civilWeekday) +
                 (burial.night ? "   (La nuit)" : "");
        mark(b);
        m.burial = b;
        m.lines.push_back(b);
        m.text.push_back(b.text);
        // The Hebrew date of the burial goes into text only, not into lines, aligned under the
        // civil words.
        m.text.push_back(std::string(18, ' ') + HebrewWords(burial.hebrew, burial.hebrewWeekday));
    }
    const auto add = [&](const char* label, const HebrewDate& h) {
        DatedLine line = MakeLine(h);
        line.text = label + line.text;
        mark(line);
        m.text.push_back(line.text);
        m.lines.push_back(std::move(line));
    };
    const HebrewDate b = burial.hebrew;
    // The burial day counts as day one, so the seventh day is 6 days later and the thirtieth 29
    // days later.
    add("    7 jours : ", AddHebrewDays(b, 6));
    add("   30 jours : ", AddHebrewDays(b, 29));
    add("   11 mois  : ", MonthsAfter(b.day, b.month, b.year, 11));
    const HebrewDate twelve = MonthsAfter(b.day, b.month, b.year, 12);
    add("   12 mois  : ", twelve);
    // Only when the burial's Hebrew year has 13 months is a first anniversary added, counted from
    // the death's Hebrew date one year on rather than from the burial.
    if (MonthsOf(b.year) == 13) {
        const HebrewDate d = death.hebrew;
        const std::int32_t y = d.year + 1;
        int month = d.month;
        int day = d.day;
        const bool leapNext = MonthsOf(y) == 13;
        if (month == kAdarII && !leapNext) month = kAdarI;
        HebrewDate first{y, month, day};
        if (month == kHechvan && day == 30 && HebrewMonthLength(y, kHechvan) == 29) first = {y, kKislev, 1};
        else if (month == kKislev && day == 30 && HebrewMonthLength(y, kKislev) == 29) first = {y, kTevet, 1};
        else if (month == kAdarI && day == 30 && HebrewMonthLength(y, kAdarI) == 29) first = {y, kNissan, 1};
        else if (day > HebrewMonthLength(y, month)) first = AddHebrewDays({y, month, 1}, day - 1);
        // It is left out when it falls on the same date as the twelve-month line.
        if (!(first == twelve)) add("   1è année : ", first);
    }
    // These explanation lines go into text only; lines holds just the dated entries.
    for (const char* line :
         {"    La 1e année, il y a plusieurs dates, à célébrer à partir de l'inhumation :",
          "    1) 7e jour,    2) 30e jour,       3) 11 mois, fin de la récitation du Kaddich,",
          "    4) 12 mois, fin du deuil,       5) 1 an, 1er anniversaire.",
          "    6) Si l'année écoulée=13 mois, l'anniversaire 13e mois à partir du DC.",
          "    Les années suivantes, les anniversaires seront commémorés à partir",
          "    de la date du décès et non plus celle de l'inhumation.",
          "    On ne commémore pas un décès certains jours de l'année.",
          "    A proximité des fêtes, ces cérémonies, même la fin du deuil peuvent",
          "    être avancés. Auquel cas,",
          "    en référer à une autorité rabbinique pour les modalités d'application."})
        m.text.emplace_back(line);
    return m;
}

std::vector<LetterReadings> ReadingsByLetters(std::string_view name, const std::vector<std::string>& file) {
    std::vector<LetterReadings> out;
    // The name is read from its last character to its first, one byte at a time; blanks are
    // skipped, and a repeated letter gives a repeated entry.
    for (std::size_t i = name.size(); i-- > 0;) {
        const char letter = name[i];
        if (letter == ' ') continue;
        LetterReadings r;
        r.letter = letter;
        const std::string key = std::string("@") + letter + "@";
        // Every line holding "@letter@" opens a section; its lines run until one starting with '@'
        // or '_', lines starting with ';' are skipped and empty lines kept. A letter with no
        // section still gives an entry with no lines.
        for (std::size_t k = 0; k < file.size(); ++k) {
            if (file[k].find(key) == std::string::npos) continue;
            for (std::size_t j = k + 1; j < file.size(); ++j) {
                const std::string& l = file[j];
                if (!l.empty() && (l[0] == '@' || l[0] == '_')) break;
                if (!l.empty() && l[0] == ';') continue;
                r.lines.push_back(l);
            }
        }
        out.push_back(std::move(r));
    }
    return out;
}

CivilDate CivilOfHebrew(const HebrewDate& h) {
    CalendarState st;
    HebrewToCivil(st, h.year, h.month, h.day);
    return {st.civilYear, st.civilMonth, st.civilDay};
}

// The first loop rolls a day past the month's end forward; the second rolls a negative or zero day
// back. Example: 3 March minus 8 gives -5, which becomes 23 February in a common year.
CivilDate AddCivilDays(const CivilDate& start, int days) {
    CivilDate d = start;
    d.day += days;
    for (;;) {
        const int n = CivilMonthLength(d.year, d.month);
        if (d.day <= n) break;
        d.day -= n;
        if (++d.month > 12) {
            d.month = 1;
            ++d.year;
        }
    }
    while (d.day < 1) {
        if (--d.month < 1) {
            d.month = 12;
            --d.year;
        }
        d.day += CivilMonthLength(d.year, d.month);
    }
    return d;
}

std::vector<DatedLine> FifteenDaysAround(const CivilDate& center, bool diaspora) {
    std::vector<DatedLine> out;
    CalendarState st;
    st.diasporaMode = diaspora;
    // Starting 8 days before the centre, the 15 days run from centre-8 to centre+6.
    const CivilDate start = AddCivilDays(center, -8);
    CivilToHebrew(st, start.year, start.month, start.day);
    for (int i = 0; i < 15; ++i) {
        DatedLine line;
        line.civil = CivilOf(st);
        line.hebrew = HebrewOf(st);
        line.weekday = st.weekday;
        ClassifyDay(st);
        // The weekly reading is looked up only for days with weekday 7; every day gets its entry
        // name and its day note, joined by a blank.
        if (st.weekday == 7) ReadingOfWeek(st);
        std::string notes = TrimmedDisplayName(EntryNameText(st));
        const std::string note = TrimmedDisplayName(DayNoteText(st));
        if (!note.empty()) notes += (notes.empty() ? "" : " ") + note;
        line.text = PadRight(std::to_string(line.hebrew.day), 3) +
                    PadRight(HebrewMonthNameOf(line.hebrew.year, line.hebrew.month), 8) +
                    PadRight(std::to_string(line.hebrew.year), 6) + PadRight(TrimBlanks(weekdayNames[line.weekday]), 9) +
                    PadRight(std::to_string(line.civil.day), 3) + PadRight(TrimBlanks(civilMonthNames[line.civil.month]), 10) +
                    PadRight(std::to_string(HistoricalYear(line.civil.year)), 6) + notes;
        out.push_back(std::move(line));
        NextHebrewDay(st);
    }
    return out;
}

DateInterval ChoixDInterval(int day, int month, std::int32_t year, int monthCount) {
    DateInterval r;
    r.from = CheckEventCivilDate({year, month, day}).date;
    // Any month count other than 1 makes the interval end on 31 December of the start year.
    if (monthCount != 1) {
        r.to = {r.from.year, 12, 31};
        return r;
    }
    // One month on, same day, clamped to that month's length. Example: 31 January gives 28 or 29
    // February; 15 December gives 15 January of the next year.
    r.to = {r.from.year, r.from.month + 1, r.from.day};
    if (r.to.month > 12) {
        r.to.month = 1;
        ++r.to.year;
    }
    r.to.day = std::min<std::int32_t>(r.to.day, CivilMonthLength(r.to.year, r.to.month));
    return r;
}

std::string CheckEventHebrewDate(const HebrewDate& h) {
    // An empty result means the date exists; each message separates its lines with CR.
    const bool leap = MonthsOf(h.year) == 13;
    if (h.month == kAdarII && !leap) return "Cette date n'existe pas\rl'année est commune";
    if (h.month == kAdarII && h.day == 30) return "Cette date n'existe pas\rl'année est embolismique\rIl n'y a que 29 jour en Adar II";
    if (h.month == kAdarI && h.day == 30 && HebrewMonthLength(h.year, kAdarI) == 29)
        return "Cette date n'existe pas\rl'année est commune\rIl n'y a que 29 jour en Adar";
    const int length = HebrewMonthLength(h.year, h.month);
    // Month numbers outside 1..13 and months of length 0 get no message here.
    if (h.month >= 1 && h.month <= 13 && h.day > length && length > 0)
        return "Cette date n'existe pas\rIl n'y a que " + std::to_string(length) + " jour en " +
               HebrewMonthNameOf(h.year, h.month);
    return {};
}

std::string EventDateNotes() {
    std::string months;
    for (int m = 1; m <= 13; ++m) {
        months += (m > 1 ? ", " : "") + std::to_string(m) + " " + TrimBlanks(hebrewMonthNamesLeap[m]);
        if (m == kAdarI) months += " (Adar des années communes)";
    }
    return "Calendrier julien jusqu'au jeudi 4 octobre 1582, grégorien à partir du vendredi 15 octobre 1582 :\r"
           "les dates du 5 au 14 octobre 1582 n'existent pas.\r"
           "Un jour au-delà de la fin du mois civil devient le dernier jour du mois.\r"
           "Mois hébraïques : " + months + ".\r"
           "Années hébraïques " + std::to_string(kFirstHebrewYear) + " à " + std::to_string(kLastHebrewYear) + ".";
}

std::string CheckEventCivilGap(const CivilDate& d) {
    // 5 to 14 October 1582 are the days the Julian-to-Gregorian switch removed.
    if (d.year == 1582 && d.month == 10 && d.day >= 5 && d.day <= 14)
        return "Cette date n'existe pas\rdans le calendrier grégorien";
    return {};
}

std::vector<DatedLine> EventAnniversaryLines(const HebrewDate& event, const CivilDate& today, int count,
                                             int increment) {
    CalendarState st;
    CivilToHebrew(st, today.year, today.month, today.day);
    const HebrewDate now = HebrewOf(st);
    // Starts at the later of the event's year and the current Hebrew year, and moves one year on
    // when the event's month and day, compared as numbers, come before today's.
    std::int32_t y = std::max(event.year, now.year);
    if (std::pair(event.month, event.day) < std::pair(now.month, now.day)) ++y;
    count = std::clamp(count, 1, kMaxAnniversaries);
    increment = std::max(1, increment);
    std::vector<DatedLine> out;
    const bool leapEvent = MonthsOf(event.year) == 13;
    for (int i = 0; i < count && y <= kLastHebrewYear; ++i, y += increment) {
        const bool leap = MonthsOf(y) == 13;
        int month = event.month;
        if (!leap && (month == kAdarII || month == kAdarI)) month = kAdarI;
        if (leap && month == kAdarI) month = leapEvent ? kAdarI : kAdarII;
        HebrewDate h{y, month, event.day};
        // A day the target month lacks is rolled into the next month.
        if (h.day > HebrewMonthLength(y, month)) h = AddHebrewDays({y, month, 1}, h.day - 1);
        DatedLine line = MakeLine(h);
        char buffer[160];
        // Widths count bytes, so accented names shift the columns; the civil part is right-aligned
        // in 20 before "--->", and a text longer than the buffer is cut.
        std::snprintf(buffer, sizeof buffer, "%8s %2d %8s %6d",
                      Utf8Copy(TrimBlanks(weekdayNames[line.weekday]), 1, 8).c_str(), line.civil.day,
                      TrimBlanks(civilMonthNames[line.civil.month]).c_str(), HistoricalYear(line.civil.year));
        std::string first = buffer;
        std::snprintf(buffer, sizeof buffer, "%20s ---> %2d %7s %6d", first.c_str(), h.day,
                      HebrewMonthNameOf(h.year, h.month).c_str(), h.year);
        line.text = buffer;
        out.push_back(std::move(line));
    }
    return out;
}

}  // namespace almavor
