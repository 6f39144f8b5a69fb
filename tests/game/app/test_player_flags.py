"""The desktop player's own flags, run as a family or a developer would: `--parental-gate` puts the
grown-up gate before "more games" for that run only, and `--keep-aspect` letterboxes the picture in the
classroom's wall colour where it would otherwise stretch."""

import json
import os
import struct
import subprocess
import tempfile
import unittest
import zlib

PLAYER = os.environ["CHALKWICK_PLAYER"]
STORE_SEARCH = "market://search?q=pub:Kestrow"
WALL = (255, 233, 199)
MORE_GAMES = "until-scene MainMenu 20\nwait 4.5\ntap-node Dummy\nwait 1\n"
EXIT_PANEL = "until-scene MainMenu 20\nwait 4.5\nback\nwait 1\n"


def read_png(path):
    """Width, height and rows of RGB(A) bytes of an 8-bit PNG without interlacing."""
    with open(path, "rb") as f:
        data = f.read()
    pos, chunks = 8, {}
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunks.setdefault(kind, []).append(data[pos + 8:pos + 8 + length])
        pos += 12 + length
    width, height, depth, colour = struct.unpack(">IIBB", chunks[b"IHDR"][0][:10])
    assert depth == 8 and colour in (2, 6), (depth, colour)
    bpp = 4 if colour == 6 else 3
    raw = zlib.decompress(b"".join(chunks[b"IDAT"]))
    stride, rows, prev, at = width * bpp, [], bytearray(width * bpp), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, bpp, rows


class PlayerFlags(unittest.TestCase):
    def play(self, folder, script, *flags):
        with open(os.path.join(folder, "play.txt"), "w") as out:
            out.write(script)
        result = subprocess.run([PLAYER, "--headless", "--state", "state", "--script", "play.txt",
                                 "--dump", "dump.json", *flags], cwd=folder, capture_output=True, text=True,
                                timeout=300)
        self.assertEqual(result.returncode, 0, result.stderr[-3000:])
        with open(os.path.join(folder, "dump.json")) as dump:
            return json.load(dump), result

    def test_the_gate_flag_guards_more_games_for_its_run_only(self):
        with tempfile.TemporaryDirectory() as folder:
            dump, result = self.play(folder, MORE_GAMES, "--parental-gate")
            self.assertEqual(dump["urls"], [])
            self.assertIn("parental gate: asking a grown-up before opening " + STORE_SEARCH, result.stderr)
            self.assertFalse(dump["settings"].get("parentalGate", {}).get("value", False))
            # The same store without the flag: the store page opens as it always did.
            dump, _ = self.play(folder, MORE_GAMES)
            self.assertEqual(dump["urls"], [STORE_SEARCH])

    def test_keep_aspect_letterboxes_in_the_wall_colour_and_the_default_stretches(self):
        for flags, bars in ((["--keep-aspect"], True), ([], False)):
            with self.subTest(flags=flags), tempfile.TemporaryDirectory() as folder:
                _, result = self.play(folder, EXIT_PANEL, "--window", "1280", "640", "--frames", "frames",
                                      "--every", "5", *flags)
                frames = sorted(os.listdir(os.path.join(folder, "frames")))
                if not frames:
                    self.skipTest("no frames: the off-screen GL context did not start")
                width, height, bpp, rows = read_png(os.path.join(folder, "frames", frames[-1]))
                self.assertEqual((width, height), (1280, 640))
                # 160 px bars each side of a 960 x 640 picture; the exit panel's body is in the middle.
                edges = [tuple(rows[y][x * bpp:x * bpp + 3]) for x in (2, 150, 1130, 1277) for y in (5, 320, 630)]
                if bars:
                    self.assertEqual(set(edges), {WALL})
                else:
                    self.assertNotEqual(set(edges), {WALL})
                self.assertNotEqual(tuple(rows[320][640 * bpp:640 * bpp + 3]), WALL)


if __name__ == "__main__":
    unittest.main()
