#!/usr/bin/env python3
"""Kill trials: the game on autoplay is killed with SIGKILL at a random moment; the settings store it
leaves must pass sqlite3's integrity check with every key well typed, and the next start on that store
must reach the main menu with the values found in it. Bar: 0 lost or damaged values.

Trials run in parallel chains, each on its own store, so every start meets the store the last kill
left. A store file without its settings table (what a kill between creating the file and the table
leaves) and an empty file are tried on purpose too.

--inject damage|truncate breaks the store after some kills (a value deleted, the file cut in half),
to show that the check fails when values are lost.
"""

import argparse
import json
import os
import random
import signal
import subprocess
import sys
import threading
import time
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common  # noqa: E402

MENU_SCRIPT = "until-scene MainMenu 30\ndump {dump}\n"
TYPES = {"bool", "int", "text"}


def read_store(path):
    """(rows by key, problems, has_table: None when there is no file). Problems name every damaged value."""
    if not os.path.exists(path):
        return {}, [], None
    verdict, error = common.sqlite(path, "PRAGMA integrity_check")
    if verdict is None:
        return {}, [f"sqlite3 cannot read the store: {error}"], False
    texts = [next(iter(row.values())) for row in verdict]
    if texts != ["ok"]:
        return {}, [f"integrity check: {'; '.join(map(str, texts))}"], False
    tables, error = common.sqlite(path, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'settings'")
    if tables is None:
        return {}, [error], False
    if not tables:
        return {}, [], False
    rows, error = common.sqlite(path, "SELECT key, type, typeof(value) AS stored, value FROM settings")
    if rows is None:
        return {}, [error], True
    problems, values = [], {}
    for row in rows:
        key, kind, stored, value = row["key"], row["type"], row["stored"], row["value"]
        if kind not in TYPES:
            problems.append(f"{key}: unknown type {kind!r}")
        elif kind == "bool" and not (stored == "integer" and value in (0, 1)):
            problems.append(f"{key}: bool stored as {stored} {value!r}")
        elif kind == "int" and not (stored == "integer" and -2**31 <= value < 2**31):
            problems.append(f"{key}: int stored as {stored} {value!r}")
        elif kind == "text" and stored != "text":
            problems.append(f"{key}: text stored as {stored}")
        values[key] = (kind, bool(value) if kind == "bool" else value)
    return values, problems, True


def start_to_menu(binary, state, work):
    """Starts the game on the store and stops in the main menu; (settings from the dump, problem)."""
    dump = os.path.join(work, "menu.json")
    script = os.path.join(work, "menu.txt")
    with open(script, "w") as out:
        out.write(MENU_SCRIPT.format(dump=dump))
    if os.path.exists(dump):
        os.remove(dump)
    code, _, err = common.run([binary, "--headless", "--state", state, "--script", script], timeout=120)
    if code != 0:
        return None, f"the start on the store ended with {code}: {err.strip().splitlines()[-1:] or ''}"
    with open(dump) as text:
        state_dump = json.load(text)
    if state_dump.get("scene") != "MainMenu":
        return None, f"the start stopped in {state_dump.get('scene')}, not the main menu"
    return {key: (entry["type"], entry["value"]) for key, entry in state_dump["settings"].items()}, ""


def compare(found, restarted, launch_values):
    """Values the start must keep: every key found in the store, as found, unless the launch itself
    writes it (then as every launch writes it)."""
    problems = []
    for key, (kind, value) in found.items():
        if key not in restarted:
            problems.append(f"{key} lost")
            continue
        expected = launch_values.get(key, (kind, value))
        if restarted[key] != expected:
            problems.append(f"{key}: {restarted[key]} after the start, expected {expected}")
    for key, expected in launch_values.items():
        if restarted.get(key) != expected:
            problems.append(f"{key}: launch value {restarted.get(key)}, expected {expected}")
    return problems


def inject(kind, path, rng):
    if kind == "damage":
        rows, _ = common.sqlite(path, "SELECT key FROM settings")
        if rows:
            key = rng.choice(rows)["key"].replace("'", "''")
            common.sqlite(path, f"DELETE FROM settings WHERE key = '{key}'")
    elif kind == "truncate" and os.path.exists(path):
        size = os.path.getsize(path)
        with open(path, "r+b") as store:
            store.truncate(size // 2)


class Chain:
    def __init__(self, index, binary, run_seconds, launch_values, injected, seed):
        self.binary = binary
        self.work = common.temp_dir(f"kill{index}")
        self.state = os.path.join(self.work, "state")
        self.store = os.path.join(self.state, "settings.db")
        self.run_seconds = run_seconds
        self.launch_values = launch_values
        self.injected = injected
        self.rng = random.Random(seed)
        self.previous = {}

    def trial(self, number):
        """Problems of one trial (empty: good) and whether the kill came before the run ended."""
        process = subprocess.Popen([self.binary, "--headless", "--state", self.state, "--autoplay"],
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(self.rng.uniform(0.0, self.run_seconds))
        killed = process.poll() is None
        if killed:
            process.send_signal(signal.SIGKILL)
        process.wait()
        if self.injected and number % 10 == 0:
            inject(self.injected, self.store, self.rng)

        found, problems, has_table = read_store(self.store)
        # A key once in the store is never removed by the game: one that went missing was lost.
        problems += [f"{key} vanished from the store" for key in self.previous if key not in found]
        restarted, problem = start_to_menu(self.binary, self.state, self.work)
        if problem:
            problems.append(problem)
        else:
            problems += compare(found, restarted, self.launch_values)
            self.previous = restarted
        return problems, killed, has_table


def launch_values(binary):
    """What a launch to the main menu writes, from a start on a fresh store."""
    work = common.temp_dir("kill-fresh")
    values, problem = start_to_menu(binary, os.path.join(work, "state"), work)
    if problem:
        common.cannot_run(f"a fresh start does not reach the main menu: {problem}")
    return values


def made_stores(binary, launch):
    """Stores a kill can leave at their worst: a database without its table, an empty file."""
    problems = []
    for name, make in (("no settings table", lambda p: common.sqlite(p, "CREATE TABLE other (x); DROP TABLE other")),
                       ("empty file", lambda p: open(p, "w").close())):
        work = common.temp_dir("kill-made")
        state = os.path.join(work, "state")
        os.makedirs(state)
        make(os.path.join(state, "settings.db"))
        restarted, problem = start_to_menu(binary, state, work)
        if problem:
            problems.append(f"{name}: {problem}")
            continue
        problems += [f"{name}: {p}" for p in compare({}, restarted, launch)]
        _, store_problems, has_table = read_store(os.path.join(state, "settings.db"))
        problems += [f"{name}: {p}" for p in store_problems]
        if not has_table:
            problems.append(f"{name}: the start left no settings table")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--trials", type=int, default=int(os.environ.get("KILL_TRIALS", "1000")))
    parser.add_argument("--inject", choices=["damage", "truncate"])
    parser.add_argument("--seed", type=int, default=int(time.time()))
    args = parser.parse_args()
    binary = common.player()

    started = time.monotonic()
    code, _, err = common.run([binary, "--headless", "--state", common.temp_dir("kill-time"), "--autoplay"], 300)
    if code != 0:
        common.cannot_run(f"autoplay does not finish ({code}): {err.strip()[-300:]}")
    # Most kills land inside a run; the rest after it ended, on a store at rest.
    run_seconds = time.monotonic() - started

    launch = launch_values(binary)
    problems = made_stores(binary, launch)
    workers = max(1, min(common.JOBS, args.trials))
    chains = [Chain(i, binary, run_seconds, launch, args.inject, args.seed + i) for i in range(workers)]
    lock = threading.Lock()
    tally = {"bad": 0, "killed": 0, "no_table": 0, "no_file": 0}
    bad_lines = []

    def run_chain(index):
        chain = chains[index]
        for number in range(index, args.trials, workers):
            trial_problems, killed, has_table = chain.trial(number)
            with lock:
                tally["killed"] += killed
                tally["no_table"] += has_table is False
                tally["no_file"] += has_table is None
                if trial_problems:
                    tally["bad"] += 1
                    bad_lines.append(f"trial {number}: " + "; ".join(trial_problems))

    with ThreadPoolExecutor(workers) as pool:
        list(pool.map(run_chain, range(workers)))

    for line in problems + bad_lines[:20]:
        print(f"  {line}", file=sys.stderr)
    bad = tally["bad"] + (1 if problems else 0)
    text = (f"{args.trials} trials ({tally['killed']} killed mid-run; left {tally['no_file']} without a "
            f"store file, {tally['no_table']} with a file without the settings table), {bad} with lost or damaged values; made stores (no table, empty file) "
            f"{'handled' if not problems else 'NOT handled'}; {time.monotonic() - started:.0f} s (bar 0)")
    return common.figure("kill-trials", text, bad == 0)


if __name__ == "__main__":
    sys.exit(main())
