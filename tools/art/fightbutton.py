# Writes assets/sprites/buttons/sprfightbutton.svg: the camp's "fight!", a tall plank of three boards with crossed
# blades above and below its label, in the menu buttons' wood and brass; frame 0 idle, frame 1 lit. Its manifest
# entry stands in buttons.json.
import os
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets', 'sprites', 'buttons')
W, H = 112, 232

def blade_pair(ox, cy, sgn, steel, hilt):
    x1, x2 = 56 - 22 * sgn, 56 + 22 * sgn
    gx, gy = 56 - 14 * sgn, cy + 13
    guard = (f'x1="{ox+gx-6}" y1="{gy-5}" x2="{ox+gx+6}" y2="{gy+5}"' if sgn > 0 else
             f'x1="{ox+gx-6}" y1="{gy+5}" x2="{ox+gx+6}" y2="{gy-5}"')
    return [f'<line x1="{ox+x1}" y1="{cy+20}" x2="{ox+x2}" y2="{cy-20}" stroke="#15120f" stroke-width="6" stroke-linecap="round"/>',
            f'<line x1="{ox+x1}" y1="{cy+20}" x2="{ox+x2}" y2="{cy-20}" stroke="{steel}" stroke-width="3" stroke-linecap="round"/>',
            f'<line {guard} stroke="#15120f" stroke-width="5" stroke-linecap="round"/>',
            f'<line {guard} stroke="{hilt}" stroke-width="2.5" stroke-linecap="round"/>']

def frame(ox, lit):
    base = '#5a4632' if lit else '#3b2c1f'
    face = '#7a5c3c' if lit else '#5a4632'
    edge = '#9c7a4e' if lit else '#7a5c3c'
    grain = '#6a5037' if lit else '#4a3a29'
    inner = '#d4b625' if lit else '#8a7a5a'
    rivet = '#f2a541' if lit else '#b39b62'
    steel = '#e8e2d0' if lit else '#b8b2a0'
    hilt = '#f2a541' if lit else '#b39b62'
    s = [f'<rect x="{ox+6}" y="7" width="102" height="222" rx="8" fill="#000000" opacity="0.35"/>',
         f'<rect x="{ox+4}" y="6" width="104" height="220" rx="8" fill="{base}" stroke="#15120f" stroke-width="2"/>']
    if lit:
        s.append(f'<rect x="{ox+3}" y="1" width="106" height="218" rx="9" fill="none" stroke="#e0782a" stroke-width="4" opacity="0.45"/>')
    s.append(f'<rect x="{ox+4}" y="2" width="104" height="216" rx="8" fill="{face}" stroke="#15120f" stroke-width="2"/>')
    s.append(f'<line x1="{ox+12}" y1="5" x2="{ox+100}" y2="5" stroke="{edge}" stroke-width="2" stroke-linecap="round"/>')
    for y in (74, 146):
        s.append(f'<line x1="{ox+6}" y1="{y}" x2="{ox+106}" y2="{y}" stroke="#15120f" stroke-width="1.5" opacity="0.7"/>')
    for y0 in (2, 74, 146):
        s.append(f'<path d="M{ox+14} {y0+22} Q{ox+56} {y0+18} {ox+98} {y0+24}" fill="none" stroke="{grain}" stroke-width="1.5"/>')
        s.append(f'<path d="M{ox+20} {y0+50} Q{ox+60} {y0+46} {ox+94} {y0+51}" fill="none" stroke="{grain}" stroke-width="1.5"/>')
    s.append(f'<rect x="{ox+9}" y="7" width="94" height="206" rx="5" fill="none" stroke="{inner}" stroke-width="1.5" opacity="0.9"/>')
    for rx, ry in ((15, 14), (97, 14), (15, 206), (97, 206)):
        s.append(f'<circle cx="{ox+rx}" cy="{ry}" r="3.2" fill="{rivet}" stroke="#15120f" stroke-width="1.5"/>')
    for cy in (52, 168):
        for sgn in (1, -1):
            s += blade_pair(ox, cy, sgn, steel, hilt)
    return '\n'.join('  ' + l for l in s)

svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{2*W}" height="{H}" viewBox="0 0 {2*W} {H}">\n'
       '  <!-- "fight!": a tall plank beside the map list, frame 0 idle, frame 1 lit; the label is drawn by the game -->\n'
       + frame(0, False) + '\n' + frame(W, True) + '\n</svg>\n')
with open(os.path.join(OUT, 'sprfightbutton.svg'), 'w') as f:
    f.write(svg)
