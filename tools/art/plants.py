"""The fifty plant kinds and their five growth stages.

Every stage is a 128x128 picture standing on the same soil mound, so a plant
keeps its footing in the garden slot while it grows:
  0  a sprout breaking the soil, with a marker stake showing what will grow
  1  a seedling, still with its marker stake
  2  a young plant: leaves and a bud, or a first small shoot of the plant
  3  flowering: the plant at about two thirds of its size, bushes in blossom
  4  full grown: the showcase picture used by the shop and the new-plant card
"""

import math
import random

from svgkit import (drop_fill, fmt, green_tint, hue_shift, hue_tint, main_color,
                    svg_doc)

SIZE = 128
GROUND = 101  # where the mound's top hides a plant's base

# kind: whole (the emoji is the plant), stem (a flower with its stem), head
# (a flower head that we put on drawn stems), fruit (a leafy bush bearing the
# emoji), root (leaves above, the crop pushing out of the soil), tree.
PLANTS = [
    # humble sprouts and herbs
    ("Sprout", "seedling", "whole", {"cluster": True, "no_soil": True}),
    ("Herb", "herb", "whole", {"cluster": True}),
    ("Shamrock", "shamrock", "whole", {"cluster": True}),
    ("Four-Leaf Clover", "four-leaf-clover", "whole", {"cluster": True}),
    ("Lettuce", "leafy-green", "whole", {}),
    ("Broccoli", "broccoli", "whole", {}),
    ("Carrot", "carrot", "root", {"leaf_hue": 0.27}),
    ("Potato", "potato", "root", {"leaf_hue": 0.33}),
    ("Onion", "onion", "root", {"leaf_hue": 0.30}),
    ("Garlic", "garlic", "root", {"leaf_hue": 0.24}),
    # vegetables
    ("Tomato", "tomato", "fruit", {"leaf_hue": 0.31}),
    ("Pea", "pea-pod", "fruit", {"leaf_hue": 0.25}),
    ("Chili Pepper", "hot-pepper", "fruit", {"leaf_hue": 0.36}),
    ("Bell Pepper", "bell-pepper", "fruit", {"leaf_hue": 0.28}),
    ("Eggplant", "eggplant", "fruit", {"leaf_hue": 0.34}),
    ("Corn", "ear-of-corn", "whole", {"cluster": True}),
    ("Rice", "sheaf-of-rice", "whole", {"cluster": True}),
    ("Cucumber", "cucumber", "fruit", {"leaf_hue": 0.22}),
    # flowers
    ("Tulip", "tulip", "stem", {}),
    ("Rose", "rose", "stem", {}),
    ("Daisy", "blossom", "head", {"bud": "#f1eef7"}),
    ("Sunflower", "sunflower", "stem", {}),
    ("Hibiscus", "hibiscus", "head", {"bud": "#f92f60"}),
    ("Hyacinth", "hyacinth", "stem", {}),
    ("Cherry Blossom", "cherry-blossom", "head", {}),
    ("Lotus", "lotus", "whole", {}),
    # fruit
    ("Strawberry", "strawberry", "fruit", {"leaf_hue": 0.30, "low": True}),
    ("Cherry", "cherries", "fruit", {"leaf_hue": 0.33}),
    ("Blueberry", "blueberries", "fruit", {"leaf_hue": 0.38}),
    ("Grape", "grapes", "fruit", {"leaf_hue": 0.26}),
    ("Lemon", "lemon", "fruit", {"leaf_hue": 0.32}),
    ("Tangerine", "tangerine", "fruit", {"leaf_hue": 0.35}),
    ("Kiwi", "kiwi-fruit", "fruit", {"leaf_hue": 0.24}),
    ("Pear", "pear", "fruit", {"leaf_hue": 0.29}),
    ("Peach", "peach", "fruit", {"leaf_hue": 0.37}),
    ("Mango", "mango", "fruit", {"leaf_hue": 0.31}),
    ("Watermelon", "watermelon", "fruit", {"leaf_hue": 0.27, "low": True}),
    ("Pineapple", "pineapple", "whole", {}),
    ("Banana", "banana", "fruit", {"leaf_hue": 0.23}),
    ("Avocado", "avocado", "fruit", {"leaf_hue": 0.40}),
    # rare and spectacular
    ("Blooming Cactus", "cactus", "whole", {"crown": "hibiscus", "sparkle": True}),
    ("Toadstool", "mushroom", "whole", {"cluster": True, "sparkle": True}),
    ("Palm Tree", "palm-tree", "tree", {"sparkle": True}),
    ("Sakura Tree", "deciduous-tree", "tree",
     {"tint": "sakura", "fruit": "cherry-blossom", "sparkle": True}),
    ("Golden Apple Tree", "deciduous-tree", "tree",
     {"fruit": "red-apple", "fruit_tint": "gold", "sparkle": True}),
    ("Blue Rose", "rose", "stem", {"tint": "blue", "sparkle": True}),
    ("Moon Lotus", "lotus", "whole", {"tint": "moon", "crown": "crescent-moon", "sparkle": True}),
    ("Crystal Tulip", "tulip", "stem", {"tint": "crystal", "sparkle": True}),
    ("Fire Lily", "hibiscus", "head", {"tint": "fire", "bud": "#ff6723", "sparkle": True}),
    ("Rainbow Bloom", "blossom", "head", {"tint": "rainbow", "bud": "#c35cff", "rainbow": True, "sparkle": True}),
]

TINTS = {
    "sakura": green_tint(0.93, sat_mul=0.9, light=0.22),
    "gold": hue_tint(0.125, sat=0.95, light=0.05),
    "blue": hue_shift(0.62, sat_mul=1.0),
    "moon": hue_tint(0.70, sat=0.55, light=0.12),
    "crystal": hue_tint(0.53, sat=1.0, light=-0.06),
    "fire": hue_shift(0.14, sat_mul=1.1),
}
RAINBOW_HEADS = [hue_tint(0.80, sat=0.85, light=-0.05), hue_tint(0.98, sat=0.9, light=-0.05),
                 hue_tint(0.56, sat=0.9, light=-0.05), hue_tint(0.12, sat=0.95, light=-0.02)]

SOIL_TOP = "#8a5a3b"
SOIL = "#6d4534"
SOIL_DARK = "#4f3024"

NO_SOIL = drop_fill("#6d4534")  # the seedling emoji brings its own soil; ours replaces it


def mound():
    return (
        '<g>'
        '<path fill="%s" d="M10 121 C14 104 34 95 64 95 C94 95 114 104 118 121 Z"/>'
        '<path fill="%s" d="M18 108 C30 99 46 96 64 96 C82 96 98 99 110 108 C94 103 80 101 64 101 C48 101 34 103 18 108 Z"/>'
        '<ellipse cx="64" cy="121" rx="56" ry="5" fill="%s"/>'
        '<ellipse cx="40" cy="112" rx="3" ry="1.8" fill="%s"/>'
        '<ellipse cx="83" cy="115" rx="2.4" ry="1.5" fill="%s"/>'
        '<ellipse cx="62" cy="117" rx="2" ry="1.2" fill="%s"/>'
        '<ellipse cx="97" cy="109" rx="1.8" ry="1.1" fill="%s"/>'
        '</g>' % (SOIL, SOIL_TOP, SOIL_DARK, SOIL_TOP, SOIL_TOP, SOIL_DARK, SOIL_DARK)
    )


def leaf(x, y, length, angle, color, vein="#ffffff"):
    """A drawn leaf whose stalk end is at (x, y), pointing at angle degrees (0 = right)."""
    L = length
    w = L * 0.32
    return ('<g transform="translate(%s %s) rotate(%s)">'
            '<path fill="%s" d="M0 0 C%s %s %s %s %s 0 C%s %s %s %s 0 0 Z"/>'
            '<path fill="none" stroke="%s" stroke-opacity="0.35" stroke-width="%s" stroke-linecap="round" d="M%s 0 L%s 0"/>'
            '</g>' % (fmt(x), fmt(y), fmt(angle), color,
                      fmt(L * 0.3), fmt(-w), fmt(L * 0.75), fmt(-w), fmt(L),
                      fmt(L * 0.75), fmt(w), fmt(L * 0.3), fmt(w),
                      vein, fmt(max(0.8, L * 0.05)), fmt(L * 0.12), fmt(L * 0.8)))


def leaf_colors(hue):
    import colorsys
    dark = colorsys.hls_to_rgb(hue, 0.30, 0.62)
    mid = colorsys.hls_to_rgb(hue, 0.42, 0.60)
    light = colorsys.hls_to_rgb(hue, 0.55, 0.62)
    from svgkit import hex_color
    return hex_color(dark), hex_color(mid), hex_color(light)


def stem(x0, y0, x1, y1, bend=0.0, color="#44911b", width=4.0):
    mx = (x0 + x1) / 2 + bend
    my = (y0 + y1) / 2
    return ('<path fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" d="M%s %s Q%s %s %s %s"/>'
            % (color, fmt(width), fmt(x0), fmt(y0), fmt(mx), fmt(my), fmt(x1), fmt(y1)))


def bud(x, y, h, color, sepal="#44911b", angle=0.0):
    """A closed flower bud on top of a stem ending at (x, y)."""
    w = h * 0.42
    return ('<g transform="translate(%s %s) rotate(%s)">'
            '<path fill="%s" d="M0 0 C%s %s %s %s 0 %s C%s %s %s %s 0 0 Z"/>'
            '<path fill="#ffffff" fill-opacity="0.25" d="M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z"/>'
            '<path fill="%s" d="M0 2 C%s %s %s %s %s %s C%s %s %s %s 0 %s C%s %s %s %s %s %s C%s %s %s %s 0 2 Z"/>'
            '</g>' % (fmt(x), fmt(y), fmt(angle), color,
                      fmt(-w), fmt(-h * 0.15), fmt(-w * 0.6), fmt(-h * 0.8), fmt(-h),
                      fmt(w * 0.6), fmt(-h * 0.8), fmt(w), fmt(-h * 0.15),
                      # highlight
                      fmt(-w * 0.35), fmt(-h * 0.3), fmt(-w * 0.55), fmt(-h * 0.6), fmt(-w * 0.2), fmt(-h * 0.85),
                      fmt(-w * 0.1), fmt(-h * 0.9), fmt(-w * 0.25), fmt(-h * 0.6), fmt(-w * 0.1), fmt(-h * 0.35),
                      fmt(-w * 0.1), fmt(-h * 0.3),
                      # sepals
                      sepal,
                      fmt(-w * 0.8), fmt(0), fmt(-w * 1.0), fmt(-h * 0.3), fmt(-w * 0.75), fmt(-h * 0.45),
                      fmt(-w * 0.5), fmt(-h * 0.25), fmt(-w * 0.2), fmt(-h * 0.2), fmt(-h * 0.38),
                      fmt(w * 0.2), fmt(-h * 0.2), fmt(w * 0.5), fmt(-h * 0.25), fmt(w * 0.75), fmt(-h * 0.45),
                      fmt(w * 1.0), fmt(-h * 0.3), fmt(w * 0.8), fmt(0)))


def bush(cx, bottom, width, height, hue, seed):
    """A rounded leafy bush built from overlapping leaf clumps."""
    rnd = random.Random(seed)
    dark, mid, light = leaf_colors(hue)
    parts = []
    # back clumps, then front clumps a shade lighter
    for layer, color, n in ((0, dark, 6), (1, mid, 6), (2, light, 4)):
        for k in range(n):
            t = (k + 0.5) / n
            ang = math.pi * (1 - t)
            rx = width * 0.5 * (0.75 - 0.12 * layer)
            ry = height * (0.78 - 0.14 * layer)
            x = cx + math.cos(ang) * rx * 0.7 + rnd.uniform(-3, 3)
            y = bottom - math.sin(ang) * ry * 0.7 - height * 0.12 + rnd.uniform(-3, 3)
            r = width * (0.2 - 0.025 * layer) * rnd.uniform(0.85, 1.1)
            parts.append('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (fmt(x), fmt(y), fmt(r), color))
    # a few leaf tips along the outline give the clumps a leafy edge
    for k in range(7):
        t = (k + 0.5) / 7
        ang = math.pi * (1 - t)
        x = cx + math.cos(ang) * width * 0.42
        y = bottom - math.sin(ang) * height * 0.62 - height * 0.1
        parts.append(leaf(x, y, width * 0.16, -math.degrees(ang) + rnd.uniform(-15, 15), mid))
    # soft highlights
    for k in range(3):
        x = cx + rnd.uniform(-width * 0.25, width * 0.2)
        y = bottom - height * rnd.uniform(0.45, 0.7)
        parts.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#ffffff" fill-opacity="0.12"/>'
                     % (fmt(x), fmt(y), fmt(width * 0.09), fmt(width * 0.05)))
    return "<g>%s</g>" % "".join(parts)


def marker(icons, emoji, cmap, x=96, drop=None):
    """A little wooden stake in the soil with a picture of what was sown."""
    return ('<g>'
            '<rect x="%s" y="70" width="4" height="40" rx="1.5" fill="#b07a4f"/>'
            '<rect x="%s" y="52" width="30" height="28" rx="6" fill="#f3e2c4" stroke="#b07a4f" stroke-width="2.5"/>'
            '%s'
            '</g>' % (fmt(x - 2), fmt(x - 15), icons.place(emoji, x, 66, height=20, color_map=cmap, drop=drop, anchor="center")))


def sprout(icons, cx, bottom, height, angle=0.0, flip=False):
    return icons.place("seedling", cx, bottom, height=height, drop=NO_SOIL, rotate=angle, flip=flip)


def sparkles(icons, points):
    return "".join(icons.place("sparkles", x, y, height=h, anchor="center") for x, y, h in points)


class PlantArt:
    def __init__(self, icons, pid, name, emoji, kind, opts):
        self.icons = icons
        self.id = pid
        self.name = name
        self.emoji = emoji
        self.kind = kind
        self.opts = opts
        t = opts.get("tint")
        self.cmap = TINTS.get(t) if t and t != "rainbow" else None
        self.leaf_hue = opts.get("leaf_hue", 0.30)
        self.color = opts.get("bud") or main_color(icons.body(emoji, self.cmap))
        self.drop = NO_SOIL if opts.get("no_soil") else None
        self.rnd_seed = 1000 + pid

    def show(self, cx, bottom, h, cmap=None, **kw):
        kw.setdefault("width", h * 1.25)
        return self.icons.place(self.emoji, cx, bottom, height=h, color_map=cmap or self.cmap,
                                drop=self.drop, **kw)

    def stage(self, s):
        parts = []
        I = self.icons
        if s == 0:
            parts.append(marker(I, self.emoji, self.cmap, drop=self.drop))
            parts.append(sprout(I, 58, GROUND + 1, 26))
        elif s == 1:
            parts.append(marker(I, self.emoji, self.cmap, drop=self.drop))
            parts.append(sprout(I, 56, GROUND + 2, 50))
        else:
            if s == 2 and self.kind in ("fruit", "root"):
                parts.append(marker(I, self.emoji, self.cmap, x=104))
            parts.append(getattr(self, "stage_" + self.kind)(s))
            if s == 4 and self.opts.get("sparkle"):
                parts.append(sparkles(I, [(18, 22, 22), (110, 40, 16)]))
        parts.append(mound())
        return svg_doc(SIZE, SIZE, "".join(parts))

    # -- kinds --------------------------------------------------------------
    def young_leaves(self, cx, h):
        dark, mid, light = leaf_colors(self.leaf_hue)
        return (stem(cx, GROUND + 2, cx, GROUND - h * 0.6, 0, dark, 3.5)
                + leaf(cx, GROUND - h * 0.25, h * 0.55, -160, mid)
                + leaf(cx, GROUND - h * 0.4, h * 0.55, -20, light)
                + leaf(cx, GROUND - h * 0.1, h * 0.45, -35, mid))

    def stage_whole(self, s):
        I = self.icons
        out = []
        if s == 2:
            out.append(self.young_leaves(64, 56))
            out.append(self.show(64, GROUND - 16, 40))
            return "".join(out)
        if s == 3:
            out.append(self.show(64, GROUND + 4, 74, width=90))
            return "".join(out)
        if self.opts.get("cluster"):
            out.append(self.show(32, GROUND + 6, 62, width=48, rotate=-10))
            out.append(self.show(96, GROUND + 6, 62, width=48, rotate=10, flip=True))
            out.append(self.show(64, GROUND + 6, 94, width=72))
        else:
            out.append(self.show(64, GROUND + 6, 100, width=112))
        crown = self.opts.get("crown")
        if crown == "hibiscus":
            out.append(I.place("hibiscus", 70, 30, height=34, anchor="center"))
        elif crown:
            out.append(I.place(crown, 96, 26, height=30, anchor="center"))
        return "".join(out)

    def stage_stem(self, s):
        dark, mid, light = leaf_colors(0.28)
        if s == 2:
            return (stem(64, GROUND + 3, 64, 44, 4, "#44911b", 4.5)
                    + leaf(64, 88, 30, -150, mid) + leaf(65, 76, 26, -30, light)
                    + bud(64, 46, 30, self.color))
        if s == 3:
            return self.show(64, GROUND + 5, 80)
        return (self.show(34, GROUND + 8, 74, width=42, rotate=-16)
                + self.show(94, GROUND + 8, 74, width=42, rotate=16)
                + self.show(64, GROUND + 8, 100, width=62))

    def heads(self):
        if self.opts.get("tint") == "rainbow":
            return RAINBOW_HEADS
        return [self.cmap] * 4

    def stage_head(self, s):
        dark, mid, light = leaf_colors(0.30)
        I = self.icons
        hc = self.heads()
        if s == 2:
            return (stem(64, GROUND + 3, 62, 46, 5, "#44911b", 4.5)
                    + leaf(63, 90, 28, -155, mid) + leaf(64, 78, 26, -25, light)
                    + bud(62, 48, 30, self.color))
        if s == 3:
            return (stem(64, GROUND + 3, 60, 40, 6, "#44911b", 4.5)
                    + leaf(63, 90, 30, -155, mid) + leaf(64, 76, 28, -25, light)
                    + bud(78, 64, 18, self.color, angle=30) + stem(63, 78, 78, 64, 2, "#44911b", 3)
                    + self.show(60, 42, 46, cmap=hc[0], anchor="center"))
        out = []
        if self.opts.get("rainbow"):
            out.append(I.place("rainbow", 70, 78, height=74, opacity=0.8))
        out.append(stem(64, GROUND + 3, 30, 52, -8, "#44911b", 4))
        out.append(stem(64, GROUND + 3, 98, 50, 8, "#44911b", 4))
        out.append(stem(64, GROUND + 3, 64, 30, 3, "#44911b", 5))
        out.append(leaf(62, 92, 30, -160, mid))
        out.append(leaf(66, 88, 30, -20, light))
        out.append(leaf(64, 72, 22, -140, dark))
        out.append(self.show(30, 50, 40, cmap=hc[1], anchor="center", rotate=-12))
        out.append(self.show(98, 48, 40, cmap=hc[2], anchor="center", rotate=12))
        out.append(self.show(64, 30, 52, cmap=hc[0], anchor="center"))
        return "".join(out)

    def stage_fruit(self, s):
        I = self.icons
        low = self.opts.get("low")
        if s == 2:
            return bush(64, GROUND + 4, 62, 44 if not low else 34, self.leaf_hue, self.rnd_seed)
        if s == 3:
            h = 70 if not low else 52
            return (bush(64, GROUND + 4, 92, h, self.leaf_hue, self.rnd_seed)
                    + I.place("blossom", 44, GROUND + 4 - h * 0.72, height=15, anchor="center")
                    + I.place("blossom", 88, GROUND + 4 - h * 0.5, height=13, anchor="center")
                    + I.place("blossom", 62, GROUND + 4 - h * 0.95, height=12, anchor="center")
                    + self.show(76, GROUND + 4 - h * 0.2, 30, anchor="bottom"))
        h = 86 if not low else 62
        base = GROUND + 4
        out = [bush(64, base, 116, h, self.leaf_hue, self.rnd_seed)]
        if low:
            out.append(self.show(36, base + 2, 40, rotate=-8))
            out.append(self.show(92, base + 2, 40, rotate=8))
            out.append(self.show(64, base - 18, 44))
        else:
            out.append(self.show(36, base - 34, 38, rotate=-8))
            out.append(self.show(92, base - 30, 38, rotate=8))
            out.append(self.show(64, base - 52, 42))
        return "".join(out)

    def stage_root(self, s):
        dark, mid, light = leaf_colors(self.leaf_hue)

        def tops(cx, h, spread):
            return "".join(leaf(cx, GROUND + 1, h * (1 - abs(a) / 200.0), -90 + a, c)
                           for a, c in ((-spread, dark), (spread, dark), (-spread / 3, mid), (spread / 3, light), (0, mid)))

        if s == 2:
            return tops(64, 44, 40)
        if s == 3:
            return tops(64, 60, 45) + self.show(64, GROUND + 20, 38)
        return tops(60, 74, 50) + self.show(64, GROUND + 12, 66)

    def stage_tree(self, s):
        I = self.icons
        if s == 2:
            return (sprout(I, 64, GROUND + 2, 40)
                    + '<rect x="61.5" y="62" width="5" height="40" rx="2" fill="#8c5b3e"/>'
                    + self.show(64, 68, 30, anchor="bottom"))
        out = []
        fruit = self.opts.get("fruit")
        ftint = TINTS.get(self.opts.get("fruit_tint")) if self.opts.get("fruit_tint") else None
        if s == 3:
            out.append(self.show(64, GROUND + 6, 78, width=96))
            if fruit:
                for x, y, h in ((50, 52, 14), (78, 46, 14)):
                    out.append(I.place(fruit, x, y, height=h, color_map=ftint, anchor="center"))
            return "".join(out)
        out.append(self.show(64, GROUND + 6, 100, width=118))
        if fruit:
            for x, y, h in ((38, 42, 18), (64, 24, 18), (90, 38, 18), (50, 62, 17), (80, 60, 17)):
                out.append(I.place(fruit, x, y, height=h, color_map=ftint, anchor="center"))
        return "".join(out)


def build(icons):
    """Returns [(id, name, [svg text for stages 0..4])]."""
    assert len(PLANTS) == 50, len(PLANTS)
    out = []
    for pid, (name, emoji, kind, opts) in enumerate(PLANTS):
        art = PlantArt(icons, pid, name, emoji, kind, opts)
        out.append((pid, name, [art.stage(s) for s in range(5)]))
    return out
