"""The repository's layers point downward only, and the check refuses each kind of back-arrow."""

import os
import tempfile
import unittest

import check_layers

REPOSITORY = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


def check_tree(files):
    """The faults of a small tree of files {path: text}."""
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as handle:
                handle.write(text)
        return check_layers.check(root)


def include(path):
    return f'#include "{path}"\n'


class RepositoryTest(unittest.TestCase):
    def test_every_include_of_the_game_points_down(self):
        self.assertEqual(check_layers.check(os.path.abspath(REPOSITORY)), [])


class CheckTest(unittest.TestCase):
    # (what, the including file, its text, the words of the fault; None: no fault)
    CASES = [
        ("the frame reaches up to the hub", "services/frame/MiniGameFrame.cpp",
         include("shell/GamePlaySceneSelection.h"), "the frame layer may not use the shell layer"),
        ("a screen service reaches up to the frame", "services/Animations.h",
         include("services/frame/MiniGameFrame.h"), "the screen services layer may not use the frame layer"),
        ("the bridge reaches up to the screen services", "bridge/NDKHelper.cpp",
         include("services/loadAd.h"), "the bridge layer may not use the screen services layer"),
        ("the engine reaches into the game", "engine/scene/Node.cpp",
         include("bridge/MessageBridge.h"), "the engine layer may not use the bridge layer"),
        ("an activity reaches sideways into another", "activities/cleaning/CleaningRoom.cpp",
         include("activities/puzzle/PuzzleAssets.h"), "one activity never uses another"),
        ("the promotion panels reach into the frame", "services/promotion/mainAd.cpp",
         include("services/frame/HitTest.h"), "the promotion layer may not use the frame layer"),
        ("the game reaches into the tests", "shell/MainMenu.cpp",
         include("tests/game/support/GameDriver.h"), "which is in no layer of the game"),
        ("the engine names the game", "engine/platform/Files.cpp",
         "// the writable folder of Chalkwick\n", "names the game"),
        ("an activity uses the frame and the engine", "activities/cleaning/CleaningRoom.cpp",
         include("services/frame/DragGroup.h") + include("engine/scene/Node.h") + include("bridge/SettingsKeys.h"),
         None),
        ("the table names every activity", "activities/ActivityTable.cpp",
         include("activities/cleaning/GamePlaySceneCleaning.h") + include("activities/puzzle/PuzzleAssets.h"), None),
        ("the player uses autoplay, the app and the simulated host", "app/player/HeadlessPlayer.cpp",
         include("tools/autoplay/Autoplay.h") + include("app/StartHook.h") + include("simhost/SimulatedHost.h"),
         None),
        ("the app leaves autoplay to the player", "app/AppDelegate.cpp",
         include("tools/autoplay/Autoplay.h"), "the app layer may not use the autoplay layer"),
        ("a generated header beside the build's outputs", "engine/timeline/SceneFileReader.cpp",
         include("scene_generated.h"), None),
    ]

    def test_each_case(self):
        for what, path, text, fault in self.CASES:
            with self.subTest(what):
                faults = check_tree({path: text})
                if fault is None:
                    self.assertEqual(faults, [])
                else:
                    self.assertEqual(len(faults), 1, faults)
                    self.assertIn(path, faults[0])
                    self.assertIn(fault, faults[0])

    def test_a_fault_names_its_line(self):
        faults = check_tree({"services/frame/Steps.cpp": "// steps\n\n" + include("activities/ActivityTable.h")})
        self.assertEqual(len(faults), 1)
        self.assertTrue(faults[0].startswith("services/frame/Steps.cpp:3: includes activities/ActivityTable.h"),
                        faults[0])


if __name__ == "__main__":
    unittest.main()
