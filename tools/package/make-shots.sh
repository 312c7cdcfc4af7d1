#!/bin/sh
# Makes the README's pictures in docs/shots/ from a headless run of the
# whole package through the driver (a key script with <shot NAME> items;
# the clock start is fixed, so the game's lists are the same every time).
# The shots are scaled to 640 x 480, the shape the screen has on a monitor;
# the printed page is made small from the printer's PNG.
#   tools/package/make-shots.sh [BUILD-FOLDER]   (default: build)
set -eu
root=$(CDPATH= cd -- "$(dirname -- "$0")/../.." && pwd -P)
build=$(CDPATH= cd -- "${1:-$root/build}" && pwd -P)
[ -x "$build/wordskills" ] || { echo "make-shots: build the package first ($build)" >&2; exit 1; }
command -v convert >/dev/null || { echo "make-shots: ImageMagick's convert is needed" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/shots"
# Line ends type nothing; a blank at a line's end is the Space bar.
cat >"$work/keys.txt" <<'KEYS'
<shot name-entry>Anna<Enter>Smith<Enter><shot doorbell> <shot menu><Enter>
<shot title>y<shot instructions> <shot instructions2> <shot level>1<shot words>4<shot turn>
<Enter><Down><Enter><shot right>n 
<Down><Down><Enter><Up><Enter><shot try-again>n<shot wrong><Esc>
<shot certificate> <shot ask-printout>yy<shot printer-ready> <shot menu-again><Enter>
n3<shot words3>2<shot level3>
KEYS
# run_driver WHAT KEYS-FILE [PRINTER]: the whole package headless on a key
# script; the script ends while a game waits for a pick (status 3).
run_driver() {
  status=0
  (
    cd "$work"
    env XDG_DATA_HOME="$work/home" WORDSKILLS_VIDEO=headless WORDSKILLS_KEYS="$2" \
      WORDSKILLS_SHOTS=shots WORDSKILLS_CLOCK_START=10:00:00 ${3:+WORDSKILLS_PRINTER="$3"} \
      "$build/wordskills" >/dev/null 2>"$2.log"
  ) || status=$?
  if [ "$status" -ne 3 ]; then
    cat "$work/$2.log" >&2
    echo "make-shots: the $1 run ended with $status" >&2
    exit 1
  fi
}

# keep NAME...: the shots in order, numbered on from the last, at 640 x 480.
keep() {
  for name in "$@"; do
    n=$((n + 1))
    convert "$work/shots/$name.png" -filter point -resize '640x480!' -strip \
      "$out/$(printf '%02d' "$n")-$name.png"
  done
}

run_driver "whole package" keys.txt png:page.png

out=$root/docs/shots
mkdir -p "$out"
# The numbered shots and the printout are made here; browser.png is the
# browser test's (build-web/screens/tablet-menu.png) and stays.
rm -f "$out"/[0-9][0-9]-*.png "$out"/printout.png
n=0
keep name-entry doorbell menu title instructions level turn right try-again wrong certificate \
  ask-printout level3

# Compound Words, from the menu's third entry, in a run of its own.
cat >"$work/compound-keys.txt" <<'KEYS'
Anna<Enter>Smith<Enter> <Down><Down><Enter>
<shot compound-title>y<shot compound-instructions> <shot compound-instructions2> <shot compound-level>1
4<shot compound-turn><Enter><shot compound-right>n 
<Down><Enter><shot compound-try-again>n<shot compound-wrong><Esc>
<shot compound-certificate> n<Down><Down><Enter>
n22<shot compound-level2><Enter>n<Esc> n<Down><Down><Enter>
n32<shot compound-level3><Down><Enter><Enter><shot compound-level3-try-again>
KEYS
run_driver "Compound Words" compound-keys.txt
keep compound-title compound-instructions compound-instructions2 compound-level compound-turn \
  compound-right compound-try-again compound-wrong compound-level2 compound-level3 \
  compound-level3-try-again compound-certificate

# Zov-A-Betical Order, from the menu's second entry, in a run of its own.
cat >"$work/abc-keys.txt" <<'KEYS'
Anna<Enter>Smith<Enter> <Down><Enter>
<shot abc-title>y<shot abc-instructions> <shot abc-instructions2> <shot abc-level>2
4<shot abc-turn><Down><Enter><Down><Enter><shot abc-pick><Enter><shot abc-right> 
<Down><Down><Enter><Down><Enter><shot abc-try-again>n<shot abc-answer><Esc>
<shot abc-certificate> n<Down><Enter>
n12<shot abc-level1><Enter>n<Enter>n<Enter>n<Esc> n<Down><Enter>
n32<shot abc-level3>
KEYS
run_driver "Zov-A-Betical Order" abc-keys.txt
keep abc-title abc-instructions abc-instructions2 abc-level abc-turn abc-pick abc-right \
  abc-try-again abc-answer abc-level1 abc-level3 abc-certificate

convert "$work/page.png" -resize 480x640 -strip "$out/printout.png"
echo "make-shots: wrote $(ls "$out" | wc -l) pictures to docs/shots"
