#!/bin/sh
# Makes the desktop icon from the package's own art: the host's head, hat
# and face, cut out of the intro sheet data/zov_shp1.cpr. Writes
# tools/package/icons/SIZE.png for the icon theme's sizes 16 to 256
# (committed; run this again after the art changes).
#   tools/package/make-icon.sh [BUILD-FOLDER]   (default: build)
set -eu
root=$(CDPATH= cd -- "$(dirname -- "$0")/../.." && pwd -P)
build=${1:-$root/build}
cprtool=$build/tools/cprtool/cprtool
[ -x "$cprtool" ] || { echo "make-icon: build cprtool first ($cprtool)" >&2; exit 1; }
command -v convert >/dev/null || { echo "make-icon: ImageMagick's convert is needed" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$cprtool" unpack "$root/data/zov_shp1.cpr" "$work/sheet.png"

# The standing host's head is at the sheet's top left. The black around it
# becomes transparent (flood fill from the top corners, so the pupils stay
# black); rows are made 1.2 times as tall, as the screen shows them.
convert "$work/sheet.png" -crop 74x78+10+0 +repage \
  -fill none -draw 'color 0,0 floodfill' -draw 'color 73,0 floodfill' \
  -filter point -resize '74x94!' -background none -gravity center -extent 94x94 \
  "$work/head.png"
# Sizes above the drawing's own are made from a sharp enlargement, the
# others straight from it; at 16 pixels an average of the colours is mud, so
# that one takes every sixth pixel, in the four colours of the screen.
icons=$root/tools/package/icons
mkdir -p "$icons"
for size in 16 32 48 64 128 256; do
  if [ "$size" -gt 94 ]; then
    convert "$work/head.png" -filter point -resize 282x282 -filter Mitchell -resize "${size}x$size" \
      -strip "PNG32:$icons/$size.png"
  elif [ "$size" -eq 16 ]; then
    convert "$work/head.png" -sample 16x16 -strip "PNG32:$icons/$size.png"
  else
    convert "$work/head.png" -resize "${size}x$size" -strip "PNG32:$icons/$size.png"
  fi
done
echo "make-icon: wrote tools/package/icons/16.png to 256.png"
