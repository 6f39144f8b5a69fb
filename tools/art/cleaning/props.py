"""Rubbish, bin, brushes, dirt, the ten loose items and the school bags (each: width, height, SVG body)."""

import math

from ..palette import (BLUE, CREAM, DIRT, GREEN, GREY, ORANGE, OUTLINE, PINK, PURPLE, RED, TEAL, WHITE,
                     WOOD, WOOD_DARK, YELLOW)
from .shapes import THIN, circle, ellipse, group, line, path, poly, rect, shine, text


def dustbin():
    body = path("M 8 4 H 112 L 100 136 H 20 Z", GREEN)
    for x in (38, 60, 82):
        body += line(x, 20, x - (x - 60) * 0.15, 122, "#40a34f", 5)
    body += rect(2, 0, 116, 16, TEAL, 6)
    body += circle(60, 74, 18, WHITE, 'stroke="#40a34f" stroke-width="4"')
    body += path("M 52 76 l 8 -12 l 8 12 z", "#40a34f", 'stroke="none"')
    return 120, 140, group(body, "translate(0 2)")


def dustbin_cap():
    body = path("M 6 34 Q 66 -2 126 34 Z", TEAL) + rect(52, 4, 28, 10, TEAL, 5, THIN)
    return 132, 38, body


def paper_ball():
    body = path("M 10 30 L 18 10 L 38 4 L 58 12 L 66 32 L 58 52 L 36 58 L 14 50 Z", CREAM)
    body += path("M 20 18 L 34 30 L 28 46 M 34 30 L 52 22 M 40 40 L 56 44", "none", THIN)
    return 72, 62, body


def banana_peel():
    body = path("M 40 30 Q 20 34 8 60 Q 28 56 44 42 Z", YELLOW)
    body += path("M 56 30 Q 76 34 88 60 Q 68 56 52 42 Z", YELLOW)
    body += path("M 38 26 Q 48 -2 58 26 Q 62 48 48 66 Q 34 48 38 26 Z", "#ffe066")
    body += path("M 44 20 Q 48 30 52 20", "none", THIN) + rect(44, 2, 8, 10, "#8d6e63", 3, THIN)
    body += circle(20, 54, 2.5, "#8d6e63", "") + circle(76, 54, 2.5, "#8d6e63", "")
    return 96, 70, body


def juice_box():
    body = rect(8, 18, 48, 70, ORANGE, 6) + rect(14, 40, 36, 30, WHITE, 5, THIN)
    body += circle(32, 55, 10, RED, THIN) + line(28, 18, 40, 2, PINK, 6) + line(40, 2, 50, 2, PINK, 6)
    return 64, 92, body


def hand_brush():
    body = rect(4, 24, 70, 22, BLUE, 11) + shine(14, 28, 50, 5, 3)
    body += rect(70, 8, 62, 34, WOOD, 8)
    for x in range(76, 130, 9):
        body += line(x, 42, x + 2, 62, YELLOW, 6)
    return 140, 70, body


def scrub_brush():
    body = rect(14, 26, 100, 30, ORANGE, 12) + rect(40, 10, 48, 22, RED, 10)
    for x in range(22, 110, 10):
        body += line(x, 56, x, 72, YELLOW, 6)
    for cx, cy, r in ((112, 18, 9), (122, 34, 6), (8, 16, 7)):
        body += circle(cx, cy, r, "#e7f5ff", THIN)
    return 130, 80, body


def chalk_mess():
    dust = 'fill="#f8f9fa" opacity="0.75" stroke="none"'
    body = f'<path d="M 14 58 Q 8 20 48 18 Q 80 2 112 22 Q 146 30 136 62 Q 140 92 100 90 Q 70 98 40 88 Q 6 86 14 58 Z" {dust}/>'
    scribble = 'stroke="#ffffff" stroke-width="5" fill="none" stroke-linecap="round"'
    body += f'<path d="M 22 60 q 14 -30 28 0 t 28 0 t 28 0 t 26 -4" {scribble}/>'
    body += f'<path d="M 36 34 l 70 30 M 44 78 l 60 -44" {scribble} opacity="0.8"/>'
    body += f'<path d="M 28 44 q 50 -20 96 6" stroke="#ffe066" stroke-width="5" fill="none" stroke-linecap="round"/>'
    return 150, 100, body


def mud_puddle():
    body = path("M 12 40 Q 10 14 52 14 Q 92 4 128 16 Q 156 24 150 42 Q 156 62 118 62 Q 70 70 36 62 Q 8 60 12 40 Z",
                DIRT)
    body += ellipse(60, 32, 22, 8, "#a1887f", 'stroke="none"') + ellipse(112, 40, 14, 6, "#a1887f", 'stroke="none"')
    for cx, cy in ((6, 18), (156, 64), (150, 10)):
        body += circle(cx, cy, 4, DIRT, THIN)
    return 160, 70, body


# The ten loose items, each drawn in an 80 x 56 box.

def red_book():
    body = rect(10, 8, 62, 44, RED, 6) + rect(16, 8, 10, 44, "#e03131", 3, THIN)
    body += rect(62, 12, 8, 36, WHITE, 2, THIN) + circle(44, 30, 9, YELLOW, THIN)
    return body


def globe():
    body = path("M 30 52 H 50 L 46 46 H 34 Z", WOOD_DARK) + line(40, 46, 40, 44)
    body += path("M 18 24 A 22 22 0 0 0 62 24", "none", THIN)
    body += circle(40, 24, 19, BLUE) + path("M 30 12 q 8 4 4 12 q -6 4 -10 -2 z M 44 22 q 10 0 8 12 q -6 4 -10 -4 z",
                                              GREEN, THIN)
    return body


def teddy():
    body = circle(28, 12, 7, WOOD) + circle(52, 12, 7, WOOD)
    body += ellipse(40, 42, 20, 13, WOOD) + circle(40, 22, 15, WOOD)
    body += ellipse(40, 27, 7, 5, CREAM, THIN) + circle(34, 19, 2.5, OUTLINE, "") + circle(46, 19, 2.5, OUTLINE, "")
    body += circle(40, 25, 2.5, OUTLINE, "")
    return body


def beach_ball():
    body = circle(40, 28, 24, WHITE)
    for k, color in enumerate((RED, YELLOW, BLUE)):
        a = math.radians(k * 120)
        body += path(f"M 40 28 L {40 + 24 * math.cos(a):.1f} {28 + 24 * math.sin(a):.1f} "
                     f"A 24 24 0 0 1 {40 + 24 * math.cos(a + 1.05):.1f} {28 + 24 * math.sin(a + 1.05):.1f} Z",
                     color, THIN)
    return body + circle(40, 28, 24, "none") + circle(40, 28, 4, WHITE, THIN)


def toy_car():
    body = path("M 22 24 L 30 10 H 52 L 60 24 Z", "#e7f5ff") + line(41, 10, 41, 24, OUTLINE, 3)
    body += rect(6, 22, 68, 20, RED, 8) + shine(12, 25, 54, 4, 2)
    return body + circle(22, 44, 8, OUTLINE, "") + circle(58, 44, 8, OUTLINE, "") + circle(22, 44, 3, GREY, "") + \
        circle(58, 44, 3, GREY, "")


def pencil_cup():
    body = ""
    for x, color, top in ((28, RED, 4), (40, YELLOW, 0), (52, GREEN, 6)):
        body += rect(x - 4, top + 6, 8, 30, color, 2, THIN) + poly([(x - 4, top + 6), (x + 4, top + 6), (x, top)],
                                                                   CREAM, THIN)
    return body + rect(20, 24, 40, 30, PURPLE, 6) + shine(24, 28, 6, 22, 3)


def crayon_box():
    body = ""
    for i, color in enumerate((RED, ORANGE, YELLOW, GREEN, BLUE)):
        x = 17 + i * 11
        body += rect(x, 8, 9, 24, color, 2, THIN) + poly([(x, 8), (x + 9, 8), (x + 4.5, 1)], color, THIN)
    return body + rect(10, 22, 60, 32, YELLOW, 5) + rect(20, 30, 40, 16, WHITE, 4, THIN) + \
        text(40, 43, "COLOR", 10, RED)


def blocks():
    body = ""
    for x, y, letter, color in ((8, 26, "A", RED), (42, 26, "B", BLUE), (25, 0, "C", GREEN)):
        body += rect(x + 2, y + 2, 28, 26, color, 4) + text(x + 16, y + 23, letter, 20, WHITE)
    return body


def duck():
    body = path("M 12 34 Q 12 52 40 52 Q 68 52 68 34 Q 58 38 48 32 Z", YELLOW)
    body += circle(44, 20, 14, YELLOW) + path("M 56 18 L 70 22 L 56 26 Z", ORANGE, THIN)
    return body + circle(47, 16, 2.5, OUTLINE, "") + path("M 20 38 q 10 -6 20 2", "none", THIN)


def plant():
    body = path("M 40 30 Q 20 20 18 6 Q 36 8 40 30 Z", GREEN) + path("M 40 30 Q 60 18 62 4 Q 44 8 40 30 Z", GREEN)
    body += circle(40, 12, 7, PINK, THIN) + circle(40, 12, 2.5, YELLOW, "")
    return body + path("M 24 30 H 56 L 52 54 H 28 Z", ORANGE) + rect(22, 28, 36, 8, "#e8590c", 3, THIN)


ITEM_DRAWINGS = [red_book, globe, teddy, beach_ball, toy_car, pencil_cup, crayon_box, blocks, duck, plant]


def backpack(main, pocket):
    body = path("M 30 22 Q 30 4 50 4 Q 70 4 70 22", "none", 'stroke="#4a3b52" stroke-width="7" stroke-linecap="round"')
    body += rect(14, 20, 72, 86, main, 18) + rect(24, 62, 52, 36, pocket, 10)
    body += line(34, 72, 66, 72, OUTLINE, 3) + shine(22, 28, 8, 30, 4)
    body += rect(40, 44, 20, 10, YELLOW, 4, THIN)
    return 100, 112, body


BAGS = [(PINK, PURPLE), (BLUE, TEAL)]
