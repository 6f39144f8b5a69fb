"""The puzzle game's art: pictures, scene sources and their layout rules (see make_puzzle_art)."""
