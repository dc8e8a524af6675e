# The camp's ground picture: one 1280 x 720 image cut into the room's 80 px tiles.
import math, random
OUTL = '#15120f'
rnd = random.Random(11)
W, H = 1280, 720
s = f'<rect width="{W}" height="{H}" fill="#2a2f33"/>'

def blob(cx, cy, r, fill, op=1, n=10, jit=0.3, sy=0.7):
    pts = []
    for k in range(n):
        a = 2 * math.pi * k / n
        rr = r * (1 + rnd.uniform(-jit, jit))
        pts.append((cx + rr * math.cos(a), cy + rr * sy * math.sin(a)))
    d = f'M{(pts[0][0]+pts[1][0])/2:.1f} {(pts[0][1]+pts[1][1])/2:.1f} '
    for i in range(1, n + 1):
        p0, p1 = pts[i % n], pts[(i + 1) % n]
        d += f'Q{p0[0]:.1f} {p0[1]:.1f} {(p0[0]+p1[0])/2:.1f} {(p0[1]+p1[1])/2:.1f} '
    return f'<path d="{d}Z" fill="{fill}" fill-opacity="{op}"/>'

# mottled ground
for _ in range(70): s += blob(rnd.uniform(0, W), rnd.uniform(0, H), rnd.uniform(30, 90), '#353a2f', 0.8)
for _ in range(50): s += blob(rnd.uniform(0, W), rnd.uniform(0, H), rnd.uniform(20, 60), '#3b4147', 0.6)
for _ in range(40): s += blob(rnd.uniform(0, W), rnd.uniform(0, H), rnd.uniform(15, 40), '#23272a', 0.7)
# the trodden clearing of the camp
s += blob(630, 470, 330, '#3e3830', 0.9, n=14, jit=0.08, sy=0.62)
s += blob(630, 480, 270, '#4a4034', 0.9, n=14, jit=0.1, sy=0.6)
for _ in range(30): s += blob(rnd.uniform(380, 880), rnd.uniform(340, 620), rnd.uniform(15, 45), '#564a3b', 0.5)
# footpath running off to the bottom
s += f'<path d="M600 620 Q580 680 610 730" fill="none" stroke="#4a4034" stroke-width="60" stroke-opacity="0.8"/>'
# tufts of dry grass and pebbles outside the clearing
for _ in range(260):
    x, y = rnd.uniform(0, W), rnd.uniform(90, H)
    if ((x - 630) / 330) ** 2 + ((y - 470) / 205) ** 2 < 1: continue
    c = rnd.choice(['#4d5a3a', '#5e6a43', '#44503a'])
    s += f'<path d="M{x:.0f} {y:.0f} l-4 -7 M{x:.0f} {y:.0f} l1 -9 M{x:.0f} {y:.0f} l5 -6" stroke="{c}" stroke-width="1.6"/>'
for _ in range(120):
    x, y = rnd.uniform(0, W), rnd.uniform(90, H)
    r = rnd.uniform(2, 5)
    s += f'<ellipse cx="{x:.0f}" cy="{y:.0f}" rx="{r:.1f}" ry="{r*0.7:.1f}" fill="#5a6168" stroke="{OUTL}" stroke-width="0.8"/>'

# palisade along the back of the camp
s += f'<rect x="0" y="0" width="{W}" height="70" fill="#1d2124"/>'
for x in range(-10, W + 20, 26):
    h = 84 + rnd.uniform(-6, 6)
    tone = rnd.choice(['#4a3a2a', '#55422f', '#3f3224'])
    s += (f'<path d="M{x} {h:.0f} L{x} 18 L{x+11} 4 L{x+22} 18 L{x+22} {h:.0f} Z" fill="{tone}" '
          f'stroke="{OUTL}" stroke-width="2.4" stroke-linejoin="round"/>')
    s += f'<path d="M{x+6} 22 L{x+6} {h-6:.0f}" stroke="#6a5540" stroke-width="2"/>'
s += f'<path d="M0 44 L{W} 44 M0 70 L{W} 70" stroke="#2b2218" stroke-width="6"/>'
s += f'<rect x="0" y="82" width="{W}" height="14" fill="#000" fill-opacity="0.3"/>'

def tent(cx, by, w, h, c1, c2):
    # a ridge tent seen from above and in front: two roof halves and a dark doorway
    t = f'<ellipse cx="{cx}" cy="{by+6}" rx="{w*0.6:.0f}" ry="14" fill="#000" fill-opacity="0.35"/>'
    t += f'<path d="M{cx-w/2} {by} L{cx-w*0.3:.0f} {by-h} L{cx+w*0.3:.0f} {by-h} L{cx+w/2} {by} Z" fill="{c1}" stroke="{OUTL}" stroke-width="2.5" stroke-linejoin="round"/>'
    t += f'<path d="M{cx} {by-h} L{cx+w*0.3:.0f} {by-h} L{cx+w/2} {by} L{cx} {by} Z" fill="{c2}" stroke="{OUTL}" stroke-width="2" stroke-linejoin="round"/>'
    t += f'<path d="M{cx-w*0.3:.0f} {by-h} L{cx+w*0.3:.0f} {by-h}" stroke="#2b2218" stroke-width="5" stroke-linecap="round"/>'
    t += f'<path d="M{cx-w*0.16:.0f} {by} L{cx} {by-h*0.7:.0f} L{cx+w*0.16:.0f} {by} Z" fill="#15120f" stroke="{OUTL}" stroke-width="2"/>'
    t += f'<path d="M{cx-w*0.16:.0f} {by} L{cx} {by-h*0.7:.0f} L{cx-w*0.05:.0f} {by} Z" fill="#e0782a" fill-opacity="0.25"/>'
    for k in range(1, 4):
        t += f'<path d="M{cx-w/2+k*w*0.1:.0f} {by-k*h*0.25:.0f} L{cx-w*0.18:.0f} {by-k*h*0.25:.0f}" stroke="#000" stroke-opacity="0.15" stroke-width="2"/>'
    for sx in (-1, 1):
        t += f'<path d="M{cx+sx*w/2} {by} l{sx*18} 10" stroke="#9c7a4e" stroke-width="1.5"/><circle cx="{cx+sx*(w/2+18)}" cy="{by+10}" r="2.5" fill="#5a4632"/>'
    return t

s += tent(410, 260, 170, 110, '#5e5240', '#4a4033')
s += tent(585, 200, 130, 86, '#5b6b7a', '#4a5866')

# fire pit with logs and stones, embers glowing
fx, fy = 470, 585
s += f'<ellipse cx="{fx}" cy="{fy}" rx="110" ry="70" fill="#e0782a" fill-opacity="0.10"/>'
s += f'<ellipse cx="{fx}" cy="{fy}" rx="70" ry="45" fill="#f2a541" fill-opacity="0.10"/>'
for k in range(11):
    a = 2 * math.pi * k / 11
    x, y = fx + 36 * math.cos(a), fy + 24 * math.sin(a)
    s += f'<ellipse cx="{x:.1f}" cy="{y:.1f}" rx="8" ry="6" fill="#6f767c" stroke="{OUTL}" stroke-width="1.6"/>'
s += f'<ellipse cx="{fx}" cy="{fy}" rx="28" ry="18" fill="#1d1a17"/>'
for a in (20, 80, 140):
    dx, dy = 22 * math.cos(math.radians(a)), 14 * math.sin(math.radians(a))
    s += f'<path d="M{fx-dx:.0f} {fy-dy:.0f} L{fx+dx:.0f} {fy+dy:.0f}" stroke="{OUTL}" stroke-width="9" stroke-linecap="round"/>'
    s += f'<path d="M{fx-dx:.0f} {fy-dy:.0f} L{fx+dx:.0f} {fy+dy:.0f}" stroke="#3e3023" stroke-width="6" stroke-linecap="round"/>'
s += f'<ellipse cx="{fx}" cy="{fy}" rx="14" ry="9" fill="#e0782a"/>'
s += f'<ellipse cx="{fx-2}" cy="{fy-1}" rx="7" ry="4.5" fill="#f2a541"/>'
for _ in range(14):
    x, y = fx + rnd.uniform(-20, 20), fy + rnd.uniform(-12, 12)
    s += f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{rnd.uniform(1,2.2):.1f}" fill="#f7d26a"/>'
# log benches by the fire
for (x1, y1, x2, y2) in [(370, 640, 420, 660), (520, 655, 580, 640)]:
    s += f'<path d="M{x1} {y1} L{x2} {y2}" stroke="{OUTL}" stroke-width="19" stroke-linecap="round"/>'
    s += f'<path d="M{x1} {y1} L{x2} {y2}" stroke="#5a4632" stroke-width="15" stroke-linecap="round"/>'
    s += f'<path d="M{x1+4} {y1-3} L{x2-4} {y2-3}" stroke="#7a5c3c" stroke-width="4" stroke-linecap="round"/>'

def crate(x, y, w):
    c = f'<rect x="{x+4}" y="{y+6}" width="{w}" height="{w*0.8:.0f}" fill="#000" fill-opacity="0.35"/>'
    c += f'<rect x="{x}" y="{y}" width="{w}" height="{w*0.8:.0f}" fill="#7a5c3c" stroke="{OUTL}" stroke-width="2.4"/>'
    c += f'<rect x="{x+4}" y="{y+4}" width="{w-8}" height="{w*0.8-8:.0f}" fill="none" stroke="#5a4632" stroke-width="3"/>'
    c += f'<path d="M{x+4} {y+4} L{x+w-4} {y+w*0.8-4:.0f}" stroke="#5a4632" stroke-width="4"/>'
    return c
def barrel(x, y, r):
    b = f'<ellipse cx="{x+3}" cy="{y+5}" rx="{r}" ry="{r*0.8:.1f}" fill="#000" fill-opacity="0.35"/>'
    b += f'<ellipse cx="{x}" cy="{y}" rx="{r}" ry="{r*0.8:.1f}" fill="#6a4f34" stroke="{OUTL}" stroke-width="2.2"/>'
    b += f'<ellipse cx="{x}" cy="{y}" rx="{r*0.75:.1f}" ry="{r*0.6:.1f}" fill="none" stroke="#8a7a5a" stroke-width="2"/>'
    b += f'<ellipse cx="{x}" cy="{y}" rx="{r*0.45:.1f}" ry="{r*0.35:.1f}" fill="#5a4632"/>'
    return b
s += crate(890, 560, 44) + crate(912, 604, 38) + barrel(872, 632, 17) + crate(330, 330, 40) + barrel(352, 392, 15)
# weapon rack near the tents
s += f'<path d="M680 268 L770 268" stroke="{OUTL}" stroke-width="7"/><path d="M680 268 L770 268" stroke="#5a4632" stroke-width="4"/>'
for x in range(690, 770, 18):
    s += f'<path d="M{x} 276 L{x+8} 240" stroke="{OUTL}" stroke-width="5"/><path d="M{x} 276 L{x+8} 240" stroke="#8a7a5a" stroke-width="2.4"/>'
# stakes and rope fence around the clearing's right
for k in range(7):
    x, y = 300 + k * 8, 470 + k * 30
s += '\n'
open('/work/main/assets/sprites/camp/campground.svg', 'w').write(
    f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">\n{s}\n</svg>\n')
