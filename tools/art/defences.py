#!/usr/bin/env python3
"""Writes the defences' sprite strips as SVG and their manifest fragment: the barricade in its four facings with
its damage look, the land mine, and the sprint's banner strip and icon.

Usage: python3 tools/art/defences.py [repository root]   (default: two folders above this file)

Drawn like the obstacles of tools/art/world.py: seen from the front and a little above, dark outlines, the
foot of each thing on the sprite's origin. A barricade is a plank wall on two beams with sharpened stakes
toward the enemy: the east and west ones run north-south (about 24 by 64 px on the ground), the north and south
ones east-west (about 84 by 24). Their collision polygons are that footprint, which is what the zombies' line
of sight is tested against. Fixed seeds reproduce the files.
"""
import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from world import OUTLINE, circle, ellipse, line, outlined, poly, rect, svg  # noqa: E402

WOOD_DARK, WOOD, WOOD_LIGHT, WOOD_END = "#4f3a26", "#7a5a38", "#9c7a4e", "#b39b62"
IRON, IRON_LIGHT = "#4a4f54", "#8a9096"
HOLE = "#20170f"

# East and west: a wall along y. Frame, origin and footprint half-sizes, in sprite pixels.
EW_W, EW_H, EW_ORIGIN, EW_HALF = 64, 112, (32, 76), (12, 32)
# North and south: a wall along x.
NS_W, NS_H, NS_ORIGIN, NS_HALF = 112, 76, (56, 52), (42, 12)
EW_RISE, NS_RISE = 16, 28  # how high the wall stands, drawn upward from its footprint
DAMAGE_FRAMES = 3
MINE_W, MINE_H, MINE_ORIGIN = 64, 48, (32, 26)


def footprint(origin, half, chamfer=3):
    """The ground outline as a convex octagon, in sprite pixels."""
    ox, oy = origin
    hw, hh = half
    c = chamfer
    return [[ox - hw + c, oy - hh], [ox + hw - c, oy - hh], [ox + hw, oy - hh + c], [ox + hw, oy + hh - c],
            [ox + hw - c, oy + hh], [ox - hw + c, oy + hh], [ox - hw, oy + hh - c], [ox - hw, oy - hh + c]]


def stake(base1, base2, tip, fill=WOOD_LIGHT):
    return poly([base1, tip, base2], fill, **outlined(1.4))


def wall_ew(facing):
    """The north-south wall: cross planks on two beams, the south end's face, stakes east (0) or west (180)."""
    ox, oy = EW_ORIGIN
    hw, hh = EW_HALF
    left, right, top, bottom = ox - hw, ox + hw, oy - hh - EW_RISE, oy + hh - EW_RISE
    side = 1 if facing == 0 else -1
    out = [ellipse(ox, oy + 2, hw + 10, hh + 4, "#000", opacity=0.25)]
    # Stakes behind the wall first, then the wall over their bases.
    edge = right if side > 0 else left
    for k, y in enumerate(range(top + 8, bottom, 14)):
        reach = 16 if k % 2 == 0 else 12
        out.append(stake((edge - side * 4, y - 3), (edge - side * 4, y + 4), (edge + side * reach, y - 4)))
    out.append(rect(left, bottom, 2 * hw, EW_RISE, WOOD_DARK, **outlined(2)))  # the south end's face
    for x in (left + 5, right - 5):
        out.append(circle(x, bottom + EW_RISE / 2, 3.2, WOOD_END, **outlined(1.2)))
    rng = random.Random(11 + facing)
    n = 8
    step = (bottom - top) / n
    for k in range(n):
        shade = [WOOD, "#846240", "#71533a"][rng.randrange(3)]
        out.append(rect(left + 2, top + k * step, 2 * hw - 4, step, shade, **outlined(1.3)))
    for x in (left, right - 6):  # the beams
        out.append(rect(x, top - 2, 6, bottom - top + 4, WOOD_DARK, rx=2, **outlined(1.6)))
        out.append(line(x + 2, top + 1, x + 2, bottom - 1, WOOD_LIGHT, 1, opacity=0.6))
    for k in range(n):
        y = top + k * step + step / 2
        out += [circle(left + 3, y, 1.1, IRON_LIGHT), circle(right - 3, y, 1.1, IRON_LIGHT)]
    return out


def wall_ns(facing):
    """The east-west wall: two posts, three boards and a brace, stakes north (90) or toward the viewer (270)."""
    ox, oy = NS_ORIGIN
    hw, hh = NS_HALF
    left, right = ox - hw, ox + hw
    back, front = oy - hh, oy + hh  # the footprint's north and south edges
    top = back - NS_RISE
    face_top = front - NS_RISE
    out = [ellipse(ox, oy + 2, hw + 8, hh + 6, "#000", opacity=0.25)]
    if facing == 90:  # stakes rising behind the wall, leaning north
        for k, x in enumerate(range(left + 8, right, 12)):
            h = 14 if k % 2 == 0 else 10
            out.append(stake((x - 3, top + 8), (x + 4, top + 8), (x - 1, top - h)))
    out.append(rect(left, top, 2 * hw, face_top - top, WOOD_LIGHT, **outlined(1.6)))  # the top, seen from above
    for x in range(left + 6, right, 10):
        out.append(line(x, top + 2, x, face_top - 2, WOOD, 1.2))
    rng = random.Random(21 + facing)
    boards = 3
    h = (front - face_top) / boards
    for k in range(boards):
        shade = [WOOD, "#846240", "#71533a"][rng.randrange(3)]
        out.append(rect(left + 1, face_top + k * h, 2 * hw - 2, h, shade, **outlined(1.5)))
    out.append(line(left + 10, face_top + 2, right - 10, front - 2, WOOD_DARK, 3))  # the brace
    for x in (left + 2, right - 8):  # the posts
        out.append(rect(x, top - 4, 6, front - top + 4, WOOD_DARK, rx=1.5, **outlined(1.6)))
        out.append(circle(x + 3, top - 2, 2.2, WOOD_END, **outlined(1)))
    for k in range(boards):
        y = face_top + k * h + h / 2
        out += [circle(left + 12, y, 1.1, IRON_LIGHT), circle(right - 12, y, 1.1, IRON_LIGHT)]
    if facing == 270:  # stakes pointing out toward the viewer, short by the view from above
        for k, x in enumerate(range(left + 10, right - 4, 12)):
            reach = 10 if k % 2 == 0 else 7
            out.append(stake((x - 4, front - 8), (x + 4, front - 8), (x, front + reach)))
    return out


def crack(rng, x, y, length, out):
    pts = [(x, y)]
    for _ in range(3):
        x += rng.uniform(-length / 3, length / 3)
        y += rng.uniform(length / 5, length / 3)
        pts.append((x, y))
    for (x1, y1), (x2, y2) in zip(pts, pts[1:]):
        out.append(line(x1, y1, x2, y2, HOLE, 2.2, stroke_linecap="round"))


def hole(rng, cx, cy, rx, ry, out):
    n = 7
    pts = []
    for k in range(n):
        a = 2 * math.pi * k / n
        r = rng.uniform(0.6, 1.0)
        pts.append((cx + rx * r * math.cos(a), cy + ry * r * math.sin(a)))
    out.append(poly(pts, HOLE, **outlined(1)))
    for (x1, y1), (x2, y2) in zip(pts[::2], pts[1::2]):  # splinters round the edge
        out.append(line(x1, y1, x1 + (x1 - cx) * 0.4, y1 + (y1 - cy) * 0.4, WOOD_END, 1.3, stroke_linecap="round"))


def damage(facing, stage):
    """Cracks, then a hole, then more holes: drawn over the barricade at its own origin."""
    rng = random.Random(100 + facing * 7 + stage)
    out = []
    if facing in (0, 180):
        ox, oy = EW_ORIGIN
        hw, hh = EW_HALF
        area = (ox - hw + 6, oy - hh - EW_RISE + 4, 2 * hw - 12, 2 * hh - 8)
    else:
        ox, oy = NS_ORIGIN
        hw, hh = NS_HALF
        area = (ox - hw + 10, oy + hh - NS_RISE + 2, 2 * hw - 20, NS_RISE - 6)
    x0, y0, w, h = area
    for _ in range(3 + 2 * stage):
        crack(rng, x0 + rng.uniform(0, w), y0 + rng.uniform(0, h * 0.6), max(12, min(w, h) * 0.8), out)
    holes = 2 * stage
    for k in range(holes):  # spread along the wall, each a little off the middle line
        along = (k + 0.5) / holes
        if facing in (0, 180):
            cx, cy = x0 + w * rng.uniform(0.3, 0.7), y0 + h * along
        else:
            cx, cy = x0 + w * along, y0 + h * rng.uniform(0.35, 0.65)
        hole(rng, cx, cy, 3 + 1.5 * stage, 3 + 1.5 * stage, out)
    if stage == 2:
        for _ in range(3):  # splinters thrown on the ground
            x, y = x0 + rng.uniform(0, w), y0 + h + rng.uniform(2, 8)
            out.append(line(x, y, x + rng.uniform(-6, 6), y + rng.uniform(-2, 2), WOOD_LIGHT, 1.6,
                            stroke_linecap="round"))
    return out


def strip(cells, w, h):
    body = ['<g transform="translate(%d,0)">%s</g>' % (k * w, "".join(c)) for k, c in enumerate(cells)]
    return svg(len(cells) * w, h, body)


def mine():
    ox, oy = MINE_ORIGIN
    out = [ellipse(ox, oy + 3, 29, 17, "#5a4632", opacity=0.55),  # the turned earth round it
           ellipse(ox, oy + 2, 22, 13, "#23271f", **outlined(2)),
           ellipse(ox, oy - 1, 21, 11.5, "#6a7358", **outlined(1.6)),
           ellipse(ox, oy - 2, 16, 8, "none", stroke=IRON_LIGHT, stroke_width=1.2, opacity=0.7),
           ellipse(ox, oy - 3, 9, 5, IRON, **outlined(1.4)),
           ellipse(ox - 2, oy - 4.5, 3.5, 1.6, IRON_LIGHT, opacity=0.8)]
    out += [circle(ox + dx, oy - 1 + dy, 1.4, "#a8ae96", **outlined(0.6))
            for dx, dy in ((-16, 0), (16, 0), (0, -9), (0, 7), (-11, -6), (11, -6), (-11, 5), (11, 5))]
    out += [circle(ox + 11, oy - 8, 2.6, "#e03a2c", **outlined(1)), circle(ox + 10.4, oy - 8.6, 0.9, "#ffc0b0")]
    return out


def sprint_strip():
    """The sprint banner's strip: a dark red band with ragged ends and streaks, fading to the right."""
    w, h = 360, 70
    grad = ('<defs><linearGradient id="fade" x1="0%" y1="0%" x2="100%" y2="0%">'
            '<stop offset="0%" stop-color="#6a1410" stop-opacity="0.95"/>'
            '<stop offset="70%" stop-color="#4a0e0b" stop-opacity="0.85"/>'
            '<stop offset="100%" stop-color="#2a0806" stop-opacity="0"/></linearGradient></defs>')
    rng = random.Random(7)
    top = [(0, 8)] + [(x, 6 + rng.uniform(-3, 3)) for x in range(30, 340, 30)] + [(356, 12)]
    bottom = [(352, 60)] + [(x, 63 + rng.uniform(-3, 3)) for x in range(330, 20, -30)] + [(0, 62)]
    out = [grad, poly(top + bottom, "url(#fade)")]
    for k in range(6):
        y = 16 + k * 8
        x1 = rng.uniform(90, 140)
        out.append(line(x1, y, x1 + rng.uniform(120, 190), y, "#e0a060", 1.4, opacity=0.35, stroke_linecap="round"))
    out.append(line(4, 10, 340, 8, "#e06a40", 1.5, opacity=0.6))
    out.append(line(4, 60, 330, 62, "#e06a40", 1.5, opacity=0.6))
    return svg(w, h, out)


def sprint_icon():
    """A winged boot in gold with speed streaks: the sprint's mark on the banner."""
    gold, dark = "#e0a030", "#8a5a14"
    out = [line(4, 20, 18, 20, gold, 2.5, stroke_linecap="round"), line(2, 30, 16, 30, gold, 2.5, stroke_linecap="round"),
           line(6, 40, 18, 40, gold, 2.5, stroke_linecap="round")]
    boot = [(24, 8), (36, 8), (37, 30), (50, 36), (52, 44), (22, 44), (22, 34)]
    out.append(poly(boot, gold, **outlined(2.2)))
    out.append(line(23, 38, 51, 38, dark, 2))
    out.append(poly([(36, 14), (48, 6), (52, 10), (44, 16), (50, 18), (40, 22)], "#f4e0a0", **outlined(1.6)))
    return svg(56, 56, out)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    sprites = os.path.join(root, "assets", "sprites")
    folder = os.path.join(sprites, "defences")
    os.makedirs(folder, exist_ok=True)
    manifest = {}

    def put(name, text, frames, w, h, origin=None, shape=None):
        with open(os.path.join(folder, name + ".svg"), "w") as fh:
            fh.write(text)
        entry = {"file": "defences/%s.svg" % name, "frames": frames, "width": w, "height": h}
        if origin:
            entry["origin"] = list(origin)
        entry["shape"] = shape if shape is not None else "none"
        manifest[name] = entry

    for facing in (0, 90, 180, 270):
        ew = facing in (0, 180)
        w, h, origin, half = (EW_W, EW_H, EW_ORIGIN, EW_HALF) if ew else (NS_W, NS_H, NS_ORIGIN, NS_HALF)
        body = wall_ew(facing) if ew else wall_ns(facing)
        put("sprbarikada%d" % facing, strip([body], w, h), 1, w, h, origin, {"polygon": footprint(origin, half)})
        put("sprbarikadadamage%d" % facing, strip([damage(facing, s) for s in range(DAMAGE_FRAMES)], w, h),
            DAMAGE_FRAMES, w, h, origin)
    put("sprmina", strip([mine()], MINE_W, MINE_H), 1, MINE_W, MINE_H, MINE_ORIGIN,
        {"polygon": footprint(MINE_ORIGIN, (22, 13), 6)})
    put("newsprintingbg", sprint_strip(), 1, 360, 70)
    put("sprsprintingicon", sprint_icon(), 1, 56, 56, (28, 28))
    with open(os.path.join(sprites, "defences.json"), "w") as fh:
        json.dump({"sprites": manifest}, fh, indent=1)
        fh.write("\n")


if __name__ == "__main__":
    main()
