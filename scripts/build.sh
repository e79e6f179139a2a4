#!/usr/bin/env bash
# Configures and builds the Windows tree (deliverables, stand-ins, tests) into
# build/windows. Usage: scripts/build.sh [extra cmake --build arguments]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
deps=$("$root/scripts/setup.sh" | tail -n 1)
build=${QUILLMARK_BUILD:-$root/build/windows}
cmake -S "$root" -B "$build" -G "Unix Makefiles" \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-i686-w64-mingw32.cmake" \
    -DCMAKE_BUILD_TYPE=${QUILLMARK_BUILD_TYPE:-RelWithDebInfo} \
    -DQUILLMARK_DEPS_PREFIX="$deps" >/dev/null
cmake --build "$build" -j"$(nproc)" "$@"
