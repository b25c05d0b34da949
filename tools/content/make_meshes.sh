#!/bin/sh
# Compiles the walk meshes and click zones of the demo's scenes from their JSON sources.
# Usage: tools/content/make_meshes.sh [path/to/garvo_meshc]   (default build/tools/meshc/garvo_meshc)
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
meshc=${1:-$root/build/tools/meshc/garvo_meshc}
for src in "$root"/tools/content/meshes/*.json; do
  base=$(basename "$src" .json)
  scene=${base%%_*}
  "$meshc" "$src" "$root/assets/quest/$scene/${base#*_}.dcombo"
done
