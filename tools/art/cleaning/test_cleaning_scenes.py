"""Checks the written cleaning scene sources against what the game does with them.

Reads assets-src/scenes/*.json and the PNGs, not the generator's tables, so a hand edit or a generator
change that breaks play shows up here: frames the game shows at rest, nodes in the parents the game
searches, pictures that replace furniture keeping its size, and drops that need a real drag.
Run: python3 -m unittest tools.art.cleaning.test_cleaning_scenes (from the repository root)
"""

import copy
import math
import unittest

from ..boxes import meets
from . import preview  # source loading, image lookup and timeline posing


def source(name):
    src = preview.load_source(name)
    assert src is not None, f"{name} is missing or not JSON"
    return src


def children(node):
    return {c.get("name"): c for c in node.get("children", [])}


def posed(name, frame):
    src = copy.deepcopy(source(name))
    preview.pose(src["root"], src.get("timeline"), frame)
    return children(src["root"])


def image_size(image):
    path = preview.find_image(image)
    assert path, f"image {image} not found"
    return preview.png_size(path)


def box(node):
    w, h = image_size(node["image"])
    sx, sy = node.get("scale_x", 1), node.get("scale_y", node.get("scale_x", 1))
    a = math.radians(node.get("rotation", 0))
    w, h = w * sx, h * sy
    bw, bh = abs(w * math.cos(a)) + abs(h * math.sin(a)), abs(w * math.sin(a)) + abs(h * math.cos(a))
    x, y = node["position"]["x"], node["position"]["y"]
    return (x - bw / 2, y - bh / 2, x + bw / 2, y + bh / 2)


def on_screen(b):
    return b[0] >= 0 and b[1] >= 0 and b[2] <= 960 and b[3] <= 640


def animation(src, name):
    found = [a for a in src["timeline"]["animations"] if a["name"] == name]
    return (found[0]["start"], found[0]["end"]) if found else None


BRUSH_HOMES = [(792.05, 89.49), (801.54, 61.8)]
BAG_HOMES = [(280.9, 93.23), (556.01, 97.79)]


class NodesWhereTheGameLooks(unittest.TestCase):
    CASES = [
        ("cleaning.json", "", ["cleaningBack", "cleaningDustBg", "DressUpBg", "HandPointer", "Dressupitem0",
                               "Dressupitem1", "table2", "chair1", "chair2", "chair3", "chair4", "Ch1", "Ch2",
                               "Ch3", "Ch4", "bag1", "bag2", "BagApply1", "BagApply2"]
         + [f"{p}{j}" for p in ("item", "shadow", "applyitem") for j in range(10)]),
        ("cleaningDust.json", "", ["dustbin", "cleanitem0", "cleanitem1", "cleanitem2", "bruhs1", "bruhs2",
                                   "cleandust0", "cleandust1"]),
        ("cleanDressUpBg.json", "", ["btngrid", "btn0", "btn1", "btn2", "DoneButton"]),
        ("cleanDressUpBg.json", "btngrid", [f"item{g}" for g in range(6)]),
    ]

    def test_named_children(self):
        for file, parent, names in self.CASES:
            node = source(file)["root"]
            for part in filter(None, parent.split("/")):
                node = children(node)[part]
            for name in names:
                with self.subTest(file=file, parent=parent, name=name):
                    self.assertIn(name, children(node))

    def test_layers_share_the_screen_space(self):
        # Picks compare boxes in these layers' parents with points in the scene, so each layer must map
        # one unit to one unit with no offset.
        root = children(source("cleaning.json")["root"])
        for name, file in (("cleaningDustBg", "cleaningDust.json"), ("DressUpBg", "cleanDressUpBg.json")):
            with self.subTest(layer=name):
                node = root[name]
                self.assertEqual(node.get("position", {"x": 0, "y": 0}), {"x": 0, "y": 0})
                self.assertNotIn("anchor", node)
                self.assertEqual(node.get("scale_x", 1), 1)
                self.assertEqual(source(file)["root"]["size"], {"width": 960, "height": 640})
                tracks = source(file)["timeline"]["tracks"]
                self.assertFalse([t for t in tracks if t["path"] == ""], "a layer's own transform is animated")

    def test_animations_exist(self):
        cases = [("cleaning.json", ["itemAni", "CharcterCome", "BagAni"]),
                 ("cleaningBack.json", ["clockAni"]),
                 ("cleaningDust.json", ["RemoveCap", "itemAni", "fallitem0", "fallitem1", "fallitem2",
                                        "RemoveDustBine", "BrushCome0", "BrushAni0", "BrushOut0", "BrushCome1",
                                        "BrushAni1", "BrushOut1"]),
                 ("cleanDressUpBg.json", ["ButtonComing", "ButtonAni", "RemoveButton"])]
        for file, names in cases:
            for name in names:
                with self.subTest(file=file, animation=name):
                    self.assertIsNotNone(animation(source(file), name))


class FramesShownAtRest(unittest.TestCase):
    def test_rest_frames_inside_their_animations(self):
        cases = [("cleaningDust.json", 70, "itemAni"), ("cleaningDust.json", 400, "BrushAni0"),
                 ("cleaningDust.json", 510, "BrushAni1"), ("cleaning.json", 270, "BagAni")]
        for file, frame, name in cases:
            with self.subTest(frame=frame):
                start, end = animation(source(file), name)
                self.assertTrue(start <= frame <= end)

    def test_dust_frames(self):
        # (frame, node, expected position or None, expected rotation, on screen?)
        cases = [(70, "bruhs1", None, None, False), (70, "bruhs2", None, None, False),
                 (400, "bruhs1", BRUSH_HOMES[0], 0, True), (400, "bruhs2", None, None, False),
                 (510, "bruhs1", None, None, False), (510, "bruhs2", BRUSH_HOMES[1], 0, True),
                 (400, "dustbin", None, None, False), (510, "dustbin", None, None, False)]
        rest = children(source("cleaningDust.json")["root"])
        cases += [(70, f"cleanitem{i}", (rest[f"cleanitem{i}"]["position"]["x"],
                                          rest[f"cleanitem{i}"]["position"]["y"]), 0, True) for i in range(3)]
        for frame, name, pos, rotation, shown in cases:
            with self.subTest(frame=frame, node=name):
                node = posed("cleaningDust.json", frame)[name]
                self.assertEqual(on_screen(box(node)), shown)
                if pos:
                    self.assertAlmostEqual(node["position"]["x"], pos[0], places=2)
                    self.assertAlmostEqual(node["position"]["y"], pos[1], places=2)
                if rotation is not None:
                    self.assertAlmostEqual(node.get("rotation", 0), rotation, places=3)
                    self.assertAlmostEqual(node.get("scale_x", 1), 1, places=3)

    def test_trash_frame_keeps_bin_open_and_fallen_copies_hidden(self):
        bin_node = posed("cleaningDust.json", 70)["dustbin"]
        inner = children(bin_node)
        self.assertEqual(inner["cap"].get("opacity", 255), 0)
        for i in range(3):
            self.assertFalse(inner[f"fall{i}"].get("visible", True))
        self.assertAlmostEqual(bin_node.get("scale_x", 1), 1)

    def test_game_owned_properties_are_not_animated(self):
        # The game hides rubbish, items and bags, fades dirt and places outlines; a track on those
        # properties would undo it the next time a rest frame is shown.
        owned = {"cleaningDust.json": {f"cleandust{b}": {"Opacity", "Visible"} for b in range(2)},
                 "cleaning.json": {}}
        for i in range(3):
            owned["cleaningDust.json"][f"cleanitem{i}"] = {"Visible", "Position", "Opacity"}
        for j in range(10):
            for prefix in ("item", "shadow", "applyitem"):
                owned["cleaning.json"][f"{prefix}{j}"] = {"Visible", "Position", "Opacity"}
        for k in (1, 2):
            owned["cleaning.json"][f"bag{k}"] = {"Visible"}
            owned["cleaning.json"][f"BagApply{k}"] = {"Visible", "Opacity", "Position"}
        owned["cleanDressUpBg.json"] = {"btngrid": {"Visible"}}
        for g in range(6):
            owned["cleanDressUpBg.json"][f"btngrid/item{g}"] = {"Image"}
        for file, nodes in owned.items():
            for t in source(file)["timeline"]["tracks"]:
                with self.subTest(file=file, path=t["path"], property=t["property"]):
                    self.assertNotIn(t["property"], nodes.get(t["path"], set()))

    def test_root_frames(self):
        items = posed("cleaning.json", 30)
        start = children(source("cleaning.json")["root"])
        for j in range(10):
            with self.subTest(item=j):
                self.assertAlmostEqual(items[f"item{j}"]["rotation"], start[f"item{j}"]["rotation"], places=3)
        bags = posed("cleaning.json", 270)
        for k in range(2):
            with self.subTest(bag=k):
                self.assertAlmostEqual(bags[f"bag{k + 1}"]["position"]["x"], BAG_HOMES[k][0], places=2)
                self.assertAlmostEqual(bags[f"bag{k + 1}"]["position"]["y"], BAG_HOMES[k][1], places=2)
                self.assertAlmostEqual(bags[f"bag{k + 1}"].get("rotation", 0), 0, places=3)
                self.assertFalse(on_screen(box(items[f"bag{k + 1}"])), "bags show before CharcterCome")


class Drops(unittest.TestCase):
    def test_nothing_starts_on_its_target(self):
        root = children(source("cleaning.json")["root"])
        dust = children(source("cleaningDust.json")["root"])
        pairs = [(root[f"item{j}"], root[f"shadow{j}"]) for j in range(10)]
        pairs += [(dust[f"cleanitem{i}"], dust["dustbin"]) for i in range(3)]
        at_home = {f"bruhs{b + 1}": dict(dust[f"bruhs{b + 1}"], position={"x": x, "y": y})
                   for b, (x, y) in enumerate(BRUSH_HOMES)}
        pairs += [(at_home[f"bruhs{b + 1}"], dust[f"cleandust{b}"]) for b in range(2)]
        pairs += [(dict(root[f"bag{k + 1}"], position={"x": x, "y": y}), root[f"BagApply{k + 1}"])
                  for k, (x, y) in enumerate(BAG_HOMES)]
        for moving, target in pairs:
            with self.subTest(node=moving["name"]):
                self.assertFalse(meets(box(moving), box(target)))
                self.assertTrue(on_screen(box(target)))

    def test_loose_items_do_not_cover_each_other(self):
        root = children(source("cleaning.json")["root"])
        dust = children(source("cleaningDust.json")["root"])
        loose = [root[f"item{j}"] for j in range(10)] + [dust[f"cleanitem{i}"] for i in range(3)]
        corner = [(-5, -5, 85, 85), (70, 0, 150, 80)]  # home button and sound button
        for a, first in enumerate(loose):
            with self.subTest(node=first["name"]):
                b = box(first)
                self.assertTrue(on_screen(b))
                self.assertFalse(any(meets(b, c) for c in corner))
                for second in loose[a + 1:]:
                    self.assertFalse(meets(b, box(second)), second["name"])

    def test_pointer_touches_each_dirt_patch(self):
        dust = children(source("cleaningDust.json")["root"])
        for b, ((x, y), rotation) in enumerate([((351.9, 510.11), -87.55), ((452.35, 60.41), 0.0)]):
            with self.subTest(patch=b):
                patch = box(dust[f"cleandust{b}"])
                a = math.radians(rotation)
                tips = [(x + bob * math.sin(a), y + bob * math.cos(a)) for bob in (0, 24)]
                self.assertTrue(any(patch[0] <= tx <= patch[2] and patch[1] <= ty <= patch[3] for tx, ty in tips))


class Pictures(unittest.TestCase):
    def test_replacements_match_the_furniture(self):
        root = children(source("cleaning.json")["root"])
        for c, furniture in enumerate(("Dressupitem0", "table2", "chair1")):
            size = image_size(root[furniture]["image"])
            for g in range(1, 7):
                with self.subTest(category=c, choice=g):
                    self.assertEqual(image_size(f"DressUpOfClassRoom/Appleditem{c + 1}/{g}.png"), size)

    def test_small_pictures_match_the_grid_choices(self):
        grid = children(children(source("cleanDressUpBg.json")["root"])["btngrid"])
        size = image_size(grid["item0"]["image"])
        for c in range(1, 4):
            for g in range(1, 7):
                with self.subTest(category=c, choice=g):
                    self.assertEqual(image_size(f"DressUpOfClassRoom/Appleditem{c}/Small/{g}.png"), size)

    def test_same_category_furniture_shares_a_size(self):
        root = children(source("cleaning.json")["root"])
        for group in (("table2", "Dressupitem1"), ("chair1", "chair2", "chair3", "chair4")):
            with self.subTest(group=group):
                self.assertEqual(len({image_size(root[n]["image"]) for n in group}), 1)


if __name__ == "__main__":
    unittest.main()
