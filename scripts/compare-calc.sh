#!/usr/bin/env bash
# Compares two zev-calc programs over a range of argument sets: their text and CSV outputs,
# messages and exit statuses must be the same byte for byte, and their JSON amounts agree
# within 1e-12 relative (members only the second prints are listed, not counted).
# With --exact the JSON amounts must be the same doubles too.
# Usage: scripts/compare-calc.sh [--exact] OLD-ZEV-CALC NEW-ZEV-CALC
set -euo pipefail
tolerance=1e-12
if [ "${1:-}" = --exact ]; then
    tolerance=0
    shift
fi
old=${1:?usage: scripts/compare-calc.sh [--exact] OLD-ZEV-CALC NEW-ZEV-CALC}
new=${2:?usage: scripts/compare-calc.sh [--exact] OLD-ZEV-CALC NEW-ZEV-CALC}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cat >"$scratch/arguments" <<'ARGUMENTS'
--format text
--format csv
--format json
--second-pillar --format text
--second-pillar --format csv
--field 6=40000 --format text
--field 6=100000 --format csv
--field 6=5000 --format text
--field 7=40000 --format text
--field 7=150000 --format csv
--field 6=0 --format text
--field 18=0 --field 17=30 --format text
--field 19=30000 --format csv
--field 19=100000 --field 20=10 --field 21=20 --format text
--field 1=30 --field 5=10 --second-pillar --format csv
--field 12=2020 --field 13=30000 --format text
--field 14=50000 --field 16=0,4 --format csv
--field 9=0 --field 8=0 --format text
--field 9=10 --field 10=3 --format csv
--periods 2=2008:2015:3;2016:2045:6 --format text
--periods 4=2008:2020:1;2021:2045:3 --format csv
--current-prices --format text
--base-year 2020 --shares 50,50 --format text
--shares 100,0 --format csv
--sweep 10000:60000:10000 --format text
--sweep 10000:200000:15000 --format csv
--sweep 20000:80000:20000 --second-pillar --format json
--field 6=61329 --format csv
--field 6=30664,5 --second-pillar --format text
--field 3=63 --field 4=20 --format csv
--field 6=-1000 --format text
--field 13=0 --format text
--field 6=1e300 --format text
--field 7=81772 --field 19=8100 --format json
--field 6=250000 --second-pillar --format json
--rules SK-2008 --field 6=45000 --second-pillar --format json
--rules SK-2025 --format text
--rules SK-2025 --format csv
--rules SK-2025 --format json
--rules SK-2025 --second-pillar --format json
--rules SK-2025 --field 6=900 --format csv
--rules SK-2025 --field 6=4000 --second-pillar --format json
--rules SK-2025 --field 7=12000 --format json
--rules SK-2025 --field 19=3000 --field 20=10 --field 21=20 --format json
--rules SK-2025 --field 1=30 --field 5=10 --field 3=64 --format csv
--rules SK-2025 --periods 2=2025:2035:3;2036:2070:6 --format json
--rules SK-2025 --periods 4=2025:2030:1;2031:2070:3 --second-pillar --format json
--rules SK-2025 --field 12=2026,5 --field 3=70,5 --format json
--rules SK-2025 --current-prices --shares 100,0 --format json
--rules SK-2025 --sweep 500:10000:500 --format csv
--rules SK-2026 --format text
--rules SK-2026 --format csv
--rules SK-2026 --format json
--rules SK-2026 --second-pillar --format json
--rules SK-2026 --field 6=700 --format json
--rules SK-2026 --field 6=9000 --second-pillar --format csv
--rules SK-2026 --field 7=20000 --format json
--rules SK-2026 --field 19=5000 --format json
--rules SK-2026 --field 1=25 --field 3=67 --field 4=30 --format json
--rules SK-2026 --periods 1=2026:2040:2;2041:2090:4 --periods 5=2026:2030:8;2031:2090:1 --second-pillar --format json
--rules SK-2026 --periods 4=2026:2040:2;2041:2090:0,5 --format json
--rules SK-2026 --field 1=20 --field 3=120 --field 4=100 --second-pillar --format json
--rules SK-2026 --base-year 2050 --format json
--rules SK-2026 --sweep 500:12000:250 --second-pillar --format csv
--field 1=20 --field 3=120 --field 4=100 --second-pillar --format json
--field 12=2008,5 --field 1=40,5 --field 3=62,5 --second-pillar --format json
--field 12=2147483600 --format text
--field 12=2147483620 --format text
ARGUMENTS

for side in old new; do
    program=$old
    [ "$side" = new ] && program=$new
    mkdir -p "$scratch/$side"
    i=0
    while IFS= read -r line; do
        i=$((i + 1))
        # shellcheck disable=SC2086 # the line is the argument list
        "$program" $line >"$scratch/$side/$i.out" 2>"$scratch/$side/$i.err" && status=0 || status=$?
        echo "$status" >"$scratch/$side/$i.status"
    done <"$scratch/arguments"
done

python3 - "$scratch" "$tolerance" <<'PYTHON'
import json, sys
scratch = sys.argv[1]
tolerance = float(sys.argv[2])
lines = open(f"{scratch}/arguments").read().splitlines()
differences = 0

def walk(a, b, path):
    global differences
    if isinstance(a, dict):
        for key in a:
            if key not in b:
                print(f"missing {path}.{key}"); differences += 1
            else:
                walk(a[key], b[key], f"{path}.{key}")
    elif isinstance(a, list):
        if len(a) != len(b):
            print(f"length of {path}"); differences += 1; return
        for i, (x, y) in enumerate(zip(a, b)):
            walk(x, y, f"{path}[{i}]")
    elif isinstance(a, (int, float)) and not isinstance(a, bool):
        if not isinstance(b, (int, float)) or abs(a - b) > tolerance * max(abs(a), abs(b)):
            print(f"{path}: {a} against {b}"); differences += 1
    elif a != b:
        print(f"{path}: {a!r} against {b!r}"); differences += 1

for i, line in enumerate(lines, 1):
    read = lambda side, ext: open(f"{scratch}/{side}/{i}.{ext}", encoding="utf-8").read()
    for ext in ("status", "err"):
        if read("old", ext) != read("new", ext):
            print(f"{ext} differs: {line}"); differences += 1
    old, new = read("old", "out"), read("new", "out")
    if "--format json" in line:
        a, b = json.loads(old), json.loads(new)
        walk(a, b, line)
        added = sorted(set(b) - set(a)) if isinstance(b, dict) else []
        if added:
            print(f"only the new one prints {added}: {line}")
    elif old != new:
        print(f"output differs: {line}"); differences += 1
print(f"{len(lines)} argument sets, {differences} differences")
sys.exit(1 if differences else 0)
PYTHON
