"""The shared sound workbench: recipes (sox layers, bells, the voice), levels, mp3 encoding, measuring
and the command line; and the sounds of the launch, menu, hub and mini-game frame, with the effects and
praise lines several activities share. Each activity keeps its own recipes in tools/sound/<activity>/.

Effects are synthesised with sox, voice lines spoken with espeak-ng, the background tune is synthesised
here; everything is encoded to mono 44.1 kHz mp3 with lame. Standard library only, no shell.

    python3 -m tools.sound                        # every sound of the game, then measures them
    python3 -m tools.sound shell --check          # measures the committed shared files
    python3 -m tools.sound shell --only sounds/selection.mp3 ...
"""

import argparse
import math
import os
import shutil
import subprocess
import sys
import tempfile
import wave
from array import array

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(REPO, "assets")

RATE = 44100
BITRATE_KBPS = 112

# Peak levels after decoding. Effects stay gentle; voices a little louder so a child hears the words
# over the music; the music sits well under both.
EFFECT_PEAK_DB = -6.0
VOICE_PEAK_DB = -4.0
MUSIC_PEAK_DB = -12.0
PEAK_TOLERANCE_DB = 1.5

VOICE = "en-us+f3"
VOICE_SPEED_WPM = 135
VOICE_PITCH = 62


def run(args):
    if args[0] == "sox" and "-R" not in args:
        args = ["sox", "-R", *args[1:]]  # repeatable dither and noise: same files on every run
    result = subprocess.run(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if result.returncode != 0:
        sys.exit(f"{args[0]} failed ({result.returncode}): {result.stderr.strip()}")


def sox_synth(out, seconds, synth, effects=()):
    """One synthesised layer; -R keeps the noise generators repeatable from run to run."""
    run(["sox", "-R", "-n", "-r", str(RATE), "-c", "1", "-b", "16", out,
         "synth", f"{seconds:.4f}", *synth, *effects])


def sox_mix(out, layers, effects=()):
    if len(layers) == 1:
        run(["sox", "-R", layers[0], out, *effects])
    else:
        run(["sox", "-R", "-m", *layers, out, *effects])


class Workbench:
    """Temporary folder for the layers of one sound."""

    def __init__(self, folder):
        self.folder = folder
        self.count = 0

    def path(self):
        self.count += 1
        return os.path.join(self.folder, f"layer{self.count}.wav")

    def layer(self, seconds, synth, effects=(), delay=0.0, gain_db=0.0):
        out = self.path()
        tail = list(effects) + ["gain", f"{gain_db:.2f}"]
        if delay > 0:
            tail += ["pad", f"{delay:.4f}"]
        sox_synth(out, seconds, synth, tail)
        return out


def note_hz(name):
    """'A4' -> 440.0; sharps as 'C#5'."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    letter, rest = name[0], name[1:]
    shift = 0
    if rest.startswith("#"):
        shift, rest = 1, rest[1:]
    semitones = steps[letter] + shift + (int(rest) - 4) * 12
    return 440.0 * 2.0 ** (semitones / 12.0)


def bell(bench, note, delay, seconds=0.9, gain_db=0.0):
    """A soft glockenspiel-like strike: fundamental plus a quiet inharmonic partial."""
    hz = note_hz(note)
    decay = ["fade", "l", "0.004", f"{seconds:.3f}", f"{seconds - 0.006:.3f}"]
    return [
        bench.layer(seconds, ["sine", f"{hz:.2f}"], decay, delay, gain_db),
        bench.layer(seconds * 0.5, ["sine", f"{hz * 2.76:.2f}"],
                    ["fade", "l", "0.002", f"{seconds * 0.5:.3f}", f"{seconds * 0.5 - 0.004:.3f}"],
                    delay, gain_db - 14.0),
    ]


# --- effects ---------------------------------------------------------------------------------------

def make_selection(bench):
    """Soft bubbly click, short enough to sit under every tap."""
    return [
        bench.layer(0.11, ["sine", "560:1180"], ["fade", "h", "0.003", "0.11", "0.08"]),
        bench.layer(0.07, ["sine", "1180:1500"], ["fade", "h", "0.002", "0.07", "0.06"], 0.025, -9.0),
    ], []


def make_dust_bin_items(bench):
    """Something light dropping into a plastic bin: a low thump, a tock and a short rattle."""
    return [
        bench.layer(0.32, ["sine", "170:55"], ["fade", "q", "0.002", "0.32", "0.28"]),
        bench.layer(0.07, ["square", "330"], ["lowpass", "900", "fade", "t", "0", "0.07", "0.065"], 0.0, -12.0),
        bench.layer(0.22, ["pinknoise"], ["bandpass", "2200", "1.2q", "tremolo", "28", "80",
                                          "fade", "t", "0.005", "0.22", "0.2"], 0.05, -14.0),
    ], []


def make_hands_up(bench):
    """A pupil's hand shoots up: a quick rising slide-whistle and a bright little ding, eager not loud."""
    layers = [
        bench.layer(0.26, ["sine", "520:1560"], ["fade", "h", "0.02", "0.26", "0.06"], 0.0, -4.0),
        bench.layer(0.26, ["sine", "1040:3120"], ["fade", "h", "0.02", "0.26", "0.06"], 0.0, -18.0),
    ]
    layers += bell(bench, "E6", 0.24, 0.5, -3.0)
    return layers, ["reverb", "15", "50", "30"]


def make_completion(bench):
    """A child's turn or the photo is finished: a short rising fanfare of bells ending on a full chord."""
    layers = []
    for i, note in enumerate(["C5", "E5", "G5"]):
        layers += bell(bench, note, 0.12 * i, 0.5, -3.0)
    for note in ["C6", "E6", "G6"]:
        layers += bell(bench, note, 0.42, 1.3, -4.0)
    layers.append(bench.layer(1.0, ["whitenoise"], ["highpass", "7000", "tremolo", "14", "90",
                                                    "fade", "h", "0.2", "1.0", "0.7"], 0.4, -28.0))
    return layers, ["reverb", "35", "50", "60"]


# --- voices ----------------------------------------------------------------------------------------

def speak(bench, text):
    raw = bench.path()
    run(["espeak-ng", "-v", VOICE, "-s", str(VOICE_SPEED_WPM), "-p", str(VOICE_PITCH), "-w", raw, text])
    trimmed = bench.path()
    # espeak speaks at 22.05 kHz with some low rumble; a gentle presence lift keeps the words clear.
    run(["sox", raw, "-r", str(RATE), trimmed, "highpass", "90", "equalizer", "2800", "1.2q", "3",
         "silence", "1", "0.01", "0.5%", "reverse", "silence", "1", "0.01", "0.5%", "reverse"])
    out = bench.path()
    run(["sox", trimmed, out, "fade", "t", "0.01", "-0", "0.04", "pad", "0.04", "0.12"])
    return [out], []


def voice(text):
    return lambda bench: speak(bench, text)


# --- background tune -------------------------------------------------------------------------------

TUNE_BPM = 80.0
TUNE_BARS = 8
BEATS_PER_BAR = 4
LOOP_SAMPLES = int(round(60.0 / TUNE_BPM * BEATS_PER_BAR * TUNE_BARS * RATE))

# One chord per bar (pad tones and bass root).
TUNE_CHORDS = [
    (["C4", "E4", "G4"], "C3"),
    (["A3", "C4", "E4"], "A2"),
    (["F3", "A3", "C4"], "F2"),
    (["G3", "B3", "D4"], "G2"),
    (["C4", "E4", "G4"], "C3"),
    (["A3", "C4", "E4"], "A2"),
    (["F3", "A3", "C4"], "F2"),
    (["G3", "B3", "D4"], "G2"),
]

# Melody on the C major pentatonic scale: (note or None for a rest, length in beats).
TUNE_MELODY = [
    ("E5", 1), ("G5", 1), ("A5", 1), ("G5", 1),
    ("E5", 1), ("C5", 1), ("D5", 2),
    ("C5", 1), ("D5", 1), ("E5", 1), ("G5", 1),
    ("D5", 1), ("E5", 0.5), ("D5", 0.5), ("G4", 2),
    ("E5", 1), ("G5", 1), ("C6", 1), ("A5", 1),
    ("G5", 1), ("E5", 1), ("A5", 2),
    ("G5", 1), ("E5", 1), ("D5", 1), ("C5", 1),
    ("D5", 1), ("G4", 1), ("A4", 1), ("D5", 1),
]


def add_note(buffer, start_s, hz, seconds, envelope, partials, gain):
    """Adds one note into the loop buffer; anything past the end wraps to the start, so the loop has
    no seam where ringing notes would otherwise be cut off."""
    length = len(buffer)
    first = int(start_s * RATE)
    count = int(seconds * RATE)
    steps = [2.0 * math.pi * hz * k / RATE for k, _ in partials]
    for n in range(count):
        t = n / RATE
        value = 0.0
        for (_, weight), step in zip(partials, steps):
            value += weight * math.sin(step * n)
        buffer[(first + n) % length] += gain * envelope(t) * value


def music_box_envelope(t):
    return min(1.0, t / 0.006) * math.exp(-t / 0.55)


def pad_envelope(hold):
    def envelope(t):
        rise = min(1.0, t / 0.5)
        fall = 1.0 if t < hold else max(0.0, 1.0 - (t - hold) / 0.9)
        return rise * fall
    return envelope


def bass_envelope(t):
    return min(1.0, t / 0.02) * math.exp(-t / 0.45)


def render_tune():
    beat = 60.0 / TUNE_BPM
    bar = beat * BEATS_PER_BAR
    buffer = [0.0] * LOOP_SAMPLES

    for index, (tones, root) in enumerate(TUNE_CHORDS):
        start = index * bar
        for tone in tones:
            hz = note_hz(tone)
            # Two slightly detuned voices give the pad a slow, soft movement.
            for detune in (-0.6, 0.6):
                add_note(buffer, start, hz + detune, bar + 0.9, pad_envelope(bar - 0.2),
                         [(1, 1.0), (2, 0.12)], 0.045)
        for half in range(2):
            add_note(buffer, start + half * 2 * beat, note_hz(root), 1.6, bass_envelope,
                     [(1, 1.0), (2, 0.25)], 0.16)

    position = 0.0
    for note, beats in TUNE_MELODY:
        if note is not None:
            add_note(buffer, position * beat, note_hz(note), 2.2, music_box_envelope,
                     [(1, 1.0), (2, 0.28), (3, 0.08), (4.2, 0.03)], 0.2)
        position += beats
    assert abs(position - TUNE_BARS * BEATS_PER_BAR) < 1e-9, "melody must fill the loop exactly"
    return buffer


def write_wav(path, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = 0.9 * 32767.0 / peak
    data = array("h", (int(round(s * scale)) for s in samples))
    with wave.open(path, "wb") as handle:
        handle.setnchannels(1)
        handle.setsampwidth(2)
        handle.setframerate(RATE)
        handle.writeframes(data.tobytes())


def make_tune(bench):
    loop = render_tune()
    dry = bench.path()
    write_wav(dry, loop)
    # Reverb over three copies, keeping the middle one: its start already carries the reverb tail of
    # the loop's end, so the file loops without a seam.
    tripled = bench.path()
    run(["sox", dry, dry, dry, tripled])
    wet = bench.path()
    run(["sox", tripled, wet, "reverb", "45", "50", "70", "lowpass", "6000",
         "trim", f"{LOOP_SAMPLES}s", f"{LOOP_SAMPLES}s"])
    with wave.open(wet, "rb") as handle:
        samples = array("h", handle.readframes(handle.getnframes()))
    assert len(samples) == LOOP_SAMPLES
    steps = sorted(abs(samples[i + 1] - samples[i]) for i in range(0, len(samples) - 1, 7))
    seam = abs(samples[0] - samples[-1])
    assert seam <= 2 * steps[int(len(steps) * 0.99)], f"loop seam steps by {seam}"
    return [wet], []


# --- the table -------------------------------------------------------------------------------------

EFFECT, VOICE_LINE, MUSIC = "effect", "voice", "music"
PEAKS = {EFFECT: EFFECT_PEAK_DB, VOICE_LINE: VOICE_PEAK_DB, MUSIC: MUSIC_PEAK_DB}

# (file under assets/, kind, maker, (shortest, longest) seconds)
SOUNDS = [
    ("sounds/bg.mp3", MUSIC, make_tune, (23.5, 24.5)),
    ("sounds/welcome.mp3", VOICE_LINE, voice("Welcome to the classroom!"), (0.8, 3.5)),
    ("sounds/selection.mp3", EFFECT, make_selection, (0.05, 0.4)),
    ("sounds/dust-bin-items.mp3", EFFECT, make_dust_bin_items, (0.2, 0.6)),  # cleaning and the jigsaw
    ("sounds/verygood.mp3", VOICE_LINE, voice("Very good!"), (0.4, 2.5)),
    ("sounds/amazing.mp3", VOICE_LINE, voice("Amazing!"), (0.4, 2.5)),
    ("sounds/nice.mp3", VOICE_LINE, voice("Nice!"), (0.3, 2.5)),
    ("sounds/weldone.mp3", VOICE_LINE, voice("Well done!"), (0.4, 2.5)),
    # Shared by several activities (drawing and puzzle; eating and dress-up).
    ("sounds/hands-up.mp3", EFFECT, make_hands_up, (0.5, 1.3)),
    ("sounds/completion.mp3", EFFECT, make_completion, (1.4, 2.8)),
]


def encode(bench, layers, effects, kind, out):
    mixed = bench.path()
    sox_mix(mixed, layers, list(effects) + ["channels", "1", "rate", str(RATE)])
    level = bench.path()
    run(["sox", mixed, "-b", "16", level, "gain", "-n", f"{PEAKS[kind]:.2f}"])
    os.makedirs(os.path.dirname(out), exist_ok=True)
    temporary = out + ".tmp"
    run(["lame", "--quiet", "-m", "m", "-b", str(BITRATE_KBPS), "--cbr", "-q", "2",
         "--resample", "44.1", level, temporary])
    os.replace(temporary, out)


def make(entries):
    for name, kind, maker, _ in entries:
        folder = tempfile.mkdtemp(prefix="chalkwick-sound-")
        try:
            bench = Workbench(folder)
            layers, effects = maker(bench)
            encode(bench, layers, effects, kind, os.path.join(ASSETS, name))
        finally:
            shutil.rmtree(folder, ignore_errors=True)
        print(f"made {name}")


# --- measuring -------------------------------------------------------------------------------------

def info(path):
    """soxi's view of the file: channels, rate, seconds."""
    def ask(flag):
        return subprocess.run(["soxi", flag, path], check=True, capture_output=True, text=True).stdout.strip()
    return int(ask("-c")), int(ask("-r")), float(ask("-D"))


def stats(path):
    """Peak and RMS level (dBFS) of the decoded audio, from `sox stats`."""
    result = subprocess.run(["sox", path, "-n", "stats"], check=True, capture_output=True, text=True)
    values = {}
    for line in result.stderr.splitlines():
        words = line.split()
        for i, word in enumerate(words):
            try:
                number = float(word)
            except ValueError:
                continue
            # The first number is the overall column when there are several channels.
            values[" ".join(words[:i])] = number
            break
    return values.get("Pk lev dB", float("-inf")), values.get("RMS lev dB", float("-inf"))


def decode(path):
    """Decoded 16-bit samples of the file."""
    with tempfile.TemporaryDirectory() as folder:
        raw = os.path.join(folder, "decoded.raw")
        run(["sox", path, "-t", "raw", "-e", "signed", "-b", "16", "-c", "1", raw])
        data = array("h")
        with open(raw, "rb") as handle:
            data.frombytes(handle.read())
    return data


def gapless_samples(path):
    """(samples a gapless decoder plays, encoder delay) from the LAME tag, or None without a tag. The
    game's mp3 decoder honours the delay and padding recorded there, so this is the loop's length."""
    with open(path, "rb") as handle:
        head = handle.read(4096)
    tag = max(head.find(b"Info"), head.find(b"Xing"))
    lame = head.find(b"LAME", tag) if tag >= 0 else -1
    if lame < 0 or len(head) < lame + 24 or not int.from_bytes(head[tag + 4:tag + 8], "big") & 1:
        return None
    frames = int.from_bytes(head[tag + 8:tag + 12], "big")
    packed = head[lame + 21:lame + 24]
    delay = (packed[0] << 4) | (packed[1] >> 4)
    padding = ((packed[1] & 0x0F) << 8) | packed[2]
    return frames * 1152 - delay - padding, delay


def seam_levels_db(path, playing):
    """Levels (dBFS) of the loop's first and last 50 ms; music that goes quiet at either edge would
    leave a gap each time it wraps. sox decodes without gapless trimming, so the loop starts after the
    encoder delay, the decoder's 529 samples and the silent tag frame, and the decoder drops the final
    partial frame: the end window stops a frame early."""
    _, delay = gapless_samples(path)
    data = decode(path)
    first = delay + 529 + 1152
    span = int(0.05 * RATE)
    end = min(len(data), first + playing) - 1152

    def level(samples):
        return 20.0 * math.log10(max(1.0, rms(samples)) / 32768.0)

    return level(data[first:first + span]), level(data[end - span:end])


def rms(samples):
    return math.sqrt(sum(s * s for s in samples) / max(1, len(samples)))


def check(entries):
    problems = []
    for name, kind, _, (shortest, longest) in entries:
        path = os.path.join(ASSETS, name)
        if not os.path.isfile(path):
            problems.append(f"{name}: missing")
            continue
        try:
            channels, rate, seconds = info(path)
            peak, level = stats(path)
        except (subprocess.CalledProcessError, ValueError):
            problems.append(f"{name}: unreadable")
            continue
        line = f"{name:34} {kind:6} {seconds:6.2f} s  peak {peak:6.1f} dB  rms {level:6.1f} dB"
        if channels != 1 or rate != RATE:
            problems.append(f"{name}: {channels} channels at {rate} Hz, want mono {RATE} Hz")
        if not shortest <= seconds <= longest:
            problems.append(f"{name}: {seconds:.2f} s, want {shortest} to {longest} s")
        if abs(peak - PEAKS[kind]) > PEAK_TOLERANCE_DB:
            problems.append(f"{name}: peak {peak:.1f} dBFS, want about {PEAKS[kind]:.0f}")
        if kind == MUSIC:
            playing = (gapless_samples(path) or (None,))[0]
            if playing != LOOP_SAMPLES:
                problems.append(f"{name}: plays {playing} samples gapless, want exactly {LOOP_SAMPLES}")
            else:
                head, tail = seam_levels_db(path, playing)
                line += f"  loop {playing} samples, edges {head:.0f}/{tail:.0f} dB"
                if min(head, tail) < MUSIC_PEAK_DB - 30.0:
                    problems.append(f"{name}: goes quiet at the loop point ({head:.0f}/{tail:.0f} dB)")
        print(line)
    for problem in problems:
        print("BAD " + problem, file=sys.stderr)
    return not problems


def main(sounds=None, doc=None, argv=None):
    """The command line every sound generator shares: make the table's files (or --only some of them),
    then measure them; --check only measures the committed ones."""
    sounds = SOUNDS if sounds is None else sounds
    parser = argparse.ArgumentParser(description=__doc__ if doc is None else doc,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="measure the committed files instead")
    parser.add_argument("--only", nargs="+", metavar="FILE", help="files (as in the table) to work on")
    options = parser.parse_args(argv)
    entries = sounds
    if options.only:
        unknown = set(options.only) - {entry[0] for entry in sounds}
        if unknown:
            parser.error("unknown files: " + ", ".join(sorted(unknown)))
        entries = [entry for entry in sounds if entry[0] in options.only]
    if not options.check:
        make(entries)
    return 0 if check(entries) else 1
