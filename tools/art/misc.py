"""Shared buttons and overlays of assets/misc: home, sound, camera, next, lock, frame, hand pointer."""

import os

from .palette import (BLUE, CREAM, GREEN, GREY, OUTLINE, ORANGE, PINK, PURPLE, RED, WHITE, WOOD,
                     WOOD_DARK, YELLOW, CAST)
from .svg import (circle, group, line, path, polygon, rect, round_button, save, shine)


def home():
    house = (
        rect(47, 18, 8, 16, RED, radius=2)  # chimney
        + rect(22, 38, 36, 26, CREAM, radius=4)
        + polygon([(40, 14), (62, 40), (18, 40)], RED)
        + rect(35, 48, 11, 16, BLUE, radius=3)
        + circle(43, 56, 1.5, OUTLINE, outline=False)
    )
    return round_button(80, YELLOW, house)


def speaker(cx, cy):
    return (
        rect(cx - 20, cy - 8, 12, 16, WHITE, radius=3)
        + polygon([(cx - 10, cy - 8), (cx + 2, cy - 17), (cx + 2, cy + 17), (cx - 10, cy + 8)], WHITE)
    )


def sound_on():
    waves = (
        path("M 43 28 Q 49 35 43 42", "none", WHITE, 5)
        + path("M 49 22 Q 59 35 49 48", "none", WHITE, 5)
    )
    return round_button(70, GREEN, speaker(36, 35) + waves)


def sound_off():
    cross = line(44, 27, 57, 43, RED, 7) + line(57, 27, 44, 43, RED, 7)
    return round_button(70, GREY, speaker(36, 35) + cross)


def camera():
    body = (
        rect(30, 24, 20, 10, GREY, radius=3)
        + rect(16, 30, 48, 32, "#5c6670", radius=8)
        + circle(40, 46, 13, WHITE)
        + circle(40, 46, 7, BLUE)
        + shine(37, 43, 3, 2, 0.9)
        + circle(56, 37, 3, YELLOW, outline=False)
    )
    return round_button(80, PINK, body)


def next_arrow():
    arrow = polygon([(20, 33), (42, 33), (42, 20), (62, 40), (42, 60), (42, 47), (20, 47)], WHITE)
    return round_button(80, GREEN, arrow)


def lock():
    arch = "M 24 48 L 24 30 A 20 20 0 0 1 64 30 L 64 48"
    shackle = path(arch, "none", OUTLINE, 14) + path(arch, "none", GREY, 7)
    body = (
        rect(8, 44, 72, 50, ORANGE, radius=12)
        + shine(28, 54, 12, 4)
        + circle(44, 64, 7, OUTLINE, outline=False)
        + polygon([(40, 66), (48, 66), (50, 82), (38, 82)], OUTLINE, outline=False)
    )
    return shackle + body


def frame():
    """A photo frame with a clear middle so the picture behind shows through."""
    w, h, t = 520, 420, 40
    outer = f"M 6 6 H {w - 6} V {h - 6} H 6 Z"
    inner = f"M {t} {t} H {w - t} V {h - t} H {t} Z"
    border = path(outer + " " + inner, WOOD, extra='fill-rule="evenodd"')
    inner_line = rect(t, t, w - 2 * t, h - 2 * t, "none")
    trim = rect(16, 16, w - 32, h - 32, "none", radius=6, outline=WOOD_DARK, width=3)
    corners = "".join(
        star(x, y, 16, c) for (x, y), c in zip(((22, 22), (w - 22, 22), (22, h - 22), (w - 22, h - 22)),
                                               (YELLOW, PINK, BLUE, GREEN))
    )
    return border + trim + inner_line + corners


def star(cx, cy, r, fill):
    import math
    points = []
    for i in range(10):
        radius = r if i % 2 == 0 else r * 0.45
        angle = math.pi / 2 + i * math.pi / 5
        points.append((round(cx + radius * math.cos(angle), 2), round(cy - radius * math.sin(angle), 2)))
    return polygon(points, fill, width=3)


def hand_pointer():
    """Pointing hand, index finger tip near (28, 6) of the 90 x 110 picture."""
    skin = CAST["pupil1"]["skin"]
    hand = (
        rect(58, 88, 30, 24, BLUE, radius=6)  # sleeve cuff
        + path("M 30 58 Q 14 50 16 62 Q 20 76 36 80 Z", skin)  # thumb
        + rect(30, 46, 50, 54, skin, radius=18)  # palm
        + rect(33, 6, 18, 62, skin, radius=9)  # index finger
        + circle(58, 52, 9, skin) + circle(68, 56, 8, skin) + circle(76, 62, 7, skin)  # folded fingers
        + rect(38, 58, 38, 24, skin, outline=False, radius=8)  # hides joins inside the palm
        + path("M 36 14 Q 42 9 48 14", "none", width=2)  # nail hint
    )
    return group(hand, "translate(5 -5) rotate(-18 48 60) scale(0.88)")


def black():
    return rect(0, 0, 100, 100, "#000000", outline=False)


def make(assets):
    out = os.path.join(assets, "misc")
    save(os.path.join(out, "home.png"), 80, 80, home())
    save(os.path.join(out, "soundOn.png"), 70, 70, sound_on())
    save(os.path.join(out, "soundOff.png"), 70, 70, sound_off())
    save(os.path.join(out, "camera.png"), 80, 80, camera())
    save(os.path.join(out, "next.png"), 80, 80, next_arrow())
    save(os.path.join(out, "lock.png"), 72, 82, group(lock(), "scale(0.818)"))
    save(os.path.join(out, "frame.png"), 520, 420, frame())
    save(os.path.join(out, "handPointer.png"), 90, 110, hand_pointer())
    save(os.path.join(out, "black.png"), 100, 100, black())
