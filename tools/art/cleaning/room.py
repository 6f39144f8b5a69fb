"""The classroom background of the cleaning game and its clock hands."""

import math

from . import layout as L
from ..palette import (BLUE, BOARD, BOARD_FRAME, CREAM, FLOOR, FLOOR_SHADE, GREEN, ORANGE, OUTLINE, PINK,
                     PURPLE, RED, TEAL, WALL, WALL_SHADE, WHITE, WOOD, WOOD_DARK, YELLOW)
from .shapes import THIN, circle, line, path, poly, rect, shine, text
from ..svg import stroke


def sy(y):
    return L.H - y


def wall_and_floor():
    out = [rect(0, 0, L.W, sy(L.FLOOR_Y), WALL, extra="")]
    for x in range(0, L.W, 64):
        out.append(rect(x + 32, 0, 32, sy(L.FLOOR_Y), WALL_SHADE, extra='opacity="0.45"'))
    out.append(rect(0, sy(L.FLOOR_Y), L.W, L.FLOOR_Y, FLOOR, extra=""))
    for i, y in enumerate(range(sy(L.FLOOR_Y) + 46, L.H, 46)):
        out.append(line(0, y, L.W, y, FLOOR_SHADE, 3))
        for x in range(((i * 97) % 160) + 40, L.W, 240):
            out.append(line(x, y - 46, x, y, FLOOR_SHADE, 3))
    out.append(rect(-4, sy(L.FLOOR_Y) - 14, L.W + 8, 18, WOOD, extra=THIN))
    return "".join(out)


def bunting():
    colors = [RED, YELLOW, GREEN, BLUE, PURPLE, ORANGE, PINK, TEAL]
    out = [path(f"M -10 14 Q {L.W / 2} 40 {L.W + 10} 14", "none", THIN)]
    for i in range(13):
        x = 20 + i * 72
        sag = 14 + 26 * (1 - ((x - L.W / 2) / (L.W / 2)) ** 2)
        out.append(poly([(x - 22, sag), (x + 22, sag), (x, sag + 34)], colors[i % len(colors)], THIN))
    return "".join(out)


def blackboard():
    x0, y0, x1, y1 = L.BOARD
    out = [rect(x0, sy(y1), x1 - x0, y1 - y0, BOARD_FRAME, 10)]
    out.append(rect(x0 + 12, sy(y1) + 12, x1 - x0 - 24, y1 - y0 - 24, BOARD, 4, THIN))
    chalk = 'stroke="#f1f8e9" stroke-width="4" stroke-linecap="round" fill="none" opacity="0.85"'
    # A sun and a little house drawn in chalk, clear of the chalk mess the child rubs away.
    cx, cy = 420, sy(520)
    out.append(f'<circle cx="{cx}" cy="{cy}" r="20" {chalk}/>')
    for k in range(8):
        a = k * math.pi / 4
        out.append(
            f'<line x1="{cx + 28 * math.cos(a):.1f}" y1="{cy + 28 * math.sin(a):.1f}" '
            f'x2="{cx + 38 * math.cos(a):.1f}" y2="{cy + 38 * math.sin(a):.1f}" {chalk}/>'
        )
    out.append(f'<path d="M 500 {sy(470)} v 46 h 64 v -46 z M 492 {sy(516)} l 40 30 l 40 -30" {chalk}/>')
    out.append(text(532, sy(470) - 6, "1 2 3", 18, "#f1f8e9"))
    out.append(rect(x0 + 30, sy(y0) - 10, x1 - x0 - 60, 12, WOOD_DARK, 4, THIN))
    out.append(rect(x0 + 60, sy(y0) - 18, 28, 8, WHITE, 3, THIN))
    out.append(rect(x0 + 100, sy(y0) - 18, 22, 8, YELLOW, 3, THIN))
    return "".join(out)


def clock_face():
    cx, cy, r = L.CLOCK
    out = [circle(cx, sy(cy), r + 8, RED), circle(cx, sy(cy), r, CREAM, THIN)]
    for k in range(12):
        a = k * math.pi / 6
        inner = r - (10 if k % 3 == 0 else 6)
        out.append(
            line(cx + inner * math.sin(a), sy(cy) - inner * math.cos(a), cx + (r - 3) * math.sin(a),
                 sy(cy) - (r - 3) * math.cos(a), OUTLINE, 3)
        )
    return "".join(out)


def shelf():
    x0, y0, x1, y1 = L.SHELF_X0, L.SHELF_Y0, L.SHELF_X1, L.SHELF_Y1
    out = [rect(x0, sy(y1), x1 - x0, y1 - y0, WOOD, 8)]
    for row in range(L.SHELF_ROWS):
        for col in range(L.SHELF_COLS):
            cx0, cy0, cx1, cy1 = L.cubby_rect(row, col)
            out.append(rect(cx0, sy(cy1), cx1 - cx0, cy1 - cy0, WOOD_DARK, 4, THIN))
            out.append(rect(cx0 + 4, sy(cy1) + 4, cx1 - cx0 - 8, 10, "#8a5733", 3, extra='opacity="0.5"'))
    out.append(shine(x0 + 6, sy(y1) + 2, x1 - x0 - 12, 4, 2))
    return "".join(out)


def hook_rail(cx, cy):
    out = [rect(cx - 90, sy(cy) - 10, 180, 20, WOOD, 6)]
    out.append(path(f"M {cx} {sy(cy) + 6} v 18 q 0 12 12 8", "none"))
    for dx in (-60, 60):
        out.append(circle(cx + dx, sy(cy), 5, WOOD_DARK, THIN))
    return "".join(out)


def background():
    body = wall_and_floor() + bunting() + blackboard() + clock_face() + shelf()
    body += "".join(hook_rail(x, y) for x, y in L.HOOKS)
    return L.W, L.H, body


def clock_hand(length, width, color):
    """A hand pointing up, its pivot 10 units above the bottom edge (anchor (0.5, 10 / height))."""
    h = length + 14
    return width + 8, h, rect(4, 4, width, h - 8, color, width / 2, stroke(3))


HOUR_HAND = (30, 10, OUTLINE)
MINUTE_HAND = (40, 7, BLUE)


def clock_pin():
    return 18, 18, circle(9, 9, 6, YELLOW, stroke(3))
