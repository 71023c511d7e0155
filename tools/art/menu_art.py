#!/usr/bin/env python3
"""Draws the menu art (buttons, level tiles, locks, star slots, panels, arrows, boss boxes,
sound icons, world backgrounds, the loading backdrop) as a sprite source.

    tools/art/menu_art.py > assets/sprites/menus.sprite

The shapes are computed, so a size or colour change is one edit here; the output is the
text the asset compiler reads (docs/assets.md)."""

import math

PALETTE = {
    # rims and shades
    'k': '2b2238', 'K': '1a1424',
    # green button
    'g': '4cbb5a', 'G': '2f8a3f', 'l': '9be39c',
    # blue button
    'b': '4a8fe0', 'B': '2d5ea8', 'c': 'a4d0ff',
    # red button
    'r': 'e0584a', 'R': 'a8352d', 'p': 'ffaaa0',
    # level tile (warm)
    'o': 'f4a53a', 'O': 'c27320', 'y': 'ffd98a',
    # closed tile (grey)
    'm': '8a8796', 'M': '5d5a69', 'n': 'b9b6c4',
    # metal and gold
    's': 'c9cfdc', 'S': '7d8496', 'w': 'ffffff', 'Y': 'f7c948', 'Q': 'b8871a',
    # wood
    'd': '9a5b2c', 'D': '6b3a18', 'e': 'c47e42',
    # panels
    'P': '3a2f52', 'q': '54467a', 'z': '0e0b16c0',
    # star slot
    't': '4a4458', 'T': '6f6884',
    # sky and ground of world 1 (meadow)
    '1': '9ad8ff', '2': 'c8ecff', '3': '5fbf5a', '4': '3f9a44', '5': '2c7434',
    # world 2 (dunes at dusk)
    '6': 'ffb877', '7': 'ffdca8', '8': 'e08c3c', '9': 'b8642a', '0': '8a4520',
    # world 3 (ice by night)
    'A': '2a2f6b', 'C': '4a4f9b', 'E': 'dff4ff', 'F': '9fc8e8', 'H': '6f98c8',
    # loading backdrop
    'u': '1c1830', 'v': '252042', 'x': 'f7c948',
}


def grid(w, h, fill='.'):
    return [[fill] * w for _ in range(h)]


def inside_rounded(x, y, w, h, r):
    cx = min(max(x, r), w - 1 - r)
    cy = min(max(y, r), h - 1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r + r * 0.8


def rounded(w, h, r, face, shade, light, rim='k'):
    g = grid(w, h)
    for y in range(h):
        for x in range(w):
            if not inside_rounded(x, y, w, h, r):
                continue
            edge = not all(inside_rounded(x + dx, y + dy, w, h, r)
                           for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
            if edge:
                g[y][x] = rim
            elif y <= 2:
                g[y][x] = light
            elif y >= h - 4:
                g[y][x] = shade
            else:
                g[y][x] = face
    return g


def star_mask(size, inner=0.45):
    pts = []
    c = (size - 1) / 2
    for i in range(10):
        ang = math.pi / 2 + i * math.pi / 5
        rad = c if i % 2 == 0 else c * inner
        pts.append((c + rad * math.cos(ang), c - rad * math.sin(ang) + 0.6))
    def inside(px, py):
        hit = False
        for i in range(len(pts)):
            (x1, y1), (x2, y2) = pts[i], pts[(i + 1) % len(pts)]
            if (y1 > py) != (y2 > py) and px < (x2 - x1) * (py - y1) / (y2 - y1) + x1:
                hit = not hit
        return hit
    return [[inside(x, y) for x in range(size)] for y in range(size)]


def star_slot(size=15):
    m = star_mask(size)
    g = grid(size, size)
    for y in range(size):
        for x in range(size):
            if m[y][x]:
                edge = not all(0 <= x + dx < size and 0 <= y + dy < size and m[y + dy][x + dx]
                               for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
                g[y][x] = 'K' if edge else ('T' if y < size // 2 else 't')
    return g


def lock():
    w, h = 16, 18
    g = grid(w, h)
    # shackle
    for y in range(0, 9):
        for x in range(w):
            d = math.hypot(x - 7.5, y - 7.5)
            if 3.6 <= d <= 5.8 and y <= 8:
                g[y][x] = 'S' if d > 4.9 else 's'
    # body
    for y in range(7, h):
        for x in range(1, w - 1):
            edge = y in (7, h - 1) or x in (1, w - 2)
            g[y][x] = 'K' if edge else ('Y' if y < 11 else 'Q')
    # keyhole
    for y, row in ((11, '..kk..'), (12, '..kk..'), (13, '...k..'), (14, '...k..')):
        for i, ch in enumerate(row):
            if ch != '.':
                g[y][5 + i] = 'k'
    return g


def arrow(right):
    w, h = 16, 16
    g = rounded(w, h, 5, 'b', 'B', 'c')
    for y in range(4, 12):
        span = 4 - abs(y - 7.5) + 0.5
        for x in range(w):
            rel = x - 5 if right else 10 - x
            if 0 <= rel <= span * 1.3:
                g[y][x] = 'w'
    return g


def chest(open_):
    w, h = 24, 20
    g = grid(w, h)
    top = 7 if not open_ else 5
    for y in range(top, h):
        for x in range(1, w - 1):
            edge = y in (top, h - 1) or x in (1, w - 2)
            g[y][x] = 'D' if edge else ('e' if (y - top) % 4 == 1 else 'd')
    # metal bands
    for y in range(top, h):
        for x in (5, w - 6):
            g[y][x] = 'S'
    if open_:
        for y in range(1, top + 2):
            for x in range(3, w - 3):
                g[y][x] = 'Y' if (x + y) % 3 else 'w'
        for x in range(1, w - 1):
            g[top][x] = 'D'
    else:
        for y in range(2, top):
            for x in range(2, w - 2):
                g[y][x] = 'D' if y == 2 or x in (2, w - 3) else 'e'
        for y in range(top - 1, top + 4):
            for x in range(10, 14):
                g[y][x] = 'Y' if y < top + 3 else 'Q'
    return g


def speaker(on):
    w, h = 16, 16
    g = rounded(w, h, 5, 'b', 'B', 'c')
    for y in range(5, 11):
        for x in range(3, 6):
            g[y][x] = 'w'
    for y in range(3, 13):
        span = 3 - abs(y - 7.5) * 0.0
        for x in range(6, 9):
            if abs(y - 7.5) <= (x - 5) * 1.6 + 1:
                g[y][x] = 'w'
    if on:
        for y in range(3, 13):
            for x in range(9, 14):
                d = math.hypot(x - 6, y - 7.5)
                if 3.6 <= d <= 4.4 or 5.6 <= d <= 6.4:
                    g[y][x] = 'w'
    else:
        for i in range(5):
            g[5 + i][9 + i] = 'r'
            g[9 - i][9 + i] = 'r'
    return g


def world(sky_top, sky_low, hill_far, hill_near, ground, snow=None):
    w, h = 96, 54
    g = grid(w, h)
    for y in range(h):
        for x in range(w):
            g[y][x] = sky_top if y < h * 0.35 else sky_low
    for x in range(w):
        far = int(h * 0.52 + 5 * math.sin(x / 9.0) + 3 * math.sin(x / 4.3 + 1))
        near = int(h * 0.70 + 4 * math.sin(x / 13.0 + 2) + 2 * math.sin(x / 5.1))
        for y in range(far, h):
            g[y][x] = hill_far
        if snow:
            for y in range(far, min(far + 2, h)):
                g[y][x] = snow
        for y in range(near, h):
            g[y][x] = hill_near
        for y in range(int(h * 0.88), h):
            g[y][x] = ground
    return g


def loading_backdrop():
    w, h = 96, 54
    g = grid(w, h)
    for y in range(h):
        for x in range(w):
            g[y][x] = 'v' if ((x + y) // 6) % 2 else 'u'
    return g


def emit(name, g):
    print()
    print('frame ' + name)
    for row in g:
        print(''.join(row))


def main():
    print('# Menu art: buttons, level tiles, locks, star slots, panels, arrows, boss boxes,')
    print('# sound icons, world backgrounds and the loading backdrop.')
    print('# Made by tools/art/menu_art.py; change the script, not this file.')
    print('pivot 0.5 0.5')
    for ch, rgb in PALETTE.items():
        print('color %s %s' % (ch, rgb))
    emit('button_green', rounded(48, 16, 6, 'g', 'G', 'l'))
    emit('button_blue', rounded(48, 16, 6, 'b', 'B', 'c'))
    emit('button_red', rounded(48, 16, 6, 'r', 'R', 'p'))
    emit('round_blue', rounded(16, 16, 7, 'b', 'B', 'c'))
    emit('level_open', rounded(24, 24, 6, 'o', 'O', 'y'))
    emit('level_closed', rounded(24, 24, 6, 'm', 'M', 'n'))
    emit('lock', lock())
    emit('star_slot', star_slot())
    emit('panel', rounded(48, 32, 5, 'P', 'P', 'q', rim='K'))
    emit('arrow_left', arrow(False))
    emit('arrow_right', arrow(True))
    emit('box_closed', chest(False))
    emit('box_open', chest(True))
    emit('sound_on', speaker(True))
    emit('sound_off', speaker(False))
    emit('world1', world('1', '2', '3', '4', '5'))
    emit('world2', world('6', '7', '8', '9', '0'))
    emit('world3', world('A', 'C', 'H', 'F', 'E', snow='E'))
    emit('loading', loading_backdrop())


if __name__ == '__main__':
    main()
