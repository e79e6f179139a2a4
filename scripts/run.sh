#!/usr/bin/env bash
# run.sh         builds the system, installs it into a Wine prefix of its own
#                (build/windows/demo-prefix) and starts it there as the
#                installer does: the worker imports the CA pair and resets the
#                system, so the tray monitor (on a private X server), its
#                watchdog and the signing service run; the service answers on
#                the loopback ports 56446, 56546 and 56646. All of it stays
#                running after this script returns.
# run.sh stop    runs "VelmoraQuillmarkWorker.exe -allstop", checks that no
#                program of the system is left, and ends the prefix's
#                wineserver and the X server.
# Safe to run again: a system that run.sh started before is stopped first.
set -euo pipefail
# The X server and the system outlive this script: they must not hold a
# caller's lock or pipe.
for fd in $(ls /proc/$$/fd); do
    [ "$fd" -gt 2 ] && eval "exec $fd>&-" 2>/dev/null || true
done
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUILLMARK_BUILD:-$root/build/windows}
prefix=$build/demo-prefix
state=$prefix/run-state
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
worker_path='C:\Program Files\Velmora\Quillmark\VelmoraQuillmarkWorker.exe'

alive() { [ -f "$state/$1.pid" ] && kill -0 "$(cat "$state/$1.pid")" 2>/dev/null; }

# Linux processes of the system's programs that run in this prefix.
system_processes() {
    local pid
    for pid in $(pgrep -f 'VelmoraQuillmark(Monitor|Worker)?\.exe' || true); do
        tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qx "WINEPREFIX=$prefix" &&
            ps -o pid=,args= -p "$pid"
    done
    return 0
}

stop_demo() {
    [ -d "$state" ] || return 0
    if [ -n "$(system_processes)" ]; then
        echo "Stopping the system (VelmoraQuillmarkWorker.exe -allstop)"
        DISPLAY=$(cat "$state/display" 2>/dev/null || true) \
            setsid wine "$worker_path" -allstop </dev/null >>"$state/wine.log" 2>&1 || true
        for _ in $(seq 50); do [ -z "$(system_processes)" ] && break; sleep 0.2; done
        left=$(system_processes)
        if [ -n "$left" ]; then
            echo "Still running after -allstop (ended with the prefix's wineserver):"
            echo "$left"
        else
            echo "No program of the system is left running."
        fi
    fi
    wineserver -k 2>/dev/null || true
    if alive xvfb; then kill "$(cat "$state/xvfb.pid")" 2>/dev/null || true; fi
    rm -rf "$state"
}

free_display() {
    local n
    for n in $(seq 90 199); do
        [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { echo "$n"; return; }
    done
    echo "run.sh: no free X display number" >&2
    exit 1
}

if [ "${1:-}" = stop ]; then
    stop_demo
    exit 0
fi
[ $# -eq 0 ] || { echo "usage: $0 [stop]" >&2; exit 2; }

"$root/scripts/build.sh"
stop_demo
mkdir -p "$state"

# The monitor's tray icon and the IPC windows need a display; a private X
# server serves it.
display=:$(free_display)
setsid Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp </dev/null >"$state/xvfb.log" 2>&1 &
echo $! >"$state/xvfb.pid"
echo "$display" >"$state/display"
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done

DISPLAY=$display "$root/scripts/install-demo.sh" "$build" "$prefix" || { stop_demo; exit 1; }
# The service sends its own certificate; a client that trusts the pair the
# worker imported (the root and the intermediate) verifies it.
cat "$build/certs/rootCA.pem" "$build/certs/intermediateCA.pem" >"$prefix/ca.pem"

cat <<EOF

The system runs under Wine (prefix $prefix, display $display):
the tray monitor VelmoraQuillmarkMonitor.exe keeps the signing service
VelmoraQuillmark.exe running; the watchdog (VelmoraQuillmarkWorker.exe -watchdog)
resets the system if the monitor ends. The service answers on
https://127.0.0.1:56446/, :56546 and :56646 (and [::1] on the same ports), with
a certificate of this build's own CA pair ($prefix/ca.pem).

Open a session with an echo (the answer's values are Base64):
  curl --cacert $prefix/ca.pem https://127.0.0.1:56446/ -H 'Origin: https://www.velmora.example' \\
    --data-urlencode "Parameter=\$(printf '%s' '{"FunctionName":"QuillmarkEcho","SessionId":"","PathID":"E3349C2F8216490B8BEE8D891EB51ECE","minServerVersion":"3.0.0.0"}' | base64 -w0)"

Stop it with:
  bash scripts/run.sh stop
EOF
