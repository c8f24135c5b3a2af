/*
 * Builds the callbacks that the Birkat Halévana tables use to look at the sky. The daylight
 * callback runs the day-times computation for the French or Israeli place and returns two clock
 * times in minutes. The correction callback gives minus the equation of time at the place's
 * longitude. The summer-time callback reads the French summer-time dates, loading them once per
 * civil year. Every callback gives nothing, 0 or false before 1583, and copies of the returned sky
 * share the same zmanim context and summer-time cache.
 */
#include "levana_sky.h"

#include <cmath>
#include <memory>
#include <string_view>

#include "civil_calendar.h"
#include "day_times.h"
#include "hebrew_calendar.h"
#include "opinions.h"
#include "places.h"
#include "sun.h"
#include "summer_time.h"
#include "zmanim_state.h"

namespace almavor {

namespace {

// Turns the two text fields into minutes since midnight: "6" and "45" give 405. A time that is
// unset, has an empty field or that stoi rejects gives no value.
std::optional<int> ClockMinutes(const ClockTime& t) {
    if (!t.set || t.hoursText.empty() || t.minutesText.empty()) return std::nullopt;
    try {
        return std::stoi(t.hoursText) * 60 + std::stoi(t.minutesText);
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace

LevanaSky ZmanimLevanaSky(const std::filesystem::path& programFolder, const PlaceLine& france,
                          const PlaceLine& israel, const std::string& summerTimeMode) {
    auto zmanim = std::make_shared<ZmanimContext>();
    zmanim->programFolder = programFolder;
    ResetZmanimDefaults(*zmanim);
    LevanaSky sky;
    sky.daylight = [zmanim, france, israel](const CivilDate& d, int summerHours,
                                            bool inIsrael) -> std::optional<std::pair<int, int>> {
        if (d.year < 1583) return std::nullopt;  // the solar model works on Gregorian dates
        const PlaceLine& place = inIsrael ? israel : france;
        CalendarState cal;
        CivilToHebrew(cal, d.year, d.month, d.day);
        const ZmanimResult r = ComputeDayTimes(*zmanim, cal.weekday, d.day, d.month, true, summerHours, kOpinionOrMeir,
                                               place.gmtText, place.longitudeText, place.latitudeText, d.year);
        if (r.outcome != ZmanimOutcome::Computed) return std::nullopt;
        const auto rise = ClockMinutes(zmanim->times[DayTimeKey::L]);
        const auto set = ClockMinutes(zmanim->times[DayTimeKey::C]);
        if (!rise || !set) return std::nullopt;
        return std::make_pair(*rise, *set);
    };
    // Minutes added to the clock when the molad is read in true solar time:
    // less the equation of time at the noon of the table's place.
    sky.correctionMinutes = [france, israel](const CivilDate& d, bool inIsrael) {
        if (d.year < 1583) return 0;
        const std::string& text = (inIsrael ? israel : france).longitudeText;
        if (text.empty()) return 0;
        // The last character of the longitude text names the hemisphere and the rest is parsed as
        // an angle, with a parse failure counted as 0 degrees. O, o, W and w mean west, taken as
        // positive, and any other letter makes the value negative.
        const double degrees = ParseAngleText(std::string_view(text).substr(0, text.size() - 1), true).value_or(0);
        const bool west = std::string_view("OoWw").find(text.back()) != std::string_view::npos;
        const double longitude = (west ? degrees : -degrees) * kDegreesToRadians;  // west positive
        return -static_cast<int>(std::lround(EquationOfTimeMinutes(d.day, d.month, d.year, longitude)));
    };
    // The cache holds the civil year last loaded, starting at 0 so the first call always loads. It
    // also holds the fixed hours that the loader may return, and the dates it fills in. The shared
    // pointer lets every copy of the callback use the same cache.
    auto loaded = std::make_shared<std::pair<int, std::pair<std::optional<double>, SummerTimeDates>>>();
    loaded->first = 0;
    sky.franceSummerTime = [programFolder, summerTimeMode, loaded](const CivilDate& d) {
        if (d.year < 1583) return false;
        if (loaded->first != d.year) {
            loaded->first = d.year;
            loaded->second.second = SummerTimeDates{};
            loaded->second.first =
                LoadSummerTimeDates(loaded->second.second, programFolder, summerTimeMode, "France", d.year);
        }
        // A fixed hours value from the loader applies to the whole year, otherwise the hours come
        // from the loaded dates. One hour or more means summer time.
        const double hours = loaded->second.first ? *loaded->second.first
                                                  : SummerHoursOn(loaded->second.second, d.day, d.month, 0.0);
        return hours >= 1.0;
    };
    return sky;
}

}  // namespace almavor
