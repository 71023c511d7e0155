#!/usr/bin/env python3
"""Builds a level's Tiled map from its text sketch: the ground, coins, stars, mushrooms,
checkpoints and the goal come from the sketch (see ascii_to_tmj.py); lines starting with '+'
place any other prefab, and lines starting with '!' set the look.

  + CLASS X Y [Type.field=VALUE ...]    a prefab at X, Y in world units (y up, the map's
                                         bottom at 0); VALUE is a number or true/false
  ! clouds ROW,ROW,... STEP             cloud rows (from the top) and the gap between clouds

    tools/levels/level_tmj.py tools/levels/layouts/Level2.txt content/levels/Level2.tmj
"""
import json
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import ascii_to_tmj  # noqa: E402

TILE = ascii_to_tmj.TILE


def value_of(text):
    if text in ("true", "false"):
        return "bool", text == "true"
    return "float", float(text)


def main(layout_path, out_path):
    sketch, things, clouds = [], [], None
    for number, line in enumerate(open(layout_path, encoding="ascii"), 1):
        if line.startswith("+"):
            words = line[1:].split()
            if len(words) < 3:
                sys.exit(f"{layout_path}:{number}: '+ CLASS X Y [Type.field=VALUE ...]'")
            fields = []
            for word in words[3:]:
                name, _, text = word.partition("=")
                kind, value = value_of(text)
                fields.append({"name": name, "type": kind, "value": value})
            things.append((words[0], float(words[1]), float(words[2]), fields))
        elif line.startswith("!"):
            words = line[1:].split()
            if len(words) != 3 or words[0] != "clouds":
                sys.exit(f"{layout_path}:{number}: '! clouds ROW,ROW,... STEP'")
            clouds = ([int(r) for r in words[1].split(",")], int(words[2]))
        else:
            sketch.append(line)
    with tempfile.TemporaryDirectory() as tmp:
        ground_layout = os.path.join(tmp, "ground.txt")
        ground_path = os.path.join(tmp, "ground.tmj")
        with open(ground_layout, "w", encoding="ascii") as f:
            f.writelines(sketch)
        ascii_to_tmj.main(ground_layout, ground_path)
        tmj = json.load(open(ground_path, encoding="ascii"))
    width, height = tmj["width"], tmj["height"]
    if clouds:
        rows, step = clouds
        sky = next(layer for layer in tmj["layers"] if layer["name"] == "Sky")
        sky["data"] = [ascii_to_tmj.SKY_TILE if y in rows and (x + 5 * y) % step == 0 else 0
                       for y in range(height) for x in range(width)]
    objects = next(layer for layer in tmj["layers"] if layer["type"] == "objectgroup")
    next_id = tmj["nextobjectid"]
    for cls, x, y, fields in things:
        obj = {"id": next_id, "name": "", "type": cls, "x": x * TILE, "y": (height - y) * TILE,
               "width": 0, "height": 0, "rotation": 0, "visible": True, "point": True}
        if fields:
            obj["properties"] = fields
        objects["objects"].append(obj)
        next_id += 1
    tmj["nextobjectid"] = next_id
    with open(out_path, "w", encoding="ascii") as f:
        json.dump(tmj, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
