#!/usr/bin/env bash
# benchmark.sh: measures, in one run, the signing service under Wine on the
# loopback interface, with one keep-alive TLS 1.3 connection per measurement:
#   (a) "Echo" on an existing session
#   (b) a component function ("P11Sign") through the stand-in component
#   (c) a new session followed by its close (adapter copy, load, COM, release)
#   (d) a bare libmicrohttpd TLS server under Wine answering a fixed body
# and prints requests per second, median and 99th-percentile latency, and the
# ratio of (a) to (d). Then a soak run on the same service checks every answer
# and prints its resident memory and handle count (read by processFigures.exe
# from outside) after a warm-up of 1,000 and at the end of
#   20,000 new sessions (each with its close: an adapter copy loaded and unloaded)
#   20,000 component calls ("P11Sign") on one session
#   20,000 channel value stores and reads ("setQuillmarkValue"/"getQuillmarkValue")
# and, in a run of its own on the same service with the stand-in component
# steered by its plan file to fail,
#   20,000 new sessions (each with its close) on a component that cannot be
#          created (answer 61905)
#   20,000 component calls ("P11Sign") that the component fails (answer 61011).
# The system runs as installed (scripts/install-demo.sh: the tray monitor keeps
# the service, the watchdog watches the monitor; no logging), in a Wine prefix
# of its own (build/windows/bench-prefix); the ports 56446-56646 must be free
# (stop a demo first: bash scripts/run.sh stop).
# Request counts (bounded): ECHO=2000 COMPONENT=1000 SESSION=200 BARE=2000,
# SOAK_SESSIONS=20000 SOAK_COMPONENT=20000 SOAK_VALUES=20000 SOAK_WARM_UP=1000,
# SOAK_FAILING_SESSIONS=20000 SOAK_FAILING_CALLS=20000 (SOAK=0 skips both soak
# runs, SOAK=failing runs only the one on the failing component).
set -euo pipefail
# The service tests of every build tree on this machine use the same ports:
# wait for them, and keep them off the ports until the benchmark ends.
if [ -z "${QUILLMARK_PORTS_LOCKED:-}" ]; then
    QUILLMARK_PORTS_LOCKED=1 exec flock -o -w 900 /tmp/quillmark-service-ports.lock bash "$0" "$@"
fi
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUILLMARK_BUILD:-$root/build/windows}
prefix=$build/bench-prefix
# Steers the stand-in component (see standins/orvTokenSign/orvTokenSignControl.h).
component_plan="$prefix/drive_c/Program Files/Velmora/OrvTokenSign/orvTokenSignPlan.txt"
work=$(mktemp -d)
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
bare_port=56746

worker_path='C:\Program Files\Velmora\Quillmark\VelmoraQuillmarkWorker.exe'
xvfb_pid="" installed="" bare_pid=""
allstop() {
    wine "$worker_path" -allstop </dev/null >/dev/null 2>&1 || true
    installed=""
}
cleanup() {
    [ -n "$bare_pid" ] && { touch "$work/stop"; wait "$bare_pid" 2>/dev/null || true; }
    [ -n "$installed" ] && allstop
    wineserver -k 2>/dev/null || true
    rm -f "$component_plan"
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

listening() { python3 "$root/scripts/tls-listening.py" "$1"; }
wait_listening() {  # <port> <pid>
    for _ in $(seq 120); do
        listening "$1" && return 0
        kill -0 "$2" 2>/dev/null || { echo "benchmark: the server on port $1 ended" >&2; exit 1; }
        sleep 0.5
    done
    echo "benchmark: nothing listens on port $1" >&2
    exit 1
}

"$root/scripts/build.sh" >/dev/null

# Another program on these ports would be measured in place of ours.
for port in 56446 56546 56646 $bare_port; do
    if listening "$port"; then echo "benchmark: port $port is in use" >&2; exit 1; fi
done

# The monitor's tray icon and the IPC windows need a display.
for n in $(seq 90 199); do [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break; done
Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp </dev/null >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=:$n
sleep 1

echo "== signing service (VelmoraQuillmark.exe under Wine, kept by VelmoraQuillmarkMonitor.exe)"
installed=1
rm -f "$component_plan"
"$root/scripts/install-demo.sh" "$build" "$prefix" >/dev/null
python3 "$root/scripts/benchmarkClient.py" service --port 56446 --echo "${ECHO:-2000}" \
    --component "${COMPONENT:-1000}" --session "${SESSION:-200}" | tee "$work/service.jsonl"
figures=(wine "$build/Quillmark/processFigures.exe" VelmoraQuillmark.exe)
if [ "${SOAK:-1}" = 1 ]; then
    echo "== soak run (figures of VelmoraQuillmark.exe after the warm-up and at the end)"
    python3 "$root/scripts/benchmarkClient.py" soak --port 56446 --sessions "${SOAK_SESSIONS:-20000}" \
        --component "${SOAK_COMPONENT:-20000}" --values "${SOAK_VALUES:-20000}" --warm-up "${SOAK_WARM_UP:-1000}" \
        --figures "${figures[@]}" | tee -a "$work/soak.jsonl"
fi
if [ "${SOAK:-1}" = 1 ] || [ "${SOAK:-1}" = failing ]; then
    echo "== soak run on the failing component (same service)"
    python3 "$root/scripts/benchmarkClient.py" soak-failing --port 56446 \
        --sessions "${SOAK_FAILING_SESSIONS:-20000}" --calls "${SOAK_FAILING_CALLS:-20000}" \
        --warm-up "${SOAK_WARM_UP:-1000}" --plan "$component_plan" --figures "${figures[@]}" | tee -a "$work/soak.jsonl"
fi
allstop

echo "== bare libmicrohttpd TLS server (bareTlsServer.exe under Wine)"
# Same key type as the service's certificate (EC P-384).
openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-384 -nodes -days 1 -subj /CN=localhost \
    -keyout "$work/key.pem" -out "$work/cert.pem" 2>/dev/null
wine "$build/Quillmark/bareTlsServer.exe" "$bare_port" "$(winepath -w "$work/cert.pem")" \
    "$(winepath -w "$work/key.pem")" </dev/null >/dev/null 2>&1 &
bare_pid=$!
wait_listening "$bare_port" "$bare_pid"
python3 "$root/scripts/benchmarkClient.py" bare --port "$bare_port" --requests "${BARE:-2000}" | tee "$work/bare.jsonl"

python3 - "$work/service.jsonl" "$work/bare.jsonl" <<'PY'
import json, sys
rows = [json.loads(line) for path in sys.argv[1:] for line in open(path)]
names = {"echo": "(a) Echo, existing session", "component": "(b) P11Sign via stand-in",
         "session": "(c) new session + close (pairs)", "bare": "(d) bare libmicrohttpd TLS"}
print()
print("%-30s %9s %10s %11s %11s" % ("measurement", "requests", "per second", "median ms", "p99 ms"))
for row in rows:
    print("%-30s %9d %10.1f %11.3f %11.3f" % (names[row["name"]], row["requests"], row["per_second"],
                                              row["median_ms"], row["p99_ms"]))
by = {row["name"]: row for row in rows}
print()
print("(a)/(d) requests per second: %.2f" % (by["echo"]["per_second"] / by["bare"]["per_second"]))
PY
if [ -s "$work/soak.jsonl" ]; then
    python3 - "$work/soak.jsonl" <<'PY'
import json, sys
names = {"sessions": "new session + close", "component": "P11Sign, one session",
         "values": "value store + read", "failing-sessions": "not created: session + close",
         "failing-calls": "P11Sign failed by component"}
print()
print("%-28s %7s %8s %14s %14s %10s %10s %12s %12s" % (
    "soak road", "count", "seconds", "memory warm KB", "memory end KB", "handles w", "handles e",
    "bytes/item", "handles/item"))
for line in open(sys.argv[1]):
    row = json.loads(line)
    print("%-28s %7d %8.1f %14d %14d %10d %10d %12.1f %12.3f" % (
        names[row["name"]], row["count"], row["seconds"], row["warm"]["workingSetKB"], row["end"]["workingSetKB"],
        row["warm"]["handles"], row["end"]["handles"], row["bytes_per_item"], row["handles_per_item"]))
PY
fi
