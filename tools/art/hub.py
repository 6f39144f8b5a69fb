"""The activity hub: classroom picture, six activity buttons, marker ring, the walking dog, scene sources."""

import math
import os

from . import cast
from .palette import (BLUE, CREAM, DIRT, GREEN, GREY, ORANGE, OUTLINE, PINK, PURPLE, RED, TEAL, WHITE, WOOD,
                     WOOD_DARK, YELLOW)
from .room import blackboard, bunting, clock_face, floor, plant, rug, wall, window
from .scene_util import key, node, screen, sprite, timeline, track, write
from .svg import circle, ellipse, group, line, path, polygon, rect, save, shine, text

FOLDER = "selection"
# Where each activity button stands; the game's marker ring uses the same points.
BUTTONS = {
    1: (487.94, 371.79),  # cleaning
    2: (196.33, 368.41),  # drawing
    3: (157.38, 535.67),  # instrument repairing
    4: (561.59, 534.93),  # puzzle
    5: (793.83, 536.84),  # eating
    6: (735.89, 377.83),  # dress-up
}
BUTTON_SIZE = 150
DOG_Y = 128


def background():
    floor_top = 420
    out = wall(floor_top) + floor(floor_top) + bunting(4, 18)
    out += window(340, 150, 150, 120) + window(640, 150, 150, 120)
    out += blackboard(20, 170, 130, 110, doodles=False)
    out += rug(480, 560, 360, 50)
    out += plant(920, 420) + plant(40, 420)
    out += clock_face(905, 240, 30)
    return out


def badge(ring, icon):
    c = BUTTON_SIZE / 2
    return (circle(c, c + 4, 68, OUTLINE, outline=False, extra='opacity="0.25"')
            + circle(c, c, 68, ring) + circle(c, c, 54, WHITE)
            + shine(c - 26, c - 44, 20, 7, 0.5) + icon)


def broom():
    return group(
        rect(70, 14, 10, 84, WOOD) + path("M 56 92 L 94 92 L 104 132 L 46 132 Z", YELLOW)
        + "".join(line(x, 100, x + (x - 75) * 0.3, 128, WOOD_DARK, 3) for x in (60, 70, 80, 90))
        + rect(52, 86, 46, 12, RED, radius=4), "rotate(-25 75 75) translate(0 -6)") + (
        circle(110, 104, 9, "#d0ebff", width=3) + circle(96, 118, 6, "#d0ebff", width=3)
        + circle(40, 50, 7, "#d0ebff", width=3))


def palette_icon():
    blob = path("M 75 32 C 112 30 124 62 116 84 C 110 100 94 92 88 104 C 82 118 64 122 48 112 "
                "C 26 98 26 60 42 46 C 52 36 62 33 75 32 Z", CREAM)
    dots = "".join(circle(x, y, 8, col, width=3) for x, y, col in
                   ((56, 54, RED), (78, 48, YELLOW), (100, 62, BLUE), (48, 80, GREEN)))
    brush = group(rect(70, 70, 9, 58, WOOD, radius=3) + path("M 70 72 L 79 72 L 77 56 Q 74.5 46 72 56 Z", PURPLE),
                  "rotate(35 75 95)")
    return blob + circle(74, 96, 8, CREAM, width=3) + dots + brush


def guitar():
    body = group(
        rect(70, 22, 12, 60, WOOD_DARK, radius=3) + rect(66, 14, 20, 14, WOOD_DARK, radius=4)
        + circle(76, 108, 26, ORANGE) + circle(76, 82, 19, ORANGE) + rect(60, 82, 32, 26, ORANGE, outline=False)
        + circle(76, 98, 8, OUTLINE, outline=False) + rect(64, 116, 24, 6, WOOD_DARK, radius=2, width=2)
        + line(73, 24, 73, 118, WHITE, 1.5) + line(79, 24, 79, 118, WHITE, 1.5), "rotate(20 76 80)")
    return body


def puzzle_piece():
    d = ("M 42 50 L 62 50 C 56 38 66 30 75 30 C 84 30 94 38 88 50 L 108 50 L 108 70 C 120 64 128 74 128 83 "
         "C 128 92 120 102 108 96 L 108 116 L 42 116 L 42 96 C 54 102 62 92 62 83 C 62 74 54 64 42 70 Z")
    return path(d, GREEN) + shine(70, 66, 14, 6) + path(d, "none", width=4)


def pizza_juice():
    slice_ = (path("M 30 52 Q 68 34 104 52 L 62 124 Z", "#ffe066")
              + path("M 30 52 Q 68 34 104 52 L 100 60 Q 68 44 34 60 Z", "#e8a25a")
              + circle(58, 70, 7, RED, width=3) + circle(76, 82, 6, RED, width=3) + circle(64, 98, 5, RED, width=3))
    juice = (path("M 96 70 L 124 70 L 120 120 L 100 120 Z", ORANGE) + rect(96, 70, 28, 8, WHITE, width=3)
             + line(116, 74, 124, 48, PINK, 5))
    return slice_ + juice


def shirt_dress():
    shirt = path("M 40 46 L 58 38 Q 66 48 74 38 L 92 46 L 102 64 L 88 70 L 88 112 L 44 112 L 44 70 L 30 64 Z",
                 TEAL)
    bow = (polygon([(66, 56), (54, 48), (54, 64)], PINK, width=3) + polygon([(66, 56), (78, 48), (78, 64)], PINK,
                                                                            width=3)
           + circle(66, 56, 4, PINK, width=3))
    hanger = path("M 66 38 L 66 30 Q 66 22 72 22 Q 78 22 78 28", "none", width=4)
    hat = path("M 96 96 Q 110 78 124 96 Z", YELLOW) + ellipse(110, 98, 20, 6, YELLOW)
    return hanger + shirt + bow + cast.star(66, 88, 10, YELLOW) + hat


ICONS = {1: (BLUE, broom), 2: (PINK, palette_icon), 3: (ORANGE, guitar), 4: (PURPLE, puzzle_piece),
         5: (RED, pizza_juice), 6: (TEAL, shirt_dress)}


def ring():
    s = 190
    c = s / 2
    stars = "".join(cast.star(c + 80 * math.cos(a), c + 80 * math.sin(a), 8, WHITE)
                    for a in [i * math.pi / 4 for i in range(8)])
    return (circle(c, c, 80, "none", width=18, outline=OUTLINE) + circle(c, c, 80, "none", width=11, outline=YELLOW)
            + stars)


def dog(step):
    """The class dog facing right; step 0 and 1 are the two walking poses."""
    fur, patch = "#e0b080", "#a0522d"
    legs = ((38, 76, -10), (54, 76, 10), (88, 76, 10), (104, 76, -10)) if step == 0 else (
        (38, 76, 10), (54, 76, -10), (88, 76, -10), (104, 76, 10))
    out = ""
    tail = "M 26 48 Q 10 34 14 18" if step == 0 else "M 26 48 Q 8 44 6 26"
    out += path(tail, "none", width=10, outline=OUTLINE) + path(tail, "none", width=5, outline=fur)
    for x, y, a in legs:
        out += group(rect(x - 6, y - 12, 12, 28, fur, radius=6), f"rotate({a} {x} {y - 12})")
    out += ellipse(70, 60, 46, 22, fur) + ellipse(58, 54, 14, 10, patch, outline=False)
    out += circle(112, 40, 22, fur)
    out += ellipse(100, 34, 8, 16, patch, extra='transform="rotate(20 100 34)"')
    out += ellipse(126, 48, 9, 7, fur) + circle(133, 46, 4, OUTLINE, outline=False)
    out += circle(114, 36, 3.5, OUTLINE, outline=False) + circle(115, 35, 1.2, WHITE, outline=False)
    out += path("M 84 56 L 96 56", "none", width=4, outline=RED) + circle(96, 60, 4, YELLOW, width=2)
    return out


def make(assets):
    out = os.path.join(assets, "scenes", FOLDER)
    save(os.path.join(out, "selectionBg.png"), 960, 640, background())
    for number, (colour, icon) in ICONS.items():
        save(os.path.join(out, f"btn{number}.png"), BUTTON_SIZE, BUTTON_SIZE, badge(colour, icon()))
    save(os.path.join(out, "Circle.png"), 190, 190, ring())
    save(os.path.join(out, "dog1.png"), 144, 100, dog(0))
    save(os.path.join(out, "dog2.png"), 144, 100, dog(1))


def img(name):
    return f"{FOLDER}/{name}"


def pictures():
    return [sprite(f"pic{n}", img(f"btn{n}.png"), x, y) for n, (x, y) in BUTTONS.items()]


def dog_tracks(start, end):
    walk_right, turn, walk_left = (start, start + 280), start + 290, (start + 300, start + 580)
    left, right = 110, 850
    frames = [key(f, image=img("dog1.png" if ((f - start) // 8) % 2 == 0 else "dog2.png"))
              for f in range(start, end, 8)]
    frames.append(key(end, image=img("dog1.png")))
    return [
        track("dog", "Position", [key(start, "SineInOut", x=left, y=DOG_Y), key(walk_right[1], x=right, y=DOG_Y),
                                  key(walk_left[0], "SineInOut", x=right, y=DOG_Y), key(walk_left[1], x=left, y=DOG_Y),
                                  key(end, x=left, y=DOG_Y)]),
        track("dog", "Scale", [key(start, "Constant", x=1, y=1), key(turn, "Constant", x=-1, y=1),
                               key(end - 10, "Constant", x=1, y=1), key(end, x=1, y=1)]),
        track("dog", "Image", frames),
        track("Circle", "Rotation", [key(start, value=0), key(end, value=90)]),
    ]


def make_scenes(folder):
    hit_areas = [node(f"btn{n}", x, y, size=(BUTTON_SIZE, BUTTON_SIZE), anchor=(0.5, 0.5), z=2)
                 for n, (x, y) in BUTTONS.items()]
    x6, y6 = BUTTONS[6]
    root = screen("selection", [
        sprite("bg", img("selectionBg.png"), 480, 320, children=[
            node("btns", 480, 320, size=(960, 640), anchor=(0.5, 0.5), scale=0, z=1, children=pictures())]),
        sprite("dog", img("dog1.png"), 110, DOG_Y, z=1),
        *hit_areas,
        sprite("Circle", img("Circle.png"), x6, y6, z=3, visible=False),
    ])
    tl = timeline([("zoomIn", 0, 50), ("dogMove", 60, 660)], [
        track("bg/btns", "Scale", [key(0, "BackOut", x=0), key(40, x=1), key(50, x=1)]),
        *dog_tracks(60, 660),
    ])
    write(folder, "selection.json", "Generated by tools/art/make_art.py (hub.py). The activity hub: \"btn1\"..\"btn6\"\n"
          "are the hit areas; the pictures are in bg/btns, which \"zoomIn\" pops in and \"btnAni\" animates.",
          root, tl)

    slot = 40
    tracks = []
    for n in BUTTONS:
        s = (n - 1) * slot
        tracks.append(track(f"pic{n}", "Scale", [key(0, x=1)] * (s > 0) + [
            key(s, "SineInOut", x=1), key(s + slot / 2, "SineInOut", x=1.1), key(s + slot, x=1)]
            + [key(6 * slot, x=1)] * (n < 6)))
        tracks.append(track(f"pic{n}", "Rotation", [key(0, value=0)] * (s > 0) + [
            key(s, "SineInOut", value=0), key(s + 10, "SineInOut", value=-6), key(s + 30, "SineInOut", value=6),
            key(s + slot, value=0)] + [key(6 * slot, value=0)] * (n < 6)))
    btns = node("btns", 480, 320, size=(960, 640), anchor=(0.5, 0.5), children=pictures())
    write(folder, "selectionbtnsAni.json", "Generated by tools/art/make_art.py (hub.py). Runs on the hub's bg/btns:\n"
          "each activity picture bounces in turn.", btns, timeline([("btnAni", 0, 6 * slot)], tracks))
