#!/bin/sh
# ./play --web: builds the browser edition (build-web/site/) and serves it on
# this machine's loopback address until Ctrl+C. WORDSKILLS_WEB_PORT picks the
# port (default 8080; the next free one is taken when it is busy).
set -u
root=$(CDPATH= cd -- "$(dirname -- "$0")/../.." && pwd -P)
cd "$root" || exit 1
. ./tools/setup.sh
# shellcheck disable=SC2086
install_packages --no-install-recommends $web_packages
folder=${WORDSKILLS_WEB_BUILD:-build-web}
mkdir -p "$folder" || exit 1
echo "Building the browser edition in $folder/ ..."
tools/web/build.sh "$folder" >"$folder/build.log" 2>&1 || {
  cat "$folder/build.log" >&2
  say "Building $folder failed."
  exit 1
}
port=${WORDSKILLS_WEB_PORT:-8080}
tries=0
while [ "$tries" -lt 20 ]; do
  if python3 -c "import socket,sys; s=socket.socket(); s.bind(('127.0.0.1', int(sys.argv[1])))" "$port" 2>/dev/null; then
    echo "Word Skills is at http://127.0.0.1:$port/ (Ctrl+C stops it)"
    # The server's own lines are for each file fetched: kept out of the way.
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$folder/site" 2>"$folder/serve.log"
  fi
  port=$((port + 1))
  tries=$((tries + 1))
done
say "no free port from ${WORDSKILLS_WEB_PORT:-8080} on"
exit 1
