#!/usr/bin/env bash
# Runs one test against the real score service: makes a certificate, starts
# garvo_scored on a free loopback port, runs garvo headless with test.lua and
# then test2.lua on one user folder, pointed at the service, and checks that the
# test's password (password.txt) is in nothing the game or the service wrote:
# the user folder, the game's output and log, the service's log and store.
# usage: run_online.sh SCORED GARVO TESTDIR [garvo args...]
set -u
scored=$1; bin=$2; dir=$3; shift 3
work=$(mktemp -d)
pid=
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "online $(basename "$dir"): $*" >&2; exit 1; }

secret=$(cat "$dir/password.txt")
grep -q -F -- "$secret" "$dir/test.lua" || fail "test.lua does not type the password of password.txt"

openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 -subj /CN=localhost \
  -addext subjectAltName=DNS:localhost,IP:127.0.0.1 -keyout "$work/key.pem" -out "$work/cert.pem" \
  2>"$work/openssl.log" || fail "cannot make a certificate: $(cat "$work/openssl.log")"
"$scored" --cert "$work/cert.pem" --key "$work/key.pem" --db "$work/scores.db" --port 0 --port-file "$work/port" \
  2>"$work/service.log" &
pid=$!
for _ in $(seq 200); do [ -s "$work/port" ] && break; sleep 0.05; done
[ -s "$work/port" ] || fail "the service did not start: $(cat "$work/service.log")"
port=$(cat "$work/port")

mkdir "$work/user"
cd "$dir"
for script in test.lua test2.lua; do
  [ -f "$script" ] || continue
  "$bin" --headless --user "$work/user" "$@" --set "hiscoreurl=https://localhost:$port/" \
    --set "hiscoreca=$work/cert.pem" --test-script "$dir/$script" >"$work/$script.out" 2>"$work/$script.err"
  code=$?
  cat "$work/$script.out" "$work/$script.err"
  [ "$code" -eq 0 ] || fail "$script: exit code $code"
done

if grep -r -a -F -l -- "$secret" "$work/user" "$work"/*.out "$work"/*.err "$work/service.log" "$work"/scores.db*; then
  fail "the password was written down (files above)"
fi
echo "online $(basename "$dir"): the password is in no file written"
exit 0
