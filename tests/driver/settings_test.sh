#!/bin/sh
# The driver as a family meets it, with stand-in programs: the settings file,
# the options and the variables with their precedence and errors, a working
# folder per run, stops between programs, and games that fail.
# Usage: settings_test.sh INSTALLED-DRIVER PROGRAM-FOLDER DATA-FOLDER VERSION
# (the folders as the installed driver finds them from its own)

set -u
driver=$1
programs_from_bin=$2
data_from_bin=$3
version=$4
. "$(dirname "$0")/../common/shell_cases.sh"

# A package of stand-ins in $t: the launcher logs its argument count, the
# settings it was given and the name in out.dat; its first run writes out.dat
# for $NAME. The game leaves a score unless $GAME says otherwise.
setup() {
  case_name=$1
  t=$root/$1
  programs=$t/bin/$programs_from_bin
  mkdir -p "$t/bin" "$programs" "$t/bin/$data_from_bin" "$t/home/.config/wordskills" "$t/caller" \
    "$t/path" "$t/runtime"
  chmod 700 "$t/runtime"
  cp "$driver" "$t/bin/wordskills"
  printf 'picture' >"$t/bin/$data_from_bin/zov_hse.cpr"
  printf 'words' >"$t/bin/$data_from_bin/compound.txt"
  cat >"$programs/launcher" <<STANDIN
#!/bin/sh
if [ \$# -eq 0 ] && [ ! -f out.dat ]; then printf '%s\r\nSmith\r\n0\r\n' "\${NAME:-Anna}" >out.dat; fi
sleep "\${PAUSE:-0}"
echo "launcher \$# paper=\${WORDSKILLS_PAPER-} printer=\${WORDSKILLS_PRINTER-unset} full=\${WORDSKILLS_FULLSCREEN-} mute=\${WORDSKILLS_MUTE-} voice=\${WORDSKILLS_VOICE-} name=\$(head -n 1 out.dat | tr -d '\r') lpdest=\${LPDEST-} intro=\${WORDSKILLS_INTRO-} compound=\$(readlink compound.txt) package=\$(readlink package-compound.txt)" >>"$t/log"
[ -n "\${SIGNAL:-}" ] && kill -"\$SIGNAL" \$PPID
code=\$(head -n 1 "$t/codes")
sed -i 1d "$t/codes"
exit \${code:-99}
STANDIN
  cat >"$programs/affixgame" <<STANDIN
#!/bin/sh
echo "game" >>"$t/log"
case \${GAME:-ok} in
  ok)
    printf ' 4 \r\n 6 \r\n' >in.dat
    printf 'level=2\r\nwords_chosen=2\r\nwords_played=2\r\nfirst_try=1\r\nsecond_try=1\r\npoints=4\r\npossible=6\r\nseconds=75\r\nended_early=no\r\nmissed=un,tie\r\n' >play.dat
    ;;
  no-record) printf ' 3 \r\n 9 \r\n' >in.dat ;;
  octal) printf '010 012\r\n' >in.dat ;;
  fails) exit 1 ;;
  dies) kill -SEGV \$\$ ;;
  no-score) ;;
esac
exit 0
STANDIN
  # The locale's paper: US letter.
  printf '#!/bin/sh\nprintf "height=279\\nwidth=216\\n"\n' >"$t/path/locale"
  chmod +x "$programs/launcher" "$programs/affixgame" "$t/path/locale"
  printf '7\n8\n' >"$t/codes"
  : >"$t/log"
}

settings() { printf '%s\n' "$@" >"$t/home/.config/wordskills/settings"; }

# run_driver [NAME=value...] -- [options...]
run_driver() {
  vars=
  while [ $# -gt 0 ] && [ "$1" != -- ]; do
    vars="$vars $(printf "'%s'" "$1")"
    shift
  done
  [ $# -gt 0 ] && shift
  (cd "$t/caller" && eval "env -u WORDSKILLS_PRINTER -u WORDSKILLS_PAPER -u PAPERSIZE PAPERCONF=/nonexistent HOME='$t/home' \
      PATH='$t/path:$PATH' XDG_RUNTIME_DIR='$t/runtime' XDG_DATA_HOME='$t/home/data' $vars \
      '$t/bin/wordskills' \"\$@\"" >"$t/out" 2>"$t/err")
  status=$?
}

expect_status() { [ "$status" -eq "$1" ] || fail "status $status, expected $1; stderr: $(cat "$t/err")"; }
# The first launcher run's line, and the certificate run's line.
expect_first() { grep -q -- "^launcher 0 $1" "$t/log" || fail "first run: $(head -n 1 "$t/log"), expected $1"; }
expect_certificate() {
  grep -q -- "^launcher 1 $1" "$t/log" || fail "certificate run: $(grep '^launcher 1' "$t/log"), expected $1"
}
expect_one_error() {
  expect_status 2
  [ "$(cat "$t/err")" = "wordskills: $1" ] || fail "stderr: $(cat "$t/err")
expected: wordskills: $1"
  [ ! -s "$t/log" ] || fail "a program ran: $(cat "$t/log")"
}

# --- Precedence: variable > option > settings file > default -------------
# Each row: case name @ settings lines (";" between) @ variables @ options @ expected first run
while IFS='@' read -r name lines vars options expected; do
  setup "$name"
  [ -n "$lines" ] && (IFS=';' && settings $lines)
  # shellcheck disable=SC2086
  run_driver $vars -- $options
  expect_status 0
  expect_first "$expected"
done <<'TABLE'
defaults@@@@paper=letter printer=unset full= mute=
file@paper = a4;fullscreen = yes;  mute=no  ;# a comment@@@paper=a4 printer=unset full=yes mute=no
option beats file@paper = a4;fullscreen = yes@@--paper letter --window@paper=letter printer=unset full=no mute=
variable beats option@paper = letter@WORDSKILLS_PAPER=A4 WORDSKILLS_FULLSCREEN=yes@--paper=letter --window --mute@paper=a4 printer=unset full=yes mute=yes
printer from file@printer = |lp -d office@@@paper=letter printer=|lp -d office full= mute=
TABLE

# The window settings go to the first program only; later ones keep what
# the one before left.
setup later_programs
run_driver -- --fullscreen --mute
expect_certificate "paper=letter printer=print:.* full= mute="

# The voice setting holds for every program of the run, the certificate's
# too. Each row: case name @ settings lines @ variables @ options @ the voice
while IFS='@' read -r name lines vars options expected; do
  setup "$name"
  [ -n "$lines" ] && (IFS=';' && settings $lines)
  # shellcheck disable=SC2086
  run_driver $vars -- $options
  expect_status 0
  runs=$(grep -c '^launcher' "$t/log")
  [ "$runs" -ge 2 ] && [ "$(grep -c "^launcher.* voice=$expected name=" "$t/log")" -eq "$runs" ] ||
    fail "voice: $(cat "$t/log"), expected voice=$expected in each"
done <<'TABLE'
voice default@@@@
voice off in file@voice = off@@@off
voice option beats file@voice = on@@--no-voice@off
voice variable beats option@@WORDSKILLS_VOICE=on@--no-voice@on
voice option@@@--voice@on
TABLE

# A relative printer file means the caller's folder, after any prefix.
while IFS='|' read -r name printer expected; do
  setup "$name"
  run_driver -- --printer "$printer"
  expect_certificate "paper=letter printer=$(printf '%s' "$expected" | sed "s#HERE#$t/caller#") "
done <<'TABLE'
printer relative|./page.prn|HERE/./page.prn
printer print relative|print:x.pdf|print:HERE/x.pdf
printer print absolute|print:/tmp/x.pdf|print:/tmp/x.pdf
printer png relative|png:shot.png|png:HERE/shot.png
TABLE

# --- Errors: one line, status 2, nothing run ------------------------------
settings_path=.config/wordskills/settings
while IFS='|' read -r name lines vars options message; do
  setup "$name"
  [ -n "$lines" ] && (IFS=';' && settings $lines)
  # shellcheck disable=SC2086
  run_driver $vars -- $options
  expect_one_error "$(printf '%s' "$message" | sed "s#SETTINGS#$t/home/$settings_path#")"
done <<'TABLE'
unknown option|||--colour|unknown option "--colour" (wordskills --help lists the options)
bad paper option|||--paper legal|--paper: the paper is a4 or letter, not "legal"
paper without value|||--paper|--paper needs a value (wordskills --help)
empty printer file|||--printer pdf:|--printer: "pdf:" names no command or file
unknown setting|# settings;;colour = red|||SETTINGS line 3: unknown setting "colour" (known: fullscreen, mute, voice, printer, paper, intro, GAME words)
bad setting value|fullscreen = maybe|||SETTINGS line 1: fullscreen is yes or no, not "maybe"
no equals sign|paper a4|||SETTINGS line 1: expected "name = value", not "paper a4"
bad variable|paper = a4|WORDSKILLS_PAPER=legal||WORDSKILLS_PAPER: the paper is a4 or letter, not "legal"
bad variable beats good option||WORDSKILLS_MUTE=loud|--mute|WORDSKILLS_MUTE is yes or no, not "loud"
bad voice setting|voice = loud|||SETTINGS line 1: voice is on or off, not "loud"
bad voice variable||WORDSKILLS_VOICE=loud|--voice|WORDSKILLS_VOICE is on or off, not "loud"
TABLE

setup help_and_version
run_driver -- --help
expect_status 0
grep -q '^Usage: wordskills \[OPTION\]' "$t/out" || fail "no usage: $(cat "$t/out")"
run_driver -- --version
expect_status 0
[ "$(cat "$t/out")" = "wordskills $version" ] || fail "version: $(cat "$t/out")"
[ ! -s "$t/log" ] || fail "a program ran: $(cat "$t/log")"

# --- A working folder per run ----------------------------------------------
# Two runs at once: each certificate reads its own child's name.
setup two_runs
cp -r "$t" "$t-bob"
sed -i "s#$t/#$t-bob/#g" "$t-bob/bin/$programs_from_bin/launcher"
(cd "$t/caller" && env HOME="$t/home" XDG_RUNTIME_DIR="$t/runtime" PAUSE=0.3 NAME=Anna \
  "$t/bin/wordskills" >/dev/null 2>&1) &
anna=$!
(cd "$t/caller" && env HOME="$t/home" XDG_RUNTIME_DIR="$t/runtime" PAUSE=0.3 NAME=Bob \
  "$t-bob/bin/wordskills" >/dev/null 2>&1) &
wait "$anna" $!
grep -q '^launcher 1 .*name=Anna ' "$t/log" || fail "Anna's certificate: $(cat "$t/log")"
grep -q '^launcher 1 .*name=Bob ' "$t-bob/log" || fail "Bob's certificate: $(cat "$t-bob/log")"
[ -z "$(ls -A "$t/runtime/wordskills")" ] || fail "run folders left: $(ls -A "$t/runtime/wordskills")"

# Without XDG_RUNTIME_DIR: a private folder in TMPDIR. A dead run's folder
# (no lock held, older than a minute) is swept; a live one is kept.
setup private_folder
runs=$t/tmp/wordskills-$(id -u)
mkdir -p "$runs/run.dead" "$runs/run.live"
: >"$runs/run.live/.lock"
flock "$runs/run.live/.lock" sleep 5 >/dev/null 2>&1 &  # holds no pipe of the caller open
holder=$!
while flock -n "$runs/run.live/.lock" true; do sleep 0.01; done
touch -d '2 hours ago' "$runs/run.dead" "$runs/run.live"
run_driver XDG_RUNTIME_DIR= TMPDIR="$t/tmp" --
expect_status 0
[ "$(stat -c %a "$runs")" = 700 ] || fail "the folder of runs is open to others"
[ ! -e "$runs/run.dead" ] || fail "a dead run's folder was kept"
[ -e "$runs/run.live" ] || fail "a live run's folder was swept"
[ "$(ls -A "$runs")" = run.live ] || fail "left: $(ls -A "$runs")"
kill "$holder" 2>/dev/null

# --- Stops between programs: every TERM, INT or HUP ends the run -----------
for signal in TERM INT HUP; do
  setup "stop_$signal"
  printf 'x' >"$t/caller/keys.txt"
  run_driver SIGNAL="$signal" WORDSKILLS_KEYS=keys.txt --
  expect_status 130
  ! grep -q '^game' "$t/log" || fail "the game ran after the stop"
  [ ! -e "$t/caller/keys.txt.pos" ] || fail ".pos left after the stop"
  [ -z "$(ls -A "$t/runtime/wordskills")" ] || fail "run folder left"
done

# The key script's .pos is gone at the start and at the end.
setup key_position
printf 'x' >"$t/caller/keys.txt"
printf '1\n' >"$t/caller/keys.txt.pos"
sed -i "s#^exit#echo 1 >\"\$WORDSKILLS_KEYS.pos\"; exit#" "$programs/launcher"
run_driver WORDSKILLS_KEYS=keys.txt --
expect_status 0
[ ! -e "$t/caller/keys.txt.pos" ] || fail ".pos left at the end"

# A key script that would replay for ever: refused at the start.
while IFS='|' read -r name make message; do
  setup "$name"
  (cd "$t/caller" && eval "$make")
  run_driver WORDSKILLS_KEYS=keys.txt --
  expect_one_error "WORDSKILLS_KEYS: $(printf '%s' "$message" | sed "s#KEYS#$t/caller/keys.txt#")"
done <<'TABLE'
keys a folder|mkdir keys.txt|KEYS is not a readable file
keys pos not writable|printf x >keys.txt; mkdir keys.txt.pos; touch keys.txt.pos/x|cannot write KEYS.pos beside the script
TABLE

# --- A game that fails gets no certificate ---------------------------------
# The score of an earlier game waits in the folder each time.
while IFS='|' read -r name game expected_status problem; do
  setup "$name"
  mkdir -p "$t/work"
  printf ' 27 \r\n 30 \r\n' >"$t/work/in.dat"
  run_driver GAME="$game" WORDSKILLS_WORK="$t/work" --
  expect_status "$expected_status"
  ! grep -q '^launcher 1' "$t/log" || fail "a certificate after a game that $problem"
  grep -qx "wordskills: the game \"Prefixes & Suffixes\" $problem, so there is no certificate" \
    "$t/err" || fail "stderr: $(cat "$t/err")"
  [ ! -e "$t/work/in.dat" ] || fail "in.dat from before the game survived"
  [ ! -e "$t/home/data/wordskills/history.csv" ] || fail "a failed game in the history"
done <<'TABLE'
game fails|fails|1|failed (exit status 1)
game dies|dies|139|was ended by signal 11
game leaves no score|no-score|1|left no score
TABLE

# A game that ends well: a line in the history, with what its play.dat
# says; a game that leaves none (a game of the user's own) a line with its
# score alone. An old history keeps its lines.
setup history
history=$t/home/data/wordskills/history.csv
mkdir -p "${history%/*}"
printf 'date,time,first_name,last_name,game,score,possible\n2026-01-05,10:00:00,Anna,Smith,Compound Words,9,12\n' >"$history"
printf '7\n8\n7\n8\n7\n8\n' >"$t/codes"  # a game and a certificate each time
run_driver --
expect_status 0
run_driver GAME=no-record --
expect_status 0
date_time='[0-9]{4}-[0-9]{2}-[0-9]{2},[0-9]{2}:[0-9]{2}:[0-9]{2}'
[ "$(sed -n 1,2p "$history")" = "date,time,first_name,last_name,game,score,possible
2026-01-05,10:00:00,Anna,Smith,Compound Words,9,12" ] || fail "the old lines: $(cat "$history")"
sed -n 3p "$history" | grep -Eq "^$date_time,Anna,Smith,Prefixes & Suffixes,2,2,2,1,1,4,6,75,no,\"un,tie\"\$" ||
  fail "row: $(cat "$history")"
sed -n 4p "$history" | grep -Eq "^$date_time,Anna,Smith,Prefixes & Suffixes,,,,,,3,9,,no,\$" ||
  fail "row without play.dat: $(cat "$history")"
[ "$(wc -l <"$history")" -eq 4 ] || fail "lines: $(cat "$history")"
rm "$history"
run_driver --
[ "$(sed -n 1,2p "$history")" = "# Word Skills history, version 2
date,time,first_name,last_name,game,level,words_chosen,words_played,first_try,second_try,score,possible,seconds,ended_early,missed" ] ||
  fail "header: $(cat "$history")"

# A byte-order mark at the start and CR LF line ends, as some editors save.
setup settings_bom_crlf
printf '\357\273\277fullscreen = yes\r\n# a note\r\npaper = a4\r\n' >"$t/home/$settings_path"
run_driver --
expect_status 0
expect_first "paper=a4 printer=unset full=yes mute="

# A line of a megabyte: refused at once, by its number, in a short line.
setup settings_long_line
{ printf 'paper = a4\n'; head -c 1048576 /dev/zero | tr '\0' x; printf '\n'; } >"$t/home/$settings_path"
started=$(date +%s)
run_driver --
expect_one_error "$t/home/$settings_path line 2: longer than 4096 characters, not a setting"
[ $(($(date +%s) - started)) -le 5 ] || fail "a long line took $(($(date +%s) - started)) s"
[ "$(wc -c <"$t/err")" -lt 200 ] || fail "the message is $(wc -c <"$t/err") bytes long"

# --- The history -------------------------------------------------------------
header=date,time,first_name,last_name,game,score,possible
row='[0-9]{4}-[0-9]{2}-[0-9]{2},[0-9]{2}:[0-9]{2}:[0-9]{2}'

# A history whose last line has no line end (an editor's save, an append
# cut short): the next game is a line of its own, the old line as it was.
setup history_without_last_line_end
history=$t/home/data/wordskills/history.csv
mkdir -p "$t/home/data/wordskills"
printf '%s\n2026-12-20,10:00:00,Bob,Jones,Compound Words,3,6' "$header" >"$history"
run_driver --
expect_status 0
[ "$(sed -n 2p "$history")" = "2026-12-20,10:00:00,Bob,Jones,Compound Words,3,6" ] ||
  fail "the old line: $(cat "$history")"
sed -n 3p "$history" | grep -Eq "^$row,Anna,Smith,Prefixes & Suffixes,2,2,2,1,1,4,6,75,no,\"un,tie\"\$" ||
  fail "rows: $(cat "$history")"
[ "$(wc -l <"$history")" -eq 3 ] || fail "lines: $(cat "$history")"

# The numbers as the certificate shows them (010 is 8), and a name that a
# spreadsheet would run as a formula, written as text.
setup history_as_the_certificate
history=$t/home/data/wordskills/history.csv
run_driver GAME=octal NAME==1+2 --
expect_status 0
sed -n 3p "$history" | grep -Eq "^$row,'=1\+2,Smith,Prefixes & Suffixes,,,,,,8,10,,no,\$" ||
  fail "row: $(cat "$history")"

# A history that is a FIFO or a folder: refused at once, the run ends well.
for kind in fifo folder; do
  setup "history_$kind"
  history=$t/home/data/wordskills/history.csv
  mkdir -p "$t/home/data/wordskills"
  if [ $kind = fifo ]; then mkfifo "$history"; else mkdir "$history"; fi
  what=$([ $kind = fifo ] && echo "a FIFO" || echo "a folder")
  run_driver timeout 20 --
  expect_status 0
  grep -qxF "wordskills: cannot add the game to $history: $what, not a regular file" "$t/err" ||
    fail "stderr: $(cat "$t/err")"
done

# A stray out.dat in the data folder is no part of the package: each run
# writes its own, and the data folder's stays as it was.
setup stray_data_file
printf 'Stray\r\nChild\r\n0\r\n' >"$t/bin/$data_from_bin/out.dat"
run_driver NAME=Anna --
expect_status 0
expect_certificate ".*name=Anna "
[ "$(head -n 1 "$t/bin/$data_from_bin/out.dat")" = "$(printf 'Stray\r')" ] ||
  fail "the data folder's out.dat was written: $(cat "$t/bin/$data_from_bin/out.dat")"

# --- Relative and borrowed folders ------------------------------------------
# A relative HOME means the caller's folder; relative XDG folders are ignored
# (the XDG rules): the history goes to the home's .local/share, and nothing
# is left in a relative runtime folder.
setup relative_folders
mkdir -p "$t/caller/home" "$t/caller/rel" "$t/tmp"
run_driver HOME=home XDG_DATA_HOME=data XDG_CONFIG_HOME=config XDG_RUNTIME_DIR=rel \
  TMPDIR="$t/tmp" --
expect_status 0
[ -f "$t/caller/home/.local/share/wordskills/history.csv" ] || fail "no history: $(find "$t/caller")"
[ ! -e "$t/caller/data" ] || fail "the relative XDG_DATA_HOME was used"
[ -z "$(ls -A "$t/caller/rel")" ] || fail "left in the relative runtime folder: $(ls -A "$t/caller/rel")"
expect_certificate "paper=letter printer=print:$t/caller/home/Certificate Anna Smith "

# A folder of runs that another user owns (after a `sudo -E wordskills`):
# the run goes on in a folder of its own in TMPDIR, and says so once.
if [ "$(id -u)" -eq 0 ]; then
  setup borrowed_runtime
  mkdir -p "$t/runtime/wordskills" "$t/tmp"
  chown 65534 "$t/runtime/wordskills"
  run_driver TMPDIR="$t/tmp" --
  expect_status 0
  [ "$(cat "$t/err")" = "wordskills: cannot use $t/runtime/wordskills for the working folder (not a folder of this user's own); using $t/tmp/wordskills-0 instead" ] ||
    fail "stderr: $(cat "$t/err")"
  [ -d "$t/tmp/wordskills-0" ] || fail "no folder of runs in TMPDIR"
fi

# --- Settings a teacher or a school uses ------------------------------------
bom=$(printf '\357\273\277')
cr=$(printf '\r')
queues() { printf '#!/bin/sh\n[ "$1" = -e ] && printf "office\\nhome\\n"\n' >"$t/path/lpstat" && chmod +x "$t/path/lpstat"; }
while IFS='@' read -r name lines make options expected; do
  setup "$name"
  [ -n "$lines" ] && (IFS=';' && settings $lines)
  eval "$make"
  # shellcheck disable=SC2086
  run_driver -- $options
  expect_status 0
  expect_first "$(printf '%s' "$expected" | sed "s#HERE#$t/caller#")"
done <<TABLE
byte-order mark@${bom}fullscreen = yes@@@paper=letter printer=unset full=yes
crlf line ends@paper = a4$cr;mute = yes$cr@@@paper=a4 printer=unset full= mute=yes
print queue@printer = office@queues@@paper=letter printer=unset .* lpdest=office
print queue option@@queues@--printer home@paper=letter printer=unset .* lpdest=home
path keeps its meaning@printer = ./office@queues@@paper=letter printer=HERE/./office .* lpdest= 
intro short@intro = short@@@.* intro=short
intro long@intro = long@@@.* intro= 
TABLE
setup print_queue_certificate
settings 'printer = office'
queues
run_driver --
expect_certificate "paper=letter printer=print:.* lpdest=office"

while IFS='@' read -r name lines make options message; do
  setup "$name"
  [ -n "$lines" ] && (IFS=';' && settings $lines)
  eval "$make"
  # shellcheck disable=SC2086
  run_driver -- $options
  expect_one_error "$(printf '%s' "$message" | sed "s#SETTINGS_FILE#$t/home/$settings_path#")"
done <<'TABLE'
no such queue@printer = attic@queues@@printer "attic" is no print queue (the queues: office, home); a file is written as ./attic
no queues at all@@@--printer attic@printer "attic" is no print queue (there are none here); a file is written as ./attic
option as a value@@@--printer --version@--printer needs a value (wordskills --help)
option as a date@@@--progress --since --until@--since needs a value (wordskills --help)
bad date@@@--progress --until 21.12.2026@--until: a date is YYYY-MM-DD, not "21.12.2026"
bad intro@intro = brief@@@SETTINGS_FILE line 1: the intro is short or long, not "brief"
TABLE

# --- Word lists: the user's, the school's, the package's; chosen by name ----
while IFS='@' read -r name user system lines options expected; do
  setup "$name"
  for file in $user; do mkdir -p "$t/home/data/wordskills" && printf 'mine' >"$t/home/data/wordskills/$file"; done
  for file in $system; do mkdir -p "$t/system" && printf 'school' >"$t/system/$file"; done
  [ -n "$lines" ] && (IFS=';' && settings $lines)
  # shellcheck disable=SC2086
  run_driver WORDSKILLS_SYSTEM_WORDS="$t/system" -- $options
  expect_status 0
  expected=$(printf '%s' "$expected" | sed "s#USER#$t/home/data/wordskills#; s#SYSTEM#$t/system#; s#PACKAGE#$(CDPATH= cd -- "$t/bin/$data_from_bin" && pwd -P)#")
  expect_first ".* compound=$expected\$"
done <<'TABLE'
package list@@@@@PACKAGE/compound.txt package=
user list@compound.txt@compound.txt@@@USER/compound.txt package=.*/compound.txt
school list@@compound.txt@@@SYSTEM/compound.txt package=.*/compound.txt
chosen in the settings@week3.txt@week3.txt week4.txt@compound words = week4@@SYSTEM/week4.txt package=.*/compound.txt
chosen by an option@week3.txt@week4.txt@compound words = week4@--compound-words week3@USER/week3.txt package=.*/compound.txt
TABLE
setup missing_list
settings 'compound words = week9'
run_driver WORDSKILLS_SYSTEM_WORDS="$t/system" --
expect_status 2
[ "$(cat "$t/err")" = "wordskills: there is no word list week9.txt for Compound Words in $t/home/data/wordskills, $t/system or $(CDPATH= cd -- "$t/bin/$data_from_bin" && pwd -P)" ] ||
  fail "stderr: $(cat "$t/err")"
[ ! -s "$t/log" ] || fail "a program ran: $(cat "$t/log")"
# A game whose words are in the program has no list to choose.
setup list_of_no_list_game
settings 'affix words = week3'
run_driver WORDSKILLS_SYSTEM_WORDS="$t/system" --
expect_status 2
[ "$(cat "$t/err")" = 'wordskills: Prefixes & Suffixes keeps its words in the program: it has no word list "week3" to play' ] ||
  fail "stderr: $(cat "$t/err")"
[ ! -s "$t/log" ] || fail "a program ran: $(cat "$t/log")"

# --words GAME: the package's list in the user's folder to edit.
setup copy_words
run_driver -- --words compound
expect_status 0
[ "$(cat "$t/home/data/wordskills/compound.txt" 2>/dev/null)" = words ] || fail "not copied: $(ls -R "$t/home/data")"
grep -qF "the words of Compound Words are in $t/home/data/wordskills/compound.txt: edit them there" "$t/out" ||
  fail "not told where: $(cat "$t/out") $(cat "$t/err")"
printf 'mine' >"$t/home/data/wordskills/compound.txt"
run_driver -- --words "Compound Words"
expect_status 0
[ "$(cat "$t/home/data/wordskills/compound.txt")" = mine ] || fail "a teacher's list was written over"
run_driver -- --words chess
expect_status 2
grep -qF 'there is no game "chess" (the games: affix, abc, compound)' "$t/err" || fail "stderr: $(cat "$t/err")"

finish "driver settings"
