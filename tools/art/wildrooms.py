#!/usr/bin/env python3
"""Draws the free roam: the exit trail's sprite with its manifest, and wildroom1 .. wildroom7 with their walls
(a gap where each exit leads out), cover, trees and props of their map's look, dormant zombies in groups, the
fog spawner and the mote keeper. The ground, obstacles and scenery are those of the wave maps
(tools/art/world.py), in the look of the map whose trees and end screen each wild room shares.

Run from anywhere: python3 tools/art/wildrooms.py
Writes assets/sprites/wild/wildexit.svg, assets/sprites/wild.json and assets/rooms/wildroom1.tmj .. wildroom7.tmj
(and rewrites the wave maps' tilesets unchanged). Fixed seeds reproduce the committed files exactly.
"""
import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import world  # noqa: E402

SPRITES, ROOMS = world.SPRITES, world.ROOMS
TILE = world.TILE

# Where each exit lets the player arrive, by arrival code (the player's table): every exit of a room stands at
# the room's edge beyond the arrival point of the exit that comes back, so a way in is also the way out.
ARRIVALS = {201: (210, 110), 290: (2188, 80), 250: (1660, 1680), 252: (2180, 95), 260: (1740, 1670),
            265: (2470, 820), 270: (100, 885), 276: (1743, 1685), 280: (1755, 95), 288: (1743, 1700),
            289: (2480, 955), 310: (105, 1007), 311: (2357, 98), 330: (100, 1718)}
EXITS = [  # type, from, to, arrival code in `to`
    ("objteleroom1to2", 1, 2, 250), ("objteleroom1to5", 1, 5, 288), ("objteleroom2to1", 2, 1, 201),
    ("objteleroom2to3", 2, 3, 260), ("objteleroom3to2", 3, 2, 252), ("objteleroom3to4", 3, 4, 270),
    ("objteleroom4to3", 4, 3, 265), ("objteleroom4to5", 4, 5, 280), ("objteleroom5to4", 5, 4, 276),
    ("objteleroom5to1", 5, 1, 290), ("objteleroom5to6", 5, 6, 310), ("objteleroom6to5", 6, 5, 289),
    ("objteleroom6to7", 6, 7, 330), ("objteleroom7to6", 7, 6, 311),
]
# Each room: size in tiles, the wave map whose look it takes (index = that map's chosenmap), a seed, and the
# point where the room places the player (the camp's arrival in wildroom1). A room reaches at least half a view
# below an arrival at its left edge, so the view centres on him there rather than under the joystick, and
# reaches far enough right of an arrival near its right edge that the action buttons and the gold counter,
# down the screen's right side, leave him in sight.
WILD = {
    1: dict(tiles=(40, 24), theme=1, seed=61, start=(1280, 1180)),
    2: dict(tiles=(38, 28), theme=1, seed=67, start=(1200, 900)),
    3: dict(tiles=(42, 28), theme=3, seed=71, start=(1280, 900)),
    4: dict(tiles=(34, 28), theme=2, seed=73, start=(1090, 900)),
    5: dict(tiles=(42, 29), theme=2, seed=79, start=(1340, 930)),
    6: dict(tiles=(42, 22), theme=0, seed=83, start=(1280, 700)),
    7: dict(tiles=(30, 33), theme=4, seed=89, start=(960, 1000)),
}

# The player's collision box about his position, and how far an exit keeps from an arrival's box.
PLAYER_BOX = (-18, -44, 18, 3)
EXIT_CLEARANCE = 8
GAP = 2 * world.WALL  # the opening in the wall that an exit fills
# The exit sprite: drawn for the top edge (the way out leads up), turned for the other edges. Its origin sits
# on the room's edge at the middle of the gap; its box runs from well outside the room to just inside.
EXIT_W, EXIT_H, EXIT_ORIGIN = GAP, 256, (GAP // 2, 128)
EXIT_BOX = (0, 0, GAP, 152)
ANGLE = {"top": 0, "left": 90, "bottom": 180, "right": 270}

CLEAR_ROUND_ARRIVAL = 260   # no cover or scenery this close to an arrival point
ZOMBIE_KEEP_AWAY = 400      # no dormant zombie this close to an arrival point or the placed start
ZOMBIE_BOX = (-22, -44, 22, 6)
FOG_SPAWNER_X = -600        # left of the room, so every cloud drifts in from outside it


# ---- The exit's sprite ----------------------------------------------------------------------------------
def exit_svg():
    """A worn trail through the gap, its ruts and stones, darkening where it leaves the room at the top."""
    rng = random.Random(5)
    w, h, (ox, oy) = EXIT_W, EXIT_H, EXIT_ORIGIN
    body = ['<defs><linearGradient id="t" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#140f0b" stop-opacity="0.95"/>'
            '<stop offset="0.5" stop-color="#2b2118" stop-opacity="0.8"/>'
            '<stop offset="0.78" stop-color="#4a3a2a" stop-opacity="0.45"/>'
            '<stop offset="1" stop-color="#4a3a2a" stop-opacity="0"/></linearGradient></defs>']
    # The trail widens toward the edge of the room.
    trail = [(ox - 70, h), (ox - 104, oy + 40), (ox - 118, oy - 20), (ox - 118, 0), (ox + 118, 0),
             (ox + 118, oy - 20), (ox + 104, oy + 40), (ox + 70, h)]
    body.append(world.poly(trail, "url(#t)"))
    for side in (-1, 1):
        ruts = [(ox + side * (30 + rng.uniform(-3, 3)), y) for y in range(h, -1, -16)]
        body.append(world.polyline(ruts, "#1a130e", 5, opacity=0.45))
    for _ in range(14):
        x, y = ox + rng.uniform(-95, 95), rng.uniform(oy - 10, h - 20)
        r = rng.uniform(2, 5)
        body.append(world.ellipse(x, y, r * 1.3, r, "#6d6357", opacity=0.8, **world.outlined(1)))
    return world.svg(w, h, body)


def write_exit_sprite():
    os.makedirs(os.path.join(SPRITES, "wild"), exist_ok=True)
    with open(os.path.join(SPRITES, "wild", "wildexit.svg"), "w") as out:
        out.write(exit_svg())
    manifest = {"sprwildexit": {"file": "wild/wildexit.svg", "frames": 1, "width": EXIT_W, "height": EXIT_H,
                                "origin": list(EXIT_ORIGIN), "shape": {"box": list(EXIT_BOX)}}}
    with open(os.path.join(SPRITES, "wild.json"), "w") as out:
        json.dump({"sprites": manifest}, out, indent=1)
        out.write("\n")


# ---- Exits and the gaps they fill ----------------------------------------------------------------------
def exit_box(side, centre, room_w, room_h):
    """The exit's box in the room: the sprite's box turned to its edge about the gap's middle on that edge."""
    l, t, r, b = (v - o for v, o in zip(EXIT_BOX, EXIT_ORIGIN + EXIT_ORIGIN))
    if side == "top":
        return (centre + l, t, centre + r, b)
    if side == "bottom":
        return (centre - r, room_h - b, centre - l, room_h - t)
    if side == "left":
        return (t, centre - r, b, centre - l)
    return (room_w - b, centre + l, room_w - t, centre + r)


def player_box(x, y):
    return (x + PLAYER_BOX[0], y + PLAYER_BOX[1], x + PLAYER_BOX[2], y + PLAYER_BOX[3])


def place_exit(arrival, room_w, room_h):
    """The edge nearest the arrival point, and the wall-aligned gap on it whose middle lies nearest, with the
    arrival's box inside the opening and clear of the exit's box."""
    x, y = arrival
    side = min((("top", y), ("bottom", room_h - y), ("left", x), ("right", room_w - x)), key=lambda s: s[1])[0]
    along = x if side in ("top", "bottom") else y
    lo, hi = (player_box(x, y)[0], player_box(x, y)[2]) if side in ("top", "bottom") else \
        (player_box(x, y)[1], player_box(x, y)[3])
    start = 0 if side in ("top", "bottom") else world.SPRITES_DEF["sprbarrier"][3][3] - \
        world.SPRITES_DEF["sprbarrier"][3][1]  # the side walls start below the top wall
    centres = [start + world.WALL * k for k in range(1, 60)]
    centre = min((c for c in centres if c - GAP / 2 + 10 <= lo and c + GAP / 2 - 10 >= hi),
                 key=lambda c: abs(c - along))
    box = exit_box(side, centre, room_w, room_h)
    pb = player_box(x, y)
    clear = (pb[0] - EXIT_CLEARANCE >= box[2] or pb[2] + EXIT_CLEARANCE <= box[0] or
             pb[1] - EXIT_CLEARANCE >= box[3] or pb[3] + EXIT_CLEARANCE <= box[1])
    assert clear, "arrival %s touches its exit" % (arrival,)
    return side, centre, box


def place_walls(p, theme_index, rng, gaps):
    """The wave maps' walls round the edge, leaving out the stretches where a gap opens."""
    _, _, (_, oy), (_, top, _, bottom), _, _ = world.SPRITES_DEF["sprbarrier"]

    def open_at(side, a, b):
        return any(s == side and a < c + GAP / 2 and b > c - GAP / 2 for s, c in gaps)

    def look():
        return [("image_index", "int", theme_index + (len(world.THEMES) if rng.random() < 0.3 else 0))]
    W, H = world.ROOM_W, world.ROOM_H
    top_y = oy - top
    for x in range(world.WALL // 2, W, world.WALL):
        if not open_at("top", x - world.WALL / 2, x + world.WALL / 2):
            p.add("objbarrier", "sprbarrier", x, top_y, look())
    for x in range(world.WALL // 2, W, world.WALL):
        if not open_at("bottom", x - world.WALL / 2, x + world.WALL / 2):
            p.add("objbarrier", "sprbarrier", x, H - (bottom - oy), look())
    y = top_y + (bottom - oy) + world.WALL
    while y - world.WALL < H - (bottom - top):
        for side, x, mirror in (("left", 32, []), ("right", W - 32, [("image_xscale", "float", -1)])):
            if not open_at(side, y - world.WALL, y):
                props = [("sprite_index", "string", "sprbarrierv")] + look() + mirror
                p.add("objbarrier", "sprbarrierv", x, y, props)
        y += world.WALL


def place_heaps(p, theme_index, rng, keep_clear):
    """Things heaped against the wall as on the wave maps, none in front of a gap."""
    W, H = world.ROOM_W, world.ROOM_H
    spots = []
    for x in range(160, W - 160, 330):
        spots.append((x + rng.uniform(-60, 60), 118 + rng.uniform(-8, 4)))
        spots.append((x + 165 + rng.uniform(-60, 60), H - 80 + rng.uniform(-4, 6)))
    for y in range(240, H - 200, 310):
        spots.append((106 + rng.uniform(-10, 4), y + rng.uniform(-50, 50)))
        spots.append((W - 106 + rng.uniform(-4, 10), y + 155 + rng.uniform(-50, 50)))
    walls, p.boxes = p.boxes, list(keep_clear)
    for x, y in spots:
        if rng.random() < 0.3:
            continue
        t = rng.choice(world.HEAPED_AGAINST_WALL)
        if p.fits(world.OBSTACLES[t], x, y, 40):
            p.add(t, world.OBSTACLES[t], round(x), round(y), world.frame_props(world.OBSTACLES[t], theme_index, rng))
    p.boxes = walls + p.boxes


def place_zombies(p, rng, keep_away, groups):
    """Dormant zombies in small groups, far enough from every way in that none wakes as the player arrives."""
    W, H = world.ROOM_W, world.ROOM_H
    placed_groups = tries = 0
    centres = []
    while placed_groups < groups and tries < 5000:
        tries += 1
        cx, cy = rng.uniform(300, W - 300), rng.uniform(300, H - 260)
        if any(math.hypot(cx - x, cy - y) < ZOMBIE_KEEP_AWAY + 160 for x, y in keep_away):
            continue
        if any(math.hypot(cx - x, cy - y) < 500 for x, y in centres):
            continue
        members = []
        for _ in range(rng.randint(3, 5)):
            for _ in range(60):
                x, y = cx + rng.uniform(-130, 130), cy + rng.uniform(-100, 100)
                box = (x + ZOMBIE_BOX[0], y + ZOMBIE_BOX[1], x + ZOMBIE_BOX[2], y + ZOMBIE_BOX[3])
                if any(math.hypot(x - ax, y - ay) < ZOMBIE_KEEP_AWAY for ax, ay in keep_away):
                    continue
                if all(box[0] - 24 >= q[2] or box[2] + 24 <= q[0] or box[1] - 24 >= q[3] or box[3] + 24 <= q[1]
                       for q in p.boxes + members):
                    members.append(box)
                    p.objects.append(("objdungeonzombie", round(x), round(y), []))
                    break
        if len(members) >= 3:
            centres.append((cx, cy))
            placed_groups += 1
        p.boxes += members
    return centres


# ---- The maps ---------------------------------------------------------------------------------------------
def build_room(n, tiles_of):
    spec = WILD[n]
    th = world.THEMES[spec["theme"]]
    world.MAP_W, world.MAP_H = spec["tiles"]
    world.ROOM_W, world.ROOM_H = world.MAP_W * TILE, world.MAP_H * TILE
    W, H = world.ROOM_W, world.ROOM_H
    world.PLAYER_START = spec["start"]
    area = W * H / (2560 * 1920)  # the wave maps' size
    rng = random.Random(spec["seed"] * 101)
    ground, detail = world.ground_layers(th, tiles_of(th), rng)

    arrivals = [ARRIVALS[code] for _, _, to, code in EXITS if to == n]
    exits = []
    for type_, frm, to, code in EXITS:
        if frm != n:
            continue
        back = next(c for t, f, tt, c in EXITS if f == to and tt == n)
        exits.append((type_,) + place_exit(ARRIVALS[back], W, H))
    # Keep the ground round each way in open: a box round each arrival point and each gap's mouth.
    keep_clear = []
    for x, y in arrivals:
        r = CLEAR_ROUND_ARRIVAL
        keep_clear.append((x - r, y - r, x + r, y + r))
    for _, side, centre, box in exits:
        keep_clear.append((box[0] - 60, box[1] - 60, box[2] + 60, box[3] + 60))

    p = world.Placer()
    place_walls(p, spec["theme"], rng, [(side, centre) for _, side, centre, _ in exits])
    place_heaps(p, spec["theme"], rng, keep_clear)
    p.boxes += keep_clear
    world.FIELD_COVER = round(30 * area)
    world.place_cover(p, th, spec["theme"], rng)
    zrng = random.Random(spec["seed"] * 7 + 3)
    centres = place_zombies(p, zrng, arrivals + [spec["start"]], max(3, round(4 * area)))
    # The scenery keeps the zombie groups' ground clear as the wave maps keep their spawners'.
    world.SPAWNERS = {th["name"]: [(round(x), round(y)) for x, y in centres]}
    base_trees, base_props = dict(world.TREES), {k: dict(v) for k, v in world.PROPS.items()}
    world.TREES = {th["name"]: round(base_trees[th["name"]] * area)}
    world.PROPS = {th["name"]: {k: max(1, round(v * area)) for k, v in base_props[th["name"]].items()}}
    world.place_scenery(p, th, random.Random(spec["seed"] * 7 + 1))
    world.TREES, world.PROPS = base_trees, base_props

    for type_, side, centre, _ in exits:
        x, y = {"top": (centre, 0), "bottom": (centre, H), "left": (0, centre), "right": (W, centre)}[side]
        props = [("image_angle", "float", ANGLE[side])] if ANGLE[side] else []
        p.objects.append((type_, x, y, props))
    p.objects.append(("objingamemlhaspawn", FOG_SPAWNER_X, 0, []))
    p.objects.append(("objeffecter", 0, 0, []))
    p.objects.append(("objcasovac", 0, 0, []))  # the play clock: every play room places its own
    sx, sy = spec["start"]
    p.objects.append(("objplayer", sx, sy, []))
    p.objects.append(("objGUIdraw", sx, sy, []))
    write_map("wildroom%d" % n, th, tiles_of(th), ground, detail, p.objects, (sx, sy))


def write_map(name, th, tiles, ground, detail, placed, start):
    objects = []
    for k, (type_, x, y, props) in enumerate(placed, start=1):
        o = {"id": k, "name": "", "type": type_, "point": True, "x": x, "y": y, "width": 0, "height": 0,
             "rotation": 0, "visible": True}
        if props:
            o["properties"] = [{"name": a, "type": t, "value": v} for a, t, v in props]
        objects.append(o)
    W, H = world.ROOM_W, world.ROOM_H
    vx = min(max(start[0] - 640, 0), W - 1280)
    vy = min(max(start[1] - 360, 0), H - 720)
    props = [("view0_visible", "bool", True), ("view0_follow", "string", "objplayer"), ("view0_x", "int", vx),
             ("view0_y", "int", vy), ("view0_hborder", "int", 640), ("view0_vborder", "int", 360),
             ("view1_visible", "bool", False), ("view1_x", "int", vx), ("view1_y", "int", vy),
             ("view1_follow", "string", "objviewmouse"), ("view1_hborder", "int", 640), ("view1_vborder", "int", 360)]
    tileset = {"firstgid": 1, "name": "ground_%s" % th["name"], "image": "../sprites/world/tiles_%s.svg" % th["name"],
               "imagewidth": tiles["width"], "imageheight": tiles["height"], "tilewidth": TILE, "tileheight": TILE,
               "columns": world.COLUMNS, "tilecount": tiles["count"], "margin": 0, "spacing": 0}
    mw, mh = world.MAP_W, world.MAP_H

    def tile_layer(k, layer):
        return {"id": k, "name": layer, "type": "tilelayer", "width": mw, "height": mh, "x": 0, "y": 0,
                "opacity": 1, "visible": True, "data": "@%s@" % layer}
    room = {
        "type": "map", "version": "1.10", "tiledversion": "1.10.2", "orientation": "orthogonal",
        "renderorder": "right-down", "width": mw, "height": mh, "tilewidth": TILE, "tileheight": TILE,
        "infinite": False, "backgroundcolor": th["a"], "nextlayerid": 4, "nextobjectid": len(objects) + 1,
        "properties": [{"name": a, "type": t, "value": v} for a, t, v in props],
        "tilesets": [tileset],
        "layers": [tile_layer(1, "ground"), tile_layer(2, "detail"),
                   {"id": 3, "name": "instances", "type": "objectgroup", "draworder": "index", "opacity": 1,
                    "visible": True, "x": 0, "y": 0, "objects": objects}],
    }
    text = json.dumps(room, indent=1)
    for layer, rows in (("ground", ground), ("detail", detail)):
        lines = ",\n".join("    " + ",".join(str(v) for v in rows[r * mw:(r + 1) * mw]) for r in range(mh))
        text = text.replace('"@%s@"' % layer, "[\n" + lines + "\n   ]", 1)
    with open(os.path.join(ROOMS, name + ".tmj"), "w") as out:
        out.write(text + "\n")


def main():
    write_exit_sprite()
    made = {}

    def tiles_of(th):
        if th["name"] not in made:
            made[th["name"]] = world.build_tileset(th)
        return made[th["name"]]
    for n in sorted(WILD):
        build_room(n, tiles_of)


if __name__ == "__main__":
    main()
