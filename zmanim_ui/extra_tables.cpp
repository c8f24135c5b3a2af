/*
 * Builds the tenth-hour, 'hamets and twilight tables and writes their files. The first two
 * builders work on a copy of the engine made through RunContext. They check the run, set its
 * angles, then walk day numbers from start to end, turning each into civil and Hebrew dates and
 * computing that day's times into rows. They call progress every 32 days, so the caller can
 * cancel. The twilight builder works on the given context for a single date and loops over
 * altitudes, calling the sun model directly. The file functions append rows through AppendLines,
 * or rewrite aube.txt whole.
 */
#include "extra_tables.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <system_error>

#include "calendar_state.h"
#include "date_checks.h"
#include "day_times.h"
#include "engine_tables.h"
#include "entry_exit.h"
#include "hebrew_calendar.h"
#include "places.h"
#include "run_context.h"
#include "safe_file_name.h"
#include "extra_support.h"
#include "summer_time.h"
#include "sun.h"
#include "text_file.h"
#include "text_pad.h"

namespace almavor {

using namespace special;

namespace {

constexpr int kNissanMonth = 8;

// One caption per cell of a tenth-hour row, in the order in which the cells are pushed.
const char* const kTenthHourCaptions[3] = {"       NETS        ", "       CHKIA       ", "  10ème heure  "};
// One caption per cell of a 'hamets row. BuildHametsTable replaces the second and third with
// kHametsShabbatCaptions when the first 14 Nissan of the run is a Shabbat.
const char* const kHametsCaptions[5] = {"     BEDIKAT 'HAMETS            ", "Limite pour consommer du 'Hamets",
                                        "Limite pour posséder du 'Hamets  ", " Fin de la 9e heure              ",
                                        "Consommation Matsa à partir de"};
const char* const kHametsShabbatCaptions[2] = {"       BIOUR du 'Hamets       ", "Limite pour consommer du 'Hamets"};

// The summer hours of each date of a run: the country's table year by year.
class RunSummerHours {
public:
    RunSummerHours(const ZmanimContext& ctx, const TableOptions& options) : ctx_(ctx), options_(options) {}
    // Returns 0 when the run ignores summer time. The country's dates are loaded once per year and
    // reused while the following days stay in that year.
    double On(int day, int month, int year) {
        if (!options_.summerWinterDates) return 0;
        if (year != loadedYear_) {
            loadedYear_ = year;
            dates_ = SummerTimeDates{};
            yearHours_ = LoadSummerTimeDates(dates_, ctx_.programFolder, ctx_.options.summerTimeMode,
                                             options_.place.country, year);
        }
        // A single value for the whole year, when the loader gives one, wins over the lookup date
        // by date.
        return yearHours_ ? *yearHours_ : SummerHoursOn(dates_, day, month, 0);
    }

private:
    const ZmanimContext& ctx_;
    const TableOptions& options_;
    SummerTimeDates dates_;
    // Runs start at 1583 or later, so 0 never matches a run year and the first call always loads.
    int loadedYear_ = 0;
    std::optional<double> yearHours_;
};

// Weekdays run from 1 (Sunday) to 7 (Shabbat), as CivilToHebrew gives them.
bool WeekdayChosen(DayChoice days, int weekday) {
    switch (days) {
        case DayChoice::Sunday: return weekday == 1;
        case DayChoice::Monday: return weekday == 2;
        case DayChoice::Tuesday: return weekday == 3;
        case DayChoice::Wednesday: return weekday == 4;
        case DayChoice::Thursday: return weekday == 5;
        case DayChoice::Friday: return weekday == 6;
        case DayChoice::Shabbat: return weekday == 7;
        case DayChoice::FridayAndShabbat: return weekday >= 6;
        default: return true;  // every day; "Chabbatot et Fêtes" is decided after the computation
    }
}

// The message of a day that could not be computed, for TimeTable.error.
std::string RefusalOf(const ZmanimResult& r) {
    // A day that was not computed, or was refused with no text, reports the missing-place message.
    if (r.outcome == ZmanimOutcome::NotComputed || r.message.empty())
        return "Erreur :\rLes 3 paramètres longitude, latitude et gmt\rne sont pas définis. Calcul impossible.";
    return r.message;
}

ClockTime ClockOf(ZmanimContext& ctx, double hours, double gmtHours, double summerHours) {
    // ToClockTime leaves its texts in ctx.state, so they are copied out before another conversion
    // reuses those fields.
    ToClockTime(ctx, ClockMode::Earlier, hours, gmtHours, summerHours);
    ClockTime t;
    t.hours = hours;
    t.hoursText = ctx.state.hoursText;
    t.minutesText = ctx.state.minutesText;
    t.secondsText = ctx.state.secondsText;
    t.set = true;
    return t;
}

// Two header lines: the place with its opinion, then the date span written dd/mm/yyyy, so day 3 of
// month 4 gives "03/04/" followed by the year.
std::vector<std::string> RunHeaderLines(const TableOptions& o) {
    const auto date = [](int d, int m, int y) {
        return (d < 10 ? "0" : "") + std::to_string(d) + "/" + (m < 10 ? "0" : "") + std::to_string(m) + "/" +
               std::to_string(y);
    };
    return {" Ville : " + o.place.city + "   Pays : " + o.place.country + "   Latitude : " + o.place.latitudeText +
                "   Longitude : " + o.place.longitudeText + "   GMT : " + o.place.gmtText + "   Avis : " + o.opinion,
            " Du " + date(o.fromDay, o.fromMonth, o.fromYear) + " au " + date(o.toDay, o.toMonth, o.toYear)};
}

// Rewrites a file with its old lines followed by new ones.
bool AppendLines(const std::filesystem::path& path, const std::vector<std::string>& lines) {
    std::vector<std::string> all;
    std::error_code ec;
    // A failure of exists is reported through ec rather than thrown, and the file is then treated
    // as missing, so the new lines start a fresh file.
    if (std::filesystem::exists(path, ec)) {
        auto old = ReadTextLines(path);
        if (!old) return false;  // never replace a file that could not be read
        all = std::move(*old);
    }
    all.insert(all.end(), lines.begin(), lines.end());
    // The whole file is written again, old lines first.
    return WriteTextLines(path, all);
}

// A place as the sun model takes it: radians, north and west positive.
struct SunPlace {
    // Latitude is negative for south and longitude negative for east, as ReadSunPlace sets them.
    double latitude = 0, longitude = 0, gmtHours = 0;
};

std::optional<SunPlace> ReadSunPlace(const TableOptions& o, std::string& message) {
    const std::string lat = TrimBlanks(o.place.latitudeText), lon = TrimBlanks(o.place.longitudeText);
    // The last character gives the hemisphere, so at least one character must come before it. "O"
    // (Ouest) and "W" are both accepted for west.
    if (lat.size() < 2 || std::string_view("NSns").find(lat.back()) == std::string_view::npos) {
        message = "Veuillez définir la latitude " + lat + " Nord (N) ou Sud (S)\rautrement les calculs ne sont pas "
                  "effectués.";
        return std::nullopt;
    }
    if (lon.size() < 2 || std::string_view("EOWeow").find(lon.back()) == std::string_view::npos) {
        message = "Veuillez définir la longitude Est (E) ou Ouest (O) ou West (W)\rautrement les calculs ne sont "
                  "pas effectués.";
        return std::nullopt;
    }
    const std::string latBody = lat.substr(0, lat.size() - 1), lonBody = lon.substr(0, lon.size() - 1);
    // The number parts are range-checked first, and the dereferences of ParseAngleText below count
    // on these checks having passed.
    if (!ReadInRange(latBody, kLatitudeRange, &message)) return std::nullopt;
    if (!ReadInRange(lonBody, kLongitudeRange, &message)) return std::nullopt;
    const auto gmt = ReadInRange(o.place.gmtText, kGmtRange, &message);
    if (!gmt) return std::nullopt;
    SunPlace p;
    // fabs drops any sign typed in the number, so only the letter decides: "48.5S" and "-48.5S"
    // both give -48.5.
    p.latitude = std::fabs(*ParseAngleText(latBody));
    if (lat.back() == 'S' || lat.back() == 's') p.latitude = -p.latitude;
    p.longitude = std::fabs(*ParseAngleText(lonBody));
    if (lon.back() == 'E' || lon.back() == 'e') p.longitude = -p.longitude;
    p.gmtHours = *gmt;
    return p;
}

// Digits after the decimal point (or comma) of a number's text.
int DecimalsOf(std::string_view text) {
    // Counting stops at the first character that is not a digit: "1.25" gives 2, "12" gives 0,
    // "-6,5x" gives 1.
    const auto point = text.find_first_of(".,");
    if (point == std::string_view::npos) return 0;
    int n = 0;
    for (std::size_t i = point + 1; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) ++n;
    return n;
}

}  // namespace

// ---- Tenth hour ----------------------------------------------------------

TableOptions TenthHourRunOptions(const TableOptions& options) {
    TableOptions o = options;
    o.kind = TableKind::TenthHour;
    // Only sunrise and sunset stay switched on. The tenth hour is derived from them and is not one
    // of the columns.
    o.columns.fill(false);
    o.columns[3 - 1] = true;   // "Lever du soleil : Nets"
    o.columns[14 - 1] = true;  // "Coucher du soleil : Chekia"
    // Forced on, so RunSummerHours always applies the country's summer dates in a tenth-hour run.
    o.summerWinterDates = true;
    return o;
}

TimeTable BuildTenthHourTable(ZmanimContext& shared, const TableOptions& options, const TableProgress& progress) {
    RunContext run(shared);  // the run works on its own copy of the engine
    ZmanimContext& ctx = run.Context();
    TimeTable table;
    table.options = TenthHourRunOptions(options);
    const TableOptions& o = table.options;
    table.captions.assign(std::begin(kTenthHourCaptions), std::end(kTenthHourCaptions));
    table.headerLines = RunHeaderLines(o);
    // The dates and place are checked before the angles, so a bad date is reported even when an
    // angle is also unreadable.
    if (std::string refusal = RunRefusal(o); !refusal.empty()) {
        table.error = std::move(refusal);
        return table;
    }
    if (!PrepareRunAngles(ctx, o.opinion)) {
        table.error = "Erreur :\rUn des angles choisis ne peut pas être lu.\rCalcul impossible.";
        return table;
    }
    ctx.options.addHourShift = ctx.options.hourShift != 0;  // the shift goes into the texts of the run
    RunSummerHours summer(ctx, o);
    // An increment of zero or less acts as 1.
    const int increment = o.increment < 1 ? 1 : o.increment;
    const std::int64_t first = DaysFromCivil(o.fromYear, o.fromMonth, o.fromDay);
    const std::int64_t last = DaysFromCivil(o.toYear, o.toMonth, o.toDay);
    // This counts stepped days, not rows. Days 0 to 9 with increment 3 give 9/3+1 = 4. The weekday
    // filter may skip some of them, so there can be fewer rows.
    const int total = static_cast<int>((last - first) / increment + 1);
    table.seconds = ctx.options.showSeconds;
    CalendarState st;
    int done = 0;
    for (std::int64_t n = first; n <= last; n += increment, ++done) {
        // Progress counts skipped days too. When the callback returns false, the run ends with the
        // rows built so far and cancelled set.
        if (progress && done % 32 == 0 && !progress(done, total)) {
            table.cancelled = true;
            return table;
        }
        int year = 0, month = 0, day = 0;
        CivilFromDays(n, year, month, day);
        CivilToHebrew(st, year, month, day);
        if (!WeekdayChosen(o.days, st.weekday)) continue;
        const ZmanimResult r = ComputeDayTimes(ctx, st.weekday, day, month, false, summer.On(day, month, year),
                                               o.opinion, o.place.gmtText, o.place.longitudeText,
                                               o.place.latitudeText, year);
        // A refused or uncomputed day on any date drops every row and ends the run. A polar day
        // does not.
        if (r.outcome == ZmanimOutcome::Refused || r.outcome == ZmanimOutcome::NotComputed) {
            table.rows.clear();
            table.error = RefusalOf(r);
            return table;
        }
        const DayTimes& t = ctx.times;
        // The Shabbat-and-feast filter needs the day's computed times, so it can only run after
        // ComputeDayTimes.
        if (o.days == DayChoice::ShabbatAndFeasts) {
            const EntryExitResult filter =
                EntryExitFilter(st, st.weekday, ctx.times, true, ctx.options.communityMode);
            if (!(filter.showEntry || filter.showExit)) continue;
        }
        TableRow row;
        row.day = day;
        row.month = month;
        row.year = year;
        row.weekday = st.weekday;
        row.hebrewDay = st.hebrewDay;
        row.hebrewMonth = st.hebrewMonth;
        row.hebrewYear = st.hebrewYear;
        row.label = DateLabel(o, day, month, year);
        // A polar row still has three cells, all empty, and takes the engine's polar text as its
        // note.
        if (r.outcome == ZmanimOutcome::Polar) {
            row.polar = true;
            row.times.assign(3, TableTime{});
            row.note = t.polarMessage;
        } else {
            // The keys of the three cells, in caption order.
            for (const ClockTime* time : {&t[DayTimeKey::L], &t[DayTimeKey::C], &t[DayTimeKey::NV]})
                row.times.push_back(TableTimeOf(*time));
        }
        table.rows.push_back(std::move(row));
    }
    // The final call reports the whole count, whatever the last step reported.
    if (progress) progress(total, total);
    return table;
}

std::filesystem::path TenthHourFilePath(const std::filesystem::path& programFolder, const TableOptions& options) {
    // One file per city and start year, even when the run crosses into later years.
    return programFolder / kTenthHourFolder / std::to_string(options.fromYear) /
           (SafeFileName(options.place.city) + ".txt");
}

bool AppendTenthHourFile(const TimeTable& table, const std::filesystem::path& programFolder) {
    std::vector<std::string> lines{"  "};
    for (const TableRow& row : table.rows) lines.push_back(TableRowLine(table, row));
    return AppendLines(TenthHourFilePath(programFolder, table.options), lines);
}

// ---- 'Hamets --------------------------------------------------------------

std::string HametsIncrementError(int increment) {
    return "Erreur :\rChoisir un incrément de 1 pour pouvoir calculer les heures du 'Hamets\rIci l'incrément est de " +
           std::to_string(increment) + ".";
}

TimeTable BuildHametsTable(ZmanimContext& shared, const TableOptions& options, const TableProgress& progress) {
    RunContext run(shared);  // the run works on its own copy of the engine
    ZmanimContext& ctx = run.Context();
    TimeTable table;
    table.options = options;
    table.options.kind = TableKind::Hamets;
    const TableOptions& o = table.options;
    table.captions.assign(std::begin(kHametsCaptions), std::end(kHametsCaptions));
    table.headerLines = RunHeaderLines(o);
    // The increment is checked before anything else: only a step of 1 reaches every 13 and 14
    // Nissan.
    if (o.increment != 1) {
        table.error = HametsIncrementError(o.increment);
        return table;
    }
    if (std::string refusal = RunRefusal(o); !refusal.empty()) {
        table.error = std::move(refusal);
        return table;
    }
    if (!PrepareRunAngles(ctx, o.opinion)) {
        table.error = "Erreur :\rUn des angles choisis ne peut pas être lu.\rCalcul impossible.";
        return table;
    }
    // A GMT that cannot be read falls back to 0 for the limits converted below. ComputeDayTimes
    // still reads the text on its own.
    const double gmtHours = ReadGmtHours(o.place.gmtText).value_or(0);
    ctx.options.addHourShift = ctx.options.hourShift != 0;  // the shift goes into the texts of the run
    RunSummerHours summer(ctx, o);
    const std::int64_t first = DaysFromCivil(o.fromYear, o.fromMonth, o.fromDay);
    const std::int64_t last = DaysFromCivil(o.toYear, o.toMonth, o.toDay);
    // One count per day, since the increment is always 1 here.
    const int total = static_cast<int>(last - first + 1);
    CalendarState st;
    ClockTime search;  // nightfall of 13 Nissan: the search of the leaven
    bool captionsSet = false;
    int done = 0;
    for (std::int64_t n = first; n <= last; ++n, ++done) {
        if (progress && done % 32 == 0 && !progress(done, total)) {
            table.cancelled = true;
            return table;
        }
        int year = 0, month = 0, day = 0;
        CivilFromDays(n, year, month, day);
        CivilToHebrew(st, year, month, day);
        // Only 13 and 14 Nissan reach the computation. Every other day costs just the date
        // conversion.
        if (st.hebrewMonth != kNissanMonth || (st.hebrewDay != 13 && st.hebrewDay != 14)) continue;
        const int weekday = st.weekday;
        const double summerHours = summer.On(day, month, year);
        const ZmanimResult r = ComputeDayTimes(ctx, weekday, day, month, true, summerHours, o.opinion, o.place.gmtText,
                                               o.place.longitudeText, o.place.latitudeText, year);
        if (r.outcome == ZmanimOutcome::Refused || r.outcome == ZmanimOutcome::NotComputed) {
            table.rows.clear();
            table.error = RefusalOf(r);
            return table;
        }
        const bool computed = r.outcome == ZmanimOutcome::Computed;
        // The 13th stores its nightfall for the next day's row, or an empty time when it was not
        // computed. It gets a row of its own only on a Friday (weekday 6).
        if (st.hebrewDay == 13) {
            search = computed ? ctx.times[DayTimeKey::TSE] : ClockTime{};
            if (weekday != 6) continue;
        } else if (!captionsSet) {
            captionsSet = true;
            if (weekday == 7) {
                table.captions[1] = kHametsShabbatCaptions[0];
                table.captions[2] = kHametsShabbatCaptions[1];
            }
        }

        TableRow row;
        row.day = day;
        row.month = month;
        row.year = year;
        row.weekday = weekday;
        row.hebrewDay = st.hebrewDay;
        row.hebrewMonth = st.hebrewMonth;
        row.hebrewYear = st.hebrewYear;
        row.label = o.place.city;
        // A day that is computed in no usual way still gives a row: five empty cells and the
        // engine's message.
        if (!computed) {
            row.polar = true;
            row.times.assign(5, TableTime{});
            row.note = r.message;
            table.rows.push_back(std::move(row));
            continue;
        }
        const HametsResult limits = HametsLimits(ctx, o.hametsBounds, o.opinion);
        const DayTimes& t = ctx.times;
        const ClockTime eat = ClockOf(ctx, limits.eatLimit, gmtHours, summerHours);
        const ClockTime own = ClockOf(ctx, limits.ownLimit, gmtHours, summerHours);
        const double L = t[DayTimeKey::L].hours, C = t[DayTimeKey::C].hours;
        // The ninth hour ends at 9/12 of the span from sunrise to sunset: L = 6 and C = 18 give 6
        // + 9×12/12 = 15.
        const ClockTime ninth = ClockOf(ctx, L + 9 * (C - L) / 12, gmtHours, summerHours);
        // On Shabbat the matsa time comes from SOR, on any other day from TSECHEMA.
        const ClockTime& matsa = weekday == 7 ? t[DayTimeKey::SOR] : t[DayTimeKey::TSECHEMA];
        // On Shabbat the own and eat limits trade places, matching the Shabbat captions. On a
        // Friday 13 row, the first cell is that same evening's nightfall.
        const ClockTime* columns[5] = {&search, weekday == 7 ? &own : &eat, weekday == 7 ? &eat : &own, &ninth,
                                       &matsa};
        // The run began on 14 Nissan: no search time.
        for (const ClockTime* time : columns) row.times.push_back(TableTimeOf(*time));
        table.rows.push_back(std::move(row));
    }
    if (progress) progress(total, total);
    return table;
}

std::filesystem::path HametsFilePath(const std::filesystem::path& programFolder, const TableOptions& options) {
    // One shared file per start year: every city's run adds its lines to it.
    return programFolder / kHametsFolder / std::to_string(options.fromYear) / kHametsFile;
}

bool AppendHametsFile(const TimeTable& table, const std::filesystem::path& programFolder) {
    // No separator line here, unlike the tenth-hour file.
    std::vector<std::string> lines;
    for (const TableRow& row : table.rows) lines.push_back(TableRowLine(table, row));
    return AppendLines(HametsFilePath(programFolder, table.options), lines);
}

// ---- Twilight -------------------------------------------------------------

TwilightTable BuildTwilightTable(ZmanimContext& ctx, const TableOptions& options, std::string_view minText,
                                 std::string_view maxText, std::string_view stepText) {
    TwilightTable out;
    std::string message;
    // Both ends use the depression range. The step is checked apart, since it may be negative.
    const auto low = ReadInRange(minText, kDepressionRange, &message);
    if (!low) {
        out.error = "Erreur :\rMinimum : " + message;
        return out;
    }
    const auto high = ReadInRange(maxText, kDepressionRange, &message);
    if (!high) {
        out.error = "Erreur :\rMaximum : " + message;
        return out;
    }
    const auto step = ParseAngleText(stepText, true);
    if (!step || !std::isfinite(*step)) {
        out.error = "Erreur :\rIncrément : " + ConversionErrorMessage(stepText);
        return out;
    }
    // A step of zero would give an endless table.
    if (*step == 0) {
        out.error = "Erreur :\rL'incrément ne peut pas être nul.\rChoisir un incrément différent de 0.";
        return out;
    }
    // The number of steps. It is negative when the step points away from the maximum: min -6, max
    // -18 and step 1 give -12.
    const double span = (*high - *low) / *step;
    if (span < 0) {
        out.error = "Erreur :\rAvec cet incrément, le maximum ne peut pas être atteint.\r"
                    "L'incrément doit être positif quand le maximum est supérieur au minimum,\r"
                    "et négatif autrement.";
        return out;
    }
    // A count that is too high fills lines with no error and leaves computed false, so nothing can
    // be written to aube.txt.
    if (std::fabs(span) > kTwilightMaxLines) {
        out.lines = {"  Le nombre de lignes à afficher est trop élevé.",
                     "  Diminuer l'intervale min-max ou augmenter l'incrément."};
        return out;
    }
    // The place is read only after the range passes, so its message shows only for a valid range.
    const auto place = ReadSunPlace(options, message);
    if (!place) {
        out.error = message;
        return out;
    }
    // Only the start date is used.
    const int day = options.fromDay, month = options.fromMonth, year = options.fromYear;
    if (year < 1583 || year > 9999 || CheckCivilDate(CivilDate{year, month, day}) != DateProblem::None) {
        out.error = "Erreur :\rLa date de début n'existe pas dans le calendrier grégorien.\rCalcul impossible.";
        return out;
    }

    const PlaceLine& p = options.place;
    out.heading.push_back(p.city + "  (" + p.country + ")" + "   Latitude : " + p.latitudeText + "   Longitude : " +
                          p.longitudeText + "   GMT : " + p.gmtText);
    out.heading.push_back("Date  : " + std::string(day < 10 ? "0" : "") + std::to_string(day) + " " +
                          Utf8Copy(civilMonthNames[month], 1, 4) + " " + std::to_string(year));
    if (ctx.options.round2930) out.heading.push_back("Arrondis 29/30 sec");
    else if (ctx.options.houmra) out.heading.push_back("Houmra - arrondis à 1/59 ou 29/30 sec");

    TableOptions dateOptions = options;
    // RunSummerHours gets a copy of the options. It returns 0 unless summerWinterDates is set.
    RunSummerHours summer(ctx, dateOptions);
    const double summerHours = summer.On(day, month, year);
    ZmanimState& st = ctx.state;
    ZmanimOptions& o = ctx.options;
    OptionsKeeper keep(o);
    // iterate is saved and restored by hand. No return happens between here and the restore below.
    const bool savedIterate = st.iterate;
    st.iterate = true;  // two passes, whatever the option
    st.currentLabel = " ";
    // showSeconds is set for each cell: cells 0 and 2 keep their seconds, cells 1 and 3 are to the
    // minute.
    const auto clock = [&](double hours, bool seconds) {
        o.showSeconds = seconds;
        ToClockTime(ctx, ClockMode::Normal, hours, place->gmtHours, summerHours);
        ClockTime t;
        t.hoursText = st.hoursText;
        t.minutesText = st.minutesText;
        t.secondsText = st.secondsText;
        t.set = true;
        return TableTimeOf(t);
    };
    // The altitude text has as many decimals as the most of min and step, at least 1 and at most
    // 6: "-6" with "0.25" gives 2.
    const int decimals = std::min(6, std::max({DecimalsOf(minText), DecimalsOf(stepText), 1}));
    // The 1e-9 absorbs division error. (-12 - -6)/-0.1 may come out just under 60 and would
    // otherwise lose the last line.
    const int count = static_cast<int>(std::floor(span + 1e-9));
    for (int i = 0; i <= count; ++i) {
        TwilightRow row;
        // The altitude is computed from i rather than added up, so rounding does not build up
        // along the rows.
        row.altitude = *low + i * *step;
        char text[32];
        std::snprintf(text, sizeof text, "%.*f", decimals, row.altitude);
        row.altitudeText = text;
        st.targetAltitudeSine = std::sin(row.altitude * kDegreesToRadians);
        // The first pass uses no day correction. When it finds no rise, the row keeps its four
        // empty cells.
        st.dayCorrection = 0;
        SunCrossingTimes(st, day, month, year, place->latitude, place->longitude, place->gmtHours);
        if (IsPolar(st.riseHours)) {
            out.rows.push_back(std::move(row));
            continue;
        }
        const double R0 = st.riseHours, S0 = st.setHours;
        // Each event is computed again with the day shifted by the first estimate: a rise at 6 h
        // gives (6-12)/24 = -0.25.
        st.dayCorrection = (R0 - 12) / 24;
        SunCrossingTimes(st, day, month, year, place->latitude, place->longitude, place->gmtHours);
        const bool rises = !IsPolar(st.riseHours);
        const double rise = st.riseHours;
        st.dayCorrection = (S0 - 12) / 24;
        SunCrossingTimes(st, day, month, year, place->latitude, place->longitude, place->gmtHours);
        const bool sets = !IsPolar(st.riseHours);
        const double set = st.setHours;
        if (rises) {
            row.times[0] = clock(rise, true);
            row.times[1] = clock(rise, false);
        }
        if (sets) {
            row.times[2] = clock(set, true);
            row.times[3] = clock(set, false);
        }
        out.rows.push_back(std::move(row));
    }
    st.iterate = savedIterate;
    out.computed = true;
    // The lines are built only for a table that was computed. A refusal leaves them empty, and a
    // refused count leaves the two message lines.
    out.lines = TwilightTableLines(out);
    return out;
}

std::vector<std::string> TwilightTableLines(const TwilightTable& table) {
    const std::string equals(70, '=');
    // Seventy '=' with the last five replaced by "BH===", so the banner is 70 wide like the line
    // under it.
    std::vector<std::string> lines{equals.substr(0, equals.size() - 5) + "BH==="};
    lines.insert(lines.end(), table.heading.begin(), table.heading.end());
    lines.push_back("");
    lines.push_back(kTwilightRoundingNote);
    lines.push_back(equals);
    lines.push_back("");
    lines.push_back("Hauteur  \tLever    \tLever   \tCoucher  \tCoucher");
    lines.push_back("du soleil\t(secondes)\t(minutes)\t(secondes)\t(minutes)");
    lines.push_back("(degrés)");
    lines.push_back(std::string(70, '_'));
    for (const TwilightRow& row : table.rows) {
        std::string line = PadRight(row.altitudeText, 9);
        // Even cells take the seconds form and odd cells the minutes form, matching the column
        // heads.
        for (std::size_t i = 0; i < row.times.size(); ++i) line += "\t" + TableLineTime(row.times[i], i % 2 == 0);
        lines.push_back(std::move(line));
    }
    return lines;
}

bool WriteTwilightFile(const TwilightTable& table, const std::filesystem::path& programFolder) {
    // A refused or too-long table never overwrites aube.txt.
    if (!table.computed) return false;
    return WriteTextLines(programFolder / kTwilightFile, table.lines);
}

}  // namespace almavor
