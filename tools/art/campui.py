# Camp screen art: map previews and their frame, row icons, equipment slot and plate, hot-spot glow,
# inner panel, the view overlay, the invisible row hot-spot, and the camp ground picture (tileset image).
import json, math, os, random
OUT = '/work/main/assets/sprites'
OUTL = '#15120f'
entries = {}

def write(name, w, h, body, frames=1, origin=None, shape=None, manifest=True, fname=None):
    fname = fname or name
    with open(f'{OUT}/camp/{fname}.svg', 'w') as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w*frames}" height="{h}" viewBox="0 0 {w*frames} {h}">\n{body}\n</svg>\n')
    if manifest:
        e = {'file': f'camp/{fname}.svg', 'frames': frames, 'width': w, 'height': h}
        if origin: e['origin'] = origin
        if shape is not None: e['shape'] = shape
        entries[name] = e

# ---- map previews: five small top-down maps, 236 x 176, frame = chosenmap
PW, PH = 236, 176
def blob(cx, cy, r, fill, rnd, n=9, jitter=0.3, extra=''):
    m = r * (1 + jitter) + 2
    cx = min(max(cx, m), PW - m); cy = min(max(cy, m * 0.8), PH - m * 0.8)
    pts = []
    for k in range(n):
        a = 2 * math.pi * k / n
        rr = r * (1 + rnd.uniform(-jitter, jitter))
        pts.append((cx + rr * math.cos(a), cy + rr * 0.8 * math.sin(a)))
    d = f'M{pts[0][0]:.1f} {pts[0][1]:.1f} '
    for i in range(n):
        p0, p1 = pts[i], pts[(i + 1) % n]
        mx, my = (p0[0] + p1[0]) / 2, (p0[1] + p1[1]) / 2
        d += f'Q{p0[0]:.1f} {p0[1]:.1f} {mx:.1f} {my:.1f} '
    return f'<path d="{d}Z" fill="{fill}" {extra}/>'

def tree(x, y, r, c1, c2, snow=False):
    x = min(max(x, r + 2), PW - r - 5); y = min(max(y, r + 2), PH - r - 5)
    s = f'<circle cx="{x+2}" cy="{y+3}" r="{r}" fill="#000" fill-opacity="0.3"/>'
    s += f'<circle cx="{x}" cy="{y}" r="{r}" fill="{c1}" stroke="{OUTL}" stroke-width="1.2"/>'
    s += f'<circle cx="{x-r*0.3:.1f}" cy="{y-r*0.3:.1f}" r="{r*0.55:.1f}" fill="{c2}"/>'
    if snow:
        s += f'<circle cx="{x-r*0.35:.1f}" cy="{y-r*0.35:.1f}" r="{r*0.35:.1f}" fill="#eef4f8"/>'
    return s

def rock(x, y, r, c):
    x = min(max(x, r + 2), PW - r - 2); y = min(max(y, r + 2), PH - r - 2)
    return (f'<path d="M{x-r} {y} L{x-r*0.5:.1f} {y-r*0.8:.1f} L{x+r*0.6:.1f} {y-r*0.7:.1f} L{x+r} {y+r*0.2:.1f} '
            f'L{x+r*0.3:.1f} {y+r*0.7:.1f} L{x-r*0.6:.1f} {y+r*0.6:.1f} Z" fill="{c}" stroke="{OUTL}" stroke-width="1"/>')

def preview(m):
    rnd = random.Random(m * 7 + 3)
    s = ''
    if m == 0:  # redwaste: cracked red earth, rocks, a ruined wall
        s += f'<rect width="{PW}" height="{PH}" fill="#7a3b2a"/>'
        for _ in range(14): s += blob(rnd.uniform(0, PW), rnd.uniform(0, PH), rnd.uniform(14, 34), '#8f4a33', rnd)
        for _ in range(10): s += blob(rnd.uniform(0, PW), rnd.uniform(0, PH), rnd.uniform(8, 20), '#65301f', rnd)
        for _ in range(16):
            x, y = rnd.uniform(16, PW - 16), rnd.uniform(10, PH - 10)
            s += f'<path d="M{x:.0f} {y:.0f} l{rnd.uniform(-14,14):.0f} {rnd.uniform(-8,8):.0f} l{rnd.uniform(-10,10):.0f} {rnd.uniform(-8,8):.0f}" stroke="#4a2317" stroke-width="1.4" fill="none"/>'
        for _ in range(9): s += rock(rnd.uniform(10, PW-10), rnd.uniform(10, PH-10), rnd.uniform(4, 9), '#a0654a')
        s += f'<path d="M150 40 L210 40 L210 48 L180 48 L180 70 L172 70 L172 48 L150 48 Z" fill="#9c7a4e" stroke="{OUTL}" stroke-width="1.4"/>'
        for x, y in [(40, 130), (60, 40), (190, 130)]:
            s += f'<path d="M{x} {y} l-6 -6 M{x} {y} l6 -7 M{x} {y} l1 -9" stroke="#3e2418" stroke-width="1.6"/>'
    elif m == 1:  # greyhollow: grey-green hollow, dark pines, a path
        s += f'<rect width="{PW}" height="{PH}" fill="#4b5547"/>'
        for _ in range(14): s += blob(rnd.uniform(0, PW), rnd.uniform(0, PH), rnd.uniform(14, 30), '#566150', rnd)
        s += f'<path d="M1 120 Q60 100 110 110 Q170 122 235 80" fill="none" stroke="#6e6a5a" stroke-width="12"/>'
        s += f'<path d="M1 120 Q60 100 110 110 Q170 122 235 80" fill="none" stroke="#7d7866" stroke-width="6"/>'
        for _ in range(8): s += rock(rnd.uniform(10, PW-10), rnd.uniform(10, PH-10), rnd.uniform(4, 8), '#8e979e')
        for _ in range(16):
            x, y = rnd.uniform(0, PW), rnd.uniform(0, PH)
            if 90 < y + (x - 110) * 0.1 < 135: continue
            s += tree(x, y, rnd.uniform(8, 14), '#2f3d2e', '#3f5140')
    elif m == 2:  # the drylands: sand, dunes, cacti and bones
        s += f'<rect width="{PW}" height="{PH}" fill="#b89a62"/>'
        for k in range(6):
            y = 20 + k * 30 + rnd.uniform(-6, 6)
            s += f'<path d="M1 {y:.0f} Q60 {y-14:.0f} 118 {y:.0f} T235 {y:.0f}" fill="none" stroke="#a3854f" stroke-width="7"/>'
            s += f'<path d="M1 {y-5:.0f} Q60 {y-19:.0f} 118 {y-5:.0f} T235 {y-5:.0f}" fill="none" stroke="#cdb27a" stroke-width="2"/>'
        for _ in range(7):
            x, y = rnd.uniform(15, PW-15), rnd.uniform(15, PH-15)
            s += f'<circle cx="{x+2:.0f}" cy="{y+2:.0f}" r="6" fill="#000" fill-opacity="0.25"/>'
            s += f'<path d="M{x:.0f} {y-7:.0f} v14 M{x-5:.0f} {y-3:.0f} v4 h5 M{x+5:.0f} {y-5:.0f} v4 h-5" stroke="{OUTL}" stroke-width="4.5" stroke-linecap="round" fill="none"/>'
            s += f'<path d="M{x:.0f} {y-7:.0f} v14 M{x-5:.0f} {y-3:.0f} v4 h5 M{x+5:.0f} {y-5:.0f} v4 h-5" stroke="#6b7f4a" stroke-width="2.5" stroke-linecap="round" fill="none"/>'
        for _ in range(6): s += rock(rnd.uniform(10, PW-10), rnd.uniform(10, PH-10), rnd.uniform(3, 7), '#d9c9a3')
        s += f'<path d="M70 140 q10 -6 20 0 M74 146 h12" stroke="#ece2c8" stroke-width="2" fill="none"/>'
    elif m == 3:  # blightfields: rows of dead crops, blight patches, graves, a fence
        s += f'<rect width="{PW}" height="{PH}" fill="#5e6a3a"/>'
        for k in range(10):
            y = 10 + k * 17
            s += f'<path d="M1 {y} L{PW-1} {y+6}" stroke="#4d5730" stroke-width="6"/>'
            for x in range(6, PW - 4, 12):
                s += f'<path d="M{x} {y+x*6/PW+2:.1f} l-2 -4 M{x} {y+x*6/PW+2:.1f} l2 -4" stroke="#8a8a4a" stroke-width="1.2"/>'
        for _ in range(6): s += blob(rnd.uniform(0, PW), rnd.uniform(0, PH), rnd.uniform(10, 22), '#4a3b4f', rnd, extra='fill-opacity="0.75"')
        for _ in range(5): s += blob(rnd.uniform(0, PW), rnd.uniform(0, PH), rnd.uniform(5, 10), '#879b5e', rnd)
        s += f'<path d="M20 30 L216 30" stroke="#5a4632" stroke-width="3"/>'
        for x in range(20, 220, 14): s += f'<rect x="{x-1.5}" y="24" width="3" height="10" fill="#7a5c3c" stroke="{OUTL}" stroke-width="0.8"/>'
        for x, y in [(170, 120), (190, 126), (150, 132)]:
            s += f'<rect x="{x-4}" y="{y-8}" width="8" height="11" rx="3" fill="#8e979e" stroke="{OUTL}" stroke-width="1"/>'
        for _ in range(3): s += tree(rnd.uniform(20, PW-20), rnd.uniform(40, PH-20), 7, '#3f3a2a', '#55503a')
    else:  # frostmere: snow, a frozen lake, snowy pines
        s += f'<rect width="{PW}" height="{PH}" fill="#c9d6de"/>'
        for _ in range(12): s += blob(rnd.uniform(0, PW), rnd.uniform(0, PH), rnd.uniform(12, 30), '#dce6ec', rnd)
        s += blob(120, 92, 62, '#7fa3b8', random.Random(5), n=11, jitter=0.18, extra=f'stroke="#5d7d91" stroke-width="2"')
        s += blob(112, 86, 40, '#9dbccd', random.Random(6), n=9, jitter=0.2)
        s += f'<path d="M88 80 l14 8 l-6 10 M130 70 l-10 16 l14 6" stroke="#e8f1f6" stroke-width="1.4" fill="none"/>'
        for _ in range(14):
            x, y = rnd.uniform(0, PW), rnd.uniform(0, PH)
            if (x - 120) ** 2 / 70 ** 2 + (y - 92) ** 2 / 54 ** 2 < 1: continue
            s += tree(x, y, rnd.uniform(8, 13), '#2f4a44', '#3d5c55', snow=True)
        for _ in range(5): s += rock(rnd.uniform(10, PW-10), rnd.uniform(10, PH-10), rnd.uniform(3, 6), '#8e979e')
    # soft vignette so each preview reads as a view into the map
    s += (f'<defs><radialGradient id="v{m}" cx="50%" cy="50%" r="70%"><stop offset="60%" stop-color="#000" stop-opacity="0"/>'
          f'<stop offset="100%" stop-color="#000" stop-opacity="0.45"/></radialGradient></defs>'
          f'<rect width="{PW}" height="{PH}" fill="url(#v{m})"/>')
    return s

body = ''
for m in range(5):
    body += f'<g transform="translate({m*PW},0)"><svg x="0" y="0" width="{PW}" height="{PH}">{preview(m)}</svg></g>\n'
# nested svg elements clip poorly in small rasterisers: clip by construction instead (shapes may spill);
# so each frame is drawn inside a clipPath-free group and trimmed with a frame-coloured mask strip below.
body = ''
for m in range(5):
    body += f'<g transform="translate({m*PW},0)">{preview(m)}</g>\n'
write('mappreview', PW, PH, body, frames=5, shape='none')

# the preview's frame: brass border around a 236 x 176 window, drawn from 6 px outside it
FW, FH = PW + 12, PH + 12
write('mappreviewframe', FW, FH, f'''
<path fill-rule="evenodd" fill="#8a7a5a" stroke="{OUTL}" stroke-width="2"
 d="M1 1 H{FW-1} V{FH-1} H1 Z M7 7 V{FH-7} H{FW-7} V7 Z"/>
<path d="M2.5 2.5 H{FW-2.5}" stroke="#d8c07a" stroke-width="1.5"/>
<rect x="7" y="7" width="{PW-2}" height="{PH-2}" fill="none" stroke="#000" stroke-opacity="0.5" stroke-width="3"/>
''' + ''.join(f'<circle cx="{x}" cy="{y}" r="2.2" fill="#d4b625" stroke="{OUTL}" stroke-width="0.8"/>'
               for x, y in [(4, 4), (FW-4, 4), (4, FH-4), (FW-4, FH-4)]), origin=[6, 6], shape='none')

# ---- row icons, 36 x 36, one per map index
def icon(m):
    s = f'<circle cx="18" cy="18" r="16" fill="#1d2124" stroke="#8a7a5a" stroke-width="2"/>'
    if m == 0:
        s += f'<circle cx="18" cy="15" r="6" fill="#e0782a" stroke="{OUTL}" stroke-width="1.2"/>'
        s += f'<path d="M5 26 Q12 18 18 24 Q24 18 31 26 Z" fill="#8f4a33" stroke="{OUTL}" stroke-width="1.2"/>'
    elif m == 1:
        s += f'<path d="M18 6 L26 20 L21 20 L27 28 L9 28 L15 20 L10 20 Z" fill="#3f5140" stroke="{OUTL}" stroke-width="1.2" stroke-linejoin="round"/>'
        s += f'<rect x="16.5" y="28" width="3" height="4" fill="#5a4632"/>'
    elif m == 2:
        s += f'<path d="M18 8 V30 M12 14 V20 H18 M24 12 V18 H18" stroke="{OUTL}" stroke-width="5" stroke-linecap="round" fill="none"/>'
        s += f'<path d="M18 8 V30 M12 14 V20 H18 M24 12 V18 H18" stroke="#879b5e" stroke-width="3" stroke-linecap="round" fill="none"/>'
    elif m == 3:
        s += f'<path d="M10 16 Q10 7 18 7 Q26 7 26 16 Q26 21 22 22 L22 26 L14 26 L14 22 Q10 21 10 16 Z" fill="#c9c6b0" stroke="{OUTL}" stroke-width="1.2"/>'
        s += f'<circle cx="14.5" cy="15" r="2.4" fill="{OUTL}"/><circle cx="21.5" cy="15" r="2.4" fill="{OUTL}"/>'
        s += f'<path d="M16 26 V23 M18 26 V23 M20 26 V23" stroke="{OUTL}" stroke-width="0.8"/>'
        s += f'<path d="M6 30 Q10 26 12 30 M24 30 Q27 25 30 30" stroke="#879b5e" stroke-width="2" fill="none"/>'
    else:
        arms = ''
        for k in range(6):
            a = k * math.pi / 3
            x2, y2 = 18 + 11 * math.cos(a), 18 + 11 * math.sin(a)
            arms += f'M18 18 L{x2:.1f} {y2:.1f} '
            bx, by = 18 + 7 * math.cos(a), 18 + 7 * math.sin(a)
            for side in (-1, 1):
                arms += f'M{bx:.1f} {by:.1f} L{bx + 3.5*math.cos(a+side*0.9):.1f} {by + 3.5*math.sin(a+side*0.9):.1f} '
        s += f'<path d="{arms}" stroke="{OUTL}" stroke-width="4" stroke-linecap="round"/>'
        s += f'<path d="{arms}" stroke="#dce6ec" stroke-width="2" stroke-linecap="round"/>'
    return s
write('maprowicon', 36, 36, ''.join(f'<g transform="translate({m*36},0)">{icon(m)}</g>' for m in range(5)),
      frames=5, shape='none')

# ---- equipment slot card 264 x 92 with an icon well at the left, and the name plate 158 x 30
SW, SH = 264, 86
write('equipslot', SW, SH, f'''
<rect x="1" y="1" width="{SW-2}" height="{SH-2}" rx="4" fill="#2a2f33" fill-opacity="0.92" stroke="{OUTL}" stroke-width="2"/>
<rect x="3" y="3" width="{SW-6}" height="2" fill="#3b4147"/>
<rect x="3" y="3" width="80" height="80" rx="3" fill="#121416" stroke="#5a4632" stroke-width="2"/>
<rect x="5" y="5" width="76" height="6" fill="#000" fill-opacity="0.35"/>
<path d="M94 14 H{SW-8}" stroke="#5a4632" stroke-width="1"/>
''', shape='none')
write('equipplate', 158, 30, f'''
<rect x="1" y="1" width="156" height="28" rx="3" fill="#5a4632" stroke="{OUTL}" stroke-width="2"/>
<rect x="4" y="4" width="150" height="22" rx="2" fill="#3e3023"/>
<path d="M6 8 H150 M6 22 H150" stroke="#4a3829" stroke-width="1.2"/>
<path d="M3 3 H155" stroke="#9c7a4e" stroke-width="1.2"/>
''' + ''.join(f'<circle cx="{x}" cy="15" r="2" fill="#b39b62" stroke="{OUTL}" stroke-width="0.8"/>' for x in (7, 151)),
      shape='none')
# the shop hot-spot's light: a warm rim over the slot card (the default draw shows it at the hot-spot's alpha)
glow = ''
for k, (wid, op) in enumerate([(9, 0.12), (6, 0.22), (3.5, 0.45), (2, 0.95)]):
    glow += f'<rect x="3" y="3" width="{SW-6}" height="{SH-6}" rx="5" fill="none" stroke="#f2a541" stroke-opacity="{op}" stroke-width="{wid}"/>'
write('equiphotspot', SW, SH, f'<rect x="3" y="3" width="{SW-6}" height="{SH-6}" rx="5" fill="#f2a541" fill-opacity="0.07"/>' + glow +
      f'<rect x="4.5" y="4.5" width="{SW-9}" height="1.2" fill="#fff1c4" fill-opacity="0.8"/>')

# ---- inner panel for the top bar, the map panel and the level panel
write('camppanel', 320, 240, f'''
<rect x="0" y="0" width="320" height="240" fill="#15120f" fill-opacity="0.5"/>
<rect x="1" y="1" width="318" height="238" fill="none" stroke="#8a7a5a" stroke-opacity="0.9" stroke-width="2"/>
<rect x="3" y="3" width="314" height="234" fill="none" stroke="#000" stroke-opacity="0.45" stroke-width="2"/>
''', shape='none')

# ---- the full-view overlay: the dusk vignette with the camp fire's warmth in the middle
write('menuoverlay', 1280, 720, '''
<defs><radialGradient id="vig" cx="50%" cy="55%" r="75%">
<stop offset="45%" stop-color="#0b0c0d" stop-opacity="0"/><stop offset="100%" stop-color="#0b0c0d" stop-opacity="0.6"/>
</radialGradient>
<radialGradient id="warm" cx="38%" cy="74%" r="30%">
<stop offset="0%" stop-color="#e0782a" stop-opacity="0.16"/><stop offset="100%" stop-color="#e0782a" stop-opacity="0"/>
</radialGradient></defs>
<rect width="1280" height="720" fill="url(#warm)"/>
<rect width="1280" height="720" fill="url(#vig)"/>
''', shape='none')

# ---- the map row's invisible hot-spot: only its box matters
write('maprowhotspot', 295, 50, '<rect width="295" height="50" fill="#000" fill-opacity="0"/>')

json.dump(entries, open('/tmp/camp/art/campui.json', 'w'))
