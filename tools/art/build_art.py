#!/usr/bin/env python3
"""Builds every picture of Verdant into assets/art/ from the Fluent Emoji Flat
icon set (iconify JSON) plus our own drawings, and writes the manifests.

usage: build_art.py ICONS_JSON OUT_DIR
"""

import colorsys
import json
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import drawings as D  # noqa: E402
import plants  # noqa: E402
from svgkit import IconSet, fmt, hex_color, hue_tint, svg_doc  # noqa: E402

# Six garden ornaments per rarity, Normal first; ids are list positions.
ITEMS = [
    ("Lantern", "red-paper-lantern", 0),
    ("Bell", "bell", 0),
    ("Honey Pot", "honey-pot", 0),
    ("Candle", "candle", 0),
    ("Hourglass", "hourglass-done", 0),
    ("Compass", "compass", 0),
    ("Amphora", "amphora", 1),
    ("Fountain", "fountain", 1),
    ("Old Key", "old-key", 1),
    ("Mirror", "mirror", 1),
    ("Evil Eye", "nazar-amulet", 1),
    ("Oil Lamp", "diya-lamp", 1),
    ("Crystal Ball", "crystal-ball", 2),
    ("Magic Wand", "magic-wand", 2),
    ("Diamond", "gem-stone", 2),
    ("Crown", "crown", 2),
    ("Trophy", "trophy", 2),
    ("Ringed Planet", "ringed-planet", 2),
]
RARITY_NAMES = ["Normal", "Epic", "Legendary"]


def gold_wings(rgb):
    h, l, s = colorsys.rgb_to_hls(*rgb)
    if s > 0.6 and 0.0 <= h < 0.12:           # orange wings -> gold
        return colorsys.hls_to_rgb(0.12 + (h - 0.06) * 0.3, min(0.95, l + 0.04), 0.98)
    if 0.7 < h < 0.85:                          # purple veins -> warm brown
        return colorsys.hls_to_rgb(0.08, l * 1.05, 0.55)
    return rgb


def green_wings(rgb):
    h, l, s = colorsys.rgb_to_hls(*rgb)
    if s > 0.6 and h < 0.065:                   # inner wing -> ruby red
        return colorsys.hls_to_rgb(0.97, l - 0.05, 0.85)
    if s > 0.6 and h < 0.12:                    # outer wing -> emerald
        return colorsys.hls_to_rgb(0.40, l - 0.08, 0.75)
    if 0.7 < h < 0.85:                          # veins -> deep teal
        return colorsys.hls_to_rgb(0.47, l * 0.9, 0.6)
    return rgb


RUBY = D.RUBY


class Builder:
    def __init__(self, icons, out):
        self.I = icons
        self.out = out
        self.images = {}

    def write(self, name, rel, svg, slice_=None, w=None, h=None):
        path = os.path.join(self.out, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(svg)
        if w is None:
            import re
            m = re.search(r'width="([\d.]+)" height="([\d.]+)"', svg)
            w, h = float(m.group(1)), float(m.group(2))
        entry = {"file": rel, "width": int(w), "height": int(h)}
        if slice_:
            entry["slice"] = slice_
        if name in self.images:
            raise ValueError("duplicate picture name " + name)
        self.images[name] = entry

    def icon(self, name, rel, emoji, size=128, fill=0.9, color_map=None, extra=""):
        c = size / 2
        body = self.I.place(emoji, c, c, height=size * fill, width=size * fill, color_map=color_map,
                            anchor="center") + extra
        self.write(name, rel, svg_doc(size, size, body))

    def badge(self, emoji, size=128, color_map=None):
        """A small picture in the lower right corner on a white disc."""
        return ('<circle cx="%s" cy="%s" r="%s" fill="#ffffff" fill-opacity="0.9"/>'
                % (fmt(size * 0.76), fmt(size * 0.76), fmt(size * 0.22))
                + self.I.place(emoji, size * 0.76, size * 0.76, height=size * 0.34, width=size * 0.34,
                               color_map=color_map, anchor="center"))

    @staticmethod
    def scaled(content, k, dx=0, dy=0):
        return '<g transform="translate(%s %s) scale(%s)">%s</g>' % (fmt(dx), fmt(dy), fmt(k), content)

    # ------------------------------------------------------------------
    def build_plants(self):
        records = []
        for pid, name, stages in plants.build(self.I):
            files = []
            for s, svg in enumerate(stages):
                rel = "plants/%02d_%d.svg" % (pid, s)
                self.write("plant/%d/%d" % (pid, s), rel, svg)
                files.append(rel)
            records.append({"id": pid, "name": name, "stages": files})
        return records

    def build_items(self):
        records = []
        for iid, (name, emoji, rarity) in enumerate(ITEMS):
            shadow = '<ellipse cx="64" cy="114" rx="34" ry="6" fill="#000000" fill-opacity="0.15"/>'
            body = shadow + self.I.place(emoji, 64, 62, height=100, width=100, anchor="center")
            if rarity == 2:
                body += self.I.place("sparkles", 108, 20, height=22, anchor="center")
            self.write("item/%d" % iid, "items/%02d.svg" % iid, svg_doc(128, 128, body))
            records.append({"id": iid, "name": name, "rarity": RARITY_NAMES[rarity],
                            "picture": "item/%d" % iid, "background": "item/bg/%d" % rarity})
        for r in range(3):
            self.write("item/bg/%d" % r, "items/bg_%s.svg" % RARITY_NAMES[r].lower(), D.item_frame(r),
                       slice_=[32, 32, 32, 32])
        return records

    def build_currency_and_skills(self):
        I = self.I
        self.icon("icon/gold", "icons/gold.svg", "coin")
        self.icon("icon/ruby", "icons/ruby.svg", "gem-stone", color_map=RUBY)
        self.icon("icon/exp", "icons/exp.svg", "glowing-star")
        self.write("butterfly/gold", "butterflies/gold.svg",
                   svg_doc(128, 128, I.place("butterfly", 64, 64, height=116, width=116,
                                             color_map=gold_wings, anchor="center")))
        self.write("butterfly/ruby", "butterflies/ruby.svg",
                   svg_doc(128, 128, I.place("butterfly", 64, 64, height=116, width=116,
                                             color_map=green_wings, anchor="center")))
        boosters = {}
        for key, _ in D.BOOSTERS:
            boosters[key] = D.booster_content(I, key)
            self.write("booster/" + key, "boosters/%s.svg" % key, svg_doc(128, 128, boosters[key]))

        def main(content):
            return self.scaled(content, 0.8, 4, 2)

        coin = "coin"
        skills = [
            ("exp", I.place("glowing-star", 64, 64, height=112, width=112, anchor="center")),
            ("gold", I.place("coin", 64, 64, height=112, width=112, anchor="center")),
            ("idle_gold", I.place("coin", 56, 56, height=96, width=96, anchor="center") + self.badge("crescent-moon")),
            ("fertilizer_gold", main(boosters["fertilizer"]) + self.badge(coin)),
            ("pesticide_gold", main(boosters["pesticide"]) + self.badge(coin)),
            ("watering_click", main(boosters["watering"]) + self.badge("backhand-index-pointing-up")),
            ("gold_butterfly", I.place("butterfly", 56, 56, height=100, width=100, color_map=gold_wings,
                                       anchor="center") + self.badge(coin)),
            ("ruby_butterfly", I.place("butterfly", 56, 56, height=100, width=100, color_map=green_wings,
                                       anchor="center") + self.badge("gem-stone", color_map=RUBY)),
        ]
        for k, (key, body) in enumerate(skills):
            self.write("skill/%d" % k, "skills/%d_%s.svg" % (k, key), svg_doc(128, 128, body))
        # the picture set behind the inline <sprite=N> tags of rich text
        return ["skill/%d" % k for k in range(8)] + ["icon/ruby"]

    def build_icons(self):
        I = self.I
        simple = [
            ("icon/ticket", "ticket"), ("icon/lock", "locked"), ("icon/ad", "clapper-board"),
            ("icon/hand", "backhand-index-pointing-up"), ("icon/info", "information"),
            ("icon/close", "cross-mark"), ("icon/uproot", "wastebasket"), ("icon/levelup", "up-arrow"),
            ("icon/piano", "musical-keyboard"), ("icon/bird", "bird"), ("icon/stream", "water-wave"),
            ("icon/rain", "cloud-with-rain"), ("icon/leaderboard", "trophy"), ("icon/clock", "alarm-clock"),
            ("icon/gift", "wrapped-gift"), ("icon/rate", "star"), ("icon/policy", "scroll"),
            ("icon/speaker", "speaker-high-volume"), ("icon/music", "musical-note"),
            ("icon/modify", "hammer-and-wrench"), ("icon/plant", "seedling"),
        ]
        for name, emoji in simple:
            self.icon(name, "icons/%s.svg" % name.split("/")[1], emoji)
        tabs = [("shop", "shopping-cart"), ("booster", "high-voltage"), ("inventory", "backpack"),
                ("settings", "gear")]
        for key, emoji in tabs:
            self.icon("tab/" + key, "tabs/%s.svg" % key, emoji)
        self.write("tab/item", "tabs/item.svg", svg_doc(128, 128, self.scaled(D.chest(I, 1), 0.9, 6, 8)))
        wheel = D.wheel_disc(I)
        inner = wheel[wheel.index(">") + 1:wheel.rindex("</svg>")]
        pointer = D.wheel_pointer()
        pin = pointer[pointer.index(">") + 1:pointer.rindex("</svg>")]
        self.write("tab/wheel", "tabs/wheel.svg",
                   svg_doc(128, 128, self.scaled(inner, 112 / 512.0, 8, 12) + self.scaled(pin, 0.22, 53.4, 2)))

    def build_scenery(self):
        I = self.I
        for t in range(3):
            self.write("chest/%d" % t, "chests/%s.svg" % RARITY_NAMES[t].lower(), svg_doc(128, 128, D.chest(I, t)))
        self.write("bg/sky", "scenery/sky.svg", D.sky())
        for k, (w, h) in enumerate(((320, 160), (420, 180), (260, 120))):
            self.write("cloud/%d" % k, "scenery/cloud_%d.svg" % k, D.cloud_picture(11 + k * 7, w, h))
        self.write("garden/row", "scenery/garden_row.svg", D.garden_row())
        self.write("garden/topcloud", "scenery/top_cloud.svg", D.top_cloud())
        self.write("garden/hook", "scenery/item_hook.svg", D.garden_hook())
        self.write("garden/slot", "scenery/slot_marker.svg", D.slot_marker())
        self.write("garden/plotmark", "scenery/plot_marker.svg", D.plot_marker())
        self.write("wheel/disc", "wheel/disc.svg", D.wheel_disc(I))
        self.write("wheel/pointer", "wheel/pointer.svg", D.wheel_pointer())
        self.write("fx/sunburst", "fx/sunburst.svg", D.sunburst())
        self.write("fx/tapring", "fx/tap_ring.svg", D.tap_ring())
        self.write("fx/trail", "fx/trail.svg", D.trail())
        self.write("fx/sparkle", "fx/sparkle.svg", svg_doc(64, 64, I.place("sparkles", 32, 32, height=58, anchor="center")))
        self.write("ui/panel", "ui/panel.svg", D.panel(), slice_=[48, 48, 48, 48])
        self.write("ui/button", "ui/button.svg", D.button(), slice_=[40, 40, 40, 40])
        self.write("ui/button_round", "ui/button_round.svg", D.round_button())
        self.write("ui/slot", "ui/slot.svg", D.slot_frame(), slice_=[32, 32, 32, 32])
        self.write("ui/bar_bg", "ui/bar_bg.svg", D.bar(), slice_=[24, 24, 24, 24])
        self.write("ui/bar_fill", "ui/bar_fill.svg", D.bar(fill=True), slice_=[24, 24, 24, 24])
        self.write("ui/star", "ui/star.svg", D.star_white())
        self.write("ui/star_border", "ui/star_border.svg", D.star_border())


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    icons_json, out = argv[1], argv[2]
    if not os.path.isfile(icons_json):
        print("build_art: icon set not found: %s (run tools/fetch-art.sh)" % icons_json, file=sys.stderr)
        return 1
    icons = IconSet(icons_json)
    # start from a clean tree so renamed pictures leave nothing stale behind
    for sub in ("plants", "items", "icons", "skills", "butterflies", "boosters", "tabs", "chests",
                "scenery", "wheel", "fx", "ui"):
        shutil.rmtree(os.path.join(out, sub), ignore_errors=True)
    b = Builder(icons, out)
    plant_records = b.build_plants()
    item_records = b.build_items()
    sprites = b.build_currency_and_skills()
    b.build_icons()
    b.build_scenery()

    with open(os.path.join(out, "plants.json"), "w", encoding="utf-8") as f:
        json.dump({"plants": plant_records}, f, indent=1)
        f.write("\n")
    manifest = {
        "version": 1,
        "images": dict(sorted(b.images.items())),
        "items": item_records,
        "richTextSprites": sprites,
        "boosters": ["booster/" + k for k, _ in D.BOOSTERS],
        "wheel": {
            "sectors": D.WHEEL_SECTORS,
            "firstSectorAtTop": True,
            "sectorOrder": "clockwise",
            "labelRadius": D.WHEEL_LABEL_RADIUS,
        },
        "gardenRow": {"soilY": D.ROW_SOIL_Y, "slotX": D.ROW_SLOT_X},
        "emojiUsed": sorted(icons.used),
    }
    with open(os.path.join(out, "manifest.json"), "w", encoding="utf-8") as f:
        json.dump(manifest, f, indent=1)
        f.write("\n")
    print("build_art: %d pictures, %d plants, %d items" % (len(b.images), len(plant_records), len(item_records)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
