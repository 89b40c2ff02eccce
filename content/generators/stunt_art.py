"""The stunt levels' pictures: eight small cards, one shown each time a stunt level starts, each a
pictogram of a stunt the road holds (a jump, the fire ring, a crushed car, cones knocked flying,
stars picked up, the finish, a slow-motion ramp, a combo). Not a generator itself: stunt_levels.py
writes them.
"""
import math

import art
from ui_art import Picture, circle, polygon, ring, rounded_box, segment

W, H = 192, 96
GROUND = 80
WHITE = (255, 255, 255)
CAR = (235, 70, 55)
DARK = (24, 28, 38)


def _turned(points, cx, cy, degrees):
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in points]


def car(pic, x, y, size=1.0, tilt=0.0, colour=CAR):
    """A car seen from the side, its wheels' bottom at (x, y) (middle), turned by `tilt` degrees."""
    L, h = 50 * size, 12 * size
    body = [(x - L / 2, y - 5 * size), (x + L / 2, y - 5 * size), (x + L / 2, y - 5 * size - h),
            (x - L / 2, y - 5 * size - h)]
    cab = [(x - L * 0.3, y - 5 * size - h), (x + L * 0.18, y - 5 * size - h), (x + L * 0.08, y - 5 * size - h * 1.9),
           (x - L * 0.22, y - 5 * size - h * 1.9)]
    cy = y - 10 * size
    pic.fill(polygon(_turned(body, x, cy, tilt)), colour)
    pic.fill(polygon(_turned(cab, x, cy, tilt)), tuple(int(c * 0.8) for c in colour))
    for wx, wy in _turned([(x - L * 0.3, y - 5 * size), (x + L * 0.3, y - 5 * size)], x, cy, tilt):
        pic.fill(circle(wx, wy, 5.5 * size), DARK)
        pic.fill(circle(wx, wy, 2.5 * size), (190, 190, 200))


def star(pic, cx, cy, r, colour=(255, 205, 50)):
    points = [(cx + rr * math.sin(math.radians(36 * i)), cy - rr * math.cos(math.radians(36 * i)))
              for i, rr in zip(range(10), [r, r * 0.42] * 5)]
    pic.fill(polygon(points), colour)


def cone(pic, x, y, size=1.0, tilt=0.0):
    points = _turned([(x - 6 * size, y), (x + 6 * size, y), (x, y - 16 * size)], x, y - 6 * size, tilt)
    pic.fill(polygon(points), (255, 140, 30))


def card(sky):
    pic = Picture(W, H)
    pic.fill(rounded_box(0, 0, W, H, 14), sky)
    pic.fill(rounded_box(3, GROUND, W - 3, H - 3, 10), (70, 74, 84))
    pic.fill(segment(20, GROUND + 7, 172, GROUND + 7, 2), (230, 200, 60))
    return pic


def pictures():
    out = []
    # A jump off a ramp, the car's path arching over.
    pic = card((90, 150, 220))
    pic.fill(polygon([(30, GROUND), (78, GROUND), (78, GROUND - 22)]), (150, 110, 70))
    for i in range(5):
        t = i / 4
        pic.fill(circle(84 + 70 * t, GROUND - 30 - 28 * math.sin(math.pi * (0.3 + 0.7 * t)), 2), WHITE, 0.7)
    car(pic, 130, 44, 0.9, -12)
    out.append(pic)
    # Through the burning ring.
    pic = card((70, 60, 110))
    pic.fill(ring(96, 50, 30, 7), (255, 120, 30))
    pic.fill(ring(96, 50, 30, 3), (255, 220, 90))
    car(pic, 96, GROUND, 1.0)
    out.append(pic)
    # A car crushed under the player's.
    pic = card((110, 170, 120))
    flat = [(60, GROUND), (132, GROUND), (128, GROUND - 9), (64, GROUND - 9)]
    pic.fill(polygon(flat), (70, 110, 200))
    car(pic, 98, GROUND - 9, 1.0, 6)
    for sx in (50, 146):
        pic.fill(segment(sx, GROUND - 12, sx + (10 if sx > 96 else -10), GROUND - 26, 3), WHITE)
    out.append(pic)
    # Cones knocked flying.
    pic = card((230, 150, 90))
    car(pic, 60, GROUND, 1.0)
    cone(pic, 112, GROUND - 20, 1.0, 40)
    cone(pic, 136, GROUND - 34, 0.9, -30)
    cone(pic, 160, GROUND, 1.0)
    out.append(pic)
    # Stars picked up on the way.
    pic = card((60, 90, 170))
    car(pic, 50, GROUND, 0.9)
    for i, sx in enumerate((96, 128, 160)):
        star(pic, sx, 40 - 6 * (i == 1), 13)
    out.append(pic)
    # The finish: a chequered flag.
    pic = card((120, 190, 230))
    pic.fill(segment(132, GROUND, 132, 14, 3), (220, 220, 225))
    for row in range(3):
        for col in range(4):
            if (row + col) % 2 == 0:
                pic.fill(rounded_box(134 + 10 * col, 16 + 10 * row, 144 + 10 * col, 26 + 10 * row, 0), DARK)
            else:
                pic.fill(rounded_box(134 + 10 * col, 16 + 10 * row, 144 + 10 * col, 26 + 10 * row, 0), WHITE)
    car(pic, 70, GROUND, 1.0)
    out.append(pic)
    # The slow-motion ramp: the car hangs in the air over a clock.
    pic = card((150, 120, 200))
    pic.fill(polygon([(20, GROUND), (62, GROUND), (62, GROUND - 14)]), (150, 110, 70))
    car(pic, 104, 50, 0.9, -6)
    pic.fill(circle(160, 30, 15), WHITE)
    pic.fill(ring(160, 30, 15, 3), DARK)
    pic.fill(segment(160, 30, 160, 20, 2.5), DARK)
    pic.fill(segment(160, 30, 167, 33, 2.5), DARK)
    out.append(pic)
    # A combo: a jump, a star and a crushed car in one go.
    pic = card((200, 90, 110))
    pic.fill(polygon([(16, GROUND), (52, GROUND), (52, GROUND - 16)]), (150, 110, 70))
    star(pic, 76, 30, 11)
    car(pic, 108, 52, 0.8, -10)
    pic.fill(polygon([(140, GROUND), (184, GROUND), (180, GROUND - 8), (144, GROUND - 8)]), (70, 110, 200))
    out.append(pic)
    return [art.png(p.image()) for p in out]
