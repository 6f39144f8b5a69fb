#!/usr/bin/env python3
"""GL exit trials: thousands of sanitizer-build runs (ASan, UBSan, LSan) that start GL, each with another
heap history before GL starts, so that the driver's thread-local blocks land at ever other offsets. The
leak check runs at every exit and must never fail: a signal, an abort, a sanitizer report, or its tracer
dying ("LeakSanitizer has encountered a fatal error") all count as a crash. Bar: 0 crashes and every
run ends in a documented way (exit 0, or 4 when the removed file spoiled it). The figure counts the
runs that started GL (their log says "rendering with EGL"); a run a removal ended before the photo
does not.

Kinds of trial, drawn at random (the seed is printed, so a run can be repeated):
  photo    autoplay of some activities in a random order ending with dress-up, whose photo starts GL
           after everything played before it; a random banner and window
  missing  the same with one random shipped file removed (hard-linked copy), which changes what the
           run allocates and logs before the photo
  frames   --frames from the first frame on, at a random window size, banner and length

Not part of `make reliability` (it takes about 15 minutes); run it when the sanitizer runtime, the GL
driver or the way the programs end GL changes. Knobs: GL_EXIT_TRIALS (default 3000), JOBS, SEED.
--tracking-on runs with the runtime's dynamic TLS tracking back on (intercept_tls_get_addr=1), the
setting under which the tracer crashed; --inject crash sends SIGSEGV to every 50th trial, to show that
crashes are counted.
"""

import argparse
import os
import random
import shutil
import subprocess
import sys
import time
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common  # noqa: E402

ACTIVITIES = ["cleaning", "drawing", "instruments", "puzzle", "eating"]
WINDOWS = [(960, 640), (1280, 720), (800, 600), (1024, 768), (1920, 1080), (640, 480)]
GL_STARTED = "rendering with EGL"
TRACER_FAILED = "LeakSanitizer has encountered a fatal error"


def trial_plan(rng, index, shipped):
    """(kind, extra arguments, the shipped file to remove or None) for one trial."""
    kind = rng.choice(["photo", "photo", "missing", "frames"])
    width, height = rng.choice(WINDOWS)
    arguments = ["--window", str(width), str(height)]
    banner = rng.choice([0, 0, 50, 100, 150])
    if banner:
        arguments += ["--banner", str(banner)]
    removed = None
    if kind == "frames":
        arguments += ["--frames", "frames", "--every", f"{rng.uniform(0.5, 4):.2f}",
                      "--seconds", f"{rng.uniform(1, 12):.2f}"]
    else:
        before = rng.sample(ACTIVITIES, rng.randint(0, len(ACTIVITIES)))
        arguments += ["--autoplay", ",".join(before + ["dressup"])]
        if kind == "missing":
            removed = rng.choice(shipped)
    return kind, arguments, removed


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--trials", type=int, default=int(os.environ.get("GL_EXIT_TRIALS", "3000")))
    parser.add_argument("--seed", type=int, default=int(os.environ.get("SEED", str(random.randrange(1 << 30)))))
    parser.add_argument("--tracking-on", action="store_true",
                        help="dynamic TLS tracking back on (intercept_tls_get_addr=1): the old crash's setting")
    parser.add_argument("--inject", choices=["crash"])
    args = parser.parse_args()
    binary = common.player(sanitized=True)
    started = time.monotonic()

    work = common.temp_dir("gl-exit")
    assets = os.path.join(common.REPO, "assets")
    shipped = sorted(os.path.relpath(os.path.join(folder, name), assets)
                     for folder, _, names in os.walk(assets) for name in names)
    base_root = os.path.join(work, "base-assets")
    shutil.copytree(assets, base_root)
    rng = random.Random(args.seed)
    plans = [trial_plan(rng, index, shipped) for index in range(args.trials)]
    env = dict(common.SANITIZER_ENV)
    if args.tracking_on:
        env["ASAN_OPTIONS"] += ":intercept_tls_get_addr=1"
    crash_logs = os.path.join(common.build_dir(common.BUILD), "reliability-crashes")

    def trial(index):
        kind, arguments, removed = plans[index]
        here = os.path.join(work, f"t{index}")
        os.makedirs(here)
        command = [binary, "--headless", "--state", "state"] + arguments
        if removed is not None:
            root = os.path.join(here, "assets")
            subprocess.run(["cp", "-al", base_root, root], check=True)
            os.remove(os.path.join(root, removed))
            command += ["--assets", root]
        if args.inject == "crash" and index % 50 == 0:
            command = ["sh", "-c", 'kill -SEGV $$; exec "$@"', "crash"] + command
        code, out, err = common.run(command, timeout=600, env=env, cwd=here)
        shutil.rmtree(here, ignore_errors=True)
        problem = None
        if common.crashed(code, err) or TRACER_FAILED in err:
            log = os.path.join(crash_logs, f"gl-exit-{index}.txt")
            os.makedirs(crash_logs, exist_ok=True)
            with open(log, "w") as kept:
                kept.write(f"exit {code}\n{' '.join(command)}\n--- stdout\n{out}\n--- stderr\n{err}")
            tracer = " (the leak check's tracer)" if TRACER_FAILED in err else ""
            problem = f"crashed ({code}){tracer}, log in {log}"
        elif code not in (common.EXIT_DONE, common.EXIT_ASSET_MISSING):
            problem = f"exit {code}: {err.strip()[-300:]}"
        return kind, " ".join(arguments) + (f" without {removed}" if removed else ""), GL_STARTED in err, problem

    with ThreadPoolExecutor(max(1, common.JOBS)) as pool:
        results = list(pool.map(trial, range(len(plans))))
    shutil.rmtree(work, ignore_errors=True)

    crashes = [(what, problem) for _, what, _, problem in results if problem and problem.startswith("crashed")]
    tracer = sum(1 for _, problem in crashes if "tracer" in problem)
    others = [(what, problem) for _, what, _, problem in results if problem and not problem.startswith("crashed")]
    no_gl = [what for _, what, gl, problem in results if not gl and not problem]
    for what, problem in crashes + others[:20]:
        print(f"  {what}: {problem}", file=sys.stderr)
    kinds = {kind: sum(1 for k, _, _, _ in results if k == kind) for kind in ("photo", "missing", "frames")}
    layouts = len({what for _, what, _, _ in results})
    text = (f"{len(results) - len(no_gl)} sanitizer runs that started GL of {len(results)} ({kinds['photo']} photo, "
            f"{kinds['missing']} with a file missing, {kinds['frames']} frames; {layouts} distinct runs; "
            f"seed {args.seed}{'; TLS tracking on' if args.tracking_on else ''}), {len(crashes)} crashes"
            f"{f' ({tracer} of them the leak check tracer)' if tracer else ''}, {len(others)} other faults; "
            f"{time.monotonic() - started:.0f} s (bar 0 crashes, 0 faults)")
    return common.figure("gl-exit", text, not crashes and not others and len(no_gl) < len(results))


if __name__ == "__main__":
    sys.exit(main())
