// Keeps the game library valid while its folders add their sources.
