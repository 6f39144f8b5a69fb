"""`chalkwick --headless` with --loops, --frames or --video says how far it is on stderr; away from a
terminal (a pipe, as here) one line as each activity starts, the same on every machine."""

import os
import re
import subprocess
import tempfile
import unittest

PLAYER = os.environ["CHALKWICK_PLAYER"]
PROGRESS = re.compile(r"^chalkwick: (\d+)%(?:, round (\d+) of (\d+))?, activity (\d+) of (\d+) \((\w+)\), "
                      r"t=[0-9.]+ s$")


def progress_lines(stderr):
    return [line for line in stderr.splitlines() if line.startswith("chalkwick: ") and "%" in line]


class Progress(unittest.TestCase):
    def run_player(self, folder, *arguments):
        result = subprocess.run([PLAYER, "--headless", "--state", "state", *arguments], cwd=folder,
                                capture_output=True, text=True, timeout=300)
        self.assertEqual(result.returncode, 0, result.stderr[-2000:])
        return result

    def test_rounds_say_each_activity_once_with_the_share_played_before_it(self):
        with tempfile.TemporaryDirectory() as folder:
            result = self.run_player(folder, "--autoplay", "cleaning,drawing", "--loops", "2")
            parsed = [PROGRESS.match(line) for line in progress_lines(result.stderr)]
            self.assertTrue(all(parsed), progress_lines(result.stderr))
            self.assertEqual([match.group(1, 2, 3, 4, 5, 6) for match in parsed],
                             [("0", "1", "2", "1", "2", "cleaning"), ("25", "1", "2", "2", "2", "drawing"),
                              ("50", "2", "2", "1", "2", "cleaning"), ("75", "2", "2", "2", "2", "drawing")])
            # Progress is for the watcher: stdout keeps the autoplay report alone.
            self.assertNotIn("%", result.stdout)

    def test_frames_say_each_activity_and_a_short_run_says_nothing_more(self):
        with tempfile.TemporaryDirectory() as folder:
            result = self.run_player(folder, "--autoplay", "eating", "--frames", "frames", "--every", "30")
            self.assertEqual([PROGRESS.match(line).group(1, 4, 5, 6) for line in progress_lines(result.stderr)],
                             [("0", "1", "1", "eating")])
            plain = self.run_player(folder, "--autoplay", "eating")
            self.assertEqual(progress_lines(plain.stderr), [])


if __name__ == "__main__":
    unittest.main()
