#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the tools need.
# Safe to run twice; quick when everything is already installed.
set -euo pipefail

PACKAGES=(
  # build
  build-essential cmake ninja-build pkg-config
  # libraries
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  liblua5.1-0-dev libphysfs-dev libpugixml-dev libsqlite3-dev
  libspeex-dev libogg-dev libvorbis-dev
  libpng-dev libjpeg-dev
  # the score client (HTTPS, JSON) and the score service (HTTPS server, hashing)
  libcurl4-openssl-dev nlohmann-json3-dev libssl-dev libcpp-httplib-dev libsodium-dev openssl
  # tests and benchmarks
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  librecast-dev
  clang libclang-rt-14-dev
  # headless and real-window runs, fonts
  xvfb xauth fonts-dejavu-core
  # content tools (voices, effects, encoders, images)
  espeak-ng sox vorbis-tools speex python3 imagemagick
  python3-pil python3-numpy
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# Another installation (an unattended upgrade on a fresh machine) may hold the
# package lock: wait for it rather than fail at once.
WAIT=(-o DPkg::Lock::Timeout=600)
# The lists have a lock of their own: try the update again while it is held.
for try in $(seq 30); do
  $SUDO apt-get "${WAIT[@]}" update -qq && break
  [ "$try" -eq 30 ] && { echo "setup: apt-get update kept failing" >&2; exit 1; }
  sleep 10
done
$SUDO apt-get "${WAIT[@]}" install -y -qq --no-install-recommends "${missing[@]}"
