#!/bin/sh
# Installs the build into a temporary prefix, checks the layout a
# distribution expects, plays the installed `wordskills` headless (name
# entry, then the quit entry: it must find its programs in
# libexec/wordskills and its data in share/wordskills, not in the build
# tree), and uninstalls.
#   install_test.sh BUILD-FOLDER SOURCE-FOLDER VERSION LIBEXECDIR
set -u
build=$1
source=$2
version=$3
libexec=$4
tmp=$(mktemp -d /tmp/package_install_XXXXXX) || exit 1
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

prefix=$tmp/prefix
if ! cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1; then
  cat "$tmp/install.log" >&2
  echo "FAIL: cmake --install" >&2
  exit 1
fi

# Only the programs a person runs are on PATH; the driver's programs are
# in the private folder.
[ "$(ls "$prefix/bin" | tr '\n' ' ')" = 'cprtool wordskills wsprint ' ] ||
  fail "bin/ holds: $(ls "$prefix/bin" | tr '\n' ' ')"
for file in bin/wordskills bin/cprtool bin/wsprint "$libexec/wordskills/launcher" \
            "$libexec/wordskills/affixgame" "$libexec/wordskills/abcgame" \
            "$libexec/wordskills/compoundgame"; do
  [ -f "$prefix/$file" ] && [ -x "$prefix/$file" ] || fail "$file is not installed as a program"
done
# Every program of the build that the driver runs (the launcher, the
# report and the games of games.list) is installed where the driver looks.
for name in launcher wsprogress $(sed -n 's/^ *[0-9][0-9]* *| *\([a-z0-9_]*\) .*/\1/p' "$source/games.list"); do
  if [ -n "$(find "$build" -maxdepth 3 -type f -name "$name" -perm -u+x | head -n 1)" ] &&
     [ ! -x "$prefix/$libexec/wordskills/$name" ]; then
    fail "the driver runs $name, which is built but not installed in $libexec/wordskills"
  fi
done
for file in chrset.cpr zov_cert.cpr zov_cpt.cpr zov_door.cpr zov_dor2.cpr zov_hse.cpr \
            zov_ins.cpr zov_shp1.cpr zov_shp2.cpr zov_shp3.cpr zov_shp4.cpr abcorder.txt \
            compound.txt; do
  [ -f "$prefix/share/wordskills/$file" ] || fail "share/wordskills/$file is missing"
done
for size in 16 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/wordskills.png
  if [ ! -f "$icon" ]; then
    fail "the ${size}-pixel icon is missing"
  elif [ "$(od -An -tx1 -j16 -N8 "$icon" | tr -d ' \n')" != "$(printf '%08x%08x' "$size" "$size")" ]; then
    fail "the icon $icon is not $size x $size"
  fi
done
for file in README.md NEWS docs/shots/03-menu.png docs/progress-report.png; do
  [ -f "$prefix/share/doc/wordskills/$file" ] || fail "share/doc/wordskills/$file is missing"
done

# A manual page for every program on PATH, of this version, without
# warnings; and --version says the same version.
for program in wordskills wsprint cprtool; do
  man_page=$prefix/share/man/man1/$program.1
  if [ ! -f "$man_page" ]; then
    fail "the manual page of $program is missing"
    continue
  fi
  grep -q "^\.TH [A-Z]* 1 \"[^\"]*\" \"Word Skills $version\"" "$man_page" ||
    fail "the manual page of $program does not name version $version"
  if command -v man >/dev/null 2>&1; then
    warnings=$(MANWIDTH=80 man --warnings -l "$man_page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "the manual page of $program has warnings: $warnings"
  fi
done
answer=$("$prefix/bin/wordskills" --version 2>&1)
[ "$answer" = "wordskills $version" ] || fail "wordskills --version: $answer"
for program in wsprint cprtool; do
  answer=$("$prefix/bin/$program" --version 2>&1)
  [ "$answer" = "$program (Word Skills) $version" ] || fail "$program --version: $answer"
  "$prefix/bin/$program" --help | grep -q "^usage: $program" || fail "$program --help"
done

# The menu entry is named after the software centres' component id, so
# that they find one from the other, and is listed with children's games.
metainfo=$(ls "$prefix"/share/metainfo/*.metainfo.xml 2>/dev/null)
id=$(sed -n 's|.*<id>\(.*\)</id>.*|\1|p' "$metainfo" 2>/dev/null | head -n 1)
desktop=$prefix/share/applications/$id.desktop
if [ -z "$id" ] || [ ! -f "$desktop" ]; then
  fail "no desktop entry named after the component id '$id': $(ls "$prefix/share/applications" 2>&1)"
else
  grep -qx 'Exec=wordskills' "$desktop" || fail "the desktop entry does not run wordskills"
  grep -qx 'Icon=wordskills' "$desktop" || fail "the desktop entry has not the icon"
  grep -qx 'StartupWMClass=wordskills' "$desktop" || fail "the desktop entry has no window class"
  grep -q '^Categories=.*;KidsGame;' "$desktop" || fail "the desktop entry is not a KidsGame"
  if command -v desktop-file-validate >/dev/null 2>&1; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate"
  fi
fi
if [ ! -f "$metainfo" ]; then
  fail "the AppStream metainfo is missing"
else
  grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo has not version $version"
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not name the desktop entry"
  for kind in homepage bugtracker help; do
    grep -q "<url type=\"$kind\">" "$metainfo" || fail "the metainfo has no $kind address"
  done
  shots=0
  for shot in $(sed -n 's|.*<image[^>]*>.*/\(docs/shots/[^<]*\)</image>.*|\1|p' "$metainfo"); do
    [ -f "$source/$shot" ] || fail "the metainfo's screenshot $shot is not in the guide"
    shots=$((shots + 1))
  done
  # Software centres show a handful.
  [ "$shots" -ge 1 ] && [ "$shots" -le 8 ] || fail "the metainfo has $shots screenshots"
  if command -v appstreamcli >/dev/null 2>&1; then
    appstreamcli validate --no-net --pedantic "$metainfo" >"$tmp/appstream.log" 2>&1 ||
      fail "appstreamcli validate: $(cat "$tmp/appstream.log")"
  fi
fi

# Nothing installed names the build or the source tree: no text file, and
# no program's library search path.
for file in $(find "$prefix" -type f); do
  if [ "$(od -An -c -N4 "$file" | tr -d ' ')" = '177ELF' ]; then
    if command -v readelf >/dev/null 2>&1 &&
       readelf -d "$file" | grep -E 'R(UN)?PATH' | grep -q -e "$build" -e "$source"; then
      fail "$file searches libraries in the build"
    fi
  elif grep -q -e "$build" -e "$source" "$file"; then
    fail "$file names the build or the source folder"
  fi
done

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

# Uninstalling (what `ninja uninstall` runs) leaves no file and none of the
# package's folders.
cmake -DMANIFEST="$build/install_manifest.txt" -P "$source/cmake/uninstall.cmake" \
  >"$tmp/uninstall.log" 2>&1 || fail "uninstall: $(cat "$tmp/uninstall.log")"
left=$(find "$prefix" -type f -o -name wordskills)
[ -z "$left" ] || fail "left after uninstalling: $left"

if [ "$failures" -eq 0 ]; then
  rm -rf "$tmp"
  echo "installed package works"
else
  echo "files kept in $tmp" >&2
fi
[ "$failures" -eq 0 ]
