/*
 * Holds the fixed tables of bodies and the arithmetic that places them, picks their sprites,
 * announces seasons and prepares the close-up and About texts. Every function depends only on its
 * arguments, except NextAboutPicture, which advances the caller's AboutCounter; clock values come
 * in as arguments.
 */
#include "orbit_geometry.h"

#include <cmath>
#include <numbers>

namespace orbitra {

// Radii step by 40 pixels from Mercury to Neptune, then Pluto sits 60 further out; speeds feed
// AngleStep, so Mercury's 4.0 turns four degrees a tick at factor 100.
const std::array<PlanetSpec, kPlanetCount> kPlanets = {{
    {"Mercury", 140, 9, 9, 40, 4.0},
    {"Venus", 141, 13, 13, 80, 1.6},
    {"Earth", 142, 13, 13, 120, 1.0},
    {"Mars", 143, 11, 11, 160, 0.52},
    {"Jupiter", 144, 19, 19, 200, 0.08},
    {"Saturn", 145, 30, 23, 240, 0.0334},
    {"Uranus", 147, 16, 16, 280, 0.0117},  // Uranus carries 147 and Neptune 146
    {"Neptune", 146, 16, 16, 320, 0.0059},
    {"Pluto", 148, 8, 8, 380, 0.0039},
}};

// parent indexes kPlanets: 2 the Earth, 4 Jupiter, 5 Saturn, 7 Neptune; radius is measured from
// the planet's centre.
const std::array<SatelliteSpec, kSatelliteCount> kSatellites = {{
    {"Moon", 2, 149, 16, 7.0},
    {"Io", 4, 150, 16, 32.0},
    {"Europa", 4, 151, 22, 16.0},
    {"Ganymede", 4, 152, 29, 8.0},
    {"Callisto", 4, 153, 36, 4.0},
    {"Titan", 5, 154, 29, 4.0},
    {"Triton", 7, 155, 16, 8.0},
}};

namespace {
constexpr long double kPi = std::numbers::pi_v<long double>;
constexpr long double kTurn = 2 * kPi;
}  // namespace

Rect SpriteBounds(Point p, int width, int height) {
    // Integer division puts odd sizes one pixel more to the right of p than to the left: a 9-wide
    // sprite at x 100 spans 96 to 104, right edge 105 excluded.
    const int left = p.x - width / 2;
    const int top = p.y - height / 2;
    return {left, top, left + width, top + height};
}

long double AngleStep(double speed, int speedFactor) {
    // At factor 10, Mercury's speed 4 gives 40 x pi/18000 = pi/450, 0.4 degree a tick.
    return static_cast<long double>(speed) * speedFactor * kPi / 18000;
}

long double FirstPlanetAngle(std::uint64_t clockMs) {
    // A clock of 1234 ms gives 154 degrees.
    return static_cast<long double>(clockMs % 360) * kPi / 180;
}

Point OrbitPosition(Point centre, int radius, long double angle) {
    // Truncation rounds both offsets toward zero: radius 40 at 3pi/4 gives -28.28 and 28.28, so
    // (-28, 28) from the centre, not -29.
    return {centre.x + static_cast<int>(std::trunc(radius * std::cos(angle))),
            centre.y + static_cast<int>(std::trunc(radius * std::sin(angle)))};
}

bool PlanetRedraws(int index, long tick, int speedFactor) {
    // Indices 0 to 3 are Mercury to Mars; at factors 10 to 100 the outer planets redraw on ticks
    // 7, 14, 21 and so on, at 150 and 200 on every tick.
    return index < 4 || tick % 7 == 0 || speedFactor > 100;
}

Point CometPosition(Point sun, int speedFactor, long tick) {
    // At factor 100 the comet goes round once every 360 ticks; at angle 0 it lies 400 px below the
    // sun (2000 - 1600), at pi 3600 px above, never more than 200 px sideways.
    const long double angle = speedFactor * kPi / 18000 * tick;
    return {sun.x + static_cast<int>(std::trunc(200 * std::sin(angle))),
            sun.y + static_cast<int>(std::trunc(2000 * std::cos(angle) - 1600))};
}

int CometSprite(Point comet, Point sun) {
    // Above-left gives 134, level or below on the left 135; with x equal to the sun's or greater,
    // below gives 136, otherwise 137.
    if (comet.x < sun.x) return comet.y < sun.y ? 134 : 135;
    return comet.y > sun.y ? 136 : 137;
}

Season SeasonCrossed(long double previous, long double current) {
    struct Boundary {
        long double angle;
        Season season;
    };
    static constexpr Boundary kBoundaries[] = {
        {0, Season::Summer}, {kPi / 2, Season::Fall}, {kPi, Season::Winter}, {3 * kPi / 2, Season::Spring}};
    Season found = Season::None;
    long double latest = previous;
    // The greatest latest passage above previous wins, so if two boundaries fall inside one step
    // only the later season is returned.
    for (const Boundary& b : kBoundaries) {
        // The last passage of the boundary at or before `current`.
        const long double passage = b.angle + kTurn * std::floor((current - b.angle) / kTurn);
        // Strictly greater, so a boundary met exactly at previous was announced before. Example:
        // previous 1.5, current 1.6 gives Fall at 1.5708; Summer's last passage 0 and the others,
        // one turn back, stay below 1.5.
        if (passage > latest) {
            latest = passage;
            found = b.season;
        }
    }
    return found;
}

const ObjectSpec& ObjectFor(int id) {
    // Ids 135 to 137 and 139, the other comet and sun frames, are absent here and get the banner
    // row like any unknown id.
    static constexpr ObjectSpec kObjects[] = {
        {134, 207, 228, "Comet"},   {138, 208, 218, "Sun"},     {140, 209, 219, "Mercury"},
        {141, 210, 220, "Venus"},   {142, 211, 221, "Earth"},   {143, 212, 222, "Mars"},
        {144, 213, 223, "Jupiter"}, {145, 214, 224, "Saturn"},  {146, 216, 226, "Neptune"},
        {147, 215, 225, "Uranus"},  {148, 217, 227, "Pluto"},
    };
    static constexpr ObjectSpec kBanner = {0, 0, 0, "Orbitra"};
    for (const ObjectSpec& o : kObjects)
        if (o.id == id) return o;
    return kBanner;
}

std::string CutBeforeDash(std::string_view text) {
    // With no dash, find gives npos and substr keeps the whole text.
    return std::string(text.substr(0, text.find('-')));
}

std::string UpperCase(std::string_view text) {
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(out[i]);
        if (c >= 'a' && c <= 'z') {
            out[i] = static_cast<char>(c - 'a' + 'A');
        } else if (c == 0xC3 && i + 1 < out.size()) {
            // U+00E0..U+00FE (a grave .. thorn, but the division sign) map 0x20 lower.
            const unsigned char d = static_cast<unsigned char>(out[i + 1]);
            // In UTF-8 these letters are 0xC3 followed by 0xA0..0xBE, 0xB7 being the division
            // sign: é (C3 A9) becomes É (C3 89); the continuation byte is skipped whether changed
            // or not.
            if (d >= 0xA0 && d <= 0xBE && d != 0xB7) out[i + 1] = static_cast<char>(d - 0x20);
            ++i;
        }
    }
    return out;
}

// "Jupiter -  Io, Europa..." gives "JUPITER ".
std::string CloseUpTitle(std::string_view tooltip) { return UpperCase(CutBeforeDash(tooltip)); }

std::vector<std::string> FeatureLines(std::string_view features) {
    std::vector<std::string> lines;
    // An empty text gives no lines; otherwise n separators give n + 1 lines, so "a@@b" yields a,
    // an empty line and b, and a trailing @ ends with an empty line.
    if (features.empty()) return lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = features.find('@', start);
        lines.emplace_back(features.substr(start, at == std::string_view::npos ? at : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return lines;
}

int HimetricFromPixels(int pixels, double dotsPerInch) {
    // 2540 hundredths of millimetres to the inch: 100 px at 96 dpi give 2645.8, rounded to 2646,
    // which converts back to 100 px.
    return static_cast<int>(std::lround(pixels * 2540.0 / dotsPerInch));
}

int PixelsFromHimetric(int himetric, double dotsPerInch) {
    return static_cast<int>(std::lround(himetric * dotsPerInch / 2540.0));
}

// Room 800 and size 300 give 250; an odd leftover rounds down.
int CentredOffset(int size, int room) { return size >= room ? 0 : (room - size) / 2; }

const AboutPicture& NextAboutPicture(AboutCounter& counter, std::uint64_t clockMs) {
    static constexpr AboutPicture kPictures[9] = {
        {"Pluto", 164, 217},  {"Mercury", 156, 209}, {"Venus", 157, 210},   {"Earth", 159, 211}, {"Mars", 158, 212},
        {"Jupiter", 160, 213}, {"Saturn", 161, 214}, {"Uranus", 162, 215}, {"Neptune", 163, 216},
    };
    // The increment comes before use, so a clock of 17 (mod 9 = 8) makes the first opening show
    // index 0, Pluto, and the next Mercury.
    if (!counter.set) {
        counter.set = true;
        counter.value = static_cast<long>(clockMs % 9);
    }
    ++counter.value;
    return kPictures[counter.value % 9];
}

}  // namespace orbitra
