"""Checks that the game's layers point downward only.

Each layer is a library that links only the layers below it (the CMakeLists.txt files); this check
reads every quoted #include of the layers' C++ files and refuses one that points up or sideways, so a
newcomer's back-arrow fails `make test` instead of growing a cycle. It also refuses a file of the engine
that names the game, and an activity that includes another activity.

    python3 tools/layers/check_layers.py [REPOSITORY]   # prints each fault; exit 1 when there is one
"""

import os
import re
import sys

# Lowest first: each layer, the folders it is made of, and the layers right below it that it may use
# (and through them everything further down).
LAYERS = [
    ("engine", ["engine"], []),
    ("bridge", ["bridge"], ["engine"]),
    ("simhost", ["simhost"], ["bridge"]),
    ("screen services", ["services"], ["bridge"]),
    ("frame", ["services/frame"], ["screen services"]),
    ("promotion", ["services/promotion"], ["screen services"]),
    ("activities", ["activities"], ["frame"]),
    ("shell", ["shell"], ["activities", "promotion"]),
    ("autoplay", ["tools/autoplay"], ["shell"]),
    ("app", ["app"], ["shell"]),
    ("player", ["app/player"], ["app", "autoplay", "simhost"]),
]

SOURCE_SUFFIXES = (".h", ".cpp")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
GAME_NAME = re.compile(r"chalkwick", re.IGNORECASE)


def reachable():
    """Every layer with the set of layers it may include: itself and everything below it."""
    below = {name: set(uses) for name, _, uses in LAYERS}
    result = {}
    for name, _, _ in LAYERS:  # lowest first, so every lower layer is done already
        allowed = {name}
        for used in below[name]:
            allowed |= result[used]
        result[name] = allowed
    return result


def layer_of(path):
    """The layer a repository path belongs to (the longest folder that holds it), or None."""
    best, best_length = None, -1
    for name, folders, _ in LAYERS:
        for folder in folders:
            if (path == folder or path.startswith(folder + "/")) and len(folder) > best_length:
                best, best_length = name, len(folder)
    return best


def activity_of(path):
    """The activity folder of a path under activities/ ("cleaning"), or None for the table beside them."""
    parts = path.split("/")
    return parts[1] if len(parts) > 2 and parts[0] == "activities" else None


def include_faults(path, text, allowed):
    faults = []
    layer = layer_of(path)
    for number, line in enumerate(text.splitlines(), 1):
        match = INCLUDE.match(line)
        if not match:
            continue
        included = match.group(1)
        if "/" not in included:
            continue  # a generated header beside the build's outputs
        target = layer_of(included)
        where = f"{path}:{number}: includes {included}"
        if target is None:
            faults.append(f"{where}, which is in no layer of the game")
        elif target not in allowed[layer]:
            faults.append(f"{where}: the {layer} layer may not use the {target} layer")
        elif layer == "activities" and activity_of(path) and activity_of(included) not in (None, activity_of(path)):
            faults.append(f"{where}: one activity never uses another")
    return faults


def check(root):
    allowed = reachable()
    faults = []
    for name, folders, _ in LAYERS:
        for folder in folders:
            for directory, _, files in os.walk(os.path.join(root, folder)):
                for file in sorted(files):
                    full = os.path.join(directory, file)
                    path = os.path.relpath(full, root).replace(os.sep, "/")
                    if layer_of(path) != name:
                        continue  # a sub-folder of another layer, checked as that one
                    with open(full, encoding="utf-8", errors="replace") as handle:
                        text = handle.read()
                    if name == "engine" and GAME_NAME.search(text):
                        faults.append(f"{path}: names the game; the engine knows nothing of it")
                    if file.endswith(SOURCE_SUFFIXES):
                        faults.extend(include_faults(path, text, allowed))
    return sorted(faults)


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    faults = check(os.path.abspath(root))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
