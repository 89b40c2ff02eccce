#!/usr/bin/env python3
"""Writes the garage's small generated assets under content/resources/:
- Icon/CarIcons/1..8: one flat-coloured icon per car (a car's icon is its Index + 1);
- Icon/<icon> for each item record's `icon` in content/resources/gde_data.json (paints take the
  paint's colour, wheel sets and boards a grey of their own);
- Icon/Installed: the mark of a fitted board; Icon/wheel01..05: the wheel sets' small icons;
- UI/GarageTab/<look>: the tab buttons' background and caption-bar sprites, chosen and not
  (textures under UI/GarageTab/Tex/).

Usage: garage_assets.py [--check]   (--check: write nothing; exit 1 when a committed file differs)
"""
import json
import os
import sys

from outputs import write_documents

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
RES = os.path.join(ROOT, "content", "resources")
DATA = os.path.join(RES, "gde_data.json")

from vehicle_art import CAR_COLOURS  # noqa: E402  (one list for the icons and the cars)
# The garage tabs' looks: sprite name, texture size, colour.
TAB_LOOKS = [("ActiveBg", (200, 80), (0.35, 0.5, 0.8)), ("NoActiveBg", (200, 80), (0.2, 0.25, 0.35)),
             ("ActiveText", (160, 8), (1.0, 0.85, 0.3)), ("NoActiveText", (160, 8), (0.55, 0.6, 0.7))]


def texture(width, height, rgb):
    fill = [round(c, 3) for c in rgb] + [1]
    return {"asset": "Texture2D", "fields": {"width": width, "height": height, "fill": fill}}


def item_icons():
    data = json.load(open(DATA))
    icons = {}
    for key, rec in data.items():
        if not isinstance(rec, dict) or rec.get("_gdeSchema") != "Item" or not rec.get("icon"):
            continue
        if rec["icon"] in icons:
            continue
        if rec["icon"].startswith("PaintIcon/"):
            c = rec.get("paintcolor", {})
            rgb = (c.get("r", 1.0), c.get("g", 1.0), c.get("b", 1.0))
        else:
            shade = 0.35 + 0.1 * (int(rec["icon"][-1]) if rec["icon"][-1].isdigit() else 0)
            rgb = (shade, shade, shade)
        icons[rec["icon"]] = rgb
    return icons


def outputs():
    out = {}
    for i, rgb in enumerate(CAR_COLOURS, start=1):
        out["Icon/CarIcons/%d" % i] = texture(96, 64, rgb)
    for icon, rgb in sorted(item_icons().items()):
        out["Icon/" + icon] = texture(64, 64, rgb)
    out["Icon/Installed"] = texture(32, 32, (0.2, 0.8, 0.3))
    # The resource tables list the wheel sets' small icons at the folder's root too.
    for i in range(1, 6):
        out["Icon/wheel%02d" % i] = texture(64, 64, (0.3 + 0.1 * i,) * 3)
    for name, (w, h), rgb in TAB_LOOKS:
        tex = "UI/GarageTab/Tex/" + name
        out[tex] = texture(w, h, rgb)
        out["UI/GarageTab/" + name] = {"asset": "Sprite", "fields": {"texture": tex, "pivot": [0.5, 0.5]}}
    return out


def main():
    docs = {path + ".json": doc for path, doc in outputs().items()}
    return write_documents(docs, RES, 1, sys.argv)


if __name__ == "__main__":
    sys.exit(main())
