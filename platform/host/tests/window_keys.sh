#!/bin/sh
# Types keys into the probe's window with xdotool (under xvfb-run) and
# prints the window's title after F12. Usage: window_keys.sh PROBE
"$1" window-keys >keys.out 2>&1 &
pid=$!
for _ in $(seq 100); do grep -q ready keys.out && break; sleep 0.1; done
window=$(xdotool search --name "Word Skills" | head -1)
xdotool windowfocus --sync "$window" 2>/dev/null
xdotool key --delay 20 a shift+a 1 shift+1 Up Down Left Right F1 F10 Home End Prior Next \
  Insert Delete BackSpace Tab Return space ctrl+a shift+Tab KP_Enter KP_Home KP_Begin KP_Divide \
  shift+2 F12
sleep 0.3
echo "title $(xdotool getwindowname "$window")" >title.out
xdotool key F12 Escape
wait "$pid"
echo "status $?" >>title.out
