#!/bin/sh
# The programs see the machine only through platform/*.h: no file of theirs
# includes a header from inside platform/ (a layer's own).
#   program_includes_test.sh SOURCE-FOLDER PROGRAM-FOLDER...
set -u
source=$1
shift
found=$(cd "$source" && grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"platform/[^"]*/' "$@" \
  --include='*.cpp' --include='*.h')
if [ -n "$found" ]; then
  printf 'FAIL: a program includes a header of a layer of platform/ (only platform/*.h are theirs):\n%s\n' "$found"
  exit 1
fi
echo "the programs include only platform/*.h"
