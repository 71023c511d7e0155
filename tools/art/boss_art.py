#!/usr/bin/env python3
"""Draws the boss fights' art as sprite sources (assets/sprites/boss*.sprite): the three
bosses with their animation frames and the coin box of their payout. Shapes are filled, shaded from the top left and outlined, so every
frame keeps one look. Run it from the repository root after changing a shape:
  tools/art/boss_art.py
"""
import math
import os

OUT = "assets/sprites"


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [["." for _ in range(w)] for _ in range(h)]

    def put(self, x, y, c):
        x, y = int(round(x)), int(round(y))
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def ellipse(self, cx, cy, rx, ry, c, shade=None, light=None):
        """A filled ellipse; `shade` on its lower right rim, `light` on its upper left."""
        for y in range(self.h):
            for x in range(self.w):
                dx, dy = (x + 0.5 - cx) / rx, (y + 0.5 - cy) / ry
                d = dx * dx + dy * dy
                if d <= 1:
                    col = c
                    if shade and dx * 0.6 + dy * 0.8 > 0.55 and d > 0.45:
                        col = shade
                    if light and dx * 0.6 + dy * 0.8 < -0.65 and d > 0.5:
                        col = light
                    self.px[y][x] = col

    def rect(self, x0, y0, x1, y1, c):
        for y in range(max(0, y0), min(self.h, y1 + 1)):
            for x in range(max(0, x0), min(self.w, x1 + 1)):
                self.px[y][x] = c

    def poly(self, pts, c):
        """A filled polygon (even-odd rule at pixel centres)."""
        for y in range(self.h):
            for x in range(self.w):
                px, py = x + 0.5, y + 0.5
                inside = False
                j = len(pts) - 1
                for i in range(len(pts)):
                    xi, yi = pts[i]
                    xj, yj = pts[j]
                    if (yi > py) != (yj > py) and px < (xj - xi) * (py - yi) / (yj - yi) + xi:
                        inside = not inside
                    j = i
                if inside:
                    self.px[y][x] = c

    def outline(self, c="k"):
        """Every clear pixel beside a coloured one becomes the outline colour."""
        grid = [row[:] for row in self.px]
        for y in range(self.h):
            for x in range(self.w):
                if self.px[y][x] != ".":
                    continue
                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    nx, ny = x + dx, y + dy
                    if 0 <= nx < self.w and 0 <= ny < self.h and self.px[ny][nx] not in ".":
                        grid[y][x] = c
                        break
        self.px = grid

    def rows(self):
        return ["".join(r) for r in self.px]


def sheet(name, comment, palette, frames, pivot=(0.5, 0.5)):
    lines = ["# " + line for line in comment.strip().splitlines()]
    lines.append("# Drawn by tools/art/boss_art.py.")
    lines.append("pivot %g %g" % pivot)
    for ch, rgb, what in palette:
        lines.append("color %s %s  # %s" % (ch, rgb, what))
    for fname, canvas in frames:
        lines.append("")
        lines.append("frame " + fname)
        lines.extend(canvas.rows())
    with open(os.path.join(OUT, name + ".sprite"), "w", encoding="ascii") as f:
        f.write("\n".join(lines) + "\n")


# ---- the first boss: a horned, winged orb with one great eye -------------------------------

BOSS1_PALETTE = [
    ("k", "2b2238", "outline"),
    ("p", "8a4fd0", "body"),
    ("P", "5c2f99", "body shade"),
    ("q", "b98af0", "body light"),
    ("w", "f4f1e6", "eye white"),
    ("r", "d83a4a", "iris"),
    ("R", "8e1f2c", "iris dark"),
    ("h", "f1dcbc", "horn"),
    ("H", "c9a57e", "horn shade"),
    ("g", "6fd0c4", "wing"),
    ("G", "3c8f88", "wing shade"),
    ("x", "2b2238", "pupil"),
    ("y", "f7c948", "claw"),
]


def boss1(wing, hurt=False, dead=False):
    c = Canvas(56, 44)
    # wings behind the body: up, level or down
    lift = {"up": -12, "mid": -2, "down": 8}[wing]
    for side in (-1, 1):
        base_x = 28 + side * 12
        tip_x = 28 + side * 27
        c.poly([(base_x, 20), (tip_x, 20 + lift), (tip_x - side * 4, 26 + lift),
                (base_x + side * 2, 28)], "g")
        c.poly([(base_x + side * 2, 24), (tip_x - side * 4, 24 + lift),
                (tip_x - side * 6, 27 + lift), (base_x + side * 2, 28)], "G")
    # horns
    c.poly([(18, 12), (12, 1), (23, 9)], "h")
    c.poly([(38, 12), (44, 1), (33, 9)], "h")
    c.poly([(14, 4), (12, 1), (16, 6)], "H")
    c.poly([(42, 4), (44, 1), (40, 6)], "H")
    # body
    c.ellipse(28, 24, 15, 14, "p", "P", "q")
    # claws
    for x in (21, 27, 33):
        c.poly([(x, 36), (x + 2, 36), (x + 1, 41)], "y")
    # the eye
    if dead:
        for i in range(-5, 6):
            c.put(28 + i, 22 + i * 0.6, "x")
            c.put(28 + i, 22 - i * 0.6, "x")
    else:
        c.ellipse(28, 22, 8, 7, "w")
        look = 1 if hurt else 0
        c.ellipse(28 + look, 23, 4.5, 4.5, "R" if hurt else "r")
        c.ellipse(28 + look, 23, 2, 2.5 if not hurt else 1, "x")
        if hurt:  # a squint: the lid comes down
            c.rect(20, 15, 36, 19, "P")
    # a mouth of teeth
    c.rect(22, 31, 34, 32, "x")
    for x in range(23, 34, 3):
        c.put(x, 31, "w")
    c.outline()
    return c


# ---- the second boss: a squat stone toad that slams the ground -----------------------------

BOSS2_PALETTE = [
    ("k", "2b2238", "outline"),
    ("s", "7f8c5a", "hide"),
    ("S", "56613b", "hide shade"),
    ("t", "a9b879", "hide light"),
    ("b", "e8d9a0", "belly"),
    ("B", "c4b47a", "belly shade"),
    ("w", "f4f1e6", "eye white"),
    ("o", "f08a24", "iris"),
    ("x", "2b2238", "pupil"),
    ("m", "a83248", "mouth"),
    ("n", "5a1a2a", "throat"),
    ("c", "9aa3b5", "stone"),
    ("C", "6b7388", "stone shade"),
]


def boss2(pose, dead=False):
    c = Canvas(72, 64)
    squash = {"idle1": 0, "idle2": 2, "attack1": -6, "attack2": 4, "die": 6}[pose]
    top = 14 + squash
    # stone crown on the back
    for i, x in enumerate((22, 34, 46)):
        c.poly([(x - 6, top + 8), (x, top - 10 - (i % 2) * 4), (x + 6, top + 8)], "c")
        c.poly([(x, top - 10 - (i % 2) * 4), (x + 6, top + 8), (x + 2, top + 8)], "C")
    # body
    c.ellipse(36, 42 + squash / 2, 32, 22 - squash / 2, "s", "S", "t")
    c.ellipse(36, 50 + squash / 2, 20, 11 - squash / 3, "b", "B")
    # feet
    for x in (10, 62):
        c.ellipse(x, 60, 8, 4, "s", "S")
    # eyes on top
    for x in (22, 50):
        c.ellipse(x, top + 10, 8, 8, "s", "S", "t")
        if dead:
            c.rect(x - 5, top + 9, x + 5, top + 10, "x")
        else:
            c.ellipse(x, top + 9, 6, 6, "w")
            c.ellipse(x + (1 if x < 36 else -1), top + 10, 3, 4, "o")
            c.ellipse(x + (1 if x < 36 else -1), top + 10, 1.2, 2.5, "x")
    # mouth: a line at rest, wide open in the attack
    my = 38 + squash / 2
    if pose.startswith("attack"):
        c.ellipse(36, my + 3, 18, 7 if pose == "attack1" else 4, "m")
        c.ellipse(36, my + 4, 12, 4 if pose == "attack1" else 2, "n")
    else:
        c.rect(16, int(my), 56, int(my), "x")
        c.put(15, my - 1, "x")
        c.put(57, my - 1, "x")
    c.outline()
    return c


# ---- the third boss: an armoured boar on spiked wheels that rockets up --------------------

BOSS3_PALETTE = [
    ("k", "2b2238", "outline"),
    ("a", "c0503a", "armour"),
    ("A", "86301f", "armour shade"),
    ("l", "ec8a63", "armour light"),
    ("f", "6b4a3a", "hide"),
    ("F", "4a3228", "hide shade"),
    ("t", "f4f1e6", "tusk"),
    ("e", "f7c948", "eye"),
    ("x", "2b2238", "pupil"),
    ("g", "9aa3b5", "wheel"),
    ("G", "5d6578", "wheel shade"),
    ("j", "ffd35a", "flame"),
    ("J", "f0802a", "flame edge"),
]


def boss3(pose):
    c = Canvas(56, 48)
    crouch = 4 if pose in ("start", "die") else 0
    lift = {"walk1": 0, "walk2": 1}.get(pose, 0)
    by = 22 + crouch - lift
    # flames below while climbing
    if pose.startswith("special"):
        flick = 3 if pose == "special2" else 0
        for x in (16, 40):
            c.poly([(x - 6, 40), (x, 47 - flick), (x + 6, 40)], "J")
            c.poly([(x - 3, 40), (x, 45 - flick), (x + 3, 40)], "j")
    # wheels
    if not pose.startswith("special"):
        for i, x in enumerate((15, 41)):
            c.ellipse(x, 40, 7, 7, "g", "G")
            spoke = (i + (1 if pose == "walk2" else 0)) % 2
            if spoke:
                c.rect(x - 1, 34, x + 1, 46, "G")
            else:
                c.rect(x - 6, 39, x + 6, 41, "G")
            c.ellipse(x, 40, 2, 2, "k")
    # body: a hide under an armour shell with spines
    c.ellipse(30, by + 6, 23, 13, "f", "F")
    for i, x in enumerate(range(14, 46, 6)):
        h = 9 + (i % 2) * 3
        c.poly([(x - 3, by - 2), (x + 1, by - 2 - h), (x + 4, by - 2)], "A")
    c.ellipse(30, by + 2, 22, 10, "a", "A", "l")
    # head at the left (its own front), with a tusk and an eye
    c.ellipse(10, by + 9, 9, 8, "f", "F")
    c.poly([(3, by + 12), (0, by + 5), (6, by + 10)], "t")
    if pose == "die":
        c.rect(7, by + 6, 12, by + 6, "x")
    else:
        c.ellipse(10, by + 6, 2.5, 2.5, "e")
        c.put(9, by + 6, "x")
    c.outline()
    return c


# ---- the payout's coin box -----------------------------------------------------------------

ITEMS_PALETTE = [
    ("k", "2b2238", "outline"),
    ("c", "8a5a2a", "chest"),
    ("C", "5a3818", "chest shade"),
    ("y", "f7c948", "gold"),
    ("Y", "c8901e", "gold shade"),
]


def coinbox():
    c = Canvas(24, 18)
    c.rect(2, 7, 21, 16, "c")
    c.rect(2, 13, 21, 16, "C")
    c.ellipse(12, 7, 10, 5, "y", "Y")
    c.rect(2, 7, 21, 8, "C")
    c.rect(10, 8, 13, 11, "y")
    c.outline()
    return c


def main():
    sheet("boss1", "The first boss: a horned, winged orb with one great eye. Wings up, level and\n"
          "down for its flight; a squint when hit; crossed eye when it falls.",
          BOSS1_PALETTE,
          [("fly1", boss1("up")), ("fly2", boss1("mid")), ("fly3", boss1("down")),
           ("bleed", boss1("mid", hurt=True)), ("die", boss1("down", dead=True))])
    sheet("boss2", "The second boss: a squat stone toad. It breathes at rest and slams the\n"
          "ground with an open mouth when it attacks.",
          BOSS2_PALETTE,
          [("idle1", boss2("idle1")), ("idle2", boss2("idle2")),
           ("attack1", boss2("attack1")), ("attack2", boss2("attack2")),
           ("die", boss2("die", dead=True))], pivot=(0.5, 0))
    sheet("boss3", "The third boss: an armoured boar on spiked wheels. It rolls at rest, crouches\n"
          "before its climb and rockets up on two flames. Drawn facing its own left.",
          BOSS3_PALETTE,
          [("walk1", boss3("walk1")), ("walk2", boss3("walk2")), ("start", boss3("start")),
           ("special1", boss3("special1")), ("special2", boss3("special2")),
           ("die", boss3("die"))], pivot=(0.5, 0))
    sheet("boss_items", "The coin box of the bosses' payout.", ITEMS_PALETTE,
          [("coinbox", coinbox())])


if __name__ == "__main__":
    main()
