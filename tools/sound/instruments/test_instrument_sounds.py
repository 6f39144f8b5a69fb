"""The committed sounds of the instrument-repairing game are there and measure right."""

import shutil
import unittest

from .. import make_sounds
from . import make_instrument_sounds as S

HAVE_TOOLS = all(shutil.which(tool) for tool in ("sox", "soxi"))


class TableTest(unittest.TestCase):
    def test_five_praise_lines_for_the_random_repair_sound(self):
        # The game plays "sounds/instrumentRepair/" + (rand() % 5) + ".mp3".
        names = {name for name, *_ in S.SOUNDS}
        for r in range(5):
            self.assertIn(f"sounds/instrumentRepair/{r}.mp3", names)

    def test_each_file_once(self):
        names = [name for name, *_ in S.SOUNDS]
        self.assertEqual(len(names), len(set(names)))


@unittest.skipUnless(HAVE_TOOLS, "needs sox and soxi")
class CommittedFilesTest(unittest.TestCase):
    def test_every_file_measures_right(self):
        self.assertTrue(make_sounds.check(S.SOUNDS))


if __name__ == "__main__":
    unittest.main()
