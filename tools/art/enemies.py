#!/usr/bin/env python3
"""Writes the undead's sprite strips as SVG from one parametric figure in two builds, the gaunt ghoul and the
heavy orc: walk and attack in four facings, the ghoul's two standing sprites, the two corpses, the ammunition
pickup; and the allied foot soldier in the same style: walk, stand and attack in four facings, his corpse, the
selection ring and the move-order marker; with their manifest fragment.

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
STAND_FRAMES = 10

# The foot soldier: a kettle helmet, a blue tabard over mail, a round shield on the left arm, a sword.
SOLDIER_WALK_FRAMES, SOLDIER_STAND_FRAMES, SOLDIER_ATTACK_FRAMES = 8, 8, 10
SOLDIER_DEATH_FRAMES = 26  # rests on frame 25
SOLDIER = dict(scale=1.42, skin="#c8a27a", skin_dark="#a9825d", helm="#a7afb6", helm_dark="#7d858c",
               tabard="#3f5f8a", tabard_dark="#2f4768", trim="#d9c77a", mail="#8d949a", trousers="#4b4036",
               trousers_far="#372f27", boots="#2b2218", wood="#8a5a32", wood_dark="#6a4426", rim="#6b7178",
               blade="#e3e9ed", hilt="#7a5a2a")
SOLDIER_SHAPE = {"box": [74, 96, 106, 141]}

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
    elif mode == "stand":
        # Swaying on the spot, head lolling.
        bob = -0.8 * abs(math.sin(a))
        sway = math.sin(a) * 1.8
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


# ---- The foot soldier ---------------------------------------------------------------------------------------

def sword(hx, hy, ang, s):
    """A sword held at (hx, hy) pointing along ang (radians): grip, cross-guard and a long bright blade."""
    c, n = math.cos(ang), math.sin(ang)
    tip = (hx + c * 24, hy + n * 24)
    pommel = (hx - c * 4, hy - n * 4)
    out = [f'<line x1="{f(pommel[0])}" y1="{f(pommel[1])}" x2="{f(hx)}" y2="{f(hy)}" stroke="{OUTLINE}" '
           f'stroke-width="3.6" stroke-linecap="round"/>',
           f'<line x1="{f(pommel[0])}" y1="{f(pommel[1])}" x2="{f(hx)}" y2="{f(hy)}" stroke="{s["hilt"]}" '
           f'stroke-width="2" stroke-linecap="round"/>',
           f'<line x1="{f(hx + c * 2)}" y1="{f(hy + n * 2)}" x2="{f(tip[0])}" y2="{f(tip[1])}" stroke="{OUTLINE}" '
           f'stroke-width="4" stroke-linecap="round"/>',
           f'<line x1="{f(hx + c * 2)}" y1="{f(hy + n * 2)}" x2="{f(tip[0])}" y2="{f(tip[1])}" stroke="{s["blade"]}" '
           f'stroke-width="2.2" stroke-linecap="round"/>']
    gx, gy = hx + c * 2, hy + n * 2
    out.append(f'<line x1="{f(gx - n * 5)}" y1="{f(gy + c * 5)}" x2="{f(gx + n * 5)}" y2="{f(gy - c * 5)}" '
               f'stroke="{OUTLINE}" stroke-width="3.4" stroke-linecap="round"/>')
    out.append(f'<line x1="{f(gx - n * 5)}" y1="{f(gy + c * 5)}" x2="{f(gx + n * 5)}" y2="{f(gy - c * 5)}" '
               f'stroke="{s["trim"]}" stroke-width="1.8" stroke-linecap="round"/>')
    return "".join(out)


def shield(cx, cy, s, rx=9.5, ry=10.5, back=False):
    """The round shield: planks in a rim with an iron boss, or its back with the strap."""
    out = [ellipse(cx, cy, rx, ry, s["wood"], 2.0)]
    if back:
        out.append(f'<line x1="{f(cx - rx * 0.6)}" y1="{f(cy)}" x2="{f(cx + rx * 0.6)}" y2="{f(cy)}" '
                   f'stroke="#3e3023" stroke-width="2.4"/>')
    else:
        for k in (-1, 1):
            out.append(f'<line x1="{f(cx + k * rx * 0.35)}" y1="{f(cy - ry * 0.9)}" x2="{f(cx + k * rx * 0.35)}" '
                       f'y2="{f(cy + ry * 0.9)}" stroke="{s["wood_dark"]}" stroke-width="1.1"/>')
        out.append(circle(cx, cy, 2.8, s["rim"], 1.2))
    out.append(f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx - 1.2)}" ry="{f(ry - 1.2)}" fill="none" '
               f'stroke="{s["rim"]}" stroke-width="1.6"/>')
    return "".join(out)


def soldier_head(s, hx, hy, back):
    out = []
    if back:
        out.append(ellipse(hx, hy + 1, 6.6, 6.8, s["skin_dark"], 1.6))
    else:
        out.append(ellipse(hx, hy + 1, 6.6, 6.8, s["skin"], 1.6))
        out.append(f'<circle cx="{f(hx - 2.6)}" cy="{f(hy + 1.5)}" r="1" fill="{OUTLINE}"/>'
                   f'<circle cx="{f(hx + 2.6)}" cy="{f(hy + 1.5)}" r="1" fill="{OUTLINE}"/>')
        out.append(f'<path d="M{f(hx - 2)} {f(hy + 5)} Q{f(hx)} {f(hy + 6)} {f(hx + 2)} {f(hy + 5)}" fill="none" '
                   f'stroke="{OUTLINE}" stroke-width="0.9"/>')
    # The kettle helmet: a broad brim and a rounded crown with a ridge.
    out.append(ellipse(hx, hy - 2.5, 11, 4, s["helm_dark"], 1.8))
    out.append(path(f"M{f(hx - 7)} {f(hy - 2.5)} Q{f(hx - 7)} {f(hy - 12)} {f(hx)} {f(hy - 12)} "
                    f"Q{f(hx + 7)} {f(hy - 12)} {f(hx + 7)} {f(hy - 2.5)} Z", s["helm"], 1.8))
    out.append(f'<line x1="{f(hx)}" y1="{f(hy - 11.5)}" x2="{f(hx)}" y2="{f(hy - 3)}" stroke="{s["helm_dark"]}" '
               f'stroke-width="1.3"/>')
    return "".join(out)


def soldier_tabard(s, top, hem, back, sway=0.0):
    w = 10.5
    out = [path(f"M{f(-w)} {f(top)} L{f(w)} {f(top)} L{f(w + 1 + sway * 0.3)} {f(hem)} "
                f"L{f(-w - 1 + sway * 0.3)} {f(hem)} Z", s["mail"], 1.8)]
    out.append(path(f"M{f(-w + 3)} {f(top)} L{f(w - 3)} {f(top)} L{f(w - 2 + sway * 0.4)} {f(hem + 2)} "
                    f"L{f(-w + 2 + sway * 0.4)} {f(hem + 2)} Z", s["tabard"], 1.6))
    out.append(f'<path d="M{f(2)} {f(top + 1)} L{f(w - 3)} {f(top + 1)} L{f(w - 2.5 + sway * 0.4)} {f(hem + 1.5)} '
               f'L{f(3 + sway * 0.4)} {f(hem + 1.5)} Z" fill="{s["tabard_dark"]}"/>')
    if not back:
        cy = top + (hem - top) * 0.42
        out.append(f'<line x1="0" y1="{f(top + 4)}" x2="{f(sway * 0.3)}" y2="{f(hem - 2)}" stroke="{s["trim"]}" '
                   f'stroke-width="2"/>')
        out.append(f'<line x1="-5" y1="{f(cy)}" x2="5" y2="{f(cy)}" stroke="{s["trim"]}" stroke-width="2"/>')
    belt = top + (hem - top) * 0.62
    out.append(f'<rect x="{f(-w)}" y="{f(belt)}" width="{f(2 * w)}" height="3" fill="#3e3023" '
               f'stroke="{OUTLINE}" stroke-width="1"/>')
    return "".join(out)


def swing_angle(u, start, end):
    """The sword's angle over an attack: drawn back for the first half, then brought through on the blow."""
    if u < 0.45:
        return start + (start - 0.6 - start) * (u / 0.45)
    d = min(1.0, (u - 0.45) / 0.35)
    return (start - 0.6) + (end - start + 0.6) * d


def soldier_front(s, t, mode, frame, back):
    a = 2 * math.pi * t
    out = []
    lift_l = lift_r = bob = sway = 0.0
    if mode == "walk":
        lift_l = max(0.0, math.sin(a)) * 5
        lift_r = max(0.0, -math.sin(a)) * 5
        bob = -abs(math.sin(a)) * 1.6
        sway = math.sin(a) * 2
    elif mode == "stand":
        bob = 0.6 * math.sin(a)
    hip = -24 + bob
    legs = []
    for side, lift in ((-1, lift_l), (1, lift_r)):
        x = 5 * side
        legs.append(limb((x, hip), (x, -4 - lift), 6.2, s["trousers"]))
        legs.append(ellipse(x, -2.2 - lift, 4.4, 3.0, s["boots"], 1.5))
    top = -50 + bob
    hem = -20 + bob
    hx, hy = 0, top - 7
    u = frame / SOLDIER_ATTACK_FRAMES
    # Sword arm on the figure's right (screen left from the front, screen right from behind).
    sword_side = 1 if back else -1
    shield_side = -sword_side
    if mode == "attack":
        ang = swing_angle(u, -math.pi / 2 - 0.4 * sword_side, math.pi / 2 - 0.9 * sword_side)
        hand = (sword_side * 12 + math.cos(ang) * 4, top + 4 + math.sin(ang) * 10)
    else:
        ang = -math.pi / 2 - 0.35 * sword_side
        hand = (sword_side * 13, top + 16 + sway)
    if back:
        out += legs
        out.append(soldier_tabard(s, top, hem, True, sway))
        out.append(shield(shield_side * 8, top + 12, s, back=False))
        out.append(soldier_head(s, hx, hy, True))
        out.append(limb((sword_side * 10, top + 3), hand, 5.0, s["mail"]))
        out.append(sword(hand[0], hand[1], ang, s))
        out.append(circle(hand[0], hand[1], 3.0, s["skin_dark"], 1.3))
        return "".join(out)
    out += legs
    out.append(soldier_tabard(s, top, hem, False, sway))
    out.append(soldier_head(s, hx, hy, False))
    out.append(limb((sword_side * 10, top + 3), hand, 5.0, s["mail"]))
    out.append(sword(hand[0], hand[1], ang, s))
    out.append(circle(hand[0], hand[1], 3.0, s["skin"], 1.3))
    out.append(limb((shield_side * 10, top + 3), (shield_side * 12, top + 16), 5.0, s["mail"]))
    out.append(shield(shield_side * 12, top + 16, s))
    return "".join(out)


def soldier_east(s, t, mode, frame):
    a = 2 * math.pi * t
    out = []
    if mode == "walk":
        th_near, th_far = 0.5 * math.sin(a), -0.5 * math.sin(a)
        bend_near, bend_far = max(0.0, math.cos(a)) * 0.8, max(0.0, -math.cos(a)) * 0.8
        bob = -abs(math.sin(a)) * 1.4
    elif mode == "lie":
        th_near, th_far, bend_near, bend_far, bob = 0.05, -0.05, 0.0, 0.0, 0.0
    else:
        th_near, th_far, bend_near, bend_far = 0.22, -0.18, 0.05, 0.0
        bob = 0.6 * math.sin(a) if mode == "stand" else 0.0
    hip0 = (0, -23)

    def leg(theta, bend):
        knee = (hip0[0] + 10.5 * math.sin(theta), hip0[1] + 10.5 * math.cos(theta))
        foot = (knee[0] + 10.5 * math.sin(theta - bend), knee[1] + 10.5 * math.cos(theta - bend))
        return knee, foot
    kn, fn = leg(th_near, bend_near)
    kf, ff = leg(th_far, bend_far)
    drop = -max(fn[1], ff[1]) + bob
    hip = (0, hip0[1] + drop)
    top = -50 + bob
    hem = -20 + bob
    u = frame / SOLDIER_ATTACK_FRAMES
    # The far side carries the sword, the near side the shield, so the blade shows swinging past the shield.
    if mode == "attack":
        ang = swing_angle(u, -math.pi / 2 - 0.5, 0.5)
        hand = (4 + math.cos(ang) * 6, top + 6 + math.sin(ang) * 8)
    else:
        ang = -math.pi / 2 + 0.35
        hand = (3 + math.sin(a) * 1.5, top + 17)
    out.append(limb((0, top + 3), hand, 5.0, s["mail"]))
    out.append(sword(hand[0], hand[1], ang, s))
    out.append(circle(hand[0], hand[1], 3.0, s["skin_dark"], 1.3))
    out.append(limb(hip, (kf[0], kf[1] + drop), 6.0, s["trousers_far"]))
    out.append(limb((kf[0], kf[1] + drop), (ff[0], ff[1] + drop), 5.6, s["trousers_far"]))
    out.append(ellipse(ff[0] + 2, ff[1] + drop - 1.5, 4.4, 2.6, s["boots"], 1.4))
    out.append(limb(hip, (kn[0], kn[1] + drop), 6.0, s["trousers"]))
    out.append(limb((kn[0], kn[1] + drop), (fn[0], fn[1] + drop), 5.6, s["trousers"]))
    out.append(ellipse(fn[0] + 2, fn[1] + drop - 1.5, 4.4, 2.6, s["boots"], 1.4))
    w = 8.5
    out.append(path(f"M{f(-w)} {f(top)} L{f(w)} {f(top)} L{f(w + 0.5)} {f(hem)} L{f(-w - 0.5)} {f(hem)} Z",
                    s["mail"], 1.8))
    out.append(path(f"M{f(-w + 2)} {f(top)} L{f(w - 1)} {f(top)} L{f(w - 0.5)} {f(hem + 2)} L{f(-w + 1.5)} "
                    f"{f(hem + 2)} Z", s["tabard"], 1.6))
    out.append(f'<rect x="{f(-w)}" y="{f(top + 18)}" width="{f(2 * w)}" height="3" fill="#3e3023" '
               f'stroke="{OUTLINE}" stroke-width="1"/>')
    out.append(soldier_head(s, 2, top - 7, False).replace(f'cx="{f(2 - 2.6)}"', f'cx="{f(2 + 4.2)}"'))
    # The shield held out in front on the near arm.
    out.append(limb((2, top + 4), (9, top + 13), 5.0, s["mail"]))
    out.append(ellipse(11, top + 14, 4.5, 10.5, s["wood"], 2.0))
    out.append(f'<line x1="11" y1="{f(top + 5)}" x2="11" y2="{f(top + 23)}" stroke="{s["rim"]}" stroke-width="1.6"/>')
    return "".join(out)


def soldier_figure(facing, mode, t, frame):
    s = SOLDIER
    if facing == 270:
        body = soldier_front(s, t, mode, frame, back=False)
    elif facing == 90:
        body = soldier_front(s, t, mode, frame, back=True)
    elif facing == 0:
        body = soldier_east(s, t, mode, frame)
    else:
        body = f'<g transform="scale(-1,1)">{soldier_east(s, t, mode, frame)}</g>'
    return f'<g transform="scale({s["scale"]})">{body}</g>'


def soldier_strip(facing, mode, frames):
    cells = []
    for k in range(frames):
        ox = k * FRAME_W + ORIGIN[0]
        cells.append(f'<g transform="translate({ox},{ORIGIN[1]})">{soldier_figure(facing, mode, k / frames, k)}</g>')
    return strip_svg(cells, FRAME_W, FRAME_H)


def soldier_corpse_strip(frames):
    """He topples forward and lies still while the blood spreads under him."""
    fall_end = frames * 0.4
    s = SOLDIER
    cells = []
    for k in range(frames):
        t = min(1.0, k / fall_end)
        ease = t * t
        ang = 84 * ease
        squash = 1 - 0.35 * ease
        pool = max(0.0, (k - fall_end * 0.8) / (frames - fall_end * 0.8))
        ox = k * CORPSE_W + CORPSE_ORIGIN[0]
        body = []
        if pool > 0:
            r = 10 + 24 * math.sqrt(pool)
            body.append(f'<ellipse cx="{f(s["scale"] * 32)}" cy="{f(-2)}" rx="{f(r * 1.5)}" ry="{f(r * 0.55)}" '
                        f'fill="{BLOOD_DARK}" fill-opacity="0.85"/>')
            body.append(f'<ellipse cx="{f(s["scale"] * 28)}" cy="{f(-3)}" rx="{f(r)}" ry="{f(r * 0.35)}" '
                        f'fill="{BLOOD}" fill-opacity="0.8"/>')
        pose = soldier_east(s, 0.0, "walk" if t < 1 else "lie", 0)
        body.append(f'<g transform="scale(1,{f(squash)}) rotate({f(ang)}) scale({s["scale"]})">{pose}</g>')
        cells.append(f'<g transform="translate({ox},{CORPSE_ORIGIN[1]})">{"".join(body)}</g>')
    return strip_svg(cells, CORPSE_W, CORPSE_H)


def targets_svg():
    """Frame 0 a faint ring (unused); frame 1 the selection ring round a soldier's feet."""
    cells = []
    for k, (colour, op, sw) in enumerate((("#ffffff", 0.3, 2), ("#58e058", 1.0, 3))):
        cx = k * 96 + 48
        cell = (f'<ellipse cx="{cx}" cy="20" rx="34" ry="13" fill="none" stroke="{OUTLINE}" '
                f'stroke-width="{sw + 2.5}" stroke-opacity="{op * 0.7}"/>'
                f'<ellipse cx="{cx}" cy="20" rx="34" ry="13" fill="none" stroke="{colour}" '
                f'stroke-width="{sw}" stroke-opacity="{op}"/>')
        for dx in (-34, 34):
            cell += (f'<circle cx="{cx + dx}" cy="20" r="3" fill="{colour}" fill-opacity="{op}" '
                     f'stroke="{OUTLINE}" stroke-width="1"/>')
        cells.append(cell)
    return strip_svg(cells, 96, 40)


GOTHERE_FRAMES = 14


def gothere_svg():
    """The move order's mark: a green ring closes in on the spot while an arrow drops onto it, then fades."""
    cells = []
    for k in range(GOTHERE_FRAMES):
        u = k / (GOTHERE_FRAMES - 1)
        cx, cy = k * 96 + 48, 60
        r = 38 - 24 * min(1.0, u * 1.6)
        op = 1.0 if u < 0.7 else max(0.0, 1 - (u - 0.7) / 0.3)
        drop = 40 * max(0.0, 1 - u * 2.2)
        body = [f'<ellipse cx="{cx}" cy="{cy}" rx="{f(r)}" ry="{f(r * 0.38)}" fill="none" stroke="{OUTLINE}" '
                f'stroke-width="5" stroke-opacity="{f(op * 0.6)}"/>',
                f'<ellipse cx="{cx}" cy="{cy}" rx="{f(r)}" ry="{f(r * 0.38)}" fill="none" stroke="#58e058" '
                f'stroke-width="3" stroke-opacity="{f(op)}"/>']
        ay = cy - 10 - drop
        body.append(f'<g opacity="{f(op)}"><path d="M{cx - 7} {f(ay - 18)} L{cx + 7} {f(ay - 18)} L{cx + 7} '
                    f'{f(ay - 8)} L{cx + 13} {f(ay - 8)} L{cx} {f(ay + 4)} L{cx - 13} {f(ay - 8)} L{cx - 7} '
                    f'{f(ay - 8)} Z" fill="#58e058" stroke="{OUTLINE}" stroke-width="2" stroke-linejoin="round"/></g>')
        cells.append("".join(body))
    return strip_svg(cells, 96, 80)


def empty_svg(w, h):
    """Nothing to see: a collision box only."""
    return strip_svg([f'<rect x="0" y="0" width="{w}" height="{h}" fill="none"/>'], w, h)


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
    for facing in (0, 270):
        write(f"ghulstand{facing}", figure_strip(GHOUL, facing, "stand", STAND_FRAMES), STAND_FRAMES, FRAME_W,
              FRAME_H, ORIGIN, GHOUL["shape"])
    for facing in (0, 90, 180, 270):
        for mode, frames in (("walk", SOLDIER_WALK_FRAMES), ("stand", SOLDIER_STAND_FRAMES),
                             ("attack", SOLDIER_ATTACK_FRAMES)):
            write(f"pesak{mode}{facing}", soldier_strip(facing, mode, frames), frames, FRAME_W, FRAME_H, ORIGIN,
                  SOLDIER_SHAPE)
    write("pesakdeath", soldier_corpse_strip(SOLDIER_DEATH_FRAMES), SOLDIER_DEATH_FRAMES, CORPSE_W, CORPSE_H,
          CORPSE_ORIGIN, "none")
    write("sprtargets", targets_svg(), 2, 96, 40, (48, 20), "none")
    write("gothere", gothere_svg(), GOTHERE_FRAMES, 96, 80, (48, 60), "none")
    write("sprwoundcollider", empty_svg(24, 24), 1, 24, 24, (12, 12), {"box": [0, 0, 24, 24]})
    write("sprmousepressed", empty_svg(12, 12), 1, 12, 12, (6, 6), {"box": [0, 0, 12, 12]})
    write("sprreloadkulka", pickup_svg(), 1, 32, 32, (16, 16), {"box": [6, 4, 26, 28]})
    # The zombie's hit-point bar is the HUD's own "allhphud" (tools/art/hud.py).
    with open(os.path.join(sprite_dir, "enemies.json"), "w") as fh:
        json.dump({"sprites": manifest}, fh, indent=1)
        fh.write("\n")


if __name__ == "__main__":
    main()
