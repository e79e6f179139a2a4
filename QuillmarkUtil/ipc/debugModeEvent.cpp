// The debug-mode event and the watch loop that follows it (see debugModeEvent.h).
#include "QuillmarkUtil/ipc/debugModeEvent.h"
#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/core/report.h"
#include "QuillmarkUtil/ipc/stopSignal.h"

namespace {
const wchar_t debugModeEventName[] = L"VelmoraQuillmark_DEBUG_MODE";
const DWORD watchStepMs = 100;
const DWORD resetPollMs = 10;
}  // namespace

HANDLE openDebugModeEvent() {
    return OpenEventW(SYNCHRONIZE | EVENT_MODIFY_STATE, FALSE, debugModeEventName);
}

void watchDebugModeEvent(HANDLE inputEvent, std::atomic<bool>& ioLogState, const char* inputLogPrefix) {
    if (!inputEvent) {
        QM_NULL_PARAM("inputEvent");
        return;
    }
    if (!inputLogPrefix) {
        QM_NULL_PARAM("inputLogPrefix");
        return;
    }
    while (stopFlag.load() == 0) {
        const DWORD waited = WaitForSingleObject(inputEvent, watchStepMs);
        // A wait that fails at once must not turn the loop into a spin.
        if (waited == WAIT_FAILED) interruptibleSleep(watchStepMs);
        if (waited != WAIT_OBJECT_0) continue;
        if (ioLogState.load()) {
            disableLog();
            ioLogState.store(false);
        } else {
            // Toggled even when no settings file is found: the pulses then
            // still pair up, on and off, with the monitor's switches.
            setLog(inputLogPrefix);
            ioLogState.store(true);
        }
        // A pulse is set and reset by another thread, which a busy machine can
        // hold between the two: a wait before the reset would see the same
        // pulse again and switch back.
        while (stopFlag.load() == 0 && WaitForSingleObject(inputEvent, 0) == WAIT_OBJECT_0)
            interruptibleSleep(resetPollMs);
    }
}
