# Art of the camp's defence screens. The fortress editor: the building zone, the slot buttons (barricade, the
# two tower icons, the locked placeholder) and the hint toggle. The pet and tower menus: the choice card, the
# locked overlay, the feed and upgrade buttons and the name tag check box. Run from anywhere: the files land beside this repository's assets.
import json, os
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets', 'sprites')
OUTL = '#15120f'
entries = {}
S = 72  # slot buttons: 72 px, drawn at 1.5 so four fit 110 px apart

def write(name, w, h, frames, body, origin=None, shape=None):
    with open(f'{OUT}/defencemenus/{name}.svg', 'w') as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w*frames}" height="{h}" '
                f'viewBox="0 0 {w*frames} {h}">\n{body}\n</svg>\n')
    e = {'file': f'defencemenus/{name}.svg', 'frames': frames, 'width': w, 'height': h}
    if origin: e['origin'] = origin
    e['shape'] = shape if shape is not None else {'box': [0, 0, w, h]}
    entries[name] = e

def plate(k, lit):
    # frame k of a slot button: a dark plate, its rim gold when lit (the piece is on the screen)
    ox = k * S
    rim = '#e0b341' if lit else '#6b6152'
    fill = '#3a342c' if lit else '#26231f'
    return (f'<rect x="{ox+3}" y="3" width="{S-6}" height="{S-6}" rx="8" fill="{fill}" stroke="{OUTL}" stroke-width="3"/>'
            f'<rect x="{ox+6}" y="6" width="{S-12}" height="{S-12}" rx="6" fill="none" stroke="{rim}" stroke-width="2.5"/>')

def crate(ox):
    return (f'<rect x="{ox+18}" y="22" width="36" height="30" fill="#9c6b3a" stroke="{OUTL}" stroke-width="2"/>'
            f'<path d="M{ox+18} 22 L{ox+54} 52 M{ox+54} 22 L{ox+18} 52" stroke="#6e4522" stroke-width="3"/>'
            f'<rect x="{ox+14}" y="18" width="44" height="7" fill="#b7824a" stroke="{OUTL}" stroke-width="1.5"/>')

def tower(ox, roof, body):
    return (f'<rect x="{ox+27}" y="26" width="18" height="30" fill="{body}" stroke="{OUTL}" stroke-width="2"/>'
            f'<rect x="{ox+21}" y="20" width="30" height="8" fill="#8a6a44" stroke="{OUTL}" stroke-width="1.5"/>'
            f'<path d="M{ox+19} 20 L{ox+36} 8 L{ox+53} 20 Z" fill="{roof}" stroke="{OUTL}" stroke-width="2"/>'
            f'<rect x="{ox+22}" y="54" width="28" height="6" fill="#5a4a38" stroke="{OUTL}" stroke-width="1.5"/>')

def lock(ox):
    return (f'<path d="M{ox+27} 34 V26 A9 9 0 0 1 {ox+45} 26 V34" fill="none" stroke="#8d8a84" stroke-width="4"/>'
            f'<rect x="{ox+22}" y="33" width="28" height="22" rx="3" fill="#77736b" stroke="{OUTL}" stroke-width="2"/>'
            f'<circle cx="{ox+36}" cy="43" r="3" fill="{OUTL}"/>')

write('sprfortressbarricade', S, S, 2, ''.join(plate(k, k) + crate(k * S) for k in range(2)))
write('sprtower1icon', S, S, 2, ''.join(plate(k, k) + tower(k * S, '#3f6f9e', '#9a8b73') for k in range(2)))
write('sprtower2icon', S, S, 2, ''.join(plate(k, k) + tower(k * S, '#9e3f3f', '#7d7d86') for k in range(2)))
write('sprunknownbutton', S, S, 2,
      ''.join(f'<rect x="{k*S+3}" y="3" width="{S-6}" height="{S-6}" rx="8" fill="{"#2e2b27" if k else "#1f1d1a"}" '
              f'stroke="{OUTL}" stroke-width="3"/>' + lock(k * S) for k in range(2)))

# the hint toggle: a round "?" that pulses over four frames
H = 56
body = ''
for k in range(4):
    r = 22 + [0, 1.5, 2.5, 1.5][k]
    body += (f'<circle cx="{k*H+28}" cy="28" r="{r}" fill="#2a2620" stroke="#e0b341" stroke-width="3"/>'
             f'<path d="M{k*H+20} 22 A8 8 0 1 1 {k*H+31} 30 Q{k*H+28} 32 {k*H+28} 36" fill="none" '
             f'stroke="#f2e6c8" stroke-width="4.5" stroke-linecap="round"/>'
             f'<circle cx="{k*H+28}" cy="43" r="3" fill="#f2e6c8"/>')
write('sprhint', H, H, 4, body, origin=[28, 28])

# the building zone: a faint rounded field; its box at scale 1.1 is where pieces may stand
ZW, ZH = 440, 400
write('sprzonastaveni', ZW, ZH, 1,
      f'<rect x="4" y="4" width="{ZW-8}" height="{ZH-8}" rx="40" fill="#e0b341" fill-opacity="0.06" '
      f'stroke="#e0b341" stroke-opacity="0.45" stroke-width="3" stroke-dasharray="14 10"/>',
      origin=[ZW // 2, ZH // 2])

# the pet and tower menus' choice card: frame 1 while its kind is the chosen one; the kind's picture is drawn
# over it by code
C = 130
def card(k):
    ox = k * C
    rim = '#e0b341' if k else '#5d5548'
    fill = '#3a342c' if k else '#24211d'
    return (f'<rect x="{ox+4}" y="4" width="{C-8}" height="{C-8}" rx="12" fill="{fill}" stroke="{OUTL}" stroke-width="4"/>'
            f'<rect x="{ox+9}" y="9" width="{C-18}" height="{C-18}" rx="9" fill="none" stroke="{rim}" stroke-width="3.5"/>')
write('sprchoicecard', C, C, 2, ''.join(card(k) for k in range(2)), origin=[C // 2, C // 2])
# the "none" choice: a crossed ring
write('sprnochoice', C, C, 1,
      f'<circle cx="65" cy="65" r="30" fill="none" stroke="#8d8a84" stroke-width="7"/>'
      f'<path d="M44 86 L86 44" stroke="#8d8a84" stroke-width="7" stroke-linecap="round"/>',
      origin=[C // 2, C // 2], shape='none')
def question(k):
    ox = k * C
    return (f'<rect x="{ox+9}" y="9" width="{C-18}" height="{C-18}" rx="9" fill="#0b0a09" fill-opacity="0.78"/>'
            f'<path d="M{ox+50} 50 A15 15 0 1 1 {ox+70} 64 Q{ox+65} 68 {ox+65} 78" fill="none" stroke="#f2e6c8" '
            f'stroke-width="8" stroke-linecap="round"/><circle cx="{ox+65}" cy="92" r="5.5" fill="#f2e6c8"/>')
write('sprquestionmarkicon', C, C, 2, ''.join(question(k) for k in range(2)), origin=[C // 2, C // 2], shape='none')

# the feed and upgrade buttons: frame 1 while pressed
BW, BH = 150, 90
def big_button(k, icon):
    ox = k * BW
    fill = '#6d4f2a' if k else '#54401f'
    return (f'<rect x="{ox+4}" y="4" width="{BW-8}" height="{BH-8}" rx="14" fill="{fill}" stroke="{OUTL}" stroke-width="4"/>'
            f'<rect x="{ox+10}" y="10" width="{BW-20}" height="{BH-20}" rx="10" fill="none" stroke="#e0b341" '
            f'stroke-opacity="{0.9 if k else 0.5}" stroke-width="3"/>' + icon(ox))
def meat(ox):
    return (f'<ellipse cx="{ox+82}" cy="42" rx="26" ry="18" fill="#a8432f" stroke="{OUTL}" stroke-width="3"/>'
            f'<ellipse cx="{ox+86}" cy="40" rx="12" ry="8" fill="#d06b55"/>'
            f'<path d="M{ox+58} 52 L{ox+44} 62" stroke="#efe4cf" stroke-width="8" stroke-linecap="round"/>'
            f'<circle cx="{ox+41}" cy="60" r="6" fill="#efe4cf" stroke="{OUTL}" stroke-width="2"/>'
            f'<circle cx="{ox+45}" cy="66" r="6" fill="#efe4cf" stroke="{OUTL}" stroke-width="2"/>')
def arrow(ox):
    return (f'<path d="M{ox+75} 18 L{ox+102} 46 L{ox+86} 46 L{ox+86} 72 L{ox+64} 72 L{ox+64} 46 L{ox+48} 46 Z" '
            f'fill="#e0b341" stroke="{OUTL}" stroke-width="3"/>')
write('sprfeedbutton', BW, BH, 2, ''.join(big_button(k, meat) for k in range(2)), origin=[BW // 2, BH // 2])
write('sprupgradebutton', BW, BH, 2, ''.join(big_button(k, arrow) for k in range(2)), origin=[BW // 2, BH // 2])

# the name tag check box: frame 1 ticked
K = 44
write('sprcheckbox', K, K, 2,
      ''.join(f'<rect x="{k*K+4}" y="4" width="{K-8}" height="{K-8}" rx="5" fill="#24211d" stroke="#e0b341" stroke-width="3"/>'
              + (f'<path d="M{k*K+12} 22 L{k*K+19} 30 L{k*K+33} 13" fill="none" stroke="#f2e6c8" stroke-width="5" '
                 f'stroke-linecap="round" stroke-linejoin="round"/>' if k else '') for k in range(2)),
      origin=[K // 2, K // 2], shape='none')

with open(f'{OUT}/defencemenus.json', 'w') as f:
    json.dump({'sprites': entries}, f, indent=1)
    f.write('\n')
