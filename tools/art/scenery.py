#!/usr/bin/env python3
"""Writes the scenery props' sprite strips as SVG and their manifest fragment: the four tree sheets of the tree
kinds (0 grey dead oaks, 1 dry red-waste trees, 2 blighted trees, 3 snowy pines), the desert prop, the stone
well and standing stone, the grave and grave cross, the broken wagon, the torch, and the two decorative trees.

Usage: python3 tools/art/scenery.py [repository root]   (default: two folders above this file)

Drawn like the obstacles of tools/art/world.py: seen from the front and a little above, dark outlines, the
base on the sprite's origin, where the collision box of the solid ones sits. Fixed seeds reproduce the files.
"""
import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from player import OUTLINE, circle, ellipse, f, limb, path, poly, pts  # noqa: E402

TREE_W, TREE_H, TREE_ORIGIN = 200, 220, (100, 206)
TREE_SHAPE = {"box": [86, 188, 114, 212]}


def strip_svg(cells, w, h):
    total = len(cells) * w
    body = "\n".join(f'<g transform="translate({k * w},0)">{c}</g>' for k, c in enumerate(cells))
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{total}" height="{h}" viewBox="0 0 {total} {h}">\n'
            + body + "\n</svg>\n")


def branch(rng, x, y, ang, length, width, depth, bark, out, tips):
    """A branch and its forks, drawn outline first; tips collects the twig ends for foliage."""
    x2, y2 = x + math.cos(ang) * length, y + math.sin(ang) * length
    out.append(limb((x, y), (x2, y2), width, bark))
    if depth == 0 or width < 1.6:
        tips.append((x2, y2))
        return
    for side in (-1, 1):
        if rng.random() < 0.85:
            branch(rng, x2, y2, ang + side * rng.uniform(0.3, 0.7), length * rng.uniform(0.6, 0.78),
                   width * 0.62, depth - 1, bark, out, tips)


def trunk(ox, oy, height, base_w, bark, bark_dark):
    """A trunk from its flared foot up to its crown, with roots and a shaded side."""
    top_w = base_w * 0.45
    d = (f"M{f(ox - base_w)} {f(oy)} Q{f(ox - base_w * 0.5)} {f(oy - 8)} {f(ox - top_w)} {f(oy - height * 0.5)} "
         f"L{f(ox - top_w * 0.8)} {f(oy - height)} L{f(ox + top_w * 0.8)} {f(oy - height)} "
         f"L{f(ox + top_w)} {f(oy - height * 0.5)} Q{f(ox + base_w * 0.5)} {f(oy - 8)} {f(ox + base_w)} {f(oy)} "
         f"Q{f(ox)} {f(oy + 4)} {f(ox - base_w)} {f(oy)} Z")
    out = [path(d, bark, 2.2)]
    out.append(f'<path d="M{f(ox + top_w * 0.2)} {f(oy - height)} L{f(ox + top_w * 0.8)} {f(oy - height)} '
               f'L{f(ox + top_w)} {f(oy - height * 0.5)} Q{f(ox + base_w * 0.5)} {f(oy - 8)} {f(ox + base_w)} '
               f'{f(oy)} L{f(ox + base_w * 0.3)} {f(oy + 1)} Z" fill="{bark_dark}"/>')
    for k in range(3):
        y = oy - height * (0.25 + 0.22 * k)
        out.append(f'<path d="M{f(ox - top_w * 0.6)} {f(y)} q3 -4 5 -1" fill="none" stroke="{OUTLINE}" '
                   f'stroke-width="1"/>')
    return out


def dead_tree(seed, bark, bark_dark, moss=None, leaves=None, height=70):
    rng = random.Random(seed)
    ox, oy = TREE_ORIGIN
    out = [ellipse(ox, oy - 1, 26, 6, "#000000", 0).replace('stroke="#15120f" stroke-width="0"',
                                                            'fill-opacity="0.25"')]
    out += trunk(ox, oy, height, 13, bark, bark_dark)
    tips = []
    top = oy - height
    for ang in (-math.pi / 2 - 0.55, -math.pi / 2 + 0.1, -math.pi / 2 + 0.6):
        branch(rng, ox + rng.uniform(-3, 3), top + 4, ang + rng.uniform(-0.15, 0.15), rng.uniform(34, 46), 7,
               3, bark, out, tips)
    if moss:
        for _ in range(5):
            x, y = rng.choice(tips)
            out.append(ellipse(x, y + 2, rng.uniform(3, 5), rng.uniform(1.5, 2.5), moss, 1))
    if leaves:
        for x, y in tips:
            if rng.random() < 0.7:
                out.append(circle(x + rng.uniform(-3, 3), y + rng.uniform(-3, 3), rng.uniform(5, 9),
                                  rng.choice(leaves), 1.4))
    return "".join(out)


def blighted_tree(seed):
    """Kind 2: a bent trunk under drooping, sickly grey-green canopy with pale fungus on the bark."""
    rng = random.Random(seed)
    ox, oy = TREE_ORIGIN
    out = [f'<ellipse cx="{ox}" cy="{oy - 1}" rx="34" ry="7" fill="#000000" fill-opacity="0.25"/>']
    out += trunk(ox, oy, 62, 14, "#5a5446", "#413d33")
    top = oy - 62
    blobs = []
    for k in range(9):
        a = math.pi * (k / 8)
        blobs.append((ox + math.cos(a) * rng.uniform(34, 46), top + 8 - math.sin(a) * rng.uniform(28, 40)))
    greens = ["#5d6b47", "#6b7a52", "#4d5a3b"]
    for x, y in blobs:
        out.append(circle(x, y, rng.uniform(15, 21), rng.choice(greens), 1.8))
    for x, y in blobs[::2]:
        # Drooping strands.
        out.append(f'<path d="M{f(x)} {f(y + 10)} q-2 10 1 18" fill="none" stroke="#4d5a3b" stroke-width="2.2"/>')
    out.append(circle(ox, top - 10, 22, "#6b7a52", 1.8))
    for _ in range(4):
        y = oy - rng.uniform(14, 50)
        out.append(ellipse(ox + rng.choice((-1, 1)) * 8, y, 4, 2, "#c9c2a0", 1))
    return "".join(out)


def pine(seed, snow=True):
    """Kind 3: a dark pine in three tiers, snow on each."""
    rng = random.Random(seed)
    ox, oy = TREE_ORIGIN
    out = [f'<ellipse cx="{ox}" cy="{oy - 1}" rx="30" ry="7" fill="#000000" fill-opacity="0.22"/>']
    out += trunk(ox, oy, 26, 9, "#4d3b2b", "#36291e")
    tiers = rng.choice((3, 4))
    base = oy - 18
    h = 150 + rng.uniform(-15, 10)
    for k in range(tiers):
        w = 48 - k * (34 / tiers) + rng.uniform(-3, 3)
        y0 = base - k * (h / (tiers + 0.6))
        y1 = y0 - h / (tiers - 0.4)
        lean = rng.uniform(-3, 3)
        out.append(poly([(ox - w, y0), (ox + lean, y1), (ox + w, y0), (ox, y0 + 6)], "#2f4a43", 2))
        out.append(poly([(ox + lean, y1), (ox + w, y0), (ox, y0 + 6), (ox + w * 0.2, y0 - 4)], "#263d37", 0))
        if snow:
            out.append(path(f"M{f(ox - w * 0.8)} {f(y0 - 3)} Q{f(ox - w * 0.3)} {f(y0 - 12)} {f(ox + lean * 0.8)} "
                            f"{f(y1 + 6)} Q{f(ox + w * 0.4)} {f(y0 - 10)} {f(ox + w * 0.85)} {f(y0 - 2)} "
                            f"Q{f(ox)} {f(y0 - 6)} {f(ox - w * 0.8)} {f(y0 - 3)} Z", "#e4ebef", 1.4))
    return "".join(out)


def desert_prop():
    """A dead cactus standing in a cairn with a bleached skull against it."""
    out = ['<ellipse cx="55" cy="100" rx="34" ry="7" fill="#000000" fill-opacity="0.25"/>']
    for x, y, rx, ry, c in ((38, 98, 14, 8, "#8c7150"), (70, 99, 16, 8, "#7a6346"), (54, 96, 12, 7, "#ae9168")):
        out.append(ellipse(x, y, rx, ry, c, 1.8))
    out.append(path("M48 96 L48 30 Q55 22 62 30 L62 96 Z", "#7d8a56", 2.2))
    out.append(path("M48 62 L34 62 Q28 62 28 54 L28 40 Q33 34 38 40 L38 52 L48 52 Z", "#7d8a56", 2))
    out.append(path("M62 70 L76 70 Q82 70 82 62 L82 46 Q77 40 72 46 L72 60 L62 60 Z", "#6b7748", 2))
    for x in (51, 55, 59):
        out.append(f'<line x1="{x}" y1="34" x2="{x}" y2="94" stroke="#5c6a3d" stroke-width="1.2"/>')
    out.append(ellipse(78, 94, 9, 6, "#e6dcc0", 1.6))
    out.append('<circle cx="75" cy="93" r="1.8" fill="#15120f"/><circle cx="81" cy="93" r="1.8" fill="#15120f"/>')
    return "".join(out)


def well():
    out = ['<ellipse cx="60" cy="108" rx="50" ry="9" fill="#000000" fill-opacity="0.25"/>']
    out.append(path("M14 70 L14 100 Q60 116 106 100 L106 70 Z", "#6f767c", 2.2))
    for y in (80, 90, 100):
        out.append(f'<path d="M15 {y} Q60 {y + 14} 105 {y}" fill="none" stroke="#4f555a" stroke-width="1.4"/>')
    out.append(ellipse(60, 70, 46, 13, "#8e979e", 2.2))
    out.append(ellipse(60, 70, 36, 9, "#1b1d1f", 1.6))
    out.append(limb((24, 70), (24, 22), 5, "#6b5940"))
    out.append(limb((96, 70), (96, 22), 5, "#6b5940"))
    out.append(poly([(14, 26), (60, 6), (106, 26), (60, 34)], "#7a5c3c", 2))
    out.append(limb((24, 40), (96, 40), 3, "#5a4632"))
    out.append(f'<line x1="60" y1="40" x2="60" y2="62" stroke="#3e3023" stroke-width="1.4"/>')
    out.append(path("M54 60 L66 60 L64 70 L56 70 Z", "#6b5940", 1.4))
    return "".join(out)


def standing_stone():
    out = ['<ellipse cx="40" cy="122" rx="32" ry="7" fill="#000000" fill-opacity="0.25"/>']
    out.append(path("M16 122 L12 40 Q20 10 42 8 Q64 14 66 44 L64 122 Q40 128 16 122 Z", "#6a6e66", 2.4))
    out.append(path("M46 10 Q64 14 66 44 L64 122 Q54 125 46 124 Q52 70 46 10 Z", "#52564f"))
    out.append('<path d="M30 40 l6 8 l-3 10 l7 8" fill="none" stroke="#8fa3b0" stroke-width="2"/>')
    out.append('<circle cx="36" cy="78" r="6" fill="none" stroke="#8fa3b0" stroke-width="2"/>')
    out.append(ellipse(22, 112, 7, 3, "#6b7f4a", 1))
    return "".join(out)


def grave():
    out = [path("M10 66 Q45 48 80 66 Q45 78 10 66 Z", "#4a3c2c", 2)]
    out.append(path("M14 64 Q45 52 76 64", "#5c4b38", 0))
    out.append(path("M30 54 L30 22 Q45 8 60 22 L60 54 Z", "#7f868a", 2.2))
    out.append(path("M50 12 Q60 16 60 22 L60 54 L50 55 Z", "#5d6367"))
    out.append('<path d="M38 30 L52 30 M45 24 L45 44" stroke="#4f555a" stroke-width="2"/>')
    return "".join(out)


def grave_cross():
    out = [ellipse(30, 90, 22, 6, "#4a3c2c", 1.6)]
    out.append(limb((30, 92), (30, 14), 7, "#6b5940"))
    out.append(limb((12, 34), (48, 32), 6, "#6b5940"))
    out.append(f'<path d="M22 33 L38 33" stroke="#3e3023" stroke-width="1"/>')
    out.append('<path d="M30 36 q6 6 -2 12 q-6 6 3 12" fill="none" stroke="#8b1e1e" stroke-width="1.6"/>')
    return "".join(out)


def wagon():
    out = []
    out.append(poly([(24, 60), (176, 52), (196, 84), (40, 98)], "#6b5940", 2.2))
    for k in range(1, 6):
        x1, x2 = 24 + k * 25, 40 + k * 26
        out.append(f'<line x1="{x1}" y1="{60 - k * 1.3:.1f}" x2="{x2}" y2="{98 - k * 2.3:.1f}" stroke="#4f4232" '
                   f'stroke-width="1.6"/>')
    out.append(poly([(24, 60), (40, 98), (40, 112), (22, 74)], "#4f4232", 2))
    out.append(poly([(150, 54), (190, 30), (196, 40), (168, 60)], "#8a7555", 2))  # a board torn loose
    # One wheel on, one lying broken in front.
    out.append(ellipse(58, 104, 18, 18, "none", 4).replace('fill="none"', 'fill="none"'))
    for k in range(6):
        a = k * math.pi / 3
        out.append(f'<line x1="58" y1="104" x2="{58 + math.cos(a) * 16:.1f}" y2="{104 + math.sin(a) * 16:.1f}" '
                   f'stroke="#4f4232" stroke-width="2.4"/>')
    out.append(ellipse(58, 104, 17, 17, "none", 1).replace('stroke-width="1"', 'stroke="#6b5940" stroke-width="3"'))
    out.append(ellipse(150, 112, 26, 8, "#4f4232", 2))
    out.append(ellipse(150, 112, 18, 5, "#3a3024", 1.2))
    out.append(limb((196, 84), (214, 108), 4, "#6b5940"))
    return "".join(out)


def torch():
    out = ['<ellipse cx="20" cy="114" rx="12" ry="4" fill="#000000" fill-opacity="0.3"/>']
    out.append(limb((20, 114), (20, 22), 6, "#5a4632"))
    out.append(path("M11 26 L29 26 L26 12 L14 12 Z", "#3b4147", 2))
    out.append(path("M13 12 Q20 2 27 12 Z", "#e0782a", 1.4))
    out.append(f'<path d="M14 20 L26 20" stroke="#8a7a5a" stroke-width="2"/>')
    return "".join(out)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    sprite_dir = os.path.join(root, "assets", "sprites")
    out_dir = os.path.join(sprite_dir, "scenery")
    os.makedirs(out_dir, exist_ok=True)
    manifest = {}

    def write(name, cells, w, h, origin, shape):
        with open(os.path.join(out_dir, name + ".svg"), "w") as fh:
            fh.write(strip_svg(cells, w, h))
        manifest[name] = {"file": f"scenery/{name}.svg", "frames": len(cells), "width": w, "height": h,
                          "origin": list(origin), "shape": shape}

    tree = (TREE_W, TREE_H, TREE_ORIGIN, TREE_SHAPE)
    write("strom", [dead_tree(3, "#6f6a60", "#55514a", moss="#6b7f4a")], *tree)
    dry = [("#7a5a44", "#5c4232"), ("#6e5240", "#523c2e"), ("#84634a", "#634836"), ("#735440", "#553e30")]
    write("strom2", [dead_tree(20 + k, b, d, leaves=["#a0603a", "#b5753e", "#8a5a34"] if k % 2 else None,
                               height=60 + 8 * k) for k, (b, d) in enumerate(dry)], *tree)
    write("strom3", [blighted_tree(40), blighted_tree(41)], *tree)
    write("strom4", [pine(60), pine(61), pine(62)], *tree)
    write("sprnewchartree", [dead_tree(80, "#6b5940", "#4f4232", leaves=["#5d6b47", "#6b7a52"])], *tree[:3],
          "none")
    write("sprscenedeadtree", [dead_tree(90, "#5f5a52", "#46423c", height=80)], *tree[:3], "none")
    write("sprdesertprop1", [desert_prop()], 110, 110, (55, 100), {"box": [28, 84, 84, 106]})
    write("sprprop1", [well()], 120, 120, (60, 108), {"box": [14, 62, 106, 112]})
    write("sprprop2", [standing_stone()], 80, 130, (40, 122), {"box": [14, 96, 66, 126]})
    write("sprhrob", [grave()], 90, 80, (45, 66), {"box": [10, 50, 80, 76]})
    write("sprhrobkriz", [grave_cross()], 60, 100, (30, 92), {"box": [10, 80, 50, 96]})
    write("sprrozbityvuz", [wagon()], 220, 130, (110, 100), {"box": [20, 50, 200, 120]})
    write("sprtorch", [torch()], 40, 120, (20, 114), {"box": [10, 96, 30, 118]})
    with open(os.path.join(sprite_dir, "scenery.json"), "w") as fh:
        json.dump({"sprites": manifest}, fh, indent=1)
        fh.write("\n")


if __name__ == "__main__":
    main()
