#!/bin/sh
# Runs the probe's window (under xvfb-run) WINDOW_RUNS times (1), each time
# doing the steps of WINDOW_STEPS and then Esc. Steps: `f11` presses F11,
# `shot` writes shotN.xwd (the whole screen) and appends the place and size
# of the window's inside as "shotN X Y WIDTH HEIGHT" to session.out. With WINDOW_WM=1 a
# window manager (openbox) runs. `props` appends the window's class and the
# size of its icon. Usage: window_session.sh PROBE COMMAND
probe=$1
command=$2
: >session.out
if [ "${WINDOW_WM:-0}" = 1 ]; then
  openbox --startup "touch $PWD/wm.ready" >/dev/null 2>&1 &
  wm=$!
  for _ in $(seq 100); do [ -f wm.ready ] && break; sleep 0.05; done
fi
shots=0
for run in $(seq "${WINDOW_RUNS:-1}"); do
  "$probe" "$command" >"run$run.out" 2>&1 &
  pid=$!
  for _ in $(seq 100); do grep -q ready "run$run.out" && break; sleep 0.05; done
  window=
  for _ in $(seq 100); do
    window=$(xdotool search --name "Word Skills" | head -1)
    [ -n "$window" ] && break
    sleep 0.05
  done
  if [ -z "$window" ]; then
    echo "no window" >>session.out
    kill "$pid"
    continue
  fi
  xdotool windowfocus --sync "$window" 2>/dev/null
  sleep 0.3 # the window manager's frame, and a frame or two
  for step in ${WINDOW_STEPS:-}; do
    case $step in
      f11)
        xdotool key F11
        sleep 0.5
        ;;
      props)
        xprop -id "$window" -notype WM_CLASS >>session.out
        xprop -id "$window" -notype _NET_WM_ICON | head -1 >>session.out
        ;;
      shot)
        xwd -root -silent >"shot$shots.xwd"
        xwininfo -id "$window" | awk -v shot="shot$shots" '
          /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
          /Width:/ { w = $NF } /Height:/ { h = $NF }
          END { print shot, x, y, w, h }' >>session.out
        shots=$((shots + 1))
        ;;
    esac
  done
  xdotool key Escape
  wait "$pid"
  echo "status $?" >>session.out
  [ -f state/wordskills/window ] && echo "state $(cat state/wordskills/window)" >>session.out
done
[ -n "${wm:-}" ] && kill "$wm"
exit 0
