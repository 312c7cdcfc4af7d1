#!/bin/bash
# Measures both programs as a child would use them: each runs in a real
# window under its own Xvfb server and gets real key events from xdotool.
# Reports the processor use at every kind of prompt (10 s each) and during
# the animations, the key-to-screen latency (WORDSKILLS_STATS), the time
# from start to the first frame, the peak memory and the tick drift; then
# a headless 10-word game's wall time and peak memory.
#
# Usage: tools/perf/measure.sh [BUILD_DIR]   (default: build-perf, Release)
# Needs Xvfb, xdotool and ImageMagick's import. Takes about three minutes.
set -u

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build-perf}
launcher=$build/launcher/launcher
affixgame=$build/affixgame/affixgame
for program in "$launcher" "$affixgame"; do
  [ -x "$program" ] || { echo "no program $program: build $build first" >&2; exit 2; }
done
for tool in Xvfb xdotool import awk; do
  command -v "$tool" >/dev/null || { echo "$tool is needed" >&2; exit 2; }
done

work=$(mktemp -d /tmp/wordskills-perf.XXXXXX)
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

# --- the X server: the first display number that is free -------------------
for n in $(seq 70 99); do
  if [ ! -e /tmp/.X11-unix/X$n ] && [ ! -e /tmp/.X$n-lock ]; then display=:$n; break; fi
done
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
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
  printf '%-44s %-14s %-12s %-7s %s\n' "$1" "$2" "$3" "$verdict" "$5" | tee -a "$results"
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
      echo "$(now) $(cpu_ticks "$1")"
      sleep 0.05
    done
  ) >>"$work/timeline" &
  sampler_pid=$!
}

# Mean and busiest 1-second window of the timeline between two times.
timeline_cpu() {
  awk -v from="$1" -v to="$2" -v hz="$hz" '
    BEGIN { n = 0 }
    $1 >= from && $1 <= to && $2 > 0 { t[n] = $1; c[n] = $2; n++ }
    END {
      if (n < 2) { print "0 0"; exit }
      mean = 100 * (c[n-1] - c[0]) / hz / (t[n-1] - t[0])
      peak = 0; j = 0
      for (i = 0; i < n; i++) {
        while (j < n && t[j] - t[i] < 1.0) j++
        if (j == n) break
        p = 100 * (c[j] - c[i]) / hz / (t[j] - t[i]); if (p > peak) peak = p
      }
      printf "%.2f %.2f\n", mean, peak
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
        if (n == 0) { print "0 0 0 0"; exit }
        r = int(0.95 * n); if (r < 0.95 * n) r++
        printf "%d %.2f %.2f %.2f\n", n, v[int((n + 1) / 2)], v[r], v[n]
      }'
}

verdict() { awk -v v="$1" -v lim="$2" 'BEGIN { print (v + 0 < lim + 0) ? 1 : 0 }'; }

echo "work folder: $work, display $display" >&2
printf '%-44s %-14s %-12s %-7s %s\n' "figure" "measured" "target" "verdict" "how" | tee "$results"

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
read -r mean peak <<<"$(timeline_cpu "$t_launch" "$t_started")"
report "launcher start-up, first second" "$mean%" "(loading)" 1 "/proc stat"
read -r mean peak <<<"$(timeline_cpu "$t_started" "$t_name")"
report "launcher intro, mean (to the name entry)" "$mean%" "< 10%" "$(verdict "$mean" 10)" "/proc stat, 50 ms samples"
report "launcher intro, busiest second (dissolves)" "$peak%" "< 10%" "$(verdict "$peak" 10)" "/proc stat, 1 s window"
sleep 0.5
cpu=$(cpu_over "$program_pid" 10)
report "launcher name entry prompt" "$cpu%" "< 1%" "$(verdict "$cpu" 1)" "/proc stat over 10 s"
xdotool windowfocus --sync "$window" 2>/dev/null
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
read -r mean peak <<<"$(timeline_cpu "$t_bell" "$t_greeted")"
report "launcher greeting (door, balloons), mean" "$mean%" "< 10%" "$(verdict "$mean" 10)" "/proc stat, 15 s"
report "launcher greeting, busiest second" "$peak%" "< 10%" "$(verdict "$peak" 10)" "/proc stat, 1 s window"
sleep 3
cpu=$(cpu_over "$program_pid" 10)
report "launcher menu (blinking highlight)" "$cpu%" "< 1%" "$(verdict "$cpu" 1)" "/proc stat over 10 s"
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
read -r mean peak <<<"$(timeline_cpu "$t_quit" "$t_end")"
report "launcher goodbye (screen dissolve), mean" "$mean%" "< 10%" "$(verdict "$mean" 10)" "/proc stat, to exit $status"
report "launcher goodbye, busiest second" "$peak%" "< 10%" "$(verdict "$peak" 10)" "/proc stat, 1 s window"
# Keys 11 to 13 are the doorbell (its two tones play before the door
# moves) and the menu's Up and Enter (read after each blink).
read -r n median p95 max <<<"$(latency_summary "$work/launcher.stats" "11 12 13")"
report "launcher key-to-screen p95 (typing, $n keys)" "$p95 ms" "<= 17 ms" "$(verdict "$p95" 17.0001)" "WORDSKILLS_STATS; median $median, max $max"
read -r bell up enter <<<"$(awk '$1 == "key_latencies_ms" { print $12, $13, $14 }' "$work/launcher.stats")"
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
sleep 2
read -r mean peak <<<"$(timeline_cpu "$t_launch" "$(now)")"
report "affixgame title (tune), busiest second" "$peak%" "< 10%" "$(verdict "$peak" 10)" "/proc stat, first 2 s"
cpu=$(cpu_over "$program_pid" 10)
report "affixgame instructions question (Y/N)" "$cpu%" "< 1%" "$(verdict "$cpu" 1)" "/proc stat over 10 s"
xdotool windowfocus --sync "$window" 2>/dev/null
xdotool key n
sleep 1
cpu=$(cpu_over "$program_pid" 10)
report "affixgame level question (1-3)" "$cpu%" "< 1%" "$(verdict "$cpu" 1)" "/proc stat over 10 s"
xdotool key 1
sleep 0.5
xdotool key 2
sleep 2
cpu=$(cpu_over "$program_pid" 10)
report "affixgame list selection (pointer)" "$cpu%" "< 1%" "$(verdict "$cpu" 1)" "/proc stat over 10 s"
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
report "affixgame peak memory in a window" "$((hwm / 1024)) MB" "< 60 MB" "$(verdict "$hwm" 61440)" "VmHWM"
xdotool key Escape
wait "$program_pid"
program_pid=
kill "$sampler_pid" 2>/dev/null
sampler_pid=
read -r n median p95 max <<<"$(latency_summary "$work/affixgame.stats" "")"
report "affixgame key-to-screen p95 ($n keys)" "$p95 ms" "<= 17 ms" "$(verdict "$p95" 17.0001)" "WORDSKILLS_STATS; median $median, max $max"

# --- start to the first frame: five starts of each program ------------------
for program in launcher affixgame; do
  : >"$work/first.$program"
  : >"$work/first_cpu.$program"
  for _ in 1 2 3 4 5; do
    rm -f "$work/first.stats"
    start_ns=$(date +%s%N)
    (WORDSKILLS_STATS=$work/first.stats exec "$build/$program/$program" >/dev/null 2>&1) &
    pid=$!
    sleep 1.5
    kill -TERM "$pid"
    wait "$pid" 2>/dev/null
    frame_ns=$(stat_value "$work/first.stats" first_frame_unix_ns)
    echo $(((frame_ns - start_ns) / 1000)) >>"$work/first.$program"
    stat_value "$work/first.stats" first_frame_cpu_ms >>"$work/first_cpu.$program"
  done
  median_us=$(sort -n "$work/first.$program" | sed -n 3p)
  fastest_us=$(sort -n "$work/first.$program" | head -1)
  cpu_ms=$(sort -n "$work/first_cpu.$program" | sed -n 3p)
  report "$program start to first frame (median of 5)" "$((median_us / 1000)) ms" "< 150 ms" \
    "$(verdict "$median_us" 150000)" "exec to first present; fastest $((fastest_us / 1000)) ms, processor $cpu_ms ms"
done

# --- headless: a whole 10-word game -----------------------------------------
printf 'Ann\r\nLee\r\n0\r\n' >out.dat
keys="n110"
for _ in $(seq 10); do keys="$keys<Enter><Enter>n "; done
echo "$keys" >keys.txt
: >"$work/headless.times"
for _ in $(seq 10); do
  rm -f in.dat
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
rm -f "$work/headless.stats"
WORDSKILLS_STATS=$work/headless.stats WORDSKILLS_VIDEO=headless WORDSKILLS_KEYS=keys.txt \
  "$affixgame" >/dev/null 2>&1
hwm=$(stat_value "$work/headless.stats" peak_memory_kb)
report "headless 10-word game, peak memory" "$((hwm / 1024)).$(((hwm % 1024) * 10 / 1024)) MB" \
  "< 10 MB" "$(verdict "$hwm" 10240)" "VmHWM at exit"

report "load average during the run" "$(cut -d' ' -f1-3 /proc/loadavg)" "(info)" 1 "$(nproc) cores; other processes share them"
echo "results in $results; stats files in $work" >&2
