#!/usr/bin/env bash
# Builds everything and runs every test (CTest). Usage: scripts/test.sh [build-dir]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/deps.sh
source "$root/scripts/deps.sh"
zev_ensure_packages

build=${1:-$root/build}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${ZEV_CMAKE_ARGS:-}
cmake --build "$build" -j 2
cd "$build"
# Every test carries one of the labels core, windows, package (tests/CMakeLists.txt sets
# them per folder); a test outside them would be missed by `ctest -L`.
unlabelled=$(ctest -N -LE '^(core|windows|package)$' | sed -n 's/^ *Test *#[0-9]*: //p')
if [[ -n $unlabelled ]]; then
  echo "tests without the label core, windows or package:" >&2
  echo "$unlabelled" >&2
  exit 1
fi
# --no-tests=error: a build that registered no test fails instead of passing empty.
QT_QPA_PLATFORM=offscreen ctest --no-tests=error --output-on-failure -j 2 --timeout 300
