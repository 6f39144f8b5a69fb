"""Draws every picture of the eating game and writes its scene sources.

    python3 -m tools.art eating

Pictures go to assets/scenes/eating/ (found by the game as "eating/...") and the fruit slot pictures to
assets/fruit/; scene sources to assets-src/scenes/ (eating, eatingPopUp, eatingJuice, eatingPizza,
eatingChar1..4). Running it again gives the same files.
"""

import os

from . import food
from . import kitchen
from . import scenes
from .layout import FRUIT_NODES
from ..generate import ASSETS, SCENE_SRC_DIR, save_all

EATING_DIR = os.path.join(ASSETS, "scenes", "eating")
FRUIT_DIR = os.path.join(ASSETS, "fruit")

# Slot picture of fruit k (the game's own file names).
SLOT_FILES = ["0A.png", "1A.png", "2A.png", "0.png", "1.png", "2.png"]


def eating_pictures():
    """File name (below assets/scenes/eating/) -> (width, height, SVG body)."""
    pics = {
        "eatingBack.png": kitchen.background(), "table.png": kitchen.table(), "tray.png": kitchen.tray(),
        "machine.png": kitchen.machine(), "jarJuice.png": kitchen.jar_juice(), "fruitFrame.png": kitchen.fruit_frame(),
        "slot.png": food.slot(), "bubble.png": kitchen.bubble(),
        "glass.png": food.glass(), "glassJuice.png": food.glass_juice(),
        "stream.png": food.stream(), "bottle.png": food.bottle(),
        "pastaBowl.png": food.pasta_bowl(), "spoon.png": food.spoon(), "spoonPasta.png": food.spoon_pasta(),
        "pastaPlate.png": food.pasta_plate(), "sweet.png": food.sweet(), "sweetJar.png": food.sweet_jar(),
        "pizzaPlate.png": food.pizza_plate(), "slicePlate.png": food.small_plate_with_slice(),
        "board.png": kitchen.board(), "dough.png": kitchen.dough(), "flour.png": kitchen.flour(),
        "cheese.png": kitchen.cheese(), "sauce.png": kitchen.sauce(), "tomatoes.png": kitchen.tomatoes(),
        "fullPizza.png": kitchen.full_pizza(), "cutLines.png": kitchen.cut_lines(), "roller.png": kitchen.roller(),
        "cheeseBowl.png": kitchen.cheese_bowl(), "sauceBottle.png": kitchen.sauce_bottle(),
        "tomatoBowl.png": kitchen.tomato_bowl(), "ovenButton.png": kitchen.oven_button(), "oven.png": kitchen.oven(),
        "ovenGlow.png": kitchen.oven_glow(), "cutter.png": kitchen.cutter(),
    }
    for k, name in enumerate(FRUIT_NODES):
        pics[f"{name}.png"] = food.FRUITS[k]()
        pics[f"piece{k + 1}.png"] = food.piece(k)
    for k, name in ((5, "lemon"), (4, "apple"), (2, "banana")):
        pics[f"{name}Small.png"] = food.served_fruit(k)
    for q in range(4):
        pics[f"pizzaSlice{q + 1}.png"] = food.pizza_slice(q)
    return pics


def fruit_pictures():
    return {SLOT_FILES[k]: food.slot_icon(k) for k in range(6)}


def layout_problems():
    return []


def make(pictures=True):
    if pictures:
        save_all(EATING_DIR, eating_pictures())
        save_all(FRUIT_DIR, fruit_pictures())
    scenes.write_all(SCENE_SRC_DIR)
