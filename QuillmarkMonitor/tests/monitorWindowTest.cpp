// The main window in the test process: its creation adds the tray icon, and
// the quit routine removes it and ends the window thread's message loop,
// whether it runs on that thread (WM_CLOSE) or on another one (the IPC final
// handler's thread). Menu commands that change the settings show in the next
// menu. Runs in a prefix of its own: the quit routine ends every
// VelmoraQuillmark.exe of the prefix.
#include "QuillmarkMonitor/commandIds.h"
#include "QuillmarkMonitor/debugMode.h"
#include "QuillmarkMonitor/keeperState.h"
#include "QuillmarkMonitor/menuSettings.h"
#include "QuillmarkMonitor/monitorWindow.h"
#include "QuillmarkMonitor/tests/menuReader.h"
#include "QuillmarkMonitor/trayMenu.h"
#include "QuillmarkMonitor/uiLanguage.h"
#include "QuillmarkMonitor/uiStrings.h"
#include "testsupport/testLog.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>

#include <atomic>
#include <functional>
#include <thread>

namespace {
bool iconPresent(HWND inputWindow) {
    NOTIFYICONDATAW probe = {};
    probe.cbSize = sizeof probe;
    probe.hWnd = inputWindow;
    probe.uID = 0;
    return Shell_NotifyIconW(NIM_MODIFY, &probe) != FALSE;
}

// The main window on a thread of its own, running the message loop as the
// start-up does; the window is destroyed only when the test lets it.
class MainWindowThread {
public:
    MainWindowThread() {
        HANDLE created = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        thread_ = std::thread([this, created] {
            WNDCLASSW windowClass = {};
            windowClass.lpfnWndProc = monitorWndProc;
            windowClass.hInstance = GetModuleHandleW(nullptr);
            windowClass.lpszClassName = MONITOR_WINDOW_CLASS;
            RegisterClassW(&windowClass);
            monitorWindowThread.store(GetCurrentThreadId());
            window_ = CreateWindowExW(0, MONITOR_WINDOW_CLASS, L"", 0, 0, 0, 0, 0, nullptr, nullptr,
                                      GetModuleHandleW(nullptr), nullptr);
            SetEvent(created);
            if (window_) {
                MSG message;
                while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
            }
            loopEnded_.store(true);
            WaitForSingleObject(release_, INFINITE);
            if (window_ && IsWindow(window_)) DestroyWindow(window_);
            UnregisterClassW(MONITOR_WINDOW_CLASS, GetModuleHandleW(nullptr));
        });
        WaitForSingleObject(created, 20000);
        CloseHandle(created);
    }
    ~MainWindowThread() {
        if (!loopEnded_.load() && window_) PostMessageW(window_, WM_QUIT, 0, 0);
        SetEvent(release_);
        thread_.join();
        CloseHandle(release_);
    }
    HWND window() const { return window_; }
    bool waitForLoopEnd(DWORD inputTimeoutMs) const {
        for (DWORD waited = 0; !loopEnded_.load() && waited < inputTimeoutMs; waited += 20) Sleep(20);
        return loopEnded_.load();
    }

private:
    HANDLE release_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::atomic<bool> loopEnded_{false};
    HWND window_ = nullptr;
    std::thread thread_;
};

TEST(MonitorWindowTest, QuitRoutineRemovesTheIconAndEndsTheWindowLoop) {
    struct Road {
        const char* name;
        std::function<void(HWND)> quit;
    };
    const Road roads[] = {
        {"WM_CLOSE on the window thread", [](HWND inputWindow) { PostMessageW(inputWindow, WM_CLOSE, 0, 0); }},
        {"menu Quit on the window thread", [](HWND inputWindow) { PostMessageW(inputWindow, WM_COMMAND, commandQuit, 0); }},
        {"final handler on another thread", [](HWND) { MonitorFinal(); }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        KeeperState.store(keeperRun);
        MainWindowThread main;
        ASSERT_NE(main.window(), nullptr);
        EXPECT_EQ(monitorMainWindow.load(), main.window());
        EXPECT_TRUE(iconPresent(main.window()));

        road.quit(main.window());
        EXPECT_TRUE(main.waitForLoopEnd(15000));
        // The window still exists here: the icon is gone because it was deleted.
        EXPECT_TRUE(IsWindow(main.window()));
        EXPECT_FALSE(iconPresent(main.window()));
        EXPECT_EQ(KeeperState.load(), keeperStopped);
    }
}

TEST(MonitorWindowTest, TaskbarCreatedAddsTheIconAgain) {
    ASSERT_NE(registerTaskbarCreated, 0u);
    EXPECT_EQ(registerTaskbarCreated, RegisterWindowMessageW(L"TaskbarCreated"));
    TestLog log;
    MainWindowThread main;
    ASSERT_NE(main.window(), nullptr);
    // The shell still shows the icon: adding it again fails and is logged.
    SendMessageW(main.window(), registerTaskbarCreated, 0, 0);
    EXPECT_EQ(log.messagesContaining("Add icon: fail").size(), 1u);
    EXPECT_TRUE(iconPresent(main.window()));
    NOTIFYICONDATAW lost = {};
    lost.cbSize = sizeof lost;
    lost.hWnd = main.window();
    ASSERT_TRUE(Shell_NotifyIconW(NIM_DELETE, &lost));
    ASSERT_FALSE(iconPresent(main.window()));
    SendMessageW(main.window(), registerTaskbarCreated, 0, 0);
    EXPECT_TRUE(iconPresent(main.window()));
    EXPECT_EQ(log.messagesContaining("Add icon: fail").size(), 1u);
}

TEST(MonitorWindowTest, SettingCommandsShowInTheNextMenu) {
    LanguageCode.store(languageEnglish);
    loadUiStrings();
    debugModeOn.store(true);
    isScreenShot.store(false);
    autocheckupdate.store(true);
    mainProgramRunning.store(false);
    auto checkOf = [](unsigned inputCommand) {
        HMENU menu = buildTrayMenu();
        const std::vector<MenuEntry> entries = readMenu(menu);
        DestroyMenu(menu);
        for (const MenuEntry& entry : entries)
            if (entry.id == inputCommand) return entry.checked ? 1 : 0;
        return -1;
    };
    struct Step {
        unsigned command;
        int screenshotsChecked;
        int autoUpdateChecked;
    };
    const Step steps[] = {
        {commandScreenshots, 1, 1},
        {commandAutoUpdate, 1, 0},
        {commandScreenshots, 0, 0},
        {commandAutoUpdate, 0, 1},
        // Not a command of the window: nothing changes.
        {61011, 0, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.command);
        runMonitorCommand(step.command);
        EXPECT_EQ(checkOf(commandScreenshots), step.screenshotsChecked);
        EXPECT_EQ(checkOf(commandAutoUpdate), step.autoUpdateChecked);
    }
}
}  // namespace
