#!/usr/bin/env python3
"""Draws the wave maps: ground tilesets, obstacle and wall sprites with their manifest, and room1 .. room5 with
their walls, cover, trees and props (tools/art/scenery.py draws those), wave director and zombie spawners.

Run from anywhere: python3 tools/art/world.py [--no-player]
Writes assets/sprites/world/*.svg, assets/sprites/world.json and assets/rooms/room1.tmj .. room5.tmj.
Everything comes from fixed seeds, so a run reproduces the committed files exactly. --no-player leaves the
player out of the maps (for a tree in which the player's type is not built yet).
"""
import json
import math
import os
import random
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SPRITES = os.path.join(ROOT, "assets", "sprites")
ART = os.path.join(SPRITES, "world")
ROOMS = os.path.join(ROOT, "assets", "rooms")

OUTLINE = "#15120f"
SNOW, SNOW_SHADE, ICE_LINE = "#dde4e8", "#b4c2cc", "#cfe0ea"
MOSS = "#6b7f4a"
TILE = 64
COLUMNS = 8
MAP_W, MAP_H = 40, 30  # tiles
ROOM_W, ROOM_H = MAP_W * TILE, MAP_H * TILE
WALL = 128  # length of one stretch of wall


# ---- SVG writing ------------------------------------------------------------------------------------------
def num(v):
    """A number as SVG text: at most two decimals, no trailing zeros."""
    s = "%.2f" % v
    return s.rstrip("0").rstrip(".") if "." in s else s


def el(tag, **attrs):
    """One SVG element; attribute names take '-' for '_'."""
    text = " ".join('%s="%s"' % (k.replace("_", "-"), num(v) if isinstance(v, (int, float)) else v)
                    for k, v in attrs.items())
    return "<%s %s/>" % (tag, text)


def outlined(width):
    return dict(stroke=OUTLINE, stroke_width=width, stroke_linejoin="round")


def pts(points):
    return " ".join("%s,%s" % (num(x), num(y)) for x, y in points)


def poly(points, fill, **extra):
    return el("polygon", points=pts(points), fill=fill, **extra)


def polyline(points, colour, width, **extra):
    return el("polyline", points=pts(points), fill="none", stroke=colour, stroke_width=width,
              stroke_linejoin="round", stroke_linecap="round", **extra)


def path(d, fill, **extra):
    return el("path", d=d, fill=fill, **extra)


def rect(x, y, w, h, fill, **extra):
    return el("rect", x=x, y=y, width=w, height=h, fill=fill, **extra)


def ellipse(cx, cy, rx, ry, fill, **extra):
    return el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, fill=fill, **extra)


def circle(cx, cy, r, fill, **extra):
    return el("circle", cx=cx, cy=cy, r=r, fill=fill, **extra)


def line(x1, y1, x2, y2, colour, width, **extra):
    return el("line", x1=x1, y1=y1, x2=x2, y2=y2, stroke=colour, stroke_width=width, **extra)


def stroke_line(x1, y1, x2, y2, colour, width):
    """A rounded bar: a dark outline under a coloured core."""
    return [line(x1, y1, x2, y2, OUTLINE, width + 3, stroke_linecap="round"),
            line(x1, y1, x2, y2, colour, width, stroke_linecap="round")]


def svg(width, height, body):
    head = '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (
        width, height, width, height)
    return "%s\n%s\n</svg>\n" % (head, "\n".join(body))


def smooth_path(points):
    """A closed, rounded outline through the midpoints of a point loop."""
    n = len(points)
    mids = [((points[i][0] + points[(i + 1) % n][0]) / 2, (points[i][1] + points[(i + 1) % n][1]) / 2)
            for i in range(n)]
    d = "M%s,%s" % (num(mids[-1][0]), num(mids[-1][1]))
    for i in range(n):
        d += " Q%s,%s %s,%s" % (num(points[i][0]), num(points[i][1]), num(mids[i][0]), num(mids[i][1]))
    return d + " Z"


def blob(rng, cx, cy, rx, ry, n=11, jitter=0.16):
    out = []
    for i in range(n):
        a = 2 * math.pi * i / n
        k = 1 + rng.uniform(-jitter, jitter)
        out.append((cx + math.cos(a) * rx * k, cy + math.sin(a) * ry * k))
    return out


def scaled(points, s, dx=0.0, dy=0.0):
    cx = sum(p[0] for p in points) / len(points)
    cy = sum(p[1] for p in points) / len(points)
    return [(cx + (x - cx) * s + dx, cy + (y - cy) * s + dy) for x, y in points]


def mix(c1, c2, t):
    a = [int(c1[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(c2[i:i + 2], 16) for i in (1, 3, 5)]
    return "#%02x%02x%02x" % tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


def clamp(v, lo, hi):
    return min(hi, max(lo, v))


# ---- Themes -----------------------------------------------------------------------------------------------
# Frame k of every obstacle sprite belongs to the map with chosenmap k; tiles_<name>.svg is that map's ground.
# Ground A is the common ground, ground B the patches in it (with a rim and a soft feather round them).
THEMES = [
    dict(name="redwaste", room="room2", seed=11, bfrac=0.42,
         a="#5c3a2e", a_dark="#4e3026", a_light="#6c4737",
         b="#4d2e23", b_rim="#42271e", b_feather="#553428", b_dark="#3f251c", b_light="#5b382b",
         rock=("#5b2f24", "#7d4433", "#a0604a"), wood=("#5a4632", "#7a5c3c", "#9c7a4e"), dust="#8a4a34",
         grass=("#6a4a2e", "#8a6238"), crack="#34201a"),
    dict(name="greyhollow", room="room1", seed=23, bfrac=0.47,
         a="#3b4147", a_dark="#31373c", a_light="#474e54",
         b="#4d4b37", b_rim="#3f3e2e", b_feather="#454537", b_dark="#3e3c2c", b_light="#5c5940",
         rock=("#3f4448", "#5d6367", "#7f868a"), wood=("#4f4232", "#6b5940", "#8a7555"), dust=None,
         grass=("#6b6646", "#857e55"), crack="#25292c"),
    dict(name="drylands", room="room4", seed=37, bfrac=0.44, decal_rate=0.24,
         a="#6b5a40", a_dark="#5d4e37", a_light="#7a6849",
         b="#594832", b_rim="#4a3c29", b_feather="#625138", b_dark="#4b3d2a", b_light="#66543b",
         rock=("#6a5236", "#8c7150", "#ae9168"), wood=("#6e5f4a", "#8e7c60", "#ad9a7a"), dust="#9a8258",
         grass=("#8a7a4a", "#a3915a"), crack="#3a2e20"),
    dict(name="blightfields", room="room3", seed=41, bfrac=0.40,
         a="#3c3f2f", a_dark="#333627", a_light="#474b37",
         b="#4a5131", b_rim="#363626", b_feather="#43472f", b_dark="#3f4529", b_light="#586238",
         rock=("#393c34", "#54584a", "#6f7461"), wood=("#473e2e", "#5f533c", "#7a6c4e"), dust=MOSS,
         grass=(MOSS, "#879b5e"), crack="#23251b"),
    dict(name="frostmere", room="room5", seed=53, bfrac=0.33,
         a="#aeb8c0", a_dark="#9ea9b2", a_light="#c0c9cf",
         b="#7d94a4", b_rim="#cfd8de", b_feather="#a3b3bf", b_dark="#6d8495", b_light="#93a9b8",
         rock=("#45515b", "#63717c", "#8795a0"), wood=("#524536", "#6e5d47", "#8c7a5f"), dust=SNOW,
         grass=("#7c8a8f", "#98a6ab"), crack="#5a7282"),
]
DECAL_RATE = 0.13  # share of tiles that get a detail laid over the ground


# ---- Ground tiles -----------------------------------------------------------------------------------------
# Corner tiles for grounds A and B: bit 1 NW, 2 NE, 4 SE, 8 SW is set where that corner is B. The border
# between A and B crosses a tile edge at its midpoint (moved d px toward A for the rings round it), and its
# bulge fades to nothing at the edges, so any two tiles that agree on their shared corners meet seamlessly.
CORNERS = {1: (0, 0), 2: (TILE, 0), 4: (TILE, TILE), 8: (0, TILE)}
FULL_A_VARIANTS, FULL_B_VARIANTS, MIXED_VARIANTS = 6, 4, 3


class Wiggle:
    """A sideways bulge of a border line, largest mid-tile and flat at both tile edges."""

    def __init__(self, rng, amp):
        self.bulge = rng.uniform(0.5, 1) * rng.choice([-1, 1]) * amp
        self.ripple = rng.uniform(0.1, 0.3) * amp
        self.phase = rng.uniform(0, 2 * math.pi)

    def __call__(self, t):
        taper = math.sin(math.pi * t) ** 2
        return taper * (self.bulge + self.ripple * math.sin(2 * math.pi * t + self.phase))


def corner_curve(corner, radius, wiggle, steps=14):
    """Points of a bent line round a corner, from one of its edges to the other, at `radius` plus wiggle."""
    cx, cy = CORNERS[corner]
    sx = 1 if cx == 0 else -1
    sy = 1 if cy == 0 else -1
    out = []
    for i in range(steps + 1):
        t = i / steps
        r = max(2.0, radius + wiggle(t))
        a = math.pi / 2 * t
        out.append((cx + sx * r * math.cos(a), cy + sy * r * math.sin(a)))
    return out


def clamp_tile(points):
    return [(clamp(x, 0, TILE), clamp(y, 0, TILE)) for x, y in points]


def dist(p, q):
    return math.hypot(p[0] - q[0], p[1] - q[1])


def region(bits, d, wig):
    """Polygons of ground B in a tile, its border moved d px toward A."""
    half = TILE / 2
    b = [k for k in (1, 2, 4, 8) if bits & k]
    if not b:
        return []
    if len(b) == 4:
        return [[(0, 0), (TILE, 0), (TILE, TILE), (0, TILE)]]
    if len(b) == 1 or bits in (5, 10):
        # One corner, or two opposite ones: a patch round each.
        return [clamp_tile([CORNERS[k]] + corner_curve(k, half + d, wig[k])) for k in b]
    if len(b) == 3:
        # The tile with its A corner cut away along the curve: the three B corners clockwise, then the curve.
        k = next(c for c in (1, 2, 4, 8) if not bits & c)
        curve = corner_curve(k, half - d, wig[k])
        order = [1, 2, 4, 8]
        i = order.index(k)
        rest = [CORNERS[order[(i + j) % 4]] for j in (1, 2, 3)]
        if dist(curve[0], rest[2]) > dist(curve[-1], rest[2]):
            curve = curve[::-1]
        return [clamp_tile(rest + curve)]
    # Two neighbouring corners: half the tile, split by a bulging line from edge midpoint to edge midpoint.
    w = wig["half"]
    steps = 16
    ts = [i / steps for i in range(steps + 1)]
    if bits == 3:  # north half
        outline = [(0, 0), (TILE, 0)] + [(TILE * t, half + d + w(t)) for t in ts][::-1]
    elif bits == 12:  # south half
        outline = [(0, TILE), (TILE, TILE)] + [(TILE * t, half - d + w(t)) for t in ts][::-1]
    elif bits == 6:  # east half
        outline = [(TILE, 0), (TILE, TILE)] + [(half - d + w(t), TILE * t) for t in ts][::-1]
    else:  # 9: west half
        outline = [(0, 0), (0, TILE)] + [(half + d + w(t), TILE * t) for t in ts][::-1]
    return [clamp_tile(outline)]


def inside(p, polygon):
    x, y = p
    c = False
    n = len(polygon)
    for i in range(n):
        x1, y1 = polygon[i]
        x2, y2 = polygon[(i + 1) % n]
        if (y1 > y) != (y2 > y) and x < (x2 - x1) * (y - y1) / (y2 - y1) + x1:
            c = not c
    return c


def specks(th, rng, ox, oy, count, keep, tones):
    """Small grains scattered over the tile where `keep` allows, off the edges so tiles meet cleanly."""
    out = []
    for _ in range(count):
        c = (rng.uniform(4, 60), rng.uniform(4, 60))
        if not keep(c):
            continue
        r = rng.uniform(0.8, 2.2)
        out.append(ellipse(ox + c[0], oy + c[1], r * 1.3, r, rng.choice(tones)))
    return out


def ground_tile(th, bits, rng, ox, oy):
    """SVG elements of one ground tile at atlas offset (ox, oy)."""
    wig = {k: Wiggle(rng, 18) for k in (1, 2, 4, 8)}
    wig["half"] = Wiggle(rng, 20)

    def place(points):
        return [(ox + x, oy + y) for x, y in points]

    def in_b(p, d):
        return any(inside(p, q) for q in region(bits, d, wig))

    out = [rect(ox, oy, TILE, TILE, th["a"])]
    a_tones, b_tones = [th["a_dark"], th["a_light"]], [th["b_dark"], th["b_light"]]
    out += specks(th, rng, ox, oy, rng.randint(6, 11), lambda c: not in_b(c, 4), a_tones)
    # A soft edge: two faint rings of the border colour outside the border itself.
    for d, alpha in ((6, 0.2), (3, 0.5)):
        out += [poly(place(q), th["b_feather"], opacity=alpha) for q in region(bits, d, wig)]
    out += [poly(place(q), th["b_rim"]) for q in region(bits, 0, wig)]
    out += [poly(place(q), th["b"]) for q in region(bits, -3, wig)]
    out += specks(th, rng, ox, oy, rng.randint(5, 10), lambda c: in_b(c, -7), b_tones)
    return out


# Decals: details on a transparent tile, laid over the ground in a second layer; each keeps inside its tile.
def pebbles(th, rng, ox, oy, big=False):
    dark, mid, light = th["rock"]
    out = []
    n = rng.randint(1, 2) if big else rng.randint(3, 5)
    cx, cy = rng.uniform(22, 42), rng.uniform(22, 42)
    for _ in range(n):
        rx = rng.uniform(7, 11) if big else rng.uniform(2.5, 5)
        ry = rx * rng.uniform(0.65, 0.85)
        x = cx + rng.uniform(-13, 13) * (0.6 if big else 1)
        y = cy + rng.uniform(-10, 10) * (0.6 if big else 1)
        x, y = clamp(x, 2 + rx, 62 - rx), clamp(y, 3 + ry, 61 - ry)
        b = blob(rng, ox + x, oy + y, rx, ry, 8, 0.15)
        out.append(ellipse(ox + x + 1.5, oy + y + 1.5, rx, ry * 0.9, "#000", opacity=0.3))
        out.append(path(smooth_path(b), mid, **outlined(1.2)))
        out.append(path(smooth_path(scaled(b, 0.55, -rx * 0.15, -ry * 0.2)), light, opacity=0.8))
        if th["name"] == "frostmere" and big:
            out.append(path(smooth_path(scaled(b, 0.6, 0, -ry * 0.3)), SNOW))
    return out


def big_pebbles(th, rng, ox, oy):
    return pebbles(th, rng, ox, oy, True)


def tufts(th, rng, ox, oy):
    out = []
    for _ in range(rng.randint(2, 3)):
        bx, by = rng.uniform(12, 52), rng.uniform(20, 56)
        out.append(ellipse(ox + bx, oy + by, 7, 2.5, "#000", opacity=0.22))
        for _ in range(rng.randint(5, 8)):
            a = math.radians(rng.uniform(-150, -30))
            ln = rng.uniform(6, 13)
            ex, ey = clamp(bx + math.cos(a) * ln, 2, 62), clamp(by + math.sin(a) * ln, 2, 62)
            colour = rng.choice(th["grass"])
            width = rng.uniform(1.1, 1.8)
            out.append(line(ox + bx, oy + by, ox + ex, oy + ey, colour, width, stroke_linecap="round"))
    return out


def cracks(th, rng, ox, oy, colour=None, width=1.6):
    colour = colour or th["crack"]
    out = []
    for _ in range(rng.randint(1, 2)):
        x, y = rng.uniform(14, 50), rng.uniform(14, 50)
        a = rng.uniform(0, 2 * math.pi)
        trail = [(x, y)]
        for _ in range(rng.randint(4, 6)):
            a += rng.uniform(-0.8, 0.8)
            x = clamp(x + math.cos(a) * rng.uniform(5, 9), 4, 60)
            y = clamp(y + math.sin(a) * rng.uniform(5, 9), 4, 60)
            trail.append((x, y))
            if rng.random() < 0.35:
                b = a + rng.choice([-1, 1]) * rng.uniform(0.8, 1.3)
                bx = clamp(x + math.cos(b) * rng.uniform(4, 8), 3, 61)
                by = clamp(y + math.sin(b) * rng.uniform(4, 8), 3, 61)
                out.append(line(ox + x, oy + y, ox + bx, oy + by, colour, width * 0.7,
                                stroke_linecap="round"))
        out.append(polyline([(ox + p[0], oy + p[1]) for p in trail], colour, width))
    return out


def mudcracks(th, rng, ox, oy):
    """Dried mud split into plates: jagged cracks meeting in threes."""
    cx, cy = rng.uniform(24, 40), rng.uniform(24, 40)
    start = rng.uniform(0, 2 * math.pi)
    trails = []
    for k in range(3):
        a = start + k * 2 * math.pi / 3 + rng.uniform(-0.4, 0.4)
        trail = [(cx, cy)]
        x, y = cx, cy
        for _ in range(3):
            a += rng.uniform(-0.5, 0.5)
            x = clamp(x + math.cos(a) * rng.uniform(6, 10), 3, 61)
            y = clamp(y + math.sin(a) * rng.uniform(6, 10), 3, 61)
            trail.append((x, y))
        trails.append(trail)
        if rng.random() < 0.6:
            b = a + rng.choice([-1, 1]) * rng.uniform(0.9, 1.3)
            mx, my = trail[2]
            fork = (clamp(mx + math.cos(b) * 9, 3, 61), clamp(my + math.sin(b) * 9, 3, 61))
            trails.append([(mx, my), fork])
    # A lit lip under each crack, then the crack.
    out = [polyline([(ox + x, oy + y + 1) for x, y in t], th["a_light"], 1.2, opacity=0.5) for t in trails]
    return out + [polyline([(ox + x, oy + y) for x, y in t], th["crack"], 2) for t in trails]


def icecrack(th, rng, ox, oy):
    return cracks(th, rng, ox, oy, colour="#d9e3ea", width=1.3)


def bones(th, rng, ox, oy):
    bone, shade = "#b8ae98", "#8f8672"
    x, y = rng.uniform(20, 44), rng.uniform(22, 42)
    # A skull seen from above and a couple of loose bones.
    out = [ellipse(ox + x + 1, oy + y + 6, 7, 3, "#000", opacity=0.28),
           ellipse(ox + x, oy + y, 6, 5.5, bone, **outlined(1.2)),
           rect(ox + x - 3, oy + y + 3, 6, 4, shade, rx=1.5, **outlined(1)),
           circle(ox + x - 2.2, oy + y + 0.5, 1.5, OUTLINE),
           circle(ox + x + 2.2, oy + y + 0.5, 1.5, OUTLINE)]
    for _ in range(2):
        a = rng.uniform(0, math.pi)
        ln = rng.uniform(7, 11)
        bx, by = clamp(x + rng.uniform(-14, 14), 14, 50), clamp(y + rng.uniform(-12, 12), 14, 50)
        dx, dy = math.cos(a) * ln / 2, math.sin(a) * ln / 2
        ends = (ox + bx - dx, oy + by - dy, ox + bx + dx, oy + by + dy)
        out += [line(*ends, OUTLINE, 4.2, stroke_linecap="round"),
                line(*ends, bone, 2.4, stroke_linecap="round")]
    return out


def stain(th, rng, ox, oy):
    colour = "#5a1e1e" if th["name"] != "blightfields" else "#2d3320"
    x, y = rng.uniform(24, 40), rng.uniform(24, 40)
    rx = rng.uniform(10, 15)
    out = [path(smooth_path(blob(rng, ox + x, oy + y, rx, rng.uniform(7, 11), 9, 0.3)), colour, opacity=0.45)]
    for _ in range(rng.randint(2, 4)):
        sx, sy = clamp(x + rng.uniform(-18, 18), 6, 58), clamp(y + rng.uniform(-16, 16), 6, 58)
        out.append(circle(ox + sx, oy + sy, rng.uniform(1.2, 2.8), colour, opacity=0.45))
    return out


def twigs(th, rng, ox, oy):
    mid = th["wood"][1]
    out = []
    for _ in range(rng.randint(2, 4)):
        x, y = rng.uniform(14, 50), rng.uniform(14, 50)
        a = rng.uniform(0, math.pi)
        ln = rng.uniform(10, 20)
        dx, dy = math.cos(a) * ln / 2, math.sin(a) * ln / 2
        out += [line(ox + x - dx, oy + y - dy, ox + x + dx, oy + y + dy, OUTLINE, 3, stroke_linecap="round"),
                line(ox + x - dx, oy + y - dy, ox + x + dx, oy + y + dy, mid, 1.6, stroke_linecap="round")]
    return out


def scorch(th, rng, ox, oy):
    x, y = rng.uniform(26, 38), rng.uniform(26, 38)
    out = [path(smooth_path(blob(rng, ox + x, oy + y, 16, 12, 10, 0.25)), OUTLINE, opacity=0.35),
           path(smooth_path(blob(rng, ox + x, oy + y, 9, 7, 8, 0.25)), OUTLINE, opacity=0.35)]
    for _ in range(3):
        cx = ox + x + rng.uniform(-8, 8)
        out.append(circle(cx, oy + y + rng.uniform(-6, 6), 1.3, "#3b4147", opacity=0.8))
    return out


def footprints(th, rng, ox, oy):
    out = []
    a = rng.uniform(0, 2 * math.pi)
    x, y = 32 - math.cos(a) * 20, 32 - math.sin(a) * 20
    for i in range(4):
        side = 1 if i % 2 else -1
        px = ox + x + math.cos(a) * 11 * i - math.sin(a) * 3 * side
        py = oy + y + math.sin(a) * 11 * i + math.cos(a) * 3 * side
        out.append(ellipse(px, py, 3.2, 1.8, th["a_dark"],
                           transform="rotate(%s %s %s)" % (num(math.degrees(a)), num(px), num(py))))
    return out


# Decal kinds per map, the grounds they may lie on ("a" full A, "b" full B, "m" mixed tiles) and their copies.
DECALS = {
    "redwaste": [(pebbles, "abm", 4), (big_pebbles, "ab", 2), (cracks, "ab", 3), (tufts, "a", 2),
                 (bones, "ab", 2), (stain, "ab", 2), (scorch, "a", 1), (twigs, "a", 2)],
    "greyhollow": [(tufts, "bm", 5), (pebbles, "abm", 3), (big_pebbles, "a", 2), (twigs, "ab", 3),
                   (bones, "ab", 2), (stain, "a", 1), (cracks, "a", 2)],
    "drylands": [(mudcracks, "abm", 8), (cracks, "ab", 4), (pebbles, "abm", 3), (big_pebbles, "a", 2),
                 (tufts, "a", 2), (bones, "a", 2), (twigs, "a", 1), (stain, "a", 2)],
    "blightfields": [(tufts, "abm", 4), (stain, "ab", 3), (bones, "ab", 3), (pebbles, "abm", 2),
                     (twigs, "ab", 3), (cracks, "b", 2), (scorch, "a", 1)],
    "frostmere": [(big_pebbles, "a", 3), (pebbles, "am", 2), (icecrack, "b", 5), (tufts, "a", 3),
                  (footprints, "a", 3), (twigs, "a", 2)],
}


def build_tileset(th):
    """Writes tiles_<name>.svg; returns the tile ids by corner bits and the decal ids by ground."""
    rng = random.Random(th["seed"])
    body = []
    by_bits = {}
    local = 0
    for bits in range(16):
        n = FULL_A_VARIANTS if bits == 0 else FULL_B_VARIANTS if bits == 15 else MIXED_VARIANTS
        for _ in range(n):
            body += ground_tile(th, bits, rng, (local % COLUMNS) * TILE, (local // COLUMNS) * TILE)
            by_bits.setdefault(bits, []).append(local)
            local += 1
    decals = {"a": [], "b": [], "m": []}
    for draw, grounds, copies in DECALS[th["name"]]:
        for _ in range(copies):
            body += draw(th, rng, (local % COLUMNS) * TILE, (local // COLUMNS) * TILE)
            for g in grounds:
                decals[g].append(local)
            local += 1
    w, h = COLUMNS * TILE, (local + COLUMNS - 1) // COLUMNS * TILE
    with open(os.path.join(ART, "tiles_%s.svg" % th["name"]), "w") as out:
        out.write(svg(w, h, body))
    return dict(by_bits=by_bits, decals=decals, count=local, width=w, height=h)


# ---- Obstacle sprites -------------------------------------------------------------------------------------
def shadow(cx, cy, rx, ry, alpha=0.35):
    return ellipse(cx, cy, rx, ry, "#000", opacity=alpha)


def boulder(th, rng, cx, cy, rx, ry):
    dark, mid, light = th["rock"]
    b = blob(rng, cx, cy, rx, ry, 10, 0.14)
    out = [path(smooth_path(b), dark, **outlined(2.4)),
           path(smooth_path(scaled(b, 0.86, 0, -ry * 0.2)), mid),
           path(smooth_path(scaled(b, 0.5, -rx * 0.18, -ry * 0.38)), light, opacity=0.85)]
    x, y = cx + rng.uniform(-rx, rx) * 0.3, cy - ry * 0.3
    x2, y2 = x + rng.uniform(-rx, rx) * 0.35, y + ry * rng.uniform(0.35, 0.6)
    out.append(polyline([(x, y), ((x + x2) / 2 + 3, (y + y2) / 2), (x2, y2)], OUTLINE, 1.4))
    if th["name"] == "frostmere":
        cap = scaled(b, 0.72, 0, -ry * 0.36)
        out += [path(smooth_path(cap), SNOW_SHADE), path(smooth_path(scaled(cap, 0.9, 0, -1.5)), SNOW)]
    elif th["name"] == "blightfields":
        for _ in range(3):
            mx, my = cx + rng.uniform(-rx, rx) * 0.5, cy - ry * rng.uniform(0.1, 0.5)
            moss = blob(rng, mx, my, rng.uniform(3, 6), rng.uniform(2, 4), 7, 0.3)
            out.append(path(smooth_path(moss), MOSS, opacity=0.85))
    elif th["dust"]:
        out.append(path(smooth_path(scaled(b, 0.9, 0, ry * 0.55)), th["dust"], opacity=0.35))
    return out


def rocks_frame(th, layout, ox):
    rng = random.Random(th["seed"] * 7 + layout)
    out = [shadow(ox + 66, 94, 56, 16)]
    if layout == 0:
        parts = [(46, 62, 34, 28), (90, 66, 26, 22), (68, 86, 18, 13)]
    else:
        parts = [(74, 60, 36, 30), (34, 74, 22, 18), (100, 88, 15, 11), (52, 92, 12, 8)]
    for cx, cy, rx, ry in sorted(parts, key=lambda p: p[1]):
        out += boulder(th, rng, ox + cx, cy, rx, ry)
    return out


def planks(x, y, w, h, fill, count, seam, vertical=False):
    """A board face cut into `count` planks."""
    out = [rect(x, y, w, h, fill, **outlined(2))]
    for i in range(1, count):
        if vertical:
            out.append(line(x + w * i / count, y + 1, x + w * i / count, y + h - 1, seam, 1.3))
        else:
            out.append(line(x + 1, y + h * i / count, x + w - 1, y + h * i / count, seam, 1.3))
    return out


def wood_extras(th, rng, ox, areas):
    """Snow, rot or dust laid over the top faces of wooden things."""
    out = []
    for x, y, w, h in areas:
        if th["name"] == "frostmere":
            out.append(rect(ox + x + 2, y + 1, w - 4, max(3, h * 0.45), SNOW, rx=3))
        elif th["name"] == "blightfields":
            for _ in range(2):
                rx, ry = ox + x + rng.uniform(0.2, 0.8) * w, y + rng.uniform(0.3, 0.8) * h
                rot = blob(rng, rx, ry, rng.uniform(3, 6), rng.uniform(2, 3.5), 7, 0.3)
                out.append(path(smooth_path(rot), MOSS, opacity=0.8))
        elif th["dust"]:
            out.append(rect(ox + x + 1, y + h * 0.6, w - 2, h * 0.38, th["dust"], opacity=0.25))
    return out


def wheel(cx, cy, rx, ry, rim, hub, spokes=6, angle=0.0):
    out = [ellipse(cx, cy, rx, ry, "none", stroke=OUTLINE, stroke_width=6),
           ellipse(cx, cy, rx, ry, "none", stroke=rim, stroke_width=3.2)]
    for i in range(spokes):
        a = angle + math.pi * i / spokes
        dx, dy = math.cos(a) * rx * 0.9, math.sin(a) * ry * 0.9
        out.append(line(cx - dx, cy - dy, cx + dx, cy + dy, rim, 2.2))
    return out + [ellipse(cx, cy, rx * 0.22, ry * 0.22, hub, **outlined(1.5))]


def cart_frame(th, layout, ox):
    rng = random.Random(th["seed"] * 11)
    dark, mid, light = th["wood"]
    iron, hole = "#4a4f54", "#1d2124"
    out = [shadow(ox + 84, 96, 70, 15)]
    out += wheel(ox + 128, 84, 20, 12, mid, iron, 6, 0.4)  # a wheel fallen flat beside the cart
    out.append('<g transform="rotate(-7 %s 60)">' % num(ox + 78))
    # Broken shaft poles reaching west.
    out += stroke_line(ox + 30, 52, ox + 6, 46, mid, 4) + stroke_line(ox + 30, 70, ox + 16, 78, mid, 4)
    # The side board seen through the tilt, then the bed of planks with one plank gone.
    out += planks(ox + 28, 70, 100, 18, dark, 2, OUTLINE)
    out += planks(ox + 28, 30, 100, 42, mid, 5, dark)
    out.append(rect(ox + 70, 46, 34, 8, hole))
    out.append(poly([(ox + 104, 46), (ox + 128, 44), (ox + 128, 55), (ox + 110, 54)], hole))
    out.append(line(ox + 32, 34, ox + 124, 34, light, 1.5, opacity=0.7))
    for x in (28, 122):  # iron corner bands
        out.append(rect(ox + x, 29, 6, 60, iron, **outlined(1.4)))
    out.append("</g>")
    out += wheel(ox + 104, 86, 13, 15, dark, iron, 5, 0.2)  # the wheel still on its axle
    return out + wood_extras(th, rng, ox, [(32, 28, 94, 20)])


def log(th, x, y, length, r):
    dark, mid, light = th["wood"]
    ex = x + length - r * 0.5
    end = "#b39b62" if th["name"] != "frostmere" else "#a99a7a"
    return [rect(x, y - r, length, 2 * r, dark, rx=r, **outlined(2.2)),
            rect(x + 4, y - r + 2, length - 10, r * 0.8, mid, rx=r * 0.4),
            line(x + 10, y - r * 0.55, x + length * 0.6, y - r * 0.55, light, 1.3, opacity=0.8),
            ellipse(ex, y, r * 0.7, r, end, **outlined(2)),
            ellipse(ex, y, r * 0.4, r * 0.58, "none", stroke=mid, stroke_width=1.1),
            circle(ex, y, 1.3, dark)]


def logs_frame(th, layout, ox):
    rng = random.Random(th["seed"] * 13)
    out = [shadow(ox + 82, 84, 74, 12)]
    # The bottom layer back to front, then the top layer in its grooves.
    for x, y, ln in [(14, 48, 128), (8, 62, 136), (12, 76, 134)]:
        out += log(th, ox + x, y, ln, 9)
    for x, y, ln in [(22, 46, 116), (18, 60, 122)]:
        out += log(th, ox + x, y - 8, ln, 9)
    return out + wood_extras(th, rng, ox, [(24, 30, 110, 10), (20, 44, 116, 8)])


def crate(th, rng, x, y, w, top, face, ox):
    dark, mid, light = th["wood"]
    x += ox
    fy = y + top
    out = planks(x, fy, w, face, dark, 1, OUTLINE)
    out += [line(x + 3, fy + 3, x + w - 3, fy + face - 3, mid, 2.6),  # a cross brace on the front
            line(x + w - 3, fy + 3, x + 3, fy + face - 3, mid, 2.6)]
    out += planks(x, y, w, top, mid, 3, dark, vertical=True)
    out.append(rect(x + 2, y + 2, w - 4, 3, light, opacity=0.7))
    for cx, cy in [(x + 4, y + 4), (x + w - 4, y + 4), (x + 4, fy - 4), (x + w - 4, fy - 4)]:
        out.append(circle(cx, cy, 1.4, "#8a7a5a"))
    return out + wood_extras(th, rng, 0, [(x, y, w, top)])


def crates_frame(th, layout, ox):
    rng = random.Random(th["seed"] * 17)
    out = [shadow(ox + 56, 100, 50, 12)]
    out += crate(th, rng, 56, 40, 46, 30, 22, ox)  # back right
    out += crate(th, rng, 10, 52, 52, 36, 24, ox)  # front left
    out += crate(th, rng, 16, 14, 40, 26, 18, ox)  # stacked on the front left
    return out


def fence_frame(th, layout, ox):
    rng = random.Random(th["seed"] * 19)
    dark, mid, light = th["wood"]
    out = [rect(ox + 4, 60, 184, 12, "#000", rx=6, opacity=0.3)]

    def rail(x1, y1, x2, y2):
        return (stroke_line(ox + x1, y1, ox + x2, y2, mid, 5.5)
                + [line(ox + x1 + 2, y1 - 1.5, ox + x2 - 2, y2 - 1.5, light, 1.5, stroke_linecap="round")])

    posts = [14, 96, 178]
    out += rail(10, 30, 182, 28) + rail(10, 48, 100, 48)
    out += rail(100, 48, 168, 64)  # a broken lower rail hanging down
    for x in posts:
        out += [rect(ox + x - 6, 14, 12, 54, dark, rx=2, **outlined(2)),
                rect(ox + x - 6, 14, 12, 8, light, rx=2, **outlined(1.5))]
    if th["name"] == "frostmere":
        out.append(rect(ox + 14, 22, 164, 4, SNOW, rx=2))
        out += [rect(ox + x - 6, 11, 12, 5, SNOW, rx=2) for x in posts]
    else:
        out += wood_extras(th, rng, ox, [(20, 26, 60, 6), (110, 24, 60, 6)])
    return out


# The barrier: stretches of wall along the room's edges, one look per map. Outlines run only along a stretch's
# length, so stretches laid end to end read as one wall.
def band_h(x, y, h, fill):
    return [rect(x, y, WALL, h, fill), line(x, y, x + WALL, y, OUTLINE, 2),
            line(x, y + h, x + WALL, y + h, OUTLINE, 2)]


def band_v(x, w, fill):
    return [rect(x, 0, w, WALL, fill), line(x, 0, x, WALL, OUTLINE, 2),
            line(x + w, 0, x + w, WALL, OUTLINE, 2)]


def rubble(th, rng, x0, x1, y0, y1, n):
    """Loose stones fallen at the foot of a wall."""
    out = []
    for _ in range(n):
        rx = rng.uniform(4, 8)
        out += boulder(th, rng, rng.uniform(x0 + rx, x1 - rx), rng.uniform(y0, y1), rx, rx * 0.75)
    return out


def palisade_h(rng, ox):
    """Sharpened stakes, rotten and mossy."""
    dark, mid, light = "#3d3427", "#55493a", "#6e604b"
    out = [rect(ox, 54, WALL, 8, dark, **outlined(1.5))]
    for i in range(8):
        x = ox + i * 16
        h = rng.uniform(-6, 4)
        out.append(poly([(x + 1, 84), (x + 1, 20 + h), (x + 8, 8 + h), (x + 15, 20 + h), (x + 15, 84)], mid,
                        **outlined(2)))
        out.append(poly([(x + 9, 82), (x + 9, 18 + h), (x + 14, 21 + h), (x + 14, 82)], dark))
        out.append(line(x + 5, 24 + h, x + 5, 80, light, 1.2, opacity=0.8))
        if rng.random() < 0.5:
            moss = blob(rng, x + 8, rng.uniform(50, 76), 5, 3, 7, 0.3)
            out.append(path(smooth_path(moss), MOSS, opacity=0.85))
    return out + [rect(ox, 40, WALL, 7, dark, **outlined(1.5))]


def adobe_h(th, rng, ox):
    """Mud brick under plaster, with the ends of roof beams."""
    top, face, joint = "#b09670", "#8f7652", "#6b583c"
    out = band_h(ox, 6, 30, top) + band_h(ox, 34, 50, face)
    for row in range(3):
        y = 34 + row * 16.6
        shift = 0 if row % 2 else 16
        if row:
            out.append(line(ox + 1, y, ox + 127, y, joint, 1.3))
        out += [line(ox + x, y, ox + x, y + 16.6, joint, 1.3) for x in range(shift, WALL, 32)]
    out += [circle(ox + x, 44, 4.5, "#5a4632", **outlined(1.5)) for x in (26, 90)]
    out += cracks(th, rng, ox + 40, 18, colour=joint, width=1.2)[:1]
    return out + [rect(ox + 2, 8, 124, 4, "#c7b089", opacity=0.8)]


def stone_h(th, rng, ox):
    """Sandstone blocks, fieldstones, or icy blocks under snow."""
    dark, mid, light = th["rock"]
    name = th["name"]
    out = band_h(ox, 6, 32, mid) + band_h(ox, 36, 48, dark)
    if name == "greyhollow":
        for row, y in enumerate((42, 58, 74)):
            x = -6 if row % 2 else 4
            while x < 124:
                w = rng.uniform(16, 26)
                b = blob(rng, ox + x + w / 2, y, w / 2, 7, 8, 0.12)
                out.append(path(smooth_path(b), mix(dark, mid, rng.uniform(0.25, 0.6)), **outlined(1.4)))
                out.append(path(smooth_path(scaled(b, 0.55, 0, -2)), mix(mid, light, 0.3), opacity=0.7))
                x += w + 1.5
        for x in range(2, WALL, 20):
            b = blob(rng, ox + x + 8, 20 + rng.uniform(-5, 5), 9, 7, 8, 0.15)
            out.append(path(smooth_path(b), mix(mid, light, rng.uniform(0.1, 0.5)), **outlined(1.2)))
        return out + tufts(th, rng, ox + 10, 34) + tufts(th, rng, ox + 70, 34)
    for row in range(3):
        y = 36 + row * 16
        shift = 0 if row % 2 else 20
        if row:
            out.append(line(ox + 1, y, ox + 127, y, OUTLINE, 1.6))
        out += [line(ox + x, y, ox + x, y + 16, OUTLINE, 1.6) for x in range(shift, WALL, 40)]
        out += [rect(ox + max(0, x + 4), y + 2, 30, 3, mid, opacity=0.45)
                for x in range(shift - 40, WALL, 40)]
    for x in range(0, WALL, 32):
        out += [line(ox + x, 7, ox + x, 37, dark, 1.4), rect(ox + x + 3, 9, 26, 4, light, opacity=0.7)]
    if name == "frostmere":
        # A snow cap whose lower edge alone is outlined, so the caps of neighbouring stretches run on.
        edge = ("Q%s,30 %s,22 Q%s,28 %s,20 Q%s,32 %s,22 Q%s,27 %s,21"
                % tuple(num(ox + v) for v in (112, 96, 80, 64, 44, 30, 14, 0)))
        out.append(path("M%s,4 L%s,4 L%s,22 %s Z" % (num(ox), num(ox + WALL), num(ox + WALL), edge), SNOW))
        out.append(path("M%s,22 %s" % (num(ox + WALL), edge), "none", **outlined(1.5)))
        for x in (20, 58, 101):  # icicles
            tip = (ox + x + 3, 36 + rng.uniform(10, 18))
            out.append(poly([(ox + x, 36), (ox + x + 6, 36), tip], ICE_LINE, **outlined(1)))
    elif th["dust"]:
        out.append(rect(ox, 66, WALL, 18, th["dust"], opacity=0.35))
    return out


def wall_h_frame(th, layout, ox):
    """A stretch of wall running east-west: its top and its south face; layout 1 has stones fallen off it."""
    rng = random.Random(th["seed"] * 23)
    out = [rect(ox, 80, WALL, 12, "#000", opacity=0.35)]
    if th["name"] == "blightfields":
        out += palisade_h(rng, ox)
    elif th["name"] == "drylands":
        out += adobe_h(th, rng, ox)
    else:
        out += stone_h(th, rng, ox)
    if layout:
        out += rubble(th, random.Random(th["seed"] * 31), ox + 12, ox + 116, 80, 88, 5)
    return out


def wall_v_frame(th, layout, ox):
    """A stretch of wall running north-south, seen from above: its top and, to the east, its inner face.
    The stretches on the room's right edge are mirrored so the face always looks into the room."""
    rng = random.Random(th["seed"] * 29 + layout)
    name = th["name"]
    out = [rect(ox + 64, 0, 14, WALL, "#000", opacity=0.35)]
    if name == "blightfields":
        # Stakes seen from above: each one's sharpened top.
        out.append(rect(ox + 44, 0, 10, WALL, "#3d3427", **outlined(1.5)))
        for i in range(8):
            y = i * 16 + 8
            x = ox + 30 + rng.uniform(-3, 3)
            out += [circle(x + 2, y + 3, 10.5, "#473d30", **outlined(2)),
                    circle(x, y, 10, "#55493a", **outlined(2)),
                    poly([(x - 7, y + 4), (x, y - 6), (x + 7, y + 4)], "#6e604b"),
                    circle(x, y - 1, 1.8, OUTLINE)]
            if rng.random() < 0.35:
                out.append(path(smooth_path(blob(rng, x + 10, y + 4, 5, 3, 7, 0.3)), MOSS, opacity=0.85))
        out.append(rect(ox + 8, 0, 8, WALL, "#3d3427", **outlined(1.5)))
        if layout:  # a stake fallen inward
            stake = [(ox + 52, 60), (ox + 74, 96), (ox + 66, 100), (ox + 46, 66)]
            out.append(poly(stake, "#55493a", **outlined(2)))
        return out
    if name == "drylands":
        joint = "#6b583c"
        out += band_v(ox + 4, 50, "#b09670") + band_v(ox + 52, 14, "#8f7652")
        for y in range(0, WALL, 32):
            out += [line(ox + 5, y, ox + 53, y, joint, 1.3),
                    line(ox + 53, y + 16, ox + 65, y + 16, joint, 1.3),
                    rect(ox + 7, y + 2, 6, 28, "#c7b089", opacity=0.8)]
        out.append(circle(ox + 60, 64, 4.5, "#5a4632", **outlined(1.5)))
        if layout:
            out += cracks(th, rng, ox + 2, 30, colour=joint, width=1.2)[:1]
            out += rubble(th, rng, ox + 52, ox + 78, 74, 112, 3)
        return out
    dark, mid, light = th["rock"]
    out += band_v(ox + 4, 50, mid) + band_v(ox + 52, 14, dark)
    if name == "greyhollow":
        y = 2
        while y < 126:
            hgt = rng.uniform(14, 22)
            for cx in (17, 40):
                b = blob(rng, ox + cx + rng.uniform(-2, 2), y + hgt / 2, 11, hgt / 2, 8, 0.12)
                out.append(path(smooth_path(b), mix(mid, light, rng.uniform(0.0, 0.45)), **outlined(1.2)))
            y += hgt + 1
        out += tufts(th, rng, ox + 40, 10)
    else:
        for y in range(0, WALL, 32):
            out += [line(ox + 5, y, ox + 65, y, OUTLINE, 1.5),
                    line(ox + 29, y + 16, ox + 29, min(WALL, y + 32), dark, 1.3),
                    line(ox + 53, y + 16, ox + 65, y + 16, OUTLINE, 1.5),
                    rect(ox + 7, y + 3, 5, 26, light, opacity=0.7)]
        if name == "frostmere":
            # Both snow edges meet the next stretch at the same x, so the snow runs on unbroken.
            right = "Q%s,32 %s,64 Q%s,96 %s,128" % tuple(num(ox + v) for v in (40, 46, 50, 42))
            left = "Q%s,96 %s,64 Q%s,32 %s,0" % tuple(num(ox + v) for v in (15, 11, 6, 9))
            cap = "M%s,0 L%s,0 %s L%s,128 %s Z" % (num(ox + 9), num(ox + 42), right, num(ox + 9), left)
            out.append(path(cap, SNOW))
            out.append(path("M%s,0 %s" % (num(ox + 42), right), "none", **outlined(1.2)))
            out.append(path("M%s,128 %s" % (num(ox + 9), left), "none", **outlined(1.2)))
            for y in (20, 70, 104):  # icicles off the inner face
                tip = (ox + 54 + rng.uniform(8, 12), y + 3)
                out.append(poly([(ox + 54, y), (ox + 54, y + 6), tip], ICE_LINE, **outlined(1)))
        elif th["dust"]:
            out.append(rect(ox + 52, 0, 14, WALL, th["dust"], opacity=0.3))
    if layout:  # stones fallen from the top against the inner face
        out += rubble(th, rng, ox + 50, ox + 78, 40, 100, 4)
    return out


# name: frame width, height, origin, collision box (the footprint), painter, layouts (frames = layouts x maps)
SPRITES_DEF = {
    "sprrocks": (132, 112, (66, 100), (14, 48, 118, 104), rocks_frame, 2),
    "sprwreckedcart": (160, 112, (80, 100), (8, 40, 150, 104), cart_frame, 1),
    "sprlogpile": (160, 96, (80, 88), (6, 36, 154, 90), logs_frame, 1),
    "sprcrates": (112, 112, (56, 104), (8, 38, 104, 104), crates_frame, 1),
    "sprfence": (192, 80, (96, 70), (4, 50, 188, 72), fence_frame, 1),
    "sprbarrier": (WALL, 96, (64, 84), (0, 8, WALL, 84), wall_h_frame, 2),
    "sprbarrierv": (80, WALL, (32, WALL), (0, 0, 64, WALL), wall_v_frame, 2),
}


def build_sprites():
    manifest = {}
    for name, (w, h, origin, box, painter, layouts) in SPRITES_DEF.items():
        body = []
        frame = 0
        for layout in range(layouts):
            for th in THEMES:
                body += painter(th, layout, frame * w)
                frame += 1
        with open(os.path.join(ART, name + ".svg"), "w") as out:
            out.write(svg(frame * w, h, body))
        manifest[name] = {"file": "world/%s.svg" % name, "frames": frame, "width": w, "height": h,
                          "origin": list(origin), "shape": {"box": list(box)}}
    with open(os.path.join(SPRITES, "world.json"), "w") as out:
        json.dump({"sprites": manifest}, out, indent=1)
        out.write("\n")


# ---- Maps -------------------------------------------------------------------------------------------------
def value_noise(rng, w, h, cell):
    gw, gh = w // cell + 2, h // cell + 2
    grid = [[rng.random() for _ in range(gw)] for _ in range(gh)]

    def at(x, y):
        gx, gy = x / cell, y / cell
        x0, y0 = int(gx), int(gy)
        tx, ty = gx - x0, gy - y0
        tx, ty = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)
        a = grid[y0][x0] + (grid[y0][x0 + 1] - grid[y0][x0]) * tx
        b = grid[y0 + 1][x0] + (grid[y0 + 1][x0 + 1] - grid[y0 + 1][x0]) * tx
        return a + (b - a) * ty
    return at


def ground_layers(th, tiles, rng):
    """The ground (which corners are B, from layered noise) and the details over it, as tile ids."""
    octaves = [(w, value_noise(rng, MAP_W + 1, MAP_H + 1, cell))
               for w, cell in ((0.3, 6), (0.45, 3), (0.25, 2))]

    def field(x, y):
        return sum(w * n(x, y) for w, n in octaves)
    values = sorted(field(x, y) for y in range(MAP_H + 1) for x in range(MAP_W + 1))
    cut = values[int(len(values) * (1 - th["bfrac"]))]
    corner = [[field(x, y) >= cut for x in range(MAP_W + 1)] for y in range(MAP_H + 1)]
    ground, detail = [], []
    for y in range(MAP_H):
        for x in range(MAP_W):
            bits = corner[y][x] * 1 | corner[y][x + 1] * 2 | corner[y + 1][x + 1] * 4 | corner[y + 1][x] * 8
            ground.append(1 + rng.choice(tiles["by_bits"][bits]))
            kind = "a" if bits == 0 else "b" if bits == 15 else "m"
            if rng.random() < th.get("decal_rate", DECAL_RATE) and tiles["decals"][kind]:
                detail.append(1 + rng.choice(tiles["decals"][kind]))
            else:
                detail.append(0)
    return ground, detail


class Placer:
    """The placed objects in creation order, and the collision boxes that new ones must keep clear of."""

    def __init__(self):
        self.boxes = []
        self.objects = []

    @staticmethod
    def box(sprite, x, y):
        _, _, (ox, oy), (l, t, r, b), _, _ = SPRITES_DEF[sprite]
        return (x - ox + l, y - oy + t, x - ox + r, y - oy + b)

    def fits(self, sprite, x, y, gap):
        l, t, r, b = self.box(sprite, x, y)
        if l < 0 or t < 0 or r > ROOM_W or b > ROOM_H:
            return False
        return all(l - gap >= q[2] or r + gap <= q[0] or t - gap >= q[3] or b + gap <= q[1]
                   for q in self.boxes)

    def add(self, type_, sprite, x, y, props):
        self.boxes.append(self.box(sprite, x, y))
        self.objects.append((type_, x, y, props))


OBSTACLES = {"objobstacle1": "sprrocks", "objobstacle2": "sprwreckedcart", "objobstacle3": "sprlogpile",
             "objobstacle4": "sprcrates", "objobstacle5": "sprfence"}
# How often each obstacle stands in the field, per map: objobstacle1 to objobstacle5.
WEIGHTS = {
    "redwaste": (5, 2, 1, 3, 1),
    "greyhollow": (4, 2, 3, 2, 3),
    "drylands": (5, 3, 1, 2, 2),
    "blightfields": (3, 3, 2, 2, 4),
    "frostmere": (6, 1, 3, 2, 2),
}
HEAPED_AGAINST_WALL = ["objobstacle1", "objobstacle1", "objobstacle3", "objobstacle4", "objobstacle2"]
PLAYER_START = (ROOM_W // 2, ROOM_H // 2)
CLEAR_AROUND_PLAYER = 320  # no cover this close to the start
FIELD_COVER = 30           # obstacles in the open field
COVER_GAP = 170            # walking room kept between any two of them, so no pocket closes


def frame_props(sprite, theme_index, rng, mirror=True):
    """The placed instance's look: its map's frame, one of the layouts, maybe mirrored."""
    layouts = SPRITES_DEF[sprite][5]
    props = [("image_index", "int", theme_index + len(THEMES) * rng.randrange(layouts))]
    if mirror and rng.random() < 0.5:
        props.append(("image_xscale", "float", -1))
    return props


def place_walls(p, theme_index, rng):
    """East-west stretches flush with the top and bottom edges, north-south ones down the sides between."""
    _, _, (_, oy), (_, top, _, bottom), _, _ = SPRITES_DEF["sprbarrier"]

    def look():
        return [("image_index", "int", theme_index + (len(THEMES) if rng.random() < 0.3 else 0))]
    top_y = oy - top
    for x in range(WALL // 2, ROOM_W, WALL):
        p.add("objbarrier", "sprbarrier", x, top_y, look())
    for x in range(WALL // 2, ROOM_W, WALL):
        p.add("objbarrier", "sprbarrier", x, ROOM_H - (bottom - oy), look())
    y = top_y + (bottom - oy) + WALL  # the first side stretch starts where the top one ends
    while y - WALL < ROOM_H - (bottom - top):
        for x, mirror in ((32, []), (ROOM_W - 32, [("image_xscale", "float", -1)])):
            props = [("sprite_index", "string", "sprbarrierv")] + look() + mirror
            p.add("objbarrier", "sprbarrierv", x, y, props)
        y += WALL


def place_heaps(p, theme_index, rng):
    """Things heaped against the wall so the edge is not one straight line; they touch the wall, so no gap
    between them and it can hold anyone."""
    spots = []
    for x in range(160, ROOM_W - 160, 330):
        spots.append((x + rng.uniform(-60, 60), 118 + rng.uniform(-8, 4)))
        spots.append((x + 165 + rng.uniform(-60, 60), ROOM_H - 80 + rng.uniform(-4, 6)))
    for y in range(240, ROOM_H - 200, 310):
        spots.append((106 + rng.uniform(-10, 4), y + rng.uniform(-50, 50)))
        spots.append((ROOM_W - 106 + rng.uniform(-4, 10), y + 155 + rng.uniform(-50, 50)))
    walls, p.boxes = p.boxes, []
    for x, y in spots:
        if rng.random() < 0.3:
            continue
        t = rng.choice(HEAPED_AGAINST_WALL)
        if p.fits(OBSTACLES[t], x, y, 40):
            p.add(t, OBSTACLES[t], round(x), round(y), frame_props(OBSTACLES[t], theme_index, rng))
    p.boxes = walls + p.boxes


def place_cover(p, th, theme_index, rng):
    """Cover scattered over the field, clear round the player's start; fences sometimes in lines of two."""
    kinds = ["objobstacle%d" % (k + 1) for k, weight in enumerate(WEIGHTS[th["name"]]) for _ in range(weight)]
    placed = tries = 0
    while placed < FIELD_COVER and tries < 4000:
        tries += 1
        x, y = rng.uniform(300, ROOM_W - 300), rng.uniform(300, ROOM_H - 260)
        if math.hypot(x - PLAYER_START[0], y - PLAYER_START[1]) < CLEAR_AROUND_PLAYER:
            continue
        t = rng.choice(kinds)
        s = OBSTACLES[t]
        if not p.fits(s, x, y, COVER_GAP):
            continue
        if t == "objobstacle5" and rng.random() < 0.5 and p.fits(s, x + 184, y, COVER_GAP):
            p.add(t, s, round(x), round(y), frame_props(s, theme_index, rng, mirror=False))
            p.add(t, s, round(x + 184), round(y), frame_props(s, theme_index, rng, mirror=False))
            placed += 2
            continue
        p.add(t, s, round(x), round(y), frame_props(s, theme_index, rng))
        placed += 1


# Footprints kept clear round trees and props when they are placed (room pixels about the placed point), and
# the props of each map with how many of each stand in it. Trees take the look of the map's tree kind in play.
SCENERY_BOX = {
    "objstrom": (-24, -30, 24, 10), "objdesertprop1": (-30, -20, 30, 8), "objprop1": (-46, -46, 46, 6),
    "objprop2": (-26, -26, 26, 6), "objhrob": (-35, -18, 35, 10), "objhrobkriz": (-20, -14, 20, 6),
    "objrozbityvuz": (-92, -50, 92, 22), "objtorch": (-10, -10, 10, 6),
}
TREES = {"redwaste": 26, "greyhollow": 40, "drylands": 18, "blightfields": 34, "frostmere": 44}
PROPS = {
    "redwaste": {"objdesertprop1": 12, "objprop2": 5, "objtorch": 6, "objrozbityvuz": 2},
    "greyhollow": {"objhrob": 10, "objhrobkriz": 8, "objprop2": 4, "objtorch": 6, "objrozbityvuz": 1},
    "drylands": {"objdesertprop1": 18, "objprop1": 3, "objrozbityvuz": 3, "objtorch": 4},
    "blightfields": {"objhrob": 14, "objhrobkriz": 12, "objprop1": 3, "objtorch": 8},
    "frostmere": {"objprop2": 8, "objhrobkriz": 5, "objtorch": 8, "objrozbityvuz": 1},
}
SCENERY_GAP = 64  # walking room kept round trees and solid props
SPAWNERS = {
    "greyhollow": [(330, 330), (2230, 1590)],
    "redwaste": [(330, 330), (2230, 330), (1280, 1600)],
    "drylands": [(330, 960), (2230, 960), (1280, 320)],
    "blightfields": [(330, 330), (2230, 330), (330, 1590), (2230, 1590)],
    "frostmere": [(1280, 320), (1280, 1600)],
}


def place_scenery(p, th, rng):
    """Trees and props over the field, clear of the cover, the player's start and the spawners."""
    def box(type_, x, y):
        l, t, r, b = SCENERY_BOX[type_]
        return (x + l, y + t, x + r, y + b)

    def fits(type_, x, y, gap):
        l, t, r, b = box(type_, x, y)
        return all(l - gap >= q[2] or r + gap <= q[0] or t - gap >= q[3] or b + gap <= q[1] for q in p.boxes)
    for sx, sy in SPAWNERS[th["name"]]:
        p.boxes.append((sx - 90, sy - 90, sx + 90, sy + 90))
    wanted = [("objstrom", TREES[th["name"]])] + list(PROPS[th["name"]].items())
    for type_, n in wanted:
        placed = tries = 0
        while placed < n and tries < 3000:
            tries += 1
            x, y = rng.uniform(220, ROOM_W - 220), rng.uniform(240, ROOM_H - 170)
            if math.hypot(x - PLAYER_START[0], y - PLAYER_START[1]) < CLEAR_AROUND_PLAYER:
                continue
            if not fits(type_, x, y, SCENERY_GAP):
                continue
            props = []
            if type_ in ("objhrob", "objhrobkriz", "objrozbityvuz", "objprop1", "objprop2") and rng.random() < 0.5:
                props.append(("image_xscale", "float", -1))
            if type_ == "objrozbityvuz":
                props.append(("depth", "float", -round(y)))
            p.boxes.append(box(type_, round(x), round(y)))
            p.objects.append((type_, round(x), round(y), props))
            placed += 1


def build_map(th, theme_index, tiles, with_player):
    rng = random.Random(th["seed"] * 101)
    ground, detail = ground_layers(th, tiles, rng)
    p = Placer()
    place_walls(p, theme_index, rng)
    place_heaps(p, theme_index, rng)
    place_cover(p, th, theme_index, rng)
    place_scenery(p, th, random.Random(th["seed"] * 7 + 1))
    p.objects.append(("objwavescontrol", 64, 64, []))
    for sx, sy in SPAWNERS[th["name"]]:
        p.objects.append(("objzombiespawner", sx, sy, []))
    if with_player:
        # Last, so the layout he builds round himself meets the obstacles already standing.
        p.objects.append(("objplayer", PLAYER_START[0], PLAYER_START[1], []))
        p.objects.append(("objGUIdraw", PLAYER_START[0], PLAYER_START[1], []))
    p.objects.append(("objcasovac", 0, 0, []))  # the play clock: every play room places its own
    objects = []
    for n, (type_, x, y, props) in enumerate(p.objects, start=1):
        o = {"id": n, "name": "", "type": type_, "point": True, "x": x, "y": y, "width": 0, "height": 0,
             "rotation": 0, "visible": True}
        if props:
            o["properties"] = [{"name": k, "type": t, "value": v} for k, t, v in props]
        objects.append(o)
    vx, vy = PLAYER_START[0] - 640, PLAYER_START[1] - 360
    props = [("view0_visible", "bool", True), ("view0_follow", "string", "objplayer"), ("view0_x", "int", vx),
             ("view0_y", "int", vy), ("view0_hborder", "int", 640), ("view0_vborder", "int", 360),
             ("view1_visible", "bool", False), ("view1_x", "int", vx), ("view1_y", "int", vy),
             ("view1_follow", "string", "objviewmouse"), ("view1_hborder", "int", 640), ("view1_vborder", "int", 360)]
    tileset = {"firstgid": 1, "name": "ground_%s" % th["name"],
               "image": "../sprites/world/tiles_%s.svg" % th["name"],
               "imagewidth": tiles["width"], "imageheight": tiles["height"], "tilewidth": TILE,
               "tileheight": TILE, "columns": COLUMNS, "tilecount": tiles["count"], "margin": 0, "spacing": 0}

    def tile_layer(n, name):
        return {"id": n, "name": name, "type": "tilelayer", "width": MAP_W, "height": MAP_H, "x": 0, "y": 0,
                "opacity": 1, "visible": True, "data": "@%s@" % name}
    room = {
        "type": "map", "version": "1.10", "tiledversion": "1.10.2", "orientation": "orthogonal",
        "renderorder": "right-down", "width": MAP_W, "height": MAP_H, "tilewidth": TILE, "tileheight": TILE,
        "infinite": False, "backgroundcolor": th["a"], "nextlayerid": 4, "nextobjectid": len(objects) + 1,
        "properties": [{"name": k, "type": t, "value": v} for k, t, v in props],
        "tilesets": [tileset],
        "layers": [tile_layer(1, "ground"), tile_layer(2, "detail"),
                   {"id": 3, "name": "instances", "type": "objectgroup", "draworder": "index", "opacity": 1,
                    "visible": True, "x": 0, "y": 0, "objects": objects}],
    }
    text = json.dumps(room, indent=1)
    # One row of tiles per line keeps the maps readable in a diff.
    for name, rows in (("ground", ground), ("detail", detail)):
        lines = ",\n".join("    " + ",".join(str(v) for v in rows[r * MAP_W:(r + 1) * MAP_W])
                           for r in range(MAP_H))
        text = text.replace('"@%s@"' % name, "[\n" + lines + "\n   ]", 1)
    with open(os.path.join(ROOMS, th["room"] + ".tmj"), "w") as out:
        out.write(text + "\n")


def main():
    with_player = "--no-player" not in sys.argv[1:]
    os.makedirs(ART, exist_ok=True)
    build_sprites()
    for k, th in enumerate(THEMES):
        build_map(th, k, build_tileset(th), with_player)


if __name__ == "__main__":
    main()
