"""The dress-up pupils' skeleton: where every bone and clothing part sits, for each of the four pupils.

All four pupils share one figure, drawn at the size the dressing copy shows on the stage (scale 1).
Rig space is y-up with the feet's centre at (0, 0). A part is a picture (its canvas is a rectangle in rig
space, or in arm space for the arms) hung on a bone: the sprite's anchor is the bone's pivot, so every
picture drawn on the same canvas sits on the body in the same place, in both copies.

The node names and paths are the ones the game looks up; they differ from pupil to pupil.
"""

from dataclasses import dataclass, field

# Heights in rig space.
ANKLE_Y = 34
KNEE_Y = 100
HIP_Y = 165
SHOULDER_Y = 272
NECK_Y = 292
EYES_Y = 373
LEG_X = 24  # each leg's centre, left negative
SHOULDER_X = 58
REST_ARM = 8  # degrees the arms hang away from the body
HEAD_SCALE = 1.5  # the cast's head pictures, drawn half as large again


@dataclass(frozen=True)
class Box:
    """A canvas: x0, y0 is its bottom-left corner in rig (or arm) space."""
    x0: float
    y0: float
    w: int
    h: int

    def anchor(self, pivot):
        return (round((pivot[0] - self.x0) / self.w, 4), round((pivot[1] - self.y0) / self.h, 4))

    def to_canvas(self, x, y):
        """Rig point -> SVG point (y down) on this canvas."""
        return (round(x - self.x0, 2), round(self.y0 + self.h - y, 2))

    def flip(self):
        """SVG transform that lets shapes be written in rig coordinates."""
        return f"matrix(1 0 0 -1 {-self.x0} {self.y0 + self.h})"


# Canvases of the clothing kinds.
TORSO = Box(-86, 60, 172, 244)  # tops to the hip, dresses to the knee
SKIRT = Box(-92, 74, 184, 110)
SLEEVE = Box(-30, -134, 60, 150)  # arm space: shoulder at (0, 0), the arm hangs down -y
ARM = Box(-22, -134, 44, 150)
LEG = {side: Box(side * LEG_X - 30, 20, 60, 166) for side in (-1, 1)}
LOWER_LEG = {side: Box(side * LEG_X - 30, 20, 60, 96) for side in (-1, 1)}
SHOE = {side: Box(side * LEG_X - 42, -6, 84, 56) for side in (-1, 1)}
POUCH = Box(-14, 92, 110, 108)  # a bag worn at the right hip (mirrored for pupils 2 and 4)
STRAP = Box(-78, 150, 176, 158)
GLASSES = Box(-80, EYES_Y - 34, 160, 68)
NECK = Box(-20, 270, 40, 36)
HEAD = Box(-105, NECK_Y - 18, 210, 204)
EYES = Box(-48, EYES_Y - 21, 96, 42)
MOUTH = Box(-24, 328 - 15, 48, 30)


def mirrored(box):
    return Box(-(box.x0 + box.w), box.y0, box.w, box.h)


@dataclass(frozen=True)
class Part:
    """One clothing sprite: its path below the skeleton top, its canvas and the bone pivot it hangs on."""
    role: str  # "dress", "bag", "shoes", "glasses" (main parts) or an extra role
    path: str
    box: Box
    pivot: tuple  # rig-space pivot of the bone the sprite hangs on (arm space for sleeves)


@dataclass
class Pupil:
    number: int
    member: str  # the cast member (tools/art/cast_model.py)
    bag_side: int  # +1: the bag hangs at the viewer's right
    kind: str  # "trousers" (shirt and trouser legs), "skirt" (top, skirt, leggings), "dress" (dress, socks)
    parts: list = field(default_factory=list)

    def part(self, role):
        return next(p for p in self.parts if p.role == role)

    def main(self, kind):
        return self.part(kind)


def bag_boxes(side):
    return (POUCH, STRAP) if side > 0 else (mirrored(POUCH), mirrored(STRAP))


def bag_pivot(side):
    return (side * 40, 200)


# The pupils: number, cast member, the side the bag hangs on (+1: the viewer's right), what they wear
# ("trousers": shirt and trouser legs; "skirt": top, skirt, leggings; "dress": dress and socks) and the
# bone the glasses hang on ("face" or, where the pupil has a glasses bone, "eyes").
PUPIL_ROWS = [(1, "pupil1", 1, "trousers", "face"), (2, "pupil2", -1, "skirt", "eyes"),
              (3, "pupil3", 1, "dress", "face"), (4, "pupil4", -1, "trousers", "eyes")]

# Each part's path below the skeleton top, pupils 1 to 4 (None: the pupil has no such part); "M/" is the
# main bone, "B/" the body bone. The names are the game's and differ from pupil to pupil.
PART_PATHS = [
    ("dress", "B/Dress1", "B/DressBone/dress1", "B/Dress1", "B/DressBone/dress1"),
    ("bag", "B/BagBackBone/bagBack", "B/BagBackBone/BagBack", "B/BagFrontBone/BagFront",
     "B/BagBackBone/BagFrontBone/bagfront"),
    ("shoes", "M/leftLegBone1/leftLegBone2/leftLegBone3/leftleg3", "M/leftLegBone1/leftLegBone2/leftleg2",
     "M/leftLegBone1/leftLegBone2/leftLegBone3/leftleg3", "M/leftLegBone1/leftLegBone2/leftleg2"),
    ("glasses", "B/FaceBone/glasses", "B/FaceBone/glassesBone/glasses", "B/FaceBone/glasses",
     "B/FaceBone/glassesBone/glasses"),
    ("leftSleeve", "B/leftArmBone1/leftArmDress1", "B/leftArmBone1/leftArmCloth1", "B/leftArmBone1/leftArm1",
     "B/leftArmBone1/leftArmCloth1"),
    ("rightSleeve", "B/RightArmBone1/rightArmDress1", "B/RightArmBone1/RightArmCloth1",
     "B/RightArmBone1/RightArm1", "B/RightArmBone1/RightArmCloth1"),
    ("leftLeg", "M/leftLegBone1/leftleg1", "M/leftLegBone1/leftleg1", "M/leftLegBone1/leftLegBone2/leftleg21",
     "M/leftLegBone1/leftleg1"),
    ("rightLeg", "M/RightLegBone1/RightLeg1", "M/RightLegBone1/Rightleg1",
     "M/RightLegBone1/RightLegBone2/legdress2_39", "M/RightLegBone1/Rightleg1"),
    ("bagStrap", "B/BagBackBone/BagfrontBone/bagfront", "B/BagBackBone/BagFrontBone/front",
     "B/BagFrontBone/BagBackBone/BagBackBone", "B/BagBackBone/bagBack"),
    ("rightShoe", "M/RightLegBone1/RightLegBone2/RightLegBone3/RightLeg3", "M/RightLegBone1/RightLegBone2/Rightleg2",
     "M/RightLegBone1/RightLegBone2/RightLegBone3/RightLeg3", "M/RightLegBone1/RightLegBone2/Rightleg2"),
    ("skirt", None, "B/DressBone/DressDown", None, None),
]
BONE_PREFIXES = {"M/": "MainBone/", "B/": "MainBone/BodyBone/"}


def place(role, pupil, glasses_bone):
    """(canvas, pivot) of a role on a pupil: the same for all four but for the bag's side, the socks of a
    dress (hung from the knee) and the bone the glasses hang on."""
    side = pupil.bag_side
    socks = pupil.kind == "dress"
    pouch, strap = bag_boxes(side)
    places = {
        "dress": (TORSO, (0, HIP_Y)),
        "bag": (pouch, bag_pivot(side)),
        "shoes": (SHOE[-1], (-LEG_X, ANKLE_Y)),
        "glasses": (GLASSES, (0, EYES_Y) if glasses_bone == "eyes" else (0, NECK_Y)),
        "leftSleeve": (SLEEVE, (0, 0)),
        "rightSleeve": (SLEEVE, (0, 0)),
        "leftLeg": (LOWER_LEG[-1], (-LEG_X, KNEE_Y)) if socks else (LEG[-1], (-LEG_X, HIP_Y)),
        "rightLeg": (LOWER_LEG[1], (LEG_X, KNEE_Y)) if socks else (LEG[1], (LEG_X, HIP_Y)),
        "bagStrap": (strap, bag_pivot(side)),
        "rightShoe": (SHOE[1], (LEG_X, ANKLE_Y)),
        "skirt": (SKIRT, (0, HIP_Y)),
    }
    return places[role]


def _pupils():
    pupils = []
    for column, (number, member, bag_side, kind, glasses_bone) in enumerate(PUPIL_ROWS, start=1):
        pupil = Pupil(number, member, bag_side, kind)
        for row in PART_PATHS:
            role, path = row[0], row[column]
            if path is not None:
                full = BONE_PREFIXES[path[:2]] + path[2:]
                pupil.parts.append(Part(role, full, *place(role, pupil, glasses_bone)))
        pupils.append(pupil)
    return pupils


PUPILS = _pupils()
KINDS = ["dress", "bag", "shoes", "glasses"]

# What putting an item on changes, by category (c = 4 * (pupil - 1) + kind): extra role -> file name.
EXTRA_FILES = {
    0: {"leftSleeve": "shirt-(1).png", "rightSleeve": "shirt-(1).png", "leftLeg": "pent-(1).png",
        "rightLeg": "pent-(2).png"},
    1: {"bagStrap": "bag-(2).png"},
    2: {"rightShoe": "shose-(2).png"},
    3: {},
    4: {"leftSleeve": "1-(5).png", "rightSleeve": "1-(6).png", "leftLeg": "1-(2).png", "rightLeg": "1-(3).png",
        "skirt": "1-(1).png"},
    5: {"bagStrap": "bag-(2).png"},
    6: {"rightShoe": "Shose-(2).png"},
    7: {},
    8: {"leftSleeve": "Untitled-2_0001_Layer-316.png", "rightSleeve": "Untitled-2_0002_Layer-256.png",
        "leftLeg": "Untitled-2_0003_Layer-359.png", "rightLeg": "Untitled-2_0004_Layer-358.png"},
    9: {"bagStrap": "Untitled-2_0001_Layer-343.png"},
    10: {"rightShoe": "shose-(2).png"},
    11: {},
    12: {"leftSleeve": "1-(2).png", "rightSleeve": "1-(3).png", "leftLeg": "pent-(1).png",
         "rightLeg": "pent-(2).png"},
    13: {"bagStrap": "Untitled-2_0001_Layer-344.png"},
    14: {"rightShoe": "shose-(2).png"},
    15: {},
}

CATEGORIES = 16
ITEMS = 6


def pupil_of(c):
    return PUPILS[c // 4]


def kind_of(c):
    return KINDS[c % 4]


def folder(c):
    return f"dressUp/item_{c}/"


def main_file(c, n):
    return f"{folder(c)}{n}.png" if kind_of(c) == "glasses" else f"{folder(c)}{n}/0.png"


def extra_file(c, n, name):
    return f"{folder(c)}{n}/{name}"


def thumbnail_file(c, n):
    return f"{folder(c)}small/{n}.png"
