#!/usr/bin/env python3
"""Times window runs of the game as a player starts them: from the process's start to its first
presented frame, and its peak resident memory, on the software path. Run it on a display
(tools/bench-window.sh runs it under xvfb-run); every run gets a data folder of its own in a
temporary folder, removed afterwards.

  python3 tools/window_runs.py BUILD/app/inkguard [--level levelNN --script SOLUTION.txt] [--runs N]

The script is the level's solution as input (levelplay LEVEL --emit-script FILE writes it).
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FIRST_FRAME = "First frame presented"


def run(executable, args, folder):
    """Runs the game; answers (ms from spawn to the first presented frame or None, peak RSS in MB, exit code)."""
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    env.pop("SDL_VIDEODRIVER", None)
    command = [executable, "--data-dir", os.path.join(folder, "data"), "--cloud-dir", os.path.join(folder, "cloud"),
               "--url-opening=log"] + args
    start = time.monotonic()
    child = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                             env=env, text=True)
    first = None
    for line in child.stderr:
        if first is None and FIRST_FRAME in line:
            first = (time.monotonic() - start) * 1000.0
    _, status, usage = os.wait4(child.pid, 0)
    child.returncode = os.waitstatus_to_exitcode(status)
    return first, usage.ru_maxrss / 1024.0, child.returncode


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("executable")
    parser.add_argument("--level", default="level11")
    parser.add_argument("--script", help="the level's solution as an input script")
    parser.add_argument("--runs", type=int, default=7)
    options = parser.parse_args()
    if not os.environ.get("DISPLAY"):
        sys.exit("window_runs.py: no display; run it under xvfb-run (tools/bench-window.sh)")

    with tempfile.TemporaryDirectory(prefix="inkguard-window-") as folder:
        level = os.path.join(ROOT, "content", "levels", options.level + ".json")
        played = ["--script", options.script] if options.script else []
        cases = [
            ("main scene, software path, first frame", ["--software", "--frames", "2"]),
            ("main scene, renderer chosen at start-up, first frame", ["--frames", "2"]),
        ]
        for name, args in cases:
            times, codes = [], set()
            for i in range(options.runs):
                first, _, code = run(options.executable, args, os.path.join(folder, f"start-{len(name)}-{i}"))
                codes.add(code)
                if first is not None:
                    times.append(first)
            if not times:
                print(f"{name}: no frame presented (exit {sorted(codes)})")
                continue
            print(f"{name}: start to first presented frame {statistics.median(times):.1f} ms median, "
                  f"{min(times):.1f} ms best of {len(times)} (exit {sorted(codes)})")
        memory = [
            ("main scene, software path, 600 frames (loading, then the first level)", ["--software", "--frames", "600"]),
            (f"{options.level}{' played with its solution' if played else ''}, software path, 600 frames",
             ["--software", "--level", level, "--frames", "600"] + played),
        ]
        for name, args in memory:
            _, peak, code = run(options.executable, args, os.path.join(folder, f"memory-{len(name)}"))
            print(f"{name}: peak resident memory {peak:.1f} MB (exit {code})")


if __name__ == "__main__":
    main()
