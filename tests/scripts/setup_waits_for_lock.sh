#!/usr/bin/env bash
# scripts/setup.sh waits for the package lock another installation holds: every
# apt-get it runs is given a lock timeout. Runs setup.sh with stand-ins for
# dpkg-query (nothing installed), apt-get (records its arguments) and sudo.
# usage: setup_waits_for_lock.sh SETUP_SH
set -u
setup=$1
stubs=$(mktemp -d)
trap 'rm -rf "$stubs"' EXIT
cat >"$stubs/dpkg-query" <<'STUB'
#!/bin/sh
exit 1
STUB
cat >"$stubs/apt-get" <<STUB
#!/bin/sh
echo "\$*" >>"$stubs/calls"
STUB
cat >"$stubs/sudo" <<'STUB'
#!/bin/sh
exec "$@"
STUB
chmod +x "$stubs"/*
PATH="$stubs:$PATH" bash "$setup" >/dev/null || { echo "setup.sh failed" >&2; exit 1; }
[ -s "$stubs/calls" ] || { echo "setup.sh ran no apt-get" >&2; exit 1; }
while read -r call; do
  case "$call" in
    *"DPkg::Lock::Timeout="*) ;;
    *) echo "apt-get without a lock timeout: $call" >&2; exit 1 ;;
  esac
done <"$stubs/calls"
exit 0
