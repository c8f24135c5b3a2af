/*
 * Builds the home page's texts from a day's computed times, its feast data and the clock, and
 * turns each date-field edit into a new civil and Hebrew date pair. BuildTimesTable produces the
 * rows that FindNextMoment walks. It matches two rows by their trimmed labels, so a label change
 * in one breaks the other. The date-entry functions normalise the edited field, wrap it into the
 * next or previous month or year, and convert through CivilToHebrew or HebrewToCivil unless the
 * result is marked incorrect. IdleReturn and HourChanged hold the only state: the caller keeps
 * them between ticks.
 */
#include "panel_logic.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "civil_calendar.h"
#include "date_checks.h"
#include "engine_tables.h"
#include "hebrew_calendar.h"
#include "text_pad.h"

namespace almavor {
namespace {

// Hours and minutes texts joined as the table writes them, e.g. "7" and "47" give "7.47".
std::string Dot(const ClockTime& t) { return t.hoursText + "." + t.minutesText; }

// Text to decimal hours: "19" and "30" give 19.5. atoi reads non-numeric text as 0.
double ClockHours(const ClockTime& t) {
    return std::atoi(t.hoursText.c_str()) + std::atoi(t.minutesText.c_str()) / 60.0;
}

// A length of time "h.mm"; "--" when it has no meaning (a negative length).
std::string Duration(double hours) {
    if (hours < 0) return "--";
    // Rounding to whole minutes before splitting keeps 1.999 h from reading "1.60": it becomes 120
    // minutes, "2.00".
    const int minutes = static_cast<int>(std::lround(hours * 60));
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d.%02d", minutes / 60, minutes % 60);
    return buffer;
}

std::string Wait(double minutes) {
    // Whole minutes only, e.g. 65.9 gives "1h 05mn".
    const int m = static_cast<int>(std::floor(minutes));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%dh %02dmn", m / 60, m % 60);
    return buffer;
}

}  // namespace

std::string CollapseBlanks(const std::string& s) {
    // A blank is dropped only when the output already ends in one, so a single leading blank
    // stays.
    std::string out;
    for (char c : s)
        if (!(c == ' ' && !out.empty() && out.back() == ' ')) out += c;
    return out;
}

std::string MoonWord(int d) {
    // Days 29, 30 and 1 are invisible, 2 to 14 waxing, 16 to 28 waning, and only day 15 full.
    if (d == 29 || d == 30 || d == 1) return "Lune invisible";
    if (d < 15) return "Lune croissante";
    if (d > 15) return "Lune décroissante";
    return "Pleine lune";
}

std::string CivilDateText(const CalendarState& st) {
    // The day is zero-padded to two digits and padded to four columns, e.g. 4 gives "04  ". The
    // year goes through HistoricalYear.
    return std::string(weekdayNames[st.weekday]) + PadRight(ZeroPadLeft(std::to_string(st.civilDay), 2), 4) +
           std::string(civilMonthNames[st.civilMonth]) + " " + std::to_string(HistoricalYear(st.civilYear));
}

std::string HebrewDateText(const CalendarState& st) {
    // The state's month name is trimmed so that the padding of the name table does not reach the
    // line.
    return std::string(weekdayNames[st.weekday]) + PadRight(ZeroPadLeft(std::to_string(st.hebrewDay), 2), 4) +
           TrimBlanks(st.hebrewMonthNames[st.hebrewMonth]) + " " + std::to_string(st.hebrewYear);
}

std::string ChabbatLineWithTimes(const std::string& line, const ClockTime& entry, const ClockTime& exit, bool withTimes) {
    // The times already written are removed first (from the blank before
    // "Ent:", so that the date before them stays whole).
    std::string base = line;
    if (const auto p = base.find(" Ent: "); p != std::string::npos) base.erase(p);
    if (!withTimes) return base;
    return Utf8Copy(base + " Ent: " + Dot(entry) + "  Sor: " + Dot(exit), 1, 100);
}

SummerDecision DecideSummerTime(const SummerTimeDates& dates, bool tableFound, int day, int month, double userOffset) {
    SummerDecision d;
    // The table is unusable when it was not found or its start day holds the kNoSummerTable
    // marker. The offset the user typed is then kept as it is.
    if (!tableFound || dates.startDay == kNoSummerTable) {
        d.summerOffset = userOffset;
        d.hint = "Il n'existe pas de fichier réglementant les changements d'heure.\r"
                 "Le tableau ci-dessus tient compte de l'heure d'été\r"
                 "ou d'hiver que vous avez vous-même saisie en haut";
        return d;
    }
    d.fromTable = true;
    // With a table the date decides between the table's one summer hour and none.
    d.summerOffset = SummerHoursOn(dates, day, month, 1.0);
    d.hint = "Un fichier réglementant les changements d'heure existe.\r"
             "Il est pris en compte pour définir les jours de changement de date.";
    return d;
}

TimesTable BuildTimesTable(const CalendarState& st, const DayTimes& t, const FeastDayInfo& f, double gmt, double summer) {
    TimesTable table;
    const auto clock = [&](const ClockTime& c) { return ClockHours(c); };
    (void)gmt;
    (void)summer;
    // The label is trimmed for FindNextMoment's matching. The text pads the untrimmed label to 26
    // columns so the colons line up.
    const auto row = [&](const char* label, DayTimeKey key) {
        TimesRow r;
        r.label = TrimBlanks(label);
        r.text = "  " + PadRight(label, 26) + ": " + Dot(t[key]);
        r.clockHours = clock(t[key]);
        table.rows.push_back(r);
    };
    const int m = st.hebrewMonth, d = st.hebrewDay, w = st.weekday;
    row("Aube : Cha'har", DayTimeKey::A);
    row("Début des Téphilin /Chéma ", DayTimeKey::T);
    row("Lever du soleil : Nets", DayTimeKey::L);
    row("Fin 1er Zemane du Chéma", DayTimeKey::CH1);
    row("Fin 2e Zemane du Chéma", DayTimeKey::CH2);
    row("Fin 1er Zemane de Téphila", DayTimeKey::TA1);
    row("Fin 2e Zemane de Téphila", DayTimeKey::TA2);
    row("Mi-journée : 'Hatsot", DayTimeKey::H);
    row("Min'ha Guédola", DayTimeKey::MG);
    row("Min'ha Kétana", DayTimeKey::MK);
    row("Plag Hamin'ha", DayTimeKey::P);
    {
        // Without a matching case the row shows "--.--" and keeps clockHours at -1. FindNextMoment
        // then counts the second plag in its place.
        TimesRow entry;
        entry.entryRow = true;
        entry.text = "  " + PadRight("Entrée du Chabbat", 26) + ": --.--";
        // Weekday 6 takes the Chabbat entry time. Weekday 7 on 14 Nissan or 5 Sivan shows a Yom
        // Tov entry at the SOR time. Any other day uses the feast's own entry text, when it is an
        // eve and has one.
        if (w == 6) {
            entry.text = "  Entrée de " + PadRight("Chabbat ", 16) + ": " + Dot(t.shabbatEntry);
            entry.clockHours = clock(t.shabbatEntry);
        } else if (w == 7 && ((m == kNissan && d == 14) || (m == kSivan && d == 5))) {
            entry.text = "  Entrée de " + PadRight("Yom Tov ", 16) + ": " + Dot(t[DayTimeKey::SOR]);
            entry.clockHours = clock(t[DayTimeKey::SOR]);
        } else if (f.eveFlag && !f.entryRowText.empty()) {
            entry.text = f.entryRowText;
            entry.clockHours = clock(t.shabbatEntry);
        }
        // The label is the text before the first colon, e.g. "Entrée de Chabbat". Text without a
        // colon is taken whole.
        entry.label = TrimBlanks(entry.text.substr(0, entry.text.find(':')));
        table.rows.push_back(entry);
    }
    row("2e Plag Hamin'ha", DayTimeKey::P2);
    row("Coucher du soleil : Chekia", DayTimeKey::C);
    row("Sortie des étoiles moy.", DayTimeKey::TSE);
    {
        TimesRow exit;
        exit.exitRow = true;
        exit.text = "  " + PadRight("Sortie du Chabbat", 26) + ": --.--";
        // Weekday 6 on these dates is tested before the feast flags, so it shows no time even when
        // a Yom Tov flag is set.
        const bool yomTovFriday = w == 6 && ((m == kNissan && d == 16) ||
                                             (m == kTichri && (d == 2 || d == 16 || d == 23)));
        if (w == 7) {
            exit.text = "  Sortie de Chabbat         : " + Dot(t[DayTimeKey::SOR]);
            exit.clockHours = clock(t[DayTimeKey::SOR]);
        } else if (yomTovFriday) {
            exit.text = "  Sortie de " + PadRight("Yom Tov ", 16) + ": --.--";
        } else if (f.yomTovFlag && !f.feastName.empty()) {
            exit.text = "  Sortie de " + PadRight(f.feastName, 16) + ": " + Dot(t[DayTimeKey::SOR]);
            exit.clockHours = clock(t[DayTimeKey::SOR]);
        } else if (f.yomTovFlag && !f.secondName.empty()) {
            exit.text = "  Sortie de " + PadRight(f.secondName, 16) + ": " + Dot(t[DayTimeKey::SOR]);
            exit.clockHours = clock(t[DayTimeKey::SOR]);
        } else if (f.fastToNightfall && !f.fastName.empty() && !f.ninthAvEve) {
            exit.text = "  Sortie de " + PadRight(TrimBlanks(f.fastName), 16) + ": " + Dot(t[DayTimeKey::TSE]);
            exit.clockHours = clock(t[DayTimeKey::TSE]);
        }
        exit.label = TrimBlanks(exit.text.substr(0, exit.text.find(':')));
        table.rows.push_back(exit);
    }
    row("Nuit (selon Rabbénou Tam)", DayTimeKey::N);

    // Colours, the later rule winning.
    const std::string label = TrimBlanks(f.label);
    // Each test may override the one before. For example, a fast that also has saturdayFlag set
    // ends as Chabbat.
    if (!f.minorName.empty()) table.colour = RowColour::MinorFeast;
    if (f.yomTovFlag) table.colour = RowColour::EndsToday;
    if (!f.fastName.empty() && !f.ninthAvEve) table.colour = RowColour::Fast;
    if (label.rfind("Veille", 0) == 0 || label.rfind("veille", 0) == 0) table.colour = RowColour::Eve;
    if (f.saturdayFlag) table.colour = RowColour::Chabbat;
    // The feast label is kept only when the day has at least one name.
    if (!f.feastName.empty() || !f.fastName.empty() || !f.minorName.empty() || !f.secondName.empty())
        table.feastLabel = label;
    return table;
}

NextMoment FindNextMoment(const TimesTable& table, double now) {
    NextMoment next;
    const auto& rows = table.rows;
    const auto hasTime = [](const TimesRow& r) { return r.clockHours >= 0; };
    // The first row, in table order, whose time is later than now is the next moment.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TimesRow& r = rows[i];
        // The second plag stands in for an entry row without time, the night
        // for an exit row without time; otherwise they are passed over.
        if (r.label == "2e Plag Hamin'ha" && i > 0 && hasTime(rows[i - 1])) continue;
        if (r.label == "Nuit (selon Rabbénou Tam)" && i > 0 && hasTime(rows[i - 1])) continue;
        if ((r.entryRow || r.exitRow) && !hasTime(r)) continue;
        double t = r.clockHours;
        // From the entry row on, a time before 3 belongs after midnight: a nightfall at 0.40
        // compares as 24.40.
        if (t < 3 && i > 10) t += 24;  // a night time after midnight
        if (t > now) {
            next.row = static_cast<int>(i);
            next.minutesLeft = (t - now) * 60;
            next.chabbatEntry = r.entryRow;
            // Under one minute left reads "maintenant".
            next.text = r.label + (next.minutesLeft < 1 ? std::string(" maintenant")
                                                        : " dans :  " + Wait(next.minutesLeft));
            return next;
        }
    }
    // After the last time of the day: the next dawn.
    const double dawn = rows.empty() ? 0 : rows.front().clockHours;
    // Past every row, the count runs to the next day's dawn, and row stays -1. With now 23.0 and
    // dawn 5.5 this gives 6.5 h × 60 − 1 = 389 minutes.
    next.minutesLeft = (24 - now + dawn) * 60 - 1;
    next.text = "Nuit (Rabbénou Tam) depuis :  " + Wait((now - rows.back().clockHours) * 60) + "  Aube dans :  " +
                Wait(next.minutesLeft);
    return next;
}

// Where the sun never reaches the dawn or the nightfall angle, the engine puts
// the time at solar midnight (midday + 12 h): the day from dawn to nightfall,
// its seasonal hour and the night between have then no length to show.
bool DawnAndNightfallReached(const DayTimes& t) {
    // These are the engine's hour values, not the clock times of the table.
    const double H = t[DayTimeKey::H].hours, L = t[DayTimeKey::L].hours, C = t[DayTimeKey::C].hours;
    const double A = t[DayTimeKey::A].hours, N = t[DayTimeKey::TSE].hours;
    constexpr double kSecond = 1.0 / 3600;
    // Dawn must fall between sunrise and solar midnight before midday, and nightfall between
    // sunset and the next solar midnight. The one-second margin rejects times put exactly on solar
    // midnight.
    return A < L && A > H - 12 + kSecond && N > C && N < H + 12 - kSecond;
}

std::vector<std::string> SeasonalHourLines(const DayTimes& t) {
    const double L = t[DayTimeKey::L].hours, C = t[DayTimeKey::C].hours;
    const double A = t[DayTimeKey::A].hours, N = t[DayTimeKey::TSE].hours;
    const bool reached = DawnAndNightfallReached(t);
    // The Hagra lines are always computed; only the dawn-to-nightfall lines can read "--". With L
    // 6 and C 18, the seasonal hour reads "1.00", and both day and night read "12.00".
    const auto magen = [&](double hours) { return reached ? Duration(hours) : std::string("--"); };
    return {PadRight("Heure saison.Lever/Coucher", 35) + Duration((C - L) / 12),
            PadRight("Heure saison. Aube/Nuit", 35) + magen((N - A) / 12),
            "   Durée jour Lev/coucher (Hagra) " + Duration(C - L),
            "   Durée nuit Coucher/lev (Hagra) " + Duration(L + 24 - C),
            "   Durée jour Aube/nuit(Mag. Abr) " + magen(N - A),
            "   Durée nuit Nuit/aube(Mag. Abr) " + magen(A + 24 - N)};
}

std::string CurrentSeasonalHours(const DayTimes& t, double now, double gmt, double summer) {
    const auto part = [&](const char* name, double start, double end) {
        // Shifting by the GMT and summer offsets turns the engine's hours into clock hours
        // comparable with now.
        start += gmt + summer;
        end += gmt + summer;
        const bool day = now >= start && now < end;
        // By day the hours count from start with a twelfth of the day each; by night they count
        // from end with a twelfth of the night. Example: L 6, C 18, now 2 is night, length
        // (6+24−18)/12 = 1, elapsed −16 + 24 = 8, giving the 9th hour + 0mn.
        double from = day ? start : end, length = day ? (end - start) / 12 : (start + 24 - end) / 12;
        double elapsed = now - from;
        if (elapsed < 0) elapsed += 24;
        // Example by day: now 9.5 gives elapsed 3.5, so the 4th hour + 30mn.
        const int hour = static_cast<int>(elapsed / length) + 1;
        const int minutes = static_cast<int>((elapsed - (hour - 1) * length) * 60);
        return std::string(name) + (day ? " journée" : " nuit") + "  Heure actuelle " + std::to_string(hour) +
               (hour == 1 ? "re" : "e") + " + " + std::to_string(minutes) + "mn";
    };
    const std::string magen = DawnAndNightfallReached(t)
                                  ? part("Mag.Abr.", t[DayTimeKey::A].hours, t[DayTimeKey::TSE].hours)
                                  : std::string("Mag.Abr.  --");
    return part("Hagra", t[DayTimeKey::L].hours, t[DayTimeKey::C].hours) + "\n" + magen;
}

std::string ClockWithHalakim(int h, int m, int s) {
    char buffer[96];
    // A minute holds 18 halakim and a second 0.3. For 5 mn 7 sec that is 90 + 2.1 = 92.1.
    const double halakim = 18 * m + 0.3 * s;
    std::snprintf(buffer, sizeof buffer, "%d h %02d mn %02d sec = %d h %.1f halakim ", h, m, s, h, halakim);
    std::string out = buffer;
    // The only dot in the text is the halakim decimal point, and the French display writes it as a
    // comma.
    if (const auto p = out.rfind('.'); p != std::string::npos) out[p] = ',';
    return out;
}

namespace {

PanelEntry FromCivil(const CivilDate& c, bool incorrect) {
    // An incorrect date is kept as typed and gets no Hebrew date. Otherwise the civil date is read
    // back from the conversion.
    PanelEntry e;
    e.civil = c;
    e.incorrect = incorrect;
    if (!incorrect) {
        CalendarState st;
        CivilToHebrew(st, c.year, c.month, c.day);
        e.civil = {st.civilYear, st.civilMonth, st.civilDay};
        e.hebrew = {st.hebrewYear, st.hebrewMonth, st.hebrewDay};
    }
    return e;
}

PanelEntry FromHebrew(const HebrewDate& h, bool incorrect) {
    // An incorrect Hebrew date is kept as typed with no civil date. Otherwise HebrewToCivil fills
    // in the civil date.
    PanelEntry e;
    e.hebrew = h;
    e.incorrect = incorrect;
    if (!incorrect) {
        CalendarState st;
        HebrewToCivil(st, h.year, h.month, h.day);
        e.civil = {st.civilYear, st.civilMonth, st.civilDay};
    }
    return e;
}

int LastCivilYear() { return LastCivilDate().year; }

}  // namespace

PanelEntry PanelCivilChange(const CivilDate& shown, int element, int value) {
    CivilDate d = shown;
    if (element == 1) {
        d.day = value;
        // Stepping from 4 October 1582 upward lands on 15, and from 15 downward on 4.
        if (d.year == 1582 && d.month == 10 && d.day > 4 && d.day < 15)
            d.day = value > shown.day ? 15 : 4;  // 5..14 October 1582 never existed
        // Down from a day the month does not have (31 February): its last day, never forward.
        if (value < shown.day && d.day > CivilMonthLength(d.year, d.month)) d.day = CivilMonthLength(d.year, d.month);
        // Day 0 goes to the last day of the month before. A day past the month's end goes to the
        // 1st of the next, e.g. 31 December 2026 + 1 gives 1 January 2027. A day typed upward past
        // a short month's end also wraps, rather than being clamped.
        if (d.day < 1) {
            if (--d.month < 1) {
                d.month = 12;
                --d.year;
            }
            d.day = CivilMonthLength(d.year, d.month);
        } else if (d.day > CivilMonthLength(d.year, d.month)) {
            d.day = 1;
            if (++d.month > 12) {
                d.month = 1;
                ++d.year;
            }
        }
    } else if (element == 2) {
        d.month = value;
        // Month 13 becomes January of the next year; month 0 becomes December of the year before.
        if (d.month > 12) {
            d.month = 1;
            ++d.year;
        } else if (d.month < 1) {
            d.month = 12;
            --d.year;
        }
    } else {
        // The box counts years as history does: -1 is the year before 1.
        if (value == 0) return FromCivil(shown, false);  // no year 0 typed
        // A typed −1 becomes astronomical year 0, then the year is clamped to the engine's range.
        d.year = std::clamp(value < 0 ? value + 1 : value, FirstCivilDate().year, LastCivilYear());
    }
    // A month or year change that lands inside the October 1582 gap moves to the 15th.
    if (d.year == 1582 && d.month == 10 && d.day > 4 && d.day < 15) d.day = 15;
    if (d < FirstCivilDate()) d = FirstCivilDate();
    if (d > LastCivilDate()) d = LastCivilDate();
    // Only a month or year change can leave a day past its month, e.g. 31 January with the month
    // set to 2 gives 31 February, marked incorrect.
    const bool incorrect = element != 1 && d.day > CivilMonthLength(d.year, d.month);
    return FromCivil(d, incorrect);
}

PanelEntry PanelHebrewChange(const HebrewDate& shown, int element, int value) {
    HebrewDate d = shown;
    // A common year is one whose Adar II has no days.
    const auto common = [](std::int32_t y) { return HebrewMonthLength(y, kAdarII) == 0; };
    if (element == 1) {
        d.day = value;
        // Down from a day the month does not have (30 Hechvan of a short year): its last day.
        if (value < shown.day && d.day > HebrewMonthLength(d.year, d.month)) d.day = HebrewMonthLength(d.year, d.month);
        if (d.day < 1) {
            // Stepping back from 1 Nissan in a common year lands on Adar I, since Adar II has no
            // days there. Stepping back from Tichri goes to Eloul of the year before.
            if (d.month == kNissan && common(d.year)) d.month = kAdarI;
            else if (--d.month < kTichri) {
                d.month = kEloul;
                --d.year;
            }
            if (d.month == kAdarII && common(d.year)) d.month = kAdarI;
            d.day = HebrewMonthLength(d.year, d.month);
        } else if (d.day > HebrewMonthLength(d.year, d.month)) {
            d.day = 1;
            if (++d.month > kEloul) {
                d.month = kTichri;
                ++d.year;
            }
            if (d.month == kAdarII && common(d.year)) d.month = kNissan;
        }
    } else if (element == 2) {
        if (value <= 0) {  // -1 and 0: Eloul of the year before
            d.month = kEloul;
            --d.year;
        } else if (value >= 14) {  // Tichri of the year after
            d.month = kTichri;
            ++d.year;
        } else {
            d.month = value;
        }
        if (d.month == kAdarII && common(d.year)) d.month = shown.month > kAdarII ? kAdarI : kNissan;
    } else {
        d.year = value;
        if (d.month == kAdarII && common(d.year)) d.month = kAdarI;
    }
    // The year is clamped after any wrap into the year before or after.
    d.year = std::clamp(d.year, kFirstHebrewYear, kLastHebrewYear);
    const bool incorrect = element != 1 && d.day > HebrewMonthLength(d.year, d.month);
    return FromHebrew(d, incorrect);
}

void UserChangedDate(IdleReturn& idle) {
    idle.ticks = 0;  // the ten minutes count from the last change
    idle.running = true;
}

bool IdleTick(IdleReturn& idle) {
    // Called once a minute. It returns true only on the tenth tick after the last change, then
    // stops until the next change.
    if (!idle.running) return false;
    if (++idle.ticks < 10) return false;
    idle.ticks = 0;
    idle.running = false;
    return true;
}

bool HourChanged(int& lastHour, int hour) {
    // The first call, with a negative last hour, only records the hour and reports no change.
    const bool changed = lastHour >= 0 && hour != lastHour;
    lastHour = hour;
    return changed;
}

}  // namespace almavor
