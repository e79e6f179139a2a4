// The service's debug-mode watcher (see debugModeWatcher.h). The log state and
// the logging switch are touched only here and by start-up, which is done
// before the thread starts.
#include "Quillmark/debugModeWatcher.h"
#include "Quillmark/serviceState.h"
#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/ipc/debugModeEvent.h"

#include <system_error>

void DebugModeWatcher() { watchDebugModeEvent(debugModeEvent, logState, QUILLMARK_SERVICE_WORD); }

void startDebugModeWatcher() {
    debugModeEvent = openDebugModeEvent();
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
