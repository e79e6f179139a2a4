// Top-window watcher (see topWindowWatcher.h).
#include "Quillmark/topWindowWatcher.h"

#include <atomic>
#include <cstdlib>
#include <exception>
#include <thread>

#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/core/report.h"

namespace {
enum WatchMode { snapshotMode = 1, raisingMode = 2 };

struct TopWindowWatch {
    DWORD targetProcessId;
    bool allWindows;
    HWND* seenWindows;
    size_t capacity;
    size_t seenCount;
    int mode;
    std::atomic<uint8_t> stopFlag;
    std::thread thread;
};

TopWindowWatch topWindowWatch{0, false, nullptr, 256, 0, snapshotMode, {0}, {}};

bool alreadySeen(HWND inputWindow) {
    for (size_t i = 0; i < topWindowWatch.seenCount; i++) {
        if (topWindowWatch.seenWindows[i] == inputWindow) return true;
    }
    return false;
}

bool growList() {
    size_t capacity = topWindowWatch.capacity * 2;
    HWND* grown = static_cast<HWND*>(realloc(topWindowWatch.seenWindows, capacity * sizeof(HWND)));
    if (grown == nullptr) {
        logError("Resizing WNDListSize failed", "");
        return false;
    }
    topWindowWatch.seenWindows = grown;
    topWindowWatch.capacity = capacity;
    logNormalInt("Resize WNDListSize to ", static_cast<int32_t>(capacity));
    return true;
}

// Input-method windows belong to every window and must not cover the page.
bool neverRaised(const wchar_t* inputTitle) {
    return wcscmp(inputTitle, L"MSCTFIME UI") == 0 || wcscmp(inputTitle, L"Default IME") == 0;
}

void TopWindowWatcher() {
    topWindowWatch.mode = raisingMode;
    for (;;) {
        Sleep(300);
        if (topWindowWatch.stopFlag.load()) return;
        EnumWindows(RaiseNewWindow, 0);
        if (topWindowWatch.stopFlag.load()) return;
    }
}
}  // namespace

BOOL CALLBACK RaiseNewWindow(HWND inputWindow, LPARAM inputContext) {
    DWORD processId = 0;
    GetWindowThreadProcessId(inputWindow, &processId);
    if (!topWindowWatch.allWindows && processId != topWindowWatch.targetProcessId) return TRUE;
    if (topWindowWatch.seenWindows == nullptr) return FALSE;
    if (topWindowWatch.seenCount == topWindowWatch.capacity && !growList()) return FALSE;
    if (topWindowWatch.mode == raisingMode) {
        if (alreadySeen(inputWindow)) return TRUE;
        wchar_t title[512] = {};
        GetWindowTextW(inputWindow, title, 512);
        if (!neverRaised(title)) {
            logNormalWide("Set UI top: ", title);
            SetWindowPos(inputWindow, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
            logNormal("Set UI top: ", "Complete");
        }
    }
    topWindowWatch.seenWindows[topWindowWatch.seenCount++] = inputWindow;
    return TRUE;
}

size_t topWindowListCapacity() { return topWindowWatch.capacity; }

void StartTopWindowWatch(uint32_t inputProcessId, bool inputAllWindows) {
    if (topWindowWatch.thread.joinable()) StopTopWindowWatch();
    topWindowWatch.targetProcessId = inputProcessId;
    topWindowWatch.allWindows = inputAllWindows;
    topWindowWatch.seenWindows = static_cast<HWND*>(calloc(topWindowWatch.capacity, sizeof(HWND)));
    topWindowWatch.seenCount = 0;
    topWindowWatch.mode = snapshotMode;
    if (topWindowWatch.seenWindows == nullptr) {
        reportAllocationFailure("topWindowWatcher", __LINE__);
        return;
    }
    EnumWindows(RaiseNewWindow, 0);
    topWindowWatch.stopFlag.exchange(0);
    try {
        topWindowWatch.thread = std::thread(TopWindowWatcher);
    } catch (const std::exception& error) {
        logError("Top window watcher start failed: ", error.what());
    }
}

void StopTopWindowWatch() {
    topWindowWatch.stopFlag.exchange(1);
    if (topWindowWatch.thread.joinable()) topWindowWatch.thread.join();
    topWindowWatch.allWindows = false;
    free(topWindowWatch.seenWindows);
    topWindowWatch.seenWindows = nullptr;
    topWindowWatch.seenCount = 0;
}
