"""The cleaning game's art: pictures, scene sources and their layout rules (see make_cleaning_art)."""
