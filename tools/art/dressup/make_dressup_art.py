#!/usr/bin/env python3
"""Draws every picture of the dress-up game and writes its scene sources and asset contract.

    python3 tools/art/dressup/make_dressup_art.py            # pictures, scene sources, contract
    python3 tools/art/dressup/make_dressup_art.py --scenes   # scene sources and contract only

Pictures go to assets/dressUp/, scene sources to assets-src/scenes/ ("dressUp.json", "dressChar1.json" -
"dressChar4.json", "kid_1dress.json" - "kid_4dress.json", "snapShot.json"), the contract to
assets-src/contract/dressup.json. Running it again gives the same files.
"""

import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(1, os.path.dirname(HERE))

import contract  # noqa: E402
import pictures  # noqa: E402
import scenes  # noqa: E402
from generate import ASSETS, REPO, SCENE_SRC_DIR, save_all  # noqa: E402

CONTRACT = os.path.join(REPO, "assets-src", "contract", "dressup.json")


def draw_all():
    pics = pictures.all_pictures()
    save_all(ASSETS, pics, workers=6)
    return len(pics)


def main(argv):
    if "--scenes" not in argv:
        print(f"drew {draw_all()} pictures")
    scenes.write_all(SCENE_SRC_DIR)
    os.makedirs(os.path.dirname(CONTRACT), exist_ok=True)
    with open(CONTRACT, "w") as handle:
        json.dump(contract.contract(), handle, indent=2)
        handle.write("\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
