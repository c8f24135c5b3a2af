/*
 * Moves the bodies one due tick at a time and records in a FrameChanges what the screen must
 * repaint; it draws nothing itself. Each BodyState carries its own next due time. StartAnimation
 * schedules the bodies in a staggered order. Advance ticks every body whose time has come, in the
 * order sun, planets, satellites, comet, and then moves that body's due time forward. Redraw is
 * the single place that turns a move into dirty rectangles and trail stamps. MoveSun and
 * HideBodies clear the shown flags, so no stale erase rectangle is sent after the window is wiped.
 */
#include "animation.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orbitra {

namespace {

// Keeps the cadence from the last due time. For example, with a due time of 100 and a period of
// 20: at now 105 the next is 120, but at now 130 the next 120 is already past, so it becomes 150.
void Reschedule(BodyState& body, std::int64_t nowMs, int periodMs) {
    body.nextDueMs += periodMs;
    // A late clock does not make a body run its missed ticks in a burst.
    if (body.nextDueMs <= nowMs) body.nextDueMs = nowMs + periodMs;
}

// Erase at the shown position unless paths stay, then show at the new one.
void Redraw(const AnimationState& state, BodyState& body, Point at, int sprite, bool draw,
            FrameChanges& changes) {
    // The old spot is erased only if the body was drawn there; with paths visible the old image
    // stays as the trail.
    if (draw && body.shown && !state.pathsVisible)
        changes.dirty.push_back(SpriteBounds(body.shownAt, body.width, body.height));
    // Position and sprite are recorded even on an undrawn first tick, so the next drawn tick
    // starts from them.
    body.shownAt = at;
    body.sprite = sprite;
    if (!draw) return;
    body.shown = true;
    changes.dirty.push_back(SpriteBounds(at, body.width, body.height));
    if (state.pathsVisible) changes.stamps.push_back({sprite, at});
}

void TickSun(AnimationState& state, FrameChanges& changes) {
    BodyState& sun = state.sunBody;
    ++sun.tick;
    // Odd ticks show kSunId and even ticks kSunId + 1; the sun never moves here, so only its own
    // rectangle is repainted.
    sun.sprite = sun.tick % 2 == 1 ? kSunId : kSunId + 1;
    sun.shown = true;
    sun.shownAt = state.sun;
    changes.dirty.push_back(SpriteBounds(state.sun, sun.width, sun.height));
}

void TickPlanet(AnimationState& state, int n, std::uint64_t clockMs, FrameChanges& changes) {
    BodyState& planet = state.planets[n];
    const PlanetSpec& body = kPlanets[n];
    const long i = ++planet.tick;
    // A planet's first tick takes its starting angle from the system clock, not from zero.
    if (i == 1) planet.angle = FirstPlanetAngle(clockMs);
    const long double previous = planet.angle;
    planet.angle += AngleStep(body.speed, state.speedFactor);
    planet.position = OrbitPosition(state.sun, body.radius, planet.angle);
    // The angle and true position advance every tick, but on ticks that do not redraw, the early
    // return also skips the cached sine and cosine, the season check and the tooltip rectangle, so
    // these follow the drawn position.
    if (!PlanetRedraws(n, i, state.speedFactor)) return;
    Redraw(state, planet, planet.position, body.bitmapId, i >= 2, changes);
    planet.sinAngle = static_cast<double>(std::sin(planet.angle));
    planet.cosAngle = static_cast<double>(std::cos(planet.angle));
    // Season status is only for Earth, and not while stopping or while the close-up is open.
    if (n == kEarth && !state.stopping && !state.closeUpVisible) {
        const Season season = SeasonCrossed(previous, planet.angle);
        if (season != Season::None) changes.status = static_cast<int>(season);
    }
    planet.tip = SpriteBounds(planet.position, planet.width, planet.height);
}

void TickSatellite(AnimationState& state, int s, FrameChanges& changes) {
    BodyState& satellite = state.satellites[s];
    const SatelliteSpec& body = kSatellites[s];
    const long i = ++satellite.tick;
    // Satellites restart from angle 0 around their planet's true position, which this step's
    // planet loop has already moved.
    if (i == 1) satellite.angle = 0;
    satellite.angle += AngleStep(body.speed, state.speedFactor);
    satellite.position = OrbitPosition(state.planets[body.parent].position, body.radius, satellite.angle);
    Redraw(state, satellite, satellite.position, body.bitmapId, i >= 2, changes);
}

void TickComet(AnimationState& state, FrameChanges& changes) {
    BodyState& comet = state.comet;
    const long c = ++comet.tick;
    // The comet's position is worked out from its tick count alone, not added up from the last
    // position; its sprite depends on where it stands relative to the sun.
    comet.position = CometPosition(state.sun, state.speedFactor, c);
    Redraw(state, comet, comet.position, CometSprite(comet.position, state.sun), c >= 2, changes);
    comet.tip = SpriteBounds(comet.position, comet.width, comet.height);
}

void Schedule(BodyState& body, std::int64_t atMs) {
    body.scheduled = true;
    body.nextDueMs = atMs;
}

}  // namespace

// Only sizes and sprites are set; no body is scheduled until StartAnimation.
AnimationState MakeAnimationState() {
    AnimationState state;
    state.sunBody.width = state.sunBody.height = kSunSize;
    state.sunBody.sprite = kSunId;
    for (int n = 0; n < kPlanetCount; ++n) {
        state.planets[n].width = kPlanets[n].width;
        state.planets[n].height = kPlanets[n].height;
        state.planets[n].sprite = kPlanets[n].bitmapId;
    }
    for (int s = 0; s < kSatelliteCount; ++s) {
        state.satellites[s].width = state.satellites[s].height = kSatelliteSize;
        state.satellites[s].sprite = kSatellites[s].bitmapId;
    }
    state.comet.width = kCometWidth;
    state.comet.height = kCometHeight;
    state.comet.sprite = kCometId;
    return state;
}

void StartAnimation(AnimationState& state, std::int64_t nowMs) {
    // Only the first call schedules; later clicks reach MoveSun only.
    if (state.started) return;
    state.started = true;
    Schedule(state.sunBody, nowMs);
    for (int n = kPlanetCount - 1; n >= 0; --n) {
        // Planet n starts (kPlanetCount − n) gaps after now. With nine planets, index 8 starts one
        // gap later and index 0 nine gaps later. Each satellite starts with its parent planet.
        const std::int64_t at = nowMs + static_cast<std::int64_t>(kPlanetCount - n) * kStartGapMs;
        Schedule(state.planets[n], at);
        for (int s = 0; s < kSatelliteCount; ++s)
            if (kSatellites[s].parent == n) Schedule(state.satellites[s], at);
    }
    // The comet starts kPlanetCount gaps after now, together with planet 0.
    Schedule(state.comet, nowMs + static_cast<std::int64_t>(kPlanetCount) * kStartGapMs);
}

void HideBodies(AnimationState& state) {
    // The sun is left shown: it is redrawn in place at its next tick.
    for (BodyState& p : state.planets) p.shown = false;
    for (BodyState& s : state.satellites) s.shown = false;
    state.comet.shown = false;
}

void MoveSun(AnimationState& state, Point sun) {
    state.sun = sun;
    state.sunBody.shownAt = sun;
    // The sun's tooltip rectangle moves at once; its sprite appears at the sun's next tick.
    state.sunBody.tip = SpriteBounds(sun, state.sunBody.width, state.sunBody.height);
    HideBodies(state);
}

void Advance(AnimationState& state, std::int64_t nowMs, std::uint64_t clockMs, FrameChanges& changes) {
    if (state.stopping) return;
    // Planets before satellites: a satellite follows its planet's new position.
    if (state.sunBody.scheduled && nowMs >= state.sunBody.nextDueMs) {
        TickSun(state, changes);
        Reschedule(state.sunBody, nowMs, kSunPeriodMs);
    }
    for (int n = 0; n < kPlanetCount; ++n) {
        BodyState& planet = state.planets[n];
        if (planet.scheduled && nowMs >= planet.nextDueMs) {
            TickPlanet(state, n, clockMs, changes);
            Reschedule(planet, nowMs, kPlanetPeriodMs);
        }
    }
    for (int s = 0; s < kSatelliteCount; ++s) {
        BodyState& satellite = state.satellites[s];
        if (satellite.scheduled && nowMs >= satellite.nextDueMs) {
            TickSatellite(state, s, changes);
            Reschedule(satellite, nowMs, kSatellitePeriodMs);
        }
    }
    if (state.comet.scheduled && nowMs >= state.comet.nextDueMs) {
        TickComet(state, changes);
        Reschedule(state.comet, nowMs, kCometPeriodMs);
    }
}

std::int64_t NextDue(const AnimationState& state) {
    // The maximum stays when nothing is scheduled, as before StartAnimation.
    std::int64_t next = std::numeric_limits<std::int64_t>::max();
    auto consider = [&](const BodyState& b) {
        if (b.scheduled) next = std::min(next, b.nextDueMs);
    };
    consider(state.sunBody);
    for (const BodyState& p : state.planets) consider(p);
    for (const BodyState& s : state.satellites) consider(s);
    consider(state.comet);
    return next;
}

Rect TooltipRect(const AnimationState& state, int id) {
    if (id == kCometId) return state.comet.tip;
    if (id == kSunId) return state.sunBody.tip;
    // Planets are found by sprite id; satellites have no tooltip and fall through to an empty
    // rectangle.
    for (int n = 0; n < kPlanetCount; ++n)
        if (kPlanets[n].bitmapId == id) return state.planets[n].tip;
    return {};
}

}  // namespace orbitra
