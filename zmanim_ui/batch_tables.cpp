/*
 * Builds and formats two batch outputs. The first is the all-latitudes table: for each opinion of
 * kLatitudeOpinions, each latitude from 0°0N to 67°45N and the two equinoxes and two solstices of
 * 2018, it computes the times on a private copy of the context in universal time. The second is
 * the daily list: for each line of the daily places input file it computes the run's first date,
 * then writes one tab-separated line per city. In both, ComputeDayTimes fills the context's times,
 * and the code reads them only after a Computed outcome.
 */
#include "batch_tables.h"

#include <cstdio>
#include <system_error>

#include "calendar_state.h"
#include "day_times.h"
#include "engine_tables.h"
#include "hebrew_calendar.h"
#include "places.h"
#include "run_context.h"
#include "extra_support.h"
#include "summer_time.h"
#include "text_file.h"
#include "text_pad.h"

namespace almavor {

using namespace special;

namespace {

// A fixed civil date, so the four days never depend on the run's dates.
struct LatitudeDate {
    int day, month, year;
};
// The two equinoxes and the two solstices.
constexpr LatitudeDate kLatitudeDates[4] = {{20, 3, 2018}, {21, 6, 2018}, {23, 9, 2018}, {21, 12, 2018}};

// Same order as kLatitudeDates; LatitudeTableLines uses them as the headings of the four column
// blocks.
constexpr const char* kLatitudeDateNames[4] = {"Equi Printemps", "Solt Eté", "Equi Automne", "Solt Hiver"};
// Seven cells per date, so a row has 28 times and the table 28 captions, such as "Lever 21/06".
constexpr const char* kLatitudeColumns[7] = {"Aube", "Teph", "Lever", "Couch", "Tset", "Sortie", "Nuit"};

}  // namespace

TimeTable BuildLatitudeTable(const ZmanimContext& ctx, std::string_view longitudeText) {
    // A table of its own: the caller's options, angles and times stay as they are.
    ZmanimContext work = ctx;
    work.options.addHourShift = false;
    work.options.allLatitudes = false;  // universal time: GMT 0 and no summer time
    work.options.communityMode = false;
    work.options.trace = false;  // 6528 days: no trace.dta for them
    // Called after the flags are set, and on the copy only.
    ResetZmanimDefaults(work);
    CalendarState st;
    int weekdays[4];
    // The dates are fixed, so each weekday is computed once and reused for every opinion and
    // latitude.
    for (int i = 0; i < 4; ++i) {
        CivilToHebrew(st, kLatitudeDates[i].year, kLatitudeDates[i].month, kLatitudeDates[i].day);
        weekdays[i] = st.weekday;
    }
    TimeTable table;
    table.options.kind = TableKind::AllLatitudes;
    table.options.place.longitudeText = std::string(longitudeText);
    table.options.place.gmtText = "0";
    table.options.opinion = kLatitudeOpinions[0];
    table.seconds = true;
    for (int i = 0; i < 4; ++i)
        for (const char* column : kLatitudeColumns) {
            // "dd/mm" is 5 characters plus the terminator, so 8 bytes always fit two-digit values.
            char date[8];
            std::snprintf(date, sizeof date, "%02d/%02d", kLatitudeDates[i].day, kLatitudeDates[i].month);
            table.captions.push_back(std::string(column) + " " + date);
        }
    table.rows.reserve(kLatitudeOpinions.size() * kLatitudeLinesPerOpinion);
    for (const char* opinion : kLatitudeOpinions) {
        const std::string op = opinion;
        work.options.opinion = op;
        // 68 degrees times 4 quarter steps gives 272 rows per opinion. The label, such as
        // "45°30N", is also the latitude text passed to ComputeDayTimes.
        for (int degrees = 0; degrees <= 67; ++degrees) {
            for (int minutes = 0; minutes < 60; minutes += 15) {
                TableRow row;
                row.group = op;
                row.label = std::to_string(degrees) + "°" + std::to_string(minutes) + "N";
                for (int i = 0; i < 4; ++i) {
                    const LatitudeDate& d = kLatitudeDates[i];
                    // Hour shift 0 and GMT "0" keep every time in universal time, whatever the
                    // caller's place.
                    const ZmanimResult r = ComputeDayTimes(work, weekdays[i], d.day, d.month, true, 0, op, "0",
                                                           longitudeText, row.label, d.year);
                    if (r.outcome != ZmanimOutcome::Computed) {
                        // No sunrise or no sunset that day at this latitude.
                        row.times.insert(row.times.end(), 7, TableTime{});
                        continue;
                    }
                    const DayTimes& t = work.times;
                    for (const ClockTime* time : {&t[DayTimeKey::A], &t[DayTimeKey::T], &t[DayTimeKey::L],
                                                  &t[DayTimeKey::C]})
                        row.times.push_back(TableTimeOf(*time));
                    // The empty cell sits under the fifth caption, "Tset", so "Sortie" and "Nuit"
                    // stay aligned.
                    row.times.emplace_back();  // no nightfall column in this table
                    row.times.push_back(TableTimeOf(t[DayTimeKey::SOR]));
                    row.times.push_back(TableTimeOf(t[DayTimeKey::N]));
                }
                table.rows.push_back(std::move(row));
            }
        }
    }
    return table;
}

// Groups the rows by opinion. Each group opens with a heading line and the column line, and closes
// with a " " line. The tab counts put the later three date names at the first column of their
// seven-column blocks; the first name sits in the label column.
std::vector<std::string> LatitudeTableLines(const TimeTable& table) {
    std::string columns;
    for (int i = 0; i < 4; ++i)
        for (const char* column : kLatitudeColumns) columns += std::string("\t") + column;
    std::vector<std::string> lines;
    lines.reserve(table.rows.size() + 3 * kLatitudeOpinions.size());
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const std::string& op = table.rows[r].group;
        // Relies on the rows of one opinion being contiguous, as BuildLatitudeTable emits them.
        if (r == 0 || table.rows[r - 1].group != op) {
            lines.push_back(std::string(kLatitudeDateNames[0]) + "\t" + op + std::string(7, '\t') +
                            kLatitudeDateNames[1] + "\t" + op + std::string(6, '\t') + kLatitudeDateNames[2] + "\t" +
                            op + std::string(6, '\t') + kLatitudeDateNames[3] + "\t" + op);
            lines.push_back(columns);
        }
        lines.push_back(TableRowLine(table, table.rows[r]));
        if (r + 1 == table.rows.size() || table.rows[r + 1].group != op) lines.push_back(" ");
    }
    return lines;
}

// Builds the full table anew on each call; nothing is cached between calls.
std::vector<std::string> LatitudeTableLines(const ZmanimContext& ctx, std::string_view longitudeText) {
    return LatitudeTableLines(BuildLatitudeTable(ctx, longitudeText));
}

bool WriteLatitudeTable(const ZmanimContext& ctx, std::string_view longitudeText,
                        const std::filesystem::path& folder) {
    return WriteTextLines(folder / kLatitudeFile, LatitudeTableLines(ctx, longitudeText), true);
}

// Removes the text from the first "(" to the next ")", plus one character after it. For example
// "Lyon (3e) " gives "Lyon ". A name without both brackets is returned unchanged.
std::string CityWithoutDistrict(std::string_view city) {
    const auto open = city.find('(');
    if (open == std::string_view::npos) return std::string(city);
    const auto close = city.find(')', open);
    if (close == std::string_view::npos) return std::string(city);
    std::string out(city.substr(0, open));
    // The character after ")" goes too (it may be a whole accented letter).
    std::string rest(city.substr(close + 1));
    return out + Utf8Delete(rest, 1, 1);
}

// Returns no lines, and writes no file, when the input file is absent or unreadable. Otherwise it
// gives the header lines, then one line per non-blank input line, and writes the same lines to the
// output file.
std::vector<std::string> DailyPlacesList(ZmanimContext& ctx, const TableOptions& options,
                                         const std::filesystem::path& folder, bool shortForm) {
    std::vector<std::string> lines;
    const auto input = FindFileNoCase(folder, kDailyPlacesInput);
    if (!input) return lines;
    const auto raw = ReadTextLines(*input);
    if (!raw) return lines;

    // "Actuj": the five columns of the short layout.
    std::array<bool, kTimeColumnCount> columns = options.columns;
    if (shortForm) {
        columns.fill(false);
        // The column numbers are 1-based, so 2, 3, 12, 14 and 16 set indexes 1, 2, 11, 13 and 15.
        for (int c : {2, 3, 12, 14, 16}) columns[c - 1] = true;
    }
    PrepareRunAngles(ctx, options.opinion);
    OptionsKeeper keep(ctx.options);
    // The hour shift is applied only when it is nonzero.
    ctx.options.addHourShift = ctx.options.hourShift != 0;

    const int day = options.fromDay, month = options.fromMonth, year = options.fromYear;
    CalendarState st;
    CivilToHebrew(st, year, month, day);
    bool headerWritten = false;
    for (const std::string& text : *raw) {
        if (TrimBlanks(text).empty()) continue;
        const auto place = ParsePlaceLine(text);
        // An unparsable line still gets a row, named by its first tab field.
        const std::string city = place ? place->city : TrimBlanks(SplitFields(text, '\t').front());
        ZmanimResult r;
        if (place) {
            const std::string gmt = Utf8Copy(place->gmtText, 1, 10);
            // Without summerWinterDates no summer hours are added.
            const double summer = options.summerWinterDates
                                      ? SummerHoursForDate(ctx.programFolder, ctx.options.summerTimeMode, place->country, day,
                                                           month, year)
                                      : 0;
            r = ComputeDayTimes(ctx, st.weekday, day, month, true, summer, options.opinion, gmt,
                                place->longitudeText, place->latitudeText, year);
        } else {
            r.outcome = ZmanimOutcome::Refused;
            r.message = "ligne incomplète (ville, pays, latitude, longitude et gmt attendus)";
        }
        // The header is written once, before the first city, so it appears even when that city
        // fails. Every city shares the same date and weekday.
        if (!headerWritten) {
            headerWritten = true;
            lines.push_back(std::string(weekdayNames[st.weekday]) + std::to_string(day) + " " +
                            std::string(civilMonthNames[month]) + " " + std::to_string(year));
            std::string captions;
            if (shortForm) {
                captions = "\tL. sol\tC.sol\tDébut\tEnt Ch\tSort Ch";
            } else {
                for (const DailyColumn& c : kDailyColumns)
                    if (columns[c.column - 1]) captions += std::string("\t") + c.caption;
            }
            lines.push_back(captions);
        }
        std::string line = CityWithoutDistrict(city);
        if (r.outcome == ZmanimOutcome::Polar) {
            line += "\tHoraires non calculés : " + OneLine(r.message);
        } else if (r.outcome != ZmanimOutcome::Computed) {
            line += "\tHoraires non calculés : lieu refusé" +
                    (r.message.empty() ? std::string(" (coordonnées incomplètes)") : " (" + OneLine(r.message) + ")");
        } else {
            const DayTimes& t = ctx.times;
            // The short form uses ":" only for sunrise and "." elsewhere; the long form always
            // uses ":".
            const auto hm = [](const ClockTime& c, const char* separator) {
                return c.hoursText + separator + c.minutesText;
            };
            if (shortForm) {
                line += "\t" + hm(t[DayTimeKey::L], ":") + "\t" + hm(t[DayTimeKey::C], ".") + "\t" +
                        hm(t[DayTimeKey::T], ".") + "\t" + hm(t.shabbatEntry, ".") + "\t" +
                        hm(t[DayTimeKey::SOR], ".");
            } else {
                // kKeys is read by the same index as kDailyColumns, so kDailyColumns must not
                // exceed 16 entries. The Count slot stands for the Shabbat entry time, which has
                // no key.
                static constexpr DayTimeKey kKeys[16] = {
                    DayTimeKey::A,  DayTimeKey::T,  DayTimeKey::L,  DayTimeKey::CH1, DayTimeKey::CH2, DayTimeKey::TA1,
                    DayTimeKey::TA2, DayTimeKey::H, DayTimeKey::MG, DayTimeKey::MK,  DayTimeKey::P,   DayTimeKey::Count,
                    DayTimeKey::C,  DayTimeKey::TSE, DayTimeKey::SOR, DayTimeKey::N};
                for (std::size_t i = 0; i < kDailyColumns.size(); ++i) {
                    if (!columns[kDailyColumns[i].column - 1]) continue;
                    const ClockTime& c = kKeys[i] == DayTimeKey::Count ? t.shabbatEntry : t[kKeys[i]];
                    line += "\t" + hm(c, ":");
                }
            }
        }
        lines.push_back(std::move(line));
    }
    // The file is rewritten with every line kept, including the failure lines.
    WriteTextLines(folder / kDailyPlacesOutput, lines);
    return lines;
}

}  // namespace almavor
