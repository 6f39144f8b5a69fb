"""Where everything of the puzzle game stands, in design units ((0, 0) bottom left, 960 x 640).

The pictures and the scene sources both read this table, so a slot drawn in a tray is exactly where its
drop target sits and a difference drawn in a picture is exactly where its tap area is.
"""

from ..scene_util import H, W  # noqa: F401  (the design screen, for the activity's own code)
FLOOR_Y = 210  # wall meets floor (design units from the bottom)
HOME_BUTTON = (40, 40)
SOUND_BUTTON = (110, 40)
TOP_FREE = 60  # a banner may cover the top strip: nothing to touch there

# The classroom: pupils "Ch1".."Ch5" stand on the floor (their feet), question cards float beside them.
PUPILS = [(150, 40), (320, 70), (490, 40), (660, 70), (830, 40)]
PUPIL_SCALE = 0.85
# "PopUp1".."PopUp4" belong to the pupils of turns 0..3: "Ch2", "Ch4", "Ch1", "Ch3".
CARD_PUPILS = [2, 4, 1, 3]
CARD_OFFSET = (92, 300)  # from the pupil's feet to the card's centre: beside the head, above the hand
CARD_SIZE = (124, 136)
CLOCK = (845, 470, 48)  # centre x, y, radius
BLACKBOARD = (250, 330, 460, 230)  # x, y (from the top of the picture), w, h

# The jigsaw: a tray of 3 x 2 slots per grid, pieces waiting at both sides.
PIECE = 100  # the square body of a piece
TAB = 28  # how far a tab reaches out of the body; the piece picture has this margin on every side
PIECE_IMAGE = PIECE + 2 * TAB
COLS, ROWS = 3, 2
TRAY = (480, 330)  # centre of the slots
TRAY_RIM = 18
BOARD_SIZE = (940, 600)
GRAPHIC = (COLS * PIECE, ROWS * PIECE)  # the whole jigsaw picture
PIECE_HOMES = [(130, 490), (830, 330), (130, 170), (830, 490), (130, 330), (830, 170)]  # per grid, piece 0..5
DUMMY_SIZE = (44, 44)  # drop target at the slot's centre: the piece must come close
PICTURE_LIFT = 20  # the placed picture starts this much above its slot and settles into it


def slot(k):
    """Centre of piece k (0..5 of a grid) in its slot: row 0 is the top row."""
    row, col = divmod(k, COLS)
    x0 = TRAY[0] - GRAPHIC[0] / 2
    top = TRAY[1] + GRAPHIC[1] / 2
    return (x0 + PIECE * (col + 0.5), top - PIECE * (row + 0.5))


# The difference pictures: the same scene twice, the right one with five changes.
PICTURE_SIZE = (420, 420)
PICTURE_LEFT = (248, 330)
PICTURE_RIGHT = (712, 330)
CLICK_SIZE = (96, 96)
CIRCLE_SIZE = 100

# The toy matching: toys on the left, silhouettes on the right, a line joins each pair.
TOY_SIZE = 112
SHADOW_IMAGE = 194  # drawn large; shown at the resting scale
SHADOW_REST_SCALE = 0.58
SHADOW_HELD_SCALE = 0.7
# The box a carried toy must meet. A matched toy stays where it met its silhouette, and a child drags
# slowly, so the meeting is at the first touch of the two boxes: the silhouette's node is this small
# (its picture is a child drawn at full size), so the toy is well over its silhouette when it stays.
SHADOW_CATCH = 16
TOY_HOMES = [(150, 500), (300, 410), (150, 320), (300, 230), (150, 140)]  # "toy1".."toy5"
SHADOW_SPOTS = [(680, 500), (820, 410), (680, 320), (820, 230), (680, 140)]
SHADOW_OF_TOY = [2, 4, 0, 1, 3]  # toy n + 1 finds its shadow at SHADOW_SPOTS[SHADOW_OF_TOY[n]]
FLOWER_SIZE = 170


def shadow_spot(n):
    return SHADOW_SPOTS[SHADOW_OF_TOY[n]]
