#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR and checks the file types of the
# editor as a desktop sees them: the shared-mime-info package parses (xmllint),
# update-mime-database builds a database from it, and a file of each kind is
# recognised by that database, by its extension in either case and, where the
# format has a magic, by its first four bytes under a name that does not say.
# The desktop entry and the metainfo offer exactly the types the package defines.
#
# xdg-mime asks the desktop's own tool; without a desktop it falls back to
# file(1), which does not read the shared-mime-info database. The check runs it
# as on GNOME, where it asks gio, which reads the database of XDG_DATA_HOME and
# XDG_DATA_DIRS.
# The magics are those the readers check (magicLong in the format headers).
# Usage: check_mime.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build="$1"
source="$2"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

stage="$tmp/stage"
DESTDIR="$stage" cmake --install "$build" --prefix /usr > /dev/null
app=io.github.pixelwick.Pixelwick
package="$stage/usr/share/mime/packages/$app.xml"
desktop="$stage/usr/share/applications/$app.desktop"
metainfo="$stage/usr/share/metainfo/$app.metainfo.xml"

xmllint --noout "$package" || fail "xmllint $package"

# The types the package defines, and those the desktop entry and the metainfo name.
ns='http://www.freedesktop.org/standards/shared-mime-info'
defined=$(xmllint --xpath "//*[local-name()='mime-type' and namespace-uri()='$ns']/@type" "$package" |
          grep -o '"[^"]*"' | tr -d '"' | LC_ALL=C sort)
in_desktop=$(sed -n 's/^MimeType=//p' "$desktop" | tr ';' '\n' | sed '/^$/d' | LC_ALL=C sort)
in_metainfo=$(xmllint --xpath '//provides/mediatype/text()' "$metainfo" | LC_ALL=C sort)
[ "$(echo "$defined" | wc -l)" -eq 6 ] || fail "the package defines $(echo "$defined" | wc -l) types, not 6: $defined"
[ "$in_desktop" = "$defined" ] || fail "the desktop entry's MimeType differs: $(diff <(echo "$defined") <(echo "$in_desktop"))"
[ "$in_metainfo" = "$defined" ] || fail "the metainfo's mediatypes differ: $(diff <(echo "$defined") <(echo "$in_metainfo"))"

# Each magic rule is the magic of a reader, and every reader's magic has a rule.
readers=$(grep -ho 'magicLong("[^"]*")' "$source"/src/formats/*.h "$source"/src/view_editor/*.h |
          sed 's/magicLong("\(.*\)")/\1/' | LC_ALL=C sort -u)
rules=$(xmllint --xpath "//*[local-name()='match']/@value" "$package" | grep -o '"[^"]*"' | tr -d '"' | LC_ALL=C sort -u)
[ "$(echo "$readers" | wc -l)" -eq 5 ] || fail "the readers have $(echo "$readers" | wc -l) magics, not 5: $readers"
[ "$rules" = "$readers" ] || fail "the magic rules differ from the readers' magics: $(diff <(echo "$readers") <(echo "$rules"))"

# A database of this package alone, as a desktop builds it.
data="$tmp/data"
mkdir -p "$data/mime/packages"
cp "$package" "$data/mime/packages/"
XDG_DATA_DIRS="$data" update-mime-database "$data/mime" || fail "update-mime-database"
for f in globs2 magic mime.cache; do
  [ -s "$data/mime/$f" ] || fail "update-mime-database wrote no $f"
done

# Sample files: a font is 1024 raw bytes; the other kinds begin with their magic.
files="$tmp/files"
mkdir -p "$files"
sample() {  # sample NAME MAGIC: MAGIC then zeros, 1024 bytes in all
  { printf '%s' "$2"; head -c $((1024 - ${#2})) /dev/zero; } > "$files/$1"
}
filetype() {
  env -u DISPLAY -u WAYLAND_DISPLAY XDG_CURRENT_DESKTOP=GNOME XDG_DATA_HOME="$data" XDG_DATA_DIRS="$data" \
    xdg-mime query filetype "$1"
}

# name, magic, expected type
cases=(
  "font.fnt"       ""     application/x-atari-8bit-font
  "FONT.FNT"       ""     application/x-atari-8bit-font
  "row.set"        PXWS   application/x-pixelwick-set
  "all.sets"       LXWS   application/x-pixelwick-sets
  "game.col"       PXWC   application/x-pixelwick-colors
  "game.proj"      FPRJ   application/x-pixelwick-project
  "Game.Proj"      FPRJ   application/x-pixelwick-project
  "title.ved"      VEDT   application/x-pixelwick-view
  # The extension says nothing: the magic does.
  "set-download"   PXWS   application/x-pixelwick-set
  "sets-download"  LXWS   application/x-pixelwick-sets
  "col-download"   PXWC   application/x-pixelwick-colors
  "proj-download"  FPRJ   application/x-pixelwick-project
  "ved-download"   VEDT   application/x-pixelwick-view
  # An extension that no type claims: the magic says.
  "screen.dat"     VEDT   application/x-pixelwick-view
)
for ((i = 0; i < ${#cases[@]}; i += 3)); do
  name=${cases[i]} magic=${cases[i + 1]} want=${cases[i + 2]}
  sample "$name" "$magic"
  got=$(filetype "$files/$name") || fail "xdg-mime query filetype $name"
  [ "$got" = "$want" ] || fail "$name is $got, not $want"
done

# A font has no magic, and bytes that are no magic claim no type of the editor's.
for name in font-download; do
  sample "$name" "PXW"
  got=$(filetype "$files/$name")
  case "$got" in application/x-pixelwick-* | application/x-atari-*) fail "$name is taken for $got" ;; esac
done

# The desktop entry opens every kind with the editor: gio lists it as their handler
# (gio offers only entries whose program is on the PATH: the installed one).
mkdir -p "$data/applications"
cp "$desktop" "$data/applications/"
update-desktop-database "$data/applications" || fail "update-desktop-database"
for type in $defined; do
  handlers=$(PATH="$stage/usr/bin:$PATH" XDG_DATA_HOME="$data" XDG_DATA_DIRS="$data" gio mime "$type" 2>&1)
  echo "$handlers" | grep -q "^Default application for .*: $app.desktop\$" || fail "no handler of $type: $handlers"
done
echo "MIME types: $(echo "$defined" | wc -l) types, $((${#cases[@]} / 3)) files recognised, the editor handles each"
