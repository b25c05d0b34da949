#!/usr/bin/env bash
# Regenerates every image, animation and sound of the bundled demo into assets/,
# then the file list and the content check. Repeatable: fixed seeds, fixed Ogg
# serials, sox in repeatable mode. Needs scripts/setup.sh's packages.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cd "$here"
# Debian's Python: Pillow and NumPy come from python3-pil and python3-numpy.
py=/usr/bin/python3
$py gen_ui.py
$py gen_scenes.py
$py gen_actors.py
$py gen_audio.py >/dev/null
$py gen_extras.py
$py gen_more.py
$py list_files.py
$py check_content.py
