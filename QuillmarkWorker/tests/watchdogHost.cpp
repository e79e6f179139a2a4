// Runs the watchdog as the worker's "-watchdog" run does: logging set up with
// the run's prefix, then runWatchdog, then the event holder closed; exit 0.
#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/ipc/ipcNames.h"
#include "QuillmarkUtil/ipc/ipcSend.h"
#include "QuillmarkWorker/watchdog.h"

int main() {
    const char prefix[] = "QuillmarkWorker-watchdogHost";
    ipcSenderName = QM_SENDER_WORKER;
    runWatchdog(prefix, setLog(prefix));
    closeDebugStatusUpdateEvent();
    return 0;
}
