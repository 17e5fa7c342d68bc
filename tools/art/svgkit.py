"""Small helpers for composing game pictures out of Fluent Emoji Flat icons.

The game rasterises SVG with SDL2_image (nanosvg), which understands paths,
basic shapes, groups with transforms, solid fills, opacity and linear/radial
gradients, but not <use>, clip paths, masks, filters or text. Everything this
module emits stays inside that subset: <use> references are inlined, path data
is re-serialised with explicit separators, and tints are applied by rewriting
fill colours rather than with filters.
"""

import colorsys
import json
import re
import xml.etree.ElementTree as ET

SVG_NS = "http://www.w3.org/2000/svg"
XLINK_NS = "http://www.w3.org/1999/xlink"

_NUMBER = re.compile(r"[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?")
_ARGS = {"M": 2, "L": 2, "H": 1, "V": 1, "C": 6, "S": 4, "Q": 4, "T": 2, "A": 7, "Z": 0}


def tokenize_path(d):
    """Splits path data into (command, [numbers as strings]) pairs.

    Handles the compact forms optimisers write: "1.5.5" (two numbers),
    "1-1" (two numbers) and packed arc flags ("a1 1 0 011-1").
    """
    out = []
    i = 0
    n = len(d)
    cmd = None
    args = []

    def flush():
        if cmd is not None:
            out.append((cmd, args))

    while i < n:
        c = d[i]
        if c in " \t\r\n,":
            i += 1
            continue
        if c.isalpha():
            if c.upper() not in _ARGS:
                raise ValueError("unknown path command %r" % c)
            flush()
            cmd = c
            args = []
            i += 1
            continue
        if cmd is None:
            raise ValueError("path data starts with a number")
        per = _ARGS[cmd.upper()]
        if cmd.upper() == "A" and per and len(args) % 7 in (3, 4) and c in "01":
            args.append(c)
            i += 1
            continue
        m = _NUMBER.match(d, i)
        if not m:
            raise ValueError("bad path data near %r" % d[i:i + 20])
        args.append(m.group(0))
        i = m.end()
    flush()
    return out


def _fmt(v):
    s = ("%.3f" % v).rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def normalize_path(d):
    """Re-emits path data with a space between every number."""
    parts = []
    for cmd, args in tokenize_path(d):
        parts.append(cmd + " ".join(args))
    return " ".join(parts)


def path_points(d):
    """Absolute end and control points of a path (a superset of its outline's bounds)."""
    pts = []
    x = y = sx = sy = 0.0
    for cmd, args in tokenize_path(d):
        up = cmd.upper()
        rel = cmd != up
        vals = [float(a) for a in args]
        per = _ARGS[up]
        if per == 0:
            x, y = sx, sy
            continue
        groups = [vals[k:k + per] for k in range(0, len(vals), per)]
        for gi, g in enumerate(groups):
            if up == "H":
                x = x + g[0] if rel else g[0]
                pts.append((x, y))
                continue
            if up == "V":
                y = y + g[0] if rel else g[0]
                pts.append((x, y))
                continue
            if up == "A":
                rx, ry = abs(g[0]), abs(g[1])
                ex, ey = (x + g[5], y + g[6]) if rel else (g[5], g[6])
                # arc bulge: cover both ends padded by the radii, clamped to the chord box
                for px, py in ((x, y), (ex, ey)):
                    pts.append((px, py))
                mx, my = (x + ex) / 2, (y + ey) / 2
                r = max(rx, ry)
                half = ((ex - x) ** 2 + (ey - y) ** 2) ** 0.5 / 2
                if r > 0:
                    rest = max(0.0, r * r - half * half) ** 0.5
                    pad = r + rest if g[3] else r - rest
                    pad = min(max(pad, 0.0), 2 * r)
                    pts.append((mx - pad, my - pad))
                    pts.append((mx + pad, my + pad))
                x, y = ex, ey
                continue
            coords = [(g[k], g[k + 1]) for k in range(0, len(g), 2)]
            if rel:
                coords = [(x + cx, y + cy) for cx, cy in coords]
            pts.extend(coords)
            x, y = coords[-1]
            if up == "M" and gi == 0:
                sx, sy = x, y
    return pts


# ---------------------------------------------------------------- colours

def parse_color(s):
    s = s.strip()
    if not s.startswith("#"):
        return None
    h = s[1:]
    if len(h) == 3:
        h = "".join(c * 2 for c in h)
    if len(h) != 6:
        return None
    return tuple(int(h[k:k + 2], 16) / 255.0 for k in (0, 2, 4))


def hex_color(rgb):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(c * 255)))) for c in rgb)


def is_green(rgb):
    h, l, s = colorsys.rgb_to_hls(*rgb)
    return s > 0.2 and 0.17 < h < 0.47 and 0.12 < l < 0.85


def hue_tint(hue, sat=None, light=0.0, keep_green=True, keep_dark=True, sat_mul=1.0):
    """A colour map that moves every (non-leaf) colour to one hue.

    hue in 0..1; sat replaces saturation when given; light is added to
    lightness. Leaf greens and near-black outlines stay as they are so a
    tinted flower keeps its stem.
    """
    def f(rgb):
        h, l, s = colorsys.rgb_to_hls(*rgb)
        if keep_green and is_green(rgb):
            return rgb
        if keep_dark and l < 0.16:
            return rgb
        ns = sat if sat is not None else s
        ns = max(0.0, min(1.0, ns * sat_mul))
        nl = max(0.0, min(1.0, l + light))
        return colorsys.hls_to_rgb(hue, nl, ns)
    return f


def hue_shift(delta, keep_green=True, sat_mul=1.0, light=0.0):
    def f(rgb):
        h, l, s = colorsys.rgb_to_hls(*rgb)
        if keep_green and is_green(rgb):
            return rgb
        return colorsys.hls_to_rgb((h + delta) % 1.0, max(0, min(1, l + light)), max(0, min(1, s * sat_mul)))
    return f


def green_tint(hue, sat_mul=1.0, light=0.0):
    """Moves only the leaf greens to another hue (autumn, frost, gold leaves)."""
    def f(rgb):
        if not is_green(rgb):
            return rgb
        h, l, s = colorsys.rgb_to_hls(*rgb)
        return colorsys.hls_to_rgb(hue, max(0, min(1, l + light)), max(0, min(1, s * sat_mul)))
    return f


def main_color(body_xml, skip_green=True):
    """The most used non-green fill of an icon (by number of shapes)."""
    counts = {}
    for m in re.finditer(r'fill="(#[0-9a-fA-F]{3,6})"', body_xml):
        rgb = parse_color(m.group(1))
        if rgb is None or (skip_green and is_green(rgb)):
            continue
        h, l, s = colorsys.rgb_to_hls(*rgb)
        if l < 0.15 or s < 0.25:
            continue
        counts[m.group(1)] = counts.get(m.group(1), 0) + 1
    if not counts:
        return "#f8a0c0"
    return max(counts.items(), key=lambda kv: kv[1])[0]


# ---------------------------------------------------------------- icons

class IconSet:
    """The iconify JSON of the emoji set, with per-icon cleanup and placement."""

    def __init__(self, path):
        with open(path, encoding="utf-8") as f:
            self.data = json.load(f)
        self.size = self.data.get("width", 32)
        self._cache = {}
        self.used = set()

    def names(self):
        return set(self.data["icons"]) | set(self.data.get("aliases", {}))

    def _element(self, name):
        if name in self._cache:
            return self._cache[name]
        icons = self.data["icons"]
        if name not in icons:
            raise KeyError("emoji %r is not in the icon set" % name)
        body = icons[name]["body"]
        root = ET.fromstring('<svg xmlns="%s" xmlns:xlink="%s">%s</svg>' % (SVG_NS, XLINK_NS, body))
        defs = {}
        for d in root.iter("{%s}defs" % SVG_NS):
            for child in d:
                if child.get("id"):
                    defs[child.get("id")] = child
        clean = _clean(root, defs)
        self._cache[name] = clean
        return clean

    def body(self, name, color_map=None, drop=None):
        """Cleaned inner SVG of an icon (32x32 units) as text."""
        self.used.add(name)
        el = self._element(name)
        return "".join(_serialize(c, color_map, drop) for c in el)

    def bbox(self, name, drop=None):
        el = self._element(name)
        pts = []
        for node in (n for top in el for n in top.iter()):
            tag = node.tag.split("}")[-1]
            if drop and drop(node):
                continue
            if tag == "path" and node.get("d"):
                pts.extend(path_points(node.get("d")))
            elif tag in ("circle", "ellipse"):
                cx, cy = float(node.get("cx", 0)), float(node.get("cy", 0))
                rx = float(node.get("r", node.get("rx", 0)))
                ry = float(node.get("r", node.get("ry", 0)))
                pts += [(cx - rx, cy - ry), (cx + rx, cy + ry)]
            elif tag == "rect":
                x, y = float(node.get("x", 0)), float(node.get("y", 0))
                pts += [(x, y), (x + float(node.get("width")), y + float(node.get("height")))]
        if not pts:
            return (0, 0, self.size, self.size)
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]
        return (max(0.0, min(xs)), max(0.0, min(ys)), min(self.size, max(xs)), min(self.size, max(ys)))

    def place(self, name, cx, bottom, height=None, width=None, color_map=None, drop=None,
              rotate=0.0, flip=False, opacity=None, anchor="bottom"):
        """An icon scaled to the given height (or width) with its bottom centre at (cx, bottom).

        anchor "center" puts the icon's centre at (cx, bottom) instead.
        """
        x0, y0, x1, y1 = self.bbox(name, drop)
        w, h = x1 - x0, y1 - y0
        if height is not None and width is not None:
            k = min(height / h, width / w)
        elif height is not None:
            k = height / h
        elif width is not None:
            k = width / w
        else:
            k = 1.0
        mx = (x0 + x1) / 2
        ay = y1 if anchor == "bottom" else (y0 + y1) / 2
        t = "translate(%s %s)" % (_fmt(cx), _fmt(bottom))
        if rotate:
            t += " rotate(%s)" % _fmt(rotate)
        t += " scale(%s %s)" % (_fmt(-k if flip else k), _fmt(k))
        t += " translate(%s %s)" % (_fmt(-mx), _fmt(-ay))
        op = ' opacity="%s"' % _fmt(opacity) if opacity is not None else ""
        return '<g transform="%s"%s>%s</g>' % (t, op, self.body(name, color_map, drop))


def _clean(root, defs):
    """Copies the icon tree without <defs>, with every <use> replaced by its target."""
    out = ET.Element("g")
    for child in root:
        tag = child.tag.split("}")[-1]
        if tag == "defs":
            continue
        out.append(_clean_node(child, defs))
    return list(out)


def _clean_node(node, defs):
    tag = node.tag.split("}")[-1]
    if tag == "use":
        ref = node.get("href") or node.get("{%s}href" % XLINK_NS)
        target = defs.get(ref.lstrip("#")) if ref else None
        if target is None:
            raise ValueError("unresolved <use> %r" % ref)
        copy = _clean_node(target, defs)
        copy.attrib.pop("id", None)
        for k, v in node.attrib.items():
            k = k.split("}")[-1]
            if k not in ("href", "x", "y", "width", "height"):
                copy.set(k, v)
        return copy
    if tag in ("clipPath", "mask", "filter", "linearGradient", "radialGradient", "text", "image"):
        raise ValueError("icon uses <%s>, which the game's SVG loader does not draw" % tag)
    el = ET.Element(tag)
    for k, v in node.attrib.items():
        k = k.split("}")[-1]
        if k == "id":
            continue
        el.set(k, v)
    for c in node:
        el.append(_clean_node(c, defs))
    return el


def _serialize(node, color_map=None, drop=None):
    tag = node.tag.split("}")[-1]
    if drop and drop(node):
        return ""
    attrs = []
    for k, v in node.attrib.items():
        if k == "d":
            v = normalize_path(v)
        elif k in ("fill", "stroke") and color_map is not None:
            rgb = parse_color(v)
            if rgb is not None:
                v = hex_color(color_map(rgb))
        attrs.append('%s="%s"' % (k, v))
    inner = "".join(_serialize(c, color_map, drop) for c in node)
    a = (" " + " ".join(attrs)) if attrs else ""
    if inner:
        return "<%s%s>%s</%s>" % (tag, a, inner, tag)
    return "<%s%s/>" % (tag, a)


def drop_fill(*colors):
    """A drop predicate removing the shapes filled with any of the given colours."""
    wanted = {c.lower() for c in colors}
    return lambda node: (node.get("fill") or "").lower() in wanted


def svg_doc(width, height, content, defs=""):
    d = "<defs>%s</defs>" % defs if defs else ""
    return ('<svg xmlns="%s" width="%s" height="%s" viewBox="0 0 %s %s">%s%s</svg>\n'
            % (SVG_NS, _fmt(width), _fmt(height), _fmt(width), _fmt(height), d, content))


fmt = _fmt
