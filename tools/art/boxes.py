"""Axis-aligned boxes (x0, y0, x1, y1) for the layout checks that keep every target in a child's reach."""

import math


def box(pos, size, scale=1.0, rotation=0.0, anchor=(0.5, 0.5)):
    """Box of a rectangle placed at pos by its anchor, after scale and rotation (degrees). A turned
    rectangle is measured by the box around it, so only a centred one may turn."""
    if rotation and tuple(anchor) != (0.5, 0.5):
        raise ValueError(f"a rectangle turned by {rotation} degrees must be anchored at its centre")
    w, h = size[0] * scale, size[1] * scale
    a = math.radians(rotation)
    bw = abs(w * math.cos(a)) + abs(h * math.sin(a))
    bh = abs(w * math.sin(a)) + abs(h * math.cos(a))
    return (pos[0] - anchor[0] * bw, pos[1] - anchor[1] * bh, pos[0] + (1 - anchor[0]) * bw,
            pos[1] + (1 - anchor[1]) * bh)


def meets(a, b):
    """The boxes overlap or touch: the game's drop test counts touching edges as meeting, so a layout
    check must too."""
    return a[0] <= b[2] and b[0] <= a[2] and a[1] <= b[3] and b[1] <= a[3]


def contains(b, p):
    return b[0] <= p[0] <= b[2] and b[1] <= p[1] <= b[3]


def inside(inner, outer):
    return outer[0] <= inner[0] and outer[1] <= inner[1] and inner[2] <= outer[2] and inner[3] <= outer[3]
