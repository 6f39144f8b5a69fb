"""Fruit, food and tableware of the eating game (each: width, height, SVG body; SVG y grows down)."""

import math

from ..palette import BLUE, CREAM, GREEN, ORANGE, OUTLINE, PINK, RED, WHITE, YELLOW
from ..svg import circle, ellipse, group, line, path, polygon, polyline, rect, shine

LEAF = "#51cf66"
STEM = "#8d6e63"
# The juice pictures are drawn white: the game tints them with the colour of the fruits that went in.
JUICE = "#f1f3f5"
JUICE_LIGHT = "#ffffff"
GLASS = "#e7f5ff"
CRUST = "#e8a860"
DOUGH = "#f6d7a7"
CHEESE = "#ffe066"
SAUCE = "#e8590c"
TOMATO = "#f03e3e"
PASTA = "#ffd8a8"
CANDY = "#f06595"
MILK = "#f8f9fa"


def path_colour(d, colour, width):
    return f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{width}" stroke-linecap="round"/>'


def leaf(x, y, angle, size=14):
    return group(path(f"M 0 0 Q {size * 0.6} {-size * 0.7} {size * 1.4} 0 Q {size * 0.6} {size * 0.6} 0 0 Z",
                      LEAF, width=3), f"translate({x} {y}) rotate({angle})")


# ---- the six fruits (96 x 96, so they stay well above a finger's size) ----------------------------

def pear(s=96):
    body = path("M 48 20 C 36 20 34 38 30 48 C 20 62 20 90 48 90 C 76 90 76 62 66 48 C 62 38 60 20 48 20 Z",
                "#a9e34b")
    body += shine(38, 52, 7, 12) + line(48, 20, 52, 6, STEM, 5) + leaf(52, 10, -20)
    return s, s, group(body, f"scale({s / 96})")


def strawberry(s=96):
    body = path("M 48 90 C 22 76 12 50 18 34 C 26 22 70 22 78 34 C 84 50 74 76 48 90 Z", RED)
    for x, y in ((34, 42), (48, 40), (62, 42), (40, 56), (56, 56), (48, 70), (30, 56), (66, 56)):
        body += ellipse(x, y, 2.2, 3.2, YELLOW, outline=False)
    body += polygon([(26, 30), (36, 18), (44, 28), (52, 14), (58, 28), (68, 18), (72, 32)], LEAF, width=3)
    body += shine(30, 44, 5, 9)
    return s, s, group(body, f"scale({s / 96})")


def banana(s=96):
    body = path("M 14 30 C 20 70 60 88 88 66 C 90 62 86 60 82 62 C 58 74 32 60 24 28 Z", YELLOW)
    body += path("M 20 34 C 30 60 52 70 74 66", "none", width=3)
    body += rect(10, 18, 14, 14, STEM, radius=4, width=3)
    body += shine(34, 58, 9, 4)
    return s, s, group(body, f"scale({s / 96})")


def orange(s=96):
    body = circle(48, 52, 36, ORANGE)
    for x, y in ((36, 44), (58, 40), (50, 64), (32, 62), (64, 58)):
        body += circle(x, y, 1.8, "#e8590c", outline=False)
    body += shine(34, 38, 9, 6) + line(48, 16, 50, 8, STEM, 5) + leaf(50, 10, -10)
    return s, s, group(body, f"scale({s / 96})")


def apple(s=96):
    body = path("M 48 28 C 30 14 10 28 14 52 C 18 78 36 92 48 84 C 60 92 78 78 82 52 C 86 28 66 14 48 28 Z",
                "#fa5252")
    body += shine(30, 44, 7, 11) + line(48, 28, 50, 10, STEM, 5) + leaf(52, 14, -25)
    return s, s, group(body, f"scale({s / 96})")


def lemon(s=96):
    body = path("M 10 52 C 14 30 32 20 48 20 C 64 20 82 30 86 52 C 82 74 64 84 48 84 C 32 84 14 74 10 52 Z",
                "#ffe066")
    body += ellipse(8, 52, 5, 6, "#ffe066", width=3) + ellipse(88, 52, 5, 6, "#ffe066", width=3)
    body += shine(32, 38, 11, 6)
    return s, s, group(body, f"scale({s / 96})")


FRUITS = [pear, strawberry, banana, orange, apple, lemon]
FRUIT_NAMES = ["pear", "strawberry", "banana", "orange", "apple", "lemon"]
PIECE_COLOURS = ["#a9e34b", RED, YELLOW, ORANGE, "#fa5252", "#ffe066"]


def slot_icon(k):
    """The small picture that shows a chosen fruit in one of the three slots."""
    w, h, body = FRUITS[k](64)
    return w, h, body


def piece(k):
    """A chunk of fruit k floating in the juicer's jar."""
    c = PIECE_COLOURS[k]
    body = path("M 6 20 L 14 6 L 32 8 L 38 24 L 24 34 L 8 32 Z", c, width=3) + shine(14, 14, 5, 3)
    return 44, 40, body


def slot():
    """An empty slot ring on the fruit tray."""
    return 78, 78, circle(39, 39, 34, WHITE, extra='stroke-dasharray="8 7" opacity="0.9"')


# ---- drinks -----------------------------------------------------------------------------------------

def glass():
    """An empty glass; its juice is a child ("glassJuice") so that the game can colour it."""
    shape = "M 8 14 L 64 14 L 58 108 L 14 108 Z"
    body = path(shape, GLASS, outline=False, extra='fill-opacity="0.45"')
    body += path(shape, "none")
    body += shine(20, 60, 4, 28, 0.55)
    return 72, 116, body


def glass_juice():
    """The juice inside the glass, anchored at its bottom so a timeline can fill it up."""
    body = path("M 6 0 L 50 0 L 46 70 L 10 70 Z", JUICE, outline=False)
    body += ellipse(28, 2, 22, 4, JUICE_LIGHT, outline=False)
    return 56, 72, body


def stream():
    return 16, 80, rect(3, 0, 10, 80, JUICE, radius=5, outline=False) + rect(5, 4, 3, 70, JUICE_LIGHT,
                                                                                radius=2, outline=False)


def bottle(s=1.0):
    body = rect(24, 2, 20, 14, BLUE, radius=4, width=3)
    body += path("M 22 16 H 46 V 30 C 60 36 62 44 62 56 V 112 Q 62 120 54 120 H 14 Q 6 120 6 112 V 56 "
                 "C 6 44 8 36 22 30 Z", MILK)
    body += rect(10, 62, 48, 34, BLUE, radius=6, width=3)
    body += path_colour("M 20 79 q 7 -12 14 0 q 7 12 14 0", WHITE, 4)
    body += shine(14, 40, 5, 14)
    return round(68 * s), round(124 * s), group(body, f"scale({s})")


# ---- pasta, sweets, pizza slices ---------------------------------------------------------------------

def pasta_heap(cx, cy, rx, ry):
    out = ellipse(cx, cy, rx, ry, PASTA)
    for i in range(6):
        x = cx - rx * 0.6 + i * rx * 0.24
        out += path_colour(f"M {x:.1f} {cy + ry * 0.5:.1f} q {rx * 0.12:.1f} {-ry:.1f} {rx * 0.24:.1f} 0",
                           "#e8a33b", 3)
    out += circle(cx - rx * 0.3, cy - ry * 0.3, ry * 0.28, TOMATO, width=2)
    out += circle(cx + rx * 0.25, cy - ry * 0.1, ry * 0.24, TOMATO, width=2)
    return out


def pasta_bowl():
    body = path("M 6 30 H 134 Q 128 76 70 78 Q 12 76 6 30 Z", BLUE)
    body += pasta_heap(70, 28, 56, 16)
    body += ellipse(70, 30, 64, 8, "none", extra='opacity="0.35"')
    return 140, 84, body


def spoon():
    body = path("M 8 46 L 80 22", "none", width=12) + path_colour("M 8 46 L 80 22", "#ced4da", 8)
    body += ellipse(98, 18, 22, 14, "#dee2e6", extra='transform="rotate(-18 98 18)"')
    body += shine(90, 12, 8, 4)
    return 124, 64, group(body, "translate(0 4)")


def spoon_pasta():
    """The pasta the spoon scoops up (a child of the spoon, shown on the first move)."""
    return 48, 30, pasta_heap(24, 17, 20, 10)


def pasta_plate():
    body = ellipse(60, 34, 56, 22, WHITE) + ellipse(60, 32, 40, 13, "#f1f3f5", outline=False)
    body += pasta_heap(60, 28, 36, 14)
    return 120, 62, body


def sweet():
    body = polygon([(4, 10), (22, 25), (4, 40)], PINK, width=3) + polygon([(76, 10), (58, 25), (76, 40)], PINK,
                                                                          width=3)
    body += ellipse(40, 25, 22, 17, CANDY)
    body += path_colour("M 28 14 Q 40 25 32 38", WHITE, 4) + path_colour("M 44 12 Q 54 25 46 38", WHITE, 4)
    return 84, 62, group(body, "translate(2 6)")


def sweet_jar():
    body = rect(22, 4, 56, 16, "#f783ac", radius=6, width=3)
    body += path("M 16 22 H 84 Q 94 22 94 40 V 104 Q 94 118 80 118 H 20 Q 6 118 6 104 V 40 Q 6 22 16 22 Z",
                 GLASS, extra='fill-opacity="0.55"')
    for x, y, c in ((26, 96, CANDY), (50, 100, YELLOW), (74, 96, BLUE), (36, 78, GREEN), (62, 78, ORANGE),
                    (48, 58, PINK)):
        body += circle(x, y, 10, c, width=3)
    body += shine(16, 64, 4, 22, 0.5)
    return 100, 122, body


def pizza_slice(quarter, rx=100, ry=62):
    """Quarter q of a pizza, drawn in a box of rx x ry; quarters 0..3: lower left, lower right,
    upper left, upper right. The pizza's centre is the box corner that points inwards."""
    left = quarter in (0, 2)
    lower = quarter in (0, 1)
    cx = rx if left else 0
    cy = 0 if lower else ry
    sweep = 1
    x1, y1 = (cx - rx if left else cx + rx), cy
    x2, y2 = cx, (cy + ry if lower else cy - ry)
    if left == lower:
        sweep = 0
    d = f"M {cx} {cy} L {x1} {y1} A {rx} {ry} 0 0 {sweep} {x2} {y2} Z"
    body = path(d, CRUST)
    inner_rx, inner_ry = rx * 0.82, ry * 0.8
    ix1, iy1 = (cx - inner_rx if left else cx + inner_rx), cy
    ix2, iy2 = cx, (cy + inner_ry if lower else cy - inner_ry)
    body += path(f"M {cx} {cy} L {ix1} {iy1} A {inner_rx} {inner_ry} 0 0 {sweep} {ix2} {iy2} Z", CHEESE,
                 outline=False)
    sx = -1 if left else 1
    sy = 1 if lower else -1
    for fx, fy in ((0.35, 0.35), (0.62, 0.22), (0.25, 0.66)):
        body += ellipse(cx + sx * rx * fx, cy + sy * ry * fy, 9, 6, TOMATO, width=2)
    body += circle(cx + sx * rx * 0.5, cy + sy * ry * 0.52, 3, LEAF, outline=False)
    pad = 4
    return rx + 2 * pad, ry + 2 * pad, group(body, f"translate({pad} {pad})")


def pizza_plate():
    body = ellipse(140, 80, 134, 74, WHITE) + ellipse(140, 78, 112, 58, "#f1f3f5", outline=False)
    return 280, 160, body


def small_plate_with_slice():
    w, h, sl = pizza_slice(0, 70, 44)
    body = ellipse(55, 46, 50, 22, WHITE) + group(sl, "translate(10 6)")
    return 110, 72, body


def served_fruit(k):
    return FRUITS[k](70)
