#!/bin/sh
# Runs a fixed set of key scripts headless through the programs of two
# builds and compares everything they leave: every shot (.png, .vram, .txt),
# the sound log, the printer's bytes and page, out.dat, in.dat, the script's
# .pos file, standard output and error, and the exit status; for the runs
# of each build's own driver also the history, the PDFs in the documents
# folder and what is left of the working folders. Prints the differences
# (none when the two behave the same) and exits 1 when there are any.
#   tools/same-outputs.sh OLD-BUILD NEW-BUILD [KEEP-FOLDER]
# SAME_OUTPUTS_OLD_SETTINGS (NAME=VALUE words) adds settings to the first
# build's runs only: one build against itself, with a setting that must
# change nothing (WORDSKILLS_WAKE_EVERY_TICK=yes), is compared the same way.
set -eu
[ $# -ge 2 ] || { echo "usage: same-outputs.sh OLD-BUILD NEW-BUILD [KEEP-FOLDER]" >&2; exit 2; }
old=$(CDPATH= cd -- "$1" && pwd -P)
new=$(CDPATH= cd -- "$2" && pwd -P)
if [ $# -ge 3 ]; then
  work=$3
  rm -rf "$work"
  mkdir -p "$work"
else
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi
work=$(CDPATH= cd -- "$work" && pwd -P)

# scenario NAME PROGRAM PRINTER KEYS [ARGS...]: PROGRAM is wordskills (the
# build's driver), launcher or affixgame; one folder per build with all the
# run left. PRINTER "default" is the family's: a PDF in the documents
# folder, with a stand-in lp and lpstat. Variables in $extra go to the run.
extra=
scenario() {
  name=$1 program=$2 printer=$3 keys=$4
  shift 4
  for side in old new; do
    eval "build=\$$side"
    settings=
    [ "$side" = old ] && settings=${SAME_OUTPUTS_OLD_SETTINGS:-}
    case $program in
      wordskills) path=$build/wordskills ;;
      *) path=$build/$program/$program ;;
    esac
    # Both sides run in the same folder, so that paths in what they leave
    # (the PDF's history path, the printer's messages) are the same.
    dir=$work/running
    rm -rf "$dir"
    mkdir -p "$dir/shots" "$dir/home/wordskills" "$dir/home/.config" "$dir/bin" "$dir/runtime"
    chmod 700 "$dir/runtime"
    printf 'XDG_DOCUMENTS_DIR="$HOME/Papers"\n' >"$dir/home/.config/user-dirs.dirs"
    printf '#!/bin/sh\necho "$*" >>lp.log\n' >"$dir/bin/lp"
    printf '#!/bin/sh\necho "system default destination: office"\n' >"$dir/bin/lpstat"
    chmod +x "$dir/bin/lp" "$dir/bin/lpstat"
    printf '%s' "$keys" >"$dir/keys.txt"
    [ -f "$work/seed-$name.outdat" ] && cp "$work/seed-$name.outdat" "$dir/out.dat"
    [ -f "$work/seed-$name.indat" ] && cp "$work/seed-$name.indat" "$dir/in.dat"
    [ -f "$work/seed-$name.history" ] && cp "$work/seed-$name.history" "$dir/home/wordskills/history.csv"
    if [ "$program" != wordskills ]; then
      # The pictures of the build's own source tree, as the driver links them.
      for picture in "$build"/../data/*.cpr; do ln -s "$picture" "$dir/"; done
    fi
    status=0
    (
      cd "$dir"
      # shellcheck disable=SC2086
      env -i PATH="$dir/bin:/usr/bin:/bin" HOME="$dir/home" XDG_DATA_HOME="$dir/home" \
        XDG_STATE_HOME="$dir/home" XDG_RUNTIME_DIR="$dir/runtime" WORDSKILLS_VIDEO=headless \
        WORDSKILLS_KEYS=keys.txt WORDSKILLS_SHOTS=shots WORDSKILLS_SOUND_LOG=sound.log \
        $([ "$printer" = default ] || printf 'WORDSKILLS_PRINTER=%s' "$printer") \
        WORDSKILLS_CLOCK_START=10:00:00 WORDSKILLS_SHOT_AT_EXIT=at-exit $extra $settings \
        "$path" "$@" >stdout.txt 2>stderr.txt </dev/null
    ) || status=$?
    echo "$status" >"$dir/status"
    # The pictures are links into the build's data folder, not outputs.
    find "$dir" -name '*.cpr' -type l -delete
    # The driver's history says when a game was played: the wall clock; so
    # do the names of the PDFs and the PDFs themselves.
    find "$dir" -name history.csv -exec sed -i 's/^[0-9-]*,[0-9:]*,/DAY,TIME,/' {} +
    today=$(date +%Y-%m-%d)
    if [ -d "$dir/home/Papers" ]; then
      for pdf in "$dir/home/Papers"/*; do
        mv "$pdf" "$(printf '%s' "$pdf" | sed "s/$today/TODAY/")"
      done
    fi
    find "$dir" -type f \( -name stdout.txt -o -name lp.log \) -exec sed -i "s/$today/TODAY/g" {} +
    find "$dir" -type f -name '*.pdf' -exec sed -i 's#/CreationDate ([^)]*)#/CreationDate (X)#' {} +
    # Names of the build folders inside messages are not differences.
    sed -i "s#$build#BUILD#g" "$dir/stdout.txt" "$dir/stderr.txt"
    mkdir -p "$work/$side"
    mv "$dir" "$work/$side/$name"
  done
}

# The whole package: three games of each level, a printout, the goodbye.
scenario whole-loop wordskills printer.prn \
  '<shot name-entry>Anna<Enter>Smith<Enter><shot doorbell> <shot menu><Enter><shot title>n<shot level>1<shot words>2<shot level1-turn><Enter><Down><Enter>n <Enter><Enter>n <shot certificate1> <shot ask-printout>y<shot ask-epson>y<shot printer-ready> <shot menu-again><Enter>n2<shot words2>2<shot level2-turn><Enter><Enter>n <Enter><Enter>n <shot certificate2> n<shot menu-third><Enter>n3<shot words3>2<shot level3-turn><Enter><Enter>n <Enter><Enter>n <shot certificate3> n<shot menu-last><Up><Enter>'
# The README's run: instructions, a right and a wrong pair, Esc, the page as PNG.
scenario readme wordskills png:page.png \
  '<shot name-entry>Anna<Enter>Smith<Enter><shot doorbell> <shot menu><Enter><shot title>y<shot instructions> <shot instructions2> <shot level>1<shot words>4<shot turn><Enter><Down><Enter><shot right>n <Down><Down><Enter><Up><Enter><shot try-again>n<shot wrong><Esc><shot certificate> <shot ask-printout>yy<shot printer-ready> <shot menu-again><Enter>n3<shot words3>2<shot level3>'
# The family's printing: a PDF in the documents folder sent to the printer,
# twice the same day; then a game in place of Zov-A-Betical Order that leaves
# no score. Each build's own driver.
scenario family-printing wordskills default \
  'Anna<Enter>Smith<Enter> <Enter>n12<Enter><Down><Enter>n <Enter><Enter>n  yy <Enter>n12<Enter><Down><Enter>n <Enter><Enter>n  yy <Down><Enter>'
extra='WORDSKILLS_GAME_6=true'
scenario no-score wordskills default 'Anna<Enter>Smith<Enter> <Down><Enter>'
extra=
cat >"$work/seed-progress.history" <<'HISTORY'
date,time,first_name,last_name,game,score,possible
2026-12-01,16:05:11,Anna,Smith,Prefixes & Suffixes,9,18
2026-12-03,15:44:10,Anna,Smith,Compound Words,10,15
not a game
2026-12-09,17:15:00,Bob,Jones,Zov-A-Betical Order,10,12
HISTORY
scenario progress wordskills default '' --progress --paper a4
# Typing and correcting the names, the other menu entries, a non-Epson printout.
scenario names-menu wordskills printer.prn \
  '<shot empty>abcdefghijklm<shot long><Backspace><Backspace><Backspace><Backspace><Backspace><shot fixed>x<Backspace><Enter>o<Backspace>mcDONALD<Enter><shot doorbell>q<wait 700><shot greeting><shot menu><Down><shot menu-down><Down><Down><Down><Up><shot menu-up>8<shot menu-8>2<shot menu-2><Enter><shot after-other><wait 3000><shot later>'
# A child who takes their time at every kind of prompt: the names, the
# doorbell, the menu, the instructions question, the level and words, the
# lists, a wrong pair's question, between words and the certificate.
scenario slow-child wordskills printer.prn \
  '<wait 2500>A<wait 700>nna<Enter><wait 1900>Smith<Enter><wait 3000> <wait 4200><shot menu><Enter><wait 2600><shot title>y<wait 1500> <wait 1200> <wait 2100>1<wait 900>4<wait 2700><shot turn><Enter><wait 1300><Down><Enter><wait 2400><shot right>n<wait 1100> <wait 1600><Down><Down><Enter><wait 900><Up><Enter><wait 2200><shot try-again>n<wait 1800><Esc><wait 3300><shot certificate> <wait 1500>n<wait 2000><shot menu-again><Up><Enter>'
# The launcher's opening scene as time goes by, then its goodbye.
scenario intro launcher printer.prn \
  '<wait 300><shot a><wait 900><shot b><wait 1700><shot c><wait 2500><shot d>Al<Enter>Bo<Enter><wait 400><shot e> <wait 2000><shot f><Up><Enter><wait 500><shot g>'
# The launcher with a certificate of an earlier game, printed on an Epson,
# then a second print on another printer.
printf 'Ann\r\nLee\r\n0\r\n' >"$work/seed-certificate.outdat"
printf ' 7 \r\n 9 \r\n' >"$work/seed-certificate.indat"
scenario certificate launcher printer.prn \
  '<shot cert> <shot ask>y<shot epson>n<shot ready> <shot menu><Up><Enter>' x
# The game alone: level 2 with tries again, wrong answers shown, and a
# level 3 game ended with Esc.
printf 'Zoe\r\nQuinn\r\n0\r\n' >"$work/seed-level2.outdat"
scenario level2 affixgame printer.prn \
  'y<shot i1> <shot i2> <shot i3> 25<shot t1><Up><Up><Enter><Down><Enter><shot p1>y<shot again><Down><Enter><Enter><shot p2>n<shot shown> <Enter><Enter><shot p3>Y<Enter><Down><Down><Enter><shot p4> <Enter><Enter><shot p5>n <shot end>'
printf 'Zoe\r\nQuinn\r\n0\r\n' >"$work/seed-level3.outdat"
scenario level3 affixgame printer.prn \
  'n3<shot w>10<shot t1><Enter><Enter><shot a1>n<shot b1> <Down><Enter><Down><Enter><shot a2>y<Enter><Enter><shot a3> <Esc><shot end>'
printf 'Zoe\r\nQuinn\r\n0\r\n' >"$work/seed-level1.outdat"
scenario level1 affixgame printer.prn \
  'n1<shot w>1a90<shot t1><Enter><Enter>n <Enter><Down><Enter>n <Up><Enter><Enter>y<Enter><Enter>n <Enter><Enter>n <Enter><Enter>n <Enter><Enter>n <Enter><Enter>n <Enter><Enter>n <Enter><Enter>n <Enter><Enter>n <shot end>'

if diff -r "$work/old" "$work/new"; then
  echo "same-outputs: the same in $(find "$work/old" -type f | wc -l) files of $(ls "$work/old" | wc -l) runs"
else
  echo "same-outputs: the builds differ (above)" >&2
  exit 1
fi
