#!/usr/bin/env bash
# Checks the layers of the sources: a folder of src/ includes headers of its own folder and
# of the folders below it only, and the Qt-free folders include no Qt. The layers, lowest
# first:
#   base < engine < results < views < flow < cli     (the Qt-free core and zev-calc)
#   base < toolkit                                   (our layer over Qt Widgets)
#   everything but cli < ui < app                    (the windows and the program)
# Every include form counts: "folder/x.h" and <folder/x.h> (found through src/, the include
# path of every target) and paths relative to the including file ("../flow/x.h",
# <../flow/x.h>, "./x.h"); a path that a compiler could find both ways is checked both ways.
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

# Sets `normal` to PATH with "." and ".." taken out, lexically ("a/b/../c" is "a/c"); a ".."
# above the start is kept, so that the path stays outside.
normalise() {
  local part
  local -a parts=() kept=()
  IFS=/ read -r -a parts <<<"$1"
  for part in "${parts[@]}"; do
    case $part in
      '' | .) ;;
      ..)
        if ((${#kept[@]} > 0)) && [[ ${kept[-1]} != .. ]]; then
          unset 'kept[-1]'
        else
          kept+=(..)
        fi
        ;;
      *) kept+=("$part") ;;
    esac
  done
  local IFS=/
  normal="${kept[*]}"
}

# Sets `folders` to the folders of src/ that the include of PATH in the file FILE (relative
# to the source root) can reach: through src/, and relative to the including file's folder.
# A resolution that names an existing file wins; when none does, both are taken.
reached_folders() {
  local path=$1 file=$2 candidate
  local -a existing=() all=()
  for candidate in "src/$path" "${file%/*}/$path"; do
    normalise "$candidate"
    all+=("$normal")
    [[ -f $root/$normal ]] && existing+=("$normal")
  done
  ((${#existing[@]} > 0)) && all=("${existing[@]}")
  folders=()
  for candidate in "${all[@]}"; do
    [[ $candidate == src/*/* ]] || continue # outside src/, or a file of its own
    candidate=${candidate#src/}
    folders+=("${candidate%%/*}")
  done
}

include_line='^[[:space:]]*#[[:space:]]*include[[:space:]]*([<"])([^>"]+)[>"]'
status=0
for folder in "${!allowed[@]}"; do
  [[ -d $root/src/$folder ]] || continue
  while IFS= read -r -d '' file; do
    relative_file=${file#"$root"/}
    line_number=0
    while IFS= read -r line; do
      line_number=$((line_number + 1))
      [[ $line =~ $include_line ]] || continue
      path=${BASH_REMATCH[2]}
      if [[ " $qt_free " == *" $folder "* && $path =~ ^Q[A-Za-z]*(/|$) && ! -f $root/src/$path ]]; then
        echo "${file#"$root"/}:$line_number: src/$folder is free of Qt and may not include a Qt header"
        status=1
        continue
      fi
      reached_folders "$path" "$relative_file"
      for used in "${folders[@]}"; do
        [[ $used == "$folder" ]] && continue
        if [[ -z ${allowed[$used]+set} ]]; then
          continue # not a folder of src/ (a header of the tests, a generated one)
        fi
        if [[ " ${allowed[$folder]} " != *" $used "* ]]; then
          echo "${file#"$root"/}:$line_number: src/$folder may not include a header of src/$used"
          status=1
        fi
      done
    done <"$file"
  done < <(find "$root/src/$folder" -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.h.in' \) -print0)
done
if [[ $status -ne 0 ]]; then
  echo "The layers are described in README.md, \"Layout of the sources\"." >&2
fi
exit $status
