"""The dining room, the juicer, the request bubble and the pizza board (each: width, height, SVG body)."""

import math

from .food import CHEESE, CRUST, DOUGH, SAUCE, TOMATO, GLASS, JUICE, path_colour, LEAF
from ..palette import (BLUE, BOARD, BOARD_FRAME, CREAM, GREEN, GREY, ORANGE, OUTLINE, PINK, PURPLE, RED, TEAL,
                     WALL, WALL_SHADE, WHITE, WINDOW_SKY, WOOD, WOOD_DARK, YELLOW)
from ..svg import circle, ellipse, group, line, path, polygon, rect, shine, text

W, H = 960, 640


def background():
    body = rect(0, 0, W, H, WALL, outline=False) + rect(0, 380, W, 260, WALL_SHADE, outline=False)
    body += rect(0, 372, W, 14, WOOD, outline=False)
    # window with sky and a sun
    body += rect(56, 60, 250, 190, BOARD_FRAME, radius=10) + rect(70, 74, 222, 162, WINDOW_SKY, radius=4)
    body += circle(240, 118, 24, YELLOW) + ellipse(130, 130, 40, 16, WHITE, outline=False)
    body += ellipse(160, 120, 30, 14, WHITE, outline=False) + line(181, 74, 181, 236, BOARD_FRAME, 8)
    body += line(70, 155, 292, 155, BOARD_FRAME, 8)
    # a menu board with a plate drawn in chalk
    body += rect(360, 50, 240, 150, BOARD_FRAME, radius=10) + rect(372, 62, 216, 126, BOARD, radius=4)
    body += text(480, 104, "LUNCH", 34, WHITE, outline=False)
    body += circle(440, 150, 22, "none", outline=WHITE, width=3) + line(404, 130, 404, 172, WHITE, 3)
    body += line(476, 130, 476, 172, WHITE, 3) + circle(520, 150, 14, "none", outline=WHITE, width=3)
    body += circle(556, 150, 14, "none", outline=WHITE, width=3)
    # bunting
    flags = [RED, YELLOW, GREEN, BLUE, PINK, ORANGE, PURPLE, TEAL]
    body += path_colour("M 0 18 Q 480 70 960 18", OUTLINE, 3)
    for i in range(16):
        x = 20 + i * 60
        y = 18 + 52 * (1 - ((x - 480) / 480) ** 2) * 0.9
        body += polygon([(x - 16, y), (x + 16, y), (x, y + 30)], flags[i % len(flags)], width=3)
    # a shelf with cups at the right
    body += rect(650, 170, 260, 16, WOOD, radius=4)
    for i, c in enumerate([RED, BLUE, YELLOW, GREEN]):
        body += rect(670 + i * 60, 130, 36, 40, c, radius=6) + path_colour(
            f"M {706 + i * 60} 140 q 14 8 0 18", OUTLINE, 4)
    return W, H, body


def table():
    """The table seen from the front; its top edge is 10 px below the picture's top."""
    body = rect(-10, 10, W + 20, 200, "#fff5f5", outline=True)
    for i in range(0, W + 40, 40):
        body += rect(i, 10, 20, 200, "#ffc9c9", outline=False, extra='opacity="0.75"')
    for j in range(0, 200, 40):
        body += rect(0, 10 + j, W, 20, "#ffc9c9", outline=False, extra='opacity="0.5"')
    body += rect(-10, 196, W + 20, 30, "#fa5252", outline=True)
    return W, 215, body


def tray():
    body = ellipse(90, 36, 86, 30, "#ffd43b") + ellipse(90, 34, 70, 21, "#ffe066", outline=False)
    return 180, 72, body


def hand_hint_ring():
    return 90, 90, circle(45, 45, 38, "none", outline=WHITE, width=6, extra='opacity="0.8"')


# ---- juicer -------------------------------------------------------------------------------------------

def machine():
    """The juicer: base with a dial and a spout, a clear jar on top whose open top is the hopper."""
    body = rect(20, 186, 140, 94, "#748ffc", radius=18) + shine(70, 204, 32, 6)
    body += circle(124, 232, 16, YELLOW) + line(124, 232, 124, 220, OUTLINE, 4)
    body += rect(36, 270, 44, 24, "#5c7cfa", radius=6)  # spout
    body += rect(50, 286, 16, 14, "#5c7cfa", radius=4, width=3)
    body += path("M 28 30 H 152 L 142 188 H 38 Z", GLASS, extra='fill-opacity="0.55"')
    body += rect(20, 20, 140, 16, "#5c7cfa", radius=8)
    body += shine(48, 110, 7, 60, 0.5)
    return 180, 304, body


def jar_juice():
    """Juice in the jar, anchored at the bottom so a timeline can fill it."""
    return 100, 150, path("M 0 0 H 100 L 92 150 H 8 Z", JUICE, outline=False, extra='opacity="0.9"')


def fruit_frame():
    """The wooden tray the six fruits sit on, with three slot rings along its top."""
    body = rect(4, 4, 472, 404, WOOD, radius=24) + rect(18, 18, 444, 376, "#f4c28e", radius=16, outline=False)
    body += rect(30, 26, 420, 84, CREAM, radius=14)
    return 480, 412, body


def bubble():
    body = path("M 14 10 H 166 Q 176 10 176 22 V 112 Q 176 124 164 124 H 62 L 30 146 L 40 124 H 16 "
                "Q 4 124 4 112 V 22 Q 4 10 14 10 Z", WHITE)
    return 180, 150, body


# ---- pizza board ------------------------------------------------------------------------------------

def board():
    body = rect(4, 4, 482, 582, WOOD, radius=30) + rect(20, 20, 450, 550, "#f0b77f", radius=22, outline=False)
    for y in range(60, 560, 70):
        body += path_colour(f"M 40 {y} q 200 14 410 0", "#e0a060", 4)
    body += rect(22, 84, 104, 290, "#fff4e6", radius=18, width=3)  # the tool shelf
    return 490, 590, body


def dough():
    return 240, 240, circle(120, 120, 114, DOUGH) + shine(80, 70, 30, 16, 0.4)


def flour():
    body = ""
    for i in range(60):
        a = i * 2.4
        r = 16 + (i * 37 % 90)
        body += circle(120 + r * math.cos(a), 120 + r * math.sin(a), 4 + i % 3, WHITE, outline=False,
                       extra='opacity="0.8"')
    return 240, 240, body


def cheese():
    body = ""
    for i in range(70):
        a = i * 2.1
        r = 10 + (i * 53 % 88)
        x, y = 120 + r * math.cos(a), 120 + r * math.sin(a)
        body += rect(x - 7, y - 2.5, 14, 5, CHEESE, radius=2.5, width=1.5,
                     extra=f'transform="rotate({i * 37 % 180} {x:.1f} {y:.1f})"')
    return 240, 240, body


def sauce():
    return 240, 240, path_colour("M 120 30 C 200 40 214 130 176 176 C 136 214 54 200 40 140 "
                                 "C 30 90 70 60 118 62 C 164 66 172 124 140 150 C 110 170 78 150 84 120 "
                                 "C 88 100 110 96 122 108", SAUCE, 14)


def tomatoes():
    body = ""
    for x, y in ((80, 70), (160, 72), (60, 130), (120, 120), (180, 136), (96, 180), (156, 184)):
        body += circle(x, y, 20, TOMATO) + circle(x, y, 12, "#ff8787", outline=False)
        body += circle(x - 5, y - 3, 2.5, "#ffe3e3", outline=False) + circle(x + 5, y + 3, 2.5, "#ffe3e3",
                                                                            outline=False)
    for x, y in ((120, 60), (60, 100), (190, 100), (130, 170)):
        body += ellipse(x, y, 8, 4, LEAF, width=2)
    return 240, 240, body


def full_pizza():
    body = circle(120, 120, 114, CRUST) + circle(120, 120, 96, "#ffd43b", outline=False)
    for i in range(12):
        a = i * 0.52
        body += ellipse(120 + 60 * math.cos(a * 2.1), 120 + 60 * math.sin(a * 1.7), 14, 9, "#fcc419",
                        outline=False)
    for x, y in ((80, 70), (160, 72), (60, 130), (120, 120), (180, 136), (96, 180), (156, 184)):
        body += circle(x, y, 18, "#e03131") + circle(x - 4, y - 4, 4, "#ffa8a8", outline=False)
    for x, y in ((120, 60), (60, 100), (190, 100), (130, 170)):
        body += ellipse(x, y, 8, 4, "#2f9e44", width=2)
    body += circle(120, 120, 114, "none")
    return 240, 240, body


def cut_lines():
    body = line(120, 8, 120, 232, OUTLINE, 5) + line(8, 120, 232, 120, OUTLINE, 5)
    return 240, 240, body


def roller():
    body = rect(4, 22, 20, 14, WOOD_DARK, radius=5, width=3) + rect(66, 22, 20, 14, WOOD_DARK, radius=5, width=3)
    body += rect(20, 12, 50, 34, "#ffe8cc", radius=12) + shine(45, 20, 18, 4)
    return 90, 60, body


def cheese_bowl():
    body = path("M 6 34 H 78 Q 74 74 42 76 Q 10 74 6 34 Z", BLUE)
    body += polygon([(16, 34), (42, 8), (68, 34)], CHEESE, width=3)
    body += circle(34, 24, 3.5, "#fab005", outline=False) + circle(48, 28, 3, "#fab005", outline=False)
    return 84, 82, body


def sauce_bottle():
    body = polygon([(26, 2), (34, 2), (36, 18), (24, 18)], WHITE, width=3)
    body += rect(14, 16, 32, 12, "#ffe066", radius=4, width=3)
    body += rect(6, 26, 48, 68, "#e03131", radius=14) + circle(30, 60, 11, WHITE, width=3)
    body += circle(30, 60, 5, TOMATO, outline=False) + shine(16, 56, 4, 16)
    return 60, 98, body


def tomato_bowl():
    body = path("M 6 30 H 114 Q 108 72 60 74 Q 12 72 6 30 Z", "#38d9a9")
    for x in (28, 50, 72, 92):
        body += circle(x, 28, 13, TOMATO, width=3) + circle(x, 28, 7, "#ff8787", outline=False)
    return 120, 80, body


def oven_button():
    body = rect(6, 6, 88, 74, "#868e96", radius=12) + rect(16, 18, 50, 36, "#343a40", radius=6, width=3)
    body += rect(22, 24, 38, 24, "#ffa94d", radius=4, outline=False, extra='opacity="0.8"')
    body += circle(78, 26, 6, RED, width=2) + circle(78, 46, 6, YELLOW, width=2)
    return 100, 86, body


def oven():
    body = rect(6, 6, 288, 252, "#adb5bd", radius=22) + rect(20, 20, 260, 28, "#868e96", radius=8, width=3)
    for x in (60, 110, 160):
        body += circle(x, 34, 8, "#343a40", width=2)
    body += rect(40, 66, 220, 168, "#343a40", radius=14)
    body += rect(52, 78, 196, 144, "#495057", radius=10, outline=False)
    body += rect(100, 236, 100, 10, "#495057", radius=4, width=3)
    return 300, 264, body


def oven_glow():
    return 196, 144, rect(0, 0, 196, 144, "#ff922b", radius=10, outline=False, extra='opacity="0.85"')


def cutter():
    body = rect(4, 40, 56, 22, RED, radius=10) + circle(74, 40, 22, "#dee2e6") + circle(74, 40, 5, OUTLINE,
                                                                                          outline=False)
    return 100, 70, body
