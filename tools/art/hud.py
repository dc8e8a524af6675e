#!/usr/bin/env python3
"""Writes the round's overlay sprites (assets/sprites/hud/*.svg and hud.json): the HUD's bar fills, frames and
icons, the pause button and its corner, the gold backdrop, the full-view overlay, the boss portraits, and the
notification banners' pictures, in the palette of the camp's UI (dark slate, brass, ember).

Usage: python3 tools/art/hud.py [repository root]   (default: two folders above this file)
"""
import json
import os
import sys

OUTL = '#15120f'
BRASS, BRASS_DARK, BRASS_LIGHT, GOLD = '#b39b62', '#8a7a5a', '#d8c07a', '#d4b625'
SLATE = '#1d2124'
manifest = {}
files = {}


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            + body + '\n</svg>\n')


def put(name, w, h, body, frames=1, origin=None):
    files[name] = svg(w * frames, h, body)
    e = {'file': f'hud/{name}.svg', 'frames': frames, 'width': w, 'height': h}
    if origin:
        e['origin'] = origin
    e['shape'] = 'none'
    manifest[name] = e


def fill(name, top, mid, bottom):
    put(name, 64, 16, f'''
<defs><linearGradient id="g" x1="0%" y1="0%" x2="0%" y2="100%">
<stop offset="0%" stop-color="{top}"/><stop offset="45%" stop-color="{mid}"/><stop offset="100%" stop-color="{bottom}"/>
</linearGradient></defs>
<rect x="0" y="0" width="64" height="16" fill="url(#g)"/>
<rect x="0" y="2" width="64" height="1.5" fill="#ffffff" fill-opacity="0.35"/>''')


fill('hphud', '#e0574a', '#b32a22', '#6e1612')
fill('armorhud', '#a9bccc', '#6f8598', '#3e4c5a')
fill('ragehud', '#fff3a0', '#f2d43a', '#a88a12')
fill('allhphud', '#d9493c', '#a3251d', '#5e120e')


def frame(name, w, h, r):
    """A brass rim over a bar of w x h; the inside stays clear so the fill shows."""
    put(name, w, h, f'''
<rect x="1" y="1" width="{w-2}" height="{h-2}" rx="{r}" fill="none" stroke="{OUTL}" stroke-width="2"/>
<rect x="2.5" y="2.5" width="{w-5}" height="{h-5}" rx="{max(r-1, 0)}" fill="none" stroke="{BRASS}" stroke-width="1.6"/>
<path d="M{r+2} 2.8 H{w-r-2}" stroke="{BRASS_LIGHT}" stroke-width="1"/>''')


frame('GUIhealthbar', 224, 25, 5)
frame('sprragebarframe', 165, 12, 3)
frame('sprexpbarframe', 194, 15, 4)

put('healthznacka', 26, 26, f'''
<path d="M13 23 C3 15 2 10 5 6 C8 3 12 4 13 8 C14 4 18 3 21 6 C24 10 23 15 13 23 Z" fill="#b32a22" stroke="{OUTL}" stroke-width="2" stroke-linejoin="round"/>
<path d="M7 8 C8 6 10 6 11 8" fill="none" stroke="#f3a597" stroke-width="1.5"/>''')
put('armorznacka', 26, 26, f'''
<path d="M13 2 L22 5 L22 12 C22 18 18 22 13 24 C8 22 4 18 4 12 L4 5 Z" fill="#6f8598" stroke="{OUTL}" stroke-width="2" stroke-linejoin="round"/>
<path d="M13 5 L19 7 L19 12 C19 16 16 19 13 21 Z" fill="#a9bccc"/>
<circle cx="13" cy="12" r="2" fill="{BRASS}" stroke="{OUTL}" stroke-width="1"/>''')
put('sprinticon', 24, 24, f'''
<circle cx="12" cy="12" r="10.5" fill="{SLATE}" stroke="{OUTL}" stroke-width="2"/>
<path d="M13.5 3.5 L7 13 L11.5 13 L10 20.5 L17 10.5 L12.5 10.5 Z" fill="#f2a541" stroke="{OUTL}" stroke-width="1.2" stroke-linejoin="round"/>''')

# The four bosses, one frame each: a hooded face with eyes of its dungeon's colour.
bosses = ''
for k, eye in enumerate(['#f2a541', '#6fd16a', '#c9cdd1', '#e0574a']):
    ox = k * 34
    bosses += (f'<path d="M{ox+17} 2 C{ox+28} 2 {ox+31} 12 {ox+31} 31 L{ox+3} 31 C{ox+3} 12 {ox+6} 2 {ox+17} 2 Z" '
               f'fill="#2a2f33" stroke="{OUTL}" stroke-width="2"/>'
               f'<ellipse cx="{ox+17}" cy="{18}" rx="8" ry="9" fill="#0b0c0d"/>'
               f'<circle cx="{ox+13.5}" cy="17" r="1.8" fill="{eye}"/><circle cx="{ox+20.5}" cy="17" r="1.8" fill="{eye}"/>')
put('acollyteicon', 34, 34, bosses, frames=4)

# The pause button, idle and pressed: two brass bars on a slate disc.
pb = ''
for k in range(2):
    ox, dy = k * 108, 2 * k
    ring = GOLD if k else BRASS
    pb += (f'<circle cx="{ox+54}" cy="{56}" r="46" fill="#000000" fill-opacity="0.35"/>'
           f'<circle cx="{ox+54}" cy="{52+dy}" r="46" fill="{SLATE if not k else "#2a2f33"}" fill-opacity="0.9" stroke="{OUTL}" stroke-width="3"/>'
           f'<circle cx="{ox+54}" cy="{52+dy}" r="41" fill="none" stroke="{ring}" stroke-width="3"/>'
           f'<rect x="{ox+38}" y="{32+dy}" width="11" height="40" rx="2" fill="{BRASS_LIGHT if not k else "#f2a541"}" stroke="{OUTL}" stroke-width="2"/>'
           f'<rect x="{ox+59}" y="{32+dy}" width="11" height="40" rx="2" fill="{BRASS_LIGHT if not k else "#f2a541"}" stroke="{OUTL}" stroke-width="2"/>')
put('sprpausebutton', 108, 108, pb, frames=2)

# The corner frame over the pause button: a brass bracket round the 140 x 140 tap corner.
put('sprpausecorner', 140, 140, f'''
<path d="M2 136 L2 2 L136 2" fill="none" stroke="{OUTL}" stroke-width="5"/>
<path d="M2 136 L2 2 L136 2" fill="none" stroke="{BRASS}" stroke-width="2.5"/>
<path d="M136 2 L136 14 M2 136 L14 136" stroke="{BRASS}" stroke-width="2.5"/>
<circle cx="7" cy="7" r="3" fill="{GOLD}" stroke="{OUTL}" stroke-width="1"/>''')

put('sprgoldbackdrop', 196, 48, f'''
<rect x="1" y="1" width="194" height="46" rx="8" fill="{SLATE}" fill-opacity="0.78" stroke="{OUTL}" stroke-width="2"/>
<rect x="4" y="4" width="188" height="40" rx="6" fill="none" stroke="{BRASS_DARK}" stroke-width="1.5"/>''')

# The full-view overlay: a soft vignette that frames the field.
put('sprhudoverlay', 1280, 720, '''
<defs><radialGradient id="vig" cx="50%" cy="50%" r="72%">
<stop offset="55%" stop-color="#0b0c0d" stop-opacity="0"/><stop offset="100%" stop-color="#0b0c0d" stop-opacity="0.55"/>
</radialGradient></defs>
<rect width="1280" height="720" fill="url(#vig)"/>''')

# The centre banners' picture: a dark ribbon with brass edges and ember ends, widened 2.4 times in the game.
W, H = 220, 130
put('sprnewlevelbg', W, H, f'''
<defs><linearGradient id="b" x1="0%" y1="0%" x2="0%" y2="100%">
<stop offset="0%" stop-color="#2a2f33" stop-opacity="0.92"/><stop offset="100%" stop-color="#101214" stop-opacity="0.92"/>
</linearGradient></defs>
<path d="M14 10 H{W-14} L{W-2} {H//2} L{W-14} {H-10} H14 L2 {H//2} Z" fill="url(#b)" stroke="{OUTL}" stroke-width="2"/>
<path d="M16 15 H{W-16} M16 {H-15} H{W-16}" stroke="{BRASS}" stroke-width="1.6"/>
<path d="M14 10 L2 {H//2} L14 {H-10}" fill="none" stroke="#e0782a" stroke-width="2"/>
<path d="M{W-14} 10 L{W-2} {H//2} L{W-14} {H-10}" fill="none" stroke="#e0782a" stroke-width="2"/>''',
    origin=[W // 2, H // 2])

# The side banners' card, drawn 215 px left of the banner with its line 20 px above the banner: the origin
# lies left of and below the picture so that the card is centred on the line. The menus' cards stretch it by
# its corner.
put('sproboustranyborder', 300, 60, f'''
<rect x="2" y="2" width="296" height="56" rx="8" fill="{SLATE}" fill-opacity="0.9" stroke="{OUTL}" stroke-width="2"/>
<rect x="6" y="6" width="288" height="48" rx="6" fill="none" stroke="{BRASS}" stroke-width="1.5"/>
<rect x="6" y="6" width="5" height="48" fill="#e0782a"/>''', origin=[-55, 45])
# Never drawn: its box, widened 2.4 times, is how far a side banner keeps from the next.
put('sprsidebanner', 100, 40, '<rect x="0" y="0" width="100" height="40" fill="none"/>', origin=[95, 30])
manifest['sprsidebanner']['shape'] = {'box': [0, 0, 100, 40]}


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..')
    sprites = os.path.join(root, 'assets', 'sprites')
    os.makedirs(os.path.join(sprites, 'hud'), exist_ok=True)
    for name, text in files.items():
        with open(os.path.join(sprites, 'hud', name + '.svg'), 'w') as fh:
            fh.write(text)
    with open(os.path.join(sprites, 'hud.json'), 'w') as fh:
        json.dump({'sprites': manifest}, fh, indent=1)
        fh.write('\n')


if __name__ == '__main__':
    main()
