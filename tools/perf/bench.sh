#!/bin/sh
# Builds (Release) and runs the benchmarks of the hot operations, then
# prints each one's time as a ratio to its limit, measured in the same run
# (a plain copy of the bytes it produces), and checks the one target that
# has a number: UNCOMPRESS within 10 times a plain copy.
# Usage: tools/perf/bench.sh [BUILD_DIR] [more Google Benchmark options]
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build-perf}
[ $# -gt 0 ] && shift
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DWORDSKILLS_BENCH=ON >/dev/null
ninja -C "$build" gfx_bench perf_bench >/dev/null
out=$(mktemp -d /tmp/wordskills-bench.XXXXXX)
"$build/bench/gfx_bench" --benchmark_out="$out/gfx.json" --benchmark_out_format=json "$@"
"$build/bench/perf_bench" --benchmark_out="$out/perf.json" --benchmark_out_format=json "$@"
python3 "$root/tools/perf/ratios.py" "$out/gfx.json" "$out/perf.json"
