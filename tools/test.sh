#!/usr/bin/env bash
# Installs what is missing, then builds and runs the whole test suite twice:
# g++ with AddressSanitizer and UndefinedBehaviorSanitizer, and clang++ in release with assertions;
# then builds the fuzz targets with clang and runs each for a bounded time (tools/fuzz.sh).
#
#   --fuzz-seconds N   how long each fuzz target runs (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."

fuzzSeconds=${INKGUARD_FUZZ_SECONDS:-60}
while [ $# -gt 0 ]; do
  case "$1" in
    --fuzz-seconds) fuzzSeconds=$2; shift 2 ;;
    *) echo "test.sh: unknown argument $1 (expected --fuzz-seconds N)" >&2; exit 2 ;;
  esac
done

bash tools/setup.sh

jobs=$(nproc)
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
# Only the system's graphics and D-Bus libraries; our own leaks still fail.
export LSAN_OPTIONS="suppressions=$(pwd)/tools/lsan-suppressions.txt"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

run_suite() {
  local dir=$1
  shift
  echo "== configure ${dir} ($*)"
  cmake -S . -B "${dir}" -G Ninja -DINKGUARD_WERROR=ON "$@" >/dev/null
  echo "== build ${dir}"
  ninja -C "${dir}" -j "${jobs}"
  echo "== test ${dir}"
  ctest --test-dir "${dir}" -j "${jobs}" --output-on-failure --timeout 300
}

run_suite build/gcc-sanitize -DCMAKE_CXX_COMPILER=g++ -DCMAKE_BUILD_TYPE=Debug -DINKGUARD_SANITIZE=ON
run_suite build/clang-release -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Release -DINKGUARD_ASSERTS=ON
INKGUARD_JOBS="${jobs}" bash tools/fuzz.sh --seconds "${fuzzSeconds}"
