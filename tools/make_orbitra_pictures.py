#!/usr/bin/env python3
"""Draws every picture of Orbitra into orbitra/pictures/ (standard library only).

- sprites with real transparency (PNG, RGBA): the sun's two frames (25x25),
  the nine planets at their sizes (Saturn 30x23 with its rings), the seven
  satellites (7x7), the comet in four quadrants (27x15, tail away from the sun);
- the background tile (250x250, black with grey stars, seamless);
- the About pictures (100x100, Saturn 78x100) and the window icon (64x64);
- the close-up pictures <Body>.jpg (560x420) and the banner Orbitra.jpg
  (500x300), written by a small baseline JPEG encoder of our own.

Planets are shaded spheres lit from the upper left, coloured by a few bands,
spots and value noise; every run gives the same files.
"""
import math
import os
import random
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "orbitra", "pictures")

# ---------------------------------------------------------------- files


def write_png(path, width, height, rgba):
    """rgba: flat list of (r, g, b, a) rows top to bottom."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for r, g, b, a in rgba[y * width:(y + 1) * width]:
            raw += bytes((r, g, b, a))

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"pHYs", struct.pack(">IIB", 3780, 3780, 1))  # 96 dots per inch
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


ZIGZAG = [0, 1, 8, 16, 9, 2, 3, 10, 17, 24, 32, 25, 18, 11, 4, 5, 12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6, 7,
          14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46,
          53, 60, 61, 54, 47, 55, 62, 63]
Q_LUM = [16, 11, 10, 16, 24, 40, 51, 61, 12, 12, 14, 19, 26, 58, 60, 55, 14, 13, 16, 24, 40, 57, 69, 56, 14, 17, 22,
         29, 51, 87, 80, 62, 18, 22, 37, 56, 68, 109, 103, 77, 24, 35, 55, 64, 81, 104, 113, 92, 49, 64, 78, 87, 103,
         121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99]
Q_CHR = [17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99, 24, 26, 56, 99, 99, 99, 99, 99, 47, 66, 99,
         99, 99, 99, 99, 99] + [99] * 32
DC_LUM = ([0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0], list(range(12)))
DC_CHR = ([0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0], list(range(12)))
AC_LUM = ([0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7d], bytes.fromhex(
    "01020300041105122131410613516107227114328191a1082342b1c11552d1f0"
    "2433627282090a161718191a25262728292a3435363738393a434445464748494a"
    "535455565758595a636465666768696a737475767778797a838485868788898a"
    "92939495969798999aa2a3a4a5a6a7a8a9aab2b3b4b5b6b7b8b9bac2c3c4c5c6"
    "c7c8c9cad2d3d4d5d6d7d8d9dae1e2e3e4e5e6e7e8e9eaf1f2f3f4f5f6f7f8f9fa"))
AC_CHR = ([0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77], bytes.fromhex(
    "000102031104052131061241510761711322328108144291a1b1c109233352f0"
    "156272d10a162434e125f11718191a262728292a35363738393a434445464748"
    "494a535455565758595a636465666768696a737475767778797a828384858687"
    "88898a92939495969798999aa2a3a4a5a6a7a8a9aab2b3b4b5b6b7b8b9bac2c3"
    "c4c5c6c7c8c9cad2d3d4d5d6d7d8d9dae2e3e4e5e6e7e8e9eaf2f3f4f5f6f7f8f9fa"))


def huffman_codes(table):
    bits, values = table
    assert sum(bits) == len(values)
    codes, code, k = {}, 0, 0
    for length in range(1, 17):
        for _ in range(bits[length - 1]):
            codes[values[k]] = (code, length)
            code += 1
            k += 1
        code <<= 1
    return codes


class BitWriter:
    def __init__(self):
        self.out = bytearray()
        self.acc = 0
        self.n = 0

    def put(self, code, length):
        self.acc = (self.acc << length) | code
        self.n += length
        while self.n >= 8:
            self.n -= 8
            byte = (self.acc >> self.n) & 0xFF
            self.out.append(byte)
            if byte == 0xFF:
                self.out.append(0)
        self.acc &= (1 << self.n) - 1

    def flush(self):
        if self.n:
            self.put((1 << (8 - self.n)) - 1, 8 - self.n)


COS = [[(math.sqrt(0.5) if u == 0 else 1.0) * 0.5 * math.cos((2 * x + 1) * u * math.pi / 16) for x in range(8)]
       for u in range(8)]


def fdct(block):
    rows = [[sum(COS[u][x] * block[y * 8 + x] for x in range(8)) for u in range(8)] for y in range(8)]
    return [sum(COS[v][y] * rows[y][u] for y in range(8)) for v in range(8) for u in range(8)]


def write_jpeg(path, width, height, rgb, quality=90):
    """Baseline JPEG, 4:4:4, standard Huffman tables, JFIF at 96 dots per inch."""
    scale = 5000 / quality if quality < 50 else 200 - 2 * quality
    ql = [min(255, max(1, int((q * scale + 50) / 100))) for q in Q_LUM]
    qc = [min(255, max(1, int((q * scale + 50) / 100))) for q in Q_CHR]
    codes = [(huffman_codes(DC_LUM), huffman_codes(AC_LUM)), (huffman_codes(DC_CHR), huffman_codes(AC_CHR))]
    planes = [[0.0] * (width * height) for _ in range(3)]
    for i, (r, g, b) in enumerate(rgb):
        planes[0][i] = 0.299 * r + 0.587 * g + 0.114 * b - 128
        planes[1][i] = -0.168736 * r - 0.331264 * g + 0.5 * b
        planes[2][i] = 0.5 * r - 0.418688 * g - 0.081312 * b
    writer = BitWriter()
    previous = [0, 0, 0]

    def magnitude(v):
        n = abs(v).bit_length()
        return n, (v if v >= 0 else v + (1 << n) - 1)

    for by in range(0, height, 8):
        for bx in range(0, width, 8):
            for c in range(3):
                plane = planes[c]
                block = [plane[min(by + y, height - 1) * width + min(bx + x, width - 1)]
                         for y in range(8) for x in range(8)]
                coef = fdct(block)
                q = ql if c == 0 else qc
                z = [int(round(coef[ZIGZAG[k]] / q[ZIGZAG[k]])) for k in range(64)]
                dc_codes, ac_codes = codes[0 if c == 0 else 1]
                diff = z[0] - previous[c]
                previous[c] = z[0]
                n, bits = magnitude(diff)
                writer.put(*dc_codes[n])
                if n:
                    writer.put(bits, n)
                run = 0
                for k in range(1, 64):
                    if z[k] == 0:
                        run += 1
                        continue
                    while run > 15:
                        writer.put(*ac_codes[0xF0])
                        run -= 16
                    n, bits = magnitude(z[k])
                    writer.put(*ac_codes[(run << 4) | n])
                    writer.put(bits, n)
                    run = 0
                if run:
                    writer.put(*ac_codes[0x00])
    writer.flush()

    def segment(marker, data):
        return struct.pack(">BBH", 0xFF, marker, len(data) + 2) + data

    head = b"\xff\xd8" + segment(0xE0, b"JFIF\0" + struct.pack(">BBBHHBB", 1, 1, 1, 96, 96, 0, 0))
    head += segment(0xDB, bytes([0]) + bytes(ql[ZIGZAG[k]] for k in range(64)) +
                    bytes([1]) + bytes(qc[ZIGZAG[k]] for k in range(64)))
    head += segment(0xC0, struct.pack(">BHHB", 8, height, width, 3) + bytes([1, 0x11, 0, 2, 0x11, 1, 3, 0x11, 1]))
    for tclass, tid, (bits, values) in ((0, 0, DC_LUM), (1, 0, AC_LUM), (0, 1, DC_CHR), (1, 1, AC_CHR)):
        head += segment(0xC4, bytes([(tclass << 4) | tid]) + bytes(bits) + bytes(values))
    head += segment(0xDA, bytes([3, 1, 0x00, 2, 0x11, 3, 0x11, 0, 63, 0]))
    with open(path, "wb") as f:
        f.write(head + bytes(writer.out) + b"\xff\xd9")


# ---------------------------------------------------------------- drawing


def clamp(v):
    return 0 if v < 0 else 255 if v > 255 else int(v)


def mix(a, b, t):
    t = 0.0 if t < 0 else 1.0 if t > 1 else t
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def hash2(ix, iy, seed):
    h = (ix * 374761393 + iy * 668265263 + seed * 2147483647) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return (h ^ (h >> 16)) / 4294967295.0


def noise(x, y, seed):
    ix, iy = math.floor(x), math.floor(y)
    fx, fy = x - ix, y - iy
    fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
    a, b = hash2(ix, iy, seed), hash2(ix + 1, iy, seed)
    c, d = hash2(ix, iy + 1, seed), hash2(ix + 1, iy + 1, seed)
    return a + (b - a) * fx + (c - a) * fy + (a - b - c + d) * fx * fy


def fractal(x, y, seed, octaves=3):
    total, amp, norm = 0.0, 1.0, 0.0
    for o in range(octaves):
        total += amp * noise(x, y, seed + o)
        norm += amp
        x, y, amp = x * 2.1, y * 2.1, amp * 0.5
    return total / norm


def banded(stops, t):
    """Colour at t in [0, 1] along stops [(t, colour), ...]."""
    for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
        if t <= t1:
            return mix(c0, c1, (t - t0) / (t1 - t0) if t1 > t0 else 0)
    return stops[-1][1]


# Surface colour of each body from latitude (-1 south .. 1 north), longitude
# (radians) and a noise value.
def surface(body):
    def rocky(base, dark, scale, seed):
        return lambda lat, lon, n: mix(base, dark, fractal(lon * scale + 7, lat * scale + 3, seed) * 1.3 - 0.3)

    if body == "Mercury":
        return rocky((170, 160, 150), (95, 88, 82), 4.0, 11)
    if body == "Venus":
        return lambda lat, lon, n: mix((236, 212, 150), (200, 160, 95), fractal(lon * 2 + lat * 3, lat * 6, 12))
    if body == "Earth":
        def earth(lat, lon, n):
            if abs(lat) > 0.86:
                return (240, 244, 250)
            land = fractal(lon * 1.6 + 4, lat * 2.4 + 9, 13, 4)
            if land > 0.55:
                colour = mix((96, 150, 70), (160, 140, 90), (land - 0.55) * 4)
            else:
                colour = mix((30, 70, 160), (50, 110, 200), land * 1.6)
            cloud = fractal(lon * 3 + 1, lat * 5, 14)
            return mix(colour, (250, 250, 255), (cloud - 0.62) * 3)
        return earth
    if body == "Mars":
        def mars(lat, lon, n):
            if abs(lat) > 0.9:
                return (245, 240, 235)
            return mix((200, 95, 50), (120, 55, 35), fractal(lon * 3, lat * 3, 15) * 1.4 - 0.3)
        return mars
    if body == "Jupiter":
        stops = [(0, (200, 175, 140)), (0.15, (160, 110, 80)), (0.3, (230, 215, 190)), (0.42, (180, 120, 85)),
                 (0.5, (240, 228, 205)), (0.58, (175, 115, 80)), (0.7, (228, 210, 182)), (0.85, (165, 120, 90)),
                 (1, (200, 180, 150))]

        def jupiter(lat, lon, n):
            wobble = 0.03 * math.sin(lon * 6 + lat * 20) * fractal(lon * 3, lat * 8, 16)
            colour = banded(stops, (lat + 1) / 2 + wobble)
            d = math.hypot((lon - 0.5) * 0.45, (lat + 0.35) * 1.3)
            if d < 0.12:
                colour = mix(colour, (190, 80, 55), 1 - d / 0.12)
            return colour
        return jupiter
    if body == "Saturn":
        stops = [(0, (190, 170, 120)), (0.3, (226, 204, 150)), (0.45, (205, 180, 125)), (0.55, (236, 218, 170)),
                 (0.7, (215, 192, 140)), (1, (180, 160, 115))]
        return lambda lat, lon, n: banded(stops, (lat + 1) / 2 + 0.02 * math.sin(lon * 5))
    if body == "Uranus":
        return lambda lat, lon, n: mix((170, 225, 230), (120, 190, 205), abs(lat) * 0.8)
    if body == "Neptune":
        return lambda lat, lon, n: mix((70, 110, 215), (40, 70, 170), fractal(lon * 2, lat * 6, 17))
    if body == "Pluto":
        return rocky((205, 185, 160), (120, 100, 85), 3.0, 18)
    if body == "Moon":
        return rocky((200, 200, 196), (110, 110, 108), 4.0, 19)
    if body == "Io":
        return rocky((235, 220, 110), (190, 120, 50), 4.0, 20)
    if body == "Europa":
        return rocky((235, 225, 210), (170, 140, 115), 5.0, 21)
    if body == "Ganymede":
        return rocky((165, 150, 135), (100, 90, 80), 4.0, 22)
    if body == "Callisto":
        return rocky((120, 110, 100), (60, 55, 50), 5.0, 23)
    if body == "Titan":
        return lambda lat, lon, n: mix((225, 160, 70), (190, 120, 50), (lat + 1) / 2)
    if body == "Triton":
        return rocky((225, 200, 195), (160, 130, 130), 4.0, 24)
    raise ValueError(body)


LIGHT = (-0.55, -0.55, 0.63)


def sphere_sample(body_colour, u, v, spin=0.0):
    """Colour of the sphere point seen at (u, v) in the unit disc, or None."""
    rr = u * u + v * v
    if rr >= 1.0:
        return None
    w = math.sqrt(1 - rr)
    lat = -v
    lon = math.atan2(u, w) + spin
    colour = body_colour(lat, lon, 0)
    lambert = max(0.0, u * LIGHT[0] + v * LIGHT[1] + w * LIGHT[2])
    shade = 0.12 + 0.95 * lambert
    return tuple(c * shade for c in colour)


def draw_body(canvas, width, height, cx, cy, radius, body, rings=None, samples=2):
    """Draws a shaded sphere (and Saturn's rings: (tilt, inner, outer)) onto an
    RGBA float canvas, with coverage-weighted edges."""
    colour_of = surface(body)
    reach = radius * (rings[2] if rings else 1.0) + 1
    x0, x1 = max(0, int(cx - reach)), min(width, int(cx + reach) + 2)
    y0, y1 = max(0, int(cy - reach)), min(height, int(cy + reach) + 2)
    offsets = [(i + 0.5) / samples for i in range(samples)]
    for y in range(y0, y1):
        for x in range(x0, x1):
            acc = [0.0, 0.0, 0.0]
            hits = 0
            for oy in offsets:
                for ox in offsets:
                    u, v = (x + ox - cx) / radius, (y + oy - cy) / radius
                    c = None
                    ring = None
                    if rings:
                        tilt, inner, outer = rings
                        ru, rv = u, v / tilt
                        r = math.hypot(ru, rv)
                        if inner <= r <= outer:
                            t = (r - inner) / (outer - inner)
                            gap = 0.55 < t < 0.62
                            if not gap:
                                ring = mix((215, 195, 150), (150, 130, 100), abs(math.sin(t * 17)) * 0.6)
                                # the planet's shadow on the far side
                                if rv < 0 and abs(ru) < 1 and v < 0:
                                    pass
                    body_c = sphere_sample(colour_of, u, v)
                    if ring is not None and (body_c is None or v > 0):
                        c = ring
                    elif body_c is not None:
                        c = body_c
                    if c is not None:
                        hits += 1
                        for i in range(3):
                            acc[i] += c[i]
            if hits:
                a = hits / (samples * samples)
                colour = tuple(acc[i] / hits for i in range(3))
                old = canvas[y * width + x]
                canvas[y * width + x] = (tuple(old[0][i] * (1 - a) + colour[i] * a for i in range(3)),
                                         old[1] + a * (1 - old[1]))


def blank(width, height):
    return [((0.0, 0.0, 0.0), 0.0) for _ in range(width * height)]


def to_rgba(canvas):
    """Premultiplied float canvas -> straight RGBA bytes."""
    out = []
    for colour, a in canvas:
        if a <= 0:
            out.append((0, 0, 0, 0))
        else:
            out.append(tuple(clamp(c / a) for c in colour) + (clamp(a * 255 + 0.5),))
    return out


def to_rgb(canvas, background):
    """Float canvas over an RGB background list."""
    return [tuple(clamp(background[i][k] * (1 - a) + colour[k]) for k in range(3))
            for i, (colour, a) in enumerate(canvas)]


def premultiplied(canvas):
    # draw_body keeps colours premultiplied by the coverage already
    return canvas


def sprite(name, width, height, rings=None):
    canvas = blank(width, height)
    if rings:
        radius = (width / 2 - 0.3) / rings[2]
    else:
        radius = min(width, height) / 2 - 0.2
    draw_body(canvas, width, height, width / 2, height / 2, radius, name, rings, samples=4)
    return to_rgba(canvas)


def sun(width, height, frame, scale=1.0, cx=None, cy=None, canvas=None):
    """The sun with a glow; frame 2 turns the rays a little."""
    own = canvas is None
    if own:
        canvas = blank(width, height)
    cx = width / 2 if cx is None else cx
    cy = height / 2 if cy is None else cy
    core = 7.5 * scale
    glow = 12.3 * scale
    turn = 0.0 if frame == 1 else math.pi / 12
    for y in range(max(0, int(cy - glow - 1)), min(height, int(cy + glow + 2))):
        for x in range(max(0, int(cx - glow - 1)), min(width, int(cx + glow + 2))):
            acc, alpha = [0.0, 0.0, 0.0], 0.0
            for oy in (0.25, 0.75):
                for ox in (0.25, 0.75):
                    dx, dy = x + ox - cx, y + oy - cy
                    d = math.hypot(dx, dy)
                    if d <= core:
                        c = mix((255, 252, 210), (255, 190, 40), (d / core) ** 2)
                        a = 1.0
                    elif d <= glow:
                        ray = 0.5 + 0.5 * math.cos(12 * (math.atan2(dy, dx) + turn))
                        a = max(0.0, 1 - (d - core) / (glow - core)) ** 1.5 * (0.55 + 0.45 * ray)
                        c = mix((255, 200, 60), (240, 110, 20), (d - core) / (glow - core))
                    else:
                        continue
                    alpha += a / 4
                    for i in range(3):
                        acc[i] += c[i] * a / 4
            if alpha > 0:
                old = canvas[y * width + x]
                canvas[y * width + x] = (tuple(old[0][i] * (1 - alpha) + acc[i] for i in range(3)),
                                         old[1] + alpha * (1 - old[1]))
    return to_rgba(canvas) if own else canvas


def comet(quadrant):
    """27x15: the head toward the sun, the tail pointing away from it."""
    width, height = 27, 15
    # head corner and tail direction (screen axes, y down) per quadrant sprite
    heads = {134: (22, 10, -1, -1), 135: (22, 4, -1, 1), 136: (4, 4, 1, 1), 137: (4, 10, 1, -1)}
    hx, hy, sx, sy = heads[quadrant]
    length = math.hypot(18, 6)
    tx, ty = sx * 18 / length, sy * 6 / length
    canvas = blank(width, height)
    for y in range(height):
        for x in range(width):
            alpha, acc = 0.0, [0.0, 0.0, 0.0]
            for oy in (0.25, 0.75):
                for ox in (0.25, 0.75):
                    dx, dy = x + ox - hx, y + oy - hy
                    along = dx * tx + dy * ty
                    across = abs(-dx * ty + dy * tx)
                    d = math.hypot(dx, dy)
                    a = 0.0
                    if d < 2.6:
                        a, c = 1.0, mix((255, 255, 255), (200, 230, 255), d / 2.6)
                    elif along > 0 and along < 21:
                        spread = 1.2 + along * 0.22
                        if across < spread:
                            a = (1 - along / 21) * (1 - across / spread) * 0.95
                            c = mix((220, 240, 255), (110, 160, 230), along / 21)
                    if a > 0:
                        alpha += a / 4
                        for i in range(3):
                            acc[i] += c[i] * a / 4
            if alpha > 0:
                canvas[y * width + x] = (tuple(acc), min(1.0, alpha))
    return to_rgba(canvas)


def star_sky(width, height, seed, count, wrap=True, colours=None):
    """Black sky with grey stars; with wrap the picture tiles seamlessly."""
    rng = random.Random(seed)
    sky = [[0.0, 0.0, 0.0] for _ in range(width * height)]
    for _ in range(count):
        x, y = rng.uniform(0, width), rng.uniform(0, height)
        size = rng.choice((0.5, 0.6, 0.7, 0.8, 1.0, 1.3))
        grey = rng.uniform(90, 230) if colours is None else rng.uniform(*colours)
        tint = rng.choice(((1, 1, 1), (0.9, 0.95, 1.1), (1.08, 1.0, 0.9)))
        for py in range(int(y - 2), int(y + 3)):
            for px in range(int(x - 2), int(x + 3)):
                if not wrap and (px < 0 or py < 0 or px >= width or py >= height):
                    continue
                d = math.hypot(px + 0.5 - x, py + 0.5 - y)
                a = max(0.0, 1 - d / (size + 0.4))
                if a <= 0:
                    continue
                cell = sky[(py % height) * width + (px % width)]
                for i in range(3):
                    cell[i] = min(255.0, cell[i] + grey * tint[i] * a)
    return [tuple(clamp(c) for c in cell) for cell in sky]


PLANETS = [("Mercury", 9, 9), ("Venus", 13, 13), ("Earth", 13, 13), ("Mars", 11, 11), ("Jupiter", 19, 19),
           ("Saturn", 30, 23), ("Uranus", 16, 16), ("Neptune", 16, 16), ("Pluto", 8, 8)]
SATELLITES = ["Moon", "Io", "Europa", "Ganymede", "Callisto", "Titan", "Triton"]
SATURN_RINGS = (0.38, 1.25, 2.15)


def close_up(name):
    """560x420: the body large on a starry sky, right of the text column."""
    width, height = 560, 420
    sky = star_sky(width, height, 1000 + sum(map(ord, name)), 260, wrap=False)
    canvas = blank(width, height)
    if name == "Sun":
        sun(width, height, 1, scale=13.0, cx=330, cy=230, canvas=canvas)
    elif name == "Comet":
        draw_comet_large(canvas, width, height)
    elif name == "Saturn":
        draw_body(canvas, width, height, 330, 240, 95, name, SATURN_RINGS, samples=1)
    else:
        draw_body(canvas, width, height, 330, 240, 150, name, samples=1)
        if name == "Earth":
            draw_body(canvas, width, height, 500, 90, 30, "Moon", samples=1)
        if name == "Jupiter":
            for moon, (mx, my, mr) in zip(("Io", "Europa", "Ganymede", "Callisto"),
                                          ((110, 330, 9), (520, 110, 8), (130, 120, 12), (520, 380, 11))):
                draw_body(canvas, width, height, mx, my, mr, moon, samples=2)
        if name == "Neptune":
            draw_body(canvas, width, height, 510, 380, 12, "Triton", samples=2)
    return to_rgb(canvas, sky)


def draw_comet_large(canvas, width, height):
    hx, hy = 420, 300
    tx, ty = -0.8, -0.6
    for y in range(height):
        for x in range(width):
            dx, dy = x + 0.5 - hx, y + 0.5 - hy
            along = dx * tx + dy * ty
            across = abs(-dx * ty + dy * tx)
            d = math.hypot(dx, dy)
            a = 0.0
            if d < 10:
                a, c = 1.0, mix((255, 255, 255), (210, 235, 255), d / 10)
            elif d < 22:
                a, c = (1 - (d - 10) / 12) ** 2, (200, 225, 255)
            if along > 0 and along < 420:
                spread = 8 + along * 0.28
                if across < spread:
                    t = (1 - along / 420) * (1 - across / spread) ** 1.5
                    t *= 0.85 + 0.15 * math.sin(across * 0.3 + along * 0.02)
                    if t > a:
                        a, c = t, mix((230, 245, 255), (90, 140, 230), along / 420)
                    # the fainter dust tail, curving aside
                    bend = across - along * 0.12
            if a > 0:
                canvas[y * width + x] = (tuple(ci * a for ci in c), a)


def banner():
    """500x300: the sun and a few planets on their orbits; the program writes
    its name over the middle."""
    width, height = 500, 300
    sky = star_sky(width, height, 77, 240, wrap=False)
    canvas = blank(width, height)
    cx, cy = 250, 150
    for radius in (50, 85, 120, 165, 215):
        for k in range(720):
            a = k * math.pi / 360
            x, y = cx + radius * math.cos(a), cy + radius * 0.42 * math.sin(a)
            ix, iy = int(x), int(y)
            if 0 <= ix < width and 0 <= iy < height:
                colour, alpha = canvas[iy * width + ix]
                canvas[iy * width + ix] = (tuple(colour[i] * 0.6 + 60 * 0.4 for i in range(3)),
                                           max(alpha, 0.4))
    sun(width, height, 1, scale=2.2, cx=cx, cy=cy, canvas=canvas)
    for name, radius, angle, size in (("Mercury", 50, 2.2, 5), ("Venus", 85, 0.6, 8), ("Earth", 120, 2.6, 9),
                                      ("Mars", 165, 0.25, 7), ("Jupiter", 215, 3.6, 15)):
        x, y = cx + radius * math.cos(angle), cy + radius * 0.42 * math.sin(angle)
        draw_body(canvas, width, height, x, y, size, name, samples=3)
    return to_rgb(canvas, sky)


def about(name):
    width, height = (78, 100) if name == "Saturn" else (100, 100)
    canvas = blank(width, height)
    if name == "Saturn":
        # rings seen steeply, across the tall picture
        draw_saturn_upright(canvas, width, height)
    else:
        draw_body(canvas, width, height, width / 2, height / 2, 47, name, samples=3)
    return width, height, to_rgba(canvas)


def draw_saturn_upright(canvas, width, height):
    # Saturn in a tall frame: the globe with rings tilted to stand up.
    tmp = blank(height, width)
    draw_body(tmp, height, width, height / 2, width / 2, 22, "Saturn", SATURN_RINGS, samples=3)
    for y in range(height):
        for x in range(width):
            canvas[y * width + x] = tmp[x * height + (height - 1 - y)]


def icon():
    size = 64
    canvas = blank(size, size)
    for k in range(1440):
        a = k * math.pi / 720
        for radius in (18, 28):
            x, y = 32 + radius * math.cos(a), 32 + radius * 0.55 * math.sin(a)
            i = int(y) * size + int(x)
            canvas[i] = ((150, 160, 200), 1.0)
    sun(size, size, 1, scale=1.3, cx=32, cy=32, canvas=canvas)
    draw_body(canvas, size, size, 32 + 18 * math.cos(0.7), 32 + 18 * 0.55 * math.sin(0.7), 4, "Earth", samples=4)
    draw_body(canvas, size, size, 32 + 28 * math.cos(3.7), 32 + 28 * 0.55 * math.sin(3.7), 6, "Mars", samples=4)
    return to_rgba(canvas)


def main():
    os.makedirs(OUT, exist_ok=True)
    out = lambda name: os.path.join(OUT, name)
    write_png(out("sky.png"), 250, 250, [c + (255,) for c in star_sky(250, 250, 42, 110)])
    for frame in (1, 2):
        write_png(out("sun-%d.png" % frame), 25, 25, sun(25, 25, frame))
    for name, width, height in PLANETS:
        rings = SATURN_RINGS if name == "Saturn" else None
        write_png(out(name.lower() + ".png"), width, height, sprite(name, width, height, rings))
    for name in SATELLITES:
        write_png(out(name.lower() + ".png"), 7, 7, sprite(name, 7, 7))
    for quadrant in (134, 135, 136, 137):
        write_png(out("comet-%d.png" % (quadrant - 133)), 27, 15, comet(quadrant))
    for name, _, _ in PLANETS:
        width, height, pixels = about(name)
        write_png(out("about-" + name.lower() + ".png"), width, height, pixels)
    write_png(out("orbitra-icon.png"), 64, 64, icon())
    write_jpeg(out("Orbitra.jpg"), 500, 300, banner())
    for name in ["Sun", "Comet"] + [p[0] for p in PLANETS]:
        write_jpeg(out(name + ".jpg"), 560, 420, close_up(name))


if __name__ == "__main__":
    main()
