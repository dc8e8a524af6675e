#!/usr/bin/env python3
"""Writes the pet's sprite strips (bear and wolf: walk, stand and attack in four facings) and the tower's arrow as
SVG, with their manifest fragment.

Usage: python3 tools/art/pets.py [repository root]   (default: two folders above this file)

The animals are drawn like the player and the zombies (tools/art/player.py, whose helpers they use): dark
outlines, rounded limbs, seen from above and a little from the front, paws on the sprite's origin. The bear is
brown and heavy with a shoulder hump, the wolf grey and lean with a bushy tail, in the colours of their camp
figures (tools/art/figures.py). Walks swing the legs in diagonal pairs, stands breathe, and attacks lunge with
the jaws open so that each cycle ends on the snap.
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from player import OUTLINE, circle, ellipse, f, limb, path, poly  # noqa: E402

FRAME_W, FRAME_H = 150, 110
ORIGIN = (75, 96)  # the paws, in frame pixels
WALK_FRAMES, STAND_FRAMES, ATTACK_FRAMES = 8, 8, 10

BEAR = dict(fur="#6b4a2e", dark="#4a3320", light="#8a6440", muzzle="#9c7a4e", leg="#5a3d26", far="#3e2a1a",
            eye="#f2a541", length=1.0, bulk=1.0, hump=True, tail=False, snout=9, ears="round",
            shape={"box": [47, 66, 103, 100]})
WOLF = dict(fur="#7d848a", dark="#5d6469", light="#b9bec2", muzzle="#8e979e", leg="#6a7178", far="#4e5459",
            eye="#e0c04a", length=0.95, bulk=0.72, hump=False, tail=True, snout=15, ears="pointed",
            shape={"box": [52, 70, 98, 100]})

ARROW_W, ARROW_H = 40, 8


def lunge(mode, t):
    """How far the body pushes forward (0 to 1) and how wide the jaws open (0 to 1)."""
    if mode != "attack":
        return 0.0, 0.0
    if t < 0.5:  # gathers, head low
        return -0.3 * t / 0.5, 0.6 * t / 0.5
    if t < 0.8:  # springs
        u = (t - 0.5) / 0.3
        return -0.3 + 1.3 * u, 0.6 + 0.4 * u
    u = (t - 0.8) / 0.2  # the snap
    return 1.0 - 0.6 * u, 1.0 - u


def teeth_jaw(hx, hy, length, open_, a):
    """An open mouth pointing right from (hx, hy): an upper and a lower jaw apart by open_."""
    gap = 7 * open_
    out = [poly([(hx, hy), (hx + length, hy + 1), (hx + length - 2, hy + 3), (hx, hy + 4)], a["muzzle"], 1.4)]
    out.append(poly([(hx, hy + 4), (hx + length - 3, hy + 4 + gap), (hx + length - 5, hy + 7 + gap),
                     (hx, hy + 8)], a["dark"], 1.4))
    if open_ > 0.2:
        out.append(f'<path d="M{f(hx + 3)} {f(hy + 4)} l2 2 l2 -2 l2 2 l2 -2" fill="none" stroke="#efe6cf" '
                   f'stroke-width="1"/>')
        out.append(f'<path d="M{f(hx + 3)} {f(hy + 4 + gap)} l2 -2 l2 2 l2 -2 l2 2" fill="none" stroke="#efe6cf" '
                   f'stroke-width="1"/>')
    return "".join(out)


def side(a, mode, t):
    """Seen from the side, head to the east."""
    ph = 2 * math.pi * t
    fwd, jaw = lunge(mode, t)
    L, B = a["length"], a["bulk"]
    bob = -abs(math.sin(ph)) * 1.5 if mode == "walk" else math.sin(ph) * 0.6 if mode == "stand" else 0
    dx = fwd * 8
    top = -38 + bob
    out = []
    legs_x = [(-30 * L, 1), (28 * L, 0)]  # rear, front; the pair phase
    lw = 8 * B + 2

    def leg(x0, phase, colour, far):
        swing = math.sin(ph + phase * math.pi + (math.pi if far else 0)) * (9 if mode == "walk" else 0)
        lift = max(0.0, math.cos(ph + phase * math.pi + (math.pi if far else 0))) * (3 if mode == "walk" else 0)
        if mode == "attack" and phase == 0:  # the front legs reach out in the spring
            swing = fwd * 10
            lift = max(0.0, fwd) * 6
        hx = x0 + dx * 0.6 + (-3 if far else 0)
        foot = (hx + swing, -lift)
        knee = (hx + swing * 0.5 + (2 if phase == 0 else -3), top + 24)
        return (limb((hx, top + 8), knee, lw, colour) + limb(knee, foot, lw - 1.5, colour)
                + ellipse(foot[0] + 2, foot[1] - 1, 5 * B + 1.5, 2.6, colour, 1.4))

    for x0, phase in legs_x:
        out.append(leg(x0, phase, a["far"], True))
    if a["tail"]:
        wag = math.sin(ph * (2 if mode == "stand" else 1)) * 6
        out.append(path(f"M{f(-36 * L + dx)} {f(top + 4)} Q{f(-54 * L + dx)} {f(top + 2 + wag)} "
                        f"{f(-62 * L + dx)} {f(top + 14 + wag)} Q{f(-50 * L + dx)} {f(top + 14)} "
                        f"{f(-36 * L + dx)} {f(top + 12)} Z", a["dark"], 1.8))
        out.append(f'<path d="M{f(-60 * L + dx)} {f(top + 13 + wag)} Q{f(-54 * L + dx)} {f(top + 12)} '
                   f'{f(-48 * L + dx)} {f(top + 13)}" fill="none" stroke="{a["light"]}" stroke-width="2"/>')
    # The body, with the bear's hump over the shoulders.
    bh = 26 * B + 6
    body = (f"M{f(-40 * L + dx)} {f(top + bh * 0.55)} Q{f(-42 * L + dx)} {f(top)} {f(-20 * L + dx)} {f(top - 2)} "
            f"L{f(14 * L + dx)} {f(top - (10 if a['hump'] else 3))} Q{f(40 * L + dx)} {f(top - 6)} "
            f"{f(42 * L + dx)} {f(top + bh * 0.45)} Q{f(40 * L + dx)} {f(top + bh)} {f(20 * L + dx)} {f(top + bh)} "
            f"L{f(-26 * L + dx)} {f(top + bh)} Q{f(-40 * L + dx)} {f(top + bh)} {f(-40 * L + dx)} "
            f"{f(top + bh * 0.55)} Z")
    out.append(path(body, a["fur"], 2.4))
    out.append(f'<path d="M{f(-30 * L + dx)} {f(top + 2)} Q{f(0 + dx)} {f(top - 6)} {f(30 * L + dx)} '
               f'{f(top - (6 if a["hump"] else 1))}" fill="none" stroke="{a["light"]}" stroke-width="4" '
               f'stroke-linecap="round"/>')
    out.append(f'<path d="M{f(-24 * L + dx)} {f(top + bh - 3)} Q{f(0 + dx)} {f(top + bh + 1)} '
               f'{f(26 * L + dx)} {f(top + bh - 4)}" fill="none" stroke="{a["dark"]}" stroke-width="3"/>')
    for x0, phase in legs_x:
        out.append(leg(x0 + 3, phase, a["leg"], False))
    # The head: low and forward; down in the gather, thrust out in the spring.
    hx = 46 * L + dx + fwd * 4
    hy = top + 4 + (6 * jaw if mode == "attack" else math.sin(ph) * 0.8)
    if a["ears"] == "round":
        out.append(circle(hx - 6, hy - 13, 5.5, a["dark"], 1.8))
    else:
        out.append(poly([(hx - 10, hy - 8), (hx - 6, hy - 24), (hx, hy - 9)], a["dark"], 1.8))
    out.append(ellipse(hx, hy, 13 * B + 3.5, 12 * B + 2.5, a["fur"], 2.2))
    sn = a["snout"]
    if mode == "attack" and jaw > 0.05:
        out.append(teeth_jaw(hx + 6, hy - 2, sn + 4, jaw, a))
    else:
        out.append(path(f"M{f(hx + 5)} {f(hy - 4)} L{f(hx + 6 + sn)} {f(hy - 1)} Q{f(hx + 9 + sn)} {f(hy + 3)} "
                        f"{f(hx + 4 + sn)} {f(hy + 5)} L{f(hx + 4)} {f(hy + 6)} Z", a["muzzle"], 1.6))
    out.append(ellipse(hx + 5 + sn, hy - 1, 2.6, 2.0, OUTLINE, 0.6))
    out.append(f'<circle cx="{f(hx + 3)}" cy="{f(hy - 4)}" r="1.7" fill="{OUTLINE}"/>'
               f'<circle cx="{f(hx + 3.4)}" cy="{f(hy - 4.4)}" r="0.6" fill="{a["eye"]}"/>')
    return "".join(out)


def front(a, mode, t, back):
    """Facing the viewer (south) or walking away (north)."""
    ph = 2 * math.pi * t
    fwd, jaw = lunge(mode, t)
    B = a["bulk"]
    bob = -abs(math.sin(ph)) * 1.5 if mode == "walk" else math.sin(ph) * 0.6 if mode == "stand" else 0
    rise = fwd * 6  # the spring lifts the body toward the viewer (south) or away (north)
    top = -50 + bob - (rise if back else 0)
    out = []
    wl = 13 * B + 4
    lw = 8 * B + 2

    def legpair(spread, y0, colour, phase, length):
        s = ""
        for side_, k in ((-1, 0), (1, 1)):
            lift = max(0.0, math.sin(ph + (k + phase) * math.pi)) * (4 if mode == "walk" else 0)
            if mode == "attack" and not back and phase == 0:
                lift = max(0.0, fwd) * 8
            x = side_ * spread
            s += limb((x, y0), (x + side_ * 1, -lift - 2), lw, colour)
            s += ellipse(x + side_ * 1, -lift - 1.5, 5 * B + 1.5, 3, colour, 1.4)
        return s

    if back:
        # From behind: the head shows over the back, the rump and the tail in front.
        hx, hy = 0, top - 8 - fwd * 3
        if a["ears"] == "round":
            out.append(circle(hx - 11, hy - 9, 5.5, a["dark"], 1.8) + circle(hx + 11, hy - 9, 5.5, a["dark"], 1.8))
        else:
            out.append(poly([(hx - 12, hy - 4), (hx - 9, hy - 22), (hx - 3, hy - 7)], a["dark"], 1.8))
            out.append(poly([(hx + 12, hy - 4), (hx + 9, hy - 22), (hx + 3, hy - 7)], a["dark"], 1.8))
        out.append(ellipse(hx, hy, 12 * B + 3, 10 * B + 3, a["fur"], 2.0))
        out.append(legpair(wl - 1, top + 16, a["far"], 0, 30))
        out.append(ellipse(0, top + 18, 22 * B + 6, 24 * B + 4, a["fur"], 2.4))
        out.append(f'<path d="M{f(-14 * B - 3)} {f(top + 6)} Q0 {f(top - 2)} {f(14 * B + 3)} {f(top + 6)}" '
                   f'fill="none" stroke="{a["light"]}" stroke-width="4" stroke-linecap="round"/>')
        out.append(legpair(wl + 2, top + 30, a["leg"], 1, 20))
        if a["tail"]:
            wag = math.sin(ph * (2 if mode == "stand" else 1)) * 7
            out.append(path(f"M-5 {f(top + 22)} Q{f(-4 + wag)} {f(top + 36)} {f(wag)} {f(top + 44)} "
                            f"Q{f(6 + wag)} {f(top + 36)} 5 {f(top + 22)} Z", a["dark"], 1.8))
            out.append(f'<path d="M{f(wag)} {f(top + 42)} L{f(wag * 0.8)} {f(top + 34)}" stroke="{a["light"]}" '
                       f'stroke-width="2"/>')
        else:
            out.append(circle(0, top + 30, 4.5, a["dark"], 1.6))
        return "".join(out)

    # From the front: the back legs and the body behind, the front legs and the head before them.
    out.append(legpair(wl + 3, top + 20, a["far"], 1, 20))
    out.append(ellipse(0, top + 16, 22 * B + 6, 20 * B + 4, a["fur"], 2.4))
    out.append(f'<path d="M{f(-16 * B - 4)} {f(top + 4)} Q0 {f(top - 4)} {f(16 * B + 4)} {f(top + 4)}" '
               f'fill="none" stroke="{a["light"]}" stroke-width="4" stroke-linecap="round"/>')
    out.append(legpair(wl - 2, top + 28, a["leg"], 0, 30))
    hx, hy = 0, top + 18 + (jaw * 5 if mode == "attack" else math.sin(ph) * 0.6) + rise * 0.5
    if a["ears"] == "round":
        out.append(circle(hx - 12, hy - 11, 5.5, a["dark"], 1.8) + circle(hx + 12, hy - 11, 5.5, a["dark"], 1.8))
    else:
        out.append(poly([(hx - 13, hy - 6), (hx - 10, hy - 24), (hx - 4, hy - 9)], a["dark"], 1.8))
        out.append(poly([(hx + 13, hy - 6), (hx + 10, hy - 24), (hx + 4, hy - 9)], a["dark"], 1.8))
    sc = 1 + 0.12 * max(0.0, fwd)
    g = [ellipse(0, 0, 13 * B + 3.5, 12 * B + 3, a["fur"], 2.2)]
    snl = a["snout"] * 0.55
    if mode == "attack" and jaw > 0.05:
        gap = 7 * jaw
        g.append(ellipse(0, 5 + snl * 0.3, 8, 4 + snl * 0.2, a["muzzle"], 1.5))
        g.append(ellipse(0, 9 + snl * 0.3 + gap * 0.6, 6.5, 2 + gap * 0.5, "#3a1010", 1.3))
        g.append(f'<path d="M-4 {f(9 + snl * 0.3)} l2 2 l2 -2 l2 2 l2 -2" fill="none" stroke="#efe6cf" '
                 f'stroke-width="1"/>')
    else:
        g.append(ellipse(0, 5 + snl * 0.3, 8, 5 + snl * 0.2, a["muzzle"], 1.5))
    g.append(ellipse(0, 2 + snl * 0.3, 3, 2.2, OUTLINE, 0.6))
    for ex in (-5, 5):
        g.append(f'<circle cx="{ex}" cy="-4" r="1.7" fill="{OUTLINE}"/>'
                 f'<circle cx="{ex + 0.4}" cy="-4.4" r="0.6" fill="{a["eye"]}"/>')
    out.append(f'<g transform="translate({f(hx)},{f(hy)}) scale({f(sc)})">{"".join(g)}</g>')
    return "".join(out)


def animal(a, facing, mode, t):
    if facing == 270:
        return front(a, mode, t, back=False)
    if facing == 90:
        return front(a, mode, t, back=True)
    if facing == 0:
        return side(a, mode, t)
    return f'<g transform="scale(-1,1)">{side(a, mode, t)}</g>'


def strip_svg(cells, w, h):
    total = len(cells) * w
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{total}" height="{h}" viewBox="0 0 {total} {h}">\n'
            + "\n".join(cells) + "\n</svg>\n")


def animal_strip(a, facing, mode, frames):
    cells = []
    for k in range(frames):
        ox = k * FRAME_W + ORIGIN[0]
        cells.append(f'<g transform="translate({ox},{ORIGIN[1]})">{animal(a, facing, mode, k / frames)}</g>')
    return strip_svg(cells, FRAME_W, FRAME_H)


def arrow_svg():
    """Pointing east: a steel head, a pale shaft and red fletching."""
    y = ARROW_H / 2
    body = (f'<line x1="6" y1="{y}" x2="31" y2="{y}" stroke="{OUTLINE}" stroke-width="2.6" stroke-linecap="round"/>'
            f'<line x1="6" y1="{y}" x2="31" y2="{y}" stroke="#c9a86a" stroke-width="1.3" stroke-linecap="round"/>'
            + poly([(30, y - 3), (38.5, y), (30, y + 3)], "#8e979e", 1.0)
            + poly([(2, y - 3.4), (9, y - 0.6), (10, y), (3, y - 0.2)], "#b52a2a", 0.8)
            + poly([(2, y + 3.4), (9, y + 0.6), (10, y), (3, y + 0.2)], "#b52a2a", 0.8))
    return strip_svg([body], ARROW_W, ARROW_H)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    sprite_dir = os.path.join(root, "assets", "sprites")
    out_dir = os.path.join(sprite_dir, "pets")
    os.makedirs(out_dir, exist_ok=True)
    manifest = {}

    def write(name, text, frames, w, h, origin, shape):
        with open(os.path.join(out_dir, name + ".svg"), "w") as fh:
            fh.write(text)
        manifest[name] = {"file": f"pets/{name}.svg", "frames": frames, "width": w, "height": h,
                          "origin": list(origin), "shape": shape}

    for a, prefix in ((BEAR, "bear"), (WOLF, "vlk")):
        for facing in (0, 90, 180, 270):
            for mode, frames in (("walk", WALK_FRAMES), ("stand", STAND_FRAMES), ("attack", ATTACK_FRAMES)):
                write(f"{prefix}{mode}{facing}", animal_strip(a, facing, mode, frames), frames, FRAME_W, FRAME_H,
                      ORIGIN, a["shape"])
    write("sprtowerarrow", arrow_svg(), 1, ARROW_W, ARROW_H, (ARROW_W // 2, ARROW_H // 2),
          {"box": [2, 1, 38, 7]})
    with open(os.path.join(sprite_dir, "pets.json"), "w") as fh:
        json.dump({"sprites": manifest}, fh, indent=1)
        fh.write("\n")


if __name__ == "__main__":
    main()
