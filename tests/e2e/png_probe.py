#!/usr/bin/env python3
"""Reads the game's screenshots (8-bit RGBA PNG, as `screenshot` writes) for
the end-to-end checks that look at pixels.

  png_probe.py size A.png                 -> WxH
  png_probe.py pixel A.png X Y            -> R G B (X, Y from the top left)
  png_probe.py diff A.png B.png [LEVEL]   -> count x0 y0 x1 y1 of the pixels that
                                             differ by more than LEVEL (default 40)
  png_probe.py ink A.png X0 Y0 X1 Y1      -> how many pixels of the box stand out
                                             from the box's commonest colour
"""
import struct
import sys
import zlib
from collections import Counter


def read(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit(f"{path}: not a PNG")
    pos, idat, width, height = 8, b"", 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour != 6:
                raise SystemExit(f"{path}: expected 8-bit RGBA")
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * 4
    rows, prev, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b = prev[i]
            c = prev[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, rows


def px(rows, x, y):
    r = rows[y]
    return r[4 * x], r[4 * x + 1], r[4 * x + 2]


def main(argv):
    cmd = argv[1]
    if cmd == "size":
        w, h, _ = read(argv[2])
        print(f"{w}x{h}")
    elif cmd == "pixel":
        _, _, rows = read(argv[2])
        print(*px(rows, int(argv[3]), int(argv[4])))
    elif cmd == "diff":
        level = int(argv[4]) if len(argv) > 4 else 40
        w, h, a = read(argv[2])
        w2, h2, b = read(argv[3])
        if (w, h) != (w2, h2):
            raise SystemExit("sizes differ")
        n, x0, y0, x1, y1 = 0, w, h, -1, -1
        for y in range(h):
            for x in range(w):
                if max(abs(p - q) for p, q in zip(px(a, x, y), px(b, x, y))) > level:
                    n += 1
                    x0, y0, x1, y1 = min(x0, x), min(y0, y), max(x1, x), max(y1, y)
        print(n, x0, y0, x1, y1)
    elif cmd == "ink":
        _, _, rows = read(argv[2])
        x0, y0, x1, y1 = map(int, argv[3:7])
        box = [px(rows, x, y) for y in range(y0, y1) for x in range(x0, x1)]
        common = Counter(box).most_common(1)[0][0]
        print(sum(1 for p in box if max(abs(u - v) for u, v in zip(p, common)) > 60))
    else:
        raise SystemExit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
