"""Where everything of the cleaning classroom stands, in design units ((0, 0) bottom left, 960 x 640).

The pictures and the scene sources both read this table, so a cubby drawn in the wall shelf is exactly
where its outline node sits. Fixed points the game itself uses (brush homes, bag homes, the two hand
pointer spots) are copied here so the layout can be checked against them.
"""

from ..scene_util import H, W  # noqa: F401  (the design screen, for the activity's own code)
FLOOR_Y = 230  # wall meets floor

# Fixed by the game: brush homes, bag homes and the pointer's fingertip during the two brush stages.
BRUSH_HOMES = [(792.05, 89.49), (801.54, 61.8)]
BAG_HOMES = [(280.9, 93.23), (556.01, 97.79)]
POINTER_BRUSH = [((351.9, 510.11), -87.55), ((452.35, 60.41), 0.0)]
HOME_BUTTON = (40, 40)
SOUND_BUTTON = (110, 40)

BOARD = (230, 436, 610, 578)  # x0, y0, x1, y1 including the wooden frame
CLOCK = (680, 512, 44)  # centre x, y, radius

# Wall shelf with 2 rows x 5 cubbies; the tidy-up outlines sit in the cubbies.
SHELF_X0, SHELF_Y0 = 236, 282
SHELF_BORDER, CUBBY_W, CUBBY_H = 8, 88, 60
SHELF_COLS, SHELF_ROWS = 5, 2
SHELF_X1 = SHELF_X0 + SHELF_COLS * CUBBY_W + (SHELF_COLS + 1) * SHELF_BORDER
SHELF_Y1 = SHELF_Y0 + SHELF_ROWS * CUBBY_H + (SHELF_ROWS + 1) * SHELF_BORDER


def cubby_rect(row, col):
    """Inner rectangle (x0, y0, x1, y1) of a cubby; row 0 is the bottom row."""
    x0 = SHELF_X0 + SHELF_BORDER + col * (CUBBY_W + SHELF_BORDER)
    y0 = SHELF_Y0 + SHELF_BORDER + row * (CUBBY_H + SHELF_BORDER)
    return (x0, y0, x0 + CUBBY_W, y0 + CUBBY_H)


HOOKS = [(110, 552), (850, 552)]
BAG_PLACES = [(110, 488), (850, 488)]  # "BagApply1", "BagApply2"
BAG_PLACE_OPACITY = 110  # a ghost while the bag is held; the game makes it 255 once placed
BAG_OFFSTAGE = [(-110, 93.23), (1070, 97.79)]

PUPILS = [(68, 190), (178, 206), (782, 206), (892, 190)]  # "Ch1".."Ch4", feet
PUPIL_SCALE = 0.9

# Furniture the decorating stage repaints.
RUG = ("Dressupitem0", (480, 96))
TABLES = [("table2", (320, 160)), ("Dressupitem1", (640, 160))]
CHAIRS = [("chair1", (266, 158)), ("chair2", (350, 158)), ("chair3", (610, 158)), ("chair4", (694, 158))]
RUG_SIZE = (440, 112)
TABLE_SIZE = (184, 96)
CHAIR_SIZE = (64, 112)
SMALL_SIZE = (100, 84)

# The rubbish and the scrubbing: the dirty-floor layer.
DUSTBIN = (880, 96)  # bin body centre; body 120 x 140
DUSTBIN_SIZE = (120, 140)
DUSTBIN_OFFSTAGE = (1110, 96)
TRASH = [(525, 34), (590, 232), (370, 252)]  # "cleanitem0".."cleanitem2": paper ball, banana peel, juice box
DIRT = [(300, 505), (455, 92)]  # "cleandust0" chalk mess on the board, "cleandust1" mud puddle
BRUSH_OFFSTAGE = [(1110, 89.49), (1110, 61.8)]
POINTER_TRASH = ((866, 150), -24.0)  # fingertip over the open bin during the trash stage

# The tidying: ten loose items, (home, tilt at home, cubby (row, col)).
ITEM_HOME_SCALE = 1.22
ITEMS = [
    ((72, 134), -12, (1, 3)),  # red book
    ((205, 52), 8, (0, 4)),  # globe
    ((322, 48), -6, (1, 1)),  # teddy
    ((620, 48), 10, (0, 0)),  # ball
    ((732, 58), -8, (1, 0)),  # toy car
    ((190, 150), 10, (0, 3)),  # pencil cup
    ((766, 150), -10, (1, 2)),  # crayons
    ((266, 246), 6, (1, 4)),  # blocks
    ((694, 246), -8, (0, 1)),  # duck
    ((480, 186), 8, (0, 2)),  # plant
]
ITEM_SIZE = (80, 56)


def item_place(j):
    """Where "shadow" + j and "applyitem" + j stand: centred in their cubby, resting on its floor."""
    x0, y0, x1, _ = cubby_rect(*ITEMS[j][2])
    return ((x0 + x1) / 2, y0 + ITEM_SIZE[1] / 2 + 1)


# The redecorating: the decoration panel (children of "DressUpBg", whose space is the screen).
GRID = (440, 452)  # "btngrid" centre
GRID_SIZE = (384, 250)
GRID_CELLS = [(72 + 120 * (g % 3), 186 - 116 * (g // 3)) for g in range(6)]  # in the grid's own space
# "btn0".."btn2" in a row under the grid, between it and the tables, clear of every pupil's face.
CATEGORY_BUTTONS = [(330, 272), (440, 272), (550, 272)]
DONE_BUTTON = (896, 124)
BUTTON_OFFSTAGE_X = 1060
