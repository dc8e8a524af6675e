#!/usr/bin/env python3
"""Writes the undead's sprite strips as SVG from one parametric figure in two builds, the gaunt ghoul and the
heavy orc: walk and attack in four facings, the two corpses, the ammunition pickup and the unit hit-point bar,
with their manifest fragment.

Usage: python3 tools/art/enemies.py [repository root]   (default: two folders above this file)

The figures are drawn like the player's (tools/art/player.py, whose helpers they use): dark outlines, rounded
limbs, a little of the front in every view, feet on the sprite's origin. Their colours are light and greyish, so
that the dungeons' tints show on them. The attack strips raise both claws and bring them down, so each cycle ends
on the blow that bites.
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from player import OUTLINE, circle, ellipse, f, limb, path, poly, pts  # noqa: E402

FRAME_W, FRAME_H = 180, 150
ORIGIN = (90, 138)
WALK_FRAMES, ATTACK_FRAMES = 8, 12
GHOUL_DEATH_FRAMES, ORC_DEATH_FRAMES = 20, 29  # they rest on their last frame
CORPSE_W, CORPSE_H, CORPSE_ORIGIN = 220, 150, (80, 110)

GHOUL = dict(scale=1.5, wide=1.0, skin="#a9b59a", skin_dark="#86927a", rag="#8a7f6a", rag_dark="#6c624f",
             trousers="#5c5a52", trousers_far="#46443e", eye="#e8d25a", tusks=False, hunch=5,
             shape={"box": [74, 96, 106, 141]})
ORC = dict(scale=1.45, wide=1.38, skin="#8f9c78", skin_dark="#6f7b5c", rag="#7a6650", rag_dark="#5c4b39",
           trousers="#514a40", trousers_far="#3c362f", eye="#e86a3a", tusks=True, hunch=3,
           shape={"box": [66, 92, 114, 141]})
BLOOD, BLOOD_DARK = "#7a1414", "#4e0b0b"
BONE = "#d8d0b4"


def claw(x, y, ang, b, size=1.0):
    """A hand with three claws pointing along ang (radians)."""
    out = [circle(x, y, 3.4 * size, b["skin"], 1.4)]
    for k in (-0.5, 0, 0.5):
        a = ang + k
        out.append(f'<line x1="{f(x)}" y1="{f(y)}" x2="{f(x + math.cos(a) * 6 * size)}" '
                   f'y2="{f(y + math.sin(a) * 6 * size)}" stroke="{OUTLINE}" stroke-width="1.6" '
                   f'stroke-linecap="round"/>')
    return "".join(out)


def rag_torso(b, top, hem, bob, back, sway=0.0):
    w = 11 * b["wide"]
    ww = 9.5 * b["wide"]
    jag = []
    n = 7
    for k in range(n + 1):
        x = ww - 2 * ww * k / n + sway * 0.5
        jag.append((x, hem + (3.5 if k % 2 else 0)))
    body = [(-w, top)] + [(w, top)] + [(ww + 1, hem)] + jag[1:-1] + [(-ww - 1, hem)]
    out = [poly(body, b["rag"], 2.0)]
    out.append(f'<path d="M{f(w * 0.35)} {f(top + 3)} L{f(w - 1)} {f(top + 1)} L{f(ww)} {f(hem - 1)} '
               f'L{f(ww * 0.45)} {f(hem)} Z" fill="{b["rag_dark"]}"/>')
    if not back:
        # Torn open over the ribs.
        out.append(path(f"M{f(-3 * b['wide'])} {f(top + 4)} L{f(2 * b['wide'])} {f(top + 4)} "
                        f"L{f(1 * b['wide'])} {f(top + 16)} L{f(-2.5 * b['wide'])} {f(top + 14)} Z",
                        b["skin_dark"], 1.2))
        for k in range(3):
            y = top + 7 + k * 3
            out.append(f'<line x1="{f(-2.2 * b["wide"])}" y1="{f(y)}" x2="{f(1.4 * b["wide"])}" y2="{f(y + 0.5)}" '
                       f'stroke="{OUTLINE}" stroke-width="0.9"/>')
    if b["tusks"]:
        # The orc's leather strap and a bone on the shoulder.
        out.append(f'<line x1="{f(-w + 1)}" y1="{f(top + 2)}" x2="{f(ww - 1)}" y2="{f(hem - 3)}" stroke="#3e3023" '
                   f'stroke-width="3.2"/>')
        out.append(ellipse(-w + 1, top + 1, 6, 3.6, BONE, 1.5))
        out.append(ellipse(w - 1, top + 1, 6, 3.6, BONE, 1.5))
    return "".join(out)


def head_front(b, hx, hy, back, jaw):
    out = []
    r = 7.6 * (1.12 if b["tusks"] else 1)
    if back:
        out.append(ellipse(hx, hy, r, r * 1.05, b["skin_dark"], 1.8))
        for k in (-3, 1, 4):
            out.append(f'<path d="M{f(hx + k)} {f(hy - r + 1)} q1 4 -1 7" fill="none" stroke="#3a3a30" '
                       f'stroke-width="1.4"/>')
        return "".join(out)
    out.append(ellipse(hx, hy, r, r * 1.05, b["skin"], 1.8))
    out.append(ellipse(hx - 3, hy - 1, 2.4, 2.0, "#2a2a22", 0.8))
    out.append(ellipse(hx + 3, hy - 1, 2.4, 2.0, "#2a2a22", 0.8))
    out.append(f'<circle cx="{f(hx - 3)}" cy="{f(hy - 1)}" r="0.9" fill="{b["eye"]}"/>'
               f'<circle cx="{f(hx + 3)}" cy="{f(hy - 1)}" r="0.9" fill="{b["eye"]}"/>')
    mh = 1.5 + 3.5 * jaw
    out.append(ellipse(hx, hy + 4.2, 3.4, mh, "#3a1010", 1.2))
    if b["tusks"]:
        out.append(poly([(hx - 3, hy + 4), (hx - 4.2, hy - 0.5), (hx - 1.8, hy + 3.5)], BONE, 0.9))
        out.append(poly([(hx + 3, hy + 4), (hx + 4.2, hy - 0.5), (hx + 1.8, hy + 3.5)], BONE, 0.9))
    else:
        out.append(f'<path d="M{f(hx - 2.4)} {f(hy + 3.4)} l1 1 l1 -1 l1 1 l1 -1 l1 1" fill="none" stroke="{BONE}" '
                   f'stroke-width="0.8"/>')
    return "".join(out)


def figure_front(b, t, mode, frame, back):
    """Facing the viewer (south) or seen from behind (north)."""
    a = 2 * math.pi * t
    out = []
    lift_l = lift_r = 0.0
    bob = 0.0
    sway = 0.0
    if mode == "walk":
        lift_l = max(0.0, math.sin(a)) * 4
        lift_r = max(0.0, -math.sin(a)) * 4
        bob = -abs(math.sin(a)) * 1.5
        sway = math.sin(a) * 2.5
    hip = -25 + bob
    wl = 5.5 * b["wide"]
    legs = []
    for side, lift in ((-1, lift_l), (1, lift_r)):
        x = wl * side
        legs.append(limb((x, hip), (x + side * 0.8, -3 - lift), 6.5 * b["wide"] ** 0.5, b["trousers"]))
        legs.append(ellipse(x + side * 0.8, -2 - lift, 4.6, 3.0, b["skin_dark"], 1.5))
    top = -52 + bob + b["hunch"] * 0.4
    hem = -22 + bob
    sw = 11 * b["wide"]
    # Arms: walking, they reach forward and sway; attacking, they rise over the head and come down on the blow.
    if mode == "attack":
        u = frame / ATTACK_FRAMES
        if u < 0.6:
            lift = u / 0.6
            hands = [(-sw - 4, top - 6 - 18 * lift), (sw + 4, top - 6 - 18 * lift)]
            jaw = 0.3 + 0.4 * lift
        else:
            d = (u - 0.6) / 0.4
            hands = [(-sw * 0.6 + 4 * d, top - 24 + 40 * d), (sw * 0.6 - 4 * d, top - 24 + 40 * d)]
            jaw = 1.0
    else:
        hands = [(-sw * 0.7, top + 16 + sway), (sw * 0.7, top + 16 - sway)]
        jaw = 0.25 + 0.15 * math.sin(a * 2)
    hx, hy = 0, top - 7 + b["hunch"] * 0.6
    arm_w = 5.0 * b["wide"] ** 0.6
    if back:
        # From behind the reaching arms go out in front, partly hidden by the body.
        for (px, py), side in zip(hands, (-1, 1)):
            out.append(limb((side * (sw - 1), top + 3), (px, py - 4), arm_w, b["skin_dark"]))
        out += legs
        out.append(rag_torso(b, top, hem, bob, back, sway))
        out.append(head_front(b, hx, hy, True, jaw))
        if mode == "attack" and frame / ATTACK_FRAMES < 0.75:
            for (px, py), side in zip(hands, (-1, 1)):
                out.append(claw(px, py - 4, -math.pi / 2, b))
        return "".join(out)
    out += legs
    out.append(rag_torso(b, top, hem, bob, back, sway))
    out.append(head_front(b, hx, hy, False, jaw))
    for (px, py), side in zip(hands, (-1, 1)):
        out.append(limb((side * (sw - 1), top + 3), (px, py), arm_w, b["skin"]))
        out.append(claw(px, py, math.pi / 2 if py > top else -math.pi / 2, b))
    return "".join(out)


def figure_east(b, t, mode, frame):
    a = 2 * math.pi * t
    out = []
    if mode == "walk":
        th_near, th_far = 0.45 * math.sin(a), -0.45 * math.sin(a)
        bend_near, bend_far = max(0.0, math.cos(a)) * 0.7, max(0.0, -math.cos(a)) * 0.7
    else:
        th_near, th_far, bend_near, bend_far = 0.25, -0.2, 0.1, 0.0
    lean = b["hunch"] + (3 if mode == "walk" else 0)
    hip0 = (0, -24)

    def leg(theta, bend):
        knee = (hip0[0] + 11 * math.sin(theta), hip0[1] + 11 * math.cos(theta))
        foot = (knee[0] + 11 * math.sin(theta - bend), knee[1] + 11 * math.cos(theta - bend))
        return knee, foot
    kn, fn = leg(th_near, bend_near)
    kf, ff = leg(th_far, bend_far)
    drop = -max(fn[1], ff[1])
    hip = (0, hip0[1] + drop)
    lw = 6.3 * b["wide"] ** 0.5
    out.append(limb(hip, (kf[0], kf[1] + drop), lw, b["trousers_far"]))
    out.append(limb((kf[0], kf[1] + drop), (ff[0], ff[1] + drop), lw - 0.5, b["trousers_far"]))
    out.append(ellipse(ff[0] + 2, ff[1] + drop - 1.5, 4.6, 2.6, b["skin_dark"], 1.4))
    top = -52 + drop * 0 + b["hunch"] * 0.5
    hem = -22
    sx = lean
    # Far arm first.
    if mode == "attack":
        # Claws drawn back and up over the head, then swung forward and down on the blow.
        u = frame / ATTACK_FRAMES
        if u < 0.6:
            k = u / 0.6
            hand_far = (sx + 24 - 12 * k, top + 6 - 20 * k)
            hand_near = (sx + 26 - 12 * k, top + 8 - 22 * k)
            head_dx = -2 * k
        else:
            d = (u - 0.6) / 0.4
            hand_far = (sx + 12 + 18 * d, top - 14 + 26 * d)
            hand_near = (sx + 14 + 18 * d, top - 14 + 28 * d)
            head_dx = 5 * d
    else:
        sw = math.sin(a) * 2
        hand_far = (sx + 26, top + 8 + sw)
        hand_near = (sx + 28, top + 10 - sw)
        head_dx = 0
    aw = 5.0 * b["wide"] ** 0.6
    out.append(limb((sx - 1, top + 4), hand_far, aw, b["skin_dark"]))
    out.append(claw(hand_far[0], hand_far[1], 0.3, b, 0.9))
    out.append(limb(hip, (kn[0], kn[1] + drop), lw, b["trousers"]))
    out.append(limb((kn[0], kn[1] + drop), (fn[0], fn[1] + drop), lw - 0.5, b["trousers"]))
    out.append(ellipse(fn[0] + 2, fn[1] + drop - 1.5, 4.6, 2.6, b["skin_dark"], 1.4))
    # Body in profile, bent forward.
    w = 9 * b["wide"]
    body = [(sx - w * 0.8, top), (sx + w * 0.9, top + 1), (w * 0.9, hem), (w * 0.2, hem + 3), (-w * 0.4, hem),
            (-w * 0.9, hem + 3)]
    out.append(poly(body, b["rag"], 2.0))
    out.append(f'<path d="M{f(sx - w * 0.8)} {f(top)} L{f(sx - w * 0.2)} {f(top + 1)} L{f(-w * 0.5)} {f(hem)} '
               f'L{f(-w * 0.9)} {f(hem + 3)} Z" fill="{b["rag_dark"]}"/>')
    if b["tusks"]:
        out.append(ellipse(sx, top + 1, 6.5, 3.8, BONE, 1.5))
    hx, hy = sx + 7 + head_dx, top - 4
    r = 7.4 * (1.12 if b["tusks"] else 1)
    out.append(ellipse(hx, hy, r, r * 1.02, b["skin"], 1.8))
    out.append(ellipse(hx + 3.5, hy - 1.5, 2.2, 1.9, "#2a2a22", 0.8))
    out.append(f'<circle cx="{f(hx + 3.8)}" cy="{f(hy - 1.5)}" r="0.9" fill="{b["eye"]}"/>')
    jaw = 1.0 if mode == "attack" and frame / ATTACK_FRAMES >= 0.6 else 0.35
    out.append(path(f"M{f(hx + 2)} {f(hy + 3)} L{f(hx + r + 1)} {f(hy + 2)} L{f(hx + r)} {f(hy + 3 + 3 * jaw)} "
                    f"L{f(hx + 2)} {f(hy + 5)} Z", "#3a1010", 1.1))
    if b["tusks"]:
        out.append(poly([(hx + r - 1, hy + 3), (hx + r + 1.5, hy - 1.5), (hx + r - 3, hy + 2)], BONE, 0.9))
    for k in (-3, 0, 3):
        out.append(f'<path d="M{f(hx - 3 + k)} {f(hy - r + 1)} q-2 3 -1 6" fill="none" stroke="#3a3a30" '
                   f'stroke-width="1.2"/>')
    out.append(limb((sx + 1, top + 4), hand_near, aw, b["skin"]))
    out.append(claw(hand_near[0], hand_near[1], 0.2 if mode != "attack" else 0.9, b))
    return "".join(out)


def figure(b, facing, mode, t, frame):
    if facing == 270:
        body = figure_front(b, t, mode, frame, back=False)
    elif facing == 90:
        body = figure_front(b, t, mode, frame, back=True)
    elif facing == 0:
        body = figure_east(b, t, mode, frame)
    else:
        body = f'<g transform="scale(-1,1)">{figure_east(b, t, mode, frame)}</g>'
    return f'<g transform="scale({b["scale"]})">{body}</g>'


def strip_svg(cells, w, h):
    total = len(cells) * w
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{total}" height="{h}" viewBox="0 0 {total} {h}">\n'
            + "\n".join(cells) + "\n</svg>\n")


def figure_strip(b, facing, mode, frames):
    cells = []
    for k in range(frames):
        ox = k * FRAME_W + ORIGIN[0]
        cells.append(f'<g transform="translate({ox},{ORIGIN[1]})">{figure(b, facing, mode, k / frames, k)}</g>')
    return strip_svg(cells, FRAME_W, FRAME_H)


def corpse_strip(b, frames):
    """The figure topples forward onto its face and lies still while the blood spreads under it."""
    fall_end = frames * 0.45
    cells = []
    for k in range(frames):
        t = min(1.0, k / fall_end)
        ease = t * t
        ang = 86 * ease
        squash = 1 - 0.35 * ease
        pool = max(0.0, (k - fall_end * 0.8) / (frames - fall_end * 0.8))
        ox = k * CORPSE_W + CORPSE_ORIGIN[0]
        s = b["scale"]
        body = []
        if pool > 0:
            r = 10 + 26 * math.sqrt(pool)
            body.append(f'<ellipse cx="{f(s * 34)}" cy="{f(-2)}" rx="{f(r * 1.5)}" ry="{f(r * 0.55)}" '
                        f'fill="{BLOOD_DARK}" fill-opacity="0.85"/>')
            body.append(f'<ellipse cx="{f(s * 30)}" cy="{f(-3)}" rx="{f(r)}" ry="{f(r * 0.35)}" fill="{BLOOD}" '
                        f'fill-opacity="0.8"/>')
        pose = figure_east(b, 0.0, "walk" if t < 1 else "lie", 0)
        body.append(f'<g transform="scale(1,{f(squash)}) rotate({f(ang)}) scale({s})">{pose}</g>')
        cells.append(f'<g transform="translate({ox},{CORPSE_ORIGIN[1]})">{"".join(body)}</g>')
    return strip_svg(cells, CORPSE_W, CORPSE_H)


def pickup_svg():
    body = []
    for k, (dx, ang) in enumerate(((-6, -18), (0, 0), (6, 18))):
        body.append(f'<g transform="translate({16 + dx},17) rotate({ang})">'
                    f'<rect x="-2.6" y="-9" width="5.2" height="11" rx="1" fill="#c9a24a" stroke="{OUTLINE}" '
                    f'stroke-width="1.2"/>'
                    f'<path d="M-2.6 -9 Q0 -15 2.6 -9 Z" fill="#9c8a7a" stroke="{OUTLINE}" stroke-width="1.1"/>'
                    f'<rect x="-3" y="2" width="6" height="2" fill="#8a6a2a" stroke="{OUTLINE}" stroke-width="0.9"/>'
                    f'<line x1="-1.2" y1="-7" x2="-1.2" y2="0" stroke="#f3deb0" stroke-width="1"/></g>')
    return strip_svg(["".join(body)], 32, 32)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    sprite_dir = os.path.join(root, "assets", "sprites")
    out_dir = os.path.join(sprite_dir, "enemies")
    os.makedirs(out_dir, exist_ok=True)
    manifest = {}

    def write(name, text, frames, w, h, origin, shape):
        with open(os.path.join(out_dir, name + ".svg"), "w") as fh:
            fh.write(text)
        manifest[name] = {"file": f"enemies/{name}.svg", "frames": frames, "width": w, "height": h,
                          "origin": list(origin), "shape": shape}

    for b, suffix in ((GHOUL, ""), (ORC, "orc")):
        for facing in (0, 90, 180, 270):
            write(f"ghulwalk{facing}{suffix}", figure_strip(b, facing, "walk", WALK_FRAMES), WALK_FRAMES,
                  FRAME_W, FRAME_H, ORIGIN, b["shape"])
            write(f"ghulattack{facing}{suffix}", figure_strip(b, facing, "attack", ATTACK_FRAMES), ATTACK_FRAMES,
                  FRAME_W, FRAME_H, ORIGIN, b["shape"])
    corpse_shape = {"box": [CORPSE_ORIGIN[0] - 30, CORPSE_ORIGIN[1] - 40, CORPSE_ORIGIN[0] + 100,
                            CORPSE_ORIGIN[1] + 20]}
    write("ghuldeath", corpse_strip(GHOUL, GHOUL_DEATH_FRAMES), GHOUL_DEATH_FRAMES, CORPSE_W, CORPSE_H,
          CORPSE_ORIGIN, corpse_shape)
    write("ghuldeathorc", corpse_strip(ORC, ORC_DEATH_FRAMES), ORC_DEATH_FRAMES, CORPSE_W, CORPSE_H,
          CORPSE_ORIGIN, corpse_shape)
    write("sprreloadkulka", pickup_svg(), 1, 32, 32, (16, 16), {"box": [6, 4, 26, 28]})
    # The zombie's hit-point bar is the HUD's own "allhphud" (tools/art/hud.py).
    with open(os.path.join(sprite_dir, "enemies.json"), "w") as fh:
        json.dump({"sprites": manifest}, fh, indent=1)
        fh.write("\n")


if __name__ == "__main__":
    main()
