#!/bin/bash
# Measures both programs as a child would use them: each runs in a real
# window under its own Xvfb server and gets real key events from xdotool.
# Reports the processor use and the wake-ups at every kind of prompt (10 s
# each) and during the animations, the key-to-screen latency of at least
# 100 keys per program (WORDSKILLS_STATS), the time from start to the first
# frame, the peak memory and the tick drift; then a headless 10-word game's
# wall time and peak memory, and the parse time of a 1 MB key script.
#
# Each figure stands beside its limit measured in the same run: a bare SDL2
# program (bare_window.cpp, built here with the system's compiler) that
# opens the same window and waits in SDL_WaitEvent, or repaints its whole
# window 60 times a second for the animations. The last lines are the
# side-by-side table: ours, the bare program's, and their ratio.
#
# Usage: tools/perf/measure.sh [BUILD_DIR]   (default: build-perf, Release)
# Needs Xvfb, xdotool, ImageMagick's import and a C++ compiler with SDL2's
# headers; strace (optional) counts the failed socket reads. Takes about
# four minutes. Exits 1 when a target is missed or a figure has no samples.
set -u

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build-perf}
build=$(cd "$build" 2>/dev/null && pwd) || { echo "no build folder ${1:-$root/build-perf}" >&2; exit 2; }
launcher=$build/launcher/launcher
affixgame=$build/affixgame/affixgame
for program in "$launcher" "$affixgame"; do
  [ -x "$program" ] || { echo "no program $program: build $build first" >&2; exit 2; }
done
for tool in Xvfb xdotool import awk; do
  command -v "$tool" >/dev/null || { echo "$tool is needed" >&2; exit 2; }
done

work=$(mktemp -d /tmp/wordskills-perf.XXXXXX)
bare=$work/bare_window
# shellcheck disable=SC2046
c++ -O2 -std=c++20 -o "$bare" "$root/tools/perf/bare_window.cpp" $(pkg-config --cflags --libs sdl2) || {
  echo "cannot build the bare SDL2 program (a C++ compiler and libsdl2-dev are needed)" >&2
  exit 2
}
missed=0
table=$work/side_by_side.txt
: >"$table"
hz=$(getconf CLK_TCK)
results=$work/results.txt
xvfb_pid=
program_pid=
sampler_pid=

cleanup() {
  [ -n "$sampler_pid" ] && kill "$sampler_pid" 2>/dev/null
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
}
trap cleanup EXIT

# --- the X server: its own, on a display no other run can have -------------
# Xvfb takes the first display whose lock file it can create (the lock is
# what makes a display one server's), and writes its number once it is
# ready: two runs at once never share a server, nor take a test's.
mkfifo "$work/display.fifo"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display.fifo" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
display_number=$(timeout 20 head -n 1 "$work/display.fifo")
[ -n "$display_number" ] || { echo "Xvfb did not start ($work/xvfb.log)" >&2; exit 2; }
display=:$display_number
export DISPLAY=$display
export XDG_STATE_HOME=$work/state  # a fresh window, not the user's kept one

mkdir -p "$work/run"
cp "$root"/data/*.cpr "$work/run/"
cd "$work/run" || exit 1

# --- helpers ----------------------------------------------------------------
now() { date +%s.%N; }

cpu_ticks() {  # utime + stime of a process, in clock ticks
  local fields
  read -r -a fields 2>/dev/null <"/proc/$1/stat" || { echo 0; return; }
  # Field 2 is "(name)" without blanks for our programs.
  echo $((fields[13] + fields[14]))
}

report() {  # name, measured, target, met (1/0), how
  local verdict=missed
  [ "$4" = 1 ] && verdict=met
  [ "$verdict" = met ] || missed=1
  printf '%-44s %-14s %-12s %-7s %s\n' "$1" "$2" "$3" "$verdict" "$5" | tee -a "$results"
}

# Context switches of all threads of a process (voluntary ones are its
# wake-ups after sleeping; involuntary ones are preemptions).
switches() {  # pid -> "voluntary involuntary"
  awk '/^voluntary_ctxt_switches/ { v += $2 } /^nonvoluntary_ctxt_switches/ { n += $2 }
       END { printf "%d %d\n", v, n }' /proc/"$1"/task/*/status 2>/dev/null || echo "0 0"
}

# Wake-ups a second of PID over SECONDS (all its threads).
wakeups_over() {
  local v0 n0 v1 n1
  read -r v0 n0 <<<"$(switches "$1")"
  sleep "$2"
  read -r v1 n1 <<<"$(switches "$1")"
  awk -v a="$v0" -v b="$v1" -v s="$2" 'BEGIN { printf "%.1f", (b - a) / s }'
}

# Failed reads a second (EAGAIN: a socket with nothing to read) of PID
# over SECONDS, by strace; "n/a" without strace.
failed_reads_over() {
  if ! command -v strace >/dev/null; then echo "n/a"; sleep "$2"; return; fi
  timeout -s INT "$2" strace -f -c -e trace=read,recvmsg,recvfrom -p "$1" -o "$work/strace.txt" \
    >/dev/null 2>&1
  awk -v s="$2" '$NF ~ /^(read|recvmsg|recvfrom)$/ && NF == 6 { e += $5 }
                 END { printf "%.0f", e / s }' "$work/strace.txt"
}

# side NAME OURS BARE RATIO-LIMIT: one line of the side-by-side table; the
# ratio is ours / bare (or "-" when bare is 0), and LIMIT, if given, the
# greatest ratio that meets the target.
side() {
  awk -v name="$1" -v ours="$2" -v bare="$3" -v limit="${4:-}" 'BEGIN {
      ratio = (bare + 0 > 0) ? sprintf("%.2f", ours / bare) : "-"
      verdict = ""
      if (limit != "") verdict = (ratio != "-" && ratio + 0 <= limit + 0) ? "met" : "missed"
      printf "%-48s %-12s %-12s %-7s %s\n", name, ours, bare, ratio, verdict
    }' | tee -a "$table"
  if [ -n "${4:-}" ] && tail -n 1 "$table" | grep -q 'missed$'; then missed=1; fi
}

# side_at_most NAME OURS BARE LIMIT: as side, for a figure whose target is
# OURS at most LIMIT (the bare program's being 0, a ratio says nothing).
side_at_most() {
  awk -v name="$1" -v ours="$2" -v bare="$3" -v limit="$4" 'BEGIN {
      verdict = (ours ~ /^[0-9.]+$/ && ours + 0 <= limit + 0) ? "met" : "missed"
      printf "%-48s %-12s %-12s %-7s %s\n", name, ours, bare, "<= " limit, verdict
    }' | tee -a "$table"
  if tail -n 1 "$table" | grep -q 'missed$'; then missed=1; fi
}

# Processor use (percent of one core) and wake-ups a second of PID over
# the same SECONDS: "cpu wakeups".
prompt_over() {
  local a b v0 n0 v1 n1
  a=$(cpu_ticks "$1")
  read -r v0 n0 <<<"$(switches "$1")"
  sleep "$2"
  b=$(cpu_ticks "$1")
  read -r v1 n1 <<<"$(switches "$1")"
  awk -v a="$a" -v b="$b" -v hz="$hz" -v s="$2" -v v0="$v0" -v v1="$v1" \
    'BEGIN { printf "%.2f %.1f\n", 100 * (b - a) / hz / s, (v1 - v0) / s }'
}

# Processor use of PID over SECONDS, in percent of one core.
cpu_over() {
  local a b
  a=$(cpu_ticks "$1")
  sleep "$2"
  b=$(cpu_ticks "$1")
  awk -v a="$a" -v b="$b" -v hz="$hz" -v s="$2" 'BEGIN { printf "%.2f", 100 * (b - a) / hz / s }'
}

# Samples the program's processor time every 50 ms into a timeline.
start_sampler() {
  : >"$work/timeline"
  (
    while [ -e "/proc/$1/stat" ]; do
      echo "$(now) $(cpu_ticks "$1") $(switches "$1")"
      sleep 0.05
    done
  ) >>"$work/timeline" &
  sampler_pid=$!
}

# Mean and busiest 1-second window of the timeline between two times:
# "mean% peak% switches-in-the-busiest-second"; "none none none" when the
# timeline has no two samples there (a failure, never a figure).
timeline_cpu() {
  awk -v from="$1" -v to="$2" -v hz="$hz" '
    BEGIN { n = 0 }
    $1 >= from && $1 <= to && $2 > 0 { t[n] = $1; c[n] = $2; w[n] = $3 + $4; n++ }
    END {
      if (n < 2) { print "none none none"; exit }
      mean = 100 * (c[n-1] - c[0]) / hz / (t[n-1] - t[0])
      peak = 0; j = 0; cs = 0
      for (i = 0; i < n; i++) {
        while (j < n && t[j] - t[i] < 1.0) j++
        if (j == n) break
        p = 100 * (c[j] - c[i]) / hz / (t[j] - t[i])
        if (p > peak) { peak = p; cs = (w[j] - w[i]) / (t[j] - t[i]) }
      }
      if (j == n && peak == 0) {  # a span shorter than a second: the whole of it
        peak = mean; cs = (w[n-1] - w[0]) / (t[n-1] - t[0])
      }
      printf "%.2f %.2f %.0f\n", mean, peak, cs
    }' "$work/timeline"
}

wait_for_text() {  # file, text, timeout in seconds
  local deadline=$(($(date +%s) + $3))
  until grep -qF -- "$2" "$1" 2>/dev/null; do
    [ "$(date +%s)" -gt "$deadline" ] && { echo "timed out waiting for \"$2\"" >&2; return 1; }
    sleep 0.05
  done
}

focus_window() {
  local window=
  for _ in $(seq 100); do
    window=$(xdotool search --pid "$1" --name "Word Skills" 2>/dev/null | head -1)
    [ -n "$window" ] && break
    sleep 0.1
  done
  xdotool windowfocus --sync "$window" 2>/dev/null
  echo "$window"
}

stat_value() { awk -v k="$2" '$1 == k { print $2; exit }' "$1"; }

# Count, median, 95th percentile (nearest rank) and maximum of the key
# latencies of a stats file, leaving out keys by their place (1-based, in
# the order they were timed): keys whose effect the program delays by design.
latency_summary() {
  awk -v skip=" $2 " '$1 == "key_latencies_ms" {
      for (i = 2; i <= NF; i++) if (index(skip, " " (i - 1) " ") == 0) print $i }' "$1" |
    sort -n | awk 'BEGIN { n = 0 } { v[++n] = $1 }
      END {
        if (n == 0) { print "0 none none none"; exit }
        r = int(0.95 * n); if (r < 0.95 * n) r++
        printf "%d %.2f %.2f %.2f\n", n, v[int((n + 1) / 2)], v[r], v[n]
      }'
}

# 1 when V is a number below LIMIT; 0 otherwise (also for "none").
verdict() { awk -v v="$1" -v lim="$2" 'BEGIN { print (v ~ /^[0-9.]+$/ && v + 0 < lim + 0) ? 1 : 0 }'; }

echo "work folder: $work, display $display" >&2
printf '%-44s %-14s %-12s %-7s %s\n' "figure" "measured" "target" "verdict" "how" | tee "$results"

# --- the bare SDL2 program: the limits --------------------------------------
("$bare" "$work/bare.first" >"$work/bare.out" 2>&1) &
program_pid=$!
focus_window "$program_pid" >/dev/null
sleep 1
read -r bare_idle_cpu bare_wakeups <<<"$(prompt_over "$program_pid" 10)"
bare_reads=$(failed_reads_over "$program_pid" 5)
bare_hwm=$(awk '/VmHWM/ { print $2 }' "/proc/$program_pid/status")
kill -TERM "$program_pid"
wait "$program_pid" 2>/dev/null
("$bare" "$work/bare.first" redraw >"$work/bare.out" 2>&1) &
program_pid=$!
start_sampler "$program_pid"
focus_window "$program_pid" >/dev/null
t_from=$(now)
sleep 5
read -r bare_anim_mean bare_anim_peak bare_anim_cs <<<"$(timeline_cpu "$t_from" "$(now)")"
kill -TERM "$program_pid"
wait "$program_pid" 2>/dev/null
program_pid=
kill "$sampler_pid" 2>/dev/null
sampler_pid=
report "bare SDL2 program waiting" "$bare_idle_cpu%" "(limit)" 1 "$bare_wakeups wake-ups/s, $bare_reads failed reads/s"
report "bare SDL2 program repainting at 60 Hz" "$bare_anim_peak%" "(limit)" 1 "busiest second; $bare_anim_cs switches/s"

# --- the launcher: intro, name entry, doorbell, greeting, menu, goodbye -----
rm -f out.dat in.dat
t_launch=$(now)
(WORDSKILLS_STATS=$work/launcher.stats exec "$launcher" >"$work/launcher.out" 2>"$work/launcher.err") &
program_pid=$!
start_sampler "$program_pid"
window=$(focus_window "$program_pid")
wait_for_text "$work/launcher.out" "Enter Your First Name:" 60 || exit 1
t_name=$(now)
# The first second is start-up (libraries, the X connection, the audio
# device); the intro's first dissolve begins within it.
t_started=$(awk -v t="$t_launch" 'BEGIN { printf "%.3f", t + 1 }')
read -r mean peak cs <<<"$(timeline_cpu "$t_launch" "$t_started")"
report "launcher start-up, first second" "$mean%" "(loading)" 1 "/proc stat"
read -r mean peak intro_cs <<<"$(timeline_cpu "$t_started" "$t_name")"
intro_peak=$peak
report "launcher intro, mean (to the name entry)" "$mean%" "< 10%" "$(verdict "$mean" 10)" "/proc stat, 50 ms samples"
report "launcher intro, busiest second (dissolves)" "$peak%" "< 10%" "$(verdict "$peak" 10)" "/proc stat, 1 s window; $intro_cs switches/s"
sleep 0.5
read -r cpu name_wakeups <<<"$(prompt_over "$program_pid" 10)"
report "launcher name entry prompt" "$cpu%" "< 1%" "$(verdict "$cpu" 1)" "/proc stat over 10 s; $name_wakeups wake-ups/s"
name_reads=$(failed_reads_over "$program_pid" 5)
xdotool windowfocus --sync "$window" 2>/dev/null
# 100 keys for the latency figure: a letter and its correction, 50 times.
for _ in $(seq 50); do xdotool key --delay 60 a BackSpace; done
xdotool type --delay 200 "Ann"
xdotool key --delay 200 BackSpace n Return
wait_for_text "$work/launcher.out" "Enter Your Last Name:" 10 || exit 1
xdotool type --delay 200 "Lee"
xdotool key Return
wait_for_text "$work/launcher.out" "[Press a Key To Ring Doorbell]" 20 || exit 1
sleep 0.5
cpu=$(cpu_over "$program_pid" 10)
report "launcher doorbell prompt" "$cpu%" "< 1%" "$(verdict "$cpu" 1)" "/proc stat over 10 s"
t_bell=$(now)
xdotool key space
sleep 15
t_greeted=$(now)
read -r mean peak _ <<<"$(timeline_cpu "$t_bell" "$t_greeted")"
report "launcher greeting (door, balloons), mean" "$mean%" "< 10%" "$(verdict "$mean" 10)" "/proc stat, 15 s"
report "launcher greeting, busiest second" "$peak%" "< 10%" "$(verdict "$peak" 10)" "/proc stat, 1 s window"
sleep 3
read -r cpu menu_wakeups <<<"$(prompt_over "$program_pid" 10)"
report "launcher menu (blinking highlight)" "$cpu%" "< 1%" "$(verdict "$cpu" 1)" "/proc stat over 10 s; $menu_wakeups wake-ups/s"
launcher_hwm=$(awk '/VmHWM/ { print $2 }' "/proc/$program_pid/status")
hwm=$(awk '/VmHWM/ { print $2 }' "/proc/$program_pid/status")
report "launcher peak memory in a window" "$((hwm / 1024)) MB" "< 60 MB" "$(verdict "$hwm" 61440)" "VmHWM"
# Up from the first entry wraps to quit: the goodbye wipes the screen.
xdotool key Up
sleep 1.5
t_quit=$(now)
xdotool key Return
wait "$program_pid"
status=$?
program_pid=
t_end=$(now)
kill "$sampler_pid" 2>/dev/null
sampler_pid=
read -r mean peak goodbye_cs <<<"$(timeline_cpu "$t_quit" "$t_end")"
goodbye_peak=$peak
report "launcher goodbye (screen dissolve), mean" "$mean%" "< 10%" "$(verdict "$mean" 10)" "/proc stat, to exit $status"
report "launcher goodbye, busiest second" "$peak%" "< 10%" "$(verdict "$peak" 10)" "/proc stat, 1 s window; $goodbye_cs switches/s"
# Keys 111 to 113 are the doorbell (its two tones play before the door
# moves) and the menu's Up and Enter (read after each blink).
read -r n median p95 max <<<"$(latency_summary "$work/launcher.stats" "111 112 113")"
[ "$n" -ge 100 ] || p95="$p95 (only $n keys)"
report "launcher key-to-screen p95 (typing, $n keys)" "$p95 ms" "<= 17 ms" "$(verdict "$p95" 17.0001)" "WORDSKILLS_STATS; median $median, max $max"
read -r bell up enter <<<"$(awk '$1 == "key_latencies_ms" { print $112, $113, $114 }' "$work/launcher.stats")"
report "launcher doorbell key to the door moving" "$bell ms" "(two tones)" 1 "WORDSKILLS_STATS"
report "launcher menu keys (read after each blink)" "$up, $enter ms" "(by design)" 1 "WORDSKILLS_STATS: Up, then Enter"
drift=$(stat_value "$work/launcher.stats" tick_rate_drift_percent)
lost=$(stat_value "$work/launcher.stats" tick_drift_percent)
span=$(stat_value "$work/launcher.stats" program_clock_s)
drift_abs=${drift#-}
lost_abs=${lost#-}
report "tick rate drift over ${span%.*} s" "$drift%" "< 0.1%" "$(verdict "$drift_abs" 0.1)" "last tick: its number / its time"
report "ticks lost or added over ${span%.*} s" "$lost%" "< 0.1%" "$(verdict "$lost_abs" 0.1)" "delivered vs due"
report "latest tick (made up at once)" "$(stat_value "$work/launcher.stats" tick_late_max_ms) ms" "(info)" 1 "WORDSKILLS_STATS"

# --- the affix game: instructions question, level, lists, continue prompt --
printf 'Ann\r\nLee\r\n0\r\n' >out.dat
t_launch=$(now)
(WORDSKILLS_STATS=$work/affixgame.stats exec "$affixgame" >"$work/affixgame.out" 2>"$work/affixgame.err") &
program_pid=$!
start_sampler "$program_pid"
window=$(focus_window "$program_pid")
sleep 3
read -r mean peak _ <<<"$(timeline_cpu "$t_launch" "$(now)")"
report "affixgame title (tune), busiest second" "$peak%" "< 10%" "$(verdict "$peak" 10)" "/proc stat, first 3 s"
read -r cpu question_wakeups <<<"$(prompt_over "$program_pid" 10)"
report "affixgame instructions question (Y/N)" "$cpu%" "< 1%" "$(verdict "$cpu" 1)" "/proc stat over 10 s; $question_wakeups wake-ups/s"
xdotool windowfocus --sync "$window" 2>/dev/null
xdotool key n
sleep 1
cpu=$(cpu_over "$program_pid" 10)
report "affixgame level question (1-3)" "$cpu%" "< 1%" "$(verdict "$cpu" 1)" "/proc stat over 10 s"
xdotool key 1
sleep 0.5
xdotool key 2
sleep 2
read -r cpu list_wakeups <<<"$(prompt_over "$program_pid" 10)"
report "affixgame list selection (pointer)" "$cpu%" "< 1%" "$(verdict "$cpu" 1)" "/proc stat over 10 s; $list_wakeups wake-ups/s"
# 100 keys for the latency figure: the pointer down and up, 50 times.
for _ in $(seq 50); do xdotool key --delay 60 Down Up; done
xdotool key --delay 300 Down Up Down Down Up Up
sleep 0.5
xdotool key Return
sleep 1
xdotool key Return
sleep 6
# A right pair ends at the continue prompt; a wrong one asks "Try again?"
# first. The banner's key cap in the bottom left corner tells them apart.
yellow=$(import -window "$window" png:- 2>/dev/null | convert - -sample '320x200!' \
  -crop 12x20+0+180 txt:- | grep -ci 'FFFF55')
if [ "${yellow:-0}" -eq 0 ]; then
  xdotool key n
  sleep 5
fi
cpu=$(cpu_over "$program_pid" 10)
report "affixgame continue prompt (banner)" "$cpu%" "< 1%" "$(verdict "$cpu" 1)" "/proc stat over 10 s"
hwm=$(awk '/VmHWM/ { print $2 }' "/proc/$program_pid/status")
affixgame_hwm=$hwm
report "affixgame peak memory in a window" "$((hwm / 1024)) MB" "< 60 MB" "$(verdict "$hwm" 61440)" "VmHWM"
xdotool key Escape
wait "$program_pid"
program_pid=
kill "$sampler_pid" 2>/dev/null
sampler_pid=
read -r n median p95 max <<<"$(latency_summary "$work/affixgame.stats" "")"
[ "$n" -ge 100 ] || p95="$p95 (only $n keys)"
report "affixgame key-to-screen p95 ($n keys)" "$p95 ms" "<= 17 ms" "$(verdict "$p95" 17.0001)" "WORDSKILLS_STATS; median $median, max $max"

# --- start to the first frame: five starts of each program ------------------
# first_frame STATS COMMAND...: microseconds from the start of COMMAND to its
# first frame, as it writes it into STATS; it is stopped after 1.5 s.
first_frame() {
  local stats=$1 start_ns frame_ns pid
  shift
  rm -f "$stats"
  start_ns=$(date +%s%N)
  (exec "$@" >/dev/null 2>&1) &
  pid=$!
  sleep 1.5
  kill -TERM "$pid"
  wait "$pid" 2>/dev/null
  frame_ns=$(stat_value "$stats" first_frame_unix_ns)
  echo $(((frame_ns - start_ns) / 1000))
}

: >"$work/first.bare"
for program in launcher affixgame; do
  : >"$work/first.$program"
  : >"$work/first_cpu.$program"
  for _ in 1 2 3 4 5; do
    first_frame "$work/bare.first" "$bare" "$work/bare.first" >>"$work/first.bare"
    first_frame "$work/first.stats" env WORDSKILLS_STATS="$work/first.stats" \
      "$build/$program/$program" >>"$work/first.$program"
    stat_value "$work/first.stats" first_frame_cpu_ms >>"$work/first_cpu.$program"
  done
  median_us=$(sort -n "$work/first.$program" | sed -n 3p)
  fastest_us=$(sort -n "$work/first.$program" | head -1)
  cpu_ms=$(sort -n "$work/first_cpu.$program" | sed -n 3p)
  report "$program start to first frame (median of 5)" "$((median_us / 1000)) ms" "< 150 ms" \
    "$(verdict "$median_us" 150000)" "exec to first present; fastest $((fastest_us / 1000)) ms, processor $cpu_ms ms"
  eval "first_$program=$median_us"
done
bare_first=$(sort -n "$work/first.bare" | sed -n 5,6p | head -n 1)
report "bare SDL2 program start to first frame (median of 10)" "$((bare_first / 1000)) ms" "(limit)" 1 "in turns with the programs"

# --- headless: a whole 10-word game -----------------------------------------
printf 'Ann\r\nLee\r\n0\r\n' >out.dat
keys="n110"
for _ in $(seq 10); do keys="$keys<Enter><Enter>n "; done
echo "$keys" >keys.txt
: >"$work/headless.times"
for _ in $(seq 10); do
  rm -f in.dat keys.txt.pos # each run plays the script from its start
  start_ns=$(date +%s%N)
  WORDSKILLS_VIDEO=headless WORDSKILLS_KEYS=keys.txt "$affixgame" >/dev/null 2>&1
  end_ns=$(date +%s%N)
  echo $(((end_ns - start_ns) / 1000)) >>"$work/headless.times"
done
median_us=$(sort -n "$work/headless.times" | sed -n 5p)
max_us=$(sort -n "$work/headless.times" | tail -1)
words=$(awk 'NR == 2 { print $1 / 3 }' in.dat)
report "headless $words-word game, wall time (median of 10)" "$((median_us / 1000)) ms" "< 300 ms" \
  "$(verdict "$median_us" 300000)" "date around the run; max $((max_us / 1000)) ms"
rm -f "$work/headless.stats" keys.txt.pos
WORDSKILLS_STATS=$work/headless.stats WORDSKILLS_VIDEO=headless WORDSKILLS_KEYS=keys.txt \
  "$affixgame" >/dev/null 2>&1
hwm=$(stat_value "$work/headless.stats" peak_memory_kb)
report "headless 10-word game, peak memory" "$((hwm / 1024)).$(((hwm % 1024) * 10 / 1024)) MB" \
  "< 10 MB" "$(verdict "$hwm" 10240)" "VmHWM at exit"

# --- a 1 MB key script on one line: refused at its last token, so the run
# is the parse (and the start before it) ---------------------------------
awk 'BEGIN { for (i = 0; i < 1048576 / 8; i++) printf "a<Enter>"; printf "<nosuchkey>" }' >big_keys.txt
printf '<nosuchkey>' >small_keys.txt
: >"$work/parse.times"
for script in big_keys.txt small_keys.txt big_keys.txt small_keys.txt big_keys.txt small_keys.txt; do
  start_ns=$(date +%s%N)
  # A parse in quadratic time would take minutes: 20 s is plenty.
  WORDSKILLS_VIDEO=headless WORDSKILLS_KEYS=$script timeout 20 "$affixgame" >/dev/null 2>&1
  echo "$script $((($(date +%s%N) - start_ns) / 1000))" >>"$work/parse.times"
done
big_us=$(awk '$1 == "big_keys.txt" { print $2 }' "$work/parse.times" | sort -n | sed -n 2p)
small_us=$(awk '$1 == "small_keys.txt" { print $2 }' "$work/parse.times" | sort -n | sed -n 2p)
parse_us=$((big_us - small_us))
report "1 MB one-line key script, parse time" "$((parse_us / 1000)) ms" "< 50 ms" "$(verdict "$parse_us" 50000)" "median of 3, less a one-token script's run"

report "load average during the run" "$(cut -d' ' -f1-3 /proc/loadavg)" "(info)" 1 "$(nproc) cores; other processes share them"
# --- side by side: ours, the bare SDL2 program, ratio ------------------------
{
  echo
  printf '%-48s %-12s %-12s %-7s %s\n' "figure (ours beside the bare SDL2 program)" "ours" "bare" "ratio" "target"
} | tee -a "$results"
side_at_most "wake-ups/s, name entry prompt" "$name_wakeups" "$bare_wakeups" 1
side_at_most "wake-ups/s, instructions question" "$question_wakeups" "$bare_wakeups" 1
side_at_most "wake-ups/s, list selection" "$list_wakeups" "$bare_wakeups" 1
# The menu's bar changes every 7 ticks (2.6 times a second): one more.
side_at_most "wake-ups/s, menu" "$menu_wakeups" "$bare_wakeups" 3.6
side "failed socket reads/s, name entry prompt" "$name_reads" "$bare_reads"
side "busiest second of the intro, % of a core" "$intro_peak" "$bare_anim_peak"
side "busiest second of the intro, switches/s" "$intro_cs" "$bare_anim_cs"
side "busiest second of the goodbye, % of a core" "$goodbye_peak" "$bare_anim_peak"
side "busiest second of the goodbye, switches/s" "$goodbye_cs" "$bare_anim_cs"
side "first frame, launcher (ms)" "$((first_launcher / 1000))" "$((bare_first / 1000))" 1.1
side "first frame, affixgame (ms)" "$((first_affixgame / 1000))" "$((bare_first / 1000))" 1.1
side "peak memory in a window, launcher (kB)" "$launcher_hwm" "$bare_hwm" 1.15
side "peak memory in a window, affixgame (kB)" "$affixgame_hwm" "$bare_hwm" 1.15
side "1 MB one-line key script, parse (ms)" "$((parse_us / 1000))" "50" 1
cat "$table" >>"$results"
echo "results in $results; stats files in $work" >&2
exit "$missed"
