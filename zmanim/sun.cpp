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

std::string First7(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return std::string(buffer).substr(0, 7);
}

}  // namespace

void SunCrossingTimes(ZmanimState& st, int day, int month, int year, double latitude, double longitude,
                      double /*gmtHours*/) noexcept {
    if (!st.iterate) st.dayCorrection = 0;

    // Julian day of 12h UT of the (Gregorian) date, plus the correction.
    double y = year, m = month;
    if (month <= 2) {
        y = year - 1;
        m = month + 12;
    }
    const double A = std::trunc(0.01 * y);
    const double B = (2 - A) + std::trunc(0.25 * A);
    const double JD = std::trunc(365.25 * y) + std::trunc(30.6001 * (m + 1)) + day + B + 1720995 +
                      st.dayCorrection;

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

    if (st.showDecimal && st.currentLabel != " " && st.raDecTrace.empty()) {
        st.raDecTrace = First7((kTwoPi + alpha0) * kRadiansToDegrees / 15) + "\t" +
                        First7(delta * kRadiansToDegrees);
    }

    const double c = (st.targetAltitudeSine - std::sin(latitude) * std::sin(delta)) /
                     (std::cos(latitude) * std::cos(delta));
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

    const double G = (JD - 0.5 - st.dayCorrection - 2451545) * 6.2833197 * kDaysToJulianYears + 1.75337;
    const double r = ReduceAngle((alpha - H) - G);
    const double s = ReduceAngle((alpha + H) - G);
    st.riseHours = (r + longitude) * kSiderealToSolar * kRadiansToHours;
    st.setHours = (s + longitude) * kSiderealToSolar * kRadiansToHours;
    st.dayCorrection = 0;
}

}  // namespace almavor
