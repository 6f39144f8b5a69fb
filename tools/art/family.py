"""Pictures that face the family rather than the lessons: the class waving goodbye on the default exit
panel, the grown-up gate in front of every way out of the game, and the game's icon for the desktop menu.

Made by `python3 -m tools.art family` (with the shell parts). Writes assets/scenes/panels/goodbye.png,
assets/scenes/panels/gate*.png and packaging/icons/ (the SVG and its PNG sizes). Same inputs, same files.
"""

import math
import os

from . import cast, panels
from .cast_model import STYLE
from .generate import REPO
from .palette import (BLUE, BOARD, BOARD_FRAME, CAST, CREAM, GREEN, GREY, ORANGE, OUTLINE, PURPLE, WALL, WHITE,
                      YELLOW)
from .svg import group, path, rect, render_png, save, svg_document, text

ICONS = os.path.join(REPO, "packaging", "icons")
APP_ID = "co.kestrow.chalkwick"
ICON_PIXELS = (16, 24, 32, 48, 64, 128, 256, 512)

# The gate's panel, in design units; the game places its keys, words and bars at the same spots
# (services/promotion/ParentalGate.cpp keeps the matching table).
GATE_W, GATE_H = 640, 400
KEY_W, KEY_H = 60, 64
WORD_W, WORD_H = 150, 48
BAR_W, BAR_H = 130, 16
SLOT_XS = (150, 320, 490)
BAR_Y_UP = 186
NUMBER_WORDS = ("one", "two", "three", "four", "five", "six", "seven", "eight", "nine")

# A figure's cell in the goodbye picture (y down, before scaling): room for the raised arm.
CELL_W, CELL_H = 190, 272
GOODBYE_W, GOODBYE_H = 520, 124
WAVE_DEGREES = 125  # the waving arm, from hanging down to up and out
WAVERS = ("pupil1", "pupil2", "pupil3", "pupil4", "pupil5")


def waving_pupil(member, wave_left):
    """A whole pupil waving one arm above the shoulder, in a CELL_W x CELL_H box (y down)."""
    fig = STYLE[member]["figure"]
    c = CAST[member]
    bw, bh = fig.body
    aw, ah = fig.arm
    hw, hh = fig.head
    body_x, body_y = (CELL_W - bw) / 2, CELL_H - bh - 4
    # Joints from the cast model (y up in their pictures) turned into this box's y-down coordinates.
    neck = (body_x + bw / 2, body_y + bh - fig.neck_y)
    head_at = (neck[0] - hw * 0.5, neck[1] - hh * (1 - fig.head_anchor[1]))
    shoulders = [(body_x + bw / 2 + side * fig.shoulders[0], body_y + bh - fig.shoulders[1]) for side in (-1, 1)]
    pivot = (aw * fig.arm_anchor[0], ah * (1 - fig.arm_anchor[1]))

    def arm_at(shoulder, degrees):
        sx, sy = shoulder
        return group(cast.arm(c, aw, ah),
                     f"translate({sx - pivot[0]} {sy - pivot[1]}) rotate({degrees} {pivot[0]} {pivot[1]})")

    waving, hanging = (shoulders[0], shoulders[1]) if wave_left else (shoulders[1], shoulders[0])
    raised = WAVE_DEGREES if wave_left else -WAVE_DEGREES
    # Two little strokes beyond the raised hand say it is moving.
    reach = ah * 0.8
    turn = math.radians(raised)
    hand_x, hand_y = waving[0] - reach * math.sin(turn), waving[1] + reach * math.cos(turn)
    side = -1 if wave_left else 1
    swish = "".join(path(f"M {hand_x + side * d:.1f} {hand_y - 12:.1f} q {side * 6} 10 0 22", "none", width=4)
                    for d in (16, 25))
    shadow = f'<ellipse cx="{CELL_W / 2}" cy="{CELL_H - 6}" rx="58" ry="8" fill="{OUTLINE}" opacity="0.18"/>'
    body = cast.pupil_body(c, STYLE[member]["bottom"])
    return (shadow + arm_at(waving, raised) + arm_at(hanging, 8 if wave_left else -8)
            + group(body, f"translate({body_x} {body_y})")
            + group(cast.face(member, True, True), f"translate({head_at[0]} {head_at[1]})") + swish)


def goodbye():
    """The five pupils in a row, waving: fills the default exit panel's body between title and buttons."""
    scale = GOODBYE_H / CELL_H
    step = GOODBYE_W / len(WAVERS)
    out = ""
    for i, member in enumerate(WAVERS):
        x = i * step + (step - CELL_W * scale) / 2
        out += group(waving_pupil(member, wave_left=i % 2 == 0), f"translate({x:.2f} 0) scale({scale:.4f})")
    return out


def gate_panel():
    """The card, its instruction, and the empty tracks the hold bars fill (y down)."""
    body = text(GATE_W / 2, 118, "Press and hold each number in turn", 24, OUTLINE, outline=False)
    bar_y = GATE_H - BAR_Y_UP - BAR_H / 2
    for x in SLOT_XS:
        body += rect(x - BAR_W / 2, bar_y, BAR_W, BAR_H, GREY, radius=BAR_H / 2, width=3, extra='fill-opacity="0.5"')
    return panels.card(GATE_W, GATE_H, CREAM, ORANGE, "Ask a grown-up", body)


def gate_key(digit):
    return (rect(4, 8, KEY_W - 8, KEY_H - 10, OUTLINE, radius=14, outline=False, extra='opacity="0.25"')
            + rect(4, 4, KEY_W - 8, KEY_H - 10, WHITE, radius=14)
            + text(KEY_W / 2, KEY_H / 2 + 11, str(digit), 32, BLUE, width=5))


def gate_word(word):
    return text(WORD_W / 2, WORD_H / 2 + 12, word, 34, PURPLE, width=6)


def gate_bar():
    return rect(2, 2, BAR_W - 4, BAR_H - 4, GREEN, radius=(BAR_H - 4) / 2, width=2)


def gate_tick():
    return (f'<circle cx="18" cy="18" r="15" fill="{GREEN}" stroke="{OUTLINE}" stroke-width="3"/>'
            + panels.tick(18, 18).replace('stroke-width="7"', 'stroke-width="5"'))


def make_gate(panels_folder):
    pictures = {"gatePanel.png": (GATE_W, GATE_H, gate_panel()), "gateBar.png": (BAR_W, BAR_H, gate_bar()),
                "gateTick.png": (36, 36, gate_tick())}
    for digit, word in enumerate(NUMBER_WORDS, start=1):
        pictures[f"gateKey{digit}.png"] = (KEY_W, KEY_H, gate_key(digit))
        pictures[f"gateWord{digit}.png"] = (WORD_W, WORD_H, gate_word(word))
    for name, (w, h, body) in pictures.items():
        save(os.path.join(panels_folder, name), w, h, body)


def icon():
    """A chalkboard on the classroom wall with a pupil peeking in front of it, on a 256 square."""
    board = (rect(20, 20, 216, 216, WALL, radius=52, width=8)
             + rect(40, 46, 176, 116, BOARD_FRAME, radius=14, width=6)
             + rect(52, 58, 152, 92, BOARD, radius=8, width=4)
             + text(128, 118, "abc", 48, WHITE, outline=False, extra='opacity="0.9"')
             + path("M 70 136 L 112 136", "none", outline=YELLOW, width=5))
    member = "pupil1"
    hw, hh = STYLE[member]["figure"].head
    scale = 0.92
    peek = group(cast.face(member, False, True), f"translate({128 - hw * scale / 2} {236 - hh * scale}) scale({scale})")
    clip = '<clipPath id="tile"><rect x="20" y="20" width="216" height="216" rx="52" ry="52"/></clipPath>'
    return f"<defs>{clip}</defs>" + board + group(peek, extra='clip-path="url(#tile)"') + rect(
        20, 20, 216, 216, "none", radius=52, outline=ORANGE, width=8)


def make_icon():
    document = svg_document(256, 256, icon())
    os.makedirs(ICONS, exist_ok=True)
    with open(os.path.join(ICONS, f"{APP_ID}.svg"), "w", encoding="utf-8") as out:
        out.write(document + "\n")
    for pixels in ICON_PIXELS:
        render_png(document, os.path.join(ICONS, f"{pixels}x{pixels}", f"{APP_ID}.png"), pixels, pixels)


def make_goodbye(panels_folder):
    save(os.path.join(panels_folder, "goodbye.png"), GOODBYE_W, GOODBYE_H, goodbye())


def make(assets):
    panels_folder = os.path.join(assets, "scenes", "panels")
    make_goodbye(panels_folder)
    make_gate(panels_folder)
    make_icon()
