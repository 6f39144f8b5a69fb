"""Minimal PNG writing and reading for particle textures (RGBA, 8 bits per channel; standard library only)."""

import struct
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def encode(width, height, pixels):
    """PNG bytes of a width x height RGBA picture; pixels is a flat list of (r, g, b, a) rows top first."""
    assert len(pixels) == width * height, "one pixel per position"
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # filter type None: the pictures are tiny, compression does the rest
        for r, g, b, a in pixels[y * width:(y + 1) * width]:
            rows += bytes((r, g, b, a))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (SIGNATURE + _chunk(b"IHDR", header) + _chunk(b"IDAT", zlib.compress(bytes(rows), 9))
            + _chunk(b"IEND", b""))


def decode(data):
    """(width, height, pixels) of a PNG written by encode(); raises ValueError on anything else or on a
    damaged file (bad signature, chunk checksum, size or filter)."""
    if not data.startswith(SIGNATURE):
        raise ValueError("not a PNG")
    offset = len(SIGNATURE)
    width = height = 0
    compressed = bytearray()
    while offset < len(data):
        if offset + 8 > len(data):
            raise ValueError("truncated chunk header")
        (length,) = struct.unpack(">I", data[offset:offset + 4])
        kind = data[offset + 4:offset + 8]
        body = data[offset + 8:offset + 8 + length]
        crc_at = offset + 8 + length
        if len(body) != length or crc_at + 4 > len(data):
            raise ValueError("truncated chunk")
        (crc,) = struct.unpack(">I", data[crc_at:crc_at + 4])
        if zlib.crc32(kind + body) & 0xFFFFFFFF != crc:
            raise ValueError(f"bad checksum in {kind!r}")
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if (depth, colour, interlace) != (8, 6, 0):
                raise ValueError("only 8-bit RGBA without interlace")
        elif kind == b"IDAT":
            compressed += body
        elif kind == b"IEND":
            break
        offset = crc_at + 4
    raw = zlib.decompress(bytes(compressed))
    stride = width * 4 + 1
    if width == 0 or len(raw) != stride * height:
        raise ValueError("pixel data does not match the size")
    pixels = []
    for y in range(height):
        row = raw[y * stride:(y + 1) * stride]
        if row[0] != 0:
            raise ValueError("unsupported filter")
        pixels += [tuple(row[1 + 4 * x:5 + 4 * x]) for x in range(width)]
    return width, height, pixels
