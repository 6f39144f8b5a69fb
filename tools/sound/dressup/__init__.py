"""The dressup game's sounds (see its make_*_sounds module)."""
