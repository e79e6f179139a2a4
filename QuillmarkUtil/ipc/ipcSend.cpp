// Sending IPC instructions (see ipcSend.h).
#include "QuillmarkUtil/ipc/ipcSend.h"
#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/core/namedMutex.h"
#include "QuillmarkUtil/core/report.h"
#include "QuillmarkUtil/core/wideText.h"
#include "QuillmarkUtil/ipc/quillmarkMessage.h"
#include "QuillmarkUtil/ipc/timeValue.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>

const char* ipcSenderName = nullptr;

namespace {
// Signs and sends the instruction to the window by WM_COPYDATA; returns when
// the receiver has handled it.
void sendCopyData(HWND inputWindow, const char* inputFrom, const char* inputTo, const char* inputInstruction) {
    char* timeText = getTimeValueHex();
    if (!timeText) return;
    QuillmarkMessage* message = buildQuillmarkMessage(inputFrom, inputTo, inputInstruction, "", timeText);
    free(timeText);
    if (!message) return;
    char* json = serializeQuillmarkMessage(message);
    freeQuillmarkMessage(message);
    if (!json) return;
    COPYDATASTRUCT data = {};
    data.dwData = 0;
    data.cbData = static_cast<DWORD>(strlen(json) + 1);
    data.lpData = json;
    SendMessageW(inputWindow, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
    free(json);
}
}  // namespace

bool sendIPCMsgWin(const char* kcstrInputFrom, const char* kcstrInputTo, const char* kcstrInputInstruction) {
    if (!kcstrInputFrom) {
        QM_NULL_PARAM("kcstrInputFrom");
        return false;
    }
    if (!kcstrInputTo) {
        QM_NULL_PARAM("kcstrInputTo");
        return false;
    }
    if (!kcstrInputInstruction) {
        QM_NULL_PARAM("kcstrInputInstruction");
        return false;
    }
    logNormal("Send message mode: ", "Windows api mode");
    HWND window = FindWindowW(utf8ToWide(kcstrInputTo).c_str(), nullptr);
    if (window) {
        sendCopyData(window, kcstrInputFrom, kcstrInputTo, kcstrInputInstruction);
    } else {
        logWarning(std::string(kcstrInputTo).substr(0, 255).c_str(), " not found");
    }

    // Lock mode reaches a receiver whose window is missing or did not get the message.
    logNormal("sendIPCMsgWin: ", "Lock Mode");
    std::string name = (std::string(kcstrInputTo) + kcstrInputInstruction).substr(0, 511);
    HANDLE lock = getMutexLock(utf8ToWide(name.c_str()).c_str(), 100);
    if (!lock) return false;
    Sleep(100);
    releaseMutexLock(lock);
    return true;
}

bool sendIPCMsg(const char* kcstrInputTo, const char* kcstrInputInstruction) {
    bool sent = false;
    if (!kcstrInputTo) {
        QM_NULL_PARAM("kcstrInputTo");
    } else if (!kcstrInputInstruction || !*kcstrInputInstruction) {
        logWarning("Instruction is empty", "");
    } else {
        sent = sendIPCMsgWin(ipcSenderName, kcstrInputTo, kcstrInputInstruction);
    }
    if (sent) {
        logNormal("Send message final result: ", "Success");
    } else {
        logError("Send message final result: ", "Fail");
    }
    return sent;
}
