// Position of the sun and the times at which it crosses an altitude.
//
// A compact low-precision solar theory: mean anomaly, ecliptic longitude with
// two periodic terms, a fixed obliquity and the sidereal time at 0h, good to
// about a minute. The sun's position is taken at noon of the date plus
// dayCorrection; a second pass with dayCorrection set from a first estimate
// evaluates it at the time of the event itself.
//
// "The sun never reaches this altitude" is a normal result, not an error:
// riseHours then holds kPolarAbove (the sun stays above the altitude all day)
// or kPolarBelow (it never gets up to it), and setHours is left as it was.
#pragma once

#include "zmanim_state.h"

namespace almavor {

inline constexpr double kPi = 3.141592653589793;
inline constexpr double kDegreesToRadians = kPi / 180.0;
inline constexpr double kRadiansToDegrees = 180.0 / kPi;
inline constexpr double kRadiansToHours = 3.819718634205488;  // 12/pi

// Rising and setting crossing of st.targetAltitudeSine on a civil date (read as
// Gregorian), at a latitude (north positive) and longitude (west positive), in
// radians. Results in st.riseHours and st.setHours: universal decimal hours
// of the date, not brought into 0..24.
void SunCrossingTimes(ZmanimState& st, int day, int month, int year, double latitude, double longitude,
                      double gmtHours) noexcept;

// The equation of time of a civil date (read as Gregorian), in minutes: true
// solar time less mean solar time, from the same model, taken at the noon of a
// place (longitude west positive, in radians). About +16 early in November,
// when the sun crosses the meridian before the mean noon, and -14 in February.
double EquationOfTimeMinutes(int day, int month, int year, double longitude) noexcept;

// An angle brought into [0, 2 pi] as the model does it: whole turns taken off
// while above 2 pi, then added while below 0, each step rounded on its own;
// the result has the very bits of those steps, found in few of them. An angle
// that is no number, or so large that a turn no longer changes it, gives NaN.
double ReduceAngle(double a) noexcept;
// The same for two angles.
void ReduceAngles(double& a, double& b) noexcept;

// True when a result of SunCrossingTimes is one of the polar markers.
constexpr bool IsPolar(double riseHours) noexcept { return riseHours > 25 || riseHours < -25; }

}  // namespace almavor
