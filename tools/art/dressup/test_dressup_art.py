"""Checks the written dress-up scene sources and pictures against what the game does with them.

Reads assets-src/scenes/*.json and the committed PNGs, so a hand edit or a generator change that would put
a dress beside the body or a walk beside the stage shows up here.
Run: python3 -m unittest -v test_dressup_art (in tools/art/dressup)
"""

import os
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))

from . import rig
from ..scene_util import png_size, read

REPO = os.path.abspath(os.path.join(HERE, "..", "..", ".."))
SRC = os.path.join(REPO, "assets-src", "scenes")
FPS = 60


def source(name):
    return read(os.path.join(SRC, name))


def find(node, path):
    for name in path.split("/"):
        node = next((c for c in node.get("children", []) if c.get("name") == name), None)
        if node is None:
            return None
    return node


def keys(tl, path, prop, start, end):
    t = next(t for t in tl["tracks"] if t["path"] == path and t["property"] == prop)
    return [k for k in t["keyframes"] if start <= k["frame"] <= end]


def animation(tl, name):
    a = next(a for a in tl["animations"] if a["name"] == name)
    return a["start"], a["end"]


class ClothesFitTest(unittest.TestCase):
    """An item fits only if its picture has the size of the part it replaces: the sprite keeps its anchor."""

    def test_every_item_picture_matches_its_part_in_the_skeleton(self):
        for c in range(rig.CATEGORIES):
            pupil = rig.pupil_of(c)
            skeleton = source(f"dressChar{pupil.number}.json")["root"]
            roles = {rig.kind_of(c): None, **rig.EXTRA_FILES[c]}
            for role, extra in roles.items():
                part = find(skeleton, pupil.part(role).path)
                with self.subTest(c=c, role=role):
                    self.assertIsNotNone(part, f"{pupil.part(role).path} is not in dressChar{pupil.number}.json")
                    want = png_size(part["image"])
                    for n in range(rig.ITEMS):
                        file = rig.main_file(c, n) if extra is None else rig.extra_file(c, n, extra)
                        self.assertEqual(png_size(file), want, file)

    def test_thumbnails_fit_their_slots_and_are_big_enough_to_pick(self):
        for c in range(rig.CATEGORIES):
            for n in range(rig.ITEMS):
                w, h = png_size(rig.thumbnail_file(c, n))
                self.assertGreaterEqual(min(w, h), 60)
                self.assertLess(h, 115, "slots are 115 units apart")

    def test_every_clothing_path_is_in_its_skeleton(self):
        for pupil in rig.PUPILS:
            skeleton = source(f"dressChar{pupil.number}.json")["root"]
            for part in pupil.parts:
                with self.subTest(pupil=pupil.number, path=part.path):
                    node = find(skeleton, part.path)
                    self.assertIsNotNone(node)
                    self.assertEqual(node.get("kind"), "Sprite")


class WalkTest(unittest.TestCase):
    """The kid copy walks exactly under the dressing copy, where the flight of an item lands."""

    def test_in_coming_ends_on_the_dressing_copy_and_out_going_ends_at_the_line(self):
        room = source("dressUp.json")["root"]
        for k in range(1, 5):
            kid = find(room, f"char{k}")
            dressing = find(room, f"dressChar{k}")
            tl = source(f"kid_{k}dress.json")["timeline"]
            with self.subTest(pupil=k):
                start, end = animation(tl, "inComing")
                self.assertLessEqual(end - start, 0.45 * FPS, "the dressing copy appears 0.45 s after the tap")
                last = keys(tl, "", "Position", start, end)[-1]
                self.assertEqual((last["x"], last["y"]), (dressing["position"]["x"], dressing["position"]["y"]))
                self.assertEqual(keys(tl, "", "Scale", start, end)[-1]["x"], dressing.get("scale_x", 1))
                self.assertEqual(keys(tl, "", "Opacity", start, end)[-1]["value"], 0)
                start, end = animation(tl, "outGoing")
                last = keys(tl, "", "Position", start, end)[-1]
                self.assertEqual((last["x"], last["y"]), (kid["position"]["x"], kid["position"]["y"]))
                self.assertEqual(keys(tl, "", "Scale", start, end)[-1]["x"], kid["scale_x"])
                self.assertEqual(keys(tl, "", "Opacity", start, end)[0]["value"], 255)
                self.assertFalse(dressing.get("visible", True), "dressing copies start hidden")


class ReactionTest(unittest.TestCase):
    def test_reactions_end_at_rest_before_the_shortest_delay(self):
        for k in range(1, 5):
            tl = source(f"dressChar{k}.json")["timeline"]
            for name in ("MainAni", "MainAni0", "MainAni1", "MainAni2"):
                start, end = animation(tl, name)
                with self.subTest(pupil=k, animation=name):
                    self.assertLessEqual((end - start) / FPS, 3.33, "Breathing after 3.33 s would cut it")
                    for t in tl["tracks"]:
                        inside = [key for key in t["keyframes"] if start <= key["frame"] <= end]
                        if len(inside) > 1 and t["property"] != "Image":
                            first, last = inside[0], inside[-1]
                            self.assertEqual({a: b for a, b in first.items() if a not in ("frame", "ease")},
                                             {a: b for a, b in last.items() if a not in ("frame", "ease")},
                                             f"{t['path']} {t['property']}")


class PhotoFrameTest(unittest.TestCase):
    def test_save_and_cross_are_out_of_reach_at_frame_0_and_after_snap_out(self):
        src = source("snapShot.json")
        frame = find(src["root"], "frame")
        tl = src["timeline"]
        w, h = png_size(frame["image"])
        for name, which in (("snap", 0), ("snapOut", -1)):
            start, end = animation(tl, name)
            y = keys(tl, "frame", "Position", start, end)[which]["y"]
            with self.subTest(animation=name):
                self.assertGreater(y - h / 2, 640, "the frame lies above the screen")
        shown = keys(tl, "frame", "Position", *animation(tl, "snap"))[-1]
        self.assertLessEqual(shown["y"] + h / 2, 640)
        self.assertGreaterEqual(shown["y"] - h / 2, 0)


class RoomTest(unittest.TestCase):
    def test_no_thumbnail_starts_on_a_pupil(self):
        room = source("dressUp.json")["root"]
        grid = find(room, "grid")
        gx, gy = grid["position"]["x"], grid["position"]["y"]
        gw, _ = png_size(grid["image"])
        for k in range(1, 5):
            dressing = find(room, f"dressChar{k}")
            x = dressing["position"]["x"]
            self.assertGreater(x - 105, gx + gw, "the stage pupil stands clear of the drawer")
            kid = find(room, f"char{k}")
            self.assertGreater(kid["position"]["x"] - 105 * kid["scale_x"], gx + gw)

    def test_touch_areas_cover_the_waiting_pupils_and_do_not_overlap(self):
        room = source("dressUp.json")["root"]
        areas = []
        for k in range(1, 5):
            r = find(room, f"rect{k}")
            x, y = r["position"]["x"], r["position"]["y"]
            w, h = r["size"]["width"], r["size"]["height"]
            kid = find(room, f"char{k}")["position"]
            self.assertTrue(x < kid["x"] < x + w and y <= kid["y"] < y + h)
            self.assertGreaterEqual(min(w, h), 60)
            areas.append((x, x + w))
        for a, b in zip(areas, areas[1:]):
            self.assertLessEqual(a[1], b[0])


if __name__ == "__main__":
    unittest.main()
