// The keeper run inside a test program (see keeperHarness.h).
#include "QuillmarkMonitor/tests/keeperHarness.h"
#include "QuillmarkMonitor/keeper.h"
#include "QuillmarkMonitor/keeperState.h"
#include "QuillmarkMonitor/processHelpers.h"
#include "QuillmarkMonitor/trayIcon.h"
#include "QuillmarkUtil/ipc/ipcNames.h"
#include "QuillmarkUtil/ipc/ipcReceivers.h"
#include "QuillmarkUtil/ipc/ipcSend.h"
#include "QuillmarkUtil/ipc/stopSignal.h"

#include <condition_variable>
#include <mutex>

namespace {
const wchar_t trayWindowClass[] = L"QuillmarkKeeperTestTray";

LRESULT CALLBACK trayWindowProc(HWND inputWindow, UINT inputMessage, WPARAM inputWParam, LPARAM inputLParam) {
    if (inputMessage == WM_CLOSE) {
        deleteTrayIcon(inputWindow);
        DestroyWindow(inputWindow);
        return 0;
    }
    if (inputMessage == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(inputWindow, inputMessage, inputWParam, inputLParam);
}
}  // namespace

TrayWindowThread::TrayWindowThread() {
    std::mutex readyLock;
    std::condition_variable readyCondition;
    bool ready = false;
    thread_ = std::thread([&] {
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = trayWindowProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = trayWindowClass;
        RegisterClassW(&windowClass);
        HWND window = CreateWindowExW(0, trayWindowClass, L"", 0, 0, 0, 0, 0, nullptr, nullptr,
                                      GetModuleHandleW(nullptr), nullptr);
        const bool added = window && initTrayIcon(window);
        {
            std::lock_guard<std::mutex> guard(readyLock);
            window_ = window;
            iconAdded_ = added;
            ready = true;
        }
        readyCondition.notify_all();
        MSG message;
        while (window && GetMessageW(&message, nullptr, 0, 0) > 0) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        UnregisterClassW(trayWindowClass, GetModuleHandleW(nullptr));
    });
    std::unique_lock<std::mutex> guard(readyLock);
    readyCondition.wait(guard, [&] { return ready; });
}

TrayWindowThread::~TrayWindowThread() {
    if (window_) PostMessageW(window_, WM_CLOSE, 0, 0);
    thread_.join();
}

KeeperRun::KeeperRun() {
    // Every thread that read the previous run's stop signal has been joined.
    stopFlag.store(0);
    KeeperState.store(keeperRun);
    restartGate.store(true);
    mainProgramRunning.store(false);
    sessionSwitchedOut.store(0);
    ipcSenderName = QM_SENDER_MONITOR;
    IPCHandlers.start = onIpcStart;
    IPCHandlers.stop = stopMainProgram;
    IPCHandlers.restart = restartMainProgram;
    IPCHandlers.final = nullptr;
    keeper_ = std::thread(Keeper);
}

KeeperRun::~KeeperRun() {
    if (keeper_.joinable()) {
        signalStop();
        // The keeper waits for the service it started without a time limit.
        killProcess();
        keeper_.join();
    }
}

unsigned long KeeperRun::stopAndJoin() {
    const ULONGLONG before = GetTickCount64();
    signalStop();
    keeper_.join();
    return static_cast<unsigned long>(GetTickCount64() - before);
}

HWND KeeperRun::channelWindow(DWORD inputTimeoutMs) const {
    HWND window = nullptr;
    waitUntil([&] { return (window = FindWindowW(L"" QM_CHANNEL_MONITOR, nullptr)) != nullptr; }, inputTimeoutMs);
    return window;
}

bool sendSessionChange(HWND inputWindow, WPARAM inputEvent) {
    DWORD_PTR result = 0;
    return inputWindow &&
           SendMessageTimeoutW(inputWindow, WM_WTSSESSION_CHANGE, inputEvent, 0, SMTO_NORMAL, 10000, &result) != 0;
}
