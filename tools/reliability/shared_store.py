#!/usr/bin/env python3
"""Shared-store check: the settings store is shared with the phone's host, which writes it from its own
process. While the whole autoplay plays again and again on one store (SHARED_ROUNDS runs, each a new
process that opens it anew), a second process writes and reads that store in a loop the way a host
would: single writes of its own keys in every type, a few writes in one transaction that holds the
write lock for a moment, reads of its own keys and of the game's, and now and then a checkpoint. The
second process got there first: it made the file (in SQLite's default journal mode) before the game's
first start.

Bar: no write of either side is lost (the host reads back each of its writes at once and finds every
last value in the store at the end; each run of the game ends with exactly the settings the same runs
leave on a store of their own, with no second process), no "database is locked" or other store failure
reaches the game (its log) or the host (an error of its own), every run exits 0, and the store passes
SQLite's integrity check at the end.

--inject lose drops one of the host's writes from the store behind the game's back, to show that a
lost write is caught.
"""

import argparse
import json
import os
import re
import shutil
import sqlite3
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common  # noqa: E402

# The store's one table, as engine/platform/Settings.cpp makes it.
CREATE_TABLE = "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)"
UPSERT = ("INSERT INTO settings (key, type, value) VALUES (?, ?, ?) "
          "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value")
HOST_PREFIX = "hostShared"
# The game's log lines of a store that failed it (engine/platform/Settings.cpp) and SQLite's own words.
STORE_TROUBLE = re.compile(r"settings( store)?[: ].*(cannot|damaged|in memory|stays in)|database is locked|"
                           r"SQLITE_BUSY", re.IGNORECASE)
GAME_KEYS_READ = ["touchState", "soundState", "HandPointerPosition", "video10Viewed", "scaleY"]


def host_value(counter):
    """The host writes every type the store holds: bool, int and text."""
    kind = counter % 3
    if kind == 0:
        return "bool", counter % 2
    if kind == 1:
        return "int", counter
    return "text", f"value {counter}"


def host_loop(path, stop_file, result_file):
    """The second process: writes and reads until the stop file appears; its record goes to result_file."""
    db = sqlite3.connect(path, timeout=10.0, isolation_level=None)
    db.execute(CREATE_TABLE)
    last, errors, writes, reads, counter = {}, [], 0, 0, 0

    def check(key):
        nonlocal reads
        row = db.execute("SELECT type, value FROM settings WHERE key = ?", (key,)).fetchone()
        reads += 1
        if row is None or list(row) != list(last[key]):
            errors.append(f"{key} read back as {row}, written as {last[key]}")

    while not os.path.exists(stop_file):
        counter += 1
        try:
            step = counter % 10
            if step < 6:
                key = f"{HOST_PREFIX}{counter % 40}"
                last[key] = host_value(counter)
                db.execute(UPSERT, (key, *last[key]))
                writes += 1
                check(key)
            elif step < 8:
                # Several keys in one transaction, the write lock held meanwhile (the game waits).
                db.execute("BEGIN IMMEDIATE")
                keys = [f"{HOST_PREFIX}Batch{(counter + n) % 12}" for n in range(4)]
                for n, key in enumerate(keys):
                    last[key] = host_value(counter + n)
                    db.execute(UPSERT, (key, *last[key]))
                time.sleep(0.002)
                db.execute("COMMIT")
                writes += len(keys)
                for key in keys:
                    check(key)
            elif step == 8:
                for key in GAME_KEYS_READ:
                    db.execute("SELECT type, value FROM settings WHERE key = ?", (key,)).fetchone()
                    reads += 1
            elif counter % 200 == 9:
                db.execute("PRAGMA wal_checkpoint(PASSIVE)").fetchall()
        except sqlite3.Error as error:
            errors.append(f"{type(error).__name__}: {error}")
            if db.in_transaction:
                db.execute("ROLLBACK")
    db.close()
    with open(result_file, "w") as out:
        json.dump({"last": last, "errors": errors, "writes": writes, "reads": reads}, out)


def game_settings(dump_path):
    with open(dump_path) as dumped:
        settings = json.load(dumped)["settings"]
    return {key: value for key, value in settings.items() if not key.startswith(HOST_PREFIX)}


def play_rounds(binary, state, rounds, work, tag):
    """Runs the whole autoplay `rounds` times on one store; (the game's settings after each, problems)."""
    after, problems = [], []
    for index in range(rounds):
        dump = os.path.join(work, f"{tag}-{index}.json")
        code, out, err = common.run([binary, "--headless", "--state", state, "--autoplay", "--dump", dump],
                                    timeout=600)
        trouble = [line for line in err.splitlines() if STORE_TROUBLE.search(line)]
        if code != common.EXIT_DONE:
            problems.append(f"{tag} run {index + 1}: exit {code}: {err.strip()[-300:]}")
        if trouble:
            problems.append(f"{tag} run {index + 1}: the store failed the game: " + " / ".join(trouble[:3]))
        after.append(game_settings(dump) if os.path.exists(dump) else None)
    return after, problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rounds", type=int, default=int(os.environ.get("SHARED_ROUNDS", "8")))
    parser.add_argument("--inject", choices=["lose"])
    parser.add_argument("--host", nargs=3, metavar=("STORE", "STOP", "RESULT"), help=argparse.SUPPRESS)
    args = parser.parse_args()
    if args.host:
        host_loop(*args.host)
        return 0

    binary = common.player()
    started = time.monotonic()
    work = common.temp_dir("shared")
    # The same runs on a store of their own: what each run must leave when nothing else writes.
    alone, problems = play_rounds(binary, os.path.join(work, "alone"), args.rounds, work, "alone")

    state = os.path.join(work, "shared")
    os.makedirs(state)
    store = os.path.join(state, "settings.db")
    stop, result = os.path.join(work, "stop"), os.path.join(work, "host.json")
    host = subprocess.Popen([sys.executable, os.path.abspath(__file__), "--host", store, stop, result])
    while not os.path.exists(store) and host.poll() is None:
        time.sleep(0.01)
    time.sleep(0.2)  # the host is writing before the game's first start
    shared, shared_problems = play_rounds(binary, state, args.rounds, work, "shared")
    problems += shared_problems
    with open(stop, "w"):
        pass
    host.wait(timeout=60)
    if host.returncode != 0 or not os.path.exists(result):
        common.cannot_run(f"the host process failed ({host.returncode})")
    with open(result) as record:
        host_record = json.load(record)

    if args.inject == "lose":
        key = sorted(host_record["last"])[0]
        meddler = sqlite3.connect(store, isolation_level=None)
        meddler.execute("DELETE FROM settings WHERE key = ?", (key,))
        meddler.close()

    for index, (mine, theirs) in enumerate(zip(shared, alone)):
        if mine != theirs:
            changed = sorted(key for key in set(mine or {}) | set(theirs or {})
                             if (mine or {}).get(key) != (theirs or {}).get(key))
            problems.append(f"run {index + 1} left other settings than alone: {', '.join(changed[:8])}")
    rows, why = common.sqlite(store, "SELECT key, type, value FROM settings")
    if rows is None:
        problems.append(f"cannot read the store: {why}")
        rows = []
    stored = {row["key"]: [row["type"], row["value"]] for row in rows}
    lost = [key for key, value in host_record["last"].items() if stored.get(key) != list(value)]
    if lost:
        problems.append(f"{len(lost)} of the host's writes lost: {', '.join(sorted(lost)[:8])}")
    # The game's own keys as the file holds them, beside the dumps (a game that fell back to memory
    # would dump the same settings and keep none).
    alone_rows, why = common.sqlite(os.path.join(work, "alone", "settings.db"), "SELECT key, type, value FROM settings")
    game_stored = {key: value for key, value in stored.items() if not key.startswith(HOST_PREFIX)}
    game_alone = {row["key"]: [row["type"], row["value"]] for row in alone_rows or []}
    game_lost = sorted(key for key in set(game_stored) | set(game_alone) if game_stored.get(key) != game_alone.get(key))
    if game_lost:
        problems.append(f"the store holds other game values than alone: {', '.join(game_lost[:8])}")
    problems += [f"host: {error}" for error in host_record["errors"][:10]]
    check, why = common.sqlite(store, "PRAGMA integrity_check")
    verdict = check[0]["integrity_check"] if check else why
    if verdict != "ok":
        problems.append(f"integrity check: {verdict}")

    shutil.rmtree(work, ignore_errors=True)
    for problem in problems[:20]:
        print(f"  {problem}", file=sys.stderr)
    text = (f"{args.rounds} whole autoplays on a store a second process wrote {host_record['writes']} times and "
            f"read {host_record['reads']} times meanwhile: {len(lost)} host writes lost, {len(game_lost)} game keys "
            f"with other values than alone, "
            f"{sum(1 for mine, theirs in zip(shared, alone) if mine != theirs)} runs with other settings than "
            f"alone, {len(host_record['errors'])} host errors, integrity {verdict}; "
            f"{time.monotonic() - started:.0f} s (bar 0 lost, 0 store failures, integrity ok)")
    return common.figure("shared-store", text, not problems)


if __name__ == "__main__":
    sys.exit(main())
