#!/bin/sh
# Builds the browser edition into FOLDER/site/ (default build-web): the page,
# one .js and .wasm per program, the data files. Needs Debian's emscripten.
#   tools/web/build.sh [FOLDER]
set -eu
root=$(CDPATH= cd -- "$(dirname -- "$0")/../.." && pwd -P)
folder=${1:-$root/build-web}
command -v emcmake >/dev/null || { echo "web build: emscripten is missing (apt-get install emscripten)" >&2; exit 1; }
# Debian's emcc finds its optimizer's JavaScript parser (acorn) only here.
NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs
export NODE_PATH
if [ ! -f "$folder/build.ninja" ]; then
  # The toolchain would run build-time tools with a node option that the
  # machine's node no longer has.
  emcmake cmake -S "$root" -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    "-DCMAKE_CROSSCOMPILING_EMULATOR=$(command -v node)" >"$folder.configure.log" 2>&1 || {
    cat "$folder.configure.log" >&2
    echo "web build: configuring $folder failed" >&2
    exit 1
  }
  rm -f "$folder.configure.log"
fi
ninja -C "$folder" site
