"""Draws every picture of the drawing game and writes its five scene sources.

    python3 -m tools.art drawing            # pictures + scene sources
    python3 -m tools.art --check drawing    # only check the layout rules

Pictures go to assets/scenes/drawing/ (the room, panels, brushes, buttons) and assets/ColorChanges/
(the designs: line drawings, colour regions, patterns, titles and the grid's thumbnails); scene
sources to assets-src/scenes/Drawing*.json. Running it again gives the same files.
"""

import os

from . import designs as D
from . import pictures as P
from . import scenes
from ..generate import ASSETS, SCENE_SRC_DIR, save_all


def drawing(body):
    return D.SIZE, D.SIZE, body


def all_pictures():
    """File name as the game names it (below assets/, or assets/scenes/ for "drawing/") -> maker."""
    pics = {
        "scenes/drawing/classroom.png": P.classroom,
        "scenes/drawing/selectionPanel.png": P.selection_panel,
        "scenes/drawing/tick.png": P.tick,
        "scenes/drawing/easelBoard.png": P.easel_board,
        "scenes/drawing/patternButton.png": P.pattern_button,
        "scenes/drawing/titleButton.png": P.title_button,
        "scenes/drawing/done.png": P.done_button,
        "scenes/drawing/grid.png": P.grid_panel,
        "scenes/drawing/shade.png": P.shade,
        "scenes/drawing/brushStand.png": P.brush_stand,
    }
    for p in range(4):
        pics[f"scenes/drawing/popup{p + 1}.png"] = lambda p=p: P.popup(p)
    for i in range(6):
        pics[f"scenes/drawing/sele{i}.png"] = lambda i=i: P.sele(i)
        pics[f"scenes/drawing/brush{i}.png"] = lambda i=i: P.brush(i)
        pics[scenes.pattern_thumb_file(i)] = lambda i=i: P.pattern_thumb(i)
    for d, design in enumerate(D.DESIGNS):
        pics[scenes.line_drawing(d)] = lambda design=design: drawing(D.lines_body(design()))
        for i in range(6):
            pics[scenes.colour_region(d, i)] = lambda design=design, i=i: drawing(D.region_body(design(), i))
            pics[scenes.pattern_file(d, i)] = lambda d=d, i=i: P.pattern_on(d, i)
            pics[scenes.title_file(d, i)] = lambda d=d, i=i: P.title(d, i)
            pics[scenes.title_thumb_file(d, i)] = lambda d=d, i=i: P.title_thumb(d, i)
    return pics


def file_path(name):
    return os.path.join(ASSETS, name)


def draw_all():
    save_all(ASSETS, all_pictures(), workers=6)


def layout_problems():
    return scenes.check_layout()


def make(pictures=True):
    if pictures:
        draw_all()
    scenes.write_all(SCENE_SRC_DIR)
