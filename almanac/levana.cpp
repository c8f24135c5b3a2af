// Birkat Halévana: the molad, Roch 'Hodech and the limits of the blessing of
// the moon of each month, for France and for Israel.
#include <cmath>
#include <cstdio>

#include "almanac.h"
#include "almanac_common.h"
#include "date_checks.h"
#include "engine_tables.h"
#include "hebrew_calendar.h"
#include "int_math.h"
#include "molad.h"

namespace almavor {

using namespace almanac_detail;

namespace {

// All offsets and shifts here are in halakim: 18 per minute, 1080 per hour and 25920 per day, so 3
// days is 77760 and 7 days is 181440.
constexpr std::int64_t kThreeDays = 77760;     // Ashkenazi start
constexpr std::int64_t kSevenDays = 181440;    // Sephardi start
constexpr std::int64_t kHalfLunation = 382716; // 14 d 18 h 396 p: the end
constexpr std::int64_t kFranceShift = -1458;   // -1 h 21 min: French clock against Jerusalem mean time
constexpr std::int64_t kIsraelShift = -378;    // -21 min: Israel standard time against Jerusalem mean time

// One part is a third of 10 seconds, since a minute holds 18 parts, and the seconds are rounded.
// Example: 9 parts gives 30 s.
std::string TimeText(int h, int m, int parts) {
    const int seconds = static_cast<int>(std::nearbyint(parts * 3.33333));
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%2dh %2dmn %2dhl (%2ds)", h, m, parts, seconds);
    return buffer;
}

// Adds the shift, the offset, one hour in summer and the molad time, all in parts, then splits the
// sum into whole days and a rest within the day. The days are added to the molad's Hebrew day,
// which gives a day number in the target month. Example: a molad on 29 of a 30-day previous month
// plus 3 days gives 32 − 30 = 2. The rest gives the hour, minute and part. A true-solar correction
// may then be applied, wrapping the clock within the day.
LevanaResult Moment(CalendarState& st, int month, std::int32_t year, std::int64_t offset, LevanaLimit kind,
                    std::int64_t shift, bool summer, const LevanaSky& sky, bool exactTimes, bool houmra,
                    bool israel) {
    LevanaResult r;
    const MoladRecord molad = TableMolad(st, month, year);
    // Weekday 0 means the molad table gave no molad, and the result is returned as
    // default-constructed.
    if (molad.weekday == 0) return r;
    const std::int64_t t = shift + offset + (summer ? 1080 : 0) + molad.chalakim + 18 * molad.minutes +
                           1080 * static_cast<std::int64_t>(molad.hours);
    // FloorDiv keeps rest within 0..25919 when the negative shift takes t below zero. Example:
    // −500 gives days −1 and rest 25420.
    const std::int64_t days = FloorDiv(t, 25920), rest = t - days * 25920;
    std::int64_t day = molad.hebrewDay + days;
    // The molad of a month may fall on a day of the month before. That month's length is then
    // taken off, with Eloul counted as 29 days.
    if (molad.hebrewMonth != month || molad.hebrewYear != year)  // the molad fell in the month before
        day -= molad.hebrewMonth == kEloul ? 29 : HebrewMonthLength(molad.hebrewYear, molad.hebrewMonth);
    r.hebrewYear = year;
    r.hebrewMonth = month;
    r.hebrewDay = static_cast<int>(day);
    HebrewToCivil(st, year, month, r.hebrewDay);
    r.civil = {st.civilYear, st.civilMonth, st.civilDay};
    r.weekday = st.weekday;
    const int hours = static_cast<int>(rest / 1080);
    const int minutes = static_cast<int>((rest % 1080) / 18);
    r.parts = static_cast<int>(rest % 18);
    // The correction is used only when 'Houmra is on and a correction callback is set.
    const int correction = houmra && sky.correctionMinutes ? sky.correctionMinutes(r.civil, israel) : 0;
    const std::int64_t clock = FloorMod(correction + minutes + 60 * hours, 24 * 60);
    r.hours = static_cast<int>(clock / 60);
    r.minutes = static_cast<int>(clock % 60);
    r.summer = summer;
    // inDaylight changes only when the callback gives bounds, and only a clock strictly between
    // them counts as in daylight.
    if (sky.daylight) {
        if (const auto light = sky.daylight(r.civil, summer ? 1 : 0, israel))
            r.inDaylight = clock > light->first && clock < light->second;
    }
    // Without exact times, a moment in daylight is shown as the night after the weekday for a
    // start, or the night before it for an end.
    if (!exactTimes && r.inDaylight)
        r.text = std::string(kind == LevanaLimit::Start ? "Nuit qui suit  " : "Nuit précédant ") +
                 std::string(weekdayNames[r.weekday]);
    else
        r.text = TimeText(r.hours, r.minutes, r.parts);
    return r;
}

std::string MoladLine(CalendarState& st, int k, std::int32_t year, std::string_view label) {
    const MoladRecord m = TableMolad(st, k, year);
    return std::string(kLinePrefix) + Text(MonthName(year, k), 8) + std::string(label) +
           Text(weekdayNames[m.weekday], 9) + Text(m.hebrewDay, 3) + " " + Text(MonthName(m.hebrewYear, m.hebrewMonth), 8) +
           std::to_string(m.hebrewYear) + "   à " + Text(m.timeText, 24) + "  ---> " + Text(m.civilDay, 3) +
           Text(civilMonthNames[m.civilMonth], 10) + std::to_string(Shown(m.civilYear));
}

// Shows the date and text of a limit computed by LevanaMoment or LevanaMomentIsrael. The marker
// after the time tells winter from summer time.
std::string LimitLine(int k, std::int32_t year, std::string_view label, std::string_view word,
                      const LevanaResult& r, std::string_view marker) {
    return std::string(kLinePrefix) + Text(UpperMonthName(year, k), 8) + std::string(label) +
           Text(weekdayNames[r.weekday], 9) + Text(r.hebrewDay, 3) + " " + Text(MonthName(year, k), 8) +
           std::to_string(r.hebrewYear) + std::string(word) + Text(r.text, 24) + std::string(marker) + " ---> " +
           Text(r.civil.day, 3) + Text(civilMonthNames[r.civil.month], 10) + std::to_string(Shown(r.civil.year));
}

constexpr std::string_view kDaytimeNote =
    "Les heures se situant dans la journée sont théoriques, car on ne récite pas la Birkat Halévana le jour.";
constexpr std::string_view kHoumraNote =
    "'Houmra : le Molad est lu en temps solaire vrai. Chaque heure est corrigée de l'équation du temps du jour "
    "(temps solaire vrai moins temps moyen, au midi du lieu), arrondie à la minute.";
constexpr std::string_view kCustomNote =
    "Selon la coutume Achkénaze, 3 jours après le Molad, selon la coutume Sépharade, 7 jours après le Molad.";

}  // namespace

// The summer state is guessed from the civil date of the 4th of the month, and the moment is
// computed with it. If the moment's own date has the other state, the moment is computed again
// with that state. There are never more than two passes. With no summer-time callback the state is
// always winter.
LevanaResult LevanaMoment(CalendarState& st, int month, std::int32_t year, std::int64_t offsetParts,
                          LevanaLimit kind, std::int64_t shiftParts, const LevanaSky& sky, bool exactTimes,
                          bool houmra) {
    StateKeeper keep(st);
    // First pass with the summer time of the 4th of the month, then again
    // when the moment's own date has the other state.
    HebrewToCivil(st, year, month, 4);
    const CivilDate fourth{st.civilYear, st.civilMonth, st.civilDay};
    const auto summerOn = [&](const CivilDate& d) { return sky.franceSummerTime && sky.franceSummerTime(d); };
    const bool first = summerOn(fourth);
    LevanaResult r = Moment(st, month, year, offsetParts, kind, shiftParts, first, sky, exactTimes, houmra, false);
    if (r.weekday != 0 && summerOn(r.civil) != first)
        r = Moment(st, month, year, offsetParts, kind, shiftParts, !first, sky, exactTimes, houmra, false);
    return r;
}

// Israel uses its fixed shift and is never given the summer hour, which is why its table tells the
// reader to add one hour in summer.
LevanaResult LevanaMomentIsrael(CalendarState& st, int month, std::int32_t year, std::int64_t offsetParts,
                                LevanaLimit kind, const LevanaSky& sky, bool exactTimes, bool houmra) {
    StateKeeper keep(st);
    return Moment(st, month, year, offsetParts, kind, kIsraelShift, false, sky, exactTimes, houmra, true);
}

// Builds one block per year. It shows notes for France or Israel, then each month 1 to 13, keeping
// only in.month when that is set and leaving out Adar II outside leap years. Israel shows the
// molad, the start limit (7 days for Sephardic use, otherwise 3) and the end limit. France shows
// the molad, its Roch 'Hodech days, both start limits and the end limit, each limit marked é or h
// by the summer state of its pass.
AlmanacTable BuildBirkatHalevana(const AlmanacInputs& in, const AlmanacOptions& o, AlmanacContext& ctx) {
    CalendarState& st = *ctx.calendar;
    const bool israel = o.israelLevana;
    AlmanacTable table = YearLoop(AlmanacTableKind::BirkatHalevana, in, o, [&](std::int32_t year, std::vector<std::string>& lines) {
        const std::string p(kLinePrefix);
        lines.push_back(p + "Birkat Halévana : Année " + std::to_string(year) +
                        (israel ? " ( >>> pour ISRAEL <<< )" : " ( >>> pour la FRANCE <<< )"));
        if (o.exactTimes) lines.push_back(p + std::string(kDaytimeNote));
        lines.push_back(p + std::string(kCustomNote));
        if (israel) {
            lines.push_back(p + "En Israël la date du changement d'heure en été est décidée au cours de l'année. Pour cela,");
            lines.push_back(p + "pensez à ajouter 1 heure en été.");
            lines.push_back(p + "    (Indication h = h. d'hiver   é = h. d'été)");
        } else {
            lines.push_back(p + "L'heure d'été est déjà prise en compte  (Indications : h = heures d'hiver   é = heures d'été).");
        }
        // This separator line holds one space rather than being empty.
        lines.emplace_back(" ");
        const bool leap = IsLeap(year);
        for (int k = 1; k <= 13; ++k) {
            if (in.month != 0 && in.month != k) continue;
            if (k == kAdarII && !leap) continue;
            if (israel) {
                lines.push_back(MoladLine(st, k, year, ": MOLAD        : "));
                const LevanaResult start = LevanaMomentIsrael(st, k, year, o.sephardic ? kSevenDays : kThreeDays,
                                                              LevanaLimit::Start, ctx.sky, o.exactTimes, o.houmra);
                lines.push_back(LimitLine(k, year, ": DEBUT LEVANA : ", " dès ", start, "h"));
                const LevanaResult end = LevanaMomentIsrael(st, k, year, kHalfLunation, LevanaLimit::End, ctx.sky,
                                                            o.exactTimes, o.houmra);
                lines.push_back(LimitLine(k, year, ": FIN   LEVANA : ", " max ", end, "h"));
            } else {
                lines.push_back(MoladLine(st, k, year, ": MOLAD               : "));
                for (const RochHodechDay& d : RochHodechDaysOf(year, k)) {
                    HebrewToCivil(st, year, d.month, d.day);
                    lines.push_back(p + Text(UpperMonthName(year, k), 8) + ": " +
                                    Text(k == kTichri ? "ROCH-HACHANA" : "ROCH 'HODECH", 20) + ": " +
                                    Text(weekdayNames[st.weekday], 9) + Text(d.day, 4) + Text(MonthName(year, d.month), 8) +
                                    Text(year, 34) + " ---> " + Text(st.civilDay, 3) +
                                    Text(civilMonthNames[st.civilMonth], 10) + Text(Shown(st.civilYear), 5));
                }
                const struct {
                    std::int64_t offset;
                    std::string_view label, word;
                    LevanaLimit kind;
                } limits[] = {{kThreeDays, ": DEBUT LEVANA (ACHK) : ", " dès ", LevanaLimit::Start},
                              {kSevenDays, ": DEBUT LEVANA (SEPH) : ", " dès ", LevanaLimit::Start},
                              {kHalfLunation, ": FIN   LEVANA        : ", " max ", LevanaLimit::End}};
                for (const auto& l : limits) {
                    const LevanaResult r =
                        LevanaMoment(st, k, year, l.offset, l.kind, kFranceShift, ctx.sky, o.exactTimes, o.houmra);
                    lines.push_back(LimitLine(k, year, l.label, l.word, r, r.summer ? "é" : "h"));
                }
            }
            lines.emplace_back();
        }
    });
    // The 'Houmra note is set only when the option is on and the table was computed.
    if (o.houmra && table.computed) table.note = std::string(kHoumraNote);
    return table;
}

}  // namespace almavor
