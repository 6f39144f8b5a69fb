"""The instruments game's art: pictures, scene sources and their layout rules (see make_instruments_art)."""
