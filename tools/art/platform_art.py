#!/usr/bin/env python3
"""Draws the moving platforms the player rides: the lift (a plank hung from a pulley block,
with up-and-down arrows on its face) and the shuttle (a plank on two wheels that run along a
short rail, with left-and-right arrows), as one sprite sheet.

    tools/art/platform_art.py assets/sprites

Both planks are three units wide, as every ridden plank is; the pulley and the rail hang
below the plank, so the player's feet stay on the plank's top edge. The pivot is the
plank's middle, which is where the platform's solid box sits."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mechanism_art import PALETTE, disc, frame_box, grid, outline, rect, text  # noqa: E402

WIDTH = 48  # three units at 16 pixels a unit
PLANK = 8   # rows of the plank; the rest of the frame hangs below it
HEIGHT = 16
# The plank's middle, as a fraction of the frame from its bottom-left corner.
PIVOT = (0.5, 1 - (PLANK / 2) / HEIGHT)

UP_DOWN = ['..#...#####', '.###...###.', '#####...#..']
LEFT_RIGHT = ['.#.......#.', '###########', '.#.......#.']


def plank_with_trim(g, fill, light, shade, trim):
    """The plank across the top rows: a framed board with a band of trim at both ends."""
    frame_box(g, 0, 1, WIDTH - 1, PLANK - 2, fill, light, shade)
    for x0 in (2, WIDTH - 6):
        for x in range(x0, x0 + 4):
            for y in range(2, PLANK - 3):
                g[y][x] = trim if (x + y) % 4 < 2 else 'k'


def lift():
    # Wood on a steel pulley block that hangs under its middle, with the hauling ropes
    # knotted under both ends: it reads as hoisted.
    g = grid(WIDTH, HEIGHT)
    plank_with_trim(g, 'd', 'e', 'D', 'Y')
    text(g, 19, 2, UP_DOWN, 'y')
    rect(g, 18, PLANK, 29, PLANK + 2, 'S')  # the block under the plank
    rect(g, 18, PLANK, 29, PLANK, 's')
    disc(g, 24, PLANK + 4.5, 3.5, 'M')     # the wheel
    disc(g, 24, PLANK + 4.5, 1.5, 's')
    g[PLANK + 4][23] = g[PLANK + 4][24] = 'k'
    for x in (6, 41):                       # the ropes' ends, knotted under each side
        rect(g, x, PLANK, x + 1, PLANK + 1, 'n')
        g[PLANK + 2][x] = 'N'
    outline(g)
    return g


def shuttle():
    # Steel plank on two wheels that run on a short rail: it slides, it does not fall.
    g = grid(WIDTH, HEIGHT)
    plank_with_trim(g, 'S', 's', 'M', 'Y')
    text(g, 19, 2, LEFT_RIGHT, 'c')
    rect(g, 2, HEIGHT - 3, WIDTH - 3, HEIGHT - 2, 'D')  # the rail
    rect(g, 2, HEIGHT - 3, WIDTH - 3, HEIGHT - 3, 'e')
    for cx in (11, 37):
        rect(g, cx - 1, PLANK, cx, PLANK + 1, 'M')  # the axle's hanger
        disc(g, cx, PLANK + 4, 3, 'k')
        disc(g, cx, PLANK + 4, 2.2, 'b')
        disc(g, cx, PLANK + 4, 0.9, 'c')
    outline(g)
    return g


FRAMES = [('lift', lift()), ('shuttle', shuttle())]


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else 'assets/sprites'
    used = sorted({c for _, g in FRAMES for row in g for c in row if c != '.'})
    lines = ['# The moving platforms, three units wide: the lift on its pulley, the shuttle on its'
             ' rail. Drawn by tools/art/platform_art.py.', 'ppu 16',
             'pivot %g %g' % PIVOT]
    lines += ['color %s %s' % (c, PALETTE[c]) for c in used]
    for name, g in FRAMES:
        lines += ['', 'frame ' + name] + [''.join(row) for row in g]
    with open(os.path.join(folder, 'platforms.sprite'), 'w', encoding='ascii') as f:
        f.write('\n'.join(lines) + '\n')


if __name__ == '__main__':
    main()
