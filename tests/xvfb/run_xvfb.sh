#!/usr/bin/env bash
# Runs garvo with the real SDL video driver in a window under an X server of
# its own. The server picks a free display and names it (-displayfd): tests
# started together cannot race for one number, as they do with xvfb-run -a.
# usage: run_xvfb.sh GARVO TESTDIR [garvo args...]
set -u
bin=$1; dir=$2; shift 2
user=$(mktemp -d)
x=$(mktemp -d)
xpid=
trap '[ -n "$xpid" ] && kill "$xpid" 2>/dev/null; rm -rf "$user" "$x"' EXIT
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$x/display" 2>"$x/log" &
xpid=$!
for _ in $(seq 100); do
  [ -s "$x/display" ] && break
  kill -0 "$xpid" 2>/dev/null || break
  sleep 0.1
done
if [ ! -s "$x/display" ]; then
  echo "run_xvfb: the X server did not start" >&2
  cat "$x/log" >&2
  exit 1
fi
export DISPLAY=":$(tr -d '[:space:]' <"$x/display")"
cd "$dir"
export SDL_AUDIODRIVER=dummy
"$bin" --user "$user" --window "$@" --test-script "$dir/test.lua"
