"""The cleaning game's sounds (see make_cleaning_sounds)."""
