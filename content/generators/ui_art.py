#!/usr/bin/env python3
"""Writes the pictures of the on-screen controls and panels under content/resources/UI/: one PNG per
icon (UI/Hud/Tex/<name>.png, UI/Panel/Tex/<name>.png), its texture descriptor beside it and a sprite
(UI/Hud/<name>, UI/Panel/<name>) that the scenes and templates name.

Every picture is drawn here from a few shapes with signed distances (so edges are smooth without
supersampling): white glyphs on a dark round plate for the driving and flying controls, rounded
plates with a sliced border for the buttons and panels.

Usage: ui_art.py [--check]   (--check: write nothing; exit 1 when a committed file differs)
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
RES = os.path.normpath(os.path.join(HERE, "..", "resources"))
sys.path.insert(0, HERE)
import art  # noqa: E402  (the shared PNG writer)
import outputs  # noqa: E402  (the shared write-or-check step)

ICON = 128  # control icons are square, this many pixels a side
WHITE = (255, 255, 255)


# Signed distances: negative inside, in pixels.
def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - width / 2


def rounded_box(x0, y0, x1, y1, radius):
    cx, cy, hx, hy = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2 - radius, (y1 - y0) / 2 - radius

    def d(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - radius
    return d


def segment(ax, ay, bx, by, width):
    def d(x, y):
        px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
        t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
        return math.hypot(px - vx * t, py - vy * t) - width / 2
    return d


def polygon(points):
    def d(x, y):
        best, inside = 1e9, False
        n = len(points)
        for i in range(n):
            (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
            vx, vy, px, py = bx - ax, by - ay, x - ax, y - ay
            t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
            best = min(best, math.hypot(px - vx * t, py - vy * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * vx / vy:
                inside = not inside
        return -best if inside else best
    return d


def arc(cx, cy, r, width, start, end):
    """A ring's part from angle `start` to `end` (degrees, counter-clockwise from +x, y up)."""
    a0, a1 = math.radians(start), math.radians(end)

    def d(x, y):
        ang = math.atan2(-(y - cy), x - cx) % (2 * math.pi)
        lo, span = a0 % (2 * math.pi), (a1 - a0) % (2 * math.pi)
        if (ang - lo) % (2 * math.pi) <= span:
            return abs(math.hypot(x - cx, y - cy) - r) - width / 2
        ends = [(cx + r * math.cos(a), cy - r * math.sin(a)) for a in (a0, a1)]
        return min(math.hypot(x - ex, y - ey) for ex, ey in ends) - width / 2
    return d


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def subtract(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


class Picture:
    def __init__(self, width, height):
        self.w, self.h = width, height
        self.px = [[(0.0, 0.0, 0.0, 0.0)] * width for _ in range(height)]

    def fill(self, shape, rgb, alpha=1.0):
        """Paints `shape` over what is there (straight alpha, edges a pixel wide)."""
        r, g, b = (c / 255.0 for c in rgb)
        for y in range(self.h):
            row = self.px[y]
            for x in range(self.w):
                cover = 0.5 - shape(x + 0.5, y + 0.5)
                if cover <= 0:
                    continue
                a = min(1.0, cover) * alpha
                dr, dg, db, da = row[x]
                out = a + da * (1 - a)
                if out <= 0:
                    continue
                row[x] = ((r * a + dr * da * (1 - a)) / out, (g * a + dg * da * (1 - a)) / out,
                          (b * a + db * da * (1 - a)) / out, out)

    def image(self):
        return [[tuple(int(round(c * 255)) for c in p) for p in row] for row in self.px]


# The control icons: a plate colour and the glyph shapes, drawn on a 128-pixel square (y down).
def plate(pic, rgb, lit=False):
    # A lit plate (a toggle that is on) is filled with its rim colour.
    pic.fill(circle(64, 64, 62), (20, 24, 32), 0.72)
    if lit:
        pic.fill(circle(64, 64, 58), tuple(int(c * 0.8) for c in rgb))
    pic.fill(ring(64, 64, 58, 5), rgb)


def arrow(direction, cx=64, cy=64, size=34):
    """A solid arrow head with a short shaft, pointing `direction` ("left", "right", "up", "down")."""
    head = [(size, 0), (-size * 0.2, -size), (-size * 0.2, size)]
    shaft = segment(-size * 0.9, 0, 0, 0, size * 0.55)
    turn = {"right": (1, 0), "left": (-1, 0), "up": (0, -1), "down": (0, 1)}[direction]

    def place(x, y):
        # Rotates the point into the arrow's own frame, which points along +x.
        dx, dy = x - cx, y - cy
        return dx * turn[0] + dy * turn[1], -dx * turn[1] + dy * turn[0]
    body = union(polygon(head), shaft)
    return lambda x, y: body(*place(x, y))


def curved_arrow(clockwise):
    sweep = arc(64, 68, 30, 12, 20, 200) if clockwise else arc(64, 68, 30, 12, -20, 160)
    if clockwise:
        head = polygon([(94 + 16, 60), (94 - 16, 60), (94, 84)])
    else:
        head = polygon([(34 + 16, 60), (34 - 16, 60), (34, 84)])
    return union(sweep, head)


def letter_p(x0, y0, height, width):
    stem = segment(x0, y0, x0, y0 + height, width)
    bowl = arc(x0 + height * 0.18, y0 + height * 0.27, height * 0.26, width, -90, 90)
    tops = union(segment(x0, y0, x0 + height * 0.18, y0, width),
                 segment(x0, y0 + height * 0.53, x0 + height * 0.18, y0 + height * 0.53, width))
    return union(stem, bowl, tops)


def icons():
    green, red, blue, amber, grey = (90, 210, 110), (235, 80, 70), (90, 160, 240), (250, 190, 60), (200, 205, 215)
    out = {}

    def icon(name, rim, *glyphs, colours=None, toggle=False):
        # A toggle gets a second picture, <name>On, for its on state.
        for lit in (False, True) if toggle else (False,):
            pic = Picture(ICON, ICON)
            plate(pic, rim, lit)
            for i, g in enumerate(glyphs):
                pic.fill(g, WHITE if lit else (colours or {}).get(i, WHITE))
            out[name + ("On" if lit else "")] = pic.image()

    ridges = [segment(52, y, 76, y, 5) for y in (50, 62, 74, 86)]
    icon("Pedal", green, subtract(rounded_box(44, 30, 84, 102, 10), union(*ridges)))
    icon("Brake", red, subtract(rounded_box(34, 44, 94, 90, 10), union(*[segment(x, 54, x, 80, 5)
                                                                          for x in (50, 64, 78)])))
    icon("Handbrake", amber, ring(64, 64, 34, 8), letter_p(54, 46, 36, 8))
    # The gear pad shows the gear it is in: D forward, R reverse.
    icon("GearD", green, union(segment(48, 38, 48, 90, 10), arc(52, 64, 26, 10, -90, 90),
                               segment(48, 38, 52, 38, 10), segment(48, 90, 52, 90, 10)))
    icon("GearR", red, letter_p(48, 38, 52, 10), segment(60, 66, 80, 90, 10))
    icon("SteerLeft", blue, arrow("left"))
    icon("SteerRight", blue, arrow("right"))
    icon("Camera", grey, subtract(union(rounded_box(30, 46, 98, 92, 8), rounded_box(48, 38, 70, 50, 3)),
                                  circle(64, 69, 15)), circle(64, 69, 8))
    icon("Pause", grey, rounded_box(42, 38, 58, 90, 4), rounded_box(70, 38, 86, 90, 4))
    icon("Recover", amber, arc(64, 66, 28, 10, 60, 380), polygon([(74, 22), (74, 52), (98, 37)]))
    icon("Horn", amber, polygon([(30, 56), (48, 56), (74, 36), (74, 92), (48, 72), (30, 72)]),
         arc(78, 64, 16, 6, -40, 40), arc(78, 64, 28, 6, -40, 40))
    icon("Siren", red, subtract(circle(64, 72, 24), rounded_box(30, 72, 98, 110, 0)),
         rounded_box(34, 72, 94, 84, 3), segment(64, 28, 64, 38, 6), segment(36, 40, 42, 46, 6),
         segment(92, 40, 86, 46, 6), colours={0: (255, 120, 110)}, toggle=True)
    # A padlock: the shackle's arch over the body, a keyhole in the body.
    icon("Lock", grey, union(arc(64, 58, 18, 8, 0, 180), segment(46, 58, 46, 66, 8), segment(82, 58, 82, 66, 8)),
         subtract(rounded_box(36, 62, 92, 100, 8), circle(64, 80, 6)))
    icon("ClimbUp", green, arrow("up"))
    icon("ClimbDown", green, arrow("down"))
    drop = lambda cx, cy: union(circle(cx, cy, 11), polygon([(cx - 10, cy - 4), (cx + 10, cy - 4), (cx, cy - 24)]))  # noqa: E731
    icon("Spray", blue, drop(48, 76), drop(80, 76), drop(64, 56), colours={0: (170, 215, 255), 1: (170, 215, 255),
                                                                          2: (170, 215, 255)})
    icon("TurnLeft", blue, curved_arrow(False))
    icon("TurnRight", blue, curved_arrow(True))
    icon("Forward", grey, polygon([(64, 30), (96, 62), (84, 74), (64, 54), (44, 74), (32, 62)]),
         polygon([(64, 62), (96, 94), (84, 106), (64, 86), (44, 106), (32, 94)]))
    icon("Back", grey, polygon([(64, 98), (96, 66), (84, 54), (64, 74), (44, 54), (32, 66)]),
         polygon([(64, 66), (96, 34), (84, 22), (64, 42), (44, 22), (32, 34)]))
    icon("TwoFlash", amber, subtract(polygon([(64, 30), (100, 94), (28, 94)]), polygon([(64, 52), (82, 84), (46, 84)])),
         colours={0: (255, 140, 60)}, toggle=True)
    icon("LeftFlash", amber, polygon([(30, 64), (62, 38), (62, 90)]), polygon([(66, 64), (98, 38), (98, 90)]),
         colours={0: (120, 230, 120), 1: (120, 230, 120)}, toggle=True)
    icon("RightFlash", amber, polygon([(98, 64), (66, 38), (66, 90)]), polygon([(62, 64), (30, 38), (30, 90)]),
         colours={0: (120, 230, 120), 1: (120, 230, 120)}, toggle=True)
    icon("Wiper", grey, arc(64, 88, 40, 7, 20, 160), segment(64, 88, 40, 52, 7), circle(64, 88, 6),
         toggle=True)
    icon("CarLight", grey, union(arc(56, 64, 22, 8, 90, 270), segment(56, 42, 56, 86, 8)),
         segment(72, 46, 98, 42, 6), segment(72, 64, 100, 64, 6), segment(72, 82, 98, 86, 6), toggle=True)
    icon("Engine", green, arc(64, 68, 28, 9, 120, 420), segment(64, 30, 64, 64, 9), toggle=True)
    icon("ToHelicopter", blue, rounded_box(36, 56, 92, 84, 12), segment(24, 46, 104, 46, 6),
         segment(64, 46, 64, 56, 6), segment(92, 70, 110, 64, 6))
    icon("ToCar", blue, rounded_box(28, 56, 100, 84, 10), rounded_box(44, 42, 84, 60, 8), circle(46, 86, 9),
         circle(82, 86, 9))
    return out


def map_marks():
    """The minimap's marks (the player's arrow, a task's target, a tile), the win screen's star and
    the garage's tab pointer."""
    out = {}
    pic = Picture(64, 64)
    pic.fill(polygon([(32, 4), (56, 58), (32, 46), (8, 58)]), (20, 24, 32))
    pic.fill(polygon([(32, 12), (50, 52), (32, 42), (14, 52)]), (80, 220, 255))
    out["MapPlayer"] = pic.image()
    pic = Picture(64, 64)
    pic.fill(circle(32, 32, 28), (20, 24, 32), 0.8)
    pic.fill(circle(32, 32, 22), WHITE)
    pic.fill(circle(32, 32, 12), (230, 60, 50))
    out["MapTarget"] = pic.image()
    pic = Picture(16, 16)
    pic.fill(rounded_box(0, 0, 16, 16, 3), WHITE)
    out["MapTile"] = pic.image()
    pic = Picture(ICON, ICON)
    points = [(64 + r * math.sin(math.radians(36 * i)), 66 - r * math.cos(math.radians(36 * i)))
              for i, r in zip(range(10), [60, 25] * 5)]
    pic.fill(polygon(points), (120, 80, 10))
    pic.fill(polygon([(64 + (x - 64) * 0.86, 66 + (y - 66) * 0.86) for x, y in points]), (255, 205, 50))
    out["Star"] = pic.image()
    # The garage's pointer at a tab it wants tapped: a yellow arrow pointing left, darkly edged.
    pic = Picture(96, 64)
    pic.fill(arrow("left", 48, 32, 30), (60, 45, 5))
    pic.fill(arrow("left", 48, 32, 24), (255, 215, 50))
    out["TipArrow"] = pic.image()
    return out


# Panel pieces: 64-pixel plates with a 20-pixel sliced border, tinted by each image's colour.
PLATE = 64
BORDER = 20


def plates():
    out = {}
    pic = Picture(PLATE, PLATE)
    pic.fill(rounded_box(1, 2, 63, 63, 16), (0, 0, 0), 0.35)
    pic.fill(rounded_box(0, 0, 63, 60, 16), WHITE)
    pic.fill(rounded_box(4, 32, 59, 56, 12), (232, 232, 232))
    out["Button"] = pic.image()
    pic = Picture(PLATE, PLATE)
    pic.fill(rounded_box(0, 0, 64, 64, 18), (235, 238, 245))
    pic.fill(rounded_box(5, 5, 59, 59, 14), WHITE)
    out["Panel"] = pic.image()
    pic = Picture(PLATE, PLATE)
    pic.fill(subtract(rounded_box(0, 0, 64, 64, 18), rounded_box(6, 6, 58, 58, 13)), WHITE)
    out["Frame"] = pic.image()
    pic = Picture(32, 32)
    pic.fill(rounded_box(0, 0, 32, 32, 6), WHITE)
    out["Bar"] = pic.image()
    # The splash logo: a steering wheel over a road.
    pic = Picture(256, 128)
    pic.fill(rounded_box(8, 92, 248, 120, 12), (70, 78, 92))
    for x in range(24, 240, 48):
        pic.fill(rounded_box(x, 104, x + 24, 108, 2), (250, 210, 70))
    pic.fill(ring(128, 54, 42, 12), WHITE)
    pic.fill(circle(128, 54, 10), WHITE)
    pic.fill(segment(88, 54, 168, 54, 9), WHITE)
    pic.fill(segment(128, 54, 128, 96, 9), WHITE)
    out["Logo"] = pic.image()
    return out


def sprite(texture, border=None):
    fields = {"texture": texture, "pivot": [0.5, 0.5]}
    if border:
        fields["border"] = [border] * 4
    return {"asset": "Sprite", "fields": fields}


def documents():
    docs = {}

    def add(folder, name, image, border=None):
        tex = "UI/%s/Tex/%s" % (folder, name)
        docs[tex + ".png"] = art.png(image)
        docs[tex + ".json"] = art.texture(tex + ".png")
        docs["UI/%s/%s.json" % (folder, name)] = sprite(tex, border)

    for name, image in icons().items():
        add("Hud", name, image)
    for name, image in map_marks().items():
        add("Hud", name, image)
    # The level map's stars: the star repeated by a tiled image, one 40-pixel star per star won.
    row = sprite("UI/Hud/Tex/Star")
    row["fields"]["pixelsPerUnit"] = ICON * 100 / 40
    docs["UI/Hud/StarRow.json"] = row
    for name, image in plates().items():
        add("Panel", name, image, {"Bar": 8, "Logo": None}.get(name, BORDER))
    return docs


def main():
    return outputs.write_documents(documents(), RES, 1, sys.argv)


if __name__ == "__main__":
    sys.exit(main())
