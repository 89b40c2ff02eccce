#!/usr/bin/env python3
"""Writes empty stand-ins in content/resources/ for the game's templates that no code of this build loads yet
(the show cars of the garage screen and the old buses and cars, the menu panels, the tips, the
level's small parts), so every asset the game's folders name is there by its name.

Usage: small_templates.py [--check]   (--check: write nothing; exit 1 when a committed file differs)
"""
import os
import sys

import outputs
from content_parts import node, rect_transform

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(ROOT, "content", "resources")

# Stand-ins: a named object and nothing else. UI ones get a rectangle.
WORLD_STANDINS = (
    ["Plane/Particle System"]
    + ["Screen/car%d" % i for i in range(1, 9)]
    + ["Screen/ParTable %d" % i for i in range(1, 6)]
    + ["ShowBus/OldBus/car%d" % i for i in range(1, 7)]
    + ["Car/OldCar/car1"]
    + ["CarMainTrigger", "Coins"]
)
UI_STANDINS = (
    ["UIPrefabs/" + n for n in ("DailyPanel", "SceneSelectPanel", "SettingPanel", "ShopPanel")]
    + ["Garege_Tip1", "SettingPanel", "Shop", "ShopPanel", "TopPanel"]
    + ["Tip1_1", "Tip1_2", "Tip1_3", "Tip1_FreeMode", "Tip2_1", "Tip2_2", "Tip2_3"]
)


def documents():
    docs = {}
    for path in WORLD_STANDINS:
        docs[path] = node(path.rsplit("/", 1)[-1], {"type": "Transform"})
    for path in UI_STANDINS:
        docs[path] = node(path.rsplit("/", 1)[-1], rect_transform((0, 0), (0, 0), (0.5, 0.5)))
    return docs


def main():
    docs = {rel + ".json": doc for rel, doc in documents().items()}
    return outputs.write_documents(docs, OUT, 2, sys.argv)


if __name__ == "__main__":
    sys.exit(main())
