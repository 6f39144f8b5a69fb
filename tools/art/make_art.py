#!/usr/bin/env python3
"""Regenerates the shared art, the cast, the shell screens' pictures and their scene sources.

Usage: tools/art/make_art.py [PART ...]
Parts: misc loading cast menu panels hub scenes cleaning; none = all. Safe to run again: the same
inputs give the same files.
"""

import glob
import importlib
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)

PICTURES = ["misc", "loading", "cast", "menu", "panels", "hub"]
PARTS = PICTURES + ["scenes", "cleaning"]


def make_cleaning():
    # The cleaning classroom's generator lives beside us and is run as its own script.
    for script in sorted(glob.glob(os.path.join(HERE, "cleaning", "make_*.py"))):
        subprocess.run([sys.executable, script], check=True)


def main(argv):
    wanted = argv or PARTS
    unknown = [p for p in wanted if p not in PARTS]
    if unknown:
        print(f"unknown part {' '.join(unknown)}; parts: {' '.join(PARTS)}", file=sys.stderr)
        return 2
    for part in wanted:
        if part == "cleaning":
            make_cleaning()
        elif part == "scenes":
            importlib.import_module("scene_sources").make(os.path.join(ROOT, "assets-src", "scenes"))
        else:
            importlib.import_module(part).make(os.path.join(ROOT, "assets"))
        print(f"made {part}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
