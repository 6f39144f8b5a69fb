"""Checks the committed drawing pictures and scene sources against what the drawing game does with them."""

import os
import tempfile
import unittest


from . import designs as D
from . import layout as L
from . import make_drawing_art as M
from . import scenes
from ..png import read_alpha
from ..scene_util import png_size

OPAQUE = 200  # alpha of a pixel that clearly shows
CLEAR = 8


def alpha(name):
    return read_alpha(M.file_path(name))


class LayoutTest(unittest.TestCase):
    def test_layout_rules_hold(self):
        self.assertEqual(scenes.check_layout(), [])

    def test_the_checks_catch_a_brush_on_the_picture(self):
        saved = L.BRUSH_HOMES[2]
        L.BRUSH_HOMES[2] = L.FRAME
        try:
            self.assertIn("Brush2 starts on the picture", scenes.check_layout())
        finally:
            L.BRUSH_HOMES[2] = saved


class PictureSizeTest(unittest.TestCase):
    def test_every_picture_has_the_size_its_node_expects(self):
        cases = [(scenes.line_drawing(d), (L.DRAWING, L.DRAWING)) for d in range(6)]
        for d in range(6):
            for i in range(6):
                cases += [(scenes.colour_region(d, i), (L.DRAWING, L.DRAWING)),
                          (scenes.pattern_file(d, i), (L.DRAWING, L.DRAWING)),
                          (scenes.title_file(d, i), L.TITLE_SIZE),
                          (scenes.title_thumb_file(d, i), L.GRID_CELL)]
        cases += [(scenes.pattern_thumb_file(k), L.GRID_CELL) for k in range(6)]
        cases += [(f"scenes/drawing/brush{b}.png", L.BRUSH_SIZE) for b in range(6)]
        cases += [(f"scenes/drawing/sele{d}.png", L.SELE_SIZE) for d in range(6)]
        cases += [(f"scenes/drawing/popup{p + 1}.png", L.POPUP_SIZE) for p in range(4)]
        cases += [("scenes/drawing/easelBoard.png", L.FRAME_SIZE), ("scenes/drawing/grid.png", L.GRID_SIZE),
                  ("scenes/drawing/done.png", L.DONE_SIZE), ("scenes/drawing/classroom.png", (L.W, L.H)),
                  ("scenes/drawing/brushStand.png", L.BRUSH_STAND_SIZE)]
        self.assertEqual(set(M.all_pictures()), {name for name, _ in cases} | {
            "scenes/drawing/selectionPanel.png", "scenes/drawing/tick.png", "scenes/drawing/patternButton.png",
            "scenes/drawing/titleButton.png", "scenes/drawing/shade.png"})
        for name, size in cases:
            with self.subTest(name):
                self.assertEqual(png_size(name.removeprefix("scenes/")), tuple(size))


class TitleTest(unittest.TestCase):
    def test_rainbow_titles_keep_the_space_between_their_words(self):
        """Each letter of a rainbow title is its own coloured span; a lone space there collapses unless
        the text keeps it, and "Sunny Day" reads "SunnyDay"."""
        for d in range(6):
            words = D.TITLES[d][3]
            with self.subTest(words):
                width, height, a = alpha(scenes.title_file(d, 3))
                inked = [any(a[y * width + x] > CLEAR for y in range(height)) for x in range(width)]
                first, last = inked.index(True), width - 1 - inked[::-1].index(True)
                widest = run = 0
                for x in range(first, last + 1):
                    run = 0 if inked[x] else run + 1
                    widest = max(widest, run)
                # Outlined bold letters touch; a space leaves a clear gap.
                if " " in words:
                    self.assertGreaterEqual(widest, 8)
                else:
                    self.assertLess(widest, 8)


class ColouringTest(unittest.TestCase):
    """The six regions of a design must make one clean picture: no two paint the same spot, the
    pattern stays off them, and the lines cover every seam."""

    def test_regions_patterns_and_lines_fit_together(self):
        n = L.DRAWING * L.DRAWING
        for d in range(6):
            with self.subTest(design=d + 1):
                regions = [alpha(scenes.colour_region(d, b))[2] for b in range(6)]
                lines = alpha(scenes.line_drawing(d))[2]
                for b, r in enumerate(regions):
                    self.assertGreater(sum(1 for a in r if a > OPAQUE), n // 200, f"region {b + 1} is too small")
                painted = [0] * n
                for r in regions:
                    for i, a in enumerate(r):
                        if a > OPAQUE:
                            painted[i] += 1
                doubled = sum(1 for i in range(n) if painted[i] > 1 and lines[i] < OPAQUE)
                self.assertLess(doubled, n // 2000, "two regions paint the same spot outside the lines")
                for k in range(6):
                    pattern = alpha(scenes.pattern_file(d, k))[2]
                    under = sum(1 for i in range(n) if pattern[i] > CLEAR and painted[i] and lines[i] < OPAQUE)
                    self.assertLess(under, n // 2000, f"pattern {k + 1} covers the colouring")
                    shown = sum(1 for a in pattern if a > OPAQUE)
                    self.assertGreater(shown, n // 4, f"pattern {k + 1} leaves too little background")
                # Neighbouring regions meet under a line, never with a bare sliver of paper between them:
                # no unpainted, unlined pixel has paint within 3 pixels on both sides.
                size, reach = L.DRAWING, 3
                gaps = []
                for i in range(n):
                    if painted[i] or lines[i] > CLEAR:
                        continue
                    x, y = i % size, i // size
                    for step, room in ((1, min(x, size - 1 - x)), (size, min(y, size - 1 - y))):
                        if room < reach:
                            continue
                        if any(painted[i - step * r] for r in range(1, reach + 1)) and any(
                                painted[i + step * r] for r in range(1, reach + 1)):
                            gaps.append((x, y))
                            break
                self.assertLess(len(gaps), 20, f"paper shows between regions at {gaps[:5]}")

    def test_a_region_is_cut_by_what_is_painted_over_it(self):
        layers = [(0, [D.rect(0, 0, 100, 100)]), (1, [D.circle(50, 50, 20)])]
        body = D.region_body(layers, 0)
        self.assertIn('mask="url(#cut0)"', body)
        self.assertIn('<circle cx="50" cy="50" r="20" fill="#000"', body)
        self.assertNotIn("mask", D.region_body(layers, 1).split("</defs>")[1])


class SceneSourcesTest(unittest.TestCase):
    def test_committed_sources_are_what_the_generator_writes(self):
        with tempfile.TemporaryDirectory() as folder:
            scenes.write_all(folder)
            for name in scenes.SCENES:
                with self.subTest(name):
                    with open(os.path.join(folder, name)) as fresh, open(os.path.join(M.SCENE_SRC_DIR, name)) as kept:
                        self.assertEqual(kept.read(), fresh.read(), "run python3 -m tools.art drawing")

    def test_every_animation_keys_its_parts_at_its_start(self):
        """Played again for the next request, an animation must not start from where the last one ended."""
        cases = [(scenes.drawing_making, scenes.MAKING_ANIMATIONS, "ItemComing",
                  ["frame", "brushStand"] + [f"Brush{b}" for b in range(6)] + ["dressupbtn0", "dressupbtn1", "DoneButton"]),
                 (scenes.drawing_selection, scenes.SELECTION_ANIMATIONS, "itemComing", ["frame"])]
        cases += [(scenes.drawing_popup, scenes.POPUP_ANIMATIONS, f"PopUpCome{p}", [f"PopUp{p + 1}"]) for p in range(4)]
        for build, animations, name, paths in cases:
            start = dict((n, s) for n, s, _ in animations)[name]
            _, tl = build()
            for path in paths:
                with self.subTest(animation=name, part=path):
                    keyed = [t for t in tl["tracks"] if t["path"] == path and t["property"] == "Position"
                             or t["path"] == path and t["property"] == "Scale" and path.startswith("PopUp")]
                    self.assertTrue(keyed)
                    for t in keyed:
                        self.assertIn(start, [k["frame"] for k in t["keyframes"]])

    def test_a_bubble_shows_only_in_its_own_animations(self):
        _, tl = scenes.drawing_popup()
        for p in range(4):
            own = {f"PopUpCome{p}", f"PopUPAni{p}", f"PopUpOut{p}"}
            tracks = {t["property"]: t for t in tl["tracks"] if t["path"] == f"PopUp{p + 1}"}
            for name, s, e in scenes.POPUP_ANIMATIONS:
                if name in own:
                    continue
                for prop, field in (("Visible", "visible"), ("Scale", "x")):
                    t = tracks[prop]
                    if not scenes.driven(t, s, e):
                        continue
                    with self.subTest(popup=p + 1, animation=name, prop=prop):
                        self.assertFalse(any(scenes.value_at(t, f, field) for f in range(s, e + 1)))

    def test_resting_frame_hides_the_panels(self):
        _, tl = scenes.drawing_popup()
        for t in tl["tracks"]:
            first = t["keyframes"][0]
            with self.subTest(path=t["path"], prop=t["property"]):
                self.assertEqual(first["frame"], 0)
                if t["property"] == "Visible":
                    self.assertFalse(first["visible"])
                if t["property"] == "Scale":
                    self.assertEqual(first["x"], 0.0)


if __name__ == "__main__":
    unittest.main()
