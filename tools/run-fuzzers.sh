#!/bin/sh
# Runs every libFuzzer target of a fuzz build briefly, all at once, each on a
# scratch copy of its seed corpus; fails when any target finds a crash, a
# leak, a timeout or a broken assertion. Builds nothing.
#   tools/run-fuzzers.sh BUILD_DIR [SECONDS]      (default 20 seconds)
# A finding is kept as BUILD_DIR/fuzz-findings/<target>/crash-... and the
# target's log is printed.
set -u
build=${1:?usage: tools/run-fuzzers.sh BUILD_DIR [SECONDS]}
seconds=${2:-20}
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$build" && pwd) || exit 2
targets=$(ls "$build"/fuzz/*_fuzz 2>/dev/null)
if [ -z "$targets" ]; then
  echo "run-fuzzers: no fuzz targets in $build/fuzz (configure with -DWORDSKILLS_FUZZ=ON, CXX=clang++)" >&2
  exit 2
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/run-fuzzers.XXXXXX") || exit 2
trap 'rm -rf "$work"' EXIT INT TERM

for exe in $targets; do
  name=$(basename "$exe" _fuzz)
  mkdir -p "$work/$name/corpus" "$build/fuzz-findings/$name"
  if [ -d "$root/fuzz/corpus/$name" ]; then
    cp "$root/fuzz/corpus/$name"/* "$work/$name/corpus/" 2>/dev/null
  fi
  (
    "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$build/fuzz-findings/$name/" "$work/$name/corpus" >"$work/$name/log" 2>&1
    echo $? >"$work/$name/status"
  ) &
done
wait

failed=0
for exe in $targets; do
  name=$(basename "$exe" _fuzz)
  status=$(cat "$work/$name/status")
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$name/log")
  if [ "$status" = 0 ]; then
    echo "fuzz $name: ${runs:-?} inputs in ${seconds} s, clean"
  else
    echo "fuzz $name: FAILED (status $status); finding in $build/fuzz-findings/$name/"
    tail -n 60 "$work/$name/log"
    failed=1
  fi
done
exit $failed
