#!/usr/bin/env bash
# Runs a command on an X server of its own: Xvfb on the first free display
# number, the Qt xcb platform, and a fresh temporary folder as its home, its
# configuration, cache and temporary folder, removed with the server on exit.
# With --as-nobody, a command started as root runs as "nobody" with that
# folder given to it, so that nothing it does can write anywhere else.
# Usage: run_on_xvfb.sh [--as-nobody] COMMAND [ARGS...]
set -euo pipefail

as_nobody=0
if [ "${1:-}" = "--as-nobody" ]; then
  as_nobody=1
  shift
fi

tmp=$(mktemp -d "${TMPDIR:-/tmp}/pixelwick-x11-XXXXXX")
xvfb=
cleanup() {
  if [ -n "$xvfb" ]; then
    kill "$xvfb" 2> /dev/null || true
    wait "$xvfb" 2> /dev/null || true
  fi
  rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Xvfb writes the display number it took to the descriptor once it listens.
mkdir "$tmp/server"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3> "$tmp/server/display" > "$tmp/server/log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$tmp/server/display" ] && break
  if ! kill -0 "$xvfb" 2> /dev/null; then
    echo "Xvfb did not start:" >&2
    cat "$tmp/server/log" >&2
    exit 1
  fi
  sleep 0.1
done
number=$(tr -dc '0-9' < "$tmp/server/display")
if [ -z "$number" ]; then
  echo "Xvfb gave no display number" >&2
  exit 1
fi

home="$tmp/home"
mkdir -m 700 "$home"
export DISPLAY=":$number"
export QT_QPA_PLATFORM=xcb
export HOME="$home" TMPDIR="$home" XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache"
export XDG_DATA_HOME="$home/.local/share" XDG_RUNTIME_DIR="$home"
unset SESSION_MANAGER DBUS_SESSION_BUS_ADDRESS
# The sanitizer build's leak check, less what the X platform's system libraries keep.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(cd "$(dirname "$0")" && pwd)/lsan.supp"

if [ "$as_nobody" -eq 1 ] && [ "$(id -u)" -eq 0 ]; then
  chmod 755 "$tmp"
  chown -R nobody:nogroup "$home"
  setpriv --reuid=nobody --regid=nogroup --clear-groups -- "$@"
else
  "$@"
fi
