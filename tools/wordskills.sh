#!/bin/sh
# Word Skills: runs the launcher, the game it names, and the launcher again
# with the certificate, in a working folder of its own for each run.
#
# Where the programs and the data files are is fixed when the script is
# configured: the installed folders (libexec/wordskills, share/wordskills)
# for the installed driver, the build tree and the source tree's data/ for
# the driver in a build folder. The template itself, unconfigured, looks
# beside itself (bin/ and share/wordskills), for the driver's own tests.

set -u

me=wordskills
version='@PROJECT_VERSION@'
program_dir='@WORDSKILLS_PROGRAM_DIR@'
data_dir='@WORDSKILLS_DATA_DIR@'
case $program_dir in
  @*)
    here=$(CDPATH= cd -- "$(dirname -- "$0")" && pwd -P) || exit 1
    program_dir=$here
    data_dir=$here/../share/wordskills
    ;;
esac

say() { printf '%s: %s\n' "$me" "$*" >&2; }
# A setting or a command line that cannot be used: one line, status 2.
refuse() {
  say "$*"
  exit 2
}

# A program is PROGRAM in the folder, or PROGRAM/PROGRAM (a build tree).
find_program() {
  for candidate in "$program_dir/$1" "$program_dir/$1/$1"; do
    if [ -f "$candidate" ] && [ -x "$candidate" ]; then
      printf '%s\n' "$candidate"
      return 0
    fi
  done
  say "cannot find the program $1 in $program_dir"
  exit 1
}

find_data() {
  if [ -d "$data_dir" ]; then
    (cd -- "$data_dir" && pwd -P)
  else
    say "cannot find the data files in $data_dir"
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

usage() {
  cat <<'EOF'
Usage: wordskills [OPTION]...
Word games for children with Old Zover: name entry, a menu of games, a
certificate for each game that can be printed.

  --fullscreen      start in full screen (F11 switches)
  --window          start in a window
  --mute            start with the sound off (F12 switches)
  --printer DEST    where printouts go: "default" (a PDF in the documents
                    folder, also sent to the default printer), a file,
                    |COMMAND, png:FILE, pdf:FILE or pdf|COMMAND
  --paper a4|letter the paper of PDF printouts (default: the locale's)
  --progress        write a progress report (PDF) for each child who has
                    played, into the documents folder
  --help            show this and end
  --version         show the version and end

Settings are read from ~/.config/wordskills/settings, one "name = value"
a line (fullscreen, mute, printer, paper); an option beats the file, and
the variables WORDSKILLS_FULLSCREEN, WORDSKILLS_MUTE, WORDSKILLS_PRINTER
and WORDSKILLS_PAPER beat both. "man wordskills" tells more.
EOF
}

# --- Settings: the command line, the settings file, the environment ------

# yes or no for the words a person may write; nothing for anything else.
yes_no() {
  case $1 in
    yes | Yes | YES | on | true | 1) printf 'yes\n' ;;
    no | No | NO | off | false | 0) printf 'no\n' ;;
    *) return 1 ;;
  esac
}

# $1 says where the value comes from, for the message.
check_paper() {
  case $2 in
    a4 | A4) printf 'a4\n' ;;
    letter | Letter | LETTER) printf 'letter\n' ;;
    *) refuse "$1: the paper is a4 or letter, not \"$2\"" ;;
  esac
}

check_printer() {
  case $2 in
    '') refuse "$1: no printer destination given" ;;
    '|' | 'pdf|' | 'png:' | 'pdf:') refuse "$1: \"$2\" names no command or file" ;;
  esac
  printf '%s\n' "$2"
}

flag_fullscreen=
flag_mute=
flag_printer=
flag_paper=
action=play
while [ $# -gt 0 ]; do
  case $1 in
    --fullscreen) flag_fullscreen=yes ;;
    --window) flag_fullscreen=no ;;
    --mute) flag_mute=yes ;;
    --printer | --paper)
      [ $# -ge 2 ] || refuse "$1 needs a value (wordskills --help)"
      if [ "$1" = --printer ]; then
        flag_printer=$(check_printer --printer "$2") || exit 2
      else
        flag_paper=$(check_paper --paper "$2") || exit 2
      fi
      shift
      ;;
    --printer=*) flag_printer=$(check_printer --printer "${1#*=}") || exit 2 ;;
    --paper=*) flag_paper=$(check_paper --paper "${1#*=}") || exit 2 ;;
    --progress) action=progress ;;
    --help | -h) action=help ;;
    --version) action=version ;;
    *) refuse "unknown option \"$1\" (wordskills --help lists the options)" ;;
  esac
  shift
done
case $action in
  help)
    usage
    exit 0
    ;;
  version)
    case $version in
      @*) printf '%s (not configured)\n' "$me" ;;
      *) printf '%s %s\n' "$me" "$version" ;;
    esac
    exit 0
    ;;
esac

home=${HOME:-}
[ -n "$home" ] || refuse "HOME is not set"
settings_file=${XDG_CONFIG_HOME:-$home/.config}/wordskills/settings
file_fullscreen=
file_mute=
file_printer=
file_paper=
trim() {
  printf '%s' "$1" | sed 's/^[[:space:]]*//; s/[[:space:]]*$//'
}
read_settings() {
  [ -e "$settings_file" ] || return 0
  { [ -f "$settings_file" ] && [ -r "$settings_file" ]; } ||
    refuse "cannot read the settings file $settings_file"
  line_number=0
  while IFS= read -r line || [ -n "$line" ]; do
    line_number=$((line_number + 1))
    where="$settings_file line $line_number"
    line=$(trim "$line")
    case $line in '' | '#'*) continue ;; esac
    case $line in *=*) ;; *) refuse "$where: expected \"name = value\", not \"$line\"" ;; esac
    name=$(trim "${line%%=*}")
    value=$(trim "${line#*=}")
    case $name in
      fullscreen | mute)
        checked=$(yes_no "$value") || refuse "$where: $name is yes or no, not \"$value\""
        eval "file_$name=\$checked"
        ;;
      printer) file_printer=$(check_printer "$where" "$value") || exit 2 ;;
      paper) file_paper=$(check_paper "$where" "$value") || exit 2 ;;
      *) refuse "$where: unknown setting \"$name\" (known: fullscreen, mute, printer, paper)" ;;
    esac
  done <"$settings_file"
}
read_settings

# The first of the environment, the option and the file that is set.
env_fullscreen=${WORDSKILLS_FULLSCREEN:-}
env_mute=${WORDSKILLS_MUTE:-}
if [ -n "$env_fullscreen" ]; then
  env_fullscreen=$(yes_no "$env_fullscreen") ||
    refuse "WORDSKILLS_FULLSCREEN is yes or no, not \"$WORDSKILLS_FULLSCREEN\""
fi
if [ -n "$env_mute" ]; then
  env_mute=$(yes_no "$env_mute") || refuse "WORDSKILLS_MUTE is yes or no, not \"$WORDSKILLS_MUTE\""
fi
fullscreen=${env_fullscreen:-${flag_fullscreen:-$file_fullscreen}}
mute=${env_mute:-${flag_mute:-$file_mute}}
if [ -n "${WORDSKILLS_PAPER:-}" ]; then
  paper=$(check_paper WORDSKILLS_PAPER "$WORDSKILLS_PAPER") || exit 2
else
  paper=${flag_paper:-$file_paper}
fi
if [ -n "${WORDSKILLS_PRINTER:-}" ]; then
  printer=$(check_printer WORDSKILLS_PRINTER "$WORDSKILLS_PRINTER") || exit 2
else
  printer=${flag_printer:-${file_printer:-default}}
fi

# The locale's paper (LC_PAPER): 216 mm wide is letter, anything else A4.
locale_paper() {
  width=$(locale -k LC_PAPER 2>/dev/null | sed -n 's/^width=//p')
  case $width in
    216) printf 'letter\n' ;;
    '') printf 'letter\n' ;;
    *) printf 'a4\n' ;;
  esac
}
[ -n "$paper" ] || paper=$(locale_paper)
WORDSKILLS_PAPER=$paper
export WORDSKILLS_PAPER

# The user's documents folder (XDG user dirs), else the home folder.
documents_folder() {
  dirs_file=${XDG_CONFIG_HOME:-$home/.config}/user-dirs.dirs
  folder=
  if [ -f "$dirs_file" ]; then
    folder=$(sed -n 's/^[[:space:]]*XDG_DOCUMENTS_DIR[[:space:]]*=[[:space:]]*"\(.*\)"[[:space:]]*$/\1/p' \
      "$dirs_file" | tail -n 1)
    case $folder in
      '$HOME' | '$HOME/') folder= ;;
      '$HOME/'*) folder=$home/${folder#'$HOME/'} ;;
      /*) ;;
      *) folder= ;;
    esac
  fi
  if [ -n "$folder" ] && mkdir -p -- "$folder" 2>/dev/null; then
    printf '%s\n' "$folder"
  else
    printf '%s\n' "$home"
  fi
}

# What the family keeps: the history of games played.
data_home=${XDG_DATA_HOME:-$home/.local/share}/wordskills
history_file=$data_home/history.csv

if [ "$action" = progress ]; then
  reporter=$(find_program wsprogress) || exit 1
  exec "$reporter" "$history_file" "$(documents_folder)" "$paper"
fi

# --- The run's own working folder ---------------------------------------

# Shots land where the caller is, not in the working folder.
: "${WORDSKILLS_SHOTS:=.}"
for setting in WORDSKILLS_KEYS WORDSKILLS_SHOTS WORDSKILLS_SOUND_LOG; do
  eval "value=\${$setting:-}"
  if [ -n "$value" ]; then
    eval "$setting=\$(absolute \"\$value\")"
    export "$setting"
  fi
done
case $printer in
  default | '|'* | 'pdf|'*) ;;
  png:* | pdf:*) printer=${printer%%:*}:$(absolute "${printer#*:}") ;;
  *) printer=$(absolute "$printer") ;;
esac
if [ "$printer" = default ]; then
  unset WORDSKILLS_PRINTER
else
  WORDSKILLS_PRINTER=$printer
  export WORDSKILLS_PRINTER
fi

# A key script must be a file whose place takes its .pos file: otherwise each
# program would replay it from the start, for ever.
keys=${WORDSKILLS_KEYS:-}
if [ -n "$keys" ]; then
  { [ -f "$keys" ] && [ -r "$keys" ]; } || refuse "WORDSKILLS_KEYS: $keys is not a readable file"
  rm -f -- "$keys.pos" 2>/dev/null
  (: >"$keys.pos") 2>/dev/null || refuse "WORDSKILLS_KEYS: cannot write $keys.pos beside the script"
  rm -f -- "$keys.pos"
fi

launcher=$(find_program launcher) || exit 1
affixgame=$(find_program affixgame) || exit 1
data=$(find_data) || exit 1

# The programs run as background jobs so that a signal to the driver can be
# passed on to them; standard input is handed over explicitly. A stop that
# comes between two programs ends the run all the same.
child=
stopped=
forward() {
  if [ -n "$child" ]; then kill -TERM "$child" 2>/dev/null; fi
}
on_stop() {
  stopped=yes
  forward
}
trap on_stop INT TERM HUP

work=
keep_work=
cleanup() {
  [ -n "$keys" ] && rm -f -- "$keys.pos"
  if [ -n "$work" ] && [ -z "$keep_work" ]; then rm -rf -- "$work"; fi
}
trap cleanup EXIT

# Runs whose driver died (kill -9, a crash) leave their folder behind; a
# folder whose lock nobody holds any more is swept.
sweep_runs() {
  command -v flock >/dev/null 2>&1 || return 0
  find "$1" -mindepth 1 -maxdepth 1 -name 'run.*' -type d -mmin +1 2>/dev/null |
    while IFS= read -r old; do
      if flock -n "$old/.lock" true 2>/dev/null; then rm -rf -- "$old"; fi
    done
}

make_work_folder() {
  if [ -n "${WORDSKILLS_WORK:-}" ]; then
    # A folder named by the caller (tests, a look at the exchange files): kept.
    work=$(absolute "$WORDSKILLS_WORK")
    keep_work=yes
    mkdir -p -- "$work" || refuse "cannot make the working folder $work"
    return 0
  fi
  runtime=${XDG_RUNTIME_DIR:-}
  if [ -n "$runtime" ] && [ -d "$runtime" ] && [ -w "$runtime" ]; then
    runs=$runtime/wordskills
  else
    runs=${TMPDIR:-/tmp}/wordskills-$(id -u)
  fi
  mkdir -m 700 -- "$runs" 2>/dev/null
  if [ -L "$runs" ] || [ ! -d "$runs" ] || [ ! -O "$runs" ]; then
    say "cannot use $runs for the working folder (not a folder of this user's own)"
    exit 1
  fi
  chmod 700 -- "$runs"
  sweep_runs "$runs"
  work=$(mktemp -d "$runs/run.XXXXXX") || {
    say "cannot make a working folder in $runs"
    exit 1
  }
  if command -v flock >/dev/null 2>&1; then
    exec 8>"$work/.lock" && flock -n 8
  fi
}
make_work_folder

# The data files are linked in, so that a rebuilt or moved package is picked
# up; where links are not possible they are copied.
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

# --- Running the programs -----------------------------------------------

{ exec 3<&0; } 2>/dev/null || exec 3</dev/null
exit_if_stopped() {
  if [ -n "$stopped" ]; then exit 130; fi
}

run() {
  exit_if_stopped
  "$@" <&3 3<&- &
  child=$!
  [ -n "$stopped" ] && forward
  while :; do
    wait "$child"
    status=$?
    # A trapped signal ends the wait early; the program is still running.
    if kill -0 "$child" 2>/dev/null; then continue; fi
    break
  done
  child=
  exit_if_stopped
  return "$status"
}

# The window's start: only the first program is told; the later ones take
# the state the one before left (F11, F12).
[ -n "$fullscreen" ] && export WORDSKILLS_FULLSCREEN="$fullscreen"
[ -n "$mute" ] && export WORDSKILLS_MUTE="$mute"
first_program_started() {
  unset WORDSKILLS_FULLSCREEN WORDSKILLS_MUTE
}

# Ends of the virtual PC itself: bad settings, key script used up, closed.
stop_on_platform_end() {
  case $1 in
    2 | 3 | 130) exit "$1" ;;
  esac
}

# The exchange files in whatever letter case a program wrote them.
exchange_file() {
  for candidate in "$1" "$(printf '%s' "$1" | tr 'a-z' 'A-Z')"; do
    if [ -f "$candidate" ]; then
      printf '%s\n' "$candidate"
      return 0
    fi
  done
  return 1
}

# in.dat's two whole numbers, "SCORE POSSIBLE", or nothing.
read_score() {
  file=$(exchange_file in.dat) || return 1
  numbers=$(tr -d '\r' <"$file" | sed -n '1,2{s/^[[:space:]]*//;s/[[:space:]]*$//;p}')
  set -f
  # shellcheck disable=SC2086
  set -- $numbers
  set +f
  [ $# -eq 2 ] || return 1
  case $1$2 in *[!0-9]* | '') return 1 ;; esac
  printf '%s %s\n' "$1" "$2"
}

# The child's first and last name from out.dat, as safe file name words.
read_names() {
  file=$(exchange_file out.dat) || return 1
  tr -d '\r' <"$file" | sed -n '1,2p' | tr -cd 'A-Za-z0-9_\n-' | tr '\n' ' ' | sed 's/ *$//'
}

csv_field() {
  case $1 in
    *[\",]*) printf '"%s"' "$(printf '%s' "$1" | sed 's/"/""/g')" ;;
    *) printf '%s' "$1" ;;
  esac
}

# One line of the history for the game just played.
record_game() {
  # $1: the game's title, $2: score, $3: possible
  mkdir -p -- "$data_home" 2>/dev/null || {
    say "cannot make $data_home: the game is not in the history"
    return 0
  }
  file=$(exchange_file out.dat) || return 0
  first=$(tr -d '\r' <"$file" | sed -n 1p)
  last=$(tr -d '\r' <"$file" | sed -n 2p)
  line="$(date +%Y-%m-%d,%H:%M:%S),$(csv_field "$first"),$(csv_field "$last"),$(csv_field "$1"),$2,$3"
  (
    if command -v flock >/dev/null 2>&1; then flock 9; fi
    [ -s "$history_file" ] || printf 'date,time,first_name,last_name,game,score,possible\n'
    printf '%s\n' "$line"
  ) 9>>"$history_file" >>"$history_file" || say "cannot add the game to $history_file"
}

# Plays a game; true when it earned a certificate: it ended well and left
# its score. No in.dat survives from before, so a certificate never shows
# an older game's numbers.
# $1: the game's title, then the command.
play_game() {
  title=$1
  shift
  rm -f -- in.dat IN.DAT
  run "$@"
  status=$?
  stop_on_platform_end "$status"
  if [ "$status" -gt 128 ]; then
    problem="was ended by signal $((status - 128))"
  elif [ "$status" -ne 0 ]; then
    problem="failed (exit status $status)"
  elif ! score=$(read_score); then
    problem="left no score"
    status=1
  else
    # shellcheck disable=SC2086
    record_game "$title" $score
    return 0
  fi
  say "the game \"$title\" $problem, so there is no certificate"
  # On a desktop the family may not see a terminal: a notice on the screen
  # too, where there is a notification service (never waited for).
  if [ "${WORDSKILLS_VIDEO:-window}" = window ] && command -v notify-send >/dev/null 2>&1; then
    notify-send "Word Skills" "The game \"$title\" $problem, so there is no certificate." \
      </dev/null >/dev/null 2>&1 &
  fi
  exit "$status"
}

# The menu's second and third games. A command of the user's own in
# WORDSKILLS_GAME_<code> still takes the place of the game; the program is
# looked for only when it is picked, so a package or a test without it still
# runs the rest.
play_menu_game() {
  # $1: exit code, $2: the game's title, $3: its program
  eval "command=\${WORDSKILLS_GAME_$1:-}"
  if [ -n "$command" ]; then
    play_game "$2" sh -c "$command"
  else
    program=$(find_program "$3") || exit 1
    play_game "$2" "$program"
  fi
}

# Where a certificate is printed: unless a destination is set, a PDF named
# for the child and the day in the documents folder, which the printer
# device also sends to the default printer.
certificate_printer() {
  if [ "$printer" = default ]; then
    names=$(read_names) || names=
    printf 'print:%s/Certificate %s%s.pdf\n' "$(documents_folder)" "${names:+$names }" \
      "$(date +%Y-%m-%d)"
  else
    printf '%s\n' "$printer"
  fi
}

certificate=
while :; do
  if [ -n "$certificate" ]; then
    WORDSKILLS_PRINTER=$(certificate_printer)
    export WORDSKILLS_PRINTER
    run "$launcher" certificate
  else
    run "$launcher"
  fi
  status=$?
  first_program_started
  certificate=
  case $status in
    7) play_game "Prefixes & Suffixes" "$affixgame" && certificate=yes ;;
    6) play_menu_game 6 "Zov-A-Betical Order" abcgame && certificate=yes ;;
    5) play_menu_game 5 "Compound Words" compoundgame && certificate=yes ;;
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
