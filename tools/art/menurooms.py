# Writes assets/rooms/weaponry.tmj, armory.tmj, options.tmj, capemenu.tmj, towersmenu.tmj, petmenu.tmj and
# fortressmenu.tmj: 1280 x 720 screens
# of rows, each its screen object first, its row buttons, then "Back". Run from anywhere: the rooms land beside this repository's assets.
import json, os
ROOMS = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets', 'rooms')
COLS, ROWS, T = 16, 9, 80

def room(name, objects):
    objs = []
    for t, x, y in objects:
        objs.append({"id": len(objs) + 1, "name": "", "type": t, "point": True, "x": x, "y": y,
                     "width": 0, "height": 0, "rotation": 0, "visible": True})
    data = {
        "type": "map", "version": "1.10", "tiledversion": "1.10.2", "orientation": "orthogonal",
        "renderorder": "right-down", "width": COLS, "height": ROWS, "tilewidth": T, "tileheight": T,
        "infinite": False, "backgroundcolor": "#1d2124", "nextlayerid": 2, "nextobjectid": len(objs) + 1,
        "tilesets": [],
        "layers": [{"id": 1, "name": "instances", "type": "objectgroup", "draworder": "index", "opacity": 1,
                    "visible": True, "x": 0, "y": 0, "objects": objs}],
    }
    with open(os.path.join(ROOMS, name + '.tmj'), 'w') as f:
        json.dump(data, f, indent=1)
        f.write('\n')

back = ("objbackbutton", 149, 690)
room("weaponry", [("objweaponrydraws", 0, 0)] + [(f"objrifle{k}button", 1000, 100 + 110 * k) for k in range(5)] + [back])
room("armory", [("Objarmorydraws", 0, 0)] + [(f"objarmor{k}button", 1000, 100 + 110 * k) for k in range(5)] + [back])
options = ["objjoystickbutton", "objfogbutton", "objeffectsbutton", "objshadowsbutton", "objsoundsbutton"]
room("options", [("objoptionsdraws", 0, 0)] + [(t, 800, 100 + 110 * k) for k, t in enumerate(options)] + [back])
room("capemenu", [("objdungeondraws", 0, 0), back])
# The fortress editor: the figure (which brings its zone) before the slot buttons, whose stored pieces read its place;
# the slot buttons move themselves to their fixed places.
slots = [f"objfortresstower{n}" for n in range(1, 5)] + [f"objfortressbarricade{n}" for n in range(1, 9)]
room("fortressmenu", [("objfortressplayer", 880, 400), ("objfortressborder", 0, 0), ("objhint", 1220, 60)]
     + [(t, 0, 0) for t in slots] + [back])
# The tower menu: the three choices down the panel at the upper left, the upgrade button at the right.
choices = [100, 160], [100, 320], [100, 480]
room("towersmenu", [(t, *choices[k]) for k, t in enumerate(["objnotowerbutton", "objtower1button", "objtower2button"])]
     + [("objupgradebutton", 1130, 420), back])
# The pet menu: the same layout, the feed button in the upgrade button's place; "No pet" brings the name tag switch.
room("petmenu", [(t, *choices[k]) for k, t in enumerate(["objnopetbutton", "objbearicon", "objvlkicon"])]
     + [("objfeedbutton", 1130, 420), back])
