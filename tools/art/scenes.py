#!/usr/bin/env python3
"""Draws the intro's cut-scene art and writes its rooms: Bardin (the hero's brother, the player's figure in his
own colours) shooting north, between shots and falling dead; the shot ghoul falling; the waypoints' mark; and
the rooms of the intro chain with their captions, actors, waypoints and scenery.

Run from anywhere: python3 tools/art/scenes.py
Writes assets/sprites/scenes/*.svg, assets/sprites/scenes.json, and assets/rooms/introscene1.tmj,
introscene2.tmj, scene4.tmj, scene1.tmj, scene2.tmj, scene3.tmj and introscene3.tmj. Fixed seeds reproduce
the committed files exactly.
"""
import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import enemies  # noqa: E402
import player  # noqa: E402
import world  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SPRITES = os.path.join(ROOT, "assets", "sprites")
ART = os.path.join(SPRITES, "scenes")
ROOMS = os.path.join(ROOT, "assets", "rooms")

BARDIN_ATTACK_FRAMES, BARDIN_RUN_FRAMES = 8, 8
BARDIN_DEATH_FRAMES = 32    # he rests on frame 30
DYING_GHOUL_FRAMES = 24     # the dying ghoul replays frames 19 on; the dead ghoul lies on frame 19
VIEW_W, VIEW_H = 1280, 720
BLOOD, BLOOD_DARK = "#7a1414", "#4e0c0c"

# Bardin wears a blue-grey coat, a dark hat with a green band and a rust scarf: the hero's build, his own colours.
BARDIN_COLOURS = dict(COAT="#4d5a66", COAT_DARK="#38434d", COAT_LIGHT="#66747f", HAT="#2f2a26", HAT_TOP="#403933",
                      BAND="#3f6b3a", SCARF="#8a4b2a", SCARF_DARK="#6b3920", BEARD="#3a2a1e")


def in_bardins_colours(draw):
    saved = {k: getattr(player, k) for k in BARDIN_COLOURS}
    for k, v in BARDIN_COLOURS.items():
        setattr(player, k, v)
    try:
        return draw()
    finally:
        for k, v in saved.items():
            setattr(player, k, v)


def svg_strip(cells, w, h):
    total = len(cells) * w
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            % (total, h, total, h) + "\n".join(cells) + "\n</svg>\n")


def bardin_death_strip():
    """He drops to his knees and topples onto his side; the blood spreads under him and then lies still."""
    fall_end = 14
    cells = []
    for k in range(BARDIN_DEATH_FRAMES):
        t = min(1.0, k / fall_end)
        ease = t * t
        ang = -84 * ease
        sink = 1 - 0.3 * ease
        pool = max(0.0, min(1.0, (k - fall_end * 0.7) / (BARDIN_DEATH_FRAMES - 6 - fall_end * 0.7)))
        ox = k * player.FRAME_W + player.ORIGIN[0]
        body = []
        if pool > 0:
            r = 8 + 22 * math.sqrt(pool)
            body.append('<ellipse cx="-30" cy="-4" rx="%.2f" ry="%.2f" fill="%s" fill-opacity="0.85"/>'
                        % (r * 1.4, r * 0.5, BLOOD_DARK))
            body.append('<ellipse cx="-28" cy="-5" rx="%.2f" ry="%.2f" fill="%s" fill-opacity="0.8"/>'
                        % (r * 0.9, r * 0.32, BLOOD))
        pose = player.figure(270, "stand", 0.0, 0)
        body.append('<g transform="rotate(%.2f) scale(1,%.3f)">%s</g>' % (ang, sink, pose))
        cells.append('<g transform="translate(%d,%d)">%s</g>' % (ox, player.ORIGIN[1], "".join(body)))
    return svg_strip(cells, player.FRAME_W, player.FRAME_H)


def point_svg():
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">'
            '<circle cx="16" cy="16" r="12" fill="#f2a541" fill-opacity="0.5"/></svg>\n')


def write_sprites():
    os.makedirs(ART, exist_ok=True)
    manifest = {}

    def write(name, text, frames, w, h, origin, shape):
        with open(os.path.join(ART, name + ".svg"), "w") as fh:
            fh.write(text)
        manifest[name] = {"file": "scenes/%s.svg" % name, "frames": frames, "width": w, "height": h,
                          "origin": list(origin), "shape": shape}
    fw, fh_, origin, shape = player.FRAME_W, player.FRAME_H, player.ORIGIN, player.SHAPE
    write("bardinattack90", in_bardins_colours(lambda: player.strip(90, "attack", BARDIN_ATTACK_FRAMES)),
          BARDIN_ATTACK_FRAMES, fw, fh_, origin, shape)
    write("Bardinrun270", in_bardins_colours(lambda: player.strip(270, "run", BARDIN_RUN_FRAMES)),
          BARDIN_RUN_FRAMES, fw, fh_, origin, shape)
    write("bardindeath", in_bardins_colours(bardin_death_strip), BARDIN_DEATH_FRAMES, fw, fh_, origin, "none")
    co = enemies.CORPSE_ORIGIN
    write("sprscenedieghoul", enemies.corpse_strip(enemies.GHOUL, DYING_GHOUL_FRAMES), DYING_GHOUL_FRAMES,
          enemies.CORPSE_W, enemies.CORPSE_H, co, "none")
    write("sprscenepoint", point_svg(), 1, 32, 32, (16, 16), {"box": [4, 4, 28, 28]})
    with open(os.path.join(SPRITES, "scenes.json"), "w") as fh:
        json.dump({"sprites": manifest}, fh, indent=1)
        fh.write("\n")


# ---- Rooms ------------------------------------------------------------------------------------------------
class Placed:
    def __init__(self):
        self.objects = []

    def add(self, type_, x, y, **props):
        self.objects.append((type_, round(x), round(y), sorted(props.items())))


def prop_type(v):
    return "float" if isinstance(v, float) else "int"


def write_room(name, placed, w, h, background, ground=None):
    objects = []
    for k, (type_, x, y, props) in enumerate(placed.objects, start=1):
        o = {"id": k, "name": "", "type": type_, "point": True, "x": x, "y": y, "width": 0, "height": 0,
             "rotation": 0, "visible": True}
        if props:
            o["properties"] = [{"name": a, "type": prop_type(v), "value": v} for a, v in props]
        objects.append(o)
    T = world.TILE
    layers = []
    tilesets = []
    if ground:
        th, tiles, ground_ids, detail_ids = ground
        tilesets.append({"firstgid": 1, "name": "ground_%s" % th["name"],
                         "image": "../sprites/world/tiles_%s.svg" % th["name"], "imagewidth": tiles["width"],
                         "imageheight": tiles["height"], "tilewidth": T, "tileheight": T,
                         "columns": world.COLUMNS, "tilecount": tiles["count"], "margin": 0, "spacing": 0})
        for k, (layer, data) in enumerate((("ground", ground_ids), ("detail", detail_ids)), start=1):
            layers.append({"id": k, "name": layer, "type": "tilelayer", "width": w // T, "height": h // T,
                           "x": 0, "y": 0, "opacity": 1, "visible": True, "data": data})
    layers.append({"id": len(layers) + 1, "name": "instances", "type": "objectgroup", "draworder": "index",
                   "opacity": 1, "visible": True, "x": 0, "y": 0, "objects": objects})
    room = {"type": "map", "version": "1.10", "tiledversion": "1.10.2", "orientation": "orthogonal",
            "renderorder": "right-down", "width": w // T, "height": h // T, "tilewidth": T, "tileheight": T,
            "infinite": False, "backgroundcolor": background, "nextlayerid": len(layers) + 1,
            "nextobjectid": len(objects) + 1, "tilesets": tilesets, "layers": layers}
    with open(os.path.join(ROOMS, name + ".tmj"), "w") as out:
        out.write(json.dumps(room, indent=1) + "\n")


def caption_room(name, caption):
    p = Placed()
    p.add(caption, 0, 0)
    p.add("objskipbutton", 0, 0)
    write_room(name, p, VIEW_W, VIEW_H, "#0b0c0e")


def field_ground(th, tiles, w, h, seed):
    world.MAP_W, world.MAP_H = w // world.TILE, h // world.TILE
    return (th, tiles) + tuple(world.ground_layers(th, tiles, random.Random(seed)))


def scenery(p, rng, count, keep_clear, w, h):
    """Trees and dead ghouls off the actors' ways and lines of fire."""
    placed = 0
    while placed < count:
        x, y = rng.uniform(40, w - 40), rng.uniform(120, h - 40)
        if any(x0 <= x <= x1 and y0 <= y <= y1 for x0, y0, x1, y1 in keep_clear):
            continue
        if rng.random() < 0.6:
            p.add("objstrom", x, y)
        else:
            p.add("objscenedeadghoul", x, y)
        placed += 1


# The first cut-scene: the hero walks down past his brother, who holds the line against the ghouls that follow.
SCENE1_W, SCENE1_H = 1280, 2048
HERO_START, HERO_TURN, HERO_GOAL = (520, 40), (520, 380), (380, 1900)
BARDIN_START, BARDIN_POST = (580, 260), (530, 640)
FOLLOWERS = [(560, -260), (600, -330), (520, -420), (590, -520), (640, -610), (575, -700), (540, -820),
             (585, -900)]
# The second: the hero holds his ground on the right and shoots west into the ghouls that walk at him.
HERO2 = (1120, 400)
# Three packs, one behind the other; the scene ends once all but four have fallen.
SCENE2_GHOULS = [(start - 45 * k, 388 + (k % 3 - 1) * 8) for start, n in ((-60, 4), (-700, 5), (-1400, 5))
                 for k in range(n)]


def scene1(th, tiles):
    p = Placed()
    p.add("objpointscene1", *HERO_TURN)
    p.add("objpointscene2", *HERO_GOAL)
    p.add("objbardinpointscene1", *BARDIN_POST)
    p.add("objplayerscene1", *HERO_START)
    p.add("objbardinscene1", *BARDIN_START)
    for x, y in FOLLOWERS:
        p.add("objfollowinghoul", x, y)
    p.add("objtext1", 0, 0)
    # The hero's way down, Bardin's column of fire and the caption stay clear.
    keep = [(330, 0, 760, SCENE1_H), (800, 0, 1280, 720), (200, 1300, 620, SCENE1_H)]
    scenery(p, random.Random(51), 14, keep, SCENE1_W, SCENE1_H)
    p.add("objskipbutton", 0, 0)
    write_room("scene1", p, SCENE1_W, SCENE1_H, th["a"], field_ground(th, tiles, SCENE1_W, SCENE1_H, 5101))


def scene2(th, tiles):
    p = Placed()
    p.add("objbardinpointscene1", 60, 388)
    p.add("objpointscene1", HERO2[0] - 40, 388)
    p.add("objpointscene2", 1180, 120)
    for x, y in SCENE2_GHOULS:
        p.add("objghoulscene2", x, y)
    p.add("objplayerscene2", *HERO2)
    p.add("objtext2", 0, 0)
    keep = [(0, 250, 1280, 520), (700, 0, 1280, 470), (0, 600, 300, 720)]
    scenery(p, random.Random(52), 7, keep, VIEW_W, VIEW_H)
    p.add("objskipbutton", 0, 0)
    write_room("scene2", p, VIEW_W, VIEW_H, th["a"], field_ground(th, tiles, VIEW_W, VIEW_H, 5102))


def scene3(th, tiles):
    # Only a hero walking without Bardin ends here: Bardin's second build stands guard among the fallen.
    p = Placed()
    p.add("objbardinscene2", 640, 470)
    keep = [(500, 0, 780, 720), (0, 600, 300, 720)]
    scenery(p, random.Random(53), 9, keep, VIEW_W, VIEW_H)
    p.add("objskipbutton", 0, 0)
    write_room("scene3", p, VIEW_W, VIEW_H, th["a"], field_ground(th, tiles, VIEW_W, VIEW_H, 5103))


def main():
    write_sprites()
    th = next(t for t in world.THEMES if t["name"] == "greyhollow")
    tiles = world.build_tileset(th)
    caption_room("introscene1", "objtext4")
    caption_room("introscene2", "objtext5")
    caption_room("scene4", "objtext6")
    caption_room("introscene3", "objtext3")
    scene1(th, tiles)
    scene2(th, tiles)
    scene3(th, tiles)


if __name__ == "__main__":
    main()
