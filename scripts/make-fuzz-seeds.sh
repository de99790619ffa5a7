#!/usr/bin/env bash
# Writes the fuzzers' seed corpus into tests/fuzz/corpus: a valid file of each
# kind and interesting cuts of it. The files are made with pixelwick-convert
# from the built-in font and a start-up project, so they can be made again.
# Usage: scripts/make-fuzz-seeds.sh BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
convert="${1:-build}/pixelwick-convert"
font=tests/data/atari-standard-font.fnt
out=tests/fuzz/corpus
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

ff() { head -c "$1" /dev/zero | tr '\0' '\377'; }  # N bytes FF

# A start-up project, laid out by hand: magic, ten fonts, sets, colours, screen.
{
  printf 'FPRJ'; cat "$font"; head -c 9216 /dev/zero; ff 2500
  printf '\x0e\x00\xb8\xb8\x86\x44'
  printf '\xff\xff\xff\x00\x00\x00\x00\x00\xc2\x77\x1f\x00\x47\xb7\x1b\x00\x2c\x77\xcf\x00\x95\x14\x7b\x00'
  ff 9600
} > "$tmp/start.proj"
"$convert" "$tmp/start.proj" "$tmp/start.sets"
"$convert" "$tmp/start.proj" "$tmp/start.col"
"$convert" "$tmp/start.proj" "$tmp/start.ved"
"$convert" "$font" "$tmp/font.png"
"$convert" --multicolour --scale 2 "$font" "$tmp/font4.png"
"$convert" "$font" "$tmp/font.bmp"
{ printf 'PXWS'; printf '\x41\xff\x00\x7f\x80'; ff 20; } > "$tmp/one.set"

rm -rf "$out"
mkdir -p "$out"/{fnt,set,sets,col,proj,ved,png,bmp,picture,screen}
cp "$font" "$out/fnt/atari.fnt"
head -c 16 "$font" > "$out/fnt/short.fnt"
: > "$out/fnt/empty.fnt"
cp "$tmp/one.set" "$out/set/one.set"
head -c 10 "$tmp/one.set" > "$out/set/cut.set"
cp "$tmp/start.sets" "$out/sets/start.sets"
head -c 100 "$tmp/start.sets" > "$out/sets/cut.sets"
cp "$tmp/start.col" "$out/col/start.col"
head -c 13 "$tmp/start.col" > "$out/col/cut.col"
cp "$tmp/start.proj" "$out/proj/start.proj"
head -c 12000 "$tmp/start.proj" > "$out/proj/cut.proj"
printf 'FPRJ' > "$out/proj/magic.proj"
cp "$tmp/start.ved" "$out/ved/start.ved"
printf 'VEDT' > "$out/ved/magic.ved"
head -c 4002 "$tmp/start.ved" > "$out/ved/cut.ved"
cp "$tmp/font.png" "$out/png/font.png"
cp "$tmp/font4.png" "$out/png/font4.png"
head -c 200 "$tmp/font.png" > "$out/png/cut.png"
cp "$tmp/font.bmp" "$out/bmp/font.bmp"
head -c 54 "$tmp/font.bmp" > "$out/bmp/header.bmp"
printf '\x80' > "$out/picture/x1.bin"
{ printf "\xc1"; cat "$font" "$font" "$font" "$font" "$font"; } > "$out/picture/x2-font-bytes.bin"
# Screens: option byte, columns - 1, rows - 1, then the Atari pixels over and
# over (1021 of the font's bytes, kept below the stray colours from $E0 on).
LC_ALL=C tr '\340-\377' '\100-\137' < "$font" | head -c 1021 > "$tmp/pixels"
printf '\x00\x04\x02\x00\x01\x01\x00\x03' > "$out/screen/small.bin"
{ printf '\x00\x3b\x27'; cat "$tmp/pixels"; } > "$out/screen/full-merged.bin"
{ printf '\x24\x14\x0a'; cat "$tmp/pixels"; } > "$out/screen/four-colour-start-font.bin"
printf '\x09\x03\x02\x01\xe5\x02\xf0\x03\x00' > "$out/screen/nearest-x2.bin"
{ printf '\x10\x3b\x27'; cat "$tmp/pixels"; } > "$out/screen/exact-too-many.bin"
printf '\x42\x02\x02\x01\x00\xff\x01' > "$out/screen/odd-width.bin"
echo "seed corpus written to $out"
