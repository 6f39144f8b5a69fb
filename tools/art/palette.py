"""The one palette and line style every generated picture uses, so all scenes look like one game."""

OUTLINE = "#4a3b52"      # soft plum outline, never pure black
OUTLINE_WIDTH = 4

# Room
WALL = "#ffe9c7"
WALL_SHADE = "#f7d9a8"
FLOOR = "#e6b98a"
FLOOR_SHADE = "#d9a56f"
BOARD = "#3f7d5a"
BOARD_FRAME = "#b07a4f"
WOOD = "#c98b5a"
WOOD_DARK = "#a86d42"
WINDOW_SKY = "#bfe6ff"

# Bright accents
RED = "#ff6b6b"
ORANGE = "#ffa94d"
YELLOW = "#ffd43b"
GREEN = "#69db7c"
TEAL = "#38d9a9"
BLUE = "#4dabf7"
PURPLE = "#b197fc"
PINK = "#f783ac"
WHITE = "#ffffff"
CREAM = "#fff9ef"
GREY = "#adb5bd"
DIRT = "#8d6e63"

# The cast: a teacher and five pupils, each with its own hair, skin and clothes.
CAST = {
    "teacher": {"skin": "#f5c7a1", "hair": "#7a4a2a", "top": PURPLE, "bottom": "#5f3dc4", "shoes": "#5c3b28"},
    "pupil1": {"skin": "#ffd8b8", "hair": "#f2b134", "top": RED, "bottom": BLUE, "shoes": "#3b5bdb"},
    "pupil2": {"skin": "#c68b59", "hair": "#2b1d14", "top": GREEN, "bottom": "#495057", "shoes": "#e03131"},
    "pupil3": {"skin": "#f1c27d", "hair": "#a0522d", "top": YELLOW, "bottom": PINK, "shoes": "#862e9c"},
    "pupil4": {"skin": "#8d5524", "hair": "#1b1b1b", "top": BLUE, "bottom": ORANGE, "shoes": "#2b8a3e"},
    "pupil5": {"skin": "#ffdbac", "hair": "#d9480f", "top": TEAL, "bottom": PURPLE, "shoes": "#c92a2a"},
}
