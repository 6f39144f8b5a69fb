"""The dressup game's art: pictures, scene sources and their layout rules (see make_dressup_art)."""
