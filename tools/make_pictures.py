#!/usr/bin/env python3
"""Draws the moon pictures of the days of a Hebrew month and the candle
picture into data/, as 24-bit BMP files (standard library only).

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


def main():
    names = {1: "nl", 8: "pq", 15: "pl", 22: "dq", 29: None, 30: None}
    for day in range(1, 29):
        name = names.get(day) or "lu%d" % day
        write_bmp(os.path.join(DATA, name + ".bmp"), moon(day))
    write_bmp(os.path.join(DATA, "bougie.bmp"), candle())


if __name__ == "__main__":
    main()
