#!/usr/bin/env python3
"""Draws data/Kalm/Support/KalmWorkBenchBtns.png: the workbench strip of the module's
tree, one 16x16 button per entry (project, variant, installation, report), plain coloured
house and bar shapes so that no outside artwork is needed."""
import struct
import sys
import zlib

W, H, N = 16, 16, 4
COLOURS = [(0x2e, 0x7d, 0x32), (0x1e, 0x88, 0xe5), (0xef, 0x6c, 0x00), (0x6a, 0x1b, 0x9a)]


def pixel(button, x, y):
    r, g, b = COLOURS[button]
    roof = y < 7 and abs(x - 7.5) <= y + 0.5
    body = 7 <= y <= 14 and 3 <= x <= 12
    door = 10 <= y <= 14 and 7 <= x <= 8
    if door:
        return (255, 255, 255, 255)
    if roof or body:
        return (r, g, b, 255)
    return (0, 0, 0, 0)


def png(width, height, rows):
    def chunk(kind, data):
        c = kind + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(v for px in row for v in px) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


rows = [[pixel(x // W, x % W, y) for x in range(W * N)] for y in range(H)]
with open(sys.argv[1] if len(sys.argv) > 1 else "KalmWorkBenchBtns.png", "wb") as f:
    f.write(png(W * N, H, rows))
