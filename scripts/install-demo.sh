#!/usr/bin/env bash
# install-demo.sh <build folder> <WINEPREFIX>
# Lays down in a Wine prefix what the installation leaves on a Windows desktop,
# from the programs of one build:
#   C:\Program Files\Velmora\Quillmark\       the programs, side by side:
#       VelmoraQuillmark.exe (and the monitor and the worker when built),
#       VelmoraQuillmarkUpgrader.exe (stand-in of the outside upgrader),
#       Vel\VelOrvTokenSignAdapter.dll
#   C:\Program Files\Velmora\OrvTokenSign\    the signing component (stand-in),
#                                             registered with regsvr32
#   C:\ProgramData\VelmoraQuillmark\          the data folder: data.dat (this
#       build's server certificate), certdate.txt, CurrentLanguage.txt, the
#       installer version file and one component folder
#   the build's root and intermediate CA in the machine's "ROOT" and "CA"
#       stores, imported by the worker when it is built
# The prefix is made when it does not exist. Run it again to reinstall; a
# running service of the prefix is not stopped.
set -euo pipefail
build=$(cd "${1:?usage: install-demo.sh <build folder> <WINEPREFIX>}" && pwd)
prefix=${2:?usage: install-demo.sh <build folder> <WINEPREFIX>}
mkdir -p "$prefix"
prefix=$(cd "$prefix" && pwd)
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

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
component=$(need_built standins/orvTokenSign/OrvTokenSign.dll)
certificate=$build/certs/data.dat
[ -f "$certificate" ] || { echo "install-demo: $certificate is missing (build it first)" >&2; exit 1; }

if [ ! -f "$prefix/system.reg" ]; then
    echo "install-demo: making the Wine prefix $prefix"
    wineboot -i </dev/null >/dev/null 2>&1 || true
    wineserver -w
fi

drive=$prefix/drive_c
program=$drive/Program\ Files/Velmora/Quillmark
component_folder=$drive/Program\ Files/Velmora/OrvTokenSign
data=$drive/ProgramData/VelmoraQuillmark
mkdir -p "$program/Vel" "$component_folder" "$data"

install -m 755 "$service" "$upgrader" "$program/"
for optional in QuillmarkMonitor/VelmoraQuillmarkMonitor.exe QuillmarkWorker/VelmoraQuillmarkWorker.exe; do
    if [ -f "$build/$optional" ]; then install -m 755 "$build/$optional" "$program/"; fi
done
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

wine regsvr32 /s 'C:\Program Files\Velmora\OrvTokenSign\OrvTokenSign.dll' </dev/null
# As the installer does: the build's CA pair into the machine's "ROOT" and "CA"
# stores, so that a client of the machine trusts the service's certificate.
if [ -f "$program/VelmoraQuillmarkWorker.exe" ]; then
    wine 'C:\Program Files\Velmora\Quillmark\VelmoraQuillmarkWorker.exe' -importRootCACert </dev/null
fi

echo "installed into $prefix:"
echo "  C:\\Program Files\\Velmora\\Quillmark\\ ($(cd "$program" && ls | tr '\n' ' '))"
echo "  C:\\ProgramData\\VelmoraQuillmark\\ ($(cd "$data" && ls | tr '\n' ' '))"
