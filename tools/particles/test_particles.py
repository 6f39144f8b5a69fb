#!/usr/bin/env python3
"""Tests of the particle generator and of the committed emitter files (python3 -m unittest)."""

import os
import plistlib
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import make_particles  # noqa: E402
import png  # noqa: E402
import textures  # noqa: E402


class PngTest(unittest.TestCase):
    def test_round_trip(self):
        cases = [
            ("one pixel", 1, 1, [(1, 2, 3, 4)]),
            ("wider than tall", 3, 2, [(i, 255 - i, i * 3 % 256, 128) for i in range(6)]),
            ("taller than wide", 2, 3, [(0, 0, 0, 0), (255, 255, 255, 255)] * 3),
        ]
        for label, width, height, pixels in cases:
            with self.subTest(label):
                self.assertEqual(png.decode(png.encode(width, height, pixels)), (width, height, pixels))

    def test_damaged_files_are_refused(self):
        good = png.encode(2, 2, [(255, 255, 255, 255)] * 4)
        idat = good.index(b"IDAT")
        cases = [
            ("not a png", b"GIF89a" + good[6:]),
            ("byte flipped in the pixel data", good[:idat + 6] + bytes([good[idat + 6] ^ 0xFF]) + good[idat + 7:]),
            ("cut in the middle", good[:idat + 5]),
        ]
        for label, data in cases:
            with self.subTest(label):
                with self.assertRaises(ValueError):
                    png.decode(data)


class CommittedFilesTest(unittest.TestCase):
    def test_every_emitter_is_sound(self):
        for name, _, _ in make_particles.EMITTERS:
            with self.subTest(name):
                self.assertEqual(make_particles.problems_of_emitter(os.path.join(make_particles.ASSETS, name)), [])

    def test_committed_files_match_the_generator(self):
        """A generator changed without regenerating the assets would ship stale effects."""
        for name, overrides in [(n, o) for n, _, o in make_particles.EMITTERS]:
            with self.subTest(name):
                with open(os.path.join(make_particles.ASSETS, name), "rb") as handle:
                    committed = handle.read()
                expected = make_particles.plist_bytes(make_particles.emitter_dict(overrides))
                self.assertEqual(committed, expected)
        for name, size, alpha_at in textures.TEXTURES:
            with self.subTest(name):
                with open(os.path.join(make_particles.ASSETS, name), "rb") as handle:
                    committed = handle.read()
                self.assertEqual(committed, png.encode(size, size, textures.render(size, alpha_at)))


class EmitterCheckTest(unittest.TestCase):
    """The checker must catch the faults that would make an effect vanish or misbehave in the game."""

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)
        soft = png.encode(16, 16, textures.render(16, textures._glow))
        with open(os.path.join(self.folder.name, "soft.png"), "wb") as handle:
            handle.write(soft)
        with open(os.path.join(self.folder.name, "square.png"), "wb") as handle:
            handle.write(png.encode(4, 4, [(255, 255, 255, 255)] * 16))

    def problems(self, change):
        values = make_particles.emitter_dict({"textureFileName": "soft.png", "duration": 0.2,
                                              "maxParticles": 100, "particleLifespan": 0.5})
        change(values)
        path = os.path.join(self.folder.name, "effect.plist")
        with open(path, "wb") as handle:
            handle.write(make_particles.plist_bytes(values))
        return " | ".join(make_particles.problems_of_emitter(path))

    def test_faults_are_reported(self):
        cases = [
            ("missing key", lambda v: v.pop("gravityy"), "key gravityy missing"),
            ("count stored as real", lambda v: v.update(maxParticles=100.0), "maxParticles is float"),
            ("texture outside the folder", lambda v: v.update(textureFileName="../soft.png"), "next to the emitter"),
            ("texture absent", lambda v: v.update(textureFileName="nothing.png"), "texture"),
            ("texture with hard square edges", lambda v: v.update(textureFileName="square.png"), "edges"),
            ("zero duration", lambda v: v.update(duration=0.0), "duration"),
            ("burst too small to see", lambda v: v.update(duration=0.01), "burst of only"),
            ("unknown mode", lambda v: v.update(emitterType=2), "emitterType"),
        ]
        for label, change, expected in cases:
            with self.subTest(label):
                self.assertIn(expected, self.problems(change))

    def test_valid_emitter_passes(self):
        self.assertEqual(self.problems(lambda v: None), "")

    def test_not_a_plist(self):
        path = os.path.join(self.folder.name, "broken.plist")
        with open(path, "wb") as handle:
            handle.write(b"<plist><dict><key>angle</key>")
        self.assertNotEqual(make_particles.problems_of_emitter(path), [])


class EmitterValuesTest(unittest.TestCase):
    def test_bursts_and_continuous_emitters(self):
        by_name = {name: make_particles.emitter_dict(o) for name, _, o in make_particles.EMITTERS}
        continuous = {"particles/tinyExp.plist", "particles/moveParticle.plist", "Adloading/title.plist"}
        for name, values in by_name.items():
            with self.subTest(name):
                burst = make_particles.emitted_per_run(values)
                if name in continuous:
                    self.assertIsNone(burst)
                else:
                    self.assertIsNotNone(burst)
        # The completion effects must read as a big celebration, the taps as a small one.
        for name in ("particles/endScene.plist", "particles/endSceneNew.plist"):
            self.assertGreaterEqual(make_particles.emitted_per_run(by_name[name]), 150, name)
        for name in ("particles/click.plist", "particles/click_1.plist"):
            self.assertLessEqual(make_particles.emitted_per_run(by_name[name]), 30, name)

    def test_written_values_keep_their_types(self):
        values = plistlib.loads(make_particles.plist_bytes(make_particles.emitter_dict({"speed": 3})))
        self.assertIsInstance(values["speed"], float)
        self.assertIsInstance(values["maxParticles"], int)
        self.assertIsInstance(values["textureFileName"], str)


if __name__ == "__main__":
    unittest.main()
