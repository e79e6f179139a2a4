// The worker's switch table (see switchTable.h).
#include "QuillmarkWorker/switchTable.h"
#include "QuillmarkUtil/core/textTools.h"
#include "QuillmarkUtil/ipc/ipcNames.h"
#include "QuillmarkWorker/caImport.h"
#include "QuillmarkWorker/deleteTarget.h"
#include "QuillmarkWorker/keyToByte.h"
#include "QuillmarkWorker/serviceControl.h"
#include "QuillmarkWorker/uninstallDetect.h"
#include "QuillmarkWorker/watchdog.h"
#include "QuillmarkWorker/workerState.h"

#include <cstring>

namespace {
int startAction(const char*) {
    startOrSendToMonitor(QM_INSTRUCTION_START);
    return 0;
}
int stopAction(const char*) {
    sendToMonitor(QM_INSTRUCTION_STOP);
    return 0;
}
int restartAction(const char*) {
    startOrSendToMonitor(QM_INSTRUCTION_RESTART);
    return 0;
}
int allStopAction(const char*) {
    stopArea();
    return 0;
}
int resetAction(const char*) {
    resetSystem();
    return 0;
}
int keyToByteAction(const char* inputCommandLine) {
    convertKeyToByte(inputCommandLine);
    return 0;
}
int watchdogAction(const char*) {
    runWatchdog(workerInstance, workerLogOn);
    return 0;
}
int importCACertificatesAction(const char*) {
    importCACertificates();
    return 0;
}
}  // namespace

const WorkerSwitch workerSwitches[] = {
    {"-start", SwitchMatch::wholeLineAnyCase, true, startAction},
    {"-stop", SwitchMatch::wholeLineAnyCase, true, stopAction},
    {"-restart", SwitchMatch::wholeLineAnyCase, true, restartAction},
    {"-allstop", SwitchMatch::wholeLineAnyCase, true, allStopAction},
    {"-reset", SwitchMatch::wholeLineAnyCase, true, resetAction},
    {"-monitorstart", SwitchMatch::wholeLineAnyCase, true, nullptr},
    {"-uninstalldetect", SwitchMatch::lineStartExactCase, false, detectUninstall},
    {"-delete", SwitchMatch::lineStartExactCase, false, deleteTarget},
    {"-KeyToByte", SwitchMatch::lineStartExactCase, false, keyToByteAction},
    {"-watchdog", SwitchMatch::wholeLineAnyCase, false, watchdogAction},
    {"-importRootCACert", SwitchMatch::wholeLineAnyCase, false, importCACertificatesAction},
};
const size_t workerSwitchCount = sizeof workerSwitches / sizeof workerSwitches[0];

bool switchMatches(const WorkerSwitch& inputSwitch, const char* inputCommandLine) {
    if (!inputCommandLine) return false;
    if (inputSwitch.match == SwitchMatch::wholeLineAnyCase)
        return compareFoldedAscii(inputSwitch.text, inputCommandLine) == 0;
    return strncmp(inputSwitch.text, inputCommandLine, strlen(inputSwitch.text)) == 0;
}

bool needsCommandLock(const char* inputCommandLine) {
    for (size_t i = 0; i < workerSwitchCount; ++i)
        if (workerSwitches[i].commandLock && switchMatches(workerSwitches[i], inputCommandLine)) return true;
    return false;
}
