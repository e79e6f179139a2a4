// Test senders for IPC channels (see ipcTestSend.h).
#include "testsupport/ipcTestSend.h"
#include "QuillmarkUtil/core/namedMutex.h"
#include "QuillmarkUtil/core/wideText.h"
#include "QuillmarkUtil/ipc/quillmarkMessage.h"
#include "QuillmarkUtil/ipc/timeValue.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {
const DWORD lockModeHoldMs = 400;  // several passes of the receiver's 50 ms poll
const UINT sendTimeoutMs = 10000;
}  // namespace

HWND channelWindow(const char* inputChannel) { return FindWindowW(utf8ToWide(inputChannel).c_str(), nullptr); }

bool sendInstructionByWindow(const char* inputChannel, const char* inputFrom, const char* inputInstruction) {
    HWND window = channelWindow(inputChannel);
    if (!window) return false;
    char* timeText = getTimeValueHex();
    QuillmarkMessage* message =
        timeText ? buildQuillmarkMessage(inputFrom, inputChannel, inputInstruction, "", timeText) : nullptr;
    free(timeText);
    char* json = message ? serializeQuillmarkMessage(message) : nullptr;
    freeQuillmarkMessage(message);
    if (!json) return false;
    COPYDATASTRUCT data = {};
    data.cbData = static_cast<DWORD>(strlen(json) + 1);
    data.lpData = json;
    DWORD_PTR result = 0;
    const bool sent = SendMessageTimeoutW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_NORMAL,
                                          sendTimeoutMs, &result) != 0;
    free(json);
    return sent;
}

bool sendInstructionByLockMode(const char* inputChannel, const char* inputInstruction) {
    const std::string name = std::string(inputChannel) + inputInstruction;
    HANDLE lock = getMutexLock(utf8ToWide(name.c_str()).c_str(), 100);
    if (!lock) return false;
    Sleep(lockModeHoldMs);
    releaseMutexLock(lock);
    return true;
}

bool sendSessionChangeTo(const char* inputChannel, WPARAM inputEvent) {
    HWND window = channelWindow(inputChannel);
    if (!window) return false;
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(window, WM_WTSSESSION_CHANGE, inputEvent, 0, SMTO_NORMAL, sendTimeoutMs, &result) !=
           0;
}
