"""Pieces of the classroom shared by the menu and hub backgrounds (SVG, y down, 960 x 640 pictures)."""

import math

from .palette import (BLUE, BOARD, BOARD_FRAME, CREAM, FLOOR, FLOOR_SHADE, GREEN, ORANGE, OUTLINE, PINK,
                     PURPLE, RED, TEAL, WALL, WALL_SHADE, WHITE, WINDOW_SKY, WOOD, WOOD_DARK, YELLOW)
from .svg import circle, ellipse, group, line, path, polygon, rect, shine, text

CHALK = 'stroke="#f4f1e8" stroke-width="4" fill="none" stroke-linecap="round" stroke-linejoin="round" opacity="0.85"'


def wall(floor_top):
    stripes = "".join(rect(x, 0, 40, floor_top, WALL_SHADE, outline=False, extra='opacity="0.35"')
                      for x in range(0, 960, 80))
    return (rect(0, 0, 960, 640, WALL, outline=False) + stripes
            + rect(0, floor_top - 70, 960, 70, WALL_SHADE, outline=False)
            + rect(-10, floor_top - 76, 980, 10, WOOD, width=3))


def floor(top):
    boards = "".join(line(x, top, x - 60, 640, FLOOR_SHADE, 4) for x in range(60, 1100, 110))
    return rect(0, top, 960, 640 - top, FLOOR, outline=False) + boards + line(0, top, 960, top, OUTLINE, 4)


def bunting(y=8, count=16):
    colours = [RED, YELLOW, BLUE, GREEN, PINK, ORANGE, PURPLE, TEAL]
    out = path(f"M -10 {y} Q 480 {y + 40} 970 {y}", "none", width=3)
    step = 980 / count
    for i in range(count):
        x = -10 + step * (i + 0.5)
        sag = 40 * (1 - ((x - 480) / 490) ** 2) / 2 + y
        out += polygon([(x - 20, sag), (x + 20, sag), (x, sag + 34)], colours[i % len(colours)], width=3)
    return out


def window(x, y, w, h, with_sun=True):
    sky = rect(x, y, w, h, WINDOW_SKY, radius=8)
    hills = path(f"M {x} {y + h * 0.75} Q {x + w * 0.3} {y + h * 0.55} {x + w * 0.6} {y + h * 0.72} "
                 f"Q {x + w * 0.85} {y + h * 0.6} {x + w} {y + h * 0.7} L {x + w} {y + h} L {x} {y + h} Z",
                 GREEN, outline=False)
    cloud = "".join(circle(x + w * cx + dx, y + h * cy, r, WHITE, outline=False)
                    for cx, cy in ((0.25, 0.25), (0.7, 0.4)) for dx, r in ((-18, 14), (0, 20), (18, 14)))
    sun = circle(x + w * 0.8, y + h * 0.2, 22, YELLOW, width=3) if with_sun else ""
    frame = (rect(x, y, w, h, "none", radius=8, width=10, outline=WOOD)
             + rect(x - 5, y - 5, w + 10, h + 10, "none", radius=10, width=3)
             + line(x + w / 2, y, x + w / 2, y + h, WOOD, 8) + line(x, y + h / 2, x + w, y + h / 2, WOOD, 8)
             + rect(x - 14, y + h, w + 28, 14, WOOD_DARK, radius=4, width=3))
    return group(sky + hills + sun + cloud, extra=f'clip-path="url(#win{x})"') + (
        f'<defs><clipPath id="win{x}"><rect x="{x}" y="{y}" width="{w}" height="{h}" rx="8"/></clipPath></defs>'
    ) + frame


def blackboard(x, y, w, h, doodles=True):
    out = rect(x, y, w, h, BOARD_FRAME, radius=12) + rect(x + 14, y + 14, w - 28, h - 28, BOARD, radius=6)
    out += rect(x - 8, y + h - 6, w + 16, 16, WOOD_DARK, radius=5)
    if doodles:
        out += text(x + w * 0.3, y + h * 0.38, "A B C", 34, "none", outline="#f4f1e8", width=3,
                    extra='opacity="0.85"')
        out += text(x + w * 0.32, y + h * 0.72, "1 2 3", 34, "none", outline="#f4f1e8", width=3,
                    extra='opacity="0.85"')
        cx, cy = x + w * 0.78, y + h * 0.4
        pts = []
        for i in range(10):
            r = 30 if i % 2 == 0 else 13
            a = math.pi / 2 + i * math.pi / 5
            pts.append(f"{cx + r * math.cos(a):.1f},{cy - r * math.sin(a):.1f}")
        out += f'<polygon points="{" ".join(pts)}" {CHALK}/>'
        out += f'<path d="M {x + w * 0.65} {y + h * 0.75} q 20 -24 40 0 q 20 24 40 0" {CHALK}/>'
        out += rect(x + 30, y + h - 10, 30, 10, WHITE, radius=4, width=3) + rect(x + 70, y + h - 10, 26, 10, YELLOW,
                                                                                 radius=4, width=3)
    return out


def bookshelf(x, y, w, h):
    out = rect(x, y, w, h, WOOD, radius=6)
    colours = [RED, BLUE, YELLOW, GREEN, PURPLE, ORANGE, TEAL, PINK]
    shelves = 2
    for s in range(shelves):
        top = y + 10 + s * (h - 10) / shelves
        bottom = y + (s + 1) * (h - 10) / shelves
        bx = x + 12
        i = s * 3
        while bx < x + w - 24:
            bw = 16 + (i * 7) % 10
            bh = (bottom - top) - 6 - (i * 5) % 12
            out += rect(bx, bottom - bh, bw, bh, colours[i % len(colours)], radius=2, width=3)
            bx += bw + 3
            i += 1
        out += rect(x, bottom, w, 10, WOOD_DARK, width=3)
    return out


def clock_face(cx, cy, r):
    ticks = "".join(line(cx + (r - 9) * math.cos(a), cy + (r - 9) * math.sin(a), cx + (r - 4) * math.cos(a),
                         cy + (r - 4) * math.sin(a), OUTLINE, 3) for a in [i * math.pi / 6 for i in range(12)])
    return (circle(cx, cy, r, WHITE, width=5) + circle(cx, cy, r + 2, "none", width=4, outline=RED) + ticks
            + line(cx, cy, cx + r * 0.45, cy, OUTLINE, 5))


def rug(cx, cy, rx, ry):
    return (ellipse(cx, cy, rx, ry, BLUE) + ellipse(cx, cy, rx - 18, ry - 8, YELLOW, width=3)
            + ellipse(cx, cy, rx - 36, ry - 16, PINK, width=3))


def plant(x, y):
    leaves = "".join(ellipse(x + dx, y - 40 + dy, 12, 26, GREEN, width=3, extra=f'transform="rotate({a} {x + dx} {y - 40 + dy})"')
                     for dx, dy, a in ((-14, 4, -30), (14, 4, 30), (0, -6, 0)))
    return leaves + path(f"M {x - 24} {y - 20} L {x + 24} {y - 20} L {x + 18} {y + 16} L {x - 18} {y + 16} Z", ORANGE)


def sky_sun(size):
    c = size / 2
    rays = "".join(polygon([(c + (c - 3) * math.cos(a), c + (c - 3) * math.sin(a)),
                            (c + (c * 0.55) * math.cos(a + 0.25), c + (c * 0.55) * math.sin(a + 0.25)),
                            (c + (c * 0.55) * math.cos(a - 0.25), c + (c * 0.55) * math.sin(a - 0.25))], ORANGE,
                           width=3) for a in [i * math.pi / 4 for i in range(8)])
    return rays + circle(c, c, c * 0.52, YELLOW) + shine(c - 6, c - 8, 8, 5)


__all__ = ["wall", "floor", "bunting", "window", "blackboard", "bookshelf", "clock_face", "rug", "plant", "CREAM"]
