#!/usr/bin/env bash
# wineTestRunnerTest.sh <wine-test.sh> <wine-exec.sh> <leaveChild.exe>
# The test runner fails a test that leaves a program running, names it, is not
# held by the output handles that program keeps, and leaves nothing of the
# test's wineserver behind; a test that ends everything it started passes.
set -uo pipefail
runner=$1 emulator=$2 program=$3
prefix=$PWD/.wineprefix
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

programsOfPrefix() {
    grep -lxzF "WINEPREFIX=$prefix" /proc/[0-9]*/environ 2>/dev/null | wc -l
}

output=$("$runner" "$emulator" "$program" leave 2>&1)
status=$?
echo "$output"
[ $status -ne 0 ] || fail "a test that left a program running passed"
grep -q "the test left these programs running" <<<"$output" || fail "the runner did not say what was left"
grep -q "leaveChild.exe.* wait" <<<"$output" || fail "the runner did not name the program left running"
[ "$(programsOfPrefix)" -eq 0 ] || fail "processes of the test's prefix outlived the runner"

output=$("$runner" "$emulator" "$program" 2>&1)
status=$?
echo "$output"
[ $status -eq 0 ] || fail "a test that ended everything it started failed ($status)"
grep -q "leaveChild done" <<<"$output" || fail "the test's output was lost"

if [ $failures -eq 0 ]; then
    echo "wine test runner: all checks passed"
fi
exit $((failures > 0))
