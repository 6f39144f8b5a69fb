"""Chalkwick's art: every picture under assets/ and every scene source under assets-src/scenes/.

Shared builders (svg, palette, boxes, png, scene_util, generate, the cast and the room) sit here; each
activity is a sub-package with its own drawings, layout and scenes. Run it as `python3 -m tools.art`.
"""
