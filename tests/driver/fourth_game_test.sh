#!/bin/sh
# A fourth game from games.list: lettered in the menu below Quit, picked
# with the arrow keys, played, its certificate and its line in the history.
# Usage: fourth_game_test.sh DRIVER-WITH-FOUR-GAMES
set -u
driver=$1
. "$(dirname "$0")/../common/shell_cases.sh"
case_name=fourth_game
t=$root/four
mkdir -p "$t/home" "$t/runtime" "$t/shots"
chmod 700 "$t/runtime"
# The menu's entries: three painted games, Quit, then the new game.
printf '%s' 'Ann<Enter>Lee<Enter> <shot menu><Down><Down><Down><Down><shot picked><Enter><shot certificate> n<Down><Down><Down><Enter>' >"$t/keys.txt"
(cd "$t" && env -u WORDSKILLS_PRINTER HOME="$t/home" XDG_RUNTIME_DIR="$t/runtime" \
  WORDSKILLS_VIDEO=headless WORDSKILLS_KEYS=keys.txt WORDSKILLS_SHOTS=shots \
  WORDSKILLS_WORK="$t/work" "$driver" >"$t/out" 2>"$t/err")
status=$?
[ "$status" -eq 0 ] || fail "status $status: $(cat "$t/err")"
history=$t/home/.local/share/wordskills/history.csv
tail -n 1 "$history" 2>/dev/null | grep -q ',Ann,Lee,Stand-in Game,.*,5,6,' || fail "history: $(cat "$history" 2>&1)"
for shot in menu picked certificate; do
  [ -s "$t/shots/$shot.png" ] || fail "no shot $shot"
done
finish "fourth game"
