#!/usr/bin/env python3
"""Draws the small "back to the top" arrow of the calendar pages.

Writes data/Dodaruru/images/haut.gif: 17 x 16 pixels, a dark blue arrow
pointing up on a transparent background, as a GIF89a file. Plain Python
(no imaging library): the picture is drawn pixel by pixel and compressed
with the GIF's variable-length LZW.

    python3 tools/make_up_arrow_gif.py [output]
"""
import struct
import sys
from pathlib import Path

WIDTH, HEIGHT = 17, 16
TRANSPARENT, ARROW, EDGE = 0, 1, 2
PALETTE = [(255, 255, 255), (0x00, 0x00, 0x99), (0x66, 0x66, 0xCC), (0, 0, 0)]


def draw():
    pixels = [[TRANSPARENT] * WIDTH for _ in range(HEIGHT)]
    centre = WIDTH // 2
    # The head: a triangle from row 1 to row 8.
    for row in range(1, 9):
        half = row - 1
        for col in range(centre - half, centre + half + 1):
            edge = col in (centre - half, centre + half)
            pixels[row][col] = EDGE if edge and half > 0 else ARROW
    # The shaft: five columns wide, down to row 14.
    for row in range(9, 15):
        for col in range(centre - 2, centre + 3):
            pixels[row][col] = EDGE if col in (centre - 2, centre + 2) or row == 14 else ARROW
    return pixels


def lzw(indices, min_code_size):
    clear = 1 << min_code_size
    end = clear + 1
    table = {(i,): i for i in range(clear)}
    next_code = end + 1
    size = min_code_size + 1
    bits, nbits, out = 0, 0, bytearray()

    def emit(code):
        nonlocal bits, nbits
        bits |= code << nbits
        nbits += size
        while nbits >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8

    emit(clear)
    current = ()
    for index in indices:
        candidate = current + (index,)
        if candidate in table:
            current = candidate
            continue
        emit(table[current])
        if next_code < 4096:
            table[candidate] = next_code
            next_code += 1
            if next_code > (1 << size) and size < 12:
                size += 1
        else:
            emit(clear)
            table = {(i,): i for i in range(clear)}
            next_code = end + 1
            size = min_code_size + 1
        current = (index,)
    if current:
        emit(table[current])
    emit(end)
    if nbits:
        out.append(bits & 0xFF)
    return bytes(out)


def gif(pixels):
    data = bytearray(b"GIF89a")
    data += struct.pack("<HHBBB", WIDTH, HEIGHT, 0x80 | 0x01, 0, 0)  # global table of 4 colours
    for r, g, b in PALETTE:
        data += bytes((r, g, b))
    data += bytes((0x21, 0xF9, 4, 0x01, 0, 0, TRANSPARENT, 0))  # transparency
    data += b"," + struct.pack("<HHHHB", 0, 0, WIDTH, HEIGHT, 0)
    min_code_size = 2
    data.append(min_code_size)
    compressed = lzw([p for row in pixels for p in row], min_code_size)
    for start in range(0, len(compressed), 255):
        block = compressed[start:start + 255]
        data.append(len(block))
        data += block
    data += b"\x00;"
    return bytes(data)


def main():
    target = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "data" / "Dodaruru" / "images" / "haut.gif"
    target.parent.mkdir(parents=True, exist_ok=True)
    target.write_bytes(gif(draw()))
    print(target)


if __name__ == "__main__":
    main()
