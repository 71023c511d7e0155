#!/usr/bin/env python3
"""Turns a world level sketched in text into a Tiled JSON map (.tmj). The sketch is read as
ascii_to_tmj.py reads it (ground, coins, stars, mushrooms, checkpoints, the goal, game-over
zones) and adds monsters, pickups and mechanisms, one character each. A monster that walks
takes its range from the nearest < and > on its row, as a mushroom does.

  Monsters                                  Mechanisms and pickups
  F  frog (hops within < >)                 w  swinging bridge  } placed at the right edge
  c  chicken (walks within < >)             n  sinking bridge   } of their cell: mark the
  m  mud (walks within < >)                 d  fading bridge    } cell left of a pit's middle,
                                            D  fading bridge, half a cycle later
  b  blue mushroom (walks within < >)       r  rope             } on the pit's top row
  B  bat (flies within < >, a unit deep)    L  rope chain: its pit's first column (it runs
                                               four units right)
  H  bee hive                               p  spring pad
  R  roller                                 z  saw         a  swinging axe
  k  monkey          f  flower              ^  rising spikes (from the ground)
  t  tree            s  spider (its thread  q  question block (coin)   o  brick
                        hangs from the      h  heart       u  bullets  g  help sign
                        first ground above) W  wall post (turns walkers)

A line "+ CLASS X Y [Type.field=VALUE ...]" places any other prefab, as in level_tmj.py
(its @K references count the '+' lines only); a map property may name one too, as in
"@ GameController.ramie = @2". A line "% sky STEP ROWS" lays the sky's clouds every STEP tiles on the rows listed
(comma-separated, counted from the top), and "% backdrop KIND,KIND SEED" stands hills,
pines, bushes or tufts along the ground behind everything (as level_tmj.py does), so levels
differ in their background.

Usage: world_tmj.py LAYOUT.txt OUT.tmj
"""
import json
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import ascii_to_tmj  # noqa: E402
import level_tmj  # noqa: E402

TILE = ascii_to_tmj.TILE

# character: (class, dx, dy from the cell's bottom-left corner, range field prefix or None)
THINGS = {
    "F": ("Frog", 0.5, 1.0, "FrogMonsterController"),
    "c": ("Chicken", 0.5, 0.1, "ChickenMonsterController"),  # no gravity: it walks where it is put
    "m": ("Mud", 0.5, 1.0, "MudMonsterController"),
    "b": ("BuleMushroom", 0.5, 0.0, "BuleMushroomMonster"),
    "B": ("Bat", 0.5, 0.5, "BatMonsterController"),
    "H": ("BeeHome", 0.5, 0.8, None),
    "R": ("Roller", 0.5, 1.1, None),
    "k": ("Monkey", 0.5, 0.5, None),
    "f": ("Flower", 0.5, 0.0, None),
    "t": ("Tree", 0.5, 0.0, None),
    "s": ("Spider", 0.5, 2.0, None),
    "w": ("SwingBridge", 1.0, 0.8, None),
    "n": ("SinkBridge", 1.0, 0.8, None),
    "d": ("FadeBridge", 1.0, 0.8, None),
    "D": ("FadeBridge", 1.0, 0.8, None),
    "r": ("Rope", 1.0, 0.9, None),
    "L": ("RopeChain", 1.0, 0.8, None),
    "p": ("SpringPad", 0.5, 0.0, None),
    "z": ("Saw", 0.5, 0.6, None),
    "a": ("AxeSwing", 0.5, 2.4, None),
    "^": ("Spikes", 0.5, 0.5, None),
    "q": ("QuestionBlock", 0.5, 0.5, None),
    "o": ("Brick", 0.5, 0.5, None),
    "h": ("ItemHeart", 0.5, 0.5, None),
    "u": ("ItemBullet", 0.5, 0.5, None),
    "g": ("HelpSign", 0.5, 0.5, None),
    "W": ("Wall", 0.5, 1.2, None),
}


def prop(name, value):
    kind = "bool" if isinstance(value, bool) else "int" if isinstance(value, int) else "float"
    return {"name": name, "type": kind, "value": value}


def read(layout_path):
    """The sketch's lines split into what ascii_to_tmj reads, the grid and the sky lines."""
    plain, grid, sky, decor, placed, refs = [], [], None, None, [], []
    for number, line in enumerate(open(layout_path, encoding="ascii"), 1):
        line = line.rstrip("\n")
        if line.startswith("@") and line.partition("=")[2].strip().startswith("@"):
            name, _, value = line[1:].partition("=")
            refs.append((name.strip(), int(value.strip()[1:]), number))
            continue
        if line.startswith("+"):
            placed.append(level_tmj.read_placed(line, layout_path, number))
            continue
        if line.startswith("%"):
            words = line[1:].split()
            if words[:1] == ["sky"] and len(words) == 3:
                sky = (int(words[1]), [int(r) for r in words[2].split(",")])
            if words[:1] == ["backdrop"] and len(words) == 3:
                decor = (words[1].split(","), int(words[2]))
            continue
        if line.startswith(";") or line.startswith("@") or (line.strip() == "" and not grid):
            plain.append(line)
            continue
        grid.append(line)
        plain.append("".join("." if ch in THINGS else ch for ch in line))
    return plain, grid, sky, decor, placed, refs


def main(layout_path, out_path):
    plain, grid, sky, decor, placed, refs = read(layout_path)
    with tempfile.TemporaryDirectory() as tmp:
        ground_layout = os.path.join(tmp, "ground.txt")
        with open(ground_layout, "w", encoding="ascii") as f:
            f.write("\n".join(plain) + "\n")
        ground_path = os.path.join(tmp, "ground.tmj")
        ascii_to_tmj.main(ground_layout, ground_path)
        tmj = json.load(open(ground_path, encoding="ascii"))
    width, height = tmj["width"], tmj["height"]
    grid = [r.ljust(width, ".") for r in grid]
    things = next(layer for layer in tmj["layers"] if layer["type"] == "objectgroup")
    next_id = tmj["nextobjectid"]

    def place(cls, x, y, fields=None, name=""):
        nonlocal next_id
        obj = {"id": next_id, "name": name, "type": cls, "x": round(x * TILE, 3),
               "y": round((height - y) * TILE, 3), "width": 0, "height": 0, "rotation": 0,
               "visible": True, "point": True}
        if fields:
            obj["properties"] = [prop(k, v) for k, v in fields.items()]
        things["objects"].append(obj)
        next_id += 1
        return obj["id"]

    for row, line in enumerate(grid):
        bottom = height - row - 1  # world y of the cell's bottom
        for col, ch in enumerate(line):
            if ch not in THINGS:
                continue
            cls, dx, dy, ranged = THINGS[ch]
            x, y = col + dx, bottom + dy
            fields = {}
            if ranged:
                lo, hi = line.rfind("<", 0, col), line.find(">", col)
                lo = col if lo < 0 else lo
                hi = col if hi < 0 else hi
                fields = {ranged + ".minX": lo + 0.5, ranged + ".maxX": hi + 0.5}
                if ch == "B":
                    fields.update({ranged + ".minY": y - 0.4, ranged + ".maxY": y + 0.4,
                                   ranged + ".vX": 0.03, ranged + ".vY": 0.01})
                if ch == "m":
                    fields.update({ranged + ".isNormal": True, ranged + ".speed": 1.2})
            if ch == "t":
                fields = {"TreeMonsterController.minY": y, "TreeMonsterController.maxY": y + 1.2}
            if ch == "^":
                fields = {"RamieController.minY": y - 1.0, "RamieController.maxY": y}
            if ch == "s":
                above = next((r for r in range(row - 1, -1, -1) if grid[r][col] == "#"), max(row - 6, 0))
                anchor = place("ThreadAnchor", x, height - above - 1)
                fields = {"SpiderMonsterController.minY": bottom + 0.6,
                          "SpiderMonsterController.maxY": y + 0.5,
                          "SpiderMonsterController.posLine": anchor}
            if ch == "D":
                fields = {"RedBridgeController.timeDelay": 1.75}
            if ch == "u":
                fields = {"BulletTranslate.minY": y - 0.05, "BulletTranslate.maxY": y + 0.05}
            place(cls, x, y, fields)
    for obj in things["objects"]:
        for p in obj.get("properties", []):
            if p["name"].endswith(".posLine"):
                p["type"] = "object"
    if sky:
        step, rows = sky
        layer = next(layer for layer in tmj["layers"] if layer["name"] == "Sky")
        cloud = max(layer["data"])
        layer["data"] = [cloud if y in rows and (x + 2 * y) % step == 0 else 0
                         for y in range(height) for x in range(width)]
    if decor:
        level_tmj.add_backdrop(tmj, *decor)
    tmj["nextobjectid"] = next_id
    level_tmj.add_placed(tmj, placed, layout_path)
    for name, k, number in refs:  # map properties that name a '+' line's object
        if not 1 <= k <= len(placed):
            sys.exit(f"{layout_path}:{number}: {name}: no '+' line {k}")
        tmj["properties"].append({"name": name, "type": "object", "value": next_id + k - 1})
    with open(out_path, "w", encoding="ascii") as f:
        json.dump(tmj, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
