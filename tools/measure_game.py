#!/usr/bin/env python3
"""Times the real game as a player starts it, and weighs a whole run of it.

  python3 tools/measure_game.py [--exe build/release/app/inkguard] [--runs 10] [--window]

- start: from launching the process to its "First frame presented" log line (the main scene's
  first frame on screen), a fresh data folder each time (a first run: the age screen); the median,
  the fastest and the slowest of --runs launches. Target: 200 ms.
- memory: the peak resident size of a whole first run (content/scripts/first-run.txt: the age
  screen, the loading screen, level 1 won, the victory panel, level 2). Target: 100 MB.

Headless by default (SDL's dummy video driver, a software renderer); --window opens a real window
(needs a display, e.g. under xvfb-run). The frame cost during play is a benchmark:
inkguard_bench --benchmark_filter=MainSceneFrame (target 2 ms). Everything is written into a
temporary folder, which is removed afterwards.
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))


def environment(window):
    env = dict(os.environ)
    env["SDL_AUDIODRIVER"] = "dummy"
    if not window:
        env["SDL_VIDEODRIVER"] = "dummy"
    return env


def base_args(exe, folder, window):
    args = [exe, "--data-dir", os.path.join(folder, "data"), "--cloud-dir", os.path.join(folder, "cloud"),
            "--url-opening=log"]
    if not window:
        args.append("--headless")
    return args


def time_to_first_frame(exe, window):
    with tempfile.TemporaryDirectory(prefix="inkguard-measure-") as folder:
        began = time.perf_counter()
        process = subprocess.Popen(base_args(exe, folder, window) + ["--frames", "30"], stdout=subprocess.DEVNULL,
                                   stderr=subprocess.PIPE, env=environment(window), text=True)
        seen = None
        for line in process.stderr:
            if seen is None and "First frame presented" in line:
                seen = time.perf_counter()
        process.wait()
        if seen is None or process.returncode != 0:
            sys.exit(f"measure_game: the run did not present a frame (exit {process.returncode})")
        return (seen - began) * 1000.0


def peak_memory_of_a_first_run(exe, window):
    script = os.path.join(ROOT, "content", "scripts", "first-run.txt")
    with tempfile.TemporaryDirectory(prefix="inkguard-measure-") as folder:
        args = base_args(exe, folder, window) + ["--script", script, "--frames", "3000"]
        process = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=environment(window),
                                   text=True)
        log = process.stderr.read()
        _, status, usage = os.wait4(process.pid, 0)
        if status != 0:
            sys.exit(f"measure_game: the first run failed (status {status}):\n{log[-2000:]}")
        if "Play level 2" not in log:
            sys.exit("measure_game: the first run did not reach level 2:\n" + log[-2000:])
        return usage.ru_maxrss / 1024.0  # kilobytes on Linux


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--exe", default=os.path.join(ROOT, "build", "release", "app", "inkguard"))
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("--window", action="store_true")
    options = parser.parse_args()
    if not os.access(options.exe, os.X_OK):
        sys.exit(f"measure_game: no executable at {options.exe} (ninja -C build/release inkguard)")
    load = os.getloadavg()[0]
    starts = [time_to_first_frame(options.exe, options.window) for _ in range(options.runs)]
    memory = peak_memory_of_a_first_run(options.exe, options.window)
    mode = "window" if options.window else "headless"
    print(f"machine load (1 min): {load:.1f} on {os.cpu_count()} cores; {mode}")
    print(f"start to first frame: median {statistics.median(starts):.0f} ms, "
          f"fastest {min(starts):.0f} ms, slowest {max(starts):.0f} ms ({options.runs} runs; target 200 ms)")
    print(f"peak resident memory of a first run to level 2: {memory:.1f} MB (target 100 MB)")


if __name__ == "__main__":
    main()
