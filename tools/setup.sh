# Shared steps of ./check and ./play (sourced, POSIX sh): install the Debian
# packages that are missing, configure and build.

packages="cmake ninja-build g++ clang clang-format libclang-rt-dev libsdl2-dev libpng-dev libgtest-dev libbenchmark-dev libcairo2-dev xvfb xauth sox xdotool x11-apps x11-utils openbox"

say() { printf '%s\n' "$*" >&2; }

missing_packages() {
  for package in $packages; do
    if ! dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q '^install ok installed$'; then
      printf '%s ' "$package"
    fi
  done
}

install_packages() {
  if ! command -v dpkg-query >/dev/null 2>&1; then
    say "This is not a Debian system: install by hand: $packages"
    return 0
  fi
  missing=$(missing_packages)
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
  if ! DEBIAN_FRONTEND=noninteractive $as_root apt-get install -y -q $missing; then
    say "apt-get install failed; updating the package lists and trying once more"
    # shellcheck disable=SC2086
    $as_root apt-get update -q && DEBIAN_FRONTEND=noninteractive $as_root apt-get install -y -q $missing || {
      say "Could not install: $missing"
      exit 1
    }
  fi
}

# build FOLDER BUILD-TYPE [CMAKE-OPTIONS...]
build() {
  folder=$1
  type=$2
  shift 2
  if [ ! -f "$folder/build.ninja" ]; then
    cmake -S . -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@" >"$folder.configure.log" 2>&1 || {
      cat "$folder.configure.log" >&2
      say "Configuring $folder failed."
      exit 1
    }
    rm -f "$folder.configure.log"
  fi
  ninja -C "$folder" || {
    say "Building $folder failed."
    exit 1
  }
}
