"""Composes a scene source into one PNG, to look at a layout before the game runs it.

    python3 -m tools.art.cleaning.preview cleaning.json OUT.png [--frame FILE=N ...] [--show NAME ...] [--place NAME=X,Y,ROT ...] [--hide NAME ...]

Reference nodes are read from their sources in assets-src/scenes (a missing one is drawn as a grey
box); --frame FILE=N poses that file's own timeline at frame N (eases drawn as linear); --show NAME makes
hidden nodes of that name visible; --place moves a node of the
top file as the game would; --hide hides nodes of that name. Images are embedded, so the PNG needs nothing but rsvg-convert.
"""

import base64
import json
import os
import re
import sys

from .. import png
from ..svg import render_png

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
SRC = os.path.join(REPO, "assets-src", "scenes")
SEARCH = ["", "Armatures", "misc", "scenes", "sounds", "starsPop", "promotion"]


def load_source(name):
    path = os.path.join(SRC, name)
    if not os.path.exists(path):
        return None
    with open(path) as f:
        text = re.sub(r"^\s*//.*$", "", f.read(), flags=re.M)
    try:
        return json.loads(text)
    except ValueError:
        pass
    # flatc's relaxed JSON: bare keys and trailing commas.
    text = re.sub(r"([{,]\s*)([A-Za-z_][A-Za-z0-9_]*)\s*:", r'\1"\2":', text)
    text = re.sub(r",(\s*[}\]])", r"\1", text)
    try:
        return json.loads(text)
    except ValueError:
        return None


def find_image(name):
    for folder in SEARCH:
        p = os.path.join(REPO, "assets", folder, name)
        if os.path.exists(p):
            return p
    return None


def png_size(path):
    return png.size(path)


def value_at(keys, frame, prop):
    if frame <= keys[0]["frame"]:
        k = keys[0]
    elif frame >= keys[-1]["frame"]:
        k = keys[-1]
    else:
        for a, b in zip(keys, keys[1:]):
            if a["frame"] <= frame <= b["frame"]:
                if prop in ("Visible", "Image") or a.get("ease") == "Constant":
                    return a
                t = (frame - a["frame"]) / max(1, b["frame"] - a["frame"])
                mix = {}
                for f in ("x", "y", "value"):
                    if f in a or f in b:
                        va = a.get(f, a.get("x", 0) if f == "y" and prop == "Scale" else 0)
                        vb = b.get(f, b.get("x", 0) if f == "y" and prop == "Scale" else 0)
                        mix[f] = va + (vb - va) * t
                return mix
    return k


def pose(root, timeline, frame):
    by_path = {}

    def walk(node, prefix):
        for child in node.get("children", []):
            p = f"{prefix}/{child.get('name', '')}" if prefix else child.get("name", "")
            by_path[p] = child
            walk(child, p)

    by_path[""] = root
    walk(root, "")
    for tr in (timeline or {}).get("tracks", []):
        node = by_path.get(tr["path"])
        if node is None:
            continue
        v = value_at(tr["keyframes"], frame, tr["property"])
        prop = tr["property"]
        if prop == "Position":
            node["position"] = {"x": v.get("x", 0), "y": v.get("y", 0)}
        elif prop == "Scale":
            node["scale_x"], node["scale_y"] = v.get("x", 1), v.get("y", v.get("x", 1))
        elif prop == "Rotation":
            node["rotation"] = v.get("value", 0)
        elif prop == "Opacity":
            node["opacity"] = v.get("value", 255)
        elif prop == "Visible":
            node["visible"] = v.get("visible", True)
        elif prop == "Image":
            node["image"] = v.get("image")


def render_node(node, frames, show, depth=0):
    kind = node.get("kind", "Node")
    size = node.get("size", {})
    w, h = size.get("width", 0), size.get("height", 0)
    content = ""
    if kind == "Reference" and depth < 6:
        name = node["file"].replace(".csb", ".json")
        src = load_source(name)
        if src is None:
            content = (f'<rect x="-40" y="0" width="80" height="220" fill="#888" opacity="0.6"/>')
            w = w or 0
        else:
            if name in frames:
                pose(src["root"], src.get("timeline"), frames[name])
            rs = src["root"].get("size", {})
            if not w:
                w, h = rs.get("width", 0), rs.get("height", 0)
            for child in sorted(src["root"].get("children", []), key=lambda c: c.get("z_order", 0)):
                content += render_node(child, frames, show, depth + 1)
    if kind in ("Sprite", "ProgressBar") and node.get("image"):
        path = find_image(node["image"])
        if path:
            w, h = png_size(path)
            with open(path, "rb") as f:
                data = base64.b64encode(f.read()).decode()
            content = (f'<image width="{w}" height="{h}" transform="translate(0 {h}) scale(1 -1)" '
                       f'href="data:image/png;base64,{data}"/>') + content
    for child in sorted(node.get("children", []), key=lambda c: c.get("z_order", 0)):
        content += render_node(child, frames, show, depth + 1)
    visible = node.get("visible", True) or node.get("name") in show
    if not visible:
        return ""
    default_anchor = 0.5 if kind in ("Sprite", "ProgressBar") else 0.0
    anchor = node.get("anchor", {"x": default_anchor, "y": default_anchor})
    pos = node.get("position", {"x": 0, "y": 0})
    t = (f'translate({pos.get("x", 0)} {pos.get("y", 0)}) rotate({-node.get("rotation", 0)}) '
         f'scale({node.get("scale_x", 1)} {node.get("scale_y", 1)}) '
         f'translate({-anchor.get("x", 0) * w} {-anchor.get("y", 0) * h})')
    return f'<g transform="{t}" opacity="{node.get("opacity", 255) / 255:.3f}">{content}</g>'


def main(argv):
    src_name, out = argv[0], argv[1]
    frames, show, places, hide = {}, set(), {}, set()
    i = 2
    while i < len(argv):
        if argv[i] == "--frame":
            f, n = argv[i + 1].split("=")
            frames[f] = int(n)
        elif argv[i] == "--show":
            show.add(argv[i + 1])
        elif argv[i] == "--hide":
            hide.add(argv[i + 1])
        elif argv[i] == "--place":
            name, values = argv[i + 1].split("=")
            places[name] = [float(v) for v in values.split(",")]
        i += 2
    src = load_source(src_name)
    if src_name in frames:
        pose(src["root"], src.get("timeline"), frames[src_name])
    for child in src["root"].get("children", []):
        if child.get("name") in hide:
            child["visible"] = False
        if child.get("name") in places:
            x, y, rot = places[child["name"]]
            child["position"], child["rotation"] = {"x": x, "y": y}, rot
    body = render_node(src["root"], frames, show)
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="960" height="640" viewBox="0 0 960 640">'
           f'<rect width="960" height="640" fill="#222"/><g transform="translate(0 640) scale(1 -1)">{body}</g>'
           f'</svg>')
    render_png(svg, out, 960, 640)


if __name__ == "__main__":
    main(sys.argv[1:])
