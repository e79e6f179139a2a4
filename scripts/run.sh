#!/usr/bin/env bash
# Builds the system and lists the programs it made.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh"
build=${QUILLMARK_BUILD:-$root/build/windows}
echo "Programs built:"
find "$build" -maxdepth 3 \( -name 'Velmora*.exe' -o -name 'VelOrv*.dll' \) -printf '  %p\n'
