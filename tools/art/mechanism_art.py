#!/usr/bin/env python3
"""Draws the art of the blocks, pickups and level mechanisms (question blocks and bricks with
their fragments, the ammunition, boot, magnet and undying pickups, the three bridges, the spring
pad, ropes and the chain platform, the tethered weight, saws, axes, spikes and help signs) as
sprite sources, one sheet a file.

    tools/art/mechanism_art.py assets/sprites

The shapes are computed, so a size or colour change is one edit here; the output is the text
the asset compiler reads (docs/assets.md)."""

import math
import os
import sys

PALETTE = {
    'k': '2b2238',  # outline
    'o': 'f4a53a', 'O': 'c27320', 'y': 'ffd98a', 'w': 'ffffff',  # question block
    'r': 'c8553d', 'R': '8e3526', 'p': 'e88a6a',  # brick
    'm': 'a9a4b4', 'M': '6d6880',  # mortar, stone
    'd': '9a5b2c', 'D': '6b3a18', 'e': 'c47e42',  # wood
    'l': 'e0584a', 'L': 'a8352d', 'q': 'ffaaa0',  # red (fading bridge)
    's': 'c9cfdc', 'S': '7d8496', 'W': 'eef2fa',  # metal
    'g': '4cbb5a', 'G': '2f8a3f',  # green
    'b': '4a8fe0', 'B': '2d5ea8', 'c': 'a4d0ff',  # blue
    'Y': 'f7c948', 'Q': 'b8871a',  # gold
    'n': 'd9b48a', 'N': 'a07a4e',  # rope
    'v': '8a6ad0', 'V': '5a3f9a', 'u': 'd2c2ff',  # violet (undying)
}


def grid(w, h):
    return [['.'] * w for _ in range(h)]


def rect(g, x0, y0, x1, y1, c):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            g[y][x] = c


def frame_box(g, x0, y0, x1, y1, fill, light, shade):
    rect(g, x0, y0, x1, y1, fill)
    for x in range(x0, x1 + 1):
        g[y0][x] = light
        g[y1][x] = shade
    for y in range(y0, y1 + 1):
        g[y][x0] = light
        g[y][x1] = shade
    outline(g)


def outline(g):
    h, w = len(g), len(g[0])
    marks = []
    for y in range(h):
        for x in range(w):
            if g[y][x] != '.':
                continue
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                nx, ny = x + dx, y + dy
                if 0 <= nx < w and 0 <= ny < h and g[ny][nx] not in '.k':
                    marks.append((x, y))
                    break
    for x, y in marks:
        g[y][x] = 'k'


def centred_row(g, y, mid, half, c):
    """Row y filled `half` cells either side of the line between cells mid - 1 and mid."""
    rect(g, mid - half, y, mid - 1 + half, y, c)


def disc(g, cx, cy, r, c):
    for y in range(len(g)):
        for x in range(len(g[0])):
            if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                g[y][x] = c


def text(g, x0, y0, rows, c):
    for dy, row in enumerate(rows):
        for dx, ch in enumerate(row):
            if ch == '#':
                g[y0 + dy][x0 + dx] = c


def question():
    g = grid(16, 16)
    frame_box(g, 1, 1, 14, 14, 'o', 'y', 'O')
    for x, y in ((2, 2), (13, 2), (2, 13), (13, 13)):
        g[y][x] = 'k'
    text(g, 5, 3, ['.####.', '##..##', '....##', '...##.', '..##..', '......', '..##..',
                   '..##..'], 'w')
    return g


def brick():
    g = grid(16, 16)
    rect(g, 0, 0, 15, 15, 'r')
    for y in (0, 5, 10, 15):
        rect(g, 0, y, 15, y, 'm')
    for y0, xs in ((1, (7,)), (6, (3, 11)), (11, (7,))):
        for x in xs:
            rect(g, x, y0, x, y0 + 3, 'm')
    for y in (1, 6, 11):
        for x in range(16):
            if g[y][x] == 'r':
                g[y][x] = 'p'
    for y in (4, 9, 14):
        for x in range(16):
            if g[y][x] == 'r':
                g[y][x] = 'R'
    return g


def fragment(fill, light, shade):
    g = grid(6, 6)
    frame_box(g, 1, 1, 4, 4, fill, light, shade)
    return g


def ammo():
    g = grid(16, 16)
    frame_box(g, 3, 5, 12, 13, 'd', 'e', 'D')
    for x in (5, 8, 11):
        rect(g, x - 1, 2, x, 5, 'Y')
        g[2][x - 1] = 'Q'
    rect(g, 5, 8, 10, 10, 'Y')
    outline(g)
    return g


def boot():
    g = grid(16, 16)
    rect(g, 5, 2, 9, 10, 'b')
    rect(g, 5, 10, 13, 12, 'b')
    rect(g, 5, 13, 13, 13, 'B')
    rect(g, 4, 2, 10, 3, 'c')
    for y in (5, 7):
        rect(g, 7, y, 9, y, 'W')
    rect(g, 1, 6, 3, 6, 'W')
    rect(g, 0, 9, 3, 9, 'W')
    outline(g)
    return g


def magnet():
    g = grid(16, 16)
    for y in range(16):
        for x in range(16):
            d = math.hypot(x + 0.5 - 8, y + 0.5 - 8)
            if 3 <= d <= 6.5 and y < 9:
                g[y][x] = 'l'
    rect(g, 2, 8, 4, 12, 'l')
    rect(g, 11, 8, 13, 12, 'l')
    rect(g, 2, 11, 4, 13, 's')
    rect(g, 11, 11, 13, 13, 's')
    outline(g)
    return g


def undying():
    g = grid(16, 16)
    for y in range(1, 15):
        centred_row(g, y, 8, 6 if y < 8 else max(0, 6 - (y - 7)), 'v')
    for y in range(3, 12):
        g[y][7] = 'u'
        g[y][8] = 'u'
    rect(g, 5, 6, 10, 7, 'u')
    outline(g)
    return g


def plank(w, fill, light, shade, studs):
    g = grid(w, 8)
    frame_box(g, 0, 1, w - 1, 6, fill, light, shade)
    for x in range(4, w - 2, 8):
        g[3][x] = studs
        g[4][x] = studs
    return g


def stone_plank(w):
    g = grid(w, 8)
    frame_box(g, 0, 1, w - 1, 6, 'm', 'W', 'M')
    for x in range(7, w - 1, 8):
        rect(g, x, 2, x, 5, 'M')
    return g


def spring_pad():
    # 24 wide, 8 high: the plate on top, the coil below; the pivot is the plate's top.
    g = grid(24, 8)
    rect(g, 1, 0, 22, 1, 'l')
    rect(g, 1, 0, 22, 0, 'q')
    for y in range(2, 7):
        for x in range(4, 20):
            if (x + y) % 4 == 0:
                g[y][x] = 's'
    rect(g, 2, 7, 21, 7, 'S')
    outline(g)
    return g


def rope_tile():
    g = grid(16, 4)
    for x in range(16):
        g[1][x] = 'n'
        g[2][x] = 'N' if x % 4 < 2 else 'n'
    return g


def chain_platform():
    g = grid(32, 8)
    frame_box(g, 0, 2, 31, 6, 'S', 's', 'k')
    for x in (3, 28):
        rect(g, x, 0, x + 1, 1, 'S')
    return g


def weight():
    g = grid(16, 16)
    rect(g, 6, 1, 9, 3, 'S')
    for y in range(3, 15):
        centred_row(g, y, 8, min(6, 2 + (y - 3)), 'M')
    rect(g, 4, 6, 6, 12, 'm')
    outline(g)
    return g


def saw():
    g = grid(32, 32)
    for y in range(32):
        for x in range(32):
            dx, dy = x + 0.5 - 16, y + 0.5 - 16
            d = math.hypot(dx, dy)
            a = math.atan2(dy, dx)
            tooth = 13 + 2.5 * ((a * 12 / (2 * math.pi)) % 1)
            if d <= tooth:
                g[y][x] = 's' if d < 11 else 'S'
            if d <= 4:
                g[y][x] = 'M'
            if d <= 1.5:
                g[y][x] = 'k'
    outline(g)
    return g


def axe():
    # The handle hangs from the top; the blade is below, pointing down.
    g = grid(24, 32)
    rect(g, 11, 0, 12, 20, 'd')
    rect(g, 12, 0, 12, 20, 'D')
    for y in range(16, 31):
        t = (y - 16) / 14
        half = int(3 + 8 * math.sin(t * math.pi * 0.85))
        centred_row(g, y, 12, half, 's')
        g[y][12 - half] = 'W'
    rect(g, 2, 29, 21, 30, 'W')
    outline(g)
    return g


def spikes():
    g = grid(16, 16)
    rect(g, 0, 10, 15, 15, 'M')
    rect(g, 0, 10, 15, 10, 'm')
    for i in range(4):
        x0 = i * 4
        for y in range(0, 10):
            half = (y + 1) // 5 + (1 if y > 4 else 0)
            for x in range(x0 + 2 - half, x0 + 2 + half):
                if 0 <= x < 16:
                    g[y][x] = 's' if x < x0 + 2 else 'S'
    outline(g)
    return g


def sign():
    g = grid(16, 16)
    rect(g, 7, 9, 8, 15, 'D')
    frame_box(g, 1, 1, 14, 9, 'e', 'y', 'd')
    text(g, 7, 2, ['##', '##', '..', '##', '##', '##'], 'k')
    return g


def hint():
    # A speech bubble with arrows and a jump mark: "go this way, jump here".
    g = grid(48, 24)
    for y in range(1, 19):
        for x in range(1, 47):
            g[y][x] = 'w'
    for i in range(5):
        rect(g, 8 + i, 19 + i if 19 + i < 24 else 23, 12, 19 + i if 19 + i < 24 else 23, 'w')
    text(g, 6, 5, ['...#....', '..##....', '.#######', '########', '.#######', '..##....',
                   '...#....'], 'b')
    text(g, 20, 4, ['....#....', '...###...', '..#####..', '.#######.', '...###...',
                    '...###...', '...###...', '...###...'], 'g')
    text(g, 34, 5, ['....#...', '....##..', '#######.', '########', '#######.', '....##..',
                    '....#...'], 'b')
    outline(g)
    return g


SHEETS = {
    'blocks': ('Question blocks and bricks, one unit square, and the fragments they burst into.',
               [('question', question()), ('brick', brick()),
                ('question_bit', fragment('o', 'y', 'O')), ('brick_bit', fragment('r', 'p', 'R'))],
               {}),
    'pickups': ('Ammunition, boot, magnet and undying pickups, one unit square.',
                [('ammo', ammo()), ('boot', boot()), ('magnet', magnet()),
                 ('undying', undying())], {}),
    'bridges': ('Bridge planks three units wide: swinging (wood), sinking (stone), fading (red).',
                [('swing', plank(48, 'd', 'e', 'D', 'Y')), ('sink', stone_plank(48)),
                 ('fade', plank(48, 'l', 'q', 'L', 'w'))], {}),
    'springs': ('The spring pad; its pivot is the plate\'s top, so the squash keeps it there.',
                [('pad', spring_pad())], {'pad': (0.5, 1)}),
    'ropes': ('Rope, one unit long and repeating; the chain platform; the tethered weight.',
              [('rope', rope_tile()), ('chain_platform', chain_platform()),
               ('weight', weight())], {}),
    'hazards': ('Saw blade (two units), axe hanging from its handle\'s top, rising spikes.',
                [('saw', saw()), ('axe', axe()), ('spikes', spikes())], {'axe': (0.5, 1)}),
    'signs': ('The help sign and its hint bubble.', [('sign', sign()), ('hint', hint())], {}),
}


def write_sheet(path, comments, frames, pivots, palette):
    """Writes `frames` (name, grid) as a sprite source at `path`: the comment lines, the colours
    the frames use, then each frame, with its pivot where `pivots` names one."""
    used = sorted({c for _, g in frames for row in g for c in row if c != '.'})
    lines = ['# ' + line for line in comments] + ['ppu 16']
    lines += ['color %s %s' % (c, palette[c]) for c in used]
    for frame, g in frames:
        lines += ['', 'frame ' + frame]
        if frame in pivots:
            lines.append('pivot %g %g' % pivots[frame])
        lines += [''.join(row) for row in g]
    with open(path, 'w', encoding='ascii') as f:
        f.write('\n'.join(lines) + '\n')


def write(folder, name, about, frames, pivots):
    write_sheet(os.path.join(folder, name + '.sprite'),
                [about + ' Drawn by tools/art/mechanism_art.py.'], frames, pivots, PALETTE)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else 'assets/sprites'
    for name, (about, frames, pivots) in SHEETS.items():
        write(folder, name, about, frames, pivots)


if __name__ == '__main__':
    main()
