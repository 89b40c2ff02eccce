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


def rgba(rgb, alpha=1.0):
    """An (r, g, b, a) pixel of 0..255 components from 0..1 components."""
    return tuple(max(0, min(255, int(round(c * 255)))) for c in (*rgb, alpha))


def scaled(rgb, factor):
    """`rgb` made lighter (factor above 1) or darker (below 1), kept within 0..1."""
    return tuple(max(0.0, min(1.0, c * factor)) for c in rgb)


def paint_image(rgb, size=16):
    """A car paint: the colour with a darker seam round the edge and a lighter band near the top,
    so flat panels read as panels."""
    image = blank(size, size, rgba(rgb))
    seam, band = rgba(scaled(rgb, 0.75)), rgba(scaled(rgb, 1.15))
    for i in range(size):
        image[0][i] = image[size - 1][i] = image[i][0] = image[i][size - 1] = seam
    for x in range(1, size - 1):
        image[size - 3][x] = band
    return image


def wheel_image(rim_rgb, spokes, size=32):
    """A wheel face for a cylinder's caps (texture centre on the axle): a dark tyre ring, a rim of
    `spokes` spokes in the rim colour over a dark well, and a hub, so the wheel's turning shows."""
    import math

    tyre, wall = rgba((0.09, 0.09, 0.1)), rgba((0.16, 0.16, 0.17))
    rim, well, hub = rgba(rim_rgb), rgba(scaled(rim_rgb, 0.3)), rgba(scaled(rim_rgb, 0.7))
    image = blank(size, size)
    for y in range(size):
        for x in range(size):
            dx, dy = (x + 0.5) / size - 0.5, (y + 0.5) / size - 0.5
            r = math.hypot(dx, dy)
            if r > 0.4:
                px = tyre
            elif r > 0.36:
                px = wall
            elif r > 0.32 or r < 0.08:
                px = rim if r > 0.32 else hub
            else:
                turn = (math.atan2(dy, dx) / (2 * math.pi)) * spokes % 1.0
                px = rim if turn < 0.35 else well
            image[y][x] = px
    return image
