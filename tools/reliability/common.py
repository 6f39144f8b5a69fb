"""What the reliability checks share: where the players are, how to run them, and how a check reports.

Each check prints one figure line, "NAME: figure ... (bar ...) PASS|FAIL", and exits 0 when its bar
is met, 1 when it is missed, 2 when it could not run at all.
"""

import json
import os
import re
import signal
import subprocess
import sys
import tempfile

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
BUILD = os.environ.get("BUILD", "build")
SAN_BUILD = os.environ.get("SAN_BUILD", "build-sanitize")
JOBS = int(os.environ.get("JOBS", str(os.cpu_count() or 4)))

# The player's exit codes (app/player/HeadlessPlayer.cpp, `chalkwick --help`).
EXIT_DONE = 0
EXIT_GAME_FAILED = 1
EXIT_BAD_INPUT = 2
EXIT_BOT_FAILED = 3
EXIT_ASSET_MISSING = 4

SANITIZER_ENV = {
    "ASAN_OPTIONS": "detect_leaks=1:abort_on_error=1",
    "UBSAN_OPTIONS": "print_stacktrace=1:halt_on_error=1",
}
SANITIZER_REPORT = re.compile(r"ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: \w+Sanitizer")


def build_dir(name):
    return name if os.path.isabs(name) else os.path.join(REPO, name)


def player(sanitized=False):
    path = os.path.join(build_dir(SAN_BUILD if sanitized else BUILD), "bin", "chalkwick")
    if not os.access(path, os.X_OK):
        cannot_run(f"no player at {path} (make build{' test-sanitize' if sanitized else ''} first)")
    return path


def cannot_run(why):
    print(f"{os.path.basename(sys.argv[0])}: cannot run: {why}", file=sys.stderr)
    sys.exit(2)


def temp_dir(prefix):
    return tempfile.mkdtemp(prefix=f"chalkwick-{prefix}-")


def run(command, timeout, env=None, cwd=None, stdin=None):
    """Runs a command; returns (exit code or -signal, stdout, stderr). A time-out counts as SIGKILL."""
    full_env = dict(os.environ)
    if env:
        full_env.update(env)
    try:
        done = subprocess.run(command, capture_output=True, text=True, errors="replace", timeout=timeout,
                              env=full_env, cwd=cwd, stdin=stdin if stdin is not None else subprocess.DEVNULL)
        return done.returncode, done.stdout, done.stderr
    except subprocess.TimeoutExpired as expired:
        out = expired.stdout.decode(errors="replace") if isinstance(expired.stdout, bytes) else (expired.stdout or "")
        err = expired.stderr.decode(errors="replace") if isinstance(expired.stderr, bytes) else (expired.stderr or "")
        return -signal.SIGKILL, out, err + "\n[timed out]"


def sqlite(path, sql):
    """(rows as dicts, "") from sqlite3's JSON output, or (None, why) when sqlite3 fails."""
    code, out, err = run(["sqlite3", "-batch", "-json", path, sql], timeout=30)
    if code != 0:
        return None, err.strip() or f"sqlite3 exit {code}"
    return (json.loads(out) if out.strip() else []), ""


def crashed(code, stderr):
    """A signal, a sanitizer report or an abort: anything but a normal end."""
    return code < 0 or code > 128 or bool(SANITIZER_REPORT.search(stderr))


def covered_activities(report):
    """(played, not played) activity names from an autoplay report, in hub order."""
    played, other = [], []
    for line in report.splitlines():
        match = re.match(r"^(\w+): (played to its end|no bot registered|the bot could not finish)", line)
        if match:
            (played if match.group(2) == "played to its end" else other).append(match.group(1))
    return played, other


def figure(name, text, passed):
    print(f"{name}: {text} {'PASS' if passed else 'FAIL'}", flush=True)
    return 0 if passed else 1
