"""Makes the drawing game's sounds with the shared generator's recipes, levels, voice and encoding.

    python3 -m tools.sound drawing            # writes every file below under assets/
    python3 -m tools.sound drawing --check    # measures the committed files
"""

import random

from .. import make_sounds

# The six designs in the order of the design panel; the voice names the chosen one.
DESIGN_NAMES = ["A house!", "A fish!", "A butterfly!", "A rocket!", "An ice cream!", "A rainbow!"]
# Praise when the colouring panel is about to come (one of four at random).
GRID_PRAISE = ["Very good!", "Amazing!", "Nice!", "Well done!"]


def make_pencil(bench):
    """A crayon scribbling on paper: bursts of bright, rough noise, back and forth; every 40th move."""
    layers = []
    rng = random.Random(12)
    for i in range(5):
        start = i * 0.16 + rng.uniform(0.0, 0.03)
        length = rng.uniform(0.1, 0.14)
        centre = rng.uniform(2600, 3600)
        layers.append(bench.layer(length, ["pinknoise"], [
            "bandpass", f"{centre:.0f}", "1.4q", "tremolo", f"{rng.uniform(38, 55):.0f}", "60",
            "fade", "h", "0.02", f"{length:.3f}", "0.04"], start, -1.0 - i * 0.4))
    return layers, []


def make_colour_done(notes, word):
    """A region is full: a bright rising chime, then a short word of praise."""
    def make(bench):
        layers = []
        for i, note in enumerate(notes):
            layers += make_sounds.bell(bench, note, 0.08 * i, 0.8, -3.0 - i)
        spoken, _ = make_sounds.speak(bench, word)
        delayed = bench.path()
        make_sounds.run(["sox", spoken[0], delayed, "pad", "0.32", "0", "gain", "-2"])
        return layers + [delayed], ["reverb", "20", "50", "40"]
    return make


def make_design_apply(bench):
    """A pattern or title lands on the picture: a soft whoosh into a twinkle of high bells."""
    layers = [bench.layer(0.35, ["pinknoise"], ["bandpass", "1800", "0.7q", "fade", "q", "0.2", "0.35", "0.15"],
                          0.0, -10.0)]
    for i, note in enumerate(["G6", "C7", "E7", "G7"]):
        layers += make_sounds.bell(bench, note, 0.18 + 0.06 * i, 0.6, -4.0 - i)
    return layers, ["reverb", "30", "50", "50"]


SOUNDS = [
    ("sounds/drawingstart.mp3", make_sounds.VOICE_LINE, make_sounds.voice("Let's draw a picture for your friends!"), (1.0, 3.5)),
    ("sounds/PencilSounds.mp3", make_sounds.EFFECT, make_pencil, (0.5, 1.2)),
    ("sounds/when-design apply.mp3", make_sounds.EFFECT, make_design_apply, (0.5, 1.6)),
]
SOUNDS += [(f"sounds/DrawingselectSound/{d}.mp3", make_sounds.VOICE_LINE, make_sounds.voice(name), (0.4, 2.5))
           for d, name in enumerate(DESIGN_NAMES)]
SOUNDS += [(f"sounds/DrawingGridSound/{r}.mp3", make_sounds.VOICE_LINE, make_sounds.voice(word), (0.3, 2.5))
           for r, word in enumerate(GRID_PRAISE)]
SOUNDS += [(f"sounds/ColourDone/{r}.mp3", make_sounds.EFFECT, make_colour_done(notes, word), (0.8, 2.5))
           for r, (notes, word) in enumerate([(["C6", "E6", "G6"], "Great!"), (["D6", "G6", "B6"], "Yay!"),
                                              (["E6", "A6", "C7"], "Super!")])]

