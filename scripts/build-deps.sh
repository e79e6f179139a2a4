#!/usr/bin/env bash
# Cross-builds the TLS stack (gmp, nettle, libtasn1, GnuTLS), libmicrohttpd and
# PCRE2 (8-bit, no JIT) as static i686 Windows libraries from Debian's source
# packages, and the same PCRE2 once more as a static 32-bit Linux library in
# native/ for the sanitizer and fuzzing builds.
# Layout: <prefix>/{include,lib} Windows, <prefix>/native/{include,lib} Linux.
# The result lives outside the checkout, in a folder keyed by this recipe and the
# source versions, so it is rebuilt only when one of them changes.
# Prints the prefix folder on its last line.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
cacheRoot=${QUILLMARK_DEPS_CACHE:-/var/cache/quillmark-deps}
host=i686-w64-mingw32
packages=(gmp nettle libtasn1-6 gnutls28 libmicrohttpd pcre2)

versions=$(apt-cache showsrc "${packages[@]}" 2>/dev/null | awk '/^Package:/{p=$2} /^Version:/{print p"="$2}' | sort -u | tr '\n' ' ')
[ -n "$versions" ] || { echo "build-deps: no source package versions (deb-src entry missing?)" >&2; exit 1; }
key=$( { cat "$0"; echo "$versions"; } | sha256sum | cut -c1-16)
prefix="$cacheRoot/$key"

if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

work=$(mktemp -d /tmp/quillmark-deps.XXXXXX)
trap 'rm -rf "$work"' EXIT
rm -rf "$prefix"
mkdir -p "$prefix"

cd "$work"
apt-get source --download-only "${packages[@]}" >/dev/null 2>&1 || apt-get source --download-only "${packages[@]}"

unpack() {  # unpack <tarball glob> -> prints the folder
    local tarball
    tarball=$(ls $1 | head -n1)
    tar xf "$tarball"
    tar tf "$tarball" | head -n1 | cut -d/ -f1
}

export CC=$host-gcc-posix CXX=$host-g++-posix AR=$host-ar RANLIB=$host-ranlib
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" PKG_CONFIG_PATH=
common=(--host=$host --prefix="$prefix" --enable-static --disable-shared)
jobs=${QUILLMARK_DEPS_JOBS:-$(nproc)}

(   # gmp: Debian's tarball lacks doc/
    cd "$(unpack 'gmp_*.orig.tar.*')"
    mkdir -p doc
    printf 'all install check clean distclean:\n\t@:\n' > doc/Makefile.in
    ./configure "${common[@]}" >/dev/null
    make -j"$jobs" >/dev/null && make install >/dev/null
)
(
    cd "$(unpack 'nettle_*.orig.tar.*')"
    ./configure "${common[@]}" --disable-documentation CPPFLAGS="-I$prefix/include" LDFLAGS="-L$prefix/lib" >/dev/null
    make -j"$jobs" >/dev/null && make install >/dev/null
)
(
    cd "$(unpack 'libtasn1-6_*.orig.tar.*')"
    ./configure "${common[@]}" --disable-doc >/dev/null
    make -j"$jobs" >/dev/null && make install >/dev/null
)
(
    cd "$(unpack 'gnutls28_*.orig.tar.*')"
    ./configure "${common[@]}" --with-included-unistring --without-p11-kit --without-idn \
        --without-brotli --without-zstd --without-zlib --disable-doc --disable-tests --disable-tools \
        --disable-cxx --disable-guile --disable-nls \
        CPPFLAGS="-I$prefix/include" LDFLAGS="-L$prefix/lib" >/dev/null
    make -j"$jobs" >/dev/null && make install >/dev/null
)
(   # GNUTLS_INTERNAL_BUILD keeps gnutls.h from declaring its allocators dllimport
    cd "$(unpack 'libmicrohttpd_*.orig.tar.*')"
    ./configure "${common[@]}" --with-gnutls="$prefix" --disable-doc --disable-examples --disable-curl --disable-nls \
        CPPFLAGS="-I$prefix/include -DGNUTLS_INTERNAL_BUILD" LDFLAGS="-L$prefix/lib" \
        LIBS="-lgnutls -lhogweed -lnettle -lgmp -ltasn1 -lcrypt32 -lws2_32 -lncrypt -lbcrypt" >/dev/null
    make -j"$jobs" >/dev/null && make install >/dev/null
)

(   # the 8-bit library and its header only; no JIT: patterns come from web pages
    cd "$(unpack 'pcre2_*.orig.tar.*')"
    source=$PWD
    cd ..
    pcre2Options=(--enable-static --disable-shared --enable-pcre2-8 --disable-pcre2-16 --disable-pcre2-32 --disable-jit)
    pcre2Build() {  # pcre2Build <folder> <configure arguments...>
        mkdir "$1" && cd "$1"
        shift
        "$source/configure" "${pcre2Options[@]}" "$@" >/dev/null
        make -j"$jobs" libpcre2-8.la >/dev/null
        make install-libLTLIBRARIES install-nodist_includeHEADERS >/dev/null
        cd ..
    }
    pcre2Build pcre2-windows --host=$host --prefix="$prefix"
    pcre2Build pcre2-native --prefix="$prefix/native" --with-pic CC="gcc -m32" AR=ar RANLIB=ranlib
)

echo "$versions" > "$prefix/.versions"
touch "$prefix/.complete"
echo "$prefix"
