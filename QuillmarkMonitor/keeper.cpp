// The keeper thread and its control operations (see keeper.h).
//
// One pass of the outer loop starts the service with the counter 0 and keeps
// it in the start loop until the state leaves "run", the session is switched
// out or the fifth start in a row ended badly. The back-off delay lives for
// the whole thread: only an orderly end (code 0) sets it back to 500 ms.
#include "QuillmarkMonitor/keeper.h"
#include "QuillmarkMonitor/keeperState.h"
#include "QuillmarkMonitor/processHelpers.h"
#include "QuillmarkMonitor/trayArea.h"
#include "QuillmarkMonitor/trayIcon.h"
#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/core/process.h"
#include "QuillmarkUtil/core/wideText.h"
#include "QuillmarkUtil/ipc/ipcNames.h"
#include "QuillmarkUtil/ipc/ipcReceivers.h"
#include "QuillmarkUtil/ipc/ipcSend.h"
#include "QuillmarkUtil/ipc/stopSignal.h"

#include <windows.h>

#include <cstdio>

namespace {
const int32_t firstDelayMs = 500;
const int32_t delayStepMs = 500;
const int32_t lastCounter = 4;
const DWORD settleMs = 100;
const uint64_t pollMs = 100;
const uint64_t switchedOutPollMs = 1000;
const char serviceProgram[] = "VelmoraQuillmark.exe";

bool stopping() { return stopFlag.load() != 0; }

// Waits in steps while the condition holds, or until the stop signal.
template <typename Condition>
void waitWhile(Condition inputCondition, uint64_t inputStepMs) {
    while (!stopping() && inputCondition()) interruptibleSleep(inputStepMs);
}

// Runs "VelmoraQuillmark.exe <counter>" hidden from the monitor's folder and
// waits for it; its exit code, or the runner's code for a failed start.
int runService(int32_t inputCounter) {
    char commandLine[512];
    snprintf(commandLine, sizeof commandLine, "%s %d", serviceProgram, static_cast<int>(inputCounter));
    wchar_t wideCommand[512] = {};
    if (MultiByteToWideChar(static_cast<UINT>(conversionCodePage), 0, commandLine, -1, wideCommand, 512) == 0) {
        wideCommand[0] = L'\0';
    }
    return hideWaitCommand(wideCommand, false);
}

// Starts the service again and again while the state is "run"; the delay
// carries over to the next pass.
void runStartLoop(int32_t& ioDelayMs) {
    int32_t counter = 0;
    while (!stopping()) {
        logNormal("Start Quillmark main program", "");
        setTrayRunning();
        const int exitCode = runService(counter);
        // The restart is still ending the old instance: this exit is its doing.
        const bool duringRestart = KeeperState.load() == keeperRestarting && !restartGate.load();
        if (exitCode == 0) {
            counter = 0;
            ioDelayMs = firstDelayMs;
        } else {
            logErrorInt("Quillmark error: ", exitCode);
            if (exitCode > 0) {
                if (!duringRestart) KeeperState.store(keeperStopped);
            } else {
                ioDelayMs += counter * delayStepMs;
            }
        }

        interruptibleSleep(settleMs);
        setTrayStopped();
        interruptibleSleep(static_cast<uint64_t>(ioDelayMs));

        if (sessionSwitchedOut.load() != 0) {
            logNormal("[Keeper] ", "Detect user switch out event, into sleep mode");
            return;
        }
        if (counter == lastCounter && !duringRestart) {
            logNormal("[Keeper] ", "Restart main program too many times, shutdown Keeper");
            KeeperState.store(keeperStopped);
            return;
        }
        if (KeeperState.load() != keeperRun) return;
        ++counter;
    }
}
}  // namespace

void Keeper() {
    killProcess();
    IPCHandlers.sessionFlag = &sessionSwitchedOut;
    ipcChannelName = QM_CHANNEL_MONITOR;
    startIPCReceivers();

    int32_t delayMs = firstDelayMs;
    while (!stopping()) {
        if (sessionSwitchedOut.load() != 0) {
            waitWhile([] { return sessionSwitchedOut.load() != 0; }, switchedOutPollMs);
            if (stopping()) break;
            interruptibleSleep(settleMs);
            refreshTrayArea();
        }
        waitWhile([] { return KeeperState.load() == keeperStopped; }, pollMs);
        waitWhile([] { return !restartGate.load(); }, pollMs);
        // A Start that came while the session was away waits for its return.
        if (stopping() || sessionSwitchedOut.load() != 0) continue;
        runStartLoop(delayMs);
    }
    joinIPCReceivers();
}

void stopMainProgram() {
    if (KeeperState.load() == keeperStopped) return;
    KeeperState.store(keeperStopped);
    sendIPCMsg(QM_CHANNEL_SERVICE, QM_INSTRUCTION_STOP);
    Sleep(settleMs);
    killProcess();
}

void restartMainProgram() {
    KeeperState.store(keeperRestarting);
    restartGate.store(false);
    sendIPCMsg(QM_CHANNEL_SERVICE, QM_INSTRUCTION_RESTART);
    Sleep(settleMs);
    killProcess();
    restartGate.store(true);
}

void onIpcStart() { KeeperState.store(keeperRun); }
