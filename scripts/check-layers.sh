#!/usr/bin/env bash
# Checks the layers of the sources: a folder of src/ includes headers of its own folder and
# of the folders below it only, and the Qt-free folders include no Qt. The layers, lowest
# first:
#   base < engine < results < views < flow < cli     (the Qt-free core and zev-calc)
#   base < toolkit                                   (our layer over Qt Widgets)
#   everything but cli < ui < app                    (the windows and the program)
# Usage: scripts/check-layers.sh [SOURCE-ROOT]   (default: this checkout)
# Prints every include that breaks a rule, as FILE:LINE: reason, and exits with 1 then.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}

# What each folder may include, besides itself.
declare -A allowed=(
  [base]=""
  [engine]="base"
  [results]="base engine"
  [views]="base engine results"
  [flow]="base engine results views"
  [cli]="base engine results views flow"
  [toolkit]="base"
  [ui]="base engine results views flow toolkit"
  [app]="base engine results views flow toolkit ui"
)
qt_free="base engine results views flow cli"

status=0
for folder in "${!allowed[@]}"; do
  [[ -d $root/src/$folder ]] || continue
  while IFS= read -r -d '' file; do
    line_number=0
    while IFS= read -r line; do
      line_number=$((line_number + 1))
      if [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([a-z_]+)/ ]]; then
        used=${BASH_REMATCH[1]}
        [[ $used == "$folder" ]] && continue
        if [[ -z ${allowed[$used]+set} ]]; then
          continue # not a folder of src/ (a header of the tests, a generated one)
        fi
        if [[ " ${allowed[$folder]} " != *" $used "* ]]; then
          echo "${file#"$root"/}:$line_number: src/$folder may not include a header of src/$used"
          status=1
        fi
      elif [[ " $qt_free " == *" $folder "* && $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<Q ]]; then
        echo "${file#"$root"/}:$line_number: src/$folder is free of Qt and may not include a Qt header"
        status=1
      fi
    done <"$file"
  done < <(find "$root/src/$folder" -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.h.in' \) -print0)
done
if [[ $status -ne 0 ]]; then
  echo "The layers are described in README.md, \"Layout of the sources\"." >&2
fi
exit $status
