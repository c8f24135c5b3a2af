#!/usr/bin/env python3
"""Draws the moon pictures of the days of a Hebrew month, the candle and the
two pictures of the about box (the sun and its planets, the globe) into
data/, as 24-bit BMP files (standard library only).

The moon of day d is lit by the fraction of its phase after d - 1 days of a
29.53-day lunation: new at day 1 (and 29, 30), first quarter at day 8, full at
day 15, last quarter at day 22, waxing lit on the right, waning on the left,
on a white page.
"""
import math
import os
import struct

SIZE = 64
DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")

WHITE = (255, 255, 255)
DARK = (62, 70, 92)        # the unlit moon
LIGHT = (246, 232, 170)    # the lit moon
RIM = (120, 128, 146)


def write_bmp(path, pixels):
    """pixels[y][x] = (r, g, b), y = 0 at the top."""
    height = len(pixels)
    width = len(pixels[0])
    row = (width * 3 + 3) & ~3
    body = bytearray()
    for y in range(height - 1, -1, -1):
        line = bytearray()
        for r, g, b in pixels[y]:
            line += bytes((b, g, r))
        line += b"\0" * (row - width * 3)
        body += line
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(body), 0, 0, 14 + 40)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(body), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + body)


def blend(a, b, t):
    return tuple(int(round(a[i] * (1 - t) + b[i] * t)) for i in range(3))


def moon(day):
    """Lit when the point is on the lit side of the terminator ellipse."""
    age = ((day - 1) % 30) / 29.53 if day not in (29, 30) else 0.0
    phase = 2 * math.pi * age               # 0 new, pi full
    k = math.cos(phase)                     # terminator: x = k * sqrt(r^2 - y^2)
    waxing = age <= 0.5
    radius = SIZE / 2 - 4
    c = (SIZE - 1) / 2
    pixels = []
    for y in range(SIZE):
        line = []
        for x in range(SIZE):
            total = [0.0, 0.0, 0.0]
            for sy in (0.25, 0.75):          # 2 x 2 samples per pixel for smooth edges
                for sx in (0.25, 0.75):
                    px, py = x + sx - 0.5 - c, y + sy - 0.5 - c
                    d = math.hypot(px, py)
                    if d > radius + 0.8:
                        colour = WHITE
                    elif d > radius - 0.6:
                        colour = RIM
                    else:
                        half = math.sqrt(max(radius * radius - py * py, 0.0))
                        edge = k * half
                        lit = px > edge if waxing else px < -edge
                        colour = LIGHT if lit else DARK
                    for i in range(3):
                        total[i] += colour[i] / 4
            line.append(tuple(int(round(v)) for v in total))
        pixels.append(line)
    return pixels


def candle():
    pixels = [[WHITE] * SIZE for _ in range(SIZE)]
    wax, wick = (236, 232, 220), (60, 50, 40)
    for y in range(30, 60):
        for x in range(26, 38):
            shade = 0.85 + 0.15 * (1 - abs(x - 31.5) / 6)
            pixels[y][x] = tuple(int(v * shade) for v in wax)
    for y in range(25, 31):
        pixels[y][31] = pixels[y][32] = wick
    for y in range(6, 27):
        for x in range(22, 42):
            dx, dy = (x - 31.5) / 6.0, (y - 19.0) / 11.0
            r = dx * dx + dy * dy * (1.0 if y > 19 else 0.55)
            if r <= 1.0:
                inner = (255, 244, 170) if r < 0.35 else (252, 180, 60)
                pixels[y][x] = blend(inner, WHITE, max(0.0, r - 0.8) * 4)
    return pixels


def astron():
    """The sun, two orbits and their planets on a starry night."""
    night = (14, 18, 40)
    pixels = [[night] * SIZE for _ in range(SIZE)]
    for i in range(40):  # fixed stars: a small congruential walk, the same every run
        x, y = (i * 37 + 11) % SIZE, (i * 53 + 29) % SIZE
        pixels[y][x] = (200, 200, 220) if i % 3 else (255, 255, 255)
    cx, cy = 31.5, 31.5
    for y in range(SIZE):
        for x in range(SIZE):
            d = math.hypot(x - cx, y - cy)
            if d <= 7:
                pixels[y][x] = blend((255, 236, 120), (250, 160, 40), d / 7)
            for a, b in ((17.0, 11.0), (28.0, 19.0)):
                e = math.hypot((x - cx) / a, (y - cy) / b)
                if abs(e - 1.0) < 0.035:
                    pixels[y][x] = blend(pixels[y][x], (120, 130, 170), 0.6)
    for px, py, r, colour in ((cx + 17.0 * math.cos(0.8), cy + 11.0 * math.sin(0.8), 2.6, (90, 150, 230)),
                              (cx + 28.0 * math.cos(3.6), cy + 19.0 * math.sin(3.6), 3.4, (220, 120, 80))):
        for y in range(SIZE):
            for x in range(SIZE):
                if math.hypot(x - px, y - py) <= r:
                    pixels[y][x] = colour
    return pixels


def globe():
    """The earth as a globe with its meridians and parallels."""
    pixels = [[WHITE] * SIZE for _ in range(SIZE)]
    sea, land, grid = (60, 120, 200), (110, 170, 90), (230, 236, 246)
    cx, cy, radius = 31.5, 31.5, 28.0
    for y in range(SIZE):
        for x in range(SIZE):
            u, v = (x - cx) / radius, (y - cy) / radius
            if u * u + v * v > 1.0:
                continue
            lat = math.asin(-v)
            lon = math.asin(max(-1.0, min(1.0, u / math.cos(lat)))) if abs(math.cos(lat)) > 1e-9 else 0.0
            # A rough land mass: a few smooth blobs on the visible face.
            ground = math.sin(3 * lon + 1.1) * math.cos(2 * lat) + 0.6 * math.sin(5 * lat + 2 * lon)
            colour = land if ground > 0.45 else sea
            if min(abs(math.degrees(lon)) % 30, 30 - abs(math.degrees(lon)) % 30) < 1.4 or \
               min(abs(math.degrees(lat)) % 30, 30 - abs(math.degrees(lat)) % 30) < 1.4:
                colour = blend(colour, grid, 0.55)
            shade = 0.65 + 0.35 * max(0.0, -0.5 * u - 0.6 * v + math.sqrt(max(0.0, 1 - u * u - v * v)))
            pixels[y][x] = tuple(min(255, int(c * shade)) for c in colour)
    return pixels


def main():
    names = {1: "nl", 8: "pq", 15: "pl", 22: "dq", 29: None, 30: None}
    for day in range(1, 29):
        name = names.get(day) or "lu%d" % day
        write_bmp(os.path.join(DATA, name + ".bmp"), moon(day))
    write_bmp(os.path.join(DATA, "bougie.bmp"), candle())
    write_bmp(os.path.join(DATA, "astron.bmp"), astron())
    write_bmp(os.path.join(DATA, "Euro.bmp"), globe())


if __name__ == "__main__":
    main()
