"""What every activity's art generator does around its own drawings: where the files go, the layout gate
before anything is written, and drawing a table of pictures to PNGs."""

import os
import sys
from concurrent.futures import ThreadPoolExecutor

from .scene_util import ROOT as REPO
from .svg import save

ASSETS = os.path.join(REPO, "assets")
SCENE_SRC_DIR = os.path.join(REPO, "assets-src", "scenes")


def layout_gate(problems, check, make):
    """Prints the layout problems and writes nothing if there are any; when checking stops there, else
    calls make(). Returns the exit status."""
    for line in problems:
        print("layout:", line, file=sys.stderr)
    if problems:
        return 1
    if check:
        return 0
    make()
    return 0


def save_all(folder, pictures, workers=1):
    """Draws {file name below folder: (width, height, SVG body), or a maker returning one}; a maker is
    called in the drawing thread. rsvg-convert runs in its own process, so a few threads draw a big table
    faster."""
    def draw(item):
        name, picture = item
        w, h, body = picture() if callable(picture) else picture
        save(os.path.join(folder, name), w, h, body)

    if workers <= 1:
        for item in pictures.items():
            draw(item)
        return
    with ThreadPoolExecutor(max_workers=workers) as pool:
        list(pool.map(draw, pictures.items()))
