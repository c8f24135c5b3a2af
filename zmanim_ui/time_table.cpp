/*
 * Builds the zmanim time table from a civil date range and the window's options, then renders it
 * as tab-separated zemanim.txt lines. BuildTimeTable normalises the options with
 * EffectiveTableOptions and checks the dates, place texts and increment. It then walks the civil
 * days by the increment: each date is turned into a Hebrew date, filtered by weekday or feast,
 * given the summer-time hours loaded once per civil year, and computed by ComputeDayTimes on a
 * RunContext copy of the engine. Each kept day becomes a TableRow holding only the selected
 * columns; TableRowLine and TimeTableLines turn header lines and rows into text,
 * WriteTimeTableFile writes it, and SaveTableCopy copies the written file to a chosen name, as RTF
 * for ".rtf".
 */
#include "time_table.h"

#include "safe_file_name.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <optional>
#include <system_error>

#include "civil_calendar.h"
#include "civil_days.h"
#include "engine_tables.h"
#include "entry_exit.h"
#include "hebrew_calendar.h"
#include "opinions.h"
#include "places.h"
#include "rich_text.h"
#include "run_context.h"
#include "summer_time.h"
#include "text_file.h"
#include "text_pad.h"

namespace almavor {
namespace {

namespace fs = std::filesystem;

// Counted in UTF-8 characters, not bytes, by FinishLine and the tenth-hour line.
constexpr std::size_t kLineLimit = 255;  // characters of a zemanim.txt line
// kMissing is the no-time text inside a line; kMissingCell is the grid-cell form returned by
// TableCellText.
constexpr const char* kMissing = "--.--";
constexpr const char* kMissingCell = "  --.--";

// Indexed by column number minus one, in the same order as the switch in ColumnTime. The captions
// are padded to a common width, and HeaderLines trims them before joining.
constexpr std::array<const char*, kTimeColumnCount> kCaptions{
    "Aube : Cha'har            ", "Début des Téphilin /Chéma ", "Lever du soleil : Nets    ",
    "Fin 1er Zemane du Chéma   ", "Fin 2e Zemane du Chéma    ", "Fin 1er Zemane de Téphila ",
    "Fin 2e Zemane de Téphila  ", "Mi-journée : 'Hatsot      ", "Min'ha Guédola            ",
    "Min'ha Kétana             ", "Plag Hamin'ha             ", "Entrée du Chabbat         ",
    "2e Plag Hamin'ha          ", "Coucher du soleil : Chekia", "Sortie des étoiles moy.   ",
    "Sortie du Chabbat         ", "Nuit (selon Rabbénou Tam) ", "Heure saison.Lever/Coucher",
    "Heure saison. Aube/Nuit   "};

// The nine columns of the Bureau des Longitudes set, on switches 1 to 9.
constexpr int kBureauColumnCount = 9;
// Parallel to kBureauKeys: entry i gives the caption and the engine slot of Bureau column i + 1.
constexpr std::array<const char*, kBureauColumnCount> kBureauCaptions{
    "Crépuscule astronom.  (lever)", "Crépuscule nautique   (lever)", "Crépuscule civil      (lever)",
    "Lever du soleil              ", "Mi-journée                   ", "Coucher du soleil            ",
    "Crépuscule civil    (coucher)", "Crépuscule nautique (coucher)", "Crépuscule astronom.(coucher)"};
constexpr std::array<DayTimeKey, kBureauColumnCount> kBureauKeys{
    DayTimeKey::A, DayTimeKey::T, DayTimeKey::CVLV, DayTimeKey::L, DayTimeKey::H,
    DayTimeKey::C, DayTimeKey::TSE, DayTimeKey::SOR, DayTimeKey::N};

// The Shabbat entry and exit columns of the 19-column set (ColumnTime cases 12 and 16). They are
// the only columns the entry/exit mask touches, and it never applies in the Bureau set.
constexpr int kEntryColumn = 12, kExitColumn = 16;

// Labels of the eves cut out of a line before it is kept to 255 characters.
constexpr const char* kEveLabels[] = {"Veille de Chemini Atseret ", "Veille de YomTov Soukot - ",
                                      "Veille de YomTov - ", "Veille de Chavouot "};

// Zero-pads to at least two digits: 7 gives "07", while 2026 stays "2026".
std::string TwoDigits(int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", value);
    return buffer;
}

bool IsBureau(const TableOptions& o) { return IsBureauOpinion(o.opinion); }

// The time of column 1..19 (Bureau des Longitudes: 1..9) in the day's times.
const ClockTime* ColumnTime(const DayTimes& t, int column, bool bureau, bool bookRun) {
    // The Bureau set maps through kBureauKeys. Any out-of-range column returns nullptr, which
    // BuildTimeTable treats as a time not shown.
    if (bureau) return column >= 1 && column <= kBureauColumnCount ? &t[kBureauKeys[column - 1]] : nullptr;
    switch (column) {
        case 1: return &t[DayTimeKey::A];
        case 2: return &t[DayTimeKey::T];
        case 3: return &t[DayTimeKey::L];
        case 4: return &t[DayTimeKey::CH1];
        case 5: return &t[DayTimeKey::CH2];
        case 6: return &t[DayTimeKey::TA1];
        case 7: return &t[DayTimeKey::TA2];
        case 8: return &t[DayTimeKey::H];
        case 9: return &t[DayTimeKey::MG];
        case 10: return &t[DayTimeKey::MK];
        case 11: return &t[DayTimeKey::P];
        case 12: return &t.shabbatEntry;
        case 13: return &t[DayTimeKey::P2];
        case 14: return &t[DayTimeKey::C];
        case 15: return &t[DayTimeKey::TSE];
        case 16: return &t[DayTimeKey::SOR];
        // With the engine's bookRun option on, the night column reads the N72 slot instead of N.
        case 17: return bookRun ? &t[DayTimeKey::N72] : &t[DayTimeKey::N];
        // Columns 18 and 19 are the seasonal-hour fields of DayTimes, not DayTimeKey slots.
        case 18: return &t.gaonHour;
        case 19: return &t.maguenHour;
        default: return nullptr;
    }
}

// Two-letter name of a Hebrew month in the full-date label.
std::string HebrewMonthLetters(const CalendarState& st, bool english) {
    // Both Adar values print "Ad" in a 12-month year and "A1"/"A2" in a 13-month year. Every other
    // month takes the first two UTF-8 characters of its name in the chosen language.
    const int m = st.hebrewMonth;
    if (m == kAdarI || m == kAdarII) {
        if (st.monthsInYear == 12) return "Ad";
        return m == kAdarI ? "A1" : "A2";
    }
    return Utf8Copy(english ? hebrewMonthNamesEnglish[m] : hebrewMonthNamesLeap[m], 1, 2);
}

// Name of a Hebrew month, 7 characters ("Adar   " in a 12-month year).
std::string HebrewMonthName(const CalendarState& st, bool english) {
    const int m = st.hebrewMonth;
    if (m == kAdarI && st.monthsInYear == 12) return "Adar   ";
    return PadRight(english ? hebrewMonthNamesEnglish[m] : hebrewMonthNamesLeap[m], 7);
}

std::string_view WeekdayName(int weekday, bool english) {
    return english ? weekdayNamesEnglish[weekday] : weekdayNames[weekday];
}

std::string_view CivilMonthName(int month, bool english) {
    return english ? civilMonthNamesEnglish[month] : civilMonthNames[month];
}

// Prints with up to 15 significant digits, then cuts without rounding: 12.3456789 at width 8
// becomes "12.34567".
std::string DecimalText(double value, std::size_t width) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return std::string(buffer).substr(0, width);
}

// The line cut out of its eve labels and kept to 255 characters.
std::string FinishLine(std::string line) {
    // Every occurrence of each label is erased. The search restarts at the erase point, so a
    // repeat that closes up behind the erased text is still found.
    for (const char* eve : kEveLabels) {
        const std::string_view label(eve);
        for (std::size_t at = line.find(label); at != std::string::npos; at = line.find(label, at))
            line.erase(at, label.size());
    }
    // The byte count is checked first: a line of at most 255 bytes cannot hold more than 255
    // characters, so Utf8Length only runs on longer lines.
    if (line.size() > kLineLimit && Utf8Length(line) > kLineLimit) line = Utf8Copy(line, 1, kLineLimit);
    return line;
}

bool CivilDateValid(int day, int month, int year) {
    // The day is checked against CivilMonthLength for that year and month, so the month length
    // depends on the year.
    return year >= 1583 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= CivilMonthLength(year, month);
}

// Packs a date as yyyymmdd so that integer order is date order: 31/12/2025 gives 20251231, which
// is below 20260101 for 1/1/2026.
long DayKey(int day, int month, int year) { return year * 10000L + month * 100L + day; }

void NextCivilDay(int& day, int& month, int& year) {
    // Rolls over the month, and then the year, when the day passes the month's length.
    if (++day > CivilMonthLength(year, month)) {
        day = 1;
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
}

// Days from one civil date to another (Gregorian), for the progress.
long DaysBetween(int d1, int m1, int y1, int d2, int m2, int y2) {
    // The same date gives 0, so BuildTimeTable adds one for its inclusive count.
    return static_cast<long>(DaysFromCivil(y2, m2, d2) - DaysFromCivil(y1, m1, d1));
}

bool KeepWeekday(DayChoice choice, int weekday) {
    // Weekdays run from 1 (Sunday) to 7 (Saturday).
    switch (choice) {
        case DayChoice::FridayAndShabbat: return weekday == 6 || weekday == 7;
        case DayChoice::Sunday: return weekday == 1;
        case DayChoice::Monday: return weekday == 2;
        case DayChoice::Tuesday: return weekday == 3;
        case DayChoice::Wednesday: return weekday == 4;
        case DayChoice::Thursday: return weekday == 5;
        case DayChoice::Friday: return weekday == 6;
        case DayChoice::Shabbat: return weekday == 7;
        default: return true;  // every day; the Shabbat and feasts choice asks the filter
    }
}

std::vector<std::string> HeaderLines(const TableOptions& o, const std::string& notice,
                                     const std::vector<std::string>& captions, bool decimal) {
    // The order is place, dates, opinion, the notice after a blank, then the caption line. In
    // decimal mode the caption line uses DecimalCaptions in place of the selected columns'
    // captions.
    std::vector<std::string> lines;
    lines.push_back(TablePlaceLine(o));
    lines.push_back(TableDatesLine(o));
    lines.push_back(TableOpinionLine(o));
    lines.push_back(" " + notice);
    std::string heads = "Date";
    for (const std::string& c : decimal ? DecimalCaptions(o.english) : captions) heads += "\t" + TrimBlanks(c);
    lines.push_back(heads);
    return lines;
}

}  // namespace

TableTime TableTimeOf(const ClockTime& time) {
    TableTime t;
    // An unset engine time leaves seconds at kNoTableTime, so Shown() is false. Otherwise the
    // seconds and the engine's own texts are copied.
    if (!time.set) return t;
    t.seconds = ClockSecondsOfDay(time);
    t.hoursText = time.hoursText;
    t.minutesText = time.minutesText;
    t.secondsText = time.secondsText;
    return t;
}

std::string TableCellText(const TableTime& time) {
    return time.Shown() ? " " + time.hoursText + "." + time.minutesText : std::string(kMissingCell);
}

std::string TableLineTime(const TableTime& time, bool seconds) {
    if (!time.Shown()) return kMissing;
    // Hours are padded on the right to two characters. Only the first two characters of the
    // seconds text are kept.
    std::string text = PadRight(time.hoursText, 2) + ":" + time.minutesText;
    if (seconds) text += ":" + Utf8Copy(time.secondsText, 1, 2);
    return text;
}

double TableTimeHours(const TableTime& time) {
    // NaN lets callers tell a missing time apart from midnight (0.0).
    return time.Shown() ? time.seconds / 3600.0 : std::numeric_limits<double>::quiet_NaN();
}

std::string TablePlaceLine(const TableOptions& o) {
    const bool en = o.english;
    const PlaceLine& p = o.place;
    return std::string(en ? " City : " : " Ville : ") + p.city + (en ? "   Country : " : "   Pays : ") + p.country +
           "   Latitude : " + p.latitudeText + "   Longitude : " + p.longitudeText + "   GMT : " + p.gmtText;
}

std::string TableDatesLine(const TableOptions& o) {
    const bool en = o.english;
    std::string dates = std::string(en ? " Dates : from " : " Dates : du ") + TwoDigits(o.fromDay) + "/" +
                        TwoDigits(o.fromMonth) + "/" + std::to_string(o.fromYear) + (en ? " to " : " au ") +
                        TwoDigits(o.toDay) + "/" + TwoDigits(o.toMonth) + "/" + std::to_string(o.toYear);
    // The Hebrew year is added only in Hebrew-year mode with a positive year, and the step only
    // when it is above 1.
    if (o.hebrewYearMode && o.hebrewYear > 0)
        dates += std::string(en ? "   Hebrew year : " : "   Année hébraïque : ") + std::to_string(o.hebrewYear);
    if (o.increment > 1)
        dates += std::string(en ? "   Step : " : "   Incrément : ") + std::to_string(o.increment) +
                 (en ? " days" : " jours");
    return dates;
}

std::string TableOpinionLine(const TableOptions& o) {
    return std::string(o.english ? " Opinion : " : " Avis : ") + o.opinion;
}

std::vector<std::string> DecimalCaptions(bool en) {
    if (en)
        return {"Dawn", "Tefilin", "Sunrise", "Midday", "Sunset", "Nightfall", "Shabbat exit", "Night",
                "Right ascension", "Declination"};
    return {"Aube",    "Téphilin", "Lever", "Mi-journée",       "Coucher",
            "Etoiles", "Sortie du Chabbat", "Nuit", "Ascension droite", "Déclinaison"};
}

std::string TableRowLine(const TimeTable& table, const TableRow& row) {
    const TableOptions& o = table.options;
    switch (o.kind) {
    // Hamets, TenthHour and AllLatitudes rows each have their own format. Only Times rows fall
    // through to the full line below, which FinishLine trims.
    case TableKind::Hamets: {
        // The city, then each time as hours:minutes.
        std::string line = row.label;
        if (row.polar) return line + "\t" + row.note;
        for (const TableTime& t : row.times)
            line += "\t" + (t.Shown() ? t.hoursText + ":" + t.minutesText : std::string(kMissing));
        return line;
    }
    case TableKind::TenthHour: {
        std::string line = row.label;
        if (row.polar) line += row.note;
        else
            for (const TableTime& t : row.times) line += "\t" + TableLineTime(t, table.seconds);
        // Always cut to 255 characters, with no removal of eve labels.
        return Utf8Copy(line, 1, kLineLimit);
    }
    case TableKind::AllLatitudes: {
        // Every time with its seconds; "::" where there is none.
        std::string line = row.label + "\t";
        for (const TableTime& t : row.times)
            line += (t.Shown() ? t.hoursText + ":" + t.minutesText + ":" + t.secondsText : std::string("::")) + "\t";
        return line;
    }
    case TableKind::Times: break;
    }
    // On a polar day the line is the date label followed directly by the engine's polar message.
    if (row.polar) return FinishLine(row.label + row.note);
    std::string line;
    // Roughly sized for the label plus about ten characters per time, to avoid regrowth while
    // appending.
    line.reserve(row.label.size() + 10 * row.times.size() + 16);
    line += row.label;
    if (table.decimal) {
        // Only the first eight values, the clock times, are printed as numbers. The right
        // ascension and declination appended after them reach the line only through decimalTrace.
        for (std::size_t i = 0; i < row.decimals.size() && i < 8; ++i) line += "\t" + DecimalText(row.decimals[i], 8);
        line += "\t" + row.decimalTrace;
    } else {
        for (const TableTime& t : row.times) {
            line += '\t';
            line += TableLineTime(t, table.seconds);
        }
    }
    // The feast label is appended only when feasts, summer/winter dates and the full date are all
    // on.
    if (o.withFeasts && o.summerWinterDates && o.fullDate && !row.feastLabel.empty()) line += "\t" + row.feastLabel;
    return FinishLine(std::move(line));
}

std::string TimeColumnCaption(int column, bool bureauDesLongitudes) {
    // A column outside the set's range gets an empty caption.
    if (bureauDesLongitudes)
        return column >= 1 && column <= kBureauColumnCount ? kBureauCaptions[column - 1] : "";
    return column >= 1 && column <= kTimeColumnCount ? kCaptions[column - 1] : "";
}

TableOptions EffectiveTableOptions(const TableOptions& options) {
    TableOptions o = options;
    // Grid13 runs from 1 September of the start year to 30 September of the next; Grid12 runs over
    // the civil start year. The original end date is ignored.
    if (o.layout == TableLayout::Grid13Months) {
        o.fromDay = 1, o.fromMonth = 9;
        o.toDay = 30, o.toMonth = 9, o.toYear = o.fromYear + 1;
    } else if (o.layout == TableLayout::Grid12Months) {
        o.fromDay = 1, o.fromMonth = 1;
        o.toDay = 31, o.toMonth = 12, o.toYear = o.fromYear;
    }
    // Grids force every day, civil-date mode, step 1 and summer hours. A Tables run with a single
    // weekday choice keeps Hebrew-year mode but forces summer hours and step 1.
    if (o.layout != TableLayout::Tables) {
        o.days = DayChoice::All;
        o.hebrewYearMode = false;
        o.increment = 1;
        o.summerWinterDates = true;
    } else if (o.days != DayChoice::All) {
        o.summerWinterDates = true;
        o.increment = 1;
    }
    return o;
}

std::string TableDateLabel(const TableOptions& o, const CalendarState& st) {
    const bool en = o.english;
    // The full form needs both summerWinterDates and fullDate.
    const bool full = o.summerWinterDates && o.fullDate;
    // An out-of-range weekday or month falls back to 1, so the name tables are never indexed
    // outside 1..7 or 1..12.
    const int weekday = st.weekday >= 1 && st.weekday <= 7 ? st.weekday : 1;
    const int month = st.civilMonth >= 1 && st.civilMonth <= 12 ? st.civilMonth : 1;
    const std::string dd = TwoDigits(st.civilDay);
    const std::string monthFour = Utf8Copy(CivilMonthName(month, en), 1, 4);
    // The Bureau full form joins a 3-letter weekday, the day, a 4-letter month and the Hebrew day
    // and letters, then keeps only the first 11 characters.
    if (full && IsBureau(o)) {
        const std::string label = Utf8Copy(WeekdayName(weekday, en), 1, 3) + " " + dd + " " + monthFour + " " +
                                  " " + TwoDigits(st.hebrewDay) + HebrewMonthLetters(st, en);
        return Utf8Copy(label, 1, 11);
    }
    if (o.hebrewYearMode) {
        const std::string hebrew = TwoDigits(st.hebrewDay) + " " + HebrewMonthName(st, en);
        // The short Hebrew-year label is a blank, the two-digit Hebrew day, a blank and the
        // 7-character month name.
        if (!full) return " " + hebrew;
        const std::string abbrev(en ? civilMonthAbbrevEnglish[month] : civilMonthAbbrev[month]);
        // The full Hebrew-year label leads with the weekday's first letter and ends with the civil
        // day and abbreviated civil month.
        return Utf8Copy(WeekdayName(weekday, en), 1, 1) + " " + hebrew + " " + dd + abbrev;
    }
    // The short civil label is " dd " plus the first four characters of the month name, padded to
    // 4.
    if (!full) return " " + dd + " " + PadRight(monthFour, 4);
    const std::string abbrev(en ? civilMonthAbbrevEnglish[month] : civilMonthAbbrev[month]);
    return Utf8Copy(WeekdayName(weekday, en), 1, 1) + " " + dd + abbrev + " " + TwoDigits(st.hebrewDay) +
           HebrewMonthLetters(st, en);
}

std::string SummerTimeNotice(const TableOptions& o, const fs::path& folder, const std::string& summerTimeMode) {
    // A non-zero hour shift takes precedence over summer time: -2 gives "diminués de 2 heures",
    // and 1 gives "augmentés de 1 heure".
    if (o.hourShift != 0) {
        const int n = std::abs(o.hourShift);
        return std::string("Attention ! Les horaires seront ") + (o.hourShift > 0 ? "augmentés" : "diminués") +
               " de " + std::to_string(n) + " heure" + (n > 1 ? "s" : "") + " par rapport à l'heure d'hiver.";
    }
    if (o.summerWinterDates) {
        SummerTimeDates dates;
        // Reads the start year's table only. An empty result or a non-zero fixed value reports
        // summer time as used; only a fixed value of exactly 0 falls through to the "not used"
        // message.
        const auto fixed = LoadSummerTimeDates(dates, folder, summerTimeMode, o.place.country, o.fromYear);
        if (!fixed || *fixed != 0) return "Attention ! L'heure d'été sera prise en compte dans les calculs.";
    }
    return "Attention ! L'heure d'été ne sera pas prise en compte dans les calculs.";
}

TimeTable BuildTimeTable(ZmanimContext& shared, const TableOptions& options,
                         const std::function<bool(int, int)>& progress) {
    // The run works on its own copy of the engine; the shared context sees
    // its angles and its last day when it ends (see RunContext).
    RunContext run(shared);
    ZmanimContext& ctx = run.Context();
    TimeTable table;
    // The options are normalised before validation, so grid runs are checked with their forced
    // dates.
    table.options = EffectiveTableOptions(options);
    const TableOptions& o = table.options;
    // Only the Times kind is built here; any other kind returns with just an error set.
    if (o.kind != TableKind::Times) {
        table.error = "Erreur :\rCe tableau est calculé par la fenêtre des horaires, pas ici.";
        return table;
    }
    // Each refusal below returns before any captions or header lines are set.
    if (!CivilDateValid(o.fromDay, o.fromMonth, o.fromYear) || !CivilDateValid(o.toDay, o.toMonth, o.toYear)) {
        table.error = "Erreur :\rLa date de début ou de fin n'existe pas. Calcul impossible.";
        return table;
    }
    if (DayKey(o.toDay, o.toMonth, o.toYear) < DayKey(o.fromDay, o.fromMonth, o.fromYear)) {
        table.error = "Ce calcul est impossible car la date de fin\rest inférieure à celle du début";
        return table;
    }
    if (TrimBlanks(o.place.latitudeText).empty() || TrimBlanks(o.place.longitudeText).empty() ||
        TrimBlanks(o.place.gmtText).empty()) {
        table.error = "Erreur :\rLes 3 paramètres longitude, latitude et gmt\rne sont pas définis. Calcul impossible.";
        return table;
    }
    if (o.increment < 1 || o.increment > 31) {
        table.error = "Erreur :\rL'incrément doit être compris entre 1 et 31 jours.";
        return table;
    }

    const bool bureau = IsBureau(o);
    const int columnCount = bureau ? kBureauColumnCount : kTimeColumnCount;
    // Switch c - 1 controls column c. In the Bureau set only the first nine switches are read.
    for (int c = 1; c <= columnCount; ++c) {
        if (!o.columns[c - 1]) continue;
        table.columnNumbers.push_back(c);
        table.captions.push_back(TimeColumnCaption(c, bureau));
    }

    ctx.options.opinion = o.opinion;
    ctx.options.hourShift = o.hourShift;
    ctx.options.addHourShift = o.hourShift != 0;
    // Custom angles must all parse, or the run is refused. Any other opinion resets to the
    // defaults first; the Marseille exit angle is applied after that reset, which would otherwise
    // undo it.
    if (IsUserAnglesOpinion(o.opinion)) {
        if (!InstallUserAngles(ctx)) {
            table.error = "Erreur :\rUn des angles choisis n'est pas un nombre de degrés valable.\rCalcul impossible.";
            return table;
        }
    } else {
        // The defaults put the trace off: the caller's choice holds for its run.
        const bool trace = ctx.options.trace;
        ResetZmanimDefaults(ctx);
        ctx.options.trace = trace;
        if (o.marseilleExit) ctx.angles.shabbatExit = ctx.angles.marseilleExit;
    }
    const ZmanimOptions& zo = ctx.options;
    const bool seconds = zo.showSeconds;
    const bool decimal = zo.showDecimal;
    // Passed to EntryExitFilter for each computed day: it is on for grids, for the
    // Shabbat-and-feasts choice, and for summer-dated runs that do not list every Shabbat entry.
    const bool filterOn = (!o.allShabbatEntries && o.summerWinterDates) || o.layout != TableLayout::Tables ||
                          o.days == DayChoice::ShabbatAndFeasts;
    // Entry and exit cells are masked only in summer-dated runs, without seconds, outside the
    // Bureau set.
    const bool maskEntryExit = o.summerWinterDates && !seconds && !bureau;

    table.seconds = seconds;
    table.decimal = decimal;
    table.notice = SummerTimeNotice(o, ctx.programFolder, zo.summerTimeMode);
    table.headerLines = HeaderLines(o, table.notice, table.captions, decimal);

    CalendarState cal;
    cal.diasporaMode = !IsIsrael(o.place.country);
    SummerTimeDates summerDates;
    int summerYear = 0;
    // This is the value LoadSummerTimeDates returned for the current summerYear. When it holds a
    // value, that value serves every day of the year; when empty, SummerHoursOn reads each day
    // from the loaded dates.
    std::optional<double> yearHours;
    // Used only by the Shabbat-and-feasts pre-filter, which runs before the day itself is
    // computed.
    DayTimes scratch;

    // The day count is inclusive and the steps are rounded up: from 1 to 31 January with step 7,
    // total is 31 and totalSteps is (31 + 6) / 7 = 5, for days 1, 8, 15, 22 and 29.
    const long total = DaysBetween(o.fromDay, o.fromMonth, o.fromYear, o.toDay, o.toMonth, o.toYear) + 1;
    const int totalSteps = static_cast<int>((total + o.increment - 1) / o.increment);
    const long last = DayKey(o.toDay, o.toMonth, o.toYear);
    int day = o.fromDay, month = o.fromMonth, year = o.fromYear;
    int done = 0;
    // Capped at 65536 rows so a long range with few kept days does not over-reserve.
    table.rows.reserve(static_cast<std::size_t>(std::min(totalSteps, 1 << 16)));
    // The first call can cancel before any day is computed.
    if (progress && !progress(0, totalSteps)) {
        table.cancelled = true;
        return table;
    }
    for (; DayKey(day, month, year) <= last; ++done) {
        // Progress is reported every 64 steps. done counts filtered-out days too, so it stays in
        // step with totalSteps.
        if (progress && done > 0 && done % 64 == 0 && !progress(done, totalSteps)) {
            table.cancelled = true;
            break;
        }
        CivilToHebrew(cal, year, month, day);
        const int weekday = cal.weekday;
        bool keep = KeepWeekday(o.days, weekday);
        // KeepWeekday passes every day for this choice, so EntryExitFilter alone decides from the
        // Hebrew date.
        if (keep && o.days == DayChoice::ShabbatAndFeasts) {
            const EntryExitResult f = EntryExitFilter(cal, weekday, scratch, true, zo.communityMode);
            keep = f.showEntry || f.showExit;
        }
        if (keep) {
            double summerHours = 0;
            if (o.summerWinterDates) {
                // The table is reloaded when the civil year changes, so a run across 1 January
                // uses each year's dates.
                if (year != summerYear) {
                    summerYear = year;
                    yearHours = LoadSummerTimeDates(summerDates, ctx.programFolder, zo.summerTimeMode, o.place.country,
                                                    year);
                }
                summerHours = yearHours ? *yearHours : SummerHoursOn(summerDates, day, month, 0);
            }
            const ZmanimResult r = ComputeDayTimes(ctx, weekday, day, month, false, summerHours, o.opinion,
                                                   o.place.gmtText, o.place.longitudeText, o.place.latitudeText, year);
            // A refusal or missing result ends the whole run and drops the rows already built.
            if (r.outcome == ZmanimOutcome::Refused || r.outcome == ZmanimOutcome::NotComputed) {
                table.rows.clear();
                table.error = r.outcome == ZmanimOutcome::Refused
                                  ? r.message
                                  : "Erreur :\rLes 3 paramètres longitude, latitude et gmt\rne sont pas définis. "
                                    "Calcul impossible.";
                return table;
            }
            TableRow row;
            row.day = day, row.month = month, row.year = year, row.weekday = weekday;
            row.hebrewDay = cal.hebrewDay, row.hebrewMonth = cal.hebrewMonth, row.hebrewYear = cal.hebrewYear;
            row.label = TableDateLabel(o, cal);
            // One empty time is kept per selected column so that polar rows keep the same shape as
            // other rows.
            if (r.outcome == ZmanimOutcome::Polar) {
                row.polar = true;
                row.times.assign(table.columnNumbers.size(), TableTime{});
                row.note = ctx.times.polarMessage;
            } else {
                DayTimes& t = ctx.times;
                const EntryExitResult filter = EntryExitFilter(cal, weekday, t, filterOn, zo.communityMode);
                if (o.withFeasts) row.feastLabel = FeastDayLabel(cal, t).label;
                bool showEntry = true, showExit = true;
                if (maskEntryExit) {
                    const bool entryLabel = o.withFeasts && row.feastLabel.find("Entrée") != std::string::npos;
                    const bool exitLabel = o.withFeasts && row.feastLabel.find("Sortie") != std::string::npos;
                    // Friday always shows the entry and Saturday the exit. A feast label with
                    // "Entrée" shows the entry except on Saturday, and one with "Sortie" shows the
                    // exit except on Friday.
                    showEntry = filter.showEntry || weekday == 6 || (entryLabel && weekday != 7);
                    showExit = filter.showExit || weekday == 7 || (exitLabel && weekday != 6);
                }
                row.times.reserve(table.columnNumbers.size());
                for (int column : table.columnNumbers) {
                    const ClockTime* time = ColumnTime(t, column, bureau, zo.bookRun);
                    bool shown = time && time->set;
                    if (!bureau && column == kEntryColumn) shown = shown && showEntry;
                    if (!bureau && column == kExitColumn) shown = shown && showExit;
                    row.times.push_back(shown ? TableTimeOf(*time) : TableTime{});
                }
                if (decimal) {
                    const double gmt = ctx.state.readTexts.gmt;
                    static constexpr DayTimeKey keys[] = {DayTimeKey::A, DayTimeKey::T,   DayTimeKey::L,
                                                          DayTimeKey::H, DayTimeKey::C,   DayTimeKey::TSE,
                                                          DayTimeKey::SOR, DayTimeKey::N};
                    // The GMT offset read by the engine is added to each slot's hours.
                    for (DayTimeKey key : keys) row.decimals.push_back(gmt + t[key].hours);
                    row.decimals.push_back(ctx.state.traceRightAscension);
                    row.decimals.push_back(ctx.state.traceDeclination);
                    row.decimalTrace = ctx.state.raDecTrace;
                }
            }
            table.rows.push_back(std::move(row));
        }
        // Advances by the increment but stops once past the end date, so the loop test above ends
        // the run.
        for (int step = 0; step < o.increment && DayKey(day, month, year) <= last; ++step)
            NextCivilDay(day, month, year);
    }
    // The closing 100% call is skipped after a cancel.
    if (progress && !table.cancelled) progress(totalSteps, totalSteps);
    return table;
}

std::vector<std::string> TimeTableLines(const TimeTable& table) {
    std::vector<std::string> lines;
    lines.reserve(table.headerLines.size() + table.rows.size());
    lines.insert(lines.end(), table.headerLines.begin(), table.headerLines.end());
    for (const TableRow& row : table.rows) lines.push_back(TableRowLine(table, row));
    return lines;
}

bool WriteTimeTableFile(const TimeTable& table, const fs::path& programFolder) {
    return WriteTextLines(programFolder / "zemanim.txt", TimeTableLines(table));
}

std::string SafeFileNamePart(std::string_view text) {
    const std::string safe = SafeFileName(text);
    // A bare "_" from SafeFileName is replaced by "table".
    return safe == "_" ? "table" : safe;
}

std::string DefaultTableFileName(const std::string& city, int year) {
    std::string name;
    // Blanks and hyphens are removed before sanitising: "Aix-en Provence" becomes "AixenProvence".
    for (char c : city)
        if (c != ' ' && c != '-') name += c;
    std::string safe = SafeFileNamePart(name);
    return safe + std::to_string(year) + ".txt";
}

int TableFileYear(const TableOptions& options) {
    return options.hebrewYearMode && options.hebrewYear > 0 ? options.hebrewYear : options.fromYear;
}

bool SaveTableCopy(const fs::path& programFolder, const fs::path& source, const fs::path& target,
                   std::string* error) {
    // Stores the message when error is non-null, then returns false. A failure after zemanim1.txt
    // is written leaves that copy in place.
    const auto fail = [&](const std::string& message) {
        if (error) *error = message;
        return false;
    };
    // Bytes as they are: the copy is the same file, whatever its line ends.
    const auto readAll = [](const fs::path& path) -> std::optional<std::string> {
        std::ifstream in(path, std::ios::binary);
        if (!in) return std::nullopt;
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Only bad() counts as a read failure; the fail and eof bits set on reaching the end are
        // expected.
        if (in.bad()) return std::nullopt;
        return bytes;
    };
    const auto bytes = readAll(source);
    if (!bytes) return fail("Le fichier " + source.filename().string() + " ne peut pas être lu.");
    const fs::path copy = programFolder / "zemanim1.txt";
    if (!WriteFileAtomically(copy, *bytes)) return fail("Le fichier " + copy.string() + " ne peut pas être écrit.");
    std::string extension = target.extension().string();
    // The extension is lowercased so that ".RTF" and ".Rtf" also produce a Rich Text document.
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension == ".rtf") {
        // A Rich Text document of the table's lines.
        const auto lines = ReadTextLines(copy);
        // The RTF is built from zemanim1.txt read back as lines, not from the raw bytes.
        if (!lines || !WriteTextLines(target, RtfDocumentLines(*lines)))
            return fail("Le fichier " + target.string() + " ne peut pas être écrit.");
        return true;
    }
    if (!WriteFileAtomically(target, *bytes)) return fail("Le fichier " + target.string() + " ne peut pas être écrit.");
    return true;
}

}  // namespace almavor
