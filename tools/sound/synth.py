#!/usr/bin/env python3
"""Synthesises Verdant's sound bank: ten short effects and four background
loops, written as 16-bit mono WAV files with a manifest.

Only the standard library is used, and every random choice is seeded, so the
same files come out on every run.

usage: synth.py OUT_DIR
"""

import json
import math
import os
import random
import struct
import sys
import wave

SFX_RATE = 44100
LOOP_RATE = 22050
TAU = 2 * math.pi


# ---------------------------------------------------------------- basics

def silence(seconds, rate):
    return [0.0] * int(round(seconds * rate))


def mix_into(buf, src, start, gain=1.0, wrap=False):
    """Adds src into buf at sample start; with wrap the overflow continues at the head."""
    n = len(buf)
    for i, v in enumerate(src):
        j = start + i
        if j >= n:
            if not wrap:
                break
            j %= n
        buf[j] += v * gain


def env_exp(n, rate, attack, decay):
    """Fast linear attack then exponential decay with the given time constant."""
    a = max(1, int(attack * rate))
    out = []
    for i in range(n):
        if i < a:
            out.append(i / a)
        else:
            out.append(math.exp(-(i - a) / (decay * rate)))
    return out


def tone(freq, seconds, rate, partials=((1, 1.0),), attack=0.004, decay=0.3, glide=0.0,
         vibrato=0.0, release_time=0.03):
    """Additive tone: partials are (ratio, gain), each decaying faster the higher it is.

    glide is the total change of the fundamental in octaves over the note.
    """
    n = int(seconds * rate)
    phases = [0.0] * len(partials)  # sine phase 0: every note starts from silence
    out = [0.0] * n
    a = max(1, int(attack * rate))
    for (ratio, gain), ph in zip(partials, phases):
        d = decay / (1 + 0.6 * (ratio - 1))
        p = ph
        for i in range(n):
            t = i / rate
            f = freq * ratio * (2 ** (glide * t / seconds) if glide else 1.0)
            if vibrato:
                f *= 1 + vibrato * math.sin(TAU * 5.5 * t)
            if f * 1.0 >= rate / 2:
                break
            p += TAU * f / rate
            e = (i / a) if i < a else math.exp(-(i - a) / (d * rate))
            out[i] += gain * e * math.sin(p)
    return release(out, rate, release_time)


def release(x, rate, seconds):
    """Fades the last moments of a note so cutting it off never clicks."""
    m = min(len(x), max(1, int(seconds * rate)))
    n = len(x)
    for i in range(m):
        x[n - 1 - i] *= i / m
    return x


def pluck(freq, seconds, rate, brightness=0.5, seed=1):
    """Karplus-Strong string: a soft, woody pluck."""
    rnd = random.Random(seed)
    period = max(2, int(rate / freq))
    line = [rnd.uniform(-1, 1) for _ in range(period)]
    # pre-soften the excitation so the attack is not harsh
    for _ in range(2):
        line = [(line[k] + line[k - 1]) * 0.5 for k in range(period)]
    out = []
    n = int(seconds * rate)
    idx = 0
    damp = 0.5 + 0.49 * brightness
    for _ in range(n):
        v = line[idx]
        nxt = line[(idx + 1) % period]
        new = 0.996 * (damp * v + (1 - damp) * nxt)
        line[idx] = new
        idx = (idx + 1) % period
        out.append(v)
    return release(out, rate, 0.03)


def noise(n, seed):
    rnd = random.Random(seed)
    return [rnd.uniform(-1, 1) for _ in range(n)]


def lowpass(x, rate, cutoff):
    a = math.exp(-TAU * cutoff / rate)
    y = []
    s = 0.0
    for v in x:
        s = (1 - a) * v + a * s
        y.append(s)
    return y


def highpass(x, rate, cutoff):
    lp = lowpass(x, rate, cutoff)
    return [a - b for a, b in zip(x, lp)]


def bandpass(x, rate, f0, q):
    """RBJ biquad band-pass (constant peak gain)."""
    w = TAU * f0 / rate
    alpha = math.sin(w) / (2 * q)
    b0, b1, b2 = alpha, 0.0, -alpha
    a0, a1, a2 = 1 + alpha, -2 * math.cos(w), 1 - alpha
    b0, b1, b2, a1, a2 = b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0
    y = []
    x1 = x2 = y1 = y2 = 0.0
    for v in x:
        o = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1 = x1, v
        y2, y1 = y1, o
        y.append(o)
    return y


def scale(x, g):
    return [v * g for v in x]


def apply_env(x, e):
    return [a * b for a, b in zip(x, e)]


def fade_edges(x, rate, fade_in=0.002, fade_out=0.012):
    n = len(x)
    fi = max(1, int(fade_in * rate))
    fo = max(1, int(fade_out * rate))
    y = list(x)
    for i in range(min(fi, n)):
        y[i] *= i / fi
    for i in range(min(fo, n)):
        y[n - 1 - i] *= i / fo
    return y


def normalize(x, peak_db):
    peak = max(abs(v) for v in x) or 1.0
    return scale(x, (10 ** (peak_db / 20)) / peak)


def remove_dc(x):
    m = sum(x) / len(x)
    return [v - m for v in x]


def write_wav(path, x, rate):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    frames = bytearray()
    for v in x:
        s = int(round(max(-1.0, min(1.0, v)) * 32767))
        frames += struct.pack("<h", s)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(bytes(frames))


def note(name):
    """Frequency of a note like 'C5' or 'F#4' (A4 = 440 Hz)."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    k = names[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        k += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        k -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2 ** ((k + (octave - 4) * 12) / 12)


BELL = ((1, 1.0), (2.0, 0.35), (2.76, 0.3), (5.4, 0.12), (8.93, 0.05))
CHIME = ((1, 1.0), (2.0, 0.5), (3.0, 0.25), (4.2, 0.12))
PIANO = ((1, 1.0), (2.001, 0.45), (3.003, 0.22), (4.006, 0.12), (5.01, 0.06), (6.02, 0.03))


# ---------------------------------------------------------------- effects

def sfx_plant():
    """Planting: a soft earthy thump with a small rising sprout pluck."""
    r = SFX_RATE
    out = silence(0.45, r)
    thump = tone(150, 0.25, r, attack=0.003, decay=0.06, glide=-1.0)
    mix_into(out, thump, 0, 0.9)
    dirt = apply_env(lowpass(noise(int(0.12 * r), 3), r, 900), env_exp(int(0.12 * r), r, 0.002, 0.03))
    mix_into(out, dirt, 0, 0.7)
    mix_into(out, pluck(note("G5"), 0.3, r, 0.6, seed=4), int(0.06 * r), 0.45)
    mix_into(out, pluck(note("C6"), 0.3, r, 0.6, seed=5), int(0.12 * r), 0.4)
    return out


def sfx_upgrade():
    """Upgrade: two bright rising chime notes with a sparkle on top."""
    r = SFX_RATE
    out = silence(0.8, r)
    mix_into(out, tone(note("E5"), 0.5, r, CHIME, decay=0.25), 0, 0.6)
    mix_into(out, tone(note("B5"), 0.65, r, CHIME, decay=0.35), int(0.09 * r), 0.7)
    mix_into(out, tone(note("E6"), 0.6, r, BELL, decay=0.3), int(0.18 * r), 0.35)
    return out


def sfx_uproot():
    """Uprooting: a pull-and-pop, a descending pluck over a short rustle."""
    r = SFX_RATE
    out = silence(0.5, r)
    n = int(0.3 * r)
    rustle = apply_env(bandpass(noise(n, 7), r, 1800, 0.8), [min(1, i / (0.08 * r)) * math.exp(-i / (0.09 * r)) for i in range(n)])
    mix_into(out, rustle, 0, 0.8)
    pop = tone(700, 0.12, r, attack=0.001, decay=0.03, glide=-1.2)
    mix_into(out, pop, int(0.12 * r), 0.7)
    mix_into(out, pluck(note("D5"), 0.3, r, 0.4, seed=8), int(0.16 * r), 0.35)
    mix_into(out, pluck(note("A4"), 0.3, r, 0.4, seed=9), int(0.22 * r), 0.35)
    return out


def sfx_hang():
    """Hanging an item: a clear little metal 'tink' that rings."""
    r = SFX_RATE
    out = silence(0.9, r)
    mix_into(out, tone(note("A6"), 0.85, r, BELL, attack=0.001, decay=0.4), 0, 0.7)
    mix_into(out, tone(note("E6"), 0.6, r, BELL, attack=0.001, decay=0.25), int(0.05 * r), 0.35)
    return out


def sfx_takedown():
    """Taking an item down: the hang chime turned around, two falling notes."""
    r = SFX_RATE
    out = silence(0.7, r)
    mix_into(out, tone(note("E6"), 0.4, r, BELL, attack=0.002, decay=0.15), 0, 0.5)
    mix_into(out, tone(note("A5"), 0.55, r, BELL, attack=0.002, decay=0.22), int(0.1 * r), 0.55)
    return out


def sfx_booster():
    """Using a booster: an airy whoosh that rises into a shimmering chord."""
    r = SFX_RATE
    out = silence(1.1, r)
    n = int(0.7 * r)
    wn = noise(n, 11)
    # a band-pass swept upwards, done in short blocks
    block = 512
    swept = []
    for b in range(0, n, block):
        f = 400 * 2 ** (3.0 * b / n)
        swept.extend(bandpass(wn[b:b + block], r, f, 1.2))
    e = [math.sin(math.pi * min(1.0, i / n)) for i in range(n)]
    mix_into(out, apply_env(swept, e), 0, 0.9)
    for k, nm in enumerate(("C5", "E5", "G5", "C6")):
        mix_into(out, tone(note(nm), 0.6, r, CHIME, attack=0.01, decay=0.3), int((0.3 + 0.06 * k) * r), 0.28)
    return out


def sfx_spin():
    """Spinning the wheel: ratchet clicks that slow down, with a little ding at the end."""
    r = SFX_RATE
    out = silence(1.7, r)
    t = 0.0
    gap = 0.035
    k = 0
    while t < 1.35:
        click = apply_env(bandpass(noise(int(0.012 * r), 20 + k), r, 2600, 2.0), env_exp(int(0.012 * r), r, 0.0005, 0.003))
        mix_into(out, click, int(t * r), 0.9)
        tick = tone(1300, 0.02, r, attack=0.0005, decay=0.006)
        mix_into(out, tick, int(t * r), 0.25)
        t += gap
        gap *= 1.09
        k += 1
    mix_into(out, tone(note("G6"), 0.3, r, BELL, attack=0.001, decay=0.12), int(1.38 * r), 0.3)
    return out


def sfx_catch():
    """Catching a butterfly: a quick, glittering run up a pentatonic scale."""
    r = SFX_RATE
    out = silence(0.9, r)
    for k, nm in enumerate(("C6", "D6", "E6", "G6", "A6", "C7")):
        mix_into(out, tone(note(nm), 0.4, r, BELL, attack=0.001, decay=0.14), int(k * 0.045 * r), 0.35 + 0.04 * k)
    rnd = random.Random(31)
    for k in range(10):
        f = rnd.uniform(5000, 9000)
        mix_into(out, tone(f, 0.08, r, attack=0.001, decay=0.02), int(rnd.uniform(0.05, 0.5) * r), 0.08)
    return out


def sfx_click():
    """Buttons and chests: a soft rounded 'bloop'."""
    r = SFX_RATE
    out = silence(0.16, r)
    mix_into(out, tone(520, 0.14, r, ((1, 1.0), (2, 0.15)), attack=0.001, decay=0.035, glide=0.6), 0, 0.8)
    mix_into(out, apply_env(lowpass(noise(int(0.01 * r), 41), r, 3000), env_exp(int(0.01 * r), r, 0.0003, 0.002)), 0, 0.25)
    return out


def sfx_tap():
    """Tapping a plant: a short, gentle pluck; it plays often, so it stays light."""
    r = SFX_RATE
    out = silence(0.28, r)
    mix_into(out, pluck(note("E5"), 0.26, r, 0.35, seed=51), 0, 0.7)
    mix_into(out, tone(note("E6"), 0.12, r, attack=0.001, decay=0.03), 0, 0.12)
    return out


# value of each clip in the game's effect list, with the names that play it
EFFECTS = [
    ("plant", sfx_plant, ["PlantPlant"]),
    ("upgrade", sfx_upgrade, ["UpgradePlant", "UpgradeItem", "UpgradeBooster"]),
    ("uproot", sfx_uproot, ["UprootPlant"]),
    ("hang_item", sfx_hang, ["HangItem"]),
    ("takedown_item", sfx_takedown, ["TakedownItem"]),
    ("use_booster", sfx_booster, ["UseBooster"]),
    ("spin_wheel", sfx_spin, ["SpinWheel"]),
    ("catch_butterfly", sfx_catch, ["CatchButterfly"]),
    ("click", sfx_click, ["ClickAnyButton", "OpenChest"]),
    ("tap_plant", sfx_tap, ["TapPlant"]),
]


# ---------------------------------------------------------------- loops

def crossfade_loop(x, n, fade):
    """Makes x[0:n] loop seamlessly: the material after the end is faded into the head.

    Needs len(x) >= n + fade. Equal-power weights, as the overlapped material
    is uncorrelated noise.
    """
    y = x[:n]
    for i in range(fade):
        t = i / fade
        y[i] = x[i] * math.sin(t * math.pi / 2) + x[n + i] * math.cos(t * math.pi / 2)
    return y


def circular_reverb(x, rate, mix=0.25):
    """A small Schroeder reverb run over two laps of a loop so its tail wraps round."""
    n = len(x)
    combs = [(int(rate * d), g) for d, g in ((0.0297, 0.78), (0.0371, 0.76), (0.0411, 0.74), (0.0437, 0.72))]
    two = x + x
    wet = [0.0] * (2 * n)
    for delay, g in combs:
        buf = [0.0] * delay
        k = 0
        for i in range(2 * n):
            o = buf[k]
            buf[k] = two[i] + o * g
            k = (k + 1) % delay
            wet[i] += o
    for d, g in ((0.005, 0.7), (0.0017, 0.7)):
        delay = int(rate * d)
        buf = [0.0] * delay
        k = 0
        for i in range(2 * n):
            b = buf[k]
            v = wet[i]
            o = -g * v + b
            buf[k] = v + g * o
            k = (k + 1) % delay
            wet[i] = o
    return [x[i] + mix * 0.25 * wet[n + i] for i in range(n)]


def circular_lowpass(x, rate, cutoff):
    """One-pole low-pass of a loop, primed with its own tail so the seam stays smooth."""
    pre = int(0.05 * rate)
    y = lowpass(x[-pre:] + x, rate, cutoff)
    return y[pre:]


def loop_piano():
    """A slow, gentle piano: four chords, two bars each, at 60 beats a minute (32 s)."""
    r = LOOP_RATE
    beat = 1.0
    bars = 8
    n = int(bars * 4 * beat * r)
    out = [0.0] * n
    chords = [
        (["C3", "G3"], ["E4", "G4", "B4", "C5", "D5", "E5"]),
        (["A2", "E3"], ["C4", "E4", "G4", "A4", "B4", "C5"]),
        (["F2", "C3"], ["A3", "C4", "E4", "F4", "G4", "A4"]),
        (["G2", "D3"], ["B3", "D4", "E4", "G4", "A4", "B4"]),
    ]
    rnd = random.Random(2024)
    cache = {}

    def piano(nm, length, vel):
        key = (nm, length)
        if key not in cache:
            cache[key] = tone(note(nm), length, r, PIANO, attack=0.006, decay=1.1, release_time=0.6)
        return scale(cache[key], vel)

    for bar in range(bars):
        bass, pool = chords[bar // 2]
        t0 = bar * 4 * beat
        mix_into(out, piano(bass[0], 4.0, 0.55), int(t0 * r), wrap=True)
        mix_into(out, piano(bass[1], 3.0, 0.35), int((t0 + 2 * beat) * r), wrap=True)
        # right hand: a wandering line of eighth notes with rests, seeded
        pattern = [0, 2, 1, 3, 4, 2, 5, 3] if bar % 2 == 0 else [5, 3, 4, 2, 1, 3, 0, None]
        for k, step in enumerate(pattern):
            if step is None or rnd.random() < 0.18:
                continue
            nm = pool[step]
            t = t0 + k * beat * 0.5 + rnd.uniform(-0.01, 0.01)
            mix_into(out, piano(nm, 2.5, 0.28 + 0.08 * rnd.random()), int(t * r), wrap=True)
    out = circular_reverb(out, r, 0.6)
    # the render is circular, so any rotation loops; start between two eighth
    # notes so the seam falls in a quiet moment rather than on a downbeat
    shift = int(0.25 * beat * r)
    out = out[-shift:] + out[:-shift]
    return normalize(remove_dc(out), -4.0)


def bird_call(kind, rate, rnd):
    """One call: tweets (falling sweeps), a trill, or a slow two-note whistle."""
    out = []
    if kind == "tweet":
        for _ in range(rnd.randint(2, 4)):
            f0 = rnd.uniform(3200, 4200)
            s = tone(f0, 0.09, rate, ((1, 1.0), (2, 0.08)), attack=0.008, decay=0.04, glide=-0.6)
            out += s + [0.0] * int(rnd.uniform(0.06, 0.11) * rate)
    elif kind == "trill":
        f0 = rnd.uniform(2600, 3400)
        for k in range(rnd.randint(6, 10)):
            s = tone(f0 * (1 + 0.02 * k), 0.045, rate, attack=0.004, decay=0.02, glide=0.5)
            out += s + [0.0] * int(0.018 * rate)
    else:
        f0 = rnd.uniform(1900, 2500)
        out += tone(f0, 0.35, rate, attack=0.04, decay=0.25, glide=0.4, vibrato=0.006)
        out += [0.0] * int(0.08 * rate)
        out += tone(f0 * 0.8, 0.45, rate, attack=0.04, decay=0.3, glide=-0.2, vibrato=0.006)
    return out


def loop_birds():
    """Birdsong over a soft breeze (24 s)."""
    r = LOOP_RATE
    secs = 24.0
    n = int(secs * r)
    fade = int(2.0 * r)
    wind = lowpass(lowpass(noise(n + fade, 61), r, 400), r, 400)
    # slow gusts
    wind = [v * (0.6 + 0.4 * math.sin(TAU * i / (n / 3)) ** 2) for i, v in enumerate(wind)]
    out = scale(crossfade_loop(wind, n, fade), 1.6)
    rnd = random.Random(62)
    t = 0.3
    while t < secs:
        kind = rnd.choice(["tweet", "tweet", "trill", "whistle"])
        call = bird_call(kind, r, rnd)
        mix_into(out, call, int(t * r), rnd.uniform(0.25, 0.5), wrap=True)
        t += rnd.uniform(0.9, 2.6)
    return normalize(remove_dc(out), -5.0)


def bubble(rate, rnd):
    """A water bubble: a sine whose pitch rises as it decays."""
    f0 = rnd.uniform(350, 1300)
    d = rnd.uniform(0.01, 0.04)
    n = int(d * 4 * rate)
    out = []
    p = 0.0
    for i in range(n):
        t = i / rate
        f = f0 * (1 + 1.5 * t / d * 0.3)
        p += TAU * f / rate
        out.append(math.sin(p) * math.exp(-t / d) * min(1.0, i / (0.001 * rate)))
    return out


def loop_stream():
    """A babbling brook: a soft rushing bed and many small bubbles (20 s)."""
    r = LOOP_RATE
    secs = 20.0
    n = int(secs * r)
    fade = int(1.5 * r)
    base = noise(n + fade, 71)
    bed = bandpass(base, r, 700, 0.5)
    hiss = bandpass(noise(n + fade, 72), r, 2500, 0.7)
    bed = [a * 0.9 + b * 0.25 for a, b in zip(bed, hiss)]
    bed = [v * (0.8 + 0.2 * math.sin(TAU * 3 * i / n)) for i, v in enumerate(bed)]
    out = crossfade_loop(bed, n, fade)
    rnd = random.Random(73)
    count = int(secs * 40)
    for _ in range(count):
        mix_into(out, bubble(r, rnd), int(rnd.uniform(0, n)), rnd.uniform(0.05, 0.22), wrap=True)
    return normalize(remove_dc(circular_lowpass(out, r, 3500)), -6.0)


def loop_rain():
    """Steady rain: a deep patter bed, fine hiss and single drops (20 s)."""
    r = LOOP_RATE
    secs = 20.0
    n = int(secs * r)
    fade = int(1.5 * r)
    deep = lowpass(lowpass(noise(n + fade, 81), r, 700), r, 900)
    fine = highpass(lowpass(noise(n + fade, 82), r, 6000), r, 1500)
    bed = [a * 1.8 + b * 0.35 for a, b in zip(deep, fine)]
    out = crossfade_loop(bed, n, fade)
    rnd = random.Random(83)
    for _ in range(int(secs * 70)):
        m = int(0.008 * r)
        drop = apply_env(bandpass(noise(m, rnd.randint(0, 1 << 30)), r, rnd.uniform(1500, 5000), 2.0),
                         env_exp(m, r, 0.0005, 0.0025))
        mix_into(out, drop, int(rnd.uniform(0, n)), rnd.uniform(0.05, 0.3), wrap=True)
    for _ in range(int(secs * 3)):
        mix_into(out, bubble(r, rnd), int(rnd.uniform(0, n)), rnd.uniform(0.05, 0.12), wrap=True)
    return normalize(remove_dc(circular_lowpass(out, r, 4000)), -6.0)


LOOPS = [
    ("Piano", "piano", loop_piano),
    ("Bird", "birds", loop_birds),
    ("Stream", "stream", loop_stream),
    ("Rain", "rain", loop_rain),
]


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    out_dir = argv[1]
    manifest = {"effects": {}, "effectClips": [], "background": {}, "backgroundClips": []}
    for value, (key, fn, names) in enumerate(EFFECTS):
        x = normalize(fade_edges(remove_dc(fn()), SFX_RATE), -3.0)
        rel = "sfx/%d_%s.wav" % (value, key)
        write_wav(os.path.join(out_dir, rel), x, SFX_RATE)
        manifest["effectClips"].append(rel)
        for nm in names:
            manifest["effects"][nm] = rel
    for value, (name, key, fn) in enumerate(LOOPS):
        x = fn()
        rel = "loops/%d_%s.wav" % (value, key)
        write_wav(os.path.join(out_dir, rel), x, LOOP_RATE)
        manifest["background"][name] = rel
        manifest["backgroundClips"].append(rel)
        print("synth: %s %.1f s" % (rel, len(x) / LOOP_RATE))
    with open(os.path.join(out_dir, "manifest.json"), "w", encoding="utf-8") as f:
        json.dump(manifest, f, indent=1)
        f.write("\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
