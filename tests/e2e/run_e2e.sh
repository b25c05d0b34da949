#!/usr/bin/env bash
# Runs one end-to-end test: garvo headless with a fresh user folder and the test's script.
# A test2.lua runs afterwards in a second process on the same user folder (what was saved).
# usage: run_e2e.sh GARVO TESTDIR [garvo args...]
set -u
bin=$1; dir=$2; shift 2
user=$(mktemp -d)
trap 'rm -rf "$user"' EXIT
cd "$dir"
"$bin" --headless --user "$user" "$@" --test-script "$dir/test.lua"
code=$?
want=0
[ -f "$dir/expected_exit" ] && want=$(cat "$dir/expected_exit")
if [ "$code" -ne "$want" ]; then
  echo "e2e $(basename "$dir"): exit code $code, expected $want" >&2
  exit 1
fi
if [ -f "$dir/test2.lua" ]; then
  "$bin" --headless --user "$user" "$@" --test-script "$dir/test2.lua" || {
    echo "e2e $(basename "$dir"): the second run failed" >&2; exit 1; }
fi
exit 0
