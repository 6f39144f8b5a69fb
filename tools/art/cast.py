"""The cast (a teacher and five pupils) drawn as separate parts so timelines can move them.

Parts per member, in assets/scenes/cast/: body (torso, legs, shoes), arm (used for both arms), head (face,
ears, hair), eyes, eyesClosed, mouth, mouthOpen. Sizes and joints are in cast_model.py.
"""

import os

from .cast_model import STYLE
from .palette import CAST, OUTLINE, PINK, RED, WHITE, YELLOW
from .svg import circle, ellipse, group, path, polygon, rect, save, shine

BLUSH = "#ff8fa3"
MOUTH_INSIDE = "#c2255c"


def star(cx, cy, r, fill):
    import math
    pts = []
    for i in range(10):
        radius = r if i % 2 == 0 else r * 0.45
        a = math.pi / 2 + i * math.pi / 5
        pts.append((round(cx + radius * math.cos(a), 2), round(cy - radius * math.sin(a), 2)))
    return polygon(pts, fill, width=3)


def pupil_body(c, bottom):
    skin, top, low, shoes = c["skin"], c["top"], c["bottom"], c["shoes"]
    out = rect(52, 2, 16, 16, skin)  # neck
    if bottom == "trousers":
        out += rect(32, 76, 27, 50, low, radius=6) + rect(61, 76, 27, 50, low, radius=6)
    elif bottom == "shorts":
        out += rect(36, 96, 18, 30, skin, radius=6) + rect(66, 96, 18, 30, skin, radius=6)
        out += rect(30, 76, 29, 28, low, radius=6) + rect(61, 76, 29, 28, low, radius=6)
    else:  # skirt
        out += rect(38, 96, 16, 30, skin, radius=6) + rect(66, 96, 16, 30, skin, radius=6)
        out += path("M 30 74 L 90 74 L 104 106 Q 60 114 16 106 Z", low)
    out += ellipse(44, 128, 18, 9, shoes) + ellipse(76, 128, 18, 9, shoes)
    out += shine(40, 125, 6, 2.5) + shine(72, 125, 6, 2.5)
    out += rect(22, 12, 76, 74, top, radius=22)
    out += path("M 46 13 Q 60 30 74 13 Z", WHITE, width=3)  # collar
    out += circle(60, 44, 3, WHITE, width=2) + circle(60, 60, 3, WHITE, width=2)
    out += shine(40, 26, 10, 5, 0.3)
    return out


def teacher_body(c):
    skin, top, low, shoes = c["skin"], c["top"], c["bottom"], c["shoes"]
    out = rect(66, 2, 18, 20, skin)
    out += rect(54, 180, 16, 36, skin, radius=6) + rect(80, 180, 16, 36, skin, radius=6)
    out += path("M 36 98 L 114 98 L 134 190 Q 75 200 16 190 Z", low)
    out += ellipse(60, 218, 19, 9, shoes) + ellipse(90, 218, 19, 9, shoes)
    out += shine(56, 215, 6, 2.5) + shine(86, 215, 6, 2.5)
    out += rect(30, 14, 90, 96, top, radius=26)
    out += path("M 56 15 L 75 40 L 94 15 Z", WHITE, width=3)
    out += star(96, 56, 9, YELLOW)
    out += shine(50, 30, 12, 6, 0.3)
    return out


def arm(c, w, h):
    skin, top = c["skin"], c["top"]
    sleeve_h = h * 0.46
    return (
        rect(w * 0.25, sleeve_h - 6, w * 0.5, h * 0.82 - sleeve_h, skin, radius=w * 0.25)
        + circle(w / 2, h - w * 0.32 - 3, w * 0.32, skin)
        + rect(4, 4, w - 8, sleeve_h, top, radius=(w - 8) / 2)
    )


def hair_back(style, c, w, cy):
    hair = c["hair"]
    if style == "puffs":
        return circle(26, cy - 38, 22, hair) + circle(w - 26, cy - 38, 22, hair)
    if style == "ponytail":
        return path(f"M {w - 40} {cy - 40} Q {w + 2} {cy - 30} {w - 6} {cy + 30} Q {w - 20} {cy} {w - 40} {cy - 10} Z",
                    hair)
    if style == "afro":
        return "".join(circle(x, y, r, hair) for x, y, r in (
            (28, cy - 22, 24), (44, cy - 40, 24), (96, cy - 40, 24), (112, cy - 22, 24), (70, cy - 46, 24)))
    if style == "bob":
        return rect(14, cy - 56, w - 28, 96, hair, radius=40)
    if style == "bun":
        return circle(w / 2, cy - 62, 22, hair) + rect(18, cy - 40, w - 36, 72, hair, radius=30)
    return ""


def hair_front(style, c, w, cy):
    hair = c["hair"]
    left, right = w / 2 - 52, w / 2 + 52
    if style == "short":
        return path(
            f"M {left} {cy + 6} C {left - 4} {cy - 50}, {w / 2 - 20} {cy - 60}, {w / 2} {cy - 58} "
            f"C {w / 2 + 26} {cy - 60}, {right + 6} {cy - 44}, {right} {cy + 6} "
            f"L {right - 8} {cy - 14} L {w / 2 + 34} {cy - 26} L {w / 2 + 22} {cy - 16} L {w / 2 + 8} {cy - 30} "
            f"L {w / 2 - 4} {cy - 18} L {w / 2 - 18} {cy - 30} L {w / 2 - 30} {cy - 18} L {left + 8} {cy - 22} Z",
            hair) + path(f"M {w / 2} {cy - 58} Q {w / 2 + 4} {cy - 72} {w / 2 + 16} {cy - 70}", "none", width=5,
                         outline=hair) + path(f"M {w / 2} {cy - 58} Q {w / 2 + 4} {cy - 72} {w / 2 + 16} {cy - 70}",
                                              "none", width=2)
    if style in ("puffs", "afro", "ponytail"):
        cap = path(
            f"M {left - 1} {cy + 2} C {left - 4} {cy - 64}, {right + 4} {cy - 64}, {right + 1} {cy + 2} "
            f"C {right - 8} {cy - 22}, {w / 2 + 20} {cy - 26}, {w / 2} {cy - 20} "
            f"C {w / 2 - 20} {cy - 26}, {left + 8} {cy - 22}, {left - 1} {cy + 2} Z", hair)
        if style == "ponytail":
            cap += (polygon([(right - 14, cy - 44), (right + 4, cy - 58), (right + 6, cy - 34)], PINK, width=3)
                    + polygon([(right - 14, cy - 44), (right - 34, cy - 62), (right - 32, cy - 34)], PINK, width=3)
                    + circle(right - 14, cy - 44, 6, PINK, width=3))
        if style == "puffs":
            cap += circle(24, cy - 18, 5, YELLOW, width=2) + circle(w - 24, cy - 18, 5, YELLOW, width=2)
        return cap
    if style == "bob":
        return path(f"M {left - 2} {cy + 10} C {left - 4} {cy - 76}, {right + 4} {cy - 76}, {right + 2} {cy + 10} "
                    f"L {right - 6} {cy - 24} L {left + 6} {cy - 24} Z", hair)
    if style == "bun":
        return path(f"M {left - 2} {cy + 16} C {left - 6} {cy - 76}, {right + 6} {cy - 76}, {right + 2} {cy + 16} "
                    f"C {right - 6} {cy - 20}, {w / 2 + 14} {cy - 36}, {w / 2 - 6} {cy - 34} "
                    f"C {w / 2 - 30} {cy - 28}, {left + 6} {cy - 18}, {left - 2} {cy + 16} Z", hair)
    return ""


def head(member):
    style = STYLE[member]
    fig = style["figure"]
    c = CAST[member]
    w, h = fig.head
    cy = h - 12 - 50  # face centre, y-down: the neck (anchor) sits 12 units above the bottom
    skin = c["skin"]
    face = (
        circle(w / 2 - 50, cy + 4, 11, skin) + circle(w / 2 + 50, cy + 4, 11, skin)
        + circle(w / 2, cy, 50, skin)
        + ellipse(w / 2 - 30, cy + 18, 9, 5, BLUSH, outline=False, extra='opacity="0.6"')
        + ellipse(w / 2 + 30, cy + 18, 9, 5, BLUSH, outline=False, extra='opacity="0.6"')
        + ellipse(w / 2, cy + 8, 4, 3, BLUSH, width=2)
    )
    return hair_back(style["hair"], c, w, cy) + face + hair_front(style["hair"], c, w, cy)


def eyes(member, closed):
    w, h = STYLE[member]["figure"].eyes
    glasses = member == "teacher"
    gap = 20 if glasses else 16
    out = ""
    for x in (w / 2 - gap, w / 2 + gap):
        if closed:
            out += path(f"M {x - 7} {h / 2} Q {x} {h / 2 + 6} {x + 7} {h / 2}", "none", width=4)
        else:
            out += ellipse(x, h / 2, 7, 9, OUTLINE, outline=False) + circle(x + 2.5, h / 2 - 3.5, 2.6, WHITE,
                                                                                outline=False)
    if glasses:
        out += (circle(w / 2 - gap, h / 2, 14, WHITE, width=3, extra='fill-opacity="0.25"')
                + circle(w / 2 + gap, h / 2, 14, WHITE, width=3, extra='fill-opacity="0.25"')
                + path(f"M {w / 2 - 6} {h / 2 - 2} Q {w / 2} {h / 2 - 6} {w / 2 + 6} {h / 2 - 2}", "none", width=3))
    return out


def mouth(open_):
    if open_:
        return (path("M 5 4 Q 16 24 27 4 Z", MOUTH_INSIDE, width=3)
                + ellipse(16, 13, 5, 3, RED, outline=False))
    return path("M 6 6 Q 16 17 26 6", "none", width=4)


def face(member, eyes_closed, mouth_open):
    """The head with its eyes and mouth in place, in the head picture's own box (y down)."""
    fig = STYLE[member]["figure"]
    hh = fig.head[1]
    ex, ey = fig.eyes_at
    mx, my = fig.mouth_at
    ew, eh = fig.eyes
    mw, mh = fig.mouth
    return (head(member)
            + group(eyes(member, eyes_closed), f"translate({ex - ew / 2} {hh - ey - eh / 2})")
            + group(mouth(mouth_open), f"translate({mx - mw / 2} {hh - my - mh / 2})"))


def make(assets):
    out = os.path.join(assets, "scenes", "cast")
    for member, style in STYLE.items():
        fig = style["figure"]
        c = CAST[member]
        body = teacher_body(c) if member == "teacher" else pupil_body(c, style["bottom"])
        parts = {
            "body": (fig.body, body),
            "arm": (fig.arm, arm(c, *fig.arm)),
            "head": (fig.head, head(member)),
            "eyes": (fig.eyes, eyes(member, False)),
            "eyesClosed": (fig.eyes, eyes(member, True)),
            "mouth": (fig.mouth, mouth(False)),
            "mouthOpen": (fig.mouth, mouth(True)),
        }
        for part, ((w, h), body_svg) in parts.items():
            save(os.path.join(out, f"{member}_{part}.png"), w, h, body_svg)
