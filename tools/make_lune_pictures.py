#!/usr/bin/env python3
"""Draws the pictures of the moon animation into data/ as PNG files with real
transparency (standard library only): the sun (100 x 100, lune_soleil.png),
the Earth (63 x 61, lune_terre.png) and the moon of each day of the month
(35 x 35, lune_01.png ... lune_30.png).

The moon of day d is drawn as seen from the Earth: day 30 is the new moon
(between the Earth and the sun), day 15 the full moon; waxing lit on the
right, waning on the left. Every pixel is sampled 4 x 4 times so the edges
stay clean at the window's size.
"""
import math
import os
import struct
import zlib

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")
SAMPLES = [(i + 0.5) / 4 for i in range(4)]


def write_png(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a) floats 0..1, x and y in pixel units."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in SAMPLES:
                for sx in SAMPLES:
                    r, g, b, a = pixel(x + sx, y + sy)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            n = len(SAMPLES) ** 2
            alpha = acc[3] / n
            if alpha > 0:
                rgb = [acc[i] / acc[3] for i in range(3)]
            else:
                rgb = [0, 0, 0]
            raw += bytes(int(round(max(0, min(1, v)) * 255)) for v in rgb + [alpha])

    def chunk(kind, body):
        c = kind + body
        return struct.pack(">I", len(body)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def mix(a, b, t):
    return tuple(a[i] * (1 - t) + b[i] * t for i in range(3))


def sun(x, y):
    cx, cy = 50, 50
    dx, dy = x - cx, y - cy
    r = math.hypot(dx, dy)
    if r <= 30:
        core = mix((1.0, 0.98, 0.75), (1.0, 0.78, 0.15), (r / 30) ** 2)
        return core + (1.0,)
    # Rays: sixteen soft spikes around the disc.
    angle = math.atan2(dy, dx)
    ray = 0.5 + 0.5 * math.cos(16 * angle)
    reach = 36 + 12 * ray
    if r <= reach:
        t = (r - 30) / (reach - 30)
        return (1.0, 0.75 - 0.25 * t, 0.1) + (1.0 - 0.6 * t,)
    return (0, 0, 0, 0)


def earth(x, y):
    cx, cy, rad = 31.5, 30.5, 28.5
    dx, dy = (x - cx) / rad, (y - cy) / rad
    d2 = dx * dx + dy * dy
    if d2 > 1:
        return (0, 0, 0, 0)
    z = math.sqrt(1 - d2)
    # Continents: a few smooth blobs on the sphere.
    lon = math.atan2(dx, z)
    lat = math.asin(max(-1, min(1, -dy)))
    land = (math.sin(3 * lon + 1.0) * math.cos(2 * lat) + 0.6 * math.sin(5 * lat + 2 * lon)) > 0.45
    base = (0.20, 0.55, 0.25) if land else (0.12, 0.35, 0.80)
    if abs(lat) > 1.2:
        base = (0.95, 0.97, 1.0)
    # Lit from the right, where the sun is.
    light = 0.35 + 0.65 * max(0.0, 0.8 * dx + 0.6 * z)
    return tuple(min(1.0, c * light) for c in base) + (1.0,)


def moon(day):
    phase = 2 * math.pi * (day % 30) / 30     # 0 new (day 30), pi full (day 15)
    k = math.cos(phase)                       # terminator: x = k * sqrt(1 - y^2)
    waxing = (day % 30) <= 15
    lit_colour = (0.97, 0.93, 0.72)
    dark_colour = (0.20, 0.22, 0.32)
    cx = cy = 17.5
    rad = 16.0

    def pixel(x, y):
        dx, dy = (x - cx) / rad, (y - cy) / rad
        d2 = dx * dx + dy * dy
        if d2 > 1:
            return (0, 0, 0, 0)
        edge = k * math.sqrt(max(0.0, 1 - dy * dy))
        lit = dx > edge if waxing else dx < -edge
        colour = lit_colour if lit else dark_colour
        # A thin rim keeps the dark part visible on the blue background.
        if d2 > 0.93 and not lit:
            colour = mix(colour, (0.55, 0.58, 0.68), 0.6)
        return colour + (1.0,)

    return pixel


def main():
    write_png(os.path.join(DATA, "lune_soleil.png"), 100, 100, sun)
    write_png(os.path.join(DATA, "lune_terre.png"), 63, 61, earth)
    for day in range(1, 31):
        write_png(os.path.join(DATA, "lune_%02d.png" % day), 35, 35, moon(day))


if __name__ == "__main__":
    main()
