#!/usr/bin/env bash
# The layer check passes on the sources as they are and fails, naming the file and line, on
# a copy with an include that goes up a layer, across to a side layer, or to Qt from the
# Qt-free core. Usage: check_layers_test.sh CHECK-SCRIPT SOURCE-ROOT
set -uo pipefail
check=$1 root=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

if ! output=$(bash "$check" "$root" 2>&1); then
  echo "the sources break their layers:"
  echo "$output"
  failures=$((failures + 1))
fi

# Each case: the file to change, the line put after its last line, what the check must say.
cases=(
  'src/engine/types.h|#include "flow/scenario.h"|src/engine/types.h:*: src/engine may not include a header of src/flow'
  'src/views/graph_geometry.h|#include "flow/income_sweep.h"|src/views/graph_geometry.h:*: src/views may not include a header of src/flow'
  'src/results/money_text.cpp|#include "views/answer.h"|src/results/money_text.cpp:*: src/results may not include a header of src/views'
  'src/base/numeric.h|#include "toolkit/style.h"|src/base/numeric.h:*: src/base may not include a header of src/toolkit'
  'src/toolkit/style.h|#include "engine/types.h"|src/toolkit/style.h:*: src/toolkit may not include a header of src/engine'
  'src/ui/program.h|#include "cli/calc.h"|src/ui/program.h:*: src/ui may not include a header of src/cli'
  'src/flow/scenario.cpp|#include <QString>|src/flow/scenario.cpp:*: src/flow is free of Qt and may not include a Qt header'
)
for case in "${cases[@]}"; do
  IFS='|' read -r file line expected <<<"$case"
  rm -rf "$scratch/src"
  cp -r "$root/src" "$scratch/src"
  printf '%s\n' "$line" >>"$scratch/$file"
  output=$(bash "$check" "$scratch" 2>&1)
  status=$?
  # shellcheck disable=SC2053
  if [[ $status -ne 1 ]] || ! grep -q -- "$(sed 's/\*/[0-9]*/' <<<"$expected" | sed 's/^/^/')" <<<"$output"; then
    echo "not refused as it must be: $line in $file (status $status)"
    echo "$output"
    failures=$((failures + 1))
  fi
done
exit $((failures > 0))
