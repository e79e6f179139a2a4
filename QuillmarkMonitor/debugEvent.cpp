// The debug-mode event (see debugEvent.h). The handle is set at start-up and
// cleared at the end, both before and after the threads that pulse it.
#include "QuillmarkMonitor/debugEvent.h"

HANDLE debugStatusUpdateEvent = nullptr;

namespace {
// No "Global\" prefix: the programs of one desktop session share it.
const wchar_t debugModeEventName[] = L"VelmoraQuillmark_DEBUG_MODE";
}  // namespace

bool openOrCreateDebugStatusUpdateEvent() {
    if (debugStatusUpdateEvent) return false;
    debugStatusUpdateEvent = OpenEventW(SYNCHRONIZE | EVENT_MODIFY_STATE, FALSE, debugModeEventName);
    if (!debugStatusUpdateEvent) debugStatusUpdateEvent = CreateEventW(nullptr, TRUE, FALSE, debugModeEventName);
    return debugStatusUpdateEvent != nullptr;
}

void pulseDebugStatusUpdateEvent() {
    if (!debugStatusUpdateEvent) return;
    // Manual reset: every waiter of this moment is released, later ones are not.
    if (SetEvent(debugStatusUpdateEvent)) ResetEvent(debugStatusUpdateEvent);
}

void closeDebugStatusUpdateEvent() {
    if (!debugStatusUpdateEvent) return;
    CloseHandle(debugStatusUpdateEvent);
    debugStatusUpdateEvent = nullptr;
}
