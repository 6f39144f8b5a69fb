"""Every picture of the drawing game except the designs' own parts: the art room, the speech bubbles,
the panels, brushes, buttons, the six patterns and the title styles. Each returns (width, height, SVG
body); SVG space has y growing downwards.
"""

import math
import random

from . import designs as D
from . import layout as L
from ..palette import (BLUE, CREAM, FLOOR, FLOOR_SHADE, GREEN, GREY, ORANGE, OUTLINE, PINK, PURPLE, RED, TEAL,
                     WALL, WALL_SHADE, WHITE, WINDOW_SKY, WOOD, WOOD_DARK, YELLOW)
from ..svg import circle, ellipse, group, line, path, polygon, rect, shine, text

CORK = "#d9a066"
CORK_DARK = "#c68a4e"
PAPER = "#ffffff"


def sy(y):
    return L.H - y


def heart(cx, cy, r, fill, outline=True):
    return path(f"M {cx} {cy + r * 0.9} C {cx - r * 1.6} {cy - r * 0.2} {cx - r * 0.6} {cy - r * 1.3} {cx} {cy - r * 0.45} "
                f"C {cx + r * 0.6} {cy - r * 1.3} {cx + r * 1.6} {cy - r * 0.2} {cx} {cy + r * 0.9} Z",
                fill, outline=outline, width=3)


def star(cx, cy, r, fill, outline=True, width=3):
    pts = []
    for i in range(10):
        radius = r if i % 2 == 0 else r * 0.45
        a = -math.pi / 2 + i * math.pi / 5
        pts.append((round(cx + radius * math.cos(a), 1), round(cy + radius * math.sin(a), 1)))
    return polygon(pts, fill, outline=outline, width=width)


def finished_design(d, size):
    """Design d fully coloured, scaled to size x size (mask ids kept apart per design)."""
    body = D.finished_body(D.DESIGNS[d]()).replace('id="', f'id="f{d}').replace("url(#", f"url(#f{d}")
    return group(body, f"scale({size / D.SIZE})")


# ---- the art room --------------------------------------------------------------------------------

def classroom():
    out = [rect(0, 0, L.W, sy(L.FLOOR_Y), WALL, outline=False)]
    for x in range(0, L.W, 64):
        out.append(rect(x + 32, 0, 32, sy(L.FLOOR_Y), WALL_SHADE, outline=False, extra='opacity="0.45"'))
    out.append(rect(0, sy(L.FLOOR_Y), L.W, L.FLOOR_Y, FLOOR, outline=False))
    for i, y in enumerate(range(sy(L.FLOOR_Y) + 42, L.H, 42)):
        out.append(line(0, y, L.W, y, FLOOR_SHADE, 3))
        for x in range(((i * 97) % 160) + 40, L.W, 240):
            out.append(line(x, y - 42, x, y, FLOOR_SHADE, 3))
    out.append(rect(-4, sy(L.FLOOR_Y) - 14, L.W + 8, 18, WOOD, width=3))
    out.append(ellipse(480, sy(70), 400, 46, "#ffd8a8", width=3))  # a round rug the pupils stand on
    out.append(ellipse(480, sy(70), 360, 34, "#ffc078", outline=False, extra='opacity="0.6"'))
    out.append(_window())
    out.append(_pin_board())
    out.append(_paint_shelf())
    out.append(_bunting())
    return L.W, L.H, "".join(out)


def _bunting():
    colours = [RED, ORANGE, YELLOW, GREEN, BLUE, PURPLE]
    out = [path(f"M -10 12 Q {L.W / 2} 40 {L.W + 10} 12", "none", width=3)]
    for i in range(11):
        x = 30 + i * 64
        sag = 12 + 26 * (1 - ((x - L.W / 2) / (L.W / 2)) ** 2)
        out.append(polygon([(x - 20, sag), (x + 20, sag), (x, sag + 30)], colours[i % 6], width=3))
    return "".join(out)


def _window():
    x0, y0, x1, y1 = L.WINDOW
    out = rect(x0, sy(y1), x1 - x0, y1 - y0, WOOD, radius=10)
    out += rect(x0 + 12, sy(y1) + 12, x1 - x0 - 24, y1 - y0 - 24, WINDOW_SKY, radius=4, width=3)
    out += circle(x1 - 50, sy(y1) + 56, 20, YELLOW, width=3)
    out += path(f"M {x0 + 22} {sy(y1) + 140} a 14 14 0 0 1 20 -16 a 18 18 0 0 1 32 4 a 12 12 0 0 1 8 12 z",
                WHITE, width=3)
    out += line((x0 + x1) / 2, sy(y1) + 12, (x0 + x1) / 2, sy(y0) - 12, WOOD, 8)
    out += line(x0 + 12, sy((y0 + y1) / 2), x1 - 12, sy((y0 + y1) / 2), WOOD, 8)
    return out


def _pin_board():
    x0, y0, x1, y1 = L.PIN_BOARD
    out = rect(x0, sy(y1), x1 - x0, y1 - y0, WOOD, radius=10)
    out += rect(x0 + 10, sy(y1) + 10, x1 - x0 - 20, y1 - y0 - 20, CORK, radius=4, width=3)
    rng = random.Random(7)
    for _ in range(60):
        out += circle(rng.uniform(x0 + 16, x1 - 16), rng.uniform(sy(y1) + 16, sy(y0) - 16), 2, CORK_DARK,
                      outline=False)
    # The pupils' earlier paintings: the same designs the child will colour, pinned a little crooked.
    for d in range(6):
        cx = x0 + 80 + (d % 3) * 150
        cy = sy(y1) + 58 + (d // 3) * 96
        tilt = (-6, 5, -3, 7, -5, 4)[d]
        card = rect(-38, -40, 76, 80, PAPER, radius=3, width=3) + finished_design(d, 64).replace(
            "<g ", '<g transform="translate(-32 -34)"><g ', 1) + "</g>"
        card += circle(0, -36, 5, (RED, BLUE, GREEN, YELLOW, PURPLE, ORANGE)[d], width=2)
        out += group(card, f"translate({cx} {cy}) rotate({tilt})")
    return out


def _paint_shelf():
    x0, y = 742, sy(330)
    out = rect(x0, y, 190, 16, WOOD_DARK, radius=4, width=3)
    for i, colour in enumerate([RED, YELLOW, BLUE, GREEN]):
        cx = x0 + 26 + i * 46
        out += rect(cx - 18, y - 40, 36, 40, colour, radius=6, width=3)
        out += rect(cx - 20, y - 48, 40, 12, WHITE, radius=4, width=3)
    out += rect(x0 + 20, y + 16 + 60, 150, 14, WOOD_DARK, radius=4, width=3)
    # A cup of crayons.
    out += rect(x0 + 60, y + 16 + 12, 50, 48, ORANGE, radius=6, width=3)
    for i, colour in enumerate([PURPLE, RED, TEAL]):
        out += rect(x0 + 64 + i * 14, y + 16 - 14, 12, 34, colour, radius=3, width=2)
    out += rect(x0 + 60, y + 16 + 12, 50, 48, ORANGE, radius=6, width=3)
    return out


# ---- popups, panels, buttons -----------------------------------------------------------------------

def popup(p):
    w, h = L.POPUP_SIZE
    bubble = path(f"M 20 10 H {w - 20} Q {w - 6} 10 {w - 6} 24 V {h - 50} Q {w - 6} {h - 36} {w - 20} {h - 36} "
                  f"H 86 L 56 {h - 6} L 62 {h - 36} H 20 Q 6 {h - 36} 6 {h - 50} V 24 Q 6 10 20 10 Z", WHITE)
    icon = rect(22, 28, 64, 64, CREAM, radius=6, width=3) + finished_design((0, 1, 2, 5)[p], 52).replace(
        "<g ", '<g transform="translate(28 34)"><g ', 1) + "</g>"
    words = L.POPUP_TEXT[p].split(" ")
    # Two lines of about the same length.
    splits = [(" ".join(words[:i]), " ".join(words[i:])) for i in range(1, len(words))]
    lines = list(min(splits, key=lambda pair: max(len(pair[0]), len(pair[1]))))
    size = 24 if len(lines) == 1 else 22
    body = bubble + shine(60, 22, 40, 6, 0.5) + icon
    for i, words_line in enumerate(lines):
        y = 68 if len(lines) == 1 else 54 + 28 * i
        body += text(168, y, words_line, size, OUTLINE, outline=False)
    return w, h, body


def selection_panel():
    w, h = L.SELECTION_PANEL_SIZE
    body = rect(6, 6, w - 12, h - 12, WOOD, radius=28)
    body += rect(22, 22, w - 44, h - 44, CREAM, radius=18, width=3)
    body += text(w / 2, 56, "Pick a picture!", 34, ORANGE, width=6)
    for x, y in L.SELE:
        sw, shh = L.SELE_SIZE
        body += rect(x - sw / 2 + 4, h - y - shh / 2 + 8, sw, shh, OUTLINE, radius=16, outline=False,
                     extra='opacity="0.18"')
    return w, h, body


def sele(d):
    w, h = L.SELE_SIZE
    return w, h, rect(3, 3, w - 6, h - 6, PAPER, radius=14, width=4) + finished_design(d, 150).replace(
        "<g ", f'<g transform="translate({(w - 150) / 2} {(h - 150) / 2 - 2})"><g ', 1) + "</g>"


def tick():
    w, h = L.TICK_SIZE
    return w, h, circle(w / 2, h / 2, w / 2 - 4, GREEN) + path(
        f"M {w * 0.28} {h * 0.52} L {w * 0.44} {h * 0.68} L {w * 0.74} {h * 0.34}", "none", outline=WHITE, width=8) + shine(w * 0.38, h * 0.28, 10, 5)


def easel_board():
    w, h = L.FRAME_SIZE
    body = rect(4, 8, w - 8, h - 12, OUTLINE, radius=18, outline=False, extra='opacity="0.2"')
    body += rect(4, 4, w - 8, h - 12, WOOD, radius=18)
    body += rect(24, 26, L.DRAWING + 12, L.DRAWING + 12, OUTLINE, radius=4, outline=False, extra='opacity="0.25"')
    body += rect(30, 30, L.DRAWING, L.DRAWING, PAPER, outline=False)
    for x, y in ((44, 16), (w - 44, 16)):
        body += circle(x, y, 9, RED, width=3)
    return w, h, body


def shade():
    """Dims the classroom behind the colouring panel; the timeline fades it in and out."""
    return L.W, L.H, rect(0, 0, L.W, L.H, OUTLINE, outline=False)


def brush(b):
    w, h = L.BRUSH_SIZE
    colour = D.BRUSH_COLOURS[b]
    handle = path(f"M {w / 2 - 12} 84 L {w / 2 - 8} {h - 10} Q {w / 2} {h - 2} {w / 2 + 8} {h - 10} L {w / 2 + 12} 84 Z",
                  (WOOD, "#f8f0e3", WOOD_DARK, "#ffd8a8", WOOD, "#e9ecef")[b % 6])
    ferrule = rect(w / 2 - 16, 64, 32, 26, GREY, radius=4)
    tip = path(f"M {w / 2 - 16} 66 C {w / 2 - 22} 36 {w / 2 - 6} 14 {w / 2} 6 C {w / 2 + 6} 14 {w / 2 + 22} 36 "
               f"{w / 2 + 16} 66 Z", colour)
    blob = circle(w / 2, h - 34, 7, colour, width=2)
    return w, h, handle + ferrule + line(w / 2 - 16, 77, w / 2 + 16, 77, OUTLINE, 3) + tip + shine(
        w / 2 - 5, 36, 4, 14, 0.5) + blob


def brush_stand():
    """The wooden rack the six brushes stand on: a board with a ledge under each row and a socket for
    each handle."""
    w, h = L.BRUSH_STAND_SIZE
    x0 = L.BRUSH_STAND[0] - w / 2
    top = L.BRUSH_STAND[1] + h / 2
    body = rect(6, 10, w - 12, h - 14, OUTLINE, radius=26, outline=False, extra='opacity="0.22"')
    body += rect(6, 6, w - 12, h - 14, WOOD, radius=26)
    body += rect(22, 22, w - 44, h - 46, "#d9a070", radius=16, outline=False)
    for row in range(2):
        # The ledge's top is where the row's handles end.
        ledge = top - (L.BRUSH_HOMES[3 * row][1] - L.BRUSH_SIZE[1] / 2)
        body += rect(14, ledge, w - 28, 20, WOOD_DARK, radius=8, width=3)
        for b in range(3 * row, 3 * row + 3):
            x = L.BRUSH_HOMES[b][0] - x0
            body += ellipse(x, ledge + 6, 16, 5, OUTLINE, outline=False, extra='opacity="0.45"')
    return w, h, body


def round_button(size, fill, inner):
    c = size / 2
    return (circle(c, c + 4, c - 6, OUTLINE, outline=False, extra='opacity="0.22"') + circle(c, c, c - 6, fill)
            + shine(c - c * 0.3, c - c * 0.48, c * 0.34, c * 0.16) + inner)


def pattern_button():
    w, h = L.DECOR_BUTTON_SIZE
    inner = rect(30, 30, 60, 60, "#fff0f6", radius=8, width=3)
    for i in range(3):
        for j in range(3):
            inner += circle(40 + i * 20, 40 + j * 20, 5, (PINK, PURPLE, BLUE)[(i + j) % 3], outline=False)
    return w, h, round_button(w, BLUE, inner)


def title_button():
    w, h = L.DECOR_BUTTON_SIZE
    inner = path("M 18 46 H 102 L 94 62 L 102 78 H 18 L 26 62 Z", RED, width=3)
    inner += text(60, 72, "Abc", 24, WHITE, outline=False)
    return w, h, round_button(w, YELLOW, inner)


def done_button():
    w, h = L.DONE_SIZE
    body = rect(6, 10, w - 12, h - 14, OUTLINE, radius=30, outline=False, extra='opacity="0.22"')
    body += rect(6, 6, w - 12, h - 14, GREEN, radius=30) + shine(w / 2, 18, w / 2 - 30, 5)
    body += text(w / 2 + 22, 52, "Done", 30, WHITE, width=5)
    body += path("M 26 40 L 38 52 L 58 28", "none", outline=WHITE, width=7)
    return w, h, body


def grid_panel():
    w, h = L.GRID_SIZE
    body = rect(4, 8, w - 8, h - 10, OUTLINE, radius=22, outline=False, extra='opacity="0.2"')
    body += rect(4, 4, w - 8, h - 10, "#fff3bf", radius=22) + rect(14, 14, w - 28, h - 30, CREAM, radius=14, width=3)
    return w, h, body


# ---- patterns and titles ---------------------------------------------------------------------------

def pattern(k, size=L.DRAWING):
    """Background pattern k filling size x size (cut to the design by the caller)."""
    s = size
    rng = random.Random(100 + k)
    if k == 0:  # polka dots
        out = rect(0, 0, s, s, "#fff0f6", outline=False)
        for j in range(0, s + 40, 40):
            for i in range(0, s + 40, 40):
                out += circle(i + (20 if (j // 40) % 2 else 0), j, 9, PINK, outline=False)
    elif k == 1:  # stripes
        out = rect(0, 0, s, s, "#d0ebff", outline=False)
        for i in range(-s, s, 44):
            out += polygon([(i, s), (i + 22, s), (i + 22 + s, 0), (i + s, 0)], "#a5d8ff", outline=False)
    elif k == 2:  # stars on a night sky
        out = rect(0, 0, s, s, "#364fc7", outline=False)
        for j in range(0, s + 50, 50):
            for i in range(0, s + 50, 50):
                out += star(i + (25 if (j // 50) % 2 else 0), j + 8, 11, YELLOW, outline=False)
    elif k == 3:  # hearts
        out = rect(0, 0, s, s, "#ffe3e3", outline=False)
        for j in range(0, s + 50, 50):
            for i in range(0, s + 50, 50):
                out += heart(i + (25 if (j // 50) % 2 else 0), j, 10, (RED, PINK)[(i // 50 + j // 50) % 2],
                             outline=False)
    elif k == 4:  # gingham
        out = rect(0, 0, s, s, "#ebfbee", outline=False)
        for i in range(0, s, 40):
            out += rect(i, 0, 20, s, GREEN, outline=False, extra='opacity="0.35"')
            out += rect(0, i, s, 20, GREEN, outline=False, extra='opacity="0.35"')
    else:  # confetti
        out = rect(0, 0, s, s, "#fff9db", outline=False)
        colours = [RED, ORANGE, YELLOW, GREEN, BLUE, PURPLE, PINK, TEAL]
        for _ in range(int(s * s / 900)):
            x, y = rng.uniform(0, s), rng.uniform(0, s)
            c = rng.choice(colours)
            if rng.random() < 0.5:
                out += circle(round(x, 1), round(y, 1), 5, c, outline=False)
            else:
                out += rect(round(x, 1), round(y, 1), 12, 6, c, radius=2, outline=False,
                            extra=f'transform="rotate({rng.randint(0, 179)} {x:.1f} {y:.1f})"')
    return out


def pattern_on(d, k):
    """Pattern k for design d: everywhere on the paper except the object and its lines."""
    mask, mid = D.pattern_cut(D.DESIGNS[d]())
    return L.DRAWING, L.DRAWING, f"<defs>{mask}</defs><g mask=\"url(#{mid})\">{pattern(k)}</g>"


def pattern_thumb(k):
    w, h = L.GRID_CELL
    clip = f'<clipPath id="tile"><rect x="4" y="4" width="{w - 8}" height="{h - 8}" rx="10"/></clipPath>'
    # The pattern at half size, so the tile shows several of its motifs.
    return w, h, (f"<defs>{clip}</defs><g clip-path=\"url(#tile)\">{group(pattern(k, 2 * max(w, h)), 'scale(0.5)')}</g>"
                  + rect(4, 4, w - 8, h - 8, "none", radius=10, width=3))


def title(d, k, w=L.TITLE_SIZE[0], size=None):
    h = L.TITLE_SIZE[1]
    words = D.TITLES[d][k]
    size = size or (40 if len(words) <= 9 else 36)
    if k == 0:  # ribbon
        body = path(f"M 4 22 H 48 V 70 H 4 L 20 46 Z", "#c92a2a") + path(f"M {w - 4} 22 H {w - 48} V 70 H {w - 4} "
                                                                          f"L {w - 20} 46 Z", "#c92a2a")
        body += rect(30, 8, w - 60, 56, RED, radius=6) + text(w / 2, 50, words, size, WHITE, width=5)
    elif k == 1:  # bubble letters
        body = rect(10, 6, w - 20, 66, "#d0ebff", radius=33) + text(w / 2, 52, words, size, BLUE,
                                                                       outline="#ffffff", width=8)
        body += text(w / 2, 52, words, size, BLUE, outline=False)
    elif k == 2:  # star sign
        body = rect(40, 8, w - 80, 62, YELLOW, radius=14) + star(30, 40, 26, ORANGE) + star(w - 30, 40, 26, ORANGE)
        # The words stay on the sign, clear of the stars, also on the narrower grid thumbnail (a bold
        # letter is about two thirds of the size wide).
        size = min(size, (w - 96) / (0.66 * len(words)))
        body += text(w / 2, 52, words, f"{size:.1f}", OUTLINE, outline=False)
    elif k == 3:  # rainbow letters
        colours = D.BRUSH_COLOURS
        # A space alone in a tspan collapses (a no-break space too) unless the text preserves it.
        spans = "".join(f'<tspan fill="{colours[i % 6]}">{ch}</tspan>' for i, ch in enumerate(words))
        body = text(w / 2, 56, spans, size + 6, WHITE, width=7, extra='xml:space="preserve"')
    elif k == 4:  # wooden sign
        body = rect(20, 10, w - 40, 60, WOOD, radius=8) + circle(36, 24, 4, WOOD_DARK, width=2)
        body += circle(w - 36, 24, 4, WOOD_DARK, width=2) + text(w / 2, 54, words, size, CREAM, width=5)
    else:  # pink label
        body = rect(16, 6, w - 32, 66, PINK, radius=20)
        body += rect(26, 14, w - 52, 50, "none", radius=14, outline="#ffffff", width=3,
                     extra='stroke-dasharray="10 8"')
        body += text(w / 2, 52, words, size, WHITE, width=5)
    return w, h, body


def title_thumb(d, k):
    """A shorter banner of the same style, so the words stay big enough to see in a grid cell."""
    w, h = L.GRID_CELL
    tw, th = 250, L.TITLE_SIZE[1]
    # The banner, ribbon tails and stars included, stays inside the tile's border with a little paper
    # showing around it.
    margin = 10
    scale = (w - 2 * margin) / tw
    body = rect(4, 4, w - 8, h - 8, PAPER, radius=10, width=3)
    return w, h, body + group(title(d, k, tw, 30)[2],
                              f"translate({margin} {(h - th * scale) / 2:.2f}) scale({scale:.4f})")
