#!/usr/bin/env bash
# Builds everything and runs every test: the Windows tests under Wine and Xvfb,
# the platform-free tests natively under AddressSanitizer and UBSan, and a short
# fuzzing run of the request road. Exits non-zero on any failure.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

echo "== set-up and Windows build"
"$root/scripts/build.sh"
build=${QUILLMARK_BUILD:-$root/build/windows}

echo "== Windows tests under Wine"
status=0
# Each test runs once, in a Wine prefix and wineserver of its own (wine-test.sh).
(cd "$build" && xvfb-run -a -s "-screen 0 1280x1024x24" \
    ctest --output-on-failure -j"${QUILLMARK_TEST_JOBS:-6}") || status=1

echo "== platform-free tests, native 32-bit with sanitizers"
native=$root/build/native
deps=$("$root/scripts/build-deps.sh" | tail -n 1)
cmake -S "$root" -B "$native" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ \
    -DQUILLMARK_DEPS_PREFIX="$deps" >/dev/null
cmake --build "$native" -j"$(nproc)"
(cd "$native" && ctest --output-on-failure -j"$(nproc)") || status=1

if [ -x "$root/scripts/fuzz.sh" ]; then
    echo "== fuzzing the request road (${QUILLMARK_FUZZ_SECONDS:-60} s)"
    "$root/scripts/fuzz.sh" "${QUILLMARK_FUZZ_SECONDS:-60}" || status=1
fi

if [ $status -ne 0 ]; then
    echo "TESTS FAILED"
else
    echo "all test suites passed"
fi
exit $status
