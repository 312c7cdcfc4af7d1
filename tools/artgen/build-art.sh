#!/bin/sh
# Builds artgen in build-art/ and draws the ten pictures into data/ and the
# contact sheet into docs/art/contact-sheet.png.
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
cmake -S "$root" -B "$root/build-art" -G Ninja >/dev/null
ninja -C "$root/build-art" art
