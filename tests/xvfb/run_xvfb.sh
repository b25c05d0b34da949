#!/usr/bin/env bash
# Runs garvo with the real SDL video driver in a window under Xvfb.
# usage: run_xvfb.sh GARVO TESTDIR [garvo args...]
set -u
bin=$1; dir=$2; shift 2
user=$(mktemp -d)
trap 'rm -rf "$user"' EXIT
cd "$dir"
export SDL_AUDIODRIVER=dummy
xvfb-run -a -s "-screen 0 1024x768x24" "$bin" --user "$user" --window "$@" --test-script "$dir/test.lua"
