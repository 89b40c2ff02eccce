#!/usr/bin/env python3
"""Writes content/resources/ShowBus/<toshow>.json: one garage show model per car record of
content/resources/gde_data.json, a body that carries the car's PartyBus so paint and wheel changes
re-apply to it.

Usage: garage_shows.py [--check]   (--check: write nothing; exit 1 when a committed file differs)
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
DATA = os.path.join(ROOT, "content", "resources", "gde_data.json")
OUT_DIR = os.path.join(ROOT, "content", "resources", "ShowBus")


def cars():
    data = json.load(open(DATA))
    return [(key, rec) for key, rec in data.items()
            if isinstance(rec, dict) and rec.get("_gdeSchema") == "Car"]


def build(key, record):
    doc = {
        "name": record["toshow"],
        "components": [{"type": "PartyBus", "fields": {"CarName": key}}],
    }
    return json.dumps(doc, indent=1) + "\n"


def main():
    check = "--check" in sys.argv[1:]
    stale = 0
    for key, record in cars():
        out = os.path.join(OUT_DIR, record["toshow"] + ".json")
        text = build(key, record)
        old = open(out).read() if os.path.exists(out) else None
        if old == text:
            continue
        if check:
            print("out of date: " + out)
            stale += 1
            continue
        os.makedirs(OUT_DIR, exist_ok=True)
        with open(out, "w") as f:
            f.write(text)
        print("wrote " + out)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
