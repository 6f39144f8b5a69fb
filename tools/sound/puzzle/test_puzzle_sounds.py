"""Tests of the committed puzzle sounds (python3 -m unittest)."""

import shutil
import unittest

from .. import make_sounds
from . import make_puzzle_sounds

HAVE_TOOLS = all(shutil.which(tool) for tool in ("sox", "soxi", "lame"))


class TableTest(unittest.TestCase):
    def test_the_numbered_files_the_game_builds_are_all_made(self):
        names = {entry[0] for entry in make_puzzle_sounds.SOUNDS}
        wanted = [f"sounds/puzzleSound/{r}.mp3" for r in range(6)]
        wanted += [f"sounds/PuzzleWrongRight/{n}.mp3" for n in range(5)]
        for name in wanted:
            with self.subTest(name):
                self.assertIn(name, names)

    def test_no_file_is_also_made_by_the_shared_generator(self):
        shared = {entry[0] for entry in make_sounds.SOUNDS}
        self.assertFalse(shared & {entry[0] for entry in make_puzzle_sounds.SOUNDS})


@unittest.skipUnless(HAVE_TOOLS, "needs sox, soxi and lame")
class CommittedFilesTest(unittest.TestCase):
    def test_every_sound_measures_right(self):
        self.assertTrue(make_sounds.check(make_puzzle_sounds.SOUNDS))


if __name__ == "__main__":
    unittest.main()
