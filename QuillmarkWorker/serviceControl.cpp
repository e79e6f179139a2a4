// Service-control switches of the worker (see serviceControl.h).
#include "QuillmarkWorker/serviceControl.h"
#include "QuillmarkMonitor/processHelpers.h"
#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/core/namedMutex.h"
#include "QuillmarkUtil/core/process.h"
#include "QuillmarkUtil/ipc/ipcNames.h"
#include "QuillmarkUtil/ipc/ipcSend.h"

#include <windows.h>

namespace {
const wchar_t monitorProgram[] = L"VelmoraQuillmarkMonitor.exe";
const wchar_t watchdogCommand[] = L"VelmoraQuillmarkWorker.exe -watchdog";
// Lets a watchdog that took its Suicide end before its monitor is ended, so
// that the monitor's end starts no reset.
const DWORD watchdogEndWaitMs = 500;
// How long a reset waits for the new monitor to hold its instance lock.
const DWORD monitorLockWaitMs = 5000;
const DWORD monitorLockStepMs = 20;

// The watchdog takes the monitor's instance lock, free, for the monitor's end.
// The new monitor takes it only after the first steps of its start-up, so the
// new watchdog starts once the lock is there (or the wait is over: a monitor
// that never comes is then reset again by the watchdog).
void waitForMonitorLock() {
    const std::wstring name = perUserMutexName(monitorProgram);
    for (DWORD waited = 0; !name.empty() && waited < monitorLockWaitMs; waited += monitorLockStepMs) {
        // The object exists only while a process keeps it: the monitor, which holds it for its life.
        if (HANDLE held = OpenMutexW(SYNCHRONIZE, FALSE, name.c_str())) {
            CloseHandle(held);
            return;
        }
        Sleep(monitorLockStepMs);
    }
}
}  // namespace

void sendToMonitor(const char* inputInstruction) { sendIPCMsg(QM_CHANNEL_MONITOR_WINDOW, inputInstruction); }

void startMonitor() { hideNOWaitCommand(monitorProgram); }

void startOrSendToMonitor(const char* inputInstruction) {
    if (isProcessRunning(monitorProgram)) {
        sendToMonitor(inputInstruction);
    } else {
        startMonitor();
    }
}

void stopArea() {
    logNormal("Stop area", "");
    sendIPCMsg(QM_CHANNEL_WATCHDOG, QM_INSTRUCTION_SUICIDE);
    Sleep(watchdogEndWaitMs);
    killProcess(QM_CHANNEL_MONITOR_WINDOW);
    killProcess(QM_CHANNEL_SERVICE);
}

void resetSystem() {
    stopArea();
    startMonitor();
    waitForMonitorLock();
    logNormal("Reset complete", "");
    hideNOWaitCommand(watchdogCommand);
}
