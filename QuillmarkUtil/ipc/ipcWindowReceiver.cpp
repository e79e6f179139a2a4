// The window thread of the IPC receivers: a hidden top-level window whose class
// and title are the channel name. It takes signed instructions by WM_COPYDATA
// and the session-change notifications of this session. A thread timer of
// 50 ms wakes the loop so that it sees the stop flag.
#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/core/report.h"
#include "QuillmarkUtil/core/textTools.h"
#include "QuillmarkUtil/core/wideText.h"
#include "QuillmarkUtil/ipc/copyDataMessage.h"
#include "QuillmarkUtil/ipc/ipcNames.h"
#include "QuillmarkUtil/ipc/ipcReceivers.h"
#include "QuillmarkUtil/ipc/quillmarkMessage.h"
#include "QuillmarkUtil/ipc/stopSignal.h"

#include <windows.h>
#include <wtsapi32.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {
struct HandledInstruction {
    const char* name;
    void (*IPCHandlerTable::*handler)();
    const char* executeText;
    const char* missingText;
};

const HandledInstruction handledInstructions[] = {
    {QM_INSTRUCTION_START, &IPCHandlerTable::start, "Execute start function", "No start function"},
    {QM_INSTRUCTION_STOP, &IPCHandlerTable::stop, "Execute stop function", "No stop function"},
    {QM_INSTRUCTION_RESTART, &IPCHandlerTable::restart, "Execute restart function", "No restart function"},
};

void runInstruction(QuillmarkMessage* inputMessage) {
    const char* instruction = inputMessage->Instruction ? inputMessage->Instruction : "";
    logNormal("Receive COPYDATA message: ", instruction);
    if (strcmp(instruction, QM_INSTRUCTION_SUICIDE) == 0) {
        logNormal("Receive message: ", instruction);
        suicideFlag.exchange(1);
        if (IPCHandlers.final) {
            logNormal("Execute final function", "");
            IPCHandlers.final();
            return;
        }
        logNormal("Execute exit", "");
        freeQuillmarkMessage(inputMessage);
        ExitProcess(0);
    }
    for (const HandledInstruction& handled : handledInstructions) {
        if (strcmp(instruction, handled.name) != 0) continue;
        logNormal("Receive message: ", instruction);
        runIPCHandler(IPCHandlers.*handled.handler, handled.executeText, handled.missingText);
        return;
    }
    logNormal("Receive UNKNOW instruction: ", instruction);
    logNormal("Receive UNKNOW message: ", inputMessage->Message);
}

void onCopyData(const COPYDATASTRUCT* inputData) {
    QuillmarkMessage* message = receiveCopyDataMessage(inputData);
    if (!message) return;
    runInstruction(message);
    freeQuillmarkMessage(message);
}

void sessionSwitchedAway(const char* inputSignalText) {
    logNormal(inputSignalText, "");
    if (IPCHandlers.sessionFlag) {
        IPCHandlers.sessionFlag->store(1);
        return;
    }
    logWarning("DISCONNECT_HANDLER: ", "not set");
    if (IPCHandlers.final) {
        IPCHandlers.final();
    } else {
        ExitProcess(0);
    }
}

void sessionCameBack(const char* inputSignalText) {
    logNormal(inputSignalText, "");
    if (IPCHandlers.sessionFlag) {
        IPCHandlers.sessionFlag->store(0);
    } else {
        logWarning("CONNECT_HANDLER: ", "not set");
    }
}

void onSessionChange(WPARAM inputEvent) {
    switch (inputEvent) {
    case WTS_CONSOLE_CONNECT: sessionCameBack("Receive connect signal"); break;
    case WTS_REMOTE_CONNECT: sessionCameBack("Receive remote connect signal"); break;
    case WTS_SESSION_UNLOCK: sessionCameBack("Receive windows unlock signal"); break;
    case WTS_CONSOLE_DISCONNECT: sessionSwitchedAway("Receive disconnect signal"); break;
    case WTS_REMOTE_DISCONNECT: sessionSwitchedAway("Receive remote disconnect signal"); break;
    case WTS_SESSION_LOCK: sessionSwitchedAway("Receive windows lock signal"); break;
    default: logNormalInt("Receive unknow system signal: ", static_cast<int32_t>(inputEvent)); break;
    }
}
}  // namespace

LRESULT CALLBACK ipcWindowProc(HWND inputWindow, UINT inputMessage, WPARAM inputWParam, LPARAM inputLParam) {
    if (inputMessage == WM_COPYDATA) {
        onCopyData(reinterpret_cast<const COPYDATASTRUCT*>(inputLParam));
    } else if (inputMessage == WM_WTSSESSION_CHANGE) {
        onSessionChange(inputWParam);
    }
    return DefWindowProcW(inputWindow, inputMessage, inputWParam, inputLParam);
}

void ipcWindowReceiver(const char* inputChannel) {
    if (!inputChannel) {
        QM_NULL_PARAM("inputChannel");
        return;
    }
    char channel[512] = {};
    copyString(channel, sizeof channel, inputChannel);
    std::wstring className = utf8ToWide(channel);

    if (FindWindowW(className.c_str(), nullptr)) {
        logWarning("[Catastrophic failure] Start Windows API IPC message receiver: ", "Fail");
        return;
    }
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = ipcWindowProc;
    windowClass.lpszClassName = className.c_str();
    if (!RegisterClassW(&windowClass)) {
        logWarning("Start Windows API IPC message receiver: ", "Fail");
        return;
    }
    HWND window = CreateWindowExW(0, className.c_str(), className.c_str(), 0, 0, 0, 0, 0, nullptr, nullptr,
                                  nullptr, nullptr);
    if (!window) {
        logWarning("Start Windows API IPC message receiver: ", "Fail");
        UnregisterClassW(className.c_str(), nullptr);
        return;
    }
    logNormal("Windows API IPC message channel: ", channel);
    logNormal("Start Windows API IPC message receiver: ", "Success");

    WTSRegisterSessionNotification(window, NOTIFY_FOR_THIS_SESSION);
    UINT_PTR timer = SetTimer(nullptr, 0, 50, nullptr);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0 && stopFlag.load() == 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    KillTimer(nullptr, timer);
    WTSUnRegisterSessionNotification(window);
    if (IsWindow(window)) DestroyWindow(window);
    UnregisterClassW(className.c_str(), nullptr);
}
