"""The cleaning game's sounds, with the recipes, levels, voice and encoding of tools/sound/make_sounds.py.

    python3 -m tools.sound cleaning            # writes every file below under assets/, then measures them
    python3 -m tools.sound cleaning --check    # measures the committed files
"""

import random

from .. import make_sounds


def make_water_clean(bench):
    """Wet scrubbing with a few bubbles popping on top; plays every 40th rubbing move."""
    layers = [
        bench.layer(0.9, ["brownnoise"], ["bandpass", "1000", "0.8q", "tremolo", "7", "70",
                                          "fade", "h", "0.12", "0.9", "0.3"], 0.0, -3.0),
    ]
    rng = random.Random(40)
    for i in range(6):
        start = 0.06 + i * 0.13 + rng.uniform(0.0, 0.05)
        low = rng.uniform(380, 520)
        layers.append(bench.layer(0.06, ["sine", f"{low:.0f}:{low * 2.1:.0f}"],
                                  ["fade", "h", "0.004", "0.06", "0.04"], start, -8.0))
    return layers, []


def make_star_particles(bench):
    """The success sparkle: a rising pentatonic arpeggio of bells over a soft shimmer."""
    layers = []
    for i, note in enumerate(["C6", "E6", "G6", "A6", "C7"]):
        layers += make_sounds.bell(bench, note, 0.07 * i, 1.0, -2.0 - i * 0.8)
    layers.append(bench.layer(1.2, ["whitenoise"], ["highpass", "6000", "tremolo", "18", "90",
                                                    "fade", "h", "0.25", "1.2", "0.8"], 0.05, -26.0))
    return layers, ["reverb", "35", "50", "60"]


def make_item_on_place(bench):
    """An item snaps onto its outline: a pop and a bright two-note ding."""
    layers = [bench.layer(0.06, ["sine", "300:700"], ["fade", "h", "0.002", "0.06", "0.05"])]
    layers += make_sounds.bell(bench, "G5", 0.04, 0.45, -3.0)
    layers += make_sounds.bell(bench, "C6", 0.13, 0.6, -3.0)
    return layers, ["reverb", "20", "50", "40"]


def make_bags_placed(bench):
    """A school bag set down: a soft cloth thud and a warm chord."""
    layers = [
        bench.layer(0.28, ["sine", "140:60"], ["fade", "q", "0.003", "0.28", "0.24"]),
        bench.layer(0.18, ["brownnoise"], ["lowpass", "500", "fade", "t", "0.002", "0.18", "0.16"], 0.0, -8.0),
    ]
    layers += make_sounds.bell(bench, "E5", 0.08, 0.7, -4.0)
    layers += make_sounds.bell(bench, "A5", 0.16, 0.8, -4.0)
    return layers, ["reverb", "25", "50", "50"]


# (file under assets/, kind, maker, (shortest, longest) seconds)
SOUNDS = [
    ("sounds/startSP.mp3", make_sounds.VOICE_LINE, make_sounds.voice("Let's clean the classroom!"), (0.8, 3.5)),
    ("sounds/dustbinbtnstart.mp3", make_sounds.VOICE_LINE, make_sounds.voice("Put the rubbish in the bin!"),
     (0.8, 3.5)),
    ("sounds/star-particles-2.mp3", make_sounds.EFFECT, make_star_particles, (0.8, 2.5)),
    ("sounds/clean-floorstr.mp3", make_sounds.VOICE_LINE, make_sounds.voice("Now scrub the floor clean!"), (0.8, 3.5)),
    ("sounds/water-clean.mp3", make_sounds.EFFECT, make_water_clean, (0.6, 1.2)),
    ("sounds/item-on-place.mp3", make_sounds.EFFECT, make_item_on_place, (0.4, 1.5)),
    ("sounds/bags-placed.mp3", make_sounds.EFFECT, make_bags_placed, (0.5, 1.6)),
    # Praise for a new decoration, one of three at random.
    ("sounds/cleaning/0.mp3", make_sounds.VOICE_LINE, make_sounds.voice("Very good!"), (0.4, 2.5)),
    ("sounds/cleaning/1.mp3", make_sounds.VOICE_LINE, make_sounds.voice("Amazing!"), (0.4, 2.5)),
    ("sounds/cleaning/2.mp3", make_sounds.VOICE_LINE, make_sounds.voice("Nice!"), (0.3, 2.5)),
]
