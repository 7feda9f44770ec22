#!/usr/bin/env bash
# Takes the README's pictures of the program under a rule set: the main window, the
# outputs-together layout (numbers, graphs, tables) and the comparison across incomes: as it
# opens, with the totals of "časť odkladá" instead of the differences, and that picture as
# "Uložiť obrázok…" saves it.
# Usage: scripts/screenshots.sh [RULES] [PREFIX]   (default SK-2026, docs/sk-2026-)
# Needs a built build/ (zev, zev-calc), xvfb-run, xdotool and imagemagick's import.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rules=${1:-SK-2026}
prefix=${2:-$root/docs/sk-2026-}
build=$root/build
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The scenario: the program's defaults under the rule set.
"$build/src/cli/zev-calc" --rules "$rules" --save-scenario "$work/scenario.zev" >/dev/null

cat >"$work/take.sh" <<'EOF'
#!/usr/bin/env bash
set -euo pipefail
zev=$1 scenario=$2 prefix=$3 home=$4
HOME=$home "$zev" "$scenario" &
pid=$!
main=""
for _ in $(seq 50); do
  main=$(xdotool search --onlyvisible --name '^ZEV - Tervanik' 2>/dev/null | head -1 || true)
  [ -n "$main" ] && break
  sleep 0.2
done
[ -n "$main" ] || { kill "$pid"; exit 1; }
sleep 1
xdotool windowmove "$main" 0 0
sleep 0.5
# A window's picture: the screen inside its geometry (there is no window manager and so no
# frame).
grab() {
  local X Y WIDTH HEIGHT WINDOW SCREEN
  eval "$(xdotool getwindowgeometry --shell "$1")"
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$2"
}
grab "$main" "${prefix}main-window.png"
# "Výstupy spolu" in the top row.
xdotool mousemove --window "$main" 222 19 click 1
sleep 1.5
import -window root -crop 1012x612+0+0 +repage "${prefix}outputs-together.png"
# "Podľa príjmu".
xdotool mousemove --window "$main" 507 19 click 1
sleep 3
income=$(xdotool search --onlyvisible --name '^Porovnanie podľa príjmu' | head -1)
grab "$income" "${prefix}income-comparison.png"
# "časť odkladá", and the totals instead of the differences to the employee.
xdotool mousemove --window "$income" 357 406 click 1
sleep 0.5
xdotool mousemove --window "$income" 503 389 click 1
sleep 1.5
grab "$income" "${prefix}income-comparison-totals.png"
# The picture's context menu, "Uložiť obrázok…", and the file's path in the dialog.
xdotool mousemove --window "$income" 300 200 click 3
sleep 1
xdotool key Down Return
sleep 2
xdotool key ctrl+a
xdotool type --delay 20 "$(realpath -m "${prefix}income-comparison-export.png")"
xdotool key Return
sleep 2
kill "$pid"
EOF
chmod +x "$work/take.sh"
mkdir -p "$work/home"
xvfb-run -a -s "-screen 0 1280x1024x24" "$work/take.sh" "$build/src/app/zev" \
  "$work/scenario.zev" "$prefix" "$work/home"
echo "pictures: ${prefix}main-window.png ${prefix}outputs-together.png ${prefix}income-comparison.png" \
  "${prefix}income-comparison-totals.png ${prefix}income-comparison-export.png"
