#!/usr/bin/env bash
# SIGTERM or SIGINT ends a running game cleanly, even while a script hangs: the
# game exits on its own within a few seconds, through its shutdown, with the
# harness's "stopped while the test ran" code 3.
# usage: run_signal.sh GARVO TESTDIR SIGNAL CASE (CASE: hung or idle)
set -u
bin=$1; dir=$2; sig=$3; case=$4
user=$(mktemp -d)
out=$(mktemp)
trap 'rm -rf "$user" "$out" "$out.err"' EXIT
# A long time limit: only the signal can stop the hung script in time.
GARVO_SIGNAL_CASE=$case "$bin" --headless --user "$user" --set scripttimelimit=60 \
  --test-script "$dir/test.lua" >"$out" 2>"$out.err" &
pid=$!
for _ in $(seq 200); do
  grep -q ready "$out" && break
  sleep 0.1
done
grep -q ready "$out" || { echo "signal $case: the game did not get ready" >&2; kill -9 $pid; cat "$out.err" >&2; exit 1; }
sleep 0.5
kill -"$sig" $pid
for _ in $(seq 100); do
  kill -0 $pid 2>/dev/null || break
  sleep 0.1
done
if kill -0 $pid 2>/dev/null; then
  echo "signal $case: SIG$sig did not end the game within 10 s" >&2
  kill -9 $pid
  exit 1
fi
wait $pid
code=$?
if [ "$code" -ne 3 ]; then
  echo "signal $case: exit code $code, expected 3" >&2
  cat "$out.err" >&2
  exit 1
fi
grep -q "EngineMain: ended by SIG$sig" "$out.err" || { echo "signal $case: no log of the signal" >&2; cat "$out.err" >&2; exit 1; }
exit 0
