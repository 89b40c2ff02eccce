#!/usr/bin/env python3
"""Writes content/resources/VehicleTest/RoadLoop.json: a closed road loop on one spline with its
traffic manager, the trigger points every SPACING units along the road and the junction that closes
the loop.

Usage: road_loop.py [--check]   (--check: write nothing; exit 1 when the committed file differs)

The loop is a rounded rectangle on the ground (y = 0) beside the test scene's start area. Control
points lie SPACING apart along the road, so the trigger points stand on the control points and each
aims at the next one.
"""
import json
import math
import os
import sys

import outputs

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(ROOT, "content", "resources", "VehicleTest", "RoadLoop.json")

CENTER = (0.0, -120.0)      # x, z of the loop's middle
HALF = (80.0, 40.0)         # half the width (x) and depth (z) of the rectangle
RADIUS = 20.0               # corner radius
SPACING = 10.0              # trigger point spacing along the road
MAX_NPC = 10
CARS = ["Traffic/NpcCar1", "Traffic/NpcCar2"]
CHECKPOINT_POSITION = [-535.71, -14.11899, 778.52]
CHECKPOINT_ANGLE = [0, 85.42484, 0]


def path_point(s, length, pieces):
    """The (x, z) point at distance s along the rounded rectangle."""
    s %= length
    for kind, a, b, size in pieces:
        if s <= size + 1e-9:
            if kind == "line":
                t = s / size
                return a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t
            cx, cz, a0 = a
            ang = a0 + s / RADIUS
            return cx + RADIUS * math.cos(ang), cz + RADIUS * math.sin(ang)
        s -= size
    raise AssertionError("distance beyond the path")


def pieces():
    cx, cz = CENTER
    hx, hz = HALF
    ix, iz = hx - RADIUS, hz - RADIUS
    q = math.pi / 2 * RADIUS
    # Four straights and four quarter arcs (centre x, centre z, start angle), in driving order.
    return [
        ("line", (cx + hx, cz - iz), (cx + hx, cz + iz), 2 * iz),
        ("arc", (cx + ix, cz + iz, 0.0), None, q),
        ("line", (cx + ix, cz + hz), (cx - ix, cz + hz), 2 * ix),
        ("arc", (cx - ix, cz + iz, math.pi / 2), None, q),
        ("line", (cx - hx, cz + iz), (cx - hx, cz - iz), 2 * iz),
        ("arc", (cx - ix, cz - iz, math.pi), None, q),
        ("line", (cx - ix, cz - hz), (cx + ix, cz - hz), 2 * ix),
        ("arc", (cx + ix, cz - iz, 3 * math.pi / 2), None, q),
    ]


def r(v):
    return round(v, 4)


def build():
    ps = pieces()
    length = sum(p[3] for p in ps)
    count = int(length // SPACING)
    points = [path_point(i * SPACING, length, ps) for i in range(count)]
    controls = []
    for i, (x, z) in enumerate(points):
        node = {"name": "P%d" % i, "id": "p%d" % i, "transform": {"localPosition": [r(x), 0, r(z)]},
                "components": [{"type": "SplineControlPoint"}]}
        if i == count - 1:
            # The loop's junction: from the last point back to the first.
            node["components"].append({"type": "TrafficPointInfo", "fields": {"nextSegments": [{"ref": "#p0"}]}})
        controls.append(node)
    triggers = []
    for i, (x, z) in enumerate(points):
        nx, nz = points[(i + 1) % count]
        yaw = math.degrees(math.atan2(nx - x, nz - z)) % 360.0
        triggers.append({
            "name": "CarTriggerPoint",
            "template": "CarTriggerPoint",
            "transform": {"localPosition": [r(x), 0, r(z)], "localEulerAngles": [0, r(yaw), 0]},
            "components": [{"type": "CreatCarTrigger", "override": True,
                            "fields": {"rootSystem": {"ref": "#loop", "component": "EasyTrafficSystem"},
                                       "target": {"ref": "#p%d" % ((i + 1) % count),
                                                  "component": "SplineControlPoint"}}}],
        })
    doc = {
        "name": "RoadLoop",
        "id": "loop",
        "components": [{
            "type": "EasyTrafficSystem",
            "fields": {
                "roads": [{"ref": "#road", "component": "Spline"}],
                "cars": CARS,
                "creatPointDistance": SPACING,
                "maxNpc": MAX_NPC,
                "oldCarPosition": CHECKPOINT_POSITION,
                "oldCarAngle": CHECKPOINT_ANGLE,
            },
        }],
        "children": [{"name": "Road", "id": "road", "components": [{"type": "Spline", "fields": {"closed": True}}],
                      "children": controls}] + triggers,
    }
    return json.dumps(doc, indent=1) + "\n"


def main():
    return outputs.write_documents({os.path.basename(OUT): build()}, os.path.dirname(OUT), 1, sys.argv)


if __name__ == "__main__":
    sys.exit(main())
