# What the shell tests share; each sources it after `set -u`. A scratch
# root removed at the end, `fail WHY` for the case named in $case_name, and
# `finish WHAT` to end with the count of failures ("N WHAT test(s) failed",
# status 1) or "WHAT tests passed".
failures=0
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

fail() {
  printf 'FAIL %s: %s\n' "$case_name" "$*"
  failures=$((failures + 1))
}

finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures $1 test(s) failed"
    exit 1
  fi
  echo "$1 tests passed"
}
