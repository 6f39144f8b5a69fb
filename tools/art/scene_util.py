"""Small builders for scene sources (flatc JSON of engine/timeline/scene.fbs) and PNG sizes."""

import json
import os

from . import png

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SEARCH = ["", "misc", "scenes"]
W, H = 960, 640  # the design screen every scene is laid out on


def png_size(image):
    """Size of an image named as the game names it (through the search folders)."""
    for folder in SEARCH:
        full = os.path.join(ROOT, "assets", folder, image)
        if os.path.exists(full):
            return png.size(full)
    raise FileNotFoundError(image)


def node(name, x=0, y=0, children=None, **fields):
    out = {"name": name}
    if x or y:
        out["position"] = {"x": x, "y": y}
    out.update(_fields(fields))
    if children:
        out["children"] = children
    return out


def sprite(name, image, x=0, y=0, children=None, **fields):
    png_size(image)  # fails early on a misspelt picture
    out = {"kind": "Sprite", "name": name, "image": image}
    if x or y:
        out["position"] = {"x": x, "y": y}
    out.update(_fields(fields))
    if children:
        out["children"] = children
    return out


def reference(name, file, x=0, y=0, **fields):
    out = {"kind": "Reference", "name": name, "file": file}
    if x or y:
        out["position"] = {"x": x, "y": y}
    out.update(_fields(fields))
    return out


def _fields(fields):
    out = {}
    for key, value in fields.items():
        if key == "anchor":
            out["anchor"] = {"x": value[0], "y": value[1]}
        elif key == "size":
            out["size"] = {"width": value[0], "height": value[1]}
        elif key == "z":
            out["z_order"] = value
        elif key == "scale":
            out["scale_x"] = value
            out["scale_y"] = value
        else:
            out[key] = value
    return out


def key(frame, ease=None, **values):
    assert float(frame).is_integer(), f"keyframe at a fractional frame {frame}"
    out = {"frame": int(frame)}
    if ease:
        out["ease"] = ease
    out.update(values)
    return out


def track(path, prop, keys):
    return {"path": path, "property": prop, "keyframes": sorted(keys, key=lambda k: k["frame"])}


def merge_tracks(tracks):
    """Joins tracks of the same path and property, so several animations may key one part."""
    joined = {}
    for t in tracks:
        slot = joined.setdefault((t["path"], t["property"]), [])
        slot.extend(t["keyframes"])
    out = []
    for (path, prop), keys in joined.items():
        frames = [k["frame"] for k in keys]
        assert len(frames) == len(set(frames)), f"two keyframes on one frame in {path} {prop}"
        out.append(track(path, prop, keys))
    return out


def timeline(animations, tracks, duration=None):
    out = {"duration": duration} if duration else {}
    out["animations"] = [{"name": n, "start": s, "end": e} for n, s, e in animations]
    out["tracks"] = merge_tracks(tracks)
    return out


def screen(name, children):
    """The root of a full-screen scene: the game fits this size to the window."""
    return node(name, size=(W, H), children=children)


# Idle motions. Each rests (at base) at its first, middle and last frame, so a frame the game holds at
# one of those never catches a part tilted or swollen.

def wobble(path, start, period, amount, base=0.0):
    """Rotation: base, base + amount, base, base - amount, base over the period."""
    q = period // 4
    return track(path, "Rotation", [
        key(start, "SineInOut", value=base), key(start + q, "SineInOut", value=base + amount),
        key(start + 2 * q, "SineInOut", value=base), key(start + 3 * q, "SineInOut", value=base - amount),
        key(start + period, value=base)])


def pulse(path, start, period, amount, base=1.0):
    """Scale: base, base * amount, base, base * amount, base over the period."""
    q = period // 4
    return track(path, "Scale", [
        key(start, "SineInOut", x=base), key(start + q, "SineInOut", x=base * amount),
        key(start + 2 * q, "SineInOut", x=base), key(start + 3 * q, "SineInOut", x=base * amount),
        key(start + period, x=base)])


def pop_in(path, start, end, base=1.0):
    """Scale from 0 (never hit there) up to base, overshooting a little."""
    return track(path, "Scale", [key(start, "BackOut", x=0.0), key(end, x=base)])


def write(folder, name, comment, root, tl=None):
    doc = {"root": root}
    if tl:
        doc["timeline"] = tl
    text = "".join(f"// {line}\n" for line in comment.strip().splitlines())
    text += _dump(doc, "") + "\n"
    path = os.path.join(folder, name)
    with open(path, "w") as handle:
        handle.write(text)
    return path


def read(path):
    """A scene source as write() leaves it: its comment lines dropped, the JSON parsed."""
    with open(path) as handle:
        return json.loads("".join(line for line in handle if not line.lstrip().startswith("//")))


def _dump(value, indent):
    """JSON with short objects and arrays on one line, so a diff of a scene source stays readable."""
    flat = json.dumps(value)
    if len(flat) + len(indent) <= 110 or not isinstance(value, (dict, list)):
        return flat
    inner = indent + "  "
    if isinstance(value, dict):
        items = [f"{inner}{json.dumps(k)}: {_dump(v, inner)}" for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + indent + "}"
    items = [inner + _dump(v, inner) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + indent + "]"
