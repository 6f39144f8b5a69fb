"""Checks of the shell's art and scene sources that the scene tool does not know about."""

import contextlib
import io
import json
import os
import tempfile
import unittest


from . import boxes
from . import characters
from . import generate
from . import hub
from . import pupils
from . import scene_sources
from .cast_model import STYLE, image
from .scene_util import ROOT, png_size, pop_in, pulse, read, wobble

SCENES = os.path.join(ROOT, "assets-src", "scenes")

# The scene sources these generators write (the cleaning classroom's have their own tests).
FILES = [f"MainChar{n}.json" for n in range(1, 6)] + [file for file, _ in pupils.PUPILS] + [
    "mainMenu.json", "playBtn.json", "moreFun.json", "title.json", "mainAd.json", "exitMenu.json",
    "exitMenuLand.json", "selection.json", "selectionbtnsAni.json"]


def load(name):
    return read(os.path.join(SCENES, name))


def find(root, path):
    current = root
    for name in [p for p in path.split("/") if p]:
        current = next((c for c in current.get("children", []) if c.get("name") == name), None)
        if current is None:
            return None
    return current


def walk(root):
    yield root
    for child in root.get("children", []):
        yield from walk(child)


def animations(doc):
    return {a["name"]: (a["start"], a["end"]) for a in doc.get("timeline", {}).get("animations", [])}


def driven(doc, name):
    """(path, property) of every track with a keyframe inside the animation's range."""
    start, end = animations(doc)[name]
    return {(t["path"], t["property"]) for t in doc["timeline"]["tracks"]
            if any(start <= k["frame"] <= end for k in t["keyframes"])}


class SceneSources(unittest.TestCase):
    def test_looked_up_names_exist(self):
        with open(os.path.join(ROOT, "assets-src", "contract.json")) as handle:
            contract = json.load(handle)
        for file in FILES:
            entry = contract.get(file.replace(".json", ".csb"))
            with self.subTest(file=file):
                self.assertIsNotNone(entry, "no contract entry")
            if entry is None:
                continue
            doc = load(file)
            paths, anims = entry.get("nodes", []), entry.get("animations", [])
            for path in paths:
                with self.subTest(file=file, path=path):
                    self.assertIsNotNone(find(doc["root"], path))
            for anim in anims:
                with self.subTest(file=file, animation=anim):
                    self.assertIn(anim, animations(doc))

    def test_every_picture_exists(self):
        for file in FILES:
            doc = load(file)
            names = [n["image"] for n in walk(doc["root"]) if "image" in n]
            names += [k["image"] for t in doc.get("timeline", {}).get("tracks", []) for k in t["keyframes"]
                      if "image" in k]
            for name in names:
                with self.subTest(file=file, image=name):
                    png_size(name)

    def test_tracks_find_their_nodes(self):
        # The three button timelines run on a node of the menu; "" is that node itself.
        for file in FILES:
            doc = load(file)
            for t in doc.get("timeline", {}).get("tracks", []):
                with self.subTest(file=file, path=t["path"]):
                    self.assertIsNotNone(find(doc["root"], t["path"]))

    def test_animations_start_from_a_known_pose(self):
        for file in FILES:
            doc = load(file)
            tracks = {(t["path"], t["property"]): t for t in doc.get("timeline", {}).get("tracks", [])}
            for anim, (start, end) in animations(doc).items():
                for key in driven(doc, anim):
                    frames = [k["frame"] for k in tracks[key]["keyframes"]]
                    with self.subTest(file=file, animation=anim, track=key):
                        self.assertEqual(frames, sorted(set(frames)))
                        self.assertIn(start, frames)

    def test_breathing_never_fights_the_scripted_animations(self):
        # Both timelines of a character run at once: a shared track would make the two jerk the same part.
        for file, _, scripts in characters.CHARACTERS:
            doc = load(file)
            breathing = driven(doc, "Breathing")
            for anim, *_ in scripts:
                with self.subTest(file=file, animation=anim):
                    self.assertEqual(breathing & driven(doc, anim), set())

    def test_scripted_animations_end_where_they_start(self):
        # ch4 alternates two one-shot animations and the others loop: each must come back to rest.
        for file, _, scripts in characters.CHARACTERS:
            doc = load(file)
            tracks = {(t["path"], t["property"]): t for t in doc["timeline"]["tracks"]}
            for anim, start, end, _ in scripts:
                for key in driven(doc, anim):
                    keys = {k["frame"]: k for k in tracks[key]["keyframes"]}
                    with self.subTest(file=file, animation=anim, track=key):
                        first = {f: v for f, v in keys[start].items() if f not in ("frame", "ease")}
                        last = {f: v for f, v in keys[end].items() if f not in ("frame", "ease")}
                        self.assertEqual(first, last)

    def test_raised_hands_chain_up_wave_down(self):
        # The game plays HandRase0 once, then loops HandRase1, and HandRase2 once when the turn is done:
        # each must start where the one before left the pupil, the wave must loop without a jump, and the
        # hand must come down to the pose the pupil had before (frame 0, where the hand timeline rests).
        def pose(doc, frame):
            out = {}
            for t in doc["timeline"]["tracks"]:
                keys = {k["frame"]: k for k in t["keyframes"]}
                if frame in keys:
                    out[(t["path"], t["property"])] = {f: v for f, v in keys[frame].items() if f not in ("frame", "ease")}
            return out

        for file, _ in pupils.PUPILS:
            doc = load(file)
            spans = animations(doc)
            hand = set().union(*(driven(doc, name) for name in ("HandRase0", "HandRase1", "HandRase2")))
            with self.subTest(file=file, check="breathing apart"):
                self.assertEqual(driven(doc, "Breathing") & hand, set())
            up_end = pose(doc, spans["HandRase0"][1])
            wave_start, wave_end = pose(doc, spans["HandRase1"][0]), pose(doc, spans["HandRase1"][1])
            down_start, down_end = pose(doc, spans["HandRase2"][0]), pose(doc, spans["HandRase2"][1])
            rest = pose(doc, spans["HandRase0"][0])
            for name, a, b in (("up then wave", up_end, wave_start), ("wave loops", wave_start, wave_end),
                               ("wave then down", wave_end, down_start), ("down to rest", down_end, rest)):
                with self.subTest(file=file, check=name):
                    self.assertEqual(set(a), hand)
                    self.assertEqual(a, b)
            with self.subTest(file=file, check="hand is up"):
                self.assertLess(wave_start[("char/armR", "Rotation")]["value"], -90)

    def test_hub_hit_areas_stand_on_the_marker_positions(self):
        root = load("selection.json")["root"]
        for number, (x, y) in hub.BUTTONS.items():
            area = find(root, f"btn{number}")
            with self.subTest(button=number):
                self.assertEqual((area["position"]["x"], area["position"]["y"]), (x, y))
                self.assertEqual(area["anchor"], {"x": 0.5, "y": 0.5})
                self.assertGreaterEqual(min(area["size"]["width"], area["size"]["height"]), 90)

    def test_closed_dialogs_keep_their_buttons_off_screen(self):
        # The game tests the exit buttons even while the panel is closed: at rest they must be unreachable.
        cases = [("exitMenu.json", "text"), ("exitMenuLand.json", "text"), ("mainAd.json", "modal")]
        for file, path in cases:
            doc = load(file)
            panel = find(doc["root"], path)
            _, h = png_size(panel["image"])
            y = panel["position"]["y"]
            tracks = [t for t in doc["timeline"]["tracks"] if t["path"] == path and t["property"] == "Position"]
            first = min((k for t in tracks for k in t["keyframes"]), key=lambda k: k["frame"])
            for where, at in (("file", y), ("frame 0", first["y"])):
                with self.subTest(file=file, at=where):
                    self.assertTrue(at + h / 2 < 0 or at - h / 2 > 640, f"{path} at y {at}")

    def test_cast_pictures_have_the_sizes_the_scenes_assume(self):
        for member, style in STYLE.items():
            fig = style["figure"]
            for part, size in (("body", fig.body), ("arm", fig.arm), ("head", fig.head), ("eyes", fig.eyes),
                               ("eyesClosed", fig.eyes), ("mouth", fig.mouth), ("mouthOpen", fig.mouth)):
                with self.subTest(member=member, part=part):
                    self.assertEqual(png_size(image(member, part)), size)

    def test_sources_match_their_generator(self):
        # A hand edit of a generated source would be lost at the next regeneration.
        with tempfile.TemporaryDirectory() as folder:
            scene_sources.make(folder)
            for name in sorted(os.listdir(folder)):
                with self.subTest(file=name):
                    with open(os.path.join(folder, name)) as fresh, open(os.path.join(SCENES, name)) as kept:
                        self.assertEqual(fresh.read(), kept.read())


class Boxes(unittest.TestCase):
    def test_box_of_a_placed_rectangle(self):
        cases = [  # (pos, size, scale, rotation, anchor, box)
            ((100, 50), (40, 20), 1.0, 0.0, (0.5, 0.5), (80, 40, 120, 60)),
            ((100, 50), (40, 20), 0.5, 0.0, (0.5, 0.5), (90, 45, 110, 55)),
            ((100, 50), (40, 20), 1.0, 90.0, (0.5, 0.5), (90, 30, 110, 70)),
            ((100, 50), (40, 20), 1.0, 0.0, (0.0, 1.0), (100, 30, 140, 50)),
        ]
        for pos, size, scale, rotation, anchor, want in cases:
            with self.subTest(scale=scale, rotation=rotation, anchor=anchor):
                got = boxes.box(pos, size, scale, rotation, anchor)
                for g, w in zip(got, want):
                    self.assertAlmostEqual(g, w)
        with self.assertRaises(ValueError):
            boxes.box((0, 0), (10, 10), rotation=30, anchor=(0, 0))

    def test_touching_boxes_meet_as_in_the_game(self):
        # The game's drop test (Rect::intersectsRect) counts touching edges, so a piece laid edge to edge
        # with its target would drop at once.
        a = (0, 0, 10, 10)
        self.assertTrue(boxes.meets(a, (9, 9, 20, 20)))
        self.assertTrue(boxes.meets(a, (10, 0, 20, 10)))
        self.assertTrue(boxes.meets(a, (10, 10, 20, 20)))
        self.assertFalse(boxes.meets(a, (10.5, 0, 20, 10)))
        self.assertFalse(boxes.meets(a, (0, 10.5, 10, 20)))
        self.assertTrue(boxes.inside((2, 2, 10, 10), a))
        self.assertFalse(boxes.inside((2, 2, 11, 10), a))
        self.assertTrue(boxes.contains(a, (10, 0)))
        self.assertFalse(boxes.contains(a, (10.5, 5)))


class IdleMotions(unittest.TestCase):
    def test_rest_at_the_first_middle_and_last_frame(self):
        # Frames the game holds at one of these must show the part untilted and at its own size.
        cases = [  # (track, property value key, base)
            (wobble("a", 50, 40, 9.0), "value", 0.0),
            (wobble("a", 0, 60, -7.0, 12.0), "value", 12.0),
            (pulse("a", 370, 60, 1.1), "x", 1.0),
            (pulse("a", 10, 42, 1.1, 0.8), "x", 0.8),
        ]
        for t, field, base in cases:
            with self.subTest(track=t):
                keys = {k["frame"]: k[field] for k in t["keyframes"]}
                self.assertEqual(len(keys), 5, "five keys on five frames")
                frames = sorted(keys)
                self.assertEqual([keys[f] for f in frames[::2]], [base] * 3)
                self.assertNotIn(base, [keys[f] for f in frames[1::2]], "it moves between the rests")

    def test_pop_in_starts_at_scale_zero_so_it_is_never_hit_early(self):
        keys = pop_in("a", 10, 34, 0.9)["keyframes"]
        self.assertEqual([(k["frame"], k["x"]) for k in keys], [(10, 0.0), (34, 0.9)])


class LayoutGate(unittest.TestCase):
    def test_writes_only_when_the_layout_is_clean_and_not_checking(self):
        cases = [  # (problems, checking only, exit status, made)
            ([], False, 0, True),
            ([], True, 0, False),
            (["btn0 is too small for a finger"], False, 1, False),
            (["btn0 is too small for a finger"], True, 1, False),
        ]
        for problems, check, status, made in cases:
            with self.subTest(problems=problems, check=check):
                calls = []
                with contextlib.redirect_stderr(io.StringIO()) as err:
                    self.assertEqual(generate.layout_gate(problems, check, lambda: calls.append(1)), status)
                self.assertEqual(bool(calls), made)
                self.assertEqual(err.getvalue(), "".join(f"layout: {p}\n" for p in problems))


if __name__ == "__main__":
    unittest.main()
