"""Draws each pupil wearing every item of its four categories, to look at how the clothes sit.

    python3 -m tools.art.dressup.preview OUT_FOLDER

Writes pupilK.png: six figures, figure n wearing dress n, bag n, shoes n and glasses n, composed from the
committed pictures exactly as the skeleton of "dressCharK.json" hangs them (rest pose).
"""

import base64
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

from . import rig
from . import scenes
from .. import png
from ..svg import render_png

ASSETS = os.path.abspath(os.path.join(HERE, "..", "..", "..", "assets"))


def embed(image):
    full = os.path.join(ASSETS, image)
    with open(full, "rb") as handle:
        data = handle.read()
    w, h = png.size(full)
    return w, h, "data:image/png;base64," + base64.b64encode(data).decode()


def draw(node, images):
    """SVG of a node tree in y-up space (the caller flips the whole figure)."""
    x = node.get("position", {}).get("x", 0)
    y = node.get("position", {}).get("y", 0)
    rot = node.get("rotation", 0)
    sx, sy = node.get("scale_x", 1), node.get("scale_y", 1)
    inner = ""
    kids = sorted(enumerate(node.get("children", [])), key=lambda p: (p[1].get("z_order", 0), p[0]))
    own = ""
    if node.get("kind") == "Sprite":
        image = images.get(node["name"], node["image"])
        w, h, href = embed(image)
        ax, ay = node.get("anchor", {}).get("x", 0.5), node.get("anchor", {}).get("y", 0.5)
        own = (f'<g transform="translate({-ax * w} {-ay * h}) translate(0 {h}) scale(1 -1)">'
               f'<image width="{w}" height="{h}" href="{href}"/></g>')
    below = "".join(draw(c, images) for _, c in kids if c.get("z_order", 0) < 0)
    above = "".join(draw(c, images) for _, c in kids if c.get("z_order", 0) >= 0)
    inner = below + own + above
    # rotation is clockwise on screen: in y-up space that is a negative angle
    return f'<g transform="translate({x} {y}) rotate({-rot}) scale({sx} {sy})">{inner}</g>'


def outfit(pupil, n):
    images = {}
    for kind_index, kind in enumerate(rig.KINDS):
        c = 4 * (pupil.number - 1) + kind_index
        for part in pupil.parts:
            name = part.path.split("/")[-1]
            if part.role == kind:
                images[name] = rig.main_file(c, n)
            elif part.role in rig.EXTRA_FILES[c]:
                images[name] = rig.extra_file(c, n, rig.EXTRA_FILES[c][part.role])
    return images


def sheet(pupil, folder):
    tree = scenes.skeleton(pupil)
    figures = ""
    for n in range(-1, rig.ITEMS):
        images = {} if n < 0 else outfit(pupil, n)
        figures += f'<g transform="translate({130 + (n + 1) * 230} 520) scale(1 -1)">{draw(tree, images)}</g>'
    w, h = 230 * 7 + 30, 540
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
           f'<rect width="{w}" height="{h}" fill="#fff4e0"/>{figures}</svg>')
    render_png(svg, os.path.join(folder, f"pupil{pupil.number}.png"), w, h)


def main(argv):
    folder = argv[0] if argv else "."
    for pupil in rig.PUPILS:
        sheet(pupil, folder)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
