#!/usr/bin/env bash
# Builds the fuzz targets of the file readers with clang++ and libFuzzer (instrumented with
# AddressSanitizer and UndefinedBehaviorSanitizer) and runs each for a bounded time on top
# of its seed corpus. Fails on any crash, leak, timeout or sanitizer report; the input that
# caused it is kept in BUILD/findings/NAME/.
# Usage: tests/fuzz/run.sh [build-dir]   (default: build-fuzz)
#   ZEV_FUZZ_SECONDS  seconds per target (default 60)
#   ZEV_FUZZ_JOBS     parallel fuzzing processes per target (default 1)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
here="$root/tests/fuzz"

# One line per target: NAME runs NAME_fuzz.cpp, seeded from corpus/NAME/, with the
# dictionary NAME.dict when there is one.
targets=(
  scenario
  rules
)

build=${1:-$root/build-fuzz}
seconds=${ZEV_FUZZ_SECONDS:-60}
jobs=${ZEV_FUZZ_JOBS:-1}
cxx=${ZEV_FUZZ_CXX:-clang++}
if ! command -v "$cxx" >/dev/null; then
  echo "$cxx is missing: the fuzz targets need clang++ and libFuzzer (Debian: clang libclang-rt-dev)" >&2
  exit 1
fi

list=$(IFS=';'; echo "${targets[*]}")
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" -DZEV_FUZZ_TARGETS="$list" >/dev/null
cmake --build "$build" -j 2

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
for name in "${targets[@]}"; do
  echo "== fuzzing the $name reader for ${seconds} s"
  # New inputs go to the build folder; the committed seeds stay as they are.
  work="$build/corpus/$name"
  findings="$build/findings/$name"
  mkdir -p "$work" "$findings"
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
           -artifact_prefix="$findings/")
  [ -f "$here/$name.dict" ] && options+=(-dict="$here/$name.dict")
  if [ "$jobs" -gt 1 ]; then
    options+=(-fork="$jobs")
  fi
  "$build/zev_${name}_fuzz" "${options[@]}" "$work" "$here/corpus/$name"
done
echo "== no findings"
