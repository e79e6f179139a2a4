#!/usr/bin/env bash
# desktopPrefix.sh start|stop <prefix> <build folder>
# A Wine prefix for the tests that switch debug mode: they write the log
# settings file into the user's temporary folder and create a log folder on
# the desktop, which must touch neither the shared prefix nor the Linux home
# folder that a new prefix links as its Desktop. start makes the prefix
# (through wine-prefix.sh), gives it a Desktop folder of its own and removes
# what an earlier run left; stop ends its wineserver.
set -euo pipefail
action=$1 prefix=$2 build=$3
root=$(cd "$(dirname "$0")/../.." && pwd)

case $action in
start)
    "$root/scripts/wine-prefix.sh" start "$prefix" "$build"
    user=$(id -un)
    profile="$prefix/drive_c/users/$user"
    desktop="$profile/Desktop"
    if [ -L "$desktop" ]; then
        rm "$desktop"
    fi
    mkdir -p "$desktop"
    rm -rf "$desktop/QuillmarkLog" "$profile/AppData/Local/Temp/VelmoraQuillmark.ini" \
        "$profile/Temp/VelmoraQuillmark.ini" "$prefix/drive_c/ProgramData/VelmoraQuillmark"
    ;;
stop)
    "$root/scripts/wine-prefix.sh" stop "$prefix" "$build"
    ;;
*)
    echo "usage: $0 start|stop <prefix> <build folder>" >&2
    exit 2
    ;;
esac
