#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy: the bugprone, clang-analyzer and performance checks) on
# every source file of the programs and the benchmarks, with the compile commands of a
# configured build.
# Usage: scripts/tidy.sh BUILD-DIR. Fails when any file has a finding.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?usage: scripts/tidy.sh BUILD-DIR}
cd "$root"
mapfile -t files < <(git ls-files -- 'src/*.cpp' 'bench/*.cpp')
# The build's -Wconversion is GCC's, which leaves signedness alone; clang's would add
# -Wsign-conversion, which the build does not ask for.
printf '%s\n' "${files[@]}" |
  xargs -P 2 -n 4 clang-tidy -p "$build" --quiet --extra-arg=-Wno-sign-conversion 2> >(grep -v '^[0-9]* warnings generated\.$' >&2)
echo "clang-tidy: no finding in ${#files[@]} files"
