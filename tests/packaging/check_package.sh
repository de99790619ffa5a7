#!/usr/bin/env bash
# Builds the .deb from the build into a temporary folder with CPack and checks
# it with dpkg-deb: its fields (dependencies computed from the binaries, the
# maintainer, the version) and its contents.
# Usage: check_package.sh BUILD_DIR
set -euo pipefail
build="$1"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" > "$out/cpack.log" 2>&1 || { cat "$out/cpack.log" >&2; fail "cpack"; }
version=$("$build/pixelwick-convert" --version | cut -d' ' -f2)
deb=$(ls "$out"/pixelwick_"$version"_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "no pixelwick_${version}_*.deb"

info=$(dpkg-deb --info "$deb")
echo "$info" | grep -q '^ Package: pixelwick$' || fail "Package"
echo "$info" | grep -q "^ Version: $version\$" || fail "Version"
echo "$info" | grep -q '^ Maintainer: .\+' || fail "Maintainer"
echo "$info" | grep -q '^ Description: character font editor for the Atari 8-bit computers$' || fail "Description"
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
echo "package $(basename "$deb"): Depends: $depends"
