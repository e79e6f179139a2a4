// One worker run (see workerRun.h).
#include "QuillmarkWorker/workerRun.h"
#include "QuillmarkUtil/core/folders.h"
#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/core/namedMutex.h"
#include "QuillmarkUtil/core/randomId.h"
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

void lastSteps(HANDLE inputCommandLock) {
    if (inputCommandLock) releaseMutexLock(inputCommandLock);
    free(workerProgramFolder);
    workerProgramFolder = nullptr;
    if (workerSelfDelete) selfDelete();
    closeDebugStatusUpdateEvent();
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

int runWorker(const wchar_t* inputFullCommandLine) {
    const std::string commandLine = commandLineTail(inputFullCommandLine);
    firstSteps(commandLine);

    HANDLE commandLock = nullptr;
    if (needsCommandLock(commandLine.c_str())) {
        commandLock = takeCommandLock();
        if (!commandLock) {
            lastSteps(nullptr);
            return 0;
        }
    }
    for (size_t i = 0; i < workerSwitchCount; ++i) {
        const WorkerSwitch& row = workerSwitches[i];
        if (!row.action || !switchMatches(row, commandLine.c_str())) continue;
        int endCode = row.action(commandLine.c_str());
        if (endCode != 0) {
            // Ends before the last steps, so the worker keeps its file.
            if (commandLock) releaseMutexLock(commandLock);
            free(workerProgramFolder);
            workerProgramFolder = nullptr;
            closeDebugStatusUpdateEvent();
            return endCode;
        }
    }
    lastSteps(commandLock);
    return 0;
}
