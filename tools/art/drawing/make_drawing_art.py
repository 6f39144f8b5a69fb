#!/usr/bin/env python3
"""Draws every picture of the drawing game and writes its five scene sources.

    python3 tools/art/drawing/make_drawing_art.py            # pictures + scene sources
    python3 tools/art/drawing/make_drawing_art.py --check    # only check the layout rules

Pictures go to assets/scenes/drawing/ (the room, panels, brushes, buttons) and assets/ColorChanges/
(the designs: line drawings, colour regions, patterns, titles and the grid's thumbnails); scene
sources to assets-src/scenes/Drawing*.json. Running it again gives the same files.
"""

import os
import sys
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(1, os.path.dirname(HERE))

import designs as D  # noqa: E402
import pictures as P  # noqa: E402
import scenes  # noqa: E402
from svg import save  # noqa: E402

REPO = os.path.abspath(os.path.join(HERE, "..", "..", ".."))
ASSETS = os.path.join(REPO, "assets")
SCENE_SRC_DIR = os.path.join(REPO, "assets-src", "scenes")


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
    def draw(item):
        name, make = item
        w, h, body = make()
        save(file_path(name), w, h, body)

    with ThreadPoolExecutor(max_workers=6) as pool:
        list(pool.map(draw, all_pictures().items()))


def main(argv):
    problems = scenes.check_layout()
    for line in problems:
        print("layout:", line, file=sys.stderr)
    if problems:
        return 1
    if "--check" in argv:
        return 0
    draw_all()
    scenes.write_all(SCENE_SRC_DIR)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
