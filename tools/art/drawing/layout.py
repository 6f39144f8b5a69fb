"""Where everything of the drawing game stands, in design units ((0, 0) bottom left, 960 x 640).

The pictures, the scene sources and the layout checks all read this table. Panels are full-screen
files embedded at (0, 0), so their children are placed in screen units too.
"""

from ..scene_util import H, W  # noqa: F401  (the design screen, for the activity's own code)
FLOOR_Y = 170
HOME_BUTTON = (840, 550)
SOUND_BUTTON = (920, 550)

# The classroom: "Ch1".."Ch5" stand on the floor (feet), pupils 1-5 of the cast.
PUPILS = [(110, 54), (300, 62), (480, 54), (660, 62), (850, 54)]
PUPIL_SCALE = 0.9
# Request p is asked by this pupil (1-based, as "Ch" + N).
REQUEST_PUPILS = [2, 4, 1, 3]
PIN_BOARD = (250, 372, 710, 572)  # x0, y0, x1, y1: the pupils' paintings hang here
WINDOW = (34, 388, 206, 592)

# "PopUpBg": the four speech bubbles, popup p above the head of request p's pupil.
POPUP_SIZE = (250, 150)
POPUP_TEXT = ["Draw for me!", "Colour for me!", "A picture, please!", "Make me one!"]


def popup_position(p):
    x, _ = PUPILS[REQUEST_PUPILS[p] - 1]
    x = min(max(x + 40, POPUP_SIZE[0] / 2 + 10), W - POPUP_SIZE[0] / 2 - 10)
    return (x, 350)


# "DrawingSelectionBg": the design panel and its six design buttons (in the panel's own space).
SELECTION_PANEL = (460, 278)
SELECTION_PANEL_SIZE = (760, 490)
SELECTION_OFFSTAGE = (460, 1120)  # clear of a banner too: a squashed layer shows more above
SELE_SIZE = (200, 170)
SELE = [(140 + 240 * (d % 3), 308 - 190 * (d // 3)) for d in range(6)]
TICK_SIZE = (60, 60)
TICK = [(x + 64, y + 50) for x, y in SELE]

# "DrawingMakingBg": the picture on its easel board, the rub area, brushes, decorating controls.
DRAWING = 400  # the line drawing and every region, pattern: DRAWING x DRAWING
FRAME = (300, 300)
FRAME_SIZE = (460, 460)
FRAME_OFFSTAGE = (-300, 300)
DUMMY = (FRAME[0] - DRAWING / 2, FRAME[1] - DRAWING / 2, DRAWING, DRAWING)  # x, y (bottom left), w, h
TITLE_SIZE = (380, 80)
TITLE_AT = (FRAME_SIZE[0] / 2, FRAME_SIZE[1] / 2 + DRAWING / 2 - 42)  # in the frame's space
BRUSH_SIZE = (70, 190)
# A brush is held by its tip, so the child sees the colour go on where the finger rubs.
BRUSH_TIP = (0.5, 0.97)
BRUSH_HOMES = [(640 + 100 * (b % 3), 392 - 212 * (b // 3)) for b in range(6)]  # centres, on the rack
BRUSH_OFFSTAGE_DX = 520
# The rack the brushes stand on, so they stand in front of it and not on the dimmed pupils' faces.
BRUSH_STAND = (740, 278)
BRUSH_STAND_SIZE = (300, 450)
DECOR_BUTTON_SIZE = (120, 120)
DECOR_BUTTONS = [(660, 432), (800, 432)]  # "dressupbtn0" patterns, "dressupbtn1" titles
GRID = (730, 252)
GRID_SIZE = (340, 210)
GRID_CELL = (96, 80)
GRID_CELLS = [(62 + 108 * (k % 3), 152 - 94 * (k // 3)) for k in range(6)]  # in the grid's own space
DONE = (730, 88)
DONE_SIZE = (180, 80)
CONTROLS_OFFSTAGE_X = 1200

# The hint hand: from the brushes to the picture, a little rubbing, and back.
HAND_FROM = (740, 300)
HAND_TO = (320, 290)
