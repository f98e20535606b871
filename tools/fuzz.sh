#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/) with clang, AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs all of them at once for a bounded time: 60 s each by default, longer with --seconds N
# (or INKGUARD_FUZZ_SECONDS). Fails on any crash, leak, timeout, memory blow-up or sanitizer report.
#
# Seeds: the inputs kept in tests/data/fuzz/<target>/ and the matching files of content/ and
# tests/data/; fuzz/<target>.dict lists the words of each format (component and field names...). The corpus grows in build/fuzz/corpus/<target>/ from run to run. What a target finds
# is written to build/fuzz/findings/<target>/: fix it, then keep the input in tests/data/fuzz/<target>/
# so that the test suite replays it.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${INKGUARD_FUZZ_SECONDS:-60}
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds=$2; shift 2 ;;
    *) echo "fuzz.sh: unknown argument $1 (expected --seconds N)" >&2; exit 2 ;;
  esac
done
jobs=${INKGUARD_JOBS:-$(nproc)}
dir=build/fuzz

echo "== configure ${dir} (clang, libFuzzer)"
cmake -S . -B "${dir}" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Release -DINKGUARD_ASSERTS=ON \
  -DINKGUARD_FUZZ=ON -DINKGUARD_WERROR=ON -DCMAKE_CXX_FLAGS=-g >/dev/null
echo "== build ${dir}"
ninja -C "${dir}" -j "${jobs}"

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# target, largest input tried, seed files beyond its own kept inputs
targets=(
  "save-text 65536"
  "level-file 65536 content/levels/level[0-9][0-9].json content/scenes/*.json tests/data/levels/*.json tests/data/templates/*.json"
  "input-script 4096 content/scripts/*.txt"
  "preferences 16384"
  "platform 4096"
)

pids=()
names=()
for entry in "${targets[@]}"; do
  read -r name maxLen extra <<<"${entry}"
  corpus="${dir}/corpus/${name}"
  findings="${dir}/findings/${name}"
  mkdir -p "${corpus}" "${findings}"
  # shellcheck disable=SC2086
  cp -n tests/data/fuzz/"${name}"/* ${extra} "${corpus}/" 2>/dev/null || true
  rm -f "${corpus}"/*.solution.json
  "${dir}/fuzz/fuzz-${name}" -max_total_time="${seconds}" -timeout=10 -rss_limit_mb=2048 -max_len="${maxLen}" \
    -dict="fuzz/${name}.dict" -print_final_stats=1 -artifact_prefix="${findings}/" "${corpus}" \
    >"${dir}/fuzz-${name}.log" 2>&1 &
  pids+=($!)
  names+=("${name}")
done

failed=0
for i in "${!pids[@]}"; do
  name=${names[$i]}
  log="${dir}/fuzz-${name}.log"
  if wait "${pids[$i]}"; then
    echo "== fuzz ${name}: $(grep -Eo 'Done [0-9]+ runs in [0-9]+ second' "${log}" | tail -1)s, nothing found"
  else
    failed=1
    echo "== fuzz ${name}: FAILED (${log}); inputs in ${dir}/findings/${name}/:"
    ls "${dir}/findings/${name}/"
    grep -E -A 25 'ERROR|WARNING: Leak|broken property|deadly signal|timeout' "${log}" | head -60 || tail -40 "${log}"
  fi
done
exit "${failed}"
