"""The six colouring designs, each a stack of shapes in painting order.

A layer is (region, shapes): region 0-5 is the brush that fills it, None a part that stays paper white
(clouds, the fish's eye), INK a detail drawn only in the lines. Shapes are SVG elements with "%P%" where
the paint goes, so one geometry gives every picture:
- region b: the fills of its layers, each cut by the shapes painted after it, so a full region sits
  exactly inside its lines and never shows through a later part;
- the line drawing: every layer's outline, cut the same way, transparent elsewhere (it lies on top);
- a pattern: the background around the object, cut by every shape with its outline.
SVG space: y grows downwards; the drawing is SIZE x SIZE with the top TITLE_BAND kept for a title.
"""

import math

from ..palette import BLUE, GREEN, ORANGE, OUTLINE, PURPLE, RED, YELLOW

SIZE = 400
TITLE_BAND = 84
LINE_WIDTH = 5
INK = "ink"
DOT = "dot"  # a small detail filled with the outline colour (an eye, a door knob)

# Brush b always carries this colour, so region b of every design is painted in it.
BRUSH_COLOURS = [RED, ORANGE, YELLOW, GREEN, BLUE, PURPLE]
BRUSH_NAMES = ["red", "orange", "yellow", "green", "blue", "purple"]


def _n(v):
    return f"{v:.1f}".rstrip("0").rstrip(".")


def circle(cx, cy, r):
    return f'<circle cx="{_n(cx)}" cy="{_n(cy)}" r="{_n(r)}" %P%/>'


def ellipse(cx, cy, rx, ry, rotate=0):
    t = f' transform="rotate({_n(rotate)} {_n(cx)} {_n(cy)})"' if rotate else ""
    return f'<ellipse cx="{_n(cx)}" cy="{_n(cy)}" rx="{_n(rx)}" ry="{_n(ry)}"{t} %P%/>'


def rect(x, y, w, h, r=0):
    return f'<rect x="{_n(x)}" y="{_n(y)}" width="{_n(w)}" height="{_n(h)}" rx="{_n(r)}" %P%/>'


def poly(points):
    return '<polygon points="' + " ".join(f"{_n(x)},{_n(y)}" for x, y in points) + '" %P%/>'


def path(d):
    return f'<path d="{d}" %P%/>'


def star(cx, cy, r, inner=0.45, turn=0.0):
    pts = []
    for i in range(10):
        radius = r if i % 2 == 0 else r * inner
        a = -math.pi / 2 + i * math.pi / 5 + turn
        pts.append((cx + radius * math.cos(a), cy + radius * math.sin(a)))
    return poly(pts)


def band_in_ellipse(cx, cy, rx, ry, x0, x1, steps=12):
    """The part of the ellipse between x0 and x1: a stripe that follows the body's edge."""
    top, bottom = [], []
    for i in range(steps + 1):
        x = x0 + (x1 - x0) * i / steps
        dy = ry * math.sqrt(max(0.0, 1 - ((x - cx) / rx) ** 2))
        top.append((x, cy - dy))
        bottom.append((x, cy + dy))
    return poly(top + bottom[::-1])


def arc_band(cx, cy, r_out, r_in):
    """A half ring standing on the line y = cy (one band of a rainbow)."""
    return path(f"M {_n(cx - r_out)} {_n(cy)} A {_n(r_out)} {_n(r_out)} 0 0 1 {_n(cx + r_out)} {_n(cy)} "
                f"L {_n(cx + r_in)} {_n(cy)} A {_n(r_in)} {_n(r_in)} 0 0 0 {_n(cx - r_in)} {_n(cy)} Z")


def cloud(cx, cy, s=1.0):
    return path(f"M {_n(cx - 46 * s)} {_n(cy + 22 * s)} "
                f"a {_n(22 * s)} {_n(22 * s)} 0 0 1 {_n(8 * s)} {_n(-40 * s)} "
                f"a {_n(28 * s)} {_n(28 * s)} 0 0 1 {_n(48 * s)} {_n(-10 * s)} "
                f"a {_n(24 * s)} {_n(24 * s)} 0 0 1 {_n(36 * s)} {_n(24 * s)} "
                f"a {_n(18 * s)} {_n(18 * s)} 0 0 1 {_n(-4 * s)} {_n(26 * s)} Z")


def house():
    return [
        (3, [path("M 14 388 L 14 346 Q 110 318 200 336 Q 300 352 386 326 L 386 388 Z")]),
        (3, [circle(372, 300, 24)]),
        (3, [circle(340, 316, 30)]),
        (5, [rect(252, 116, 40, 74, 4)]),
        (2, [circle(62, 130, 30), rect(90, 196, 220, 156, 4)]),
        (0, [poly([(66, 204), (200, 104), (334, 204)])]),
        (4, [rect(106, 226, 56, 52, 6), rect(238, 226, 56, 52, 6)]),
        (1, [path("M 176 352 L 176 282 Q 176 256 200 256 Q 224 256 224 282 L 224 352 Z")]),
        (INK, [path("M 134 226 V 278 M 106 252 H 162 M 266 226 V 278 M 238 252 H 294 "
                    "M 30 130 H 18 M 94 130 H 106 M 62 98 V 86 M 62 162 V 174 "
                    "M 40 108 L 32 100 M 84 152 L 92 160 M 84 108 L 92 100 M 40 152 L 32 160"),
]),
        (DOT, [circle(214, 306, 5)]),
    ]


def fish():
    cx, cy, rx, ry = 214, 230, 118, 78
    return [
        (3, [path("M 40 390 C 20 350 64 330 44 290 C 34 262 60 246 56 226 C 80 252 64 280 78 304 "
                  "C 92 336 64 356 76 390 Z"),
             path("M 322 390 C 306 356 348 344 336 310 C 356 334 360 360 350 390 Z"),
             path("M 352 390 C 350 362 380 352 376 326 C 396 350 392 372 386 390 Z")]),
        (4, [circle(344, 112, 16), circle(368, 150, 10), circle(330, 160, 8)]),
        (5, [path(f"M {cx - rx + 14} {cy} L {cx - rx - 62} {cy - 64} Q {cx - rx - 46} {cy} "
                  f"{cx - rx - 62} {cy + 64} Z")]),
        (0, [path(f"M {cx - 50} {cy - ry + 8} Q {cx - 10} {cy - ry - 60} {cx + 58} {cy - ry + 4} Z"),
             path(f"M {cx - 20} {cy + ry - 6} Q {cx + 4} {cy + ry + 40} {cx + 44} {cy + ry - 4} Z")]),
        (1, [ellipse(cx, cy, rx, ry)]),
        (2, [band_in_ellipse(cx, cy, rx, ry, cx - 64, cx - 34), band_in_ellipse(cx, cy, rx, ry, cx - 4, cx + 26)]),
        (None, [circle(cx + 66, cy - 18, 18)]),
        (DOT, [circle(cx + 70, cy - 16, 8)]),
        (INK, [path(f"M {cx + 86} {cy + 28} Q {cx + 100} {cy + 34} {cx + 108} {cy + 22}"),
               path(f"M {cx + 46} {cy + 30} Q {cx + 60} {cy + 46} {cx + 40} {cy + 54}")]),
    ]


def butterfly():
    cx = 196
    return [
        (3, [path("M 312 392 C 310 352 318 330 320 300 L 328 300 C 326 332 320 354 322 392 Z"),
             path("M 318 366 C 290 360 272 340 270 318 C 298 322 316 342 318 366 Z"),
             path("M 324 352 C 346 344 364 326 370 304 C 342 306 326 326 324 352 Z")]),
        (0, [circle(324 + 26 * math.cos(a), 272 + 26 * math.sin(a), 18) for a in
             [k * math.pi / 3 for k in range(6)]]),
        (5, [ellipse(cx - 78, 176, 78, 62, -28), ellipse(cx + 78, 176, 78, 62, 28)]),
        (4, [ellipse(cx - 58, 276, 54, 44, 30), ellipse(cx + 58, 276, 54, 44, -30)]),
        (2, [circle(cx - 86, 170, 24), circle(cx + 86, 170, 24), circle(cx - 62, 282, 15),
             circle(cx + 62, 282, 15), circle(324, 272, 16)]),
        (1, [ellipse(cx, 224, 17, 84)]),
        (INK, [path(f"M {cx - 6} 144 Q {cx - 20} 108 {cx - 40} 100 M {cx + 6} 144 Q {cx + 20} 108 {cx + 40} 100"),
               path(f"M {cx - 8} 200 H {cx + 8} M {cx - 10} 226 H {cx + 10} M {cx - 8} 252 H {cx + 8}")]),
        (DOT, [circle(cx - 40, 100, 7), circle(cx + 40, 100, 7)]),
    ]


def rocket():
    cx = 212
    return [
        (2, [star(60, 128, 20), star(348, 116, 16, turn=0.3), star(352, 300, 14), star(70, 256, 12, turn=0.4)]),
        (3, [circle(78, 350, 46)]),
        (1, [path(f"M {cx - 36} 330 Q {cx - 30} 370 {cx} 394 Q {cx + 30} 370 {cx + 36} 330 Z")]),
        (0, [path(f"M {cx - 44} 262 L {cx - 88} 318 L {cx - 80} 342 L {cx - 40} 318 Z"),
             path(f"M {cx + 44} 262 L {cx + 88} 318 L {cx + 80} 342 L {cx + 40} 318 Z")]),
        (5, [path(f"M {cx - 48} 330 L {cx - 48} 176 Q {cx - 48} 150 {cx - 36} 138 L {cx + 36} 138 "
                  f"Q {cx + 48} 150 {cx + 48} 176 L {cx + 48} 330 Z")]),
        (0, [path(f"M {cx - 36} 140 Q {cx - 20} 102 {cx} 88 Q {cx + 20} 102 {cx + 36} 140 Z")]),
        (4, [circle(cx, 206, 26), rect(cx - 48, 282, 96, 18)]),
        (INK, [circle(cx, 206, 16), path("M 48 340 Q 78 328 108 342 M 60 366 Q 82 374 104 366"),
               path(f"M {cx - 14} 340 Q {cx} 364 {cx + 14} 340")]),
    ]


def ice_cream():
    cx = 200
    return [
        (1, [poly([(cx - 70, 250), (cx + 70, 250), (cx, 392)])]),
        (3, [circle(cx - 48, 232, 50)]),
        (5, [circle(cx + 48, 232, 50)]),
        (2, [circle(cx, 168, 58)]),
        (0, [circle(cx + 14, 98, 20)]),
        (4, [rect(x, y, 10, 22, 5) for x, y in ((cx - 32, 136), (cx + 14, 132), (cx - 8, 172), (cx + 30, 168),
                                                   (cx - 44, 178), (cx - 10, 128), (cx + 12, 196))]),
        (INK, [path(f"M {cx + 18} 86 Q {cx + 24} 66 {cx + 42} 60"),
               path(f"M {cx - 48} 282 L {cx + 10} 368 M {cx} 282 L {cx + 30} 326 M {cx + 48} 282 L {cx - 10} 368 "
                    f"M {cx} 282 L {cx - 30} 326")]),
    ]


def rainbow():
    cx, base = 200, 318
    bands = [arc_band(cx, base, 176 - 22 * b, 154 - 22 * b) for b in range(6)]
    return [(b, [bands[b]]) for b in range(6)] + [
        (None, [cloud(62, 322, 1.1), cloud(334, 322, 1.1)]),
    ]


# Design d of the panel (d = 0 to 5) and the voice that names it (tools/sound/drawing).
DESIGNS = [house, fish, butterfly, rocket, ice_cream, rainbow]

# Six titles per design, in the grid's order.
TITLES = [
    ["My House", "Sweet Home", "Home!", "Cosy House", "Our Home", "Hello!"],
    ["My Fish", "Splash!", "Blub Blub", "Swim!", "Fishy!", "Hello!"],
    ["Butterfly", "Flutter!", "So Pretty", "Fly High", "Spring!", "Hello!"],
    ["My Rocket", "Blast Off!", "To Space!", "Zoom!", "3, 2, 1!", "Wow!"],
    ["Ice Cream", "Yummy!", "Sweet!", "Yum Yum", "Cool!", "For You"],
    ["Rainbow", "Hooray!", "So Bright", "Sunny Day", "Colours!", "Happy!"],
]


def paint(shapes, attrs):
    return "".join(s.replace("%P%", attrs) for s in shapes)


FILL_BLACK = 'fill="#000" stroke="none"'
LINES = (f'fill="none" stroke="{OUTLINE}" stroke-width="{LINE_WIDTH}" stroke-linejoin="round" '
         'stroke-linecap="round"')


def _covers(layers):
    return any(region not in (INK, DOT) for region, _ in layers)


def _cover_mask(mid, layers, outline=False):
    """A mask that hides what the given layers cover (their outline too when asked)."""
    attrs = FILL_BLACK
    if outline:
        attrs = f'fill="#000" stroke="#000" stroke-width="{LINE_WIDTH + 2}" stroke-linejoin="round"'
    body = "".join(paint(shapes, attrs) for region, shapes in layers if region not in (INK, DOT))
    return (f'<mask id="{mid}" maskUnits="userSpaceOnUse" x="0" y="0" width="{SIZE}" height="{SIZE}">'
            f'<rect width="{SIZE}" height="{SIZE}" fill="#fff"/>{body}</mask>')


def region_body(layers, b, colour=None):
    """Region b filled with its colour (or the given one), cut by everything painted after it."""
    colour = colour or BRUSH_COLOURS[b]
    defs, body = "", ""
    for i, (region, shapes) in enumerate(layers):
        if region != b:
            continue
        fill = paint(shapes, f'fill="{colour}" stroke="none"')
        if _covers(layers[i + 1:]):
            defs += _cover_mask(f"cut{i}", layers[i + 1:])
            fill = f'<g mask="url(#cut{i})">{fill}</g>'
        body += fill
    return f"<defs>{defs}</defs>{body}"


def lines_body(layers):
    defs, body = "", ""
    for i, (region, shapes) in enumerate(layers):
        if region == INK:
            body += paint(shapes, LINES)
            continue
        if region == DOT:
            body += paint(shapes, f'fill="{OUTLINE}" stroke="none"')
            continue
        defs += _cover_mask(f"over{i}", layers[i + 1:])
        body += f'<g mask="url(#over{i})">{paint(shapes, LINES)}</g>'
    return f"<defs>{defs}</defs>{body}"


def finished_body(layers):
    """The design fully coloured, on paper: the design panel's preview and the check of the regions."""
    out = f'<rect width="{SIZE}" height="{SIZE}" fill="#fff"/>'
    for b in range(6):
        out += region_body(layers, b).replace('id="cut', f'id="r{b}cut').replace("url(#cut", f"url(#r{b}cut")
    return out + lines_body(layers)


def pattern_cut(layers):
    """Defs and mask id that keep a pattern off the object and its lines."""
    return _cover_mask("object", layers, outline=True), "object"
