#!/usr/bin/env python3
"""Writes toolbar.bmp: 16 x 16, 24-bit, a blue right-angled triangle in the top-left corner
carrying three light horizontal bars, on white. Run from anywhere; the file lands beside this script."""
import os
import struct

SIZE = 16
WHITE = (255, 255, 255)
BLUE = (30, 90, 200)
LIGHT = (240, 240, 240)
BAR_ROWS = {2, 3, 5, 6, 8, 9}
BAR_COLUMNS = range(2, 7)


def pixel(x, y):
    if x + y > SIZE - 1:
        return WHITE
    if y in BAR_ROWS and x in BAR_COLUMNS:
        return LIGHT
    return BLUE


def main():
    rows = []
    for y in reversed(range(SIZE)):  # BMP rows run bottom-up
        row = bytearray()
        for x in range(SIZE):
            r, g, b = pixel(x, y)
            row += bytes((b, g, r))
        rows.append(bytes(row))  # 48 bytes: already a multiple of 4
    pixels = b"".join(rows)
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "toolbar.bmp")
    with open(path, "wb") as f:
        f.write(header + info + pixels)


if __name__ == "__main__":
    main()
