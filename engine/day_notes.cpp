/*
 * Builds the optional note lines for one day from the state and a DayNoteContext of user choices
 * and precomputed times. BuildDayNotes tests the Hebrew date, weekday and Diaspora flag against a
 * fixed list of occasions and fills one DayNotes field for each occasion found. For some occasions
 * it also adds short markers to st.specialNote. It ends with the molad note and the category notes
 * read from the configuration file. PreviousSaturdayReading works on a copy of the state.
 */
#include "day_notes.h"

#include "civil_calendar.h"
#include "config_file.h"
#include "day_information.h"
#include "feast_names.h"
#include "hebrew_calendar.h"
#include "molad.h"
#include "readings.h"
#include "text_pad.h"

namespace almavor {
namespace {

bool StartsWith(const std::string& s, std::string_view prefix) { return s.rfind(prefix, 0) == 0; }

void AddSpecial(CalendarState& st, const std::string& marker) {
    // An empty or all-blank note is replaced; otherwise the marker follows after one blank.
    if (st.specialNote.find_first_not_of(' ') == std::string::npos) st.specialNote = marker;
    else st.specialNote += " " + marker;
}

// Pads 0..9 with a leading zero, as the configuration keys need.
std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

bool NoTahanoun(const CalendarState& st) {
    const int m = st.hebrewMonth, d = st.hebrewDay;
    const auto in = [&](std::initializer_list<int> days) {
        for (int x : days)
            if (x == d) return true;
        return false;
    };
    switch (m) {
        // With diasporaMode false, Tichri 23, Nissan 22 and Sivan 7 are added to the listed days.
        case kTichri: return d == 9 || (d >= 11 && d <= 14) || d >= 24 || (!st.diasporaMode && d == 23);
        case kHechvan: return in({1, 30});
        case kKislev: return d == 1 || d >= 25;
        // 3 Tevet counts only when Kislev has 29 days.
        case kTevet: return in({1, 2}) || (d == 3 && st.kislevDays == 29);
        case kChevat: return in({1, 15, 30});
        case kAdarI:
        case kAdarII: return in({1, 14, 15, 30});
        case kNissan: return d <= 14 || d >= 23 || (!st.diasporaMode && d == 22);
        case kIyar: {
            const int w = st.weekday;
            // From year 5709 on, some Iyar days are added by weekday: the 5th on weekdays 3 to 5,
            // the 6th on weekday 3, and the 3rd or 4th on weekday 5.
            const bool haatsmaout = st.hebrewYear > 5708 &&
                                    ((d == 5 && w >= 3 && w <= 5) || (d == 6 && w == 3) || ((d == 3 || d == 4) && w == 5));
            return in({1, 14, 18, 28, 30}) || haatsmaout;
        }
        case kSivan: return d <= 5 || (d >= 8 && d <= 12) || d == 30 || (!st.diasporaMode && d == 7);
        case kTamouz: return in({1, 30});
        case kAv: return in({1, 9, 15, 30});
        case kEloul: return in({1, 29});
        default: return false;
    }
}

}  // namespace

void ClearDayNotes(DayNotes& notes) { notes = DayNotes{}; }

std::string PageEntryName(const CalendarState& st, const std::string& name) {
    // Hol Hamoed and Roch Hodech entries get fixed names padded with "-" to 12 characters.
    if (StartsWith(name, "Hol Ham")) return "Hol Hamoed--";
    if (StartsWith(name, "Roch Ho")) return "Roch Hodech-";
    // Uses the same day rule as tachlikhLine in BuildDayNotes: 1 Tichri unless it is a Saturday,
    // or 2 Tichri when it is weekday 1.
    if (st.entryIndex == 1 && st.hebrewMonth == kTichri &&
        ((st.hebrewDay == 1 && st.weekday != 7) || (st.hebrewDay == 2 && st.weekday == 1)))
        return "Roch-Hachana Tachlih";
    return name;
}

DayNotes BuildDayNotes(CalendarState& st, const DayNoteContext& c) {
    DayNotes n;
    const int m = st.hebrewMonth, d = st.hebrewDay, w = st.weekday;
    const bool D = st.diasporaMode, saturday = w == 7;
    n.omerLine = st.omerLine;
    n.tikounHatalLine = st.tikounHatalLine;
    // An entry index past the end of the name table falls back to name 0.
    const std::string reading = std::string(kFeastNames[st.entryIndex < kFeastNameCount ? st.entryIndex : 0]);

    if (m == kTichri && ((d == 1 && !saturday) || (d == 2 && w == 1))) n.tachlikhLine = "Tachlikh";
    // 2 Eloul unless it is a Saturday, or else 3 Eloul when it is weekday 1; noteIndex records
    // which Selihot note applies.
    if (m == kEloul && ((d == 2 && !saturday) || (d == 3 && w == 1))) {
        st.noteIndex = 17;
        n.seliHotLine = "1er jour des Sélihot Sepharad";
    }
    // Exactly one day from 20 to 26 Eloul is weekday 1.
    if (m == kEloul && d >= 20 && d <= 26 && w == 1) {
        st.noteIndex = 18;
        n.seliHotLine = "1er jour des Sélihot Achkénaz";
        if (c.categoryDV) n.seliHotLine += " Cérémonie des Déportés";
    }
    if (c.categoryCS) {
        // Diaspora days come one day later: Nissan 22 instead of 21, and Sivan 7 instead of 6.
        if ((m == kTichri && (d == 10 || d == 22)) || (m == kNissan && d == (D ? 22 : 21)) ||
            (m == kSivan && d == (D ? 7 : 6))) {
            AddSpecial(st, "Yizkor");
            n.yizkorLine = "Yizkor";
        }
        if (m == kEloul && d == 29) n.eveLine = "Veille de Roch-Hachana";
        if (m == kTichri && d == 9) n.eveLine = "Veille de Kippour";
        if (m == kTichri && d == 14) n.eveLine = "Veille de Soukot";
        if (m == kTichri && d == 20) n.eveLine = "Le soir, Veillée de Hochaana Rabba";
        if (m == kTichri && d == 21) n.eveLine = "Veille de Chemini Atseret";
        if (m == kSivan && d == 5) n.eveLine = "Le soir, Veillée de Chavou'ot";
        if (m == kAv && d == 8 && w != 6) n.eveLine = "Veille de Tich'a Béav";
    }
    // Weekday 1 falling from 16 to 22 July of the civil date; CategoryNotes may later append
    // configuration text to this line.
    if (st.civilMonth == 7 && st.civilDay >= 16 && st.civilDay <= 22 && w == 1)
        n.categoryDV = "Commémoration de la Rafle du Vel d'Hiv";
    if (saturday) {
        if (reading.find("Bechal") != std::string::npos) n.specialShabbatLine = "Chabbat Chira";
        if (reading.find("Devarim") != std::string::npos) n.specialShabbatLine = "Chabbat 'Hazon";
        if (reading.find("Vaèt") != std::string::npos) n.specialShabbatLine = "Chabbat Na'hamou";
        // Checked last, so it overrides a line chosen from the reading.
        if ((m == kSivan && d <= 5) || (m == kIyar && d == 29)) n.specialShabbatLine = "Chabbat Kala";
    }
    // A positive timeChange uses note name 19 and a negative one note name 20.
    if (c.timeChange > 0) n.timeChangeLine = std::string(kDayNoteNames[19]) + " (+1h)";
    if (c.timeChange < 0) n.timeChangeLine = std::string(kDayNoteNames[20]) + " (-1h)";
    if (saturday && m == kNissan && d >= (D ? 16 : 15) && d <= (D ? 22 : 21)) n.megillaLine = "Chir Hachirim";
    if (saturday && m == kTichri && d >= 16 && d <= 22) n.megillaLine = "Kohelet";
    if (m == kSivan && d == (D ? 7 : 6)) n.megillaLine = "Ruth";
    if (m == kNissan && d == 14) n.sederLine = D ? "1er Séder" : "Séder";
    if (m == kNissan && d == 15 && D) n.sederLine = "2e Séder";
    if ((D && ((m == kTichri && d == 24) || (m == kNissan && d == 23) || (m == kSivan && d == 8))) ||
        (!D && ((m == kTichri && d == 23) || (m == kNissan && d == 22) || (m == kSivan && d == 7))))
        n.isrouHagLine = "Isrou 'Hag ";
    {
        int day = 0;
        if (m == kKislev && d >= 25) day = d - 24;
        // 25 Kislev is day 1. With a 29-day Kislev, 1 Tevet is day 6 and 3 Tevet is day 8; with a
        // 30-day Kislev, 1 Tevet is day 7 and 2 Tevet is day 8.
        if (m == kTevet && d <= (st.kislevDays == 29 ? 3 : 2)) day = d + (st.kislevDays == 29 ? 5 : 6);
        if (m == kKislev && d == 24) n.hanoukaLine = "Le soir, 1e bougie de 'Hanouka ";
        if (day > 0) n.hanoukaLine = "'Hanouka " + std::to_string(day) + (day == 1 ? "er" : "e") + " jour";
    }
    // Weekday 4 on 29 Eloul, or in the Diaspora on 14 or 21 Tichri or 14 Nissan; weekday 5 on 20
    // Nissan or 5 Sivan. Unlike AddSpecial, the marker goes in front of specialNote.
    const bool erouv = (w == 4 && ((m == kEloul && d == 29) ||
                                   (D && ((m == kTichri && (d == 14 || d == 21)) || (m == kNissan && d == 14))))) ||
                       (w == 5 && ((m == kNissan && d == 20) || (m == kSivan && d == 5)));
    if (erouv) {
        st.specialNote = "ErouvTav. " + st.specialNote;
        n.erouvLine = "Erouv Tavchilin";
    }
    // The note is left out when c.pasTahanoun is set, and Saturdays never get it.
    if (!c.pasTahanoun && !saturday && NoTahanoun(st)) {
        AddSpecial(st, "PTah");
        n.noTahanounLine = "Pas Tahanoun";
    }
    // Saturdays from the 23rd to the 29th of any month but Eloul.
    if (saturday && d >= 23 && d <= 29 && m != kEloul) {
        AddSpecial(st, "BénMois");
        n.monthBlessingLine = "Bén. du Mois";
    }
    if (m == kTichri && d == 22) {
        AddSpecial(st, "Guéchem");
        n.rainPrayerLine = "Tikoun Haguéchem";
    }
    // In the Diaspora the civil date is compared with RainRequestDate for the state's Hebrew year,
    // which is set up on a copy at 1 Tichri; in Israel the day is 7 Hechvan.
    if (D) {
        CalendarState y = st;
        HebrewToCivil(y, st.hebrewYear, kTichri, 1);
        const auto [month, day] = RainRequestDate(y);
        if (st.civilMonth == month && st.civilDay == day) AddSpecial(st, "Guéchamim");
    } else if (m == kHechvan && d == 7) {
        AddSpecial(st, "Guéchamim");
    }
    // 13 Nissan unless it is weekday 6 or 7, or 12 Nissan when it is weekday 5.
    if (m == kNissan && ((d == 13 && w != 6 && w != 7) || (d == 12 && w == 5))) {
        AddSpecial(st, "Recherche Hamets");
        n.hametsSearchLine = "Recherche du 'Hamets à partir de " + c.hametsSearchTime;
    }
    // 14 Nissan, or 13 Nissan on weekday 6. That 13th gives only the Biour time, and a 14th on a
    // Saturday gives only the eating time.
    if (m == kNissan && (d == 14 || (d == 13 && w == 6))) {
        if (!(d == 13 && w == 6)) n.hametsTimesLine = "Consom. 'Hamets " + c.hametsEatTime;
        if (!saturday) n.hametsTimesLine += "  Biour " + c.hametsBurnTime;
    }
    // Weekday 5 when the given reading contains "Bechal", unless c.pasYtro is set.
    if (!c.pasYtro && w == 5 && c.previousDaysReading.find("Bechal") != std::string::npos) {
        const std::string note = DayNoteText(st);
        // The stored note keeps its fill blanks ("Tou Bichvat "): one blank before "et".
        n.boysFeast = StartsWith(note, "Tou") ? TrimmedDisplayName(note) + " et Fête des garçons" : "Fête des garçons";
    }
    if (saturday) {
        n.readingLine = TrimmedDisplayName(reading);
        n.secondReadingLine = TrimmedDisplayName(st.secondReading);
        n.shabbatNoteLine = st.specialShabbatNote;
    }
    // MoladDayNote may overwrite st.specialNote with the molad text.
    n.moladLine = MoladDayNote(st);
    CategoryNotes(st, c, n);
    return n;
}

std::string PreviousSaturdayReading(const CalendarState& st) {
    CalendarState sat = st;
    std::int32_t year = st.civilYear;
    int month = st.civilMonth, day = st.civilDay;
    // Steps back st.weekday days: from weekday 7 it reaches the Saturday before, and from weekday
    // 1 the day before.
    for (int k = 0; k < st.weekday; ++k) {  // back to the Saturday before
        if (--day < 1) {
            if (--month < 1) {
                month = 12;
                --year;
            }
            day = CivilMonthLength(year, month);
        }
    }
    CivilToHebrew(sat, year, month, day);
    // When the day reached is not a Saturday, no reading is given.
    if (sat.weekday != 7) return {};
    ClassifyDay(sat);
    ReadingOfWeek(sat);
    return std::string(kFeastNames[sat.entryIndex < kFeastNameCount ? sat.entryIndex : 0]);
}

std::string MoladDayNote(CalendarState& st) {
    const int d = st.hebrewDay;
    // Only day 1 and days from the 26th on are tested for the molad of the current or the next
    // month.
    if (d != 1 && d < 26) return {};
    const bool leap = st.monthsInYear == 13;
    int month = st.hebrewMonth;
    // Adar II in a common year is read as Nissan.
    if (month == kAdarII && !leap) month = kNissan;
    const std::int32_t year = st.hebrewYear;
    int next = month + 1;
    if (next == kAdarII && !leap) next = kNissan;
    // Two candidates are tried, the current month and the next; after Eloul the slot is 14, named
    // Tichri below, and the year stays the same.
    const int candidates[2][2] = {{month, static_cast<int>(year)}, {next > kEloul ? 14 : next, static_cast<int>(year)}};
    for (const auto& [slot, y] : candidates) {
        const MoladRecord r = MonthMolad(st, slot, y);
        // A record with weekday 0 is skipped; a match needs the molad's Hebrew date to be this
        // very day.
        if (r.weekday != 0 && r.hebrewYear == st.hebrewYear && r.hebrewMonth == st.hebrewMonth && r.hebrewDay == d) {
            const int named = slot == 14 ? kTichri : slot;
            const std::string text = std::string(slot == 14 ? "Tichri " : st.hebrewMonthNames[named]) + " " + r.timeText;
            // Unlike AddSpecial, the molad text replaces specialNote entirely.
            st.specialNote = text;
            return text;
        }
    }
    return {};
}

void CategoryNotes(const CalendarState& st, const DayNoteContext& c, DayNotes& n) {
    // Without a configuration file no category notes are read.
    if (c.configFile.empty()) return;
    // Keys use two-digit day and month fields; for example, day 5 of month 8 gives "0508" and the
    // key "CS_HB_0508".
    const std::string hebrew = TwoDigits(st.hebrewDay) + TwoDigits(st.hebrewMonth);
    const std::string civil = TwoDigits(st.civilDay) + TwoDigits(st.civilMonth);
    const auto append = [&](std::string& line, const std::string& key) {
        const std::string value = ReadConfigValue(c.configFile, key);
        // Each non-empty value is appended after one blank, so the Hebrew-date and civil-date
        // values of a category join on one line.
        if (!value.empty()) line += (line.empty() ? "" : " ") + value;
    };
    append(n.categoryCS, "CS_HB_" + hebrew);
    append(n.categoryCS, "CS_CV_" + civil);
    // HP values are read only when c.categoryHP is set; CS and DV values are read whenever a file
    // is given.
    if (c.categoryHP) append(n.categoryHP, "HP_HB_" + hebrew);
    append(n.categoryDV, "DV_HB_" + hebrew);
    append(n.categoryDV, "DV_CV_" + civil);
}

}  // namespace almavor
