import sys

from .make_art import main

sys.exit(main())
