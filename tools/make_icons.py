#!/usr/bin/env python3
"""Draws the desktop icons of Vardel3 and Orbitra into packaging/icons/ (standard library only).

Each icon is a list of simple shapes on a 256 x 256 canvas (discs, rounded
rectangles, ellipse outlines, a crescent). The same list is written once as an
SVG file (scalable/apps) and rasterised, with anti-aliased edges, into the PNG
sizes of the hicolor theme (48, 64, 128 and 256 pixels):

- org.almavor.Vardel3: a calendar page with its two rings, a navy heading
  holding a golden crescent, and a grid of days with today in red;
- org.almavor.Orbitra: a round night sky with stars, two orbits around a
  glowing sun, and a blue and a red planet.

Every run gives the same files.
"""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "packaging", "icons")
CANVAS = 256
SIZES = (48, 64, 128, 256)

# ---------------------------------------------------------------- shapes
# A shape is a dict: kind, its geometry in canvas units, colour "#rrggbb" and
# opacity. Each kind has a signed distance (negative inside) used by the
# rasteriser and an SVG element.


def disc(cx, cy, r, colour, opacity=1.0):
    return {"kind": "disc", "cx": cx, "cy": cy, "r": r, "colour": colour, "opacity": opacity}


def rounded(x0, y0, x1, y1, r, colour, opacity=1.0):
    return {"kind": "rounded", "x0": x0, "y0": y0, "x1": x1, "y1": y1, "r": r,
            "colour": colour, "opacity": opacity}


def orbit(cx, cy, rx, ry, width, colour, opacity=1.0):
    return {"kind": "orbit", "cx": cx, "cy": cy, "rx": rx, "ry": ry, "width": width,
            "colour": colour, "opacity": opacity}


def crescent(cx, cy, r, dx, dy, r_cut, colour, opacity=1.0):
    """The disc (cx, cy, r) without the disc (cx + dx, cy + dy, r_cut)."""
    return {"kind": "crescent", "cx": cx, "cy": cy, "r": r, "dx": dx, "dy": dy, "r_cut": r_cut,
            "colour": colour, "opacity": opacity}


def distance(shape, x, y):
    k = shape["kind"]
    if k == "disc":
        return math.hypot(x - shape["cx"], y - shape["cy"]) - shape["r"]
    if k == "rounded":
        r = shape["r"]
        hx = (shape["x1"] - shape["x0"]) / 2
        hy = (shape["y1"] - shape["y0"]) / 2
        qx = abs(x - (shape["x0"] + hx)) - hx + r
        qy = abs(y - (shape["y0"] + hy)) - hy + r
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - r
    if k == "orbit":
        px = (x - shape["cx"]) / shape["rx"]
        py = (y - shape["cy"]) / shape["ry"]
        k0 = math.hypot(px, py)
        k1 = math.hypot(px / shape["rx"], py / shape["ry"])
        to_line = abs(k0 * (k0 - 1.0) / k1) if k1 > 0 else shape["rx"]
        return to_line - shape["width"] / 2
    if k == "crescent":
        outer = math.hypot(x - shape["cx"], y - shape["cy"]) - shape["r"]
        cut = math.hypot(x - shape["cx"] - shape["dx"], y - shape["cy"] - shape["dy"]) - shape["r_cut"]
        return max(outer, -cut)
    raise ValueError(k)


def bounds(shape):
    k = shape["kind"]
    if k in ("disc", "crescent"):
        r = shape["r"]
        return shape["cx"] - r, shape["cy"] - r, shape["cx"] + r, shape["cy"] + r
    if k == "rounded":
        return shape["x0"], shape["y0"], shape["x1"], shape["y1"]
    w = shape["width"]
    return (shape["cx"] - shape["rx"] - w, shape["cy"] - shape["ry"] - w,
            shape["cx"] + shape["rx"] + w, shape["cy"] + shape["ry"] + w)


def rgb(colour):
    return tuple(int(colour[i:i + 2], 16) for i in (1, 3, 5))


# ---------------------------------------------------------------- the icons


def vardel3():
    navy, gold, page, cell, today = "#24457a", "#e2b53c", "#fbf8f0", "#b8c4d9", "#c8372d"
    shapes = [
        rounded(22, 38, 234, 236, 26, "#10203c", 0.25),   # shadow
        rounded(20, 34, 232, 232, 26, navy),
        rounded(32, 100, 220, 220, 14, page),
        crescent(128, 68, 24, 11, -8, 21, gold),
        rounded(64, 18, 84, 58, 10, "#8a96aa"),
        rounded(172, 18, 192, 58, 10, "#8a96aa"),
    ]
    left, top, size, gap = 46, 112, 26, 8
    for row in range(3):
        for col in range(5):
            x = left + col * (size + gap)
            y = top + row * (size + gap)
            colour = today if (row, col) == (1, 3) else cell
            shapes.append(rounded(x, y, x + size, y + size, 5, colour))
    return shapes


def orbitra():
    sky, orbit_colour, sun = "#0b1636", "#6f86c6", "#ffc53a"
    shapes = [disc(128, 128, 122, sky)]
    for x, y, r in ((52, 60, 2.5), (88, 36, 2), (170, 44, 3), (212, 82, 2), (40, 150, 2),
                    (72, 200, 3), (150, 214, 2), (206, 186, 2.5), (118, 70, 1.6), (190, 122, 1.6)):
        shapes.append(disc(x, y, r, "#ffffff", 0.9))
    shapes += [
        orbit(128, 132, 104, 42, 4, orbit_colour),
        orbit(128, 132, 66, 27, 4, orbit_colour),
        disc(128, 132, 40, sun, 0.3),
        disc(128, 132, 29, sun),
        disc(120, 124, 12, "#fff2b8", 0.7),
    ]
    t_outer, t_inner = math.radians(28), math.radians(205)
    shapes.append(disc(128 + 104 * math.cos(t_outer), 132 + 42 * math.sin(t_outer), 14, "#3d9bff"))
    shapes.append(disc(128 + 66 * math.cos(t_inner), 132 + 27 * math.sin(t_inner), 10, "#e0603a"))
    return shapes


ICONS = {"org.almavor.Vardel3": vardel3, "org.almavor.Orbitra": orbitra}

# ---------------------------------------------------------------- writers


def svg(shapes):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           f'<svg xmlns="http://www.w3.org/2000/svg" width="{CANVAS}" height="{CANVAS}" '
           f'viewBox="0 0 {CANVAS} {CANVAS}">']
    masks = 0

    def num(v):
        return f"{v:.2f}".rstrip("0").rstrip(".")

    for s in shapes:
        paint = f'fill="{s["colour"]}"' + (f' fill-opacity="{num(s["opacity"])}"' if s["opacity"] < 1 else "")
        k = s["kind"]
        if k == "disc":
            out.append(f'  <circle cx="{num(s["cx"])}" cy="{num(s["cy"])}" r="{num(s["r"])}" {paint}/>')
        elif k == "rounded":
            out.append(f'  <rect x="{num(s["x0"])}" y="{num(s["y0"])}" width="{num(s["x1"] - s["x0"])}" '
                       f'height="{num(s["y1"] - s["y0"])}" rx="{num(s["r"])}" {paint}/>')
        elif k == "orbit":
            stroke = f'stroke="{s["colour"]}"' + (
                f' stroke-opacity="{num(s["opacity"])}"' if s["opacity"] < 1 else "")
            out.append(f'  <ellipse cx="{num(s["cx"])}" cy="{num(s["cy"])}" rx="{num(s["rx"])}" '
                       f'ry="{num(s["ry"])}" fill="none" {stroke} stroke-width="{num(s["width"])}"/>')
        elif k == "crescent":
            masks += 1
            out.append(f'  <mask id="cut{masks}">')
            out.append(f'    <rect width="{CANVAS}" height="{CANVAS}" fill="#ffffff"/>')
            out.append(f'    <circle cx="{num(s["cx"] + s["dx"])}" cy="{num(s["cy"] + s["dy"])}" '
                       f'r="{num(s["r_cut"])}" fill="#000000"/>')
            out.append('  </mask>')
            out.append(f'  <circle cx="{num(s["cx"])}" cy="{num(s["cy"])}" r="{num(s["r"])}" {paint} '
                       f'mask="url(#cut{masks})"/>')
    out.append('</svg>')
    return "\n".join(out) + "\n"


def raster(shapes, size):
    """RGBA rows, straight alpha, shapes painted in order with anti-aliased edges."""
    scale = CANVAS / size
    pixels = [[0.0, 0.0, 0.0, 0.0] for _ in range(size * size)]  # premultiplied
    for s in shapes:
        r, g, b = (c / 255 for c in rgb(s["colour"]))
        x0, y0, x1, y1 = bounds(s)
        cols = range(max(0, int(x0 / scale) - 1), min(size, int(x1 / scale) + 2))
        rows = range(max(0, int(y0 / scale) - 1), min(size, int(y1 / scale) + 2))
        for py in rows:
            cy = (py + 0.5) * scale
            for px in cols:
                d = distance(s, (px + 0.5) * scale, cy)
                coverage = min(1.0, max(0.0, 0.5 - d / scale))
                if coverage <= 0:
                    continue
                a = coverage * s["opacity"]
                p = pixels[py * size + px]
                keep = 1 - a
                p[0] = r * a + p[0] * keep
                p[1] = g * a + p[1] * keep
                p[2] = b * a + p[2] * keep
                p[3] = a + p[3] * keep
    rows_out = []
    for py in range(size):
        row = bytearray()
        for px in range(size):
            pr, pg, pb, pa = pixels[py * size + px]
            if pa <= 0:
                row += b"\0\0\0\0"
                continue
            row += bytes((round(255 * pr / pa), round(255 * pg / pa), round(255 * pb / pa), round(255 * pa)))
        rows_out.append(bytes(row))
    return rows_out


def write_png(path, size, rows):
    raw = b"".join(b"\0" + row for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def main():
    for name, build in ICONS.items():
        shapes = build()
        folder = os.path.join(OUT, "scalable")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, name + ".svg"), "w", encoding="utf-8", newline="\n") as f:
            f.write(svg(shapes))
        for size in SIZES:
            folder = os.path.join(OUT, f"{size}x{size}")
            os.makedirs(folder, exist_ok=True)
            write_png(os.path.join(folder, name + ".png"), size, raster(shapes, size))


if __name__ == "__main__":
    main()
