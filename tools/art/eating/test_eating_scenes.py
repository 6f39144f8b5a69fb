"""Checks the written eating scene sources against what the eating game does with them.

Reads assets-src/scenes/eating*.json and the PNGs, not the generator's tables, so a hand edit or a
generator change that breaks play shows up here: every animation ends before the game's next step on
its timeline, nothing a child carries starts on its place or is smaller than a finger, and the boxes the
game compares lie in spaces that line up with the screen.
Run: python3 -m unittest tools.art.eating.test_eating_scenes (from the repository root)
"""

import json
import os
import re
import unittest

from .. import png
from ..boxes import meets

REPO = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))
SRC = os.path.join(REPO, "assets-src", "scenes")
FPS = 60


def source(name):
    with open(os.path.join(SRC, name)) as handle:
        return json.loads(re.sub(r"^\s*//.*$", "", handle.read(), flags=re.M))


def children(node):
    return {c.get("name"): c for c in node.get("children", [])}


def image_size(image):
    for folder in ("", "misc", "scenes"):
        path = os.path.join(REPO, "assets", folder, image)
        if os.path.exists(path):
            return png.size(path)
    raise AssertionError(f"image {image} not found")


def box(node, offset=(0.0, 0.0)):
    """World box (x0, y0, x1, y1) of an unrotated node whose parent's origin is at `offset`."""
    if "image" in node:
        w, h = image_size(node["image"])
        anchor = node.get("anchor", {"x": 0.5, "y": 0.5})
    else:
        w, h = node["size"]["width"], node["size"]["height"]
        anchor = node.get("anchor", {"x": 0, "y": 0})
    sx = node.get("scale_x", 1)
    sy = node.get("scale_y", sx)
    w, h = w * sx, h * sy
    x = node["position"]["x"] + offset[0] - anchor["x"] * w
    y = node["position"]["y"] + offset[1] - anchor["y"] * h
    return (x, y, x + w, y + h)


def length(src, name):
    found = [a for a in src["timeline"]["animations"] if a["name"] == name]
    assert found, f"no animation {name}"
    return (found[0]["end"] - found[0]["start"]) / FPS


class AnimationsFitTheGamesWaits(unittest.TestCase):
    # (file, animations, seconds until the game plays the next animation on that timeline)
    CASES = [
        ("eating.json", [f"char{n}{w}" for n in range(1, 5) for w in ("Coming", "GoingBack")], 0.5),
        ("eatingPopUp.json", [f"{i}{w}" for i in ("juice", "pasta", "bottle", "sweet", "pizza", "lemon", "apple",
                                                  "banana") for w in ("Come", "Back")], 0.5),
        ("eatingJuice.json", ["frameCome", "frameBack"], 0.5),
        ("eatingJuice.json", ["nashpatiAnim", "strawberryAnim", "bananaAnim", "orangeAnim", "appleAnim",
                              "lemonAnim"], 1.17),
        ("eatingJuice.json", ["shakeMaking", "pouringShake"], 1.33),
        ("eatingPizza.json", ["rollerAnim", "cheeseAnim", "sauceApply"], 2.0),
        ("eatingPizza.json", ["tomattoCome", "tomatoW", "ovenCome"], 1.0),
        ("eatingPizza.json", ["backing", "cutting"], 3.33),
        ("eatingChar1.json", ["MainAni1"], 3.33),
        ("eatingChar2.json", ["MainAni0"], 3.33),
        ("eatingChar3.json", ["MainAni"], 3.33),
        ("eatingChar4.json", ["MainAni1"], 3.33),
    ]

    def test_each_animation_ends_before_the_next_step(self):
        for file, names, seconds in self.CASES:
            src = source(file)
            for name in names:
                with self.subTest(file=file, animation=name):
                    self.assertLessEqual(length(src, name), seconds + 1e-6)

    def test_hint_loops_never_touch_what_the_child_carries(self):
        # A loop that keyed a carried node would pin it home under the finger.
        carried = {"glass", "frame/nashpate", "frame/strawberry", "frame/banana", "frame/orange", "frame/apple",
                   "frame/lemon", "btn0", "btn1", "btn2"}
        for file in ("eatingJuice.json", "eatingPizza.json"):
            for track in source(file)["timeline"]["tracks"]:
                with self.subTest(file=file, path=track["path"]):
                    if track["path"] in carried:
                        self.assertEqual(track["property"], "Rotation")


class ThingsTheChildCarries(unittest.TestCase):
    def setUp(self):
        self.root = children(source("eating.json")["root"])
        self.juice = children(source("eatingJuice.json")["root"])
        self.pizza = children(source("eatingPizza.json")["root"])
        self.tray = box(self.root["charTray1"])

    def test_spaces_line_up_with_the_screen(self):
        for name in ("juiceMaking", "popup"):
            with self.subTest(node=name):
                self.assertNotIn("position", self.root[name])
        self.assertEqual(self.root["pizza"]["position"], {"x": 480, "y": 320})
        for file in ("eatingJuice.json", "eatingPizza.json", "eatingPopUp.json"):
            with self.subTest(file=file):
                self.assertEqual(source(file)["root"]["size"], {"width": 960, "height": 640})

    def test_every_tray_is_the_childs_place(self):
        for name in ("charTray2", "charTray3", "charTray4", "pizzaRect"):
            with self.subTest(tray=name):
                self.assertEqual(box(self.root[name]), self.tray)

    def test_items_start_off_their_tray_and_are_finger_sized(self):
        plate = self.root["plateForPizza"]
        offset = (plate["position"]["x"], plate["position"]["y"])
        cases = [(self.juice["glass"], (0, 0)), (children(plate)["pizza1"], offset)]
        cases += [(self.root[n], (0, 0)) for n in ("spoon", "bottle3", "sweet", "lemon", "apple", "banana")]
        for node, at in cases:
            with self.subTest(item=node["name"]):
                b = box(dict(node, scale_x=1, scale_y=1), at)
                self.assertFalse(meets(b, self.tray))
                self.assertGreaterEqual(min(b[2] - b[0], b[3] - b[1]), 60)

    def test_fruits_start_off_the_hopper_once_the_tray_is_in(self):
        src = source("eatingJuice.json")
        keys = [t for t in src["timeline"]["tracks"] if t["path"] == "frame" and t["property"] == "Position"]
        start, end = [(a["start"], a["end"]) for a in src["timeline"]["animations"] if a["name"] == "frameCome"][0]
        arrived = [k for k in keys[0]["keyframes"] if k["frame"] == end][0]
        hopper = box(self.juice["rect"])
        for name, fruit in children(self.juice["frame"]).items():
            if name.startswith(("slot", "selected")):
                continue
            with self.subTest(fruit=name):
                b = box(fruit, (arrived["x"], arrived["y"]))
                self.assertFalse(meets(b, hopper))
                self.assertGreaterEqual(min(b[2] - b[0], b[3] - b[1]), 60)
                self.assertTrue(b[0] >= 0 and b[1] >= 0 and b[2] <= 960 and b[3] <= 640)

    def test_no_two_fruits_lie_under_one_finger(self):
        # A touch picks every fruit under it; a child reaching for one fruit should carry just that one.
        fruits = [f for n, f in children(self.juice["frame"]).items() if not n.startswith(("slot", "selected"))]
        for i, a in enumerate(fruits):
            for b in fruits[i + 1:]:
                with self.subTest(a=a["name"], b=b["name"]):
                    self.assertFalse(meets(box(a), box(b)))

    def test_tools_even_at_twice_their_size_start_off_the_dough(self):
        dough = box(self.pizza["rect"])
        for name in ("btn0", "btn1", "btn2"):
            with self.subTest(tool=name):
                self.assertFalse(meets(box(dict(self.pizza[name], scale_x=2, scale_y=2)), dough))

    def test_nothing_to_touch_lies_under_the_top_buttons(self):
        buttons = [(740, 510, 820, 590), (810, 510, 890, 590), (880, 510, 960, 590)]
        bubble = children(source("eatingPopUp.json")["root"])["bubble"]
        for node in [self.root["rect"], dict(bubble, scale_x=1, scale_y=1)]:
            for button in buttons:
                with self.subTest(node=node["name"], button=button):
                    self.assertFalse(meets(box(node), button))


if __name__ == "__main__":
    unittest.main()
