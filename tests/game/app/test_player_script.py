"""`chalkwick --headless --script`: a script is read from the working directory and checked whole before
the game starts; a bad or unreadable one exits 2 having run nothing (no dump, no settings store). What
the dump says of running animations and particles, and a broken host reply replayed with `host-raw`."""

import json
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

    def play(self, folder, text):
        with open(os.path.join(folder, "play.txt"), "w") as script:
            script.write(text)
        result, dump, _ = self.run_player(folder, "play.txt")
        self.assertEqual(result.returncode, 0, result.stderr)
        return result, dump

    @staticmethod
    def load(folder, name):
        with open(os.path.join(folder, name)) as dumped:
            return json.load(dumped)

    def test_the_dump_says_which_animation_runs_and_which_particles_emit(self):
        with tempfile.TemporaryDirectory() as folder:
            # Past the menu's intro, its buttons loop "ani"; in the cleaning room a finger held down
            # trails the touch sparkle.
            self.play(folder, "until-scene MainMenu 20\nwait 4\ndump menu.json\ntap-node playBtn\n"
                              "until-scene GamePlaySceneSelection\nwait 1\ntap-node btn1\n"
                              "until-scene GamePlaySceneCleaning\nwait 2\ndown 300 300\nmove 320 310\n"
                              "wait 0.3\ndump activity.json\nup 320 310\n")
            menu = {node["path"].split("/")[-1]: node for node in self.load(folder, "menu.json")["nodes"]}
            self.assertEqual(menu["mainMenu"]["timeline"],
                             {"animation": "mainAni", "frame": menu["mainMenu"]["timeline"]["frame"],
                              "playing": True, "loop": True})
            for button in ("playBtn", "moreFun", "title"):
                self.assertEqual(menu[button]["timeline"]["animation"], "ani", button)
                self.assertTrue(menu[button]["timeline"]["loop"], button)
            for pupil in ("ch1", "ch2", "ch3", "ch4", "ch5"):
                # Each pupil breathes on one timeline and acts on another.
                animations = [timeline["animation"] for timeline in menu[pupil]["timelines"]]
                self.assertEqual(animations[0], "Breathing", pupil)
                self.assertEqual(len(animations), 2, pupil)
                self.assertGreaterEqual(menu[pupil]["actions"], 2, pupil)

            nodes = self.load(folder, "activity.json")["nodes"]
            systems = [node["particles"] for node in nodes if "particles" in node]
            self.assertGreaterEqual(len(systems), 2, "the sparkle and the completion burst")
            self.assertTrue(any(system["active"] and system["count"] > 0 for system in systems), systems)
            for node in nodes:
                if "particles" in node:
                    self.assertEqual(set(node["particles"]), {"active", "count"})

    def test_a_broken_reply_by_host_raw_is_logged_and_changes_nothing(self):
        with tempfile.TemporaryDirectory() as folder:
            result, dump = self.play(folder, "until-scene MainMenu 20\ndump before.json\n"
                                             "host-raw returnFromUnity {\"bundleid\": \"10\"\n"
                                             "host-raw returnFromBanner ]]not json\n"
                                             "dump after.json\n"
                                             "host-raw returnFromUnity {\"bundleid\":\"10\"}\n"
                                             "tap-node playBtn\nuntil-scene GamePlaySceneSelection\n")
            # The bridge prints the parser's complaint, as for any broken text from the phone.
            self.assertIn("error: on line 1: '}' expected near end of file", result.stderr)
            self.assertIn("error: on line 1: unexpected token near ']'", result.stderr)
            self.assertEqual(self.load(folder, "before.json"), self.load(folder, "after.json"))
            # The game went on, and a sound reply sent the same way still arrives.
            final = self.load(folder, dump)
            self.assertEqual(final["scene"], "GamePlaySceneSelection")
            self.assertEqual(final["settings"]["video10Viewed"], {"type": "bool", "value": True})

    def test_host_still_refuses_broken_json_before_the_game_starts(self):
        with tempfile.TemporaryDirectory() as folder:
            with open(os.path.join(folder, "play.txt"), "w") as script:
                script.write("host returnFromUnity {\"bundleid\": \"10\"\n")
            result, dump, state = self.run_player(folder, "play.txt")
            self.assertEqual(result.returncode, 2, result.stderr)
            self.assertIn("line 1: host returnFromUnity: the parameters are not one JSON value", result.stderr)
            self.assertFalse(os.path.exists(state), "the game ran")


if __name__ == "__main__":
    unittest.main()
