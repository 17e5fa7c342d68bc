#!/usr/bin/env python3
"""Checks the committed assets against their manifests.

- assets/art/manifest.json: every picture file exists and is an SVG that
  parses and stays within what the game's SVG loader draws; the plant
  catalogue has 50 plants with five stages each, the item list 18 items, six
  per rarity in order; every name the manifest refers to is a picture.
- assets/sounds/manifest.json: every effect name and background name has a
  clip, every clip exists and is Ogg Vorbis (or a readable WAV).
- assets/fonts/: the font files and their licence.

usage: check_assets.py ASSETS_DIR
"""

import json
import os
import sys
import wave
import xml.etree.ElementTree as ET

AUDIO_NAMES = {
    "PlantPlant": 0, "UpgradePlant": 1, "UpgradeItem": 1, "UpgradeBooster": 1, "UprootPlant": 2,
    "HangItem": 3, "TakedownItem": 4, "UseBooster": 5, "SpinWheel": 6, "CatchButterfly": 7,
    "ClickAnyButton": 8, "OpenChest": 8, "TapPlant": 9,
}
BACKGROUND_SOUNDS = ["Piano", "Bird", "Stream", "Rain"]
UNSUPPORTED = {"use", "clipPath", "mask", "filter", "text", "image", "pattern", "symbol", "foreignObject"}

errors = []


def fail(msg):
    errors.append(msg)


def check_svg(path):
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError as e:
        fail("%s: not well-formed XML: %s" % (path, e))
        return
    if root.tag.split("}")[-1] != "svg":
        fail("%s: root element is not <svg>" % path)
        return
    for attr in ("width", "height", "viewBox"):
        if not root.get(attr):
            fail("%s: <svg> has no %s" % (path, attr))
    ids = set()
    for el in root.iter():
        tag = el.tag.split("}")[-1]
        if tag in UNSUPPORTED:
            fail("%s: uses <%s>, which the game's SVG loader does not draw" % (path, tag))
        if tag in ("linearGradient", "radialGradient"):
            if el.get("gradientUnits") != "userSpaceOnUse":
                fail("%s: gradient %s must use gradientUnits=userSpaceOnUse" % (path, el.get("id")))
            ids.add(el.get("id"))
    for el in root.iter():
        for key in ("fill", "stroke"):
            v = el.get(key) or ""
            if v.startswith("url(#") and v[5:-1] not in ids:
                fail("%s: %s refers to missing %s" % (path, key, v))


def check_art(assets):
    art = os.path.join(assets, "art")
    with open(os.path.join(art, "manifest.json"), encoding="utf-8") as f:
        manifest = json.load(f)
    images = manifest.get("images", {})
    if not images:
        fail("art manifest lists no images")
    files = set()
    for name, entry in images.items():
        path = os.path.join(art, entry.get("file", ""))
        files.add(os.path.normpath(path))
        if not os.path.isfile(path):
            fail("picture %s: missing file %s" % (name, entry.get("file")))
            continue
        if not (isinstance(entry.get("width"), int) and isinstance(entry.get("height"), int)):
            fail("picture %s: width and height must be integers" % name)
        check_svg(path)
    # no stray SVG without a manifest entry
    for dirpath, _, names in os.walk(art):
        for n in names:
            if n.endswith(".svg") and os.path.normpath(os.path.join(dirpath, n)) not in files:
                fail("%s is not in the art manifest" % os.path.join(dirpath, n))

    def need(name, what):
        if name not in images:
            fail("%s refers to unknown picture %s" % (what, name))

    with open(os.path.join(art, "plants.json"), encoding="utf-8") as f:
        plants = json.load(f)["plants"]
    if [p["id"] for p in plants] != list(range(50)):
        fail("plants.json must list ids 0..49 in order")
    seen = set()
    for p in plants:
        if not p.get("name"):
            fail("plant %s has no name" % p.get("id"))
        if p.get("name") in seen:
            fail("plant name %s is used twice" % p.get("name"))
        seen.add(p.get("name"))
        if len(p.get("stages", [])) != 5:
            fail("plant %s must have five stages" % p["id"])
        for s, rel in enumerate(p.get("stages", [])):
            if not os.path.isfile(os.path.join(art, rel)):
                fail("plant %s stage %d: missing %s" % (p["id"], s, rel))
            need("plant/%d/%d" % (p["id"], s), "plant %d" % p["id"])
    items = manifest.get("items", [])
    if [i["id"] for i in items] != list(range(18)):
        fail("the manifest must list items 0..17 in order")
    rarities = ["Normal"] * 6 + ["Epic"] * 6 + ["Legendary"] * 6
    for i, want in zip(items, rarities):
        if i.get("rarity") != want:
            fail("item %s should be %s" % (i["id"], want))
        need(i.get("picture"), "item %s" % i["id"])
        need(i.get("background"), "item %s" % i["id"])
    sprites = manifest.get("richTextSprites", [])
    if len(sprites) != 9:
        fail("richTextSprites must name the nine inline pictures 0..8")
    for s in sprites:
        need(s, "richTextSprites")
    for b in manifest.get("boosters", []):
        need(b, "boosters")
    for name in ("butterfly/gold", "butterfly/ruby", "icon/gold", "icon/ruby", "icon/exp", "wheel/disc",
                 "wheel/pointer", "garden/row", "garden/topcloud", "bg/sky", "fx/sunburst", "fx/tapring",
                 "ui/panel", "ui/button", "chest/0", "chest/1", "chest/2"):
        need(name, "the game")
    return len(images)


def check_sounds(assets):
    snd = os.path.join(assets, "sounds")
    with open(os.path.join(snd, "manifest.json"), encoding="utf-8") as f:
        m = json.load(f)
    clips = m.get("effectClips", [])
    if len(clips) != 10:
        fail("effectClips must hold ten clips, one per effect value")
    for name, value in AUDIO_NAMES.items():
        rel = m.get("effects", {}).get(name)
        if rel is None:
            fail("no effect clip for %s" % name)
        elif value < len(clips) and clips[value] != rel:
            fail("%s plays %s but effect value %d is %s" % (name, rel, value, clips[value]))
    bg = m.get("backgroundClips", [])
    for k, name in enumerate(BACKGROUND_SOUNDS):
        rel = m.get("background", {}).get(name)
        if rel is None:
            fail("no background loop for %s" % name)
        elif k >= len(bg) or bg[k] != rel:
            fail("backgroundClips[%d] must be the %s loop" % (k, name))
    for rel in set(clips) | set(bg):
        path = os.path.join(snd, rel)
        if rel.endswith(".ogg"):
            try:
                with open(path, "rb") as f:
                    head = f.read(64)
            except OSError as e:
                fail("%s: %s" % (rel, e))
                continue
            if not head.startswith(b"OggS") or b"\x01vorbis" not in head:
                fail("%s: not an Ogg Vorbis file" % rel)
            continue
        try:
            with wave.open(path, "rb") as w:
                if w.getnchannels() != 1 or w.getsampwidth() != 2 or w.getnframes() == 0:
                    fail("%s: want non-empty 16-bit mono" % rel)
        except (OSError, wave.Error, EOFError) as e:
            fail("%s: %s" % (rel, e))
    return len(set(clips) | set(bg))


def check_fonts(assets):
    fonts = os.path.join(assets, "fonts")
    ttf = [n for n in os.listdir(fonts) if n.endswith(".ttf")] if os.path.isdir(fonts) else []
    if not ttf:
        fail("assets/fonts holds no font")
    lic = os.path.join(fonts, "OFL.txt")
    if not os.path.isfile(lic) or "SIL OPEN FONT LICENSE" not in open(lic, encoding="utf-8").read():
        fail("assets/fonts/OFL.txt is missing or is not the OFL")
    for n in ttf:
        with open(os.path.join(fonts, n), "rb") as f:
            if f.read(4) not in (b"\x00\x01\x00\x00", b"OTTO", b"true"):
                fail("%s is not a TrueType/OpenType font" % n)
    return len(ttf)


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    assets = argv[1]
    counts = {}
    for label, fn in (("pictures", check_art), ("sound clips", check_sounds), ("fonts", check_fonts)):
        try:
            counts[label] = fn(assets)
        except (OSError, ValueError, KeyError, TypeError) as e:
            fail("%s: %s" % (label, e))
    if not os.path.isfile(os.path.join(assets, "LICENSES.md")):
        fail("assets/LICENSES.md is missing")
    for e in errors:
        print("check-assets: " + e, file=sys.stderr)
    if errors:
        print("check-assets: %d problem(s)" % len(errors), file=sys.stderr)
        return 1
    print("check-assets: ok (%s)" % ", ".join("%s %s" % (v, k) for k, v in counts.items()))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
