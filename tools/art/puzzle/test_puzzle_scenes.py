"""Checks the committed puzzle pictures and scene sources against what the puzzle game does with them.

Run: python3 -m unittest -v test_puzzle_scenes (from this folder; CTest does it as tools_art_puzzle).
"""

import filecmp
import os
import struct
import tempfile
import unittest


from . import drawings as D
from . import layout as L
from . import make_puzzle_art
from . import scenes
from ..png import pixel, read_rgba


def picture(name):
    return read_rgba(os.path.join(make_puzzle_art.PICTURE_DIR, name))


class LayoutTest(unittest.TestCase):
    def test_the_layout_rules_hold(self):
        self.assertEqual(scenes.check_layout(), [])

    def test_the_rules_catch_a_piece_left_on_its_slot(self):
        saved = L.PIECE_HOMES[:]
        try:
            L.PIECE_HOMES[3] = L.slot(3)
            self.assertTrue(any("piece 3 starts on" in p for p in scenes.check_layout()))
        finally:
            L.PIECE_HOMES[:] = saved

    def test_committed_scene_sources_are_what_the_generator_writes(self):
        with tempfile.TemporaryDirectory() as folder:
            scenes.write_all(folder)
            for name in scenes.SCENES:
                with self.subTest(name):
                    self.assertTrue(filecmp.cmp(os.path.join(folder, name),
                                                os.path.join(make_puzzle_art.SCENE_SRC_DIR, name), shallow=False),
                                    f"{name} differs: run python3 -m tools.art puzzle")

    def test_every_picture_is_committed_at_its_size(self):
        for name, (w, h, _) in make_puzzle_art.all_pictures().items():
            with self.subTest(name):
                with open(os.path.join(make_puzzle_art.PICTURE_DIR, name), "rb") as handle:
                    header = handle.read(24)
                self.assertEqual(struct.unpack(">II", header[16:24]), (round(w), round(h)))


class JigsawTest(unittest.TestCase):
    def test_neighbours_interlock_a_tab_into_a_blank(self):
        for g in range(2):
            for k in range(6):
                sides = D.piece_sides(g, k)
                for side, other in enumerate(scenes.neighbours(k)):
                    if other is None:
                        continue
                    facing = D.piece_sides(g, other)[(side + 2) % 4]
                    with self.subTest(grid=g, piece=k, side=side):
                        self.assertEqual(sides[side], -facing)
                        self.assertNotEqual(sides[side], 0)

    def test_every_piece_has_a_tab_and_a_blank(self):
        for g in range(2):
            for k in range(6):
                with self.subTest(grid=g, piece=k):
                    self.assertIn(1, D.piece_sides(g, k))
                    self.assertIn(-1, D.piece_sides(g, k))

    def test_a_tab_shows_beyond_the_body_and_a_blank_cuts_into_it(self):
        """Piece 0 of grid 0 has its tab on the right: painted in the margin there; piece 1 has the
        blank on its left: clear inside its body there."""
        t, s, mid = L.TAB, L.PIECE, L.PIECE_IMAGE // 2
        _, _, tabbed = picture("piece0_0.png")
        self.assertEqual(D.piece_sides(0, 0)[1], 1)
        self.assertGreater(pixel(tabbed, t + s + t // 2, mid)[3], 200)
        self.assertEqual(pixel(tabbed, t + s + t // 2, t + 5)[3], 0, "only the tab leaves the body")
        _, _, blank = picture("piece0_1.png")
        self.assertEqual(pixel(blank, t + t // 2, mid)[3], 0)
        self.assertGreater(pixel(blank, t + t // 2, t + 5)[3], 200)


class DifferenceTest(unittest.TestCase):
    """The five changes are real and big, and the pictures agree everywhere else."""

    def test_the_pictures_differ_at_each_spot_and_nowhere_else(self):
        cw, ch = L.CLICK_SIZE
        for p, (_, changes) in enumerate(D.DIFFERENCES):
            w, h, left = picture(f"difference{p}a.png")
            _, _, right = picture(f"difference{p}b.png")
            spots = [(x - cw / 2, y - ch / 2, x + cw / 2, y + ch / 2) for _, (x, y) in changes]
            outside_changed = 0
            for (name, _), (x0, y0, x1, y1) in zip(changes, spots):
                changed = total = 0
                for y in range(int(y0), int(y1), 2):
                    for x in range(int(x0), int(x1), 2):
                        total += 1
                        changed += pixel(left, x, y) != pixel(right, x, y)
                with self.subTest(picture=p, spot=name):
                    self.assertGreater(changed / total, 0.08, "a child must see the change")
            for y in range(0, h, 2):
                for x in range(0, w, 2):
                    if not any(x0 <= x <= x1 and y0 <= y <= y1 for x0, y0, x1, y1 in spots):
                        outside_changed += pixel(left, x, y) != pixel(right, x, y)
            with self.subTest(picture=p, spot="elsewhere"):
                self.assertLess(outside_changed / (w * h / 4), 0.01)


class ToyTest(unittest.TestCase):
    def test_each_silhouette_has_its_toys_shape(self):
        """Sampled on a grid, the shadow's filled area matches its toy's (the shadow keeps a small margin)."""
        pad = 0.04
        for n in range(5):
            tw, _, toy = picture(f"toy{n + 1}.png")
            sw, _, shade = picture(f"shadow{n + 1}.png")
            agree = total = 0
            for j in range(24):
                for i in range(24):
                    u, v = (i + 0.5) / 24, (j + 0.5) / 24
                    solid_toy = pixel(toy, int(u * tw), int(v * tw))[3] > 128
                    sx, sy = (pad + u * (1 - 2 * pad)) * sw, (pad + v * (1 - 2 * pad)) * sw
                    solid_shadow = pixel(shade, int(sx), int(sy))[3] > 128
                    agree += solid_toy == solid_shadow
                    total += 1
            with self.subTest(toy=n + 1):
                self.assertGreater(agree / total, 0.95)

    def test_shadows_do_not_match_other_toys_as_well(self):
        def mask(name, size, pad):
            _, _, rows = picture(name)
            return [pixel(rows, int((pad + (i + 0.5) / 24 * (1 - 2 * pad)) * size),
                          int((pad + (j + 0.5) / 24 * (1 - 2 * pad)) * size))[3] > 128
                    for j in range(24) for i in range(24)]

        toys = [mask(f"toy{n + 1}.png", L.TOY_SIZE, 0.0) for n in range(5)]
        shadows = [mask(f"shadow{n + 1}.png", L.SHADOW_IMAGE, 0.04) for n in range(5)]
        for n in range(5):
            own = sum(a == b for a, b in zip(toys[n], shadows[n]))
            for m in range(5):
                if m != n:
                    with self.subTest(toy=n + 1, shadow=m + 1):
                        self.assertGreater(own, sum(a == b for a, b in zip(toys[n], shadows[m])) + 20)


if __name__ == "__main__":
    unittest.main()
