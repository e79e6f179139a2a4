#!/usr/bin/env bash
# Fuzzes the request road (Base64 body -> JSON map -> flagged getters ->
# display -> serialiser) with libFuzzer for a bounded time.
# Usage: scripts/fuzz.sh [SECONDS] (default 60)
# Builds 32-bit with clang, AddressSanitizer and UBSan in its own build folder
# (QUILLMARK_FUZZ_BUILD, default build/fuzz). The seed corpus in the repo is
# only read; new inputs and any crash file go to the build folder. Exits
# non-zero when the fuzzer finds a crash, a leak or a time-out.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build=${QUILLMARK_FUZZ_BUILD:-$root/build/fuzz}
seeds=$root/QuillmarkUtil/json/fuzz/corpus
dict=$root/QuillmarkUtil/json/fuzz/request.dict

if ! command -v clang++ >/dev/null; then
    echo "fuzz.sh: clang++ is needed (Debian: clang, libclang-rt-dev)" >&2
    exit 1
fi

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_C_FLAGS=-fsanitize=fuzzer-no-link -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link \
    -DQUILLMARK_FUZZ=ON >/dev/null
cmake --build "$build" -j"${QUILLMARK_FUZZ_JOBS:-8}" --target requestRoadFuzz

fuzzer=$(find "$build" -name requestRoadFuzz -type f -perm -u+x | head -n 1)
mkdir -p "$build/corpus" "$build/artifacts"
echo "fuzzing for $seconds s; crash files go to $build/artifacts/"
"$fuzzer" "$build/corpus" "$seeds" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 -dict="$dict" \
    -artifact_prefix="$build/artifacts/" -print_final_stats=1 2>&1 |
    { grep -vE '^#[0-9]+[[:space:]]+(NEW|REDUCE|pulse)' || true; }  # progress lines only
