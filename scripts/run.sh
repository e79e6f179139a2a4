#!/usr/bin/env bash
# run.sh         builds the system, installs it into a Wine prefix of its own
#                (build/windows/demo-prefix) and starts the signing service
#                there, on the loopback ports 56446, 56546 and 56646; it stays
#                running after this script returns.
# run.sh stop    sends the service the Stop instruction and ends what run.sh
#                started (the prefix's wineserver and the X server).
# Safe to run again: a service that run.sh started before is stopped first.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUILLMARK_BUILD:-$root/build/windows}
prefix=$build/demo-prefix
state=$prefix/run-state
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
service_path='C:\Program Files\Velmora\Quillmark\VelmoraQuillmark.exe'

alive() { [ -f "$state/$1.pid" ] && kill -0 "$(cat "$state/$1.pid")" 2>/dev/null; }

stop_demo() {
    [ -d "$state" ] || return 0
    if alive service; then
        echo "Stopping the signing service"
        DISPLAY=$(cat "$state/display" 2>/dev/null || true) \
            wine "$build/Quillmark/stopService.exe" </dev/null >/dev/null 2>&1 || true
        for _ in $(seq 50); do alive service || break; sleep 0.2; done
        [ -f "$state/exit-code" ] && echo "The service ended with exit code $(cat "$state/exit-code")"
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
"$root/scripts/install-demo.sh" "$build" "$prefix"
mkdir -p "$state"

# The service's IPC window needs a display; a private X server serves it.
display=:$(free_display)
setsid Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp </dev/null >"$state/xvfb.log" 2>&1 &
echo $! >"$state/xvfb.pid"
echo "$display" >"$state/display"
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done

# Started as the monitor's keeper starts it, with the start counter 0.
DISPLAY=$display setsid bash -c 'wine "$1" 0; echo $? >"$2/exit-code"' run-service \
    "$service_path" "$state" </dev/null >"$state/service.log" 2>&1 &
echo $! >"$state/service.pid"

echo "Waiting for the service to listen on 127.0.0.1:56446"
for _ in $(seq 120); do
    if python3 "$root/scripts/tls-listening.py" 56446; then break; fi
    alive service || { echo "The service ended at start-up (exit code $(cat "$state/exit-code" 2>/dev/null))" >&2; stop_demo; exit 1; }
    sleep 0.5
done
python3 "$root/scripts/tls-listening.py" 56446 || { echo "The service does not listen on 56446" >&2; stop_demo; exit 1; }

cat <<EOF

The signing service runs under Wine (prefix $prefix)
on https://127.0.0.1:56446/, :56546 and :56646 (and [::1] on the same ports).

Open a session with an echo (the answer's values are Base64):
  curl -k https://127.0.0.1:56446/ -H 'Origin: https://www.velmora.example' \\
    --data-urlencode "Parameter=\$(printf '%s' '{"FunctionName":"QuillmarkEcho","SessionId":"","PathID":"E3349C2F8216490B8BEE8D891EB51ECE","minServerVersion":"3.0.0.0"}' | base64 -w0)"

Stop it with:
  bash scripts/run.sh stop
EOF
