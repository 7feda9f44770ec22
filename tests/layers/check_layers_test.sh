#!/usr/bin/env bash
# The layer check passes on the sources as they are and fails, naming the file and line, on
# a copy with an include that goes up a layer, across to a side layer, or to Qt from the
# Qt-free core, in every form a compiler accepts: quoted or in angle brackets, through src/
# or relative to the including file. Usage: check_layers_test.sh CHECK-SCRIPT SOURCE-ROOT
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
  'src/engine/types.h|#include <ui/main_window.h>|src/engine/types.h:*: src/engine may not include a header of src/ui'
  'src/engine/rule_set.cpp|#include "../flow/scenario.h"|src/engine/rule_set.cpp:*: src/engine may not include a header of src/flow'
  'src/results/money_text.h|#include <../views/answer.h>|src/results/money_text.h:*: src/results may not include a header of src/views'
  'src/base/numeric.cpp|#  include "./../engine/types.h"|src/base/numeric.cpp:*: src/base may not include a header of src/engine'
  'src/views/answer.cpp|#include "engine/../ui/program.h"|src/views/answer.cpp:*: src/views may not include a header of src/ui'
  'src/toolkit/style.cpp|#include "../../src/flow/scenario.h"|src/toolkit/style.cpp:*: src/toolkit may not include a header of src/flow'
  'src/cli/calc.cpp|#include <../toolkit/style.h>|src/cli/calc.cpp:*: src/cli may not include a header of src/toolkit'
  'src/views/answer.h|#include <QtGui/QFont>|src/views/answer.h:*: src/views is free of Qt and may not include a Qt header'
  'src/results/money_text.cpp|#include "QString"|src/results/money_text.cpp:*: src/results is free of Qt and may not include a Qt header'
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

# Each case: the file to change and an include that keeps the layers, in one of the forms.
accepted=(
  'src/results/money_text.h|#include <engine/types.h>'
  'src/views/answer.cpp|#include "../engine/types.h"'
  'src/ui/program.cpp|#include <../flow/scenario.h>'
  'src/flow/scenario.cpp|#include "./scenario.h"'
  'src/engine/types.cpp|#include <nlohmann/json.hpp>'
  'src/toolkit/style.cpp|#include <QtGui/QFont>'
)
for case in "${accepted[@]}"; do
  IFS='|' read -r file line <<<"$case"
  rm -rf "$scratch/src"
  cp -r "$root/src" "$scratch/src"
  printf '%s\n' "$line" >>"$scratch/$file"
  if ! output=$(bash "$check" "$scratch" 2>&1); then
    echo "refused though it keeps the layers: $line in $file"
    echo "$output"
    failures=$((failures + 1))
  fi
done
exit $((failures > 0))
