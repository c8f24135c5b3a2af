#include "sun.h"

#include <cmath>
#include <cstdio>

namespace almavor {
namespace {

constexpr double kTwoPi = 2 * kPi;
constexpr double kDaysToJulianYears = 0.0027378507871321013;  // 1/365.25
constexpr double kObliquity = 0.4091;
constexpr double kSiderealToSolar = 0.9972696;

double ReduceAngle(double a) noexcept {
    while (a > kTwoPi) a -= kTwoPi;
    while (a < 0) a += kTwoPi;
    return a;
}

// ReduceAngle of two angles, their steps side by side: the additions of one
// do not wait for those of the other (each angle gets the very same steps).
void ReduceAngles(double& a, double& b) noexcept {
    while (a > kTwoPi || b > kTwoPi) {
        if (a > kTwoPi) a -= kTwoPi;
        if (b > kTwoPi) b -= kTwoPi;
    }
    while (a < 0 || b < 0) {
        if (a < 0) a += kTwoPi;
        if (b < 0) b += kTwoPi;
    }
}

std::string First7(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return std::string(buffer).substr(0, 7);
}

// The sun's position at noon of a date plus a correction, steps 2 to 9 of the
// model: a pure function of the date and the correction.
void ComputePosition(SunPosition& p, int day, int month, int year, double dayCorrection) noexcept {
    // Julian day of 12h UT of the (Gregorian) date, plus the correction.
    double y = year, m = month;
    if (month <= 2) {
        y = year - 1;
        m = month + 12;
    }
    const double A = std::trunc(0.01 * y);
    const double B = (2 - A) + std::trunc(0.25 * A);
    const double JD = std::trunc(365.25 * y) + std::trunc(30.6001 * (m + 1)) + day + B + 1720995 + dayCorrection;

    const double T = (JD - 2451545) * kDaysToJulianYears;
    const double M = 6.2401 + 6.283076 * T;
    double L = 4.89496 + 6.2833197 * T + 0.03342 * std::sin(M) + 0.00035 * std::sin(12.5662 * T + 6.2);
    L = ReduceAngle(L);

    const double alpha0 = std::atan(std::cos(kObliquity) * std::sin(L) / std::cos(L));
    double alpha = alpha0;
    const double gap = std::fabs(L - alpha0);
    if (gap > 1 && gap < 6) alpha = alpha0 - kPi;  // quadrant of the right ascension
    const double q = std::sin(kObliquity) * std::sin(L);
    const double delta = std::atan(q / std::sqrt(1 - q * q));

    p.day = day;
    p.month = month;
    p.year = year;
    p.dayCorrection = dayCorrection;
    p.alpha0 = alpha0;
    p.alpha = alpha;
    p.delta = delta;
    p.sinDelta = std::sin(delta);
    p.cosDelta = std::cos(delta);
    p.siderealTime = (JD - 0.5 - dayCorrection - 2451545) * 6.2833197 * kDaysToJulianYears + 1.75337;
}

const SunPosition& PositionAt(ZmanimState& st, int day, int month, int year) noexcept {
    for (int i = 0; i < st.sunPositionCount; ++i) {
        const SunPosition& p = st.sunPositions[static_cast<std::size_t>(i)];
        if (p.dayCorrection == st.dayCorrection && p.day == day && p.month == month && p.year == year) return p;
    }
    SunPosition& p = st.sunPositions[static_cast<std::size_t>(st.sunPositionNext)];
    st.sunPositionNext = (st.sunPositionNext + 1) % static_cast<int>(st.sunPositions.size());
    if (st.sunPositionCount < static_cast<int>(st.sunPositions.size())) ++st.sunPositionCount;
    ComputePosition(p, day, month, year, st.dayCorrection);
    return p;
}

}  // namespace

void SunCrossingTimes(ZmanimState& st, int day, int month, int year, double latitude, double longitude,
                      double /*gmtHours*/) noexcept {
    if (!st.iterate) st.dayCorrection = 0;
    const SunPosition& p = PositionAt(st, day, month, year);

    if (st.showDecimal && st.currentLabel != " " && st.raDecTrace.empty()) {
        st.raDecTrace = First7((kTwoPi + p.alpha0) * kRadiansToDegrees / 15) + "\t" +
                        First7(p.delta * kRadiansToDegrees);
    }

    if (!(latitude == st.cachedLatitude)) {
        st.cachedLatitude = latitude;
        st.sinLatitude = std::sin(latitude);
        st.cosLatitude = std::cos(latitude);
    }
    const double c = (st.targetAltitudeSine - st.sinLatitude * p.sinDelta) / (st.cosLatitude * p.cosDelta);
    if (c <= -1) {
        st.riseHours = kPolarAbove;
        return;
    }
    if (c >= 1) {
        st.riseHours = kPolarBelow;
        return;
    }
    double H = std::atan(std::sqrt(1 - c * c) / c);
    if (H < 0) H += kPi;

    double r = (p.alpha - H) - p.siderealTime;
    double s = (p.alpha + H) - p.siderealTime;
    ReduceAngles(r, s);
    st.riseHours = (r + longitude) * kSiderealToSolar * kRadiansToHours;
    st.setHours = (s + longitude) * kSiderealToSolar * kRadiansToHours;
    st.dayCorrection = 0;
}

}  // namespace almavor
