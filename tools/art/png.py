"""The one PNG reader of the art tools (standard library only): sizes of any PNG, and the pixels of the
8-bit RGBA PNGs rsvg-convert writes, so tests can compare pictures (a difference really shows, a
silhouette really has its toy's shape)."""

import struct
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"


def size(path):
    """(width, height) from the header alone."""
    with open(path, "rb") as handle:
        header = handle.read(24)
    if not header.startswith(SIGNATURE):
        raise ValueError(f"{path}: not a PNG")
    return struct.unpack(">II", header[16:24])


def read_rgba(path):
    """(width, height, rows): rows[y] is a bytes object of width * 4 RGBA values, the top row first."""
    with open(path, "rb") as handle:
        data = handle.read()
    if not data.startswith(SIGNATURE):
        raise ValueError(f"{path}: not a PNG")
    offset, width, height, packed = 8, 0, 0, bytearray()
    while offset < len(data):
        length, kind = struct.unpack(">I4s", data[offset:offset + 8])
        body = data[offset + 8:offset + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if (depth, colour, interlace) != (8, 6, 0):
                raise ValueError(f"{path}: only 8-bit RGBA without interlace")
        elif kind == b"IDAT":
            packed += body
        elif kind == b"IEND":
            break
        offset += 12 + length
    raw = zlib.decompress(bytes(packed))
    stride = width * 4
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind = raw[start]
        row = bytearray(raw[start + 1:start + 1 + stride])
        if kind == 1:  # Sub
            for i in range(4, stride):
                row[i] = (row[i] + row[i - 4]) & 0xFF
        elif kind == 2:  # Up
            row = bytearray((a + b) & 0xFF for a, b in zip(row, previous))
        elif kind == 3:  # Average
            for i in range(stride):
                left = row[i - 4] if i >= 4 else 0
                row[i] = (row[i] + ((left + previous[i]) >> 1)) & 0xFF
        elif kind == 4:  # Paeth
            for i in range(stride):
                a = row[i - 4] if i >= 4 else 0
                b = previous[i]
                c = previous[i - 4] if i >= 4 else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        rows.append(bytes(row))
        previous = row
    return width, height, rows


def read_alpha(path):
    """(width, height, bytes of alpha row by row)."""
    width, height, rows = read_rgba(path)
    return width, height, b"".join(row[3::4] for row in rows)


def pixel(rows, x, y):
    return tuple(rows[y][4 * x:4 * x + 4])
