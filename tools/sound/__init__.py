"""Chalkwick's sounds: every mp3 under assets/sounds/. The shared workbench and the shell's sounds are in
make_sounds; each activity's recipes sit in its own sub-package. Run it as `python3 -m tools.sound`."""
