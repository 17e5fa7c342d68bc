#!/usr/bin/env python3
"""Compares two PNG screenshots pixel by pixel (standard library only).

    tools/png-diff.py BEFORE.png AFTER.png

Prints whether they are identical; otherwise how many pixels differ, the largest difference in
any channel, and the bounding box of the differing pixels. Exit code 0 when identical, 1 when
not, 2 on an unreadable file. Reads 8-bit RGB and RGBA PNGs without interlacing, which is what
the game's screenshots are.
"""
import struct
import sys
import zlib


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise ValueError(f"{path}: only 8-bit RGB/RGBA without interlacing is read")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b = prev[x]
            c = prev[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, channels, rows


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    try:
        w1, h1, c1, a = read_png(sys.argv[1])
        w2, h2, c2, b = read_png(sys.argv[2])
    except (OSError, ValueError, zlib.error) as e:
        print(e, file=sys.stderr)
        return 2
    if (w1, h1) != (w2, h2):
        print(f"different sizes: {w1}x{h1} and {w2}x{h2}")
        return 1
    n, worst, box = 0, 0, None
    for y in range(h1):
        if a[y] == b[y] and c1 == c2:
            continue
        for x in range(w1):
            p = a[y][x * c1:x * c1 + 3]
            q = b[y][x * c2:x * c2 + 3]
            if p != q:
                n += 1
                worst = max(worst, max(abs(i - j) for i, j in zip(p, q)))
                box = (x, y, x, y) if box is None else (min(box[0], x), min(box[1], y), max(box[2], x), max(box[3], y))
    if n == 0:
        print("identical")
        return 0
    print(f"{n} of {w1 * h1} pixels differ, by at most {worst} in a channel, within x {box[0]}..{box[2]}, y {box[1]}..{box[3]}")
    return 1


if __name__ == "__main__":
    sys.exit(main())
