"""Where everything of the instrument-repairing game stands (scene units: 960 x 640, y up).

The tray homes are the game's own fixed tables: a piece released short of its place goes back there,
so the scene files put every loose piece exactly on its home.
"""

from ..scene_util import H, W  # noqa: F401  (the design screen, for the activity's own code)
HOME_BUTTON = (900, 550)
SOUND_BUTTON = (900, 470)

# ---- classroom -------------------------------------------------------------------------------------

PUPIL_FEET_Y = 40
PUPIL_SCALE = 0.92
# Pupils 1 to 4 from left to right; each instrument button stands above the pupil who plays it.
PUPIL_X = [150, 340, 530, 720]
BUTTON_Y = 545
BUTTON_SIZE = 130
# Button i -> the pupil (1-based) who plays that instrument: guitar 4, drum 2, saxophone 1, piano 3.
PLAYER = [4, 2, 1, 3]
BUTTONS = [(PUPIL_X[PLAYER[i] - 1], BUTTON_Y) for i in range(4)]
BOOK_BUTTON = (480, 400)
POINTER_TIP_Y = BUTTON_Y - BUTTON_SIZE / 2 - 8

# ---- panels ----------------------------------------------------------------------------------------

BOARD = (585, 305)
BOARD_SIZE = (520, 500)
TRAY = (213, 292)
TRAY_SIZE = (140, 450)
PIECE_BOX = (120, 92)  # tray pieces are drawn into a picture this big

TRAY_HOMES = [(217.24, 440.25), (212.31, 340.76), (210.88, 237.72), (212.12, 139.62)]
TRAY_HOMES_GUITAR = [(213.43, 447.87), (212.31, 340.76), (210.88, 237.72), (212.12, 139.62)]
TRAY_HOMES_PIANO = TRAY_HOMES_GUITAR

FIT_DROP = 20        # drum and saxophone pieces slide this far down into place
FIT_DROP_MUSIC = 30  # music pieces

# Drum: the shell, and the seats of its four pieces (0 the stick, 1 the top hoop, 2 the bottom hoop,
# 3 the badge) with the second stick that comes with piece 0. (position, rotation)
DRUM_SHELL = (585, 270)
DRUM_SEATS = [((552, 440), 30.0), ((585, 345), 0.0), ((585, 197), 0.0), ((585, 270), 0.0)]
DRUM_SECOND_STICK = ((618, 440), -30.0)

# Saxophone: the tube, and the seats of 0 the neck, 1 the bow, 2 the keys (three keys), 3 the bell. Each
# part meets the next at the ends drawn in its picture; all of it, the neck sliding in from 20 units
# above too, stays inside the board.
SAX_TUBE = (540, 310)
SAX_SEATS = [(497, 440), (598, 166), (540, 306), (656, 255)]
SAX_KEY_SEATS = [(540, 362), (540, 306), (540, 250)]  # placeditem2, appleditem1, appleditem2

# Music book: the book, and where its four signs go (0 clef, 1 quarter note, 2 quaver, 3 two quavers).
BOOK = (590, 300)
NOTE_SEATS = [(430, 305), (515, 300), (655, 305), (752, 300)]

# Guitar: the body, its fitted parts (0 the neck, 1 the bridge, 2 the patch, 3 the strings), the
# target area and the hint ring.
GUITAR_BODY = (585, 190)
GUITAR_SEATS = [(585, 421), (585, 130), (522, 195), (585, 305)]
GUITAR_TARGET = ((585, 300), (260, 460))
GUITAR_CIRCLE = (585, 230)
GUITAR_DROP_FROM = 40  # a fitted part drops in from this far above

# Piano: the body; piece 2 (the keys) goes into the keyboard's gap under dust patch 2, piece 3 (the
# music stand) onto the lid under dust patch 1.
PIANO = (590, 300)
PIANO_PLACES = [(670, 255), (590, 440)]  # Applyitem0 (piece 2), Applyitem1 (piece 3): its peg in the lid
DUST = [(590, 440), (670, 255)]          # dust1, dust2
CIRCLES = [(590, 450), (670, 255)]       # Circle1, Circle2
CLOTH_TRAY_SCALE = 0.37
DUSTBIN = (400, 145)
DUSTBIN_OFFSTAGE = (400, -120)
RUBBISH = [(560, 130), (720, 125)]
SPRAY_AT = (470, 380)  # where the spray bottle goes to spray the piano
MIST = (600, 350)
