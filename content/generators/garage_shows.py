#!/usr/bin/env python3
"""Writes content/resources/ShowBus/<toshow>.json: one garage show model per car record of
content/resources/gde_data.json: the car's body, trim and wheels (looks from vehicle_art.py) on the
root that carries the car's PartyBus (the wheel set, on the car's shared show-wheel material) and its
record loader (the paint, on the car's shared show-body material), so paint and wheel changes re-apply
to it.

Usage: garage_shows.py [--check]   (--check: write nothing; exit 1 when a committed file differs)
"""
import json
import os
import sys

import outputs
import vehicle_art as va

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
DATA = os.path.join(ROOT, "content", "resources", "gde_data.json")
OUT_DIR = os.path.join(ROOT, "content", "resources", "ShowBus")


def cars():
    data = json.load(open(DATA))
    return [(key, rec) for key, rec in data.items()
            if isinstance(rec, dict) and rec.get("_gdeSchema") == "Car"]


def build(key, record):
    shape = va.CAR_SHAPES[record.get("Index", 0) % len(va.CAR_SHAPES)]
    body, wheel = va.MAT + "ShowBody_" + key, va.MAT + "ShowWheel_" + key
    doc = {
        "name": record["toshow"],
        "components": [{"type": "PartyBus", "fields": {"CarName": key, "wheel": wheel}},
                       {"type": "HelicopterDataLoad", "fields": {"id": key, "isReadData": True, "bodyMat": body}}],
        "children": [{"name": "Body", "children": va.car_shell(shape, body)},
                     {"name": "Trim", "children": va.car_trim(shape)},
                     {"name": "Wheels", "children": va.car_wheels(wheel)}],
    }
    return json.dumps(doc, indent=1) + "\n"


def main():
    docs = {record["toshow"] + ".json": build(key, record) for key, record in cars()}
    return outputs.write_documents(docs, OUT_DIR, 1, sys.argv)


if __name__ == "__main__":
    sys.exit(main())
