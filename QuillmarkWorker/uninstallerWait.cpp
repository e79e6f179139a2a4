// Waiting for the NSIS uninstaller (see uninstallerWait.h).
#include "QuillmarkWorker/uninstallerWait.h"
#include "QuillmarkMonitor/processHelpers.h"
#include "QuillmarkUtil/core/log.h"
#include "QuillmarkWorker/workerState.h"

#include <windows.h>

#include <string>

namespace {
const DWORD waitStepMs = 1000;

bool uninstallerRuns() { return isProcessRunning(L"Au_.exe") || isProcessRunning(L"Un_A.exe"); }
}  // namespace

void waitWhileUninstallerRuns(int inputMaxWaits, bool inputLogFirstWait) {
    for (int wait = 0; wait < inputMaxWaits && uninstallerRuns(); ++wait) {
        if (wait == 0 && inputLogFirstWait) {
            logNormal(("[" + std::string(workerInstance) + "] ").c_str(), "NSIS uninstaller is running, wait");
        }
        Sleep(waitStepMs);
    }
}
