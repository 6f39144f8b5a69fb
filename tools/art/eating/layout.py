"""Where everything of the eating game stands, in design units (960 x 640, y up).

The positions the game itself moves things back to (fruit homes, item homes, tool homes) are the
game's; the rest is placed around them so that nothing starts on its target and the fingers of a child
have room.
"""

from ..scene_util import H, W  # noqa: F401  (the design screen, for the activity's own code)
CENTRE = (480, 320)

# The child's place at the table and the tray in front of it (every tray node shares this box).
CHILD = (560, 118)
CHILD_OFF_RIGHT = (1100, 118)
CHILD_OFF_LEFT = (-120, 118)
TRAY = (560, 176)
TRAY_BOX = (475, 146, 170, 60)  # x, y, w, h
TRAY_NODES = ["charTray1", "charTray2", "charTray3", "charTray4", "pizzaRect"]

HAND_ANCHOR = (0.3, 0.92)  # the fingertip of handPointer.png

# Juicer (in the juicer file's root, which lies on the layer's space).
MACHINE = (749, 146)  # bottom centre of the juicer picture
SPOUT = (717, 146)
HOPPER_BOX = (690, 330, 120, 120)  # juice "rect": the open top of the jar
MACHINE_TAP_BOX = (659, 146, 180, 304)  # root "rect"
MACHINE_GONE = (1150, 146)  # where the second child's arrival pushes the juicer
GLASS_HOME = (716.6, 74.41)
JAR_BOTTOM = (0, 116)  # in the machine node
PIECES = [(715, 285), (752, 278), (787, 290), (727, 318), (768, 314), (748, 345)]
DROP_FROM, DROP_TO = (749, 490), (749, 300)
FRAME_IN, FRAME_OUT = (0, 215), (-500, 215)
SLOTS = [(130, 344), (240, 344), (350, 344)]  # in "frame"
FRUIT_HOMES = [(98.97, 249.97), (235.23, 248.24), (364.6, 241.34), (112.77, 111.98), (250.76, 115.43),
               (374.95, 118.88)]  # in "frame"
FRUIT_NODES = ["nashpate", "strawberry", "banana", "orange", "apple", "lemon"]
DROP_ANIMS = ["nashpatiAnim", "strawberryAnim", "bananaAnim", "orangeAnim", "appleAnim", "lemonAnim"]
SLOT_IMAGES = ["fruit/0A.png", "fruit/1A.png", "fruit/2A.png", "fruit/0.png", "fruit/1.png", "fruit/2.png"]
# The juice the first boy asks for (GamePlaySceneEating::kAskedJuice): drawn beside the glass in his
# bubble and carried into the juicer one after another by the hint hand.
ASKED_JUICE = ["strawberry", "orange", "banana"]
# The juice inside a glass picture (glass space) and the asked fruits beside the bubble's glass.
GLASS_JUICE_AT = (36, 12)
BUBBLE_GLASS = (50, 80)
ASKED_FRUIT_SCALE = 0.6
ASKED_FRUITS_AT = [(117, 98), (180, 98), (150, 34)]  # in the bubble glass's space
MACHINE_ON_HAND = (792, 236)
RUN_HAND = (783, 218)
POUR_HAND = (830, 330)

# Serving items on the table (root children) and their hint hands (juicer children).
ITEMS = {
    # node: (home, hand pointer, hint animation)
    "glass": (GLASS_HOME, "handPJuiceToBoy", "handJuiceToBoy"),
    "spoon": ((232.92, 156.07), "handPPasta", "handPastaToBoy"),
    "bottle3": ((38.92, 213.63), "handPBottle", "handBottleToBoy"),
    "sweet": ((391.76, 121), "handPSweet", "handSweetToBoy"),
    "lemon": ((767.86, 174.48), "handPLemon", "handLemon"),
    "apple": ((720.52, 193.49), "handPApple", "handApple"),
    "banana": ((708.21, 215.91), "handPBanana", "handBanana"),
}
PASTA_BOWL = (233, 128)
SWEET_JAR = (392, 150)
SWEET_TOUCH_BOX = (342, 88, 100, 126)

# The plate of slices: "pizza1" stands at its home in plate space; the others complete the pizza.
PLATE_NODE = (58.6, -14.4)
SLICE_BOX = (108, 70)
SLICES = {"pizza1": (141.4, 93.41), "pizza2": (241.4, 93.41), "pizza3": (141.4, 155.41),
          "pizza4": (241.4, 155.41)}
PIZZA_CENTRE_ON_PLATE = (191.4, 124.41)

# What each child is given, shown on the tray (root children, hidden until delivered).
SERVED = {
    "glassWithBoy": ("eating/glass.png", (522, 200), 0.7),
    "pastaWithBoy": ("eating/pastaPlate.png", (596, 182), 0.8),
    "bottleWithBoy": ("eating/bottle.png", (522, 200), 0.7),
    "sweetWithBoy": ("eating/sweet.png", (592, 176), 0.7),
    "sweetWithBoy_0": ("eating/sweet.png", (618, 190), 0.6),
    "sweetWithBoy_1": ("eating/sweet.png", (572, 194), 0.6),
    "pizzaForGirl": ("eating/slicePlate.png", (536, 184), 1.0),
    "lemonForGirl": ("eating/lemonSmall.png", (608, 188), 1.0),
    "appleForGirl": ("eating/appleSmall.png", (530, 188), 1.0),
    "bananaForGirl": ("eating/bananaSmall.png", (600, 192), 1.0),
}

POPUP_BUBBLE = (548, 444)
POPUP_ITEMS = [
    # popup child, picture, scale, animation prefix
    ("juice", "eating/glass.png", 0.7, "juice"),
    ("pasta", "eating/pastaPlate.png", 0.85, "pasta"),
    ("bottle", "eating/bottle.png", 0.62, "bottle"),
    ("sweet", "eating/sweet.png", 1.0, "sweet"),
    ("pizza", "eating/slicePlate.png", 0.95, "pizza"),
    ("lemon", "eating/lemonSmall.png", 1.0, "lemon"),
    ("apple", "eating/appleSmall.png", 1.0, "apple"),
    ("banana", "eating/bananaSmall.png", 1.0, "banana"),
]

# Pizza board (its file's root lies on the layer's space when the board is at scale 1).
BOARD = (260, 325)
DOUGH = (300, 400)
DOUGH_BOX = (230, 330, 140, 140)  # board "rect"
# The tools in the order the pizza is made: the roller, then the sauce, then the cheese on top. (The
# game's names for the second and third layers, "cheeseParticles" and "sauceW", are only names.)
TOOLS = [("btn0", "eating/roller.png", (61.5, 487.94)), ("btn1", "eating/sauceBottle.png", (76.47, 388.01)),
         ("btn2", "eating/cheeseBowl.png", (72.35, 303.01))]
TOMATO_BOWL = (180, 130)
OVEN_BUTTON = (420, 130)
CUTTER = (300, 130)
OVEN_UP, OVEN_DOWN = (300, 880), (300, 400)
BAKE_HAND = (330, 372)

# Root timeline (60 frames a second): every arrival and departure takes 30 frames (0.5 s), the time
# the game waits before its next step on that timeline.
ROOT_ANIMS = {
    "char1Coming": 0, "char1GoingBack": 40, "char2Coming": 80, "char2GoingBack": 120,
    "char3Coming": 160, "char3GoingBack": 200, "char4Coming": 240, "char4GoingBack": 280,
}
WALK = 30
