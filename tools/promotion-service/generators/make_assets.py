#!/usr/bin/env python3
"""Makes the local promotion service's resource files: small solid-colour PNG pictures and a tiny
video file. `--check` reports (exit 1) when the committed files differ from what it would write."""
import struct
import sys
import zlib
from pathlib import Path

HERE = Path(__file__).resolve().parent.parent / "assets"
sys.dont_write_bytecode = True  # keep the source tree free of caches
sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "content" / "generators"))
import outputs  # noqa: E402  (the generators' shared write-or-check step and its manifest)

PICTURES = {
    # name: (width, height, (r, g, b))
    "icon_red.png": (64, 64, (220, 40, 40)),
    "icon_green.png": (64, 64, (40, 180, 60)),
    "icon_blue.png": (64, 64, (40, 80, 220)),
    "icon_yellow.png": (64, 64, (230, 200, 40)),
    "banner_orange.png": (256, 128, (240, 140, 30)),
    "banner_purple.png": (256, 128, (140, 60, 200)),
    "fullscreen_teal.png": (180, 320, (30, 160, 160)),
}


def png(width, height, rgb):
    row = b"\x00" + bytes(rgb) * width
    raw = row * height

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def video():
    # An ISO media file header box and an empty media data box: enough for a player that reads size
    # and existence.
    ftyp = b"isom" + struct.pack(">I", 512) + b"isomiso2mp41"
    return struct.pack(">I", 8 + len(ftyp)) + b"ftyp" + ftyp + struct.pack(">I", 8 + 64) + b"mdat" + bytes(64)


def files():
    out = {name: png(*picture) for name, picture in PICTURES.items()}
    out["clip_short.mp4"] = video()
    return out


def main():
    return outputs.write_documents(files(), str(HERE), 1, sys.argv)


if __name__ == "__main__":
    sys.exit(main())
