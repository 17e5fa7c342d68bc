"""Pictures drawn from scratch for Verdant: boosters, chests, clouds, the garden
row, the wheel, effects and interface frames. All coordinates are in the
picture's own pixel space (see the svg_doc sizes)."""

import math
import random

from svgkit import fmt, svg_doc


def _pt(cx, cy, r, deg):
    """Point at deg degrees clockwise from straight up."""
    a = math.radians(deg)
    return cx + r * math.sin(a), cy - r * math.cos(a)


# ---------------------------------------------------------------- boosters

def watering_can(icons):
    body = (
        # handle
        '<path fill="none" stroke="#1f7fc4" stroke-width="9" stroke-linecap="round" '
        'd="M26 60 C18 32 60 22 68 52"/>'
        # spout
        '<path fill="#1f7fc4" d="M66 88 L98 46 L106 52 L76 98 Z"/>'
        '<g transform="translate(102 46) rotate(-37)">'
        '<rect x="-4" y="-13" width="10" height="26" rx="4" fill="#0f5f9c"/>'
        '<rect x="4" y="-11" width="5" height="22" rx="2.5" fill="#8fd0ff"/></g>'
        # body with rim and a highlight
        '<path fill="#3fa9f5" d="M16 58 L74 58 L80 108 C80 113 77 116 72 116 L22 116 C17 116 14 113 14 108 Z"/>'
        '<rect x="12" y="52" width="66" height="11" rx="5.5" fill="#1f7fc4"/>'
        '<path fill="#ffffff" fill-opacity="0.35" d="M24 68 L32 68 L30 106 L22 106 Z"/>'
        '<rect x="14" y="100" width="66" height="6" fill="#1f7fc4" fill-opacity="0.6"/>'
    )
    drops = "".join(icons.place("droplet", x, y, height=h, anchor="center")
                    for x, y, h in ((114, 64, 12), (106, 78, 10), (120, 84, 9)))
    return body + drops


def fertilizer_sack(icons):
    return (
        '<path fill="#c9955b" d="M34 116 C18 116 16 98 20 82 C25 63 38 52 45 46 L83 46 C90 52 103 63 108 82 '
        'C112 98 110 116 94 116 Z"/>'
        '<path fill="#b07a43" d="M94 116 C110 116 112 98 108 82 C104 66 94 56 88 50 C94 64 98 84 92 116 Z"/>'
        '<path fill="#ddb07a" d="M46 44 C42 34 46 24 50 18 L78 18 C82 24 86 34 82 44 Z"/>'
        '<path fill="none" stroke="#8b5a2b" stroke-width="2" d="M54 22 L56 40 M64 20 L64 40 M74 22 L72 40"/>'
        '<rect x="40" y="40" width="48" height="9" rx="4.5" fill="#7a4a22"/>'
        '<circle cx="64" cy="84" r="22" fill="#fff7e6"/>'
        '<circle cx="64" cy="84" r="22" fill="none" stroke="#7a4a22" stroke-width="2.5"/>'
        + icons.place("seedling", 64, 84, height=28, anchor="center")
        + icons.place("sparkles", 104, 30, height=24, anchor="center")
    )


def pesticide_spray():
    return (
        # mist
        '<g fill="#bfefff">'
        '<circle cx="104" cy="22" r="4"/><circle cx="114" cy="30" r="3"/><circle cx="110" cy="14" r="3"/>'
        '<circle cx="120" cy="20" r="2.5"/><circle cx="121" cy="38" r="2"/></g>'
        # trigger head
        '<path fill="#4a4f5c" d="M44 14 L88 14 C94 14 98 18 98 24 L98 28 L58 28 L58 40 L44 40 Z"/>'
        '<rect x="94" y="18" width="8" height="8" rx="2" fill="#2e323b"/>'
        '<path fill="#2e323b" d="M58 28 L66 28 L62 48 L54 48 Z"/>'
        '<rect x="46" y="38" width="20" height="12" rx="3" fill="#4a4f5c"/>'
        # bottle
        '<path fill="#6fd06b" d="M40 56 C40 50 44 48 50 48 L62 48 C68 48 72 50 72 56 L86 74 C88 77 88 80 88 82 '
        'L88 110 C88 114 85 117 81 117 L31 117 C27 117 24 114 24 110 L24 82 C24 80 25 77 27 74 Z"/>'
        '<path fill="#3ea84a" d="M88 82 L88 110 C88 114 85 117 81 117 L72 117 C78 110 80 96 78 78 L72 60 Z"/>'
        '<path fill="#ffffff" fill-opacity="0.35" d="M32 84 L38 84 L38 108 L32 108 Z"/>'
        # label: a beetle under a no-entry sign
        '<rect x="34" y="80" width="44" height="30" rx="6" fill="#ffffff"/>'
        '<g transform="translate(56 95)">'
        '<ellipse cx="0" cy="1" rx="8" ry="9" fill="#f8312f"/>'
        '<path fill="#212121" d="M-8 -2 L8 -2 L8 0 L-8 0 Z"/>'
        '<circle cx="0" cy="-8" r="4" fill="#212121"/>'
        '<circle cx="-4" cy="4" r="1.8" fill="#212121"/><circle cx="4" cy="4" r="1.8" fill="#212121"/>'
        '<circle cx="0" cy="0" r="12.5" fill="none" stroke="#e01e2f" stroke-width="3"/>'
        '<path stroke="#e01e2f" stroke-width="3" stroke-linecap="round" d="M-8.8 -8.8 L8.8 8.8"/>'
        '</g>'
    )


def scarecrow():
    return (
        # pole and crossbar
        '<rect x="60" y="50" width="8" height="74" rx="3" fill="#a0703f"/>'
        '<rect x="14" y="58" width="100" height="8" rx="3" fill="#8b5e34"/>'
        # straw tufts at the sleeves
        '<g stroke="#f3c64b" stroke-width="3" stroke-linecap="round">'
        '<path d="M22 66 L12 74 M24 68 L18 80 M26 68 L26 80"/>'
        '<path d="M106 66 L116 74 M104 68 L110 80 M102 68 L102 80"/></g>'
        # shirt
        '<path fill="#e5533d" d="M40 54 L56 50 L64 56 L72 50 L88 54 L104 62 L100 76 L86 72 L86 104 '
        'L42 104 L42 72 L28 76 L24 62 Z"/>'
        '<path fill="#b83a2a" d="M42 72 L42 104 L50 104 L50 74 Z M78 74 L78 104 L86 104 L86 72 Z"/>'
        '<rect x="58" y="80" width="12" height="12" rx="1" fill="#4f8ad8"/>'
        '<path fill="#f3c64b" d="M44 104 L48 114 L52 104 L56 113 L60 104 L64 114 L68 104 L72 113 L76 104 '
        'L80 114 L84 104 Z"/>'
        # head
        '<circle cx="64" cy="38" r="15" fill="#f1d9a7"/>'
        '<circle cx="58" cy="36" r="2.4" fill="#2b2b2b"/><circle cx="70" cy="36" r="2.4" fill="#2b2b2b"/>'
        '<path fill="none" stroke="#6d4534" stroke-width="2" stroke-linecap="round" '
        'd="M56 43 C60 47 68 47 72 43 M59 43 L58 46 M64 45 L64 48 M69 43 L70 46"/>'
        # straw hat
        '<ellipse cx="64" cy="26" rx="28" ry="6" fill="#e8b040"/>'
        '<path fill="#f3c64b" d="M48 26 C48 14 54 8 64 8 C74 8 80 14 80 26 Z"/>'
        '<rect x="48" y="20" width="32" height="5" fill="#c0392b"/>'
    )


BOOSTERS = [("watering", "Watering"), ("fertilizer", "Fertilizer"),
            ("pesticide", "Pesticide"), ("scarecrow", "Scarecrow")]


def booster_content(icons, key):
    return {"watering": lambda: watering_can(icons),
            "fertilizer": lambda: fertilizer_sack(icons),
            "pesticide": pesticide_spray,
            "scarecrow": scarecrow}[key]()


# ---------------------------------------------------------------- chests

CHEST_STYLES = [
    # (wood, wood dark, band, band dark, gem)
    ("#c27a3e", "#8a5127", "#b9bcc6", "#858895", "#00d26a"),
    ("#3f73d9", "#2a4ea6", "#f9c23c", "#d3883e", "#26c9fc"),
    ("#9b35d4", "#6a1d98", "#ffd24d", "#e39c1c", "#f8312f"),
]


def chest(icons, tier):
    wood, dark, band, band_dark, gem = CHEST_STYLES[tier]
    out = [
        '<ellipse cx="64" cy="116" rx="50" ry="6" fill="#000000" fill-opacity="0.18"/>',
        # body
        '<rect x="16" y="58" width="96" height="56" rx="8" fill="%s"/>' % wood,
        '<rect x="16" y="100" width="96" height="14" rx="6" fill="%s"/>' % dark,
        '<path fill="#000000" fill-opacity="0.12" d="M16 74 L112 74 L112 80 L16 80 Z"/>',
        # lid
        '<path fill="%s" d="M16 60 L16 46 C16 28 34 20 64 20 C94 20 112 28 112 46 L112 60 Z"/>' % wood,
        '<path fill="#ffffff" fill-opacity="0.22" d="M26 40 C30 30 44 26 64 26 C84 26 98 30 102 40 '
        'C92 34 80 32 64 32 C48 32 36 34 26 40 Z"/>',
        '<rect x="14" y="56" width="100" height="8" rx="3" fill="%s"/>' % dark,
        # bands
        '<path fill="%s" d="M30 22.5 L42 20.6 L42 114 L30 114 Z"/>' % band,
        '<path fill="%s" d="M86 20.6 L98 22.5 L98 114 L86 114 Z"/>' % band,
        '<rect x="30" y="56" width="12" height="8" fill="%s"/>' % band_dark,
        '<rect x="86" y="56" width="12" height="8" fill="%s"/>' % band_dark,
        # lock plate with a gem
        '<rect x="52" y="50" width="24" height="30" rx="5" fill="%s"/>' % band,
        '<rect x="52" y="74" width="24" height="6" rx="3" fill="%s"/>' % band_dark,
        '<path fill="%s" d="M64 54 L71 61 L64 70 L57 61 Z"/>' % gem,
        '<path fill="#ffffff" fill-opacity="0.5" d="M64 54 L67 57.5 L64 61 L60.5 60 Z"/>',
    ]
    # rivets
    for x in (36, 92):
        for y in (70, 90, 106):
            out.append('<circle cx="%d" cy="%d" r="2" fill="%s"/>' % (x, y, band_dark))
    if tier >= 1:
        out.append(icons.place("sparkles", 110, 18, height=22, anchor="center"))
    if tier >= 2:
        out.append(icons.place("sparkles", 16, 30, height=18, anchor="center"))
        out.append(icons.place("glowing-star", 64, 10, height=16, anchor="center"))
    return "".join(out)


# ---------------------------------------------------------------- clouds and sky

def cloud_shape(cx, cy, w, h, seed, top="#ffffff", shade="#dcebfa", rim=None):
    """A fluffy cloud: a row of puffs on a flat-ish base, shaded underneath."""
    rnd = random.Random(seed)
    n = max(3, int(w / (h * 0.7)))
    puffs = []
    for k in range(n):
        t = (k + 0.5) / n
        x = cx - w / 2 + t * w
        bump = math.sin(t * math.pi)
        r = h * (0.28 + 0.3 * bump) * rnd.uniform(0.9, 1.1)
        y = cy + h * 0.12 - bump * h * 0.22 + rnd.uniform(-2, 2)
        puffs.append((x, y, r))
    base = ('<rect x="%s" y="%s" width="%s" height="%s" rx="%s"/>'
            % (fmt(cx - w / 2 + h * 0.1), fmt(cy), fmt(w - h * 0.2), fmt(h * 0.42), fmt(h * 0.21)))
    circles = "".join('<circle cx="%s" cy="%s" r="%s"/>' % (fmt(x), fmt(y), fmt(r)) for x, y, r in puffs)
    shade_circles = "".join('<circle cx="%s" cy="%s" r="%s"/>' % (fmt(x), fmt(y + r * 0.18), fmt(r)) for x, y, r in puffs)
    out = ""
    if rim:
        out += '<g fill="%s">%s%s</g>' % (rim, base.replace('/>', ' transform="translate(0 4)"/>'),
                                          "".join('<circle cx="%s" cy="%s" r="%s"/>' % (fmt(x), fmt(y + 4), fmt(r + 3)) for x, y, r in puffs))
    out += '<g fill="%s">%s%s</g>' % (shade, base, shade_circles)
    out += '<g fill="%s">%s</g>' % (top, "".join('<circle cx="%s" cy="%s" r="%s"/>' % (fmt(x), fmt(y), fmt(r * 0.92)) for x, y, r in puffs))
    # highlight
    x, y, r = puffs[len(puffs) // 2]
    out += ('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#ffffff" fill-opacity="0.8"/>'
            % (fmt(x - r * 0.25), fmt(y - r * 0.45), fmt(r * 0.35), fmt(r * 0.18)))
    return out


def sky(width=1080, height=1920):
    # gradients in user space: the game's SVG loader ignores bounding-box units
    defs = ('<linearGradient id="sky" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="%d">'
            '<stop offset="0" stop-color="#4fb3f6"/><stop offset="0.55" stop-color="#9ad6ff"/>'
            '<stop offset="1" stop-color="#e3f5ff"/></linearGradient>'
            '<radialGradient id="glow" gradientUnits="userSpaceOnUse" cx="%s" cy="%s" r="%s">'
            '<stop offset="0" stop-color="#fff8d6" stop-opacity="0.85"/>'
            '<stop offset="1" stop-color="#fff8d6" stop-opacity="0"/></radialGradient>'
            % (height, fmt(width * 0.8), fmt(height * 0.08), fmt(width * 0.6)))
    body = ('<rect width="%d" height="%d" fill="url(#sky)"/><rect width="%d" height="%d" fill="url(#glow)"/>'
            % (width, height, width, height))
    return svg_doc(width, height, body, defs)


def cloud_picture(seed, w, h):
    return svg_doc(w, h, cloud_shape(w / 2, h * 0.55, w * 0.92, h * 0.8, seed))


# the soil strip of a garden row: plants stand on this line, centred on the
# four slot columns; the item places sit in front, on the cloud's lip
ROW_W, ROW_H = 1080, 360
ROW_SOIL_Y = 150
ROW_SLOT_X = [135, 405, 675, 945]


def garden_row():
    out = []
    # back clouds peeking out behind the island
    for k, (x, y, w, h) in enumerate(((150, 200, 300, 150), (930, 200, 300, 150))):
        out.append(cloud_shape(x, y, w, h, 30 + k, shade="#d2e6f7"))
    # earth body of the island, tapering down into the clouds
    out.append('<path fill="#7a4b33" d="M40 140 L1040 140 C1040 200 1000 240 930 262 C800 300 680 312 540 314 '
               'C400 312 280 300 150 262 C80 240 40 200 40 140 Z"/>')
    out.append('<path fill="#5e3826" d="M70 214 C150 252 320 280 540 284 C760 280 930 252 1010 214 C990 246 '
               '930 270 860 286 C760 306 660 316 540 318 C420 316 320 306 220 286 C150 270 90 246 70 214 Z"/>')
    rnd = random.Random(7)
    for _ in range(16):
        x = rnd.uniform(130, 950)
        y = rnd.uniform(186, 250)
        out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#94603f"/>'
                   % (fmt(x), fmt(y), fmt(rnd.uniform(5, 11)), fmt(rnd.uniform(3, 5))))
    # tilled soil strip on top, one darker bed per planting slot
    out.append('<rect x="40" y="96" width="1000" height="64" rx="28" fill="#8d5a3b"/>')
    out.append('<rect x="54" y="106" width="972" height="40" rx="20" fill="#6d4534"/>')
    for x in ROW_SLOT_X:
        out.append('<ellipse cx="%d" cy="%d" rx="104" ry="16" fill="#5a3628"/>' % (x, ROW_SOIL_Y - 22))
        out.append('<ellipse cx="%d" cy="%d" rx="84" ry="6" fill="#8d5a3b" fill-opacity="0.55"/>' % (x, ROW_SOIL_Y - 28))
    # grass lip along the front of the strip
    out.append('<path fill="#5cc23b" d="M40 146 L1040 146 L1040 162 C1000 176 960 168 920 178 C880 168 840 176 800 168 '
               'C760 178 720 168 680 176 C640 168 600 178 560 168 C520 178 480 168 440 176 C400 168 360 178 320 168 '
               'C280 176 240 168 200 178 C160 168 120 176 80 168 C60 174 46 168 40 162 Z"/>')
    out.append('<rect x="40" y="142" width="1000" height="10" rx="5" fill="#86d72f"/>')
    # front clouds wrapping the island's base
    for k, (x, y, w, h) in enumerate(((250, 300, 460, 120), (540, 316, 520, 110), (830, 300, 460, 120))):
        out.append(cloud_shape(x, y, w, h, 40 + k, shade="#d2e6f7"))
    return svg_doc(ROW_W, ROW_H, "".join(out))


def top_cloud():
    out = []
    for k, (x, y, w, h) in enumerate(((180, 200, 400, 220), (540, 180, 520, 260), (900, 200, 400, 220),
                                      (350, 260, 480, 150), (730, 260, 480, 150))):
        out.append(cloud_shape(x, y, w, h, 80 + k, shade="#d8e8f6", rim="#b9d6ef"))
    return svg_doc(ROW_W, ROW_H, "".join(out))


# ---------------------------------------------------------------- effects

def sunburst(size=512, rays=16):
    c = size / 2
    defs = ('<radialGradient id="rays" cx="%s" cy="%s" r="%s" gradientUnits="userSpaceOnUse">'
            '<stop offset="0" stop-color="#fff6b0" stop-opacity="0.95"/>'
            '<stop offset="0.6" stop-color="#ffd84d" stop-opacity="0.45"/>'
            '<stop offset="1" stop-color="#ffd84d" stop-opacity="0"/></radialGradient>'
            % (fmt(c), fmt(c), fmt(c)))
    parts = []
    half = 360.0 / rays / 2 * 0.55
    for k in range(rays):
        a = k * 360.0 / rays
        x0, y0 = _pt(c, c, c, a - half)
        x1, y1 = _pt(c, c, c, a + half)
        parts.append('M%s %s L%s %s L%s %s Z' % (fmt(c), fmt(c), fmt(x0), fmt(y0), fmt(x1), fmt(y1)))
    body = ('<path fill="url(#rays)" d="%s"/><circle cx="%s" cy="%s" r="%s" fill="url(#rays)"/>'
            % (" ".join(parts), fmt(c), fmt(c), fmt(c * 0.35)))
    return svg_doc(size, size, body, defs)


def tap_ring(size=128):
    c = size / 2
    body = ('<circle cx="%s" cy="%s" r="%s" fill="none" stroke="#ffffff" stroke-width="8"/>'
            '<circle cx="%s" cy="%s" r="%s" fill="none" stroke="#ffffff" stroke-opacity="0.45" stroke-width="4"/>'
            '<circle cx="%s" cy="%s" r="%s" fill="#ffffff" fill-opacity="0.15"/>'
            % (fmt(c), fmt(c), fmt(c - 8), fmt(c), fmt(c), fmt(c - 20), fmt(c), fmt(c), fmt(c - 22)))
    return svg_doc(size, size, body)


def trail(w=192, h=48):
    """A white, tintable trail of fading dots, head on the right."""
    parts = []
    for k in range(9):
        t = k / 8.0
        x = 12 + t * (w - 36)
        y = h / 2 + math.sin(t * math.pi * 2) * 6
        parts.append('<circle cx="%s" cy="%s" r="%s" fill="#ffffff" fill-opacity="%s"/>'
                     % (fmt(x), fmt(y), fmt(3 + 7 * t), fmt(0.15 + 0.75 * t)))
    return svg_doc(w, h, "".join(parts))


# ---------------------------------------------------------------- lucky wheel

WHEEL_SIZE = 512
WHEEL_SECTORS = 6
WHEEL_LABEL_RADIUS = 0.22   # distance from the centre, as a fraction of the picture width, where the game writes a sector's prize
SECTOR_COLORS = ["#ff7043", "#ffca28", "#66bb6a", "#29b6f6", "#ab47bc", "#e53950"]


def wheel_disc(icons):
    """Sector k is centred k*60 degrees clockwise from straight up, so turning the
    picture k*60 degrees counter-clockwise brings sector k under the top pointer."""
    c = WHEEL_SIZE / 2
    R = 236
    parts = ['<circle cx="%s" cy="%s" r="%s" fill="#7b3f1d"/>' % (fmt(c), fmt(c + 6), fmt(R + 18)),
             '<circle cx="%s" cy="%s" r="%s" fill="#f6b73c"/>' % (fmt(c), fmt(c), fmt(R + 18)),
             '<circle cx="%s" cy="%s" r="%s" fill="#d9892b"/>' % (fmt(c), fmt(c), fmt(R + 4))]
    step = 360.0 / WHEEL_SECTORS
    for k in range(WHEEL_SECTORS):
        a0, a1 = k * step - step / 2, k * step + step / 2
        x0, y0 = _pt(c, c, R, a0)
        x1, y1 = _pt(c, c, R, a1)
        parts.append('<path fill="%s" d="M%s %s L%s %s A%s %s 0 0 1 %s %s Z"/>'
                     % (SECTOR_COLORS[k], fmt(c), fmt(c), fmt(x0), fmt(y0), fmt(R), fmt(R), fmt(x1), fmt(y1)))
        # lighter inner half for depth
        xi0, yi0 = _pt(c, c, R * 0.62, a0)
        xi1, yi1 = _pt(c, c, R * 0.62, a1)
        parts.append('<path fill="#ffffff" fill-opacity="0.18" d="M%s %s L%s %s A%s %s 0 0 1 %s %s Z"/>'
                     % (fmt(c), fmt(c), fmt(xi0), fmt(yi0), fmt(R * 0.62), fmt(R * 0.62), fmt(xi1), fmt(yi1)))
    for k in range(WHEEL_SECTORS):
        x0, y0 = _pt(c, c, R, k * step - step / 2)
        parts.append('<path stroke="#ffffff" stroke-width="6" stroke-linecap="round" d="M%s %s L%s %s"/>'
                     % (fmt(c), fmt(c), fmt(x0), fmt(y0)))
    # prize pictures near the rim
    for k in range(WHEEL_SECTORS):
        x, y = _pt(c, c, R * 0.8, k * step)
        icon = "coin" if k < WHEEL_SECTORS - 1 else None
        if icon:
            parts.append(icons.place(icon, x, y, height=64, anchor="center", rotate=k * step))
        else:
            parts.append(icons.place("gem-stone", x, y, height=70, anchor="center", rotate=k * step,
                                     color_map=RUBY))
            sx, sy = _pt(c, c, R * 0.8, k * step + 17)
            parts.append(icons.place("sparkles", sx, sy, height=34, anchor="center"))
    # bulbs on the rim
    for k in range(24):
        x, y = _pt(c, c, R + 11, k * 15 + 7.5)
        parts.append('<circle cx="%s" cy="%s" r="5.5" fill="%s"/>' % (fmt(x), fmt(y), "#fff8d6" if k % 2 else "#ffffff"))
    # hub
    parts.append('<circle cx="%s" cy="%s" r="40" fill="#d9892b"/>' % (fmt(c), fmt(c)))
    parts.append('<circle cx="%s" cy="%s" r="32" fill="#f6b73c"/>' % (fmt(c), fmt(c)))
    parts.append('<circle cx="%s" cy="%s" r="12" fill="#fff1c2"/>' % (fmt(c - 8), fmt(c - 8)))
    return svg_doc(WHEEL_SIZE, WHEEL_SIZE, "".join(parts))


def wheel_pointer():
    body = ('<path fill="#7b3f1d" d="M48 122 L16 50 C10 30 26 6 48 6 C70 6 86 30 80 50 Z" transform="translate(0 4)"/>'
            '<path fill="#e53950" d="M48 122 L16 50 C10 30 26 6 48 6 C70 6 86 30 80 50 Z"/>'
            '<path fill="#ffffff" fill-opacity="0.3" d="M26 44 C22 28 32 14 46 12 C36 20 32 32 34 48 Z"/>'
            '<circle cx="48" cy="40" r="12" fill="#fff1c2"/>')
    return svg_doc(96, 128, body)


# ---------------------------------------------------------------- interface frames

def panel(size=192, r=40):
    body = ('<rect x="4" y="10" width="%d" height="%d" rx="%d" fill="#000000" fill-opacity="0.18"/>'
            '<rect x="4" y="4" width="%d" height="%d" rx="%d" fill="#d9a864"/>'
            '<rect x="12" y="12" width="%d" height="%d" rx="%d" fill="#fff6e5"/>'
            % (size - 8, size - 14, r, size - 8, size - 14, r, size - 24, size - 30, r - 8))
    return svg_doc(size, size, body)


def button(w=192, h=96, r=36):
    """White so the game can tint it with the palette colours."""
    body = ('<rect x="2" y="8" width="%d" height="%d" rx="%d" fill="#b3b3b3"/>'
            '<rect x="2" y="2" width="%d" height="%d" rx="%d" fill="#ffffff"/>'
            '<rect x="14" y="10" width="%d" height="%d" rx="%d" fill="#ffffff" fill-opacity="0.6"/>'
            % (w - 4, h - 10, r, w - 4, h - 12, r, w - 28, (h - 12) // 3, (h - 12) // 6))
    return svg_doc(w, h, body)


def round_button(size=128):
    c = size / 2
    body = ('<circle cx="%s" cy="%s" r="%s" fill="#b3b3b3"/><circle cx="%s" cy="%s" r="%s" fill="#ffffff"/>'
            % (fmt(c), fmt(c + 4), fmt(c - 4), fmt(c), fmt(c), fmt(c - 4)))
    return svg_doc(size, size, body)


def slot_frame(size=128, r=24):
    body = ('<rect x="4" y="4" width="%d" height="%d" rx="%d" fill="#ffffff" fill-opacity="0.55"/>'
            '<rect x="4" y="4" width="%d" height="%d" rx="%d" fill="none" stroke="#c79a5d" stroke-width="5"/>'
            % (size - 8, size - 8, r, size - 8, size - 8, r))
    return svg_doc(size, size, body)


def bar(w=256, h=48, fill=False):
    r = h / 2
    if fill:
        body = ('<rect x="0" y="0" width="%d" height="%d" rx="%s" fill="#ffffff"/>'
                '<rect x="%s" y="5" width="%s" height="%s" rx="%s" fill="#ffffff" fill-opacity="0.55"/>'
                % (w, h, fmt(r), fmt(r * 0.6), fmt(w - r * 1.2), fmt(h * 0.28), fmt(h * 0.14)))
        # a darker bottom edge keeps depth after tinting
        body += '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="#000000" fill-opacity="0.12"/>' % (
            fmt(r * 0.5), fmt(h * 0.7), fmt(w - r), fmt(h * 0.2), fmt(h * 0.1))
    else:
        body = ('<rect x="0" y="0" width="%d" height="%d" rx="%s" fill="#3b2a1e" fill-opacity="0.55"/>'
                '<rect x="3" y="3" width="%d" height="%d" rx="%s" fill="#000000" fill-opacity="0.25"/>'
                % (w, h, fmt(r), w - 6, h - 6, fmt(r - 3)))
    return svg_doc(w, h, body)


def star_white(size=64):
    c = size / 2
    pts = []
    for k in range(10):
        r = c - 3 if k % 2 == 0 else (c - 3) * 0.45
        pts.append(_pt(c, c + 2, r, k * 36))
    d = "M" + " L".join("%s %s" % (fmt(x), fmt(y)) for x, y in pts) + " Z"
    body = ('<path fill="#ffffff" stroke="#d0d0d0" stroke-width="2" stroke-linejoin="round" d="%s"/>' % d)
    return svg_doc(size, size, body)


def star_border(size=64):
    """The empty star of an item's level row: a bright outline over a faint fill, tinted by the
    level band like the filled star."""
    c = size / 2
    pts = []
    for k in range(10):
        r = c - 4 if k % 2 == 0 else (c - 4) * 0.45
        pts.append(_pt(c, c + 2, r, k * 36))
    d = "M" + " L".join("%s %s" % (fmt(x), fmt(y)) for x, y in pts) + " Z"
    body = ('<path fill="#ffffff" fill-opacity="0.22" stroke="#ffffff" stroke-width="4" stroke-linejoin="round" d="%s"/>' % d)
    return svg_doc(size, size, body)


def item_frame(rarity, size=128):
    colors = [("#03b41f", "#027a15", "#c9f7cf"), ("#2b53b4", "#1b3778", "#cfdcff"), ("#8f0db4", "#5e0877", "#f1cfff")]
    main, dark, light = colors[rarity]
    defs = ('<radialGradient id="bg" gradientUnits="userSpaceOnUse" cx="%s" cy="%s" r="%s">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></radialGradient>'
            % (fmt(size * 0.5), fmt(size * 0.4), fmt(size * 0.7), light, main))
    body = ('<rect x="4" y="6" width="%d" height="%d" rx="22" fill="%s"/>'
            '<rect x="4" y="4" width="%d" height="%d" rx="22" fill="url(#bg)"/>'
            '<rect x="4" y="4" width="%d" height="%d" rx="22" fill="none" stroke="%s" stroke-width="6"/>'
            '<rect x="12" y="12" width="%d" height="%d" rx="15" fill="none" stroke="#ffffff" stroke-opacity="0.6" stroke-width="2.5"/>'
            % (size - 8, size - 8, dark, size - 8, size - 10, size - 8, size - 10, dark, size - 24, size - 26))
    if rarity >= 1:
        for x, y in ((16, 16), (size - 16, 16)):
            body += '<circle cx="%d" cy="%d" r="3.5" fill="#ffffff" fill-opacity="0.85"/>' % (x, y)
    if rarity >= 2:
        for x, y in ((16, size - 18), (size - 16, size - 18)):
            body += '<circle cx="%d" cy="%d" r="3.5" fill="#ffffff" fill-opacity="0.85"/>' % (x, y)
    return svg_doc(size, size, body, defs)


def garden_hook(w=96, h=160):
    """The iron shepherd's hook an item hangs from in the garden."""
    body = ('<ellipse cx="30" cy="154" rx="18" ry="5" fill="#000000" fill-opacity="0.2"/>'
            '<path fill="none" stroke="#3c3f4a" stroke-width="7" stroke-linecap="round" '
            'd="M30 154 L30 30 C30 8 66 8 66 30 L66 44"/>'
            '<circle cx="66" cy="48" r="5" fill="none" stroke="#3c3f4a" stroke-width="3"/>'
            '<path fill="none" stroke="#6a6f80" stroke-width="2" stroke-linecap="round" d="M28 150 L28 34"/>')
    return svg_doc(w, h, body)


def dashed_ellipse(w, h, cx, cy, rx, ry):
    """A ring of sixteen white dashes on a dark green rim around a faint fill."""
    dashes = []
    for k in range(16):
        a0 = k * 22.5
        a1 = a0 + 12
        x0 = cx + rx * math.cos(math.radians(a0))
        y0 = cy + ry * math.sin(math.radians(a0))
        x1 = cx + rx * math.cos(math.radians(a1))
        y1 = cy + ry * math.sin(math.radians(a1))
        dashes.append('M%s %s L%s %s' % (fmt(x0), fmt(y0), fmt(x1), fmt(y1)))
    # White dashes on a dark green rim: the mark reads on the soil and on the white clouds alike.
    d = " ".join(dashes)
    body = ('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#ffffff" fill-opacity="0.25"/>'
            '<path fill="none" stroke="#2f5a1e" stroke-opacity="0.6" stroke-width="9" stroke-linecap="round" d="%s"/>'
            '<path fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round" d="%s"/>'
            % (fmt(cx), fmt(cy), fmt(rx), fmt(ry), d, d))
    return svg_doc(w, h, body)


def slot_marker(w=192, h=64):
    """Marks an empty place for an item while the player chooses where to hang it."""
    return dashed_ellipse(w, h, w / 2, h / 2, w / 2 - 8, h / 2 - 8)


def plot_marker(w=128, h=128):
    """Marks an empty plot while the player chooses where to plant: a flat ring on the soil,
    where a plant picture's mound stands (the plant pictures share this square)."""
    return dashed_ellipse(w, h, 64, 108, 56, 15)


# colour maps shared with the icon builder
from svgkit import hue_tint  # noqa: E402

RUBY = hue_tint(0.975, sat=0.9, light=-0.02, keep_green=False)
