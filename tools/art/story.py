#!/usr/bin/env python3
"""Draws the tutorial: the guide Thorin's eight strips and the two survivors (the player's figure in their own
clothes), the three speaking faces and their frame, the dialogue box, the quest badge's mark, the button glow,
the progress bar's frame, the banner strip, the two targets, the explosive barrel, the range fence, the tent,
the barrel arrow and the invisible zone; and the room storyroom1 with the tutorial path laid out.

Run from anywhere: python3 tools/art/story.py
Writes assets/sprites/story/*.svg, assets/sprites/story.json and assets/rooms/storyroom1.tmj. Fixed seeds
reproduce the committed files exactly.
"""
import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import player  # noqa: E402
import wildrooms  # noqa: E402
import world  # noqa: E402

SPRITES, ROOMS = world.SPRITES, world.ROOMS
OUT = os.path.join(SPRITES, "story")
OUTLINE = world.OUTLINE
manifest = {}


def put(name, w, h, body, frames=1, origin=None, shape=None):
    with open(os.path.join(OUT, name + ".svg"), "w") as fh:
        fh.write(world.svg(w * frames, h, [body]))
    e = {"file": "story/%s.svg" % name, "frames": frames, "width": w, "height": h}
    if origin:
        e["origin"] = list(origin)
    if shape is not None:
        e["shape"] = shape
    manifest[name] = e


# ---- The people: the player's figure in other clothes ------------------------------------------------------
LOOKS = {
    # Thorin: a grey-green field coat, an iron-grey beard and a dark hat with a green band.
    "thorin": dict(COAT="#56604a", COAT_DARK="#414a38", COAT_LIGHT="#717c60", BEARD="#8e8a82", HAT="#2f2b26",
                   HAT_TOP="#3d3832", BAND="#3f6b3a", SCARF="#8a7a5a", SCARF_DARK="#6d5f45"),
    # Ulfar: a red-brown jerkin and a pale scarf.
    "jack": dict(COAT="#7a3f2c", COAT_DARK="#5b2e20", COAT_LIGHT="#98573f", BEARD="#b0782f", HAT="#4a3a2a",
                 HAT_TOP="#5c4936", BAND="#c9b98a", SCARF="#c9b98a", SCARF_DARK="#a39468"),
    # Aldin: a blue coat and a black beard.
    "aldin": dict(COAT="#3c4f6b", COAT_DARK="#2c3b52", COAT_LIGHT="#52688a", BEARD="#2a221c", HAT="#3b3430",
                  HAT_TOP="#4b423c", BAND="#8b6a1e", SCARF="#6b3a3a", SCARF_DARK="#532c2c"),
}
BASE_LOOK = {k: getattr(player, k) for k in LOOKS["thorin"]}


def figure_strip(look, facing, mode, frames):
    for k, v in BASE_LOOK.items():
        setattr(player, k, LOOKS[look].get(k, v))
    text = player.strip(facing, mode, frames)
    for k, v in BASE_LOOK.items():
        setattr(player, k, v)
    return text


def put_figure(name, look, facing, mode, frames):
    with open(os.path.join(OUT, name + ".svg"), "w") as fh:
        fh.write(figure_strip(look, facing, mode, frames))
    manifest[name] = {"file": "story/%s.svg" % name, "frames": frames, "width": player.FRAME_W,
                      "height": player.FRAME_H, "origin": list(player.ORIGIN), "shape": player.SHAPE}


def people():
    put_figure("thorinwalk0", "thorin", 0, "run", player.RUN_FRAMES)
    put_figure("thorinwalk90", "thorin", 90, "run", player.RUN_FRAMES)
    put_figure("thorinwalk180", "thorin", 180, "run", player.RUN_FRAMES)
    for facing in (0, 90, 180, 270):
        put_figure("thorinstand%d" % facing, "thorin", facing, "stand", player.STAND_FRAMES)
    # Eight frames at 0.6 a step: a shot every 14 steps.
    put_figure("thorinattack90", "thorin", 90, "attack", player.ATTACK_FRAMES)
    put_figure("sprjack", "jack", 270, "stand", player.STAND_FRAMES)
    put_figure("spraldin", "aldin", 270, "stand", player.STAND_FRAMES)


# ---- Faces ---------------------------------------------------------------------------------------------------
FACE = 96
FACE_FRAMES = 16
FACES = {
    "sprplayerface": dict(skin="#c8a27a", hair="#6b4a2e", hat="#5a4632", band="#8b1e1e", coat="#7a5c3c",
                          scarf="#5b6b7a", beard=False, bg="#2a3036"),
    "sprthorinface": dict(skin="#b8906c", hair="#8e8a82", hat="#2f2b26", band="#3f6b3a", coat="#56604a",
                          scarf="#8a7a5a", beard=True, bg="#2b3128"),
    "sprmenuface": dict(skin="#c8a27a", hair="#6b4a2e", hat="#5a4632", band="#8b1e1e", coat="#7a5c3c",
                        scarf="#5b6b7a", beard=False, bg="#30282a"),
}


def face_frame(c, f):
    """A head and shoulders: breathing, and the eyes shut on two frames of the sixteen."""
    ph = 2 * math.pi * f / FACE_FRAMES
    b = math.sin(ph) * 1.5
    blink = f in (6, 7)
    s = [world.rect(0, 0, FACE, FACE, c["bg"])]
    s.append(world.ellipse(48, 60, 44, 40, "#000000", opacity=0.18))
    # shoulders and scarf
    s.append(world.path("M6 96 Q10 %.1f 30 %.1f L66 %.1f Q86 %.1f 90 96 Z" % (70 + b, 66 + b, 66 + b, 70 + b),
                        c["coat"], **world.outlined(2)))
    s.append(world.path("M30 %.1f Q48 %.1f 66 %.1f L62 %.1f Q48 %.1f 34 %.1f Z" %
                        (66 + b, 76 + b, 66 + b, 74 + b, 84 + b, 74 + b), c["scarf"], **world.outlined(1.6)))
    hb = b * 0.6
    # head
    s.append(world.ellipse(48, 44 + hb, 17, 20, c["skin"], **world.outlined(2)))
    if c["beard"]:
        s.append(world.path("M32 %.1f Q34 %.1f 48 %.1f Q62 %.1f 64 %.1f Q58 %.1f 48 %.1f Q38 %.1f 32 %.1f Z" %
                            (46 + hb, 66 + hb, 70 + hb, 66 + hb, 46 + hb, 54 + hb, 56 + hb, 54 + hb, 46 + hb),
                            c["hair"], **world.outlined(1.6)))
    # eyes
    for ex in (41, 55):
        if blink:
            s.append(world.line(ex - 3, 42 + hb, ex + 3, 42 + hb, OUTLINE, 1.6))
        else:
            s.append(world.ellipse(ex, 42 + hb, 2.2, 2.6, "#1b1b1b"))
    s.append(world.line(44, 56 + hb, 52, 56 + hb, "#6e4a36", 1.6))
    # hat: a wide brim and a crown
    s.append(world.ellipse(48, 28 + hb, 32, 8, c["hat"], **world.outlined(2)))
    s.append(world.path("M34 %.1f Q34 %.1f 48 %.1f Q62 %.1f 62 %.1f Z" % (28 + hb, 10 + hb, 9 + hb, 10 + hb, 28 + hb),
                        c["hat"], **world.outlined(2)))
    s.append(world.line(34.5, 25 + hb, 61.5, 25 + hb, c["band"], 3))
    return "".join(s)


def faces():
    for name, c in FACES.items():
        body = "".join('<g transform="translate(%d,0)">%s</g>' % (k * FACE, face_frame(c, k))
                       for k in range(FACE_FRAMES))
        put(name, FACE, FACE, body, frames=FACE_FRAMES, origin=(48, 48), shape="none")
    put("ramec", FACE, FACE,
        world.rect(2, 2, FACE - 4, FACE - 4, "none", stroke=OUTLINE, **{"stroke-width": 4}) +
        world.rect(5, 5, FACE - 10, FACE - 10, "none", stroke="#b39b62", **{"stroke-width": 3}) +
        "".join(world.circle(x, y, 3, "#d4b625", **world.outlined(1)) for x in (6, 90) for y in (6, 90)),
        origin=(48, 48), shape="none")


# ---- The dialogue box and the quest panel's parts -------------------------------------------------------------
BOX_W, BOX_H = 440, 130


def panels():
    put("sprdialoguebg", BOX_W, BOX_H,
        world.rect(1, 1, BOX_W - 2, BOX_H - 2, "#15191c", rx=6) +
        world.rect(3, 3, BOX_W - 6, BOX_H - 6, "none", stroke="#8a7a5a", **{"stroke-width": 2}, rx=5) +
        world.rect(4, 40, BOX_W - 8, 1.2, "#8a7a5a", opacity=0.6),
        origin=(BOX_W // 2, BOX_H), shape="none")
    put("sprquestvykricnik", 22, 42,
        world.path("M6 3 L16 3 L14 28 L8 28 Z", "#f2d24b", **world.outlined(2)) +
        world.circle(11, 35, 4, "#f2d24b", **world.outlined(2)), origin=(11, 21), shape="none")
    glow = ('<defs><radialGradient id="g" cx="50%" cy="50%" r="50%">'
            '<stop offset="55%" stop-color="#ffe27a" stop-opacity="0"/>'
            '<stop offset="80%" stop-color="#ffd23f" stop-opacity="0.75"/>'
            '<stop offset="100%" stop-color="#ffd23f" stop-opacity="0"/></radialGradient></defs>')
    put("Glowbutton", 120, 120, glow + world.rect(0, 0, 120, 120, "url(#g)") +
        world.circle(60, 60, 54, "none", stroke="#fff1c4", **{"stroke-width": 3, "stroke-opacity": 0.8}),
        shape="none")
    put("barload", 230, 14, world.rect(1, 1, 228, 12, "none", stroke="#b39b62", **{"stroke-width": 2}, rx=3),
        shape="none")
    put("newlevelbg", 256, 32,
        '<defs><linearGradient id="b" x1="0%" y1="0%" x2="100%" y2="0%">'
        '<stop offset="0%" stop-color="#ffffff" stop-opacity="0"/>'
        '<stop offset="20%" stop-color="#ffffff" stop-opacity="1"/>'
        '<stop offset="80%" stop-color="#ffffff" stop-opacity="1"/>'
        '<stop offset="100%" stop-color="#ffffff" stop-opacity="0"/></linearGradient></defs>' +
        world.rect(0, 0, 256, 32, "url(#b)"), shape="none")


# ---- The range, the barrel, the fence, the tent, the arrow --------------------------------------------------
def target(turn):
    s = [world.ellipse(32, 90, 18, 5, "#000000", opacity=0.3)]
    s.append(world.rect(29, 44, 6, 46, "#6b5940", **world.outlined(1.6)))
    s.append(world.line(16, 88, 32, 60, "#5a4632", 4))
    s.append(world.line(48, 88, 32, 60, "#5a4632", 4))
    rx = 24 * (0.55 if turn else 1)
    for r, col in ((1, "#e9e1c8"), (0.75, "#8b1e1e"), (0.5, "#e9e1c8"), (0.25, "#8b1e1e")):
        s.append(world.ellipse(32, 30, rx * r, 24 * r, col, **world.outlined(1.6 if r == 1 else 0.8)))
    return "".join(s)


def props():
    put("sprterc270", 64, 96, target(False), origin=(32, 90), shape={"box": [10, 6, 54, 92]})
    put("sprterc315", 64, 96, target(True), origin=(32, 90), shape={"box": [16, 6, 48, 92]})
    barrel = [world.ellipse(28, 66, 22, 6, "#000000", opacity=0.3),
              world.rect(8, 14, 40, 52, "#9a2a1e", **world.outlined(2.2), rx=6),
              world.rect(8, 24, 40, 4, "#5a1a12"), world.rect(8, 52, 40, 4, "#5a1a12"),
              world.ellipse(28, 14, 20, 6, "#b5382a", **world.outlined(2)),
              world.poly([(28, 31), (38, 47), (18, 47)], "#f2d24b", **world.outlined(1.4)),
              world.rect(27, 35, 2, 7, OUTLINE), world.circle(28, 44, 1.2, OUTLINE)]
    put("sprbombbarrel", 56, 72, "".join(barrel), origin=(28, 64), shape={"box": [8, 8, 48, 68]})
    fence = [world.ellipse(64, 58, 62, 5, "#000000", opacity=0.25)]
    for x in (6, 64, 122):
        fence.append(world.rect(x - 5, 10, 10, 48, "#5a4632", **world.outlined(1.8)))
    for y in (20, 38):
        fence.append(world.rect(0, y, 128, 8, "#7a5c3c", **world.outlined(1.6)))
    fence.append(world.line(0, 30, 128, 30, "#9c7a4e", 1))
    put("sprdodvacettri", 128, 64, "".join(fence), origin=(64, 56), shape={"box": [0, 10, 128, 60]})
    tent = [world.ellipse(80, 118, 74, 10, "#000000", opacity=0.3),
            world.poly([(10, 116), (80, 14), (150, 116)], "#8a7555", **world.outlined(2.4)),
            world.poly([(80, 14), (60, 116), (100, 116)], "#2b2218", **world.outlined(1.8)),
            world.poly([(80, 30), (68, 116), (80, 116)], "#6b5940"),
            world.line(80, 4, 80, 18, "#3a2c1f", 3), world.line(30, 88, 130, 88, "#6b5940", 1.4)]
    put("sprgomenubox", 160, 128, "".join(tent), origin=(80, 116), shape={"box": [20, 60, 140, 120]})
    put("sprsipkanavodgo", 160, 40,
        world.poly([(96, 8), (150, 20), (96, 32), (104, 20)], "#f2d24b", **world.outlined(2.2)),
        origin=(20, 20), shape="none")
    put("sprtutorialzone", 64, 64, world.rect(0, 0, 64, 64, "#ff00ff", opacity=0.3), shape={"box": [0, 0, 64, 64]})


# ---- The room --------------------------------------------------------------------------------------------------
THEME = 1  # the camp's own map
TILES = (38, 28)
START = (400, 1205)  # clear of the first quest panel at the view's left
GUIDE_START = (1000, 1205)
PATH = [(1000, 1205), (650, 1205), (1390, 1500), (1500, 1560), (2050, 1600), (2200, 1250)]
PEN = (1040, 1760, 900)  # the barrel's pen: its west and east walls and the fence line across its mouth
TENT = (1900, 1180)  # in sight of the guide's last stand, where the story leaves the player
CAMP = (900, 960)


def box_round(x, y, r):
    return (x - r, y - r, x + r, y + r)


def build_room():
    th = world.THEMES[THEME]
    world.MAP_W, world.MAP_H = TILES
    world.ROOM_W, world.ROOM_H = TILES[0] * world.TILE, TILES[1] * world.TILE
    W, H = world.ROOM_W, world.ROOM_H
    world.PLAYER_START = START
    rng = random.Random(1907)
    tiles = world.build_tileset(th)
    ground, detail = world.ground_layers(th, tiles, rng)
    p = world.Placer()
    wildrooms.place_walls(p, THEME, rng, [])

    placed = []  # in creation order: the controller and the tutorial's own things first
    placed.append(("objdialogplayer", 0, 0, []))
    # The barrel's pen: walls up its sides, a fence across its mouth while the range is in use, and behind the
    # fence the two blockers that hold the player back once it comes down.
    left, right, fence_y = PEN
    y = 96 + 128
    while y <= fence_y:
        for x in (left, right):
            p.add("objbarrier", "sprbarrierv", x, y, [("sprite_index", "string", "sprbarrierv"),
                                                       ("image_index", "int", THEME)])
        y += 128
    for x in range(left + 64, right, 128):
        placed.append(("objdodvacettri", x, fence_y, []))
    half = (right - left) / 2
    for k in range(2):
        x0 = left + k * half
        placed.append(("objdiablocker", round(x0), fence_y - 50,
                       [("image_xscale", "float", half / 64), ("image_yscale", "float", 60 / 64),
                        ("dia", "int", 38)]))
    placed.append(("objbombbarrel", 1400, 830, []))  # in the middle of the view from the pen's mouth
    for x, y in ((1230, 560), (1320, 720), (1500, 700), (1590, 560), (1300, 420), (1520, 430)):
        placed.append(("objtrainzombie", x, y, []))
    # The range: counting targets well north of the stand, the leaning ones as scenery among them.
    for x, y in ((1260, 1130), (1400, 1110), (1540, 1130)):
        placed.append(("objterc270", x, y, []))
    for x, y in ((1180, 1060), (1620, 1060)):
        placed.append(("objterc315", x, y, []))
    # The shooting task keeps the player back behind a line across the range.
    placed.append(("objblocker21", 1080, 1290, [("image_xscale", "float", 640 / 64),
                                                  ("image_yscale", "float", 40 / 64)]))
    # The first task ends where the path meets the guide's camp.
    placed.append(("objquesttrigger", 470, 1040, [("image_xscale", "float", 1), ("image_yscale", "float", 5)]))
    # The camp: the two survivors by the fire, the tent, and no building on the camp's ground.
    placed.append(("objnobuildzone", CAMP[0] - 180, CAMP[1] - 150, [("image_xscale", "float", 5.6),
                                                                    ("image_yscale", "float", 4)]))
    placed.append(("objjack", CAMP[0] - 80, CAMP[1], []))
    placed.append(("objaldin", CAMP[0] + 90, CAMP[1] + 20, []))
    placed.append(("objtorch", CAMP[0], CAMP[1] + 40, []))
    placed.append(("objgomenubox", TENT[0], TENT[1], []))
    placed.append(("objstewart", GUIDE_START[0], GUIDE_START[1], [("sprite_index", "string", "thorinwalk180")]))

    # Keep clear of scenery: the guide's walk, the player's start, the camp, the range, the pen, the building
    # ground and the tent.
    keep = [box_round(START[0], START[1], 200), box_round(CAMP[0], CAMP[1], 220), box_round(TENT[0], TENT[1], 160),
            (left - 60, 0, right + 60, 1660), box_round(2200, 1250, 240), (400, 1000, 560, 1450)]
    for (ax, ay), (bx, by) in zip(PATH, PATH[1:]):
        n = max(1, int(math.hypot(bx - ax, by - ay) // 40))
        for k in range(n + 1):
            keep.append(box_round(ax + (bx - ax) * k / n, ay + (by - ay) * k / n, 140))
    p.boxes += keep
    world.SPAWNERS = {th["name"]: []}
    base_trees, base_props = dict(world.TREES), {k: dict(v) for k, v in world.PROPS.items()}
    world.TREES = {th["name"]: 22}
    world.PROPS = {th["name"]: {"objhrob": 4, "objhrobkriz": 4, "objprop2": 3, "objtorch": 4, "objrozbityvuz": 1}}
    world.place_scenery(p, th, random.Random(1913))
    world.TREES, world.PROPS = base_trees, base_props

    objects = placed + p.objects
    objects.append(("objeffecter", 0, 0, []))
    objects.append(("objcasovac", 0, 0, []))  # the play clock: every play room places its own
    objects.append(("objplayer", START[0], START[1], []))
    objects.append(("objGUIdraw", START[0], START[1], []))
    wildrooms.write_map("storyroom1", th, tiles, ground, detail, objects, START)


def main():
    os.makedirs(OUT, exist_ok=True)
    people()
    faces()
    panels()
    props()
    with open(os.path.join(SPRITES, "story.json"), "w") as fh:
        json.dump({"sprites": manifest}, fh, indent=1)
        fh.write("\n")
    build_room()


if __name__ == "__main__":
    main()
