#!/usr/bin/env python3
"""Generates the wave maps' art and maps: ground tilesets, obstacle sprites, their manifest and room1..room5.

Run from anywhere: python3 tools/art/world.py [--no-player]
Writes assets/sprites/world/*.svg, assets/sprites/world.json and assets/rooms/room1.tmj .. room5.tmj.
Everything is drawn from fixed seeds, so a run reproduces the committed files exactly.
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
TILE = 64
COLUMNS = 8
MAP_W, MAP_H = 40, 30  # tiles
ROOM_W, ROOM_H = MAP_W * TILE, MAP_H * TILE
THEME_COUNT = 5


def f(v):
    """A number for SVG text: short, no trailing zeros."""
    s = "%.1f" % v
    return s[:-2] if s.endswith(".0") else s


def pts(points):
    return " ".join("%s,%s" % (f(x), f(y)) for x, y in points)


def poly(points, fill, extra=""):
    return '<polygon points="%s" fill="%s"%s/>' % (pts(points), fill, extra)


def smooth_path(points):
    """A closed, rounded outline through the midpoints of a point loop."""
    n = len(points)
    mids = [((points[i][0] + points[(i + 1) % n][0]) / 2, (points[i][1] + points[(i + 1) % n][1]) / 2)
            for i in range(n)]
    d = "M%s,%s" % (f(mids[-1][0]), f(mids[-1][1]))
    for i in range(n):
        d += " Q%s,%s %s,%s" % (f(points[i][0]), f(points[i][1]), f(mids[i][0]), f(mids[i][1]))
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


def path(d, fill, extra=""):
    return '<path d="%s" fill="%s"%s/>' % (d, fill, extra)


def stroke(w):
    return ' stroke="%s" stroke-width="%s" stroke-linejoin="round"' % (OUTLINE, f(w))


def svg(width, height, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s\n</svg>\n'
            % (width, height, width, height, "\n".join(body)))


def mix(c1, c2, t):
    a = [int(c1[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(c2[i:i + 2], 16) for i in (1, 3, 5)]
    return "#%02x%02x%02x" % tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


# ---- Themes -----------------------------------------------------------------------------------------------
# Frame k of every obstacle sprite and tiles_<name>.svg belong to the map with chosenmap k.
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
         rock=("#393c34", "#54584a", "#6f7461"), wood=("#473e2e", "#5f533c", "#7a6c4e"), dust="#6b7f4a",
         grass=("#6b7f4a", "#879b5e"), crack="#23251b"),
    dict(name="frostmere", room="room5", seed=53, bfrac=0.33,
         a="#aeb8c0", a_dark="#9ea9b2", a_light="#c0c9cf",
         b="#7d94a4", b_rim="#cfd8de", b_feather="#a3b3bf", b_dark="#6d8495", b_light="#93a9b8",
         rock=("#45515b", "#63717c", "#8795a0"), wood=("#524536", "#6e5d47", "#8c7a5f"), dust="#dde4e8",
         grass=("#7c8a8f", "#98a6ab"), crack="#5a7282"),
]
SNOW, SNOW_SHADE = "#dde4e8", "#b4c2cc"


# ---- Ground tiles -----------------------------------------------------------------------------------------
# Corner tiles for two grounds A and B: bit 1 NW, 2 NE, 4 SE, 8 SW set where the corner is B. The border between
# A and B crosses a tile edge at its midpoint (moved d px toward A for the rim rings), and its wiggle fades to
# nothing at the edges, so any two tiles that agree on their shared corners meet without a seam.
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
    """Points of a bent line around a corner, from one edge to the other, at `radius` plus the wiggle."""
    cx, cy = CORNERS[corner]
    out = []
    for i in range(steps + 1):
        t = i / steps
        r = max(2.0, radius + wiggle(t))
        a = math.pi / 2 * t
        dx, dy = r * math.cos(a), r * math.sin(a)
        sx = 1 if cx == 0 else -1
        sy = 1 if cy == 0 else -1
        out.append((cx + sx * dx, cy + sy * dy))
    return out


def clamp_tile(points):
    return [(min(TILE, max(0, x)), min(TILE, max(0, y))) for x, y in points]


def region(bits, d, wig):
    """Polygons of ground B in a tile, its border moved d px toward A."""
    half = TILE / 2
    polys = []
    b = [k for k in (1, 2, 4, 8) if bits & k]
    if len(b) == 0:
        return []
    if len(b) == 4:
        return [[(0, 0), (TILE, 0), (TILE, TILE), (0, TILE)]]
    if len(b) == 1 or (len(b) == 2 and bits in (5, 10)):
        for k in b:
            curve = corner_curve(k, half + d, wig[k])
            polys.append(clamp_tile([CORNERS[k]] + curve))
        return polys
    if len(b) == 3:
        k = next(c for c in (1, 2, 4, 8) if not bits & c)
        curve = corner_curve(k, half - d, wig[k])
        # The tile's outline with corner k cut away along the curve.
        order = [1, 2, 4, 8]
        i = order.index(k)
        rest = [CORNERS[order[(i + j) % 4]] for j in (1, 2, 3)]
        # Walk the three corners clockwise, then back along the curve from the last one to the first.
        def dist(p, q):
            return math.hypot(p[0] - q[0], p[1] - q[1])
        if dist(curve[0], rest[2]) > dist(curve[-1], rest[2]):
            curve = curve[::-1]
        outline = rest + curve
        return [clamp_tile(outline)]
    # Two neighbouring corners: half the tile, split by a wiggly line from edge midpoint to edge midpoint.
    w = wig["half"]
    steps = 16
    if bits == 3:    # north half
        line = [(TILE * i / steps, half + d + w(i / steps)) for i in range(steps + 1)]
        outline = [(0, 0), (TILE, 0)] + line[::-1]
    elif bits == 12:  # south half
        line = [(TILE * i / steps, half - d + w(i / steps)) for i in range(steps + 1)]
        outline = [(0, TILE), (TILE, TILE)] + line[::-1]
    elif bits == 6:  # east half
        line = [(half - d + w(i / steps), TILE * i / steps) for i in range(steps + 1)]
        outline = [(TILE, 0), (TILE, TILE)] + line[::-1]
    else:            # 9: west half
        line = [(half + d + w(i / steps), TILE * i / steps) for i in range(steps + 1)]
        outline = [(0, 0), (0, TILE)] + line[::-1]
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


def ground_tile(th, bits, rng, ox, oy):
    """SVG elements of one ground tile at atlas offset (ox, oy)."""
    wig = {k: Wiggle(rng, 18) for k in (1, 2, 4, 8)}
    wig["half"] = Wiggle(rng, 20)
    out = []

    def place(points):
        return [(ox + x, oy + y) for x, y in points]

    out.append('<rect x="%d" y="%d" width="%d" height="%d" fill="%s"/>' % (ox, oy, TILE, TILE, th["a"]))
    main = region(bits, 0, wig)
    inner = region(bits, -3, wig)

    def in_b(p, polys):
        return any(inside(p, q) for q in polys)

    # Specks of ground A, kept off the edges so tiles meet cleanly.
    for _ in range(rng.randint(6, 11)):
        c = (rng.uniform(4, 60), rng.uniform(4, 60))
        if in_b(c, region(bits, 4, wig)):
            continue
        r = rng.uniform(0.8, 2.2)
        out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"/>'
                   % (f(ox + c[0]), f(oy + c[1]), f(r * 1.3), f(r), rng.choice([th["a_dark"], th["a_light"]])))
    # A soft edge: two faint rings of the border colour outside the border itself.
    for d, alpha in ((6, 0.22), (3, 0.45)):
        for q in region(bits, d, wig):
            out.append(poly(place(q), th["b_feather"], ' opacity="%s"' % f(alpha)))
    for q in main:
        out.append(poly(place(q), th["b_rim"]))
    for q in inner:
        out.append(poly(place(q), th["b"]))
    for _ in range(rng.randint(5, 10)):
        c = (rng.uniform(4, 60), rng.uniform(4, 60))
        if not in_b(c, region(bits, -7, wig)):
            continue
        r = rng.uniform(0.8, 2.2)
        out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"/>'
                   % (f(ox + c[0]), f(oy + c[1]), f(r * 1.3), f(r), rng.choice([th["b_dark"], th["b_light"]])))
    return out


# Decals: details on a transparent tile, laid over the ground in a second layer.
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
        x, y = min(62 - rx, max(2 + rx, x)), min(61 - ry, max(3 + ry, y))
        b = blob(rng, ox + x, oy + y, rx, ry, 8, 0.15)
        out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#000" opacity="0.3"/>'
                   % (f(ox + x + 1.5), f(oy + y + 1.5), f(rx), f(ry * 0.9)))
        out.append(path(smooth_path(b), mid, stroke(1.2)))
        out.append(path(smooth_path(scaled(b, 0.55, -rx * 0.15, -ry * 0.2)), light, ' opacity="0.8"'))
        if th["name"] == "frostmere" and big:
            out.append(path(smooth_path(scaled(b, 0.6, 0, -ry * 0.3)), SNOW))
    return out


def tufts(th, rng, ox, oy):
    c1, c2 = th["grass"]
    out = []
    for _ in range(rng.randint(2, 3)):
        bx, by = rng.uniform(12, 52), rng.uniform(20, 56)
        out.append('<ellipse cx="%s" cy="%s" rx="7" ry="2.5" fill="#000" opacity="0.22"/>' % (f(ox + bx), f(oy + by)))
        for _ in range(rng.randint(5, 8)):
            a = math.radians(rng.uniform(-150, -30))
            ln = rng.uniform(6, 13)
            ex, ey = bx + math.cos(a) * ln, by + math.sin(a) * ln
            ex, ey = min(62, max(2, ex)), min(62, max(2, ey))
            out.append('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="%s" stroke-linecap="round"/>'
                       % (f(ox + bx), f(oy + by), f(ox + ex), f(oy + ey), rng.choice([c1, c2]),
                          f(rng.uniform(1.1, 1.8))))
    return out


def cracks(th, rng, ox, oy, colour=None, width=1.6):
    colour = colour or th["crack"]
    out = []
    for _ in range(rng.randint(1, 2)):
        x, y = rng.uniform(14, 50), rng.uniform(14, 50)
        a = rng.uniform(0, 2 * math.pi)
        line = [(x, y)]
        for _ in range(rng.randint(4, 6)):
            a += rng.uniform(-0.8, 0.8)
            x = min(60, max(4, x + math.cos(a) * rng.uniform(5, 9)))
            y = min(60, max(4, y + math.sin(a) * rng.uniform(5, 9)))
            line.append((x, y))
            if rng.random() < 0.35:
                b = a + rng.choice([-1, 1]) * rng.uniform(0.8, 1.3)
                bx = min(61, max(3, x + math.cos(b) * rng.uniform(4, 8)))
                by = min(61, max(3, y + math.sin(b) * rng.uniform(4, 8)))
                out.append('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="%s" '
                           'stroke-linecap="round"/>' % (f(ox + x), f(oy + y), f(ox + bx), f(oy + by), colour,
                                                         f(width * 0.7)))
        out.append('<polyline points="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round" '
                   'stroke-linecap="round"/>' % (pts([(ox + p[0], oy + p[1]) for p in line]), colour, f(width)))
    return out


def bones(th, rng, ox, oy):
    bone, shade = "#b8ae98", "#8f8672"
    out = []
    x, y = rng.uniform(20, 44), rng.uniform(22, 42)
    # A skull seen from above and a couple of loose bones.
    out.append('<ellipse cx="%s" cy="%s" rx="7" ry="3" fill="#000" opacity="0.28"/>' % (f(ox + x + 1), f(oy + y + 6)))
    out.append('<ellipse cx="%s" cy="%s" rx="6" ry="5.5" fill="%s"%s/>' % (f(ox + x), f(oy + y), bone, stroke(1.2)))
    out.append('<rect x="%s" y="%s" width="6" height="4" rx="1.5" fill="%s"%s/>'
               % (f(ox + x - 3), f(oy + y + 3), shade, stroke(1)))
    out.append('<circle cx="%s" cy="%s" r="1.5" fill="%s"/>' % (f(ox + x - 2.2), f(oy + y + 0.5), OUTLINE))
    out.append('<circle cx="%s" cy="%s" r="1.5" fill="%s"/>' % (f(ox + x + 2.2), f(oy + y + 0.5), OUTLINE))
    for _ in range(2):
        a = rng.uniform(0, math.pi)
        ln = rng.uniform(7, 11)
        bx, by = x + rng.uniform(-14, 14), y + rng.uniform(-12, 12)
        bx, by = min(50, max(14, bx)), min(50, max(14, by))
        x1, y1 = bx - math.cos(a) * ln / 2, by - math.sin(a) * ln / 2
        x2, y2 = bx + math.cos(a) * ln / 2, by + math.sin(a) * ln / 2
        out.append('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="4.2" stroke-linecap="round"/>'
                   % (f(ox + x1), f(oy + y1), f(ox + x2), f(oy + y2), OUTLINE))
        out.append('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="2.4" stroke-linecap="round"/>'
                   % (f(ox + x1), f(oy + y1), f(ox + x2), f(oy + y2), bone))
    return out


def stain(th, rng, ox, oy):
    colour = "#5a1e1e" if th["name"] != "blightfields" else "#2d3320"
    out = []
    x, y = rng.uniform(24, 40), rng.uniform(24, 40)
    out.append(path(smooth_path(blob(rng, ox + x, oy + y, rng.uniform(10, 15), rng.uniform(7, 11), 9, 0.3)),
                    colour, ' opacity="0.45"'))
    for _ in range(rng.randint(2, 4)):
        sx, sy = x + rng.uniform(-18, 18), y + rng.uniform(-16, 16)
        sx, sy = min(58, max(6, sx)), min(58, max(6, sy))
        out.append('<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="0.45"/>'
                   % (f(ox + sx), f(oy + sy), f(rng.uniform(1.2, 2.8)), colour))
    return out


def twigs(th, rng, ox, oy):
    dark, mid, light = th["wood"]
    out = []
    for _ in range(rng.randint(2, 4)):
        x, y = rng.uniform(14, 50), rng.uniform(14, 50)
        a = rng.uniform(0, math.pi)
        ln = rng.uniform(10, 20)
        x1, y1 = x - math.cos(a) * ln / 2, y - math.sin(a) * ln / 2
        x2, y2 = x + math.cos(a) * ln / 2, y + math.sin(a) * ln / 2
        out.append('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="3" stroke-linecap="round"/>'
                   % (f(ox + x1), f(oy + y1), f(ox + x2), f(oy + y2), OUTLINE))
        out.append('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="1.6" stroke-linecap="round"/>'
                   % (f(ox + x1), f(oy + y1), f(ox + x2), f(oy + y2), mid))
    return out


def scorch(th, rng, ox, oy):
    out = []
    x, y = rng.uniform(26, 38), rng.uniform(26, 38)
    out.append(path(smooth_path(blob(rng, ox + x, oy + y, 16, 12, 10, 0.25)), "#15120f", ' opacity="0.35"'))
    out.append(path(smooth_path(blob(rng, ox + x, oy + y, 9, 7, 8, 0.25)), "#15120f", ' opacity="0.35"'))
    for _ in range(3):
        out.append('<circle cx="%s" cy="%s" r="1.3" fill="#3b4147" opacity="0.8"/>'
                   % (f(ox + x + rng.uniform(-8, 8)), f(oy + y + rng.uniform(-6, 6))))
    return out


def mudcracks(th, rng, ox, oy):
    """Dried mud split into plates: jagged cracks meeting in threes."""
    out = []
    cx, cy = rng.uniform(24, 40), rng.uniform(24, 40)
    start = rng.uniform(0, 2 * math.pi)
    ends = []
    for k in range(3):
        a = start + k * 2 * math.pi / 3 + rng.uniform(-0.4, 0.4)
        line = [(cx, cy)]
        x, y = cx, cy
        for _ in range(3):
            a += rng.uniform(-0.5, 0.5)
            x = min(61, max(3, x + math.cos(a) * rng.uniform(6, 10)))
            y = min(61, max(3, y + math.sin(a) * rng.uniform(6, 10)))
            line.append((x, y))
        ends.append(line)
        if rng.random() < 0.6:
            b = a + rng.choice([-1, 1]) * rng.uniform(0.9, 1.3)
            mx, my = line[2]
            ends.append([(mx, my), (min(61, max(3, mx + math.cos(b) * 9)), min(61, max(3, my + math.sin(b) * 9)))])
    for line in ends:
        p = pts([(ox + x, oy + y + 1) for x, y in line])
        out.append('<polyline points="%s" fill="none" stroke="%s" stroke-width="1.2" stroke-linejoin="round" '
                   'stroke-linecap="round" opacity="0.5"/>' % (p, th["a_light"]))
    for line in ends:
        out.append('<polyline points="%s" fill="none" stroke="%s" stroke-width="2" stroke-linejoin="round" '
                   'stroke-linecap="round"/>' % (pts([(ox + x, oy + y) for x, y in line]), th["crack"]))
    return out


def icecrack(th, rng, ox, oy):
    return cracks(th, rng, ox, oy, colour="#d9e3ea", width=1.3)


def footprints(th, rng, ox, oy):
    out = []
    a = rng.uniform(0, 2 * math.pi)
    x, y = 32 - math.cos(a) * 20, 32 - math.sin(a) * 20
    for i in range(4):
        side = 1 if i % 2 else -1
        px = x + math.cos(a) * 11 * i - math.sin(a) * 3 * side
        py = y + math.sin(a) * 11 * i + math.cos(a) * 3 * side
        out.append('<ellipse cx="%s" cy="%s" rx="3.2" ry="1.8" fill="%s" transform="rotate(%s %s %s)"/>'
                   % (f(ox + px), f(oy + py), th["a_dark"], f(math.degrees(a)), f(ox + px), f(oy + py)))
    return out


# Decal kinds per theme with the grounds they may lie on ("a" on full A, "b" on full B, "m" on mixed tiles).
DECALS = {
    "redwaste": [(pebbles, "abm", 4), (lambda t, r, x, y: pebbles(t, r, x, y, True), "ab", 2), (cracks, "ab", 3),
                 (tufts, "a", 2), (bones, "ab", 2), (stain, "ab", 2), (scorch, "a", 1), (twigs, "a", 2)],
    "greyhollow": [(tufts, "bm", 5), (pebbles, "abm", 3), (lambda t, r, x, y: pebbles(t, r, x, y, True), "a", 2),
                   (twigs, "ab", 3), (bones, "ab", 2), (stain, "a", 1), (cracks, "a", 2)],
    "drylands": [(mudcracks, "abm", 8), (cracks, "ab", 4), (pebbles, "abm", 3), (lambda t, r, x, y: pebbles(t, r, x, y, True), "a", 2),
                 (tufts, "a", 2), (bones, "a", 2), (twigs, "a", 1), (stain, "a", 2)],
    "blightfields": [(tufts, "abm", 4), (stain, "ab", 3), (bones, "ab", 3), (pebbles, "abm", 2), (twigs, "ab", 3),
                     (cracks, "b", 2), (scorch, "a", 1)],
    "frostmere": [(lambda t, r, x, y: pebbles(t, r, x, y, True), "a", 3), (pebbles, "am", 2), (icecrack, "b", 5),
                  (tufts, "a", 3), (footprints, "a", 3), (twigs, "a", 2)],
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
            ox, oy = (local % COLUMNS) * TILE, (local // COLUMNS) * TILE
            body += ground_tile(th, bits, rng, ox, oy)
            by_bits.setdefault(bits, []).append(local)
            local += 1
    decals = {"a": [], "b": [], "m": []}
    for fn, grounds, copies in DECALS[th["name"]]:
        for _ in range(copies):
            ox, oy = (local % COLUMNS) * TILE, (local // COLUMNS) * TILE
            body += fn(th, rng, ox, oy)
            for g in grounds:
                decals[g].append(local)
            local += 1
    rows = (local + COLUMNS - 1) // COLUMNS
    w, h = COLUMNS * TILE, rows * TILE
    with open(os.path.join(ART, "tiles_%s.svg" % th["name"]), "w") as out:
        out.write(svg(w, h, body))
    return dict(by_bits=by_bits, decals=decals, count=local, width=w, height=h)


# ---- Obstacle sprites -------------------------------------------------------------------------------------
def shadow(cx, cy, rx, ry, a=0.35):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#000" opacity="%s"/>' % (f(cx), f(cy), f(rx), f(ry), f(a))


def boulder(th, rng, cx, cy, rx, ry):
    dark, mid, light = th["rock"]
    out = []
    b = blob(rng, cx, cy, rx, ry, 10, 0.14)
    out.append(path(smooth_path(b), dark, stroke(2.4)))
    top = scaled(b, 0.86, 0, -ry * 0.2)
    out.append(path(smooth_path(top), mid))
    out.append(path(smooth_path(scaled(b, 0.5, -rx * 0.18, -ry * 0.38)), light, ' opacity="0.85"'))
    # A crack or two.
    x, y = cx + rng.uniform(-rx, rx) * 0.3, cy - ry * 0.3
    x2, y2 = x + rng.uniform(-rx, rx) * 0.35, y + ry * rng.uniform(0.35, 0.6)
    out.append('<polyline points="%s" fill="none" stroke="%s" stroke-width="1.4" stroke-linecap="round"/>'
               % (pts([(x, y), ((x + x2) / 2 + 3, (y + y2) / 2), (x2, y2)]), OUTLINE))
    if th["name"] == "frostmere":
        cap = scaled(b, 0.72, 0, -ry * 0.36)
        out.append(path(smooth_path(cap), SNOW_SHADE))
        out.append(path(smooth_path(scaled(cap, 0.9, 0, -1.5)), SNOW))
    elif th["name"] == "blightfields":
        for _ in range(3):
            out.append(path(smooth_path(blob(rng, cx + rng.uniform(-rx, rx) * 0.5, cy - ry * rng.uniform(0.1, 0.5),
                                             rng.uniform(3, 6), rng.uniform(2, 4), 7, 0.3)), "#6b7f4a",
                            ' opacity="0.85"'))
    elif th["dust"]:
        out.append(path(smooth_path(scaled(b, 0.9, 0, ry * 0.55)), th["dust"], ' opacity="0.35"'))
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


def plank_rect(x, y, w, h, fill, lines, line_colour, vertical=False, extra=""):
    out = ['<rect x="%s" y="%s" width="%s" height="%s" fill="%s"%s%s/>' % (f(x), f(y), f(w), f(h), fill, stroke(2),
                                                                        extra)]
    for i in range(1, lines):
        if vertical:
            lx = x + w * i / lines
            out.append('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="1.3"/>'
                       % (f(lx), f(y + 1), f(lx), f(y + h - 1), line_colour))
        else:
            ly = y + h * i / lines
            out.append('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="1.3"/>'
                       % (f(x + 1), f(ly), f(x + w - 1), f(ly), line_colour))
    return out


def wood_extras(th, rng, ox, areas):
    """Snow, rot or dust laid over the top faces of wooden things."""
    out = []
    for x, y, w, h in areas:
        if th["name"] == "frostmere":
            out.append('<rect x="%s" y="%s" width="%s" height="%s" rx="3" fill="%s"/>'
                       % (f(ox + x + 2), f(y + 1), f(w - 4), f(max(3, h * 0.45)), SNOW))
        elif th["name"] == "blightfields":
            for _ in range(2):
                out.append(path(smooth_path(blob(rng, ox + x + rng.uniform(0.2, 0.8) * w, y + rng.uniform(0.3, 0.8) * h,
                                                 rng.uniform(3, 6), rng.uniform(2, 3.5), 7, 0.3)), "#6b7f4a",
                                ' opacity="0.8"'))
        elif th["dust"]:
            out.append('<rect x="%s" y="%s" width="%s" height="%s" fill="%s" opacity="0.25"/>'
                       % (f(ox + x + 1), f(y + h * 0.6), f(w - 2), f(h * 0.38), th["dust"]))
    return out


def wheel(cx, cy, rx, ry, rim, hub, spokes=6, angle=0.0):
    out = ['<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="none" stroke="%s" stroke-width="6"/>'
           % (f(cx), f(cy), f(rx), f(ry), OUTLINE),
           '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="none" stroke="%s" stroke-width="3.2"/>'
           % (f(cx), f(cy), f(rx), f(ry), rim)]
    for i in range(spokes):
        a = angle + math.pi * i / spokes
        out.append('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="2.2"/>'
                   % (f(cx - math.cos(a) * rx * 0.9), f(cy - math.sin(a) * ry * 0.9),
                      f(cx + math.cos(a) * rx * 0.9), f(cy + math.sin(a) * ry * 0.9), rim))
    out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"%s/>' % (f(cx), f(cy), f(rx * 0.22), f(ry * 0.22),
                                                                         hub, stroke(1.5)))
    return out


def cart_frame(th, ox):
    rng = random.Random(th["seed"] * 11)
    dark, mid, light = th["wood"]
    iron = "#4a4f54"
    out = [shadow(ox + 84, 96, 70, 15)]
    # A wheel fallen flat beside the cart.
    out += wheel(ox + 128, 84, 20, 12, mid, iron, 6, 0.4)
    g = '<g transform="rotate(-7 %s 60)">' % f(ox + 78)
    out.append(g)
    # Broken shaft poles reaching west.
    out.append('<line x1="%s" y1="52" x2="%s" y2="46" stroke="%s" stroke-width="7" stroke-linecap="round"/>'
               % (f(ox + 30), f(ox + 6), OUTLINE))
    out.append('<line x1="%s" y1="52" x2="%s" y2="46" stroke="%s" stroke-width="4" stroke-linecap="round"/>'
               % (f(ox + 30), f(ox + 6), mid))
    out.append('<line x1="%s" y1="70" x2="%s" y2="78" stroke="%s" stroke-width="7" stroke-linecap="round"/>'
               % (f(ox + 30), f(ox + 16), OUTLINE))
    out.append('<line x1="%s" y1="70" x2="%s" y2="78" stroke="%s" stroke-width="4" stroke-linecap="round"/>'
               % (f(ox + 30), f(ox + 16), mid))
    # Front side board (seen through the tilt), then the bed of planks with one plank gone.
    out += plank_rect(ox + 28, 70, 100, 18, dark, 2, OUTLINE)
    out += plank_rect(ox + 28, 30, 100, 42, mid, 5, dark)
    out.append('<rect x="%s" y="46" width="34" height="8" fill="%s"/>' % (f(ox + 70), "#1d2124"))
    out.append(poly([(ox + 104, 46), (ox + 128, 44), (ox + 128, 55), (ox + 110, 54)], "#1d2124"))
    out.append('<line x1="%s" y1="34" x2="%s" y2="34" stroke="%s" stroke-width="1.5" opacity="0.7"/>'
               % (f(ox + 32), f(ox + 124), light))
    # Iron corner bands.
    for x in (28, 122):
        out.append('<rect x="%s" y="29" width="6" height="60" fill="%s"%s/>' % (f(ox + x), iron, stroke(1.4)))
    out.append("</g>")
    # The wheel still on its axle at the front.
    out += wheel(ox + 104, 86, 13, 15, dark, iron, 5, 0.2)
    out += wood_extras(th, rng, ox, [(32, 28, 94, 20)])
    return out


def log(th, x, y, length, r, ox):
    dark, mid, light = th["wood"]
    out = ['<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s"%s/>'
           % (f(ox + x), f(y - r), f(length), f(2 * r), f(r), dark, stroke(2.2)),
           '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s"/>'
           % (f(ox + x + 4), f(y - r + 2), f(length - 10), f(r * 0.8), f(r * 0.4), mid),
           '<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="1.3" opacity="0.8"/>'
           % (f(ox + x + 10), f(y - r * 0.55), f(ox + x + length * 0.6), f(y - r * 0.55), light)]
    ex = ox + x + length - r * 0.5
    end = "#b39b62" if th["name"] != "frostmere" else "#a99a7a"
    out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"%s/>' % (f(ex), f(y), f(r * 0.7), f(r), end, stroke(2)))
    out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="none" stroke="%s" stroke-width="1.1"/>'
               % (f(ex), f(y), f(r * 0.4), f(r * 0.58), mid))
    out.append('<circle cx="%s" cy="%s" r="1.3" fill="%s"/>' % (f(ex), f(y), dark))
    return out


def logs_frame(th, ox):
    rng = random.Random(th["seed"] * 13)
    out = [shadow(ox + 82, 84, 74, 12)]
    # Bottom layer back to front, then the top layer in the grooves.
    for x, y, ln in [(14, 48, 128), (8, 62, 136), (12, 76, 134)]:
        out += log(th, x, y, ln, 9, ox)
    for x, y, ln in [(22, 46, 116), (18, 60, 122)]:
        out += log(th, x, y - 8, ln, 9, ox)
    out += wood_extras(th, rng, ox, [(24, 30, 110, 10), (20, 44, 116, 8)])
    return out


def crate(th, rng, x, y, w, top, face, ox):
    dark, mid, light = th["wood"]
    out = []
    out += plank_rect(ox + x, y + top, w, face, dark, 1, OUTLINE)
    # A cross brace on the front.
    out.append('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="2.6"/>'
               % (f(ox + x + 3), f(y + top + 3), f(ox + x + w - 3), f(y + top + face - 3), mid))
    out.append('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="2.6"/>'
               % (f(ox + x + w - 3), f(y + top + 3), f(ox + x + 3), f(y + top + face - 3), mid))
    out += plank_rect(ox + x, y, w, top, mid, 3, dark, vertical=True)
    out.append('<rect x="%s" y="%s" width="%s" height="3" fill="%s" opacity="0.7"/>'
               % (f(ox + x + 2), f(y + 2), f(w - 4), light))
    for cx, cy in [(x + 4, y + 4), (x + w - 4, y + 4), (x + 4, y + top - 4), (x + w - 4, y + top - 4)]:
        out.append('<circle cx="%s" cy="%s" r="1.4" fill="%s"/>' % (f(ox + cx), f(cy), "#8a7a5a"))
    out += wood_extras(th, rng, ox, [(x, y, w, top)])
    return out


def crates_frame(th, ox):
    rng = random.Random(th["seed"] * 17)
    out = [shadow(ox + 56, 100, 50, 12)]
    out += crate(th, rng, 56, 40, 46, 30, 22, ox)  # back right
    out += crate(th, rng, 10, 52, 52, 36, 24, ox)  # front left
    out += crate(th, rng, 16, 14, 40, 26, 18, ox)  # stacked on the front left
    return out


def fence_frame(th, ox):
    rng = random.Random(th["seed"] * 19)
    dark, mid, light = th["wood"]
    out = ['<rect x="%s" y="60" width="184" height="12" rx="6" fill="#000" opacity="0.3"/>' % f(ox + 4)]

    def rail(x1, y1, x2, y2):
        return ['<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="9" stroke-linecap="round"/>'
                % (f(ox + x1), f(y1), f(ox + x2), f(y2), OUTLINE),
                '<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="5.5" stroke-linecap="round"/>'
                % (f(ox + x1), f(y1), f(ox + x2), f(y2), mid),
                '<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="1.5" stroke-linecap="round"/>'
                % (f(ox + x1 + 2), f(y1 - 1.5), f(ox + x2 - 2), f(y2 - 1.5), light)]

    posts = [14, 96, 178]
    out += rail(10, 30, 182, 28)
    out += rail(10, 48, 100, 48)
    out += rail(100, 48, 168, 64)  # a broken lower rail hanging down
    for x in posts:
        out.append('<rect x="%s" y="14" width="12" height="54" rx="2" fill="%s"%s/>' % (f(ox + x - 6), dark, stroke(2)))
        out.append('<rect x="%s" y="14" width="12" height="8" rx="2" fill="%s"%s/>' % (f(ox + x - 6), light, stroke(1.5)))
    if th["name"] == "frostmere":
        out.append('<rect x="%s" y="22" width="164" height="4" rx="2" fill="%s"/>' % (f(ox + 14), SNOW))
        for x in posts:
            out.append('<rect x="%s" y="11" width="12" height="5" rx="2" fill="%s"/>' % (f(ox + x - 6), SNOW))
    else:
        out += wood_extras(th, rng, ox, [(20, 26, 60, 6), (110, 24, 60, 6)])
    return out


# The barrier: a wall segment along the room's edges, one look per map. Outlines run only along a segment's
# length, so segments laid end to end read as one wall.
def band_h(x, y, h, fill):
    return ['<rect x="%s" y="%s" width="128" height="%s" fill="%s"/>' % (f(x), f(y), f(h), fill),
            '<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="2"/>' % (f(x), f(y), f(x + 128), f(y), OUTLINE),
            '<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="2"/>'
            % (f(x), f(y + h), f(x + 128), f(y + h), OUTLINE)]


def band_v(x, w, fill):
    return ['<rect x="%s" y="0" width="%s" height="128" fill="%s"/>' % (f(x), f(w), fill),
            '<line x1="%s" y1="0" x2="%s" y2="128" stroke="%s" stroke-width="2"/>' % (f(x), f(x), OUTLINE),
            '<line x1="%s" y1="0" x2="%s" y2="128" stroke="%s" stroke-width="2"/>' % (f(x + w), f(x + w), OUTLINE)]


def wall_h_frame(th, layout, ox):
    """A 128 px stretch of wall running east-west: its top and its south face; layout 1 has stones fallen off."""
    out = wall_h_body(th, ox)
    if layout:
        out += rubble(th, random.Random(th["seed"] * 31), ox + 12, ox + 116, 80, 88, 5)
    return out


def wall_h_body(th, ox):
    rng = random.Random(th["seed"] * 23)
    name = th["name"]
    out = ['<rect x="%s" y="80" width="128" height="12" fill="#000" opacity="0.35"/>' % f(ox)]
    if name == "blightfields":
        # A palisade of sharpened stakes.
        dark, mid, light = "#3d3427", "#55493a", "#6e604b"
        out.append('<rect x="%s" y="54" width="128" height="8" fill="%s"%s/>' % (f(ox), dark, stroke(1.5)))
        for i in range(8):
            x = ox + i * 16
            h = rng.uniform(-6, 4)
            out.append(poly([(x + 1, 84), (x + 1, 20 + h), (x + 8, 8 + h), (x + 15, 20 + h), (x + 15, 84)], mid,
                            stroke(2)))
            out.append(poly([(x + 9, 82), (x + 9, 18 + h), (x + 14, 21 + h), (x + 14, 82)], dark))
            out.append('<line x1="%s" y1="%s" x2="%s" y2="80" stroke="%s" stroke-width="1.2" opacity="0.8"/>'
                       % (f(x + 5), f(24 + h), f(x + 5), light))
            if rng.random() < 0.5:
                out.append(path(smooth_path(blob(rng, x + 8, rng.uniform(50, 76), 5, 3, 7, 0.3)), "#6b7f4a",
                                ' opacity="0.85"'))
        out.append('<rect x="%s" y="40" width="128" height="7" fill="%s"%s/>' % (f(ox), dark, stroke(1.5)))
        return out
    if name == "drylands":
        top, face, joint = "#b09670", "#8f7652", "#6b583c"
        out += band_h(ox, 6, 30, top) + band_h(ox, 34, 50, face)
        for row in range(3):
            y = 34 + row * 16.6
            shift = 0 if row % 2 else 16
            if row:
                out.append('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="1.3"/>'
                           % (f(ox + 1), f(y), f(ox + 127), f(y), joint))
            for x in range(shift, 128, 32):
                out.append('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="1.3"/>'
                           % (f(ox + x), f(y), f(ox + x), f(y + 16.6), joint))
        # Beam ends and a crack in the plaster.
        for x in (26, 90):
            out.append('<circle cx="%s" cy="44" r="4.5" fill="%s"%s/>' % (f(ox + x), "#5a4632", stroke(1.5)))
        out += cracks(th, rng, ox + 40, 18, colour=joint, width=1.2)[:1]
        out.append('<rect x="%s" y="8" width="124" height="4" fill="#c7b089" opacity="0.8"/>' % f(ox + 2))
        return out
    # Stone walls: sandstone blocks, fieldstones, or icy stones under snow.
    dark, mid, light = th["rock"]
    out += band_h(ox, 6, 32, mid) + band_h(ox, 36, 48, dark)
    if name == "greyhollow":
        for row, y in enumerate((42, 58, 74)):
            x = -6 if row % 2 else 4
            while x < 124:
                w = rng.uniform(16, 26)
                b = blob(rng, ox + x + w / 2, y, w / 2, 7, 8, 0.12)
                out.append(path(smooth_path(b), mix(dark, mid, rng.uniform(0.25, 0.6)), stroke(1.4)))
                out.append(path(smooth_path(scaled(b, 0.55, 0, -2)), mix(mid, light, 0.3), ' opacity="0.7"'))
                x += w + 1.5
        for x in range(2, 128, 20):
            b = blob(rng, ox + x + 8, 20 + rng.uniform(-5, 5), 9, 7, 8, 0.15)
            out.append(path(smooth_path(b), mix(mid, light, rng.uniform(0.1, 0.5)), stroke(1.2)))
        out.append('<rect x="%s" y="0" width="128" height="6" fill="none"/>' % f(ox))
        out += [e for e in tufts(th, rng, ox + 10, 34)]
        out += [e for e in tufts(th, rng, ox + 70, 34)]
    else:
        for row in range(3):
            y = 36 + row * 16
            shift = 0 if row % 2 else 20
            if row:
                out.append('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="1.6"/>'
                           % (f(ox + 1), f(y), f(ox + 127), f(y), OUTLINE))
            for x in range(shift, 128, 40):
                out.append('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="1.6"/>'
                           % (f(ox + x), f(y), f(ox + x), f(y + 16), OUTLINE))
            for x in range(shift - 40, 128, 40):
                out.append('<rect x="%s" y="%s" width="30" height="3" fill="%s" opacity="0.45"/>'
                           % (f(ox + max(0, x + 4)), f(y + 2), mid))
        for x in range(0, 128, 32):
            out.append('<line x1="%s" y1="7" x2="%s" y2="37" stroke="%s" stroke-width="1.4"/>'
                       % (f(ox + x), f(ox + x), dark))
            out.append('<rect x="%s" y="9" width="26" height="4" fill="%s" opacity="0.7"/>' % (f(ox + x + 3), light))
        if name == "frostmere":
            out.append(path("M%s,4 L%s,4 L%s,22 Q%s,30 %s,22 Q%s,28 %s,20 Q%s,32 %s,22 Q%s,27 %s,21 Z"
                            % (f(ox), f(ox + 128), f(ox + 128), f(ox + 112), f(ox + 96), f(ox + 80), f(ox + 64),
                               f(ox + 44), f(ox + 30), f(ox + 14), f(ox)), SNOW, stroke(1.5)))
            for x in (20, 58, 101):
                out.append(poly([(ox + x, 36), (ox + x + 6, 36), (ox + x + 3, 36 + rng.uniform(10, 18))],
                                "#cfe0ea", stroke(1)))
        elif th["dust"]:
            out.append('<rect x="%s" y="66" width="128" height="18" fill="%s" opacity="0.35"/>' % (f(ox), th["dust"]))
    return out


def rubble(th, rng, x0, x1, y0, y1, n):
    """Loose stones fallen at the foot of a wall."""
    out = []
    for _ in range(n):
        rx = rng.uniform(4, 8)
        x, y = rng.uniform(x0 + rx, x1 - rx), rng.uniform(y0, y1)
        out += boulder(th, rng, x, y, rx, rx * 0.75)
    return out


def wall_v_frame(th, layout, ox):
    """A 128 px stretch of wall running north-south, seen from above: its top and, to the east, its inner face.
    The east side is mirrored onto the room's right edge so the face always looks into the room."""
    rng = random.Random(th["seed"] * 29 + layout)
    name = th["name"]
    out = ['<rect x="%s" y="0" width="14" height="128" fill="#000" opacity="0.35"/>' % f(ox + 64)]
    if name == "blightfields":
        out.append('<rect x="%s" y="0" width="10" height="128" fill="#3d3427"%s/>' % (f(ox + 44), stroke(1.5)))
        for i in range(8):
            y = i * 16 + 8
            x = ox + 30 + rng.uniform(-3, 3)
            out.append('<circle cx="%s" cy="%s" r="10.5" fill="#473d30"%s/>' % (f(x + 2), f(y + 3), stroke(2)))
            out.append('<circle cx="%s" cy="%s" r="10" fill="#55493a"%s/>' % (f(x), f(y), stroke(2)))
            out.append(poly([(x - 7, y + 4), (x, y - 6), (x + 7, y + 4)], "#6e604b"))
            out.append('<circle cx="%s" cy="%s" r="1.8" fill="%s"/>' % (f(x), f(y - 1), OUTLINE))
            if rng.random() < 0.35:
                out.append(path(smooth_path(blob(rng, x + 10, y + 4, 5, 3, 7, 0.3)), "#6b7f4a", ' opacity="0.85"'))
        out.append('<rect x="%s" y="0" width="8" height="128" fill="#3d3427"%s/>' % (f(ox + 8), stroke(1.5)))
        if layout:
            out.append(poly([(ox + 52, 60), (ox + 74, 96), (ox + 66, 100), (ox + 46, 66)], "#55493a", stroke(2)))
        return out
    if name == "drylands":
        top, face, joint = "#b09670", "#8f7652", "#6b583c"
        out += band_v(ox + 4, 50, top) + band_v(ox + 52, 14, face)
        for y in range(0, 128, 32):
            out.append('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="1.3"/>'
                       % (f(ox + 5), f(y), f(ox + 53), f(y), joint))
            out.append('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="1.3"/>'
                       % (f(ox + 53), f(y + 16), f(ox + 65), f(y + 16), joint))
            out.append('<rect x="%s" y="%s" width="6" height="28" fill="#c7b089" opacity="0.8"/>' % (f(ox + 7), f(y + 2)))
        out.append('<circle cx="%s" cy="64" r="4.5" fill="#5a4632"%s/>' % (f(ox + 60), stroke(1.5)))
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
                out.append(path(smooth_path(b), mix(mid, light, rng.uniform(0.0, 0.45)), stroke(1.2)))
            y += hgt + 1
        out += tufts(th, rng, ox + 40, 10)
    else:
        for y in range(0, 128, 32):
            out.append('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="1.5"/>'
                       % (f(ox + 5), f(y), f(ox + 65), f(y), OUTLINE))
            out.append('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="1.3"/>'
                       % (f(ox + 29), f(y + 16), f(ox + 29), f(min(128, y + 32)), dark))
            out.append('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="1.5"/>'
                       % (f(ox + 53), f(y + 16), f(ox + 65), f(y + 16), OUTLINE))
            out.append('<rect x="%s" y="%s" width="5" height="26" fill="%s" opacity="0.7"/>' % (f(ox + 7), f(y + 3), light))
        if name == "frostmere":
            right = "Q%s,32 %s,64 Q%s,96 %s,128" % (f(ox + 44), f(ox + 46), f(ox + 50), f(ox + 45))
            left = "Q%s,96 %s,64 Q%s,32 %s,0" % (f(ox + 16), f(ox + 10), f(ox + 15), f(ox + 8))
            out.append(path("M%s,0 L%s,0 %s L%s,128 %s Z" % (f(ox + 8), f(ox + 42), right, f(ox + 10), left), SNOW))
            out.append(path("M%s,0 %s" % (f(ox + 42), right), "none", stroke(1.2)))
            out.append(path("M%s,128 %s" % (f(ox + 10), left), "none", stroke(1.2)))
            for y in (20, 70, 104):
                out.append(poly([(ox + 54, y), (ox + 54, y + 6), (ox + 54 + rng.uniform(8, 12), y + 3)], "#cfe0ea",
                                stroke(1)))
        elif th["dust"]:
            out.append('<rect x="%s" y="0" width="14" height="128" fill="%s" opacity="0.3"/>' % (f(ox + 52), th["dust"]))
    if layout:
        # A broken stretch: stones fallen from the top onto the inner face.
        out += rubble(th, rng, ox + 50, ox + 78, 40, 100, 4)
    return out


SPRITES_DEF = [
    # name, frame w, h, origin, collision box, frame painter, layouts
    ("sprrocks", 132, 112, (66, 100), (14, 48, 118, 104), rocks_frame, 2),
    ("sprwreckedcart", 160, 112, (80, 100), (8, 40, 150, 104), lambda th, l, ox: cart_frame(th, ox), 1),
    ("sprlogpile", 160, 96, (80, 88), (6, 36, 154, 90), lambda th, l, ox: logs_frame(th, ox), 1),
    ("sprcrates", 112, 112, (56, 104), (8, 38, 104, 104), lambda th, l, ox: crates_frame(th, ox), 1),
    ("sprfence", 192, 80, (96, 70), (4, 50, 188, 72), lambda th, l, ox: fence_frame(th, ox), 1),
    ("sprbarrier", 128, 96, (64, 84), (0, 8, 128, 84), wall_h_frame, 2),
    ("sprbarrierv", 80, 128, (32, 128), (0, 0, 64, 128), wall_v_frame, 2),
]


def build_sprites():
    manifest = {}
    for name, w, h, origin, box, painter, layouts in SPRITES_DEF:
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
    return {name: (w, h, origin, box, layouts) for name, w, h, origin, box, painter, layouts in SPRITES_DEF}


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
    octaves = [(0.3, value_noise(rng, MAP_W + 1, MAP_H + 1, 6)), (0.45, value_noise(rng, MAP_W + 1, MAP_H + 1, 3)),
               (0.25, value_noise(rng, MAP_W + 1, MAP_H + 1, 2))]

    def field(x, y):
        return sum(w * n(x, y) for w, n in octaves)
    values = sorted(field(x, y) for y in range(MAP_H + 1) for x in range(MAP_W + 1))
    cut = values[int(len(values) * (1 - th["bfrac"]))]
    corner = [[field(x, y) >= cut for x in range(MAP_W + 1)] for y in range(MAP_H + 1)]
    ground, detail = [], []
    for y in range(MAP_H):
        for x in range(MAP_W):
            bits = (corner[y][x] * 1 | corner[y][x + 1] * 2 | corner[y + 1][x + 1] * 4 | corner[y + 1][x] * 8)
            ground.append(1 + rng.choice(tiles["by_bits"][bits]))
            kind = "a" if bits == 0 else "b" if bits == 15 else "m"
            if rng.random() < th.get("decal_rate", 0.13) and tiles["decals"][kind]:
                detail.append(1 + rng.choice(tiles["decals"][kind]))
            else:
                detail.append(0)
    return ground, detail


class Placer:
    """Keeps the collision boxes already placed so new obstacles keep walking room between them."""

    def __init__(self, sprites):
        self.sprites = sprites
        self.boxes = []
        self.objects = []

    def box(self, sprite, x, y):
        w, h, (ox, oy), (l, t, r, b), layouts = self.sprites[sprite]
        return (x - ox + l, y - oy + t, x - ox + r, y - oy + b)

    def fits(self, sprite, x, y, gap):
        l, t, r, b = self.box(sprite, x, y)
        if l < 0 or t < 0 or r > ROOM_W or b > ROOM_H:
            return False
        return all(l - gap >= q[2] or r + gap <= q[0] or t - gap >= q[3] or b + gap <= q[1] for q in self.boxes)

    def add(self, type_, sprite, x, y, props, keep=True):
        if keep:
            self.boxes.append(self.box(sprite, x, y))
        self.objects.append((type_, x, y, props))


OBSTACLES = {  # type: sprite
    "objobstacle1": "sprrocks", "objobstacle2": "sprwreckedcart", "objobstacle3": "sprlogpile",
    "objobstacle4": "sprcrates", "objobstacle5": "sprfence",
}
# How often each obstacle stands inside the field, per map.
WEIGHTS = {
    "redwaste": {"objobstacle1": 5, "objobstacle2": 2, "objobstacle3": 1, "objobstacle4": 3, "objobstacle5": 1},
    "greyhollow": {"objobstacle1": 4, "objobstacle2": 2, "objobstacle3": 3, "objobstacle4": 2, "objobstacle5": 3},
    "drylands": {"objobstacle1": 5, "objobstacle2": 3, "objobstacle3": 1, "objobstacle4": 2, "objobstacle5": 2},
    "blightfields": {"objobstacle1": 3, "objobstacle2": 3, "objobstacle3": 2, "objobstacle4": 2, "objobstacle5": 4},
    "frostmere": {"objobstacle1": 6, "objobstacle2": 1, "objobstacle3": 3, "objobstacle4": 2, "objobstacle5": 2},
}
PLAYER_START = (ROOM_W // 2, ROOM_H // 2)
CLEAR_AROUND_PLAYER = 320


def frame_props(sprite, theme_index, rng, sprites, mirror=True):
    layouts = sprites[sprite][4]
    props = [("image_index", "int", theme_index + len(THEMES) * rng.randrange(layouts))]
    if mirror and rng.random() < 0.5:
        props.append(("image_xscale", "float", -1))
    return props


def place_obstacles(th, theme_index, sprites, rng, with_player):
    p = Placer(sprites)
    # The wall: east-west stretches along the top and bottom, north-south ones down the sides.
    _, hh, (_, hoy), (_, ht, _, hb), _ = sprites["sprbarrier"]
    top_y = hoy - ht  # box flush with the top edge
    def wall_frame():
        return [("image_index", "int", theme_index + (len(THEMES) if rng.random() < 0.3 else 0))]
    for x in range(64, ROOM_W, 128):
        p.add("objbarrier", "sprbarrier", x, top_y, wall_frame())
    for x in range(64, ROOM_W, 128):
        p.add("objbarrier", "sprbarrier", x, ROOM_H - (hb - hoy), wall_frame())
    side_top = top_y + (hb - hoy)  # where the top stretch ends
    bottom_top = ROOM_H - (hb - ht)
    y = side_top + 128
    while y - 128 < bottom_top:
        for x, mirror in ((32, []), (ROOM_W - 32, [("image_xscale", "float", -1)])):
            p.add("objbarrier", "sprbarrierv", x, y, [("sprite_index", "string", "sprbarrierv")] + wall_frame() + mirror)
        y += 128
    # Things heaped against the wall so the edge is not one straight line.
    heap = ["objobstacle1", "objobstacle1", "objobstacle3", "objobstacle4", "objobstacle2"]
    edge = []
    for x in range(160, ROOM_W - 160, 330):
        edge.append((x + rng.uniform(-60, 60), 118 + rng.uniform(-8, 4)))
        edge.append((x + 165 + rng.uniform(-60, 60), ROOM_H - 80 + rng.uniform(-4, 6)))
    for y in range(240, ROOM_H - 200, 310):
        edge.append((106 + rng.uniform(-10, 4), y + rng.uniform(-50, 50)))
        edge.append((ROOM_W - 106 + rng.uniform(-4, 10), y + 155 + rng.uniform(-50, 50)))
    boxes_so_far = list(p.boxes)
    p.boxes = []
    for x, y in edge:
        if rng.random() < 0.3:
            continue
        t = rng.choice(heap)
        s = OBSTACLES[t]
        if p.fits(s, x, y, 40):
            p.add(t, s, round(x), round(y), frame_props(s, theme_index, rng, sprites))
    p.boxes = boxes_so_far + p.boxes
    # Cover in the field: scattered, never closing a pocket, and clear round the player's start.
    weights = WEIGHTS[th["name"]]
    kinds = [k for k, wgt in weights.items() for _ in range(wgt)]
    placed = 0
    tries = 0
    while placed < 30 and tries < 4000:
        tries += 1
        x, y = rng.uniform(300, ROOM_W - 300), rng.uniform(300, ROOM_H - 260)
        if math.hypot(x - PLAYER_START[0], y - PLAYER_START[1]) < CLEAR_AROUND_PLAYER:
            continue
        t = rng.choice(kinds)
        s = OBSTACLES[t]
        if not p.fits(s, x, y, 170):
            continue
        if t == "objobstacle5" and rng.random() < 0.5:
            # A fence line of two segments.
            x2 = x + 184
            if p.fits(s, x2, y, 170):
                p.add(t, s, round(x), round(y), frame_props(s, theme_index, rng, sprites, mirror=False))
                p.add(t, s, round(x2), round(y), frame_props(s, theme_index, rng, sprites, mirror=False))
                placed += 2
                continue
        p.add(t, s, round(x), round(y), frame_props(s, theme_index, rng, sprites))
        placed += 1
    if with_player:
        p.objects.append(("objplayer", PLAYER_START[0], PLAYER_START[1], []))
    return p.objects


def build_map(th, theme_index, tiles, sprites, with_player):
    rng = random.Random(th["seed"] * 101)
    ground, detail = ground_layers(th, tiles, rng)
    objects = place_obstacles(th, theme_index, sprites, rng, with_player)
    out_objects = []
    for n, (type_, x, y, props) in enumerate(objects, start=1):
        o = {"id": n, "name": "", "type": type_, "point": True, "x": x, "y": y, "width": 0, "height": 0,
             "rotation": 0, "visible": True}
        if props:
            o["properties"] = [{"name": k, "type": t, "value": v} for k, t, v in props]
        out_objects.append(o)
    vx, vy = PLAYER_START[0] - 640, PLAYER_START[1] - 360
    room = {
        "type": "map", "version": "1.10", "tiledversion": "1.10.2", "orientation": "orthogonal",
        "renderorder": "right-down", "width": MAP_W, "height": MAP_H, "tilewidth": TILE, "tileheight": TILE,
        "infinite": False, "backgroundcolor": th["a"], "nextlayerid": 4, "nextobjectid": len(out_objects) + 1,
        "properties": [
            {"name": "view0_visible", "type": "bool", "value": True},
            {"name": "view0_follow", "type": "string", "value": "objplayer"},
            {"name": "view0_x", "type": "int", "value": vx},
            {"name": "view0_y", "type": "int", "value": vy},
            {"name": "view0_hborder", "type": "int", "value": 640},
            {"name": "view0_vborder", "type": "int", "value": 360},
            {"name": "view1_visible", "type": "bool", "value": False},
            {"name": "view1_x", "type": "int", "value": vx},
            {"name": "view1_y", "type": "int", "value": vy},
        ],
        "tilesets": [{
            "firstgid": 1, "name": "ground_%s" % th["name"], "image": "../sprites/world/tiles_%s.svg" % th["name"],
            "imagewidth": tiles["width"], "imageheight": tiles["height"], "tilewidth": TILE, "tileheight": TILE,
            "columns": COLUMNS, "tilecount": tiles["count"], "margin": 0, "spacing": 0}],
        "layers": [
            {"id": 1, "name": "ground", "type": "tilelayer", "width": MAP_W, "height": MAP_H, "x": 0, "y": 0,
             "opacity": 1, "visible": True, "data": ground},
            {"id": 2, "name": "detail", "type": "tilelayer", "width": MAP_W, "height": MAP_H, "x": 0, "y": 0,
             "opacity": 1, "visible": True, "data": detail},
            {"id": 3, "name": "instances", "type": "objectgroup", "draworder": "index", "opacity": 1, "visible": True,
             "x": 0, "y": 0, "objects": out_objects},
        ],
    }
    room["layers"][0]["data"], room["layers"][1]["data"] = "@ground@", "@detail@"
    text = json.dumps(room, indent=1)
    # One row of tiles per line keeps the maps readable in a diff.
    for key, rows in (("ground", ground), ("detail", detail)):
        lines = ",\n".join("    " + ",".join(str(v) for v in rows[r * MAP_W:(r + 1) * MAP_W]) for r in range(MAP_H))
        text = text.replace('"@%s@"' % key, "[\n" + lines + "\n   ]", 1)
    with open(os.path.join(ROOMS, th["room"] + ".tmj"), "w") as out:
        out.write(text + "\n")


def main():
    with_player = "--no-player" not in sys.argv[1:]
    os.makedirs(ART, exist_ok=True)
    sprites = build_sprites()
    for k, th in enumerate(THEMES):
        tiles = build_tileset(th)
        build_map(th, k, tiles, sprites, with_player)


if __name__ == "__main__":
    main()
