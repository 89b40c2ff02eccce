#!/usr/bin/env python3
"""Writes the driver-card pictures: content/resources/Icon/<headimage>.json, one sprite per distinct
`headimage` of the car records in content/resources/gde_data.json, each over a portrait drawn
here (Icon/Head/Tex/<head>.png): a face on a plate of the driver's own colour, so the cards tell apart.

Usage: driver_heads.py [--check]   (--check: write nothing; exit 1 when a committed file differs)
"""
import colorsys
import json
import os
import sys

import art
import outputs
from ui_art import Picture, arc, circle, rounded_box, segment, subtract

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
RESOURCES = os.path.join(ROOT, "content", "resources")
DATA = os.path.join(RESOURCES, "gde_data.json")


# Skin tones, hair colours and whether the hair is long, taken in turn by the drivers.
SKINS = [(241, 200, 165), (198, 140, 100), (232, 180, 140), (140, 95, 65), (250, 215, 185), (175, 120, 85)]
HAIRS = [(60, 40, 25), (200, 150, 60), (25, 25, 30), (150, 70, 30), (110, 80, 50), (230, 200, 120)]
LONG_HAIR = {"Lily", "Anna", "Sara", "Mia"}


def names_by_head():
    data = json.load(open(DATA))
    return {rec["headimage"]: rec.get("playerName", "") for rec in data.values()
            if isinstance(rec, dict) and rec.get("_gdeSchema") == "Car" and rec.get("headimage")}


def face(i, count, long_hair):
    """A driver's portrait on a round plate of the driver's own colour: shoulders in a shirt, a
    face with eyes, brows and a smile, and short or long hair."""
    size = 128
    pic = Picture(size, size)
    r, g, b = colorsys.hsv_to_rgb(i / max(count, 1), 0.45, 0.85)
    plate = (int(r * 255), int(g * 255), int(b * 255))
    pic.fill(circle(64, 64, 62), plate)
    skin, hair = SKINS[i % len(SKINS)], HAIRS[i % len(HAIRS)]
    sr, sg, sb = colorsys.hsv_to_rgb((i / max(count, 1) + 0.5) % 1.0, 0.6, 0.6)
    shirt = (int(sr * 255), int(sg * 255), int(sb * 255))
    round_plate = circle(64, 64, 62)

    def inside(shape):
        # Everything is clipped to the round plate.
        return lambda x, y: max(shape(x, y), round_plate(x, y))
    if long_hair:
        pic.fill(inside(rounded_box(30, 34, 98, 112, 26)), hair)
    pic.fill(inside(rounded_box(22, 98, 106, 150, 30)), shirt)
    pic.fill(inside(rounded_box(54, 80, 74, 104, 6)), tuple(int(c * 0.9) for c in skin))  # neck
    pic.fill(circle(64, 62, 28), skin)
    pic.fill(circle(35, 64, 6), tuple(int(c * 0.92) for c in skin))  # ears
    pic.fill(circle(93, 64, 6), tuple(int(c * 0.92) for c in skin))
    # Hair over the top of the head.
    pic.fill(subtract(circle(64, 58, 31), rounded_box(30, 52, 98, 100, 14)), hair)
    for ex in (53, 75):
        pic.fill(circle(ex, 62, 4.2), (255, 255, 255))
        pic.fill(circle(ex, 63, 2.4), (35, 30, 30))
        pic.fill(segment(ex - 6, 53, ex + 5, 52, 2.6), tuple(int(c * 0.8) for c in hair))
    pic.fill(arc(64, 70, 10, 3, 200, 340), (150, 60, 55))  # the smile
    return pic.image()


def documents():
    docs = {}
    heads = names_by_head()
    for i, head in enumerate(sorted(heads)):
        tex = "Icon/Head/Tex/" + os.path.basename(head)
        docs[tex + ".png"] = art.png(face(i, len(heads), heads[head] in LONG_HAIR))
        docs[tex + ".json"] = art.texture(tex + ".png")
        docs["Icon/" + head + ".json"] = {"asset": "Sprite", "fields": {"texture": tex, "pivot": [0.5, 0.5]}}
    return docs


def main():
    return outputs.write_documents(documents(), RESOURCES, 1, sys.argv)


if __name__ == "__main__":
    sys.exit(main())
