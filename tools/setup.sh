# Shared steps of ./check and ./play (sourced, POSIX sh): install the Debian
# packages that are missing, configure and build.

# What building and running the programs needs (./play), and what the
# tests, the sanitizer and fuzz builds and the Debian package add (./check).
play_packages="cmake ninja-build g++ pkg-config libsdl2-dev libx11-dev libpng-dev libcairo2-dev fonts-dejavu-core
  libespeak-ng-dev espeak-ng-data"
check_packages="$play_packages clang clang-format libclang-rt-dev libgtest-dev libbenchmark-dev
  xvfb xauth sox xdotool x11-apps x11-utils openbox man-db desktop-file-utils appstream debhelper dpkg-dev fakeroot lintian
  wamerican poppler-utils"

# The browser edition (./play --web builds and serves it) and its test in a
# real browser (./check). Some builds of nodejs carry npm in them and
# conflict with Debian's npm package: that is asked for only when missing.
web_packages="cmake ninja-build emscripten nodejs python3"
web_test_packages="$web_packages chromium"
command -v npm >/dev/null 2>&1 || web_test_packages="$web_test_packages npm"

say() { printf '%s\n' "$*" >&2; }

# missing_packages PACKAGES...
missing_packages() {
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q '^install ok installed$'; then
      printf '%s ' "$package"
    fi
  done
}

# install_packages [--no-install-recommends] PACKAGES...
install_packages() {
  apt_options=
  if [ "${1:-}" = --no-install-recommends ]; then
    apt_options=$1
    shift
  fi
  if ! command -v dpkg-query >/dev/null 2>&1; then
    say "This is not a Debian system: install by hand:" "$@"
    return 0
  fi
  missing=$(missing_packages "$@")
  [ -n "$missing" ] || return 0
  if [ "$(id -u)" -eq 0 ]; then
    as_root=
  elif command -v sudo >/dev/null 2>&1; then
    as_root=sudo
  else
    say "Missing packages: $missing"
    say "Install them as root (apt-get install $missing), or install sudo, then run this again."
    exit 1
  fi
  say "Installing the missing packages: $missing"
  # shellcheck disable=SC2086
  if ! DEBIAN_FRONTEND=noninteractive $as_root apt-get install -y -q $apt_options $missing; then
    say "apt-get install failed; updating the package lists and trying once more"
    # shellcheck disable=SC2086
    $as_root apt-get update -q && DEBIAN_FRONTEND=noninteractive $as_root apt-get install -y -q $apt_options $missing || {
      say "Could not install: $missing"
      exit 1
    }
  fi
}

# cached FOLDER NAME VALUE: whether FOLDER's CMake cache sets NAME to VALUE.
cached() {
  awk -v name="$2" -v value="$3" '
    { i = index($0, "="); key = substr($0, 1, i - 1); sub(/:.*/, "", key) }
    i > 0 && key == name && substr($0, i + 1) == value { found = 1 }
    END { exit !found }' "$1/CMakeCache.txt" 2>/dev/null
}

# build FOLDER BUILD-TYPE [-DNAME=VALUE...] [-- NINJA-TARGETS...]: configures
# FOLDER when it is new or its cache differs from an option given, and
# builds the targets (default: everything).
build() {
  folder=$1
  type=$2
  shift 2
  configure=
  [ -f "$folder/build.ninja" ] || configure=yes
  cached "$folder" CMAKE_BUILD_TYPE "$type" || configure=yes
  options=
  while [ $# -gt 0 ] && [ "$1" != -- ]; do
    setting=${1#-D}
    cached "$folder" "${setting%%=*}" "${setting#*=}" || configure=yes
    options="$options$(printf '%s\n' "$1")
"
    shift
  done
  [ "${1:-}" != -- ] || shift
  if [ -n "$configure" ]; then
    # One option a line, so that values may hold blanks.
    printf '%s' "$options" | {
      set --
      while IFS= read -r option; do set -- "$@" "$option"; done
      cmake -S . -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@" >"$folder.configure.log" 2>&1
    } || {
      cat "$folder.configure.log" >&2
      say "Configuring $folder failed."
      exit 1
    }
    rm -f "$folder.configure.log"
  fi
  ninja -C "$folder" "$@" || {
    say "Building $folder failed."
    exit 1
  }
}
