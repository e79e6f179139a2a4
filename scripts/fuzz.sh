#!/usr/bin/env bash
# Fuzzes with libFuzzer for a bounded time, each target in turn:
#  - requestRoadFuzz: the request road (Base64 body -> JSON map -> flagged
#    getters -> display -> serialiser);
#  - allowListFuzz: the URL allow-list with page-controlled patterns and origins.
# Usage: scripts/fuzz.sh [SECONDS] (default 60, per target)
# Builds 32-bit with clang, AddressSanitizer and UBSan in its own build folder
# (QUILLMARK_FUZZ_BUILD, default build/fuzz). The seed corpora in the repo are
# only read; new inputs and any crash file go to the build folder. Exits
# non-zero when a fuzzer finds a crash, a leak or a time-out.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build=${QUILLMARK_FUZZ_BUILD:-$root/build/fuzz}

if ! command -v clang++ >/dev/null; then
    echo "fuzz.sh: clang++ is needed (Debian: clang, libclang-rt-dev)" >&2
    exit 1
fi

deps=$("$root/scripts/build-deps.sh" | tail -n 1)  # PCRE2 in its native/ folder
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DQUILLMARK_DEPS_PREFIX="$deps" \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_C_FLAGS=-fsanitize=fuzzer-no-link -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link \
    -DQUILLMARK_FUZZ=ON >/dev/null
cmake --build "$build" -j"${QUILLMARK_FUZZ_JOBS:-8}" --target requestRoadFuzz allowListFuzz

# fuzzTarget <name> <folder with corpus/ and the dictionary>
fuzzTarget() {
    local name=$1 folder=$2
    local fuzzer dict
    fuzzer=$(find "$build" -name "$name" -type f -perm -u+x | head -n 1)
    dict=$(ls "$folder"/*.dict | head -n 1)
    mkdir -p "$build/corpus/$name" "$build/artifacts/$name"
    echo "fuzzing $name for $seconds s; crash files go to $build/artifacts/$name/"
    "$fuzzer" "$build/corpus/$name" "$folder/corpus" \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 -dict="$dict" \
        -artifact_prefix="$build/artifacts/$name/" -print_final_stats=1 2>&1 |
        { grep -vE '^#[0-9]+[[:space:]]+(NEW|REDUCE|pulse)' || true; }  # progress lines only
    return "${PIPESTATUS[0]}"
}

status=0
fuzzTarget requestRoadFuzz "$root/QuillmarkUtil/json/fuzz" || status=1
fuzzTarget allowListFuzz "$root/QuillmarkUtil/url/fuzz" || status=1
exit $status
