"""Small building blocks for the generated art: PNG images drawn pixel by pixel and the texture
descriptors that point at them. Not a generator itself (it is not executable, so
scripts/check-generated passes it over).

Images are lists of rows of (r, g, b, a) tuples with components 0..255; png() encodes one the same
way on every machine, so --check can compare bytes.
"""
import struct
import zlib


def blank(width, height, colour=(0, 0, 0, 0)):
    """A width x height image filled with one colour."""
    return [[tuple(colour)] * width for _ in range(height)]


def png(image):
    """The PNG bytes of `image` (8-bit RGBA, no interlace, fixed compression level)."""
    height = len(image)
    width = len(image[0]) if height else 0

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = bytearray()
    for row in image:
        raw.append(0)  # filter: none
        for r, g, b, a in row:
            raw += bytes((r, g, b, a))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + chunk(b"IEND", b""))


def texture(image_path):
    """The descriptor of a texture read from a PNG below content/resources/ (path with extension)."""
    return {"asset": "Texture2D", "fields": {"image": image_path}}
