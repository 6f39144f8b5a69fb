"""Tests of the sound generator and of the committed sound files (python3 -m unittest)."""

import os
import shutil
import subprocess
import tempfile
import contextlib
import io
import unittest
import wave
from unittest import mock

from . import __main__ as entry_point
from . import make_sounds

HAVE_TOOLS = all(shutil.which(tool) for tool in ("sox", "soxi", "lame"))


class NoteTest(unittest.TestCase):
    def test_frequencies(self):
        cases = [("A4", 440.0), ("A3", 220.0), ("C4", 261.63), ("C#5", 554.37), ("G2", 98.0), ("C7", 2093.0)]
        for name, hz in cases:
            with self.subTest(name):
                self.assertAlmostEqual(make_sounds.note_hz(name), hz, delta=0.01)


class TuneTest(unittest.TestCase):
    def test_melody_and_chords_fill_the_loop_exactly(self):
        beats = sum(length for _, length in make_sounds.TUNE_MELODY)
        self.assertEqual(beats, make_sounds.TUNE_BARS * make_sounds.BEATS_PER_BAR)
        self.assertEqual(len(make_sounds.TUNE_CHORDS), make_sounds.TUNE_BARS)

    def test_notes_ringing_past_the_end_wrap_to_the_start(self):
        buffer = [0.0] * 100
        make_sounds.add_note(buffer, 90 / make_sounds.RATE, 1000.0, 20 / make_sounds.RATE,
                             lambda t: 1.0, [(1, 1.0)], 1.0)
        self.assertTrue(any(buffer[:10]), "the tail must land at the start of the loop")
        self.assertFalse(any(buffer[10:90]))


@unittest.skipUnless(HAVE_TOOLS, "needs sox, soxi and lame")
class CommandLineTest(unittest.TestCase):
    TABLE = [("sounds/a.mp3", "effect", None, (0.1, 1.0)), ("sounds/b.mp3", "voice", None, (0.1, 1.0))]

    def test_make_then_measure_the_chosen_files(self):
        cases = [  # (arguments, files made, files measured)
            ([], ["sounds/a.mp3", "sounds/b.mp3"], ["sounds/a.mp3", "sounds/b.mp3"]),
            (["--check"], None, ["sounds/a.mp3", "sounds/b.mp3"]),
            (["--only", "sounds/b.mp3"], ["sounds/b.mp3"], ["sounds/b.mp3"]),
            (["--check", "--only", "sounds/a.mp3"], None, ["sounds/a.mp3"]),
        ]
        for argv, made, measured in cases:
            with self.subTest(argv=argv), mock.patch.object(make_sounds, "make") as make, \
                    mock.patch.object(make_sounds, "check", return_value=True) as check:
                self.assertEqual(make_sounds.main(self.TABLE, "doc", argv), 0)
                if made is None:
                    make.assert_not_called()
                else:
                    self.assertEqual([e[0] for e in make.call_args.args[0]], made)
                self.assertEqual([e[0] for e in check.call_args.args[0]], measured)

    def test_a_bad_measurement_fails_and_an_unknown_file_is_refused(self):
        with mock.patch.object(make_sounds, "check", return_value=False):
            self.assertEqual(make_sounds.main(self.TABLE, "doc", ["--check"]), 1)
        with mock.patch.object(make_sounds, "make") as make, contextlib.redirect_stderr(io.StringIO()) as err:
            with self.assertRaises(SystemExit):
                make_sounds.main(self.TABLE, "doc", ["--only", "sounds/c.mp3"])
        make.assert_not_called()
        self.assertIn("unknown files: sounds/c.mp3", err.getvalue())


class EntryPointTest(unittest.TestCase):
    def test_every_committed_sound_has_exactly_one_recipe(self):
        # A file made by two tables would be written twice with whichever recipe runs last; one made by
        # none could never be regenerated.
        names = [entry[0] for entry in entry_point.table(list(entry_point.PARTS))]
        self.assertEqual(len(names), len(set(names)), "a file in two tables")
        committed = set()
        for folder, _, files in os.walk(os.path.join(make_sounds.ASSETS, "sounds")):
            committed |= {os.path.relpath(os.path.join(folder, f), make_sounds.ASSETS) for f in files
                          if f.endswith(".mp3")}
        self.assertEqual(set(names), committed)


class GaplessTest(unittest.TestCase):
    """The loop is clean only if the LAME tag says exactly how many samples to play."""

    def test_length_read_from_the_tag(self):
        with tempfile.TemporaryDirectory() as folder:
            for samples in (1000, 44100, 100003):
                with self.subTest(samples=samples):
                    source = os.path.join(folder, "source.wav")
                    with wave.open(source, "wb") as handle:
                        handle.setnchannels(1)
                        handle.setsampwidth(2)
                        handle.setframerate(make_sounds.RATE)
                        handle.writeframes(b"\x10\x00" * samples)
                    encoded = os.path.join(folder, "encoded.mp3")
                    subprocess.run(["lame", "--quiet", "-m", "m", "-b", "112", "--cbr", source, encoded],
                                   check=True)
                    self.assertEqual(make_sounds.gapless_samples(encoded)[0], samples)

    def test_file_without_tag(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "plain.mp3")
            with open(path, "wb") as handle:
                handle.write(b"\xff\xfb\x90\x00" + b"\x00" * 500)
            self.assertIsNone(make_sounds.gapless_samples(path))


@unittest.skipUnless(HAVE_TOOLS, "needs sox, soxi and lame")
class CommittedFilesTest(unittest.TestCase):
    def test_every_sound_measures_right(self):
        """Format, length, peak level and a clean loop for the music (the checker prints its table)."""
        self.assertTrue(make_sounds.check(make_sounds.SOUNDS))

    def test_check_reports_bad_files(self):
        with tempfile.TemporaryDirectory() as folder:
            loud = os.path.join(folder, "loud.mp3")
            subprocess.run(["sox", "-n", "-r", "22050", "-c", "2", loud, "synth", "0.3", "sine", "440",
                            "gain", "-1"], check=True)
            garbage = os.path.join(folder, "garbage.mp3")
            with open(garbage, "wb") as handle:
                handle.write(b"not audio at all" * 10)
            cases = [
                ("missing", "sounds/not-there.mp3"),
                ("loud stereo at the wrong rate", os.path.relpath(loud, make_sounds.ASSETS)),
                ("not audio", os.path.relpath(garbage, make_sounds.ASSETS)),
            ]
            for label, name in cases:
                with self.subTest(label):
                    self.assertFalse(make_sounds.check([(name, make_sounds.EFFECT, None, (0.1, 1.0))]))


if __name__ == "__main__":
    unittest.main()
