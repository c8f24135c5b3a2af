// Orbitra's geometry: where every body of the animated solar system stands.
//
// The sun sits at a point of the window (the centre at first, then wherever
// the user clicks). Each planet turns around it on a circle of a fixed radius
// in pixels; each satellite turns around its planet; the comet runs on a tall
// ellipse whose lowest point lies 400 pixels below the sun. Angles are in
// radians and grow clockwise on the screen (its y axis points down): a body at
// angle 0 is right of the sun, at pi/2 below it.
//
// Every body advances by `speed` x speedFactor x pi/18000 radians a tick, so at
// the default factor (100) the Earth (speed 1) moves one degree a tick. The
// window's clock decides when a tick happens (planets every 20 ms, satellites
// 35 ms, the sun 75 ms, the comet 150 ms); everything here is plain arithmetic
// and is tested without a window.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orbitra {

constexpr int kPlanetCount = 9;
constexpr int kSatelliteCount = 7;
constexpr int kEarth = 2;

// Object ids: the sprite numbers, also the ids of tooltips and close-ups.
constexpr int kCometId = 134;      // 134..137: one sprite per quadrant
constexpr int kSunId = 138;        // 138 and 139: the two frames of the sun
constexpr int kBannerId = 0;

struct PlanetSpec {
    const char* name;  // picture base name, English
    int bitmapId;
    int width, height;
    int radius;
    double speed;
};

struct SatelliteSpec {
    const char* name;
    int parent;  // planet index
    int bitmapId;
    int radius;
    double speed;
};

extern const std::array<PlanetSpec, kPlanetCount> kPlanets;
extern const std::array<SatelliteSpec, kSatelliteCount> kSatellites;
constexpr int kSatelliteSize = 7;
constexpr int kSunSize = 25;
constexpr int kCometWidth = 27, kCometHeight = 15;

constexpr std::array<int, 5> kSpeedFactors = {10, 50, 100, 150, 200};
constexpr int kDefaultSpeedFactor = 100;

// Cadences of the bodies, in milliseconds between two ticks.
constexpr int kPlanetPeriodMs = 20;
constexpr int kSatellitePeriodMs = 35;
constexpr int kSunPeriodMs = 75;
constexpr int kCometPeriodMs = 150;
constexpr int kStartGapMs = 150;  // between two planets at the start

struct Point {
    int x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

// Left/top inclusive, right/bottom exclusive; empty when right <= left.
struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    bool Empty() const { return right <= left || bottom <= top; }
    bool operator==(const Rect&) const = default;
};

// Bounds of a w x h sprite centred on p (corner at p - size/2, integer division).
Rect SpriteBounds(Point p, int width, int height);

// Radians a body turns in one tick.
long double AngleStep(double speed, int speedFactor);

// A planet's angle at its first tick: (milliseconds of the system clock mod 360) degrees.
long double FirstPlanetAngle(std::uint64_t clockMs);

// Centre of a body at `angle` on a circle of `radius` around `centre`; the
// offsets are cut toward zero.
Point OrbitPosition(Point centre, int radius, long double angle);

// Whether planet `index` is redrawn at tick `tick` (1, 2, ...): the four inner
// planets always, the five outer ones every 7th tick unless the factor is over 100.
bool PlanetRedraws(int index, long tick, int speedFactor);

// The comet at tick `tick` (1, 2, ...): its angle is computed afresh from the
// tick, so a new speed moves it along its path at once.
Point CometPosition(Point sun, int speedFactor, long tick);

// The comet's sprite (134..137) by its quadrant around the sun.
int CometSprite(Point comet, Point sun);

// Status texts of the Earth's seasons (string ids).
enum class Season { None = 0, Fall = 203, Spring = 204, Summer = 205, Winter = 206 };

// The season whose boundary the Earth crossed while its angle went from
// `previous` (excluded) to `current` (included), angles growing by less than a
// turn. The boundaries: Summer at 0 (right of the sun), Fall at pi/2 (below),
// Winter at pi (left), Spring at 3pi/2 (above). Being chosen by the crossing
// rather than by landing close to the boundary, no season is missed at high
// speeds, and each is announced once.
Season SeasonCrossed(long double previous, long double current);

// The clickable objects in hit order: comet, sun, then the planets by sprite
// id (Neptune 146 before Uranus 147).
constexpr std::array<int, 11> kHitOrder = {134, 138, 140, 141, 142, 143, 144, 145, 146, 147, 148};

// The first object of the hit order whose rectangle holds the point, 0 for none.
// `rectOf(id)` gives an object's current tooltip rectangle.
template <class RectOf>
int HitObject(Point p, RectOf&& rectOf) {
    for (int id : kHitOrder)
        if (rectOf(id).Contains(p)) return id;
    return 0;
}

struct ObjectSpec {
    int id;
    int tooltip;   // string id of the tooltip and title
    int features;  // string id of the features text
    const char* picture;  // base name of the close-up picture, without ".jpg"
};
// The object table; an id outside it (0 the banner included) gets the banner row.
const ObjectSpec& ObjectFor(int id);

// The close-up title: the tooltip text cut before its first "-" (the blank
// before the dash stays), in upper case ("Terre - Lune" -> "TERRE ").
std::string CloseUpTitle(std::string_view tooltip);
// The same cut without the upper case (tooltip of the About picture).
std::string CutBeforeDash(std::string_view text);
// Upper case of UTF-8 text: ASCII and the accented Latin-1 letters.
std::string UpperCase(std::string_view text);
// The lines of a features text ("@" separates them).
std::vector<std::string> FeatureLines(std::string_view features);

// Picture sizes: hundredths of millimetres (HIMETRIC) and pixels.
int HimetricFromPixels(int pixels, double dotsPerInch);
int PixelsFromHimetric(int himetric, double dotsPerInch);
// Offset that centres `size` in `room` (0 when the picture is larger).
int CentredOffset(int size, int room);

// The About box's picture: a counter kept for the whole run, set from the
// clock the first time; each opening adds one and uses counter mod 9.
struct AboutCounter {
    bool set = false;
    long value = 0;
};
struct AboutPicture {
    const char* name;  // picture base name
    int bitmapId;
    int tooltip;  // string id
};
const AboutPicture& NextAboutPicture(AboutCounter& counter, std::uint64_t clockMs);

}  // namespace orbitra
