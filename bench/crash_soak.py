#!/usr/bin/env python3
"""Crash-durability soak for the stored settings (not part of CI).

writes:   N runs of the game writing stored settings from a script, each
          killed with SIGKILL at a random moment. After every kill the store
          must open (`prefs dump` exits 0), `pragma integrity_check` on a
          copy of it must say ok, and every write the game acknowledged
          ("pref set ... -> ok") must be there.
firstrun: N first starts on fresh data folders, each killed at a random
          moment around the first-run seeding; every store must hold all of
          the first-run set or none of it.

usage: bench/crash_soak.py [writes|firstrun] [-n N] [--binary PATH] [--seed S]
"""
import argparse
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time

FIRST_RUN = ["GameFirstRun", "Cash", "Medal", "Star", "Grenade", "Armor", "TotalEnemyKillShot",
             "TotalEnemyKillHeadShot", "ShotAccuracy", "LongestShot", "GamePlayTime", "ItemBuyStatus0",
             "RFPSPrimaryWeapon", "RFPSSecondaryWeapon"]


def dump(binary, data):
    out = subprocess.run([binary, "prefs", "dump", "--data-dir", data], capture_output=True, text=True)
    entries = {}
    for line in out.stdout.splitlines():
        key, kind, value = line.split("\t", 2)
        entries[key] = (kind, value)
    return out.returncode, entries, out.stderr


def integrity(data):
    """integrity_check on a copy: the check itself must not touch the store."""
    with tempfile.TemporaryDirectory() as tmp:
        for name in ("prefs.db", "prefs.db-wal"):
            if os.path.exists(os.path.join(data, name)):
                shutil.copy(os.path.join(data, name), tmp)
        if not os.path.exists(os.path.join(tmp, "prefs.db")):
            return "ok"  # killed before the store was made
        db = sqlite3.connect(os.path.join(tmp, "prefs.db"))
        try:
            return db.execute("pragma integrity_check").fetchone()[0]
        finally:
            db.close()


def run_killed(cmd, delay):
    """Starts cmd, kills it after `delay` seconds; returns (stdout lines, killed)."""
    proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, bufsize=1)
    lines = []
    reader = threading.Thread(target=lambda: lines.extend(proc.stdout))
    reader.start()
    time.sleep(delay)
    killed = proc.poll() is None
    if killed:
        proc.send_signal(signal.SIGKILL)
    proc.wait()
    reader.join()
    return lines, killed


def timed(cmd):
    start = time.monotonic()
    subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    return time.monotonic() - start


def soak_writes(args, rng, work):
    data = os.path.join(work, "data")
    script = os.path.join(work, "writes.tws")
    acked = {}  # key -> (kind, value) of the last acknowledged write
    counter = 0
    failures = []
    kills = 0
    writes_acked = 0
    full = None
    for run in range(args.n):
        # 300 writes over 40 keys of all three kinds, a frame now and then.
        lines, plan = [], []
        for i in range(300):
            counter += 1
            key = "Soak%d" % rng.randrange(40)
            kind = ("int", "float", "text")[rng.randrange(3)]
            value = {"int": str(counter), "float": "%d.5" % counter, "text": "v%d" % counter}[kind]
            lines.append("pref set %s %s %s" % (key, kind, value))
            plan.append((key, kind, value))
            if i % 25 == 0:
                lines.append("frames 1")
        with open(script, "w") as f:
            f.write("\n".join(lines) + "\n")
        cmd = [args.binary, "--headless", "--data-dir", data, "--script", script]
        if full is None:
            full = timed(cmd)  # calibrates the kill window; its writes are the first acknowledged
            for key, kind, value in plan:
                acked[key] = (kind, value)
        out, killed = run_killed(cmd, rng.uniform(0, full * 1.1))
        kills += killed
        done = [l for l in out if l.startswith("pref set ") and l.rstrip("\n").endswith(" -> ok")]
        in_flight = plan[len(done)] if len(done) < len(plan) else None
        for key, kind, value in plan[:len(done)]:
            acked[key] = (kind, value)
        writes_acked += len(done)

        check = integrity(data)
        code, stored, err = dump(args.binary, data)
        # The game's own open: integrity check, nothing moved aside.
        opened = subprocess.run([args.binary, "--headless", "--data-dir", data, "--frames", "0"],
                                capture_output=True, text=True)
        if opened.returncode != 0 or "corrupt" in opened.stderr or "damaged" in opened.stderr:
            failures.append("run %d: the game's open: exit %d %s" % (run, opened.returncode, opened.stderr.strip()))
        if check != "ok":
            failures.append("run %d: integrity_check: %s" % (run, check))
        if code != 0:
            failures.append("run %d: prefs dump exit %d: %s" % (run, code, err.strip()))
            continue
        for key, want in acked.items():
            got = stored.get(key)
            if got == want:
                continue
            if in_flight and in_flight[0] == key and got == in_flight[1:]:
                acked[key] = got  # the write in flight landed; now it is the last one
                continue
            failures.append("run %d: %s is %s, acknowledged %s" % (run, key, got, want))
        if in_flight and stored.get(in_flight[0]) == in_flight[1:]:
            acked[in_flight[0]] = in_flight[1:]
    print("writes: %d runs, %d killed while running, %d acknowledged writes checked; %d failures"
          % (args.n, kills, writes_acked, len(failures)))
    return failures


def run_killed_after(cmd, marker, delay):
    """Starts cmd and kills it `delay` seconds after `marker` shows on its
    stderr (or at its end); returns whether it was killed while running."""
    proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, bufsize=1)
    for line in proc.stderr:
        if marker in line:
            break
    time.sleep(delay)
    killed = proc.poll() is None
    if killed:
        proc.send_signal(signal.SIGKILL)
    proc.stderr.read()
    proc.wait()
    return killed


def soak_firstrun(args, rng, work):
    # The first frame, right after the splash scene loads, seeds the store:
    # each kill lands at a random moment of the 20 ms from that load on.
    counts = {"none": 0, "all": 0, "partial": 0}
    failures = []
    kills = 0
    for run in range(args.n):
        data = os.path.join(work, "fr%d" % run)
        kills += run_killed_after([args.binary, "--headless", "--data-dir", data, "--frames", "3"],
                                  'scene "Splash" loaded', rng.uniform(0, 0.020))
        check = integrity(data)
        code, stored, err = dump(args.binary, data)
        present = sum(1 for k in FIRST_RUN if k in stored)
        outcome = "none" if present == 0 else "all" if present == len(FIRST_RUN) else "partial"
        counts[outcome] += 1
        if outcome == "partial":
            failures.append("run %d: %d of %d first-run keys" % (run, present, len(FIRST_RUN)))
        if check != "ok" or code != 0:
            failures.append("run %d: integrity %s, dump exit %d %s" % (run, check, code, err.strip()))
        shutil.rmtree(data, ignore_errors=True)
    print("firstrun: %d starts, %d killed: %d stores hold none of the set, %d all of it, %d part of it"
          % (args.n, kills, counts["none"], counts["all"], counts["partial"]))
    return failures


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("mode", nargs="?", default="writes", choices=["writes", "firstrun"])
    parser.add_argument("-n", type=int, default=500)
    parser.add_argument("--binary", default=os.path.join(os.path.dirname(__file__), "..", "build", "tarnwick"))
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    # On the disk, not a memory file system, so syncs are real.
    work = tempfile.mkdtemp(prefix="tw-soak-", dir=os.environ.get("TW_SOAK_DIR", os.path.dirname(os.path.abspath(args.binary))))
    try:
        failures = (soak_writes if args.mode == "writes" else soak_firstrun)(args, rng, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    for f in failures[:20]:
        print("FAIL:", f)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
