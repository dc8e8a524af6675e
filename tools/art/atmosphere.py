#!/usr/bin/env python3
"""Draws the atmosphere's sprites: the fog bank, the ambient mote and the no-fog zone's box, with their manifest.

Run from anywhere: python3 tools/art/atmosphere.py
Writes assets/sprites/atmosphere/*.svg and assets/sprites/atmosphere.json; a fixed seed reproduces them.
"""
import json
import os
import random

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SPRITES = os.path.join(ROOT, "assets", "sprites")
W, H = 640, 384  # the fog bank


def fog_bank():
    rng = random.Random(7)
    puffs = []
    # a loose bank of soft puffs, densest along a low middle band
    for _ in range(16):
        cx = rng.uniform(110, W - 110)
        cy = H * 0.55 + rng.uniform(-60, 50) * (1 - abs(cx - W / 2) / W)
        rx = rng.uniform(90, 150)
        ry = rx * rng.uniform(0.55, 0.8)
        puffs.append('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="url(#m)" opacity="%.2f"/>'
                     % (cx, cy, rx, ry, rng.uniform(0.75, 1.0)))
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            '  <!-- a bank of fog: soft grey-white puffs, 1 frame of %dx%d -->\n'
            '  <defs><radialGradient id="m" cx="50%%" cy="50%%" r="50%%">'
            '<stop offset="0%%" stop-color="#eef2f3" stop-opacity="1"/>'
            '<stop offset="45%%" stop-color="#e2e8ea" stop-opacity="0.75"/>'
            '<stop offset="80%%" stop-color="#d6dde0" stop-opacity="0.22"/>'
            '<stop offset="100%%" stop-color="#cfd7da" stop-opacity="0"/></radialGradient></defs>\n  %s\n</svg>\n'
            % (W, H, W, H, W, H, "\n  ".join(puffs)))


MOTE = ('<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">\n'
        '  <!-- an ambient mote: a pale warm speck with a soft glow, 1 frame of 32x32 -->\n'
        '  <defs><radialGradient id="b" cx="50%" cy="50%" r="50%">'
        '<stop offset="0%" stop-color="#fff6dc" stop-opacity="1"/>'
        '<stop offset="30%" stop-color="#f4e2b4" stop-opacity="0.85"/>'
        '<stop offset="65%" stop-color="#e8cf96" stop-opacity="0.25"/>'
        '<stop offset="100%" stop-color="#e8cf96" stop-opacity="0"/></radialGradient></defs>\n'
        '  <circle cx="16" cy="16" r="15.5" fill="url(#b)"/>\n</svg>\n')
ZONE = ('<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">\n'
        '  <!-- the no-fog zone: never shown, only its box is used -->\n'
        '  <rect x="0" y="0" width="64" height="64" fill="#6fa8dc" opacity="0.3"/>\n</svg>\n')


def main():
    os.makedirs(os.path.join(SPRITES, "atmosphere"), exist_ok=True)
    for name, text in (("mlha", fog_bank()), ("bfeffect", MOTE), ("nofogzone", ZONE)):
        with open(os.path.join(SPRITES, "atmosphere", name + ".svg"), "w") as out:
            out.write(text)
    manifest = {"sprites": {
        "sprmlha": {"file": "atmosphere/mlha.svg", "frames": 1, "width": W, "height": H,
                    "origin": [W // 2, H // 2], "shape": {"box": [60, 90, W - 60, H - 60]}},
        "sprbfeffect": {"file": "atmosphere/bfeffect.svg", "frames": 1, "width": 32, "height": 32,
                        "origin": [16, 16], "shape": "none"},
        "sprnofogzone": {"file": "atmosphere/nofogzone.svg", "frames": 1, "width": 64, "height": 64,
                         "origin": [0, 0]},
    }}
    with open(os.path.join(SPRITES, "atmosphere.json"), "w") as out:
        json.dump(manifest, out, indent=1)
        out.write("\n")


if __name__ == "__main__":
    main()
