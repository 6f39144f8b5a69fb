"""Makes the dress-up game's own sounds with the shared recipes, levels and encoding of make_sounds.py.

    python3 -m tools.sound dressup            # writes the files below, then measures them
    python3 -m tools.sound dressup --check    # measures the committed files

The praise lines ("sounds/verygood.mp3" and the others) and "sounds/completion.mp3" are shared and made
elsewhere.
"""

from .. import make_sounds


def make_apply_item(bench):
    """A magic swish as the picked item flies to the pupil: a rising airy sweep and a sparkle."""
    layers = [
        bench.layer(0.55, ["pinknoise"], ["bandpass", "1800", "0.8q", "fade", "q", "0.2", "0.55", "0.3"],
                           0.0, -6.0),
        bench.layer(0.5, ["sine", "500:1500"], ["fade", "h", "0.05", "0.5", "0.3"], 0.0, -8.0),
    ]
    layers += make_sounds.bell(bench, "E6", 0.32, 0.5, -4.0)
    layers += make_sounds.bell(bench, "B6", 0.40, 0.5, -6.0)
    return layers, ["reverb", "30", "50", "50"]


def make_camera(bench):
    """A toy camera's shutter: two quick clicks with a short whirr between them."""
    click = ["highpass", "1500", "fade", "t", "0", "0.03", "0.028"]
    return [
        bench.layer(0.03, ["whitenoise"], click),
        bench.layer(0.12, ["square", "180"], ["lowpass", "700", "tremolo", "60", "60", "fade", "t", "0.01", "0.12",
                                               "0.04"], 0.03, -16.0),
        bench.layer(0.05, ["whitenoise"], ["highpass", "1000", "fade", "t", "0", "0.05", "0.045"], 0.16, -2.0),
        bench.layer(0.08, ["sine", "1400:900"], ["fade", "t", "0", "0.08", "0.07"], 0.16, -14.0),
    ], []


def make_save(bench):
    """The photo is kept: a warm rising three-note chime."""
    layers = []
    for i, note in enumerate(["C5", "E5", "G5"]):
        layers += make_sounds.bell(bench, note, 0.1 * i, 0.8, -3.0 - i)
    return layers, ["reverb", "30", "50", "60"]


# (file under assets/, kind, maker, (shortest, longest) seconds)
SOUNDS = [
    ("sounds/applyItem.mp3", make_sounds.EFFECT, make_apply_item, (0.5, 1.5)),
    ("sounds/camera.mp3", make_sounds.EFFECT, make_camera, (0.15, 0.6)),
    ("sounds/save.mp3", make_sounds.EFFECT, make_save, (0.6, 1.8)),
    # A pick: the child hears a happy word as the item leaves the drawer.
    ("sounds/dressup/0.mp3", make_sounds.VOICE_LINE, make_sounds.voice("Ooh, pretty!"), (0.4, 2.5)),
    ("sounds/dressup/1.mp3", make_sounds.VOICE_LINE, make_sounds.voice("Let's try this!"), (0.4, 2.5)),
    ("sounds/dressup/2.mp3", make_sounds.VOICE_LINE, make_sounds.voice("Wow!"), (0.3, 2.5)),
    ("sounds/dressup/3.mp3", make_sounds.VOICE_LINE, make_sounds.voice("Yay!"), (0.3, 2.5)),
    ("sounds/dressup/4.mp3", make_sounds.VOICE_LINE, make_sounds.voice("So cool!"), (0.3, 2.5)),
]

