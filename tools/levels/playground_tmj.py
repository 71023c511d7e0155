#!/usr/bin/env python3
"""Builds the proving ground, content/levels/Playground.tmj: its ground from the text sketch
tools/levels/layouts/Playground.txt (through ascii_to_tmj.py) and, on top, every block,
pickup and mechanism in the order the player meets them.

    tools/levels/playground_tmj.py content/levels/Playground.tmj

Positions below are in world units (x to the right, y up, the ground's top at y = 3)."""
import json
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import ascii_to_tmj  # noqa: E402

TILE = ascii_to_tmj.TILE
GROUND = 3  # the ground's top

# (class, name, x, y, {"Type.field": value}) in the order of the run.
BOB = {"BulletTranslate.minY": GROUND + 0.45, "BulletTranslate.maxY": GROUND + 0.55}
THINGS = [
    ("HelpSign", "", 11, GROUND + 0.5, {}),
    # The corridor: one unit high, so that the player meets every block, brick and pickup.
    ("ItemBullet", "", 14.5, GROUND + 0.5, BOB),
    ("QuestionBlock", "Question", 17.5, GROUND + 0.5, {}),
    ("QuestionBlock", "DestroyQuestion_Magnet", 20.5, GROUND + 0.5, {}),
    ("QuestionBlock", "DestroyQuestion_Heart", 23.5, GROUND + 0.5, {}),
    ("ItemHeart", "", 25.5, GROUND + 0.5, {}),
    ("Brick", "", 27.5, GROUND + 0.5, {}),
    ("ItemBullet", "", 30, GROUND + 0.5, BOB),
    ("Star", "", 32, GROUND + 0.5, {}),
    ("Brick", "ShotBrick", 37.5, GROUND + 0.5, {}),
    ("TetheredWeight", "", 41.5, GROUND, {}),
    # Pits twelve wide: each bridge carries the player over.
    ("SwingBridge", "", 49, GROUND - 0.2, {}),
    ("SinkBridge", "", 64, GROUND - 0.2, {}),
    ("Star", "", 71.5, GROUND + 0.8, {}),
    ("FadeBridge", "", 79, GROUND - 0.2, {"RedBridgeController.timeDelay": 0.5}),
    # A rope across a pit ten wide.
    ("Rope", "", 93, GROUND - 0.1, {}),
    # The boot and undying in a short corridor, then the saw, the axe and the spikes.
    ("QuestionBlock", "DestroyQuestion_Boot", 100.5, GROUND + 0.5, {}),
    ("ItemUnDying", "ItemUnDying", 102.5, GROUND + 0.5, {}),
    ("Saw", "", 106.5, GROUND + 0.6, {}),
    ("AxeSwing", "", 111, GROUND + 2.4, {}),
    ("Spikes", "", 115.5, GROUND - 0.5,
     {"RamieController.minY": GROUND - 0.5, "RamieController.maxY": GROUND + 0.5}),
    # The spring pad before a wall too tall to jump, then a rope chain over a pit.
    ("SpringPad", "", 118, GROUND, {}),
    ("RopeChain", "", 132, GROUND - 0.2, {}),
    ("Star", "", 139, GROUND + 0.8, {}),
]


def prop(name, value):
    return {"name": name, "type": "float" if isinstance(value, float) else "int"
            if isinstance(value, int) and not isinstance(value, bool) else "bool", "value": value}


def main(out_path):
    layout = os.path.join(HERE, "layouts", "Playground.txt")
    with tempfile.TemporaryDirectory() as tmp:
        ground_path = os.path.join(tmp, "ground.tmj")
        ascii_to_tmj.main(layout, ground_path)
        tmj = json.load(open(ground_path, encoding="ascii"))
    height = tmj["height"]
    things = next(layer for layer in tmj["layers"] if layer["type"] == "objectgroup")
    next_id = tmj["nextobjectid"]
    for cls, name, x, y, fields in THINGS:
        obj = {"id": next_id, "name": name, "type": cls, "x": x * TILE, "y": (height - y) * TILE,
               "width": 0, "height": 0, "rotation": 0, "visible": True, "point": True}
        if fields:
            obj["properties"] = [prop(k, float(v)) for k, v in fields.items()]
        things["objects"].append(obj)
        next_id += 1
    tmj["nextobjectid"] = next_id
    with open(out_path, "w", encoding="ascii") as f:
        json.dump(tmj, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
