// The debug-mode watcher (see debugModeWatcher.h). The log state and the
// logging switch are touched only here and by start-up, which is done before
// the thread starts.
#include "Quillmark/debugModeWatcher.h"
#include "Quillmark/serviceState.h"
#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/ipc/stopSignal.h"

#include <system_error>

namespace {
const wchar_t debugModeEventName[] = L"VelmoraQuillmark_DEBUG_MODE";
const DWORD watchStepMs = 100;
}  // namespace

void DebugModeWatcher() {
    while (stopFlag.load() == 0) {
        const DWORD waited = WaitForSingleObject(debugModeEvent, watchStepMs);
        // A wait that fails at once must not turn the loop into a spin.
        if (waited == WAIT_FAILED) interruptibleSleep(watchStepMs);
        if (waited != WAIT_OBJECT_0) continue;
        if (logState.load()) {
            disableLog();
            logState.store(false);
        } else {
            // Toggled even when no settings file is found: the pulses then
            // still pair up, on and off, with the monitor's switches.
            setLog(QUILLMARK_SERVICE_WORD);
            logState.store(true);
        }
    }
}

void startDebugModeWatcher() {
    debugModeEvent = OpenEventW(SYNCHRONIZE | EVENT_MODIFY_STATE, FALSE, debugModeEventName);
    if (!debugModeEvent) {
        logErrorInt("Quillmark debugStatusUpdateEvent init failed. ", static_cast<int32_t>(GetLastError()));
        return;
    }
    try {
        debugModeWatcherThread = std::thread(DebugModeWatcher);
    } catch (const std::system_error&) {
        logError("Start debug mode watcher: ", "Fail");
    }
}

void joinDebugModeWatcher() {
    if (debugModeWatcherThread.joinable()) debugModeWatcherThread.join();
    if (debugModeEvent) CloseHandle(debugModeEvent);
    debugModeEvent = nullptr;
}
