// Helpers of the multi-process IPC tests (see ipcPeerSupport.h).
#include "ipcPeerSupport.h"
#include "QuillmarkUtil/core/namedMutex.h"
#include "QuillmarkUtil/core/wideText.h"
#include "QuillmarkUtil/ipc/quillmarkMessage.h"
#include "QuillmarkUtil/ipc/timeValue.h"

#include <cstdio>
#include <cstdlib>

Peer::~Peer() {
    if (process.wait(0) == -1) process.kill();
    process.wait(5000);
}

Peer startPeer(const LogFixture& log, const std::string& channel, const std::string& options) {
    Peer peer(startHelper(L"ipcTestPeer.exe", utf8ToWide(("receive " + channel + " " + options).c_str())), channel);
    peer.ready = peer.process.process && waitForLine(log, peer.process.id, "Peer ready on " + channel, 15000);
    return peer;
}

std::string logTagOf(DWORD processId) {
    char tag[16];
    snprintf(tag, sizeof tag, "[%05lu-", static_cast<unsigned long>(processId % 100000));
    return tag;
}

std::vector<std::string> linesOf(const LogFixture& log, DWORD processId, const std::string& text) {
    std::vector<std::string> found;
    std::string tag = logTagOf(processId);
    for (const std::string& line : log.linesContaining(text))
        if (line.find(tag) != std::string::npos) found.push_back(line);
    return found;
}

bool waitForLines(const LogFixture& log, DWORD processId, const std::string& text, size_t count,
                  DWORD timeoutMs) {
    for (DWORD waited = 0;; waited += 50) {
        if (linesOf(log, processId, text).size() >= count) return true;
        if (waited >= timeoutMs) return false;
        Sleep(50);
    }
}

bool waitForLine(const LogFixture& log, DWORD processId, const std::string& text, DWORD timeoutMs) {
    return waitForLines(log, processId, text, 1, timeoutMs);
}

std::string signedMessageJson(const std::string& to, const std::string& instruction, int64_t offsetSeconds) {
    char* timeText = timeValueHex(getTimeValue() + static_cast<uint64_t>(offsetSeconds));
    QuillmarkMessage* message =
        buildQuillmarkMessage("QuillmarkWorker", to.c_str(), instruction.c_str(), "", timeText);
    free(timeText);
    char* json = serializeQuillmarkMessage(message);
    freeQuillmarkMessage(message);
    std::string text = json ? json : "";
    free(json);
    return text;
}

bool sendRawCopyData(const std::string& channel, const std::string& data, bool withZero) {
    HWND window = FindWindowW(utf8ToWide(channel.c_str()).c_str(), nullptr);
    if (!window) return false;
    COPYDATASTRUCT copy = {};
    copy.cbData = static_cast<DWORD>(data.size() + (withZero ? 1 : 0));
    copy.lpData = const_cast<char*>(data.c_str());
    SendMessageW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&copy));
    return true;
}

bool holdLockMode(const std::string& channel, const std::string& instruction, DWORD milliseconds) {
    HANDLE lock = getMutexLock(utf8ToWide((channel + instruction).c_str()).c_str(), 100);
    if (!lock) return false;
    Sleep(milliseconds);
    releaseMutexLock(lock);
    return true;
}
