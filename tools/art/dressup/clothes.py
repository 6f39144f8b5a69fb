"""Drawings of the dress-up pupils' bodies and of every wardrobe item (SVG bodies for svg.save).

Shapes are written in rig space (y-up, see rig.py) inside a flipped group; motifs (stars, hearts, dots)
are placed with Box.to_canvas and drawn upright. Every item of a category is drawn on that category's
canvas, so it sits on the body exactly where the scene file hangs the part.
"""

import math

from . import rig
from ..palette import (BLUE, CAST, CREAM, GREEN, ORANGE, OUTLINE, PINK, PURPLE, RED, TEAL, WHITE, YELLOW)
from ..svg import circle, ellipse, group, path, polygon, rect, shine

NAVY = "#364fc7"
DENIM = "#4c6ef5"
MINT = "#96f2d7"
LILAC = "#d0bfff"
PEACH = "#ffc9a9"
BROWN = "#a0522d"
GOLD = "#fab005"
SKY = "#a5d8ff"
ROSE = "#ffa8c5"
LIME = "#c0eb75"
GREY_DARK = "#495057"

_ids = [0]


def _id(prefix):
    _ids[0] += 1
    return f"{prefix}{_ids[0]}"


def on(box, body):
    return group(body, box.flip())


def star_shape(cx, cy, r, fill, width=2.5):
    pts = []
    for i in range(10):
        radius = r if i % 2 == 0 else r * 0.45
        a = -math.pi / 2 + i * math.pi / 5
        pts.append((round(cx + radius * math.cos(a), 2), round(cy + radius * math.sin(a), 2)))
    return polygon(pts, fill, width=width)


def heart_shape(cx, cy, r, fill, width=2.5):
    d = (f"M {cx} {cy + r * 0.9} C {cx - r * 1.5} {cy - r * 0.1}, {cx - r * 0.6} {cy - r * 1.2}, {cx} {cy - r * 0.35} "
         f"C {cx + r * 0.6} {cy - r * 1.2}, {cx + r * 1.5} {cy - r * 0.1}, {cx} {cy + r * 0.9} Z")
    return path(d, fill, width=width)


def flower_shape(cx, cy, r, fill, width=2):
    petals = "".join(circle(round(cx + r * 0.62 * math.cos(a), 2), round(cy + r * 0.62 * math.sin(a), 2),
                            r * 0.42, fill, width=width) for a in [i * math.pi * 2 / 5 for i in range(5)])
    return petals + circle(cx, cy, r * 0.34, YELLOW, width=width)


def pattern(box, kind, colour, bounds):
    """Motifs over the rig rectangle bounds (x0, y0, x1, y1), drawn upright in canvas space."""
    x0, y0, x1, y1 = bounds
    out = ""
    if kind == "stripes":
        y = y0 + 8
        while y < y1:
            cx0, cy0 = box.to_canvas(x0 - 20, y + 7)
            out += rect(cx0, cy0, (x1 - x0) + 40, 11, colour, outline=False)
            y += 26
    elif kind == "vstripes":
        x = x0 + 6
        while x < x1:
            cx0, cy0 = box.to_canvas(x, y1 + 10)
            out += rect(cx0, cy0, 10, (y1 - y0) + 20, colour, outline=False)
            x += 24
    elif kind in ("dots", "stars", "hearts", "flowers"):
        step = {"dots": 22, "stars": 34, "hearts": 32, "flowers": 36}[kind]
        row = 0
        y = y0 + step / 2
        while y < y1 + step:
            x = x0 + (step / 2 if row % 2 else 0)
            while x < x1 + step:
                cx, cy = box.to_canvas(x, y)
                if kind == "dots":
                    out += circle(cx, cy, 5.5, colour, outline=False)
                elif kind == "stars":
                    out += star_shape(cx, cy, 9, colour, width=1.5)
                elif kind == "hearts":
                    out += heart_shape(cx, cy, 8, colour, width=1.5)
                else:
                    out += flower_shape(cx, cy, 10, colour, width=1.2)
                x += step
            y += step
            row += 1
    elif kind == "checks":
        x = x0
        while x < x1:
            cx0, cy0 = box.to_canvas(x, y1 + 10)
            out += rect(cx0, cy0, 9, (y1 - y0) + 20, colour, outline=False, extra='opacity="0.55"')
            x += 22
        y = y0
        while y < y1:
            cx0, cy0 = box.to_canvas(x0 - 10, y + 9)
            out += rect(cx0, cy0, (x1 - x0) + 20, 9, colour, outline=False, extra='opacity="0.55"')
            y += 22
    return out


def filled(box, d, fill, motif=None, motif_colour=WHITE, bounds=None, width=4):
    """A rig-space outline filled with a colour and clipped motifs, then outlined on top."""
    out = on(box, path(d, fill, outline=False))
    if motif:
        cid = _id("clip")
        clip_shape = path(d, "#000", outline=False, extra='transform="' + box.flip() + '"')
        out += f'<clipPath id="{cid}">{clip_shape}</clipPath>'
        out += group(pattern(box, motif, motif_colour, bounds or (box.x0, box.y0, box.x0 + box.w, box.y0 + box.h)),
                     extra=f'clip-path="url(#{cid})"')
    out += on(box, path(d, "none", width=width))
    return out


# ---- the body under the clothes ------------------------------------------------------------------

def arm_skin(member):
    skin = CAST[member]["skin"]
    return on(rig.ARM, rect(-12, -118, 24, 124, skin, radius=12) + circle(0, -118, 15, skin))


def leg_skin(member, side):
    skin = CAST[member]["skin"]
    x = side * rig.LEG_X
    return on(rig.LEG[side], rect(x - 15, rig.ANKLE_Y - 6, 30, rig.HIP_Y + 12 - rig.ANKLE_Y, skin, radius=12))


def neck(member):
    return on(rig.NECK, rect(-12, 272, 24, 30, CAST[member]["skin"], radius=4))


# ---- tops and dresses ----------------------------------------------------------------------------

def top_outline(hem_y, flare=0, waist=None, hem_w=60):
    """A T-shirt body from the shoulders down to hem_y; with waist, a bodice that flares to a dress hem."""
    if waist is None:
        return (f"M {-hem_w - flare} {hem_y} Q 0 {hem_y - 8} {hem_w + flare} {hem_y} L 62 258 Q 62 286 48 290 "
                f"L 18 297 Q 0 280 -18 297 L -48 290 Q -62 286 -62 258 Z")
    return (f"M {-hem_w} {hem_y} Q 0 {hem_y - 16} {hem_w} {hem_y} L 52 {waist} L 62 258 Q 62 286 48 290 "
            f"L 18 297 Q 0 280 -18 297 L -48 290 Q -62 286 -62 258 L -52 {waist} Z")


def top(look, hem_y=150, waist=None, hem_w=60):
    box = rig.TORSO
    d = top_outline(hem_y, waist=waist, hem_w=hem_w)
    out = filled(box, d, look["colour"], look.get("motif"), look.get("accent", WHITE), (-90, hem_y - 10, 90, 300))
    # collar and a front detail
    out += on(box, path("M -18 297 Q 0 280 18 297 Q 0 272 -18 297 Z", look.get("collar", WHITE), width=3))
    detail = look.get("detail")
    if detail == "pocket":
        out += on(box, rect(14, 196, 30, 28, look.get("accent", WHITE), radius=6, width=3))
    elif detail == "number":
        cx, cy = box.to_canvas(0, 226)
        out += (f'<text x="{cx}" y="{cy + 16}" font-family="DejaVu Sans, sans-serif" font-weight="bold" '
                f'font-size="44" text-anchor="middle" fill="{look.get("accent", WHITE)}" stroke="{OUTLINE}" '
                f'stroke-width="3" paint-order="stroke">{look.get("label", "7")}</text>')
    elif detail == "star":
        cx, cy = box.to_canvas(0, 228)
        out += star_shape(cx, cy, 22, look.get("accent", YELLOW), width=3)
    elif detail == "heart":
        cx, cy = box.to_canvas(0, 230)
        out += heart_shape(cx, cy, 18, look.get("accent", PINK), width=3)
    elif detail == "bib":  # dungarees
        out += on(box, rect(-34, hem_y - 4, 68, 232 - hem_y, look["accent"], radius=6, width=3)
                  + rect(-44, 226, 12, 64, look["accent"], radius=4, width=3)
                  + rect(32, 226, 12, 64, look["accent"], radius=4, width=3)
                  + circle(-38, 232, 4, YELLOW, width=2) + circle(38, 232, 4, YELLOW, width=2)
                  + rect(-14, 186, 28, 22, look["accent"], radius=4, width=2.5))
    elif detail == "buttons":
        out += on(box, circle(0, 250, 4.5, WHITE, width=2) + circle(0, 226, 4.5, WHITE, width=2)
                  + circle(0, 202, 4.5, WHITE, width=2))
    elif detail == "bow":
        cx, cy = box.to_canvas(0, 200 if waist else 240)
        out += (polygon([(cx, cy), (cx - 22, cy - 12), (cx - 22, cy + 12)], look.get("accent", PINK), width=3)
                + polygon([(cx, cy), (cx + 22, cy - 12), (cx + 22, cy + 12)], look.get("accent", PINK), width=3)
                + circle(cx, cy, 6, look.get("accent", PINK), width=3))
    if waist is not None:
        out += on(box, path(f"M -52 {waist} Q 0 {waist - 8} 52 {waist}", "none", width=3))
    out += on(box, shine(-34, 262, 12, 6, 0.3))
    return out


def dress(look):
    return top(look, hem_y=84, waist=188, hem_w=80)


def skirt(look):
    box = rig.SKIRT
    flare = look.get("flare", 82)
    d = f"M -50 180 L 50 180 L {flare} 92 Q 0 80 {-flare} 92 Z"
    out = filled(box, d, look["colour"], look.get("motif"), look.get("accent", WHITE), (-92, 80, 92, 182))
    if look.get("frill"):
        for x in range(-flare + 8, flare - 4, 20):
            cx, cy = box.to_canvas(x, 90)
            out += circle(cx, cy, 9, look.get("accent", WHITE), width=2.5)
    out += on(box, rect(-52, 170, 104, 14, look.get("band", look["colour"]), radius=5, width=3))
    return out


# ---- sleeves -------------------------------------------------------------------------------------

def sleeve(look):
    box = rig.SLEEVE
    length = {"short": 52, "long": 106, "puff": 40, "three": 78}[look.get("sleeve", "short")]
    if look.get("sleeve") == "puff":
        d = "M -22 12 Q -30 -30 -4 -44 Q 0 -46 4 -44 Q 30 -30 22 12 Q 0 20 -22 12 Z"
    else:
        d = f"M -20 10 Q 0 18 20 10 L {22 if length < 60 else 17} {-length} Q 0 {-length - 6} {-22 if length < 60 else -17} {-length} Z"
    out = filled(box, d, look["colour"], look.get("motif"), look.get("accent", WHITE), (-30, -length - 10, 30, 16))
    if look.get("sleeve") == "long":
        out += on(box, rect(-18, -length - 4, 36, 12, look.get("cuff", look.get("accent", WHITE)), radius=5, width=3))
    return out


# ---- legs ----------------------------------------------------------------------------------------

def trouser_leg(look, side, lower=False):
    box = (rig.LOWER_LEG if lower else rig.LEG)[side]
    x = side * rig.LEG_X
    style = look.get("legs", "long")
    top_y = rig.KNEE_Y + 2 if lower else rig.HIP_Y + 16
    bottom = {"long": rig.ANKLE_Y + 2, "shorts": 112, "capri": 66, "leggings": rig.ANKLE_Y - 2,
              "socks": rig.ANKLE_Y - 2, "knee": rig.ANKLE_Y - 2}[style]
    half = 15 if style in ("leggings", "socks", "knee") else 19
    flare = 3 if style == "long" else 0
    d = (f"M {x - half} {top_y} L {x + half} {top_y} L {x + half + flare} {bottom} "
         f"Q {x} {bottom - 4} {x - half - flare} {bottom} Z")
    out = filled(box, d, look["legColour"], look.get("legMotif"), look.get("legAccent", WHITE),
                 (x - 24, bottom - 6, x + 24, top_y + 4))
    if style == "long":
        out += on(box, rect(x - half - flare - 1, bottom - 2, 2 * (half + flare) + 2, 10,
                            look.get("legAccent", WHITE), radius=4, width=3))
    if style == "knee":
        out += on(box, rect(x - half - 1, top_y - 14, 2 * half + 2, 12, look.get("legAccent", WHITE), radius=4,
                            width=3))
    return out


# ---- shoes ---------------------------------------------------------------------------------------

def shoe(look, side):
    box = rig.SHOE[side]
    x = side * rig.LEG_X
    toe = x + side * 16  # toes point away from the middle
    colour, accent = look["colour"], look.get("accent", WHITE)
    style = look["style"]
    out = ""
    if style == "boot":
        out += on(box, rect(x - 17, 10, 34, 40, colour, radius=8))
    if style == "sandal":
        out += on(box, rect(x - 16, 10, 32, 8, accent, radius=4, width=3)
                  + rect(x - 3, 10, 6, 30, accent, radius=3, width=2.5))
        out += on(box, ellipse(toe, 6, 30, 8, colour))
        return out
    sole_y = 8
    out += on(box, path(f"M {x - 20} {sole_y + 26} Q {x} {sole_y + 32} {x + 20} {sole_y + 26} "
                        f"L {toe + side * 14} {sole_y + 10} Q {toe + side * 22} {sole_y} {toe} {sole_y - 4} "
                        f"L {x - side * 22} {sole_y - 4} Q {x - side * 26} {sole_y + 10} {x - 20} {sole_y + 26} Z",
                        colour))
    out += on(box, rect(x - side * 24 - (side < 0) * 0, sole_y - 8, 0, 0, colour, outline=False))
    sole = on(box, path(f"M {x - side * 24} {sole_y - 1} L {toe + side * 18} {sole_y - 1} "
                        f"Q {toe + side * 22} {sole_y - 8} {toe + side * 12} {sole_y - 9} L {x - side * 22} {sole_y - 9} Z",
                        look.get("sole", WHITE), width=3))
    out += sole
    if style == "sneaker":
        out += on(box, path(f"M {x - 8} {sole_y + 22} L {x + 8} {sole_y + 14} M {x - 8} {sole_y + 14} L {x + 8} {sole_y + 6}",
                            "none", width=3, outline=accent))
    elif style == "star":
        cx, cy = box.to_canvas(toe - side * 4, sole_y + 10)
        out += star_shape(cx, cy, 9, accent, width=2)
    elif style == "bow":
        cx, cy = box.to_canvas(x, sole_y + 22)
        out += heart_shape(cx, cy, 7, accent, width=2)
    elif style == "strap":
        out += on(box, rect(x - 20, sole_y + 12, 40, 7, accent, radius=3, width=2.5))
    out += on(box, shine(toe - side * 6, sole_y + 14, 6, 3))
    return out


# ---- bags ----------------------------------------------------------------------------------------

def pouch(look, side):
    box = rig.POUCH if side > 0 else rig.mirrored(rig.POUCH)
    cx, cy = side * 44, 138
    colour, accent = look["colour"], look.get("accent", WHITE)
    style = look["style"]
    if style == "satchel":
        body = rect(cx - 34, cy - 28, 68, 54, colour, radius=10) + path(
            f"M {cx - 34} {cy + 18} L {cx + 34} {cy + 18} L {cx + 30} {cy - 6} Q {cx} {cy - 14} {cx - 30} {cy - 6} Z",
            accent) + rect(cx - 6, cy - 12, 12, 10, YELLOW, radius=3, width=2.5)
        return on(box, body)
    if style == "round":
        return on(box, circle(cx, cy, 32, colour) + circle(cx, cy, 20, accent, width=3)) + on(
            box, shine(cx - 12, cy + 14, 9, 5))
    if style == "heart":
        x, y = box.to_canvas(cx, cy)
        return heart_shape(x, y + 4, 30, colour, width=4) + heart_shape(x, y + 2, 12, accent, width=2.5)
    if style == "star":
        x, y = box.to_canvas(cx, cy)
        return star_shape(x, y, 38, colour, width=4) + circle(x, y + 2, 7, accent, width=2.5)
    if style == "bunny":
        return on(box, ellipse(cx - 14, cy + 34, 8, 18, colour) + ellipse(cx + 14, cy + 34, 8, 18, colour)
                  + ellipse(cx - 14, cy + 32, 3.5, 11, accent, outline=False)
                  + ellipse(cx + 14, cy + 32, 3.5, 11, accent, outline=False)
                  + rect(cx - 32, cy - 30, 64, 56, colour, radius=22)) + on(
            box, circle(cx - 10, cy, 3.5, OUTLINE, outline=False) + circle(cx + 10, cy, 3.5, OUTLINE, outline=False)
            + ellipse(cx, cy - 9, 5, 3.5, accent, width=2))
    # lunchbox
    return on(box, rect(cx - 36, cy - 26, 72, 50, colour, radius=8) + rect(cx - 12, cy + 22, 24, 12, "none", radius=5)
              + rect(cx - 36, cy - 4, 72, 8, accent, outline=False)) + on(box, path(
                  f"M {cx - 36} {cy - 4} L {cx + 36} {cy - 4} M {cx - 36} {cy + 4} L {cx + 36} {cy + 4}", "none", width=3))


def strap(look, side):
    box = rig.STRAP if side > 0 else rig.mirrored(rig.STRAP)
    start = (-side * 44, 292)
    end = (side * 40, 168)
    d = f"M {start[0]} {start[1]} Q {side * 6} {250} {end[0]} {end[1]}"
    colour = look.get("strap", look["colour"])
    return on(box, path(d, "none", width=13) + path(d, "none", width=7, outline=colour))


# ---- glasses -------------------------------------------------------------------------------------

def glasses(look):
    box = rig.GLASSES
    frame, lens = look["colour"], look.get("lens", WHITE)
    style = look["style"]
    y = rig.EYES_Y
    out = on(box, path(f"M -44 {y + 4} L -70 {y + 10} M 44 {y + 4} L 70 {y + 10}", "none", width=5, outline=frame)
             + path(f"M -10 {y + 2} Q 0 {y + 8} 10 {y + 2}", "none", width=5, outline=frame))
    opacity = 'fill-opacity="0.9"' if look.get("dark") else 'fill-opacity="0.3"'
    for ex in (-24, 24):
        cx, cy = box.to_canvas(ex, y)
        if style == "round":
            out += circle(cx, cy, 20, lens, extra=opacity) + circle(cx, cy, 20, "none", width=6, outline=frame)
        elif style == "square":
            out += rect(cx - 21, cy - 16, 42, 32, lens, radius=6, extra=opacity) + rect(
                cx - 21, cy - 16, 42, 32, "none", radius=6, width=6, outline=frame)
        elif style == "star":
            out += star_shape(cx, cy, 25, frame, width=3) + circle(cx, cy + 1, 10, lens, width=2, extra=opacity)
        elif style == "heart":
            out += heart_shape(cx, cy, 21, frame, width=3) + heart_shape(cx, cy, 11, lens, width=2)
        elif style == "cat":
            d = (f"M {cx - 22} {cy - 12} Q {cx} {cy - 8} {cx + 22} {cy - 16} Q {cx + 22} {cy + 16} {cx} {cy + 14} "
                 f"Q {cx - 22} {cy + 14} {cx - 22} {cy - 12} Z")
            out += path(d, lens, extra=opacity) + path(d, "none", width=6, outline=frame)
        else:  # goggles: one wide visor drawn once
            pass
        if not look.get("dark") and style != "heart":
            out += ellipse(cx - 7, cy - 6, 5, 3, WHITE, outline=False, extra='opacity="0.8"')
    if style == "visor":
        cx, cy = box.to_canvas(0, y)
        out += rect(cx - 52, cy - 17, 104, 34, lens, radius=16, extra='fill-opacity="0.75"') + rect(
            cx - 52, cy - 17, 104, 34, "none", radius=16, width=6, outline=frame) + ellipse(
            cx - 30, cy - 6, 10, 4, WHITE, outline=False, extra='opacity="0.8"')
    return out


# ---- the wardrobe --------------------------------------------------------------------------------

# Outfits per pupil: top or dress, sleeves, legs (and pupil 2's skirt).
OUTFITS = {
    1: [
        dict(colour=YELLOW, motif="stripes", accent=ORANGE, sleeve="short", legs="long", legColour=DENIM,
             legAccent=SKY),
        dict(colour=GREEN, detail="pocket", accent=LIME, sleeve="long", cuff=LIME, legs="long", legColour=GREY_DARK,
             legAccent=GREEN),
        dict(colour=WHITE, detail="star", accent=BLUE, collar=BLUE, sleeve="short", legs="shorts", legColour=NAVY,
             legAccent=WHITE),
        dict(colour=PURPLE, motif="stars", accent=YELLOW, sleeve="long", cuff=YELLOW, legs="long", legColour=BROWN,
             legMotif="checks", legAccent=ORANGE),
        dict(colour=RED, detail="number", label="9", accent=WHITE, sleeve="short", legs="shorts", legColour=WHITE,
             legAccent=RED),
        dict(colour=SKY, detail="bib", accent=DENIM, sleeve="short", legs="long", legColour=DENIM, legAccent=SKY),
    ],
    2: [
        dict(colour=PINK, motif="dots", accent=WHITE, sleeve="puff", legs="leggings", legColour=LILAC,
             skirt=dict(colour=PURPLE, frill=True, accent=LILAC)),
        dict(colour=YELLOW, detail="heart", accent=RED, sleeve="short", legs="leggings", legColour=RED,
             legMotif="dots", legAccent=WHITE, skirt=dict(colour=RED, motif="dots", accent=WHITE)),
        dict(colour=MINT, detail="bow", accent=PINK, sleeve="long", cuff=PINK, legs="leggings", legColour=TEAL,
             skirt=dict(colour=TEAL, motif="flowers", accent=WHITE, flare=88)),
        dict(colour=WHITE, motif="stripes", accent=BLUE, collar=BLUE, sleeve="three", legs="leggings",
             legColour=NAVY, skirt=dict(colour=BLUE, band=WHITE)),
        dict(colour=ORANGE, motif="stars", accent=YELLOW, sleeve="puff", legs="leggings", legColour=YELLOW,
             legMotif="stripes", legAccent=ORANGE, skirt=dict(colour=YELLOW, frill=True, accent=ORANGE)),
        dict(colour=LILAC, detail="buttons", sleeve="long", cuff=WHITE, legs="leggings", legColour=PINK,
             skirt=dict(colour=PINK, motif="hearts", accent=WHITE, flare=76)),
    ],
    3: [
        dict(colour=PINK, motif="flowers", accent=WHITE, sleeve="puff", legs="knee", legColour=WHITE,
             legAccent=PINK),
        dict(colour=SKY, detail="bow", accent=BLUE, sleeve="short", legs="socks", legColour=BLUE, legMotif="stripes",
             legAccent=WHITE),
        dict(colour=RED, motif="dots", accent=WHITE, sleeve="puff", legs="knee", legColour=RED, legAccent=WHITE),
        dict(colour=PURPLE, motif="stars", accent=GOLD, sleeve="long", cuff=GOLD, legs="socks", legColour=LILAC),
        dict(colour=GREEN, motif="stripes", accent=LIME, sleeve="three", legs="knee", legColour=YELLOW,
             legAccent=GREEN),
        dict(colour=ROSE, motif="hearts", accent=RED, sleeve="short", legs="socks", legColour=WHITE,
             legMotif="hearts", legAccent=RED),
    ],
    4: [
        dict(colour=ORANGE, motif="stripes", accent=WHITE, sleeve="short", legs="long", legColour=NAVY,
             legAccent=ORANGE),
        dict(colour=TEAL, detail="number", label="4", accent=YELLOW, sleeve="short", legs="shorts", legColour=WHITE,
             legAccent=TEAL),
        dict(colour=RED, motif="checks", accent=WHITE, detail="buttons", sleeve="long", cuff=RED, legs="long",
             legColour=DENIM, legAccent=SKY),
        dict(colour=YELLOW, detail="star", accent=ORANGE, sleeve="short", legs="capri", legColour=GREEN,
             legAccent=YELLOW),
        dict(colour=NAVY, motif="stars", accent=WHITE, sleeve="long", cuff=WHITE, legs="long", legColour=GREY_DARK,
             legMotif="vstripes", legAccent="#868e96"),
        dict(colour=WHITE, detail="bib", accent=ORANGE, sleeve="short", legs="shorts", legColour=ORANGE,
             legAccent=WHITE),
    ],
}

BAGS = [
    dict(style="satchel", colour=RED, accent=ORANGE, strap=BROWN),
    dict(style="round", colour=BLUE, accent=SKY, strap=NAVY),
    dict(style="heart", colour=PINK, accent=WHITE, strap=PURPLE),
    dict(style="star", colour=YELLOW, accent=ORANGE, strap=ORANGE),
    dict(style="bunny", colour=WHITE, accent=ROSE, strap=PINK),
    dict(style="lunchbox", colour=GREEN, accent=YELLOW, strap=TEAL),
]

SHOES = [
    dict(style="sneaker", colour=RED, accent=WHITE),
    dict(style="boot", colour=YELLOW, accent=ORANGE, sole=ORANGE),
    dict(style="star", colour=BLUE, accent=YELLOW),
    dict(style="bow", colour=PINK, accent=RED),
    dict(style="sandal", colour=BROWN, accent=ORANGE),
    dict(style="strap", colour=PURPLE, accent=LILAC),
]

GLASSES_LOOKS = [
    dict(style="round", colour=RED),
    dict(style="star", colour=YELLOW, lens=SKY),
    dict(style="heart", colour=PINK, lens=ROSE),
    dict(style="square", colour=BLUE),
    dict(style="visor", colour=PURPLE, lens="#343a40", dark=True),
    dict(style="cat", colour=TEAL, lens=MINT),
]

# Each pupil's bags, shoes and glasses, rotated so the four pupils do not all look alike.
def looks(kind, pupil):
    table = {"bag": BAGS, "shoes": SHOES, "glasses": GLASSES_LOOKS}[kind]
    shift = pupil - 1
    return table[shift:] + table[:shift]


def start_look(pupil):
    """What the pupil wears before any item is put on: its cast clothes."""
    c = CAST[pupil.member]
    if pupil.number == 3:
        return dict(colour=c["top"], sleeve="short", legs="socks", legColour=c["bottom"])
    legs = {1: "long", 2: "leggings", 4: "shorts"}[pupil.number]
    return dict(colour=c["top"], sleeve="short", legs=legs, legColour=c["bottom"], legAccent=c["bottom"])


def start_shoes(pupil):
    return dict(style="sneaker", colour=CAST[pupil.member]["shoes"], accent=WHITE)


def dress_pictures(pupil, look):
    """Role -> (box, SVG body) of one outfit on this pupil."""
    out = {}
    if pupil.kind == "dress":
        out["dress"] = (rig.TORSO, dress(look))
    else:
        out["dress"] = (rig.TORSO, top(look, hem_y=164 if pupil.kind == "skirt" else 150))
    sl = sleeve(look)
    out["leftSleeve"] = (rig.SLEEVE, sl)
    out["rightSleeve"] = (rig.SLEEVE, sl)
    lower = pupil.kind == "dress"
    out["leftLeg"] = ((rig.LOWER_LEG if lower else rig.LEG)[-1], trouser_leg(look, -1, lower))
    out["rightLeg"] = ((rig.LOWER_LEG if lower else rig.LEG)[1], trouser_leg(look, 1, lower))
    if pupil.kind == "skirt" and "skirt" in look:
        out["skirt"] = (rig.SKIRT, skirt(look["skirt"]))
    return out


def item_pictures(c, n):
    """File -> (box, body) of item n of category c, main picture first."""
    pupil = rig.pupil_of(c)
    kind = rig.kind_of(c)
    extras = rig.EXTRA_FILES[c]
    if kind == "dress":
        parts = dress_pictures(pupil, OUTFITS[pupil.number][n])
    elif kind == "bag":
        look = looks("bag", pupil.number)[n]
        parts = {"bag": (None, pouch(look, pupil.bag_side)), "bagStrap": (None, strap(look, pupil.bag_side))}
    elif kind == "shoes":
        look = looks("shoes", pupil.number)[n]
        parts = {"shoes": (rig.SHOE[-1], shoe(look, -1)), "rightShoe": (rig.SHOE[1], shoe(look, 1))}
    else:
        parts = {"glasses": (rig.GLASSES, glasses(looks("glasses", pupil.number)[n]))}
    out = {rig.main_file(c, n): (pupil.main(kind).box, parts[kind][1])}
    for role, name in extras.items():
        out[rig.extra_file(c, n, name)] = (pupil.part(role).box, parts[role][1])
    return out
