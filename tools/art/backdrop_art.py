#!/usr/bin/env python3
"""Draws the backdrop tiles behind world 1's levels (assets/sprites/backdrop.sprite): far
hills built of slopes and fill, pines of three pieces, bushes and flower tufts. They stand
on the ground line, behind everything, and never collide.

    tools/art/backdrop_art.py assets/sprites/backdrop.sprite
"""
import sys

N = 16
PALETTE = [("h", "b9dcb0"), ("H", "a3cc9a"), ("p", "4f9a5a"), ("P", "3c7f49"),
           ("t", "7a5236"), ("b", "5fae4e"), ("B", "4a9440"), ("f", "f4f0a0"), ("r", "f08fa8")]


def grid(fn):
    return ["".join(fn(x, y) for x in range(N)) for y in range(N)]


def hill_fill(x, y):
    return "H" if (x * 7 + y * 3) % 23 == 0 else "h"


def hill_left(x, y):  # the slope rises to the right
    return hill_fill(x, y) if x >= N - 1 - y else "."


def hill_right(x, y):
    return hill_fill(x, y) if x <= y else "."


def hill_top(x, y):  # the crest: a lighter rim along the top
    return "." if y < 3 else "H" if y == 3 else hill_fill(x, y)


def pine(width_at):
    def draw(x, y):
        w = width_at(y)
        if abs(x - 7.5) <= w:
            return "P" if x > 7.5 + w - 2 or (x + y) % 5 == 0 else "p"
        return "."
    return draw


def trunk(x, y):
    if y < 6:
        return pine(lambda yy: 7.5)(x, y)
    return "t" if 6 <= x <= 9 else "."


def bush(x, y):
    inside = (x - 7.5) ** 2 / 64 + (y - 15) ** 2 / 64 <= 1
    return ("B" if y > 12 or x > 11 else "b") if inside else "."


def tuft(x, y):
    if y >= 12 and x in (3, 6, 9, 12) and (y - x) % 2 == 0:
        return "b"
    if y == 11 and x in (4, 10):
        return "f" if x == 4 else "r"
    if y >= 13 and x in (4, 5, 10, 11):
        return "B"
    return "."


FRAMES = [("hill_left", hill_left), ("hill_top", hill_top), ("hill_right", hill_right),
          ("hill_fill", hill_fill), ("pine_top", pine(lambda y: y * 0.45)),
          ("pine_mid", pine(lambda y: 2 + y * 0.35)), ("pine_trunk", trunk),
          ("bush", bush), ("tuft", tuft)]


def main(out):
    with open(out, "w", encoding="ascii") as f:
        f.write("# Backdrop tiles behind world 1's levels, drawn by tools/art/backdrop_art.py:\n"
                "# far hills, pines, bushes and flower tufts on the ground line.\n")
        f.write("ppu 16\n")
        for c, rgb in PALETTE:
            f.write(f"color {c} {rgb}\n")
        for name, fn in FRAMES:
            f.write(f"\nframe {name}\n")
            f.write("\n".join(grid(fn)) + "\n")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
