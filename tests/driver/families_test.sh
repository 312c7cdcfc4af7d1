#!/bin/sh
# The package as a family uses it, through the driver with the real
# programs, headless, in a temporary home: a certificate printed with the
# default settings, two children playing at once, the progress report.
# Usage: families_test.sh BUILD-FOLDER DATA-FOLDER

set -u
build=$(cd "$1" && pwd)
data=$2
. "$(dirname "$0")/../common/shell_cases.sh"
today=$(date +%Y-%m-%d)

# A fresh home with a documents folder named in user-dirs.dirs, and
# stand-ins for the print system and the locale in $t/bin.
setup() {
  case_name=$1
  t=$root/$1
  mkdir -p "$t/home/.config" "$t/bin" "$t/runtime"
  chmod 700 "$t/runtime"
  printf 'XDG_DOCUMENTS_DIR="$HOME/Papers"\n' >"$t/home/.config/user-dirs.dirs"
  printf '#!/bin/sh\necho "$*" >>"%s/lp.log"\n' "$t" >"$t/bin/lp"
  printf '#!/bin/sh\necho "system default destination: office"\n' >"$t/bin/lpstat"
  chmod +x "$t/bin/lp" "$t/bin/lpstat"
}

# One game of two words and its certificate printed: Y, Y and a key.
keys() {
  printf '%s<Enter>%s<Enter> <Enter>n12<Enter><Down><Enter>n <Enter><Enter>n  yy <Up><Enter>' "$1" "$2"
}

# run [NAME=value...] [-- options...]
run() {
  vars=
  while [ $# -gt 0 ] && [ "$1" != -- ]; do
    vars="$vars $1"
    shift
  done
  [ $# -gt 0 ] && shift
  # shellcheck disable=SC2086
  (cd "$t" && env -u WORDSKILLS_PRINTER -u WORDSKILLS_PAPER -u LPDEST -u PRINTER -u PAPERSIZE PAPERCONF=/nonexistent HOME="$t/home" \
    XDG_RUNTIME_DIR="$t/runtime" PATH="$t/bin:$PATH" WORDSKILLS_VIDEO=headless $vars \
    "$build/wordskills" "$@" >>"$t/out" 2>>"$t/err")
  status=$?
}

media_box() { grep -a -o '/MediaBox \[[^]]*\]' "$1" | head -n 1; }
pages() { grep -a -o '/Count [0-9]*' "$1" | head -n 1; }
a4='/MediaBox [ 0 0 595.275591 841.889764 ]'
letter='/MediaBox [ 0 0 612 792 ]'

# The default: a one-page PDF in the documents folder, on the locale's
# paper (the C locale's is A4), sent to the default printer; said so.
setup default_printing
keys Anna Smith >"$t/keys.txt"
run WORDSKILLS_KEYS=keys.txt
[ "$status" -eq 0 ] || fail "status $status: $(cat "$t/err")"
pdf="$t/home/Papers/Certificate Anna Smith $today.pdf"
[ -f "$pdf" ] || fail "no certificate in the documents folder: $(ls -R "$t/home")"
[ "$(pages "$pdf")" = '/Count 1' ] || fail "pages: $(pages "$pdf")"
[ "$(media_box "$pdf")" = "$a4" ] || fail "paper: $(media_box "$pdf")"
[ "$(cat "$t/lp.log" 2>/dev/null)" = "-s -o print-scaling=none -t Certificate Anna Smith $today.pdf -- $pdf" ] ||
  fail "lp: $(cat "$t/lp.log" 2>/dev/null)"
grep -qF "printer: the printout is saved as $pdf and was sent to the printer office" "$t/out" ||
  fail "not told where the page went: $(cat "$t/out")"
[ -z "$(ls -A "$t/runtime/wordskills")" ] || fail "the run's folder was left"
# The next certificate of the day is a page of its own.
run WORDSKILLS_KEYS=keys.txt
[ -f "$t/home/Papers/Certificate Anna Smith $today (2).pdf" ] || fail "the second certificate: $(ls "$t/home/Papers")"
[ "$(wc -l <"$t/lp.log")" -eq 2 ] || fail "lp calls: $(cat "$t/lp.log")"
history=$t/home/.local/share/wordskills/history.csv
[ "$(wc -l <"$history")" -eq 4 ] || fail "history: $(cat "$history")"  # two header lines, two games

# No default printer, letter paper in the locale, no documents folder set:
# the page is kept in the home folder and lp is not called.
setup no_printer
rm "$t/home/.config/user-dirs.dirs"
printf '#!/bin/sh\n[ "$1" = -r ] && echo "scheduler is running" || echo "no system default destination"\n' >"$t/bin/lpstat"
printf '#!/bin/sh\nprintf "height=279\\nwidth=216\\n"\n' >"$t/bin/locale"
chmod +x "$t/bin/locale"
keys Bob Jones >"$t/keys.txt"
run WORDSKILLS_KEYS=keys.txt
pdf="$t/home/Certificate Bob Jones $today.pdf"
[ "$(media_box "$pdf")" = "$letter" ] || fail "paper: $(media_box "$pdf") $(ls "$t/home")"
[ ! -e "$t/lp.log" ] || fail "lp was called: $(cat "$t/lp.log")"
grep -qF "printer: the printout is saved as $pdf; no printer is set up to send it to" "$t/out" ||
  fail "not told: $(cat "$t/out")"

# Two children at once in one account: each certificate bears its own name.
setup two_children
keys Anna Lee >"$t/anna.txt"
keys Bob Jones >"$t/bob.txt"
(run WORDSKILLS_KEYS=anna.txt) &
first=$!
(run WORDSKILLS_KEYS=bob.txt) &
wait "$first" $!
for child in "Anna Lee" "Bob Jones"; do
  [ -f "$t/home/Papers/Certificate $child $today.pdf" ] || fail "no certificate of $child: $(ls "$t/home/Papers")"
done
[ "$(ls "$t/home/Papers" | wc -l)" -eq 2 ] || fail "certificates: $(ls "$t/home/Papers")"

# The progress report: one page for each child of the history.
setup progress
mkdir -p "$t/home/.local/share/wordskills"
cat >"$t/home/.local/share/wordskills/history.csv" <<'EOF'
date,time,first_name,last_name,game,score,possible
2026-12-01,16:05:11,Anna,Smith,Prefixes & Suffixes,9,18
2026-12-01,17:02:03,Bob,Jones,Prefixes & Suffixes,4,12
2026-12-03,15:44:10,Anna,Smith,Compound Words,10,15
2026-12-04,16:10:00,Anna,Smith,Prefixes & Suffixes,19,24
2026-12-07,16:00:00,Anna,Smith,Zov-A-Betical Order,8,12
not a game
2026-12-09,17:15:00,Bob,Jones,Prefixes & Suffixes,10,12
2026-12-21,09:30:00,Chloe,Brown,Prefixes & Suffixes,0,0
# Word Skills history, version 2
date,time,first_name,last_name,game,level,words_chosen,words_played,first_try,second_try,score,possible,seconds,ended_early,missed
2026-12-10,16:00:00,Anna,Smith,Compound Words,2,5,5,3,1,10,15,140,no,doghouse
2026-12-11,16:00:00,Anna,Smith,Compound Words,2,5,2,2,0,6,6,50,yes,
EOF
run -- --progress --paper letter
[ "$status" -eq 0 ] || fail "status $status: $(cat "$t/err")"
for child in "Anna Smith" "Bob Jones" "Chloe Brown"; do
  report="$t/home/Papers/Progress $child $today.pdf"
  [ "$(pages "$report")" = '/Count 1' ] || fail "$child's report: $(pages "$report")"
  [ "$(media_box "$report")" = "$letter" ] || fail "$child's paper: $(media_box "$report")"
  grep -qF "wordskills: the progress report of $child is in $report" "$t/out" || fail "not told: $(cat "$t/out")"
done
[ "$(cat "$t/err")" = "wordskills: 1 line of $t/home/.local/share/wordskills/history.csv is not a game and was left out" ] ||
  fail "stderr: $(cat "$t/err")"
if command -v pdftotext >/dev/null 2>&1; then
  text=$(pdftotext "$t/home/Papers/Progress Anna Smith $today.pdf" - | tr '\n' ' ')
  for words in "Progress of Anna Smith" "6 games from 1 December 2026 to 11 December 2026" \
    "7 Dec 2026" "8 of 12" "67 %" "Compound Words" "level unknown" \
    "Words missed most often" "doghouse (once)" "2 of 5"; do
    case $text in *"$words"*) ;; *) fail "the report lacks \"$words\": $text" ;; esac
  done
fi
# --since and --until: the days between, both included.
run -- --progress "Anna Smith" --since 2026-12-03 --until 2026-12-07
[ "$status" -eq 0 ] || fail "status $status: $(cat "$t/err")"
if command -v pdftotext >/dev/null 2>&1; then
  text=$(pdftotext "$t/home/Papers/Progress Anna Smith $today.pdf" - | tr '\n' ' ')
  case $text in *"3 games from 3 December 2026 to 7 December 2026"*) ;; *) fail "--since, --until: $text" ;; esac
fi
# --print: each report also sent to the printer, at true size.
rm -f "$t/lp.log"
run -- --progress "Bob Jones" --print
[ "$status" -eq 0 ] || fail "--print: status $status: $(cat "$t/err")"
report="$t/home/Papers/Progress Bob Jones $today.pdf"
[ "$(cat "$t/lp.log" 2>/dev/null)" = "-s -o print-scaling=none -t Progress Bob Jones $today.pdf -- $report" ] ||
  fail "--print: lp: $(cat "$t/lp.log" 2>/dev/null)"
grep -qF "wordskills: $report was sent to the printer" "$t/out" || fail "--print: $(cat "$t/out")"
# The class page: a row per child of three machines' histories.
history=$t/home/.local/share/wordskills/history.csv
sed -n '1,3p' "$history" >"$t/room1.csv"
sed -n '1p;4,6p' "$history" >"$t/room2.csv"
sed -n '1p;8,9p' "$history" >"$t/room3.csv"
run -- --progress --class room1.csv room2.csv room3.csv --until 2026-12-09
[ "$status" -eq 0 ] || fail "class page: status $status: $(cat "$t/err")"
grep -qF "the class page (3 children) is in $t/home/Papers/Class 2026-12-09.pdf" "$t/out" ||
  fail "class page: $(cat "$t/out")"
if command -v pdftotext >/dev/null 2>&1; then
  text=$(pdftotext "$t/home/Papers/Class 2026-12-09.pdf" - | tr '\n' ' ')
  for words in "The class this week" "Anna Smith" "Bob Jones" "Chloe Brown" "not played" \
    "1 not played yet"; do
    case $text in *"$words"*) ;; *) fail "the class page lacks \"$words\": $text" ;; esac
  done
fi

# True size: the paper of the queue the page goes to (lpoptions), not the
# locale's; lp told not to scale it.
setup true_size
printf '#!/bin/sh\nprintf "height=279\\nwidth=216\\n"\n' >"$t/bin/locale"
printf '#!/bin/sh\necho "${LPDEST:-} $*" >>"%s/lp.log"\n' "$t" >"$t/bin/lp"
printf '#!/bin/sh\ncase "$*" in\n  "-p home") echo "copies=1 media=na_letter_8.5x11in" ;;\n  *) echo "copies=1 media=iso_a4_210x297mm sides=one-sided" ;;\nesac\n' >"$t/bin/lpoptions"
printf '#!/bin/sh\ncase $1 in\n  -e) printf "office\\nhome\\n" ;;\n  *) echo "system default destination: ${LPDEST:-office}" ;;\nesac\n' >"$t/bin/lpstat"
chmod +x "$t/bin/locale" "$t/bin/lp" "$t/bin/lpoptions" "$t/bin/lpstat"
keys Anna Smith >"$t/keys.txt"
run WORDSKILLS_KEYS=keys.txt LC_PAPER=en_US.UTF-8
pdf="$t/home/Papers/Certificate Anna Smith $today.pdf"
[ "$(media_box "$pdf")" = "$a4" ] || fail "the default queue's A4: $(media_box "$pdf")"
grep -qxF " -s -o print-scaling=none -t Certificate Anna Smith $today.pdf -- $pdf" "$t/lp.log" ||
  fail "lp: $(cat "$t/lp.log")"
run WORDSKILLS_KEYS=keys.txt -- --printer home
pdf="$t/home/Papers/Certificate Anna Smith $today (2).pdf"
[ "$(media_box "$pdf")" = "$letter" ] || fail "the queue home's letter: $(media_box "$pdf")"
grep -qx "home -s -o print-scaling=none -t .*" "$t/lp.log" || fail "lp to home: $(cat "$t/lp.log")"

# A teacher's list checked: one the game plays, one with a fault named by
# its line.
setup check_words
cp "$data/compound.txt" "$t/week3.txt"
run -- --check-words week3.txt
[ "$status" -eq 0 ] || fail "a good list: status $status: $(cat "$t/err")"
grep -qF "week3.txt is a word list that Compound Words plays" "$t/out" || fail "good list: $(cat "$t/out")"
sed 's/^rainbow = rain + bow | ball, cake, brush$/rainbow = rain + bow | ball, cake/' "$t/week3.txt" >"$t/week4.txt"
line=$(grep -n '^rainbow' "$t/week4.txt" | cut -d: -f1)
run -- --check-words week4.txt
[ "$status" -eq 1 ] || fail "a broken list: status $status"
grep -qF "week4.txt, line $line" "$t/err" || fail "the fault's line $line: $(cat "$t/err")"

setup no_history
run -- --progress
[ "$status" -eq 1 ] || fail "status $status"
grep -q "no games have been played yet" "$t/err" || fail "stderr: $(cat "$t/err")"

finish family
