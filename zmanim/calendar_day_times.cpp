/*
 * Builds one day of a year calendar from the times engine: CalendarDayTimes runs ComputeDayTimes
 * for the date in the CalendarState, copies the engine's clock slots into fourteen
 * text-and-minutes cells, and writes fast texts into the builder's day line. It then reads the
 * feast flags of the day to pick the entry cell, to put the eve's entry into the line on the first
 * day of Roch-Hachana, and to build the short and long entry and exit notes. Every ComputeDayTimes
 * call overwrites ctx.times, so the day itself is computed again after the eve's computation and
 * before its times are read. The state's civil date and weekday are written back before returning.
 */
#include "calendar_day_times.h"

#include <algorithm>

#include "civil_calendar.h"
#include "day_times.h"
#include "entry_exit.h"
#include "feast_days.h"
#include "hebrew_calendar.h"
#include "opinions.h"
#include "text_pad.h"

namespace almavor {
namespace {

std::string Dot(const ClockTime& t) { return t.hoursText + "." + t.minutesText; }

// Clamps the -1 of an unreadable time to 0, so the arithmetic of PlagPlus15 stays in whole
// minutes.
int Minutes(const ClockTime& t) { return std::max(0, ClockMinutes(t)); }

CalendarTime Cell(const ClockTime& t) { return {Dot(t), ClockMinutes(t)}; }

// A digit text of at most four digits, or -1.
int Digits(const std::string& text) {
    // Leading blanks are skipped, so " 7" gives 7; an empty or all-blank text, more than four
    // characters after the blanks, or any non-digit gives -1.
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos || text.size() - first > 4) return -1;
    int value = 0;
    for (std::size_t i = first; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

std::string DotMinutes(int minutes) {
    // The hours are not padded: 1270 minutes gives "21.10", 545 gives "9.05".
    const int h = minutes / 60, m = minutes % 60;
    return std::to_string(h) + "." + (m < 10 ? "0" : "") + std::to_string(m);
}

// Replaces the 16 characters from `position` (1-based) by the text, when the
// character before it is a blank.
void Place(std::string& line, std::int64_t blankAt, const std::string& text) {
    // A line shorter than blankAt, or one whose character there is not a blank, is left unchanged.
    if (static_cast<std::int64_t>(Utf8Length(line)) < blankAt || Utf8Copy(line, blankAt, 1) != " ") return;
    line = Utf8Insert(Utf8Delete(line, blankAt + 1, 16), text, blankAt + 1);
}

ZmanimResult Compute(ZmanimContext& ctx, const CalendarState& st, const CalendarDayRequest& r) {
    // The engine's result is dropped; the callers read the times from ctx.times.
    return ComputeDayTimes(ctx, st.weekday, st.civilDay, st.civilMonth, true, r.summerHours, r.opinion, r.place.gmtText,
                           r.place.longitudeText, r.place.latitudeText, st.civilYear);
}

// Plag plus at most 15 minutes up to the entry: "20.55/21.10".
std::string PlagPlus15(const DayTimes& t) {
    const int plag = Minutes(t[DayTimeKey::P]);
    // The added minutes run from 0 to 15: plag 20.55 (1255) and entry 21.20 (1280) give min(15,
    // 25) = 15, so "20.55/21.10"; an entry before plag gives "20.55/20.55".
    const int m = std::min(15, std::max(0, Minutes(t.shabbatEntry) - plag));
    return Dot(t[DayTimeKey::P]) + "/" + DotMinutes(plag + m);
}

}  // namespace

int ClockMinutes(const ClockTime& time) {
    const int hours = Digits(time.hoursText), minutes = Digits(time.minutesText);
    // Minutes above 59 or an unreadable text make the whole time -1, which a CalendarTime reads as
    // "not one clock time".
    if (hours < 0 || minutes < 0 || minutes > 59) return -1;
    return hours * 60 + minutes;
}

const EntryExitNote* CandleLighting(const CalendarDayResult& day) {
    // The first note that lights candles wins; nullptr when the day has none.
    for (const EntryExitNote& note : day.notes)
        if (note.candles) return &note;
    return nullptr;
}

const std::array<const char*, 14> kCalendarTimeTitles{
    "1.   Aube",    "2.   Début",   "3.   L.sol",   "4.   Chéma 1", "5.   Chéma 2",        "6.   Téphi.1", "7.   Téphi.2",
    "8.   Mi-jour", "9.   Min.Gué", "10.   Plag",   "11.   Ent Ch", "12.   C.sol", "13.   Etoiles 7,08°", "14.   Sort Ch"};

std::string CalendarTimesHeader() {
    std::string header;
    // Each title is preceded by a tab, and two tabs close the header.
    for (const char* t : kCalendarTimeTitles) header += std::string("\t") + t;
    return header + "\t\t";
}

CalendarDayResult CalendarDayTimes(CalendarState& st, ZmanimContext& ctx, const CalendarDayRequest& r) {
    CalendarDayResult out;
    const std::string exitPrefix = r.indent ? std::string(10, ' ') : ">>> ";
    const std::string entryPrefix = r.indent ? std::string(10, ' ') : "";
    const int savedDay = st.civilDay, savedMonth = st.civilMonth;
    const std::int32_t savedYear = st.civilYear;
    const int savedWeekday = st.weekday;
    std::string line = r.dayLine;
    DayTimes& t = ctx.times;

    Compute(ctx, st, r);
    std::size_t column = 0;
    for (DayTimeKey k : {DayTimeKey::A, DayTimeKey::T, DayTimeKey::L, DayTimeKey::CH1, DayTimeKey::CH2, DayTimeKey::TA1,
                         DayTimeKey::TA2, DayTimeKey::H, DayTimeKey::MG})
        out.times[column++] = Cell(t[k]);
    // In community mode with Or Méïr as the main opinion, the plag column shows P2, the plag of a
    // day of 72 fixed minutes each side, instead of P.
    out.times[column++] = Cell(ctx.options.communityMode && r.mainOpinion == kOpinionOrMeir ? t[DayTimeKey::P2] : t[DayTimeKey::P]);

    // Fasts.
    const FeastDay day = LookUpFeastDay(st);
    const int w = st.weekday;
    const bool friday = w == 6, saturday = w == 7;
    // rfind with position 0 is a prefix test: any name starting with "Jeûne" except this one 9 Av
    // name runs from dawn to nightfall.
    if (r.feastName.rfind("Jeûne", 0) == 0 && r.feastName != "Jeûne du 9 Av--") {
        Compute(ctx, st, r);
        const std::string fast = "D:" + Dot(t[DayTimeKey::A]) + "  F:" + Dot(t[DayTimeKey::TSE]);
        // Both columns are tried; each writes only where its own character is a blank, so the text
        // may land once, twice or not at all.
        Place(line, 55, fast);
        Place(line, 58, fast);
        out.fastNote = entryPrefix + "D: " + Dot(t[DayTimeKey::A]) + entryPrefix + "  F: " + Dot(t[DayTimeKey::TSE]);
        out.fastStart = Cell(t[DayTimeKey::A]);
        out.fastEnd = Cell(t[DayTimeKey::TSE]);
    }
    if (day.Is(kNinthAvEve)) {
        const std::string text = "Déb jeûne: " + Dot(t[DayTimeKey::C]);
        Place(line, 55, text);
        Place(line, 58, text);
        out.fastNote = entryPrefix + text;
        out.fastStart = Cell(t[DayTimeKey::C]);
    }
    // Any name containing "9 Av", the excluded fast name included, ends the fast at nightfall.
    if (r.feastName.find("9 Av") != std::string::npos) {
        const std::string text = "Fin jeûne: " + Dot(t[DayTimeKey::TSE]);
        Place(line, 55, text);
        Place(line, 58, text);
        out.fastNote = entryPrefix + text;
        out.fastEnd = Cell(t[DayTimeKey::TSE]);
    }

    // Day flags.
    const bool rhEve = day.Is(kRoshHashanaEve), rhDay1 = day.Is(kRoshHashanaFirstDay);
    const bool rhDay2 = day.Is(kRoshHashanaSecondDay);
    const bool kippourEve = day.Is(kKippourEve), kippour = day.Is(kKippour);
    const bool yomTovEve = day.Is(kYomTovEve), firstOfTwo = day.Is(kFirstOfTwoDays);
    const bool yomTovEnd = day.Is(kLastYomTovDay);
    // kRoshHashanaFirstDay is in this mask, so the eve's computation below is always followed by
    // the recomputation for the day itself.
    const bool anyFlag = day.Is(kFeastEveKinds | kRoshHashanaFirstDay | kFirstOfTwoDays | kFeastEndKinds);

    // First day of Roch-Hachana: the entry of the evening before goes into the line.
    if (rhDay1) {
        std::vector<std::int64_t> markers;
        for (const char* marker : {"-- --", "** --"}) {
            std::string_view mk = marker;
            // Without "-- --" in the line, "ih --" is looked for in its place.
            if (mk == "-- --" && line.find(mk) == std::string::npos) mk = "ih --";
            if (const auto at = line.find(mk); at != std::string::npos) {
                // p is the 1-based character position of the marker; the 16 characters from its
                // fourth character on are removed and that position is kept for the eve's text.
                const auto p = static_cast<std::int64_t>(Utf8Length(std::string_view(line).substr(0, at))) + 1;
                line = Utf8Delete(line, p + 3, 16);
                markers.push_back(p + 3);
            }
        }
        CalendarState eve = st;
        // Sunday (1) wraps to Saturday (7).
        eve.weekday = w == 1 ? 7 : w - 1;
        eve.civilDay = st.civilDay - 1;
        // On day 1 the eve is the last day of the month before, and of the year before in January.
        if (eve.civilDay < 1) {
            eve.civilMonth = st.civilMonth == 1 ? 12 : st.civilMonth - 1;
            if (st.civilMonth == 1) eve.civilYear = st.civilYear - 1;
            eve.civilDay = CivilMonthLength(eve.civilYear, eve.civilMonth);
        }
        Compute(ctx, eve, r);
        std::string text;
        if (r.entryChoice == std::string(kEntryPlagPlus15) && saturday) {
            // For a data-file calendar only the last two characters are kept, the minutes of plag
            // plus 15: "20.55/21.10" gives "10".
            text = r.spreadsheetKind ? Utf8Copy(PlagPlus15(t), Utf8Length(PlagPlus15(t)) - 1, 2)
                                     : "Hier " + PlagPlus15(t);
        } else if (r.spreadsheetKind) {
            // Sixteen blanks take the width of the 16 characters removed from the line.
            text = std::string(16, ' ');
        } else {
            text = Utf8Copy("Hier E.RH " + Dot(t.shabbatEntry) + " ", 1, 30);
        }
        out.roshHashanaNote = Utf8Copy(entryPrefix + text + "    ", 1, 90);
        // The second marker's position was measured on the line after the first removal; the texts
        // are inserted from the last found back to the first.
        for (auto it = markers.rbegin(); it != markers.rend(); ++it) line = Utf8Insert(line, text, *it);
    }
    // The eve's computation left ctx.times on the previous day; the entry and exit read below must
    // be those of this day.
    if (friday || saturday || anyFlag) Compute(ctx, st, r);

    // Entry text.
    CalendarTime entry = Cell(t.shabbatEntry);
    if ((friday || yomTovEve) && !kippourEve && !rhDay2) {
        // The summer choices apply only from January to September and only when summer hours are
        // in force that day.
        const bool summerMonths = r.summerHours > 0 && st.civilMonth >= 1 && st.civilMonth <= 9;
        const int entryHour = std::atoi(t.shabbatEntry.hoursText.c_str());
        const int entryMinutes = std::atoi(t.shabbatEntry.minutesText.c_str());
        const std::string& c = r.entryChoice;
        const std::string plagToEntry = Dot(t[DayTimeKey::P]) + "/" + Dot(t.shabbatEntry);
        if (c == kEntryPlagPlus15 && summerMonths) {
            // Two times in one cell have no single minute value, hence -1.
            entry = {friday ? PlagPlus15(t) : plagToEntry, -1};
        } else if (c == kEntrySummerPlag && summerMonths) {
            entry = {plagToEntry, -1};
        } else if (c == kEntryYearPlag) {
            entry = {plagToEntry, -1};
        } else if (c == kEntryLimit20) {
            // Only the hour is tested: any entry from 20.00 on is shown as "20.00".
            if (entryHour > 19) entry = {"20.00", 20 * 60};
        } else if (c == kEntryLimit2015 || c == kEntryLimit2030 || c == kEntryLimit2040) {
            const int limit = c == kEntryLimit2015 ? 15 : c == kEntryLimit2030 ? 30 : 40;
            // With 20h30 as the limit, an entry of 20.35 gives "20.30" (1230 minutes), while 20.30
            // itself is kept.
            if (entryHour > 20 || (entryHour == 20 && entryMinutes > limit))
                entry = {"20." + std::to_string(limit), 20 * 60 + limit};
        }
    }
    entry.text = Utf8Copy(entry.text, 1, 30);
    out.entryCell = entry.text;

    // Columns 11 to 14.
    if (!r.mobileKind) {
        const EntryExitResult filter = EntryExitFilter(st, w, t, r.filterOn, ctx.options.communityMode);
        // Outside the phone calendars the filter decides whether the Shabbat entry is shown; the
        // entry choices above only reach the phone column.
        out.times[column++] = filter.showEntry ? Cell(t.shabbatEntry) : CalendarTime{" --.--", -1};
    } else {
        out.times[column++] = entry;
    }
    out.times[column++] = Cell(t[DayTimeKey::C]);
    out.times[column++] = Cell(t[DayTimeKey::TSE]);
    out.times[column++] = Cell(t[DayTimeKey::SOR]);
    for (const CalendarTime& cell : out.times) out.timeColumns += cell.text + "\t";

    // Notes.
    const CalendarTime exit = Cell(t[DayTimeKey::SOR]);
    const CalendarTime shemaNight = Cell(t[DayTimeKey::TSECHEMA]);
    const bool weekday = !friday && !saturday;
    enum Lights { NoCandles, Candles };
    const auto note = [&](const char* code, const char* label, const CalendarTime& time, bool isEntry, Lights lights,
                          bool longAlone = false, bool shemaTime = false) {
        EntryExitNote n;
        n.code = code;
        n.label = label;
        n.time = time;
        // Under Rav Rottenberg's opinion a second night taken at the evening Shema time shows the
        // exit in the long note.
        n.longTime = shemaTime && IsRottenbergOpinion(r.opinion) ? exit : time;
        n.entry = isEntry;
        n.candles = lights == Candles;
        // The short note collects the codes and times of every note, separated by blanks, in the
        // order the notes are added.
        out.shortNote += (out.shortNote.empty() ? "" : " ") + n.code + n.time.text;
        // A longAlone note replaces whatever the long note held before it.
        if (longAlone) out.longNote = entryPrefix + n.label + n.longTime.text;
        else out.longNote = entryPrefix + out.longNote + (isEntry ? entryPrefix : exitPrefix) + n.label + n.longTime.text;
        out.notes.push_back(std::move(n));
    };
    // Candles: at the entry on a Friday or a feast eve; after the exit when a
    // feast begins at the end of Chabbat; at nightfall on a second feast night.
    if (friday && !anyFlag) note("E.CH:", "Allumage Nérot:", entry, true, Candles);
    if (saturday && !anyFlag) note("S.CH:", "Sortie Chab:", exit, false, NoCandles);
    if (weekday && yomTovEve) note("E.YT:", "Entrée Yom Tov:", entry, true, Candles);
    if (weekday && rhEve) note("E.RH:", "Entrée R.Hachana:", entry, true, Candles);
    if (weekday && kippourEve) note("E.KI:", "Entrée Kippour:", entry, true, Candles);
    if (weekday && yomTovEnd) note("S.YT:", "Sortie Yom Tov:", exit, false, NoCandles);
    if (weekday && rhDay2) note("S.RH:", "Sortie R.Hachana:", exit, false, NoCandles);
    if (weekday && kippour) note("S.KI:", "Sortie Kippour:", exit, false, NoCandles);
    if (friday && rhEve) note("E.CH RH:", "Entrée Chab. R.Hachana:", entry, true, Candles);
    if (saturday && rhDay1) note("S.CH E.2e RH:", "Sortie Chab. Entrée 2e R.Hach.:", exit, false, Candles);
    // The second night of Roch-Hachana begins at the evening Shema time, not at the Shabbat entry.
    if (!saturday && rhDay1) note("E.2e RH:", "Entrée 2e R.Hachana:", shemaNight, true, Candles, false, true);
    if (friday && rhDay2) note("E.CH:", "Entrée Chab:", entry, true, Candles, true);
    if (friday && kippourEve) note("E.CH KI:", "Entrée Chab. Kippour:", entry, true, Candles);
    if (saturday && kippour) note("S.CH KI:", "Sortie Chab. Kippour:", exit, false, NoCandles);
    if (friday && (yomTovEve || firstOfTwo)) note("E.CH YT:", "Entrée Chab. Yom Tov:", entry, true, Candles);
    if (friday && yomTovEnd) note("E.CH:", "Entrée Chab:", entry, true, Candles);
    if (saturday && (yomTovEve || firstOfTwo)) note("S.CH E.YT:", "Sortie Chab. Entrée Yom Tov:", exit, false, Candles);
    if (weekday && firstOfTwo) note("E.YT:", "Entrée Yom Tov:", shemaNight, true, Candles, false, true);
    if (saturday && yomTovEnd) note("S.CH YT:", "Sortie chab. Yom Tov :", exit, false, NoCandles);
    // Both notes are cut to their widths in characters, 30 and 90, after all notes have been
    // added.
    out.shortNote = Utf8Copy(out.shortNote, 1, 30);
    out.longNote = Utf8Copy(out.longNote, 1, 90);

    out.notedLine = out.shortNote.empty() ? line : line + " " + out.shortNote;
    out.recordTail = "\t" + Utf8Copy(out.notedLine, 89, 1'000'000);
    // The civil date and weekday are written back as they were at entry, so the caller's state
    // keeps the day it asked for.
    st.civilDay = savedDay;
    st.civilMonth = static_cast<std::uint16_t>(savedMonth);
    st.civilYear = savedYear;
    st.weekday = savedWeekday;
    return out;
}

}  // namespace almavor
