"""The eating game's art: pictures, scene sources and their layout rules (see make_eating_art)."""
