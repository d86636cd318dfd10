#!/usr/bin/env python3
"""Draws the small pictures of data/Kalm/Support that the reports show: the met and not-met
marks of the proofs (NachweisErbracht.bmp, a green tick; NachweisNichtErbracht.bmp, a red
cross), the sub-component tick of the envelope table (okHaken.bmp) and the sketches of the
volume bodies Vk1.bmp to Vk6.bmp (box, half box, pyramid, cylinder, prism over a triangle,
room volume). Plain shapes drawn here, so that no outside artwork is needed.

  make_support_pictures.py DIR          writes the pictures into DIR
  make_support_pictures.py --check DIR  exits 1 when a picture in DIR differs from a new one

Everything is integer and float arithmetic of the standard library, so the bytes are the
same on every run."""
import math
import struct
import sys

SS = 4  # samples per pixel and axis

WHITE = (255, 255, 255)
INK = (0x1f, 0x3a, 0x5f)
FACE = (0xd6, 0xe4, 0xf2)
TOP = (0xea, 0xf1, 0xf8)
SIDE = (0xb4, 0xcb, 0xe3)
GREEN = (0x1b, 0x8a, 0x2e)
RED = (0xd0, 0x1e, 0x1e)


class Sketch:
    """A picture drawn on a grid of SS x SS samples per pixel, averaged when written."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.samples = [[WHITE] * (w * SS) for _ in range(h * SS)]

    def _each(self, box, inside, colour):
        x0, y0, x1, y1 = box
        for sy in range(max(0, int(y0 * SS) - 1), min(self.h * SS, int(y1 * SS) + 2)):
            py = (sy + 0.5) / SS
            row = self.samples[sy]
            for sx in range(max(0, int(x0 * SS) - 1), min(self.w * SS, int(x1 * SS) + 2)):
                if inside((sx + 0.5) / SS, py):
                    row[sx] = colour

    def polygon(self, pts, colour):
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]

        def inside(x, y):
            hit = False
            j = len(pts) - 1
            for i in range(len(pts)):
                xi, yi = pts[i]
                xj, yj = pts[j]
                if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                    hit = not hit
                j = i
            return hit

        self._each((min(xs), min(ys), max(xs), max(ys)), inside, colour)

    def line(self, a, b, width, colour):
        (ax, ay), (bx, by) = a, b
        dx, dy = bx - ax, by - ay
        length2 = dx * dx + dy * dy
        r = width / 2

        def inside(x, y):
            t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
            cx, cy = ax + t * dx - x, ay + t * dy - y
            return cx * cx + cy * cy <= r * r

        self._each((min(ax, bx) - r, min(ay, by) - r, max(ax, bx) + r, max(ay, by) + r), inside, colour)

    def path(self, pts, width, colour, closed=False):
        for i in range(len(pts) - 1):
            self.line(pts[i], pts[i + 1], width, colour)
        if closed:
            self.line(pts[-1], pts[0], width, colour)

    def dashed(self, a, b, width, colour, dash=3.0):
        length = math.hypot(b[0] - a[0], b[1] - a[1])
        n = max(1, int(length / dash))
        for i in range(0, n, 2):
            t0, t1 = i / n, min(1.0, (i + 1) / n)
            self.line((a[0] + (b[0] - a[0]) * t0, a[1] + (b[1] - a[1]) * t0),
                      (a[0] + (b[0] - a[0]) * t1, a[1] + (b[1] - a[1]) * t1), width, colour)

    def pixels(self):
        out = []
        n = SS * SS
        for y in range(self.h):
            row = []
            for x in range(self.w):
                r = g = b = 0
                for sy in range(y * SS, y * SS + SS):
                    for c in self.samples[sy][x * SS:x * SS + SS]:
                        r += c[0]
                        g += c[1]
                        b += c[2]
                row.append(((r + n // 2) // n, (g + n // 2) // n, (b + n // 2) // n))
            out.append(row)
        return out


def bmp(sketch):
    """A Windows bitmap of 24 bits, bottom-up, rows padded to four bytes, 96 dpi."""
    rows = sketch.pixels()
    stride = (sketch.w * 3 + 3) & ~3
    data = b"".join(bytes(v for px in row for v in (px[2], px[1], px[0])).ljust(stride, b"\0") for row in reversed(rows))
    ppm = 3780  # 96 dpi
    info = struct.pack("<IiiHHIIiiII", 40, sketch.w, sketch.h, 1, 24, 0, len(data), ppm, ppm, 0, 0)
    head = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(data), 0, 0, 14 + len(info))
    return head + info + data


def tick(size, colour, width):
    s = Sketch(size, size)
    k = size / 32
    s.path([(6 * k, 17 * k), (13 * k, 24 * k), (26 * k, 8 * k)], width * k, colour)
    return s


def cross(size, colour, width):
    s = Sketch(size, size)
    k = size / 32
    s.line((8 * k, 8 * k), (24 * k, 24 * k), width * k, colour)
    s.line((24 * k, 8 * k), (8 * k, 24 * k), width * k, colour)
    return s


W, H, LW = 96, 72, 1.6  # the volume sketches and their line width


def box():
    s = Sketch(W, H)
    f = [(14, 28), (62, 28), (62, 62), (14, 62)]
    back = [(p[0] + 20, p[1] - 16) for p in f]
    s.polygon([f[0], f[1], back[1], back[0]], TOP)
    s.polygon([f[1], back[1], back[2], f[2]], SIDE)
    s.polygon(f, FACE)
    s.path(f, LW, INK, closed=True)
    s.path([f[0], back[0], back[1], f[1]], LW, INK)
    s.path([back[1], back[2], f[2]], LW, INK)
    s.dashed(back[3], back[0], 1.0, INK)
    s.dashed(back[3], back[2], 1.0, INK)
    s.dashed(back[3], f[3], 1.0, INK)
    return s


def half_box():
    # A box cut along the diagonal of its side faces: a wedge rising to the back.
    s = Sketch(W, H)
    fb = [(14, 62), (62, 62)]
    top = [(82, 14), (34, 14)]
    back = [(82, 46), (34, 46)]
    s.polygon([fb[0], fb[1], top[0], top[1]], FACE)
    s.polygon([fb[1], back[0], top[0]], SIDE)
    s.path([fb[0], fb[1], top[0], top[1]], LW, INK, closed=True)
    s.path([fb[1], back[0], top[0]], LW, INK)
    s.dashed(fb[0], back[1], 1.0, INK)
    s.dashed(back[1], back[0], 1.0, INK)
    s.dashed(back[1], top[1], 1.0, INK)
    return s


def pyramid():
    s = Sketch(W, H)
    base = [(12, 60), (60, 60), (80, 46), (32, 46)]
    apex = (46, 8)
    s.polygon([base[0], base[1], apex], FACE)
    s.polygon([base[1], base[2], apex], SIDE)
    s.path([base[0], base[1], base[2]], LW, INK)
    s.path([base[0], apex, base[1]], LW, INK)
    s.line(base[2], apex, LW, INK)
    s.dashed(base[2], base[3], 1.0, INK)
    s.dashed(base[3], base[0], 1.0, INK)
    s.dashed(base[3], apex, 1.0, INK)
    return s


def ellipse(cx, cy, rx, ry, a0, a1, n=48):
    return [(cx + rx * math.cos(a0 + (a1 - a0) * i / n), cy + ry * math.sin(a0 + (a1 - a0) * i / n)) for i in range(n + 1)]


def cylinder():
    s = Sketch(W, H)
    cx, rx, ry, y0, y1 = 48, 26, 8, 16, 58
    body = ellipse(cx, y1, rx, ry, 0, math.pi) + ellipse(cx, y0, rx, ry, math.pi, 0)
    s.polygon(body, FACE)
    s.polygon(ellipse(cx, y0, rx, ry, 0, 2 * math.pi), TOP)
    s.path(ellipse(cx, y0, rx, ry, 0, 2 * math.pi), LW, INK)
    s.path(ellipse(cx, y1, rx, ry, 0, math.pi), LW, INK)
    back = ellipse(cx, y1, rx, ry, math.pi, 2 * math.pi, 16)
    for i in range(0, 16, 2):
        s.line(back[i], back[i + 1], 1.0, INK)
    s.line((cx - rx, y0), (cx - rx, y1), LW, INK)
    s.line((cx + rx, y0), (cx + rx, y1), LW, INK)
    return s


def prism():
    # A prism standing on a triangle, seen from the front and a little from above.
    s = Sketch(W, H)
    top = [(18, 20), (58, 24), (74, 10)]
    bottom = [(x, y + 38) for x, y in top]
    s.polygon([top[0], top[1], bottom[1], bottom[0]], FACE)
    s.polygon([top[1], top[2], bottom[2], bottom[1]], SIDE)
    s.polygon(top, TOP)
    s.path(top, LW, INK, closed=True)
    s.path([bottom[0], bottom[1], bottom[2]], LW, INK)
    for i in range(3):
        s.line(top[i], bottom[i], LW, INK)
    s.dashed(bottom[2], bottom[0], 1.0, INK)
    return s


def room():
    # A room given by its volume: floor, two walls with a door and a window, and the room's
    # height marked by an arrow.
    s = Sketch(W, H)
    floor = [(10, 60), (60, 60), (82, 44), (32, 44)]
    s.polygon(floor, TOP)
    s.polygon([(32, 44), (82, 44), (82, 10), (32, 10)], FACE)
    s.polygon([(10, 60), (32, 44), (32, 10), (10, 26)], SIDE)
    s.path(floor, LW, INK, closed=True)
    s.path([(32, 44), (32, 10), (82, 10), (82, 44)], LW, INK)
    s.path([(10, 60), (10, 26), (32, 10)], LW, INK)
    s.path([(44, 44), (44, 24), (54, 24), (54, 44)], 1.2, INK)   # door
    s.path([(64, 20), (76, 20), (76, 30), (64, 30)], 1.2, INK, closed=True)  # window
    s.line((88, 12), (88, 42), 1.0, INK)
    s.path([(85, 16), (88, 11), (91, 16)], 1.0, INK)
    s.path([(85, 38), (88, 43), (91, 38)], 1.0, INK)
    return s


def pictures():
    return {
        "NachweisErbracht.bmp": tick(32, GREEN, 4.0),
        "NachweisNichtErbracht.bmp": cross(32, RED, 4.0),
        "okHaken.bmp": tick(16, GREEN, 4.5),
        "Vk1.bmp": box(),
        "Vk2.bmp": half_box(),
        "Vk3.bmp": pyramid(),
        "Vk4.bmp": cylinder(),
        "Vk5.bmp": prism(),
        "Vk6.bmp": room(),
    }


def main(argv):
    check = len(argv) == 3 and argv[1] == "--check"
    if not check and len(argv) != 2:
        print(__doc__.strip().splitlines()[-3], file=sys.stderr)
        return 2
    folder = argv[-1]
    differ = []
    for name, sketch in pictures().items():
        path = folder.rstrip("/") + "/" + name
        data = bmp(sketch)
        if check:
            try:
                with open(path, "rb") as f:
                    same = f.read() == data
            except OSError:
                same = False
            if not same:
                differ.append(path)
        else:
            with open(path, "wb") as f:
                f.write(data)
    for path in differ:
        print("differs from a new drawing: " + path, file=sys.stderr)
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
