#!/usr/bin/env bash
# Runs a Windows program under Wine in the prefix of the build or run that calls it.
set -euo pipefail
: "${WINEPREFIX:?WINEPREFIX must name the prefix of the build tree}"
export WINEDEBUG=${WINEDEBUG:--all}
exec wine "$@"
