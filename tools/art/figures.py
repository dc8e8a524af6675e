# Camp figures: the avatar, the bear and wolf menu figures, the two tower kinds (animated strips).
import json, math, os
OUT = '/work/main/assets/sprites'
OUTL = '#15120f'

def strip(frames, w, h, frame_fn):
    body = ''
    for f in range(frames):
        body += f'<g transform="translate({f*w},0)">{frame_fn(f)}</g>\n'
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w*frames}" height="{h}" '
            f'viewBox="0 0 {w*frames} {h}">\n{body}</svg>\n')

def avatar(f):
    ph = 2 * math.pi * f / 8
    b = math.sin(ph) * 1.2          # breathing: the upper body rises and falls
    sway = math.sin(ph + 0.8) * 1.0  # coat hem
    s = ''
    # legs and boots (feet at y 104)
    s += f'<path d="M31 78 L30 100 L38 100 L39 78 Z M41 78 L42 100 L50 100 L49 78 Z" fill="#3e3023" stroke="{OUTL}" stroke-width="2" stroke-linejoin="round"/>'
    s += f'<path d="M27 98 Q27 105 34 105 L39 105 L39 98 Z M41 98 L41 105 L47 105 Q53 105 52 98 Z" fill="#2b2218" stroke="{OUTL}" stroke-width="2" stroke-linejoin="round"/>'
    g = f'<g transform="translate(0,{b:.2f})">'
    # long coat
    g += (f'<path d="M24 42 Q22 60 {22+sway:.2f} 84 Q40 90 {58+sway:.2f} 84 Q58 60 56 42 Q40 36 24 42 Z" '
          f'fill="#7a5c3c" stroke="{OUTL}" stroke-width="2.2" stroke-linejoin="round"/>')
    g += f'<path d="M40 44 L{40+sway*0.5:.2f} 86" stroke="#5a4632" stroke-width="2"/>'
    g += f'<path d="M25 56 Q24 70 {24+sway:.2f} 82" fill="none" stroke="#9c7a4e" stroke-width="2"/>'
    # belt
    g += f'<path d="M24.5 62 Q40 66 55.5 62 L55.8 67 Q40 71 24.2 67 Z" fill="#3e3023" stroke="{OUTL}" stroke-width="1.4"/>'
    g += f'<rect x="37" y="63.5" width="6" height="5" fill="#d4b625" stroke="{OUTL}" stroke-width="1"/>'
    # arms
    g += f'<path d="M24 44 Q16 56 22 66 L28 64 Q25 56 29 48 Z" fill="#6a4f34" stroke="{OUTL}" stroke-width="2" stroke-linejoin="round"/>'
    g += f'<path d="M56 44 Q64 54 58 62 L52 60 Q56 54 51 48 Z" fill="#6a4f34" stroke="{OUTL}" stroke-width="2" stroke-linejoin="round"/>'
    # rifle across the body: stock low left, barrel up right
    g += f'<path d="M16 72 L22 64 L27 67 L22 75 Z" fill="#9c7a4e" stroke="{OUTL}" stroke-width="1.8" stroke-linejoin="round"/>'
    g += f'<path d="M24 66 L60 30 L63 33 L27 69 Z" fill="#5a4632" stroke="{OUTL}" stroke-width="1.8" stroke-linejoin="round"/>'
    g += f'<path d="M44 49 L66 27" stroke="{OUTL}" stroke-width="4.5" stroke-linecap="round"/>'
    g += f'<path d="M44 49 L66 27" stroke="#b39b62" stroke-width="2.4" stroke-linecap="round"/>'
    g += f'<circle cx="35" cy="58" r="1.8" fill="#d4b625" stroke="{OUTL}" stroke-width="0.8"/>'
    # hands
    g += f'<circle cx="25" cy="66" r="3.6" fill="#c8a27a" stroke="{OUTL}" stroke-width="1.6"/>'
    g += f'<circle cx="53" cy="58" r="3.6" fill="#c8a27a" stroke="{OUTL}" stroke-width="1.6"/>'
    # scarf
    g += f'<path d="M30 40 Q40 46 50 40 L51 45 Q40 51 29 45 Z" fill="#5b6b7a" stroke="{OUTL}" stroke-width="1.6"/>'
    g += f'<path d="M46 44 L49 54 L44 53 Z" fill="#4a5866" stroke="{OUTL}" stroke-width="1.2"/>'
    # head with a wide-brimmed hat, seen a little from above
    g += f'<ellipse cx="40" cy="31" rx="9" ry="9.5" fill="#c8a27a" stroke="{OUTL}" stroke-width="2"/>'
    g += f'<path d="M33 34 Q40 40 47 34 Q46 39 40 40 Q34 39 33 34 Z" fill="#6b4a2e"/>'  # beard
    g += f'<circle cx="36.5" cy="30" r="1.1" fill="{OUTL}"/><circle cx="43.5" cy="30" r="1.1" fill="{OUTL}"/>'
    g += f'<ellipse cx="40" cy="22" rx="19" ry="6" fill="#5a4632" stroke="{OUTL}" stroke-width="2"/>'
    g += f'<path d="M31 22 Q31 11 40 11 Q49 11 49 22 Q40 25 31 22 Z" fill="#6e543a" stroke="{OUTL}" stroke-width="2" stroke-linejoin="round"/>'
    g += f'<path d="M31.5 19 Q40 22 48.5 19" fill="none" stroke="#8b1e1e" stroke-width="2"/>'
    g += f'<path d="M25 20 Q32 17 36 17" fill="none" stroke="#7a5c3c" stroke-width="1.5"/>'
    g += '</g>'
    return s + g

def bear(f):
    ph = 2 * math.pi * f / 8
    br = 1 + 0.025 * math.sin(ph)
    hb = math.sin(ph + 1.2) * 1.5
    def leg(x, top, w, tone):
        return (f'<path d="M{x} {top} Q{x-2} {top+18} {x} 104 Q{x} 110 {x+6} 110 L{x+w-4} 110 Q{x+w+2} 110 {x+w} 104 '
                f'Q{x+w+2} {top+16} {x+w} {top} Z" fill="{tone}" stroke="{OUTL}" stroke-width="2.2" stroke-linejoin="round"/>'
                + ''.join(f'<path d="M{x+4+k*5} 110 l1 3" stroke="#d9c9a3" stroke-width="1.6" stroke-linecap="round"/>' for k in range(3)))
    s = ''
    s += leg(54, 76, 15, '#3e2a1a') + leg(102, 76, 15, '#3e2a1a')
    s += f'<g transform="translate(82,104) scale(1,{br:.4f}) translate(-82,-104)">'
    # body: a low rump at the left rising to a heavy shoulder hump behind the head
    s += (f'<path d="M28 80 Q22 58 42 50 Q60 42 84 40 Q100 26 118 32 Q134 38 136 60 Q138 84 122 94 '
          f'Q96 102 64 100 Q34 98 28 80 Z" fill="#6b4a2e" stroke="{OUTL}" stroke-width="2.5" stroke-linejoin="round"/>')
    s += f'<path d="M40 54 Q62 44 86 43 Q100 30 116 35" fill="none" stroke="#8a6440" stroke-width="5" stroke-linecap="round"/>'
    s += f'<path d="M46 60 Q70 52 96 52" fill="none" stroke="#5a3d26" stroke-width="2"/>'
    s += f'<path d="M56 92 Q84 100 116 90" fill="none" stroke="#4a3320" stroke-width="3"/>'
    for x, y in [(36, 66), (50, 80), (70, 72), (92, 66), (108, 80), (120, 54)]:
        s += f'<path d="M{x} {y} l3 -4 l3 4" fill="none" stroke="#4a3320" stroke-width="1.4"/>'
    s += '</g>'
    s += leg(38, 82, 17, '#5a3d26') + leg(110, 82, 17, '#5a3d26')
    # head, low and forward, looking right towards the avatar
    g = f'<g transform="translate(0,{hb:.2f})">'
    g += f'<circle cx="126" cy="42" r="6.5" fill="#5a3d26" stroke="{OUTL}" stroke-width="2"/>'
    g += f'<circle cx="126" cy="42" r="2.8" fill="#3e2a1a"/>'
    g += (f'<path d="M116 58 Q116 40 134 40 Q148 40 152 52 L158 60 Q160 70 150 72 L136 74 Q118 72 116 58 Z" '
          f'fill="#6b4a2e" stroke="{OUTL}" stroke-width="2.4" stroke-linejoin="round"/>')
    g += f'<path d="M140 58 Q150 54 158 61 Q159 70 150 71 L140 71 Q136 66 140 58 Z" fill="#9c7a4e" stroke="{OUTL}" stroke-width="1.6"/>'
    g += f'<ellipse cx="155" cy="60" rx="3.6" ry="2.8" fill="{OUTL}"/>'
    g += f'<path d="M146 69 Q150 71 154 69" fill="none" stroke="{OUTL}" stroke-width="1.2"/>'
    g += f'<path d="M131 51 Q135 48 139 51" fill="none" stroke="{OUTL}" stroke-width="2.2" stroke-linecap="round"/>'
    g += f'<circle cx="135" cy="52" r="1.6" fill="{OUTL}"/><circle cx="135.5" cy="51.5" r="0.6" fill="#f2a541"/>'
    g += f'<path d="M118 50 Q122 44 128 44" fill="none" stroke="#8a6440" stroke-width="2"/>'
    g += '</g>'
    return s + g

def wolf(f):
    ph = 2 * math.pi * f / 8
    tail = math.sin(ph) * 14
    br = 1 + 0.02 * math.sin(ph * 2)
    s = ''
    # tail, wagging about its root
    s += (f'<g transform="rotate({tail:.2f} 30 52)"><path d="M32 52 Q14 44 6 26 Q20 34 26 34 Q22 40 34 46 Z" '
          f'fill="#6a7178" stroke="{OUTL}" stroke-width="2" stroke-linejoin="round"/>'
          f'<path d="M8 28 Q14 34 20 35" fill="none" stroke="#c9cdd1" stroke-width="2"/></g>')
    s += f'<path d="M40 70 L38 102 L48 102 L50 72 Z M94 70 L96 102 L106 102 L104 70 Z" fill="#4e5459" stroke="{OUTL}" stroke-width="2" stroke-linejoin="round"/>'
    s += f'<g transform="translate(75,100) scale(1,{br:.4f}) translate(-75,-100)">'
    s += f'<path d="M28 58 Q30 40 60 40 L100 40 Q118 42 118 60 Q116 78 96 80 L52 80 Q28 78 28 58 Z" fill="#7d848a" stroke="{OUTL}" stroke-width="2.4" stroke-linejoin="round"/>'
    s += f'<path d="M44 44 Q70 38 100 44" fill="none" stroke="#5d6469" stroke-width="5" stroke-linecap="round"/>'
    s += f'<path d="M50 76 Q74 82 96 76" fill="none" stroke="#b9bec2" stroke-width="3"/>'
    s += '</g>'
    s += f'<path d="M30 72 L28 104 L40 104 L42 74 Z M102 72 L106 104 L118 104 L114 70 Z" fill="#6a7178" stroke="{OUTL}" stroke-width="2" stroke-linejoin="round"/>'
    s += f'<path d="M28 102 L40 102 M106 102 L118 102" stroke="#2a2f33" stroke-width="3"/>'
    # head with ears and a long snout, looking right
    s += f'<path d="M104 40 L110 18 L118 34 Z M118 36 L126 16 L130 36 Z" fill="#6a7178" stroke="{OUTL}" stroke-width="2" stroke-linejoin="round"/>'
    s += f'<path d="M110 22 L113 32 M124 22 L126 33" stroke="#3b4147" stroke-width="2"/>'
    s += f'<path d="M100 50 Q102 32 120 32 Q134 34 136 44 L146 50 Q148 58 140 60 L124 64 Q104 66 100 50 Z" fill="#8e979e" stroke="{OUTL}" stroke-width="2.2" stroke-linejoin="round"/>'
    s += f'<path d="M124 58 L140 58 Q144 58 142 54" fill="none" stroke="#b9bec2" stroke-width="2"/>'
    s += f'<ellipse cx="145" cy="51" rx="3" ry="2.4" fill="{OUTL}"/>'
    s += f'<path d="M120 42 L128 43" stroke="{OUTL}" stroke-width="2.4" stroke-linecap="round"/>'
    s += f'<circle cx="126" cy="42.6" r="0.8" fill="#e0c04a"/>'
    s += f'<path d="M102 56 Q110 66 122 64" fill="none" stroke="#c9cdd1" stroke-width="3"/>'
    return s

def tower1(f):
    # Scout tower: stilts, a railed platform about 58 px up, a pointed roof and a pennant waving.
    ph = 2 * math.pi * f / 10
    s = ''
    s += f'<path d="M14 134 L22 74 M66 134 L58 74 M26 134 L30 74 M54 134 L50 74" stroke="{OUTL}" stroke-width="6" stroke-linecap="round"/>'
    s += f'<path d="M14 134 L22 74 M66 134 L58 74" stroke="#7a5c3c" stroke-width="3.5" stroke-linecap="round"/>'
    s += f'<path d="M26 134 L30 74 M54 134 L50 74" stroke="#5a4632" stroke-width="3" stroke-linecap="round"/>'
    s += f'<path d="M17 112 L63 96 M63 112 L17 96" stroke="#5a4632" stroke-width="2.6"/>'
    s += f'<path d="M17 112 L63 96 M63 112 L17 96" stroke="{OUTL}" stroke-width="0.8"/>'
    s += f'<path d="M8 134 L72 134" stroke="#2b2218" stroke-width="3" stroke-linecap="round"/>'
    # platform floor and railing
    s += f'<rect x="10" y="70" width="60" height="8" fill="#7a5c3c" stroke="{OUTL}" stroke-width="2"/>'
    s += f'<path d="M12 70 L12 54 M24 70 L24 54 M40 70 L40 54 M56 70 L56 54 M68 70 L68 54" stroke="#5a4632" stroke-width="3"/>'
    s += f'<rect x="10" y="52" width="60" height="5" fill="#9c7a4e" stroke="{OUTL}" stroke-width="1.6"/>'
    s += f'<rect x="12" y="58" width="56" height="12" fill="#5a4632" fill-opacity="0.55"/>'
    # a lookout's lantern flickering on the rail
    fl = 0.55 + 0.35 * abs(math.sin(ph * 1.5))
    s += f'<circle cx="62" cy="48" r="7" fill="#f2a541" fill-opacity="{fl*0.35:.3f}"/>'
    s += f'<rect x="59" y="44" width="6" height="8" fill="#f2a541" fill-opacity="{fl:.3f}" stroke="{OUTL}" stroke-width="1.2"/>'
    # posts and roof
    s += f'<path d="M14 52 L16 30 M66 52 L64 30" stroke="#5a4632" stroke-width="3"/>'
    s += f'<path d="M14 52 L16 30 M66 52 L64 30" stroke="{OUTL}" stroke-width="0.8"/>'
    s += f'<path d="M4 34 L40 12 L76 34 Z" fill="#8a6a44" stroke="{OUTL}" stroke-width="2.2" stroke-linejoin="round"/>'
    s += f'<path d="M16 30 L40 16 M28 32 L40 18 M52 32 L40 18 M64 30 L40 16" stroke="#6a5034" stroke-width="1.6"/>'
    s += f'<path d="M4 34 L76 34" stroke="#5a4632" stroke-width="3"/>'
    # pennant
    w1, w2 = math.sin(ph) * 3, math.sin(ph + 1.5) * 3
    s += f'<path d="M40 14 L40 2" stroke="{OUTL}" stroke-width="2"/>'
    s += f'<path d="M40 2.5 Q48 {2+w1:.2f} 56 {5+w2:.2f} Q48 {8+w1:.2f} 40 9 Z" fill="#b52a2a" stroke="{OUTL}" stroke-width="1.2" stroke-linejoin="round"/>'
    return s

def tower2(f):
    # Guard tower: a stone base, a timber top with merlons and a brazier burning on it.
    ph = 2 * math.pi * f / 10
    s = ''
    s += f'<path d="M12 134 L18 66 L70 66 L76 134 Z" fill="#6f767c" stroke="{OUTL}" stroke-width="2.4" stroke-linejoin="round"/>'
    for r, y in enumerate(range(72, 134, 12)):
        off = 0 if r % 2 else 8
        s += f'<path d="M{14+r*0.0:.1f} {y+12} L{76} {y+12}" stroke="#4f555a" stroke-width="1.6"/>'
        for x in range(18 + off, 72, 16):
            s += f'<path d="M{x} {y} L{x} {y+12}" stroke="#4f555a" stroke-width="1.6"/>'
    s += f'<path d="M22 70 L20 120" stroke="#8e979e" stroke-width="2"/>'
    s += f'<rect x="38" y="104" width="12" height="30" rx="5" fill="#2b2218" stroke="{OUTL}" stroke-width="2"/>'
    s += f'<rect x="40" y="84" width="8" height="10" fill="#15120f"/>'
    # timber gallery
    s += f'<rect x="8" y="46" width="72" height="22" fill="#7a5c3c" stroke="{OUTL}" stroke-width="2.2"/>'
    s += f'<path d="M8 56 L80 56" stroke="#5a4632" stroke-width="2"/>'
    s += f'<path d="M20 46 L20 68 M44 46 L44 68 M68 46 L68 68" stroke="#5a4632" stroke-width="3"/>'
    for x in (8, 26, 44, 62):
        s += f'<rect x="{x}" y="36" width="14" height="11" fill="#9c7a4e" stroke="{OUTL}" stroke-width="1.8"/>'
    s += f'<path d="M10 68 L78 68" stroke="{OUTL}" stroke-width="2"/>'
    # brazier and flame
    s += f'<path d="M34 36 L54 36 L50 30 L38 30 Z" fill="#3b4147" stroke="{OUTL}" stroke-width="1.8" stroke-linejoin="round"/>'
    fl = math.sin(ph) * 2.5
    h = 16 + 4 * abs(math.sin(ph * 1.5))
    s += f'<circle cx="44" cy="22" r="13" fill="#f2a541" fill-opacity="0.18"/>'
    s += f'<path d="M36 30 Q{36+fl:.2f} {30-h*0.6:.2f} {44+fl:.2f} {30-h:.2f} Q{52+fl*0.5:.2f} {30-h*0.55:.2f} 52 30 Z" fill="#e0782a" stroke="{OUTL}" stroke-width="1.2" stroke-linejoin="round"/>'
    s += f'<path d="M40 30 Q{41+fl*0.5:.2f} {30-h*0.45:.2f} {44+fl*0.7:.2f} {30-h*0.7:.2f} Q{48:.2f} {30-h*0.35:.2f} 48 30 Z" fill="#f7d26a"/>'
    # banner hanging from the gallery
    sw = math.sin(ph + 1) * 1.5
    s += f'<path d="M60 68 L72 68 L{72+sw:.2f} 92 L{66+sw:.2f} 86 L{60+sw:.2f} 92 Z" fill="#5b6b7a" stroke="{OUTL}" stroke-width="1.4" stroke-linejoin="round"/>'
    s += f'<circle cx="{66+sw*0.6:.2f}" cy="77" r="2.4" fill="#d4b625"/>'
    return s

figs = {
    'inmenuplayer': (8, 80, 110, [40, 104], avatar),
    'inmenumedved': (8, 160, 120, [82, 110], bear),
    'inmenuvlk': (8, 150, 110, [75, 104], wolf),
    'sprtower1': (10, 80, 140, [40, 134], tower1),
    'sprtower2': (10, 88, 140, [44, 134], tower2),
}
# The towers' footprint, shared by the camp figure, the field tower and the editor piece: the base, what units
# walk into and bite, not the roof above it.
shapes = {'sprtower1': {'box': [8, 104, 72, 138]}, 'sprtower2': {'box': [10, 100, 78, 138]}}
entries = {}
for name, (frames, w, h, origin, fn) in figs.items():
    with open(f'{OUT}/camp/{name}.svg', 'w') as fh:
        fh.write(strip(frames, w, h, fn))
    entries[name] = {'file': f'camp/{name}.svg', 'frames': frames, 'width': w, 'height': h, 'origin': origin}
    if name in shapes: entries[name]['shape'] = shapes[name]
json.dump(entries, open('/tmp/camp/art/figures.json', 'w'))
