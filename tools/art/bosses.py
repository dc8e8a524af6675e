#!/usr/bin/env python3
"""Writes the dungeons' sprite strips as SVG with their manifest fragment: the hooded caster who is every boss
(standing, casting, dying), its aura, projectile and dark zone with the zone's ground stain, the treasure, the
arrow that points to the boss, and the bosses screen's icons and completion marker.

Usage: python3 tools/art/bosses.py [repository root]   (default: two folders above this file)

Drawn like the undead (tools/art/enemies.py, with the player's helpers): dark outlines, feet on the origin, light
and greyish colours so that each dungeon's tint shows on them. Nothing is random, so a run reproduces the files.
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from player import OUTLINE, circle, ellipse, f, limb, path, poly  # noqa: E402

BOSS_W, BOSS_H, BOSS_ORIGIN = 120, 120, (60, 110)
# The fallen body reaches 87 px left of the feet and 15 px below them: its frames are wider and taller.
DEATH_W, DEATH_H, DEATH_ORIGIN = 180, 130, (90, 110)
STAND_FRAMES, ATTACK_FRAMES, DEATH_FRAMES = 8, 12, 17  # the body rests on the death's last frame, 16
ROBE, ROBE_DARK, ROBE_LIGHT = "#c9c4b8", "#9f998c", "#e4e0d6"
SKIN, STAFF, GLOW, GLOW_CORE = "#b8b3a6", "#6f5a40", "#f4e7b0", "#ffffff"
SPELL_FRAMES = 15


def strip_svg(cells, w, h):
    total = len(cells) * w
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{total}" height="{h}" viewBox="0 0 {total} {h}">\n'
            + "\n".join(cells) + "\n</svg>\n")


def cell(k, w, origin, body):
    return f'<g transform="translate({f(k * w + origin[0])},{f(origin[1])})">{body}</g>'


def caster(t, raise_arm=0.0, glow=0.5):
    """The hooded caster facing the viewer, feet at (0, 0): robe, hood with glowing eyes, a staff in the right
    hand that rises to cast."""
    sway = math.sin(2 * math.pi * t) * 1.5
    out = []
    # Staff behind the right arm.
    hand = (16 + 4 * raise_arm, -40 - 26 * raise_arm)
    top = (hand[0] + 2, hand[1] - 34 + 6 * raise_arm)
    out.append(limb((hand[0] - 1, hand[1] + 30 - 20 * raise_arm), top, 3.2, STAFF))
    r = 5 + 4 * glow + 5 * raise_arm
    out.append(f'<circle cx="{f(top[0])}" cy="{f(top[1])}" r="{f(r + 5)}" fill="{GLOW}" fill-opacity="0.35"/>')
    out.append(circle(top[0], top[1], r * 0.6, GLOW, 1.2))
    out.append(f'<circle cx="{f(top[0])}" cy="{f(top[1])}" r="{f(r * 0.3)}" fill="{GLOW_CORE}"/>')
    # Robe: wide at the hem, ragged.
    hem = [(-19 + sway, -2), (-12 + sway, 0), (-5, -3), (2, 0), (9 - sway * 0.5, -3), (19 + sway, -1)]
    robe = [(-9, -62), (9, -62), (15, -40), (19 + sway, -1)] + hem[::-1][1:] + [(-15, -40)]
    out.append(poly(robe, ROBE, 2.0))
    out.append(poly([(2, -60), (9, -62), (15, -40), (19 + sway, -1), (9 - sway * 0.5, -3)], ROBE_DARK, 0))
    out.append(f'<path d="M0 -58 L-2 -6" stroke="{ROBE_DARK}" stroke-width="1.6" fill="none"/>')
    out.append(f'<path d="M-10 -30 Q0 -26 12 -30" stroke="{STAFF}" stroke-width="2.4" fill="none"/>')
    # Left arm hangs in its sleeve, with a hand that glows a little.
    out.append(limb((-10, -58), (-17 - sway * 0.5, -34), 7, ROBE_LIGHT))
    out.append(circle(-17 - sway * 0.5, -31, 3.2, SKIN, 1.3))
    # Right arm holds the staff.
    out.append(limb((10, -58), hand, 7, ROBE_LIGHT))
    out.append(circle(hand[0], hand[1], 3.4, SKIN, 1.3))
    # Hood and face.
    out.append(path("M-12 -60 C-13 -78 -6 -86 0 -87 C6 -86 13 -78 12 -60 C6 -56 -6 -56 -12 -60 Z", ROBE, 2.0))
    out.append(ellipse(0, -68, 7, 8, "#1b1a18", 0.8))
    eye = 1.2 + glow * 0.6
    out.append(f'<circle cx="-2.6" cy="-69" r="{f(eye)}" fill="{GLOW}"/><circle cx="2.6" cy="-69" r="{f(eye)}" '
               f'fill="{GLOW}"/>')
    return "".join(out)


def stand_strip():
    return strip_svg([cell(k, BOSS_W, BOSS_ORIGIN, caster(k / STAND_FRAMES, 0, 0.5 + 0.5 * math.sin(
        2 * math.pi * k / STAND_FRAMES))) for k in range(STAND_FRAMES)], BOSS_W, BOSS_H)


def attack_strip():
    cells = []
    for k in range(ATTACK_FRAMES):
        u = k / (ATTACK_FRAMES - 1)
        lift = math.sin(math.pi * u)
        cells.append(cell(k, BOSS_W, BOSS_ORIGIN, caster(0, lift, 0.5 + lift)))
    return strip_svg(cells, BOSS_W, BOSS_H)


def death_strip():
    """The caster sinks to his knees and falls on his side; the staff's light goes out."""
    cells = []
    for k in range(DEATH_FRAMES):
        u = min(1.0, k / (DEATH_FRAMES - 4))
        ang = 80 * u * u
        squash = 1 - 0.3 * u
        glow = max(0.0, 0.6 - u)
        body = caster(0, 0, glow)
        pool = max(0.0, (k - 9) / (DEATH_FRAMES - 9))
        stain = (f'<ellipse cx="14" cy="-3" rx="{f(6 + 26 * pool)}" ry="{f(2 + 7 * pool)}" fill="#3a3530" '
                 f'fill-opacity="0.6"/>' if pool > 0 else "")
        cells.append(cell(k, DEATH_W, DEATH_ORIGIN,
                          stain + f'<g transform="scale(1,{f(squash)}) rotate({f(ang)})">{body}</g>'))
    return strip_svg(cells, DEATH_W, DEATH_H)


def aura_strip():
    """A ring of pale flames turning round its centre."""
    size, c = 112, 56
    cells = []
    for k in range(SPELL_FRAMES):
        turn = 360 * k / SPELL_FRAMES
        body = [f'<circle cx="0" cy="0" r="46" fill="{GLOW}" fill-opacity="0.12"/>',
                f'<circle cx="0" cy="0" r="42" fill="none" stroke="{GLOW}" stroke-width="3" stroke-opacity="0.55"/>']
        for n in range(10):
            a = math.radians(turn + n * 36)
            x, y = math.cos(a) * 42, math.sin(a) * 42 * 0.55
            h = 8 + 4 * math.sin(a * 3 + k)
            body.append(f'<path d="M{f(x - 4)} {f(y)} Q{f(x)} {f(y - h * 2)} {f(x + 4)} {f(y)} Z" fill="{GLOW}" '
                        f'fill-opacity="0.6"/>')
        cells.append(cell(k, size, (c, c), f'<g transform="scale(1,1)">{"".join(body)}</g>'))
    return strip_svg(cells, size, size)


def bolt_strip():
    """A spinning orb of light with sparks round it."""
    size, c = 48, 24
    cells = []
    for k in range(SPELL_FRAMES):
        turn = 360 * k / SPELL_FRAMES
        body = [f'<circle cx="0" cy="0" r="17" fill="{GLOW}" fill-opacity="0.3"/>',
                circle(0, 0, 10, GLOW, 1.6), f'<circle cx="-2" cy="-2" r="4.5" fill="{GLOW_CORE}"/>']
        for n in range(4):
            a = math.radians(turn + n * 90)
            body.append(f'<circle cx="{f(math.cos(a) * 15)}" cy="{f(math.sin(a) * 15)}" r="2.2" fill="{GLOW_CORE}" '
                        f'fill-opacity="0.8"/>')
        cells.append(cell(k, size, (c, c), "".join(body)))
    return strip_svg(cells, size, size)


def zone_strip():
    """Smoky arms curling round a dark centre; tinted black in play."""
    size, c = 128, 64
    cells = []
    for k in range(SPELL_FRAMES):
        turn = 360 * k / SPELL_FRAMES
        body = [f'<circle cx="0" cy="0" r="52" fill="#808080" fill-opacity="0.45"/>',
                f'<circle cx="0" cy="0" r="30" fill="#606060" fill-opacity="0.6"/>']
        for n in range(5):
            a = math.radians(turn + n * 72)
            x1, y1 = math.cos(a) * 20, math.sin(a) * 20
            x2, y2 = math.cos(a + 1.1) * 56, math.sin(a + 1.1) * 56
            body.append(f'<path d="M{f(x1)} {f(y1)} Q{f(math.cos(a + 0.4) * 52)} {f(math.sin(a + 0.4) * 52)} '
                        f'{f(x2)} {f(y2)}" stroke="#404040" stroke-width="7" stroke-linecap="round" fill="none" '
                        f'stroke-opacity="0.7"/>')
        cells.append(cell(k, size, (c, c), "".join(body)))
    return strip_svg(cells, size, size)


def stain_svg():
    size, c = 128, 64
    body = "".join(f'<circle cx="0" cy="0" r="{r}" fill="#ffffff" fill-opacity="0.22"/>' for r in (60, 48, 36, 24))
    return strip_svg([cell(0, size, (c, c), body)], size, size)


def treasure_strip():
    """A small chest spilling gold, its coins glinting in turn."""
    w, h, origin, frames = 64, 56, (32, 50), 8
    cells = []
    for k in range(frames):
        body = [poly([(-20, -22), (20, -22), (22, 0), (-22, 0)], "#7a5630", 1.8),
                poly([(-21, -22), (21, -22), (17, -34), (-17, -34)], "#9c6e3c", 1.8),
                f'<rect x="-22" y="-14" width="44" height="4" fill="#c9a24a" stroke="{OUTLINE}" stroke-width="1"/>',
                f'<rect x="-3" y="-18" width="6" height="8" fill="#e0c060" stroke="{OUTLINE}" stroke-width="1"/>']
        for n, (cx, cy) in enumerate(((-12, -36), (-4, -38), (5, -37), (13, -35), (0, -41))):
            body.append(ellipse(cx, cy, 5, 2.6, "#e8c44a", 1.1))
            if n == k % 5:
                body.append(f'<path d="M{cx} {cy - 6} L{cx + 1} {cy - 1} L{cx} {cy + 4} L{cx - 1} {cy - 1} Z" '
                            f'fill="#ffffff"/>')
        cells.append(cell(k, w, origin, "".join(body)))
    return strip_svg(cells, w, h)


def arrow_svg():
    """Points east unturned; its origin is the player's feet, so it stands out beside him."""
    w, h, origin = 140, 40, (20, 20)
    body = (f'<path d="M40 -7 L92 -7 L92 -16 L116 0 L92 16 L92 7 L40 7 Z" fill="#e8c44a" stroke="{OUTLINE}" '
            f'stroke-width="2.4" stroke-linejoin="round"/>'
            f'<path d="M44 -3 L94 -3" stroke="#fff2b0" stroke-width="2"/>')
    return strip_svg([cell(0, w, origin, body)], w, h)


def icons_strip():
    """The bosses screen's icons: the caster's hood with the flame, the poison drop, the skull and the scythe.
    The origin is the top-left corner: the screen places each icon by it."""
    w = h = 64
    marks = [
        '<path d="M0 -14 C10 -2 8 12 0 14 C-8 12 -10 -2 0 -14 Z" fill="#f2a541"/>',
        '<path d="M0 -14 C8 -2 10 6 0 14 C-10 6 -8 -2 0 -14 Z" fill="#6fd16a"/>',
        '<circle cx="0" cy="-2" r="11" fill="#d8d4c8"/><circle cx="-4" cy="-3" r="3" fill="#1b1a18"/>'
        '<circle cx="4" cy="-3" r="3" fill="#1b1a18"/><rect x="-5" y="7" width="10" height="6" fill="#d8d4c8"/>',
        '<path d="M-2 14 L4 -14 M4 -14 C-6 -16 -14 -10 -16 -2 C-10 -8 -2 -10 6 -8" stroke="#e0574a" '
        'stroke-width="3" fill="none"/>',
    ]
    cells = []
    for k, mark in enumerate(marks):
        body = (f'<circle cx="0" cy="0" r="44" fill="#2a2f33" stroke="{OUTLINE}" stroke-width="3"/>'
                f'<path d="M-26 30 C-28 -6 -16 -30 0 -32 C16 -30 28 -6 26 30 Z" fill="#4a4f53" stroke="{OUTLINE}" '
                f'stroke-width="2"/><ellipse cx="0" cy="6" rx="15" ry="18" fill="#0b0c0d"/>'
                f'<g transform="translate(0,6)">{mark}</g>')
        cells.append(cell(k, w, (32, 32), f'<g transform="scale(0.68)">{body}</g>'))
    return strip_svg(cells, w, h)


def marker_strip():
    """Not completed: an empty box; completed: a gold tick in it."""
    w = h = 40
    box = f'<rect x="-15" y="-15" width="30" height="30" rx="4" fill="#2a2f33" stroke="{OUTLINE}" stroke-width="3"/>'
    tick = '<path d="M-9 0 L-3 7 L10 -9" stroke="#e8c44a" stroke-width="5" fill="none" stroke-linecap="round"/>'
    return strip_svg([cell(0, w, (20, 20), box), cell(1, w, (20, 20), box + tick)], w, h)


def octagon(cx, cy, r):
    return [[round(cx + r * math.cos(math.radians(22.5 + 45 * k)), 1),
             round(cy + r * math.sin(math.radians(22.5 + 45 * k)), 1)] for k in range(8)]


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    sprite_dir = os.path.join(root, "assets", "sprites")
    out_dir = os.path.join(sprite_dir, "bosses")
    os.makedirs(out_dir, exist_ok=True)
    manifest = {}

    def write(name, text, frames, w, h, origin, shape):
        with open(os.path.join(out_dir, name + ".svg"), "w") as fh:
            fh.write(text)
        manifest[name] = {"file": f"bosses/{name}.svg", "frames": frames, "width": w, "height": h,
                          "origin": list(origin), "shape": shape}

    body = {"box": [44, 30, 76, 112]}
    write("akolytastand", stand_strip(), STAND_FRAMES, BOSS_W, BOSS_H, BOSS_ORIGIN, body)
    write("akolytaattack", attack_strip(), ATTACK_FRAMES, BOSS_W, BOSS_H, BOSS_ORIGIN, body)
    # The same box about the feet as the standing body's, in the wider frames.
    shift = DEATH_ORIGIN[0] - BOSS_ORIGIN[0]
    death_body = {"box": [44 + shift, 30, 76 + shift, 112]}
    write("akolytadeath", death_strip(), DEATH_FRAMES, DEATH_W, DEATH_H, DEATH_ORIGIN, death_body)
    write("akolytaspell1", aura_strip(), SPELL_FRAMES, 112, 112, (56, 56), {"polygon": octagon(56, 56, 44)})
    write("akolytaspell2", bolt_strip(), SPELL_FRAMES, 48, 48, (24, 24), {"box": [12, 12, 36, 36]})
    write("akolytaspell3", zone_strip(), SPELL_FRAMES, 128, 128, (64, 64), {"polygon": octagon(64, 64, 52)})
    write("mincebg", stain_svg(), 1, 128, 128, (64, 64), "none")
    write("sprpoklad", treasure_strip(), 8, 64, 56, (32, 50), {"box": [10, 14, 54, 52]})
    write("sprsipkanaakolytu", arrow_svg(), 1, 140, 40, (20, 20), "none")
    write("dungicon", icons_strip(), 4, 64, 64, (0, 0), "none")
    write("sprpopupbar", marker_strip(), 2, 40, 40, (20, 20), "none")
    with open(os.path.join(sprite_dir, "bosses.json"), "w") as fh:
        json.dump({"sprites": manifest}, fh, indent=1)
        fh.write("\n")


if __name__ == "__main__":
    main()
