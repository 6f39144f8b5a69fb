"""Where things stand in "dressUp.csb" and "snapShot.csb" (design units, y-up)."""

from ..scene_util import H, W  # noqa: F401  (the design screen, for the activity's own code)

STAGE = (450, 40)  # the feet of the pupil being dressed (dressing copy, scale 1)
LINE_SCALE = 0.42  # the pupils waiting at the back
LINE_Y = 198
LINE_X = [628, 716, 804, 892]
FIGURE_H = 478  # head top above the feet at scale 1
FIGURE_W = 210

# Category-button rows (shown / moved away), as the game places them.
ROWS_SHOWN = [(50.15, 464.66), (50.92, 364.99), (53.47, 263.56), (51.01, 160.8)]
ROWS_AWAY = [(-150.15, 464.66), (-150.92, 364.99), (-153.47, 263.56), (-151.01, 160.8)]
BUTTON = 88

PANEL = (52, 312)  # "buttonGrid" centre
PANEL_SIZE = (104, 440)
PANEL_AWAY = (-80, 312)

GRID_AT = (108, 96)  # bottom-left corner of "grid"
GRID_SIZE = (104, 420)
SLOTS = [(51.18, 313.58), (51.71, 197.98), (50.32, 82.37)]
THUMB = 92
UP_AT = (52, 398)
DOWN_AT = (52, 16)
ARROW = (64, 36)

FRAME_SHOWN = (480, 330)
FRAME_AWAY = (480, 1300)  # far enough that a banner-squashed layer does not show it
FRAME_SIZE = (620, 470)
PIC_AT = (310, 262)  # in the frame
PIC_SIZE = (540, 360)
SAVE_AT = (548, 52)
CROSS_AT = (596, 446)


def line_rect(k):
    """The touch area that chooses pupil k (1-4): the waiting pupil's body."""
    x = LINE_X[k - 1]
    w = 86  # a little narrower than the 88 between two pupils
    return (x - w / 2, LINE_Y - 4, w, FIGURE_H * LINE_SCALE + 8)


def hand_at(k):
    return (LINE_X[k - 1], LINE_Y + FIGURE_H * LINE_SCALE + 14)
