"""Every picture of the dress-up game: the pupils' bodies, the wardrobe, thumbnails, buttons, the room
and the photo frame. Each entry is file (as the game names it, below assets/) -> (width, height, SVG body).
"""

from .. import cast
from . import clothes
from . import layout as L
from . import rig
from .. import room
from ..palette import (BLUE, CAST, CREAM, FLOOR, GREEN, OUTLINE, PINK, PURPLE, RED, TEAL, WHITE, WOOD, WOOD_DARK,
                     YELLOW)
from ..svg import circle, ellipse, group, path, polygon, rect, round_button, shine

BODY = "dressUp/body/"
START = "dressUp/start/"


def body_file(k, part):
    return f"{BODY}p{k}_{part}.png"


def start_file(k, role):
    return f"{START}p{k}_{role}.png"


def _box_picture(box, body):
    return (box.w, box.h, body)


def scaled_cast(w, h, body):
    s = rig.HEAD_SCALE
    return (round(w * s), round(h * s), group(body, f"scale({s})"))


def body_pictures():
    out = {}
    for pupil in rig.PUPILS:
        k, member = pupil.number, pupil.member
        out[body_file(k, "head")] = scaled_cast(140, 136, cast.head(member))
        out[body_file(k, "eyes")] = scaled_cast(64, 28, cast.eyes(member, False))
        out[body_file(k, "eyesClosed")] = scaled_cast(64, 28, cast.eyes(member, True))
        out[body_file(k, "mouth")] = scaled_cast(32, 20, cast.mouth(False))
        out[body_file(k, "mouthOpen")] = scaled_cast(32, 20, cast.mouth(True))
        out[body_file(k, "arm")] = _box_picture(rig.ARM, clothes.arm_skin(member))
        out[body_file(k, "legL")] = _box_picture(rig.LEG[-1], clothes.leg_skin(member, -1))
        out[body_file(k, "legR")] = _box_picture(rig.LEG[1], clothes.leg_skin(member, 1))
        out[body_file(k, "neck")] = _box_picture(rig.NECK, clothes.neck(member))
    return out


def start_pictures():
    """What each pupil wears before the child dresses it: its cast clothes, no bag, no glasses."""
    out = {}
    for pupil in rig.PUPILS:
        k = pupil.number
        look = clothes.start_look(pupil)
        if k == 3:
            look["legColour"] = WHITE
        dressed = clothes.dress_pictures(pupil, look)
        shoes = clothes.start_shoes(pupil)
        for part in pupil.parts:
            if part.role in dressed:
                body = dressed[part.role][1]
            elif part.role == "shoes":
                body = clothes.shoe(shoes, -1)
            elif part.role == "rightShoe":
                body = clothes.shoe(shoes, 1)
            else:  # bag, strap, glasses and pupil 2's skirt start empty
                body = ""
            out[start_file(k, part.role)] = _box_picture(part.box, body)
    return out


def wardrobe_pictures():
    out = {}
    for c in range(rig.CATEGORIES):
        for n in range(rig.ITEMS):
            for name, (box, body) in clothes.item_pictures(c, n).items():
                out[name] = _box_picture(box, body)
    return out


def composite(parts, region, size, inset):
    """Parts (box, body, arm pivot or None) drawn together, rig region (x0, y0, x1, y1) fitted in size."""
    x0, y0, x1, y1 = region
    scale = min((size - 2 * inset) / (x1 - x0), (size - 2 * inset) / (y1 - y0))
    dx = (size - (x1 - x0) * scale) / 2
    dy = (size - (y1 - y0) * scale) / 2
    inner = ""
    for box, body, pivot in parts:
        bx, by = box.x0, box.y0
        if pivot is not None:  # arm space -> rig space at the shoulder
            bx, by = bx + pivot[0], by + pivot[1]
        # canvas (u, v) -> rig (bx + u, by + box.h - v) -> thumbnail
        tx = dx + (bx - x0) * scale
        ty = dy + (y1 - (by + box.h)) * scale
        inner += group(body, f"translate({tx:.2f} {ty:.2f}) scale({scale:.4f})")
    return inner


def item_icon(c, n, size, inset):
    pupil = rig.pupil_of(c)
    kind = rig.kind_of(c)
    pics = clothes.item_pictures(c, n)
    by_role = {}
    for part in pupil.parts:
        name = rig.main_file(c, n) if part.role == kind else None
        extra = rig.EXTRA_FILES[c].get(part.role)
        if extra:
            name = rig.extra_file(c, n, extra)
        if name in pics:
            by_role[part.role] = pics[name]
    layers = []
    order = ["leftLeg", "rightLeg", "dress", "skirt", "bagStrap", "bag", "leftSleeve", "rightSleeve", "shoes",
             "rightShoe", "glasses"]
    for role in order:
        if role not in by_role:
            continue
        box, body = by_role[role]
        pivot = None
        if role in ("leftSleeve", "rightSleeve"):
            pivot = (-rig.SHOULDER_X if role == "leftSleeve" else rig.SHOULDER_X, rig.SHOULDER_Y)
        layers.append((box, body, pivot))
    regions = {
        "dress": (-96, 20 if pupil.kind != "dress" else 20, 96, 304),
        "bag": (-96, 92, 96, 300),
        "shoes": (-70, -6, 70, 50),
        "glasses": (-80, rig.EYES_Y - 34, 80, rig.EYES_Y + 34),
    }
    return composite(layers, regions[kind], size, inset)


def thumbnail(c, n):
    s = L.THUMB
    card = (rect(4, 6, s - 8, s - 8, OUTLINE, radius=18, outline=False, extra='opacity="0.2"')
            + rect(3, 3, s - 8, s - 8, CREAM, radius=18, width=3))
    return (s, s, card + item_icon(c, n, s - 6, 8))


def thumbnail_pictures():
    return {rig.thumbnail_file(c, n): thumbnail(c, n) for c in range(rig.CATEGORIES) for n in range(rig.ITEMS)}


def category_button(c):
    pupil = rig.pupil_of(c)
    s = L.BUTTON
    colour = CAST[pupil.member]["top"]
    icon = group(item_icon(c, 0, s - 20, 6), "translate(10 10)")
    inner = circle(s / 2, s / 2, s / 2 - 14, WHITE, outline=False, extra='opacity="0.85"') + icon
    return (s, s, round_button(s, colour, inner))


def panel():
    w, h = L.PANEL_SIZE
    hooks = "".join(circle(w / 2, h - (y - (L.PANEL[1] - h / 2)), 8, YELLOW, width=3)
                    for _, y in [(0, r[1] + 50) for r in L.ROWS_SHOWN])
    return (w, h, rect(6, 4, w - 12, h - 8, WOOD, radius=20) + rect(16, 14, w - 32, h - 28, "none", radius=14,
                                                                     outline=WOOD_DARK, width=3) + hooks)


def grid():
    w, h = L.GRID_SIZE
    out = rect(4, 4, w - 8, h - 8, "#fff4e0", radius=18, outline=WOOD_DARK, width=5)
    for x, y in L.SLOTS:
        out += rect(x - 48, h - y - 48, 96, 96, "#ffe3b3", radius=16, outline=False)
    return (w, h, out)


def arrow(up):
    w, h = L.ARROW
    tip, base = (6, h - 6) if up else (h - 6, 6)
    body = (rect(3, 3, w - 6, h - 6, GREEN, radius=14)
            + polygon([(w / 2, tip), (w / 2 + 16, base), (w / 2 - 16, base)], WHITE, width=3))
    return (w, h, body)


def backdrop():
    floor_top = 410
    out = room.wall(floor_top) + room.floor(floor_top) + room.bunting(6, 18)
    out += room.window(700, 70, 200, 150)
    # a clothes rail with hangers at the back wall
    out += rect(250, 92, 6, 180, WOOD_DARK, width=3) + rect(600, 92, 6, 180, WOOD_DARK, width=3)
    out += rect(244, 90, 368, 10, WOOD, radius=4, width=3)
    for i, colour in enumerate([RED, YELLOW, BLUE, PINK, GREEN, PURPLE, TEAL]):
        x = 284 + i * 48
        out += path(f"M {x} 100 q 0 -10 6 -10", "none", width=3)  # the hanger's hook
        if i % 2 == 0:  # a little T-shirt
            out += path(f"M {x - 10} 106 L {x - 22} 114 L {x - 26} 134 L {x - 16} 136 L {x - 16} 184 "
                        f"L {x + 16} 184 L {x + 16} 136 L {x + 26} 134 L {x + 22} 114 L {x + 10} 106 "
                        f"Q {x} 116 {x - 10} 106 Z", colour, width=3)
        else:  # a little dress
            out += path(f"M {x - 9} 106 L {x - 14} 140 L {x - 24} 190 Q {x} 198 {x + 24} 190 L {x + 14} 140 "
                        f"L {x + 9} 106 Q {x} 114 {x - 9} 106 Z", colour, width=3)
        out += path(f"M {x - 14} 106 L {x} 100 L {x + 14} 106", "none", width=3)
    # the stage rug where the pupil being dressed stands, and a mirror beside it
    out += ellipse(450, 600, 200, 34, PINK) + ellipse(450, 600, 170, 24, YELLOW, width=3)
    out += room.plant(930, 440)
    out += ellipse(640, 560, 90, 18, "#d9a56f", outline=False, extra='opacity="0.5"')
    return (960, 640, out)


def photo_frame():
    w, h = L.FRAME_SIZE
    pw, ph = L.PIC_SIZE
    cx, cy = L.PIC_AT
    x, y = cx - pw / 2, h - cy - ph / 2
    hole = f"M 6 6 H {w - 6} V {h - 6} H 6 Z M {x} {y} H {x + pw} V {y + ph} H {x} Z"
    border = path(hole, WHITE, extra='fill-rule="evenodd"') + rect(x, y, pw, ph, "none", width=3)
    shadow = rect(10, 14, w - 12, h - 12, OUTLINE, radius=10, outline=False, extra='opacity="0.25"')
    tape = (rect(w / 2 - 50, -2, 100, 30, YELLOW, extra='opacity="0.85" transform="rotate(-4 310 12)"')
            + circle(40, h - 34, 10, PINK, width=3) + circle(70, h - 34, 10, BLUE, width=3)
            + circle(100, h - 34, 10, GREEN, width=3))
    return (w, h, shadow + border + tape)


def placeholder():
    return (960, 640, rect(0, 0, 960, 640, "#dee2e6", outline=False))


def save_button():
    arrow_down = (rect(32, 14, 16, 24, WHITE, radius=3, width=3)
                  + polygon([(20, 36), (60, 36), (40, 58)], WHITE, width=3) + rect(18, 60, 44, 8, WHITE, radius=3,
                                                                                  width=3))
    return (80, 80, round_button(80, GREEN, arrow_down))


def cross_button():
    mark = (path("M 26 26 L 54 54 M 54 26 L 26 54", "none", width=14)
            + path("M 26 26 L 54 54 M 54 26 L 26 54", "none", width=8, outline=WHITE))
    return (70, 70, group(round_button(80, RED, mark), "scale(0.875)"))


def ui_pictures():
    out = {
        "dressUp/bg.png": backdrop(),
        "dressUp/buttonGrid.png": panel(),
        "dressUp/grid.png": grid(),
        "dressUp/up.png": arrow(True),
        "dressUp/down.png": arrow(False),
        "dressUp/photoFrame.png": photo_frame(),
        "dressUp/photo.png": placeholder(),
        "dressUp/save.png": save_button(),
        "dressUp/cross.png": cross_button(),
    }
    for c in range(rig.CATEGORIES):
        out[f"dressUp/btn{c}.png"] = category_button(c)
    return out


def all_pictures():
    out = {}
    for part in (body_pictures(), start_pictures(), wardrobe_pictures(), thumbnail_pictures(), ui_pictures()):
        out.update(part)
    return out
