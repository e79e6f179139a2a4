// One worker run (see workerRun.h).
#include "QuillmarkWorker/workerRun.h"
#include "QuillmarkUtil/core/folders.h"
#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/core/namedMutex.h"
#include "QuillmarkUtil/core/randomId.h"
#include "QuillmarkUtil/core/report.h"
#include "QuillmarkUtil/core/wideText.h"
#include "QuillmarkUtil/ipc/ipcNames.h"
#include "QuillmarkUtil/ipc/ipcSend.h"
#include "QuillmarkWorker/commandLock.h"
#include "QuillmarkWorker/selfDelete.h"
#include "QuillmarkWorker/switchTable.h"
#include "QuillmarkWorker/watchdog.h"
#include "QuillmarkWorker/workerState.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <new>

namespace {
void firstSteps(const std::string& inputCommandLine) {
    workerProgramFolder = getModuleDirectory();
    char* id = newSessionId();
    snprintf(workerInstance, sizeof workerInstance, "QuillmarkWorker-%s", id ? id : "");
    free(id);
    ipcSenderName = QM_SENDER_WORKER;
    workerLogOn = setLog(workerInstance);
    logNormal("Compile time: ", __DATE__ " " __TIME__);
    logNormal("Command: ", inputCommandLine.c_str());
}

// A run that ends with an error code skips the self-deletion, so the worker
// keeps its file.
void lastSteps(HANDLE inputCommandLock, bool inputMaySelfDelete) {
    if (inputCommandLock) releaseMutexLock(inputCommandLock);
    free(workerProgramFolder);
    workerProgramFolder = nullptr;
    if (inputMaySelfDelete && workerSelfDelete) selfDelete();
    closeDebugStatusUpdateEvent();
}

// The run up to its last steps; the command lock is handed out as soon as it
// is taken, so that the last steps release it whatever happens afterwards.
int runSwitches(const wchar_t* inputFullCommandLine, HANDLE& outputCommandLock) {
    const std::string commandLine = commandLineTail(inputFullCommandLine);
    firstSteps(commandLine);
    if (needsCommandLock(commandLine.c_str())) {
        outputCommandLock = takeCommandLock();
        if (!outputCommandLock) return 0;
    }
    for (size_t i = 0; i < workerSwitchCount; ++i) {
        const WorkerSwitch& row = workerSwitches[i];
        if (!row.action || !switchMatches(row, commandLine.c_str())) continue;
        const int endCode = row.action(commandLine.c_str());
        if (endCode != 0) return endCode;
    }
    return 0;
}
}  // namespace

std::string commandLineTail(const wchar_t* inputFullCommandLine) {
    if (!inputFullCommandLine) return std::string();
    const wchar_t* at = inputFullCommandLine;
    if (*at == L'"') {
        ++at;
        while (*at && *at != L'"') ++at;
        if (*at == L'"') ++at;
    } else {
        while (*at && *at != L' ' && *at != L'\t') ++at;
    }
    while (*at == L' ' || *at == L'\t') ++at;
    return wideToUtf8(at);
}

int endCodeOfRun(const std::function<int()>& inputRun) {
    try {
        return inputRun();
    } catch (const std::bad_alloc&) {
        QM_ALLOC_FAIL();
    } catch (...) {
        reportEscapedException();
    }
    return 0;
}

int runWorker(const wchar_t* inputFullCommandLine) {
    HANDLE commandLock = nullptr;
    const int endCode = endCodeOfRun([&] { return runSwitches(inputFullCommandLine, commandLock); });
    // Guarded too: nothing that fails there may turn the exit code into a crash.
    endCodeOfRun([&] {
        lastSteps(commandLock, endCode == 0);
        return 0;
    });
    return endCode;
}
