#!/usr/bin/env python3
"""Measures Verdant's sound bank and fails when a file breaks the rules:

- every file is 16-bit mono PCM WAV, or Ogg Vorbis that decodes to it (read
  through oggdec), at 22050 or 44100 Hz;
- peak below -1 dBFS (no clipping, some headroom for overlapping effects);
- effects start and end at silence (no click when they start or stop);
- loops join end to start without a jump: the step across the seam is no
  larger than the steps inside the loop, and the level just before the seam
  matches the level just after it.

usage: check_sounds.py SOUNDS_DIR   (reads SOUNDS_DIR/manifest.json)
"""

import json
import math
import os
import struct
import subprocess
import sys
import tempfile
import wave


def read(path):
    if path.endswith(".ogg"):
        with tempfile.TemporaryDirectory() as tmp:
            wav = os.path.join(tmp, "decoded.wav")
            subprocess.run(["oggdec", "-Q", "-b", "16", "-o", wav, path], check=True)
            return read_wav(wav, path)
    return read_wav(path, path)


def read_wav(path, name):
    with wave.open(path, "rb") as w:
        if w.getnchannels() != 1 or w.getsampwidth() != 2 or w.getframerate() not in (22050, 44100):
            raise ValueError("%s: want 16-bit mono at 22050 or 44100 Hz, got %d ch, %d bytes, %d Hz"
                             % (name, w.getnchannels(), w.getsampwidth(), w.getframerate()))
        n = w.getnframes()
        data = w.readframes(n)
        rate = w.getframerate()
    return [v / 32768.0 for v in struct.unpack("<%dh" % n, data)], rate


def db(v):
    return 20 * math.log10(v) if v > 0 else -200.0


def rms(x):
    return math.sqrt(sum(v * v for v in x) / max(1, len(x)))


def percentile(values, p):
    s = sorted(values)
    return s[min(len(s) - 1, int(p * len(s)))]


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    root = argv[1]
    with open(os.path.join(root, "manifest.json"), encoding="utf-8") as f:
        manifest = json.load(f)
    problems = []
    total = 0
    print("%-28s %6s %6s %8s %8s  %s" % ("file", "sec", "Hz", "peak dB", "rms dB", "edges / seam"))
    for kind, files in (("effect", manifest["effectClips"]), ("loop", manifest["backgroundClips"])):
        for rel in files:
            path = os.path.join(root, rel)
            total += os.path.getsize(path)
            x, rate = read(path)
            peak = max(abs(v) for v in x)
            line = "%-28s %6.2f %6d %8.2f %8.2f  " % (rel, len(x) / rate, rate, db(peak), db(rms(x)))
            if db(peak) > -1.0:
                problems.append("%s: peak %.2f dBFS is above -1 dBFS" % (rel, db(peak)))
            if kind == "effect":
                head, tail = abs(x[0]), abs(x[-1])
                line += "first %.4f last %.4f" % (head, tail)
                if head > 0.002 or tail > 0.002:
                    problems.append("%s: does not start and end at silence" % rel)
                if len(x) / rate > 2.5:
                    problems.append("%s: %.2f s is long for an effect" % (rel, len(x) / rate))
            else:
                steps = [abs(x[i] - x[i - 1]) for i in range(1, len(x))]
                seam = abs(x[0] - x[-1])
                p999 = percentile(steps, 0.999)
                w = int(0.05 * rate)
                before, after = rms(x[-w:]), rms(x[:w])
                level = abs(db(before) - db(after))
                line += "seam step %.4f (p99.9 inside %.4f), level change %.2f dB" % (seam, p999, level)
                if seam > p999:
                    problems.append("%s: the step across the loop seam (%.4f) is larger than the loop's own" % (rel, seam))
                if level > 3.0:
                    problems.append("%s: level jumps %.1f dB at the loop seam" % (rel, level))
                if not 20.0 <= len(x) / rate <= 40.0:
                    problems.append("%s: loops should last 20 to 40 s" % rel)
            print(line)
    print("total %.2f MB" % (total / 1e6))
    for p in problems:
        print("FAIL " + p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
