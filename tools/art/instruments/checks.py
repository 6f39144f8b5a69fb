"""Layout rules for a child's finger, checked before anything is written.

The game picks a piece when its box contains the finger; drum and saxophone pieces fit when the finger
is inside the hidden placed piece's box, music pieces inside the outline's box, guitar pieces inside
"dummy"; piano rubbish and parts when their boxes meet the bin's or the place's box.
"""

from . import layout as L
from . import scenes as S
from ..boxes import box, meets

HOME_CORNER = 90  # the home and sound buttons with a margin


def check_layout(sizes):
    problems = []
    corners = [box(L.HOME_BUTTON, (HOME_CORNER, HOME_CORNER)), box(L.SOUND_BUTTON, (HOME_CORNER, HOME_CORNER))]

    def size(picture):
        return sizes[S.img(picture)]

    def pickable(name, b, others=()):
        if b[0] < 0 or b[1] < 0 or b[2] > L.W or b[3] > L.H:
            problems.append(f"{name} leaves the screen: {b}")
        if min(b[2] - b[0], b[3] - b[1]) < 60:
            problems.append(f"{name} is too small for a finger: {b}")
        if any(meets(b, c) for c in corners):
            problems.append(f"{name} overlaps the home or sound button")
        for other_name, other in others:
            if meets(b, other):
                problems.append(f"{name} overlaps {other_name}")

    buttons = [(f"btn{i}", box(L.BUTTONS[i], size(S.BUTTON_PICTURES[i]))) for i in range(4)]
    for i, (name, b) in enumerate(buttons):
        pickable(name, b, buttons[i + 1:])
    pickable("btn4", box(L.BOOK_BUTTON, size("btnBook")), buttons)

    drum_turn = [rotation for _, rotation in L.DRUM_SEATS]
    panels = [("drum", S.DRUM_PARTS, [seat for seat, _ in L.DRUM_SEATS], L.FIT_DROP, "placed"),
              ("saxophone", S.SAX_PARTS, L.SAX_SEATS, L.FIT_DROP, "placed"),
              ("music", S.NOTE_PARTS, L.NOTE_SEATS, L.FIT_DROP_MUSIC, "outline")]
    for panel, parts, seats, drop, target in panels:
        pieces = []
        for k, part in enumerate(parts):
            piece = box(L.TRAY_HOMES[k], size(part + "Piece"))
            pickable(f"{panel} item{k}", piece, pieces)
            pieces.append((f"{panel} item{k}", piece))
            seat = seats[k] if target == "outline" else (seats[k][0], seats[k][1] + drop)
            if panel == "saxophone" and k == 2:
                seat = (L.SAX_KEY_SEATS[0][0], L.SAX_KEY_SEATS[0][1] + drop)
                goal = box(seat, size("saxKey"))
            else:
                goal = box(seat, size(part), 1.0, drum_turn[k] if panel == "drum" else 0.0)
            if meets(piece, goal):
                problems.append(f"{panel} item{k} starts on its place")
            if min(goal[2] - goal[0], goal[3] - goal[1]) < 60:
                problems.append(f"{panel} place {k} is too small to find with a finger")

    (tx, ty), (tw, th) = L.GUITAR_TARGET
    target = box((tx, ty), (tw, th))
    pieces = []
    for k, part in enumerate(S.GUITAR_PARTS):
        piece = box(L.TRAY_HOMES_GUITAR[k], size(part + "Piece"))
        pickable(f"guitar item{k}", piece, pieces)
        pieces.append((f"guitar item{k}", piece))
        if meets(piece, target):
            problems.append(f"guitar item{k} starts on the guitar")

    bin_box = box(L.DUSTBIN, size("dustbin"))
    loose = []
    for b, picture in enumerate(S.RUBBISH):
        item = box(L.RUBBISH[b], size(picture))
        pickable(f"dustbinitem{b}", item, loose)
        loose.append((f"dustbinitem{b}", item))
        if meets(item, bin_box):
            problems.append(f"dustbinitem{b} starts in the bin")
    for k, picture in enumerate(S.PIANO_PIECES):
        scale = L.CLOTH_TRAY_SCALE if k == 1 else 1.0
        piece = box(L.TRAY_HOMES_PIANO[k], size(picture), scale)
        pickable(f"piano item{k}", piece, loose)
        loose.append((f"piano item{k}", piece))
        if k >= 2 and meets(piece, box(L.PIANO_PLACES[k - 2], size(picture))):
            problems.append(f"piano item{k} starts on its place")
        if k == 1 and any(meets(piece, box(d, size("dust"))) for d in L.DUST):
            problems.append("the cloth starts on a dust patch")
    # One cloth position must reach both patches, so a child can rub them together.
    cw, ch = size("cloth")
    d1, d2 = (box(d, size("dust")) for d in L.DUST)
    if (max(d1[1], d2[1]) - min(d1[3], d2[3])) >= ch or (max(d1[0], d2[0]) - min(d1[2], d2[2])) >= cw:
        problems.append("the cloth cannot touch both dust patches at once")

    for name, table, frames in (("guitar", S.GUITAR_ANIMATIONS, S.GUITAR_PICK_FRAMES),
                                ("piano", S.PIANO_ANIMATIONS, list(S.PIANO_PICK_FRAMES.values())),
                                ("panel", S.FIT_ANIMATIONS, [S.FIT_REST_FRAME]),
                                ("root", S.ROOT_ANIMATIONS, S.ROOT_REST_FRAMES)):
        for n, s, e in table:
            if e <= s:
                problems.append(f"{name} animation {n} has no length")
        for frame in frames:
            if not any(s <= frame <= e for _, s, e in table):
                problems.append(f"{name} rest frame {frame} lies in no animation")
        if frames != sorted(frames):
            problems.append(f"{name} pick frames are not in the order the child meets them")
    return problems
