"""Every piece of the game's content made again: all the art, then all the sounds.

    python3 -m tools.content            # from the repository root
    python3 -m tools.content --check    # the art's layout rules and the sounds' measures; writes nothing

The same inputs give the same bytes, so a clean `git status` afterwards shows the committed content is
what the generators make. One activity at a time: `python3 -m tools.art NAME`, `python3 -m tools.sound NAME`.
"""

import sys

if not __package__:
    sys.exit("run it from the repository root as: python3 -m tools.content")

from ..art import make_art
from ..sound import __main__ as sound


def main(argv):
    check = ["--check"] if "--check" in argv else []
    if set(argv) - {"--check"}:
        sys.exit(__doc__)
    status = make_art.main(check)
    return status or sound.main(list(check))


sys.exit(main(sys.argv[1:]))
