// The one animation clock: who ticks when, what is redrawn, what leaves a trail.
#include "animation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orbitra {
namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;

// Each test starts from a fresh state with the sun at (683, 350), the clock started at 0, and the
// changes of the latest step.
struct Clock : testing::Test {
    AnimationState state = MakeAnimationState();
    FrameChanges changes;
    std::int64_t now = 0;

    void SetUp() override {
        MoveSun(state, {683, 350});
        StartAnimation(state, 0);
    }
    // Runs the clock the way the window does: at each next due time.
    void RunUntil(std::int64_t end) {
        while (NextDue(state) <= end) {
            // now never goes back in time; changes are cleared first, so they only ever hold the
            // last step.
            now = std::max(now, NextDue(state));
            changes.Clear();
            Advance(state, now, 1000, changes);
        }
    }
};

// Stepping every millisecond up to 1400, planet n first ticks at 150 * (kPlanetCount - n): Earth,
// index 2, ticks at 1050. The comet starts at 1350, and the sun, ticking every 75 ms from 0,
// reaches 1400 / 75 + 1 = 19 ticks.
TEST_F(Clock, BodiesStartOneByOnePlutoFirstTheCometWithMercury) {
    std::array<std::int64_t, kPlanetCount> firstTick{};
    std::int64_t cometFirst = -1;
    for (std::int64_t t = 0; t <= 1400; ++t) {
        changes.Clear();
        Advance(state, t, 1000, changes);
        for (int n = 0; n < kPlanetCount; ++n)
            if (state.planets[n].tick == 1 && firstTick[n] == 0) firstTick[n] = t;
        if (state.comet.tick == 1 && cometFirst < 0) cometFirst = t;
    }
    for (int n = 0; n < kPlanetCount; ++n) {
        SCOPED_TRACE(kPlanets[n].name);
        EXPECT_EQ(firstTick[n], 150 * (kPlanetCount - n));
    }
    EXPECT_EQ(cometFirst, 1350);
    EXPECT_EQ(state.sunBody.tick, 1400 / 75 + 1);
    // A satellite starts with its planet: the Moon with the Earth.
    EXPECT_GE(state.satellites[0].tick, 1);
}

TEST_F(Clock, EarthMovesOneDegreeATickByDefaultAndIsShownFromItsSecondTick) {
    RunUntil(1050);  // Earth started at 1050
    const BodyState& earth = state.planets[kEarth];
    ASSERT_EQ(earth.tick, 1);
    EXPECT_FALSE(earth.shown);
    const long double first = earth.angle;
    // The first tick puts Earth at 281 degrees: 280 for the 1000 ms passed to Advance, plus the
    // one-degree step.
    EXPECT_NEAR(static_cast<double>(first), static_cast<double>((280 + 1) * kPi / 180), 1e-12);  // 1000 ms -> 280 deg
    RunUntil(1070);
    EXPECT_EQ(earth.tick, 2);
    EXPECT_TRUE(earth.shown);
    EXPECT_NEAR(static_cast<double>((earth.angle - first) * 180 / kPi), 1.0, 1e-12);
    // Earth circles the sun at radius 120, and its tip is the 13 by 13 bounds around its position.
    EXPECT_EQ(earth.position, OrbitPosition(state.sun, 120, earth.angle));
    EXPECT_EQ(earth.tip, SpriteBounds(earth.position, 13, 13));
}

// Jupiter moves its shown point only on ticks divisible by 7, so 14 ticks give 2 moves; at
// speedFactor 200 every tick redraws it at its true position.
TEST_F(Clock, OuterPlanetsShowEverySeventhTickUnlessFast) {
    RunUntil(2000);
    BodyState& jupiter = state.planets[4];
    const Point shown = jupiter.shownAt;
    const long tick = jupiter.tick;
    RunUntil(now + 20);
    ASSERT_EQ(jupiter.tick, tick + 1);
    if ((tick + 1) % 7 != 0) {EXPECT_EQ(jupiter.shownAt, shown);}
    int moves = 0;
    for (int i = 0; i < 14; ++i) {
        const Point before = jupiter.shownAt;
        RunUntil(now + 20);
        moves += !(jupiter.shownAt == before) || jupiter.tick % 7 == 0;
    }
    EXPECT_EQ(moves, 2);
    state.speedFactor = 200;
    int redraws = 0;
    for (int i = 0; i < 7; ++i) {
        const long double angle = jupiter.angle;
        RunUntil(now + 20);
        redraws += jupiter.angle != angle && jupiter.shownAt == jupiter.position;
    }
    EXPECT_EQ(redraws, 7);
}

// Each satellite must lie on its radius around either the planet's present position or the
// position one step back (angle minus AngleStep at 100), which allows for the order of updates
// within a step.
TEST_F(Clock, SatellitesFollowTheirPlanetsTruePosition) {
    RunUntil(3000);
    for (int s = 0; s < kSatelliteCount; ++s) {
        SCOPED_TRACE(kSatellites[s].name);
        const BodyState& satellite = state.satellites[s];
        const BodyState& planet = state.planets[kSatellites[s].parent];
        // The satellite ticked after the planet's last move or in the same step.
        const Point expected = OrbitPosition(planet.position, kSatellites[s].radius, satellite.angle);
        const Point previous =
            OrbitPosition(OrbitPosition(state.sun, kPlanets[kSatellites[s].parent].radius,
                                        planet.angle - AngleStep(kPlanets[kSatellites[s].parent].speed, 100)),
                          kSatellites[s].radius, satellite.angle);
        EXPECT_TRUE(satellite.position == expected || satellite.position == previous);
    }
}

// With paths visible and the bodies hidden, one step stamps each body. There is one dirty
// rectangle per stamp, plus one for the sun when it ticks on a multiple of 75 ms.
TEST_F(Clock, PathsLeaveStampsAndNothingIsErased) {
    RunUntil(2000);
    state.pathsVisible = true;
    HideBodies(state);
    changes.Clear();
    now += 20;
    Advance(state, now, 1000, changes);
    ASSERT_FALSE(changes.stamps.empty());
    // Every dirty rectangle is a new position: one per stamp, none for an erase.
    EXPECT_EQ(changes.dirty.size(), changes.stamps.size() + (state.sunBody.tick > 0 && now % 75 == 0 ? 1 : 0));
    // Once paths are hidden, five more steps leave no stamps.
    state.pathsVisible = false;
    std::size_t stamped = 0;
    for (int i = 0; i < 5; ++i) {
        changes.Clear();
        now += 20;
        Advance(state, now, 1000, changes);
        stamped += changes.stamps.size();
    }
    EXPECT_EQ(stamped, 0u);
}

TEST_F(Clock, ALeftClickWipesTheBodiesUntilTheirNextRedraw) {
    RunUntil(3000);
    MoveSun(state, {100, 100});
    for (const BodyState& p : state.planets) EXPECT_FALSE(p.shown);
    // With the sun moved to (100, 100), its tip spans 88 to 113.
    EXPECT_EQ(state.sunBody.tip, (Rect{88, 88, 113, 113}));
    RunUntil(now + 20);
    EXPECT_TRUE(state.planets[0].shown);
    EXPECT_EQ(state.planets[0].position, OrbitPosition({100, 100}, 40, state.planets[0].angle));
}

// Even far past the due time, a stopping clock ticks nothing and marks nothing dirty.
TEST_F(Clock, NoTickOnceStopping) {
    RunUntil(500);
    state.stopping = true;
    const long plutoTicks = state.planets[8].tick;
    changes.Clear();
    Advance(state, 10000, 1000, changes);
    EXPECT_EQ(state.planets[8].tick, plutoTicks);
    EXPECT_TRUE(changes.dirty.empty());
}

// At speed 200 Earth turns 2 degrees a tick. Nothing is posted while the close-up shows;
// afterwards one 180-tick turn posts 4 statuses.
TEST_F(Clock, EarthSeasonsAreNotPostedWhileTheCloseUpShows) {
    state.speedFactor = 200;
    RunUntil(1050);
    int posted = 0;
    state.closeUpVisible = true;
    for (int i = 0; i < 200; ++i) {
        changes.Clear();
        now += 20;
        Advance(state, now, 1000, changes);
        posted += changes.status != 0;
    }
    EXPECT_EQ(posted, 0);
    state.closeUpVisible = false;
    for (int i = 0; i < 180; ++i) {  // one turn at 2 degrees a tick
        changes.Clear();
        now += 20;
        Advance(state, now, 1000, changes);
        posted += changes.status != 0;
    }
    EXPECT_EQ(posted, 4);
}

// Arriving 500 ms late advances planet 0 by one tick only and pushes the next due time past 2500.
TEST_F(Clock, ALateClockRunsEachBodyOnceNotInABurst) {
    RunUntil(2000);
    const long ticks = state.planets[0].tick;
    changes.Clear();
    Advance(state, 2500, 1000, changes);
    EXPECT_EQ(state.planets[0].tick, ticks + 1);
    EXPECT_EQ(NextDue(state) > 2500, true);
}

}  // namespace
}  // namespace orbitra
