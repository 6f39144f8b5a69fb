"""Main menu: the classroom picture, title, play and more-games buttons, and their scene sources."""

import os

from .palette import BLUE, GREEN, ORANGE, OUTLINE, PINK, PURPLE, RED, TEAL, WHITE, YELLOW, CREAM
from .room import blackboard, bunting, clock_face, floor, rug, sky_sun, wall, window
from .scene_util import key, node, reference, screen, sprite, timeline, track, write
from .svg import circle, group, line, path, polygon, rect, save, shine, text

FOLDER = "mainMenu"
TITLE_COLOURS = [YELLOW, PINK, BLUE, GREEN, ORANGE, PURPLE, TEAL, RED, YELLOW]

# Design positions (y up) of what the game looks up, and of the characters' feet.
PLAY = (480, 250)
MORE = (480, 82)
TITLE = (480, 528)
CHARACTERS = [("ch1", 330, 44, 0.92), ("ch2", 640, 50, 0.92), ("ch3", 775, 38, 0.92), ("ch4", 895, 48, 0.92),
              ("ch5", 165, 52, 1.0)]
WINDOW = (680, 196, 240, 170)  # x, y (y down), w, h in the background picture
CLOCK = (880, 112)  # y down


def background():
    floor_top = 470
    out = wall(floor_top) + floor(floor_top) + bunting()
    out += blackboard(36, 196, 300, 196)
    out += window(*WINDOW, with_sun=False)
    out += rug(480, 560, 300, 52)
    return out


def title():
    w, h = 500, 140
    letters = "Chalkwick"
    widths = {"C": 64, "h": 59, "a": 55, "l": 29, "k": 55, "w": 77, "i": 29, "c": 51}
    total = sum(widths[c] for c in letters)
    x = (w - total) / 2 - 4
    out = ""
    for i, letter in enumerate(letters):
        rise = -6 if i % 2 == 0 else 6
        cx = x + widths[letter] / 2
        out += text(cx, 104 + rise, letter, 96, WHITE, outline=WHITE, width=22)
        out += text(cx, 104 + rise, letter, 96, TITLE_COLOURS[i], width=8)
        x += widths[letter]
    return out


def play_button():
    s = 180
    c = s / 2
    return (circle(c, c + 4, 80, OUTLINE, outline=False, extra='opacity="0.25"')
            + circle(c, c, 82, YELLOW) + circle(c, c, 66, GREEN)
            + shine(c - 24, c - 34, 26, 12)
            + polygon([(c - 20, c - 34), (c + 36, c), (c - 20, c + 34)], WHITE, width=5))


def more_button():
    w, h = 220, 90
    tiles = "".join(rect(28 + (i % 2) * 26, 18 + (i // 2) * 26, 22, 22, colour, radius=5, width=3)
                    for i, colour in enumerate((RED, YELLOW, BLUE, GREEN)))
    return (rect(4, 6, w - 8, h - 10, OUTLINE, radius=38, outline=False, extra='opacity="0.25"')
            + rect(4, 4, w - 8, h - 12, ORANGE, radius=38)
            + shine(80, 20, 50, 8, 0.35)
            + tiles
            + text(142, 60, "MORE", 34, WHITE, width=6))


def plane():
    return (polygon([(4, 30), (76, 6), (30, 44)], WHITE, width=3)
            + polygon([(30, 44), (76, 6), (40, 56)], "#dbe4ff", width=3)
            + line(30, 44, 76, 6, OUTLINE, 2))


def clock_hand():
    return rect(3, 3, 6, 30, OUTLINE, radius=3, outline=False)


def make(assets):
    out = os.path.join(assets, "scenes", FOLDER)
    save(os.path.join(out, "mainMenuBg.png"), 960, 640, background())
    save(os.path.join(out, "clock.png"), 84, 84, clock_face(42, 42, 36))
    save(os.path.join(out, "clockHand.png"), 12, 36, clock_hand())
    save(os.path.join(out, "sun.png"), 72, 72, sky_sun(72))
    save(os.path.join(out, "plane.png"), 80, 60, plane())
    save(os.path.join(out, "title.png"), 500, 140, title())
    save(os.path.join(out, "playBtn.png"), 180, 180, play_button())
    save(os.path.join(out, "moreFun.png"), 220, 90, more_button())


def img(name):
    return f"{FOLDER}/{name}"


def make_scenes(folder):
    wx, wy, ww, wh = WINDOW
    sun_at = (wx + ww * 0.78, 640 - (wy + wh * 0.28))
    clock_at = (CLOCK[0], 640 - CLOCK[1])
    characters = [reference(name, f"MainChar{name[2]}.csb", x, y, anchor=(0.5, 0), scale=s, z=3)
                  for name, x, y, s in CHARACTERS]
    root = screen("mainMenu", [
        sprite("mainMenuBg", img("mainMenuBg.png"), 480, 320),
        sprite("sun", img("sun.png"), *sun_at, z=1),
        sprite("clock", img("clock.png"), *clock_at, z=1, children=[
            sprite("clockHand", img("clockHand.png"), 42, 42, anchor=(0.5, 0.1))]),
        sprite("plane", img("plane.png"), -80, 400, z=2),
        *characters,
        sprite("title", img("title.png"), *TITLE, z=5, scale=0),
        sprite("playBtn", img("playBtn.png"), *PLAY, z=5),
        sprite("moreFun", img("moreFun.png"), *MORE, z=5, scale=0),
        node("Dummy", *MORE, size=(220, 90), anchor=(0.5, 0.5), z=6),
    ])
    end = 480
    flight = [key(0, x=-80, y=372), key(120, "SineInOut", x=240, y=400), key(240, "SineInOut", x=560, y=372),
              key(360, "SineInOut", x=880, y=400), key(420, x=1040, y=380), key(end, x=1040, y=400)]
    tl = timeline([("mainAni", 0, end)], [
        track("sun", "Rotation", [key(0, value=0), key(end, value=90)]),
        track("sun", "Scale", [key(0, "SineInOut", x=1), key(end / 2, "SineInOut", x=1.12), key(end, x=1)]),
        track("clock/clockHand", "Rotation", [key(0, value=0), key(end, value=360)]),
        track("plane", "Position", flight),
        track("plane", "Rotation", [key(0, "SineInOut", value=4), key(120, "SineInOut", value=-6),
                                    key(240, "SineInOut", value=6), key(360, "SineInOut", value=-6),
                                    key(end, value=0)]),
    ])
    write(folder, "mainMenu.json", "Generated by tools/art/make_art.py (menu.py). The main menu's classroom;\n"
          "title and moreFun start at scale 0 until their \"inComing\" pops them in.", root, tl)

    write(folder, "playBtn.json", "Generated by tools/art/make_art.py (menu.py). Runs on the menu's \"playBtn\".",
          sprite("playBtn", img("playBtn.png")), timeline(
              [("inComing", 0, 60), ("ani", 70, 130), ("outGoing", 140, 160)], [
                  track("", "Scale", [key(0, "QuadOut", x=1), key(14, "QuadInOut", x=1.25),
                                      key(30, "BackOut", x=0.9), key(60, x=1),
                                      key(70, "SineInOut", x=1), key(100, "SineInOut", x=1.08), key(130, x=1),
                                      key(140, "BackIn", x=1), key(160, x=0)]),
                  track("", "Rotation", [key(0, "BackOut", value=-20), key(40, value=0), key(60, value=0),
                                         key(140, value=0), key(160, value=90)]),
              ]))

    write(folder, "moreFun.json", "Generated by tools/art/make_art.py (menu.py). Runs on the menu's \"moreFun\".",
          sprite("moreFun", img("moreFun.png")), timeline(
              [("inComing", 0, 60), ("ani", 70, 190)], [
                  track("", "Scale", [key(0, "BackOut", x=0), key(40, x=1), key(60, x=1),
                                      key(70, "SineInOut", x=1), key(130, "SineInOut", x=1.05), key(190, x=1)]),
                  track("", "Rotation", [key(0, value=0), key(60, value=0),
                                         key(70, "SineInOut", value=0), key(100, "SineInOut", value=-4),
                                         key(160, "SineInOut", value=4), key(190, value=0)]),
              ]))

    write(folder, "title.json", "Generated by tools/art/make_art.py (menu.py). Runs on the menu's \"title\".",
          sprite("title", img("title.png")), timeline(
              [("inComing", 0, 70), ("ani", 80, 200), ("click", 210, 250)], [
                  track("", "Scale", [key(0, "BounceOut", x=0), key(50, x=1), key(70, x=1),
                                      key(80, "SineInOut", x=1), key(140, "SineInOut", x=1.04, y=0.97),
                                      key(200, x=1),
                                      key(210, "QuadOut", x=1), key(220, "QuadInOut", x=1.18, y=0.88),
                                      key(232, "QuadInOut", x=0.94, y=1.08), key(242, "QuadOut", x=1.03),
                                      key(250, x=1)]),
                  track("", "Rotation", [key(0, "BackOut", value=-12), key(50, value=0), key(70, value=0),
                                         key(80, "SineInOut", value=0), key(110, "SineInOut", value=-1.5),
                                         key(170, "SineInOut", value=1.5), key(200, value=0)]),
              ]))
