#!/usr/bin/env bash
# own-prefix.sh <prefix> <build folder> <program> [arguments...]
# Runs a Windows test program in a Wine prefix of its own, with a wineserver
# of its own for the run. The prefix's Desktop is a real folder inside it (a
# new prefix links it to the Linux home), so tests that write to the desktop
# write into the prefix. Exit code: the program's.
set -uo pipefail
prefix=$1 build=$2
shift 2
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/wine-prefix.sh" start "$prefix" "$build" || exit 1
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
for home in "$prefix"/drive_c/users/*/; do
    [ "$(basename "$home")" = Public ] && continue
    if [ -L "$home/Desktop" ]; then rm -f "$home/Desktop"; fi
    mkdir -p "$home/Desktop"
done
wine "$@" </dev/null
code=$?
"$root/scripts/wine-prefix.sh" stop "$prefix" "$build"
exit $code
