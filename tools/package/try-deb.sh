#!/bin/sh
# Tries the Debian package as a family's machine gets it, by hand (it takes
# a few minutes and downloads a minimal Debian 12 with debootstrap): in a
# fresh minimal system, installs the package's dependencies, then the
# package with apt, starts the menu entry's command as an ordinary user on
# a virtual display, takes a picture of the window, closes it, removes the
# package with apt and lists every file of the system that differs from
# before the install (there should be none).
#   sudo tools/package/try-deb.sh DEB [FOLDER]
# Needs root, debootstrap, Xvfb, xdotool, xprop and ImageMagick's import.
# FOLDER (default: a new temporary folder) keeps the system, the logs and
# window.png; a FOLDER/bare from an earlier run is used again.
set -u
deb=$(CDPATH= cd -- "$(dirname -- "$1")" && pwd -P)/${1##*/}
work=${2:-$(mktemp -d /tmp/try-deb.XXXXXX)}
mkdir -p "$work" && work=$(CDPATH= cd -- "$work" && pwd -P) || exit 1
say() { printf '%s\n' "$*"; }
for tool in debootstrap Xvfb xdotool xprop import; do
  command -v "$tool" >/dev/null 2>&1 || { say "try-deb: $tool is needed"; exit 1; }
done
[ "$(id -u)" -eq 0 ] || { say "try-deb: run this as root"; exit 1; }
[ -f "$deb" ] || { say "try-deb: no package $deb"; exit 1; }

if [ ! -d "$work/bare" ]; then
  say "== a minimal Debian 12 in $work/bare (debootstrap)"
  debootstrap --variant=minbase bookworm "$work/bare" http://deb.debian.org/debian \
    >"$work/debootstrap.log" 2>&1 || { tail "$work/debootstrap.log"; exit 1; }
  cat >"$work/bare/etc/apt/sources.list" <<'SOURCES'
deb http://deb.debian.org/debian bookworm main
deb http://deb.debian.org/debian bookworm-updates main
deb http://deb.debian.org/debian-security bookworm-security main
SOURCES
  chroot "$work/bare" apt-get update -q >"$work/update.log" 2>&1 || { tail "$work/update.log"; exit 1; }
fi
root=$work/system
# A run that was stopped may have left /proc, /dev or the X sockets mounted
# in the old copy: removing it then would remove the machine's own files.
if grep -q " $root/" /proc/mounts; then
  say "try-deb: folders are still mounted in $root (an earlier run was stopped):"
  grep " $root/" /proc/mounts | cut -d' ' -f2
  say "unmount them (umount PATH) first"
  exit 1
fi
rm -rf --one-file-system "$root"
mkdir "$root" && cp -a "$work/bare/." "$root/" || exit 1
cp "$deb" "$root/tmp/"

display=:$((90 + $$ % 100))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
mkdir -p "$root/tmp/.X11-unix"
mount --bind /proc "$root/proc" && mount --bind /dev "$root/dev" &&
  mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix" || exit 1
cleanup() {
  umount "$root/tmp/.X11-unix" "$root/dev" "$root/proc" 2>/dev/null
  kill "$xvfb" 2>/dev/null
}
trap cleanup EXIT
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "$@"; }
# Every file of the system but the caches, logs, apt's lists and homes.
snapshot() {
  in_root sh -c 'find / -xdev \( -path /proc -o -path /dev -o -path /tmp -o -path /var/cache \
    -o -path /var/log -o -path /var/lib/apt/lists -o -path /root -o -path /home \) -prune -o -print' |
    sort
}

# The dependencies first, so that what remains of the package stands out.
depends=$(dpkg-deb -f "$deb" Depends | sed 's/([^)]*)//g; s/,/ /g')
# shellcheck disable=SC2086
in_root apt-get install -y -q --no-install-recommends $depends >"$work/depends.log" 2>&1 ||
  { tail "$work/depends.log"; exit 1; }
in_root useradd -m child
snapshot >"$work/before.txt"
in_root apt-get install -y -q "/tmp/${deb##*/}" >"$work/install.log" 2>&1 || { tail "$work/install.log"; exit 1; }
say "== installed: $(in_root dpkg-query -W -f='${Package} ${Version}' wordskills)"
grep -E 'newly installed|After this' "$work/install.log"
desktop=$(ls "$root"/usr/share/applications/*.desktop | head -n 1)
[ -f "$desktop" ] || { say "try-deb: no menu entry"; exit 1; }
command=$(sed -n 's/^Exec=//p' "$desktop")
say "== the menu entry runs '$command'; its window class: $(sed -n 's/^StartupWMClass=//p' "$desktop")"
chroot "$root" su - child -c "DISPLAY=$display $command" >"$work/run.log" 2>&1 &
runner=$!
window=
for tenth in $(seq 100); do
  window=$(DISPLAY=$display xdotool search --name 'Word Skills' 2>/dev/null | head -n 1)
  [ -n "$window" ] && break
  sleep 0.1
done
if [ -z "$window" ]; then
  say "try-deb: no window within 10 s"; cat "$work/run.log"; exit 1
fi
say "== a window after about $((tenth / 10)).$((tenth % 10)) s:"
DISPLAY=$display xprop -id "$window" WM_CLASS WM_NAME
DISPLAY=$display xprop -id "$window" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' |
  sed 's/^/window icon: /'
sleep 3
DISPLAY=$display import -window root "$work/window.png"
say "== picture: $work/window.png; ending the run"
# su passes the signal on to the driver, which passes it to the program.
kill -TERM "$runner"
wait "$runner"
in_root apt-get remove -y -q wordskills >"$work/remove.log" 2>&1 || { tail "$work/remove.log"; exit 1; }
say "== after apt remove: $(in_root dpkg-query -W -f='${Status}' wordskills 2>&1)"
snapshot >"$work/after.txt"
say "== files that differ from before the install:"
if diff "$work/before.txt" "$work/after.txt"; then
  say "(none)"
else
  exit 1
fi
