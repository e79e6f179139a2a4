#!/usr/bin/env bash
# Prepares a fresh Debian 12 machine (as root) for building and testing:
# Debian packages, then the TLS stack and PCRE2 built from Debian's sources
# (scripts/build-deps.sh, cached outside the checkout).
# Safe to run again: it installs only what is missing.
set -euo pipefail

packages=(
    g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix
    g++-mingw-w64-i686-win32 gcc-mingw-w64-i686-win32
    wine wine32:i386 xvfb xauth xdotool
    cmake make m4 pkg-config dpkg-dev xz-utils bzip2 ca-certificates
    googletest libfmt-dev libboost-dev
    gcc-multilib g++-multilib clang
    curl python3 gnutls-bin openssl chromium libnss3-tools
)

sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo

missing=()
if ! dpkg --print-foreign-architectures | grep -qx i386; then
    $sudo dpkg --add-architecture i386
    missing+=(update)
fi
src=/etc/apt/sources.list.d/quillmark-deb-src.sources
if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src' /etc/apt/sources.list; then
    . /etc/os-release
    $sudo tee "$src" >/dev/null <<SRC
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $VERSION_CODENAME $VERSION_CODENAME-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
    missing+=(update)
fi
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    $sudo apt-get update -qq
    install=()
    for package in "${missing[@]}"; do [ "$package" = update ] || install+=("$package"); done
    if [ ${#install[@]} -gt 0 ]; then
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${install[@]}" >/dev/null
    fi
fi

# Installing the win32 thread model (the signing adapter's compiler) makes it
# the default of the unsuffixed i686-w64-mingw32-gcc/g++; keep posix there.
for tool in gcc g++; do
    current=$(readlink -f "/usr/bin/i686-w64-mingw32-$tool" 2>/dev/null || true)
    if [ "$current" != "/usr/bin/i686-w64-mingw32-$tool-posix" ]; then
        $sudo update-alternatives --set "i686-w64-mingw32-$tool" "/usr/bin/i686-w64-mingw32-$tool-posix" >/dev/null
    fi
done

# apt-cache showsrc needs the source lists even when nothing was missing.
apt-cache showsrc libmicrohttpd >/dev/null 2>&1 || $sudo apt-get update -qq
"$(dirname "$0")/build-deps.sh" | tail -n 1
