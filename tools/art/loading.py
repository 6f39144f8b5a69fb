"""The loading screen: a classroom blackboard with the title in chalk colours, and the loading bar."""

import os

from .palette import (BLUE, BOARD, BOARD_FRAME, CREAM, FLOOR, FLOOR_SHADE, GREEN, ORANGE, OUTLINE, PINK,
                     PURPLE, RED, TEAL, WALL, WALL_SHADE, WHITE, WOOD, WOOD_DARK, YELLOW)
from .svg import circle, group, line, path, polygon, polyline, rect, save, shine, text

CHALK = 'stroke="#f4f1e8" stroke-width="4" fill="none" stroke-linecap="round" stroke-linejoin="round" opacity="0.85"'
TITLE_COLOURS = [YELLOW, PINK, BLUE, GREEN, ORANGE, PURPLE, TEAL, RED, YELLOW]


def chalk(d):
    return f'<path d="{d}" {CHALK}/>'


def chalk_circle(cx, cy, r):
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" {CHALK}/>'


def pencil(x, y, length, angle, body):
    """A fat coloured pencil lying at (x, y), turned by angle degrees."""
    shape = (
        rect(0, -14, length, 28, body, radius=4)
        + rect(length * 0.08, -14, 10, 28, "#e9ecef")  # ferrule
        + rect(-14, -14, 18, 28, PINK, radius=8)  # rubber
        + polygon([(length, -14), (length + 34, 0), (length, 14)], "#f3d2a2")
        + polygon([(length + 22, -5), (length + 34, 0), (length + 22, 5)], body, outline=False)
        + line(length * 0.25, -4, length * 0.9, -4, WHITE, 3, 'opacity="0.5"')
    )
    return group(shape, f"translate({x} {y}) rotate({angle})")


def board_doodles():
    sun = chalk_circle(200, 140, 26) + "".join(
        chalk(f"M {200 + 36 * dx} {140 + 36 * dy} L {200 + 50 * dx} {140 + 50 * dy}")
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1), (0.7, 0.7), (-0.7, 0.7), (0.7, -0.7), (-0.7, -0.7))
    )
    house = chalk("M 700 170 L 700 120 L 730 92 L 760 120 L 760 170 Z M 722 170 L 722 146 L 738 146 L 738 170")
    sums = (
        text(640, 380, "1+2=3", 36, "none", outline="#f4f1e8", width=3, extra='opacity="0.85"')
        + text(250, 380, "A B C", 36, "none", outline="#f4f1e8", width=3, extra='opacity="0.85"')
    )
    flower = chalk("M 790 400 L 790 340") + "".join(
        chalk_circle(790 + dx, 330 + dy, 10)
        for dx, dy in ((0, -14), (14, 0), (0, 14), (-14, 0))
    )
    cloud = chalk("M 380 120 q 10 -24 34 -14 q 16 -18 36 0 q 22 -2 20 20 q 0 14 -20 14 h -60 q -20 -4 -10 -20 Z")
    return sun + house + sums + flower + cloud


def title():
    letters = "Chalkwick"
    body = ""
    x = 195
    widths = {"C": 74, "h": 68, "a": 64, "l": 34, "k": 64, "w": 88, "i": 34, "c": 58}
    for i, letter in enumerate(letters):
        rise = -8 if i % 2 == 0 else 6
        body += text(x + widths[letter] / 2, 262 + rise, letter, 112, TITLE_COLOURS[i], width=10,
                     extra='letter-spacing="0"')
        x += widths[letter]
    return body


def background():
    wall = rect(0, 0, 960, 640, WALL, outline=False) + rect(0, 470, 960, 80, WALL_SHADE, outline=False)
    dado = rect(-10, 466, 980, 10, WOOD, width=3)
    floor = rect(0, 560, 960, 80, FLOOR, outline=False) + line(0, 560, 960, 560, OUTLINE, 4) + "".join(
        line(x, 560, x - 40, 640, FLOOR_SHADE, 4) for x in range(80, 1040, 120)
    )
    board = (
        rect(96, 62, 768, 370, BOARD_FRAME, radius=14)
        + rect(116, 80, 728, 334, BOARD, radius=6)
        + rect(86, 424, 788, 20, WOOD_DARK, radius=6)
    )
    tray = (
        rect(160, 414, 34, 12, WHITE, radius=5, width=3)
        + rect(206, 414, 30, 12, YELLOW, radius=5, width=3)
        + rect(248, 414, 30, 12, PINK, radius=5, width=3)
        + rect(700, 410, 70, 16, CREAM, radius=4, width=3)  # eraser
        + rect(700, 420, 70, 6, BLUE, radius=2, width=3)
    )
    pencils = (
        pencil(30, 520, 110, -12, RED)
        + pencil(40, 600, 120, 4, BLUE)
        + pencil(930, 515, 110, 192, GREEN)
        + pencil(920, 602, 120, 176, YELLOW)
    )
    apple = circle(820, 402, 18, RED) + path("M 820 386 q 2 -10 10 -12", "none", width=4) + shine(813, 396, 6, 4)
    return wall + dado + floor + board + board_doodles() + title() + tray + apple + pencils


def bar_frame():
    return (
        rect(4, 4, 632, 56, WOOD, radius=28)
        + rect(16, 10, 608, 44, "#6b4a3a", radius=22, width=3)
        + shine(320, 12, 240, 3, 0.3)
    )


def bar_fill():
    stripes = "".join(
        polygon([(x, 0), (x + 20, 0), (x - 10, 40), (x - 30, 40)], YELLOW, outline=False) for x in range(0, 660, 48)
    )
    return (
        '<defs><clipPath id="bar"><rect x="2" y="2" width="596" height="36" rx="18" ry="18"/></clipPath></defs>'
        + rect(2, 2, 596, 36, GREEN, radius=18, outline=False)
        + group(stripes, extra='clip-path="url(#bar)" opacity="0.55"')
        + rect(14, 8, 572, 7, WHITE, radius=3, outline=False, extra='opacity="0.35"')
        + rect(2, 2, 596, 36, "none", radius=18, width=3)
    )


def make(assets):
    out = os.path.join(assets, "scenes", "loading")
    save(os.path.join(out, "loadingBg.png"), 960, 640, background())
    save(os.path.join(out, "loadingBarBg.png"), 640, 64, bar_frame())
    save(os.path.join(out, "loadingBar.png"), 600, 40, bar_fill())
