// The wall clock as milliseconds since 1601 (UTC): one clock for every
// process of a test, so times that a helper records compare with the test's.
#pragma once
#include <windows.h>

inline unsigned long long wallClockMs() {
    FILETIME now = {};
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER ticks = {};
    ticks.LowPart = now.dwLowDateTime;
    ticks.HighPart = now.dwHighDateTime;
    return ticks.QuadPart / 10000;
}
