#!/usr/bin/env bash
# wine-test.sh <command...>
# Runs one test in a Wine prefix and wineserver of its own: a copy of the
# prefix that WINEPREFIX names (the build's prefix, made by wine-prefix.sh),
# laid out as .wineprefix in the test's working folder. Nothing a test leaves
# in its wineserver (a process, a socket of a process that is gone, a lock, a
# window, Wine's desktop process holding the test's output) reaches another
# test. When the command has ended, a process of the test's that is still
# running fails the test; then the test's wineserver ends with everything in it.
set -uo pipefail
: "${WINEPREFIX:?WINEPREFIX must name the prefix to copy}"
base=$WINEPREFIX
prefix=$PWD/.wineprefix
export WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-"mscoree,mshtml="}

# Wine's own programs, which it starts and ends by itself.
wineHelpers=" services.exe winedevice.exe plugplay.exe explorer.exe rpcss.exe svchost.exe conhost.exe wineboot.exe tabtip.exe "

endServer() {
    if [ -d "$prefix" ]; then
        WINEPREFIX=$prefix wineserver -k 2>/dev/null
        WINEPREFIX=$prefix wineserver -w 2>/dev/null
    fi
}

# The Windows programs of this prefix still running: "<pid> <program and arguments>".
programsOfPrefix() {
    local environ pid program
    for environ in $(grep -lzxF "WINEPREFIX=$prefix" /proc/[0-9]*/environ 2>/dev/null); do
        pid=${environ#/proc/}
        pid=${pid%/environ}
        program=$(tr '\0' '\n' <"/proc/$pid/cmdline" 2>/dev/null | head -n 1)
        program=${program##*[\\/]}
        # Windows programs only (this script's own tools share the environment).
        [[ ${program,,} == *.exe ]] || continue
        [[ $wineHelpers == *" ${program,,} "* ]] && continue
        printf '%s %s\n' "$pid" "$(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)"
    done 2>/dev/null
}

endServer
rm -rf "$prefix"
# The DLLs and tables are shared by hard links; every other file (registry,
# ini files, the hosts table) is a copy of its own, since Wine and the tests
# rewrite such files in place.
cp -al "$base" "$prefix" || exit 1
find "$prefix" -type f ! -iregex '.*\.\(dll\|exe\|nls\|sys\|drv\|vxd\|ocx\|cpl\|acm\|tlb\|ds\|ax\|com\|msstyles\|mod\|icm\)' \
    -print0 | while IFS= read -r -d '' file; do
    cp -p "$file" "$file.copy" && mv -f "$file.copy" "$file"
done
export WINEPREFIX=$prefix

"$@"
status=$?
if [ $status -gt 128 ]; then
    echo "wine-test.sh: the test's process ended by signal $((status - 128))" >&2
fi

# A program ends a little after its parent saw it end; wait for a sign, not a time.
left=""
for _ in $(seq 100); do
    left=$(programsOfPrefix)
    [ -z "$left" ] && break
    sleep 0.1
done
if [ -n "$left" ]; then
    echo "wine-test.sh: the test left these programs running:" >&2
    echo "$left" >&2
    [ $status -eq 0 ] && status=1
fi
endServer
exit $status
