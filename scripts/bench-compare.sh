#!/usr/bin/env bash
# Compares the speed of the working tree with that of an earlier revision: builds the
# benchmark programs of REV beside the current ones, runs the two alternately, program by
# program and round by round, so that both see the same load of the machine, and prints
# each benchmark's median wall-clock time on both sides and their ratio (current / REV;
# below 1 is faster), and the ratio of the median CPU times of the benchmark's thread.
#
# Usage: scripts/bench-compare.sh [--rounds N] [--filter REGEX] [--build DIR] REV
#   --rounds N      rounds of both sides (default 5; 0 only builds)
#   --filter REGEX  only the benchmarks whose name matches (Google Benchmark's filter)
#   --build DIR     the build folder of the working tree (default build)
# REV's sources and build stay in DIR/bench-compare/SHA, so that a second comparison with
# the same revision builds only what changed. Run it on a quiet machine and read ratios
# within about 10 % as equal; on a loaded one the CPU ratio of a benchmark that runs on one
# thread is the steadier of the two (a benchmark that also runs worker threads, "TwoThreads"
# and "WithComparison", counts only its own thread's CPU time there).
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=5
filter=.
build=build
while [ $# -gt 1 ]; do
    case $1 in
    --rounds) rounds=$2; shift 2 ;;
    --filter) filter=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    *) echo "bench-compare: unknown option $1" >&2; exit 2 ;;
    esac
done
[ $# -eq 1 ] || { sed -n '2,18p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2; }
sha=$(git rev-parse --verify --quiet "$1^{commit}") || { echo "bench-compare: no revision $1" >&2; exit 2; }
short=${sha:0:10}
programs=(zev_core_bench zev_windows_bench)

# Builds the benchmark programs that the tree of a build folder has.
build_benchmarks() {
    local source=$1 folder=$2
    [ -f "$folder/build.ninja" ] ||
        cmake -S "$source" -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DZEV_BUILD_BENCH=ON >/dev/null
    local targets=() all
    # The list is taken whole first: grep -q stopping early would fail the pipe.
    all=$(ninja -C "$folder" -t targets all)
    for program in "${programs[@]}"; do
        if grep -q "^$program:" <<<"$all"; then
            targets+=("$program")
        fi
    done
    [ ${#targets[@]} -gt 0 ] || { echo "bench-compare: no benchmark program in $folder" >&2; return 1; }
    cmake --build "$folder" --target "${targets[@]}"
}

old=$build/bench-compare/$short
if [ ! -d "$old/src" ]; then
    mkdir -p "$old/src"
    git archive "$sha" | tar -x -C "$old/src"
fi
echo "== building $short in $old/build"
build_benchmarks "$old/src" "$old/build"
echo "== building the working tree in $build"
build_benchmarks . "$build"
[ "$rounds" -gt 0 ] || exit 0

results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
for round in $(seq 1 "$rounds"); do
    for program in "${programs[@]}"; do
        # REV first in odd rounds, the working tree first in even ones.
        sides=(old new)
        [ $((round % 2)) -eq 0 ] && sides=(new old)
        for side in "${sides[@]}"; do
            folder=$build
            [ "$side" = old ] && folder=$old/build
            binary=$folder/bench/$program
            [ -x "$binary" ] || continue
            echo "== round $round/$rounds: $program ($side)" >&2
            "$binary" --benchmark_filter="$filter" --benchmark_format=json \
                >"$results/$side-$program-$round.json" 2>/dev/null
        done
    done
done

python3 - "$results" "$short" <<'PYTHON'
import glob, json, os, statistics, sys
results, short = sys.argv[1], sys.argv[2]
times = {"old": {}, "new": {}}
cpu = {"old": {}, "new": {}}
order = []
scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
for path in sorted(glob.glob(os.path.join(results, "*.json"))):
    side = os.path.basename(path).split("-", 1)[0]
    with open(path, encoding="utf-8") as f:
        text = f.read()
    if not text.strip():
        continue
    for b in json.loads(text).get("benchmarks", []):
        if b.get("run_type", "iteration") != "iteration":
            continue
        name = b["name"]
        if name not in order:
            order.append(name)
        unit = scale[b.get("time_unit", "ns")]
        times[side].setdefault(name, []).append(b["real_time"] * unit)
        cpu[side].setdefault(name, []).append(b["cpu_time"] * unit)

def shown(ms):
    if ms is None:
        return "-"
    return f"{ms * 1000:.1f} µs" if ms < 1 else f"{ms:.2f} ms"

def median(values, side, name):
    return statistics.median(values[side][name]) if name in values[side] else None

def ratio(a, b):
    return f"{b / a:.2f}" if a and b else "-"

print(f"| benchmark | {short} | working tree | ratio | CPU ratio |")
print("|---|---|---|---|---|")
for name in order:
    a, b = median(times, "old", name), median(times, "new", name)
    ca, cb = median(cpu, "old", name), median(cpu, "new", name)
    print(f"| {name} | {shown(a)} | {shown(b)} | {ratio(a, b)} | {ratio(ca, cb)} |")
print(f"medians of {max(len(v) for side in times.values() for v in side.values())} runs each,"
      " wall clock")
PYTHON
