"""The one entry point of the sounds.

    python3 -m tools.sound                          # every sound, then measures them
    python3 -m tools.sound drawing                  # one activity only (or "shell": the shared ones)
    python3 -m tools.sound --check                  # measures the committed files, writes nothing
    python3 -m tools.sound puzzle --only sounds/linedraw.mp3

Run it from the repository root; the parts come before the options.
"""

import importlib
import sys

from . import make_sounds

PARTS = {
    "shell": "make_sounds",
    "cleaning": "cleaning.make_cleaning_sounds",
    "drawing": "drawing.make_drawing_sounds",
    "dressup": "dressup.make_dressup_sounds",
    "eating": "eating.make_eating_sounds",
    "instruments": "instruments.make_instrument_sounds",
    "puzzle": "puzzle.make_puzzle_sounds",
}


def table(parts):
    return [entry for part in parts for entry in importlib.import_module(f"{__package__}.{PARTS[part]}").SOUNDS]


def main(argv):
    parts = []
    while argv and not argv[0].startswith("-"):
        if argv[0] not in PARTS:
            sys.exit(f"unknown part {argv[0]}; parts: {' '.join(PARTS)}")
        parts.append(argv.pop(0))
    return make_sounds.main(table(parts or list(PARTS)), __doc__, argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
