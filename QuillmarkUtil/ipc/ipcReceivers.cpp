// Start and join of the IPC receiver threads, and the handler table they use.
// Every receiver thread started is kept until joinIPCReceivers, so a second
// start (whose window thread ends at once on the existing window) is joined too.
#include "QuillmarkUtil/ipc/ipcReceivers.h"
#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/core/report.h"
#include "QuillmarkUtil/ipc/stopSignal.h"
#include "QuillmarkUtil/os/osVersion.h"

#include <mutex>
#include <new>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

IPCHandlerTable IPCHandlers = {};
const char* ipcChannelName = nullptr;
std::atomic<uint8_t> suicideFlag{0};

namespace {
std::mutex slotsLock;
std::vector<std::thread> windowThreads;
std::vector<std::thread> lockModeThreads;

void joinAll(std::vector<std::thread>& inputThreads) {
    for (std::thread& thread : inputThreads) {
        if (thread.joinable()) thread.join();
    }
    inputThreads.clear();
}
}  // namespace

void runIPCHandler(void (*inputHandler)(), const char* inputExecuteText, const char* inputMissingText) {
    if (inputHandler) {
        logNormal(inputExecuteText, "");
        inputHandler();
    } else {
        logNormal(inputMissingText, "");
    }
}

void startIPCReceivers() {
    if (!ipcChannelName) {
        QM_NULL_PARAM("ipcChannelName");
        return;
    }
    // Each thread gets its own copy of the name, so nothing it reads is freed under it.
    try {
        std::string channel(ipcChannelName);
        std::lock_guard<std::mutex> guard(slotsLock);
        windowThreads.emplace_back([channel] { ipcWindowReceiver(channel.c_str()); });
        lockModeThreads.emplace_back([channel] { ipcLockModeReceiver(channel.c_str()); });
    } catch (const std::bad_alloc&) {
        QM_ALLOC_FAIL();
        return;
    } catch (const std::system_error&) {
        logError("Start IPC message receiver: ", "Fail");
    }
    if (getOSVersionFlags() & osWindowsXP) {
        logNormal("IPC mode: ", "Windows API mode");
    } else {
        logNormal("IPC mode: ", "Cross platform + Windows API mode");
        interruptibleSleep(500);
    }
}

void joinIPCReceivers() {
    std::vector<std::thread> windows;
    std::vector<std::thread> lockModes;
    {
        std::lock_guard<std::mutex> guard(slotsLock);
        windows.swap(windowThreads);
        lockModes.swap(lockModeThreads);
    }
    joinAll(windows);
    joinAll(lockModes);
}
