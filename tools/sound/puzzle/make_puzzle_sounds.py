"""Makes the sounds of the puzzle game, with the levels, voice and encoding of ../make_sounds.py.

    python3 -m tools.sound puzzle            # writes every file below under assets/
    python3 -m tools.sound puzzle --check    # measures the committed files
    python3 -m tools.sound puzzle --only sounds/linedraw.mp3 ...

"sounds/selection.mp3" and "sounds/dust-bin-items.mp3" are the shared ones of make_sounds.py; the
raised-hand sound "sounds/hands-up.mp3" belongs to the shared pupils.
"""

from .. import make_sounds


def make_line_draw(bench):
    """A crayon line pulled from the toy to its shadow: a rising scratchy swish and a small ding."""
    layers = [
        bench.layer(0.55, ["pinknoise"], ["bandpass", "3200", "1.5q", "tremolo", "22", "60",
                                          "fade", "h", "0.05", "0.55", "0.2"], 0.0, -4.0),
        bench.layer(0.5, ["sine", "420:900"], ["fade", "h", "0.04", "0.5", "0.2"], 0.0, -14.0),
    ]
    layers += make_sounds.bell(bench, "E6", 0.45, 0.5, -3.0)
    return layers, ["reverb", "20", "50", "40"]


def make_done_line_draw(bench):
    """Every toy found its shadow: a bright rising fanfare of bells that lands on a held chord."""
    layers = []
    for i, note in enumerate(["C5", "E5", "G5", "C6"]):
        layers += make_sounds.bell(bench, note, 0.11 * i, 0.7, -2.0)
    for note in ("E6", "G6", "C7"):
        layers += make_sounds.bell(bench, note, 0.5, 1.1, -5.0)
    return layers, ["reverb", "35", "50", "60"]


PRAISE = ["Very good!", "Amazing!", "Nice!", "Well done!", "Great job!", "Super!"]
COUNTING = ["One!", "Two!", "Three!", "Four!", "Five!"]

# (file under assets/, kind, maker, (shortest, longest) seconds)
SOUNDS = [
    ("sounds/puzzleslovingstart.mp3", make_sounds.VOICE_LINE, make_sounds.voice("Let's solve some puzzles!"), (0.8, 3.5)),
    ("sounds/differencefindstr.mp3", make_sounds.VOICE_LINE, make_sounds.voice("Find the five differences!"), (0.8, 3.5)),
    ("sounds/linedraw.mp3", make_sounds.EFFECT, make_line_draw, (0.5, 1.6)),
    ("sounds/when-done-line-draw.mp3", make_sounds.EFFECT, make_done_line_draw, (0.9, 2.5)),
]
# Praise after each piece of the first grid, one drawn at random.
SOUNDS += [(f"sounds/puzzleSound/{r}.mp3", make_sounds.VOICE_LINE, make_sounds.voice(text), (0.3, 2.5)) for r, text in enumerate(PRAISE)]
# The finds of a difference picture count up in the order they are found.
SOUNDS += [(f"sounds/PuzzleWrongRight/{n}.mp3", make_sounds.VOICE_LINE, make_sounds.voice(text), (0.3, 2.0))
           for n, text in enumerate(COUNTING)]

