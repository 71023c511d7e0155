#!/usr/bin/env python3
"""Draws the chasing thicket: a wall of brambles that rolls along behind the player in a
chase stretch. Two frames of its thorny front (they writhe in turn) and the dark mass of
vines behind it, each as tall as the whole playable height, as one sprite sheet.

    tools/art/chase_art.py assets/sprites

The front's pivot is its right edge at the wall's foot, where its deadly face is; the mass
hangs from its own right edge, so both sit at their object's position. The shapes are
computed from a fixed seed, so the same script always draws the same sheet (docs/assets.md)."""

import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from mechanism_art import grid, outline, write_sheet  # noqa: E402

PALETTE = {
    'k': '1c0f1e',  # outline, the darkest shadow
    'v': '3d1838',  # vine, deep plum
    'V': '5e2350',  # vine, lit side
    'h': '8a3a6e',  # vine highlight
    'g': '233a26',  # leaf shadow
    'G': '3f6a3a',  # leaf
    't': 'eadccb',  # thorn, bone pale
    'T': 'b7a796',  # thorn, shaded
    'r': 'd8283a',  # thorn tip, blood red
    'R': '8c1224',  # berry shadow
    'o': 'ff5a4a',  # berry glint
}

UNIT = 16
HEIGHT = 26  # units: from four below the wall's foot to the top of any climb
FRONT_W = 3  # units of the thorny front
MASS_W = 9   # units of the mass behind it


def put(g, x, y, c):
    if 0 <= y < len(g) and 0 <= x < len(g[0]):
        g[y][x] = c


def thorn(g, x, y, length, dx, dy):
    """A thorn from (x, y) pointing along (dx, dy): pale, shaded below, red at the tip."""
    for i in range(length):
        px, py = round(x + dx * i), round(y + dy * i)
        put(g, px, py, 'r' if i >= length - 2 else 't')
        if i < length - 3:
            put(g, px, py + 1, 'T')


def vine(g, x0, y0, x1, y1, width, lit):
    steps = max(abs(x1 - x0), abs(y1 - y0), 1)
    for i in range(steps + 1):
        f = i / steps
        x, y = x0 + (x1 - x0) * f, y0 + (y1 - y0) * f
        for wy in range(-width, width + 1):
            put(g, round(x), round(y + wy), 'V' if lit and wy < 0 else 'v')


def front(phase):
    """The thorny face: a ragged edge of vines reaching right, bristling with thorns."""
    w, h = FRONT_W * UNIT, HEIGHT * UNIT
    g = grid(w, h)
    rnd = random.Random(7)
    # The edge: how far right the thicket reaches on each row, waving with the phase.
    for y in range(h):
        reach = 30 + 6 * math.sin(y / 9.0 + phase * 1.3) + 3 * math.sin(y / 3.7 - phase)
        for x in range(int(reach)):
            g[y][x] = 'v'
        for x in range(int(reach) - 5, int(reach)):
            if (x + y) % 3 == 0:
                g[y][x] = 'V'
    # Tendrils lashing out ahead of the edge.
    for y in range(6, h - 6, 11):
        sway = 3 * math.sin(y * 0.7 + phase * 2.1)
        x0 = 28 + rnd.randint(-2, 2)
        x1 = min(w - 7, int(38 + sway + rnd.randint(-1, 2)))
        y1 = y + rnd.randint(-4, 4)
        vine(g, x0, y, x1, y1, 1, True)
        thorn(g, x1, y1, 6, 1, rnd.choice((-0.4, 0, 0.4)))
    # Thorns along the edge, pointing ahead and a little up or down.
    for y in range(3, h - 3, 5):
        edge = 30 + 6 * math.sin(y / 9.0 + phase * 1.3) + 3 * math.sin(y / 3.7 - phase)
        thorn(g, int(edge) - 1, y, 5 + (y % 3), 1, -0.5 if (y // 5) % 2 else 0.5)
    # Leaves and berries in the mass behind the edge.
    for _ in range(60):
        x, y = rnd.randint(2, 24), rnd.randint(2, h - 3)
        if rnd.random() < 0.7:
            put(g, x, y, 'G')
            put(g, x + 1, y, 'g')
        else:
            put(g, x, y, 'R')
            put(g, x, y - 1, 'o')
    outline(g)
    return g


def mass():
    """The body of the thicket: tangled vines, thorns and berries, dark all through."""
    w, h = MASS_W * UNIT, HEIGHT * UNIT
    g = grid(w, h)
    rnd = random.Random(11)
    for y in range(h):
        for x in range(w):
            g[y][x] = 'k' if rnd.random() < 0.12 else 'v'
    # Darker hollows deep in the tangle.
    for _ in range(40):
        cx, cy, r = rnd.randint(0, w - 1), rnd.randint(0, h - 1), rnd.randint(3, 8)
        for y in range(cy - r, cy + r + 1):
            for x in range(cx - r, cx + r + 1):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r and rnd.random() < 0.55:
                    put(g, x, y, 'k')
    for _ in range(90):
        x0, y0 = rnd.randint(0, w - 1), rnd.randint(0, h - 1)
        angle = rnd.uniform(0, math.pi)
        length = rnd.randint(10, 30)
        x1, y1 = int(x0 + math.cos(angle) * length), int(y0 + math.sin(angle) * length)
        vine(g, x0, y0, x1, y1, 1, True)
        if rnd.random() < 0.6:
            thorn(g, x1, y1, 4, rnd.choice((1, -1)) * 0.8, rnd.choice((-0.6, 0.6)))
    for _ in range(120):
        x, y = rnd.randint(1, w - 2), rnd.randint(1, h - 2)
        r = rnd.random()
        if r < 0.5:
            put(g, x, y, 'G')
            put(g, x + 1, y, 'g')
            put(g, x, y + 1, 'g')
        elif r < 0.75:
            put(g, x, y, 'h')
        else:
            put(g, x, y, 'R')
            put(g, x, y - 1, 'o')
    return g


FRAMES = [('front1', front(0)), ('front2', front(1)), ('mass', mass())]
PIVOTS = {name: (1, 4 / HEIGHT) for name, _ in FRAMES}  # the right edge, four units up


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else 'assets/sprites'
    write_sheet(os.path.join(folder, 'chase.sprite'),
                ['The chasing thicket: its writhing thorny front (two frames) and the mass of'
                 ' vines',
                 'behind it, each %d units tall with the pivot on its right edge, four units above'
                 ' its foot. Drawn by tools/art/chase_art.py.' % HEIGHT],
                FRAMES, PIVOTS, PALETTE)


if __name__ == '__main__':
    main()
