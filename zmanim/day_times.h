// The times of one day for one place under one opinion.
//
// Every time is a crossing of the sun (sunrise and sunset, dawn and
// nightfall at a depression of N degrees) or is built from crossings by
// seasonal hours: the Gaon's hour runs from sunrise to sunset, the Maguen
// Abraham's from dawn to night, each a twelfth of its day. A first pass finds
// when each event happens, a second takes the sun's position at that time.
// Each time is then rounded to the minute in its stringent direction: a limit
// earlier ("plus_tôt"), a beginning later ("plus_tard").
#pragma once

#include <string>
#include <string_view>

#include "zmanim_state.h"

namespace almavor {

enum class ClockMode { Earlier, Later, Normal };  // "plus_tôt", "plus_tard", "normal"

// Clock time of universal decimal hours with the place's GMT offset and the
// summer hours, rounded by the mode; leaves the values and the texts in
// ctx.state.
void ToClockTime(ZmanimContext& ctx, ClockMode mode, double hours, double gmtHours, double summerHours);

// Copies the texts last made by ToClockTime into the slot of a key
// ("heureH", ...); an unknown key changes nothing.
void StoreDayTime(ZmanimContext& ctx, std::string_view key);

// The clock time of a slot as seconds from midnight: its hours, minutes and
// seconds as the engine wrote them (the hour shift of a run included).
int ClockSecondsOfDay(const ClockTime& time);

// The default depression angles, sunrise altitude and angle texts.
void ResetZmanimDefaults(ZmanimContext& ctx);
// The angles of the opinion "Selon choix des valeurs" from the five user
// texts; false (nothing changed) when one cannot be read.
bool InstallUserAngles(ZmanimContext& ctx);

// The internal name of an opinion text ("Beth Din (France)" -> "Beth Din de Paris").
std::string NormaliseOpinion(std::string_view opinion, bool& communityMode);

enum class ZmanimOutcome {
    Computed,     // every time of the day is in ctx.times
    Polar,        // polar day or night: no time, the message says which
    Refused,      // input refused: zmanimError is set and the message says why
    NotComputed,  // an unfilled place control: nothing computed, nothing to say
};

struct ZmanimResult {
    ZmanimOutcome outcome = ZmanimOutcome::NotComputed;
    std::string message;  // lines separated by "\r"
};

// Every time of a civil date (Gregorian) for a place given as texts.
// weekday 1 Sunday .. 7 Saturday (above 7 reduced by 7); summerHours 0 or 1
// (NaN when the summer correction is not defined).
ZmanimResult ComputeDayTimes(ZmanimContext& ctx, int weekday, int day, int month, bool computeOnly,
                             double summerHours, std::string_view opinion, std::string_view gmtText,
                             std::string_view longitudeText, std::string_view latitudeText, int year);

// Bounds of the day for the hours of the leaven on 14 Nissan.
enum class HametsBounds {
    DawnToStars,      // "Beth-Din : Selon Aube/Etoiles"
    SunriseToSunset,  // "Gaon : Selon Lever/Coucher"
    DawnToNight,      // "Selon Aube/RabénouTam"
};

struct HametsResult {
    double eatLimit = 0;  // end of the fourth hour
    double ownLimit = 0;  // end of the fifth hour
};

// After ComputeDayTimes for the day. Under "Rav Rottenberg" the day is
// computed again with the tefilin angle at 11.5 degrees, which is put back
// afterwards.
HametsResult HametsLimits(ZmanimContext& ctx, HametsBounds bounds, std::string_view requesterOpinion);

}  // namespace almavor
