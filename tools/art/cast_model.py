"""Sizes and joints of the cast's parts, shared by the drawings (cast.py) and the scene sources.

Every value is in design units (1 px = 1 unit). Joint positions are y-up, measured in the parent part's
picture from its bottom-left corner, as scene files place children.
"""

from dataclasses import dataclass


@dataclass(frozen=True)
class Figure:
    body: tuple  # picture size (w, h); its anchor is the feet (0.5, 0)
    arm: tuple  # picture size; the shoulder is the anchor
    arm_anchor: tuple
    shoulders: tuple  # (x offset from the body's centre, y) of the right-hand shoulder; the left mirrors it
    head: tuple  # picture size; the neck is the anchor
    head_anchor: tuple
    neck_y: float  # where the head's anchor sits in the body's picture, y-up
    eyes: tuple  # picture size of the eyes
    eyes_at: tuple  # centre of the eyes in the head picture, y-up
    mouth: tuple
    mouth_at: tuple
    root: tuple  # content size of the file's root (hit area of the whole character)


PUPIL = Figure(
    body=(120, 140), arm=(36, 84), arm_anchor=(0.5, 0.88), shoulders=(36, 120),
    head=(140, 136), head_anchor=(0.5, 0.088), neck_y=132,
    eyes=(64, 28), eyes_at=(70, 66), mouth=(32, 20), mouth_at=(70, 36),
    root=(150, 260),
)

TEACHER = Figure(
    body=(150, 230), arm=(40, 130), arm_anchor=(0.5, 0.908), shoulders=(40, 208),
    head=(140, 150), head_anchor=(0.5, 0.08), neck_y=222,
    eyes=(84, 34), eyes_at=(70, 66), mouth=(32, 20), mouth_at=(70, 36),
    root=(170, 370),
)

# Hair and clothes shapes of each member (colours come from palette.CAST).
STYLE = {
    "teacher": {"figure": TEACHER, "hair": "bun", "bottom": "skirt"},
    "pupil1": {"figure": PUPIL, "hair": "short", "bottom": "trousers"},
    "pupil2": {"figure": PUPIL, "hair": "puffs", "bottom": "trousers"},
    "pupil3": {"figure": PUPIL, "hair": "ponytail", "bottom": "skirt"},
    "pupil4": {"figure": PUPIL, "hair": "afro", "bottom": "shorts"},
    "pupil5": {"figure": PUPIL, "hair": "bob", "bottom": "skirt"},
}


def figure(member):
    return STYLE[member]["figure"]


def image(member, part):
    """The name a scene file uses for a cast picture (found through the "scenes" search folder)."""
    return f"cast/{member}_{part}.png"
