#!/usr/bin/env bash
# Builds the .deb from the build into a temporary folder with CPack and checks
# it with dpkg-deb: its fields (dependencies computed from the binaries, the
# maintainer, the version with its Debian revision, the description) and its
# contents; with readelf, that the programs are stripped and hardened; and
# with lintian, which must print no error and no warning.
# Usage: check_package.sh BUILD_DIR
set -euo pipefail
build="$1"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" > "$out/cpack.log" 2>&1 || { cat "$out/cpack.log" >&2; fail "cpack"; }
version=$("$build/pixelwick-convert" --version | head -n 1 | cut -d' ' -f2)
deb=$(ls "$out"/pixelwick_"$version"-[0-9]*_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "no pixelwick_${version}-REVISION_*.deb"

info=$(dpkg-deb --info "$deb")
echo "$info" | grep -q '^ Package: pixelwick$' || fail "Package"
package_version=$(echo "$info" | sed -n 's/^ Version: //p')
[[ "$package_version" =~ ^$version-[0-9]+$ ]] || fail "Version $package_version is not $version with a Debian revision"
echo "$info" | grep -q '^ Maintainer: .\+' || fail "Maintainer"
echo "$info" | grep -q '^ Description: character font editor for the Atari 8-bit computers$' || fail "Description"
# The body: indented lines that do not repeat the synopsis, paragraphs parted by " .".
body=$(echo "$info" | sed -n '/^ Description: /,/^ [A-Z][A-Za-z-]*: /p' | sed '1d;$d')
[ "$(echo "$body" | wc -l)" -ge 3 ] || fail "the description has no body: $body"
echo "$body" | grep -q '^  Pixelwick draws the 8 x 8 character fonts' || fail "the body does not begin with its first sentence: $body"
bad=$(echo "$body" | grep -v '^  \.$' | grep -v '^  [^ .]' || true)
[ -z "$bad" ] || fail "lines of the body that are neither text nor \" .\": $bad"
depends=$(echo "$info" | sed -n 's/^ Depends: //p')
for lib in libqt6widgets6 libqt6gui6 libqt6core6 libpng16-16 libstdc++6 libc6; do
  echo "$depends" | grep -q "$lib" || fail "Depends lacks $lib: $depends"
done

contents=$(dpkg-deb --contents "$deb" | awk '{print $NF}')
for f in ./usr/bin/pixelwick ./usr/bin/pixelwick-convert \
         ./usr/share/applications/io.github.pixelwick.Pixelwick.desktop \
         ./usr/share/metainfo/io.github.pixelwick.Pixelwick.metainfo.xml \
         ./usr/share/icons/hicolor/256x256/apps/io.github.pixelwick.Pixelwick.png \
         ./usr/share/man/man1/pixelwick-convert.1.gz; do
  echo "$contents" | grep -qx "$f" || fail "the package lacks $f"
done
echo "$contents" | grep -q 'test\|bench\|monkey' && fail "the package holds test programs"

root="$out/root"
dpkg-deb -x "$deb" "$root"
# The Debian changelog's newest entry is this package's version.
gzip -dc "$root/usr/share/doc/pixelwick/changelog.Debian.gz" | head -n 1 |
  grep -q "^pixelwick ($package_version) " || fail "changelog.Debian.gz does not begin with $package_version"

# Stripped and hardened as dpkg-buildflags asks: PIE, relro and bind-now, the
# stack protector and fortified calls of the C library.
for program in pixelwick pixelwick-convert; do
  elf="$root/usr/bin/$program"
  readelf -SW "$elf" | grep -q '\.symtab' && fail "$program is not stripped"
  readelf -hW "$elf" | grep -q 'Type: *DYN' || fail "$program is not a PIE"
  readelf -lW "$elf" | grep -q GNU_RELRO || fail "$program has no relro"
  readelf -dW "$elf" | grep -q 'BIND_NOW\|FLAGS_1.* NOW' || fail "$program is not linked with -z now"
  symbols=$(readelf --dyn-syms -W "$elf")
  echo "$symbols" | grep -q '__stack_chk_fail' || fail "$program has no stack protector"
  echo "$symbols" | grep -q '__[a-z]*_chk\b' || fail "$program calls no fortified function"
done

# lintian as an unprivileged user (it warns about running as root), with its
# overrides (one tag that cannot apply outside Debian's archive).
run=()
if [ "$(id -u)" -eq 0 ]; then
  chmod 755 "$out"
  mkdir "$out/home"
  chown nobody "$out/home"
  run=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
else
  mkdir "$out/home"
fi
report=$("${run[@]}" env HOME="$out/home" TMPDIR="$out/home" lintian --fail-on error,warning "$deb" 2>&1) ||
  fail "lintian: $report"
[ -z "$report" ] || fail "lintian: $report"
echo "package $(basename "$deb"): Depends: $depends"
