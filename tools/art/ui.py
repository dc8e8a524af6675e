# Generates the shared UI sprites (assets/sprites/ui/*.svg) and ui.json.
import json, os
OUT = '/work/main/assets/sprites'
os.makedirs(OUT + '/ui', exist_ok=True)
OUTL = '#15120f'
manifest = {}

def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            + body + '\n</svg>\n')

def put(name, w, h, body, frames=1, origin=None, shape=None, file=None):
    file = file or name
    with open(f'{OUT}/ui/{file}.svg', 'w') as f:
        f.write(svg(w * frames, h, body))
    e = {'file': f'ui/{file}.svg', 'frames': frames, 'width': w, 'height': h}
    if origin: e['origin'] = origin
    if shape is not None: e['shape'] = shape
    manifest[name] = e

# The universal panel: dark translucent slate with a thin brass frame that survives stretching.
W, H = 480, 360
put('bigborder', W, H, f'''
<rect x="0" y="0" width="{W}" height="{H}" fill="#1d2124" fill-opacity="0.86"/>
<rect x="1.5" y="1.5" width="{W-3}" height="{H-3}" fill="none" stroke="{OUTL}" stroke-width="3"/>
<rect x="4.5" y="4.5" width="{W-9}" height="{H-9}" fill="none" stroke="#8a7a5a" stroke-width="3"/>
<rect x="5" y="5" width="{W-10}" height="1.5" fill="#b39b62"/>
<rect x="7.5" y="7.5" width="{W-15}" height="{H-15}" fill="none" stroke="{OUTL}" stroke-opacity="0.8" stroke-width="1.5"/>
''', shape='none')

put('blackbox', 16, 16, '<rect x="0" y="0" width="16" height="16" fill="#000000"/>', shape='none')

# Highlight of the chosen map row: a warm lit plank with an ember edge.
put('undermap', 295, 50, '''
<defs><linearGradient id="g" x1="0%" y1="0%" x2="100%" y2="0%">
<stop offset="0%" stop-color="#9c7a4e" stop-opacity="0.95"/><stop offset="60%" stop-color="#7a5c3c" stop-opacity="0.85"/>
<stop offset="100%" stop-color="#5a4632" stop-opacity="0.55"/></linearGradient></defs>
<rect x="0" y="0" width="295" height="50" fill="url(#g)"/>
<rect x="0" y="0" width="295" height="2" fill="#d4b625" fill-opacity="0.75"/>
<rect x="0" y="48" width="295" height="2" fill="#15120f" fill-opacity="0.8"/>
<rect x="0" y="0" width="6" height="50" fill="#f2a541"/>
<rect x="6" y="0" width="2" height="50" fill="#e0782a"/>
''', shape='none')

# A small pile of coins, 4:3.
coins = ''
for cx, cy in [(14, 27), (34, 27), (24, 21)]:
    for k in range(3):
        yy = cy - k * 4
        coins += (f'<ellipse cx="{cx}" cy="{yy+2}" rx="10" ry="4.5" fill="#8a7a5a" stroke="{OUTL}" stroke-width="1.2"/>'
                  f'<ellipse cx="{cx}" cy="{yy}" rx="10" ry="4.5" fill="#d4b625" stroke="{OUTL}" stroke-width="1.2"/>')
coins += (f'<circle cx="31" cy="17" r="10" fill="#d4b625" stroke="{OUTL}" stroke-width="1.6"/>'
          '<circle cx="31" cy="17" r="6.5" fill="none" stroke="#b39b62" stroke-width="1.6"/>'
          '<path d="M27 13 L29 12 L29 22" fill="none" stroke="#8a7a5a" stroke-width="2"/>'
          '<path d="M24 12 A9 9 0 0 1 31 8" fill="none" stroke="#f6e27a" stroke-width="1.5"/>')
put('gold', 48, 36, coins, shape='none')

put('bghud', 64, 16, '''
<rect x="0" y="0" width="64" height="16" fill="#101214"/>
<rect x="0" y="0" width="64" height="4" fill="#050606"/>
<rect x="0" y="14" width="64" height="2" fill="#2a2f33"/>
''', shape='none')

put('exphud', 64, 16, '''
<defs><linearGradient id="g" x1="0%" y1="0%" x2="0%" y2="100%">
<stop offset="0%" stop-color="#f7c46a"/><stop offset="35%" stop-color="#f2a541"/>
<stop offset="70%" stop-color="#e0782a"/><stop offset="100%" stop-color="#a9521b"/></linearGradient></defs>
<rect x="0" y="0" width="64" height="16" fill="url(#g)"/>
<rect x="0" y="2" width="64" height="1.5" fill="#fff1c4" fill-opacity="0.6"/>
''', shape='none')

# The frame around the 148 x 15 camp level bar: brass with a hole of 150 x 16 at (5, 7).
put('nacitavac', 160, 30, f'''
<path fill-rule="evenodd" fill="#8a7a5a" stroke="{OUTL}" stroke-width="1.5"
 d="M6 1 H154 Q159 1 159 6 V24 Q159 29 154 29 H6 Q1 29 1 24 V6 Q1 1 6 1 Z M5 7 V23 H155 V7 Z"/>
<path d="M6 2.5 H154" stroke="#d8c07a" stroke-width="1.5"/>
<path d="M5 7 H155 M5 23 H155" stroke="{OUTL}" stroke-width="1.2"/>
<circle cx="3.8" cy="15" r="1.6" fill="#d4b625" stroke="{OUTL}" stroke-width="0.8"/>
<circle cx="156.2" cy="15" r="1.6" fill="#d4b625" stroke="{OUTL}" stroke-width="0.8"/>
''', shape='none')

# The round level badge: a brass ring on a dark disc, notched like a cog.
teeth = ''
import math
for k in range(12):
    a = k * math.pi / 6
    x, y = 32 + 28 * math.cos(a), 32 + 28 * math.sin(a)
    teeth += f'<circle cx="{x:.2f}" cy="{y:.2f}" r="4" fill="#8a7a5a" stroke="{OUTL}" stroke-width="1.2"/>'
put('levelkolo', 64, 64, origin=[32, 32], body=teeth + f'''
<circle cx="32" cy="32" r="27" fill="#8a7a5a" stroke="{OUTL}" stroke-width="2"/>
<circle cx="32" cy="32" r="23" fill="#b39b62"/>
<circle cx="32" cy="32" r="20" fill="#1d2124" stroke="{OUTL}" stroke-width="2"/>
<path d="M15 26 A18 18 0 0 1 40 13" fill="none" stroke="#3b4147" stroke-width="2"/>
<path d="M12 20 A23 23 0 0 1 30 9.5" fill="none" stroke="#e8d49a" stroke-width="1.6"/>
''', shape='none')

# Weapons: side views, muzzle to the right, wide and low so that the HUD's stretch keeps them readable.
def rivet(x, y, r=1.6):
    return f'<circle cx="{x}" cy="{y}" r="{r}" fill="#d4b625" stroke="{OUTL}" stroke-width="0.8"/>'

weap = {}
weap['sprT1weap'] = f'''
<path d="M4 52 L30 47 L34 49 L34 58 L12 64 L6 63 Z" fill="#9c7a4e" stroke="{OUTL}" stroke-width="2" stroke-linejoin="round"/>
<path d="M8 55 L30 51" stroke="#7a5c3c" stroke-width="2"/>
<path d="M33 46 L62 46 L62 53 L40 54 L37 58 L33 58 Z" fill="#7a5c3c" stroke="{OUTL}" stroke-width="2" stroke-linejoin="round"/>
<rect x="40" y="42" width="16" height="6" fill="#5b6b7a" stroke="{OUTL}" stroke-width="1.6"/>
<rect x="60" y="46.5" width="35" height="4" fill="#8a7a5a" stroke="{OUTL}" stroke-width="1.6"/>
<rect x="88" y="44" width="3" height="3" fill="#b39b62" stroke="{OUTL}" stroke-width="1"/>
<path d="M40 54 Q40 62 46 62" fill="none" stroke="{OUTL}" stroke-width="1.8"/>
<rect x="62" y="45.5" width="4" height="6" fill="#b39b62" stroke="{OUTL}" stroke-width="1"/>
<rect x="76" y="45.5" width="3" height="6" fill="#b39b62" stroke="{OUTL}" stroke-width="1"/>
<path d="M47 44 L54 44" stroke="#9aa8b4" stroke-width="1.2"/>
'''
weap['sprT2weap'] = f'''
<path d="M4 50 L28 46 L33 48 L33 58 L10 64 L5 62 Z" fill="#6e4f34" stroke="{OUTL}" stroke-width="2" stroke-linejoin="round"/>
<path d="M9 58 L14 55 M18 54 L22 52" stroke="#4a3522" stroke-width="1.6"/>
<path d="M32 45 L64 45 L64 53 L42 54 L38 59 L32 59 Z" fill="#7d4a2b" stroke="{OUTL}" stroke-width="2" stroke-linejoin="round"/>
<circle cx="46" cy="49" r="2.2" fill="#b35a24"/><circle cx="56" cy="47.5" r="1.6" fill="#a0471b"/>
<rect x="62" y="46" width="34" height="5" fill="#8b5a36" stroke="{OUTL}" stroke-width="1.6"/>
<circle cx="72" cy="48.5" r="1.4" fill="#b86a30"/><circle cx="84" cy="48.5" r="1.2" fill="#a0471b"/>
<path d="M44 45 L44 40 L50 40" fill="none" stroke="{OUTL}" stroke-width="2.4"/>
<circle cx="51" cy="40" r="2.2" fill="#8a7a5a" stroke="{OUTL}" stroke-width="1"/>
<path d="M40 54 Q40 62 46 62" fill="none" stroke="{OUTL}" stroke-width="1.8"/>
<rect x="34" y="58" width="6" height="7" fill="#5a4632" stroke="{OUTL}" stroke-width="1.2"/>
'''
weap['sprT3weap'] = f'''
<path d="M3 49 L26 44 L32 47 L32 59 L9 66 L3 63 Z" fill="#3b4147" stroke="{OUTL}" stroke-width="2" stroke-linejoin="round"/>
<path d="M6 52 L26 48" stroke="#5a6168" stroke-width="2"/>
<path d="M31 43 L64 43 L66 54 L44 55 L40 61 L31 61 Z" fill="#2a2f33" stroke="{OUTL}" stroke-width="2" stroke-linejoin="round"/>
<rect x="36" y="38" width="22" height="6" fill="#8a7a5a" stroke="{OUTL}" stroke-width="1.6"/>
<rect x="64" y="45" width="22" height="6" fill="#3b4147" stroke="{OUTL}" stroke-width="1.6"/>
<path d="M84 44 L98 48 L84 52 Z" fill="#c9cdd1" stroke="{OUTL}" stroke-width="1.4" stroke-linejoin="round"/>
<path d="M46 55 L48 66 L54 66 L52 55 Z" fill="#5a6168" stroke="{OUTL}" stroke-width="1.6"/>
<path d="M66 51 L70 57 L74 51 M74 51 L78 57 L82 51" fill="none" stroke="{OUTL}" stroke-width="1.6"/>
<path d="M38 60 Q38 67 44 67" fill="none" stroke="{OUTL}" stroke-width="1.8"/>
<path d="M37 40 L57 40" stroke="#d4b625" stroke-width="1"/>
''' + rivet(36, 49) + rivet(58, 49)
weap['sprT4weap'] = f'''
<path d="M3 48 L24 43 L30 46 L30 60 L8 67 L3 64 Z" fill="#7a5c3c" stroke="{OUTL}" stroke-width="2" stroke-linejoin="round"/>
<path d="M29 41 L56 41 L56 57 L42 57 L38 63 L29 63 Z" fill="#8a7a5a" stroke="{OUTL}" stroke-width="2" stroke-linejoin="round"/>
<rect x="54" y="40" width="42" height="7.5" rx="1" fill="#3b4147" stroke="{OUTL}" stroke-width="1.8"/>
<rect x="54" y="48.5" width="42" height="7.5" rx="1" fill="#3b4147" stroke="{OUTL}" stroke-width="1.8"/>
<rect x="92" y="39" width="5" height="18" fill="#b39b62" stroke="{OUTL}" stroke-width="1.4"/>
<rect x="62" y="38.5" width="5" height="19" fill="#b39b62" stroke="{OUTL}" stroke-width="1.4"/>
<path d="M56 43 L90 43 M56 51 L90 51" stroke="#5b6b7a" stroke-width="1.2"/>
<path d="M38 57 Q38 65 45 65" fill="none" stroke="{OUTL}" stroke-width="1.8"/>
<path d="M30 41 L34 36 L40 36" fill="none" stroke="{OUTL}" stroke-width="2.4"/>
''' + rivet(34, 47) + rivet(50, 47) + rivet(42, 52)
weap['sprT5weap'] = f'''
<path d="M3 47 L22 43 L28 46 L28 60 L8 66 L3 63 Z" fill="#5a4632" stroke="{OUTL}" stroke-width="2" stroke-linejoin="round"/>
<path d="M27 40 L62 40 L62 57 L44 57 L40 63 L27 63 Z" fill="#3b4147" stroke="{OUTL}" stroke-width="2" stroke-linejoin="round"/>
<circle cx="44" cy="62" r="9" fill="#5a4632" stroke="{OUTL}" stroke-width="2"/>
<circle cx="44" cy="62" r="4" fill="#8a7a5a" stroke="{OUTL}" stroke-width="1.2"/>
<rect x="60" y="42" width="26" height="12" fill="#2a2f33" stroke="{OUTL}" stroke-width="1.8"/>
<path d="M86 42 L97 36 L97 60 L86 54 Z" fill="#8a7a5a" stroke="{OUTL}" stroke-width="1.8" stroke-linejoin="round"/>
<path d="M88 43 L95 40 M88 53 L95 56" stroke="#d4b625" stroke-width="1.2"/>
<path d="M64 45 L84 45 M64 48 L84 48 M64 51 L84 51" stroke="#5a6168" stroke-width="1"/>
<path d="M30 40 L30 35 L52 35 L52 40" fill="#b39b62" stroke="{OUTL}" stroke-width="1.6"/>
''' + rivet(33, 47) + rivet(56, 47) + rivet(33, 55) + rivet(56, 55)
for n, b in weap.items():
    put(n, 100, 100, b, shape='none')

# Armour icons, 100 x 100.
armour = {}
torso = 'M30 22 L42 16 Q50 22 58 16 L70 22 L82 34 L74 44 L70 40 L70 84 Q50 90 30 84 L30 40 L26 44 L18 34 Z'
armour['sprclotharmor'] = f'''
<path d="{torso}" fill="#5b6b7a" stroke="{OUTL}" stroke-width="2.5" stroke-linejoin="round"/>
<path d="M36 30 L36 82 M44 26 L44 86 M56 26 L56 86 M64 30 L64 82" stroke="#46535f" stroke-width="2"/>
<path d="M32 48 Q50 52 68 48 M32 64 Q50 68 68 64" fill="none" stroke="#46535f" stroke-width="2"/>
<path d="M42 16 Q50 26 58 16" fill="none" stroke="#7d8c9a" stroke-width="2.5"/>
<path d="M30 76 Q50 82 70 76" fill="none" stroke="#7a5c3c" stroke-width="4"/>
'''
armour['sprleatherarmor'] = f'''
<path d="{torso}" fill="#7a5c3c" stroke="{OUTL}" stroke-width="2.5" stroke-linejoin="round"/>
<path d="M30 40 L70 40 L70 84 Q50 90 30 84 Z" fill="#9c7a4e" stroke="{OUTL}" stroke-width="1.5"/>
<path d="M34 44 L66 44 M34 58 L66 58 M34 72 L66 72" stroke="#5a4632" stroke-width="3"/>
<rect x="46" y="40" width="8" height="46" fill="#5a4632" stroke="{OUTL}" stroke-width="1.2"/>
<rect x="45" y="55" width="10" height="7" fill="none" stroke="#b39b62" stroke-width="2"/>
<path d="M18 34 L26 44 M82 34 L74 44" stroke="#5a4632" stroke-width="3"/>
<path d="M42 16 Q50 26 58 16" fill="none" stroke="#c49a62" stroke-width="2.5"/>
'''
mail = ''
for r in range(9):
    for c in range(8):
        x = 33 + c * 5 + (2.5 if r % 2 else 0)
        y = 30 + r * 6
        if x < 68:
            mail += f'<circle cx="{x}" cy="{y}" r="2.3" fill="none" stroke="#5a6168" stroke-width="1.1"/>'
armour['sprmailarmor'] = f'''
<path d="{torso}" fill="#8e979e" stroke="{OUTL}" stroke-width="2.5" stroke-linejoin="round"/>
{mail}
<path d="M42 16 Q50 26 58 16" fill="none" stroke="#c9cdd1" stroke-width="2.5"/>
<path d="M30 82 Q50 88 70 82" fill="none" stroke="#5a4632" stroke-width="4"/>
'''
armour['sprplatearmor'] = f'''
<path d="{torso}" fill="#6f787f" stroke="{OUTL}" stroke-width="2.5" stroke-linejoin="round"/>
<path d="M32 30 Q50 22 68 30 L68 60 Q50 68 32 60 Z" fill="#b7bec4" stroke="{OUTL}" stroke-width="2"/>
<path d="M50 26 L50 64" stroke="#8e979e" stroke-width="2"/>
<path d="M38 34 Q44 30 48 31" fill="none" stroke="#eef1f3" stroke-width="2"/>
<path d="M32 66 Q50 72 68 66 L68 74 Q50 80 32 74 Z" fill="#9aa3aa" stroke="{OUTL}" stroke-width="1.6"/>
<path d="M32 76 Q50 82 68 76 L68 84 Q50 90 32 84 Z" fill="#9aa3aa" stroke="{OUTL}" stroke-width="1.6"/>
<path d="M18 34 L30 22 L34 30 L24 42 Z M82 34 L70 22 L66 30 L76 42 Z" fill="#b7bec4" stroke="{OUTL}" stroke-width="1.6" stroke-linejoin="round"/>
''' + rivet(36, 34, 1.8) + rivet(64, 34, 1.8) + rivet(36, 56, 1.8) + rivet(64, 56, 1.8)
for n, b in armour.items():
    put(n, 100, 100, b, shape='none')

# emptybag: frame 0 an empty sack ("no armor"), frame 1 a slot frame laid over an item icon.
bag = f'''
<path d="M32 34 Q26 60 30 82 Q50 90 70 82 Q74 60 68 34 Q50 40 32 34 Z" fill="#5a4632" fill-opacity="0.8" stroke="{OUTL}" stroke-width="2.5" stroke-linejoin="round"/>
<path d="M34 34 Q42 26 40 18 Q50 24 60 18 Q58 26 66 34" fill="#7a5c3c" fill-opacity="0.8" stroke="{OUTL}" stroke-width="2.5" stroke-linejoin="round"/>
<path d="M33 36 Q50 42 67 36" fill="none" stroke="#9c7a4e" stroke-width="3"/>
<path d="M40 54 Q42 70 38 78" fill="none" stroke="#3e3023" stroke-width="2"/>
'''
corner = ''
for (x, y, sx, sy) in [(4, 4, 1, 1), (96, 4, -1, 1), (4, 96, 1, -1), (96, 96, -1, -1)]:
    corner += (f'<path d="M{x} {y+sy*20} L{x} {y} L{x+sx*20} {y}" fill="none" stroke="{OUTL}" stroke-width="6" stroke-linecap="square"/>'
               f'<path d="M{x} {y+sy*20} L{x} {y} L{x+sx*20} {y}" fill="none" stroke="#b39b62" stroke-width="3" stroke-linecap="square"/>'
               f'<circle cx="{x+sx*3}" cy="{y+sy*3}" r="2" fill="#d4b625"/>')
slotframe = f'<g transform="translate(100,0)"><rect x="2.5" y="2.5" width="95" height="95" fill="none" stroke="#8a7a5a" stroke-opacity="0.7" stroke-width="1.5"/>{corner}</g>'
put('emptybag', 100, 100, bag + slotframe, frames=2, shape='none')

with open(f'{OUT}/ui.json', 'w') as f:
    json.dump({'sprites': manifest}, f, indent=1)
print(len(manifest), 'sprites')
