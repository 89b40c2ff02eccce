#!/usr/bin/env python3
"""Writes the levels' world: the textures (PNG) and materials under World/, one world template per
level (World/Level1..Level40, World/LevelFree) and the traffic loop's road (World/TrafficLoop).

A level's world is its course as a road with lane lines and kerbs from behind the start to past the
last site, a pad under a helicopter's start, the hospital of a rescue level, a pond by a fire, and
scenery beside the course: buildings, trees, lamps and fences. Scenery stands on a grid fixed in the
world (what stands on a slot depends on the slot only), so two worlds that overlap, as free ride and
the level it picks as a task do, put the same thing in the same place. A slot is left empty when its
footprint comes near the course: the corridor between the sites a car drives to, the wider one
between the sites a helicopter flies to, and a circle around every site.

The sites come from the level table; levels.py adds each world to its level.

Usage: world.py [--check]   (--check: write nothing; exit 1 when a committed file differs)
"""
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.normpath(os.path.join(HERE, ".."))
sys.path.insert(0, HERE)
import art  # noqa: E402
import level_table  # noqa: E402  (the sites of every level)
import outputs  # noqa: E402
import road_loop  # noqa: E402
import world_art as wa  # noqa: E402

ROAD_WIDTH = 10.0
ROAD_TILE = 32.0  # one road piece; its material repeats the 8-unit texture four times
SLOT = 16.0  # scenery slots along the course
ROWS = (15.0, 31.0, 50.0)  # distance of the slot rows from the course's middle line
LAMP_X, LAMP_GAP = 7.4, 24.0
FENCE_X = 10.2

CAR_CORRIDOR, AIR_CORRIDOR = 5.6, 15.0
CAR_CLEAR, AIR_CLEAR, PROP_CLEAR = 6.0, 17.0, 4.5


def _hash(*values):
    h = 2166136261
    for v in values:
        h = ((h ^ (int(v) & 0xFFFFFFFF)) * 16777619) & 0xFFFFFFFF
    h ^= h >> 15
    return (h * 2246822519 & 0xFFFFFFFF) / 4294967295.0


# ---- the course from the level table -----------------------------------------------------------------

ROUTES = {"road": "car", "air": "air", None: "prop"}


def sites(n):
    """(kind, x, z) of level n's sites in the order a player meets them: "car" for those the car
    drives to, "air" for the helicopter's, "prop" for what stands beside or on the course."""
    placed = level_table.course(n) + [s for s in level_table.sites(n) if s.route is None]
    return [(ROUTES[s.route], s.position[0], s.position[2]) for s in placed]


class Course:
    """Where scenery may not stand: corridors between sites and circles around them."""

    def __init__(self, site_list, roads=()):
        self.segments = []  # (x0, z0, x1, z1, half width)
        self.circles = []  # (x, z, radius)
        for kind in ("car", "air"):
            chain = [(x, z) for (k, x, z) in site_list if k == kind]
            width = CAR_CORRIDOR if kind == "car" else AIR_CORRIDOR
            for a, b in zip(chain, chain[1:]):
                self.segments.append((a[0], a[1], b[0], b[1], width))
        for k, x, z in site_list:
            self.circles.append((x, z, {"car": CAR_CLEAR, "air": AIR_CLEAR, "prop": PROP_CLEAR}[k]))
        for (x0, z0, x1, z1) in roads:
            self.segments.append((x0, z0, x1, z1, CAR_CORRIDOR))

    def clear(self, x, z, radius):
        """True when a footprint of `radius` at (x, z) keeps off the course."""
        for (cx, cz, r) in self.circles:
            if math.hypot(x - cx, z - cz) < r + radius:
                return False
        for (x0, z0, x1, z1, w) in self.segments:
            dx, dz = x1 - x0, z1 - z0
            n = dx * dx + dz * dz
            t = 0.0 if n == 0 else max(0.0, min(1.0, ((x - x0) * dx + (z - z0) * dz) / n))
            if math.hypot(x - (x0 + t * dx), z - (z0 + t * dz)) < w + radius:
                return False
        return True


# ---- pieces -------------------------------------------------------------------------------------------

def flat(piece):
    """The parts of a piece as objects of their own, placed where the piece would put them (a piece is
    turned about y only): fewer objects for the level to make and walk than a piece with children."""
    t = piece["transform"]
    px, py, pz = t["localPosition"]
    yaw = t.get("localEulerAngles", [0, 0, 0])[1]
    c, s = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
    out = []
    for part in piece["children"]:
        pt = part["transform"]
        x, y, z = pt["localPosition"]
        ax, ay, az = pt["localEulerAngles"]
        out.append(dict(part, name=piece["name"] + "_" + part["name"], transform=dict(
            pt, localPosition=[wa._r(px + c * x + s * z), wa._r(py + y), wa._r(pz - s * x + c * z)],
            localEulerAngles=[ax, wa._r(ay + yaw), az])))
    return out


def road_piece(name, x, z, yaw, length, y=0.02):
    """A stretch of road `length` long centred on (x, z), turned `yaw` degrees from +z."""
    mat = "Road" if abs(length - ROAD_TILE) < 1e-6 else "RoadShort"
    half = ROAD_WIDTH / 2 + 0.25
    kerb = lambda s: wa.shape("Kerb", "Cube", "Kerb", (s * half, 0.07, 0), (0.5, 0.14, length))  # noqa: E731
    return {"name": name, "transform": {"localPosition": [wa._r(x), y, wa._r(z)], "localEulerAngles": [0, wa._r(yaw), 0]},
            "children": [wa.shape("Surface", "Plane", mat, (0, 0, 0), (ROAD_WIDTH / 10, 1, length / 10)),
                         kerb(-1), kerb(1)]}


def straight_road(x, z0, z1, y=0.02):
    """Pieces along +z at `x` covering z0..z1 on the world's tile grid (so overlapping roads line up)."""
    first = math.floor(z0 / ROAD_TILE)
    last = math.ceil(z1 / ROAD_TILE)
    return [o for k in range(first, last) for o in flat(road_piece("Road%d" % k, x, (k + 0.5) * ROAD_TILE, 0, ROAD_TILE, y))]


def building(name, x, z, seed):
    w = 6 + round(5 * _hash(seed, 1))
    d = 6 + round(5 * _hash(seed, 2))
    h = 4 * (1 + int(4 * _hash(seed, 3)))  # whole floors of the window texture
    wall = "Wall%d" % int(len(wa.WALLS) * _hash(seed, 4) * 0.999)
    return {"name": name, "transform": {"localPosition": [wa._r(x), 0, wa._r(z)]}, "children": [
        wa.shape("Block", "Cube", wall, (0, h / 2, 0), (w, h, d), collider=True),
        wa.shape("Roof", "Cube", "Roof", (0, h + 0.15, 0), (w + 0.4, 0.3, d + 0.4))]}, max(w, d) * 0.75


TREE_HIT = 20.0  # trees nearer the course's middle line than this can be hit; those behind stand clear


def tree(name, x, z, seed):
    h = 2.2 + 1.6 * _hash(seed, 5)
    crown = 2.4 + 1.4 * _hash(seed, 6)
    leaves = "Leaves" if _hash(seed, 7) < 0.6 else "LeavesLight"
    return {"name": name, "transform": {"localPosition": [wa._r(x), 0, wa._r(z)]}, "children": [
        wa.shape("Trunk", "Cylinder", "Trunk", (0, h / 2, 0), (0.4, h / 2, 0.4), collider=abs(x) < TREE_HIT),
        wa.shape("Crown", "Sphere", leaves, (0, h + crown * 0.35, 0), (crown, crown * 1.2, crown))]}, crown * 0.5


def lamp(name, x, z):
    arm = -1 if x > 0 else 1  # the head leans over the road
    return {"name": name, "transform": {"localPosition": [wa._r(x), 0, wa._r(z)]}, "children": [
        wa.shape("Pole", "Cylinder", "Pole", (0, 2.5, 0), (0.18, 2.5, 0.18), collider=True),
        wa.shape("Head", "Cube", "Lamp", (arm * 0.75, 4.9, 0), (1.5, 0.15, 0.3))]}


def fence(name, x, z, length):
    return {"name": name, "transform": {"localPosition": [wa._r(x), 0, wa._r(z)]}, "children": [
        wa.shape("Rails", "Cube", "Fence", (0, 0.75, 0), (0.12, 0.5, length), collider=True),
        wa.shape("PostA", "Cube", "Fence", (0, 0.55, -length / 2), (0.2, 1.1, 0.2)),
        wa.shape("PostB", "Cube", "Fence", (0, 0.55, length / 2), (0.2, 1.1, 0.2))]}


def scenery(course, z0, z1):
    """The scenery on the slots between z0 and z1 that keep off `course`."""
    out = []
    for k in range(math.floor(z0 / SLOT), math.ceil(z1 / SLOT) + 1):
        for side in (-1, 1):
            for row, dist in enumerate(ROWS):
                seed = (k * 7 + row) * 2 + (side > 0)
                x = side * (dist + 3 * (_hash(seed, 8) - 0.5))
                z = k * SLOT + 4 * (_hash(seed, 9) - 0.5)
                kind = "building" if _hash(seed, 10) < (0.55 if row < 2 else 0.75) else "tree"
                name = "%s_%d_%d_%d" % (kind.capitalize(), k, row, side)
                piece, radius = (building if kind == "building" else tree)(name, x, z, seed)
                if course.clear(x, z, radius):
                    out += flat(piece)
                # A second, smaller tree between the rows, for depth.
                tx, tz = side * (dist + 8), z + SLOT / 2
                if row < 2 and _hash(seed, 11) < 0.5:
                    piece, radius = tree("Tree_%d_%d_%d_b" % (k, row, side), tx, tz, seed + 1000)
                    if course.clear(tx, tz, radius):
                        out += flat(piece)
    for k in range(math.floor(z0 / LAMP_GAP), math.ceil(z1 / LAMP_GAP) + 1):
        for side in (-1, 1):
            x, z = side * LAMP_X, k * LAMP_GAP
            if course.clear(x, z, 1.5):
                out += flat(lamp("Lamp_%d_%d" % (k, side), x, z))
            fz = z + LAMP_GAP / 2
            if _hash(k, side, 12) < 0.45 and course.clear(side * FENCE_X, fz, 6):
                out += flat(fence("Fence_%d_%d" % (k, side), side * FENCE_X, fz, 12))
    return out


# ---- worlds -------------------------------------------------------------------------------------------

def level_world(n):
    s = sites(n)
    course = Course(s)
    placed = level_table.sites(n)
    road_z0 = min([z for (k, x, z) in s if k != "prop"] + [0.0]) - 20
    road_z1 = max(z for (k, x, z) in s if k == "car" or (k == "air" and x == 0)) + 14
    children = straight_road(0.0, road_z0, road_z1)
    for site in placed:
        x, _, z = site.position
        if site.kind == "helicopter":
            children.append(dict(wa.pad_paint(10), name="StartPad", transform={
                "localPosition": [x, 0.03, z], "localScale": [1, 1, 1]}))
        elif site.kind == "hospital":
            children += flat(wa.hospital((14.0, z + 2)))
            course.circles.append((14.0, z + 2, 12))
        elif site.kind == "fire":
            children.append(dict(wa.pond(), name="Pond", transform={"localPosition": [-26, 0.02, z - 20],
                                                                       "localScale": [1.6, 1, 1.2]}))
            course.circles.append((-26, z - 20, 12))
    if level_table.level(n).snow:
        # Snow lies on the grass around the course (the road stays clear).
        children.append(wa.shape("SnowField", "Plane", "Snow", (0, 0.01, (road_z0 + road_z1) / 2), (40, 1, 40)))
    children += scenery(course, road_z0 - 24, road_z1 + 40)
    return {"name": "World", "components": [], "children": children}


def free_world():
    """Free ride: the long road of the levels, a crossing road and the link to the traffic loop."""
    cross_z, link_z = 128.0, -128.0
    loop_x = -600.0 + road_loop.CENTER[0] + road_loop.HALF[0]
    roads = [(0, -140, 0, 260), (-160, cross_z, 160, cross_z), (loop_x, link_z, 0, link_z)]
    course = Course(sites("free"), roads)
    children = straight_road(0.0, -140, 260)
    children += [dict(p, name="Cross" + p["name"]) for p in _along_x(-160, 160, cross_z, 0.025)]
    children += [dict(p, name="Link" + p["name"]) for p in _along_x(loop_x, 0, link_z, 0.025)]
    children += scenery(course, -150, 270)
    return {"name": "World", "components": [], "children": children}


def _along_x(x0, x1, z, y):
    first, last = math.floor(x0 / ROAD_TILE), math.ceil(x1 / ROAD_TILE)
    return [o for k in range(first, last) for o in flat(road_piece("Road%d" % k, (k + 0.5) * ROAD_TILE, z, 90, ROAD_TILE, y))]


def traffic_loop():
    """The traffic loop's road, in the loop's own axes (the scene places it like the loop)."""
    pieces = road_loop.pieces()
    length = sum(p[3] for p in pieces)
    count = 32
    pts = [road_loop.path_point(length * i / count, length, pieces) for i in range(count)]
    children = []
    for i, (x, z) in enumerate(pts):
        nx, nz = pts[(i + 1) % count]
        seg = math.hypot(nx - x, nz - z)
        yaw = math.degrees(math.atan2(nx - x, nz - z))
        # A little longer than the chord so the corners close.
        children += flat(road_piece("Road%d" % i, (x + nx) / 2, (z + nz) / 2, yaw, seg + 1.0, 0.02 + 0.001 * (i % 2)))
    return {"name": "TrafficLoop", "children": children}


# ---- what is hit and what is seen ---------------------------------------------------------------------

def split(name, world_doc):
    """The world of `name` as two documents: the world itself, holding every collider on one object,
    and its view (the shapes, without colliders), which the world's WorldView makes once something
    draws. Returns (world, view)."""
    colliders, seen = [], []
    for o in world_doc["children"]:
        comps = o.get("components", [])
        box = next((c for c in comps if c["type"] == "BoxCollider"), None)
        if box:
            t = o["transform"]
            assert t.get("localEulerAngles", [0, 0, 0])[1] == 0, "colliders stand square to the world"
            scale = t.get("localScale", [1, 1, 1])
            colliders.append({"type": "BoxCollider", "fields": {
                "center": [wa._r(v) for v in t["localPosition"]],
                "size": [wa._r(box["fields"]["size"][i] * scale[i]) for i in range(3)]}})
            o = dict(o, components=[c for c in comps if c is not box])
        seen.append(o)
    world = {"name": world_doc["name"], "components": [{"type": "WorldView", "fields": {"view": "World/View/" + name}}],
             "children": [{"name": "Colliders", "components": colliders}] if colliders else []}
    return world, {"name": "View", "components": [], "children": seen}


def world_text(world):
    """A world as JSON text, its colliders one a line."""
    kids = world["children"]
    head = json.dumps({k: v for k, v in world.items() if k != "children"})
    if not kids:
        return head[:-1] + ', "children": []}\n'
    boxes = ",\n".join("   " + json.dumps(c, separators=(",", ":")) for c in kids[0]["components"])
    return head[:-1] + ', "children": [\n  {"name": "Colliders", "components": [\n' + boxes + "\n  ]}\n]}\n"


def one_per_line(doc):
    """A world as JSON text with one object a line: short to store, and a change shows as the lines of
    the objects it moves."""
    head = {k: v for k, v in doc.items() if k != "children"}
    body = ",\n".join("  " + json.dumps(c, separators=(",", ":")) for c in doc["children"])
    return json.dumps(head)[:-1] + ', "children": [\n' + body + "\n]}\n"


def documents():
    docs = {}
    for name, image in wa.textures().items():
        docs["resources/World/Textures/%s.png" % name] = art.png(image)
        tex = art.texture("World/Textures/%s.png" % name)
        if name in ("Bay", "BusBay", "Pad", "Zone"):
            tex["fields"]["wrapMode"] = "Clamp"
        docs["resources/World/Textures/%s.json" % name] = tex
    materials = dict(wa.MATERIALS)
    materials["Road"] = wa.material((1, 1, 1, 1), "Asphalt", (1, ROAD_TILE / 8))
    materials["RoadShort"] = wa.material((1, 1, 1, 1), "Asphalt", (1, 1))
    for name, mat in materials.items():
        docs["resources/World/Materials/%s.json" % name] = mat
    worlds = {"Level%d" % n: level_world(n) for n in level_table.NUMBERS if n != "free"}
    worlds["LevelFree"] = free_world()
    worlds["TrafficLoop"] = traffic_loop()
    for name, doc in sorted(worlds.items()):
        world, view = split(name, doc)
        docs["resources/World/%s.json" % name] = world_text(world)
        docs["resources/World/View/%s.json" % name] = one_per_line(view)
    return docs


def main():
    return outputs.write_documents(documents(), CONTENT, 1, sys.argv)


if __name__ == "__main__":
    sys.exit(main())
