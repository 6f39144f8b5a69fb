"""Every picture of the puzzle game as (width, height, SVG body); SVG y runs down inside a picture."""

import math

from . import layout as L
from .. import room
from ..palette import (BLUE, BOARD_FRAME, CREAM, GREEN, GREY, ORANGE, OUTLINE, PINK, PURPLE, RED, TEAL,
                     WHITE, WOOD, WOOD_DARK, YELLOW)
from ..svg import circle, ellipse, group, line, path, polygon, polyline, rect, shine, stroke, text

SKY = "#bfe6ff"
GRASS = "#8ce99a"
GRASS_DARK = "#51cf66"
SEA = "#74c0fc"
SAND = "#ffe8a3"
BROWN = "#a9714b"


# ---- the classroom -------------------------------------------------------------------------------

def classroom():
    top = L.H - L.FLOOR_Y
    x, y, w, h = L.BLACKBOARD
    body = room.wall(top) + room.floor(top) + room.bunting()
    body += room.blackboard(x, y - 240, w, h, doodles=False)
    # Chalk puzzle doodles: a question mark, a jigsaw piece and a magnifying glass.
    chalk = room.CHALK
    body += text(x + 95, y - 240 + 150, "?", 110, "none", outline="#f4f1e8", width=4, extra='opacity="0.85"')
    body += f'<path d="{piece_outline(x + 190, y - 240 + 60, 90, (1, -1, 1, 0))}" {chalk}/>'
    body += f'<circle cx="{x + 370}" cy="{y - 240 + 100}" r="34" {chalk}/>'
    body += f'<path d="M {x + 394} {y - 240 + 124} L {x + 426} {y - 240 + 160}" {chalk}/>'
    body += room.window(40, 110, 150, 150)
    body += room.bookshelf(40, top - 150, 150, 150) + room.plant(860, top - 20)
    cx, cy, r = L.CLOCK
    body += room.clock_face(cx, L.H - cy, r).replace(line(cx, L.H - cy, cx + r * 0.45, L.H - cy, OUTLINE, 5), "")
    body += room.rug(480, L.H - 70, 380, 48)
    return L.W, L.H, body


def clock_hand(length, width, colour):
    """A hand pointing up, its pivot 10 units above the bottom edge (anchor (0.5, 10 / height))."""
    h = length + 14
    return width + 8, h, rect(4, 4, width, h - 8, colour, radius=width / 2, width=3)


HOUR_HAND = (28, 10, OUTLINE)
MINUTE_HAND = (38, 7, BLUE)


def clock_pin():
    return 18, 18, circle(9, 9, 6, YELLOW, width=3)


# ---- question cards ------------------------------------------------------------------------------

CARD_COLOURS = [YELLOW, TEAL, PINK, ORANGE]


def card(k):
    """A speech-bubble card with a big question mark and a small picture of the puzzle behind it."""
    w, h = L.CARD_SIZE
    bubble = rect(6, 6, w - 12, h - 34, CARD_COLOURS[k], radius=22)
    tail = polygon([(24, h - 32), (48, h - 32), (14, h - 6)], CARD_COLOURS[k])
    cover = rect(20, h - 40, 32, 12, CARD_COLOURS[k], outline=False)
    mark = text(w / 2, 84, "?", 78, WHITE, width=6)
    icon = [jigsaw_icon, eyes_icon, eyes_icon, teddy_icon][k](w - 30, 30)
    return w, h, bubble + tail + cover + shine(40, 24, 22, 8) + mark + icon


def jigsaw_icon(cx, cy):
    return f'<path d="{piece_outline(cx - 13, cy - 13, 26, (1, 1, -1, 0))}" fill="{RED}" {stroke(3)}/>'


def eyes_icon(cx, cy):
    return (circle(cx, cy, 15, WHITE, width=3) + line(cx + 10, cy + 10, cx + 20, cy + 20, OUTLINE, 5)
            + circle(cx, cy, 5, BLUE, outline=False))


def teddy_icon(cx, cy):
    return (circle(cx - 10, cy - 10, 6, BROWN, width=3) + circle(cx + 10, cy - 10, 6, BROWN, width=3)
            + circle(cx, cy, 14, BROWN, width=3) + circle(cx, cy + 4, 5, CREAM, outline=False))


# ---- the board behind every puzzle ---------------------------------------------------------------

def board():
    w, h = L.BOARD_SIZE
    felt = rect(22, 22, w - 44, h - 44, "#d3f9d8", radius=26, width=4)
    dots = "".join(circle(60 + 70 * i + (35 if j % 2 else 0), 60 + 70 * j, 4, "#b2f2bb", outline=False)
                   for i in range(12) for j in range(7) if 60 + 70 * i + 35 < w - 40)
    return w, h, (rect(6, 6, w - 12, h - 12, WOOD, radius=34, width=5) + felt + dots
                  + rect(22, 22, w - 44, h - 44, "none", radius=26, width=4))


# ---- jigsaw --------------------------------------------------------------------------------------

def edge(ax, ay, ux, uy, size, sign):
    """Path commands from (ax, ay) along (ux, uy) for `size`: flat, a tab (sign 1) or a blank (-1). The
    normal points to the left of the walking direction, which is outside for a clockwise walk in SVG."""
    nx, ny = uy, -ux

    def p(t, hgt):
        return f"{ax + ux * t * size + nx * hgt * size * sign:.2f} {ay + uy * t * size + ny * hgt * size * sign:.2f}"

    if sign == 0:
        return f" L {p(1, 0)}"
    return (f" L {p(0.36, 0)} C {p(0.42, 0.04)} {p(0.28, 0.26)} {p(0.5, 0.26)}"
            f" C {p(0.72, 0.26)} {p(0.58, 0.04)} {p(0.64, 0)} L {p(1, 0)}")


def piece_outline(x, y, size, sides):
    """Closed path of a piece whose body square has its top-left corner at (x, y). sides: top, right,
    bottom, left, each 1 (tab out), -1 (blank in) or 0 (flat border)."""
    top, right, bottom, left = sides
    d = f"M {x:.2f} {y:.2f}"
    d += edge(x, y, 1, 0, size, top)
    d += edge(x + size, y, 0, 1, size, right)
    d += edge(x + size, y + size, -1, 0, size, bottom)
    d += edge(x, y + size, 0, -1, size, left)
    return d + " Z"


# Internal edges of a 3 x 2 grid: RIGHT_TABS[row][col] is 1 when piece (row, col) pushes a tab into its
# right neighbour; DOWN_TABS[col] when the top piece pushes one into the piece below. Each grid mixes
# tabs and blanks so every piece has both.
RIGHT_TABS = [[[1, -1], [-1, 1]], [[1, 1], [-1, -1]]]
DOWN_TABS = [[-1, 1, -1], [-1, 1, 1]]


def piece_sides(grid, k):
    row, col = divmod(k, L.COLS)
    r = RIGHT_TABS[grid]
    top = -DOWN_TABS[grid][col] if row == 1 else 0
    bottom = DOWN_TABS[grid][col] if row == 0 else 0
    right = r[row][col] if col < L.COLS - 1 else 0
    left = -r[row][col - 1] if col > 0 else 0
    return top, right, bottom, left


def house_picture():
    """Picture 1: a red house with a tree and the sun on a green hill (300 x 200)."""
    w, h = L.GRAPHIC
    out = rect(0, 0, w, h, SKY, outline=False)
    out += circle(250, 45, 26, YELLOW, width=3) + shine(243, 38, 8, 5)
    out += "".join(line(250 + 36 * math.cos(a), 45 + 36 * math.sin(a), 250 + 46 * math.cos(a),
                        45 + 46 * math.sin(a), ORANGE, 5) for a in [i * math.pi / 4 for i in range(8)])
    out += "".join(circle(60 + dx, 40, r, WHITE, width=3) for dx, r in ((-18, 14), (0, 20), (18, 14)))
    out += path(f"M 0 150 Q 150 110 300 150 L 300 200 L 0 200 Z", GRASS, width=3)
    out += rect(100, 95, 90, 70, RED, width=4) + polygon([(88, 98), (145, 50), (202, 98)], BOARD_FRAME, width=4)
    out += rect(132, 122, 26, 43, YELLOW, radius=4, width=3) + rect(108, 108, 18, 18, SKY, width=3)
    out += rect(164, 108, 18, 18, SKY, width=3)
    out += rect(232, 120, 14, 44, BROWN, width=3) + circle(239, 104, 28, GREEN, width=4) + circle(228, 98, 5, RED)
    out += circle(248, 112, 5, RED) + "".join(circle(30 + 22 * i, 178, 6, c, width=2) for i, c in
                                               enumerate([PINK, YELLOW, PURPLE, PINK]))
    return out


def balloon_picture():
    """Picture 2: a striped hot-air balloon over the sea with a rainbow (300 x 200)."""
    w, h = L.GRAPHIC
    out = rect(0, 0, w, h, SKY, outline=False)
    for i, c in enumerate([RED, ORANGE, YELLOW, GREEN, BLUE]):
        r = 120 - i * 12
        out += path(f"M {150 - r} 200 A {r} {r} 0 0 1 {150 + r} 200", "none", outline=c, width=11)
    out += path("M 0 160 Q 75 150 150 160 T 300 160 L 300 200 L 0 200 Z", SEA, width=3)
    out += path("M 0 178 Q 40 172 80 178 T 160 178 T 240 178 T 320 178", "none", outline=WHITE, width=3)
    out += "".join(circle(30 + dx, 30, r, WHITE, width=3) for dx, r in ((-14, 11), (0, 16), (14, 11)))
    cx, cy = 200, 70
    out += ellipse(cx, cy, 48, 54, PINK, width=4)
    out += path(f"M {cx - 16} {cy - 52} Q {cx - 30} {cy} {cx - 12} {cy + 48} L {cx + 12} {cy + 48} "
                f"Q {cx + 30} {cy} {cx + 16} {cy - 52} Z", YELLOW, width=3)
    out += line(cx - 20, cy + 46, cx - 14, cy + 72, OUTLINE, 3) + line(cx + 20, cy + 46, cx + 14, cy + 72, OUTLINE, 3)
    out += rect(cx - 18, cy + 70, 36, 24, BROWN, radius=4, width=3) + shine(cx - 22, cy - 26, 12, 18)
    out += circle(70, 110, 9, WHITE, width=2) + polyline([(60, 84), (70, 92), (80, 84)], OUTLINE, 3)
    return out


GRID_PICTURES = [house_picture, balloon_picture]


def piece(grid, k):
    """Piece k of a grid: its part of the picture cut along its outline, with a bold rim."""
    row, col = divmod(k, L.COLS)
    t, s = L.TAB, L.PIECE
    outline = piece_outline(t, t, s, piece_sides(grid, k))
    cid = f"cut{grid}_{k}"
    art = group(GRID_PICTURES[grid](), transform=f"translate({t - col * s} {t - row * s})")
    body = f'<defs><clipPath id="{cid}"><path d="{outline}"/></clipPath></defs>'
    body += group(art, extra=f'clip-path="url(#{cid})"')
    body += f'<path d="{outline}" fill="none" {stroke(4)}/>'
    body += f'<path d="{outline}" fill="none" stroke="#ffffff" stroke-width="1.5" opacity="0.6"/>'
    return L.PIECE_IMAGE, L.PIECE_IMAGE, body


def tray(grid):
    """The wooden tray with the empty slots: a faint copy of the picture and every cut drawn in."""
    r = L.TRAY_RIM
    gw, gh = L.GRAPHIC
    w, h = gw + 2 * r, gh + 2 * r
    body = rect(2, 2, w - 4, h - 4, WOOD, radius=14, width=4)
    body += rect(r, r, gw, gh, CREAM, width=3)
    body += group(GRID_PICTURES[grid](), transform=f"translate({r} {r})", extra='opacity="0.22"')
    for k in range(6):
        row, col = divmod(k, L.COLS)
        d = piece_outline(r + col * L.PIECE, r + row * L.PIECE, L.PIECE, piece_sides(grid, k))
        body += f'<path d="{d}" fill="none" stroke="{GREY}" stroke-width="3" stroke-dasharray="8 6"/>'
    return w, h, body


# ---- spot the difference -------------------------------------------------------------------------
# Each scene is drawn from a set of changes; the right picture shows all five. The changes are whole,
# big things (a missing sun, a door of another colour) so a small child sees them.

def garden_scene(changed):
    w, h = L.PICTURE_SIZE
    out = rect(0, 0, w, h, SKY, outline=False)
    if "sun" not in changed:
        out += circle(340, 70, 36, YELLOW, width=4) + shine(330, 60, 10, 6)
    out += "".join(circle(110 + dx, 70, r, WHITE, width=3) for dx, r in ((-24, 18), (0, 26), (24, 18)))
    out += path(f"M 0 260 Q 210 220 420 260 L 420 420 L 0 420 Z", GRASS, width=4)
    # The house, with its door and window.
    out += rect(60, 170, 150, 120, "#ffc9c9", width=4) + polygon([(44, 174), (135, 104), (226, 174)], RED, width=4)
    door = BLUE if "door" in changed else YELLOW
    out += rect(112, 220, 46, 70, door, radius=6, width=4) + circle(148, 258, 4, OUTLINE, outline=False)
    out += rect(76, 190, 30, 30, SKY, width=3) + rect(166, 190, 30, 30, SKY, width=3)
    # The tree, apples or not.
    out += rect(300, 210, 24, 100, BROWN, width=4) + circle(312, 190, 58, GREEN, width=4)
    if "apples" not in changed:
        out += "".join(circle(x, y, 9, RED, width=3) for x, y in ((288, 176), (330, 170), (312, 212), (342, 204)))
    # The kite.
    kite = PURPLE if "kite" in changed else ORANGE
    out += polygon([(210, 40), (240, 75), (210, 120), (180, 75)], kite, width=4)
    out += polyline([(210, 120), (200, 150), (220, 170), (205, 200)], OUTLINE, 3)
    # Flowers on the grass; the right picture lacks the big one.
    if "flower" not in changed:
        out += flower_bloom(350, 360, 22, PINK)
    out += flower_bloom(70, 360, 16, YELLOW) + flower_bloom(220, 380, 16, PURPLE)
    return w, h, out


def flower_bloom(cx, cy, r, colour):
    petals = "".join(circle(cx + r * math.cos(a), cy + r * math.sin(a), r * 0.7, colour, width=3)
                     for a in [i * math.pi * 2 / 5 for i in range(5)])
    return line(cx, cy, cx, cy + r * 3, GRASS_DARK, 5) + petals + circle(cx, cy, r * 0.6, YELLOW, width=3)


def beach_scene(changed):
    w, h = L.PICTURE_SIZE
    out = rect(0, 0, w, h, SKY, outline=False)
    out += circle(70, 70, 34, YELLOW, width=4) + shine(60, 60, 10, 6)
    if "cloud" not in changed:
        out += "".join(circle(300 + dx, 60, r, WHITE, width=3) for dx, r in ((-24, 18), (0, 26), (24, 18)))
    out += rect(0, 170, w, 130, SEA, outline=False) + line(0, 170, w, 170, OUTLINE, 4)
    out += path("M 0 300 Q 210 270 420 300 L 420 420 L 0 420 Z", SAND, width=4)
    # The boat with its sail.
    sail = GREEN if "sail" in changed else RED
    out += path("M 90 200 L 230 200 L 205 235 L 115 235 Z", BROWN, width=4)
    out += line(160, 200, 160, 110, OUTLINE, 5) + polygon([(164, 112), (164, 194), (222, 194)], sail, width=4)
    # A fish jumping; the right picture lacks it.
    if "fish" not in changed:
        out += ellipse(320, 230, 30, 16, ORANGE, width=4) + polygon([(348, 230), (368, 214), (368, 246)], ORANGE,
                                                                    width=4)
        out += circle(304, 226, 4, OUTLINE, outline=False)
    # The beach ball's stripes.
    ball = [BLUE, YELLOW] if "ball" in changed else [RED, WHITE]
    out += circle(100, 350, 38, ball[1], width=4)
    out += path("M 62 350 A 38 38 0 0 1 138 350 L 100 350 Z", ball[0], width=3) + circle(100, 350, 38, "none",
                                                                                         width=4)
    # The bucket, and a starfish beside it on the left only.
    out += path("M 250 330 L 300 330 L 292 390 L 258 390 Z", TEAL, width=4)
    out += path("M 254 330 Q 275 295 296 330", "none", width=4)
    if "star" not in changed:
        pts = [(370 + (26 if i % 2 == 0 else 11) * math.cos(-math.pi / 2 + i * math.pi / 5),
                370 + (26 if i % 2 == 0 else 11) * math.sin(-math.pi / 2 + i * math.pi / 5)) for i in range(10)]
        out += polygon(pts, PINK, width=3)
    return w, h, out


# Per picture: the scene and its five changes with the centre of each (picture space, y down).
DIFFERENCES = [
    (garden_scene, [("sun", (340, 70)), ("door", (135, 255)), ("apples", (312, 190)), ("kite", (210, 85)),
                    ("flower", (350, 370))]),
    (beach_scene, [("cloud", (300, 60)), ("sail", (190, 155)), ("fish", (335, 230)), ("ball", (100, 350)),
                   ("star", (370, 370))]),
]


def difference_picture(p, right):
    scene, changes = DIFFERENCES[p]
    w, h, body = scene({name for name, _ in changes} if right else set())
    frame = rect(2, 2, w - 4, h - 4, "none", radius=18, width=6, outline=WOOD_DARK)
    clip = f'<defs><clipPath id="pic{p}{int(right)}"><rect x="2" y="2" width="{w - 4}" height="{h - 4}" rx="18"/></clipPath></defs>'
    return w, h, clip + group(body, extra=f'clip-path="url(#pic{p}{int(right)})"') + frame


def found_circle():
    s = L.CIRCLE_SIZE
    c = s / 2
    return s, s, (circle(c, c, c - 6, "none", outline=WHITE, width=11)
                  + circle(c, c, c - 6, "none", outline=RED, width=6))


# ---- toys ----------------------------------------------------------------------------------------
# Each toy is drawn in a 100 x 100 box and scaled to its picture.

def ball_toy():
    return (circle(50, 50, 42, WHITE) + path("M 8 50 A 42 42 0 0 1 92 50 Z", RED, width=3)
            + path("M 30 14 Q 50 50 30 86", "none", width=4) + path("M 70 14 Q 50 50 70 86", "none", width=4)
            + circle(50, 50, 42, "none") + shine(34, 30, 10, 6))


def teddy_toy():
    return (circle(24, 24, 14, BROWN) + circle(76, 24, 14, BROWN) + ellipse(50, 72, 30, 24, BROWN)
            + circle(50, 42, 28, BROWN) + ellipse(50, 52, 12, 9, CREAM, width=3)
            + circle(40, 38, 4, OUTLINE, outline=False) + circle(60, 38, 4, OUTLINE, outline=False)
            + circle(50, 48, 4, OUTLINE, outline=False) + ellipse(50, 76, 14, 11, CREAM, width=3))


def duck_toy():
    return (path("M 8 62 Q 10 92 50 92 Q 90 92 92 58 Q 70 66 58 56 Z", YELLOW)
            + circle(36, 38, 22, YELLOW) + polygon([(12, 38), (2, 46), (16, 48)], ORANGE, width=3)
            + circle(30, 32, 4, OUTLINE, outline=False) + path("M 50 70 Q 64 78 76 66", "none", width=3))


def car_toy():
    return (path("M 6 70 L 6 50 L 26 48 L 38 26 L 70 26 L 84 48 L 94 52 L 94 70 Z", BLUE)
            + rect(42, 32, 24, 16, SKY, width=3) + circle(26, 74, 12, OUTLINE) + circle(74, 74, 12, OUTLINE)
            + circle(26, 74, 5, GREY, outline=False) + circle(74, 74, 5, GREY, outline=False))


def rocket_toy():
    return (path("M 50 4 Q 74 26 70 70 L 30 70 Q 26 26 50 4 Z", WHITE)
            + polygon([(30, 52), (14, 80), (30, 74)], RED, width=3) + polygon([(70, 52), (86, 80), (70, 74)], RED,
                                                                             width=3)
            + circle(50, 38, 11, SKY, width=3) + polygon([(38, 72), (62, 72), (50, 96)], ORANGE, width=3))


TOYS = [ball_toy, teddy_toy, duck_toy, car_toy, rocket_toy]


def toy(n):
    s = L.TOY_SIZE
    return s, s, group(TOYS[n](), transform=f"scale({s / 100})")


def shadow(n):
    """The toy's silhouette: every part filled one soft plum colour, no inner lines."""
    s = L.SHADOW_IMAGE
    flat = (f'<defs><filter id="flat{n}"><feFlood flood-color="{OUTLINE}" result="c"/>'
            f'<feComposite in="c" in2="SourceAlpha" operator="in"/></filter></defs>')
    pad = s * 0.04
    return s, s, flat + group(TOYS[n](), transform=f"translate({pad} {pad}) scale({(s - 2 * pad) / 100})",
                              extra=f'filter="url(#flat{n})"')


def matching_line(n):
    """A crayon line from toy n's home to its shadow: its picture spans both ends with a margin."""
    (x1, y1), (x2, y2) = L.TOY_HOMES[n], L.shadow_spot(n)
    m = 12
    w, h = abs(x2 - x1) + 2 * m, abs(y2 - y1) + 2 * m
    x0, top = min(x1, x2) - m, max(y1, y2) + m
    a, b = (x1 - x0, top - y1), (x2 - x0, top - y2)
    colour = [RED, ORANGE, GREEN, BLUE, PURPLE][n]
    body = (line(*a, *b, WHITE, 14) + line(*a, *b, colour, 8, extra='stroke-dasharray="18 12"')
            + circle(*a, 9, colour, width=3) + circle(*b, 9, colour, width=3))
    return w, h, body


def line_centre(n):
    (x1, y1), (x2, y2) = L.TOY_HOMES[n], L.shadow_spot(n)
    return ((x1 + x2) / 2, (y1 + y2) / 2)


def flower_marker():
    s = L.FLOWER_SIZE
    c = s / 2
    petals = "".join(circle(c + c * 0.58 * math.cos(a), c + c * 0.58 * math.sin(a), c * 0.36, YELLOW,
                            extra='opacity="0.9"') for a in [i * math.pi / 4 for i in range(8)])
    return s, s, petals + circle(c, c, c * 0.62, "#fff3bf", outline=False)
