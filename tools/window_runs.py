#!/usr/bin/env python3
"""Times window runs of the game as a player starts them: from the process's start to its first
presented frame, and its peak resident memory, on the software path. Run it on a display
(tools/bench-window.sh runs it under xvfb-run); every run gets a data folder of its own in a
temporary folder, removed afterwards.

  python3 tools/window_runs.py BUILD/app/inkguard [--level levelNN] [--runs N]
"""

import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FIRST_FRAME = "Window: first frame presented"
# The level camera: 540x960 reference pixels show 10 world units from bottom to top.
PIXELS_PER_UNIT = 96.0


def solution_script(level):
    """The level's recorded solution as an input script (reference pixels)."""
    with open(os.path.join(ROOT, "content", "levels", level + ".solution.json")) as f:
        stroke = json.load(f)["stroke"]
    points = " ".join(f"{270 + x * PIXELS_PER_UNIT:.1f} {480 - y * PIXELS_PER_UNIT:.1f}" for x, y in stroke["points"])
    ms = stroke["pointIntervalMs"] * (len(stroke["points"]) - 1)
    return f"wait {stroke['startMs']}\ndrag {points} {ms}\n"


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
    parser.add_argument("--level", default="level12")
    parser.add_argument("--runs", type=int, default=7)
    options = parser.parse_args()
    if not os.environ.get("DISPLAY"):
        sys.exit("window_runs.py: no display; run it under xvfb-run (tools/bench-window.sh)")

    with tempfile.TemporaryDirectory(prefix="inkguard-window-") as folder:
        script = os.path.join(folder, "solution.txt")
        with open(script, "w") as f:
            f.write(solution_script(options.level))
        level = os.path.join(ROOT, "content", "levels", options.level + ".json")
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
            ("main scene, software path, 600 frames (loading, then the in-game bar)", ["--software", "--frames", "600"]),
            (f"{options.level} played with its solution, software path, 600 frames",
             ["--software", "--level", level, "--script", script, "--frames", "600"]),
        ]
        for name, args in memory:
            _, peak, code = run(options.executable, args, os.path.join(folder, f"memory-{len(name)}"))
            print(f"{name}: peak resident memory {peak:.1f} MB (exit {code})")


if __name__ == "__main__":
    main()
