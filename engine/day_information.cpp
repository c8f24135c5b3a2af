/*
 * Builds the main window's texts for the displayed date by walking copies of the engine state from
 * that date to the coming Saturday. Every visited day goes through Classify, which classifies it
 * and tidies its texts. Classify may also add once-only marks to the shared HebrewLine, so the
 * Hebrew line gathers one mark per feast met in the week. The prayer-for-rain day is computed once
 * and compared with the days visited. BuildDayInformation wraps the work in a StateKeeper, so the
 * caller's date comes back unchanged except for the reading period of the coming Saturday.
 */
#include "day_information.h"

#include <set>

#include "civil_calendar.h"
#include "engine_tables.h"
#include "feast_days.h"
#include "feast_names.h"
#include "hebrew_calendar.h"
#include "molad.h"
#include "readings.h"
#include "text_pad.h"

namespace almavor {
namespace {

// True only when s begins with prefix: an rfind that starts at position 0 can match nowhere else.
bool StartsWith(const std::string& s, std::string_view prefix) { return s.rfind(prefix, 0) == 0; }

// Keeps the first `width` UTF-8 characters, counted from position 1.
std::string Cut(const std::string& s, std::size_t width) { return Utf8Copy(s, 1, static_cast<std::int64_t>(width)); }

std::string ThreeLetters(int weekday) { return std::string(weekdayNames[weekday].substr(0, 3)); }

// The Hebrew line and its once-only marks for one run.
class HebrewLine {
public:
    explicit HebrewLine(std::string& line) : line_(line) {}
    void Add(const char* kind, const char* text) {
        // Each kind is added at most once per run; a second call with the same kind does nothing,
        // even when its text differs.
        if (!marks_.insert(kind).second) return;
        // The default line and the weekday-1 text are placeholders, and the first real text
        // replaces them. Any other line gets the new text in front, joined with "w ", so the
        // newest mark comes first.
        if (line_ == kHebrewLineDefault || line_ == "bwf uwbc") line_ = text;
        else line_ = std::string(text) + "w " + line_;
    }

private:
    std::string& line_;
    std::set<std::string> marks_;
};

// Classifies the day of the state and tidies its texts. Every day tidied in
// a run (the displayed day, the rest of its week, the coming Chabbat) may add
// the Roch-Hachana and Kippour texts to the Hebrew line, once each per run.
TidiedDay Classify(CalendarState& st, HebrewLine& hebrew) {
    ClassifyDay(st);
    // Saturdays also get the week's reading before their texts are tidied.
    if (st.weekday == 7) ReadingOfWeek(st);
    TidiedDay t = TidyDayTexts(st);
    if (st.entryIndex == 1) hebrew.Add("rh", "hbwf hnc");
    if (StartsWith(t.name, "Kippour")) hebrew.Add("kippour", "twbr \\yncl wkzt");
    return t;
}

std::string MonthNameForRochHodech(const CalendarState& st) {
    // Day 30 is the first day of the next month's Roch-Hodech, so that month is named. Adar II is
    // skipped in a 12-month year, and the month after Eloul wraps to Tichri.
    if (st.hebrewDay == 30) {
        int next = st.hebrewMonth + 1;
        if (next == kAdarII && st.monthsInYear == 12) next = kNissan;
        if (next > kEloul) next = kTichri;
        return std::string(st.hebrewMonthNames[next]);
    }
    return std::string(st.hebrewMonthNames[st.hebrewMonth]);
}

void PreviousCivilDate(int& day, int& month, int& year) {
    // Steps back one day and crosses month and year ends using the length of the earlier month;
    // for example, 1 March 2024 gives 29 February 2024.
    if (--day < 1) {
        if (--month < 1) {
            month = 12;
            --year;
        }
        day = CivilMonthLength(year, month);
    }
}

}  // namespace

std::string TidyText(const std::string& text, bool isName) {
    std::string s = text;
    // Only texts of two or more characters get their fill characters turned into blanks. Such a
    // text is emptied when it begins with two blanks, and it is cut to one blank when it begins
    // with a single blank.
    if (Utf8Length(s) >= 2) {
        for (char& c : s)
            if (c == '*' || c == '-') c = ' ';
        if (StartsWith(s, "  ")) s.clear();
        else if (s.size() >= 2 && s[0] == ' ') s = " ";
    }
    std::string out;
    std::size_t i = 0;
    while (i < s.size()) {
        if (s[i] != ' ') {
            out += s[i++];
            continue;
        }
        std::size_t k = 0;
        while (i + k < s.size() && s[i + k] == ' ') ++k;
        const bool atEnd = i + k == s.size();
        // An inner run of k blanks keeps (k+1)/2 of them: 1 keeps 1, 2 keep 1, 3 keep 2. A
        // trailing run keeps k/2, and a single trailing blank stays. For example, "Pourim  Kat   "
        // gives "Pourim Kat ".
        std::size_t keep = atEnd ? (k >= 2 ? k / 2 : k) : (k + 1) / 2;
        out.append(keep, ' ');
        i += k;
    }
    if (isName)
        for (char& c : out)
            if (c == ' ') c = '-';
    return out;
}

TidiedDay TidyDayTexts(const CalendarState& st) {
    TidiedDay t;
    t.note = TidyText(DayNoteText(st), false);
    t.name = TidyText(EntryNameText(st), true);
    t.secondReading = TidyText(st.secondReading, false);
    t.specialNote = TidyText(st.specialNote, false);
    // A note beginning with "Ch " or "Ch." becomes "Chabbat " followed by the text after those
    // three characters.
    if (StartsWith(t.specialNote, "Ch ") || StartsWith(t.specialNote, "Ch."))
        t.specialNote = "Chabbat " + t.specialNote.substr(3);
    // "Pourim Kat." is 11 characters long; the rest of the note follows the expanded name.
    if (StartsWith(t.note, "Pourim Kat.")) t.note = "Pourim Katane   " + t.note.substr(11);
    return t;
}

void ClearDayInformation(DayInformationTexts& info) {
    info = DayInformationTexts{};
    // These defaults are set again after the reset; HebrewLine treats kHebrewLineDefault as
    // replaceable.
    info.dateHeading = "Aujourd'hui  :";
    info.weekHeading = " ";
    info.hebrewLine = kHebrewLineDefault;
}

std::pair<int, int> RainRequestDate(CalendarState& st) {
    TekufaRecord tishri;
    {
        // The tekufot are computed on st, and keep restores the state when it leaves scope; only
        // the copy of record 1, the Tishri tekufa, survives.
        StateKeeper keep(st);
        YearTekufot(st);
        tishri = st.tekufaRecords[1];
    }
    int day = tishri.civilDay, month = tishri.civilMonth, year = tishri.civilYear;
    const auto advance = [&](int days) {
        day += days;
        while (day > CivilMonthLength(year, month)) {
            day -= CivilMonthLength(year, month);
            if (++month > 12) {
                month = 1;
                ++year;
            }
        }
    };
    // Adds 29 days, or 30 when the tekufa hour is 18 or later, then adds 30 more, giving 59 or 60
    // days after the tekufa date. For example, 7 October at 10 h gives 5 November and then 5
    // December.
    advance(29 + (tishri.hours >= 18 ? 1 : 0));
    advance(30);
    return {month, day};
}

RainRequest RainRequestDay(const CalendarState& st) {
    CalendarState y = st;
    const std::int32_t year = st.hebrewYear;
    // Converting 1 Tichri sets the copy up for the state's Hebrew year, which RainRequestDate
    // reads.
    HebrewToCivil(y, year, kTichri, 1);
    if (st.diasporaMode) {
        const auto [month, day] = RainRequestDate(y);
        // The civil date is placed in year - 3761, the civil year in which that Hebrew year began;
        // for example, Hebrew 5785 gives 2024.
        CivilToHebrew(y, year - 3761, month, day);
    } else {
        HebrewToCivil(y, year, kHechvan, 7);
    }
    // Read from the last conversion, so the Diaspora and Israel branches fill the same fields.
    return {y.hebrewDay, y.hebrewMonth, y.civilDay, y.civilMonth, y.weekday};
}

namespace {

// The texts of BuildDayInformation, with the engine's state moved freely;
// returns the reading period of the coming Chabbat.
int FillDayInformation(CalendarState& st, DayInformationTexts& info) {
    ClearDayInformation(info);
    HebrewLine hebrew(info.hebrewLine);
    // The displayed date is saved first because every later conversion moves st.
    const std::int32_t Y0 = st.hebrewYear;
    const int d0 = st.hebrewDay, m0 = st.hebrewMonth, W0 = st.weekday;

    // The displayed day.
    HebrewToCivil(st, Y0, m0, d0);
    const FeastDay feast0 = LookUpFeastDay(st);
    const int civilDay0 = st.civilDay, civilMonth0 = st.civilMonth, civilYear0 = st.civilYear;
    // The weekday text comes first: it belongs to the first day tidied.
    if (W0 == 1) hebrew.Add("weekday", "bwf uwbc");
    if (W0 == 6 || W0 == 7) hebrew.Add("weekday", "\\wlc tbc");
    TidiedDay t = Classify(st, hebrew);

    // The note of the day: its note, name and second reading, the month of a
    // Roch-Hodech; the special Chabbat or Tikoun Hatal as secondary note.
    std::string dayNote = t.note + " " + t.name + "  " + t.secondReading;
    // On Roch-Hodech the month name is placed between the note and the entry name.
    if (feast0.Is(kRoshHodech)) dayNote = t.note + " " + MonthNameForRochHodech(st) + t.name + " " + t.secondReading;
    std::string secondary;
    // Every matching prefix assigns the same text, so the order of the prefixes does not matter.
    for (const char* p : {"Ch", "Za", "Pa", "Ha", "Ti"})
        if (StartsWith(t.specialNote, p)) secondary = t.specialNote;

    // The first day of the prayer for rain, when it is the displayed day.
    const RainRequest rain = RainRequestDay(st);
    info.rainRequestDay = rain.hebrewDay;
    info.rainRequestMonth = rain.hebrewMonth;
    const int rainDay = rain.hebrewDay, rainMonth = rain.hebrewMonth;
    // Only the civil day and month are compared, because the request day was computed for the
    // displayed date's Hebrew year.
    if (rain.civilDay == civilDay0 && rain.civilMonth == civilMonth0) {
        if (W0 == 7) {
            secondary += "(Barekh 'Aleinou en théorie)";
        } else {
            int pd = civilDay0, pm = civilMonth0, py = civilYear0;
            PreviousCivilDate(pd, pm, py);
            // The prayer starts on the evening before, so the civil day before is shown; weekday 1
            // takes weekday 7 as its eve.
            secondary += "Barekh Aleinou aujourd'hui (dès " + ThreeLetters(W0 == 1 ? 7 : W0 - 1) + " " +
                         std::to_string(pd) + " soir)";
        }
    }
    // The prayer for rain beginning this evening, or since the end of the
    // Chabbat before: whole dates compared (the request day may be the first
    // of a month).
    {
        CalendarState next = st;
        HebrewToCivil(next, Y0, m0, d0);
        NextHebrewDay(next);
        if (next.hebrewDay == rainDay && next.hebrewMonth == rainMonth)
            dayNote = rain.weekday == 7 ? "Barekh 'Aleinou dès la sortie du Chabbat" : "Barekh 'Aleinou ce soir à 'Arvit";
        CalendarState previous = st;
        // The first conversion sets the copy at the displayed date before it moves to the civil
        // day before.
        CivilToHebrew(previous, civilYear0, civilMonth0, civilDay0);
        int pd = civilDay0, pm = civilMonth0, py = civilYear0;
        PreviousCivilDate(pd, pm, py);
        CivilToHebrew(previous, py, pm, pd);
        // Tested last, so this note wins over the evening note when the request day was yesterday
        // and was a Saturday.
        if (previous.hebrewDay == rainDay && previous.hebrewMonth == rainMonth && rain.weekday == 7)
            dayNote = "Barekh 'Aleinou depuis la sortie du Chab.";
    }
    // The day of the Omer as secondary note.
    if (StartsWith(t.specialNote, "Omer")) {
        // The two characters from position 6 are the count that follows "Omer "; a count of "1"
        // gets the form "1 er".
        const std::string count = Utf8Copy(t.specialNote, 6, 2);
        secondary = count == "1" ? "1 er jour du Omer" : count + "e jour du Omer";
    }
    // Roch-Hachana with the year, and the Israeli days, replace the note.
    if (st.entryIndex == 1) dayNote = t.name + std::to_string(Y0) + "  *** CHANA TOVA***";
    if (feast0.Is(kYomHazikaron)) dayNote = "Yom Hazikaron";
    if (feast0.Is(kYomHaatsmaout)) dayNote = "Yom Haatsmaout";
    if (feast0.Is(kStateFounded)) dayNote = "Création Etat Juif";
    // A day without notes shows the secondary note.
    if (dayNote == "   ") {
        dayNote = secondary;
        secondary.clear();
    }
    // The Hebrew line: a mark for each feast, fast or minor day.
    const std::string& name = t.name;
    const std::string& note = t.note;
    if (StartsWith(name, "Chav") || StartsWith(name, "Sou") || StartsWith(name, "Hocha") || StartsWith(name, "Chemi") ||
        StartsWith(name, "Simha"))
        hebrew.Add("gj", "jmc gj");
    if (StartsWith(note, "Roch Hod")) hebrew.Add("rochhodech", "]rwbm cdwj car");
    if (StartsWith(name, "Jeûne")) hebrew.Add("fast", "lq \\wx");
    if (StartsWith(name, "'Han")) hebrew.Add("hanouka", "jmc hkwnj");
    if (StartsWith(name, "Pourim")) hebrew.Add("pourim", "jmc \\yrwp");
    if (StartsWith(name, "Pessa'h")) hebrew.Add("pessah", "jmcw rck jsp");
    if (StartsWith(note, "Tou Bich")) hebrew.Add("toubichvat", "fbcb wf");
    if (StartsWith(note, "Lag")) hebrew.Add("lag", "rmwub gl");
    if (StartsWith(note, "Tou Beav")) hebrew.Add("toubeav", "bab wf");
    if (StartsWith(note, "Pourim Ka")) hebrew.Add("pourimkatan", "}fq \\yrwp");
    if (StartsWith(note, "Pessah Che")) hebrew.Add("pessahcheni", "ync jsp");
    if (feast0.Marked(kYomHazikaron)) hebrew.Add("hazikaron", "}wrkzh \\wy");
    if (feast0.Marked(kYomHaatsmaout)) hebrew.Add("haatsmaout", "twamxuh \\wy");
    if (feast0.Marked(kYomYerouchalaim)) hebrew.Add("yerouchalaim", "\\ylcwry \\wy");

    // The Friday before a displayed Saturday.
    if (W0 == 7) {
        int pd = civilDay0, pm = civilMonth0, py = civilYear0;
        PreviousCivilDate(pd, pm, py);
        info.fridayDay = pd;
        info.fridayMonth = pm;
        info.fridayYear = py;
    }

    // The rest of the week, up to the Chabbat: one note for each day that has one.
    CalendarState walk = st;
    HebrewToCivil(walk, Y0, m0, d0);
    int recorded = 0;
    while (walk.weekday != 7) {
        // When the displayed day is weekday 6, the first pass records it as the Friday; otherwise
        // the weekday-6 day met during the walk is recorded.
        if (walk.weekday == 6 || W0 == 6) {
            info.fridayDay = walk.civilDay;
            info.fridayMonth = walk.civilMonth;
        }
        const int previousDay = walk.civilDay, previousWeekday = walk.weekday;
        // The day moves forward before it is classified. So the displayed day is never written as
        // a week note, and the last pass classifies the Saturday, adding its marks but no note.
        NextHebrewDay(walk);
        const TidiedDay dt = Classify(walk, hebrew);
        const FeastDay feast = LookUpFeastDay(walk);
        info.saturdayDay = walk.civilDay;
        info.saturdayMonth = walk.civilMonth;
        const std::string special = StartsWith(dt.specialNote, "Omer") ? std::string() : dt.specialNote;
        std::string text = dt.note + " " + dt.name + dt.secondReading + " " + special;
        if (StartsWith(dt.note, "Roch Ho"))
            text = dt.note + " " + MonthNameForRochHodech(walk) + " " + dt.name + dt.secondReading;
        else if (StartsWith(dt.note, "Hol Hamoed"))
            text = dt.note + dt.secondReading + " " + special;
        if (feast.Is(kYomHazikaron)) text = "Yom Hazikaron" + dt.secondReading + " " + special;
        if (feast.Is(kYomHaatsmaout)) text = "Yom Haatsmaout" + dt.secondReading + " " + special;
        if (feast.Is(kStateFounded)) text = "Création Etat Juif";
        if (walk.hebrewDay == rainDay && walk.hebrewMonth == rainMonth)
            text += "Barekh 'Aleinou " + ThreeLetters(walk.weekday) + " " + std::to_string(walk.civilDay) + " (" +
                    ThreeLetters(previousWeekday) + " " + std::to_string(previousDay) + " soir)";
        if (walk.entryIndex == 1) text += " " + std::to_string(walk.hebrewYear);
        // Drops at most two leading blanks.
        for (int k = 0; k < 2 && !text.empty() && text[0] == ' '; ++k) text.erase(0, 1);
        // Records only weekdays 1 to 6 with some non-blank text, and no more than five, the size
        // of weekNotes.
        if (walk.weekday != 7 && !text.empty() && text.find_first_not_of(' ') != std::string::npos && recorded < 5) {
            std::string weekday(weekdayNames[walk.weekday]);
            // A weekday name whose sixth character is a blank is cut to its first six characters.
            if (weekday[5] == ' ') weekday = weekday.substr(0, 6);
            info.weekNotes[recorded++] = Cut(weekday + text + "  ", 45);
        }
    }
    if (recorded > 0) info.weekHeading = "Cette semaine       :";

    // The coming Chabbat: its date, reading and special Chabbat note.
    info.chabbatLine = "Chabbat prochain  : ";
    CalendarState sat = st;
    HebrewToCivil(sat, Y0, m0, d0);
    while (sat.weekday != 7) NextHebrewDay(sat);
    // The walk has already classified this Saturday; the once-only marks keep the Hebrew line from
    // getting a mark twice.
    const TidiedDay ct = Classify(sat, hebrew);
    std::string base = ct.note;
    if (StartsWith(ct.note, "Roch Ho")) base = ct.note + " " + MonthNameForRochHodech(sat);
    // Entry indexes above 48 get the "Paracha: " label.
    std::string reading = base + " " + (sat.entryIndex > 48 ? "Paracha: " : "") + ct.name + " " + ct.secondReading;
    std::string chabbatNote;
    for (const char* p : {"Ch", "Za", "Pa", "Ha"})
        if (StartsWith(ct.specialNote, p)) chabbatNote = ct.specialNote;
    if (sat.entryIndex == 1) reading += std::to_string(sat.hebrewYear) + "  *** CHANA TOVA***";
    if (sat.hebrewDay == rainDay && sat.hebrewMonth == rainMonth) reading += " Barekh 'Aleinou Motsaé Ch.";
    if (!reading.empty() && reading[0] == ' ') reading.erase(0, 1);
    if (!chabbatNote.empty() && chabbatNote[0] == ' ') chabbatNote.erase(0, 1);
    // When the displayed day is a Saturday, it is itself the coming Chabbat, so the heading
    // changes and the week heading is blanked.
    if (W0 == 7) {
        info.chabbatLine = "Aujourd'hui Chabbat: ";
        info.weekHeading = " ";
    }
    info.saturdayDay = sat.civilDay;
    info.saturdayMonth = sat.civilMonth;
    // The Chabbat line is cut to 100 characters and the other texts to 45, the widths listed in
    // DayInformationTexts.
    info.chabbatLine = Cut(info.chabbatLine + std::to_string(sat.civilDay) + "/" + std::to_string(sat.civilMonth), 100);
    info.readingLine = Cut(reading, 45);
    info.chabbatNote = Cut(chabbatNote, 45);
    info.dayNote = Cut(dayNote, 45);
    info.secondaryNote = Cut(secondary, 45);
    info.hebrewLine = Cut(info.hebrewLine, 45);

    return sat.readingPeriod;
}

}  // namespace

// The reading period is carried out of the guarded scope in a local and written after keep has
// restored st, so it is the only change left in the caller's state.
void BuildDayInformation(CalendarState& st, DayInformationTexts& info) {
    int period = 0;
    {
        StateKeeper keep(st);
        period = FillDayInformation(st, info);
    }
    // The displayed date as it was, with the reading period of its Chabbat.
    st.readingPeriod = period;
}

}  // namespace almavor
