#!/usr/bin/env python3
"""Builds a level's Tiled map from its text sketch: the ground, coins, stars, mushrooms,
checkpoints and the goal come from the sketch (see ascii_to_tmj.py); lines starting with '+'
place any other prefab, and lines starting with '!' set the look.

  + CLASS X Y [Type.field=VALUE ...]    a prefab at X, Y in world units (y up, the map's
                                         bottom at 0); VALUE is a number, true/false, or
                                         @K: the object of the K-th '+' line (a reference)
  + CLASS X Y size=WxH [...]            the same as a box W by H whose top left is X, Y
                                         (a trigger zone)
  + CLASS X Y name=NAME [...]           the object's name (a question block's name picks
                                         what it lets out: DestroyQuestion_Boot, ...)
  ! clouds ROW,ROW,... STEP             cloud rows (from the top) and the gap between clouds
  ! backdrop KIND,KIND,... SEED         hills, pines, bushes and tufts on the ground line,
                                         behind everything (tilesets/backdrop.tsj); the
                                         seed shifts where they stand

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
BACKDROP = ["hill_left", "hill_top", "hill_right", "hill_fill", "pine_top", "pine_mid",
            "pine_trunk", "bush", "tuft"]
BACKDROP_FIRST_GID = 8  # after the ground tile set's seven tiles
# How often each kind stands along the ground: every PERIOD tiles, and how wide it is.
KINDS = {"hills": (37, 7), "pines": (13, 1), "bushes": (9, 1), "tufts": (6, 1)}


def backdrop(ground, width, height, kinds, seed):
    """The backdrop layer's tiles: each kind where the ground under it is flat and open."""
    def solid(x, y):
        return 0 <= x < width and 0 <= y < height and ground[y * width + x] != 0
    surface = []  # the top solid row of each column, or None over a pit
    for x in range(width):
        surface.append(next((y for y in range(height) if solid(x, y)), None))
    data = [0] * (width * height)

    def put(x, y, name):
        if 0 <= x < width and 0 <= y < height and not solid(x, y) and data[y * width + x] == 0:
            data[y * width + x] = BACKDROP_FIRST_GID + BACKDROP.index(name)

    def flat(x0, w):
        rows = {surface[x] for x in range(x0, x0 + w) if 0 <= x < width}
        return len(rows) == 1 and None not in rows and x0 >= 0 and x0 + w <= width

    for kind in kinds:
        period, w = KINDS[kind]
        for x0 in range((seed * 7 + period // 2) % period, width - w, period):
            if not flat(x0, w):
                continue
            top = surface[x0]
            if kind == "hills":  # three rows high: slopes, crest and fill
                for i in range(3):
                    y = top - 1 - i
                    put(x0 + i, y, "hill_left")
                    put(x0 + w - 1 - i, y, "hill_right")
                    for x in range(x0 + i + 1, x0 + w - 1 - i):
                        put(x, y, "hill_top" if i == 2 else "hill_fill")
            elif kind == "pines":
                if any(data[(top - i) * width + x0] for i in (1, 2, 3) if top - i >= 0):
                    continue  # a whole tree or none
                put(x0, top - 1, "pine_trunk")
                put(x0, top - 2, "pine_mid")
                put(x0, top - 3, "pine_top")
            else:
                put(x0, top - 1, "bush" if kind == "bushes" else "tuft")
    return data


def add_backdrop(tmj, kinds, seed):
    """Adds the backdrop layer (tilesets/backdrop.tsj) just in front of the sky."""
    width, height = tmj["width"], tmj["height"]
    ground = next(layer for layer in tmj["layers"] if layer["name"] == "Ground")
    tmj["tilesets"].append({"firstgid": BACKDROP_FIRST_GID, "source": "../tilesets/backdrop.tsj"})
    layer = {"id": tmj["nextlayerid"], "name": "Backdrop", "type": "tilelayer",
             "width": width, "height": height, "x": 0, "y": 0, "opacity": 1,
             "visible": True,
             "properties": [{"name": "solid", "type": "bool", "value": False},
                            {"name": "sortingLayer", "type": "string", "value": "Default"}],
             "data": backdrop(ground["data"], width, height, kinds, seed)}
    tmj["nextlayerid"] += 1
    sky_at = next(i for i, lay in enumerate(tmj["layers"]) if lay["name"] == "Sky")
    tmj["layers"].insert(sky_at + 1, layer)


def value_of(text):
    if text.startswith("@"):
        return "object", int(text[1:])
    if text in ("true", "false"):
        return "bool", text == "true"
    return "float", float(text)


def read_placed(line, layout_path, number):
    """One '+ CLASS X Y [...]' line: (class, x, y, properties, trigger box size, name)."""
    words = line[1:].split()
    if len(words) < 3:
        sys.exit(f"{layout_path}:{number}: '+ CLASS X Y [Type.field=VALUE ...]'")
    fields, size, title = [], None, ""
    for word in words[3:]:
        name, _, text = word.partition("=")
        if name == "size":
            size = tuple(float(v) for v in text.split("x"))
            continue
        if name == "name":
            title = text
            continue
        kind, value = value_of(text)
        fields.append({"name": name, "type": kind, "value": value})
    return words[0], float(words[1]), float(words[2]), fields, size, title


def add_placed(tmj, things, layout_path):
    """Adds the '+' lines' objects to the map's object layer; @K references become the id of
    the K-th '+' line's object."""
    height = tmj["height"]
    objects = next(layer for layer in tmj["layers"] if layer["type"] == "objectgroup")
    next_id = tmj["nextobjectid"]
    first_id = next_id  # the '+' lines' objects are numbered from here, in order
    for cls, x, y, fields, size, title in things:
        obj = {"id": next_id, "name": title, "type": cls, "x": x * TILE, "y": (height - y) * TILE,
               "width": 0, "height": 0, "rotation": 0, "visible": True, "point": True}
        if size:
            del obj["point"]
            obj["width"], obj["height"] = size[0] * TILE, size[1] * TILE
        for field in fields:
            if field["type"] == "object":
                if not 1 <= field["value"] <= len(things):
                    sys.exit(f"{layout_path}: {cls}: {field['name']}: no '+' line {field['value']}")
                field["value"] = first_id + field["value"] - 1
        if fields:
            obj["properties"] = fields
        objects["objects"].append(obj)
        next_id += 1
    tmj["nextobjectid"] = next_id


def main(layout_path, out_path):
    sketch, things, clouds, decor = [], [], None, None
    for number, line in enumerate(open(layout_path, encoding="ascii"), 1):
        if line.startswith("+"):
            things.append(read_placed(line, layout_path, number))
        elif line.startswith("!"):
            words = line[1:].split()
            if len(words) == 3 and words[0] == "clouds":
                clouds = ([int(r) for r in words[1].split(",")], int(words[2]))
            elif (len(words) == 3 and words[0] == "backdrop"
                  and all(k in KINDS for k in words[1].split(","))):
                decor = (words[1].split(","), int(words[2]))
            else:
                sys.exit(f"{layout_path}:{number}: '! clouds ROW,ROW,... STEP' or "
                         f"'! backdrop KIND,KIND,... SEED' (kinds: {', '.join(KINDS)})")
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
    if decor:
        add_backdrop(tmj, *decor)
    add_placed(tmj, things, layout_path)
    with open(out_path, "w", encoding="ascii") as f:
        json.dump(tmj, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
