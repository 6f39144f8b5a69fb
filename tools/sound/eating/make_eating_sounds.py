"""Makes the sounds of the eating game under assets/sounds/eating-scene/.

Same tools, levels, voice and encoding as tools/sound/make_sounds.py, whose helpers it uses.

    python3 -m tools.sound eating            # writes every file, then measures them
    python3 -m tools.sound eating --check    # measures the committed files
"""

import random

from .. import make_sounds

FOLDER = "sounds/eating-scene/"


def make_item_dragged(bench):
    """A quick soft swoosh as something is lifted or slides in."""
    return [
        bench.layer(0.28, ["pinknoise"], ["bandpass", "2000", "1.0q", "fade", "h", "0.08", "0.28", "0.16"]),
        bench.layer(0.18, ["sine", "420:760"], ["fade", "h", "0.01", "0.18", "0.12"], 0.03, -10.0),
    ], []


def make_drag_item_to_bowl(bench):
    """A cheerful plop with a small ding: something lands where it belongs."""
    layers = [bench.layer(0.12, ["sine", "240:520"], ["fade", "h", "0.002", "0.12", "0.1"])]
    layers += make_sounds.bell(bench, "E6", 0.06, 0.5, -5.0)
    return layers, ["reverb", "20", "50", "40"]


def make_join_pieces(bench):
    """A wooden tock and a bright click: an item picked up from the table."""
    return [
        bench.layer(0.09, ["square", "620"], ["lowpass", "1600", "fade", "t", "0", "0.09", "0.085"]),
        bench.layer(0.06, ["sine", "1500:1900"], ["fade", "h", "0.002", "0.06", "0.05"], 0.03, -8.0),
    ], []


def make_grinder(bench):
    """The juicer's motor whirring up and down, with chopping noise, for 1.3 s."""
    return [
        bench.layer(1.3, ["sawtooth", "90:150"], ["lowpass", "900", "tremolo", "22", "40",
                                                  "fade", "t", "0.15", "1.3", "0.3"]),
        bench.layer(1.3, ["brownnoise"], ["bandpass", "700", "0.9q", "tremolo", "11", "60",
                                          "fade", "t", "0.1", "1.3", "0.3"], 0.0, -4.0),
    ], []


def make_pouring(bench):
    """Juice glugging into a glass: bubbly noise with rising little blips."""
    layers = [bench.layer(1.25, ["pinknoise"], ["bandpass", "900", "1.4q", "tremolo", "9", "55",
                                                "fade", "h", "0.1", "1.25", "0.3"])]
    rng = random.Random(14)
    for i in range(9):
        start = 0.05 + i * 0.12 + rng.uniform(0.0, 0.04)
        low = 300 + i * 35
        layers.append(bench.layer(0.07, ["sine", f"{low}:{low * 1.8:.0f}"],
                                  ["fade", "h", "0.005", "0.07", "0.05"], start, -9.0))
    return layers, []


# file (under assets/), kind, maker, accepted length in seconds
SOUNDS = [
    (FOLDER + "item-dragged.mp3", make_sounds.EFFECT, make_item_dragged, (0.2, 0.6)),
    (FOLDER + "drag-item-to-bowl.mp3", make_sounds.EFFECT, make_drag_item_to_bowl, (0.3, 1.0)),
    (FOLDER + "join-burger-pieces.mp3", make_sounds.EFFECT, make_join_pieces, (0.08, 0.4)),
    (FOLDER + "grander.mp3", make_sounds.EFFECT, make_grinder, (1.1, 1.6)),
    (FOLDER + "pouring-liquid.mp3", make_sounds.EFFECT, make_pouring, (1.1, 1.6)),
    (FOLDER + "speaking/start.mp3", make_sounds.VOICE_LINE, make_sounds.voice("Lunch time! Let's feed the children!"), (1.0, 3.8)),
    (FOLDER + "speaking/p0.mp3", make_sounds.VOICE_LINE, make_sounds.voice("Yummy!"), (0.3, 1.2)),
    (FOLDER + "speaking/p1.mp3", make_sounds.VOICE_LINE, make_sounds.voice("Delicious!"), (0.4, 1.3)),
    (FOLDER + "speaking/p2.mp3", make_sounds.VOICE_LINE, make_sounds.voice("Tasty!"), (0.3, 1.2)),
    (FOLDER + "speaking/0.mp3", make_sounds.VOICE_LINE, make_sounds.voice("Very good!"), (0.4, 1.5)),
    (FOLDER + "speaking/1.mp3", make_sounds.VOICE_LINE, make_sounds.voice("Amazing!"), (0.4, 1.5)),
    (FOLDER + "speaking/2.mp3", make_sounds.VOICE_LINE, make_sounds.voice("Nice!"), (0.3, 1.3)),
    (FOLDER + "speaking/3.mp3", make_sounds.VOICE_LINE, make_sounds.voice("Well done!"), (0.4, 1.5)),
    (FOLDER + "speaking/4.mp3", make_sounds.VOICE_LINE, make_sounds.voice("Great job!"), (0.4, 1.5)),
]

