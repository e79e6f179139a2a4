// Polling for a sign: tests wait for what a program shows, not for a time.
#pragma once
#include <windows.h>

// Polls until the condition holds; false after the time-out.
template <typename Condition>
bool waitUntil(Condition inputCondition, DWORD inputTimeoutMs) {
    const ULONGLONG end = GetTickCount64() + inputTimeoutMs;
    while (!inputCondition()) {
        if (GetTickCount64() >= end) return false;
        Sleep(50);
    }
    return true;
}
