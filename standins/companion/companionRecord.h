// Reading the record of the companion stand-in (companion.cpp) in tests:
// one event per line, "<process id> <system time> <event> [detail]".
#pragma once
#include <windows.h>

#include <string>
#include <vector>

struct CompanionEvent {
    DWORD processId = 0;
    unsigned long long time = 0;  // system time in 100 ns units, as FILETIME
    std::string event;
    std::string detail;
};

std::vector<CompanionEvent> readCompanionRecord(const std::wstring& inputPath);
// The events of that name (and, when given, whose detail begins with the text).
std::vector<CompanionEvent> companionEvents(const std::wstring& inputPath, const std::string& inputEvent,
                                            const std::string& inputDetailStart = "");
// Waits until the record holds at least that many such events.
bool waitForCompanionEvents(const std::wstring& inputPath, const std::string& inputEvent, size_t inputCount,
                            DWORD inputTimeoutMs, const std::string& inputDetailStart = "");
// The system time now, comparable with the record's times.
unsigned long long systemTimeNow();
// FILETIME as one number.
unsigned long long fileTimeValue(const FILETIME& inputTime);
