// Running the real worker program in tests and reading what one run logged.
#pragma once
#include "testsupport/logFixture.h"
#include "testsupport/processRunner.h"

#include <windows.h>

#include <set>
#include <string>
#include <vector>

struct WorkerRunResult {
    long exitCode = -1;  // -1: did not start or did not end in time
    DWORD processId = 0;
    DWORD elapsedMs = 0;
    unsigned long long endTime = 0;  // system time of its end, as FILETIME
};

// Runs the worker (a path below the test folder) with the arguments and waits
// for its end; its real exit code comes from the process, not from wine.
WorkerRunResult runWorkerProgram(const std::wstring& inputRelativePath, const std::wstring& inputArguments,
                                 DWORD inputTimeoutMs = 60000);
// The messages of one process's front-end log lines, "[prefix][Tag] " cut off.
std::vector<std::string> processMessages(const LogFixture& inputLog, DWORD inputProcessId);
bool hasMessage(const LogFixture& inputLog, DWORD inputProcessId, const std::string& inputText);
// From one process's first log line to its last, by its own stamps: how long
// the run took once started, whatever its start cost on a loaded machine.
// The largest value when it logged nothing.
unsigned long long loggedSpanMs(const LogFixture& inputLog, DWORD inputProcessId);
// The messages of the lines that start every run and nothing else.
bool onlyStartLines(const LogFixture& inputLog, DWORD inputProcessId, const std::string& inputCommand);
// The "[ppppp-" tags of the processes that logged the text.
std::set<std::string> processTagsWith(const LogFixture& inputLog, const std::string& inputText);
// Waits until a "-watchdog" run of the worker receives on its channel (its
// "IPC mode: " line); false after the time-out.
bool waitForListeningWatchdog(const LogFixture& inputLog, DWORD inputTimeoutMs);
// Waits until the file no longer exists.
bool waitUntilGone(const std::wstring& inputPath, DWORD inputTimeoutMs);
// Copies the worker and the log settings into the folder; the worker's path.
std::wstring placeWorker(const std::wstring& inputFolder, const LogFixture& inputLog);
