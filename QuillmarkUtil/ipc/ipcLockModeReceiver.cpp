// The lock-mode thread of the IPC receivers. A sender holds the per-user mutex
// "<channel><instruction>" for 100 ms after each send; this thread looks at
// each such name about every 50 ms.
//
// The probe only opens a mutex that exists and never creates one: a probe
// that created the mutex, even for a moment, would look like a sender to a
// second receiver on the same channel (another instance, or a second start),
// and the two would fake instructions to each other, Suicide first. Only a
// mutex that another owner holds (or one that its holder abandoned) counts as
// a received instruction; any other failure is logged and acted on never, so
// a persistent error cannot fake a Suicide or a Stop.
#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/core/namedMutex.h"
#include "QuillmarkUtil/core/process.h"
#include "QuillmarkUtil/core/report.h"
#include "QuillmarkUtil/core/textTools.h"
#include "QuillmarkUtil/core/wideText.h"
#include "QuillmarkUtil/ipc/ipcNames.h"
#include "QuillmarkUtil/ipc/ipcReceivers.h"
#include "QuillmarkUtil/ipc/stopSignal.h"

#include <windows.h>

#include <string>

namespace {
enum class LockModeAction { suicide, monitorStart, handler };

struct LockModeInstruction {
    const char* name;
    const char* receivedText;
    LockModeAction action;
    void (*IPCHandlerTable::*handler)();
    const char* executeText;
    const char* missingText;
};

// Probed in this order every pass.
const LockModeInstruction lockModeInstructions[] = {
    {QM_INSTRUCTION_SUICIDE, "Recivie Suicide message", LockModeAction::suicide, nullptr, nullptr, nullptr},
    {QM_INSTRUCTION_MONITOR_START, "Recivie MonitorStart message", LockModeAction::monitorStart, nullptr,
     nullptr, nullptr},
    {QM_INSTRUCTION_START, "Recivie start message", LockModeAction::handler, &IPCHandlerTable::start,
     "Execute start function", "No start function"},
    {QM_INSTRUCTION_STOP, "Recivie stop message", LockModeAction::handler, &IPCHandlerTable::stop,
     "Execute stop function", "No stop function"},
    {QM_INSTRUCTION_RESTART, "Recivie restart message", LockModeAction::handler, &IPCHandlerTable::restart,
     "Execute restart function", "No restart function"},
};
const size_t lockModeInstructionCount = sizeof lockModeInstructions / sizeof lockModeInstructions[0];

enum class ProbeResult { free, held, failed };

ProbeResult probeLockModeMutex(const std::string& inputName) {
    std::wstring name = perUserMutexName(utf8ToWide(inputName.c_str()).c_str());
    if (name.empty()) return ProbeResult::failed;
    HANDLE mutex = OpenMutexW(SYNCHRONIZE, FALSE, name.c_str());
    if (!mutex) {
        DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND) return ProbeResult::free;
        // A mutex of that name that we may not even wait for is kept by someone.
        return error == ERROR_ACCESS_DENIED ? ProbeResult::held : ProbeResult::failed;
    }
    DWORD waited = WaitForSingleObject(mutex, 0);
    // An abandoned mutex became ours by the wait; give it back like a free one.
    if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED) ReleaseMutex(mutex);
    CloseHandle(mutex);
    if (waited == WAIT_TIMEOUT || waited == WAIT_ABANDONED) return ProbeResult::held;
    return waited == WAIT_OBJECT_0 ? ProbeResult::free : ProbeResult::failed;
}

void act(const LockModeInstruction& inputInstruction) {
    logNormal("IPC Message Lock Mode: ", inputInstruction.receivedText);
    switch (inputInstruction.action) {
    case LockModeAction::suicide:
        if (IPCHandlers.final) {
            logNormal("IPC Message Lock Mode: ", "Exec final function");
            IPCHandlers.final();
        }
        ExitProcess(0);
        break;
    case LockModeAction::monitorStart:
        hideNOWaitCommand(L"VelmoraQuillmarkWorker.exe -start");
        break;
    case LockModeAction::handler:
        runIPCHandler(IPCHandlers.*inputInstruction.handler, inputInstruction.executeText,
                      inputInstruction.missingText);
        break;
    }
}
}  // namespace

void ipcLockModeReceiver(const char* inputChannel) {
    if (!inputChannel) {
        QM_NULL_PARAM("inputChannel");
        return;
    }
    char channel[512] = {};
    copyString(channel, sizeof channel, inputChannel);
    // A failing probe is logged when it starts failing, not on every pass.
    bool probeFailing[lockModeInstructionCount] = {};

    while (suicideFlag.load() == 0 && stopFlag.load() == 0) {
        for (size_t index = 0; index < lockModeInstructionCount; ++index) {
            const LockModeInstruction& instruction = lockModeInstructions[index];
            std::string name = (std::string(channel) + instruction.name).substr(0, 511);
            ProbeResult probe = probeLockModeMutex(name);
            if (probe == ProbeResult::failed) {
                if (!probeFailing[index]) logError("IPC Message Lock Mode probe failed: ", instruction.name);
                probeFailing[index] = true;
                continue;
            }
            probeFailing[index] = false;
            if (probe == ProbeResult::free) continue;
            act(instruction);
            interruptibleSleep(100);
        }
        interruptibleSleep(50);
    }
}
