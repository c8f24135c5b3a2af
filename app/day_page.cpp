/*
 * Builds everything a day page shows for one civil date and place. It converts the date to the
 * Hebrew calendar state and decides the summer hour from the program folder's data. When the place
 * is complete, it computes the day's times with the page's opinion and derives the feast label and
 * times table from them. The day information is then taken from a copy of the state, with the
 * table's padding dashes removed. Finally, the coming Chabbat's entry and exit are computed in a
 * second context, each on its own day with its own summer hour.
 */
#include "day_page.h"

#include "civil_calendar.h"
#include "hebrew_calendar.h"
#include "opinions.h"
#include "readings.h"
#include "summer_time.h"
#include "text_pad.h"
#include "zmanim_state.h"

namespace almavor {
namespace {

// Used when the chosen place carries no opinion of its own.
constexpr const char* kDefaultOpinion = kOpinionOrMeir;

// rfind starting at position 0 can only match at the start, so this is true only when s begins
// with prefix.
bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// "Aujourd'hui " is for today only.
std::string NotToday(std::string text) {
    // 12 is the length of "Aujourd'hui " (11 letters and the blank), so "Aujourd'hui Pourim"
    // becomes "Ce jour Pourim".
    if (StartsWith(text, "Aujourd'hui ")) text = "Ce jour " + text.substr(12);
    return text;
}

// Steps back one civil day across month and year ends. 1 January 2025 becomes 31 December 2024,
// and 1 March takes February's length from CivilMonthLength for that year.
CivilDate DayBefore(CivilDate d) {
    if (--d.day < 1) {
        if (--d.month < 1) {
            d.month = 12;
            --d.year;
        }
        d.day = CivilMonthLength(d.year, d.month);
    }
    return d;
}

}  // namespace

std::string WithoutPaddingDashes(const std::string& text) {
    // A run of dashes right after a word and before a blank or the end pads
    // the word; a dash between two words ("Roch-Hachana") or alone between
    // blanks is kept.
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '-') {
            out += text[i++];
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && text[end] == '-') ++end;
        const bool afterWord = !out.empty() && out.back() != ' ';
        const bool beforeBlank = end == text.size() || text[end] == ' ';
        // "Roch--- Hachana" loses its dashes, while "Roch-Hachana" (not before a blank) and "a -
        // b" (not after a word) keep theirs. Dashes at the very start are kept too, since nothing
        // precedes them.
        if (!(afterWord && beforeBlank)) out.append(text, i, end - i);
        i = end;
    }
    return out;
}

// Greedy word wrap measured in UTF-8 characters. Runs of blanks give empty words, which are
// skipped. A word longer than width is never split and takes a line of its own. Example: "a bb
// ccc" at width 4 gives "a bb" and "ccc".
std::vector<std::string> WrapWords(const std::string& text, int width) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t blank = text.find(' ', i);
        const std::string word = text.substr(i, blank == std::string::npos ? std::string::npos : blank - i);
        i = blank == std::string::npos ? text.size() : blank + 1;
        if (word.empty()) continue;
        if (!line.empty() && static_cast<int>(Utf8Length(line + " " + word)) > width) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

SummerDecision SummerTimeOfDate(const std::filesystem::path& folder, const std::string& mode,
                                const std::string& country, int day, int month, int year, double userHours) {
    SummerTimeDates dates;
    const auto fixed = LoadSummerTimeDates(dates, folder, mode, country, year);
    const bool byMode = mode == kSummerModeWinter || mode == kSummerModeSummer;
    // In the winter or summer mode, the hours loaded from the dates file are used, or 0 when none
    // were loaded. Any other mode uses the user's hours.
    SummerDecision d = DecideSummerTime(dates, !fixed.has_value(), day, month, byMode ? fixed.value_or(0) : userHours);
    return d;
}

bool PlaceIsComplete(const Place& p) {
    // The angles themselves are read by the engine, which refuses what it cannot read.
    int error = 0;
    // The error code is discarded. Only whether the line passes the engine's check matters here.
    return ValidatePlace(error, p.line);
}

// Without a city only one message is returned. Otherwise every problem found is listed, joined by
// '\r', and an empty string means none was found. Only the last letter of each coordinate is
// checked.
std::string PlaceProblem(const Place& place) {
    const PlaceLine& p = place.line;
    if (p.city.empty()) return "Choisissez une ville en " + p.country;
    const auto endsWithOneOf = [](const std::string& text, std::string_view letters) {
        return !text.empty() && letters.find(text.back()) != std::string_view::npos;
    };
    std::vector<std::string> problems;
    if (p.country.empty()) problems.push_back("Choisissez le pays de " + p.city);
    if (p.latitudeText.empty())
        problems.push_back("Indiquez la latitude de " + p.city + ", suivie de N (Nord) ou S (Sud)");
    else if (!endsWithOneOf(p.latitudeText, "NnSs"))
        problems.push_back("La latitude " + p.latitudeText + " doit finir par N (Nord) ou S (Sud)");
    if (p.longitudeText.empty())
        problems.push_back("Indiquez la longitude de " + p.city + ", suivie de E (Est) ou W (Ouest)");
    else if (!endsWithOneOf(p.longitudeText, "EOWeow"))
        problems.push_back("La longitude " + p.longitudeText + " doit finir par E (Est), W ou O (Ouest)");
    if (p.gmtText.empty())
        problems.push_back("Indiquez le décalage gmt de " + p.city + " (par rapport au temps universel)");
    std::string text;
    for (const std::string& problem : problems) text += (text.empty() ? "" : "\r") + problem;
    return text;
}

DayPage BuildDayPage(const DayPageRequest& r) {
    DayPage page;
    // Set first, on the state that the conversion then fills.
    page.st.diasporaMode = r.diaspora;
    CivilToHebrew(page.st, r.date.year, r.date.month, r.date.day);
    const CalendarState& st = page.st;
    page.isToday = r.date == r.today;
    page.moonWord = MoonWord(st.hebrewDay);
    page.civilDateText = CivilDateText(st);
    page.hebrewDateText = HebrewDateText(st);
    page.opinion = r.place.opinion.empty() ? kDefaultOpinion : r.place.opinion;
    page.summer = SummerTimeOfDate(r.programFolder, r.summerTimeMode, r.place.line.country, r.date.day, r.date.month,
                                   r.date.year, r.userSummerHours);
    page.cityChosen = !r.place.line.city.empty();
    // A '?' anywhere in the country name marks a place whose times are not shown.
    page.timesHidden = r.place.line.country.find('?') != std::string::npos;
    page.placeComplete = page.cityChosen && PlaceIsComplete(r.place);
    if (!page.placeComplete) page.placeProblem = PlaceProblem(r.place);

    // The day's times, for the page's own options.
    ZmanimContext zmanim;
    // Resets a context to its defaults and applies the page's options. It is reused for the week
    // context so that both are computed with the same settings.
    const auto setUp = [&](ZmanimContext& ctx) {
        ctx = ZmanimContext{};
        ctx.programFolder = r.programFolder;
        ResetZmanimDefaults(ctx);
        ctx.options.summerTimeMode = r.summerTimeMode;
        ctx.options.dravel = r.dravel;
        ctx.options.opinion = page.opinion;
    };
    setUp(zmanim);
    if (page.placeComplete) {
        page.result = ComputeDayTimes(zmanim, st.weekday, r.date.day, r.date.month, true, page.summer.summerOffset,
                                      page.opinion, r.place.line.gmtText, r.place.line.longitudeText,
                                      r.place.line.latitudeText, r.date.year);
        page.timesComputed = page.result.outcome == ZmanimOutcome::Computed;
    }
    // When no times were computed, these are whatever the freshly reset context holds.
    page.times = zmanim.times;
    page.feast = FeastDayLabel(st, zmanim.times, page.timesComputed);
    if (!page.isToday) page.feast.label = NotToday(page.feast.label);
    // An unreadable offset counts as 0.
    const double gmt = ParseAngleText(r.place.line.gmtText, true).value_or(0);
    page.table = BuildTimesTable(st, zmanim.times, page.feast, gmt, page.summer.summerOffset);
    page.feastLabel = page.table.feastLabel;
    if (page.timesComputed) page.seasonalLines = SeasonalHourLines(zmanim.times);

    // The day information, for today or for another date.
    CalendarState day = st;
    BuildDayInformation(day, page.info);
    if (!page.isToday) {
        page.info.dateHeading = "Date  :";
        page.info.chabbatLine = NotToday(page.info.chabbatLine);
    }
    // Walks forward to the Saturday (weekday 7); on a Saturday it stays on the same day.
    CalendarState saturday = st;
    while (saturday.weekday != 7) NextHebrewDay(saturday);
    // The names of the table are shown without the dashes that fill them.
    for (std::string* text : {&page.info.dayNote, &page.info.secondaryNote, &page.info.readingLine,
                              &page.info.chabbatNote, &page.info.chabbatLine, &page.feastLabel})
        *text = WithoutPaddingDashes(*text);
    for (std::string& note : page.info.weekNotes) note = WithoutPaddingDashes(note);

    // The coming Chabbat's entry (its Friday) and exit, each day with its own summer hour.
    page.chabbatLine = ChabbatLineWithTimes(page.info.chabbatLine, {}, {}, false);
    if (page.timesComputed) {
        // A separate context, so that page.times keep the page's own date.
        ZmanimContext week;
        setUp(week);
        const auto compute = [&](const CivilDate& d, int weekday) {
            const double summer = SummerTimeOfDate(r.programFolder, r.summerTimeMode, r.place.line.country, d.day,
                                                   d.month, d.year, r.userSummerHours)
                                      .summerOffset;
            return ComputeDayTimes(week, weekday, d.day, d.month, true, summer, page.opinion, r.place.line.gmtText,
                                   r.place.line.longitudeText, r.place.line.latitudeText, d.year)
                       .outcome == ZmanimOutcome::Computed;
        };
        const CivilDate sat{saturday.civilYear, saturday.civilMonth, saturday.civilDay};
        // The entry is read before the Saturday computation, which refills the same context.
        // Swapping these steps would make the entry read the Saturday's values.
        const bool entryFound = compute(DayBefore(sat), 6);
        page.chabbatEntry = week.times.shabbatEntry;
        const bool exitFound = compute(sat, 7);
        page.chabbatExit = week.times[DayTimeKey::SOR];
        if (entryFound && exitFound)
            page.chabbatLine = ChabbatLineWithTimes(page.info.chabbatLine, page.chabbatEntry, page.chabbatExit, true);
    }
    return page;
}

}  // namespace almavor
