#!/bin/sh
# Word Skills: runs the launcher, the game it names, and the launcher again
# with the certificate, in a working folder of the user's own.
#
# The programs are found next to this script (installed: bin/, or a folder
# with launcher and the games in it) or in the build tree (launcher/launcher,
# affixgame/affixgame, compoundgame/compoundgame). The data files come from share/wordskills beside
# bin/, or from the source tree's data/ for a build.

set -u

me=wordskills
here=$(CDPATH= cd -- "$(dirname -- "$0")" && pwd -P) || exit 1
build_data_dir='@WORDSKILLS_DATA_DIR@'

say() { printf '%s: %s\n' "$me" "$*" >&2; }

find_program() {
  for candidate in "$here/$1" "$here/$1/$1"; do
    if [ -f "$candidate" ] && [ -x "$candidate" ]; then
      printf '%s\n' "$candidate"
      return 0
    fi
  done
  say "cannot find the program $1 next to $here"
  exit 1
}

find_data() {
  if [ -d "$here/../share/wordskills" ]; then
    (cd -- "$here/../share/wordskills" && pwd -P)
  elif [ -d "$here/data" ]; then
    (cd -- "$here/data" && pwd -P)
  else
    case $build_data_dir in
      @*) ;;
      *) if [ -d "$build_data_dir" ]; then printf '%s\n' "$build_data_dir"; return 0; fi ;;
    esac
    say "cannot find the data files (share/wordskills next to $here)"
    exit 1
  fi
}

# A relative path in a setting means the caller's folder, not ours.
absolute() {
  case $1 in
    /*) printf '%s\n' "$1" ;;
    *) printf '%s/%s\n' "$PWD" "$1" ;;
  esac
}

# Shots land where the caller is, not in the working folder.
: "${WORDSKILLS_SHOTS:=.}"
for setting in WORDSKILLS_KEYS WORDSKILLS_SHOTS WORDSKILLS_SOUND_LOG; do
  eval "value=\${$setting:-}"
  if [ -n "$value" ]; then
    eval "$setting=\$(absolute \"\$value\")"
    export "$setting"
  fi
done
case ${WORDSKILLS_PRINTER:-} in
  '' | '|'* | 'pdf|'*) ;;
  png:* | pdf:*)
    WORDSKILLS_PRINTER=${WORDSKILLS_PRINTER%%:*}:$(absolute "${WORDSKILLS_PRINTER#*:}")
    export WORDSKILLS_PRINTER
    ;;
  *) WORDSKILLS_PRINTER=$(absolute "$WORDSKILLS_PRINTER"); export WORDSKILLS_PRINTER ;;
esac

launcher=$(find_program launcher) || exit 1
affixgame=$(find_program affixgame) || exit 1
compoundgame=$(find_program compoundgame) || exit 1
data=$(find_data) || exit 1

work=${XDG_DATA_HOME:-${HOME:?HOME is not set}/.local/share}/wordskills
if ! mkdir -p -- "$work"; then
  say "cannot make the working folder $work"
  exit 1
fi
# The data files are linked in afresh each time, so that a rebuilt or moved
# package is picked up; where links are not possible they are copied.
for file in "$data"/*; do
  [ -f "$file" ] || continue
  name=${file##*/}
  rm -f -- "$work/$name"
  ln -s -- "$file" "$work/$name" 2>/dev/null || cp -- "$file" "$work/$name" || {
    say "cannot put $name into $work"
    exit 1
  }
done
cd -- "$work" || exit 1

if [ -n "${WORDSKILLS_KEYS:-}" ]; then
  rm -f -- "$WORDSKILLS_KEYS.pos"
fi

# The programs run as background jobs so that a signal to the driver can be
# passed on to them; standard input is handed over explicitly.
child=
forward() {
  if [ -n "$child" ]; then kill -TERM "$child" 2>/dev/null; fi
}
trap forward INT TERM HUP
{ exec 3<&0; } 2>/dev/null || exec 3</dev/null

run() {
  "$@" <&3 3<&- &
  child=$!
  while :; do
    wait "$child"
    status=$?
    # A trapped signal ends the wait early; the program is still running.
    if kill -0 "$child" 2>/dev/null; then continue; fi
    break
  done
  child=
  return "$status"
}

# Ends of the virtual PC itself: bad settings, key script used up, closed.
stop_on_platform_end() {
  case $1 in
    2 | 3 | 130) exit "$1" ;;
  esac
}

run_other_game() {
  # $1: exit code, $2: the game's title
  eval "command=\${WORDSKILLS_GAME_$1:-}"
  if [ -z "$command" ]; then
    say "\"$2\" is not part of this package"
    return 1
  fi
  run sh -c "$command"
  status=$?
  if [ "$status" -eq 130 ]; then exit 130; fi
  return 0
}

certificate=
while :; do
  if [ -n "$certificate" ]; then
    run "$launcher" certificate
  else
    run "$launcher"
  fi
  status=$?
  certificate=
  case $status in
    7)
      run "$affixgame"
      stop_on_platform_end $?
      certificate=yes
      ;;
    6) run_other_game 6 "Zov-A-Betical Order" && certificate=yes ;;
    5)
      # A command of the user's own still takes the place of the game.
      if [ -n "${WORDSKILLS_GAME_5:-}" ]; then
        run_other_game 5 "Compound Words" && certificate=yes
      else
        run "$compoundgame"
        stop_on_platform_end $?
        certificate=yes
      fi
      ;;
    8) exit 0 ;;
    0)
      say "the launcher failed (exit status 0)"
      exit 0
      ;;
    1 | 2 | 3 | 130) exit "$status" ;;
    *)
      say "the launcher ended with an unexpected status $status"
      exit "$status"
      ;;
  esac
done
