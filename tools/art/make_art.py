"""The one entry point of the art: the shared pictures, the cast, the shell screens and every activity.

    python3 -m tools.art                    # everything, in the order below
    python3 -m tools.art drawing            # one activity only (or a shell part: misc, hub, ...)
    python3 -m tools.art --check            # the activities' layout rules only; writes nothing
    python3 -m tools.art --scenes dressup   # scene sources (and contract) only, no pictures

Run it from the repository root. An activity whose layout breaks a rule is reported and nothing of it
is written. Safe to run again: the same inputs give the same files.
"""

import argparse
import importlib
import sys

if __name__ == "__main__" and not __package__:
    sys.exit("run it from the repository root as: python3 -m tools.art [PART ...]")

from . import scene_sources
from .generate import ASSETS, SCENE_SRC_DIR, layout_gate

# Shell parts: the shared pictures, the cast and the shell screens, then their scene sources.
PICTURES = ["misc", "loading", "cast", "menu", "panels", "hub", "family"]
SHELL = PICTURES + ["scenes"]
# One sub-package per activity; its make_<name>_art module draws and writes all of it.
ACTIVITIES = {
    "cleaning": "cleaning.make_cleaning_art",
    "drawing": "drawing.make_drawing_art",
    "dressup": "dressup.make_dressup_art",
    "eating": "eating.make_eating_art",
    "instruments": "instruments.make_instruments_art",
    "puzzle": "puzzle.make_puzzle_art",
}
PARTS = SHELL + list(ACTIVITIES)


def make_shell_part(part):
    if part == "scenes":
        scene_sources.make(SCENE_SRC_DIR)
    else:
        importlib.import_module(f"{__package__}.{part}").make(ASSETS)


def make_activity(name, check, scenes_only):
    module = importlib.import_module(f"{__package__}.{ACTIVITIES[name]}")
    return layout_gate(module.layout_problems(), check, lambda: module.make(pictures=not scenes_only))


def main(argv=None):
    parser = argparse.ArgumentParser(prog="python3 -m tools.art", description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("parts", nargs="*", metavar="PART", help=f"any of: shell {' '.join(PARTS)}; none = all")
    parser.add_argument("--check", action="store_true", help="check the activities' layout rules, write nothing")
    parser.add_argument("--scenes", action="store_true", help="activities: scene sources only, no pictures")
    options = parser.parse_args(argv)
    wanted = []
    for part in options.parts or PARTS:
        for name in SHELL if part == "shell" else [part]:
            if name not in PARTS:
                parser.error(f"unknown part {name}; parts: shell {' '.join(PARTS)}")
            if name not in wanted:
                wanted.append(name)
    status = 0
    for part in wanted:
        if part in ACTIVITIES:
            result = make_activity(part, options.check, options.scenes)
            status = max(status, result)
            if result == 0 and not options.check:
                print(f"made {part}")
        elif not options.check and not options.scenes:
            make_shell_part(part)
            print(f"made {part}")
    return status


if __name__ == "__main__":
    sys.exit(main())
