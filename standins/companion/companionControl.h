// The companion stand-in (companion.cpp) in tests: placing copies of it under
// the names it runs as, starting them, and reading their record back (one
// event per line, "<process id> <system time> <event> [detail]").
#pragma once
#include "testsupport/processRunner.h"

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

// Copies the stand-in (beside the test program) to the path, with the options
// that a copy started by someone else reads, and removes an old record.
// Returns the path of its record.
std::wstring installCompanion(const std::wstring& inputTarget, const std::wstring& inputOptions);

// A copy started by the test; a copy still running when it goes is killed.
struct Companion {
    Companion(ChildProcess&& inputProcess, const std::wstring& inputRecord);
    Companion(Companion&&) = default;
    ~Companion();
    ChildProcess process;
    std::wstring record;
    bool ready = false;  // its window (if any) was made in time
};

// Installs the stand-in at the path below the test folder and starts it there.
Companion startCompanion(const std::wstring& inputRelativePath, const std::wstring& inputOptions);

// Terminates (exit code 9) every copy the record saw start that still runs,
// also those that programs under test started.
void endRecordedCompanions(const std::wstring& inputRecord);
