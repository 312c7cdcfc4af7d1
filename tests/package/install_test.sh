#!/bin/sh
# Installs the build into a temporary prefix and plays the installed
# `wordskills` headless: name entry, then the quit entry. It must find its
# programs in bin/ and its data in share/wordskills, not in the build tree.
#   install_test.sh BUILD-FOLDER
set -u
build=$1
tmp=$(mktemp -d /tmp/package_install_XXXXXX) || exit 1
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

prefix=$tmp/prefix
if ! cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1; then
  cat "$tmp/install.log" >&2
  echo "FAIL: cmake --install" >&2
  exit 1
fi

for file in bin/wordskills bin/launcher bin/affixgame bin/cprtool bin/wsprint; do
  [ -x "$prefix/$file" ] || fail "$file is not installed as a program"
done
for file in chrset.cpr zov_cert.cpr zov_cpt.cpr zov_door.cpr zov_dor2.cpr zov_hse.cpr \
            zov_ins.cpr zov_shp1.cpr zov_shp2.cpr zov_shp3.cpr zov_shp4.cpr; do
  [ -f "$prefix/share/wordskills/$file" ] || fail "share/wordskills/$file is missing"
done
for size in 64 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/wordskills.png
  if [ ! -f "$icon" ]; then
    fail "the ${size}-pixel icon is missing"
  elif [ "$(od -An -tx1 -j16 -N8 "$icon" | tr -d ' \n')" != "$(printf '%08x%08x' "$size" "$size")" ]; then
    fail "the icon $icon is not $size x $size"
  fi
done
[ -f "$prefix/share/doc/wordskills/README.md" ] || fail "the user's guide is missing"
[ -f "$prefix/share/doc/wordskills/docs/shots/03-menu.png" ] || fail "the guide's pictures are missing"
man_page=$prefix/share/man/man6/wordskills.6
if [ ! -f "$man_page" ]; then
  fail "the manual page is missing"
elif command -v man >/dev/null 2>&1; then
  warnings=$(MANWIDTH=80 man --warnings -l "$man_page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "the manual page has warnings: $warnings"
fi
desktop=$prefix/share/applications/wordskills.desktop
if [ ! -f "$desktop" ]; then
  fail "the desktop entry is missing"
else
  grep -qx 'Exec=wordskills' "$desktop" || fail "the desktop entry does not run wordskills"
  grep -qx 'Icon=wordskills' "$desktop" || fail "the desktop entry has not the icon"
  if command -v desktop-file-validate >/dev/null 2>&1; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate"
  fi
fi

# The installed driver, run from another folder with a bare environment;
# its working folder (named, so that it is kept) must link to the installed
# pictures, not the sources.
work=$tmp/home/.local/share/wordskills
printf '%s' 'Anna<Enter>Smith<Enter> <Up><Enter>' >"$tmp/keys.txt"
(cd / && env -i PATH=/usr/bin:/bin HOME="$tmp/home" WORDSKILLS_VIDEO=headless \
  ASAN_OPTIONS="${ASAN_OPTIONS:-}" LSAN_OPTIONS="${LSAN_OPTIONS:-}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" \
  WORDSKILLS_KEYS="$tmp/keys.txt" WORDSKILLS_SHOT_AT_EXIT=end WORDSKILLS_SHOTS="$tmp" \
  WORDSKILLS_WORK="$work" "$prefix/bin/wordskills" >"$tmp/stdout" 2>"$tmp/stderr")
status=$?
[ "$status" -eq 0 ] || fail "the installed wordskills ended with $status: $(cat "$tmp/stderr")"
[ "$(od -An -c "$work/out.dat" 2>/dev/null | tr -d ' \n')" = 'Anna\r\nSmith\r\n3\r\n' ] ||
  fail "out.dat after quitting: $(od -c "$work/out.dat" 2>&1)"
target=$(readlink "$work/zov_hse.cpr" 2>/dev/null || echo copied)
case $target in
  "$prefix"/share/wordskills/zov_hse.cpr | copied) ;;
  *) fail "the working folder takes its pictures from $target" ;;
esac
[ -f "$tmp/end.txt" ] || fail "no shot of the last screen"
[ ! -e "$tmp/keys.txt.pos" ] || fail "the key script was not used up"

# The installed launcher renders a page through its page module, which is
# loaded only when a page is printed.
launcher=$(find "$prefix" -name launcher -type f | head -n 1)
mkdir -p "$tmp/certificate"
cp "$prefix"/share/wordskills/*.cpr "$tmp/certificate/"
printf 'Anna\r\nSmith\r\n0\r\n' >"$tmp/certificate/out.dat"
printf '9\r\n12\r\n' >"$tmp/certificate/in.dat"
printf '%s' 'xyyx<Up><Enter>' >"$tmp/certificate/keys.txt"
(cd "$tmp/certificate" && env -i PATH=/usr/bin:/bin HOME="$tmp/home" WORDSKILLS_VIDEO=headless \
  ASAN_OPTIONS="${ASAN_OPTIONS:-}" LSAN_OPTIONS="${LSAN_OPTIONS:-}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" \
  WORDSKILLS_KEYS=keys.txt WORDSKILLS_PRINTER="pdf:$tmp/certificate/page.pdf" \
  "$launcher" certificate >"$tmp/certificate/stdout" 2>"$tmp/certificate/stderr")
[ "$(head -c 5 "$tmp/certificate/page.pdf" 2>/dev/null)" = "%PDF-" ] ||
  fail "the installed launcher printed no PDF: $(cat "$tmp/certificate/stderr")"
if command -v ldd >/dev/null 2>&1 && ldd "$launcher" | grep -q libcairo; then
  fail "the launcher links cairo at start"
fi

if [ "$failures" -eq 0 ]; then
  rm -rf "$tmp"
  echo "installed package works"
else
  echo "files kept in $tmp" >&2
fi
[ "$failures" -eq 0 ]
