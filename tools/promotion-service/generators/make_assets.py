#!/usr/bin/env python3
"""Makes the local promotion service's resource files: the promoted games' pictures (an icon per
game, two banners and a full-screen poster, each a pictogram of the game on its colour) and a tiny
video file. `--check` reports (exit 1) when the committed files differ from what it would write."""
import struct
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent.parent / "assets"
sys.dont_write_bytecode = True  # keep the source tree free of caches
sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "content" / "generators"))
import art  # noqa: E402  (the deterministic PNG writer)
import outputs  # noqa: E402  (the generators' shared write-or-check step and its manifest)
from ui_art import Picture, circle, polygon, rounded_box, segment  # noqa: E402

WHITE = (255, 255, 255)
DARK = (30, 34, 44)


def plate(w, h, rgb, radius):
    pic = Picture(w, h)
    pic.fill(rounded_box(0, 0, w, h, radius), rgb)
    return pic


def wheels(pic, xs, y, r):
    for x in xs:
        pic.fill(circle(x, y, r), DARK)
        pic.fill(circle(x, y, r * 0.45), (200, 200, 205))


def crane(pic, x, y, s):
    """A harbour crane standing on (x, y), `s` pixels to a unit, with a crate on its hook."""
    pic.fill(segment(x, y, x, y - 9 * s, 1.2 * s), WHITE)
    pic.fill(segment(x - 2 * s, y - 9 * s, x + 7 * s, y - 9 * s, 1.0 * s), WHITE)
    pic.fill(segment(x, y - 7 * s, x + 3 * s, y - 9 * s, 0.5 * s), WHITE)
    pic.fill(segment(x + 5.5 * s, y - 9 * s, x + 5.5 * s, y - 5.5 * s, 0.3 * s), WHITE)
    pic.fill(rounded_box(x + 4.3 * s, y - 5.5 * s, x + 6.7 * s, y - 3.6 * s, 0.3 * s), (250, 200, 60))
    pic.fill(rounded_box(x - 2.5 * s, y - 0.8 * s, x + 2.5 * s, y + 0.2 * s, 0.2 * s), WHITE)


def truck(pic, x, y, s, colour=WHITE, tow=False):
    """A truck facing right with its wheels on y, its middle at x."""
    pic.fill(rounded_box(x - 5 * s, y - 3.2 * s, x + 1.5 * s, y - 0.8 * s, 0.3 * s), colour)
    pic.fill(rounded_box(x + 1.5 * s, y - 4.6 * s, x + 5 * s, y - 0.8 * s, 0.5 * s), colour)
    pic.fill(rounded_box(x + 2.5 * s, y - 4.0 * s, x + 4.4 * s, y - 2.6 * s, 0.2 * s), DARK)
    if tow:
        pic.fill(segment(x - 4.5 * s, y - 3.2 * s, x - 7 * s, y - 6 * s, 0.6 * s), colour)
        pic.fill(segment(x - 7 * s, y - 6 * s, x - 7.5 * s, y - 2.5 * s, 0.3 * s), colour)
    wheels(pic, (x - 3 * s, x + 3 * s), y - 0.6 * s, 1.2 * s)


def plough(pic, x, y, s):
    truck(pic, x, y, s)
    pic.fill(polygon([(x + 5.2 * s, y - 3.6 * s), (x + 7.2 * s, y - 0.2 * s), (x + 5.2 * s, y - 0.2 * s)]), (250, 200, 60))
    for i, (fx, fy) in enumerate([(-6, -7), (-2, -8.5), (3, -7.8), (7, -8.8), (-4, -5.5)]):
        pic.fill(circle(x + fx * s, y + fy * s, (0.45 + 0.1 * (i % 2)) * s), WHITE)


def ferry(pic, x, y, s):
    pic.fill(polygon([(x - 6 * s, y - 2 * s), (x + 6 * s, y - 2 * s), (x + 4.5 * s, y), (x - 4.5 * s, y)]), WHITE)
    pic.fill(rounded_box(x - 3.5 * s, y - 4.2 * s, x + 2.5 * s, y - 2 * s, 0.3 * s), WHITE)
    pic.fill(rounded_box(x - 2.8 * s, y - 3.6 * s, x - 1.8 * s, y - 2.7 * s, 0.1 * s), DARK)
    pic.fill(rounded_box(x - 0.9 * s, y - 3.6 * s, x + 0.1 * s, y - 2.7 * s, 0.1 * s), DARK)
    pic.fill(rounded_box(x + 0.8 * s, y - 6 * s, x + 1.8 * s, y - 4.2 * s, 0.2 * s), WHITE)
    for k in range(4):
        pic.fill(segment(x - 6 * s + 3.2 * k * s, y + 1.2 * s, x - 4.6 * s + 3.2 * k * s, y + 1.2 * s, 0.4 * s), WHITE)


def bus(pic, x, y, s):
    pic.fill(rounded_box(x - 6 * s, y - 5 * s, x + 6 * s, y - 0.8 * s, 0.8 * s), WHITE)
    for k in range(4):
        pic.fill(rounded_box(x - 5 * s + 2.6 * k * s, y - 4.2 * s, x - 3.2 * s + 2.6 * k * s, y - 2.6 * s, 0.2 * s), DARK)
    wheels(pic, (x - 3.5 * s, x + 3.5 * s), y - 0.6 * s, 1.2 * s)


def fire_engine(pic, x, y, s):
    truck(pic, x, y, s)
    pic.fill(segment(x - 5 * s, y - 3.8 * s, x + 1 * s, y - 5.2 * s, 0.5 * s), WHITE)
    pic.fill(circle(x + 3.3 * s, y - 5.2 * s, 0.6 * s), (80, 160, 255))


def icon(rgb, draw):
    pic = plate(128, 128, rgb, 24)
    draw(pic, 64, 100, 8)
    return art.png(pic.image())


def banner(rgb, draw):
    pic = plate(256, 128, rgb, 18)
    pic.fill(rounded_box(8, 100, 248, 112, 4), tuple(int(c * 0.7) for c in rgb))
    draw(pic, 128, 100, 7)
    return art.png(pic.image())


def poster():
    pic = plate(180, 320, (30, 160, 160), 20)
    pic.fill(rounded_box(10, 220, 170, 300, 12), (20, 110, 120))
    crane(pic, 80, 240, 9)
    ferry(pic, 110, 280, 4)
    return art.png(pic.image())


def video():
    # An ISO media file header box and an empty media data box: enough for a player that reads size
    # and existence.
    ftyp = b"isom" + struct.pack(">I", 512) + b"isomiso2mp41"
    return struct.pack(">I", 8 + len(ftyp)) + b"ftyp" + ftyp + struct.pack(">I", 8 + 64) + b"mdat" + bytes(64)


def files():
    return {
        "icon_red.png": icon((220, 60, 50), crane),
        "icon_green.png": icon((40, 160, 70), lambda p, x, y, s: truck(p, x + 10, y, s, tow=True)),
        "icon_blue.png": icon((50, 90, 210), plough),
        "icon_yellow.png": icon((220, 170, 30), ferry),
        "icon_bus.png": icon((230, 120, 30), bus),
        "icon_fire.png": icon((200, 40, 40), fire_engine),
        "banner_orange.png": banner((240, 140, 30), crane),
        "banner_purple.png": banner((140, 60, 200), lambda p, x, y, s: truck(p, x + 10, y, s, tow=True)),
        "fullscreen_teal.png": poster(),
        "clip_short.mp4": video(),
    }


def main():
    return outputs.write_documents(files(), str(HERE), 1, sys.argv)


if __name__ == "__main__":
    sys.exit(main())
