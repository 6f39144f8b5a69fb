#!/usr/bin/env python3
"""Bad input to the player: malformed flags and scripts, broken, deep, huge and wrongly typed host
replies (those `host` refuses are also sent as written with `host-raw`, as a faulty phone host could),
a damaged or read-only state folder, a full disk under the photo. Each case must end with
the exit code it documents and a clear line naming the trouble, without a crash; the settings store
and an earlier photo must stay intact. Bar: 0 cases wrong.

The read-only and full-disk cases mount a small tmpfs; where mounting is not allowed they are skipped
with a line. --inject wrong-code expects exit 0 for the bad flags, to show that the check fails.
"""

import argparse
import hashlib
import json
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common  # noqa: E402

PHOTO = "GalleryImageName.png"

BAD_FLAGS = [
    ["--window", "abc", "10"], ["--window", "0", "640"], ["--banner", "-5"], ["--seconds", "nan"],
    ["--seconds", "-1"], ["--every", "0"], ["--loops", "0"], ["--loops", "2"], ["--state"], ["--bogus"],
    ["--autoplay", "cleaning", "--loops", "1.5"], ["--window", "99999999999999999999", "640"],
]

BAD_SCRIPTS = {
    "unknown verb": "frobnicate 1 2\n",
    "missing numbers": "tap 1\n",
    "text for a number": "wait soon\n",
    "too many numbers": "tap 1 2 3\n",
    "until-scene without a class": "until-scene\n",
    "binary garbage": "\x00\x01\xff\xfe tap \x7f\n" * 20,
    "infinite wait": "wait inf\n",
}

# Parameters the script refuses before the game starts (2: not one JSON value the parser takes), and
# ones that reach the bridge as a phone's reply would (0: the bridge says why it ignores them).
HOST_REPLIES = {
    "broken JSON": ('{"bundleid": ', 2),
    "deep JSON": ("[" * 100000 + "]" * 100000, 2),
    "deep object": ('{"a":' * 50000 + "1" + "}" * 50000, 2),
    "control characters": ('{"bundleid": "\\u0000\\u0001"}', 2),
    "huge JSON": ('{"bundleid": "' + "x" * (8 << 20) + '"}', 0),
    "wrong type (number)": ('{"bundleid": 3.5}', 0),
    "wrong type (array)": ('{"bundleid": [1, 2]}', 0),
    "params not an object": ('"text"', 0),
    "null params": ("null", 0),
}


# The bridge's own lines for a reply it cannot use: the parser's error, a warning, or the helper's note
# for a name it does not act on.
BRIDGE_LINES = ("error: on line", "bridge: ", "in helper", "returnFromUnity ")


def digest(path):
    if not os.path.exists(path):
        return None
    with open(path, "rb") as data:
        return hashlib.sha256(data.read()).hexdigest()


def store_rows(store):
    rows, _ = common.sqlite(store, "SELECT key, type, value FROM settings ORDER BY key")
    return rows or None


class Checker:
    def __init__(self, binary, inject):
        self.binary = binary
        self.inject = inject
        self.cases = 0
        self.wrong = []
        self.skipped = []

    def expect(self, name, code, err, codes, pattern=None, extra=None):
        self.cases += 1
        problems = []
        if common.crashed(code, err):
            problems.append(f"crashed ({code})")
        elif code not in codes:
            problems.append(f"exit {code}, expected {' or '.join(map(str, codes))}")
        patterns = (pattern,) if isinstance(pattern, str) else pattern
        if patterns is not None and not any(p in err for p in patterns):
            problems.append(f"no line with {' or '.join(map(repr, patterns))}")
        if extra:
            problems += extra
        if problems:
            tail = err.strip().splitlines()[-3:]
            self.wrong.append(f"{name}: {'; '.join(problems)} | {' / '.join(tail)[:300]}")

    def flags(self, work):
        for flags in BAD_FLAGS:
            code, _, err = common.run([self.binary, "--headless", "--state", os.path.join(work, "s")] + flags, 60)
            expected = (0,) if self.inject == "wrong-code" else (common.EXIT_BAD_INPUT,)
            self.expect(f"flags {' '.join(flags)}", code, err, expected, "chalkwick: ")

    def scripts(self, work):
        for name, text in BAD_SCRIPTS.items():
            path = os.path.join(work, "bad.txt")
            with open(path, "w", errors="surrogateescape") as out:
                out.write(text)
            code, _, err = common.run([self.binary, "--headless", "--state", os.path.join(work, "s"), "--script", path], 60)
            self.expect(f"script {name}", code, err, (common.EXIT_BAD_INPUT,), "bad.txt")
        code, _, err = common.run([self.binary, "--headless", "--state", os.path.join(work, "s"),
                                   "--script", os.path.join(work, "no-such-script.txt")], 60)
        self.expect("script missing", code, err, (common.EXIT_GAME_FAILED, common.EXIT_BAD_INPUT), "no-such-script.txt")

    def host_replies(self, work):
        state = os.path.join(work, "host")
        # `host` refuses a reply that is not one JSON value before the game starts; `host-raw` sends it
        # all the same, as a faulty phone host would, and the bridge must log it and go on.
        cases = [("host", reply_name, name, params, expected)
                 for reply_name in ("returnFromBanner", "returnFromUnity", "noSuchReply")
                 for name, (params, expected) in HOST_REPLIES.items()]
        cases += [("host-raw", reply_name, name, params, 0) for verb, reply_name, name, params, expected in cases
                  if expected == common.EXIT_BAD_INPUT]
        for verb, reply_name, name, params, expected in cases:
            script = os.path.join(work, "host.txt")
            dump = os.path.join(work, "host.json")
            with open(script, "w") as out:
                out.write(f"until-scene MainMenu 30\n{verb} {reply_name} {params}\nwait 1\ndump {dump}\n")
            before = store_rows(os.path.join(state, "settings.db"))
            code, _, err = common.run([self.binary, "--headless", "--state", state, "--script", script], 120)
            extra = []
            if code == 0 and expected == 0:
                with open(dump) as text:
                    scene = json.load(text).get("scene")
                if scene != "MainMenu":
                    extra.append(f"left the main menu for {scene}")
            after = store_rows(os.path.join(state, "settings.db"))
            if after is None and before is not None:
                extra.append("the store is unreadable afterwards")
            elif before is not None and {r["key"] for r in before} - {r["key"] for r in after}:
                extra.append("keys went missing from the store")
            lines = BRIDGE_LINES if expected == 0 else ("not one JSON value",)
            self.expect(f"{verb} {reply_name} {name}", code, err, (expected,), lines, extra)

    def damaged_store(self, work):
        state = os.path.join(work, "damaged")
        os.makedirs(state)
        store = os.path.join(state, "settings.db")
        with open(store, "wb") as out:
            out.write(b"SQLite format 3\x00" + os.urandom(4000))
        with open(os.path.join(state, PHOTO), "wb") as out:
            out.write(b"\x89PNG earlier photo")
        damaged, photo = digest(store), digest(os.path.join(state, PHOTO))
        code, _, err = common.run([self.binary, "--headless", "--state", state, "--seconds", "9"], 120)
        aside = [name for name in os.listdir(state) if name.startswith("settings.db") and name != "settings.db"
                 and digest(os.path.join(state, name)) == damaged]
        extra = [] if aside else ["the damaged store was not kept as it was found"]
        if digest(os.path.join(state, PHOTO)) != photo:
            extra.append("the earlier photo changed")
        if store_rows(store) is None:
            extra.append("no usable fresh store")
        self.expect("damaged store", code, err, (common.EXIT_DONE,), "damaged", extra)

    def mounted(self, work, name, size, run_case):
        point = os.path.join(work, name)
        os.makedirs(point)
        if subprocess.run(["mount", "-t", "tmpfs", "-o", f"size={size}", "tmpfs", point],
                          capture_output=True).returncode != 0:
            self.skipped.append(f"{name} (no tmpfs mount allowed)")
            return
        try:
            run_case(point)
        finally:
            subprocess.run(["umount", "-l", point], capture_output=True)

    def prepare_state(self, point):
        """A store from a real run and an earlier photo; their digests and the store's rows."""
        code, _, err = common.run([self.binary, "--headless", "--state", point, "--autoplay"], 300)
        if code != 0:
            self.wrong.append(f"preparing {point}: exit {code}: {err.strip()[-200:]}")
        with open(os.path.join(point, PHOTO), "wb") as out:
            out.write(b"\x89PNG earlier photo " + os.urandom(64).hex().encode())
        checkpoint = common.run(["sqlite3", os.path.join(point, "settings.db"), "PRAGMA wal_checkpoint(TRUNCATE)"], 30)
        del checkpoint
        return digest(os.path.join(point, PHOTO)), store_rows(os.path.join(point, "settings.db"))

    def intact(self, point, photo, rows):
        extra = []
        if digest(os.path.join(point, PHOTO)) != photo:
            extra.append("the earlier photo changed")
        now = store_rows(os.path.join(point, "settings.db"))
        if now is None:
            extra.append("the store is unreadable")
        elif {r["key"] for r in rows or []} - {r["key"] for r in now}:
            extra.append("keys went missing from the store")
        return extra

    def read_only(self, work):
        def case(point):
            photo, rows = self.prepare_state(point)
            subprocess.run(["mount", "-o", "remount,ro", point], check=True)
            code, out, err = common.run([self.binary, "--headless", "--state", point, "--autoplay"], 300)
            # Read back as the host would, once the folder is writable again (sqlite3 needs its -shm file).
            subprocess.run(["mount", "-o", "remount,rw", point], check=True)
            extra = self.intact(point, photo, rows)
            # The store falls back to memory and the photo cannot be written: the dress-up bot then
            # cannot finish (3), and each trouble has its line.
            for line in ("settings store", "photo could not be taken"):
                if line not in err:
                    extra.append(f"no line with {line!r}")
            self.expect("read-only state folder", code, err, (common.EXIT_DONE, common.EXIT_BOT_FAILED), None, extra)
        self.mounted(work, "readonly", "4m", case)

    def full_disk(self, work):
        def case(point):
            photo, rows = self.prepare_state(point)
            filler = os.path.join(point, "filler")
            subprocess.run(["dd", "if=/dev/zero", f"of={filler}", "bs=4k"], capture_output=True)
            code, out, err = common.run([self.binary, "--headless", "--state", point, "--autoplay"], 300)
            os.remove(filler)
            extra = self.intact(point, photo, rows)
            if "at GamePlaySceneDressUp" not in out:
                self.skipped.append("the photo on a full disk (autoplay did not reach dress-up)")
            elif "photo could not be taken" not in err:
                extra.append("no line saying the photo could not be taken")
            self.expect("full disk", code, err, (common.EXIT_DONE, common.EXIT_BOT_FAILED), None, extra)
        self.mounted(work, "full", "2m", case)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--inject", choices=["wrong-code"])
    args = parser.parse_args()
    checker = Checker(common.player(), args.inject)
    work = common.temp_dir("badinput")
    started = time.monotonic()
    try:
        checker.flags(work)
        checker.scripts(work)
        checker.host_replies(work)
        checker.damaged_store(work)
        checker.read_only(work)
        checker.full_disk(work)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    for line in checker.wrong[:30]:
        print(f"  {line}", file=sys.stderr)
    for line in checker.skipped:
        print(f"  skipped: {line}", file=sys.stderr)
    text = (f"{checker.cases} cases, {len(checker.wrong)} wrong"
            f"{', skipped: ' + '; '.join(checker.skipped) if checker.skipped else ''}; "
            f"{time.monotonic() - started:.0f} s (bar 0 wrong)")
    return common.figure("bad-input", text, not checker.wrong)


if __name__ == "__main__":
    sys.exit(main())
