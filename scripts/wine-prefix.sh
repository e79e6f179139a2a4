#!/usr/bin/env bash
# wine-prefix.sh start|stop <prefix> <build folder>
# start: makes the prefix when it is missing, sets it up for unattended window
# tests and registers the COM servers the build put into <build>/register/;
# each test then runs in a copy of it (wine-test.sh). stop: ends a wineserver
# of the prefix should one still run.
set -euo pipefail
action=$1 prefix=$2 build=$3
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

case $action in
start)
    if [ ! -f "$prefix/system.reg" ]; then
        mkdir -p "$prefix"
        wineboot -i >/dev/null 2>&1 || true
        wineserver -w
        # Windows that close at once and no window manager decorations.
        wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
        wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /t REG_SZ /d N /f >/dev/null 2>&1
        wineserver -w
    fi
    # Wine ignores SEM_NOGPFAULTERRORBOX: without this, a test program that
    # crashes on purpose waits on the crash dialog whenever a display is there.
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f </dev/null >/dev/null 2>&1 || true
    shopt -s nullglob
    for server in "$build"/register/*.dll; do
        wine regsvr32 /s "$(winepath -w "$server")" </dev/null
    done
    # The tests copy the prefix (wine-test.sh): its registry must be on disk,
    # which it is once the wineserver has ended.
    wineserver -w
    ;;
stop)
    wineserver -k || true
    ;;
*)
    echo "usage: $0 start|stop <prefix> <build folder>" >&2
    exit 2
    ;;
esac
