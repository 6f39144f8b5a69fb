"""Main-menu overlay panels: privacy button and dialog, promotion slots, and the two exit panels."""

import os

from . import cast
from .palette import BLUE, CREAM, GREEN, GREY, ORANGE, OUTLINE, PINK, PURPLE, RED, WHITE, YELLOW
from .scene_util import key, screen, sprite, timeline, track, write
from .svg import circle, group, line, path, polygon, rect, save, shine, text

FOLDER = "panels"
HIDDEN_ABOVE = 1000  # y of a dialog waiting off screen, so its buttons cannot be hit while it is closed
HIDDEN_BELOW = -380
MODAL_HEIGHT = 400
# The anchor that lifts the dialog from the open place (y 320) to the waiting one above the screen.
OUT_ANCHOR_Y = 0.5 - (HIDDEN_ABOVE - 320) / MODAL_HEIGHT


def pill(w, h, fill, label, icon=""):
    return (rect(4, 7, w - 8, h - 10, OUTLINE, radius=(h - 10) / 2, outline=False, extra='opacity="0.25"')
            + rect(4, 4, w - 8, h - 10, fill, radius=(h - 10) / 2)
            + shine(w * 0.35, 16, w * 0.22, 6, 0.35) + icon
            + text(w / 2 + (14 if icon else 0), h / 2 + 10, label, 30, WHITE, width=6))


def tick(x, y):
    return path(f"M {x - 14} {y} L {x - 4} {y + 10} L {x + 14} {y - 12}", "none", WHITE, 7)


def cross_mark(x, y, r=12, colour=WHITE, width=7):
    return line(x - r, y - r, x + r, y + r, colour, width) + line(x + r, y - r, x - r, y + r, colour, width)


def privacy_button():
    shield = path("M 42 18 L 62 26 Q 62 54 42 66 Q 22 54 22 26 Z", WHITE)
    return (circle(42, 44, 36, OUTLINE, outline=False, extra='opacity="0.25"') + circle(42, 42, 36, BLUE)
            + shine(30, 26, 14, 7) + shield + tick(42, 42).replace(WHITE, GREEN))


def close_button():
    return (circle(35, 37, 30, OUTLINE, outline=False, extra='opacity="0.25"') + circle(35, 35, 30, RED)
            + shine(26, 22, 10, 5) + cross_mark(35, 35))


def card(w, h, fill, header, title, body=""):
    return (rect(8, 12, w - 16, h - 16, OUTLINE, radius=28, outline=False, extra='opacity="0.25"')
            + rect(6, 6, w - 12, h - 16, fill, radius=28)
            + rect(6, 6, w - 12, 70, header, radius=28) + rect(6, 46, w - 12, 30, header, outline=False)
            + line(8, 76, w - 8, 76, OUTLINE, 4)
            + text(w / 2, 56, title, 36, WHITE, width=7) + body)


def modal():
    w, h = 600, 400
    lines = ["We care about your privacy.", "This game collects no names,", "photos leave the device only", "when a grown-up saves them."]
    body = "".join(text(w / 2, 130 + i * 40, t, 26, OUTLINE, outline=False) for i, t in enumerate(lines))
    return card(w, h, CREAM, BLUE, "Privacy", body)


def link():
    return (text(150, 30, "Read the privacy policy", 22, BLUE, outline=False)
            + line(16, 38, 284, 38, BLUE, 3))


def ad_card():
    w, h = 480, 320
    art = (rect(40, 96, w - 80, h - 140, "#dbe4ff", radius=16, width=3)
           + cast.star(w / 2, 170, 44, YELLOW) + text(w / 2, 258, "New game!", 30, PURPLE, width=5))
    return card(w, h, WHITE, ORANGE, "Try this!", art)


def new_badge():
    return (rect(4, 4, 112, 112, WHITE, radius=20) + rect(12, 12, 96, 96, "#e7f5ff", radius=14, width=3)
            + path("M 70 4 L 116 4 L 116 50 Z", RED, width=3)
            + text(100, 28, "NEW", 15, WHITE, outline=False, extra='transform="rotate(45 100 24)"'))


def new_app_images():
    cells = "".join(rect(6 + (i % 2) * 46, 6 + (i // 2) * 46, 42, 42, c, radius=10, width=3)
                    for i, c in enumerate((PINK, YELLOW, GREEN, BLUE)))
    return cells


def exit_panel(w, h, question):
    return card(w, h, CREAM, PURPLE, question)


def exit_ad_cell():
    return (rect(4, 4, 192, 192, WHITE, radius=24) + rect(16, 16, 168, 168, "#fff3bf", radius=18, width=3)
            + cast.star(100, 92, 46, ORANGE) + text(100, 170, "Play!", 26, GREEN, width=5))


def make(assets):
    out = os.path.join(assets, "scenes", FOLDER)
    pics = {
        "privacyBtn.png": (84, 84, privacy_button()),
        "cross.png": (70, 72, close_button()),
        "modal.png": (600, MODAL_HEIGHT, modal()),
        "link.png": (300, 48, link()),
        "btnOk.png": (170, 80, pill(170, 80, GREEN, "OK")),
        "adCard.png": (480, 320, ad_card()),
        "newImg.png": (120, 120, new_badge()),
        "newAppImages.png": (100, 100, new_app_images()),
        "exitPanel.png": (560, 340, exit_panel(560, 340, "Leave the classroom?")),
        "exitPanelLand.png": (720, 460, exit_panel(720, 460, "Leave the classroom?")),
        "exitFace.png": (140, 150, cast.face("teacher", False, False)),
        "yes.png": (170, 86, pill(170, 86, GREEN, "YES", tick(40, 40))),
        "no.png": (170, 86, pill(170, 86, RED, "NO", cross_mark(40, 40, 10))),
        "rateus.png": (200, 80, pill(200, 80, ORANGE, "RATE", cast.star(40, 36, 16, YELLOW))),
        "exitAdCell.png": (200, 200, exit_ad_cell()),
    }
    for name, (w, h, body) in pics.items():
        save(os.path.join(out, name), w, h, body)


def img(name):
    return f"{FOLDER}/{name}"


def slide(path, x, start, end, y_from, y_to, ease):
    return track(path, "Position", [key(start, ease, x=x, y=y_from), key(end, x=x, y=y_to)])


def exit_timeline():
    shade = [key(0, value=0), key(20, value=150), key(30, value=150), key(40, value=150), key(60, value=0)]
    return timeline([("exitIn", 0, 30), ("exitOut", 40, 60)], [
        slide("text", 480, 0, 30, HIDDEN_BELOW, 320, "BackOut"),
        slide("text", 480, 40, 60, 320, HIDDEN_BELOW, "BackIn"),
        track("shade", "Opacity", shade),
    ])


def shade():
    return sprite("shade", "black.png", 480, 320, scale_x=9.6, scale_y=6.4, opacity=0)


def make_scenes(folder):
    # Frame 0 (where the game pauses it) shows the ad card, with the privacy dialog waiting above the screen.
    root = screen("mainAd", [
        sprite("ad", img("adCard.png"), 480, 320, z=2, children=[sprite("cross", img("cross.png"), 452, 286)]),
        sprite("newImg", img("newImg.png"), 880, 470, z=1, children=[
            sprite("newAppImages", img("newAppImages.png"), 60, 60)]),
        sprite("privacyBtn", img("privacyBtn.png"), 52, 52, z=1),
        sprite("modal", img("modal.png"), 480, HIDDEN_ABOVE, z=3, children=[
            sprite("cross", img("cross.png"), 572, 372),
            sprite("link", img("link.png"), 294, 110, visible=False),
            sprite("btnOk", img("btnOk.png"), 300, 52),
        ]),
    ])
    tl = timeline([("adOutGoing", 0, 20), ("adIncoming", 30, 60), ("policyInComing", 70, 100),
                   ("policyOutGoing", 110, 130)], [
        track("ad", "Scale", [key(0, "BackIn", x=1), key(20, x=0), key(30, "BackOut", x=0), key(60, x=1)]),
        track("ad", "Opacity", [key(0, value=255), key(20, value=0), key(30, value=0), key(50, value=255),
                                key(60, value=255)]),
        slide("modal", 480, 70, 100, HIDDEN_ABOVE, 320, "BackOut"),
        # The game plays "policyOutGoing" on the back key whether the dialog is open or not, so the exit
        # moves the dialog relative to where it stands (through its anchor) rather than from the open
        # place: an open dialog slides up off the screen, a closed one only rises further above it.
        track("modal", "Anchor", [key(70, x=0.5, y=0.5), key(100, x=0.5, y=0.5), key(110, "BackIn", x=0.5, y=0.5),
                                  key(130, x=0.5, y=OUT_ANCHOR_Y)]),
    ])
    write(folder, "mainAd.json", "Generated by tools/art/make_art.py (panels.py). The main menu's overlay: ad card,\n"
          "new-app thumbnail, privacy button and dialog.", root, tl)

    # "Sprite_1" is moved up 80 by the game, which puts the teacher's face peeking over the panel's top.
    exit_root = screen("exitMenu", [
        shade(),
        sprite("text", img("exitPanel.png"), 480, HIDDEN_BELOW, z=1, children=[
            sprite("Sprite_1", img("exitFace.png"), 280, 315, z=1),
            sprite("yes", img("yes.png"), 160, 90),
            sprite("no", img("no.png"), 400, 90),
        ]),
    ])
    write(folder, "exitMenu.json", "Generated by tools/art/make_art.py (panels.py). The exit question; the panel\n"
          "waits below the screen until \"exitIn\".", exit_root, exit_timeline())

    land_root = screen("exitMenuLand", [
        shade(),
        sprite("text", img("exitPanelLand.png"), 480, HIDDEN_BELOW, z=1, children=[
            sprite("exitAd_0", img("exitAdCell.png"), 250, 250),
            sprite("exitAd_1", img("exitAdCell.png"), 470, 250),
            sprite("yes", img("yes.png"), 130, 70),
            sprite("rateus", img("rateus.png"), 360, 70),
            sprite("no", img("no.png"), 590, 70),
        ]),
    ])
    write(folder, "exitMenuLand.json", "Generated by tools/art/make_art.py (panels.py). The exit question with two\n"
          "promoted apps; waits below the screen until \"exitIn\".", land_root, exit_timeline())
