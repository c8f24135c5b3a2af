/*
 * Builds the French feast-day texts for one day from the rows of its Hebrew date and the times
 * already computed for it, and decides which entry and exit times a table shows. FeastDayLabel
 * gathers the rows' names, kinds and label marks and turns them into flags. It then writes the
 * long label with the matching times, the entry row text, and a short label cut out of the long
 * one by deleting fixed fragments. EntryExitFilter reads the same rows and, on some days,
 * overwrites the entry texts of the shared DayTimes with the exit texts, so a label made after it
 * shows the exit as the entry.
 */
#include "entry_exit.h"

#include "feast_days.h"
#include "text_pad.h"

namespace almavor {
namespace {

// A prefix test on bytes: rfind from position 0 can only match at the start.
bool StartsWith(const std::string& s, std::string_view prefix) { return s.rfind(prefix, 0) == 0; }

// Character position (1-based) of a text, or 0.
std::int64_t Pos(const std::string& text, std::string_view what) {
    const auto at = text.find(what);
    // The byte offset becomes a count of UTF-8 characters, so the result is a position Utf8Delete
    // accepts; an 'é' before the match counts once, not twice.
    return at == std::string::npos ? 0 : static_cast<std::int64_t>(Utf8Length(std::string_view(text).substr(0, at))) + 1;
}

void DeleteAt(std::string& text, std::string_view what, std::int64_t count) {
    // Only the first occurrence is deleted, count characters from its start; a text without the
    // fragment stays unchanged because Pos gives 0.
    if (const auto p = Pos(text, what)) text = Utf8Delete(text, p, count);
}

std::string TimeText(const ClockTime& t, bool computed, const char* separator) {
    // On a day without times every time of the label reads "--.--", whatever the separator.
    if (!computed) return "--.--";
    return t.hoursText + separator + t.minutesText;
}

// The name of a day of 'Hanouka, and its form on the extra line: none on
// the eighth day after a 29-day Kislev, "6j" from the sixth day after a
// 30-day Kislev.
void HanoukaNames(FeastDayInfo& f, int hanoukaDay, int kislevDays) {
    // Day 7 after a 30-day Kislev: minorName is "j7 de 'Hanouka " and the extra line gets "7j de
    // 'Hanouka ". After a 29-day Kislev days 1 to 7 get the minorName form and day 8 adds nothing.
    const std::string n = std::to_string(hanoukaDay);
    f.minorName = "j" + n + " de 'Hanouka ";
    if (kislevDays != 29 && hanoukaDay >= 6) f.extraLine += n + "j de 'Hanouka ";
    else if (hanoukaDay < 8) f.extraLine += f.minorName;
}

// The name of the label that a row fills.
std::string& SlotName(FeastDayInfo& f, LabelSlot slot) {
    switch (slot) {
        case LabelSlot::Fast: return f.fastName;
        case LabelSlot::Second: return f.secondName;
        case LabelSlot::Feast: return f.feastName;
        case LabelSlot::Minor:
        // Minor and None both fall through to minorName; None rows never get here because
        // FeastDayLabel skips them.
        case LabelSlot::None: break;
    }
    return f.minorName;
}

}  // namespace

FeastDayInfo FeastDayLabel(const CalendarState& st, const DayTimes& times, bool computed) {
    FeastDayInfo f;
    const int m = st.hebrewMonth;
    const bool saturday = st.weekday == 7, friday = st.weekday == 6;
    const FeastDay day = LookUpFeastDay(st);
    std::uint32_t kinds = 0;
    std::uint8_t marks = 0;
    // Kinds and marks build up over every row that is not None, while a later row's label replaces
    // an earlier one in the same slot.
    for (const FeastDayRow* row : day) {
        if (row->slot == LabelSlot::None) continue;
        kinds |= row->kinds;
        marks |= row->labelMarks;
        // A row without a label stands for a day of 'Hanouka, whose name depends on the day number
        // and on Kislev's length.
        if (row->label == nullptr) {
            HanoukaNames(f, day.hanoukaDay, st.kislevDays);
            continue;
        }
        SlotName(f, row->slot) = row->label;
        if (row->labelMarks & kLabelExtraLine) f.extraLine += row->label;
        if (row->labelMarks & kLabelPostponed) f.extraLine += "reporté ";
    }
    f.eveFlag = (kinds & kFeastEveKinds) != 0;
    f.yomTovFlag = (kinds & kFeastEndKinds) != 0;
    f.fastFromDawn = (kinds & kFastFromDawn) != 0;
    // A fast from sunset and a fast from dawn both end at nightfall.
    f.fastToNightfall = (kinds & (kFastFromDawn | kFastFromSunset)) != 0;
    f.ninthAvEve = (kinds & kNinthAvEve) != 0;
    f.todayFlag = (marks & kLabelToday) != 0;
    const bool D = st.diasporaMode;
    if (friday) { f.shabbatName = "Veille de Chabbat "; f.fridayFlag = true; }
    // A Saturday is always shown as today, whatever the rows' marks.
    if (saturday) { f.shabbatName = "Chabbat "; f.todayFlag = f.saturdayFlag = true; }
    const bool noExitOnFriday = friday && (marks & kLabelNoExitOnFriday) != 0;

    // The label.
    const std::string entry = TimeText(times.shabbatEntry, computed, "h ");
    const std::string exit = TimeText(times[DayTimeKey::SOR], computed, "h ");
    const std::string dawn = TimeText(times[DayTimeKey::A], computed, "h ");
    const std::string sunset = TimeText(times[DayTimeKey::C], computed, "h ");
    const std::string nightfall = TimeText(times[DayTimeKey::TSE], computed, "h ");
    std::string& L = f.label;
    // Several names, such as the Shabbat and 'Hanouka ones, already end with a blank, so this loop
    // leaves double blanks; the short label collapses them later.
    L = f.todayFlag ? "Aujourd'hui " : "";
    for (const std::string* name : {&f.fastName, &f.secondName, &f.feastName, &f.minorName, &f.shabbatName})
        if (!name->empty()) L += *name + " ";
    const auto pessahAndEves = [&] {
        if (f.feastName == "Veille Pessa'h " || f.feastName == " Veille Pessa'h ") f.feastName = "Pessa'h";
    };
    // The names are already in L, so this rename and the ones after it change only the entry and
    // exit texts.
    if (f.secondName == "Hochaana Rabba" && (!f.shabbatName.empty() || !D)) f.feastName = "fêtes";
    pessahAndEves();
    if (f.eveFlag || f.yomTovFlag || f.fridayFlag || f.saturdayFlag || f.fastFromDawn || f.ninthAvEve ||
        !f.fastName.empty())
        L += " ==> ";
    // Strips a leading "Veille de " (ten characters), so "Veille de Chabbat " becomes "Chabbat "
    // in the entry text.
    const auto dropVeille = [&] {
        if (StartsWith(f.feastName, "Veille de ")) f.feastName = Utf8Delete(f.feastName, 1, 10);
        if (StartsWith(f.shabbatName, "Veille de ")) f.shabbatName = Utf8Delete(f.shabbatName, 1, 10);
        if (f.feastName == "Hol hamoed Pessa'h - Veille de YomTov ") f.feastName = "Pessa'h";
    };
    dropVeille();
    // Set after dropVeille, so it holds on Friday and on Saturday alike.
    const bool shabbat = !f.shabbatName.empty();
    if (!f.fastName.empty() && f.fastName != "Jeûne des 1er nés") {
        if (f.fastFromDawn) L += (shabbat ? " début jeûne: " : " début du jeûne: ") + dawn + " ";
        if (f.fastToNightfall) {
            if (!shabbat) L += " fin du jeûne: " + nightfall + " ";
            else if (day.Is(kFastFromSunset)) L += " fin jeûne :" + nightfall + "  ";
            else L += " fin jeûne: " + nightfall + " ";
        }
        if (f.ninthAvEve) L += shabbat ? " Ce soir début du jeûne du 9 Av : " + sunset + "  " : " début du jeûne: " + sunset + " ";
        if (day.Is(kFastFromSunset)) L += " (Ce jeûne débute la veille au coucher du soleil)";
    }
    // The firstborn fast shows only its span from dawn to nightfall, never the Shabbat phrasings
    // above.
    if (f.fastName == "Jeûne des 1er nés") {
        if (f.fastFromDawn) L += shabbat ? " J: " + dawn : " début du jeûne: " + dawn + " ";
        if (f.fastToNightfall) L += "à " + nightfall + " ";
    }
    const bool feast = !f.feastName.empty();
    // Three cases: Shabbat alone, a feast alone, or both, where each entry or exit is written
    // once, for one of them or for both together.
    if (shabbat && !feast) {
        if (friday) L += "Entrée de " + f.shabbatName + ": " + entry + " ";
        if (saturday) L += "Sortie de " + f.shabbatName + ": " + exit + " ";
    } else if (feast && !shabbat) {
        if (f.eveFlag) L += " Entrée de " + f.feastName + ": " + entry + " ";
        if (f.yomTovFlag) L += " Sortie de " + f.feastName + ": " + exit + " ";
    } else if (feast && shabbat) {
        if (friday && !f.eveFlag) L += "Entrée " + f.shabbatName + ": " + entry + " ";
        if (saturday && !f.yomTovFlag) L += "Sortie " + f.shabbatName + ": " + exit + " ";
        if (f.eveFlag && !friday) {
            // On a Saturday whose row carries this mark, the feast's entry is shown with the
            // Shabbat exit time.
            const bool exitTime = saturday && (marks & kLabelEntryAtExit) != 0;
            L += "Entrée " + f.feastName + ": " + (exitTime ? exit : entry) + " ";
        }
        if (f.yomTovFlag && !saturday) {
            if (!noExitOnFriday) L += "Sortie " + f.feastName + ": " + exit + " ";
        }
        if (friday && f.eveFlag) L += "Entrée " + f.shabbatName + "et " + f.feastName + ": " + entry + " ";
        if (saturday && f.yomTovFlag) L += "Sortie " + f.shabbatName + "et " + f.feastName + ": " + exit + " ";
    }
    if (!f.secondName.empty() && f.yomTovFlag && !noExitOnFriday)
        L += " Sortie de " + f.secondName + ": " + exit + " ";
    // Cut to 200 characters; the renames that follow come after the cut and only reach
    // entryRowText.
    L = Utf8Copy(L, 1, 200);

    if (f.feastName == "Chemini Atseret et S. Torah" && !shabbat) f.feastName = "fêtes";
    pessahAndEves();
    dropVeille();
    // The name is padded to 16 characters so the entry rows line up, and hours and minutes are
    // joined by '.'.
    if (f.eveFlag)
        f.entryRowText = "  Entrée de " + PadRight(f.shabbatName + f.feastName, 16) + ": " +
                         TimeText(times.shabbatEntry, computed, ".");

    // The short label.
    std::string s = L;
    // Each deletion removes a fixed number of characters from the fragment's first place, so these
    // counts depend on the exact layout the label was built with.
    DeleteAt(s, "Aujourd'hui Chab", 22);
    DeleteAt(s, "Veille de Chabbat", 17);
    DeleteAt(s, "Veille Pessa'h", 14);
    DeleteAt(s, "Veille Chavouot", 15);
    if (const auto p = s.find("==> "); p != std::string::npos) s.replace(p, 4, " - ");
    DeleteAt(s, "Aujourd'hui", 11);
    // Runs of blanks become a single blank.
    std::string collapsed;
    for (char c : s)
        if (!(c == ' ' && !collapsed.empty() && collapsed.back() == ' ')) collapsed += c;
    s = collapsed;
    if (!s.empty() && s[0] == ' ') s.erase(0, 1);
    // A short label that now opens with a dash loses it and the character after it.
    if (!s.empty() && s[0] == '-') s = Utf8Delete(s, 1, 2);
    if (const auto p = Pos(s, "des ")) {
        // The later range goes first, so p still marks "des " for the second deletion.
        s = Utf8Delete(s, p + 14, 9);
        s = Utf8Delete(s, p, 4);
    }
    if (const auto p = s.find('('); p != std::string::npos) s.erase(p);
    if (const auto q = Pos(s, "V."); q != 0) {
        const auto r = Pos(s, "-");
        // Removes from "V." through the first '-' and one character after it; when that dash lies
        // two or more characters before "V." the count is not positive and nothing is removed.
        if (r != 0 && r - q + 2 > 0) s = Utf8Delete(s, q, r - q + 2);
    }
    // The label never marked the 30 Tichri.
    if (day.Is(kRoshHodech) && m != kTichri) s = "Roch Hodeche" + (s.empty() ? std::string() : " - " + s);
    // Cut to 255 characters for the table cells.
    f.shortLabel = Utf8Copy(s, 1, 255);
    return f;
}

EntryExitResult EntryExitFilter(const CalendarState& st, int weekday, DayTimes& times, bool filterOn,
                                bool communityMode) {
    EntryExitResult r;
    // With the filter off or in community mode every time is shown and times is left untouched.
    if (!filterOn || communityMode) return r;
    const FeastDay day = LookUpFeastDay(st);
    const bool friday = weekday == 6, saturday = weekday == 7;
    // Everything is hidden first; each rule below turns a time on, except the Friday rule, which
    // hides the exit.
    r.showEntry = r.showExit = r.showExitCopy = false;
    if (friday) r.showEntry = true;
    if (saturday) r.showExit = true;
    // The evening of the first day of Roch-Hachana is the entry of the second.
    if (day.Is(kFeastEveKinds | kRoshHashanaFirstDay)) r.showEntry = true;
    const auto entryFromExit = [&] {
        // Only the three texts are copied; every other field of the entry keeps its value.
        ClockTime& entry = times.shabbatEntry;
        const ClockTime& exit = times[DayTimeKey::SOR];
        entry.hoursText = exit.hoursText;
        entry.minutesText = exit.minutesText;
        entry.secondsText = exit.secondsText;
    };
    if (day.Is(kRoshHashanaFirstDay)) {
        // The note is made before entryFromExit overwrites the entry texts, so it keeps the entry
        // computed for this day; it is cut to 60 characters.
        r.roshHashanaEntryNote = Utf8Copy("Hier E.RH " + times.shabbatEntry.hoursText + "." +
                                              times.shabbatEntry.minutesText + " ",
                                          1, 60);
        if (!friday) entryFromExit();
    }
    if (day.Is(kFirstOfTwoDays)) {
        r.showEntry = r.showExit = true;
        if (!friday) entryFromExit();
    }
    if (day.Is(kRoshHashanaFirstDay | kFeastEndKinds)) r.showExit = true;
    // Coming after the rules above, this hides the exit on every Friday, whatever the feast.
    if (friday) r.showExit = false;
    if (saturday) entryFromExit();
    r.showExitCopy = r.showExit;
    return r;
}

}  // namespace almavor
