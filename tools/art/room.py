# Writes assets/rooms/gamemenu.tmj: the camp ground as one picture cut into 80 px tiles, and the instances.
import json, os
COLS, ROWS, T = 16, 9, 80
objs = []
def obj(t, x, y, props=None):
    o = {"id": len(objs) + 1, "name": "", "type": t, "x": x, "y": y, "point": True,
         "width": 0, "height": 0, "rotation": 0, "visible": True}
    if props: o["properties"] = [{"name": k, "type": "int", "value": v} for k, v in props.items()]
    objs.append(o)
# the name bar first: the avatar's creation tests for it
obj("objmenunamebar", 624, 700)
obj("objinmenuplayer", 600, 440)
obj("objinmenutower", 700, 450)
# the screen saves on its creation, after the avatar's unlocks
obj("objdrawmenu", 0, 0)
rows = {4: 244, 0: 294, 1: 344, 2: 394, 3: 444}
for m in (0, 3, 2, 1, 4):
    obj("objmaptlacitko", 975, rows[m], {"mujindex": m})
obj("objinvisgunsmithbutton", 17, 96)
obj("objinvisarmorbutton", 17, 188)
# "fight!" stands beside the map list, as tall as the rows, so a way from any row to it crosses no other row
obj("objgogamebutton", 901, 369)
for t in ("objgoscenariobutton", "objcapebutton", "objgopetbutton", "objarmorybutton", "objgunsmithbutton",
          "objoptionsbutton", "objstatsbutton", "objleaderboardsbutton", "objexitbutton"):
    pos = {"objgoscenariobutton": (780, 50), "objcapebutton": (149, 315), "objgopetbutton": (149, 362),
           "objarmorybutton": (149, 409), "objgunsmithbutton": (149, 456), "objoptionsbutton": (149, 503),
           "objstatsbutton": (149, 550), "objleaderboardsbutton": (149, 597), "objexitbutton": (149, 644)}[t]
    obj(t, *pos)
# the atmosphere: fog drifting in over the band one view high, and the motes round the view
obj("objmlhovac", 0, 0)
obj("objeffecter", 0, 0)
room = {
    "type": "map", "version": "1.10", "tiledversion": "1.10.2", "orientation": "orthogonal",
    "renderorder": "right-down", "width": COLS, "height": ROWS, "tilewidth": T, "tileheight": T,
    "infinite": False, "backgroundcolor": "#1d2124", "nextlayerid": 3, "nextobjectid": len(objs) + 1,
    "tilesets": [{"firstgid": 1, "name": "campground", "image": "../sprites/camp/campground.svg",
                  "imagewidth": COLS * T, "imageheight": ROWS * T, "tilewidth": T, "tileheight": T,
                  "columns": COLS, "tilecount": COLS * ROWS, "margin": 0, "spacing": 0}],
    "layers": [
        {"id": 1, "name": "ground", "type": "tilelayer", "width": COLS, "height": ROWS, "x": 0, "y": 0,
         "opacity": 1, "visible": True, "data": list(range(1, COLS * ROWS + 1))},
        {"id": 2, "name": "instances", "type": "objectgroup", "draworder": "index", "opacity": 1,
         "visible": True, "x": 0, "y": 0, "objects": objs},
    ],
}
open(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets', 'rooms', 'gamemenu.tmj'), 'w').write(json.dumps(room, indent=1) + '\n')
