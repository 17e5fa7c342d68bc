#!/usr/bin/env python3
"""Builds the browser page's icons from the game's own art: the Sprout's grown picture
(assets/art/plants/00_4.svg) on the sky colour of the page.

usage: make_icons.py ART_DIR OUT_DIR    (needs rsvg-convert, Debian's librsvg2-bin)

Writes icon-192.png and icon-512.png (a rounded tile, the plant filling most of it),
icon-maskable-512.png (a full-bleed tile with the plant inside the central circle that every
launcher's mask keeps), apple-touch-icon.png (180 px, full-bleed: the system rounds it) and
favicon.ico (16 and 32 px pictures, PNG inside).
"""

import os
import re
import struct
import subprocess
import sys
import tempfile

SKY = "#9fd8f5"
SKY_DEEP = "#6fc0ea"
PLANT = "plants/00_4.svg"


def inner_svg(path):
    """The plant's drawing and its view box, to nest inside a tile."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    m = re.search(r"<svg\b[^>]*>(.*)</svg>\s*$", text, re.S)
    box = re.search(r'viewBox="([^"]+)"', text)
    if not m or not box:
        raise SystemExit(f"make_icons: {path} is not an SVG picture")
    return m.group(1), box.group(1)


def tile(size, plant, box, share, rounded):
    """A square tile: the sky with a soft gradient, the plant centred at `share` of the side
    (its picture stands low in its box, on the soil mound: lifted by 7 % of its side)."""
    s = size
    side = s * share
    x = (s - side) / 2
    y = (s - side) / 2 - side * 0.07
    radius = s * 0.22 if rounded else 0
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{s}" height="{s}" viewBox="0 0 {s} {s}">'
        f'<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="{s}" gradientUnits="userSpaceOnUse">'
        f'<stop offset="0" stop-color="{SKY}"/><stop offset="1" stop-color="{SKY_DEEP}"/></linearGradient></defs>'
        f'<rect width="{s}" height="{s}" rx="{radius:g}" fill="url(#sky)"/>'
        f'<svg x="{x:g}" y="{y:g}" width="{side:g}" height="{side:g}" viewBox="{box}">{plant}</svg>'
        "</svg>"
    )


def render(svg, size, out, tmp):
    src = os.path.join(tmp, "icon.svg")
    with open(src, "w", encoding="utf-8") as f:
        f.write(svg)
    subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), src, "-o", out], check=True)


def write_ico(pngs, out):
    """An .ico holding PNG pictures (every current browser reads PNG inside ICO)."""
    entries = []
    for size, path in pngs:
        with open(path, "rb") as f:
            entries.append((size, f.read()))
    offset = 6 + 16 * len(entries)
    head = struct.pack("<HHH", 0, 1, len(entries))
    dirs = b""
    body = b""
    for size, data in entries:
        dirs += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(data), offset + len(body))
        body += data
    with open(out, "wb") as f:
        f.write(head + dirs + body)


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    art, out = sys.argv[1], sys.argv[2]
    plant, box = inner_svg(os.path.join(art, PLANT))
    os.makedirs(out, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        for size in (192, 512):
            render(tile(size, plant, box, 0.78, True), size, os.path.join(out, f"icon-{size}.png"), tmp)
        # The maskable tile keeps its picture inside the central 80 % circle.
        render(tile(512, plant, box, 0.56, False), 512, os.path.join(out, "icon-maskable-512.png"), tmp)
        render(tile(180, plant, box, 0.72, False), 180, os.path.join(out, "apple-touch-icon.png"), tmp)
        small = []
        for size in (16, 32):
            path = os.path.join(tmp, f"fav-{size}.png")
            render(tile(size, plant, box, 0.9, True), size, path, tmp)
            small.append((size, path))
        write_ico(small, os.path.join(out, "favicon.ico"))


if __name__ == "__main__":
    main()
