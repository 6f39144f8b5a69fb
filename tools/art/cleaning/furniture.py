"""Furniture the decorating stage repaints, its six looks per category, and the decoration panel."""

import math

from . import layout as L
from ..palette import (BLUE, CREAM, GREEN, OUTLINE, ORANGE, PINK, PURPLE, RED, TEAL, WHITE, WOOD, WOOD_DARK,
                     YELLOW)
from .shapes import THIN, circle, group, line, path, poly, rect, shine, text

DEFAULT_RUG = ("#cdb79e", "#b89f86")
DEFAULT_WOOD = (WOOD, WOOD_DARK)

# Six looks per category: (main colour, second colour, pattern).
RUG_LOOKS = [(WHITE, None, "rainbow"), (BLUE, WHITE, "dots"), (PURPLE, YELLOW, "stars"), (PINK, RED, "hearts"),
             (GREEN, TEAL, "checks"), (YELLOW, ORANGE, "flowers")]
TABLE_LOOKS = [(RED, YELLOW, "dots"), (BLUE, WHITE, "stars"), (GREEN, YELLOW, "flowers"), (YELLOW, ORANGE, "dots"),
               (PURPLE, PINK, "hearts"), (TEAL, WHITE, "stars")]
CHAIR_LOOKS = [(RED, YELLOW, "star"), (BLUE, WHITE, "heart"), (GREEN, YELLOW, "flower"), (ORANGE, RED, "heart"),
               (PURPLE, YELLOW, "star"), (PINK, WHITE, "flower")]


def star(cx, cy, r, fill, extra=THIN):
    pts = []
    for k in range(10):
        rr = r if k % 2 == 0 else r * 0.45
        a = -math.pi / 2 + k * math.pi / 5
        pts.append((round(cx + rr * math.cos(a), 1), round(cy + rr * math.sin(a), 1)))
    return poly(pts, fill, extra)


def heart(cx, cy, r, fill, extra=THIN):
    return path(f"M {cx} {cy + r} C {cx - 2 * r} {cy - r * 0.2} {cx - r} {cy - 1.4 * r} {cx} {cy - r * 0.5} "
                f"C {cx + r} {cy - 1.4 * r} {cx + 2 * r} {cy - r * 0.2} {cx} {cy + r} Z", fill, extra)


def flower(cx, cy, r, fill, extra=THIN):
    petals = "".join(circle(cx + dx * r * 0.6, cy + dy * r * 0.6, r * 0.45, fill, extra)
                     for dx, dy in ((0, -1), (0.95, -0.3), (0.6, 0.8), (-0.6, 0.8), (-0.95, -0.3)))
    return petals + circle(cx, cy, r * 0.35, YELLOW if fill != YELLOW else ORANGE, extra)


def motif(kind, cx, cy, r, fill):
    return {"stars": star, "star": star, "hearts": heart, "heart": heart, "flowers": flower, "flower": flower,
            "dots": lambda x, y, s, f: circle(x, y, s * 0.6, f, 'stroke="none"')}[kind](cx, cy, r, fill)


def rug(look):
    w, h = L.RUG_SIZE
    clip = f'<defs><clipPath id="rugclip"><rect x="6" y="6" width="{w - 12}" height="{h - 12}" rx="48"/></clipPath></defs>'
    if look is None:
        main, second, pattern = DEFAULT_RUG[0], DEFAULT_RUG[1], "plain"
    else:
        main, second, pattern = look
    fill = "#ffffff" if pattern == "rainbow" else main
    inner = rect(0, 0, w, h, fill, extra="")
    if pattern == "rainbow":
        for i, color in enumerate((RED, ORANGE, YELLOW, GREEN, BLUE, PURPLE)):
            inner += rect(0, 6 + i * 17, w, 18, color, extra="")
    elif pattern == "checks":
        for x in range(0, w, 40):
            for y in range(0, h, 34):
                if (x // 40 + y // 34) % 2 == 0:
                    inner += rect(x, y, 40, 34, second, extra="")
    elif pattern == "plain":
        inner += rect(30, 26, w - 60, h - 52, second, 30, 'stroke="#a08a72" stroke-width="3"')
    else:
        for row, y in enumerate((32, 80)):
            for x in range(40 + (row * 30), w - 20, 64):
                inner += motif(pattern, x, y, 13, second)
    body = clip + f'<g clip-path="url(#rugclip)">{inner}</g>'
    body += rect(6, 6, w - 12, h - 12, "none", 48)
    body += rect(18, 18, w - 36, h - 36, "none", 38, 'stroke="#ffffff" stroke-width="3" stroke-dasharray="10 8" opacity="0.7"')
    return w, h, body


def table(look):
    w, h = L.TABLE_SIZE
    main, second, pattern = (DEFAULT_WOOD[0], DEFAULT_WOOD[1], None) if look is None else look
    legs = rect(20, 30, 16, h - 34, second if look else WOOD_DARK, 4) + rect(w - 36, 30, 16, h - 34,
                                                                                    second if look else WOOD_DARK, 4)
    body = legs + rect(10, 26, w - 20, 24, main, 4)
    if pattern:
        for x in range(30, w - 20, 32):
            body += motif(pattern, x, 38, 7, second)
    body += rect(4, 6, w - 8, 24, main, 8) + shine(14, 10, w - 28, 5, 3)
    return w, h, body


def chair(look):
    w, h = L.CHAIR_SIZE
    main, second, pattern = (DEFAULT_WOOD[0], DEFAULT_WOOD[1], None) if look is None else look
    legc = second if look else WOOD_DARK
    body = rect(10, 62, 10, h - 66, legc, 3) + rect(w - 20, 62, 10, h - 66, legc, 3)
    body += rect(8, 40, 8, 28, legc, 3) + rect(w - 16, 40, 8, 28, legc, 3)
    body += rect(6, 4, w - 12, 42, main, 10)
    if pattern:
        body += motif(pattern, w / 2, 25, 11, second)
    body += rect(2, 60, w - 4, 14, main, 6) + shine(10, 8, w - 20, 5, 3)
    return w, h, body


CATEGORIES = [(rug, RUG_LOOKS), (table, TABLE_LOOKS), (chair, CHAIR_LOOKS)]


def small(category, look_index):
    """The grid's card for one look: the large picture fitted into a white card (rugs cropped to show
    their pattern, since a whole rug would be a thin strip)."""
    draw, looks = CATEGORIES[category]
    w, h, body = draw(looks[look_index])
    cw, ch = L.SMALL_SIZE
    scale = (ch - 24) / h if draw is rug else min((cw - 20) / w, (ch - 20) / h)
    ox, oy = (cw - w * scale) / 2, (ch - h * scale) / 2
    body = body.replace('id="rugclip"', f'id="rugclip{look_index}"').replace("url(#rugclip)",
                                                                          f"url(#rugclip{look_index})")
    crop = (f'<defs><clipPath id="card{look_index}"><rect x="9" y="9" width="{cw - 18}" height="{ch - 18}" '
            f'rx="10"/></clipPath></defs>')
    picture = group(body, f"translate({ox:.1f} {oy:.1f}) scale({scale:.3f})")
    card = rect(3, 3, cw - 6, ch - 6, WHITE, 14) + crop + f'<g clip-path="url(#card{look_index})">{picture}</g>'
    return cw, ch, card + rect(3, 3, cw - 6, ch - 6, "none", 14)


def category_button(category):
    draw, looks = CATEGORIES[category]
    w, h, body = draw(looks[0] if draw is rug else None)
    scale = min(62 / w, 62 / h)
    ox, oy = (100 - w * scale) / 2, (100 - h * scale) / 2
    out = circle(50, 50, 44, [ORANGE, BLUE, PINK][category]) + circle(50, 50, 34, CREAM, THIN)
    return 100, 100, out + group(body, f"translate({ox:.1f} {oy:.1f}) scale({scale:.3f})")


def done_button():
    body = rect(4, 4, 112, 82, GREEN, 24) + shine(16, 12, 88, 8, 4)
    body += path("M 36 46 L 52 62 L 84 28", "none", 'stroke="#ffffff" stroke-width="12" stroke-linecap="round" '
                                                   'stroke-linejoin="round"')
    return 120, 90, body


def grid_panel():
    w, h = L.GRID_SIZE
    body = rect(4, 4, w - 8, h - 8, CREAM, 26) + rect(14, 14, w - 28, h - 28, "none", 18,
                                                        f'stroke="{PURPLE}" stroke-width="3" stroke-dasharray="12 8"')
    for cx, cy in L.GRID_CELLS:
        cw, ch = L.SMALL_SIZE
        body += rect(cx - cw / 2 - 4, h - cy - ch / 2 - 4, cw + 8, ch + 8, "#f3e8ff", 16, 'stroke="none"')
    return w, h, body
