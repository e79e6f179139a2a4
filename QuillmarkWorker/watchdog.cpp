// The watchdog (see watchdog.h). Threads: the main thread's probe loop, the
// debug-mode watcher and the two IPC receivers. They share the stop signal;
// the log state is changed only by the watcher once it runs.
#include "QuillmarkWorker/watchdog.h"
#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/core/namedMutex.h"
#include "QuillmarkUtil/core/process.h"
#include "QuillmarkUtil/core/textTools.h"
#include "QuillmarkUtil/ipc/debugModeEvent.h"
#include "QuillmarkUtil/ipc/ipcNames.h"
#include "QuillmarkUtil/ipc/ipcReceivers.h"
#include "QuillmarkUtil/ipc/stopSignal.h"

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <system_error>
#include <thread>

namespace {
const wchar_t watchdogLockName[] = L"" QM_CHANNEL_WATCHDOG;
const wchar_t monitorLockName[] = L"VelmoraQuillmarkMonitor.exe";
const wchar_t resetCommand[] = L"VelmoraQuillmarkWorker.exe -reset";
const DWORD watchdogLockWaitMs = 500;
const DWORD probeIntervalMs = 1000;
// How often the watcher looks again for a debug-mode event not yet made.
const DWORD eventRetryMs = 500;

HANDLE debugStatusUpdateEvent = nullptr;
std::atomic<bool> logStateFlag{false};
char logPrefix[64] = "";
// Set on session lock and disconnect, cleared on unlock and connect. Nothing
// reads it: registering it keeps a session lock from ending the watchdog.
std::atomic<uint8_t> sessionFlag{0};
std::thread watcherThread;

void startWatcher() {
    // "-reset" starts the watchdog right behind the monitor, which makes the
    // event only part-way through its start-up: the watcher keeps looking
    // for it rather than never follow the debug mode.
    if (!openDebugStatusUpdateEvent()) logError("debugStatusUpdateEvent init failed.", "");
    try {
        watcherThread = std::thread(DebugModeWatcher);
    } catch (const std::system_error&) {
        // Without the watcher the watchdog still resets the system.
        logError("Start debug mode watcher: ", "Fail");
    }
}

void stopWatcher() {
    signalStop();
    if (watcherThread.joinable()) watcherThread.join();
}

// Returns when the monitor's instance lock could be taken: the monitor has ended.
void waitForMonitorEnd() {
    for (;;) {
        HANDLE monitorLock = getMutexLock(monitorLockName, 0);
        if (monitorLock) {
            releaseMutexLock(monitorLock);
            return;
        }
        Sleep(probeIntervalMs);
    }
}
}  // namespace

bool openDebugStatusUpdateEvent() {
    if (debugStatusUpdateEvent) return false;
    debugStatusUpdateEvent = openDebugModeEvent();
    return debugStatusUpdateEvent != nullptr;
}

void closeDebugStatusUpdateEvent() {
    if (debugStatusUpdateEvent) CloseHandle(debugStatusUpdateEvent);
    debugStatusUpdateEvent = nullptr;
}

void DebugModeWatcher() {
    while (!debugStatusUpdateEvent && stopFlag.load() == 0) {
        interruptibleSleep(eventRetryMs);
        openDebugStatusUpdateEvent();
    }
    if (debugStatusUpdateEvent) watchDebugModeEvent(debugStatusUpdateEvent, logStateFlag, logPrefix);
}

void runWatchdog(const char* inputLogPrefix, bool inputLogOn) {
    copyString(logPrefix, sizeof logPrefix, inputLogPrefix ? inputLogPrefix : "");
    logStateFlag.store(inputLogOn);
    startWatcher();

    HANDLE watchdogLock = getMutexLock(watchdogLockName, watchdogLockWaitMs);
    if (!watchdogLock) {
        logWarning("getMutexLock: ", "Fail");
        stopWatcher();
        return;
    }
    logNormal("getMutexLock: ", "Success");

    IPCHandlers = IPCHandlerTable{};
    IPCHandlers.sessionFlag = &sessionFlag;
    ipcChannelName = QM_CHANNEL_WATCHDOG;
    startIPCReceivers();

    waitForMonitorEnd();
    logNormal("Monitor is NOT alive", "");
    logNormal("Reset!", "");
    hideNOWaitCommand(resetCommand);

    stopWatcher();
    joinIPCReceivers();
    releaseMutexLock(watchdogLock);
}
