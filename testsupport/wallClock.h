// The wall clock as milliseconds since 1601 (UTC): one clock for every
// process of a test, so times that a helper records compare with the test's.
#pragma once
#include <windows.h>

#include <cstdio>
#include <string>

inline unsigned long long wallClockMs() {
    FILETIME now = {};
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER ticks = {};
    ticks.LowPart = now.dwLowDateTime;
    ticks.HighPart = now.dwHighDateTime;
    return ticks.QuadPart / 10000;
}

// The stamp of a log line ("2026-12-12 22:14:40.375 ...", local time) on the
// same clock, or 0 when the line has none: delays that the programs keep are
// read from their own lines, not from when the test got round to looking.
inline unsigned long long logStampMs(const std::string& inputLine) {
    unsigned year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, milliseconds = 0;
    if (sscanf(inputLine.c_str(), "%u-%u-%u %u:%u:%u.%u", &year, &month, &day, &hour, &minute, &second,
               &milliseconds) != 7)
        return 0;
    SYSTEMTIME local = {};
    local.wYear = static_cast<WORD>(year);
    local.wMonth = static_cast<WORD>(month);
    local.wDay = static_cast<WORD>(day);
    local.wHour = static_cast<WORD>(hour);
    local.wMinute = static_cast<WORD>(minute);
    local.wSecond = static_cast<WORD>(second);
    local.wMilliseconds = static_cast<WORD>(milliseconds);
    SYSTEMTIME utc = {};
    FILETIME time = {};
    if (!TzSpecificLocalTimeToSystemTime(nullptr, &local, &utc) || !SystemTimeToFileTime(&utc, &time)) return 0;
    ULARGE_INTEGER ticks = {};
    ticks.LowPart = time.dwLowDateTime;
    ticks.HighPart = time.dwHighDateTime;
    return ticks.QuadPart / 10000;
}
