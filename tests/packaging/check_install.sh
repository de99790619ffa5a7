#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR and checks what lands there:
# the exact list of files, the desktop entry (desktop-file-validate), the
# AppStream metainfo (appstreamcli validate --no-net), the icons, the man pages
# (man --warnings and mandoc -Tlint) and the documentation.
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
  usr/share/doc/pixelwick/README.md
  usr/share/doc/pixelwick/changelog.Debian.gz
  usr/share/doc/pixelwick/copyright
  usr/share/doc/pixelwick/docs/screenshots/main-window.png
  usr/share/doc/pixelwick/docs/screenshots/view-editor.png
  usr/share/doc/pixelwick/docs/user-guide.md
  usr/share/lintian/overrides/pixelwick
  usr/share/man/man1/pixelwick-convert.1.gz
  usr/share/man/man1/pixelwick.1.gz
  usr/share/metainfo/$app.metainfo.xml
  usr/share/mime/packages/$app.xml
)
actual=$(cd "$stage" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
wanted=$(printf '%s\n' "${expected[@]}" | LC_ALL=C sort)
if [ "$actual" != "$wanted" ]; then
  diff <(echo "$wanted") <(echo "$actual") >&2 || true
  fail "the installed files differ from the list"
fi

desktop-file-validate "$stage/usr/share/applications/$app.desktop" || fail "desktop-file-validate"
grep -qx 'Exec=pixelwick %F' "$stage/usr/share/applications/$app.desktop" || fail "Exec is not pixelwick %F"
grep -qx 'Categories=Graphics;2DGraphics;Development;' "$stage/usr/share/applications/$app.desktop" || fail "Categories"
appstreamcli validate --no-net "$stage/usr/share/metainfo/$app.metainfo.xml" || fail "appstreamcli validate"
version=$("$stage/usr/bin/pixelwick-convert" --version | head -n 1 | cut -d' ' -f2)
grep -q "<release version=\"$version\"" \
  "$stage/usr/share/metainfo/$app.metainfo.xml" || fail "the metainfo's release is not the program's version"

# Each icon is a PNG of its folder's size: width and height in the IHDR chunk.
for size in 16 32 48 64 128 256; do
  icon="$stage/usr/share/icons/hicolor/${size}x${size}/apps/$app.png"
  header=$(od -An -tx1 -j12 -N12 "$icon" | tr -d ' \n')
  printf -v want '49484452%08x%08x' "$size" "$size"
  [ "$header" = "$want" ] || fail "icon $size is not a ${size}x${size} PNG ($header)"
done

# Both man pages: their own name and version, and not one message from groff
# (man --warnings) or mandoc's checker, down to its style remarks.
for page in pixelwick pixelwick-convert; do
  file="$stage/usr/share/man/man1/$page.1.gz"
  upper=$(echo "$page" | tr a-z A-Z)
  grep -q "^\.TH $upper 1 .* \"Pixelwick $version\"" <(gzip -dc "$file") || fail "$page.1 is not the page of $page $version"
  messages=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$file" 2>&1 > "$stage/$page.txt") || fail "man $page.1"
  [ -z "$messages" ] || fail "man --warnings on $page.1: $messages"
  messages=$(mandoc -Tlint -W style "$file" 2>&1) || fail "mandoc -Tlint $page.1: $messages"
  [ -z "$messages" ] || fail "mandoc -Tlint on $page.1: $messages"
  # Every section is rendered; a line taken for an unknown macro would be missing.
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" "SEE ALSO"; do
    grep -qx "$section" "$stage/$page.txt" || fail "$page.1 renders without $section"
  done
done
# The converter's page names every option its --help names.
for option in $("$stage/usr/bin/pixelwick-convert" --help | grep -o -- '--[a-z-]*' | sort -u); do
  grep -qF -- "${option//-/\\-}" <(gzip -dc "$stage/usr/share/man/man1/pixelwick-convert.1.gz") ||
    fail "pixelwick-convert.1 does not name $option"
done
grep -q 'col or .ved' "$stage/pixelwick-convert.txt" || fail "pixelwick-convert.1 loses the extensions of --format"

# Debian's documentation: a machine-readable copyright naming the licence, the
# changelog compressed without a name or time stamp (gzip -9n), the guide with
# the screenshots it shows.
doc="$stage/usr/share/doc/pixelwick"
head -n 1 "$doc/copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "copyright is not machine-readable"
grep -qx 'License: GPL-3+' "$doc/copyright" || fail "copyright does not name GPL-3+"
[ "$(od -An -tx1 -j3 -N5 "$doc/changelog.Debian.gz" | tr -d ' ')" = "0000000000" ] ||
  fail "changelog.Debian.gz carries a name or a time stamp"
for picture in $(grep -o 'screenshots/[a-z-]*\.png' "$doc/docs/user-guide.md"); do
  [ -f "$doc/docs/$picture" ] || fail "the installed user guide shows $picture, which is missing"
done
# Read whole before it is searched: grep -q would stop reading, and the converter die of SIGPIPE.
help=$("$stage/usr/bin/pixelwick-convert" --help) || fail "the installed converter does not run"
grep -q 'Usage: pixelwick-convert' <<< "$help" || fail "the installed converter does not say its usage"
echo "installed files: ${#expected[@]}, desktop entry and metainfo valid"
