"""The committed instrument-repairing scene sources against the generator and the game's use of them."""

import json
import os
import re
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))

from . import checks
from . import scenes
from .. import png
from ..scene_util import read

REPO = os.path.abspath(os.path.join(HERE, "..", "..", ".."))
SOURCES = os.path.join(REPO, "assets-src", "scenes")


def committed(name):
    return read(os.path.join(SOURCES, name + ".json"))


def png_size(image):
    return png.size(os.path.join(REPO, "assets", "scenes", image))


def tracks(doc):
    return doc.get("timeline", {}).get("tracks", [])


class CommittedTest(unittest.TestCase):
    def test_sources_are_what_the_generator_writes(self):
        for name, build in scenes.SCENES.items():
            with self.subTest(name):
                self.assertEqual(committed(name), json.loads(json.dumps(build())))

    def test_pictures_have_the_generator_sizes(self):
        for image, (w, h, _) in scenes.pictures().items():
            with self.subTest(image):
                self.assertEqual(png_size(image), (w, h))

    def test_layout_rules_hold(self):
        sizes = {name: (w, h) for name, (w, h, _) in scenes.pictures().items()}
        self.assertEqual(checks.check_layout(sizes), [])


class TimelineTest(unittest.TestCase):
    # What the game moves, hides or fades itself; a track on it would undo the game's work whenever a
    # pick frame is shown.
    GAME_OWNED = {
        "instrumentDrumRepair": (r"^(item\d|placeditem\d+|shadow\d|stickshadow)$", {"Position", "Visible"}),
        "instrumentSaxRepair": (r"^(item\d|placeditem\d|appleditem\d|shadow\d)$", {"Position", "Visible"}),
        "instrumentMusiceRepair": (r"^(item\d|placeditem\d|shadow\d)$", {"Position", "Visible"}),
        "instrumentGuitarRepair": (r"^(item[013]|Circle|dummy)$", {"Position", "Visible", "Opacity"}),
        "instrumentPainoRepair": (r"^(item[123]|dustbinitem\d|dust\d|Circle\d|Applyitem\d)$",
                                  {"Position", "Visible", "Opacity"}),
    }

    def test_no_track_fights_the_game(self):
        for name, (pattern, props) in self.GAME_OWNED.items():
            for t in tracks(committed(name)):
                with self.subTest(name=name, path=t["path"], prop=t["property"]):
                    self.assertFalse(re.match(pattern, t["path"]) and t["property"] in props)

    def test_instruments_on_the_pupils_start_hidden_and_the_panels_transparent(self):
        chains = {1: ["MainBone", "BodyBone", "saxBone"], 2: ["MainBone", "BodyBone", "DrumBone"],
                  3: ["PainoBone"], 4: ["MainBone", "BodyBone", "GuitarBone1"]}
        for n, chain in chains.items():
            with self.subTest(pupil=n):
                here = committed(f"instruCh{n}")["root"]
                for part in chain:
                    here = next(c for c in here["children"] if c["name"] == part)
                self.assertFalse(here["visible"])
                for t in tracks(committed(f"instruCh{n}")):
                    self.assertFalse(t["path"].endswith(chain[-1]) and t["property"] == "Visible")
        root = committed("InstrumentRepairing")["root"]
        for panel, _ in scenes.PANELS:
            with self.subTest(panel=panel):
                self.assertEqual(next(c for c in root["children"] if c["name"] == panel)["opacity"], 0)

    def value_at(self, track, frame):
        keys = track["keyframes"]
        before = [k for k in keys if k["frame"] <= frame]
        return (before[-1] if before else keys[0])

    def test_pick_frames_show_the_guitar_as_far_as_it_is_mended(self):
        doc = committed("instrumentGuitarRepair")
        visible = {t["path"]: t for t in tracks(doc) if t["property"] == "Visible"}
        fitted = scenes.GUITAR_FITTED
        for k, frame in enumerate(scenes.GUITAR_PICK_FRAMES):
            # Piece k is picked once the parts before it are on and before its own is.
            for j, part in enumerate(fitted):
                with self.subTest(piece=k, part=part):
                    self.assertEqual(self.value_at(visible[part], frame)["visible"], j < k)

    def test_pick_frames_show_the_piano_as_far_as_it_is_mended(self):
        doc = committed("instrumentPainoRepair")
        visible = {t["path"]: t for t in tracks(doc) if t["property"] == "Visible"}
        cases = [(60, False, False), (320, False, False), (510, False, False), (560, False, False),
                 (650, True, False)]
        for frame, keys_on, stand_on in cases:
            with self.subTest(frame=frame):
                self.assertEqual(self.value_at(visible["keysOn"], frame)["visible"], keys_on)
                self.assertEqual(self.value_at(visible["standOn"], frame)["visible"], stand_on)


if __name__ == "__main__":
    unittest.main()
