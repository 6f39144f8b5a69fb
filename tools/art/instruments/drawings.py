"""Pictures of the instrument-repairing game: the music room, the instrument buttons, the five repair
panels' parts and the instruments the pupils play. SVG, y down; each drawing is (width, height, body)."""

import math

from .. import room
from ..palette import (BLUE, CREAM, DIRT, GREEN, GREY, ORANGE, OUTLINE, PINK, PURPLE, RED, TEAL, WHITE, WOOD,
                     WOOD_DARK, YELLOW)
from ..svg import circle, ellipse, group, line, path, polygon, polyline, rect, round_button, shine, text

GOLD = "#f2b134"
GOLD_DARK = "#c98a16"
BRASS_SHINE = "#ffe08a"
DRUM_RED = RED
SKIN = "#fff4dc"
BLACK_KEY = "#3b3046"
DUST = DIRT


# ---- helpers ---------------------------------------------------------------------------------------

def fit(drawing, box_w, box_h=None, pad=6, turn=0.0):
    """The drawing (turned by `turn` degrees) shrunk, never grown, into a box_w x box_h picture, centred:
    a tray-sized piece whose box stays big enough for a finger however thin the part is."""
    box_h = box_h or box_w
    w, h, body = drawing
    a = math.radians(turn)
    tw, th = abs(w * math.cos(a)) + abs(h * math.sin(a)), abs(w * math.sin(a)) + abs(h * math.cos(a))
    s = min(1.0, (box_w - 2 * pad) / tw, (box_h - 2 * pad) / th)
    return box_w, box_h, group(body, f"translate({box_w / 2:.1f} {box_h / 2:.1f}) scale({s:.4f}) rotate({turn}) "
                                     f"translate({-w / 2:.1f} {-h / 2:.1f})")


def silhouette(drawing, fid):
    """The flat translucent outline a part leaves where it belongs."""
    w, h, body = drawing
    r, g, b = (int(OUTLINE[i:i + 2], 16) / 255 for i in (1, 3, 5))
    filt = (f'<defs><filter id="{fid}"><feColorMatrix type="matrix" values="0 0 0 0 {r:.3f} 0 0 0 0 {g:.3f} '
            f'0 0 0 0 {b:.3f} 0 0 0 0.5 0"/></filter></defs>')
    return w, h, filt + f'<g filter="url(#{fid})">{body}</g>'


def crack(points, width=4):
    return polyline(points, OUTLINE, width)


def note_head(cx, cy, r=11, fill=OUTLINE):
    return ellipse(cx, cy, r * 1.25, r, fill, outline=False, extra=f'transform="rotate(-20 {cx} {cy})"')


# ---- the music room --------------------------------------------------------------------------------

FLOOR_TOP = 400  # SVG y of the floor's edge


def music_room():
    body = room.wall(FLOOR_TOP) + room.floor(FLOOR_TOP) + room.bunting()
    body += room.window(40, 150, 170, 150)
    body += room.blackboard(300, 150, 360, 190, doodles=False)
    # Chalk notes on the board instead of letters.
    chalk = 'stroke="#f4f1e8" stroke-width="4" fill="none" stroke-linecap="round" opacity="0.85"'
    for i in range(5):
        y = 195 + i * 18
        body += f'<line x1="330" y1="{y}" x2="630" y2="{y}" {chalk}/>'
    for i, (x, y) in enumerate(((370, 249), (430, 231), (490, 258), (550, 222), (600, 240))):
        body += f'<ellipse cx="{x}" cy="{y}" rx="11" ry="8" fill="#f4f1e8" opacity="0.85"/>'
        body += f'<line x1="{x + 10}" y1="{y}" x2="{x + 10}" y2="{y - 44}" {chalk}/>'
    body += room.bookshelf(740, 230, 180, 170)
    body += room.clock_face(830, 170, 34)
    body += room.plant(60, 392)
    body += room.rug(480, 560, 380, 60)
    return 960, 640, body


def dim():
    return 16, 16, rect(0, 0, 16, 16, OUTLINE, outline=False, extra='opacity="0.55"')


def board():
    w, h = 520, 480
    return w, h, (rect(6, 10, w - 12, h - 14, OUTLINE, radius=34, outline=False, extra='opacity="0.25"')
                  + rect(4, 4, w - 12, h - 14, CREAM, radius=34, width=5)
                  + rect(22, 22, w - 48, h - 50, "#fff2d6", radius=24, outline=False))


def tray():
    w, h = 140, 450
    out = rect(4, 4, w - 8, h - 8, WOOD, radius=26, width=5)
    out += rect(16, 16, w - 32, h - 32, "#e8b888", radius=18, outline=False)
    for k in range(3):
        out += line(24, 120 + k * 103, w - 24, 120 + k * 103, WOOD_DARK, 4)
    return w, h, out


def target_ring(size=150):
    c = size / 2
    return size, size, (circle(c, c, c - 8, "none", outline=YELLOW, width=8,
                               extra='stroke-dasharray="18 12" opacity="0.95"')
                        + circle(c, c, c - 20, "none", outline=WHITE, width=3, extra='opacity="0.8"'))


def hand_hint():
    # The same friendly pointing hand as misc/handPointer.png, drawn small for the panels.
    w, h = 70, 90
    out = rect(18, 36, 40, 44, "#ffd8b8", radius=14)
    out += rect(26, 4, 14, 46, "#ffd8b8", radius=7)
    out += rect(40, 40, 10, 20, "#ffd8b8", radius=5, width=3)
    out += rect(14, 76, 48, 12, BLUE, radius=5, width=3)
    return w, h, out


# ---- buttons in the classroom ----------------------------------------------------------------------

def button(icon, fill):
    size = 130
    iw, ih, ibody = fit(icon, 96, pad=2)
    return size, size, round_button(size, fill, group(ibody, f"translate({(size - iw) / 2} {(size - ih) / 2})"))


def bandage(cx, cy, angle):
    return group(rect(-26, -9, 52, 18, "#ffc9a8", radius=8, width=3)
                 + "".join(circle(dx, dy, 2, OUTLINE, outline=False) for dx in (-6, 6) for dy in (-3, 3)),
                 f"translate({cx} {cy}) rotate({angle})")


def broken_guitar_icon():
    w, h, body = guitar_body()
    return w, h, body + bandage(w * 0.55, h * 0.62, -30)


def broken_drum_icon():
    w, h, body = drum_shell()
    return w, h, body + bandage(w * 0.3, h * 0.35, 20)


def broken_sax_icon():
    w, h, body = sax_whole()
    return w, h, body + bandage(w * 0.55, h * 0.45, 35)


def broken_piano_icon():
    w, h, body = piano_body()
    return w, h, body + ellipse(w * 0.3, h * 0.45, 40, 22, DUST, outline=False, extra='opacity="0.8"') + bandage(
        w * 0.7, h * 0.3, -20)


def book_icon():
    return music_book(False)


# ---- drum ------------------------------------------------------------------------------------------

def drum_shell():
    w, h = 270, 150
    out = rect(8, 4, w - 16, h - 8, DRUM_RED, radius=10, width=5)
    out += shine(24, 16, 30, h - 40)
    zig = [(18 + i * (w - 36) / 8, 20 if i % 2 == 0 else h - 20) for i in range(9)]
    out += polyline(zig, WHITE, 6) + polyline(zig, OUTLINE, 2, extra='opacity="0.4"')
    out += crack([(w * 0.62, 8), (w * 0.66, 40), (w * 0.6, 62), (w * 0.67, 92)], 4)
    return w, h, out


def drum_top():
    w, h = 290, 80
    return w, h, (ellipse(w / 2, h / 2, w / 2 - 4, h / 2 - 4, GREY)
                  + ellipse(w / 2, h / 2 - 4, w / 2 - 16, h / 2 - 14, SKIN, width=3)
                  + shine(w / 2 - 60, h / 2 - 14, 40, 8))


def drum_bottom():
    # Drawn into a taller picture than the hoop itself, so its place is big enough to find.
    w, h = 290, 64
    return w, h, rect(4, 12, w - 8, 40, GREY, radius=18) + shine(24, 18, 200, 6)


def drum_badge():
    w, h = 90, 90
    c = 45
    pts = []
    for i in range(10):
        r = 36 if i % 2 == 0 else 16
        a = -math.pi / 2 + i * math.pi / 5
        pts.append((c + r * math.cos(a), c + r * math.sin(a)))
    return w, h, circle(c, c, 42, BLUE) + polygon(pts, YELLOW, width=3)


def drum_stick():
    w, h = 190, 28
    return w, h, (rect(4, 8, w - 30, 12, "#f1d3a0", radius=6, width=3)
                  + circle(w - 16, h / 2, 11, "#f1d3a0", width=3))


def drum_whole():
    """The mended drum worn by its pupil."""
    w, h = 150, 90
    out = ellipse(w / 2, 16, w / 2 - 6, 12, GREY) + ellipse(w / 2, 14, w / 2 - 14, 8, SKIN, width=3)
    out += rect(10, 18, w - 20, h - 32, DRUM_RED, radius=6, width=4)
    zig = [(16 + i * (w - 32) / 6, 24 if i % 2 == 0 else h - 22) for i in range(7)]
    out += polyline(zig, WHITE, 4)
    out += rect(6, h - 18, w - 12, 14, GREY, radius=6, width=4)
    return w, h, out


def small_stick():
    w, h = 100, 16
    return w, h, rect(3, 4, w - 18, 8, "#f1d3a0", radius=4, width=3) + circle(w - 9, h / 2, 7, "#f1d3a0", width=3)


# ---- saxophone -------------------------------------------------------------------------------------

def sax_tube():
    w, h = 84, 200
    out = path("M 24 6 L 60 6 L 72 194 L 12 194 Z", GOLD, width=5)
    out += path("M 30 14 L 38 14 L 36 184 L 24 184 Z", BRASS_SHINE, outline=False, extra='opacity="0.7"')
    out += crack([(46, 70), (56, 90), (46, 106), (58, 124)], 3)
    return w, h, out


# The loose parts keep their strokes inside their pictures: the tray shrinks a picture to its box, and a
# stroke beyond the box would hang over the tray's rim.

def sax_neck():
    """The crook from the top of the tube up and over to the mouthpiece."""
    w, h = 150, 100
    d = "M 118 90 Q 114 20 62 20 L 34 22"
    out = path(d, "none", outline=GOLD_DARK, width=26) + path(d, "none", outline=GOLD, width=18)
    out += rect(6, 12, 32, 20, OUTLINE, radius=7, outline=False)
    return w, h, out


def sax_bow():
    """The U at the bottom, from the tube round to the bell."""
    w, h = 180, 124
    d = "M 32 6 L 32 48 Q 32 96 86 96 Q 142 96 148 40"
    out = path(d, "none", outline=GOLD_DARK, width=44) + path(d, "none", outline=GOLD, width=34)
    out += path("M 40 60 Q 48 84 84 86", "none", outline=BRASS_SHINE, width=6, extra='opacity="0.8"')
    return w, h, out


def sax_bell():
    w, h = 130, 150
    out = path("M 44 146 L 38 70 Q 30 24 6 10 L 124 10 Q 100 24 92 70 L 86 146 Z", GOLD, width=5)
    out += ellipse(65, 12, 58, 8, GOLD_DARK, width=4)
    out += shine(50, 70, 8, 44)
    return w, h, out


def sax_key():
    w, h = 60, 60
    return w, h, circle(30, 30, 25, BRASS_SHINE, outline=GOLD_DARK, width=6) + circle(30, 30, 11, WHITE, width=3)


def sax_keys():
    w, h = 80, 200
    return w, h, (rect(34, 8, 12, 184, GOLD_DARK, radius=6, width=3)
                  + "".join(group(sax_key()[2], f"translate(10 {10 + i * 60})") for i in range(3)))


def sax_whole():
    """The mended saxophone: a broad gold body with its U, a flared bell, keys and a crook, so that it reads
    as a saxophone on a small button and in a pupil's hands."""
    w, h = 150, 230
    body = "M 58 58 L 62 168 Q 64 208 100 208 Q 132 208 130 168 L 128 150"
    out = path(body, "none", outline=GOLD_DARK, width=40) + path(body, "none", outline=GOLD, width=30)
    out += path("M 52 70 L 54 170", "none", outline=BRASS_SHINE, width=6, extra='opacity="0.8"')
    out += path("M 112 154 L 104 104 Q 98 82 82 74 L 148 74 Q 140 82 138 104 L 146 154 Z", GOLD, width=4)
    out += ellipse(115, 76, 32, 7, GOLD_DARK, width=3)
    crook = "M 60 62 Q 58 22 30 18 L 16 20"
    out += path(crook, "none", outline=GOLD_DARK, width=18) + path(crook, "none", outline=GOLD, width=11)
    out += rect(2, 12, 18, 15, OUTLINE, radius=5, outline=False)
    out += "".join(circle(61, 96 + i * 24, 8, BRASS_SHINE, outline=GOLD_DARK, width=3) for i in range(3))
    return w, h, out


# ---- music book ------------------------------------------------------------------------------------

def music_book(with_notes=True):
    w, h = 440, 300
    out = path(f"M 10 30 Q 110 0 216 30 L 216 {h - 10} Q 110 {h - 40} 10 {h - 10} Z", WHITE, width=5)
    out += path(f"M 224 30 Q 330 0 430 30 L 430 {h - 10} Q 330 {h - 40} 224 {h - 10} Z", WHITE, width=5)
    out += rect(212, 24, 16, h - 30, PURPLE, radius=6, width=4)
    for page in (0, 1):
        x0 = 30 + page * 214
        for i in range(5):
            y = 110 + i * 22
            out += line(x0, y, x0 + 170, y, GREY, 3)
    if with_notes:
        for x, y in ((70, 180), (120, 158), (300, 168), (360, 146)):
            out += note_head(x, y, 9) + line(x + 10, y, x + 10, y - 46, OUTLINE, 4)
    return w, h, out


def note_quarter():
    w, h = 70, 110
    return w, h, note_head(26, 90, 15, PINK) + line(44, 86, 44, 10, OUTLINE, 6)


def note_eighth():
    w, h = 80, 110
    return w, h, (note_head(24, 90, 15, BLUE) + line(42, 86, 42, 10, OUTLINE, 6)
                  + path("M 42 10 Q 72 30 62 64", "none", outline=OUTLINE, width=6))


def note_pair():
    w, h = 110, 110
    return w, h, (note_head(22, 92, 14, GREEN) + note_head(82, 82, 14, GREEN) + line(39, 88, 39, 16, OUTLINE, 6)
                  + line(99, 78, 99, 8, OUTLINE, 6) + polygon([(37, 8), (101, 0), (101, 14), (37, 22)], OUTLINE, False))


def note_clef():
    w, h = 80, 130
    d = "M 44 124 Q 24 126 26 110 M 40 116 L 40 8 Q 62 20 46 48 Q 10 76 22 96 Q 40 116 58 96 Q 66 76 42 76 Q 26 80 34 92"
    return w, h, path(d, "none", outline=ORANGE, width=9) + path(d, "none", outline=OUTLINE, width=2)


# ---- guitar ----------------------------------------------------------------------------------------

def guitar_body():
    w, h = 220, 250
    d = ("M 110 8 C 160 8 170 40 160 80 C 156 100 206 110 206 170 C 206 230 160 244 110 244 "
         "C 60 244 14 230 14 170 C 14 110 64 100 60 80 C 50 40 60 8 110 8 Z")
    out = path(d, ORANGE, width=5) + path(d, "none", outline="#d9480f", width=10,
                                          extra='transform="translate(11 12) scale(0.9)"')
    out += circle(110, 120, 30, WOOD_DARK, width=4)
    out += crack([(50, 98), (40, 114), (54, 128), (44, 146)], 4)
    return w, h, out


def guitar_neck():
    w, h = 60, 260
    out = rect(18, 60, 24, 196, WOOD, width=4)
    out += "".join(line(18, 90 + i * 30, 42, 90 + i * 30, GREY, 3) for i in range(6))
    out += path("M 10 62 L 14 6 L 46 6 L 50 62 Z", WOOD_DARK, width=4)
    out += "".join(circle(x, 20 + i * 16, 4, WHITE, width=2) for i in range(3) for x in (8, 52))
    return w, h, out


def guitar_bridge():
    w, h = 100, 34
    return w, h, rect(4, 4, w - 8, h - 8, WOOD_DARK, radius=8) + "".join(
        circle(24 + i * 26, h / 2, 4, WHITE, width=2) for i in range(3))


def guitar_patch():
    w, h = 92, 50
    return w, h, group(rect(-40, -17, 80, 34, "#ffc9a8", radius=12, width=4)
                       + rect(-12, -17, 24, 34, "#ffe3cf", outline=False)
                       + "".join(circle(dx, dy, 2.5, OUTLINE, outline=False) for dx in (-26, 26) for dy in (-6, 6)),
                       f"translate({w / 2} {h / 2}) rotate(-25)")


def guitar_strings():
    w, h = 40, 350
    return w, h, "".join(line(8 + i * 8, 4, 8 + i * 8, h - 4, "#e9ecef", 3) + line(8 + i * 8, 4, 8 + i * 8, h - 4,
                                                                                   OUTLINE, 1)
                         for i in range(4))


def strings_coil(w=120, h=92):
    """The new strings as they come from the shop, coiled: long thin strings would vanish in the tray."""
    cx, cy = w / 2, h / 2
    out = ""
    for i, r in enumerate((38, 30, 22)):
        out += ellipse(cx, cy, r + 8, r, "none", outline=OUTLINE, width=6)
        out += ellipse(cx, cy, r + 8, r, "none", outline="#dee2e6" if i % 2 else "#f1f3f5", width=3)
    out += rect(cx + 22, cy + 14, 30, 20, YELLOW, radius=5, width=3)
    return w, h, out


def guitar_whole():
    w, h = 190, 90
    d = "M 70 12 C 100 12 104 30 130 30 L 180 30 L 180 56 L 130 56 C 104 56 100 78 70 78 C 30 78 8 66 8 45 C 8 24 30 12 70 12 Z"
    out = path(d, ORANGE, width=4) + circle(80, 45, 12, WOOD_DARK, width=3)
    out += rect(100, 36, 80, 14, WOOD, width=3) + rect(170, 30, 18, 26, WOOD_DARK, radius=4, width=3)
    out += "".join(line(40, 40 + i * 4, 184, 40 + i * 4, WHITE, 1.5) for i in range(3))
    return w, h, out


# ---- piano -----------------------------------------------------------------------------------------

def piano_body():
    """The toy piano with a gap where its right keys and its music stand belong."""
    w, h = 380, 260
    out = rect(8, 40, w - 16, h - 60, PINK, radius=18, width=5)
    out += rect(20, 28, w - 40, 30, "#e64980", radius=10, width=4)
    out += rect(30, 130, w - 60, 90, WHITE, radius=6, width=4)
    keys = (w - 60) / 10
    for i in range(5):
        out += line(30 + keys * (i + 1), 130, 30 + keys * (i + 1), 220, OUTLINE, 3)
    for i in (0, 1, 3):
        out += rect(30 + keys * (i + 1) - 9, 130, 18, 54, BLACK_KEY, radius=3, outline=False)
    out += rect(30 + keys * 5, 130, keys * 5, 90, "#f6d5e2", outline=False) + line(
        30 + keys * 5, 130, 30 + keys * 5, 220, OUTLINE, 3)
    out += rect(30, 226, 20, 30, WOOD_DARK, radius=4, width=3) + rect(w - 50, 226, 20, 30, WOOD_DARK, radius=4, width=3)
    return w, h, out


def piano_keys():
    w, h = 166, 94
    keys = w / 5
    out = rect(2, 2, w - 4, h - 4, WHITE, radius=6, width=4)
    for i in range(4):
        out += line(keys * (i + 1), 2, keys * (i + 1), h - 2, OUTLINE, 3)
    for i in (0, 1, 3):
        out += rect(keys * (i + 1) - 9, 2, 18, 54, BLACK_KEY, radius=3, outline=False)
    return w, h, out


def piano_stand():
    """The music stand: one sheet with its staff and notes (stems and a beam, so they read as music) on a
    wooden ledge, and the peg that goes into the lid."""
    w, h = 190, 74
    out = rect(w / 2 - 16, 54, 32, 16, WOOD_DARK, radius=4, width=3)
    out += rect(6, 40, w - 12, 18, WOOD, radius=7, width=4)
    out += rect(22, 4, w - 44, 44, WHITE, radius=3, width=3)
    for i in range(4):
        out += line(32, 13 + i * 9, w - 32, 13 + i * 9, GREY, 2)
    out += note_head(52, 36, 6, PURPLE) + line(59, 35, 59, 9, OUTLINE, 3)
    out += note_head(84, 27, 6, BLUE) + line(91, 26, 91, 6, OUTLINE, 3)
    out += note_head(116, 36, 6, GREEN) + note_head(142, 31, 6, GREEN)
    out += line(123, 35, 123, 10, OUTLINE, 3) + line(149, 30, 149, 8, OUTLINE, 3)
    out += polygon([(122, 8), (150, 5), (150, 11), (122, 14)], OUTLINE, False)
    return w, h, out


def dust_patch(seed):
    w, h = 150, 100
    out = ""
    for i, (cx, cy, rx, ry) in enumerate(((75, 50, 62, 34), (40, 40, 28, 22), (110, 62, 30, 22), (80, 28, 26, 16))):
        shade = DUST if (i + seed) % 2 == 0 else "#a1887f"
        out += ellipse(cx, cy, rx, ry, shade, outline=False, extra='opacity="0.92"')
    out += "".join(circle(30 + ((i * 37 + seed * 11) % 90), 20 + ((i * 23 + seed * 7) % 60), 4, "#6d4c41",
                          outline=False) for i in range(7))
    return w, h, out


def spray():
    w, h = 80, 120
    out = rect(14, 40, 50, 76, TEAL, radius=12, width=4)
    out += rect(28, 20, 22, 24, WHITE, width=4) + path("M 28 20 L 28 8 L 70 8 L 70 20 Z", BLUE, width=4)
    out += rect(22, 62, 34, 30, WHITE, radius=6, width=3) + circle(39, 77, 8, BLUE, width=2)
    return w, h, out


def mist():
    w, h = 180, 120
    return w, h, "".join(circle(30 + (i * 53) % 130, 20 + (i * 31) % 80, 10 + (i % 3) * 6, WHITE, outline=False,
                                extra='opacity="0.8"') for i in range(12))


def cloth():
    w, h = 180, 170
    out = path("M 10 30 Q 60 0 120 16 Q 176 10 170 60 Q 180 120 160 150 Q 100 172 40 158 Q 0 150 12 100 Q 0 60 10 30 Z",
               YELLOW, width=5)
    out += "".join(line(30 + i * 30, 40, 20 + i * 30, 140, ORANGE, 4) for i in range(5))
    return w, h, out


def dustbin():
    w, h = 110, 130
    out = path("M 12 28 L 98 28 L 88 126 L 22 126 Z", GREEN, width=5)
    out += rect(4, 14, 102, 20, "#40c057", radius=8, width=4)
    out += "".join(line(34 + i * 21, 44, 36 + i * 19, 112, "#2f9e44", 5) for i in range(3))
    return w, h, out


def paper_ball():
    w, h = 86, 80
    out = path("M 14 40 Q 10 10 42 8 Q 76 6 78 38 Q 80 72 44 74 Q 8 74 14 40 Z", WHITE, width=4)
    out += polyline([(24, 30), (42, 42), (58, 26)], GREY, 3) + polyline([(30, 58), (48, 50), (64, 60)], GREY, 3)
    return w, h, out


def apple_core():
    w, h = 70, 90
    out = path("M 18 14 Q 35 30 52 14 Q 40 45 52 76 Q 35 62 18 76 Q 30 45 18 14 Z", "#fff3bf", width=4)
    out += ellipse(35, 12, 16, 8, RED, width=3) + ellipse(35, 80, 16, 8, RED, width=3)
    out += rect(33, 0, 4, 8, WOOD_DARK, outline=False)
    return w, h, out


def piano_whole():
    w, h = 170, 110
    out = rect(6, 10, w - 12, h - 36, PINK, radius=12, width=4)
    out += rect(16, 44, w - 32, 34, WHITE, radius=4, width=3)
    for i in range(7):
        out += line(16 + (w - 32) / 8 * (i + 1), 44, 16 + (w - 32) / 8 * (i + 1), 78, OUTLINE, 2)
    out += rect(20, 80, 14, 26, WOOD_DARK, radius=3, width=3) + rect(w - 34, 80, 14, 26, WOOD_DARK, radius=3, width=3)
    return w, h, out


def music_notes():
    w, h = 90, 70
    return w, h, (note_head(20, 56, 8, PURPLE) + line(28, 54, 28, 14, OUTLINE, 4)
                  + note_head(60, 44, 8, BLUE) + line(68, 42, 68, 4, OUTLINE, 4)
                  + path("M 68 4 Q 86 14 80 30", "none", outline=OUTLINE, width=4))


def star_burst():
    return drum_badge()


__all__ = [name for name in dir() if not name.startswith("_")]
