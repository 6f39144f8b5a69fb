"""The drawing game's art: pictures, scene sources and their layout rules (see make_drawing_art)."""
