#!/usr/bin/env python3
"""Writes the traffic car templates content/resources/Traffic/NpcCar1..2: a kinematic body that
drives itself along the road loop (NpcCar), its ground probe and four wheels the car turns, with a
body and tyres from vehicle_art.py (no colliders on them).

Usage: traffic_cars.py [--check]   (--check: write nothing; exit 1 when a committed file differs)
"""
import os
import sys

import outputs
import vehicle_art as va

HERE = os.path.dirname(os.path.abspath(__file__))
RES = os.path.normpath(os.path.join(HERE, "..", "resources"))
NPC_LAYER = 9
# Name, speed, body colour, shape.
CARS = [("NpcCar1", 5, "NpcBlue", 0), ("NpcCar2", 6, "NpcGreen", 1)]
WHEELS = [("WheelFL", "wfl", -0.8, 1.3), ("WheelFR", "wfr", 0.8, 1.3),
          ("WheelBL", "wbl", -0.8, -1.3), ("WheelBR", "wbr", 0.8, -1.3)]


def layered(doc):
    """`doc` and everything under it on the traffic layer."""
    doc["layer"] = NPC_LAYER
    for child in doc.get("children", []):
        layered(child)
    return doc


def npc_car(name, speed, colour, shape_index):
    shape = va.CAR_SHAPES[shape_index]
    tyre = [va.part("Tyre", "Cylinder", (0, 0, 0), (0.7, 0.14, 0.7), va.MAT + "Tyre", rot=(0, 0, 90))]
    wheels = [{"name": n, "id": i, "transform": {"localPosition": [x, 0.35, z]}, "children": [dict(t) for t in tyre]}
              for n, i, x, z in WHEELS]
    doc = {"name": name, "components": [
        {"type": "BoxCollider", "fields": {"size": [1.8, 1.4, 4], "center": [0, 0.8, 0]}},
        {"type": "Rigidbody", "fields": {"mass": 1200, "isKinematic": True, "useGravity": False}},
        {"type": "NpcCar", "fields": {
            "ray": {"ref": "#ray", "component": "Transform"}, "rayDistance": 0.5, "speed": speed,
            "hitSleepTime": 5, "groundLayer": ["Default"], "barrierLayer": ["Default", "NpcCar"],
            "wheels": [{"ref": "#" + i, "component": "Transform"} for _, i, _, _ in WHEELS]}}],
        "children": [{"name": "Ray", "id": "ray", "transform": {"localPosition": [0, 0.8, 2.1]}}] + wheels + [
            {"name": "Body", "children": va.car_shell(shape, va.MAT + colour)},
            {"name": "Trim", "children": va.car_trim(shape)}]}
    return layered(doc)


def main():
    docs = {"Traffic/%s.json" % name: npc_car(name, speed, colour, shape) for name, speed, colour, shape in CARS}
    return outputs.write_documents(docs, RES, 1, sys.argv)


if __name__ == "__main__":
    sys.exit(main())
