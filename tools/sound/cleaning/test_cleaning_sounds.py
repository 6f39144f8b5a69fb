"""The cleaning game's sounds: every file the cleaning game plays is made here or by the shared table,
and the committed files measure right."""

import os
import re
import shutil
import unittest

from .. import make_sounds
from . import make_cleaning_sounds

HAVE_TOOLS = all(shutil.which(tool) for tool in ("sox", "soxi"))


def played_by_the_game():
    """Every "sounds/....mp3" name written in the activity's sources (the praise files by their prefix)."""
    names = set()
    folder = os.path.join(make_sounds.REPO, "activities", "cleaning")
    for file in os.listdir(folder):
        with open(os.path.join(folder, file)) as handle:
            names.update(re.findall(r'"(sounds/[^"]+\.mp3)"', handle.read()))
    return names


class TableTest(unittest.TestCase):
    def test_every_sound_the_game_plays_is_made(self):
        made = {name for name, *_ in make_cleaning_sounds.SOUNDS + make_sounds.SOUNDS}
        self.assertTrue(played_by_the_game())
        self.assertEqual(played_by_the_game() - made, set())

    def test_three_praise_lines_for_a_new_decoration(self):
        # The game plays "sounds/cleaning/" + (rand() % 3) + ".mp3".
        names = {name for name, *_ in make_cleaning_sounds.SOUNDS}
        self.assertTrue({f"sounds/cleaning/{r}.mp3" for r in range(3)} <= names)


@unittest.skipUnless(HAVE_TOOLS, "sox and soxi measure the files")
class CommittedFilesTest(unittest.TestCase):
    def test_files_measure_right(self):
        self.assertTrue(make_sounds.check(make_cleaning_sounds.SOUNDS))


if __name__ == "__main__":
    unittest.main()
