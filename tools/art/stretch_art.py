#!/usr/bin/env python3
"""Draws the stretching plank, the rocking plank and its post as one sprite sheet.

    tools/art/stretch_art.py assets/sprites

The stretching plank widens and narrows by its x scale, so it is drawn in horizontal bands
only: every column but the two end ones is the same, and a plank drawn at any width looks
like the same rubber band pulled tighter or looser (a stud or a seam would smear into a
blot). Its ends are one column each, so they thin as it narrows and never look stretched.
The rocking plank does not scale: it is wood with a bolt at its middle, where it turns on
the post, and the post stands under it down into the pit.

The output is the text the asset compiler reads (docs/assets.md)."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from mechanism_art import disc, frame_box, grid, outline, rect, write_sheet  # noqa: E402

PALETTE = {
    'k': '2b2238',  # outline
    't': '3fb8a8', 'T': '23786e', 'a': '9ff0e0', 'i': '2d9a8e',  # rubber band
    'd': '9a5b2c', 'D': '6b3a18', 'e': 'c47e42',  # wood
    's': 'c9cfdc', 'S': '7d8496', 'W': 'eef2fa',  # metal bolt
}

STRETCH_WIDTH = 96  # pixels at scale 1: six units, the plank at its widest
ROCKER_WIDTH = 80   # five units
POST_HEIGHT = 64    # four units, from under the plank to a pit's floor


def stretch_plank():
    """Bands from the top: outline, highlight, rubber, a groove, rubber, shade, outline."""
    w = STRETCH_WIDTH
    g = grid(w, 8)
    bands = ['k', 'a', 't', 'i', 't', 't', 'T', 'k']
    for y, c in enumerate(bands):
        rect(g, 1, y, w - 2, y, c)
    rect(g, 0, 1, 0, 6, 'k')
    rect(g, w - 1, 1, w - 1, 6, 'k')
    return g


def rocking_plank():
    w = ROCKER_WIDTH
    g = grid(w, 8)
    frame_box(g, 0, 1, w - 1, 6, 'd', 'e', 'D')
    for x in list(range(6, w // 2 - 6, 10)) + list(range(w // 2 + 5, w - 4, 10)):
        rect(g, x, 2, x, 5, 'D')  # board joints
    disc(g, w / 2, 4, 2.6, 'S')
    disc(g, w / 2, 4, 1.6, 's')
    g[3][w // 2 - 1] = 'W'
    return g


def post():
    """A wedge on top, where the plank rests, and a banded post down to the floor."""
    g = grid(16, POST_HEIGHT)
    for y in range(0, 8):
        half = 2 + y * 5 // 7
        rect(g, 8 - half, y + 1, 7 + half, y + 1, 'e' if y < 2 else 'd')
    rect(g, 5, 9, 10, POST_HEIGHT - 2, 'd')
    rect(g, 5, 9, 5, POST_HEIGHT - 2, 'e')
    rect(g, 10, 9, 10, POST_HEIGHT - 2, 'D')
    for y in range(16, POST_HEIGHT - 2, 12):
        rect(g, 5, y, 10, y + 1, 'D')
    outline(g)
    return g


FRAMES = [('plank', stretch_plank()), ('rocker', rocking_plank()), ('post', post())]
PIVOTS = {'post': (0.5, 1)}  # hangs from its top, under the plank's middle


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else 'assets/sprites'
    write_sheet(os.path.join(folder, 'stretch.sprite'),
                ['The stretching plank (six units at scale 1, drawn in bands so any width looks',
                 'right), the rocking plank and its post. Drawn by tools/art/stretch_art.py.'],
                FRAMES, PIVOTS, PALETTE)


if __name__ == '__main__':
    main()
