#!/usr/bin/env python3
"""Soak: every activity autoplay knows, round after round in one process, headless with rendering on
(a frame rendered and written every few simulated seconds); the resident set size is read from
/proc at the end of every round. Bars: growth from round 10 to the last round under 2 MB, peak RSS
under 150 MB.

The RSS at one round's end swings by a few MB with what the renderer and the frame writer hold at
that moment, so growth compares the median of rounds 10-19 with the median of the last ten rounds: a
leak moves every sample, a swing moves one.
"""

import statistics

import argparse
import os
import re
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common  # noqa: E402

ROUND_LINE = re.compile(r"^autoplay: round (\d+) of (\d+) ended")


def status_kb(pid, field):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rounds", type=int, default=int(os.environ.get("SOAK_ROUNDS", "100")))
    parser.add_argument("--every", type=float, default=float(os.environ.get("SOAK_EVERY", "8")),
                        help="simulated seconds between rendered frames (0: no rendering, to tell the renderer's share)")
    parser.add_argument("--growth-mb", type=float, default=2.0)
    parser.add_argument("--peak-mb", type=float, default=150.0)
    args = parser.parse_args()
    if args.rounds < 29:
        common.cannot_run("growth compares rounds 10-19 with the last ten: give at least 29 rounds")
    binary = common.player()
    work = common.temp_dir("soak")
    frames = os.path.join(work, "frames")
    started = time.monotonic()

    command = [binary, "--headless", "--state", os.path.join(work, "state"), "--autoplay", "--loops", str(args.rounds)]
    if args.every > 0:
        command += ["--frames", frames, "--every", str(args.every)]
    process = subprocess.Popen(command,
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, errors="replace")
    rss, anon, first_report, report, peak = {}, {}, "", [], 0
    for line in process.stdout:
        report.append(line)
        match = ROUND_LINE.match(line)
        if not match:
            continue
        number = int(match.group(1))
        rss[number] = status_kb(process.pid, "VmRSS")
        anon[number] = status_kb(process.pid, "RssAnon")
        peak = max(peak, status_kb(process.pid, "VmHWM"))
        if number == 1:
            first_report = "".join(report)
        # Only the memory is measured here: old frames go, so the disk does not fill up.
        for name in os.listdir(frames) if os.path.isdir(frames) else []:
            try:
                os.remove(os.path.join(frames, name))
            except OSError:
                pass
    code = process.wait()
    shutil.rmtree(work, ignore_errors=True)

    played, not_played = common.covered_activities(first_report)
    if code != 0 or len(rss) != args.rounds:
        print("".join(report[-20:]), file=sys.stderr)
        return common.figure("soak", f"the run ended with {code} after {len(rss)} of {args.rounds} rounds", False)
    early = statistics.median(rss[n] for n in range(10, 20)) / 1024.0
    late = statistics.median(rss[n] for n in range(args.rounds - 9, args.rounds + 1)) / 1024.0
    growth = late - early
    peak_mb = peak / 1024.0
    for number in sorted(rss):
        if number in (1, 2, 5, 10) or number % 10 == 0:
            print(f"  round {number}: {rss[number] / 1024.0:.1f} MB", file=sys.stderr)
    text = (f"{args.rounds} rounds of {', '.join(played) or 'no activity'}"
            f"{' (not played: ' + ', '.join(not_played) + ')' if not_played else ''}, a frame every {args.every:g} s; "
            f"RSS median {early:.1f} MB over rounds 10-19, {late:.1f} MB over the last ten "
            f"(growth {growth:+.2f} MB, bar < {args.growth_mb:g}; single samples {rss[10] / 1024.0:.1f} at round 10, "
            f"{rss[args.rounds] / 1024.0:.1f} at round {args.rounds}; anonymous memory {anon[10] / 1024.0:.1f} MB at "
            f"round 10, {anon[args.rounds] / 1024.0:.1f} MB at the last, the rest mapped files such as the GL "
            f"libraries), peak {peak_mb:.1f} MB (bar < {args.peak_mb:g}); "
            f"{time.monotonic() - started:.0f} s")
    return common.figure("soak", text, growth < args.growth_mb and peak_mb < args.peak_mb)


if __name__ == "__main__":
    sys.exit(main())
