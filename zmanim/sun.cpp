#include "sun.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "civil_days.h"

namespace almavor {
namespace {

constexpr double kTwoPi = 2 * kPi;
constexpr double kDaysToJulianYears = 0.0027378507871321013;  // 1/365.25
constexpr double kObliquity = 0.4091;
constexpr double kSiderealToSolar = 0.9972696;

inline double ReduceOne(double a) noexcept;  // ReduceAngle, below

std::string First7(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return std::string(buffer).substr(0, 7);
}

// Julian day of 12h UT of a (Gregorian) date.
double NoonJulianDay(int day, int month, int year) noexcept {
    return static_cast<double>(DaysFromCivil(year, month, day) + kJulianDayOf1970);
}

// Julian years since 2000 January 1.5 of a Julian day.
double YearsSince2000(double julianDay) noexcept { return (julianDay - 2451545) * kDaysToJulianYears; }

// The sun's mean longitude, the ecliptic longitude without its periodic terms.
double MeanLongitude(double T) noexcept { return 4.89496 + 6.2833197 * T; }

// The sun's position at noon of a date plus a correction, steps 2 to 9 of the
// model: a pure function of the date and the correction.
void ComputePosition(SunPosition& p, int day, int month, int year, double dayCorrection) noexcept {
    // Julian day of 12h UT of the (Gregorian) date, plus the correction.
    const double JD = NoonJulianDay(day, month, year) + dayCorrection;

    const double T = YearsSince2000(JD);
    const double M = 6.2401 + 6.283076 * T;
    double L = MeanLongitude(T) + 0.03342 * std::sin(M) + 0.00035 * std::sin(12.5662 * T + 6.2);
    L = ReduceOne(L);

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

double EquationOfTimeMinutes(int day, int month, int year, double longitude) noexcept {
    // The mean sun runs along the equator at the mean longitude; the true sun
    // is at its right ascension. Their difference, as an angle of the turn of
    // 1440 minutes, is the equation of time.
    const double dayCorrection = longitude / kTwoPi;  // the noon of the place
    SunPosition p;
    ComputePosition(p, day, month, year, dayCorrection);
    const double T = YearsSince2000(NoonJulianDay(day, month, year) + dayCorrection);
    const double gap = std::remainder(MeanLongitude(T) - p.alpha, kTwoPi);
    return gap / kTwoPi * 1440;
}

// The reduction by whole turns t = fl(2 pi), step by step, rounds each step:
// x - t is rounded to the spacing of the doubles where the difference falls.
// Two facts make the steps countable instead of taken one by one.
//  - t is a multiple of 2^-47 (the last three bits of its mantissa are 0), so
//    below 64, where doubles are spaced 2^-47 or less, every step that leaves
//    the angle on the same side of 0 is exact: k steps take exactly k*t off,
//    reckoned in integers of 2^-50.
//  - Between 2^e and 2^(e+1) (e >= 6), doubles are spaced u = 2^(e-52) and t/u
//    is not an integer: a step that stays between them takes off t rounded to
//    a multiple of u, the same multiple at every step (for e = 6, t/u ends in
//    .5 and the tie goes to the even neighbour: the same multiple once the
//    angle is an even multiple of u, which any step there leaves it).
// A step that crosses a power of two is taken as it is.
namespace {

constexpr double kTurn = kTwoPi;
constexpr double kTurnUnits = kTurn * 0x1p50;  // t in units of 2^-50, an integer
constexpr std::int64_t kTurnUnitsInt = static_cast<std::int64_t>(kTurnUnits);
static_assert(kTurnUnits == static_cast<double>(kTurnUnitsInt) && kTurnUnitsInt % 8 == 0,
              "the turn must be a multiple of 2^-47");

// What one step does between 2^e and 2^(e+1), for e = 6..55, with X the
// angle in units of u (the mantissa with its leading bit, in [2^52, 2^53)):
// X goes down by `step` while X >= `lowest`; with `tie`, only from an even X.
struct Binade {
    std::int64_t lowest = 0, step = 0;
    bool tie = false;
};

constexpr auto kBinades = [] {
    std::array<Binade, 56> table{};
    for (int e = 6; e <= 55; ++e) {
        double scale = 1;  // 2^(52 - e), exact
        for (int i = e; i < 52; ++i) scale *= 2;
        for (int i = 52; i < e; ++i) scale /= 2;
        const double turnInU = kTurn * scale;  // exact
        const auto N = static_cast<std::int64_t>(turnInU);
        const double fraction = turnInU - static_cast<double>(N);
        Binade& b = table[static_cast<std::size_t>(e)];
        b.tie = fraction == 0.5;
        b.step = b.tie ? N + (N & 1) : fraction < 0.5 ? N : N + 1;
        b.lowest = (std::int64_t{1} << 52) + N + (fraction > 0);  // X*u - t >= 2^e
    }
    return table;
}();

constexpr std::uint64_t kMantissa = (std::uint64_t{1} << 52) - 1, kLeadingBit = std::uint64_t{1} << 52;

// The steps within one binade, for X at or above b.lowest: floor((X - lowest)
// / step) + 1 of them. The binades of the angles of our era, 64..256, divide
// by constants.
template <int e>
std::int64_t AfterSteps(std::int64_t X) noexcept {
    constexpr Binade b = kBinades[e];
    return X - ((X - b.lowest) / b.step + 1) * b.step;
}

std::int64_t AfterSteps(std::int64_t X, const Binade& b) noexcept {
    const std::int64_t span = X - b.lowest;
    auto k = static_cast<std::int64_t>(static_cast<double>(span) / static_cast<double>(b.step));
    k -= k * b.step > span;
    k += (k + 1) * b.step <= span;  // k = floor(span / step)
    return X - (k + 1) * b.step;
}

static_assert(kBinades[6].tie && !kBinades[7].tie);

// While x > 64: x -= t, step by step (x positive, below 2^56).
double TurnsOffAbove64(double x) noexcept {
    while (x > 64) {
        const auto bits = std::bit_cast<std::uint64_t>(x);
        const auto e = static_cast<int>(bits >> 52) - 1023;
        const Binade& b = kBinades[static_cast<std::size_t>(e)];
        const auto X = static_cast<std::int64_t>((bits & kMantissa) | kLeadingBit);
        if (X < b.lowest || (b.tie && (X & 1))) {  // a step as it is
            x -= kTurn;
            continue;
        }
        // Still in [2^52, 2^53): the same exponent.
        const std::int64_t after = e == 6 ? AfterSteps<6>(X) : e == 7 ? AfterSteps<7>(X) : AfterSteps(X, b);
        x = std::bit_cast<double>((bits & ~kMantissa) | (static_cast<std::uint64_t>(after) & kMantissa));
    }
    return x;
}

// The angles of our era, 64..256, in integer units of 2^-47: there x is a
// multiple of 2 units, t = C units with C odd, so x - t is an odd number of
// units and every step that stays above 64 lands on the multiple of 4 next
// to it (at and above 128 the nearest double; below 128 a tie between two
// doubles, settled on the even mantissa, a multiple of 4 units). Once x is a
// multiple of 4 units, each such step takes off the same C4, C rounded to a
// multiple of 4: those are counted by one division. The step that goes
// below 64 is exact, and so are all the steps after it.
constexpr std::int64_t kTurnIn47 = kTurnUnitsInt / 8;  // C
constexpr std::int64_t kTurnIn47Rounded = (kTurnIn47 + 1) & ~std::int64_t{3};  // C4
constexpr std::int64_t k64In47 = std::int64_t{1} << 53;
static_assert(kTurnIn47 % 2 == 1 && kTurnIn47Rounded % 4 == 0 && kTurnIn47Rounded - kTurnIn47 == 1);

// x in (64, 256): while x > 64: x -= t, step by step; then the exact steps
// while x > t. The result in units of 2^-47, in [1, C].
inline std::int64_t TurnsOff64To256(double x) noexcept {
    std::int64_t X = static_cast<std::int64_t>(x * 0x1p47) - kTurnIn47;  // exact; after the first step
    if (X >= k64In47) {
        X = (X + 1) & ~std::int64_t{3};  // rounded: a multiple of 4
        if (X - kTurnIn47 >= k64In47) X -= ((X - kTurnIn47 - k64In47) / kTurnIn47Rounded + 1) * kTurnIn47Rounded;
        if (X > k64In47) X -= kTurnIn47;  // the last step, exact
    }
    return X - (X - 1) / kTurnIn47 * kTurnIn47;
}

// a with 64 < |a| < 256: the reduction to [0, t]. A negative angle takes the
// steps of -a mirrored, then the last one, a + t: exact too, as both are
// multiples of 2^-47 and the sum is below 8.
inline double Reduce64To256(double a) noexcept {
    if (a > 0) return static_cast<double>(TurnsOff64To256(a)) * 0x1p-47;
    return static_cast<double>(kTurnIn47 - TurnsOff64To256(-a)) * 0x1p-47;
}

// The same steps, counted, for angles beyond the model's usual range (and an
// end for those no step can reduce).
double ReduceLargeAngle(double a) noexcept {
    // No number, or a turn that no longer changes the angle: the steps would
    // never end.
    if (!(std::fabs(a) < 0x1p56)) return std::numeric_limits<double>::quiet_NaN();
    if (a > kTurn) {
        a = TurnsOffAbove64(a);
        if (a > kTurn) {
            // Every step exact: the k turns that bring it to (0, t] at once.
            const auto X = static_cast<std::int64_t>(a * 0x1p50);  // exact: a > 4 is a multiple of 2^-50
            const std::int64_t k = (X - 1) / kTurnUnitsInt;
            a = static_cast<double>(X - k * kTurnUnitsInt) * 0x1p-50;
        }
        return a;
    }
    if (a < 0) {
        if (a < -64) a = -TurnsOffAbove64(-a);  // the steps of a negative angle mirror those of -a
        if (a < -kTurn) {
            // Exact steps while the angle stays below 0, then the last one as it is.
            const auto A = static_cast<std::int64_t>(a * 0x1p50);  // exact, negative
            const std::int64_t k = (-A - 1) / kTurnUnitsInt;
            a = static_cast<double>(A + k * kTurnUnitsInt) * 0x1p-50;
        }
        a += kTurn;
    }
    return a;
}

// Up to this size (some 650 turns, the angles of years 1583..9999 are
// smaller) the steps one by one are the quickest: they overlap with the rest
// of the work.
constexpr double kStepByStepLimit = 4096;

inline double ReduceOne(double a) noexcept {
    if (!(std::fabs(a) <= kStepByStepLimit)) return ReduceLargeAngle(a);
    if (std::fabs(a) > 64 && std::fabs(a) < 256) return Reduce64To256(a);
    while (a > kTurn) a -= kTurn;
    while (a < 0) a += kTurn;
    return a;
}

// a in (t, 64]: the exact steps that bring it to (0, t], counted in units
// of 2^-50 (a is a multiple of them).
inline double TurnsOffBelow64(double a) noexcept {
    const auto X = static_cast<std::int64_t>(a * 0x1p50);
    return static_cast<double>(X - (X - 1) / kTurnUnitsInt * kTurnUnitsInt) * 0x1p-50;
}

// a in [-64, -t): the exact steps that bring it to [-t, 0), counted in units
// of 2^-50 (a is a multiple of them).
inline double TurnsOnBelow64(double a) noexcept {
    const auto A = static_cast<std::int64_t>(a * 0x1p50);
    return static_cast<double>(A + (-A - 1) / kTurnUnitsInt * kTurnUnitsInt) * 0x1p-50;
}

// Two angles, their steps side by side: the additions of one do not wait
// for those of the other (each angle gets the very same steps).
inline void ReduceTwo(double& a, double& b) noexcept {
    if (!(std::fabs(a) <= kStepByStepLimit && std::fabs(b) <= kStepByStepLimit)) {
        a = ReduceOne(a);
        b = ReduceOne(b);
        return;
    }
    // Our era's angles: their steps counted at once.
    if (std::fabs(a) > 64 && std::fabs(a) < 256) a = Reduce64To256(a);
    if (std::fabs(b) > 64 && std::fabs(b) < 256) b = Reduce64To256(b);
    // Side by side while both need a step (their counts differ by one at
    // most: r and s are less than two turns apart), then the last one.
    while (a > 64 && b > 64) {
        a -= kTurn;
        b -= kTurn;
    }
    while (a > 64) a -= kTurn;
    while (b > 64) b -= kTurn;
    // Up to 64, every step is exact: counted at once.
    if (a > kTurn) a = TurnsOffBelow64(a);
    if (b > kTurn) b = TurnsOffBelow64(b);
    while (a < -64 && b < -64) {
        a += kTurn;
        b += kTurn;
    }
    while (a < -64) a += kTurn;
    while (b < -64) b += kTurn;
    // From -64 on, every step that leaves the angle below 0 is exact: those
    // counted at once, then the last one as it is.
    if (a < -kTurn) a = TurnsOnBelow64(a);
    if (b < -kTurn) b = TurnsOnBelow64(b);
    if (a < 0) a += kTurn;
    if (b < 0) b += kTurn;
}

}  // namespace

double ReduceAngle(double a) noexcept { return ReduceOne(a); }

void ReduceAngles(double& a, double& b) noexcept { ReduceTwo(a, b); }

void SunCrossingTimes(ZmanimState& st, int day, int month, int year, double latitude, double longitude,
                      double /*gmtHours*/) noexcept {
    if (!st.iterate) st.dayCorrection = 0;
    const SunPosition& p = PositionAt(st, day, month, year);

    if (st.showDecimal && st.currentLabel != " " && st.raDecTrace.empty()) {
        st.traceRightAscension = (kTwoPi + p.alpha0) * kRadiansToDegrees / 15;
        st.traceDeclination = p.delta * kRadiansToDegrees;
        st.raDecTrace = First7(st.traceRightAscension) + "\t" + First7(st.traceDeclination);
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
    ReduceTwo(r, s);
    st.riseHours = (r + longitude) * kSiderealToSolar * kRadiansToHours;
    st.setHours = (s + longitude) * kSiderealToSolar * kRadiansToHours;
    st.dayCorrection = 0;
}

}  // namespace almavor
