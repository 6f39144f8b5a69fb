"""The player's standard output is the game's alone, and the video libraries are the player's only when a
video is asked for: the program does not link them, and --video loads its module from beside it."""

import os
import shutil
import subprocess
import tempfile
import unittest

PLAYER = os.environ["CHALKWICK_PLAYER"]
READELF = shutil.which("readelf")


class PlayerOutput(unittest.TestCase):
    def run_player(self, player, folder, *flags):
        return subprocess.run(
            [player, "--headless", "--state", os.path.join(folder, "state"), *flags],
            cwd=folder, capture_output=True, text=True, timeout=300)

    def test_a_physics_scene_prints_nothing_of_the_physics_library(self):
        # Cleaning is a physics scene: its world is the first the process makes.
        with tempfile.TemporaryDirectory() as folder:
            result = self.run_player(PLAYER, folder, "--autoplay", "cleaning")
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertIn("cleaning", result.stdout)
            for line in result.stdout.splitlines():
                self.assertNotIn("cpSpace", line)
                self.assertNotIn("Chipmunk", line)
                self.assertNotIn("NDEBUG", line)

    @unittest.skipIf(READELF is None, "readelf is not installed")
    def test_the_program_does_not_link_the_video_libraries(self):
        needed = subprocess.run([READELF, "-d", PLAYER], capture_output=True, text=True, check=True).stdout
        libraries = [line for line in needed.splitlines() if "(NEEDED)" in line]
        self.assertTrue(libraries, "readelf listed no libraries at all")
        for library in ("libavcodec", "libavformat", "libavutil", "libswscale", "libswresample"):
            self.assertFalse([line for line in libraries if library in line], library)

    def test_video_without_its_module_fails_clearly_and_runs_nothing(self):
        with tempfile.TemporaryDirectory() as folder:
            # A copy of the program with no lib/ folder beside it, so no module to be found.
            player = os.path.join(folder, "bin", "chalkwick")
            os.mkdir(os.path.dirname(player))
            shutil.copy(PLAYER, player)
            video = os.path.join(folder, "play.mp4")
            result = self.run_player(player, folder, "--seconds", "1", "--video", video)
            self.assertEqual(result.returncode, 1, result.stderr)
            self.assertIn("--video: the video module is missing", result.stderr)
            self.assertIn("libeasel_video.so", result.stderr)
            self.assertFalse(os.path.exists(video))


if __name__ == "__main__":
    unittest.main()
