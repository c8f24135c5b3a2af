// Orbitra's moving bodies, advanced by one clock.
//
// The sun, the nine planets, the seven satellites and the comet each tick at
// their own cadence (the sun every 75 ms, planets 20 ms, satellites 35 ms, the
// comet 150 ms). The window's single clock calls `Advance` with the current
// time; every body whose tick is due moves, and the call reports which screen
// rectangles changed, which sprites leave a trail on the paths layer and which
// status text to show. Nothing here draws: the window repaints the reported
// rectangles from its cached background, its paths layer and the bodies'
// shown positions.
//
// A body's drawn position may lag behind its true one: the outer planets are
// redrawn only every 7th tick at speeds up to 100, and nothing is drawn at a
// body's first tick. Satellites follow their planet's true position.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "orbit_geometry.h"

namespace orbitra {

struct BodyState {
    bool scheduled = false;  // started, or waiting for its start time
    long tick = 0;           // ticks done
    std::int64_t nextDueMs = 0;
    long double angle = 0;
    Point position;  // true centre
    int width = 0, height = 0;
    bool shown = false;  // drawn on the screen at shownAt with sprite
    Point shownAt;
    int sprite = 0;
    double sinAngle = 0, cosAngle = 0;
    Rect tip;  // tooltip and hit rectangle
};

struct AnimationState {
    Point sun;
    bool started = false;
    bool stopping = false;
    bool pathsVisible = false;
    bool closeUpVisible = false;
    int speedFactor = kDefaultSpeedFactor;
    BodyState sunBody;
    std::array<BodyState, kPlanetCount> planets;
    std::array<BodyState, kSatelliteCount> satellites;
    BodyState comet;
};

struct Stamp {
    int sprite;
    Point at;
};

// What one clock step changed. Buffers are reused from step to step.
struct FrameChanges {
    std::vector<Rect> dirty;    // screen areas to repaint
    std::vector<Stamp> stamps;  // sprites left on the paths layer
    int status = 0;             // string id of a status text to show, 0 none
    void Clear() {
        dirty.clear();
        stamps.clear();
        status = 0;
    }
};

// Sprite sizes and the sun's sprite, as the state is made.
AnimationState MakeAnimationState();

// The first left click: schedules the sun now, then the planets 150 ms apart
// from Pluto to Mercury (each starting its satellites), the comet with Mercury.
void StartAnimation(AnimationState& state, std::int64_t nowMs);

// Every left click: the sun moves; the window is wiped, so no body shows until
// its next redraw.
void MoveSun(AnimationState& state, Point sun);

// The window was repainted whole (paths switched): no body shows until its
// next redraw.
void HideBodies(AnimationState& state);

// Runs every tick due at `nowMs`. `clockMs` is the system's millisecond clock
// (it sets a planet's angle at its first tick). Does nothing once `stopping`.
void Advance(AnimationState& state, std::int64_t nowMs, std::uint64_t clockMs, FrameChanges& changes);

// When the next tick is due; INT64_MAX when nothing is scheduled.
std::int64_t NextDue(const AnimationState& state);

// The tooltip rectangle of a clickable object (empty when unknown).
Rect TooltipRect(const AnimationState& state, int id);

}  // namespace orbitra
