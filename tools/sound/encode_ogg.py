#!/usr/bin/env python3
"""Encodes a synthesised sound bank (WAV files and manifest.json, as synth.py
writes them) to Ogg Vorbis with oggenc, writing OUT_DIR/<clip>.ogg and a
manifest that names the .ogg files. Stale .wav and .ogg files in OUT_DIR's sfx/
and loops/ folders are removed first, so the bank holds exactly the manifest's
clips.

usage: encode_ogg.py WAV_DIR OUT_DIR
"""

import glob
import json
import os
import shutil
import subprocess
import sys
import tempfile
import wave

# Vorbis quality (oggenc -q): effects are short and bright, loops long and soft.
EFFECT_QUALITY = "4"
LOOP_QUALITY = "3"


# Vorbis spreads a sharp onset a few milliseconds backwards ("pre-echo"). Effects get this
# much silence in front before encoding, so the decoded clip still starts at silence and
# does not click.
EFFECT_LEAD_SECONDS = 0.010


def with_lead_silence(src, dst, seconds):
    with wave.open(src, "rb") as w:
        params = w.getparams()
        frames = w.readframes(w.getnframes())
    lead = int(round(seconds * params.framerate)) * params.sampwidth * params.nchannels
    with wave.open(dst, "wb") as w:
        w.setparams(params)
        w.writeframes(b"\0" * lead + frames)


def encode(src, dst, quality):
    os.makedirs(os.path.dirname(dst), exist_ok=True)
    # A fixed serial number, so the same input gives the same bytes on every run.
    subprocess.run(["oggenc", "-Q", "-q", quality, "--serial", "1", "-o", dst, src], check=True)


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    if shutil.which("oggenc") is None:
        print("encode_ogg: oggenc is missing; install the Debian package vorbis-tools", file=sys.stderr)
        return 1
    src_dir, out_dir = argv[1], argv[2]
    with open(os.path.join(src_dir, "manifest.json"), encoding="utf-8") as f:
        manifest = json.load(f)
    for sub in ("sfx", "loops"):
        for old in glob.glob(os.path.join(out_dir, sub, "*.wav")) + glob.glob(os.path.join(out_dir, sub, "*.ogg")):
            os.remove(old)

    def ogg(rel):
        return os.path.splitext(rel)[0] + ".ogg"

    total = 0
    with tempfile.TemporaryDirectory() as tmp:
        for key, quality in (("effectClips", EFFECT_QUALITY), ("backgroundClips", LOOP_QUALITY)):
            for rel in manifest[key]:
                src = os.path.join(src_dir, rel)
                if key == "effectClips":
                    padded = os.path.join(tmp, "padded.wav")
                    with_lead_silence(src, padded, EFFECT_LEAD_SECONDS)
                    src = padded
                dst = os.path.join(out_dir, ogg(rel))
                encode(src, dst, quality)
                total += os.path.getsize(dst)
    out = {
        "effects": {k: ogg(v) for k, v in manifest["effects"].items()},
        "effectClips": [ogg(v) for v in manifest["effectClips"]],
        "background": {k: ogg(v) for k, v in manifest["background"].items()},
        "backgroundClips": [ogg(v) for v in manifest["backgroundClips"]],
    }
    with open(os.path.join(out_dir, "manifest.json"), "w", encoding="utf-8") as f:
        json.dump(out, f, indent=1)
        f.write("\n")
    print("encode_ogg: %d clips, %.2f MB of Ogg Vorbis" % (len(out["effectClips"]) + len(out["backgroundClips"]), total / 1e6))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
