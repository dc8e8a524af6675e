#!/usr/bin/env python3
"""Writes the player's sprite strips (stand, run and attack in four facings, and the dead placeholder) as SVG
from one parametric figure, and their manifest fragment.

Usage: python3 tools/art/player.py [repository root]   (default: two folders above this file)

The survivor is seen from above and a little from the front: a brown long coat, tan skin, a wide-brimmed hat
with a red band, a blue-grey scarf and a brass-fitted rifle. His feet sit on the sprite's origin. The attack
strips hold the rifle so that its muzzle lies where the bullets and muzzle sparks of each facing appear.
"""
import json
import math
import os
import sys

FRAME_W, FRAME_H = 160, 120
ORIGIN = (80, 100)                 # the feet, in frame pixels
SHAPE = {"box": [62, 56, 98, 103]}  # feet and lower body: what walls and push-offs meet
STAND_FRAMES, RUN_FRAMES, ATTACK_FRAMES = 20, 8, 8
SCALE = 1.12  # the figure is drawn in design units around the feet, then scaled to about 78 px tall

# Palette.
OUTLINE = "#15120f"
COAT, COAT_DARK, COAT_LIGHT = "#7a5c3c", "#5a4632", "#9c7a4e"
TROUSERS, TROUSERS_FAR, BOOTS = "#4a3a2a", "#33281d", "#2b2218"
SKIN, SKIN_DARK = "#c8a27a", "#a9825d"
BEARD = "#6b4a2e"
HAT, HAT_TOP, BAND = "#5a4632", "#6e543a", "#8b1e1e"
SCARF, SCARF_DARK = "#5b6b7a", "#4a5866"
WOOD, WOOD_DARK = "#5a4632", "#3a2c1f"
BRASS, BRASS_DARK, GOLD = "#b39b62", "#8a7a5a", "#d4b625"
BARREL = "#3b4147"
FLASH, FLASH_CORE = "#f2a541", "#fff1c4"

# Where each facing's attack strip puts the muzzle, from the feet: where the muzzle sparks of that facing show.
# North: the sparks show at (10, -65); the tip stands a little higher and further right, so that the barrel
# clears the shoulder and the hat.
MUZZLE = {0: (60, -25), 90: (18, -72), 180: (-56, -37), 270: (4, 10)}


def f(v):
    return f"{v:.2f}".rstrip("0").rstrip(".")


def pts(points):
    return " ".join(f"{f(x)},{f(y)}" for x, y in points)


def limb(p1, p2, width, colour):
    """A rounded limb: a dark outline stroke under a coloured one."""
    (x1, y1), (x2, y2) = p1, p2
    seg = f'x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}" stroke-linecap="round"'
    return (f'<line {seg} stroke="{OUTLINE}" stroke-width="{f(width + 3)}"/>'
            f'<line {seg} stroke="{colour}" stroke-width="{f(width)}"/>')


def poly(points, fill, sw=1.8):
    return (f'<polygon points="{pts(points)}" fill="{fill}" stroke="{OUTLINE}" stroke-width="{sw}" '
            f'stroke-linejoin="round"/>')


def path(d, fill, sw=1.8, extra=""):
    return f'<path d="{d}" fill="{fill}" stroke="{OUTLINE}" stroke-width="{sw}" stroke-linejoin="round"{extra}/>'


def circle(cx, cy, r, fill, sw=1.5):
    return f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="{fill}" stroke="{OUTLINE}" stroke-width="{sw}"/>'


def ellipse(cx, cy, rx, ry, fill, sw=1.8, rot=0):
    t = f' transform="rotate({f(rot)} {f(cx)} {f(cy)})"' if rot else ""
    return (f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" fill="{fill}" stroke="{OUTLINE}" '
            f'stroke-width="{sw}"{t}/>')


def rifle(butt, muzzle, flash=False, thick=1.25):
    """A rifle from the butt to the muzzle: wooden stock, brass receiver and bands, dark barrel, brass sight."""
    bx, by = butt
    mx, my = muzzle
    length = math.hypot(mx - bx, my - by)
    ux, uy = (mx - bx) / length, (my - by) / length
    nx, ny = -uy, ux

    def at(s, side):
        return (bx + ux * s + nx * side, by + uy * s + ny * side)

    out = []
    stock_end = 0.36 * length
    rec_end = 0.52 * length
    # Stock: wider at the butt.
    out.append(poly([at(0, -3.6 * thick), at(stock_end, -2.4 * thick), at(stock_end, 2.4 * thick),
                     at(0, 4.2 * thick)], WOOD, 1.6))
    out.append(f'<line x1="{f(at(1, 0)[0])}" y1="{f(at(1, 0)[1])}" x2="{f(at(stock_end - 2, 0)[0])}" '
               f'y2="{f(at(stock_end - 2, 0)[1])}" stroke="{WOOD_DARK}" stroke-width="1"/>')
    # Barrel under the forestock.
    out.append(poly([at(rec_end - 2, -1.4 * thick), at(length, -1.2 * thick), at(length, 1.2 * thick),
                     at(rec_end - 2, 1.4 * thick)], BARREL, 1.4))
    # Forestock.
    out.append(poly([at(rec_end - 1, -2.0 * thick), at(0.82 * length, -1.6 * thick),
                     at(0.82 * length, 2.2 * thick), at(rec_end - 1, 2.6 * thick)], WOOD, 1.4))
    # Brass receiver and bands.
    out.append(poly([at(stock_end - 1, -2.8 * thick), at(rec_end, -2.6 * thick), at(rec_end, 2.8 * thick),
                     at(stock_end - 1, 3.2 * thick)], BRASS, 1.5))
    out.append(f'<line x1="{f(at(stock_end + 1, -1.6)[0])}" y1="{f(at(stock_end + 1, -1.6)[1])}" '
               f'x2="{f(at(rec_end - 1, -1.6)[0])}" y2="{f(at(rec_end - 1, -1.6)[1])}" stroke="{GOLD}" '
               f'stroke-width="1"/>')
    for s in (0.68, 0.82):
        out.append(poly([at(s * length - 1.2, -2.3 * thick), at(s * length + 1.2, -2.3 * thick),
                         at(s * length + 1.2, 2.6 * thick), at(s * length - 1.2, 2.6 * thick)], BRASS_DARK, 1))
    out.append(poly([at(length - 2.5, -1.2 * thick), at(length, -1.2 * thick), at(length, 1.4 * thick),
                     at(length - 2.5, 1.4 * thick)], BRASS, 1))
    if flash:
        fx, fy = mx + ux * 5, my + uy * 5
        star = []
        for k in range(10):
            r = 8 if k % 2 == 0 else 3.5
            a = math.atan2(uy, ux) + k * math.pi / 5
            star.append((fx + math.cos(a) * r * (1.4 if k == 0 else 1), fy + math.sin(a) * r))
        out.append(f'<polygon points="{pts(star)}" fill="{FLASH}" stroke="#e0782a" stroke-width="1"/>')
        out.append(f'<circle cx="{f(fx)}" cy="{f(fy)}" r="2.6" fill="{FLASH_CORE}"/>')
    return "".join(out)


def kick(peak, frame):
    """The recoil of an attack frame: the full kick at the shot, eased out over the first 70 % of the strip."""
    return peak * max(0.0, 1 - frame / (0.7 * ATTACK_FRAMES)) ** 2


def boot(x, y, facing_sign=0):
    """A boot whose sole rests at (x, y); facing_sign 1 or -1 points it sideways, 0 toward or away from us."""
    if facing_sign == 0:
        return ellipse(x, y - 2.2, 4.6, 3.2, BOOTS, 1.6)
    s = facing_sign
    return path(f"M{f(x - 4 * s)} {f(y - 5)} L{f(x + 2 * s)} {f(y - 5)} Q{f(x + 7 * s)} {f(y - 4)} "
                f"{f(x + 7 * s)} {f(y)} L{f(x - 4 * s)} {f(y)} Z", BOOTS, 1.6)


# ---- The figure seen from the front (facing south) and from behind (facing north) ---------------------------

def front_body(bob, lift_l, lift_r, arm_swing, back):
    """Legs, coat, belt and scarf; returns (svg, shoulder y)."""
    out = []
    hip = -25 + bob
    for side, lift in ((-1, lift_l), (1, lift_r)):
        x = 5.5 * side
        out.append(limb((x, hip), (x, -4 - lift), 6.5, TROUSERS))
        out.append(boot(x, -lift, 0))
    top = -57 + bob
    hem = -21 + bob
    # Coat with its tails swinging a little.
    sway = arm_swing * 0.8
    out.append(path(f"M{-13} {f(top)} Q{-16.5} {f(top + 18)} {f(-16 + sway)} {f(hem)} "
                    f"Q0 {f(hem + 4)} {f(16 + sway)} {f(hem)} Q16.5 {f(top + 18)} 13 {f(top)} "
                    f"Q0 {f(top - 4)} -13 {f(top)} Z", COAT, 2.2))
    # Shading: the right side in shade, the left catching the light.
    out.append(f'<path d="M7 {f(top + 3)} Q12 {f(top + 20)} {f(12 + sway)} {f(hem - 1)} '
               f'L{f(16 + sway)} {f(hem)} Q16.5 {f(top + 18)} 13 {f(top)} Z" fill="{COAT_DARK}"/>')
    out.append(f'<path d="M-12 {f(top + 1)} Q-15.4 {f(top + 18)} {f(-15 + sway)} {f(hem - 1)} '
               f'L{f(-9 + sway)} {f(hem + 1.5)} Q-9 {f(top + 18)} -7 {f(top - 1)} Z" fill="{COAT_LIGHT}"/>')
    if back:
        out.append(f'<line x1="0" y1="{f(top + 2)}" x2="{f(sway * 0.5)}" y2="{f(hem + 1)}" stroke="{COAT_DARK}" '
                   f'stroke-width="1.6"/>')
    else:
        out.append(f'<line x1="0" y1="{f(top + 6)}" x2="{f(sway * 0.5)}" y2="{f(hem + 2)}" stroke="{COAT_DARK}" '
                   f'stroke-width="1.6"/>')
    belt = top + 20
    out.append(path(f"M-15 {f(belt)} Q0 {f(belt + 3)} 15 {f(belt)} L15.3 {f(belt + 4.5)} Q0 {f(belt + 7.5)} "
                    f"-15.3 {f(belt + 4.5)} Z", TROUSERS, 1.3))
    if not back:
        out.append(f'<rect x="-2.8" y="{f(belt + 0.8)}" width="5.6" height="4.4" fill="{GOLD}" '
                   f'stroke="{OUTLINE}" stroke-width="1"/>')
    return "".join(out), top


def front_head(top, back):
    out = []
    # Scarf round the neck.
    out.append(path(f"M-9 {f(top - 1)} Q0 {f(top + 5)} 9 {f(top - 1)} L9.5 {f(top + 3.5)} Q0 {f(top + 10)} "
                    f"-9.5 {f(top + 3.5)} Z", SCARF, 1.5))
    if not back:
        out.append(poly([(4, top + 4), (7, top + 13), (2.5, top + 12)], SCARF_DARK, 1.1))
    hy = top - 8
    if back:
        out.append(ellipse(0, hy, 8.2, 8.6, BEARD, 1.8))
    else:
        out.append(ellipse(0, hy, 8.2, 8.6, SKIN, 1.8))
        out.append(f'<path d="M-6.5 {f(hy + 2.5)} Q0 {f(hy + 8.5)} 6.5 {f(hy + 2.5)} Q5.5 {f(hy + 7.5)} 0 '
                   f'{f(hy + 8.4)} Q-5.5 {f(hy + 7.5)} -6.5 {f(hy + 2.5)} Z" fill="{BEARD}"/>')
        out.append(f'<circle cx="-3" cy="{f(hy)}" r="1.1" fill="{OUTLINE}"/>'
                   f'<circle cx="3" cy="{f(hy)}" r="1.1" fill="{OUTLINE}"/>')
    # Wide brim seen from above, then the crown with its band.
    by = hy - 6.5
    out.append(ellipse(0, by, 16.5, 6.5, HAT, 2))
    out.append(f'<path d="M-13 {f(by + 1)} Q0 {f(by + 5.5)} 13 {f(by + 1)}" fill="none" stroke="{HAT_TOP}" '
               f'stroke-width="1.5"/>')
    out.append(path(f"M-8 {f(by)} Q-8 {f(by - 10)} 0 {f(by - 10)} Q8 {f(by - 10)} 8 {f(by)} Q0 {f(by + 3)} -8 "
                    f"{f(by)} Z", HAT_TOP, 1.9))
    out.append(f'<path d="M-7.6 {f(by - 2.6)} Q0 {f(by + 0.4)} 7.6 {f(by - 2.6)}" fill="none" stroke="{BAND}" '
               f'stroke-width="2.2"/>')
    return "".join(out)


def figure_south(t, mode, frame, muzzle):
    """Facing the viewer. mode: 'stand', 'run' or 'attack'; t a phase in [0, 1)."""
    out = []
    a = 2 * math.pi * t
    bob = lift_l = lift_r = swing = 0.0
    recoil = 0.0
    if mode == "stand":
        bob = 0.8 * math.sin(a)
    elif mode == "run":
        lift_l = max(0.0, math.sin(a)) * 6
        lift_r = max(0.0, -math.sin(a)) * 6
        bob = -abs(math.sin(a)) * 1.8
        swing = math.sin(a) * 2.5
    else:
        recoil = kick(3.5, frame)
    body, top = front_body(bob, lift_l, lift_r, swing, back=False)
    out.append(body)
    if mode == "attack":
        mx, my = muzzle
        butt = (6, top + 18 - recoil)
        muzzle = (mx, my - recoil)
        out.append(limb((-12, top + 4), (-3, top + 26 - recoil * 0.5), 5.5, COAT))
        out.append(limb((12, top + 4), (9, top + 16 - recoil), 5.5, COAT_DARK))
        out.append(front_head(top, back=False))
        out.append(rifle(butt, muzzle, flash=frame == 0, thick=1.35))
        out.append(circle(-3, top + 27 - recoil * 0.5, 3.4, SKIN))
        out.append(circle(8, top + 18 - recoil, 3.4, SKIN))
    else:
        # Rifle held across the chest, barrel up over the right shoulder.
        dy = swing * 0.6
        out.append(limb((-12, top + 4), (-9, top + 20 + dy), 5.5, COAT))
        out.append(limb((12, top + 4), (11, top + 14 - dy), 5.5, COAT_DARK))
        out.append(rifle((-13, top + 27 + dy), (20, top - 10 + dy)))
        out.append(circle(-8, top + 20 + dy, 3.4, SKIN))
        out.append(circle(9, top + 8 + dy * 0.5, 3.4, SKIN))
        out.append(front_head(top, back=False))
    return "".join(out)


def figure_north(t, mode, frame, muzzle):
    """Seen from behind."""
    out = []
    a = 2 * math.pi * t
    bob = lift_l = lift_r = swing = 0.0
    recoil = 0.0
    if mode == "stand":
        bob = 0.8 * math.sin(a)
    elif mode == "run":
        lift_l = max(0.0, -math.sin(a)) * 5
        lift_r = max(0.0, math.sin(a)) * 5
        bob = -abs(math.sin(a)) * 1.8
        swing = math.sin(a) * 2.5
    else:
        recoil = kick(3.0, frame)
    body, top = front_body(bob, lift_l, lift_r, swing, back=True)
    if mode == "attack":
        mx, my = muzzle
        out.append(body)
        out.append(front_head(top, back=True))
        # Seen from above and behind: the rifle at the right shoulder, pointing away up the screen, the elbows
        # out to both sides.
        out.append(limb((-12, top + 4), (-17, top + 12 + recoil * 0.5), 5.0, COAT))
        out.append(limb((12, top + 4), (19, top + 13 + recoil), 5.5, COAT_DARK))
        butt = (12, top + 24 + recoil)
        out.append(rifle(butt, (mx, my + recoil), flash=frame == 0, thick=1.3))
        grip = (butt[0] + (mx - butt[0]) * 0.3, butt[1] + (my - butt[1]) * 0.3 + recoil * 0.7)
        out.append(limb((19, top + 13 + recoil), grip, 5.0, COAT_DARK))
        out.append(circle(grip[0], grip[1], 3.3, SKIN))
    else:
        out.append(body)
        dy = swing * 0.6
        out.append(limb((-12, top + 4), (-13.5, top + 20 - dy), 5.5, COAT))
        out.append(limb((12, top + 4), (13.5, top + 20 + dy), 5.5, COAT_DARK))
        out.append(circle(-13.5, top + 21 - dy, 3.2, SKIN))
        out.append(circle(13.5, top + 21 + dy, 3.2, SKIN))
        out.append(front_head(top, back=True))
        # Slung across the back, barrel up over the left shoulder.
        out.append(rifle((10, top + 26 + dy * 0.3), (-17, top - 9 + dy * 0.3)))
        out.append(f'<line x1="10" y1="{f(top + 22)}" x2="-9" y2="{f(top + 1)}" stroke="{WOOD_DARK}" '
                   f'stroke-width="1.6"/>')
    return "".join(out)


# ---- The figure seen from the side (facing east; west is its mirror image) --------------------------------

def side_leg(hip, theta, bend):
    knee = (hip[0] + 11 * math.sin(theta), hip[1] + 11 * math.cos(theta))
    foot = (knee[0] + 11 * math.sin(theta - bend), knee[1] + 11 * math.cos(theta - bend))
    return knee, foot


def figure_east(t, mode, frame, muzzle):
    out = []
    a = 2 * math.pi * t
    recoil = 0.0
    if mode == "run":
        th_near, th_far = 0.6 * math.sin(a), -0.6 * math.sin(a)
        bend_near, bend_far = max(0.0, math.cos(a)) * 0.9, max(0.0, -math.cos(a)) * 0.9
        lean = 3.0
    else:
        th_near, th_far = 0.12, -0.12
        bend_near = bend_far = 0.0
        lean = 0.0
        if mode == "attack":
            recoil = kick(3.5, frame)
    hip0 = (0, -24)
    kn, fn = side_leg(hip0, th_near, bend_near)
    kf, ff = side_leg(hip0, th_far, bend_far)
    # The lower foot stands on the ground.
    drop = -max(fn[1], ff[1])
    bob = drop + (0.8 * math.sin(a) if mode == "stand" else 0)
    hip = (hip0[0], hip0[1] + bob)

    def sh(p):
        return (p[0], p[1] + bob)

    # Far leg, darker.
    out.append(limb(hip, sh(kf), 6.5, TROUSERS_FAR))
    out.append(limb(sh(kf), sh(ff), 6.0, TROUSERS_FAR))
    out.append(boot(ff[0], ff[1] + bob, 1))
    out.append(limb(hip, sh(kn), 6.5, TROUSERS))
    out.append(limb(sh(kn), sh(fn), 6.0, TROUSERS))
    out.append(boot(fn[0], fn[1] + bob, 1))
    top = -57 + bob
    hem = -21 + bob
    back_x = -11 - lean * 0.3
    # Coat in profile, tails flaring behind in the run.
    flare = 4 if mode == "run" else 0
    out.append(path(f"M{f(-8 + lean)} {f(top)} Q{f(back_x - 4)} {f(top + 20)} {f(back_x - flare)} {f(hem)} "
                    f"Q0 {f(hem + 3)} {f(11)} {f(hem - 1)} Q{f(12 + lean * 0.3)} {f(top + 20)} "
                    f"{f(8 + lean)} {f(top)} Q0 {f(top - 4)} {f(-8 + lean)} {f(top)} Z", COAT, 2.2))
    out.append(f'<path d="M{f(-7 + lean)} {f(top + 4)} Q{f(back_x - 2)} {f(top + 20)} {f(back_x - flare + 1)} '
               f'{f(hem - 1)} L{f(back_x - flare)} {f(hem)} Q{f(back_x - 4)} {f(top + 20)} {f(-8 + lean)} '
               f'{f(top)} Z" fill="{COAT_DARK}"/>')
    out.append(f'<path d="M{f(3 + lean)} {f(top + 1)} Q{f(9 + lean * 0.3)} {f(top + 20)} {f(9)} {f(hem - 0.5)} '
               f'L{f(11)} {f(hem - 1)} Q{f(12 + lean * 0.3)} {f(top + 20)} {f(8 + lean)} {f(top)} Z" '
               f'fill="{COAT_LIGHT}"/>')
    belt = top + 20
    out.append(path(f"M{f(-12 + lean * 0.3)} {f(belt)} L{f(11.5 + lean * 0.3)} {f(belt)} "
                    f"L{f(11.8 + lean * 0.3)} {f(belt + 4.5)} L{f(-12.3 + lean * 0.3)} {f(belt + 4.5)} Z",
                    TROUSERS, 1.3))
    sx = lean  # shoulder x
    if mode == "attack":
        butt = (2 - recoil, top + 18)
        m = (muzzle[0] - recoil, muzzle[1])
        length = math.hypot(m[0] - butt[0], m[1] - butt[1])
        ux, uy = (m[0] - butt[0]) / length, (m[1] - butt[1]) / length
        fore = (butt[0] + ux * length * 0.62, butt[1] + uy * length * 0.62 + 2.5)
        grip = (butt[0] + ux * length * 0.3, butt[1] + uy * length * 0.3 + 2)
        out.append(limb((sx - 2, top + 5), fore, 5.0, COAT_DARK))
        out.append(circle(fore[0], fore[1], 3.0, SKIN_DARK))
        out.append(rifle(butt, m, flash=frame == 0))
        out.append(limb((sx - 3, top + 5), grip, 5.5, COAT))
        out.append(circle(grip[0], grip[1], 3.3, SKIN))
    else:
        # Low ready: butt at the hip, muzzle forward and down.
        swing = math.sin(a) * 2.0 if mode == "run" else 0
        butt = (-6 + swing * 0.5, top + 23 + swing * 0.3)
        m = (34 + swing * 0.5, top + 27 + swing)
        out.append(limb((sx - 2, top + 5), (19 + swing * 0.5, top + 24 + swing * 0.7), 5.0, COAT_DARK))
        out.append(rifle(butt, m))
        out.append(circle(19 + swing * 0.5, top + 25 + swing * 0.7, 3.0, SKIN_DARK))
        out.append(limb((sx - 3, top + 5), (3 + swing * 0.5, top + 22 + swing * 0.4), 5.5, COAT))
        out.append(circle(3 + swing * 0.5, top + 23 + swing * 0.4, 3.3, SKIN))
    # Head in profile.
    hx, hy = sx + 1.5, top - 8
    out.append(path(f"M{f(hx - 7)} {f(top - 1)} Q{f(hx)} {f(top + 4)} {f(hx + 7)} {f(top - 1)} "
                    f"L{f(hx + 7.5)} {f(top + 3)} Q{f(hx)} {f(top + 8)} {f(hx - 7.5)} {f(top + 3)} Z", SCARF, 1.5))
    out.append(poly([(hx - 6, top + 1), (hx - 11, top + 9), (hx - 7, top + 9)], SCARF_DARK, 1.1))
    out.append(ellipse(hx, hy, 7.8, 8.4, SKIN, 1.8))
    out.append(f'<path d="M{f(hx + 1)} {f(hy + 2)} Q{f(hx + 7.5)} {f(hy + 3)} {f(hx + 6.5)} {f(hy + 6.5)} '
               f'Q{f(hx + 2)} {f(hy + 9)} {f(hx - 3)} {f(hy + 7)} Z" fill="{BEARD}"/>')
    out.append(f'<circle cx="{f(hx + 4)}" cy="{f(hy)}" r="1.1" fill="{OUTLINE}"/>')
    out.append(path(f"M{f(hx + 7.4)} {f(hy - 1)} L{f(hx + 9.6)} {f(hy + 2)} L{f(hx + 7.2)} {f(hy + 2.6)} Z",
                    SKIN, 1.2))
    by = hy - 6.5
    out.append(ellipse(hx + 1, by, 15.5, 5.5, HAT, 2))
    out.append(path(f"M{f(hx - 7)} {f(by)} Q{f(hx - 7)} {f(by - 10)} {f(hx + 1)} {f(by - 10)} "
                    f"Q{f(hx + 8.5)} {f(by - 10)} {f(hx + 8.5)} {f(by)} Q{f(hx + 1)} {f(by + 3)} {f(hx - 7)} "
                    f"{f(by)} Z", HAT_TOP, 1.9))
    out.append(f'<path d="M{f(hx - 6.6)} {f(by - 2.6)} Q{f(hx + 1)} {f(by + 0.4)} {f(hx + 8.1)} {f(by - 2.6)}" '
               f'fill="none" stroke="{BAND}" stroke-width="2.2"/>')
    return "".join(out)


def figure(facing, mode, t, frame):
    mx, my = MUZZLE[facing][0] / SCALE, MUZZLE[facing][1] / SCALE
    if facing == 270:
        body = figure_south(t, mode, frame, (mx, my))
    elif facing == 90:
        body = figure_north(t, mode, frame, (mx, my))
    elif facing == 0:
        body = figure_east(t, mode, frame, (mx, my))
    else:
        body = f'<g transform="scale(-1,1)">{figure_east(t, mode, frame, (-mx, my))}</g>'
    return f'<g transform="scale({SCALE})">{body}</g>'


def strip(facing, mode, frames):
    cells = []
    for k in range(frames):
        t = k / frames
        ox = k * FRAME_W + ORIGIN[0]
        cells.append(f'<g transform="translate({ox},{ORIGIN[1]})">{figure(facing, mode, t, k)}</g>')
    w = frames * FRAME_W
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{FRAME_H}" '
            f'viewBox="0 0 {w} {FRAME_H}">\n' + "\n".join(cells) + "\n</svg>\n")


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    sprite_dir = os.path.join(root, "assets", "sprites")
    out_dir = os.path.join(sprite_dir, "player")
    os.makedirs(out_dir, exist_ok=True)
    manifest = {}

    def emit(name, facing, mode, frames):
        with open(os.path.join(out_dir, name + ".svg"), "w") as fh:
            fh.write(strip(facing, mode, frames))
        manifest[name] = {"file": f"player/{name}.svg", "frames": frames, "width": FRAME_W, "height": FRAME_H,
                          "origin": list(ORIGIN), "shape": SHAPE}

    for facing in (0, 90, 180, 270):
        emit(f"playerstand{facing}b", facing, "stand", STAND_FRAMES)
        emit(f"playerrun{facing}b", facing, "run", RUN_FRAMES)
        emit(f"playerattack{facing}b", facing, "attack", ATTACK_FRAMES)
    # Shown only while the death hides the player: one still frame.
    emit("playerstand0", 0, "stand", 1)
    with open(os.path.join(sprite_dir, "player.json"), "w") as fh:
        json.dump({"sprites": manifest}, fh, indent=1)
        fh.write("\n")


if __name__ == "__main__":
    main()
