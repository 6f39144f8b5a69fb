"""`chalkwick --headless --script`: a script is read from the working directory and checked whole before
the game starts; a bad or unreadable one exits 2 having run nothing (no dump, no settings store)."""

import os
import subprocess
import tempfile
import unittest

PLAYER = os.environ["CHALKWICK_PLAYER"]


class ScriptReplay(unittest.TestCase):
    def run_player(self, folder, script_name, dump_name="state.json"):
        state = os.path.join(folder, "state")
        result = subprocess.run(
            [PLAYER, "--headless", "--state", "state", "--script", script_name, "--dump", dump_name],
            cwd=folder, capture_output=True, text=True, timeout=300)
        return result, os.path.join(folder, dump_name), state

    def test_refused_scripts_exit_2_and_run_nothing(self):
        cases = [
            ("unknown command and short tap",
             "wait 0.1\nfrobnicate\ntap 1\n",
             ["line 2: unknown command 'frobnicate'", "line 3: tap takes 2 number(s), got 1"]),
            ("finger out of range", "down 1 2 12\n", ["line 1: down: finger must be a whole number"]),
            ("steps that do not fit", "drag 1 2 3 4 1e20\n", ["line 1: drag: steps must be"]),
        ]
        for name, text, errors in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                with open(os.path.join(folder, "play.txt"), "w") as script:
                    script.write(text)
                result, dump, state = self.run_player(folder, "play.txt")
                self.assertEqual(result.returncode, 2, result.stderr)
                for error in errors:
                    self.assertIn(error, result.stderr)
                self.assertFalse(os.path.exists(dump), "the game ran")
                self.assertFalse(os.path.exists(state), "the game ran")

    def test_a_script_that_cannot_be_read_exits_2(self):
        with tempfile.TemporaryDirectory() as folder:
            result, dump, _ = self.run_player(folder, "missing.txt")
            self.assertEqual(result.returncode, 2, result.stderr)
            self.assertIn("cannot read script", result.stderr)
            self.assertFalse(os.path.exists(dump))

    def test_relative_paths_mean_the_working_directory(self):
        with tempfile.TemporaryDirectory() as folder:
            os.mkdir(os.path.join(folder, "scripts"))
            with open(os.path.join(folder, "scripts", "play.txt"), "w") as script:
                script.write("wait 0.2\ndown 480 320 1\nup 480 320 1\ndump early.json\n")
            result, dump, state = self.run_player(folder, "scripts/play.txt")
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertTrue(os.path.exists(dump))
            self.assertTrue(os.path.exists(os.path.join(folder, "early.json")))
            self.assertTrue(os.path.exists(os.path.join(state, "settings.db")))


if __name__ == "__main__":
    unittest.main()
