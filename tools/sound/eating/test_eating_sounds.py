"""Tests of the eating sounds: every file the eating game plays is made here, and the committed files
measure right (python3 -m unittest tools.sound.eating.test_eating_sounds)."""

import os
import re
import shutil
import unittest

from .. import make_sounds
from . import make_eating_sounds

HAVE_TOOLS = all(shutil.which(tool) for tool in ("sox", "soxi"))


def played_by_the_game():
    """Every "sounds/eating-scene/..." name written in the activity's sources."""
    names = set()
    folder = os.path.join(make_sounds.REPO, "activities", "eating")
    for file in os.listdir(folder):
        with open(os.path.join(folder, file)) as handle:
            names.update(re.findall(r'"(sounds/eating-scene/[^"]+\.mp3)"', handle.read()))
    return names


class TableTest(unittest.TestCase):
    def test_every_sound_the_game_plays_is_made(self):
        made = {name for name, *_ in make_eating_sounds.SOUNDS}
        self.assertTrue(played_by_the_game())
        self.assertEqual(played_by_the_game() - made, set())

    def test_nothing_is_made_that_the_game_never_plays(self):
        made = {name for name, *_ in make_eating_sounds.SOUNDS}
        self.assertEqual(made - played_by_the_game(), set())


@unittest.skipUnless(HAVE_TOOLS, "sox and soxi measure the files")
class CommittedFilesTest(unittest.TestCase):
    def test_files_measure_right(self):
        self.assertTrue(make_sounds.check(make_eating_sounds.SOUNDS))


if __name__ == "__main__":
    unittest.main()
