#!/usr/bin/env bash
# Makes the user guide's screenshots again: starts the editor under Xvfb with
# a small window manager, fills a set and a screen by clicking as a user
# would, gives two of the screen's rows fonts of their own on the row strip,
# and saves docs/screenshots/main-window.png and view-editor.png.
# Usage: scripts/screenshots.sh BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
bash scripts/install-deps.sh xvfb openbox xdotool x11-utils imagemagick
out=docs/screenshots
mkdir -p "$out"

display=:97
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp > /dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
cleanup() { kill "${app:-}" "${wm:-}" "$xvfb" 2> /dev/null || true; }
trap cleanup EXIT
sleep 1
openbox > /dev/null 2>&1 &
wm=$!
sleep 1
# Slot 1 holds the standard font under the name the editor gives its own, so
# the main window looks as it starts; slot 2 the inverse, for a row to choose.
fonts=$(mktemp -d)
cleanup() { kill "${app:-}" "${wm:-}" "$xvfb" 2> /dev/null || true; rm -rf "$fonts"; }
cp tests/data/atari-standard-font.fnt "$fonts/Default.fnt"
perl -0777 -pe '$_ ^= "\xff" x length' "$fonts/Default.fnt" > "$fonts/inverse.fnt"
QT_QPA_PLATFORM=xcb "$build/pixelwick" "$fonts/Default.fnt" "$fonts/inverse.fnt" > /dev/null 2>&1 &
app=$!

window_id() {  # the X window of the title, once it is mapped
  for _ in $(seq 50); do
    id=$(xdotool search --onlyvisible --name "$1" 2> /dev/null | head -n 1 || true)
    [ -n "$id" ] && { echo "$id"; return; }
    sleep 0.2
  done
  echo "no window '$1'" >&2
  exit 1
}
origin() {  # the window's content origin on the screen: X Y
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x, y}'
}

main=$(window_id 'Pixelwick \(ver')
read -r mx my < <(origin "$main")
menu=$(( $(xwininfo -id "$main" | awk '/Height:/ {print $NF}') - 645 ))
click() { xdotool mousemove "$1" "$2" click 1; sleep 0.1; }
# A gadget point (x, y) of the main window's client area, below its menu bar.
at() { echo $(( mx + $1 )) $(( my + menu + $2 )); }
# The centre of character code c on the font sheet (inside its 2-pixel border).
sheet() { at $(( 92 + 17 * ($1 % 32) + 8 )) $(( 452 + 17 * ($1 / 32) + 8 )); }

word=(48 41 56 37 44 55 41 35 43)  # P I X E L W I C K in screen codes
# Row 1 of set 1 gets "PIXEL" while the digit key 1 is held; row 3 "WICK".
xdotool mousemove $(sheet 0); xdotool keydown 1
for c in 48 41 56 37 44; do click $(sheet "$c"); done
xdotool keyup 1; xdotool keydown 3
for c in 55 41 35 43; do click $(sheet "$c"); done
xdotool keyup 3
click $(sheet 64)  # the heart, in the editor
sleep 0.5
import -frame -window "$main" "$out/main-window.png"

# The View Editor, moved off the font sheet while the word goes into a few
# rows, then at its largest with set 1 stamped below (the menu bar has the
# main window's height).
click $(at 870 570)
view=$(window_id 'View Editor')
xdotool windowmove "$view" 730 560
sleep 0.5
read -r vx vy < <(origin "$view")
cell() { echo $(( vx + 10 + 16 * $1 + 8 )) $(( vy + menu + 10 + 16 * $2 + 8 )); }
# "Always On Top", so that picking on the font sheet does not hide it.
click $(( vx + 130 + 8 )) $(( vy + menu + 405 + 10 ))
sleep 0.5
view=$(window_id 'View Editor')  # new window flags make a new X window
for r in 2 6 10; do
  for i in "${!word[@]}"; do
    click $(sheet "${word[$i]}")
    click $(cell $(( 4 + i + r )) "$r")
  done
done
click $(( vx + 60 + 8 )) $(( vy + menu + 405 + 10 ))  # "Set draw"
xdotool windowmove "$view" 150 150
xdotool windowsize "$view" 984 700
sleep 0.5
read -r vx vy < <(origin "$view")
click $(cell 30 15)
# The row strip stands 4 pixels right of the map canvas, which ends 10 pixels
# left of the strip's 24 extra pixels; one 16-pixel cell a map row. Row 6
# steps to slot 1 (one click), row 10 to slot 2, the inverse font (two).
vw=$(xwininfo -id "$view" | awk '/Width:/ {print $NF}')
strip() { echo $(( vx + vw - 24 - 10 + 4 + 10 )) $(( vy + menu + 10 + 16 * $1 + 8 )); }
click $(strip 6)
click $(strip 10)
click $(strip 10)
sleep 0.5
import -frame -window "$view" "$out/view-editor.png"
echo "screenshots written to $out"
