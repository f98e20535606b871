#!/usr/bin/env bash
# Installs what is missing, builds the game in release and starts it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
ninja -C build/release inkguard
exec ./build/release/app/inkguard "$@"
