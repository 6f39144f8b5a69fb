"""Scene sources of the five main-menu characters, MainChar1..4 (pupils 1-4) and MainChar5 (the teacher).

Each file's root stands at the character's feet (anchor (0.5, 0)); "char" is the whole figure. Two
timelines run on a character at once: "Breathing" moves the body's scale, the head's and arms' height and
the eyes' picture; the scripted animations move only the arms' and head's rotation, the mouth's picture
and the figure's position and rotation, so the two never fight over a track.
"""

from .cast_model import figure, image
from .scene_util import key, node, sprite, timeline, track

BREATHING = ("Breathing", 0, 120)
REST_ARM = 8  # arms hang slightly away from the body


def tree(member, name):
    fig = figure(member)
    sx, sy = fig.shoulders
    head = sprite("head", image(member, "head"), 0, fig.neck_y, anchor=fig.head_anchor, z=2, children=[
        sprite("eyes", image(member, "eyes"), *fig.eyes_at),
        sprite("mouth", image(member, "mouth"), *fig.mouth_at),
    ])
    parts = [
        sprite("body", image(member, "body"), anchor=(0.5, 0)),
        sprite("armL", image(member, "arm"), -sx, sy, anchor=fig.arm_anchor, rotation=REST_ARM, z=1),
        sprite("armR", image(member, "arm"), sx, sy, anchor=fig.arm_anchor, rotation=-REST_ARM, z=1),
        head,
    ]
    w, h = fig.root
    return node(name, size=(w, h), anchor=(0.5, 0), children=[node("char", w / 2, 0, children=parts)])


def breathing(member):
    fig = figure(member)
    sx, sy = fig.shoulders
    rise = round(fig.body[1] * 0.025, 1)
    s, m, e = 0, 60, 120
    ease = "SineInOut"

    def bob(path, x, y):
        return track(path, "Position", [key(s, ease, x=x, y=y), key(m, ease, x=x, y=y + rise), key(e, x=x, y=y)])

    eyes, closed = image(member, "eyes"), image(member, "eyesClosed")
    return [
        track("char/body", "Scale", [key(s, ease, x=1, y=1), key(m, ease, x=1, y=1.025), key(e, x=1, y=1)]),
        bob("char/head", 0, fig.neck_y),
        bob("char/armL", -sx, sy),
        bob("char/armR", sx, sy),
        track("char/head/eyes", "Image", [key(s, image=eyes), key(96, image=closed), key(102, image=eyes),
                                          key(e, image=eyes)]),
    ]


class Script:
    """Collects the keyframes of one scripted animation, each part starting from the resting pose."""

    def __init__(self, member, start, end):
        self.member, self.start, self.end = member, start, end
        self.keys = {
            ("char/armL", "Rotation"): [key(start, "SineInOut", value=REST_ARM)],
            ("char/armR", "Rotation"): [key(start, "SineInOut", value=-REST_ARM)],
            ("char/head", "Rotation"): [key(start, "SineInOut", value=0)],
            ("char", "Position"): [key(start, "QuadOut", x=figure(member).root[0] / 2, y=0)],
            ("char", "Rotation"): [key(start, "SineInOut", value=0)],
            ("char/head/mouth", "Image"): [key(start, image=image(member, "mouth"))],
        }

    def rot(self, path, *frames):
        for f, value in frames:
            self.keys[(path, "Rotation")].append(key(self.start + f, "SineInOut", value=value))

    def hop(self, *frames):
        x = figure(self.member).root[0] / 2
        for f, y, ease in frames:
            self.keys[("char", "Position")].append(key(self.start + f, ease, x=x, y=y))

    def talk(self, *frames):
        for f, open_ in frames:
            part = "mouthOpen" if open_ else "mouth"
            self.keys[("char/head/mouth", "Image")].append(key(self.start + f, image=image(self.member, part)))

    def tracks(self):
        out = []
        for (path, prop), keys in self.keys.items():
            last = keys[-1]
            if last["frame"] < self.end:  # end at rest so a replay starts where this one stopped
                keys.append({**keys[0], "frame": self.end})
            out.append(track(path, prop, keys))
        return out


def wave(member, start, end):
    """MainChar1 "MainAni": waves hello with the right hand."""
    a = Script(member, start, end)
    a.rot("char/armR", (20, -150), (32, -118), (44, -156), (56, -118), (68, -156), (80, -118), (92, -150),
          (116, -REST_ARM))
    a.rot("char/head", (20, -7), (92, -7), (116, 0))
    a.talk((20, True), (96, False))
    return a.tracks()


def cheer(member, start, end):
    """MainChar2 "MainAni0": both arms up and two happy hops."""
    a = Script(member, start, end)
    a.rot("char/armL", (18, 150), (70, 150), (90, REST_ARM))
    a.rot("char/armR", (18, -150), (70, -150), (90, -REST_ARM))
    a.hop((20, 0, "QuadOut"), (34, 40, "QuadIn"), (48, 0, "QuadOut"), (60, 24, "QuadIn"), (72, 0, "QuadOut"))
    a.talk((18, True), (86, False))
    return a.tracks()


def sway(member, start, end):
    """MainChar3 "MainAni": sways to the music."""
    a = Script(member, start, end)
    beats = [(25, 1), (50, -1), (75, 1), (100, -1)]
    a.rot("char/head", *[(f, 10 * d) for f, d in beats], (125, 0))
    a.rot("char", *[(f, 3 * d) for f, d in beats], (125, 0))
    a.rot("char/armL", *[(f, 40 if d > 0 else 12) for f, d in beats], (125, REST_ARM))
    a.rot("char/armR", *[(f, -12 if d > 0 else -40) for f, d in beats], (125, -REST_ARM))
    a.talk((20, True), (125, False))
    return a.tracks()


def answer(member, start, end):
    """MainChar4 "MainAni0": puts a hand up high on tiptoe, as if it knows the answer."""
    a = Script(member, start, end)
    a.rot("char/armR", (15, -148), (30, -136), (45, -150), (60, -136), (75, -148), (100, -REST_ARM))
    a.rot("char/head", (15, -8), (75, -8), (100, 0))
    a.hop((15, 8, "QuadOut"), (75, 8, "QuadIn"), (100, 0, "QuadOut"))
    a.talk((15, True), (80, False))
    return a.tracks()


def clap(member, start, end):
    """MainChar4 "MainAni1": claps and jumps."""
    a = Script(member, start, end)
    claps = [(15, True), (22, False), (29, True), (36, False), (43, True), (50, False)]
    a.rot("char/armL", *[(f, -36 if c else -12) for f, c in claps], (70, REST_ARM))
    a.rot("char/armR", *[(f, 36 if c else 12) for f, c in claps], (70, -REST_ARM))
    a.hop((52, 0, "QuadOut"), (64, 32, "QuadIn"), (76, 0, "QuadOut"))
    a.talk((12, True), (80, False))
    return a.tracks()


def teach(member, start, end):
    """MainChar5 "TeacherMainAni": points up at the board while she explains, then nods to the class."""
    a = Script(member, start, end)
    a.rot("char/armL", (20, 118), (70, 118), (80, 128), (90, 118), (120, 118), (140, REST_ARM))
    a.rot("char/armR", (150, -34), (190, -34), (205, -REST_ARM))
    a.rot("char/head", (20, -8), (40, -2), (60, -8), (80, -2), (100, -8), (140, 0), (160, 6), (175, 0), (190, 6),
          (205, 0))
    a.talk(*[(f, i % 2 == 0) for i, f in enumerate(range(20, 130, 10))], (160, True), (170, False), (180, True),
           (190, False))
    return a.tracks()


# file, cast member, scripted animations (name, start, end, maker)
CHARACTERS = [
    ("MainChar1.json", "pupil1", [("MainAni", 130, 310, wave)]),
    ("MainChar2.json", "pupil2", [("MainAni0", 130, 290, cheer)]),
    ("MainChar3.json", "pupil3", [("MainAni", 130, 330, sway)]),
    ("MainChar4.json", "pupil4", [("MainAni0", 130, 250, answer), ("MainAni1", 260, 380, clap)]),
    ("MainChar5.json", "teacher", [("TeacherMainAni", 130, 370, teach)]),
]


def character(member, name, scripts):
    tracks = breathing(member)
    animations = [BREATHING]
    for anim, start, end, maker in scripts:
        animations.append((anim, start, end))
        tracks += maker(member, start, end)
    return tree(member, name), timeline(animations, tracks)
