#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR and checks what lands there:
# the exact list of files, the desktop entry (desktop-file-validate), the
# AppStream metainfo (appstreamcli validate --no-net), the icons and the man page.
# Usage: check_install.sh BUILD_DIR
set -euo pipefail
build="$1"
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$stage" cmake --install "$build" --prefix /usr > /dev/null

app=io.github.pixelwick.Pixelwick
expected=(
  usr/bin/pixelwick
  usr/bin/pixelwick-convert
  usr/share/applications/$app.desktop
  usr/share/icons/hicolor/128x128/apps/$app.png
  usr/share/icons/hicolor/16x16/apps/$app.png
  usr/share/icons/hicolor/256x256/apps/$app.png
  usr/share/icons/hicolor/32x32/apps/$app.png
  usr/share/icons/hicolor/48x48/apps/$app.png
  usr/share/icons/hicolor/64x64/apps/$app.png
  usr/share/man/man1/pixelwick-convert.1.gz
  usr/share/metainfo/$app.metainfo.xml
)
actual=$(cd "$stage" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
wanted=$(printf '%s\n' "${expected[@]}" | LC_ALL=C sort)
if [ "$actual" != "$wanted" ]; then
  diff <(echo "$wanted") <(echo "$actual") >&2 || true
  fail "the installed files differ from the list"
fi

desktop-file-validate "$stage/usr/share/applications/$app.desktop" || fail "desktop-file-validate"
grep -qx 'Exec=pixelwick' "$stage/usr/share/applications/$app.desktop" || fail "Exec is not pixelwick"
grep -qx 'Categories=Graphics;2DGraphics;Development;' "$stage/usr/share/applications/$app.desktop" || fail "Categories"
appstreamcli validate --no-net "$stage/usr/share/metainfo/$app.metainfo.xml" || fail "appstreamcli validate"
grep -q "<release version=\"$("$stage/usr/bin/pixelwick-convert" --version | cut -d' ' -f2)\"" \
  "$stage/usr/share/metainfo/$app.metainfo.xml" || fail "the metainfo's release is not the program's version"

# Each icon is a PNG of its folder's size: width and height in the IHDR chunk.
for size in 16 32 48 64 128 256; do
  icon="$stage/usr/share/icons/hicolor/${size}x${size}/apps/$app.png"
  header=$(od -An -tx1 -j12 -N12 "$icon" | tr -d ' \n')
  printf -v want '49484452%08x%08x' "$size" "$size"
  [ "$header" = "$want" ] || fail "icon $size is not a ${size}x${size} PNG ($header)"
done

gzip -dc "$stage/usr/share/man/man1/pixelwick-convert.1.gz" | grep -q '^\.TH PIXELWICK-CONVERT 1' || fail "man page"
"$stage/usr/bin/pixelwick-convert" --help | grep -q 'Usage: pixelwick-convert' || fail "the installed converter does not run"
echo "installed files: ${#expected[@]}, desktop entry and metainfo valid"
