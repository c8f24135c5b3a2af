// Orbitra's geometry, texts and picture sizes, without a window.
#include "orbit_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>

#include "orbit_texts.h"

namespace orbitra {
namespace {

// Pi as a long double, so the test angles carry the same precision as the long double angles the
// geometry works with.
constexpr long double kPi = std::numbers::pi_v<long double>;
// Turns degrees into radians in long double; for example, Degrees(180) gives kPi and Degrees(90)
// gives kPi / 2.
long double Degrees(long double d) { return d * kPi / 180; }

// The cases show the step in degrees as speed × factor / 100, returned in radians: Mercury 4 × 200
// / 100 = 8 degrees, Io 32 × 50 / 100 = 16, and Pluto 0.0039 × 100 / 100 = 0.0039.
TEST(OrbitGeometry, AngleStepFollowsTheSpeedFactor) {
    struct Case {
        const char* label;
        double speed;
        int factor;
        double degrees;
    } cases[] = {
        {"Earth very slow", 1.0, 10, 0.1},  {"Earth by default", 1.0, 100, 1.0}, {"Earth very fast", 1.0, 200, 2.0},
        {"Mercury very fast", 4.0, 200, 8.0}, {"Pluto by default", 0.0039, 100, 0.0039},
        {"Io slow", 32.0, 50, 16.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Converts the radian step back to degrees before comparing. The 1e-12 margin allows only
        // rounding error, not a different formula.
        EXPECT_NEAR(static_cast<double>(AngleStep(c.speed, c.factor) * 180 / kPi), c.degrees, 1e-12);
    }
}

// The positions are sun + radius × (cos, sin), with each offset cut toward zero, and y grows with
// the sine, so downward on the screen.
TEST(OrbitGeometry, PositionsAreCutTowardZero) {
    const Point sun{683, 350};
    // cos 100 deg = -0.1736: 120 x cos = -20.84 -> -20 (toward zero, not -21).
    EXPECT_EQ(OrbitPosition(sun, 120, Degrees(100)), (Point{663, 468}));
    // sin 280 deg = -0.9848, so 120 × sin = -118.18, which is cut to -118, and 350 - 118 = 232;
    // rounding down would give 231. Likewise cos 280 gives +20.84, which becomes 20, so x is 703.
    EXPECT_EQ(OrbitPosition(sun, 120, Degrees(280)), (Point{703, 232}));
    // 40 × 0.7071 = 28.28, cut to 28 on both axes: 683 + 28 = 711 and 350 + 28 = 378.
    EXPECT_EQ(OrbitPosition(sun, 40, Degrees(45)), (Point{711, 378}));
    // First angle: milliseconds of the clock mod 360, as degrees.
    EXPECT_NEAR(static_cast<double>(FirstPlanetAngle(1000)), static_cast<double>(Degrees(280)), 1e-15);
    // 720 mod 360 is exactly 0, so the first angle is exactly zero, with no rounding.
    EXPECT_EQ(FirstPlanetAngle(720), 0);
}

// In these cases planets 0 to 3 redraw at any tick. Planets 4 and up redraw only on multiples of 7
// when the factor is 100 or less: tick 6 does not, ticks 7 and 14 do, and tick 13 does not. Above
// 100 (150, 200), every tick redraws.
TEST(OrbitGeometry, OuterPlanetsRedrawEverySeventhTickUpToSpeed100) {
    struct Case {
        int planet;
        long tick;
        int factor;
        bool redraws;
    } cases[] = {
        {0, 1, 10, true}, {3, 6, 100, true},  {4, 6, 100, false}, {4, 7, 100, true},
        {8, 13, 100, false}, {8, 14, 50, true}, {5, 13, 150, true}, {8, 1, 200, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "planet " << c.planet << " tick " << c.tick << " factor " << c.factor);
        EXPECT_EQ(PlanetRedraws(c.planet, c.tick, c.factor), c.redraws);
    }
}

// The cases give the comet an angle of tick × factor / 100 degrees. It sits at x = sun.x + 200
// sin, y = sun.y + 2000 cos - 1600, with offsets cut toward zero. The sprite follows the quadrant
// around the sun: 134 above left, 135 below left, 136 below right, 137 above right.
TEST(OrbitGeometry, CometPositionAndQuadrant) {
    const Point sun{600, 400};
    struct Case {
        int factor;
        long tick;
        Point at;
        int sprite;
    } cases[] = {
        // factor 100: the comet's angle in degrees is its tick number.
        {100, 20, {668, 679}, 136},    // 200 sin 20 = 68.4; 2000 cos 20 - 1600 = 279.4: below right
        {100, 45, {741, 215}, 137},    // above right
        {100, 170, {634, -3169}, 137}, // far above, right
        {100, 200, {532, -3079}, 134}, // far above, left
        {100, 340, {532, 679}, 135},   // below left
        {200, 10, {668, 679}, 136},    // twice the speed: tick 10 is where tick 20 was
        {10, 200, {668, 679}, 136},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "factor " << c.factor << " tick " << c.tick);
        // Tick 170 gives y offset 2000 × (-0.9848) - 1600 = -3569.6, cut to -3569, so y = 400 -
        // 3569 = -3169: the comet can be far off the window.
        const Point at = CometPosition(sun, c.factor, c.tick);
        EXPECT_EQ(at, c.at);
        EXPECT_EQ(CometSprite(at, sun), c.sprite);
    }
    // On the axes through the sun.
    EXPECT_EQ(CometSprite(sun, sun), 137);
    // On the left half an equal y counts as below, so 135 rather than 134.
    EXPECT_EQ(CometSprite({599, 400}, sun), 135);
    EXPECT_EQ(CometSprite({600, 401}, sun), 136);
    EXPECT_EQ(CometSprite({599, 399}, sun), 134);
}

// A season is told when the angle reaches a multiple of 90 degrees, with previous < boundary <=
// current: landing exactly on pi/2 counts, and leaving from it does not. It works for any number
// of whole turns, as 3 × 360 shows. Summer is at 0 mod 360, fall at 90, winter at 180 and spring
// at 270.
TEST(OrbitGeometry, SeasonsAtAndAcrossTheirBoundaries) {
    struct Case {
        const char* label;
        long double previous, current;
        Season season;
    } cases[] = {
        {"summer crossed", Degrees(359), Degrees(361), Season::Summer},
        {"fall crossed", Degrees(89), Degrees(91), Season::Fall},
        {"winter crossed", Degrees(179.5L), Degrees(180.5L), Season::Winter},
        {"spring crossed", Degrees(269), Degrees(271), Season::Spring},
        {"fall landed on", kPi / 2 - 0.01L, kPi / 2, Season::Fall},
        {"fall left", kPi / 2, kPi / 2 + 0.01L, Season::None},
        {"summer after turns", Degrees(3 * 360 - 0.5L), Degrees(3 * 360 + 0.5L), Season::Summer},
        {"between two", Degrees(10), Degrees(12), Season::None},
        {"very slow, short of winter", Degrees(179.85L), Degrees(179.95L), Season::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // 179.85 to 179.95 stays below 180, so a slow step just short of a boundary tells nothing;
        // the next step that passes 180 will.
        EXPECT_EQ(SeasonCrossed(c.previous, c.current), c.season);
    }
}

// The Earth at any start angle and speed announces each season once a turn,
// in order, even at 2 degrees a tick where it may never land within 0.8 degree
// of a boundary (starting at 1 degree: 89, 91, ...).
TEST(OrbitGeometry, EarthAnnouncesEverySeasonOnceATurnAtEverySpeed) {
    // Each listed speed factor is tried with start clocks of 0, 1, 137 and 359 ms, which give
    // start angles of 0, 1, 137 and 359 degrees.
    for (int factor : kSpeedFactors) {
        for (std::uint64_t startMs : {0ULL, 1ULL, 137ULL, 359ULL}) {
            SCOPED_TRACE(testing::Message() << "factor " << factor << " start " << startMs);
            long double angle = FirstPlanetAngle(startMs);
            const long double step = AngleStep(1.0, factor);
            // Four pi over the step covers two turns. For example, factor 100 (1 degree a tick)
            // gives 720 ticks, and factor 10 gives 7200. The cast drops any fraction.
            const long ticks = static_cast<long>(2 * 2 * kPi / step);  // two turns at most
            std::map<Season, int> count;
            // Starting from None means the first season seen, whichever it is, is not checked for
            // order.
            Season last = Season::None;
            for (long i = 0; i < ticks; ++i) {
                const long double previous = angle;
                angle += step;
                const Season s = SeasonCrossed(previous, angle);
                if (s == Season::None) continue;
                ++count[s];
                // Each season must be followed by the next one in turn; a skipped or repeated
                // season fails here.
                if (last == Season::Summer) {EXPECT_EQ(s, Season::Fall);}
                if (last == Season::Fall) {EXPECT_EQ(s, Season::Winter);}
                if (last == Season::Winter) {EXPECT_EQ(s, Season::Spring);}
                if (last == Season::Spring) {EXPECT_EQ(s, Season::Summer);}
                last = s;
            }
            // Two turns cross each boundary once or twice, depending on where the start angle
            // lies, for example at or just past 0. So each season must appear once or twice, never
            // zero times and never three.
            for (Season s : {Season::Summer, Season::Fall, Season::Winter, Season::Spring}) {
                EXPECT_GE(count[s], 1);
                EXPECT_LE(count[s], 2);
            }
        }
    }
}

// The lookup tries ids in a fixed order and returns the first rect that holds the point, or 0. 134
// wins over the overlapping 138, 138 wins over 142, and 146 wins over 147.
TEST(OrbitGeometry, HitOrderPutsTheCometFirstAndNeptuneBeforeUranus) {
    std::map<int, Rect> rects = {
        {134, {100, 100, 127, 115}}, {138, {110, 100, 135, 125}}, {142, {120, 110, 133, 123}},
        {146, {300, 300, 316, 316}}, {147, {308, 308, 324, 324}},
    };
    // count() guards the lookup so that operator[] does not add missing ids. An id absent from the
    // map gives a default Rect.
    auto rectOf = [&](int id) { return rects.count(id) ? rects[id] : Rect{}; };
    struct Case {
        Point at;
        int hit;
    } cases[] = {
        {{112, 105}, 134}, {{130, 120}, 138}, {{121, 124}, 138}, {{135, 120}, 0},
        {{310, 310}, 146}, {{320, 320}, 147}, {{0, 0}, 0}, {{127, 114}, 138},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        EXPECT_EQ(HitObject(c.at, rectOf), c.hit);
    }
    // With 138 gone, its default Rect does not hold (130,120), so the lookup falls through to 142.
    rects.erase(138);
    EXPECT_EQ(HitObject({130, 120}, rectOf), 142);
    // The rect is centre minus half the size, with halves rounded down, and extends by the full
    // size. 13 → left 10 - 6 = 4, right 4 + 13 = 17. 30 × 23 → -5, -1, 25, 22, so a rect can start
    // at a negative coordinate.
    EXPECT_EQ(SpriteBounds({10, 10}, 13, 13), (Rect{4, 4, 17, 17}));
    EXPECT_EQ(SpriteBounds({10, 10}, 30, 23), (Rect{-5, -1, 25, 22}));
}

// The title keeps the text before a dash, with its trailing space ("EARTH "), and upper-cases it,
// accented letters included (È, É). A tooltip without a dash stays whole.
TEST(OrbitGeometry, CloseUpTitlesAreCutBeforeTheDashAndUpperCased) {
    struct Case {
        int id;
        Language language;
        const char* title;
    } cases[] = {
        {142, Language::English, "EARTH "},
        {134, Language::English, "COMET HALE BOPP"},
        {142, Language::French, "TERRE "},
        {134, Language::French, "COMÈTE HALE BOPP"},
        {144, Language::English, "JUPITER "},
        {141, Language::French, "VÉNUS"},
        {147, Language::English, "URANUS"},
        {146, Language::French, "NEPTUNE "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(CloseUpTitle(Text(ObjectFor(c.id).tooltip, c.language)), c.title);
    }
    // CutBeforeDash alone keeps the case and the trailing space; an input with no dash comes back
    // unchanged.
    EXPECT_EQ(CutBeforeDash(Text(214, Language::French)), "Saturne ");
    EXPECT_EQ(CutBeforeDash("Pluton"), "Pluton");
}

TEST(OrbitGeometry, ObjectTableFollowsTheSpriteIds) {
    EXPECT_STREQ(ObjectFor(146).picture, "Neptune");
    EXPECT_EQ(ObjectFor(146).tooltip, 216);
    EXPECT_STREQ(ObjectFor(147).picture, "Uranus");
    EXPECT_EQ(ObjectFor(147).features, 225);
    // Ids outside the table, 0 and the satellite id 149, fall back to the "Orbitra" picture.
    EXPECT_STREQ(ObjectFor(0).picture, "Orbitra");
    EXPECT_STREQ(ObjectFor(149).picture, "Orbitra");  // satellites have no close-up
}

TEST(OrbitGeometry, FeaturesSplitAtEachAt) {
    const auto saturn = FeatureLines(Text(224, Language::English));
    // The Saturn text gives seven lines. The last keeps its two leading spaces, so lines are not
    // trimmed.
    ASSERT_EQ(saturn.size(), 7u);
    EXPECT_EQ(saturn[0], "Diameter : 120 660 km (Ring : 270 000 km)");
    EXPECT_EQ(saturn[6], "  Titan, Hyperion, Japet, Phoebe + 9 others");
    const auto comet = FeatureLines(Text(228, Language::French));
    ASSERT_EQ(comet.size(), 3u);
    EXPECT_EQ(comet[2], "Masse : inférieure à 1 millionième de celle de la Terre");
    // Empty text gives no lines at all, not one empty line.
    EXPECT_TRUE(FeatureLines("").empty());
}

// Pixels go to hundredths of a millimetre as px × 2540 / dpi, rounded to nearest: 560 at 96 →
// 14816.67 → 14817, 420 → 11112.5 → 11113, 500 at 72 → 17638.9 → 17639. They come back as himetric
// × dpi / 2540: 14817 at 120 → 700.02 → 700, and 26 at 96 → 0.98 → 1.
TEST(OrbitGeometry, PictureSizesGoThroughHundredthsOfMillimetres) {
    struct Case {
        int pixels;
        double pictureDpi, screenDpi;
        int himetric, shown;
    } cases[] = {
        {560, 96, 96, 14817, 560}, {420, 96, 96, 11113, 420}, {560, 96, 120, 14817, 700},
        {500, 72, 96, 17639, 667}, {1, 96, 96, 26, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pixels);
        EXPECT_EQ(HimetricFromPixels(c.pixels, c.pictureDpi), c.himetric);
        EXPECT_EQ(PixelsFromHimetric(c.himetric, c.screenDpi), c.shown);
    }
    // The offset is (1366 - 560) / 2 = 403. A picture wider than its space gets 0 instead of -150.
    EXPECT_EQ(CentredOffset(560, 1366), 403);
    EXPECT_EQ(CentredOffset(800, 500), 0);
}

TEST(OrbitGeometry, AboutPictureTurnsFromTheClock) {
    AboutCounter counter;
    // The first call reads the clock: 23 mod 9 = 5, plus 1, picks Saturn.
    EXPECT_STREQ(NextAboutPicture(counter, 23).name, "Saturn");  // 23 mod 9 = 5, +1
    // Later calls ignore the clock argument and step to the next picture, so 99999 and 0 both just
    // advance: 162, 163, 164.
    EXPECT_EQ(NextAboutPicture(counter, 99999).bitmapId, 162);  // the clock is read once
    EXPECT_EQ(NextAboutPicture(counter, 0).bitmapId, 163);
    EXPECT_EQ(NextAboutPicture(counter, 0).bitmapId, 164);
    EXPECT_EQ(NextAboutPicture(counter, 0).tooltip, 209);
}

TEST(OrbitTexts, LanguageFollowsTheLocale) {
    // "fr" alone or followed by "_" or "-" gives French. Any other locale, "C" and "fur_IT"
    // included, gives English.
    EXPECT_EQ(LanguageFromLocale("fr_FR"), Language::French);
    EXPECT_EQ(LanguageFromLocale("fr"), Language::French);
    EXPECT_EQ(LanguageFromLocale("fr-CA"), Language::French);
    EXPECT_EQ(LanguageFromLocale("en_US"), Language::English);
    EXPECT_EQ(LanguageFromLocale("C"), Language::English);
    EXPECT_EQ(LanguageFromLocale("fur_IT"), Language::English);
    EXPECT_EQ(Text(201, Language::French),
              "Cliquez dans la fenêtre pour faire apparaître les planètes du système solaire");
    // Id 57345 is a single space, the status text the frame shows once the bodies start.
    EXPECT_EQ(Text(57345, Language::English), " ");
    EXPECT_EQ(Prompt(304, Language::English), "");
    EXPECT_EQ(MenuItem(300, Language::French), "Ba&nnière");
    // An unknown id gives an empty string, not an error.
    EXPECT_EQ(Text(999, Language::English), "");
}

}  // namespace
}  // namespace orbitra
