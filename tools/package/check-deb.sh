#!/bin/sh
# Builds the Debian package from a clean copy of the source tree (the files
# git knows, as they are now in the work tree) and runs lintian on it:
# any error or warning fails; then plays the package, unpacked, through its
# autopkgtest (debian/tests). The tests are not run again in the package
# build unless WORDSKILLS_DEB_TESTS=1 (./check has just run them).
# WORDSKILLS_JOBS: parallel jobs (default: the processor count).
#   tools/package/check-deb.sh OUT-FOLDER
# Leaves the .deb and the logs in OUT-FOLDER; the copy is in OUT-FOLDER/src.
set -u
root=$(CDPATH= cd -- "$(dirname -- "$0")/../.." && pwd -P)
out=$1

for tool in dpkg-buildpackage dh lintian; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skipped: the Debian package needs $tool (not a Debian system, or it is not installed)"
    exit 0
  fi
done

rm -rf "$out"
mkdir -p "$out/src" || exit 1
out=$(CDPATH= cd -- "$out" && pwd -P)
cd "$root" || exit 1
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z --cached --others --exclude-standard | xargs -0 -I{} sh -c '[ -e "$1" ] && printf "%s\0" "$1"' _ {} |
    tar --null -T - -cf - | tar -xf - -C "$out/src"
else
  tar --exclude='./build*' --exclude="./${out##*/}" -cf - . | tar -xf - -C "$out/src"
fi

# The package's version is CMake's.
cmake_version=$(sed -n 's/^project(wordskills VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
deb_version=$(dpkg-parsechangelog -l debian/changelog -S Version)
if [ "${deb_version%%-*}" != "$cmake_version" ]; then
  echo "debian/changelog has version $deb_version, CMake $cmake_version: give both the same"
  exit 1
fi

options="parallel=${WORDSKILLS_JOBS:-$(nproc 2>/dev/null || echo 2)}"
profiles=
if [ "${WORDSKILLS_DEB_TESTS:-0}" != 1 ]; then
  options="$options nocheck"
  profiles=nocheck
fi
start=$(date +%s)
if ! (cd "$out/src" && DEB_BUILD_OPTIONS="$options" DEB_BUILD_PROFILES="$profiles" \
      dpkg-buildpackage -us -uc -b) >"$out/build.log" 2>&1; then
  tail -n 40 "$out/build.log"
  echo "dpkg-buildpackage failed: $out/build.log"
  exit 1
fi
deb=$(ls "$out"/wordskills_*.deb)
echo "built ${deb##*/} in $(($(date +%s) - start)) s ($options)"
lintian --fail-on error,warning --display-info --pedantic "$deb" >"$out/lintian.log" 2>&1
status=$?
grep -v '^running with root privileges' "$out/lintian.log"
if [ "$status" -ne 0 ]; then
  echo "lintian found errors or warnings: $out/lintian.log"
  exit 1
fi
echo "lintian: no errors, no warnings"

# The package's autopkgtest, against the package unpacked into a scratch
# folder (autopkgtest itself needs a virtual machine or a container).
rm -rf "$out/root"
dpkg -x "$deb" "$out/root" || exit 1
for test in $(sed -n 's/^Tests: *//p' "$root/debian/tests/control"); do
  if ! PATH="$out/root/usr/bin:$PATH" sh "$root/debian/tests/$test" >"$out/$test.log" 2>&1; then
    cat "$out/$test.log"
    echo "the autopkgtest $test failed against the unpacked package: $out/$test.log"
    exit 1
  fi
  tail -n 1 "$out/$test.log"
done
