#include "sun.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "places.h"

namespace almavor {
namespace {

const double kSunriseSine = -std::sin(50.0 / 60.0 * kDegreesToRadians);
const double kParisLatitude = 48.8667 * kDegreesToRadians;
const double kParisLongitude = -0.04072;  // east: negative

TEST(SunCrossingTimes, ParisOnTheLongestDayBothPasses) {
    ZmanimState st;
    st.targetAltitudeSine = kSunriseSine;
    SunCrossingTimes(st, 21, 6, 2024, kParisLatitude, kParisLongitude, 1);
    EXPECT_NEAR(st.riseHours, 3.808, 0.001);
    EXPECT_NEAR(st.setHours, 19.946, 0.001);
    EXPECT_EQ(st.dayCorrection, 0);
    const double rise = st.riseHours, set = st.setHours;
    st.dayCorrection = (rise - 12) / 24;
    SunCrossingTimes(st, 21, 6, 2024, kParisLatitude, kParisLongitude, 1);
    EXPECT_NEAR(st.riseHours, 3.784, 0.001);
    st.dayCorrection = (set - 12) / 24;
    SunCrossingTimes(st, 21, 6, 2024, kParisLatitude, kParisLongitude, 1);
    EXPECT_NEAR(st.setHours, 19.968, 0.001);
    EXPECT_EQ(st.dayCorrection, 0);  // used once
}

TEST(SunCrossingTimes, PolarMarkers) {
    struct Case {
        const char* label;
        double latitudeDegrees;
        double depressionDegrees;
        int day, month;
        double marker;
    };
    const Case cases[] = {
        {"70N midsummer", 70, 50.0 / 60.0, 21, 6, kPolarAbove},
        {"70N midwinter", 70, 50.0 / 60.0, 21, 12, kPolarBelow},
        {"51.5N dawn at 16.1 in June", 51.5, 16.1, 21, 6, kPolarAbove},
        {"70S midwinter", -70, 50.0 / 60.0, 21, 6, kPolarBelow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ZmanimState st;
        st.setHours = 123.0;
        st.dayCorrection = 0.1;
        st.targetAltitudeSine = -std::sin(c.depressionDegrees * kDegreesToRadians);
        SunCrossingTimes(st, c.day, c.month, 2024, c.latitudeDegrees * kDegreesToRadians, 0, 0);
        EXPECT_EQ(st.riseHours, c.marker);
        EXPECT_EQ(st.setHours, 123.0);    // left as it was
        EXPECT_EQ(st.dayCorrection, 0.1);  // kept after a polar result
    }
}

TEST(SunCrossingTimes, CorrectionIgnoredWithoutIteration) {
    ZmanimState plain, corrected;
    plain.targetAltitudeSine = corrected.targetAltitudeSine = kSunriseSine;
    corrected.iterate = false;
    corrected.dayCorrection = -0.3;
    SunCrossingTimes(plain, 21, 6, 2024, kParisLatitude, kParisLongitude, 1);
    SunCrossingTimes(corrected, 21, 6, 2024, kParisLatitude, kParisLongitude, 1);
    EXPECT_EQ(plain.riseHours, corrected.riseHours);
    EXPECT_EQ(plain.setHours, corrected.setHours);
}

// Minutes between two times of consecutive days, across midnight too.
double StepMinutes(double a, double b) {
    double d = std::fmod(a - b, 24.0);
    if (d > 12) d -= 24;
    if (d < -12) d += 24;
    return std::fabs(d) * 60;
}

// Sunrise and sunset move by less than a few minutes from one day to the
// next all year long (a wrong branch of the day count would jump).
TEST(SunCrossingTimes, ContinuousOverAYear) {
    struct City {
        const char* name;
        const char* latitude;
        const char* longitude;
        double maxStepMinutes;
    };
    const City cities[] = {{"Paris", "48°52", "-2°20", 4},
                           {"Jerusalem", "31°47", "-35°13", 2},
                           {"Buenos Aires", "-34°36", "58°23", 2},
                           {"Reykjavik", "64°08", "21°56", 8}};
    for (const City& city : cities) {
        SCOPED_TRACE(city.name);
        const double lat = *ParseAngleText(city.latitude), lon = *ParseAngleText(city.longitude);
        ZmanimState st;
        st.targetAltitudeSine = kSunriseSine;
        double previousRise = 0, previousSet = 0;
        int days = 0;
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= (month == 2 ? 28 : (month == 4 || month == 6 || month == 9 || month == 11) ? 30 : 31); ++day) {
                SunCrossingTimes(st, day, month, 2025, lat, lon, 0);
                ASSERT_FALSE(IsPolar(st.riseHours)) << month << "-" << day;
                if (days++ > 0) {
                    EXPECT_LT(StepMinutes(st.riseHours, previousRise), city.maxStepMinutes) << month << "-" << day;
                    EXPECT_LT(StepMinutes(st.setHours, previousSet), city.maxStepMinutes) << month << "-" << day;
                }
                previousRise = st.riseHours;
                previousSet = st.setHours;
            }
        }
        SunCrossingTimes(st, 1, 1, 2026, lat, lon, 0);  // across the new year
        EXPECT_LT(StepMinutes(st.riseHours, previousRise), city.maxStepMinutes);
    }
}

}  // namespace
}  // namespace almavor

namespace almavor {
namespace {

// The angle reduction step by step, as the solar model defines it: whole
// turns of 2 pi taken off or added one at a time, each step rounded.
double ReduceByTurns(double a) {
    const double turn = 2 * kPi;
    while (a > turn) a -= turn;
    while (a < 0) a += turn;
    return a;
}

std::uint64_t Bits(double x) { return std::bit_cast<std::uint64_t>(x); }

// The reduction in few steps gives the very bits of the one-turn-at-a-time
// reduction: random angles of every size the model meets (a few hundred
// radians for our era, thousands for the years far from 2000), and the edges
// where a step changes its rounding (whole turns, powers of two).
// The equation of time through the year, against the almanac's values (to
// about half a minute: the model is good to a minute), and the midday it
// gives against the model's own midday at the place.
TEST(EquationOfTime, AlmanacValuesAndTheModelsMidday) {
    const struct {
        const char* label;
        int day, month;
        double minutes;
    } cases[] = {
        {"February minimum", 11, 2, -14.2}, {"mid-April zero", 15, 4, 0.0},   {"May maximum", 14, 5, 3.7},
        {"June zero", 13, 6, 0.0},          {"July minimum", 26, 7, -6.5},    {"September zero", 1, 9, 0.0},
        {"November maximum", 3, 11, 16.4},  {"December zero", 25, 12, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_NEAR(EquationOfTimeMinutes(c.day, c.month, 2025, 0), c.minutes, 0.6);
    }
    // The true midday of Paris is its mean midday less the equation of time.
    ZmanimState st;
    st.targetAltitudeSine = kSunriseSine;
    SunCrossingTimes(st, 3, 11, 2025, kParisLatitude, kParisLongitude, 1);
    const double midday = (st.riseHours + st.setHours) / 2;
    const double mean = 12 + kParisLongitude * kRadiansToHours;  // west positive
    EXPECT_NEAR((mean - midday) * 60, EquationOfTimeMinutes(3, 11, 2025, kParisLongitude), 1.0);
}

// Each day is a day later for the sun, in the years before the era too: a
// Julian-day formula that truncates negative years once gave 29 February
// and 1 March of year 0 (and of every fourth year before it) the same day.
// Around the equinox the sunrise of Paris moves by one to three minutes a day.
TEST(SunCrossingTimes, EveryDayMovesBeforeTheEraToo) {
    const auto rise = [](int day, int month, int year) {
        ZmanimState st;
        st.targetAltitudeSine = kSunriseSine;
        SunCrossingTimes(st, day, month, year, kParisLatitude, kParisLongitude, 1);
        return st.riseHours * 60;
    };
    for (const int year : {0, -4, -400, 4, 2024}) {
        SCOPED_TRACE(year);
        const double feb28 = rise(28, 2, year), feb29 = rise(29, 2, year), mar1 = rise(1, 3, year);
        EXPECT_GT(feb28 - feb29, 0.5);
        EXPECT_LT(feb28 - feb29, 3.5);
        EXPECT_GT(feb29 - mar1, 0.5);
        EXPECT_LT(feb29 - mar1, 3.5);
    }
}

TEST(ReduceAngle, SameBitsAsTurnByTurn) {
    std::vector<double> values = {0.0, -0.0, 1e-300, -1e-300, 2 * kPi, -2 * kPi, 4 * kPi, -4 * kPi, 64, -64,
                                  128, -128, 256, -256, 8, -8, 16, -16, 32, -32, 1024, -1024, 6000, -6000};
    for (int k = 1; k < 2000; ++k) {
        const double turns = k * (2 * kPi);
        for (const double v : {turns, -turns}) {
            values.push_back(v);
            values.push_back(std::nextafter(v, 0.0));
            values.push_back(std::nextafter(v, 2 * v));
        }
    }
    for (int e = 2; e <= 14; ++e) {
        const double p = std::ldexp(1.0, e);
        for (const double v : {p, -p}) {
            for (double w = v, i = 0; i < 3; ++i) w = std::nextafter(w, 0.0), values.push_back(w);
            for (double w = v, i = 0; i < 3; ++i) w = std::nextafter(w, 2 * v), values.push_back(w);
        }
    }
    std::mt19937_64 random(5785);
    for (const double range : {8.0, 70.0, 300.0, 2000.0, 12000.0}) {
        std::uniform_real_distribution<double> angle(-range, range);
        for (int i = 0; i < 20000; ++i) values.push_back(angle(random));
    }
    int mismatches = 0;
    for (const double v : values) {
        const double expected = ReduceByTurns(v), got = ReduceAngle(v);
        if (Bits(expected) != Bits(got) && ++mismatches <= 5)
            ADD_FAILURE() << std::hexfloat << v << " -> " << got << ", turn by turn " << expected;
        double a = v, b = -v;
        ReduceAngles(a, b);
        if (Bits(a) != Bits(expected) || Bits(b) != Bits(ReduceByTurns(-v))) {
            if (++mismatches <= 5) ADD_FAILURE() << "pair " << std::hexfloat << v;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// The crossing angles of our era (below 256 radians), alone and in pairs of
// unrelated sizes (the two of a pair need different numbers of turns): many
// of them, and the places where a step leaves its binade or starts to stay in
// it (2^e + k turns), a few ulps either side, with odd and even mantissas.
TEST(ReduceAngle, SameBitsAsTurnByTurnBelow256) {
    std::vector<double> values;
    const double turn = 2 * kPi;
    for (const double base : {4.0, 8.0, 16.0, 32.0, 64.0, 128.0, 256.0})
        for (int k = -41; k <= 41; ++k) {
            const double edge = base + k * turn;
            if (std::fabs(edge) >= 256 || edge == 0) continue;
            for (const double v : {edge, -edge}) {
                double up = v, down = v;
                for (int i = 0; i < 6; ++i) {
                    values.push_back(up);
                    values.push_back(down);
                    up = std::nextafter(up, 2 * up);
                    down = std::nextafter(down, 0.0);
                }
            }
        }
    // Runs of equal steps that end on 64 or 128 exactly (a step between 64
    // and 128 takes off 100 - fl(100 - t), one between 128 and 256 200 - fl(200 - t)).
    for (const double base : {64.0, 128.0}) {
        const double middle = base * 1.5625, step = middle - (middle - turn);
        for (int k = 1; base + k * step < 2 * base; ++k) {
            const double edge = base + k * step;
            for (const double v : {edge, std::nextafter(edge, 0.0), std::nextafter(edge, 2 * edge)}) {
                values.push_back(v);
                values.push_back(-v);
            }
        }
    }
    std::mt19937_64 random(1843);
    std::uniform_real_distribution<double> angle(-256.0, 256.0);
    for (int i = 0; i < 300000; ++i) values.push_back(angle(random));
    int mismatches = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double v = values[i], w = values[values.size() - 1 - i];
        double a = v, b = w;
        ReduceAngles(a, b);
        const double expected = ReduceByTurns(v);
        if ((Bits(ReduceAngle(v)) != Bits(expected) || Bits(a) != Bits(expected) ||
             Bits(b) != Bits(ReduceByTurns(w))) &&
            ++mismatches <= 5)
            ADD_FAILURE() << std::hexfloat << v << " -> " << ReduceAngle(v) << ", turn by turn " << expected;
    }
    EXPECT_EQ(mismatches, 0);
}

// Millions of angles of 64..256 radians either side of 0, drawn uniformly and
// by their bits (every mantissa pattern of both binades), and every angle a
// few ulps around 64, 128, 256 and the whole turns between them, with the
// angles where a run of equal steps starts or ends (the one-turn loop
// subtracts the same rounded turn from an angle that stays above 64 or 128).
TEST(ReduceAngle, SameBitsAsTurnByTurnFrom64To256) {
    std::vector<double> values;
    const double turn = 2 * kPi;
    const auto around = [&values](double v, int ulps) {
        double up = v, down = v;
        for (int i = 0; i <= ulps; ++i) {
            for (const double w : {up, down, -up, -down}) values.push_back(w);
            up = std::nextafter(up, 1e9);
            down = std::nextafter(down, 0.0);
        }
    };
    for (const double edge : {64.0, 128.0, 256.0}) around(edge, 64);
    for (int k = -41; k <= 41; ++k)
        for (const double base : {0.0, 64.0, 128.0, 256.0}) {
            const double v = base + k * turn;
            if (v > 60 && v < 260) around(v, 8);
        }
    // The values runs of steps pass through, from just below 128 and 256 and
    // from a few other starts, a few ulps around each.
    for (const double start : {std::nextafter(128.0, 0.0), std::nextafter(256.0, 0.0), 255.9, 200.0, 127.3}) {
        for (double x = start; x > 64; x -= turn) around(x, 3);
    }
    std::mt19937_64 random(64256);
    std::uniform_real_distribution<double> uniform(64.0, 256.0);
    for (int i = 0; i < 1500000; ++i) {
        const double v = uniform(random);
        values.push_back(i % 2 ? v : -v);
    }
    for (int i = 0; i < 1500000; ++i) {  // mantissa bits at random, in [64, 128) or [128, 256)
        const std::uint64_t exponent = 1023 + 6 + (random() & 1), mantissa = random() >> 12;
        const double v = std::bit_cast<double>(exponent << 52 | mantissa);
        values.push_back(i % 4 < 2 ? v : -v);
    }
    int mismatches = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double v = values[i], w = values[(i * 7919) % values.size()];
        const double expected = ReduceByTurns(v);
        double a = v, b = w;
        ReduceAngles(a, b);
        if ((Bits(ReduceAngle(v)) != Bits(expected) || Bits(a) != Bits(expected) ||
             Bits(b) != Bits(ReduceByTurns(w))) &&
            ++mismatches <= 5)
            ADD_FAILURE() << std::hexfloat << v << " -> " << ReduceAngle(v) << ", turn by turn " << expected;
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_GT(values.size(), 3000000u);
}

// An angle that is no number, or too large for a turn to change it, ends the
// reduction (it used to loop for ever) and is no angle.
TEST(ReduceAngle, EndsOnAnglesThatCannotBeReduced) {
    const double inf = std::numeric_limits<double>::infinity();
    for (const double v : {inf, -inf, std::numeric_limits<double>::quiet_NaN(), 1e300, -1e300, 0x1p60, -0x1p60}) {
        SCOPED_TRACE(v);
        EXPECT_TRUE(std::isnan(ReduceAngle(v)));
        double a = v, b = 1.0;
        ReduceAngles(a, b);
        EXPECT_TRUE(std::isnan(a));
        EXPECT_EQ(b, 1.0);
    }
}

}  // namespace
}  // namespace almavor
