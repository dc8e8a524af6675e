#!/usr/bin/env python3
"""Writes the player's death strip (assets/sprites/player/playerdeath.svg and playerdeath.json): the survivor of
tools/art/player.py buckles, topples to his left about his feet and lies still while blood spreads under him.
Thirty-one frames; the game rests on the last one.

Usage: python3 tools/art/playerdeath.py [repository root]   (default: two folders above this file)
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import player  # noqa: E402

FRAMES = 31
FALL_FRAMES = 16  # frames 0 to 15 topple him; from 16 on he lies and the blood spreads
W, H = player.FRAME_W, player.FRAME_H
OX, OY = player.ORIGIN


def cell(k):
    fall = min(k / (FALL_FRAMES - 1), 1.0)
    ease = fall * fall * (3 - 2 * fall)
    angle = -84 * ease                 # toppling to his left, about the feet
    squash = 1 - 0.28 * ease           # lying seen from above: shorter
    sink = 10 * ease                   # the body settles onto the ground
    pool = max(0.0, (k - FALL_FRAMES + 4) / (FRAMES - FALL_FRAMES + 4))
    blood = ''
    if pool > 0:
        rx, ry = 10 + 30 * pool, 5 + 11 * pool
        blood = (f'<ellipse cx="{-26 * ease:.1f}" cy="{-4:.1f}" rx="{rx:.1f}" ry="{ry:.1f}" fill="#6e1612" '
                 f'fill-opacity="0.85"/><ellipse cx="{-20 * ease:.1f}" cy="{-6:.1f}" rx="{rx * 0.6:.1f}" '
                 f'ry="{ry * 0.5:.1f}" fill="#8b1e1e" fill-opacity="0.8"/>')
    body = player.figure(270, 'stand', 0.0, 0)
    return (f'<g transform="translate({k * W + OX},{OY})">{blood}'
            f'<g transform="translate(0,{sink:.1f}) rotate({angle:.1f}) scale(1,{squash:.3f})">{body}</g></g>')


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..')
    sprites = os.path.join(root, 'assets', 'sprites')
    w = FRAMES * W
    text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{H}" viewBox="0 0 {w} {H}">\n'
            + '\n'.join(cell(k) for k in range(FRAMES)) + '\n</svg>\n')
    with open(os.path.join(sprites, 'player', 'playerdeath.svg'), 'w') as fh:
        fh.write(text)
    manifest = {'sprplayerdeath': {'file': 'player/playerdeath.svg', 'frames': FRAMES, 'width': W, 'height': H,
                                   'origin': [OX, OY], 'shape': {'box': [40, 56, 120, 108]}}}
    with open(os.path.join(sprites, 'playerdeath.json'), 'w') as fh:
        json.dump({'sprites': manifest}, fh, indent=1)
        fh.write('\n')


if __name__ == '__main__':
    main()
