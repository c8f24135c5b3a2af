#include "entry_exit.h"

#include "text_pad.h"

namespace almavor {
namespace {

bool StartsWith(const std::string& s, std::string_view prefix) { return s.rfind(prefix, 0) == 0; }

// Character position (1-based) of a text, or 0.
std::int64_t Pos(const std::string& text, std::string_view what) {
    const auto at = text.find(what);
    return at == std::string::npos ? 0 : static_cast<std::int64_t>(Utf8Length(std::string_view(text).substr(0, at))) + 1;
}

void DeleteAt(std::string& text, std::string_view what, std::int64_t count) {
    if (const auto p = Pos(text, what)) text = Utf8Delete(text, p, count);
}

std::string TimeText(const ClockTime& t, bool computed, const char* separator) {
    if (!computed) return "--.--";
    return t.hoursText + separator + t.minutesText;
}

}  // namespace

FeastDayInfo FeastDayLabel(const CalendarState& st, const DayTimes& times, bool computed) {
    FeastDayInfo f;
    const int m = st.hebrewMonth, d = st.hebrewDay, w = st.weekday;
    const bool D = st.diasporaMode, saturday = w == 7, friday = w == 6;
    const int adar = st.monthsInYear == 13 ? kAdarII : kAdarI;
    const auto extra = [&](const std::string& name) { f.extraLine += name; };

    switch (m) {
        case kEloul:
            if (d == 29) { f.feastName = "Veille de Roch-Hachana "; f.eveFlag = true; }
            break;
        case kTichri:
            if (d == 1) { f.feastName = "j1 Roch-Hachana "; f.todayFlag = true; }
            if (d == 2) { f.feastName = "j2 Roch-Hachana "; f.todayFlag = f.yomTovFlag = true; }
            if (d == 3 && !saturday) { f.fastName = "Jeûne de Guedalia "; f.todayFlag = f.fastFromDawn = f.fastToNightfall = true; }
            if (d == 4 && w == 1) { f.fastName = "Jeûne Guedalia (reporté) "; f.todayFlag = f.fastFromDawn = f.fastToNightfall = true; }
            if (d == 9) { f.feastName = "Veille de Kippour "; f.eveFlag = true; }
            if (d == 10) { f.feastName = "Kippour "; f.todayFlag = f.yomTovFlag = true; }
            if (d == 14) { f.feastName = "Veille de YomTov Soukot "; f.eveFlag = true; }
            if (d == 15) {
                f.feastName = D ? "YomTov Soukot " : "YomTov Soukot";
                f.todayFlag = true;
                f.yomTovFlag = !D;
            }
            if (d == 16) {
                if (D) { f.feastName = "YomTov Soukot "; f.todayFlag = f.yomTovFlag = true; }
                else { f.minorName = "Hol hamoed Soukot "; f.todayFlag = true; }
            }
            if (d == 17) { f.minorName = "Hol hamoed Soukot "; f.todayFlag = true; }
            if (d >= 18 && d <= 20) f.minorName = "Hol hamoed Soukot ";
            if (d == 21) {
                f.secondName = "Hochaana Rabba";
                f.feastName = D ? "Veille de Chemini Atseret " : " Veille de Chemini Atseret et S. Torah ";
                f.eveFlag = true;
                f.todayFlag = D;
            }
            if (d == 22) {
                f.feastName = D ? "Chemini Atseret " : "Chemini Atseret et S. Torah";
                f.todayFlag = true;
                f.yomTovFlag = !D;
            }
            if (d == 23 && D) { f.secondName = "SimhaTorah "; f.todayFlag = f.yomTovFlag = true; }
            break;
        case kKislev:
            if (d >= 25 && d <= 29) {
                f.minorName = "j" + std::to_string(d - 24) + " de 'Hanouka ";
                extra(f.minorName);
            }
            if (d == 30) {
                f.minorName = "j6 de 'Hanouka ";
                extra("6j de 'Hanouka ");
            }
            break;
        case kTevet:
            if (st.kislevDays == 29) {
                if (d == 1 || d == 2) {
                    f.minorName = "j" + std::to_string(d + 5) + " de 'Hanouka ";
                    extra(f.minorName);
                }
                if (d == 3) f.minorName = "j8 de 'Hanouka ";
            } else if (d == 1 || d == 2) {
                f.minorName = "j" + std::to_string(d + 6) + " de 'Hanouka ";
                extra(std::to_string(d + 6) + "j de 'Hanouka ");
            }
            if (d == 10) { f.fastName = "Jeûne du 10 Tevet "; extra(f.fastName); f.fastFromDawn = f.fastToNightfall = true; }
            break;
        case kChevat:
            if (d == 15) { f.minorName = "Tou Bichevat "; extra(f.minorName); f.todayFlag = true; }
            break;
        case kNissan:
            if (d == 12 && w == 5) { f.fastName = "Jeûne des 1er nés (avancé) "; extra(f.fastName); f.fastFromDawn = f.fastToNightfall = true; }
            if (d == 14 && !saturday) { f.fastName = "Jeûne des 1er nés"; extra(f.fastName); f.fastFromDawn = f.fastToNightfall = true; }
            if (d == 14) { f.feastName = " Veille Pessa'h "; extra(f.feastName); f.eveFlag = true; }
            if (d == 15) { f.feastName = "YomTov Pessa'h "; extra(f.feastName); f.todayFlag = true; f.yomTovFlag = !D; }
            if (d == 16) {
                if (D) { f.feastName = "YomTov Pessa'h "; extra(f.feastName); f.todayFlag = f.yomTovFlag = true; }
                else { f.minorName = "Hol hamoed Pessa'h "; extra(f.minorName); }
            }
            if (d >= 17 && d <= 19) { f.minorName = "Hol hamoed Pessa'h "; extra(f.minorName); }
            if (d == 20) { f.feastName = "Hol hamoed Pessa'h - Veille de YomTov "; extra(f.feastName); f.eveFlag = true; }
            if (d == 21) { f.feastName = "YomTov Pessa'h "; extra(f.feastName); f.yomTovFlag = !D; }
            if (d == 22 && D) { f.feastName = "YomTov Pessa'h "; extra(f.feastName); f.yomTovFlag = true; }
            break;
        case kIyar:
            if (d == 14) { f.minorName = "Pessa'h chéni "; extra(f.minorName); f.todayFlag = true; }
            if (d == 18) { f.minorName = "Lag Ba'omer "; extra(f.minorName); f.todayFlag = true; }
            break;
        case kSivan:
            if (d == 5) { f.feastName = "Veille de Chavouot "; extra(f.feastName); f.eveFlag = true; }
            if (d == 6) { f.feastName = "Chavouot "; extra(f.feastName); f.todayFlag = true; f.yomTovFlag = !D; }
            if (d == 7 && D) { f.feastName = "Chavouot "; extra(f.feastName); f.todayFlag = f.yomTovFlag = true; }
            break;
        case kTamouz:
            if (d == 17 && !saturday) { f.fastName = "Jeûne du 17 Tamouz "; extra(f.fastName); f.fastFromDawn = f.fastToNightfall = true; }
            if (d == 18 && w == 1) {
                f.fastName = "Jeûne du 17 Tamouz (reporté)";
                extra(f.fastName);
                extra("reporté ");
                f.fastFromDawn = f.fastToNightfall = true;
            }
            break;
        case kAv:
            if (d == 8 && !friday) {
                f.fastName = "Veille du jeûne du 9 Av ";
                extra(f.fastName);
                f.ninthAvEve = true;
                if (!saturday) f.todayFlag = false;
            }
            if (d == 9 && saturday) { f.fastName = "Veille du jeûne du 9 Av "; extra(f.fastName); f.ninthAvEve = true; f.todayFlag = false; }
            if (d == 9 && !saturday) { f.fastName = "Jeûne du 9 Av "; extra(f.fastName); f.todayFlag = f.fastToNightfall = true; }
            if (d == 10 && w == 1) {
                f.fastName = "Jeûne du 9 Av (reporté)";
                extra(f.fastName);
                extra("reporté ");
                f.todayFlag = f.fastToNightfall = true;
            }
            break;
        default:
            break;
    }
    if (m == adar) {
        if (d == 13 && !saturday) { f.fastName = "Jeûne d'Esther "; extra(f.fastName); f.fastFromDawn = f.fastToNightfall = true; }
        if (d == 11 && w == 5) { f.fastName = "Jeûne d'Esther (avancé) "; extra(f.fastName); f.fastFromDawn = f.fastToNightfall = true; }
        if (d == 14) { f.minorName = "Pourim "; extra(f.minorName); f.todayFlag = true; }
    }
    if (friday) { f.shabbatName = "Veille de Chabbat "; f.fridayFlag = true; }
    if (saturday) { f.shabbatName = "Chabbat "; f.todayFlag = f.saturdayFlag = true; }

    // The label.
    const std::string entry = TimeText(times.shabbatEntry, computed, "h ");
    const std::string exit = TimeText(times[DayTimeKey::SOR], computed, "h ");
    const std::string dawn = TimeText(times[DayTimeKey::A], computed, "h ");
    const std::string sunset = TimeText(times[DayTimeKey::C], computed, "h ");
    const std::string nightfall = TimeText(times[DayTimeKey::TSE], computed, "h ");
    std::string& L = f.label;
    L = f.todayFlag ? "Aujourd'hui " : "";
    for (const std::string* name : {&f.fastName, &f.secondName, &f.feastName, &f.minorName, &f.shabbatName})
        if (!name->empty()) L += *name + " ";
    const auto pessahAndEves = [&] {
        if (f.feastName == "Veille Pessa'h " || f.feastName == " Veille Pessa'h ") f.feastName = "Pessa'h";
    };
    if (f.secondName == "Hochaana Rabba" && (!f.shabbatName.empty() || !D)) f.feastName = "fêtes";
    pessahAndEves();
    if (f.eveFlag || f.yomTovFlag || f.fridayFlag || f.saturdayFlag || f.fastFromDawn || f.ninthAvEve ||
        !f.fastName.empty())
        L += " ==> ";
    const auto dropVeille = [&] {
        if (StartsWith(f.feastName, "Veille de ")) f.feastName = Utf8Delete(f.feastName, 1, 10);
        if (StartsWith(f.shabbatName, "Veille de ")) f.shabbatName = Utf8Delete(f.shabbatName, 1, 10);
        if (f.feastName == "Hol hamoed Pessa'h - Veille de YomTov ") f.feastName = "Pessa'h";
    };
    dropVeille();
    const bool shabbat = !f.shabbatName.empty();
    if (!f.fastName.empty() && f.fastName != "Jeûne des 1er nés") {
        if (f.fastFromDawn) L += (shabbat ? " début jeûne: " : " début du jeûne: ") + dawn + " ";
        if (f.fastToNightfall) {
            if (!shabbat) L += " fin du jeûne: " + nightfall + " ";
            else if (m == kAv) L += " fin jeûne :" + nightfall + "  ";
            else L += " fin jeûne: " + nightfall + " ";
        }
        if (f.ninthAvEve) L += shabbat ? " Ce soir début du jeûne du 9 Av : " + sunset + "  " : " début du jeûne: " + sunset + " ";
        if ((d == 9 && !saturday) || (m == kAv && d == 10 && w == 1)) L += " (Ce jeûne débute la veille au coucher du soleil)";
    }
    if (f.fastName == "Jeûne des 1er nés") {
        if (f.fastFromDawn) L += shabbat ? " J: " + dawn : " début du jeûne: " + dawn + " ";
        if (f.fastToNightfall) L += "à " + nightfall + " ";
    }
    const bool feast = !f.feastName.empty();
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
            const bool exitTime = saturday && ((m == kNissan && d == 14) || (m == kSivan && d == 5));
            L += "Entrée " + f.feastName + ": " + (exitTime ? exit : entry) + " ";
        }
        if (f.yomTovFlag && !saturday) {
            // A feast day that runs into Shabbat has no exit of its own.
            const bool none = friday && ((m == kTichri && (d == 2 || d == 16)) || (m == kNissan && d == 16) ||
                                         (!D && ((m == kNissan && d == 21) || (m == kSivan && d == 6))));
            if (!none) L += "Sortie " + f.feastName + ": " + exit + " ";
        }
        if (friday && f.eveFlag) L += "Entrée " + f.shabbatName + "et " + f.feastName + ": " + entry + " ";
        if (saturday && f.yomTovFlag) L += "Sortie " + f.shabbatName + "et " + f.feastName + ": " + exit + " ";
    }
    if (!f.secondName.empty() && f.yomTovFlag && !(friday && m == kTichri && d == 23))
        L += " Sortie de " + f.secondName + ": " + exit + " ";
    L = Utf8Copy(L, 1, 200);

    if (f.feastName == "Chemini Atseret et S. Torah" && !shabbat) f.feastName = "fêtes";
    pessahAndEves();
    dropVeille();
    if (f.eveFlag)
        f.entryRowText = "  Entrée de " + PadRight(f.shabbatName + f.feastName, 16) + ": " +
                         TimeText(times.shabbatEntry, computed, ".");

    // The short label.
    std::string s = L;
    DeleteAt(s, "Aujourd'hui Chab", 22);
    DeleteAt(s, "Veille de Chabbat", 17);
    DeleteAt(s, "Veille Pessa'h", 14);
    DeleteAt(s, "Veille Chavouot", 15);
    if (const auto p = s.find("==> "); p != std::string::npos) s.replace(p, 4, " - ");
    DeleteAt(s, "Aujourd'hui", 11);
    std::string collapsed;
    for (char c : s)
        if (!(c == ' ' && !collapsed.empty() && collapsed.back() == ' ')) collapsed += c;
    s = collapsed;
    if (!s.empty() && s[0] == ' ') s.erase(0, 1);
    if (!s.empty() && s[0] == '-') s = Utf8Delete(s, 1, 2);
    if (const auto p = Pos(s, "des ")) {
        s = Utf8Delete(s, p + 14, 9);
        s = Utf8Delete(s, p, 4);
    }
    if (const auto p = s.find('('); p != std::string::npos) s.erase(p);
    if (const auto q = Pos(s, "V."); q != 0) {
        const auto r = Pos(s, "-");
        if (r != 0 && r - q + 2 > 0) s = Utf8Delete(s, q, r - q + 2);
    }
    if (m != kTichri && (d == 1 || d == 30)) s = "Roch Hodeche" + (s.empty() ? std::string() : " - " + s);
    f.shortLabel = Utf8Copy(s, 1, 255);
    return f;
}

EntryExitResult EntryExitFilter(const CalendarState& st, int weekday, DayTimes& times, bool filterOn,
                                bool communityMode) {
    EntryExitResult r;
    if (!filterOn || communityMode) return r;
    const int m = st.hebrewMonth, d = st.hebrewDay;
    const bool D = st.diasporaMode, friday = weekday == 6, saturday = weekday == 7;
    r.showEntry = r.showExit = r.showExitCopy = false;
    if (friday) r.showEntry = true;
    if (saturday) r.showExit = true;
    const auto is = [&](int month, int day) { return m == month && d == day; };
    if (is(kEloul, 29) || is(kTichri, 1) || is(kTichri, 9) || is(kTichri, 14) || is(kTichri, 21) ||
        is(kNissan, 14) || is(kNissan, 20) || is(kSivan, 5))
        r.showEntry = true;
    const auto entryFromExit = [&] {
        ClockTime& entry = times.shabbatEntry;
        const ClockTime& exit = times[DayTimeKey::SOR];
        entry.hoursText = exit.hoursText;
        entry.minutesText = exit.minutesText;
        entry.secondsText = exit.secondsText;
    };
    if (is(kTichri, 1)) {
        r.roshHashanaEntryNote = Utf8Copy("Hier E.RH " + times.shabbatEntry.hoursText + "." +
                                              times.shabbatEntry.minutesText + " ",
                                          1, 60);
        if (!friday) entryFromExit();
    }
    if (D && (is(kTichri, 15) || is(kTichri, 22) || is(kNissan, 15) || is(kNissan, 21) || is(kSivan, 6))) {
        r.showEntry = r.showExit = true;
        if (!friday) entryFromExit();
    }
    if (is(kTichri, 1) || is(kTichri, 2) || is(kTichri, 10) || is(kTichri, 15) || is(kTichri, 22) ||
        is(kNissan, 15) || is(kNissan, 21) || is(kSivan, 6))
        r.showExit = true;
    if (D && (is(kTichri, 16) || is(kTichri, 23) || is(kNissan, 16) || is(kNissan, 22) || is(kSivan, 7)))
        r.showExit = true;
    if (friday) r.showExit = false;
    if (saturday) entryFromExit();
    r.showExitCopy = r.showExit;
    return r;
}

}  // namespace almavor
