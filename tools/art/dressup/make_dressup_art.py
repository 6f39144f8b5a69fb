"""Draws every picture of the dress-up game and writes its scene sources and asset contract.

    python3 -m tools.art dressup             # pictures, scene sources, contract
    python3 -m tools.art --scenes dressup    # scene sources and contract only

Pictures go to assets/dressUp/, scene sources to assets-src/scenes/ ("dressUp.json", "dressChar1.json" -
"dressChar4.json", "kid_1dress.json" - "kid_4dress.json", "snapShot.json"), the contract to
assets-src/contract/dressup.json. Running it again gives the same files.
"""

import json
import os

from . import contract
from . import pictures
from . import scenes
from ..generate import ASSETS, REPO, SCENE_SRC_DIR, save_all

CONTRACT = os.path.join(REPO, "assets-src", "contract", "dressup.json")


def draw_all():
    pics = pictures.all_pictures()
    save_all(ASSETS, pics, workers=6)
    return len(pics)


def layout_problems():
    return []


def make(pictures=True):
    if pictures:
        print(f"drew {draw_all()} pictures")
    scenes.write_all(SCENE_SRC_DIR)
    os.makedirs(os.path.dirname(CONTRACT), exist_ok=True)
    with open(CONTRACT, "w") as handle:
        json.dump(contract.contract(), handle, indent=2)
        handle.write("\n")
