#include "calendar_day_times.h"

#include <algorithm>

#include "civil_calendar.h"
#include "day_times.h"
#include "entry_exit.h"
#include "hebrew_calendar.h"
#include "text_pad.h"

namespace almavor {
namespace {

std::string Dot(const ClockTime& t) { return t.hoursText + "." + t.minutesText; }

int Minutes(const ClockTime& t) { return std::atoi(t.hoursText.c_str()) * 60 + std::atoi(t.minutesText.c_str()); }

std::string DotMinutes(int minutes) {
    const int h = minutes / 60, m = minutes % 60;
    return std::to_string(h) + "." + (m < 10 ? "0" : "") + std::to_string(m);
}

// Replaces the 16 characters from `position` (1-based) by the text, when the
// character before it is a blank.
void Place(std::string& line, std::int64_t blankAt, const std::string& text) {
    if (static_cast<std::int64_t>(Utf8Length(line)) < blankAt || Utf8Copy(line, blankAt, 1) != " ") return;
    line = Utf8Insert(Utf8Delete(line, blankAt + 1, 16), text, blankAt + 1);
}

ZmanimResult Compute(ZmanimContext& ctx, const CalendarState& st, const CalendarDayRequest& r) {
    return ComputeDayTimes(ctx, st.weekday, st.civilDay, st.civilMonth, true, r.summerHours, r.opinion, r.gmtText,
                           r.longitudeText, r.latitudeText, st.civilYear);
}

// Plag plus at most 15 minutes up to the entry: "20.55/21.10".
std::string PlagPlus15(const DayTimes& t) {
    const int plag = Minutes(t[DayTimeKey::P]);
    const int m = std::min(15, std::max(0, Minutes(t.shabbatEntry) - plag));
    return Dot(t[DayTimeKey::P]) + "/" + DotMinutes(plag + m);
}

}  // namespace

std::string CalendarTimesHeader() {
    static const char* const kTitles[] = {"1.   Aube",    "2.   Début",   "3.   L.sol",   "4.   Chéma 1", "5.   Chéma 2",
                                          "6.   Téphi.1", "7.   Téphi.2", "8.   Mi-jour", "9.   Min.Gué", "10.   Plag",
                                          "11.   Ent Ch", "12.   C.sol",  "13.   Etoiles 7,08°", "14.   Sort Ch"};
    std::string header;
    for (const char* t : kTitles) header += std::string("\t") + t;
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
    for (DayTimeKey k : {DayTimeKey::A, DayTimeKey::T, DayTimeKey::L, DayTimeKey::CH1, DayTimeKey::CH2, DayTimeKey::TA1,
                         DayTimeKey::TA2, DayTimeKey::H, DayTimeKey::MG})
        out.timeColumns += Dot(t[k]) + "\t";
    out.timeColumns += Dot(ctx.options.communityMode && r.mainOpinion == "Or Méïr" ? t[DayTimeKey::P2] : t[DayTimeKey::P]) + "\t";

    // Fasts.
    const int m = st.hebrewMonth, d = st.hebrewDay, w = st.weekday;
    const bool D = st.diasporaMode, friday = w == 6, saturday = w == 7;
    if (r.feastName.rfind("Jeûne", 0) == 0 && r.feastName != "Jeûne du 9 Av--") {
        Compute(ctx, st, r);
        const std::string fast = "D:" + Dot(t[DayTimeKey::A]) + "  F:" + Dot(t[DayTimeKey::TSE]);
        Place(line, 55, fast);
        Place(line, 58, fast);
        out.fastNote = entryPrefix + "D: " + Dot(t[DayTimeKey::A]) + entryPrefix + "  F: " + Dot(t[DayTimeKey::TSE]);
    }
    if (m == kAv && ((d == 8 && !friday) || (d == 9 && saturday))) {
        const std::string text = "Déb jeûne: " + Dot(t[DayTimeKey::C]);
        Place(line, 55, text);
        Place(line, 58, text);
        out.fastNote = entryPrefix + text;
    }
    if (r.feastName.find("9 Av") != std::string::npos) {
        const std::string text = "Fin jeûne: " + Dot(t[DayTimeKey::TSE]);
        Place(line, 55, text);
        Place(line, 58, text);
        out.fastNote = entryPrefix + text;
    }

    // Day flags.
    const auto is = [&](int month, int day) { return m == month && d == day; };
    const bool rhEve = is(kEloul, 29), rhDay1 = is(kTichri, 1), rhDay2 = is(kTichri, 2);
    const bool kippourEve = is(kTichri, 9), kippour = is(kTichri, 10);
    const bool yomTovEve = is(kTichri, 14) || is(kTichri, 21) || is(kNissan, 14) || is(kNissan, 20) || is(kSivan, 5);
    const bool firstOfTwo = D && (is(kTichri, 15) || is(kTichri, 22) || is(kNissan, 15) || is(kNissan, 21) || is(kSivan, 6));
    const bool yomTovEnd = D ? (is(kTichri, 16) || is(kTichri, 23) || is(kNissan, 16) || is(kNissan, 22) || is(kSivan, 7))
                             : (is(kTichri, 15) || is(kTichri, 22) || is(kNissan, 15) || is(kNissan, 21) || is(kSivan, 6));
    const bool anyFlag = rhEve || rhDay1 || rhDay2 || kippourEve || kippour || yomTovEve || firstOfTwo || yomTovEnd;

    // First day of Roch-Hachana: the entry of the evening before goes into the line.
    if (rhDay1) {
        std::vector<std::int64_t> markers;
        for (const char* marker : {"-- --", "** --"}) {
            std::string_view mk = marker;
            if (mk == "-- --" && line.find(mk) == std::string::npos) mk = "ih --";
            if (const auto at = line.find(mk); at != std::string::npos) {
                const auto p = static_cast<std::int64_t>(Utf8Length(std::string_view(line).substr(0, at))) + 1;
                line = Utf8Delete(line, p + 3, 16);
                markers.push_back(p + 3);
            }
        }
        CalendarState eve = st;
        eve.weekday = w == 1 ? 7 : w - 1;
        eve.civilDay = st.civilDay - 1;
        if (eve.civilDay < 1) {
            eve.civilMonth = st.civilMonth == 1 ? 12 : st.civilMonth - 1;
            if (st.civilMonth == 1) eve.civilYear = st.civilYear - 1;
            eve.civilDay = CivilMonthLength(eve.civilYear, eve.civilMonth);
        }
        Compute(ctx, eve, r);
        std::string text;
        if (r.entryChoice == std::string(kEntryPlagPlus15) && saturday) {
            text = r.spreadsheetKind ? Utf8Copy(PlagPlus15(t), Utf8Length(PlagPlus15(t)) - 1, 2)
                                     : "Hier " + PlagPlus15(t);
        } else if (r.spreadsheetKind) {
            text = std::string(16, ' ');
        } else {
            text = Utf8Copy("Hier E.RH " + Dot(t.shabbatEntry) + " ", 1, 30);
        }
        out.roshHashanaNote = Utf8Copy(entryPrefix + text + "    ", 1, 90);
        for (auto it = markers.rbegin(); it != markers.rend(); ++it) line = Utf8Insert(line, text, *it);
    }
    if (friday || saturday || anyFlag) Compute(ctx, st, r);

    // Entry text.
    std::string entry = Dot(t.shabbatEntry);
    if ((friday || yomTovEve) && !kippourEve && !rhDay2) {
        const bool summerMonths = r.summerHours > 0 && st.civilMonth >= 1 && st.civilMonth <= 9;
        const int entryHour = std::atoi(t.shabbatEntry.hoursText.c_str());
        const int entryMinutes = std::atoi(t.shabbatEntry.minutesText.c_str());
        const std::string& c = r.entryChoice;
        if (c == kEntryPlagPlus15 && summerMonths) {
            entry = friday ? PlagPlus15(t) : Dot(t[DayTimeKey::P]) + "/" + Dot(t.shabbatEntry);
        } else if (c == kEntrySummerPlag && summerMonths) {
            entry = Dot(t[DayTimeKey::P]) + "/" + Dot(t.shabbatEntry);
        } else if (c == kEntryYearPlag) {
            entry = Dot(t[DayTimeKey::P]) + "/" + Dot(t.shabbatEntry);
        } else if (c == kEntryLimit20) {
            if (entryHour > 19) entry = "20.00";
        } else if (c == kEntryLimit2015 || c == kEntryLimit2030 || c == kEntryLimit2040) {
            const int limit = c == kEntryLimit2015 ? 15 : c == kEntryLimit2030 ? 30 : 40;
            if (entryHour > 20 || (entryHour == 20 && entryMinutes > limit))
                entry = "20." + std::to_string(limit);
        }
    }
    entry = Utf8Copy(entry, 1, 30);
    out.entryCell = entry;

    // Columns 11 to 14.
    if (!r.mobileKind) {
        const EntryExitResult filter = EntryExitFilter(st, w, t, r.filterOn, ctx.options.communityMode);
        out.timeColumns += (filter.showEntry ? Dot(t.shabbatEntry) : std::string(" --.--")) + "\t";
    } else {
        out.timeColumns += entry + "\t";
    }
    out.timeColumns += Dot(t[DayTimeKey::C]) + "\t" + Dot(t[DayTimeKey::TSE]) + "\t" + Dot(t[DayTimeKey::SOR]) + "\t";

    // Notes.
    const std::string exit = Dot(t[DayTimeKey::SOR]);
    const std::string shemaNight = Dot(t[DayTimeKey::TSECHEMA]);
    const bool weekday = !friday && !saturday;
    const bool otherThanSaturday = rhEve || rhDay1 || rhDay2 || kippourEve || kippour || yomTovEve || firstOfTwo || yomTovEnd;
    const auto note = [&](const char* code, const char* label, const std::string& time, bool isEntry, bool longAlone = false,
                          bool shemaTime = false) {
        out.shortNote += (out.shortNote.empty() ? "" : " ") + std::string(code) + time;
        const std::string longTime = shemaTime && r.opinion == "Rav Rottenberg" ? exit : time;
        if (longAlone) out.longNote = entryPrefix + label + longTime;
        else out.longNote = entryPrefix + out.longNote + (isEntry ? entryPrefix : exitPrefix) + label + longTime;
    };
    if (friday && !anyFlag) note("E.CH:", "Allumage Nérot:", entry, true);
    if (saturday && !otherThanSaturday) note("S.CH:", "Sortie Chab:", exit, false);
    if (weekday && yomTovEve) note("E.YT:", "Entrée Yom Tov:", entry, true);
    if (weekday && rhEve) note("E.RH:", "Entrée R.Hachana:", entry, true);
    if (weekday && kippourEve) note("E.KI:", "Entrée Kippour:", entry, true);
    if (weekday && yomTovEnd) note("S.YT:", "Sortie Yom Tov:", exit, false);
    if (weekday && rhDay2) note("S.RH:", "Sortie R.Hachana:", exit, false);
    if (weekday && kippour) note("S.KI:", "Sortie Kippour:", exit, false);
    if (friday && rhEve) note("E.CH RH:", "Entrée Chab. R.Hachana:", entry, true);
    if (saturday && rhDay1) note("S.CH E.2e RH:", "Sortie Chab. Entrée 2e R.Hach.:", exit, false);
    if (!saturday && rhDay1) note("E.2e RH:", "Entrée 2e R.Hachana:", shemaNight, true, false, true);
    if (friday && rhDay2) note("E.CH:", "Entrée Chab:", entry, true, true);
    if (friday && kippourEve) note("E.CH KI:", "Entrée Chab. Kippour:", entry, true);
    if (saturday && kippour) note("S.CH KI:", "Sortie Chab. Kippour:", exit, false);
    if (friday && (yomTovEve || firstOfTwo)) note("E.CH YT:", "Entrée Chab. Yom Tov:", entry, true);
    if (friday && yomTovEnd) note("E.CH:", "Entrée Chab:", entry, true);
    if (saturday && (yomTovEve || firstOfTwo)) note("S.CH E.YT:", "Sortie Chab. Entrée Yom Tov:", exit, false);
    if (weekday && firstOfTwo) note("E.YT:", "Entrée Yom Tov:", shemaNight, true, false, true);
    if (saturday && yomTovEnd) note("S.CH YT:", "Sortie chab. Yom Tov :", exit, false);
    out.shortNote = Utf8Copy(out.shortNote, 1, 30);
    out.longNote = Utf8Copy(out.longNote, 1, 90);

    out.notedLine = out.shortNote.empty() ? line : line + " " + out.shortNote;
    out.recordTail = "\t" + Utf8Copy(out.notedLine, 89, 1'000'000);
    st.civilDay = savedDay;
    st.civilMonth = static_cast<std::uint16_t>(savedMonth);
    st.civilYear = savedYear;
    st.weekday = savedWeekday;
    return out;
}

}  // namespace almavor
