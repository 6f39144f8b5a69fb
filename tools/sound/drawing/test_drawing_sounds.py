"""The drawing game's committed sounds measure right and cover every file the game plays."""

import shutil
import unittest

from .. import make_sounds
from . import make_drawing_sounds as D

HAVE_TOOLS = all(shutil.which(tool) for tool in ("sox", "soxi", "lame"))


class TableTest(unittest.TestCase):
    def test_every_file_the_game_names_is_made(self):
        wanted = {"sounds/drawingstart.mp3", "sounds/PencilSounds.mp3", "sounds/when-design apply.mp3"}
        wanted |= {f"sounds/DrawingselectSound/{d}.mp3" for d in range(6)}
        wanted |= {f"sounds/DrawingGridSound/{r}.mp3" for r in range(4)}
        wanted |= {f"sounds/ColourDone/{r}.mp3" for r in range(3)}
        self.assertEqual({name for name, *_ in D.SOUNDS}, wanted)


@unittest.skipUnless(HAVE_TOOLS, "needs sox, soxi and lame")
class CommittedFilesTest(unittest.TestCase):
    def test_every_sound_measures_right(self):
        self.assertTrue(make_sounds.check(D.SOUNDS))


if __name__ == "__main__":
    unittest.main()
