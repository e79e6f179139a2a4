#!/usr/bin/env bash
# install-demo.sh [--files-only] [--log <log file>] [--wine-log <file>] <build folder> <WINEPREFIX>
# Lays down in a Wine prefix what the installation leaves on a Windows desktop,
# from the programs of one build, and starts the system as the installer does:
#   C:\Program Files\Velmora\Quillmark\       the programs, side by side:
#       VelmoraQuillmark.exe, VelmoraQuillmarkMonitor.exe,
#       VelmoraQuillmarkWorker.exe, VelmoraQuillmarkUpgrader.exe (stand-in of
#       the outside upgrader), Vel\VelOrvTokenSignAdapter.dll
#   C:\Program Files\Velmora\OrvTokenSign\    the signing component (stand-in),
#                                             registered with regsvr32
#   C:\ProgramData\VelmoraQuillmark\          the data folder: data.dat (this
#       build's server certificate), certdate.txt, CurrentLanguage.txt, the
#       installer version file and one component folder
# Then "VelmoraQuillmarkWorker.exe -importRootCACert" puts the build's root and
# intermediate CA into the machine's "ROOT" and "CA" stores and
# "VelmoraQuillmarkWorker.exe -reset" starts the monitor (which starts and
# keeps the service) and the watchdog; the script returns once the service
# answers on 127.0.0.1:56446. Needs DISPLAY (the monitor's tray icon and the
# IPC windows). The system keeps running after the script returns: stop it
# with "VelmoraQuillmarkWorker.exe -allstop".
#   --files-only   lays the files down and registers the component; starts
#                  nothing and imports no certificate
#   --log <file>   writes the log settings file beside the programs
#                  (VelmoraQuillmark.ini, "Log Level" 5): the service, the
#                  monitor and the worker log into <file> (a Linux path; the
#                  log writer adds the date to its name)
#   --wine-log <file>  Wine's own lines go to <file> (a Linux path), appended,
#                  never emptied, with Wine's error channels on
#                  (WINEDEBUG=-all,err+all): those of this script's Wine runs
#                  and of every program they start (the monitor, the service,
#                  the watchdog and what its resets start), where a program
#                  that crashed or was ended by Wine leaves its only line.
#                  Without it they go to <prefix>/install-wine.log, emptied at
#                  each install, with Wine's channels off.
# The prefix is made when it does not exist. Run it again to reinstall; the
# full form resets a running system of the prefix.
set -euo pipefail
# What this script leaves running (wineserver, the monitor, the watchdog, the
# service) would inherit every descriptor it holds: a caller's lock or pipe
# would stay held until those end.
for fd in $(ls /proc/$$/fd); do
    [ "$fd" -gt 2 ] && eval "exec $fd>&-" 2>/dev/null || true
done
usage="usage: install-demo.sh [--files-only] [--log <log file>] [--wine-log <file>] <build folder> <WINEPREFIX>"
files_only=0 log_file="" wine_log=""
while [ $# -gt 0 ]; do
    case $1 in
        --files-only) files_only=1; shift ;;
        --log) log_file=${2:?$usage}; shift 2 ;;
        --wine-log) wine_log=${2:?$usage}; shift 2 ;;
        --*) echo "$usage" >&2; exit 2 ;;
        *) break ;;
    esac
done
[ $# -eq 2 ] || { echo "$usage" >&2; exit 2; }
build=$(cd "$1" && pwd)
prefix=$2
mkdir -p "$prefix"
prefix=$(cd "$prefix" && pwd)
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ -n "$wine_log" ]; then
    mkdir -p "$(dirname "$wine_log")"
    wine_log=$(cd "$(dirname "$wine_log")" && pwd)/$(basename "$wine_log")
    export WINEDEBUG=-all,err+all
fi

# The installer names its version file after itself; pages send this name.
installer_name=VelmoraQuillmarkInstaller
installer_version=3.0.23.0721

need_built() {  # <path in the build tree>
    [ -f "$build/$1" ] || { echo "install-demo: $build/$1 is missing (build it first)" >&2; exit 1; }
    printf '%s\n' "$build/$1"
}

service=$(need_built Quillmark/VelmoraQuillmark.exe)
adapter=$(need_built AdapterProject/VelOrvTokenSignAdapter.dll)
upgrader=$(need_built standins/upgrader/VelmoraQuillmarkUpgrader.exe)
monitor=$(need_built QuillmarkMonitor/VelmoraQuillmarkMonitor.exe)
worker=$(need_built QuillmarkWorker/VelmoraQuillmarkWorker.exe)
component=$(need_built standins/orvTokenSign/OrvTokenSign.dll)
certificate=$build/certs/data.dat
[ -f "$certificate" ] || { echo "install-demo: $certificate is missing (build it first)" >&2; exit 1; }

if [ $files_only = 0 ] && [ -z "${DISPLAY:-}" ]; then
    echo "install-demo: DISPLAY is not set (the monitor needs a display; or use --files-only)" >&2
    exit 1
fi
# Wine's own output, and that of the first Wine program (which starts the
# prefix's wineserver), goes to this file, not to the caller's pipes. The
# programs started below inherit it.
if [ -z "$wine_log" ]; then
    wine_log=$prefix/install-wine.log
    : >"$wine_log"
fi
if [ ! -f "$prefix/system.reg" ]; then
    echo "install-demo: making the Wine prefix $prefix"
    wineboot -i </dev/null >>"$wine_log" 2>&1 || true
    wineserver -w
fi
# The desktop has no just-in-time debugger: a program that crashes ends with
# its exception code, for the keeper to read. (Wine's default, "winedbg
# --auto", stays waiting with the crashed process under a headless display.)
setsid wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /t REG_SZ /d "" /f \
    </dev/null >>"$wine_log" 2>&1

drive=$prefix/drive_c
program=$drive/Program\ Files/Velmora/Quillmark
component_folder=$drive/Program\ Files/Velmora/OrvTokenSign
data=$drive/ProgramData/VelmoraQuillmark
mkdir -p "$program/Vel" "$component_folder" "$data"

worker_path='C:\Program Files\Velmora\Quillmark\VelmoraQuillmarkWorker.exe'
# A running system of the prefix holds its programs open: end it first.
if [ $files_only = 0 ] && [ -f "$program/VelmoraQuillmarkWorker.exe" ]; then
    setsid wine "$worker_path" -allstop </dev/null >>"$wine_log" 2>&1 || true
fi
install -m 755 "$service" "$upgrader" "$monitor" "$worker" "$program/"
install -m 644 "$adapter" "$program/Vel/"
install -m 644 "$component" "$component_folder/"

# The data folder, with Windows line ends as an installer writes them.
install -m 644 "$certificate" "$data/data.dat"
not_before=$(date -u -d "$(openssl x509 -in "$certificate" -noout -startdate | cut -d= -f2)" +%s)
not_after=$(date -u -d "$(openssl x509 -in "$certificate" -noout -enddate | cut -d= -f2)" +%s)
printf '%s\r\n%s\r\n' "$not_before" "$not_after" >"$data/certdate.txt"
printf 'English\r\n' >"$data/CurrentLanguage.txt"
printf '%s' "$installer_version" >"$data/${installer_name}Version.txt"
mkdir -p "$data/VelOrvTokenSignAdapter"
printf 'VelOrvTokenSignAdapter' >"$data/VelOrvTokenSignAdapter/DisplayName.txt"
printf '1.0.24.205' >"$data/VelOrvTokenSignAdapter/Version.txt"

# The installer writes no log settings: one of an earlier run goes.
rm -f "$program/VelmoraQuillmark.ini"
if [ -n "$log_file" ]; then
    mkdir -p "$(dirname "$log_file")"
    printf '[VelmoraQuillmark]\r\nLog Level=5\r\nLog File=%s\r\n' "$(winepath -w "$log_file" 2>>"$wine_log")" \
        >"$program/VelmoraQuillmark.ini"
fi

setsid wine regsvr32 /s 'C:\Program Files\Velmora\OrvTokenSign\OrvTokenSign.dll' </dev/null >>"$wine_log" 2>&1

echo "installed into $prefix:"
echo "  C:\\Program Files\\Velmora\\Quillmark\\ ($(cd "$program" && ls | tr '\n' ' '))"
echo "  C:\\ProgramData\\VelmoraQuillmark\\ ($(cd "$data" && ls | tr '\n' ' '))"
[ $files_only = 0 ] || exit 0

# As the installer does: the build's CA pair into the machine's "ROOT" and "CA"
# stores, so that a client of the machine trusts the service's certificate;
# then the system starts.
setsid wine "$worker_path" -importRootCACert </dev/null >>"$wine_log" 2>&1 || {
    echo "install-demo: -importRootCACert failed (exit code $?)" >&2; exit 1; }
setsid wine "$worker_path" -reset </dev/null >>"$wine_log" 2>&1 || {
    echo "install-demo: -reset failed (exit code $?)" >&2; exit 1; }
root=$(cd "$(dirname "$0")/.." && pwd)
for _ in $(seq 180); do
    if python3 "$root/scripts/tls-listening.py" 56446; then
        echo "started: the monitor keeps the service, which answers on 127.0.0.1:56446"
        exit 0
    fi
    sleep 0.5
done
echo "install-demo: the service does not answer on 127.0.0.1:56446 (see $wine_log)" >&2
exit 1
