"""Makes the sounds of the instrument-repairing game, with the levels, voice and encoding of
tools/sound/make_sounds.py (whose helpers it uses).

    python3 -m tools.sound instruments            # writes every file below, then measures them
    python3 -m tools.sound instruments --check    # measures the committed files
"""

import random

from .. import make_sounds


def make_join_pieces_1(bench):
    """A piece clicks into place: a wooden tock and a bright ding."""
    layers = [bench.layer(0.05, ["square", "420"], ["lowpass", "1400", "fade", "t", "0", "0.05", "0.045"])]
    layers += make_sounds.bell(bench, "E6", 0.03, 0.55, -3.0)
    return layers, ["reverb", "20", "50", "40"]


def make_join_pieces_2(bench):
    """A brassy piece slides on: a soft pop and two rising bells."""
    layers = [bench.layer(0.07, ["sine", "260:620"], ["fade", "h", "0.002", "0.07", "0.06"])]
    layers += make_sounds.bell(bench, "C6", 0.05, 0.5, -3.0)
    layers += make_sounds.bell(bench, "G6", 0.14, 0.6, -4.0)
    return layers, ["reverb", "20", "50", "40"]


def make_cloth_rub(bench):
    """A dry cloth wiping: two soft swishes; plays every 40th rubbing move."""
    return [
        bench.layer(0.32, ["pinknoise"], ["bandpass", "2600", "0.9q", "fade", "h", "0.1", "0.32", "0.18"]),
        bench.layer(0.3, ["pinknoise"], ["bandpass", "3400", "0.9q", "fade", "h", "0.1", "0.3", "0.16"], 0.32, -2.0),
    ], []


def make_part_in_bin(bench):
    """Rubbish dropping into a plastic bin: a hollow thump and a little rattle."""
    return [
        bench.layer(0.3, ["sine", "190:60"], ["fade", "q", "0.002", "0.3", "0.26"]),
        bench.layer(0.18, ["pinknoise"], ["bandpass", "1800", "1.5q", "tremolo", "30", "80",
                                          "fade", "t", "0.005", "0.18", "0.16"], 0.04, -12.0),
    ], []


def make_spray(bench):
    """Puffs of a spray bottle; played looped while the piano is sprayed, so it starts and ends soft."""
    layers = []
    rng = random.Random(7)
    for i in range(3):
        start = i * 0.33 + rng.uniform(0.0, 0.02)
        layers.append(bench.layer(0.28, ["whitenoise"], ["highpass", "3000", "lowpass", "9000",
                                                          "fade", "h", "0.02", "0.28", "0.2"], start, -1.0 - i))
    return layers, []


# (file under assets/, kind, maker, (shortest, longest) seconds)
SOUNDS = [
    ("sounds/instrumentstart.mp3", make_sounds.VOICE_LINE, make_sounds.voice("Let's fix the instruments!"), (0.8, 3.5)),
    ("sounds/joinpieces1.mp3", make_sounds.EFFECT, make_join_pieces_1, (0.3, 1.2)),
    ("sounds/joinpieces2.mp3", make_sounds.EFFECT, make_join_pieces_2, (0.4, 1.4)),
    ("sounds/instrumentRepair/0.mp3", make_sounds.VOICE_LINE, make_sounds.voice("Very good!"), (0.4, 2.5)),
    ("sounds/instrumentRepair/1.mp3", make_sounds.VOICE_LINE, make_sounds.voice("Amazing!"), (0.4, 2.5)),
    ("sounds/instrumentRepair/2.mp3", make_sounds.VOICE_LINE, make_sounds.voice("Nice!"), (0.3, 2.5)),
    ("sounds/instrumentRepair/3.mp3", make_sounds.VOICE_LINE, make_sounds.voice("Well done!"), (0.4, 2.5)),
    ("sounds/instrumentRepair/4.mp3", make_sounds.VOICE_LINE, make_sounds.voice("Great job!"), (0.4, 2.5)),
    ("sounds/whilebookworking.mp3", make_sounds.VOICE_LINE, make_sounds.voice("Now mend the music book!"), (0.8, 3.5)),
    ("sounds/cleaning.mp3", make_sounds.EFFECT, make_cloth_rub, (0.4, 1.0)),
    ("sounds/part-in-bin.mp3", make_sounds.EFFECT, make_part_in_bin, (0.2, 0.6)),
    ("sounds/spray-sound.mp3", make_sounds.EFFECT, make_spray, (0.7, 1.4)),
]

