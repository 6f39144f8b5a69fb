"""Draws every picture of the puzzle game and writes its seven scene sources.

    python3 -m tools.art puzzle            # pictures + scene sources
    python3 -m tools.art --check puzzle    # only check the layout rules

Pictures go to assets/scenes/puzzle/, scene sources to assets-src/scenes/ ("puzzleSloving.json",
"PuzzleSlovingBack.json", "PuzzlePopUp.json", "puzzleSlovingBg.json", "puzzlematchfinding.json",
"puzzlematchfinding1.json", "puzzlematchfinding2.json"). The pupils "DrawingCh1.csb".."DrawingCh5.csb"
are the shared ones. Running it again gives the same files.
"""

import os

from . import drawings as D
from . import scenes
from ..generate import ASSETS, SCENE_SRC_DIR, save_all

PICTURE_DIR = os.path.join(ASSETS, "scenes", "puzzle")


def all_pictures():
    """File name (below assets/scenes/puzzle/) -> (width, height, SVG body)."""
    pics = {
        "classroom.png": D.classroom(),
        "clockHour.png": D.clock_hand(*D.HOUR_HAND),
        "clockMinute.png": D.clock_hand(*D.MINUTE_HAND),
        "clockPin.png": D.clock_pin(),
        "board.png": D.board(),
        "foundCircle.png": D.found_circle(),
        "flower.png": D.flower_marker(),
    }
    for k in range(4):
        pics[f"card{k}.png"] = D.card(k)
    for g in range(2):
        pics[f"tray{g}.png"] = D.tray(g)
        for k in range(6):
            pics[f"piece{g}_{k}.png"] = D.piece(g, k)
    for p in range(2):
        pics[f"difference{p}a.png"] = D.difference_picture(p, False)
        pics[f"difference{p}b.png"] = D.difference_picture(p, True)
    for n in range(5):
        pics[f"toy{n + 1}.png"] = D.toy(n)
        pics[f"shadow{n + 1}.png"] = D.shadow(n)
        pics[f"line{n + 1}.png"] = D.matching_line(n)
    return pics


def layout_problems():
    return scenes.check_layout()


def make(pictures=True):
    if pictures:
        save_all(PICTURE_DIR, {name: (round(w), round(h), body) for name, (w, h, body) in all_pictures().items()})
    scenes.write_all(SCENE_SRC_DIR)
