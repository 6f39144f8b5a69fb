#!/usr/bin/env python3
"""Fuzzing: `make fuzz` (each libFuzzer target for FUZZ_SECONDS) on its working corpus in the fuzz
build, which stays out of the repository. Bar: 0 new crashes. A crash input found becomes a seed of
its target under tests/fuzz/seeds/, so the next runs and the replay tests start from it; commit it
with the fix.
"""

import os
import re
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common  # noqa: E402

TARGET_LINE = re.compile(r"^(\w+)_fuzzer\s+runs\s+(\S+)\s+new crashes\s+(\d+)")


def main():
    seconds = os.environ.get("FUZZ_SECONDS", "60")
    fuzz_build = common.build_dir(os.environ.get("FUZZ_BUILD", "build-fuzz"))
    crashes_root = os.path.join(fuzz_build, "fuzz", "crashes")
    before = {}
    for folder, _, names in os.walk(crashes_root):
        for name in names:
            before[os.path.join(folder, name)] = True
    started = time.monotonic()
    code, out, err = common.run(["make", "-C", common.REPO, "fuzz", f"FUZZ_SECONDS={seconds}",
                                 f"FUZZ_BUILD={fuzz_build}", f"JOBS={common.JOBS}"], timeout=3600)
    targets = [TARGET_LINE.match(line) for line in out.splitlines()]
    targets = [m for m in targets if m]
    if not targets:
        print((out + err).strip()[-2000:], file=sys.stderr)
        return common.figure("fuzz", f"`make fuzz` ran no target (exit {code})", False)

    seeded = []
    for folder, _, names in os.walk(crashes_root):
        target = os.path.basename(folder).replace("_fuzzer", "")
        for name in names:
            path = os.path.join(folder, name)
            if path in before:
                continue
            seeds = os.path.join(common.REPO, "tests", "fuzz", "seeds", target)
            os.makedirs(seeds, exist_ok=True)
            shutil.copy(path, os.path.join(seeds, name))
            seeded.append(f"tests/fuzz/seeds/{target}/{name}")
    for line in seeded:
        print(f"  new crash input, now a seed: {line}", file=sys.stderr)
    crashes = sum(int(m.group(3)) for m in targets)
    runs = ", ".join(f"{m.group(1)} {m.group(2)}" for m in targets)
    text = (f"{len(targets)} targets x {seconds} s (runs: {runs}), {crashes} new crashes; "
            f"{time.monotonic() - started:.0f} s (bar 0)")
    return common.figure("fuzz", text, crashes == 0 and code == 0)


if __name__ == "__main__":
    sys.exit(main())
