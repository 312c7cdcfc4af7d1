#!/bin/sh
# ./check's browser test: builds the browser edition and runs
# platform/host/web/tests/browser_test.mjs in the system's Chromium against
# the desktop build's driver. Skipped, with one line, only when emscripten or
# Chromium cannot be installed.
#   tools/web/test.sh DESKTOP-BUILD-FOLDER WEB-BUILD-FOLDER
set -u
root=$(CDPATH= cd -- "$(dirname -- "$0")/../.." && pwd -P)
cd "$root" || exit 1
. ./tools/setup.sh
desktop=$1
folder=$2
mkdir -p "$folder" || exit 1
# A failed install is not fatal here: the test is then skipped, and what
# apt-get said is kept in a log.
# shellcheck disable=SC2086
(install_packages --no-install-recommends $web_test_packages) >"$folder/install.log" 2>&1 || true
if ! command -v emcc >/dev/null 2>&1 || ! command -v chromium >/dev/null 2>&1; then
  echo "browser test skipped: emscripten or chromium cannot be installed here ($folder/install.log)"
  exit 0
fi
rm -f "$folder/install.log"
tools/web/build.sh "$folder" >"$folder/build.log" 2>&1 || {
  cat "$folder/build.log" >&2
  say "Building $folder failed."
  exit 1
}
tests=platform/host/web/tests
if [ ! -d "$tests/node_modules/playwright-core" ] ||
   [ "$tests/package-lock.json" -nt "$tests/node_modules/.package-lock.json" ]; then
  (cd "$tests" && npm ci --no-audit --no-fund --loglevel=error) || {
    say "npm could not install the browser test's packages ($tests/package-lock.json)."
    exit 1
  }
fi
node "$tests/browser_test.mjs" "$folder/site" "$desktop/wordskills"
