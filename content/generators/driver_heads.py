#!/usr/bin/env python3
"""Writes the driver-card pictures: content/resources/Icon/<headimage>.json, one sprite per distinct
`headimage` of the car records in content/resources/gde_data.json, each over a small plain texture
of its own under Icon/Head/Tex/ (a colour per driver, so the cards tell apart).

Usage: driver_heads.py [--check]   (--check: write nothing; exit 1 when a committed file differs)
"""
import colorsys
import json
import os
import sys

import outputs

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
RESOURCES = os.path.join(ROOT, "content", "resources")
DATA = os.path.join(RESOURCES, "gde_data.json")


def heads():
    data = json.load(open(DATA))
    return sorted({rec["headimage"] for rec in data.values()
                   if isinstance(rec, dict) and rec.get("_gdeSchema") == "Car" and rec.get("headimage")})


def documents():
    docs = {}
    names = heads()
    for i, head in enumerate(names):
        tex = "Icon/Head/Tex/" + os.path.basename(head)
        r, g, b = colorsys.hsv_to_rgb(i / max(len(names), 1), 0.55, 0.9)
        docs[tex] = {"asset": "Texture2D", "fields": {"width": 64, "height": 64,
                                                      "fill": [round(r, 3), round(g, 3), round(b, 3), 1]}}
        docs["Icon/" + head] = {"asset": "Sprite", "fields": {"texture": tex, "pivot": [0.5, 0.5]}}
    return docs


def main():
    docs = {rel + ".json": doc for rel, doc in documents().items()}
    return outputs.write_documents(docs, RESOURCES, 1, sys.argv)


if __name__ == "__main__":
    sys.exit(main())
