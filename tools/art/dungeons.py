#!/usr/bin/env python3
"""Draws the dungeon rooms dung1 .. dung4 on the ground of the map each dungeon takes (chosenmap 1, 0, 2, 3):
walls at the edges, a little cover, trees, the boss, the dormant zombies, the player and the HUD.

Run from anywhere: python3 tools/art/dungeons.py
Writes assets/rooms/dung1.tmj .. dung4.tmj (and rewrites the ground tilesets of tools/art/world.py, unchanged).
Everything comes from fixed seeds, so a run reproduces the committed files exactly. The ground round the boss,
at the first boss's two summoning places, at the second dungeon's five summoning points and round the player's
start is kept clear, so the summons stand in the open and the treasure, which slides down off the body, can
always be reached.
"""
import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import world as W  # noqa: E402

MAP_W, MAP_H = 30, 20  # tiles of 64: 1920 x 1280
W.MAP_W, W.MAP_H = MAP_W, MAP_H
W.ROOM_W, W.ROOM_H = MAP_W * W.TILE, MAP_H * W.TILE
ROOM_W, ROOM_H = W.ROOM_W, W.ROOM_H

SECOND_POINTS = [(1165, 1020), (1460, 820), (820, 808), (985, 550), (1330, 530)]
DUNGEONS = [
    dict(room="dung1", theme=1, seed=501, boss=(960, 430), player=(960, 1060), cover=8, trees=14, zombies=6,
         clear=[(960 - 230, 460, 130), (960 + 230, 460, 130)]),
    dict(room="dung2", theme=0, seed=502, boss=(1000, 770), player=(330, 1030), cover=8, trees=12, zombies=7,
         clear=[(x, y, 120) for x, y in SECOND_POINTS]),
    dict(room="dung3", theme=2, seed=503, boss=(960, 420), player=(960, 1060), cover=8, trees=12, zombies=7,
         clear=[]),
    dict(room="dung4", theme=3, seed=504, boss=(960, 420), player=(960, 1060), cover=8, trees=12, zombies=8,
         clear=[]),
]
CLEAR_ROUND_BOSS = 260      # no cover or tree this close to the boss
CLEAR_ROUND_PLAYER = 260
ZOMBIE_FROM_PLAYER = 520    # dormant zombies stand beyond their 300 px waking gap from the start
ZOMBIE_BOX = (-16, -42, 16, 4)
TREE_BOX = W.SCENERY_BOX["objstrom"]


def reserve(p, x, y, r):
    p.boxes.append((x - r, y - r, x + r, y + r))


def place_cover(p, d, theme, rng):
    kinds = ["objobstacle%d" % (k + 1) for k, weight in enumerate(W.WEIGHTS[W.THEMES[theme]["name"]])
             for _ in range(weight)]
    placed = tries = 0
    while placed < d["cover"] and tries < 4000:
        tries += 1
        x, y = rng.uniform(260, ROOM_W - 260), rng.uniform(260, ROOM_H - 220)
        t = rng.choice(kinds)
        s = W.OBSTACLES[t]
        if p.fits(s, x, y, W.COVER_GAP):
            p.add(t, s, round(x), round(y), W.frame_props(s, theme, rng))
            placed += 1


def place_boxed(p, type_, box, n, rng, ok=lambda x, y: True, gap=W.SCENERY_GAP, props=lambda: []):
    placed = tries = 0
    while placed < n and tries < 4000:
        tries += 1
        x, y = round(rng.uniform(200, ROOM_W - 200)), round(rng.uniform(220, ROOM_H - 170))
        b = (x + box[0], y + box[1], x + box[2], y + box[3])
        if not ok(x, y) or not all(b[0] - gap >= q[2] or b[2] + gap <= q[0] or b[1] - gap >= q[3] or
                                   b[3] + gap <= q[1] for q in p.boxes):
            continue
        p.boxes.append(b)
        p.objects.append((type_, x, y, props()))
        placed += 1


def build(d, tiles_by_theme):
    th = W.THEMES[d["theme"]]
    rng = random.Random(d["seed"])
    ground, detail = W.ground_layers(th, tiles_by_theme[d["theme"]], rng)
    p = W.Placer()
    W.place_walls(p, d["theme"], rng)
    W.place_heaps(p, d["theme"], rng)
    bx, by = d["boss"]
    px, py = d["player"]
    reserve(p, bx, by, CLEAR_ROUND_BOSS)
    reserve(p, px, py, CLEAR_ROUND_PLAYER)
    for x, y, r in d["clear"]:
        reserve(p, x, y, r)
    place_cover(p, d, d["theme"], rng)
    place_boxed(p, "objstrom", TREE_BOX, d["trees"], rng,
                props=lambda: [("image_xscale", "float", -1)] if rng.random() < 0.5 else [])
    # The dormant zombies stand clear of the player's start.
    place_boxed(p, "objdungeonzombie", ZOMBIE_BOX, d["zombies"], rng,
                ok=lambda x, y: math.hypot(x - px, y - py) > ZOMBIE_FROM_PLAYER, gap=90)
    p.objects.append(("objakolyta", bx, by, []))
    p.objects.append(("objplayer", px, py, []))
    p.objects.append(("objGUIdraw", px, py, []))
    p.objects.append(("objcasovac", 0, 0, []))  # the play clock: every play room places its own
    write(d["room"], th, tiles_by_theme[d["theme"]], ground, detail, p.objects, (px, py))


def write(name, th, tiles, ground, detail, placed, start):
    objects = []
    for n, (type_, x, y, props) in enumerate(placed, start=1):
        o = {"id": n, "name": "", "type": type_, "point": True, "x": x, "y": y, "width": 0, "height": 0,
             "rotation": 0, "visible": True}
        if props:
            o["properties"] = [{"name": k, "type": t, "value": v} for k, t, v in props]
        objects.append(o)
    vx = min(max(start[0] - 640, 0), ROOM_W - 1280)
    vy = min(max(start[1] - 360, 0), ROOM_H - 720)
    props = [("view0_visible", "bool", True), ("view0_follow", "string", "objplayer"), ("view0_x", "int", vx),
             ("view0_y", "int", vy), ("view0_hborder", "int", 640), ("view0_vborder", "int", 360),
             ("view1_visible", "bool", False), ("view1_x", "int", vx), ("view1_y", "int", vy),
             ("view1_follow", "string", "objviewmouse"), ("view1_hborder", "int", 640), ("view1_vborder", "int", 360)]
    tileset = {"firstgid": 1, "name": "ground_%s" % th["name"], "image": "../sprites/world/tiles_%s.svg" % th["name"],
               "imagewidth": tiles["width"], "imageheight": tiles["height"], "tilewidth": W.TILE,
               "tileheight": W.TILE, "columns": W.COLUMNS, "tilecount": tiles["count"], "margin": 0, "spacing": 0}

    def tile_layer(n, layer):
        return {"id": n, "name": layer, "type": "tilelayer", "width": MAP_W, "height": MAP_H, "x": 0, "y": 0,
                "opacity": 1, "visible": True, "data": "@%s@" % layer}
    room = {
        "type": "map", "version": "1.10", "tiledversion": "1.10.2", "orientation": "orthogonal",
        "renderorder": "right-down", "width": MAP_W, "height": MAP_H, "tilewidth": W.TILE, "tileheight": W.TILE,
        "infinite": False, "backgroundcolor": th["a"], "nextlayerid": 4, "nextobjectid": len(objects) + 1,
        "properties": [{"name": k, "type": t, "value": v} for k, t, v in props],
        "tilesets": [tileset],
        "layers": [tile_layer(1, "ground"), tile_layer(2, "detail"),
                   {"id": 3, "name": "instances", "type": "objectgroup", "draworder": "index", "opacity": 1,
                    "visible": True, "x": 0, "y": 0, "objects": objects}],
    }
    text = json.dumps(room, indent=1)
    for layer, rows in (("ground", ground), ("detail", detail)):
        lines = ",\n".join("    " + ",".join(str(v) for v in rows[r * MAP_W:(r + 1) * MAP_W]) for r in range(MAP_H))
        text = text.replace('"@%s@"' % layer, "[\n" + lines + "\n   ]", 1)
    with open(os.path.join(W.ROOMS, name + ".tmj"), "w") as out:
        out.write(text + "\n")


def main():
    os.makedirs(W.ART, exist_ok=True)
    tiles = {d["theme"]: W.build_tileset(W.THEMES[d["theme"]]) for d in DUNGEONS}
    for d in DUNGEONS:
        build(d, tiles)


if __name__ == "__main__":
    main()
