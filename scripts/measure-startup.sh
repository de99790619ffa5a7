#!/usr/bin/env bash
# Measures how fast the editor starts and how much memory it holds, beside an
# empty Qt main window measured the same way: under Xvfb, from the start of
# the process until its window is mapped, then the resident memory a moment
# later. Prints the median of RUNS starts of each.
# Usage: scripts/measure-startup.sh BUILD_DIR [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
runs="${2:-15}"
bash scripts/install-deps.sh xvfb xdotool
display=:96
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp > /dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2> /dev/null || true' EXIT
export DISPLAY=$display QT_QPA_PLATFORM=xcb
sleep 1

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR + 1) / 2)]}'; }

measure() {  # program title -> "start_ms rss_kb"
  local times=() rss=()
  for _ in $(seq "$runs"); do
    local t0 t1 pid
    t0=$(date +%s%N)
    "$1" > /dev/null 2>&1 &
    pid=$!
    xdotool search --sync --onlyvisible --name "$2" > /dev/null
    t1=$(date +%s%N)
    sleep 0.5
    rss+=("$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")")
    kill "$pid"
    wait "$pid" 2> /dev/null || true
    times+=("$(( (t1 - t0) / 1000000 ))")
  done
  echo "$(printf '%s\n' "${times[@]}" | median) $(printf '%s\n' "${rss[@]}" | median)"
}

read -r empty_ms empty_kb < <(measure "$build/empty_qt_window" "Empty Qt window")
read -r pw_ms pw_kb < <(measure "$build/pixelwick" "Pixelwick \\(ver")
printf '%-18s %10s %12s\n' "program" "start (ms)" "memory (kB)"
printf '%-18s %10s %12s\n' "empty Qt window" "$empty_ms" "$empty_kb"
printf '%-18s %10s %12s\n' "pixelwick" "$pw_ms" "$pw_kb"
echo "median of $runs starts each; memory is the resident set half a second after the window showed"
