/*
 * Fills the state's day and Saturday-reading fields. ClassifyDay resets the day's texts to
 * defaults and then applies every matching feast-day row. ReadingYear turns the year's Rosh
 * Hashana weekday, the combined length of Hechvan and Kislev, the leap flag and the Diaspora flag
 * into joined pair slots and period offsets. ReadingOfWeek calls ReadingYear, counts the Saturday
 * in weeks from Tichri 23 and maps that count to a reading name. ReadingOfWeek keeps an entryIndex
 * that is already set, so ClassifyDay has to run on the same date first.
 */
#include "readings.h"

#include "feast_days.h"
#include "feast_names.h"
#include "hebrew_calendar.h"
#include "text_pad.h"

namespace almavor {
namespace {

const std::string kTwelveStars(12, '*');

// rfind starting at position 0 can only match there, so this is a prefix test.
bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Slot positions of the seven joinable pairs.
enum Pair { kVayakhel, kTazria, kAharei, kBehar, kHoukat, kMatot, kNitsavim };
// Name index of the first reading of each pair, in Pair order; a joined pair stores it in
// pairSlots.
constexpr int kPairFirst[7] = {72, 77, 79, 82, 89, 92, 101};

void Join(CalendarState& st, Pair p) { st.pairSlots[p] = kPairFirst[p]; }
void Separate(CalendarState& st, Pair p) { st.pairSlots[p] = kSeparateReading; }

// The special note gets the day padded to two places; the Omer line gets the bare number.
void Omer(CalendarState& st, int day) {
    st.specialNote = "Omer " + PadIntLeft(day, 2);
    st.omerLine = "Omer " + std::to_string(day);
}

}  // namespace

// Index 0 means the free text copied from a row (or the default) rather than a table entry.
std::string DayNoteText(const CalendarState& st) {
    return st.noteIndex == 0 ? st.noteText0 : std::string(kDayNoteNames[st.noteIndex]);
}

std::string EntryNameText(const CalendarState& st) {
    return st.entryIndex == 0 ? st.nameText0 : std::string(kFeastNames[st.entryIndex]);
}

void ClassifyDay(CalendarState& st) {
    const FeastDay day = LookUpFeastDay(st);
    // Defaults are a row of stars on a Saturday and a row of dashes on other days; the rows below
    // may replace them.
    st.nameText0 = st.noteText0 = st.weekday == 7 ? kTwelveStars : std::string(12, '-');
    st.secondReading = std::string(9, '-');
    st.specialNote = std::string(8, ' ');
    st.specialShabbatNote.clear();
    st.omerLine.clear();
    st.tikounHatalLine.clear();
    st.entryIndex = st.noteIndex = 0;
    // This is set before the rows are applied, so a row with its own note overrides Rosh Hodech.
    if (day.Is(kRoshHodech)) st.noteIndex = 1;
    // Rows apply in order, so a later non-empty field overrides an earlier one.
    for (const FeastDayRow* row : day) {
        if (row->entry != 0) st.entryIndex = row->entry;
        if (row->note != 0) st.noteIndex = row->note;
        if (row->noteText != nullptr) st.noteText0 = row->noteText;
        if (row->specialNote != nullptr) st.specialNote = row->specialNote;
    }
    if (day.Is(kHanouka)) st.secondReading = std::string(11, '-');
    if (day.Is(kTikounHatal)) st.tikounHatalLine = "Tikoun Hatal";
    if (day.omerDay != 0) Omer(st, day.omerDay);
}

void ReadingYear(CalendarState& st) {
    const bool leap = st.monthsInYear == 13, D = st.diasporaMode;
    // h is 58, 59 or 60, as Hechvan and Kislev are short, regular or full.
    const int c = st.roshHashanaWeekday, h = st.hechvanDays + st.kislevDays;
    // Every pair starts separate, with offsets indexed by reading period. A leap year joins only
    // the pairs listed for its type; a common year joins all seven and then separates some.
    st.pairSlots.fill(kSeparateReading);
    st.periodOffsets = {0, 0, 0, 1, 2, 2};
    if (leap) {
        if ((c == 2 && h == 60) || (c == 3 && h == 59)) {
            if (D) {
                // In the Diaspora only, periods 4 and 5 fall a further week behind.
                st.periodOffsets[4] = st.periodOffsets[5] = 3;
                Join(st, kMatot);
            }
        } else if ((c == 2 && h == 58) || (c == 7 && h == 60)) {
            if (D) {
                st.periodOffsets[5] = 3;
                Join(st, kHoukat);
            }
            Join(st, kMatot);
            Join(st, kNitsavim);
        } else if (c == 5 && h == 60) {
            Join(st, kNitsavim);
        } else if (c == 7 && h == 58) {
            Join(st, kMatot);
            Join(st, kNitsavim);
        }
        return;
    }
    // Example: in a common year with Rosh Hashana on weekday 5 and h 60, Tazria, Aharei, Behar and
    // Matot stay joined, while Vayakhel, Houkat and Nitsavim are separated.
    for (int p = kVayakhel; p <= kNitsavim; ++p) Join(st, static_cast<Pair>(p));
    if ((c == 2 && h == 60) || (c == 3 && h == 59)) {
        if (D) st.periodOffsets[5] = 3;
        else Separate(st, kHoukat);
    } else if ((c == 2 && h == 58) || (c == 7 && h == 60)) {
        Separate(st, kHoukat);
    } else if (c == 5 && h == 60) {
        Separate(st, kVayakhel);
        Separate(st, kHoukat);
        Separate(st, kNitsavim);
    } else if (c == 5 && h == 59) {
        Separate(st, kHoukat);
        Separate(st, kNitsavim);
        if (D) st.periodOffsets[4] = st.periodOffsets[5] = 3;
        else Separate(st, kBehar);
    } else if (c == 7 && h == 58) {
        Separate(st, kHoukat);
        Separate(st, kNitsavim);
    }
}

void ReadingOfWeek(CalendarState& st) {
    ReadingYear(st);
    const int m = st.hebrewMonth, d = st.hebrewDay;
    const bool D = st.diasporaMode, leap = st.monthsInYear == 13;
    int before = 0;
    for (int k = kTichri; k < m; ++k) before += st.hebrewMonthDays[k];
    // Days since the start of Tichri, minus 23, in weeks, plus 52. Because division truncates
    // toward zero, Tichri 17 through 29 give 52 and Tichri 30 gives 53.
    const int w = (before + d - 23) / 7 + 52;  // truncating division

    // Later tests win, so the highest period whose start is past holds. Before day 23 of month 1
    // (day 24 in the Diaspora), the period is left as the state had it.
    if (m > 1 || (m == 1 && d > (D ? 23 : 22))) st.readingPeriod = 3;
    if (m > 8 || (m == 8 && d > (D ? 22 : 21))) st.readingPeriod = 4;
    if (m > 10 || (m == 10 && d > 6)) st.readingPeriod = 5;
    const int offset = st.periodOffsets[st.readingPeriod];

    // Saturdays early in Tichri with no feast entry get the fixed name index 50 or 49 instead of
    // the week count.
    if (st.entryIndex == 0 && m == kTichri) {
        if (d == 3 || d == 8 || d == 12 || d == 13) st.entryIndex = 50;
        if (d == 5 || d == 6) st.entryIndex = 49;
    }
    if (st.entryIndex == 0) {
        st.entryIndex = w - offset;
        st.secondReading = kTwelveStars;
    }
    // Each pair slot below the index pushes it one name further, since a joined pair spends two
    // names on one Saturday. Slots are visited in order, so one shift can bring the next slot into
    // range.
    for (int slot : st.pairSlots)
        if (slot < st.entryIndex) ++st.entryIndex;
    bool joined = false;
    // Landing on a pair's first slot means a joined week; the second reading is then the next
    // name, when the table has one.
    for (int slot : st.pairSlots) joined = joined || slot == st.entryIndex;
    st.secondReading = joined && st.entryIndex + 1 < kFeastNameCount ? std::string(kFeastNames[st.entryIndex + 1])
                                                                      : kTwelveStars;

    // The special Saturdays around Purim are reckoned from Adar II in a leap year.
    const int adar = leap ? kAdarII : kAdarI;
    if (m == kTichri && d > 2 && d < 9) st.specialNote = "Chouva ";
    if (m == adar && d > 7 && d < 14) st.specialNote = "Zakhor ";
    if (m == adar && d > 17 && d < 24) st.specialNote = "Para ";
    if ((!leap && ((m == kChevat && d > 24) || (m == kAdarI && d == 1))) ||
        (leap && ((m == kAdarI && d > 24) || (m == kAdarII && d == 1))))
        st.specialNote = "Chekalim ";
    if ((!leap && m == kAdarI && d > 24) || (leap && m == kAdarII && d > 24) || (m == kNissan && d == 1))
        st.specialNote = "Hahodech ";
    if (m == kNissan && d > 7 && d < 15) st.specialNote = "Hagadol ";

    // Indexes below 40 get eight stars. On Hanouka, the second reading instead shows the unshifted
    // weekly name w - offset, when that is a valid index.
    if (st.entryIndex < 40) {
        st.secondReading = std::string(8, '*');
        if (st.entryIndex == kHanoukaIndex) {
            const int regular = w - offset;
            if (regular > 0 && regular < kFeastNameCount) st.secondReading = std::string(kFeastNames[regular]);
        }
    }
    for (char& ch : st.specialNote)
        if (ch == '*') ch = ' ';
    // Any note starting with one of these prefixes also produces the "Chabbat ..." line.
    for (const char* special : {"Che", "Cho", "Zak", "Par", "Hah", "Hag"})
        if (StartsWith(st.specialNote, special)) st.specialShabbatNote = "Chabbat " + st.specialNote;
}

}  // namespace almavor
