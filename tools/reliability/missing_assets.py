#!/usr/bin/env python3
"""Missing-asset trials: for every file the game ships and every compiled scene file, that one file
is removed and the whole autoplay is played. Bar: 0 crashes (a signal or a sanitizer report), and
every run ends in a documented way: the log names the missing file whenever the game asked for it,
and a run the removal spoiled exits 4 ("a file the game asked for was missing"), never 1 or 3.

Which files the game asks for comes from a complete run traced with strace (when it is installed);
without strace only the runs that the removal spoiled are held to naming the file.

--inject crash sends SIGSEGV to every 20th trial, to show that crashes are counted.
"""

import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import time
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common  # noqa: E402


def shipped_files(root):
    return sorted(os.path.relpath(os.path.join(folder, name), root)
                  for folder, _, names in os.walk(root) for name in names)


def asked_files(binary, root, compiled, work):
    """Paths under root and compiled that a complete run opened or looked at, or None without strace."""
    if shutil.which("strace") is None:
        return None
    trace = os.path.join(work, "trace.txt")
    code, _, err = common.run(["strace", "-f", "-qq", "-e", "trace=%file", "-o", trace, binary, "--headless",
                               "--state", os.path.join(work, "trace-state"), "--assets", root,
                               "--compiled", compiled, "--autoplay"], timeout=600)
    if code != 0:
        common.cannot_run(f"the traced complete run failed ({code}): {err.strip()[-300:]}")
    seen = set()
    with open(trace, errors="replace") as lines:
        for line in lines:
            if "ENOENT" in line:
                continue
            for path in re.findall(r'"([^"]+)"', line):
                seen.add(os.path.normpath(path))
    return seen


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--inject", choices=["crash"])
    parser.add_argument("--only", help="remove only the files whose names contain this text (to look again at a few)")
    parser.add_argument("--plain", action="store_true", help="use the plain build even when the sanitizer one exists")
    args = parser.parse_args()
    plain = common.player()
    sanitized_path = os.path.join(common.build_dir(common.SAN_BUILD), "bin", "chalkwick")
    sanitized = not args.plain and os.access(sanitized_path, os.X_OK)
    binary = sanitized_path if sanitized else plain
    started = time.monotonic()

    work = common.temp_dir("missing")
    assets = os.path.join(common.REPO, "assets")
    compiled = os.path.join(common.build_dir(common.BUILD), "assets")
    originals = [("assets", assets, name) for name in shipped_files(assets)]
    originals += [("compiled", compiled, name) for name in shipped_files(compiled) if name.endswith(".csb")]
    if args.only:
        originals = [entry for entry in originals if args.only in f"{entry[0]}/{entry[2]}"]
    if not originals:
        common.cannot_run("no asset files found")

    crash_logs = os.path.join(common.build_dir(common.BUILD), "reliability-crashes")
    base_root, base_compiled = os.path.join(work, "base", "assets"), os.path.join(work, "base", "compiled")
    shutil.copytree(assets, base_root)
    shutil.copytree(compiled, base_compiled)
    asked = asked_files(plain, base_root, base_compiled, work)

    def trial(index):
        kind, _, name = originals[index]
        here = os.path.join(work, f"t{index}")
        root, scenes = os.path.join(here, "assets"), os.path.join(here, "compiled")
        os.makedirs(here)
        # Hard links: a copy of the tree in no time, and the removal touches only this copy.
        subprocess.run(["cp", "-al", base_root, root], check=True)
        subprocess.run(["cp", "-al", base_compiled, scenes], check=True)
        removed = os.path.join(root if kind == "assets" else scenes, name)
        os.remove(removed)
        command = [binary, "--headless", "--state", os.path.join(here, "state"), "--assets", root,
                   "--compiled", scenes, "--autoplay"]
        if args.inject == "crash" and index % 20 == 0:
            command = ["sh", "-c", 'kill -SEGV $$; exec "$@"', "crash"] + command
        code, out, err = common.run(command, timeout=300, env=common.SANITIZER_ENV if sanitized else None)
        shutil.rmtree(here, ignore_errors=True)
        was_asked = asked is None or os.path.normpath(os.path.join(base_root if kind == "assets" else base_compiled,
                                                                   name)) in asked
        problems = []
        if common.crashed(code, err):
            # The whole log is kept where the figure line says, for whoever looks into it.
            log = os.path.join(crash_logs, f"{kind}-{name.replace('/', '_')}.txt")
            os.makedirs(crash_logs, exist_ok=True)
            with open(log, "w") as kept:
                kept.write(f"exit {code}\n{' '.join(command)}\n--- stdout\n{out}\n--- stderr\n{err}")
            report = [line for line in err.splitlines()
                      if common.SANITIZER_REPORT.search(line) or " #" in line or "Sanitizer has encountered" in line]
            problems.append(f"crashed ({code}), log in {log}: " + " / ".join(report[:12])[:1500])
        elif code not in (common.EXIT_DONE, common.EXIT_ASSET_MISSING):
            problems.append(f"exit {code}, not 0 or 4: {err.strip()[-300:]}")
        if not problems and (was_asked if asked is not None else code != 0) and os.path.basename(name) not in err:
            problems.append("the log does not name it")
        played, _ = common.covered_activities(out)
        return f"{kind}/{name}", code, problems, played

    workers = max(1, common.JOBS)
    with ThreadPoolExecutor(workers) as pool:
        results = list(pool.map(trial, range(len(originals))))
    shutil.rmtree(work, ignore_errors=True)

    crashes = sum(1 for _, code, problems, _ in results if any(p.startswith("crashed") for p in problems))
    # LeakSanitizer's own stop-the-world tracer dying at exit: still no normal end, but named apart.
    tracer = sum(1 for _, _, problems, _ in results if any("LeakSanitizer has encountered" in p for p in problems))
    bad = [(name, problems) for name, _, problems, _ in results if problems]
    unfinishable = [name for name, code, _, _ in results if code == common.EXIT_ASSET_MISSING]
    # Every crash in full, then the first other faults.
    bad.sort(key=lambda entry: not any(p.startswith("crashed") for p in entry[1]))
    for index, (name, problems) in enumerate(bad):
        if index < crashes or index < 20:
            print(f"  {name}: {'; '.join(problems)}", file=sys.stderr)
    for name in unfinishable:
        print(f"  unfinishable without {name} (exit 4)", file=sys.stderr)
    shipped = sum(1 for kind, _, _ in originals if kind == "assets")
    text = (f"{len(originals)} removals ({shipped} shipped files, {len(originals) - shipped} compiled scenes; "
            f"{'sanitizer' if sanitized else 'plain'} build; {'strace' if asked is not None else 'no strace'}), "
            f"{crashes} crashes{f' ({tracer} of them LeakSanitizer failing at exit)' if tracer else ''}, {len(bad) - crashes} other faults, {len(unfinishable)} unfinishable (exit 4); "
            f"{time.monotonic() - started:.0f} s (bar 0 crashes, 0 faults)")
    return common.figure("missing-assets", text, not bad)


if __name__ == "__main__":
    sys.exit(main())
