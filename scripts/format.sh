#!/usr/bin/env bash
# Formats every C++ file of the project with clang-format (.clang-format), or with --check
# lists the files that differ from it and fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
if [ "${1:-}" = "--check" ]; then
  clang-format --dry-run --Werror "${files[@]}"
  echo "format check: ${#files[@]} files match .clang-format"
else
  clang-format -i "${files[@]}"
fi
