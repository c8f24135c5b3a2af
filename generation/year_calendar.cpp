/*
 * Builds the days of one civil or Hebrew year. DayBuilder turns the date the caller has set in its
 * CalendarState into a CalendarDay: names, readings, notes, Roch-Hodech, summer hours and, when
 * asked, the times. From these it makes the day's text line and its tab-separated record.
 * BuildCalendarYear writes the headings, then goes month by month, setting the state's date before
 * each Day() call. It keeps lineDays to map each line to a day index, or -1. BuildTextCalendar
 * joins years under a cap on memo day lines, and DayDataLines writes every day's record.
 */
#include "year_calendar.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>

#include "almanac.h"
#include "civil_calendar.h"
#include "config_file.h"
#include "day_information.h"
#include "day_times.h"
#include "engine_tables.h"
#include "feast_names.h"
#include "hebrew_calendar.h"
#include "places.h"
#include "molad.h"
#include "readings.h"
#include "summer_time.h"
#include "text_file.h"
#include "text_pad.h"

namespace almavor {
namespace {

// Most day lines the memo takes over all years of a civil-to-Hebrew run; later headings still go
// in.
constexpr int kCivilMemoCap = 450;

// The parts laid into lines of at most `width` characters, a part never cut
// unless it is longer than a line alone (then at its blanks); one empty line
// when there is nothing.
std::vector<std::string> WrapColumn(const std::vector<std::string>& parts, std::size_t width) {
    // Starts with one empty line and fills the last line part by part, a blank between parts. For
    // example, with width 10, "ab", "cdef" and "ghijklm" give "ab cdef" (7 characters), then
    // "ghijklm" on a new line, since only 2 places are left. A part too long for an empty line is
    // cut after the last blank within the width. With width 5, "abc defgh" gives "abc" and then
    // "defgh".
    std::vector<std::string> lines{std::string()};
    for (std::string rest : parts) {
        while (!rest.empty()) {
            std::string& line = lines.back();
            // Room is what is left after the line and the one blank that would separate it from
            // the next part; 0 when even the blank does not fit.
            const std::size_t room = line.empty() ? width : Utf8Length(line) + 1 > width ? 0 : width - Utf8Length(line) - 1;
            if (Utf8Length(rest) <= room) {
                line += (line.empty() ? "" : " ") + rest;
                break;
            }
            if (!line.empty()) {
                lines.emplace_back();
                continue;
            }
            std::size_t cut = width;  // a part longer than a line: cut at a blank
            while (cut > 0 && Utf8Copy(rest, static_cast<std::int64_t>(cut) + 1, 1) != " ") --cut;
            if (cut == 0) cut = width;
            line = TrimBlanks(Utf8Copy(rest, 1, static_cast<std::int64_t>(cut)));
            rest = TrimBlanks(Utf8Copy(rest, static_cast<std::int64_t>(cut) + 1, 1'000'000));
            lines.emplace_back();
        }
    }
    // A cut always opens a new line; when nothing followed it, that trailing empty line is
    // dropped, unless it is the only line.
    if (lines.size() > 1 && lines.back().empty()) lines.pop_back();
    return lines;
}
// Most day lines the memo takes over all years of a Hebrew-to-civil run.
constexpr int kHebrewMemoCap = 533;

// Blessing of the moon: 3 days (Ashkenazi) or 7 days (Sephardi) after the
// molad, up to half a lunation after it; French clock.
constexpr std::int64_t kThreeDays = 77760, kSevenDays = 181440, kHalfLunation = 382716, kFranceShift = -1458;

// The nightfall angle is stored in ctx_ as minus the sine of the angle given in degrees.
double MinusSine(double degrees) { return -std::sin(degrees * std::numbers::pi / 180.0); }


// The first `width` UTF-8 characters of the text; Utf8Copy counts from 1.
std::string Cut(const std::string& text, int width) { return Utf8Copy(text, 1, width); }

}  // namespace

// The two readings joined by "-"; either one alone when the other is empty, and empty when both
// are.
std::string ReadingsText(const CalendarDay& day) {
    if (day.reading.empty()) return day.secondReading;
    if (day.secondReading.empty()) return day.reading;
    return day.reading + "-" + day.secondReading;
}

// The entry name counts only on days without a reading; the day note follows it after a blank.
std::string DayNotesText(const CalendarDay& day) {
    std::string text = day.reading.empty() ? day.entryName : std::string();
    if (!day.dayNote.empty()) text += (text.empty() ? "" : " ") + day.dayNote;
    return text;
}

// The second-column notes, trimmed, with empty ones dropped, in a fixed order. SecondNotesText and
// DayLine both use this order, so the joined note and the wrapped lines agree.
std::vector<std::string> SecondNoteParts(const CalendarDay& day) {
    std::vector<std::string> parts;
    const auto add = [&parts](const std::string& text) {
        std::string t = TrimBlanks(text);
        if (!t.empty()) parts.push_back(std::move(t));
    };
    add(day.specialNote);
    add(day.pageNotes.timeChangeLine);
    add(day.tekufaText);
    add(day.levanaText);
    add(day.timesResult.fastNote);
    return parts;
}

std::string SecondNotesText(const CalendarDay& day) {
    std::string text;
    for (const std::string& part : SecondNoteParts(day)) text += (text.empty() ? "" : " ") + part;
    return text;
}

std::string CalendarHebrewMonthName(const CalendarState& st, int month) {
    if (month == kAdarI && st.monthsInYear == 13) return std::string(hebrewMonthNamesLeap[kAdarI]);
    return std::string(st.hebrewMonthNames[month]);
}

namespace {

// Holds the state whose Hebrew and civil date the caller sets before each Day() call, together
// with the zmanim and note contexts. It also keeps caches: the Levana and Tekufa marks by Hebrew
// year, and the summer-time dates by civil year.
class DayBuilder {
public:
    explicit DayBuilder(const YearCalendarOptions& o) : o_(o) {
        st_.diasporaMode = o.diaspora;
        ctx_.programFolder = o.programFolder;
        ctx_.options.communityMode = o.communityMode;
        ctx_.options.tossefetMinutes = o.tossefet;
        if (!o.summerTimeMode.empty()) ctx_.options.summerTimeMode = o.summerTimeMode;
        // The defaults are reset before the Marseille and nightfall angles are set, so those
        // choices are not overwritten.
        ResetZmanimDefaults(ctx_);
        if (o.marseilleExit) ctx_.angles.shabbatExit = ctx_.angles.marseilleExit;
        // A nightfall angle outside kDepressionRange, or unreadable, leaves the default angle.
        if (const auto angle = ReadInRange(o.nightfallAngle, kDepressionRange)) ctx_.angles.nightfall = MinusSine(*angle);
        configFile_ = o.programFolder / "config.dta";
        // Categories come from config.dta only when a program folder is given; the hilloulot
        // option turns HP on even without it.
        const std::string categories = o.programFolder.empty() ? std::string() : ReadConfigValue(configFile_, "Categorie");
        notes_.categoryCS = categories.find("CS") != std::string::npos;
        notes_.categoryHP = o.hilloulot || categories.find("HP") != std::string::npos;
        notes_.categoryDV = categories.find("DV") != std::string::npos;
        // The notes context gets the config file only when at least one category is on.
        if (notes_.categoryCS || notes_.categoryHP || notes_.categoryDV) notes_.configFile = configFile_;
        if (!o.programFolder.empty()) {
            notes_.pasTahanoun = ConfigValueIsTrue(configFile_, "pas_tahanoun");
            notes_.pasYtro = ConfigValueIsTrue(configFile_, "pas_ytro");
        }
    }

    CalendarState& State() { return st_; }

    // Every mark of a Hebrew year, computed once.
    void MarkHebrewYear(std::int32_t h) {
        // Each Hebrew year is marked at most once per builder.
        if (markedHebrew_.count(h)) return;
        markedHebrew_[h] = true;
        LevanaSky sky;  // exact clock times of the limits
        const bool leap = IsLeapHebrewYear(st_, h);
        // Every month of the year is marked, Adar II only in a leap year. The start mark comes 7
        // days after the molad for the Sephardi choice, otherwise 3 days after.
        for (int k = 1; k <= 13; ++k) {
            if (k == kAdarII && !leap) continue;
            const auto mark = [&](const LevanaResult& r, const char* code) {
                // A moment with weekday 0 marks nothing.
                if (r.weekday == 0) return;
                // Marks are keyed by the Hebrew date of the moment itself, which need not fall in
                // month k. Two marks on one date join with a blank, e.g. "DL 7h05 FL 22h40"; the
                // minutes are zero-padded.
                std::string& text = levana_[{r.hebrewYear, r.hebrewMonth, r.hebrewDay}];
                text += (text.empty() ? "" : " ") + std::string(code) + " " + PadIntLeft(r.hours, 1) + "h" +
                        (r.minutes < 10 ? "0" : "") + std::to_string(r.minutes);
            };
            mark(LevanaMoment(st_, k, h, o_.sephardicLevana ? kSevenDays : kThreeDays, LevanaLimit::Start, kFranceShift,
                              sky, true, false),
                 "DL");
            mark(LevanaMoment(st_, k, h, kHalfLunation, LevanaLimit::End, kFranceShift, sky, true, false), "FL");
        }
        // The four tekufot of the year are keyed by their civil date. The hours are floored with a
        // small margin, so 6.9999999999 counts as 7. The minutes are rounded and not padded: 7.5
        // hours give "Tékoufa 7h30mn", and 7h05 shows as "7h5mn".
        for (int slot = 1; slot <= 4; ++slot) {
            const TekufaRecord t = Tekufa(st_, h, slot);
            const int hours = static_cast<int>(std::floor(t.hours + 1e-9));
            const int minutes = static_cast<int>(std::lround((t.hours - hours) * 60.0));
            tekufa_[{t.civilYear, t.civilMonth, t.civilDay}] =
                "Tékoufa " + std::to_string(hours) + "h" + std::to_string(minutes) + "mn";
        }
    }

    // Summer hours of the place on the date of the state.
    double SummerHours() {
        // No program folder or no country means no summer time: 0 hours.
        if (o_.programFolder.empty() || o_.place.country.empty()) return 0;
        // The dates file is read once per civil year. A year with a fixed offset answers every day
        // with that offset.
        if (summerYear_ != st_.civilYear || !summerLoaded_) {
            summerYear_ = st_.civilYear;
            summerLoaded_ = true;
            summerDates_ = SummerTimeDates{};
            summerFixed_ = LoadSummerTimeDates(summerDates_, o_.programFolder, ctx_.options.summerTimeMode,
                                               o_.place.country, st_.civilYear);
        }
        if (summerFixed_) return *summerFixed_;
        return SummerHoursOn(summerDates_, st_.civilDay, st_.civilMonth, 0);
    }

    // Returns +1 when the summer hours rise from the day before to this day, -1 when they fall,
    // and 0 otherwise.
    int TimeChange() {
        if (o_.programFolder.empty() || o_.place.country.empty()) return 0;
        // Called first so that summerDates_ and summerFixed_ belong to the state's year before the
        // day before is looked up.
        const double today = SummerHours();
        // The day before, in the same civil year (1 January never changes).
        if (st_.civilMonth == 1 && st_.civilDay == 1) return 0;
        const int d = st_.civilDay, m = st_.civilMonth;
        int pd = d - 1, pm = m;
        // On the 1st of a month, the day before is the last day of the previous month of the same
        // year.
        if (pd < 1) {
            pm = m - 1;
            pd = CivilMonthLength(st_.civilYear, pm);
        }
        const double before = summerFixed_ ? *summerFixed_ : SummerHoursOn(summerDates_, pd, pm, 0);
        if (today > before) return 1;
        if (today < before) return -1;
        return 0;
    }

    // Builds the day of the state (its Hebrew and civil dates set up).
    CalendarDay Day() {
        CalendarDay day;
        day.weekday = st_.weekday;
        day.civilDay = st_.civilDay;
        day.civilMonth = st_.civilMonth;
        // The state's year is turned into its historical form for the day.
        day.civilYear = HistoricalYear(st_.civilYear);
        day.hebrewDay = st_.hebrewDay;
        day.hebrewMonth = st_.hebrewMonth;
        day.hebrewYear = st_.hebrewYear;
        day.leapYear = st_.monthsInYear == 13;
        MarkHebrewYear(st_.hebrewYear);

        // Classification works on a copy, so st_ keeps the date the caller set for the lookups and
        // the times below.
        CalendarState c = st_;
        ClassifyDay(c);
        if (c.weekday == 7 && o_.readings) ReadingOfWeek(c);
        const std::string entryStored = EntryNameText(c);
        const std::string noteStored = DayNoteText(c);
        // On a Chabbat, an entry index of 49 or more is the week's reading; any other entry is
        // taken as a feast name.
        const bool reading = c.weekday == 7 && c.entryIndex >= 49;
        if (reading) day.reading = TrimmedDisplayName(entryStored);
        if (c.weekday == 7 && o_.readings) day.secondReading = TrimmedDisplayName(c.secondReading);
        if (c.entryIndex > 0 && !reading) day.feastName = TrimmedDisplayName(entryStored);
        day.fast = !day.feastName.empty() && day.feastName.rfind("Jeûne", 0) == 0;
        day.dayNote = ShownName(noteStored);
        const int e = c.entryIndex;
        // restDay and halfFeast never both hold: halfFeast is tested only when restDay is false.
        // Entries 4 and 10 are rest days only when the note index is not 2.
        day.restDay = e == 1 || e == 3 || e == 12 || e == 22 || e == 23 || ((e == 4 || e == 10) && c.noteIndex != 2);
        day.halfFeast = !day.restDay && (c.noteIndex == 1 || c.noteIndex == 2 || e == 5 || e == 9 || e == 16 ||
                                         e == 17 || e == 21);
        // Hebrew day 30 is always the first day of Roch-Hodech. Day 1 is the second day after a
        // 30-day month, and Tichri's 1st is never marked.
        if (day.hebrewDay == 30) day.rochHodech = "Roch-Hodech 1er jour";
        else if (day.hebrewDay == 1 && day.hebrewMonth != kTichri)
            day.rochHodech = MonthBeforeHas30(day) ? "Roch-Hodech 2e jour" : "Roch-Hodech";

        // Without times, both the summer hours and the time change stay 0.
        day.summerHours = o_.times ? SummerHours() : 0;
        notes_.timeChange = o_.times ? TimeChange() : 0;
        day.timeChange = notes_.timeChange;
        // The notes see the reading of the last Chabbat before this day; this day's own reading is
        // stored only after its notes are built.
        notes_.previousDaysReading = lastReading_;
        notes_.pageEntryName = PageEntryName(c, entryStored);
        // The hamets times are cleared every day and filled only on 12 to 14 Nissan when times are
        // asked.
        notes_.hametsSearchTime.clear();
        notes_.hametsEatTime.clear();
        notes_.hametsBurnTime.clear();
        if (o_.times && c.hebrewMonth == kNissan && c.hebrewDay >= 12 && c.hebrewDay <= 14) HametsTimes();
        day.pageNotes = BuildDayNotes(c, notes_);
        day.moladText = MoladDayNote(c);
        if (reading) lastReading_ = entryStored;
        if (c.weekday == 7) {
            const auto special = [&day](std::string text) {
                text = TrimBlanks(text);
                if (text.empty()) return;
                if (text.rfind("Chabbat ", 0) != 0) text = "Chabbat " + text;
                auto& list = day.specialShabbatot;
                // Each special Chabbat name is kept once, always starting with "Chabbat ".
                if (std::find(list.begin(), list.end(), text) == list.end()) list.push_back(std::move(text));
            };
            special(c.specialShabbatNote);
            special(day.pageNotes.specialShabbatLine);
        }

        // The notes column: the entry (feast, fast or reading) and the note.
        day.entryName = ShownName(notes_.pageEntryName);
        std::string first = notes_.pageEntryName;
        if (reading && !day.secondReading.empty()) first = ReadingsText(day);
        // A day without an entry shows only its note. An entry with a note is padded to 12
        // characters before the note, so "Pourim" becomes "Pourim" followed by 6 blanks and then
        // the note. A name already 12 or longer gets one blank instead, unless it ends in '-' or
        // '*'.
        if (c.entryIndex == 0) first = noteStored;
        else if (c.noteIndex != 0) {
            // Two names never run together: a blank after a name that fills its 12 characters.
            const bool filled = !first.empty() && (first.back() == '-' || first.back() == '*');
            first = (Utf8Length(first) < 12 || filled ? PadRight(first, 12) : first + " ") + noteStored;
        }
        day.note = Cut(first, kDayNoteWidth);

        // The tekufa is looked up by the state's civil date, the Levana marks by its Hebrew date.
        const auto tekufa = tekufa_.find({st_.civilYear, st_.civilMonth, st_.civilDay});
        if (tekufa != tekufa_.end()) day.tekufaText = tekufa->second;
        const auto levana = levana_.find({st_.hebrewYear, st_.hebrewMonth, st_.hebrewDay});
        if (levana != levana_.end()) day.levanaText = levana->second;
        day.specialNote = TrimBlanks(c.specialNote);

        if (o_.times) {
            CalendarDayRequest r;
            r.place = o_.place;
            r.opinion = o_.opinion;
            r.mainOpinion = o_.mainOpinion;
            r.summerHours = day.summerHours;
            r.entryChoice = o_.entryChoice;
            r.mobileKind = o_.kind == CalendarKind::Mobile;
            // Every kind but Text and DatesTable counts as a spreadsheet kind here.
            r.spreadsheetKind = o_.kind != CalendarKind::Text && o_.kind != CalendarKind::DatesTable;
            r.filterOn = !o_.allShabbatEntries;
            r.feastName = entryStored;
            // The fast texts go into the second note column below, not into
            // the line at fixed positions.
            CalendarState timed = st_;
            day.timesResult = CalendarDayTimes(timed, ctx_, r);
            day.times = day.timesResult.times;
        }
        // On a Chabbat of 'Hanouka the week's reading leads the second column.
        day.secondNote = SecondNotesText(day);
        // On a day that is not a reading day, a week's reading still leads the second note.
        if (!reading && !day.secondReading.empty())
            day.secondNote = day.secondReading + (day.secondNote.empty() ? "" : " ") + day.secondNote;
        std::string more;
        day.dayLine = DayLine(day, more);
        // The times start at the same tab stop on every line; the entry/exit
        // note follows them.
        if (o_.times) day.dayLine += "\t" + day.timesResult.timeColumns + day.timesResult.shortNote;
        // Overflow lines of the second note stay inside dayLine, after a newline and below the
        // times.
        if (!more.empty()) day.dayLine += "\n" + more;
        day.record = Record(day);
        return day;
    }

    void HametsTimes() {
        // A place whose gmt text cannot be read is treated as 0 hours from universal time when
        // converting to clock times.
        const std::optional<double> gmt = ParseAngleText(o_.place.gmtText, true);
        const ZmanimResult r = ComputeDayTimes(ctx_, st_.weekday, st_.civilDay, st_.civilMonth, true, SummerHours(),
                                               o_.opinion, o_.place.gmtText, o_.place.longitudeText,
                                               o_.place.latitudeText, st_.civilYear);
        // When the day's times are refused, the hamets times stay empty.
        if (r.outcome == ZmanimOutcome::Refused) return;
        notes_.hametsSearchTime = ctx_.times[DayTimeKey::TSE].hoursText + "h " + ctx_.times[DayTimeKey::TSE].minutesText;
        HametsBounds bounds = HametsBounds::DawnToStars;
        // A method starting with "Gaon" bounds the day by sunrise and sunset. One containing
        // "RabénouTam" runs from dawn to night and wins over "Gaon". Any other method runs from
        // dawn to the stars.
        if (o_.hametsMethod.rfind("Gaon", 0) == 0) bounds = HametsBounds::SunriseToSunset;
        if (o_.hametsMethod.find("RabénouTam") != std::string::npos) bounds = HametsBounds::DawnToNight;
        const HametsResult limits = HametsLimits(ctx_, bounds, o_.opinion);
        const auto clock = [&](double hours) {
            ToClockTime(ctx_, ClockMode::Earlier, hours, gmt.value_or(0), SummerHours());
            return ctx_.state.hoursText + "h " + ctx_.state.minutesText;
        };
        notes_.hametsEatTime = clock(limits.eatLimit);
        notes_.hametsBurnTime = clock(limits.ownLimit);
    }

    // The day's line before its times. A second note longer than its column
    // goes on under it, on lines of its own (`more`), so that the times
    // always start at the same tab stop.
    std::string DayLine(const CalendarDay& day, std::string& more) const {
        // Civil form: weekday, day and the first four letters of the month, padded to 16
        // characters, then the year in 5.
        const std::string civil = PadRight(std::string(weekdayNames[day.weekday]) + PadIntLeft(day.civilDay, 2) + " " +
                                               Utf8Copy(civilMonthNames[day.civilMonth], 1, 4),
                                           16) +
                                  PadIntLeft(day.civilYear, 5);
        const std::string hebrew =
            PadIntLeft(day.hebrewDay, 2) + " " + PadRight(CalendarHebrewMonthName(st_, day.hebrewMonth), 7) + PadIntLeft(day.hebrewYear, 5);
        const bool civilFirst = o_.direction == CalendarDirection::CivilToHebrew;
        const std::string hebrewFirst =
            PadRight(std::string(weekdayNames[day.weekday]) + PadIntLeft(day.hebrewDay, 2) + " " +
                         CalendarHebrewMonthName(st_, day.hebrewMonth),
                     17) +
            PadIntLeft(day.hebrewYear, 5);
        const std::string& first = civilFirst ? civil : hebrewFirst;
        std::vector<std::string> parts = SecondNoteParts(day);
        if (day.reading.empty() && !day.secondReading.empty()) parts.insert(parts.begin(), day.secondReading);
        // The parts are re-wrapped with the second reading first when there is no week reading,
        // matching the order set in Day().
        std::vector<std::string> second = WrapColumn(parts, kSecondNoteWidth);
        // A note that fits keeps its column as the day's notes wrote it.
        if (second.size() == 1 && Utf8Length(day.secondNote) <= kSecondNoteWidth) second.front() = day.secondNote;
        more.clear();
        for (std::size_t i = 1; i < second.size(); ++i)
            more += (more.empty() ? "" : "\n") + std::string(Utf8Length(first), ' ') + "\t" + std::string(kDayNoteWidth, ' ') + "\t" + second[i];
        const std::string notes = "\t" + PadRight(day.note, kDayNoteWidth) + "\t" + PadRight(second.front(), kSecondNoteWidth) + "\t";
        // Notes are padded so that the other calendar's date always starts at column 72.
        if (civilFirst) return PadRight(civil + notes, 72) + hebrew;
        const std::string civilLast = PadIntLeft(day.civilDay, 2) + " " + Utf8Copy(civilMonthNames[day.civilMonth], 1, 4) +
                                      PadIntLeft(day.civilYear, 6);
        return PadRight(hebrewFirst + notes, 72) + civilLast;
    }

    // The line of cal_exl.txt: weekday, civil day, month, year, Hebrew day,
    // month, year (text fields of at most ten characters), the notes, the
    // Chabbat, the second note, the fourteen times and the entry/exit note.
    std::string Record(const CalendarDay& day) const {
        std::string r;
        // Each date field is cut to 10 characters and ends with a tab.
        const auto field = [&](const std::string& text) { r += Cut(text, 10) + "\t"; };
        field(TrimBlanks(weekdayNames[day.weekday]));
        field(PadIntLeft(day.civilDay, 2));
        field(PadIntLeft(day.civilMonth, 2));
        field(std::to_string(day.civilYear));
        field(PadIntLeft(day.hebrewDay, 2));
        field(TrimBlanks(CalendarHebrewMonthName(st_, day.hebrewMonth)));
        field(std::to_string(day.hebrewYear));
        std::string notes = day.feastName;
        const auto add = [&](const std::string& text) {
            if (!text.empty()) notes += (notes.empty() ? "" : " ") + text;
        };
        // A Roch-Hodech name follows the feast name. Without either, the readings and the day note
        // go in instead. The fast note always comes last.
        if (!day.rochHodech.empty()) {
            add(day.rochHodech);
        } else if (day.feastName.empty()) {
            add(ReadingsText(day));
            add(day.dayNote);
        }
        add(TrimBlanks(day.timesResult.fastNote));
        r += notes + "\t";
        r += (day.weekday == 7 ? "CHABBAT " + ReadingsText(day) : std::string()) + "\t";
        std::string second = SecondNotesText(day);
        // The molad is added to the second note unless its text is already there.
        if (!day.moladText.empty() && second.find(TrimBlanks(day.moladText)) == std::string::npos)
            second += (second.empty() ? "" : " ") + std::string("Molad ") + TrimBlanks(day.moladText);
        r += second;
        for (const CalendarTime& t : day.times) r += "\t" + TrimBlanks(t.text);
        r += "\t" + day.timesResult.shortNote;
        return r;
    }

    // The 1st of a month after a 30-day month is the second day of Roch-Hodech.
    bool MonthBeforeHas30(const CalendarDay& day) const {
        int previous = day.hebrewMonth - 1;
        // In a common year Nissan follows Adar I. A month number below 1 has no month before it.
        if (day.hebrewMonth == kNissan && !day.leapYear) previous = kAdarI;
        if (previous < 1) return false;
        return st_.hebrewMonthDays[previous] == 30;
    }

private:
    const YearCalendarOptions& o_;
    CalendarState st_;
    ZmanimContext ctx_;
    DayNoteContext notes_;
    std::filesystem::path configFile_;
    std::string lastReading_;
    std::map<std::int32_t, bool> markedHebrew_;
    std::map<std::tuple<int, int, int>, std::string> tekufa_;
    std::map<std::tuple<int, int, int>, std::string> levana_;
    std::int32_t summerYear_ = 0;
    bool summerLoaded_ = false;
    SummerTimeDates summerDates_;
    std::optional<double> summerFixed_;
};

// Whether a day is written when only Chabbat and feast days are asked.
bool ShabbatOrFeastDay(const CalendarDay& day, CalendarDirection direction) {
    const std::string& note = day.note;
    // A day counts when the note's first character is not '-'. It also counts when the note's 13th
    // character (civil first) or 14th (Hebrew first) is not '-'. Failing both, it counts when the
    // second note starts with a character other than '-', blank or 'O'.
    const std::size_t at = direction == CalendarDirection::CivilToHebrew ? 13 : 14;
    if (!note.empty() && note[0] != '-') return true;
    if (Utf8Length(note) >= at && Utf8Copy(note, static_cast<std::int64_t>(at), 1) != "-") return true;
    const std::string& second = day.secondNote;
    return !second.empty() && second[0] != '-' && second[0] != ' ' && second[0] != 'O';
}

std::string PlaceLine(const YearCalendarOptions& o) {
    std::string line = "    * Horaires pour " + o.place.city + "  " + "  - " + o.place.country + " -  " + "Lat. " +
                       o.place.latitudeText + "  Long. " + o.place.longitudeText + " gmt " + o.place.gmtText + " (" +
                       Utf8Copy(o.opinion, 1, 1) + ")";
    return line;
}

// The summer-time remark of the headings; empty when the country has no
// rule file.
std::optional<std::string> SummerRemark(const YearCalendarOptions& o, std::int32_t civilYear) {
    if (o.programFolder.empty()) return std::nullopt;
    SummerTimeDates dates;
    // The remark always uses the changes mode, whatever summer mode the options give. The year is
    // converted to its astronomical form for the lookup.
    const std::optional<double> fixed = LoadSummerTimeDates(dates, o.programFolder, kSummerModeChanges, o.place.country,
                                                            AstronomicalYear(civilYear));
    if (dates.startDay == kNoSummerTable) return std::nullopt;
    if (fixed) return "Heures d'hiver. Il n'y a pas de chang. d'heure pour " + std::to_string(civilYear);
    // The change dates are written as day/month/year, e.g. "Heure d'été : 30/3/2025" when the
    // table holds 30 and 3.
    return "Heure d'été : " + dates.startDay + "/" + dates.startMonth + "/" + std::to_string(civilYear) +
           "   Heure d'hiver : " + dates.endDay + "/" + dates.endMonth + "/" + std::to_string(civilYear);
}

std::vector<std::string> Headings(const YearCalendarOptions& o, std::int32_t year, CalendarState& st) {
    std::vector<std::string> lines;
    lines.push_back("    ALMAVOR");
    lines.push_back("    " + std::string(50, '='));
    const bool civil = o.direction == CalendarDirection::CivilToHebrew;
    // For a Hebrew year, the civil year is the one it starts in: 5785 gives 2024, and the line
    // shows 2024 / 2025.
    const std::int32_t civilYear = civil ? year : HistoricalYear(year - 3761);
    if (civil) {
        const bool leap = CivilMonthLength(AstronomicalYear(year), 2) == 29;
        // A civil year spans two Hebrew years: 2025 gives 5785 / 5786.
        const std::int32_t h = AstronomicalYear(year) + 3760;
        lines.push_back("    Année civile " + std::to_string(year) + "  " + (leap ? "Bisextile" : "Commune") +
                        "   Correspondant aux années hébraïques  " + std::to_string(h) + " / " + std::to_string(h + 1));
    } else {
        const bool leap = IsLeapHebrewYear(st, year);
        lines.push_back("    Année hébraïque " + std::to_string(year) + "  " + (leap ? "(2 Adar)" : "(1 Adar)") +
                        "   Correspondant aux années civiles  " + std::to_string(civilYear) + " / " +
                        std::to_string(HistoricalYear(year - 3760)));
    }
    lines.emplace_back("");
    lines.push_back(std::string("    * Paracha selon ") + (o.diaspora ? "Diaspora" : "Israël"));
    if (o.times) {
        lines.push_back(PlaceLine(o));
        if (civil) {
            lines.emplace_back("      (E.=Entrée  S.=Sortie  D.=Début(jeûne)  F.:Fin(jeûne)  Ch=Chabbat  TY=Yom Tov");
        } else {
            lines.emplace_back("    (E.=Entrée S.=Sortie D.=Début F.:Fin CH.=Chabbat TY=Yom Tov");
            lines.emplace_back("    DL=Début Lévana FL=Fin Lévana MOL=Molad)");
        }
        lines.emplace_back("      RH=Roch-Hachana   Ki=Kippour   DL=Début Lévana   FL=Fin Lévana   MOL=Molad");
        lines.emplace_back("      TEK=Tékoufa   PTah=Pas de Tahanoune ce jour)");
        // For a Hebrew year, the remark is for the second civil year it spans.
        const std::optional<std::string> remark = SummerRemark(o, civil ? year : civilYear + 1);
        if (!remark)
            lines.emplace_back(civil ? "    * Les heures indiquées sont celles d'hiver tout le long de l'année."
                                     : "    * Les heures indiquées sont celles d'hiver, tout le long de l'année.");
        else
            lines.push_back("    * " + *remark);
        lines.push_back(std::string(87, '=') + "    ");
        lines.push_back(CalendarTimesHeader());
    }
    return lines;
}

}  // namespace

CalendarYear BuildCalendarYear(const YearCalendarOptions& options, std::int32_t year) {
    CalendarYear out;
    out.year = year;
    DayBuilder builder(options);
    CalendarState& st = builder.State();
    out.lines = Headings(options, year, st);
    const bool civil = options.direction == CalendarDirection::CivilToHebrew;
    const int lastMonthAllowed = civil ? 12 : 13;
    // Months are clamped to 1..12 (civil) or 1..13 (Hebrew); the last month is never before the
    // first.
    const int first = std::clamp(options.firstMonth, 1, lastMonthAllowed);
    const int last = std::clamp(options.lastMonth, first, lastMonthAllowed);
    std::int32_t hebrewYearShown = 0;
    for (int month = first; month <= last; ++month) {
        int days = 0;
        if (civil) {
            days = CivilMonthLength(AstronomicalYear(year), month);
        } else {
            // Moving to the 1st of the month loads the year's month lengths. Adar II in a common
            // year is looked up as Adar I, then skipped.
            HebrewToCivil(st, year, month == kAdarII && !IsLeapHebrewYear(st, year) ? kAdarI : month, 1);
            if (month == kAdarII && st.monthsInYear != 13) continue;
            days = st.hebrewMonthDays[month];
        }
        bool monthOpened = false;
        for (int d = 1; d <= days; ++d) {
            if (options.firstOfMonthOnly && d > 1) break;
            if (civil) {
                const std::int32_t y = AstronomicalYear(year);
                // 5 to 14 October 1582 are left out.
                if (y == 1582 && month == 10 && d > 4 && d < 15) continue;  // the Gregorian reform
                CivilToHebrew(st, y, month, d);
            } else {
                HebrewToCivil(st, year, month, d);
            }
            // The Hebrew year's line comes once, before its 1 Tichri.
            const bool opensYear = st.hebrewMonth == kTichri && st.hebrewDay == 1 && hebrewYearShown != st.hebrewYear;
            if (opensYear) {
                hebrewYearShown = st.hebrewYear;
                out.lines.push_back("\t\t\t" + std::to_string(st.hebrewYear) + "\t" +
                                    (st.monthsInYear == 13 ? "(Embol.)" : "(Commune)"));
            }
            CalendarDay day = builder.Day();
            day.opensHebrewYear = opensYear;
            day.listed = !options.shabbatAndFeastsOnly || ShabbatOrFeastDay(day, options.direction);
            // Each month opens with a blank line, even when its first day is not listed.
            if (!monthOpened) {
                out.lines.emplace_back("");
                monthOpened = true;
            }
            if (day.listed) {
                out.lines.push_back(day.dayLine);
                // lineDays is padded with -1 up to each day line, which then takes the index of
                // its day in out.days.
                out.lineDays.resize(out.lines.size(), -1);
                out.lineDays.back() = static_cast<int>(out.days.size());
            }
            // Every day is kept in out.days, listed or not, so the records hold all days.
            out.days.push_back(std::move(day));
        }
    }
    // The final padding gives lineDays the same length as lines.
    out.lineDays.resize(out.lines.size(), -1);
    return out;
}

TextCalendar BuildTextCalendar(const YearCalendarOptions& options, const std::function<bool(int, int)>& progress) {
    TextCalendar out;
    const int cap = options.direction == CalendarDirection::CivilToHebrew ? kCivilMemoCap : kHebrewMemoCap;
    int shown = 0;
    // At least one year is built. A progress callback returning false stops the run before the
    // next year.
    const int count = std::max(1, options.yearCount);
    for (int i = 0; i < count; ++i) {
        if (progress && !progress(i, count)) {
            out.cancelled = true;
            break;
        }
        std::int32_t year = options.firstYear + i;
        // Civil years skip year 0: starting at -2, three years give -2, -1 and 1.
        if (options.direction == CalendarDirection::CivilToHebrew && options.firstYear < 0 && year >= 0) ++year;
        CalendarYear y = BuildCalendarYear(options, year);
        // Headings always; day lines and the blank lines between them up to the cap.
        for (std::size_t i = 0; i < y.lines.size(); ++i) {
            const bool isDay = i < y.lineDays.size() && y.lineDays[i] >= 0;
            if (isDay) {
                // The cap counts day lines across all years. Past it, day lines and blank lines
                // are dropped, while other headings and the year lines still go in.
                if (shown >= cap) continue;
                ++shown;
            } else if (y.lines[i].empty() && shown >= cap) {
                continue;
            }
            out.memoLines.push_back(y.lines[i]);
        }
        out.years.push_back(std::move(y));
    }
    return out;
}

// One record per built day, listed or not, year by year in order.
std::vector<std::string> DayDataLines(const std::vector<CalendarYear>& years) {
    std::vector<std::string> lines;
    for (const CalendarYear& y : years)
        for (const CalendarDay& d : y.days) lines.push_back(d.record);
    return lines;
}

// The result is whatever WriteTextLines reports.
bool WriteDayDataFile(const std::filesystem::path& file, const std::vector<CalendarYear>& years) {
    return WriteTextLines(file, DayDataLines(years));
}

}  // namespace almavor
