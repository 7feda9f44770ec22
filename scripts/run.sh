#!/usr/bin/env bash
# Builds the program and starts it. Usage: scripts/run.sh [arguments for the program]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/deps.sh
source "$root/scripts/deps.sh"
zev_ensure_packages

build=$root/build
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j 2 --target zev
exec "$build/src/app/zev" "$@"
