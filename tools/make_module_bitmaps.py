#!/usr/bin/env python3
"""Draws the module's bitmap resources into data/bitmaps/<id>-<name>.png: the ">>" of the
bitmap buttons, the grid's valid and invalid marks, the base variant's mark, the seven
volume-body shapes, the four navigation arrows and the warning sign. Plain shapes on the mask colour of their users
(magenta for 329, white for the others), so that no outside artwork is needed.

usage: make_module_bitmaps.py [OUTPUT_DIR]   (default: data/bitmaps beside this script's repo)
"""
import math
import os
import struct
import sys
import zlib

WHITE = (255, 255, 255)
MAGENTA = (255, 0, 255)
BLACK = (0, 0, 0)
BLUE = (0x1e, 0x5a, 0xa8)
GREEN = (0x2e, 0x7d, 0x32)
RED = (0xc6, 0x28, 0x28)
YELLOW = (0xf9, 0xc8, 0x00)


def png(width, height, rows):
    def chunk(kind, data):
        c = kind + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(v for px in row for v in px) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def picture(width, height, background, inked):
    """inked(x, y) answers a colour or None for the background."""
    return [[inked(x, y) or background for x in range(width)] for y in range(height)]


def strip(images):
    """Images of one height side by side, as an image list's bitmap."""
    return [sum((img[y] for img in images), []) for y in range(len(images[0]))]


def near_segment(x, y, x0, y0, x1, y1, width):
    dx, dy = x1 - x0, y1 - y0
    t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / float(dx * dx + dy * dy)))
    return math.hypot(x - (x0 + t * dx), y - (y0 + t * dy)) <= width


def outline(segments, colour, width=0.75):
    def inked(x, y):
        cx, cy = x + 0.5, y + 0.5
        return colour if any(near_segment(cx, cy, *s, width) for s in segments) else None

    return inked


def double_chevron(x, y):
    # 12 x 9: two ">" side by side.
    for left in (1, 6):
        dx = x - left
        if 0 <= dx <= 3 and abs(y - 4) == 3 - dx:
            return BLACK
        if 0 <= dx - 1 <= 3 and abs(y - 4) == 4 - dx:
            return BLACK
    return None


def check_mark(x, y):
    return GREEN if near_segment(x + 0.5, y + 0.5, 3, 8, 6.5, 12, 1.2) or near_segment(x + 0.5, y + 0.5, 6.5, 12, 13, 4, 1.2) else None


def cross_mark(x, y):
    return RED if near_segment(x + 0.5, y + 0.5, 4, 4, 12, 12, 1.2) or near_segment(x + 0.5, y + 0.5, 12, 4, 4, 12, 1.2) else None


# The seven body shapes, 32 x 32 line drawings in the volume grid's order.
BOX = [(6, 12, 20, 12), (20, 12, 20, 26), (20, 26, 6, 26), (6, 26, 6, 12), (6, 12, 12, 6), (20, 12, 26, 6),
       (12, 6, 26, 6), (26, 6, 26, 20), (26, 20, 20, 26)]
HALF_BOX = [(6, 26, 20, 26), (20, 26, 20, 12), (20, 12, 6, 26), (20, 12, 26, 6), (26, 6, 26, 20), (26, 20, 20, 26),
            (6, 26, 12, 20), (12, 20, 26, 6)]
PYRAMID = [(4, 26, 20, 26), (20, 26, 28, 20), (4, 26, 16, 4), (20, 26, 16, 4), (28, 20, 16, 4)]
TRIANGULAR_PRISM = [(4, 26, 16, 26), (16, 26, 10, 14), (10, 14, 4, 26), (10, 14, 22, 6), (16, 26, 28, 18),
                    (22, 6, 28, 18)]
ROOMS = [(4, 8, 28, 8), (28, 8, 28, 26), (28, 26, 4, 26), (4, 26, 4, 8), (16, 8, 16, 26), (4, 17, 16, 17)]
BASE_AREA = [(4, 20, 18, 20), (18, 20, 28, 14), (28, 14, 14, 14), (14, 14, 4, 20), (4, 20, 4, 8), (28, 14, 28, 4),
             (4, 8, 14, 4), (14, 4, 28, 4)]


def cylinder(x, y):
    cx, cy = x + 0.5, y + 0.5

    def on_ellipse(yc):
        return abs(math.hypot((cx - 16) / 10.0, (cy - yc) / 3.0) - 1.0) <= 0.22

    if on_ellipse(8) or (cy >= 24 and on_ellipse(24)):
        return BLUE
    if 8 <= cy <= 24 and (abs(cx - 6) <= 0.75 or abs(cx - 26) <= 0.75):
        return BLUE
    return None


def arrow(tip, right, bar=None):
    """16 x 16 navigation arrow: a filled triangle pointing right or left from its tip, and
    a bar where the first or last entry is meant."""

    def inked(x, y):
        cx, cy = x + 0.5, y + 0.5
        along = tip - cx if right else cx - tip
        if 0 <= along <= 6 and abs(cy - 8) <= along:
            return BLACK
        if bar is not None and abs(cx - bar) <= 1.0 and 2 <= cy <= 14:
            return BLACK
        return None

    return inked


def warning(x, y):
    # 32 x 32: a yellow triangle with a black edge and "!".
    cx, cy = x + 0.5, y + 0.5
    if not (3 <= cy <= 29):
        return None
    half = (cy - 3) * 14.0 / 26.0
    inside = abs(cx - 16) <= half
    if not inside:
        return None
    if abs(cx - 16) >= half - 1.6 or cy >= 27.4:
        return BLACK
    if abs(cx - 16) <= 1.3 and (11 <= cy <= 21 or 23.5 <= cy <= 26):
        return BLACK
    return YELLOW


def bitmaps():
    yield 329, "doppelpfeil", picture(12, 9, MAGENTA, double_chevron)
    # The pages' status cells answer 1 for valid: image 0 the cross, image 1 the check.
    yield 342, "status", strip([picture(16, 16, WHITE, cross_mark), picture(16, 16, WHITE, check_mark)])
    # The economy grid's "Basis" cell answers 1 for the base variant: image 0 empty, image 1 the check.
    yield 343, "basis", strip([picture(16, 16, WHITE, lambda x, y: None), picture(16, 16, WHITE, check_mark)])
    yield 345, "quader", picture(32, 32, WHITE, outline(BOX, BLUE))
    yield 346, "halber-quader", picture(32, 32, WHITE, outline(HALF_BOX, BLUE))
    yield 347, "pyramide", picture(32, 32, WHITE, outline(PYRAMID, BLUE))
    yield 348, "zylinder", picture(32, 32, WHITE, cylinder)
    yield 349, "raeume", picture(32, 32, WHITE, outline(ROOMS, BLUE))
    yield 350, "dreiecksprisma", picture(32, 32, WHITE, outline(TRIANGULAR_PRISM, BLUE))
    yield 5035, "grundflaeche", picture(32, 32, WHITE, outline(BASE_AREA, BLUE))
    yield 5030, "warnung", picture(32, 32, WHITE, warning)
    yield 5031, "naechstes", picture(16, 16, WHITE, arrow(11, True))
    yield 5032, "voriges", picture(16, 16, WHITE, arrow(5, False))
    yield 5033, "erstes", picture(16, 16, WHITE, arrow(6, False, 4))
    yield 5034, "letztes", picture(16, 16, WHITE, arrow(10, True, 12))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "bitmaps")
    os.makedirs(out, exist_ok=True)
    for ident, name, rows in bitmaps():
        with open(os.path.join(out, "%d-%s.png" % (ident, name)), "wb") as f:
            f.write(png(len(rows[0]), len(rows), rows))


if __name__ == "__main__":
    main()
