#!/usr/bin/env bash
# wine-prefix.sh start|stop <prefix> <build folder>
# start: makes the prefix when it is missing, sets it up for unattended window
# tests, registers the COM servers the build put into <build>/register/, and
# keeps one wineserver alive for the whole run. stop: ends that wineserver.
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
    wineserver -p </dev/null >/dev/null 2>&1 || true
    # The first program of a session starts Wine's own services, which keep
    # whatever output they inherit open: let them inherit /dev/null, not a test's pipe.
    wine cmd /c exit 0 </dev/null >/dev/null 2>&1 || true
    # Wine ignores SEM_NOGPFAULTERRORBOX: without this, a test program that
    # crashes on purpose waits on the crash dialog whenever a display is there.
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f </dev/null >/dev/null 2>&1 || true
    # The same for the desktop process that the first window of a run starts.
    if [ -f "$build/testsupport/wineWarmUp.exe" ]; then
        wine "$build/testsupport/wineWarmUp.exe" </dev/null >/dev/null 2>&1 || true
    fi
    shopt -s nullglob
    for server in "$build"/register/*.dll; do
        wine regsvr32 /s "$(winepath -w "$server")" </dev/null
    done
    ;;
stop)
    wineserver -k || true
    ;;
*)
    echo "usage: $0 start|stop <prefix> <build folder>" >&2
    exit 2
    ;;
esac
