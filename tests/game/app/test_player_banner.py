"""Headless frames show the simulated phone's banner as the desktop player does: a strip along the top,
over everything the game draws there (the touch sparkle of a finger held under it included)."""

import json
import os
import struct
import subprocess
import tempfile
import unittest
import zlib

PLAYER = os.environ["CHALKWICK_PLAYER"]
STRIP = bytes([0x2B, 0x30, 0x3B, 0xFF])  # app/player/BannerStrip.cpp: the strip's dark colour


def read_png_rows(path, count):
    """The first `count` rows of an 8-bit RGBA PNG, as bytes, and its width."""
    with open(path, "rb") as png:
        data = png.read()
    pos, chunks = 8, []
    while pos < len(data):
        (size,) = struct.unpack(">I", data[pos:pos + 4])
        chunks.append((data[pos + 4:pos + 8], data[pos + 8:pos + 8 + size]))
        pos += 12 + size
    width, _, depth, colour = struct.unpack(">IIBB", dict(chunks)[b"IHDR"][:10])
    assert (depth, colour) == (8, 6), "frames are 8-bit RGBA"
    raw = zlib.decompress(b"".join(body for kind, body in chunks if kind == b"IDAT"))
    stride, rows, above = width * 4, [], bytearray(width * 4)
    for y in range(count):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - 4] if i >= 4 else 0
            up, corner = above[i], (above[i - 4] if i >= 4 else 0)
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                guess = left + up - corner
                near = min((abs(guess - left), 0, left), (abs(guess - up), 1, up), (abs(guess - corner), 2, corner))
                line[i] = (line[i] + near[2]) & 255
        rows.append(bytes(line))
        above = line
    return width, rows


class BannerInFrames(unittest.TestCase):
    def test_the_strip_is_drawn_over_the_sparkle_under_it(self):
        with tempfile.TemporaryDirectory() as folder:
            with open(os.path.join(folder, "play.txt"), "w") as script:
                # A finger held near the top of the cleaning room, under the banner, to the end.
                script.write("until-scene MainMenu 20\ntap-node playBtn\nuntil-scene GamePlaySceneSelection\n"
                             "wait 1\ntap-node btn1\nuntil-scene GamePlaySceneCleaning\nwait 2\n"
                             "down 480 620\nmove 470 625\nwait 0.2\nmove 480 630\nwait 0.2\n")
            result = subprocess.run([PLAYER, "--headless", "--state", "state", "--banner", "100", "--script",
                                     "play.txt", "--frames", "frames", "--every", "0.1", "--dump", "held.json"],
                                    cwd=folder, capture_output=True, text=True, timeout=300)
            self.assertEqual(result.returncode, 0, result.stderr[-2000:])
            with open(os.path.join(folder, "held.json")) as dumped:
                nodes = json.load(dumped)["nodes"]
            # The sparkle emits inside the strip: 100 px of 640 are the top 100 design units.
            sparkles = [node for node in nodes if node.get("particles", {}).get("count", 0) > 0]
            self.assertTrue(any(node["box"][1] > 540 for node in sparkles), sparkles)

            frames = sorted(os.listdir(os.path.join(folder, "frames")))
            width, rows = read_png_rows(os.path.join(folder, "frames", frames[-1]), 28)
            # Above its lighter band the strip is one solid colour: nothing of the game shows through.
            for y, row in enumerate(rows):
                wrong = [x for x in range(width) if row[4 * x:4 * x + 4] != STRIP]
                self.assertEqual(wrong[:5], [], f"row {y}: pixels not the strip's colour")


if __name__ == "__main__":
    unittest.main()
