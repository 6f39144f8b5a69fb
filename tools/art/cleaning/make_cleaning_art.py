"""Draws every picture of the cleaning game and writes its four scene sources.

    python3 -m tools.art cleaning            # pictures + scene sources
    python3 -m tools.art --check cleaning    # only check the layout rules

Pictures go to assets/scenes/cleaning/ and assets/DressUpOfClassRoom/, scene sources to
assets-src/scenes/ ("cleaning.json", "cleaningBack.json", "cleaningDust.json", "cleanDressUpBg.json").
Running it again gives the same files.
"""

import os

from . import furniture
from . import layout as L
from . import props
from . import room
from . import scenes
from ..palette import OUTLINE
from ..generate import ASSETS, SCENE_SRC_DIR, save_all
from .shapes import silhouette_filter

CLEANING_DIR = os.path.join(ASSETS, "scenes", "cleaning")
DECOR_DIR = os.path.join(ASSETS, "DressUpOfClassRoom")


def item_picture(j):
    w, h = L.ITEM_SIZE
    return w, h, props.ITEM_DRAWINGS[j]()


def shadow_picture(j):
    w, h = L.ITEM_SIZE
    body = props.ITEM_DRAWINGS[j]()
    return w, h, silhouette_filter("flat", OUTLINE, 0.42) + f'<g filter="url(#flat)">{body}</g>'


def cleaning_pictures():
    """File name (below assets/scenes/cleaning/) -> (width, height, SVG body)."""
    pics = {
        "cleaningBack.png": room.background(),
        "clockHour.png": room.clock_hand(*room.HOUR_HAND),
        "clockMinute.png": room.clock_hand(*room.MINUTE_HAND),
        "clockPin.png": room.clock_pin(),
        "dustbin.png": props.dustbin(),
        "dustbinCap.png": props.dustbin_cap(),
        "trash0.png": props.paper_ball(),
        "trash1.png": props.banana_peel(),
        "trash2.png": props.juice_box(),
        "brush0.png": props.hand_brush(),
        "brush1.png": props.scrub_brush(),
        "dust0.png": props.chalk_mess(),
        "dust1.png": props.mud_puddle(),
        "rug.png": furniture.rug(None),
        "table.png": furniture.table(None),
        "chair.png": furniture.chair(None),
        "catRug.png": furniture.category_button(0),
        "catTable.png": furniture.category_button(1),
        "catChair.png": furniture.category_button(2),
        "done.png": furniture.done_button(),
        "gridPanel.png": furniture.grid_panel(),
    }
    for j in range(10):
        pics[f"item{j}.png"] = item_picture(j)
        pics[f"shadow{j}.png"] = shadow_picture(j)
    for k, (main, pocket) in enumerate(props.BAGS):
        pics[f"bag{k + 1}.png"] = props.backpack(main, pocket)
    return pics


def decoration_pictures():
    """File name (below assets/DressUpOfClassRoom/) -> (width, height, SVG body)."""
    pics = {}
    for c, (draw, looks) in enumerate(furniture.CATEGORIES):
        for g, look in enumerate(looks):
            pics[f"Appleditem{c + 1}/{g + 1}.png"] = draw(look)
            pics[f"Appleditem{c + 1}/Small/{g + 1}.png"] = furniture.small(c, g)
    return pics


def picture_sizes():
    sizes = {f"cleaning/{name}": (w, h) for name, (w, h, _) in cleaning_pictures().items()}
    sizes.update({f"DressUpOfClassRoom/{name}": (w, h) for name, (w, h, _) in decoration_pictures().items()})
    return sizes


def draw_all():
    save_all(CLEANING_DIR, cleaning_pictures())
    save_all(DECOR_DIR, decoration_pictures())


def layout_problems():
    return scenes.check_layout(picture_sizes())


def make(pictures=True):
    if pictures:
        draw_all()
    scenes.write_all(SCENE_SRC_DIR, picture_sizes())
