"""The instrument-repairing game's pictures (by file name) and scene sources.

Rules the sources keep, because of how the game uses them:
- the game moves, hides and shows the loose pieces, the placed pieces, the outlines, the circles, the
  target areas and the dust patches itself, so no timeline track touches their position, visibility or
  (dust) opacity; pieces only wobble (rotation, scale) under the timelines;
- a frame the game shows when a piece is picked writes every track, so such frames come after every
  animation the child has already seen and before the ones still to come: they show the panel as far
  as it has been mended;
- the root, breathing and panel timelines are paused at frame 0 at set-up, so frame 0 shows everything
  at rest and the book button not yet there.
"""

from . import drawings as D
from . import layout as L
from ..scene_util import key, merge_tracks, node, pop_in, pulse, reference, screen, sprite, wobble

FOLDER = "instruments"


def img(name):
    return f"{FOLDER}/{name}.png"


# ---- pictures --------------------------------------------------------------------------------------

PARTS = {
    "drumStick": D.drum_stick, "drumTop": D.drum_top, "drumBottom": D.drum_bottom, "drumBadge": D.drum_badge,
    "saxNeck": D.sax_neck, "saxBow": D.sax_bow, "saxKeys": D.sax_keys, "saxBell": D.sax_bell,
    "noteClef": D.note_clef, "noteQuarter": D.note_quarter, "noteEighth": D.note_eighth, "notePair": D.note_pair,
    "guitarNeck": D.guitar_neck, "guitarBridge": D.guitar_bridge, "guitarPatch": D.guitar_patch,
    "guitarStrings": D.guitar_strings, "pianoKeys": D.piano_keys, "pianoStand": D.piano_stand, "spray": D.spray,
}
DRUM_PARTS = ["drumStick", "drumTop", "drumBottom", "drumBadge"]
SAX_PARTS = ["saxNeck", "saxBow", "saxKeys", "saxBell"]
NOTE_PARTS = ["noteClef", "noteQuarter", "noteEighth", "notePair"]
GUITAR_PARTS = ["guitarNeck", "guitarBridge", "guitarPatch", "guitarStrings"]
# Piano pieces 0 to 3; the cloth (piece 1) is one picture, shown small in the tray.
# Long thin parts lie slanted in the tray, so they show bigger there.
PIECE_TURN = {"drumStick": -35.0, "guitarNeck": 40.0, "guitarStrings": 40.0, "drumTop": -12.0, "drumBottom": -12.0}
PIANO_PIECES = ["sprayPiece", "cloth", "pianoKeysPiece", "pianoStandPiece"]


def pictures():
    """File name (below assets/scenes/) -> (width, height, SVG body)."""
    pics = {
        "musicRoom": D.music_room(), "dim": D.dim(), "board": D.board(), "tray": D.tray(),
        "targetRing": D.target_ring(), "handHint": D.hand_hint(),
        "btnGuitar": D.button(D.broken_guitar_icon(), D.YELLOW),
        "btnDrum": D.button(D.broken_drum_icon(), D.BLUE),
        "btnSax": D.button(D.broken_sax_icon(), D.GREEN),
        "btnPiano": D.button(D.broken_piano_icon(), D.PURPLE),
        "btnBook": D.button(D.book_icon(), D.ORANGE),
        "drumShell": D.drum_shell(), "saxTube": D.sax_tube(), "saxKey": D.sax_key(), "musicBook": D.music_book(False),
        "guitarBody": D.guitar_body(), "pianoBody": D.piano_body(), "dust": D.dust_patch(0), "dust2": D.dust_patch(1),
        "cloth": D.cloth(), "mist": D.mist(), "dustbin": D.dustbin(), "paperBall": D.paper_ball(),
        "appleCore": D.apple_core(),
        "drumWhole": D.drum_whole(), "smallStick": D.small_stick(), "saxWhole": D.sax_whole(),
        "guitarWhole": D.guitar_whole(), "pianoWhole": D.piano_whole(), "notes": D.music_notes(),
    }
    for name, draw in PARTS.items():
        drawing = draw()
        pics[name] = drawing
        pics[name + "Piece"] = D.fit(drawing, *L.PIECE_BOX, turn=PIECE_TURN.get(name, 0.0))
        pics[name + "Shadow"] = D.silhouette(drawing, name + "Shadow")
    pics["saxKeyShadow"] = D.silhouette(D.sax_key(), "saxKeyShadow")
    pics["guitarStringsPiece"] = D.strings_coil(*L.PIECE_BOX)
    return {img(name): drawing for name, drawing in pics.items()}


# ---- timeline helpers ------------------------------------------------------------------------------

def keys_of(path, prop, keyframes):
    return {"path": path, "property": prop, "keyframes": keyframes}


def animations(table):
    return [{"name": n, "start": s, "end": e} for n, s, e in table]


def rng(table, name):
    return next((s, e) for n, s, e in table if n == name)


def at(pos):
    return {"x": round(pos[0], 2), "y": round(pos[1], 2)}


def spr(name, picture, pos, **fields):
    return sprite(name, img(picture), round(pos[0], 2), round(pos[1], 2), **fields)


def panel_frame():
    """The dimmed room, the board and the tray every repair panel stands on."""
    return [
        spr("dim", "dim", (L.W / 2, L.H / 2), scale_x=L.W / 16, scale_y=L.H / 16),
        spr("board", "board", L.BOARD),
        spr("tray", "tray", L.TRAY, z=1),
    ]


def panel_come(start, end):
    """The tray swings in from the left. The board stays: it fades in with the broken instrument on it, so
    nothing of the panel stands on the classroom without its board."""
    return [
        keys_of("tray", "Position", [key(start, "BackOut", x=-120, y=L.TRAY[1]), key(end, x=L.TRAY[0], y=L.TRAY[1])]),
    ]


def panel_out(start, end):
    return [
        keys_of("tray", "Position", [key(start, "BackIn", x=L.TRAY[0], y=L.TRAY[1]), key(end, x=-120, y=L.TRAY[1])]),
        keys_of("board", "Scale", [key(start, "QuadInOut", x=1.0), key(start + (end - start) // 2, "QuadIn", x=1.06),
                                   key(end, x=1.0)]),
    ]


# ---- drum, saxophone and music book: four pieces onto their outlines -------------------------------

FIT_ANIMATIONS = [("GridCome", 0, 40), ("itemAni", 50, 110), ("GridOut", 130, 170)]
FIT_REST_FRAME = 80


def fit_panel(root_name, parts, seats, drop, extras=(), base=None):
    children = panel_frame()
    if base:
        children.append(spr(*base, z=2))
    for k, part in enumerate(parts):
        (x, y), rot = seats[k] if isinstance(seats[k][0], tuple) else (seats[k], 0.0)
        children.append(spr(f"shadow{k}", part + "Shadow", (x, y), rotation=rot, z=3))
    for name, picture, (x, y), rot in extras:
        if name.endswith("shadow"):
            children.append(spr(name, picture, (x, y), rotation=rot, z=3))
    for k, part in enumerate(parts):
        (x, y), rot = seats[k] if isinstance(seats[k][0], tuple) else (seats[k], 0.0)
        children.append(spr(f"placeditem{k}", part, (x, y + drop), rotation=rot, visible=False, z=4))
    for name, picture, (x, y), rot in extras:
        if not name.endswith("shadow"):
            children.append(spr(name, picture, (x, y + drop), rotation=rot, visible=False, z=4))
    homes = L.TRAY_HOMES
    for k, part in enumerate(parts):
        children.append(spr(f"item{k}", part + "Piece", homes[k], z=5))

    s, e = rng(FIT_ANIMATIONS, "GridCome")
    tracks = panel_come(s, e)
    for k in range(4):
        tracks.append(pop_in(f"item{k}", s + 10 + 5 * k, e + 5 * k if e + 5 * k < 50 else 49))
        tracks.append(keys_of(f"shadow{k}", "Opacity", [key(s, value=0), key(e, value=255)]))
    for name, *_ in extras:
        if name.endswith("shadow"):
            tracks.append(keys_of(name, "Opacity", [key(s, value=0), key(e, value=255)]))
    s, e = rng(FIT_ANIMATIONS, "itemAni")
    for k in range(4):
        tracks.append(wobble(f"item{k}", s, e - s, 7.0 if k % 2 else -7.0))
        tracks.append(pulse(f"item{k}", s, e - s, 1.07))
    tracks += panel_out(*rng(FIT_ANIMATIONS, "GridOut"))
    return {"root": screen(root_name, children),
            "timeline": {"animations": animations(FIT_ANIMATIONS), "tracks": merge_tracks(tracks)}}


def drum_panel():
    (sx, sy), srot = L.DRUM_SECOND_STICK
    extras = [("stickshadow", "drumStickShadow", (sx, sy), srot), ("placeditem111", "drumStick", (sx, sy), srot)]
    return fit_panel("instrumentDrumRepair", DRUM_PARTS, L.DRUM_SEATS, L.FIT_DROP, extras,
                     ("drumShell", "drumShell", L.DRUM_SHELL))


def sax_panel():
    seats = list(L.SAX_SEATS)
    doc = fit_panel("instrumentSaxRepair", SAX_PARTS, seats, L.FIT_DROP, (), ("saxTube", "saxTube", L.SAX_TUBE))
    # The keys: the loose piece is the whole row, fitting shows three keys, one "placeditem2" and the two
    # "appleditem"s, each sliding into its own seat.
    children = doc["root"]["children"]
    for child in children:
        if child["name"] == "placeditem2":
            child["image"] = img("saxKey")
            child["position"] = at((L.SAX_KEY_SEATS[0][0], L.SAX_KEY_SEATS[0][1] + L.FIT_DROP))
    for n, (x, y) in ((1, L.SAX_KEY_SEATS[1]), (2, L.SAX_KEY_SEATS[2])):
        children.append(spr(f"appleditem{n}", "saxKey", (x, y + L.FIT_DROP), visible=False, z=4))
    return doc


def music_panel():
    return fit_panel("instrumentMusiceRepair", NOTE_PARTS, L.NOTE_SEATS, L.FIT_DROP_MUSIC, (),
                     ("musicBook", "musicBook", L.BOOK))


# ---- guitar -----------------------------------------------------------------------------------------

GUITAR_ANIMATIONS = [
    ("GridCome", 0, 40), ("itemAni0", 60, 140), ("ItemDrop0", 145, 165), ("itemAni1", 170, 230),
    ("ItemDrop1", 235, 245), ("itemAni2", 250, 310), ("PachcusWorking", 315, 395), ("itemAni3", 400, 460),
    ("ItemDrop3", 465, 485), ("GridOut", 490, 530),
]
# Pieces 0, 1 and 2 as the game has them; piece 3 has a frame of its own, after the patch (see the game).
GUITAR_PICK_FRAMES = [100, 170, 250, 430]
GUITAR_FITTED = ["neckOn", "bridgeOn", "patchOn", "stringsOn"]


def drop_in(path, start, end, seat, height=L.GUITAR_DROP_FROM):
    x, y = seat
    return [keys_of(path, "Visible", [key(0, visible=False), key(start, visible=True)]),
            keys_of(path, "Position", [key(start, "BounceOut", x=x, y=y + height), key(end, x=x, y=y)])]


def guitar_panel():
    children = panel_frame()
    children.append(spr("guitarBody", "guitarBody", L.GUITAR_BODY, z=2))
    (tx, ty), (tw, th) = L.GUITAR_TARGET
    children.append(node("dummy", tx, ty, size=(tw, th), anchor=(0.5, 0.5)))
    z = {"neckOn": 2, "bridgeOn": 4, "patchOn": 4, "stringsOn": 5}
    for k, name in enumerate(GUITAR_FITTED):
        children.append(spr(name, GUITAR_PARTS[k], L.GUITAR_SEATS[k], visible=False, z=z[name]))
    children.append(spr("Circle", "targetRing", L.GUITAR_CIRCLE, visible=False, z=6))
    for k, part in enumerate(GUITAR_PARTS):
        children.append(spr(f"item{k}", part + "Piece", L.TRAY_HOMES_GUITAR[k], z=7))

    a = {n: (s, e) for n, s, e in GUITAR_ANIMATIONS}
    s, e = a["GridCome"]
    tracks = panel_come(s, e)
    for k in range(4):
        tracks.append(pop_in(f"item{k}", s + 10 + 5 * k, e + 5 * k if e + 5 * k < 60 else 59))
    for k in range(4):
        s, e = a[f"itemAni{k}"]
        tracks.append(wobble(f"item{k}", s, e - s, 8.0))
        tracks.append(pulse(f"item{k}", s, e - s, 1.1))
    for k in (0, 1, 3):
        s, e = a[f"ItemDrop{k}"]
        tracks += drop_in(GUITAR_FITTED[k], s, e, L.GUITAR_SEATS[k])
    # The patch: the tapped piece flies onto the crack and becomes the patch.
    s, e = a["PachcusWorking"]
    home, seat = L.TRAY_HOMES_GUITAR[2], L.GUITAR_SEATS[2]
    tracks.append(keys_of("item2", "Position", [key(s, "QuadInOut", x=home[0], y=home[1]),
                                                key(s + 40, x=seat[0], y=seat[1])]))
    tracks.append(keys_of("item2", "Opacity", [key(s, value=255), key(s + 40, value=255), key(s + 50, value=0)]))
    tracks.append(keys_of("patchOn", "Visible", [key(0, visible=False), key(s + 40, visible=True)]))
    tracks.append(keys_of("patchOn", "Scale", [key(s + 40, "QuadOut", x=1.0), key(s + 50, "QuadIn", x=1.25),
                                               key(s + 62, "QuadInOut", x=0.95), key(s + 72, x=1.0)]))
    tracks.append(keys_of("guitarBody", "Rotation", [key(s + 50, "SineInOut", value=0.0),
                                                     key(s + 60, "SineInOut", value=-4.0),
                                                     key(s + 70, "SineInOut", value=4.0), key(e, value=0.0)]))
    tracks += panel_out(*a["GridOut"])
    return {"root": screen("instrumentGuitarRepair", children),
            "timeline": {"animations": animations(GUITAR_ANIMATIONS), "tracks": merge_tracks(tracks)}}


# ---- piano ------------------------------------------------------------------------------------------

PIANO_ANIMATIONS = [
    ("DustBinCome", 0, 40), ("Handindication", 60, 140), ("itemMoveinBin0", 150, 175),
    ("itemMoveinBin1", 180, 205), ("RemoveBine", 210, 250), ("itemAni0", 280, 360), ("SprayWorking", 370, 460),
    ("itemAni1", 470, 550), ("itemAni2", 560, 620), ("Drop2", 622, 642), ("itemAni3", 650, 710),
    ("Drop3", 715, 735), ("GridOut", 745, 785),
]
PIANO_PICK_FRAMES = {"rubbish": 60, 0: 320, 1: 510, 2: 560, 3: 650}
RUBBISH = ["paperBall", "appleCore"]


def piano_panel():
    children = panel_frame()
    children.append(spr("pianoBody", "pianoBody", L.PIANO, z=2))
    children.append(spr("Applyitem0", "pianoKeysShadow", L.PIANO_PLACES[0], z=3))
    children.append(spr("Applyitem1", "pianoStandShadow", L.PIANO_PLACES[1], z=3))
    children.append(spr("keysOn", "pianoKeys", L.PIANO_PLACES[0], visible=False, z=4))
    children.append(spr("standOn", "pianoStand", L.PIANO_PLACES[1], visible=False, z=4))
    children.append(spr("dust1", "dust", L.DUST[0], z=5))
    children.append(spr("dust2", "dust2", L.DUST[1], z=5))
    children.append(spr("mist", "mist", L.MIST, opacity=0, z=6))
    children.append(spr("Circle1", "targetRing", L.CIRCLES[0], visible=False, z=6))
    children.append(spr("Circle2", "targetRing", L.CIRCLES[1], visible=False, z=6))
    bw, bh = D.dustbin()[:2]
    falls = [sprite(f"fall{b}", img(RUBBISH[b]), bw / 2, bh + 60, visible=False, scale=0.7) for b in range(2)]
    children.append(spr("dustbin", "dustbin", L.DUSTBIN_OFFSTAGE, z=7, children=falls))
    for b in range(2):
        children.append(spr(f"dustbinitem{b}", RUBBISH[b], L.RUBBISH[b], z=8))
    for k, picture in enumerate(PIANO_PIECES):
        scale = {"scale": L.CLOTH_TRAY_SCALE} if k == 1 else {}
        children.append(spr(f"item{k}", picture, L.TRAY_HOMES_PIANO[k], z=9, **scale))
    children.append(spr("hand", "handHint", L.RUBBISH[0], opacity=0, z=10, anchor=(0.3, 0.95)))

    a = {n: (s, e) for n, s, e in PIANO_ANIMATIONS}
    s, e = a["DustBinCome"]
    bin_x, bin_y = L.DUSTBIN
    off_x, off_y = L.DUSTBIN_OFFSTAGE
    tracks = panel_come(s, e)
    tracks.append(keys_of("dustbin", "Position", [key(s, "BackOut", x=off_x, y=off_y), key(e, x=bin_x, y=bin_y)]))
    bases = [1.0, L.CLOTH_TRAY_SCALE, 1.0, 1.0]
    for k in range(4):
        tracks.append(pop_in(f"item{k}", s + 10 + 5 * k, e + 5 * k if e + 5 * k < 60 else 59, bases[k]))
    s, e = a["Handindication"]
    r0 = L.RUBBISH[0]
    # The hint hand goes as soon as an item falls into the bin (a drop can stop its loop half way), and
    # at the latest when the bin leaves.
    hand_gone = [a[n][0] for n in ("itemMoveinBin0", "itemMoveinBin1", "RemoveBine", "itemAni0")]
    tracks.append(keys_of("hand", "Opacity", [key(s, value=0), key(s + 10, value=255), key(e - 10, value=255),
                                              key(e, value=0)] + [key(f, value=0) for f in hand_gone]))
    tracks.append(keys_of("hand", "Position", [key(s, x=r0[0], y=r0[1]), key(s + 15, "SineInOut", x=r0[0], y=r0[1]),
                                               key(e - 15, x=bin_x, y=bin_y + 40)]))
    for b in range(2):
        tracks.append(wobble(f"dustbinitem{b}", s, e - s, 8.0 if b else -8.0))
        fs, fe = a[f"itemMoveinBin{b}"]
        tracks.append(keys_of(f"dustbin/fall{b}", "Visible", [key(0, visible=False), key(fs, visible=True),
                                                               key(fs + 16, visible=False)]))
        tracks.append(keys_of(f"dustbin/fall{b}", "Position", [key(fs, "QuadIn", x=bw / 2, y=bh + 60),
                                                                key(fs + 16, x=bw / 2, y=bh - 20)]))
        tracks.append(keys_of("dustbin", "Scale", [key(fs + 14, "QuadInOut", x=1.0), key(fs + 19, "QuadInOut", x=1.1, y=0.9),
                                                   key(fe, x=1.0, y=1.0)]))
    s, e = a["RemoveBine"]
    tracks.append(keys_of("dustbin", "Position", [key(s, "BackIn", x=bin_x, y=bin_y), key(e, x=off_x, y=off_y)]))
    for k in range(4):
        s, e = a[f"itemAni{k}"]
        tracks.append(wobble(f"item{k}", s, e - s, 8.0))
        tracks.append(pulse(f"item{k}", s, e - s, 1.1, bases[k]))
    s, e = a["SprayWorking"]
    home = L.TRAY_HOMES_PIANO[0]
    tracks.append(keys_of("item0", "Position", [key(s, "QuadInOut", x=home[0], y=home[1]),
                                                key(s + 20, x=L.SPRAY_AT[0], y=L.SPRAY_AT[1]),
                                                key(e - 20, "QuadInOut", x=L.SPRAY_AT[0], y=L.SPRAY_AT[1]),
                                                key(e, x=home[0], y=home[1])]))
    tracks.append(keys_of("mist", "Opacity", [key(s + 20, value=0), key(s + 30, value=255), key(e - 20, value=200),
                                              key(e, value=0)]))
    tracks.append(keys_of("mist", "Scale", [key(s + 20, x=0.6), key(e, x=1.3)]))
    for drop, place, name in (("Drop2", L.PIANO_PLACES[0], "keysOn"), ("Drop3", L.PIANO_PLACES[1], "standOn")):
        s, e = a[drop]
        tracks += drop_in(name, s, e, place, 30)
    tracks += panel_out(*a["GridOut"])
    return {"root": screen("instrumentPainoRepair", children),
            "timeline": {"animations": animations(PIANO_ANIMATIONS), "tracks": merge_tracks(tracks)}}


# ---- the pupils ---------------------------------------------------------------------------------------

PUPIL_ANIMATIONS = [("Breathing", 0, 120), ("HandStart0", 130, 160), ("HandStart1", 170, 230)]
ARM_REST = 8.0
# The piano pupil's hands on the keys, in the piano picture's space: shoulders just above its lid, each arm
# slanted in so that the hand rests on the keyboard; a press moves a hand down a little.
PIANO_SHOULDER_Y = 104.0
PIANO_ARM_SCALE = 0.75
PIANO_PRESS = 5.0
PIANO_HANDS = [("leftKeysHand", 54.0, -14.0), ("rightKeysHand", 116.0, 14.0)]
BODY = "MainBone/BodyBone"
# Per pupil: arm rotations while holding (left, right), the two playing poses of the loop.
HOLD = {1: (-30.0, 30.0), 2: (-22.0, 22.0), 3: (-12.0, 12.0), 4: (-4.0, -46.0)}
PLAY = {1: [(-30.0, 30.0), (-26.0, 34.0)], 2: [(-36.0, 22.0), (-22.0, 36.0)], 3: [(-4.0, 12.0), (-12.0, 4.0)],
        4: [(-4.0, -46.0), (10.0, -46.0)]}


def pupil_arm(side, n, children=()):
    x = -36 if side == "left" else 36
    name = ("leftArmBone" if side == "left" else "RightArmBone")
    hand = node(f"{name}2", 18, 8, children=[node(f"{name}3", children=list(children))])
    return sprite(f"{name}1", f"cast/pupil{n}_arm.png", x, 120, anchor=(0.5, 0.88),
                  rotation=ARM_REST if side == "left" else -ARM_REST, z=6, children=[hand])


def pupil(n):
    sticks = {"left": [], "right": []}
    body_children = [sprite("body", f"cast/pupil{n}_body.png", anchor=(0.5, 0)),
                     sprite("head", f"cast/pupil{n}_head.png", 0, 132, anchor=(0.5, 0.088), z=7, children=[
                         sprite("eyes", f"cast/pupil{n}_eyes.png", 70, 66),
                         sprite("mouth", f"cast/pupil{n}_mouth.png", 70, 36)])]
    instrument_tracks = []
    hold_s, hold_e = rng(PUPIL_ANIMATIONS, "HandStart0")
    play_s, play_e = rng(PUPIL_ANIMATIONS, "HandStart1")
    mid = (play_s + play_e) // 2
    root_extra = []
    if n == 1:
        # Held across the chest, the crook behind the chin and the bell out to the side.
        body_children.append(spr("saxBone", "saxWhole", (22, 92), scale=0.8, visible=False, z=5))
        instrument_tracks.append(keys_of(f"{BODY}/saxBone", "Rotation", [
            key(play_s, "SineInOut", value=0.0), key(mid, "SineInOut", value=-7.0), key(play_e, value=0.0)]))
    elif n == 2:
        body_children.append(spr("DrumBone", "drumWhole", (0, 45), visible=False, z=5))
        sticks["left"] = [spr("leftHandStick", "smallStick", (0, 0), anchor=(0.1, 0.5), rotation=-12.0, visible=False)]
        sticks["right"] = [spr("RightHandStick", "smallStick", (0, 0), anchor=(0.1, 0.5), rotation=192.0,
                               visible=False)]
        q = (play_e - play_s) // 4
        instrument_tracks.append(keys_of(f"{BODY}/DrumBone", "Scale", [
            key(play_s + q * k, "QuadOut", x=1.0 if k % 2 == 0 else 1.05, y=1.0 if k % 2 == 0 else 0.95)
            for k in range(4)] + [key(play_e, x=1.0)]))
    elif n == 3:
        # She stands behind the piano, so her own arms are hidden by it: a second pair reaches over its lid
        # onto the keys (part of the piano node, so they come and go with it) and presses them in turn.
        hands = [sprite(name, f"cast/pupil{n}_arm.png", x, PIANO_SHOULDER_Y, anchor=(0.5, 1.0),
                        scale=PIANO_ARM_SCALE, rotation=turn)
                 for name, x, turn in PIANO_HANDS]
        root_extra.append(spr("PainoBone", "pianoWhole", (100, 50), visible=False, z=5, children=hands))
        instrument_tracks.append(keys_of("PainoBone", "Scale", [
            key(play_s, "SineInOut", x=1.0), key(mid, "SineInOut", x=1.0, y=1.03), key(play_e, x=1.0)]))
        q = (play_e - play_s) // 4
        for h, (name, x, _) in enumerate(PIANO_HANDS):
            down = [PIANO_SHOULDER_Y - (PIANO_PRESS if (k + h) % 2 else 0.0) for k in range(4)]
            instrument_tracks.append(keys_of(f"PainoBone/{name}", "Position", [
                key(play_s + q * k, "QuadInOut", x=x, y=down[k]) for k in range(4)]
                + [key(play_e, x=x, y=down[0])]))
    else:
        body_children.append(spr("GuitarBone1", "guitarWhole", (18, 76), rotation=-25.0, visible=False, z=5))
        instrument_tracks.append(keys_of(f"{BODY}/GuitarBone1", "Rotation", [
            key(play_s, "SineInOut", value=-25.0), key(mid, "SineInOut", value=-21.0), key(play_e, value=-25.0)]))
    body_children.append(pupil_arm("left", n, sticks["left"]))
    body_children.append(pupil_arm("right", n, sticks["right"]))
    body_children.append(spr("notes", "notes", (40, 230), opacity=0, z=8))
    root = node(f"instruCh{n}", size=(200, 300), anchor=(0.5, 0), children=[
        node("MainBone", 100, 0, children=[node("BodyBone", children=body_children)])] + root_extra)

    tracks = [
        keys_of(f"{BODY}/body", "Scale", [key(0, "SineInOut", x=1.0, y=1.0), key(60, "SineInOut", x=1.0, y=1.025),
                                         key(120, x=1.0, y=1.0)]),
        keys_of(f"{BODY}/head", "Position", [key(0, "SineInOut", x=0, y=132), key(60, "SineInOut", x=0, y=135.5),
                                            key(120, x=0, y=132)]),
    ]
    for side, x in (("leftArmBone1", -36), ("RightArmBone1", 36)):
        tracks.append(keys_of(f"{BODY}/{side}", "Position", [
            key(0, "SineInOut", x=x, y=120), key(60, "SineInOut", x=x, y=123.5), key(120, x=x, y=120)]))
    hold_l, hold_r = HOLD[n]
    (p0l, p0r), (p1l, p1r) = PLAY[n]
    q = (play_e - play_s) // 4
    for side, rest, hold, p0, p1 in (("leftArmBone1", ARM_REST, hold_l, p0l, p1l),
                                     ("RightArmBone1", -ARM_REST, hold_r, p0r, p1r)):
        tracks.append(keys_of(f"{BODY}/{side}", "Rotation", [
            key(hold_s, "BackOut", value=rest), key(hold_e, value=hold),
            key(play_s, "SineInOut", value=p0), key(play_s + q, "SineInOut", value=p1),
            key(play_s + 2 * q, "SineInOut", value=p0), key(play_s + 3 * q, "SineInOut", value=p1),
            key(play_e, value=p0)]))
    tracks.append(keys_of(f"{BODY}/head", "Rotation", [
        key(play_s, "SineInOut", value=0.0), key(play_s + q, "SineInOut", value=4.0),
        key(play_s + 3 * q, "SineInOut", value=-4.0), key(play_e, value=0.0)]))
    tracks.append(keys_of(f"{BODY}/notes", "Opacity", [key(hold_s, value=0), key(play_s, value=0),
                                                       key(play_s + 10, value=255), key(play_e - 12, value=255),
                                                       key(play_e, value=0)]))
    tracks.append(keys_of(f"{BODY}/notes", "Position", [key(play_s, x=30, y=220), key(play_e, x=56, y=262)]))
    tracks += instrument_tracks
    return {"root": root, "timeline": {"animations": animations(PUPIL_ANIMATIONS), "tracks": merge_tracks(tracks)}}


# ---- the hand pointer and the classroom ----------------------------------------------------------------

POINTER_BOB = 22


def hand_pointer():
    children, tracks = [], []
    for i, (x, _) in enumerate(L.BUTTONS):
        children.append(sprite(f"handP{i}", "misc/handPointer.png", x, L.POINTER_TIP_Y, anchor=(0.3, 0.95)))
        y = L.POINTER_TIP_Y
        tracks.append(keys_of(f"handP{i}", "Position", [key(0, "SineInOut", x=x, y=y - POINTER_BOB),
                                                         key(20, "SineInOut", x=x, y=y), key(40, x=x, y=y - POINTER_BOB)]))
    return {"root": screen("instrumentHandPointerBg", children),
            "timeline": {"animations": [{"name": "HandPointerAni", "start": 0, "end": 40}], "tracks": merge_tracks(tracks)}}


ROOT_ANIMATIONS = [("BookBtnCome", 0, 36), ("buttonAni", 40, 100)]
ROOT_REST_FRAMES = [0, 100]
BUTTON_PICTURES = ["btnGuitar", "btnDrum", "btnSax", "btnPiano"]
PANELS = [("GuitarBg", "instrumentGuitarRepair.csb"), ("DrumRepairBg", "instrumentDrumRepair.csb"),
          ("SaxRepairBg", "instrumentSaxRepair.csb"), ("PainoRepair", "instrumentPainoRepair.csb"),
          ("musiceBg11", "instrumentMusiceRepair.csb")]


def classroom():
    children = [spr("bg", "musicRoom", (L.W / 2, L.H / 2))]
    for n in range(1, 5):
        children.append(reference(f"Ch{n}", f"instruCh{n}.csb", L.PUPIL_X[n - 1], L.PUPIL_FEET_Y, anchor=(0.5, 0),
                                  scale=L.PUPIL_SCALE, z=1))
    for i, picture in enumerate(BUTTON_PICTURES):
        children.append(spr(f"btn{i}", picture, L.BUTTONS[i], z=2))
    children.append(spr("btn4", "btnBook", L.BOOK_BUTTON, scale=0.0, z=2))
    children.append(reference("HandPointer", "instrumentHandPointerBg.csb", visible=False, z=3))
    for z, (name, file) in enumerate(PANELS):
        children.append(reference(name, file, opacity=0, z=4 + z))
    s, e = rng(ROOT_ANIMATIONS, "BookBtnCome")
    tracks = [keys_of("btn4", "Scale", [key(s, "BackOut", x=0.0), key(e, x=1.0)])]
    s, e = rng(ROOT_ANIMATIONS, "buttonAni")
    tracks.append(pulse("btn4", s, e - s, 1.12))
    tracks.append(wobble("btn4", s, e - s, 6.0))
    return {"root": screen("InstrumentRepairing", children),
            "timeline": {"animations": animations(ROOT_ANIMATIONS), "tracks": merge_tracks(tracks)}}


SCENES = {
    "InstrumentRepairing": classroom,
    "instrumentHandPointerBg": hand_pointer,
    "instrumentDrumRepair": drum_panel,
    "instrumentSaxRepair": sax_panel,
    "instrumentMusiceRepair": music_panel,
    "instrumentGuitarRepair": guitar_panel,
    "instrumentPainoRepair": piano_panel,
}
for _n in range(1, 5):
    SCENES[f"instruCh{_n}"] = (lambda n: lambda: pupil(n))(_n)
