// Service-control switches of the worker (see serviceControl.h).
#include "QuillmarkWorker/serviceControl.h"
#include "QuillmarkMonitor/processHelpers.h"
#include "QuillmarkUtil/core/log.h"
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
    logNormal("Reset complete", "");
    hideNOWaitCommand(watchdogCommand);
}
