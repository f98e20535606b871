#!/usr/bin/env bash
# Installs what is missing, builds the game in release and starts it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."

# A window needs a display; say so at once rather than build and then run where nobody can see.
headless=no
for arg in "$@"; do
  case "$arg" in --headless | --help | -h) headless=yes ;; esac
done
if [ "$headless" = no ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
  echo "run.sh: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are not set)." >&2
  echo "run.sh: run it under xvfb-run, or add --headless (see README.md)." >&2
  exit 1
fi

bash tools/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
ninja -C build/release inkguard
exec ./build/release/app/inkguard "$@"
