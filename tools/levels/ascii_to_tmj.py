#!/usr/bin/env python3
"""Turns a level sketched in text into a Tiled JSON map (.tmj) that the game loads and Tiled
edits. One character is one tile (one world unit); rows run top to bottom.

  #   ground (the ground tiles are picked from the neighbours)
  C   coin            S   star            M   walking mushroom (range: the nearest < and >
  K   checkpoint      T   goal "Target"       on its row; the markers are empty cells)
  X   game-over zone (runs of X become one zone)
  .   empty (so are spaces, < and >)

Lines starting with '@' set map properties: "@ CameraFollow.maxX = 90" (numbers are floats).
Lines starting with ';' are comments. Usage: ascii_to_tmj.py LAYOUT.txt OUT.tmj
"""
import json
import sys

TILE = 16
GROUND_TILES = ["top", "top_left", "top_right", "middle", "left", "right"]
SKY_TILE = len(GROUND_TILES) + 1  # the tile set's sky, behind everything


def ground_tile(rows, x, y):
    def solid(cx, cy):
        return 0 <= cy < len(rows) and 0 <= cx < len(rows[cy]) and rows[cy][cx] == "#"
    top = not solid(x, y - 1)
    left = not solid(x - 1, y)
    right = not solid(x + 1, y)
    if top:
        return "top_left" if left and not right else "top_right" if right and not left else "top"
    return "left" if left and not right else "right" if right and not left else "middle"


def main(layout_path, out_path):
    props, rows = [], []
    for line in open(layout_path, encoding="ascii"):
        line = line.rstrip("\n")
        if line.startswith(";"):
            continue
        if line.startswith("@"):
            name, value = line[1:].split("=", 1)
            props.append({"name": name.strip(), "type": "float", "value": float(value)})
            continue
        if line.strip() == "" and not rows:
            continue
        rows.append(line)
    width = max(len(r) for r in rows)
    rows = [r.ljust(width, ".") for r in rows]
    height = len(rows)

    data = []
    for y in range(height):
        for x in range(width):
            data.append(GROUND_TILES.index(ground_tile(rows, x, y)) + 1 if rows[y][x] == "#" else 0)

    objects = []
    next_id = [1]

    def place(cls, px, py, props=None, w=0, h=0, point=True, name=""):
        obj = {"id": next_id[0], "name": name, "type": cls, "x": px, "y": py, "width": w,
               "height": h, "rotation": 0, "visible": True}
        if point:
            obj["point"] = True
        if props:
            obj["properties"] = props
        objects.append(obj)
        next_id[0] += 1

    def world_y(row_bottom):
        return height - row_bottom

    for y, row in enumerate(rows):
        x = 0
        while x < width:
            c = row[x]
            cx, bottom = (x + 0.5) * TILE, (y + 1) * TILE
            if c == "C":
                place("Coin", cx, (y + 0.5) * TILE)
            elif c == "S":
                place("Star", cx, (y + 0.5) * TILE)
            elif c == "M":
                lo = row.rfind("<", 0, x)
                hi = row.find(">", x)
                lo = x if lo < 0 else lo
                hi = x if hi < 0 else hi
                place("Mushroom", cx, bottom, [
                    {"name": "MushroomController.minX", "type": "float", "value": lo + 0.5},
                    {"name": "MushroomController.maxX", "type": "float", "value": hi + 0.5}])
            elif c in "KT":
                cls = "Goal" if c == "T" else "Checkpoint"
                base = world_y(y + 1)
                place(cls, cx, bottom, [
                    {"name": "CheckpointControl.minY", "type": "float", "value": base + 0.3},
                    {"name": "CheckpointControl.maxY", "type": "float", "value": base + 2.4}],
                      name="Target" if c == "T" else "")
            elif c == "X":
                end = x
                while end < width and row[end] == "X":
                    end += 1
                place("GameOverZone", x * TILE, y * TILE, w=(end - x) * TILE, h=TILE, point=False)
                x = end
                continue
            elif c not in ".#<> ":
                sys.exit(f"{layout_path}: unknown character {c!r} at row {y + 1}, column {x + 1}")
            x += 1

    tmj = {
        "type": "map", "version": "1.8", "tiledversion": "1.8.2", "orientation": "orthogonal",
        "renderorder": "right-down", "infinite": False, "compressionlevel": -1,
        "width": width, "height": height, "tilewidth": TILE, "tileheight": TILE,
        "nextlayerid": 4, "nextobjectid": next_id[0], "properties": props,
        "tilesets": [{"firstgid": 1, "source": "../tilesets/ground.tsj"}],
        "layers": [
            {"id": 3, "name": "Sky", "type": "tilelayer", "width": width, "height": height,
             "x": 0, "y": 0, "opacity": 1, "visible": True,
             "properties": [{"name": "solid", "type": "bool", "value": False},
                            {"name": "sortingLayer", "type": "string", "value": "Default"}],
             "data": [SKY_TILE if y in (1, 4, 7) and (x + 3 * y) % 9 == 0 else 0
                      for y in range(height) for x in range(width)]},
            {"id": 1, "name": "Ground", "type": "tilelayer", "width": width, "height": height,
             "x": 0, "y": 0, "opacity": 1, "visible": True,
             "properties": [{"name": "layer", "type": "string", "value": "Ground"}],
             "data": data},
            {"id": 2, "name": "Things", "type": "objectgroup", "x": 0, "y": 0, "opacity": 1,
             "visible": True, "draworder": "topdown", "objects": objects},
        ],
    }
    with open(out_path, "w", encoding="ascii") as f:
        json.dump(tmj, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
