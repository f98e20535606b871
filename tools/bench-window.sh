#!/usr/bin/env bash
# What a player sees in a window, measured on a virtual X display (xvfb-run), next to the headless
# path and SDL's own renderers in the same run: frames of the heaviest level with the in-game bar
# drawn over it and 200 rotated sprites on every renderer path (bench/), then process start to
# first presented frame and peak resident memory of window runs (tools/window_runs.py).
#
#   bash tools/bench-window.sh [BUILD]     # default build/release (what tools/run.sh builds)
#
# INKGUARD_BENCH_LEVEL names another level (default level11, the heaviest headless). The machine's
# load is printed first: measure when it is low.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/release}
level=${INKGUARD_BENCH_LEVEL:-level11}
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "bench-window.sh: xvfb-run is not installed (apt-get install xvfb)" >&2
  exit 1
fi
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
ninja -C "$build" -j6 inkguard inkguard_bench levelplay

export SDL_AUDIODRIVER=dummy INKGUARD_BENCH_LEVEL="$level"
unset SDL_VIDEODRIVER
# Large enough for a 540x960 window, so that it shows at the reference size. Without -noreset the
# server starts over whenever its last client leaves, and every later run waits for that: a
# desktop's server never does (its window manager stays connected).
screen="-screen 0 1200x2000x24 -noreset"
echo "== load average: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
xvfb-run -a -s "$screen" "$build/bench/inkguard_bench" \
  --benchmark_filter="BM_LevelWithPanel/.*/${level}\$|BM_RenderSprites/.*/sprites:200/rotated:1" \
  --benchmark_min_time="${BENCH_MIN_TIME:-2}"
solution=$(mktemp --suffix=.txt)
trap 'rm -f "$solution"' EXIT
"$build/tools/levelplay" "content/levels/${level}.json" --emit-script "$solution" --quiet >/dev/null
xvfb-run -a -s "$screen" python3 tools/window_runs.py "$build/app/inkguard" --level "$level" --script "$solution"
echo "== load average: $(cut -d' ' -f1-3 /proc/loadavg)"
