#!/usr/bin/env python3
"""Writes the three boss arenas as Tiled maps (content/levels/LevelBoss{1,2,3}.tmj) from the
sketches in tools/levels/layouts/LevelBoss*.txt. One character is one tile (one world
unit); rows run top to bottom, and the map is shifted so that its middle column starts at
world x 0 (the bosses' rules are written around x 0).

  #   ground: the floor and the player's perch
  W   wall (tagged "wall": turns the third boss, stops shots, lands the hives)
  B   where the arena's prefab (Boss1Arena, ...) is placed (its origin), on ground
  .   empty

Lines starting with '@' set map properties ("@ CameraFollow.maxX = 3"); '@ floorTag = X'
tags the ground layer X instead of "wall"; '@ sunkRows = N' lowers the map by N rows, so
that the last N rows of rock lie below world y 0. Lines starting with ';' are comments.
Usage: boss_arenas.py [REPO_ROOT]
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ascii_to_tmj import GROUND_TILES, TILE, ground_tile  # noqa: E402


def layer_data(rows, ch):
    # The arena's mark stands on ground.
    mask = [["#" if c == ch or (c == "B" and ch == "#") else "." for c in r] for r in rows]
    mask = ["".join(r) for r in mask]
    out = []
    for y in range(len(rows)):
        for x in range(len(rows[0])):
            out.append(GROUND_TILES.index(ground_tile(mask, x, y)) + 1 if mask[y][x] == "#" else 0)
    return out


def convert(layout, out_path):
    props, rows, floor_tag, sunk = [], [], "wall", 0
    for line in open(layout, encoding="ascii"):
        line = line.rstrip("\n")
        if line.startswith(";") or (not line.strip() and not rows):
            continue
        if line.startswith("@"):
            name, value = (s.strip() for s in line[1:].split("=", 1))
            if name == "floorTag":
                floor_tag = value
            elif name == "sunkRows":
                sunk = int(value)
            else:
                props.append({"name": name, "type": "float", "value": float(value)})
            continue
        rows.append(line)
    width = max(len(r) for r in rows)
    rows = [r.ljust(width, ".") for r in rows]
    height = len(rows)
    offset_x = -(width // 2) * TILE
    objects = []
    for y, row in enumerate(rows):
        for x, c in enumerate(row):
            if c == "B":
                arena = os.path.basename(layout).replace("LevelBoss", "Boss").replace(".txt", "")
                objects.append({"id": len(objects) + 1, "name": "Arena", "type": arena + "Arena",
                                "x": x * TILE, "y": (y + 1) * TILE, "width": 0, "height": 0,
                                "rotation": 0, "visible": True, "point": True})
            elif c not in ".#W":
                sys.exit(f"{layout}: unknown character {c!r} at row {y + 1}, column {x + 1}")
    ground_props = [{"name": "layer", "type": "string", "value": "Ground"}]
    if floor_tag != "wall":
        ground_props.append({"name": "tag", "type": "string", "value": floor_tag})
    common = {"type": "tilelayer", "width": width, "height": height, "x": 0, "y": 0,
              "offsetx": offset_x, "offsety": sunk * TILE, "opacity": 1, "visible": True}
    tmj = {
        "type": "map", "version": "1.8", "tiledversion": "1.8.2", "orientation": "orthogonal",
        "renderorder": "right-down", "infinite": False, "compressionlevel": -1,
        "width": width, "height": height, "tilewidth": TILE, "tileheight": TILE,
        "nextlayerid": 4, "nextobjectid": len(objects) + 1, "properties": props,
        "tilesets": [{"firstgid": 1, "source": "../tilesets/ground.tsj"}],
        "layers": [
            dict(common, id=1, name="Ground", properties=ground_props,
                 data=layer_data(rows, "#")),
            dict(common, id=2, name="Walls",
                 properties=[{"name": "layer", "type": "string", "value": "Ground"},
                             {"name": "tag", "type": "string", "value": "wall"}],
                 data=layer_data(rows, "W")),
            {"id": 3, "name": "Arena", "type": "objectgroup", "x": 0, "y": 0,
             "offsetx": offset_x, "offsety": sunk * TILE, "opacity": 1, "visible": True,
             "draworder": "topdown", "objects": objects},
        ],
    }
    with open(out_path, "w", encoding="ascii") as f:
        json.dump(tmj, f, indent=1)
        f.write("\n")


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "."
    here = os.path.join(root, "tools/levels/layouts")
    for k in (1, 2, 3):
        convert(os.path.join(here, f"LevelBoss{k}.txt"),
                os.path.join(root, f"content/levels/LevelBoss{k}.tmj"))


if __name__ == "__main__":
    main()
