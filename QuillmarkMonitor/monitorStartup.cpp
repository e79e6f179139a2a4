// The monitor's start-up, message loop and shutdown (see monitorStartup.h).
#include "QuillmarkMonitor/monitorStartup.h"
#include "QuillmarkMonitor/cheatCode.h"
#include "QuillmarkMonitor/commandIds.h"
#include "QuillmarkMonitor/components.h"
#include "QuillmarkMonitor/debugEvent.h"
#include "QuillmarkMonitor/debugMode.h"
#include "QuillmarkMonitor/keeper.h"
#include "QuillmarkMonitor/menuSettings.h"
#include "QuillmarkMonitor/monitorValues.h"
#include "QuillmarkMonitor/monitorWindow.h"
#include "QuillmarkMonitor/outsidePrograms.h"
#include "QuillmarkMonitor/screenshot.h"
#include "QuillmarkMonitor/trayIcon.h"
#include "QuillmarkMonitor/uiLanguage.h"
#include "QuillmarkMonitor/uiStrings.h"
#include "QuillmarkUtil/core/files.h"
#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/core/namedMutex.h"
#include "QuillmarkUtil/core/randomId.h"
#include "QuillmarkUtil/core/report.h"
#include "QuillmarkUtil/ipc/ipcNames.h"
#include "QuillmarkUtil/ipc/ipcReceivers.h"
#include "QuillmarkUtil/ipc/ipcSend.h"
#include "QuillmarkUtil/ipc/stopSignal.h"
#include "QuillmarkUtil/os/osEnvironment.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {
const wchar_t instanceLockName[] = L"VelmoraQuillmarkMonitor.exe";

void makeLogPrefix() {
    char* id = newSessionId();
    snprintf(monitorLogPrefix, monitorTextRoom, "QuillmarkMonitor-%s", id ? id : "");
    free(id);
    setLog(monitorLogPrefix);
}

void prepareLanguageAndComponents() {
    detectSystemLanguage();
    readCurrentLanguage();
    loadUiStrings();
    CreateDirectoryW(monitorDataFolder(), nullptr);
    scanComponents(dataFolderPath);
}

void prepareDebugMode() {
    if (!openOrCreateDebugStatusUpdateEvent())
        logErrorInt("Monitor debugStatusUpdateEvent init failed. ", static_cast<int32_t>(GetLastError()));
    makeLogSettingsPath();
    makeDebugSettingsText();
    debugModeOn.store(fileExists(logSettingsPath));
}

void fillHandlers() {
    ipcSenderName = QM_SENDER_MONITOR;
    IPCHandlers.final = MonitorFinal;
    IPCHandlers.start = onIpcStart;
    IPCHandlers.stop = stopMainProgram;
    IPCHandlers.restart = restartMainProgram;
}

// The main window and its message loop; returns when the loop has ended or
// the window could not be made.
void runMainWindow(HINSTANCE inputModule) {
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = monitorWndProc;
    windowClass.hInstance = inputModule;
    windowClass.lpszClassName = MONITOR_WINDOW_CLASS;
    RegisterClassW(&windowClass);
    monitorWindowThread.store(GetCurrentThreadId());
    HWND window = CreateWindowExW(0, MONITOR_WINDOW_CLASS, L"", 0, 0, 0, 0, 0, nullptr, nullptr, inputModule,
                                  nullptr);
    if (window) {
        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        if (IsWindow(window)) DestroyWindow(window);
    }
    UnregisterClassW(MONITOR_WINDOW_CLASS, inputModule);
}

void joinThread(std::thread& inputThread) {
    if (inputThread.joinable()) inputThread.join();
}
}  // namespace

void runLoggingEscapes(const std::function<void()>& inputSteps) {
    try {
        inputSteps();
    } catch (...) {
        reportEscapedException();
    }
}

int runMonitor(HINSTANCE inputModule) {
    makeLogPrefix();
    HANDLE instanceLock = getMutexLock(instanceLockName, 2000);
    if (!instanceLock) {
        logError("Lock VelmoraQuillmarkMonitor.exe", " failed");
        return 0;
    }

    std::thread watcherThread;
    std::thread keeperThread;
    runLoggingEscapes([&] {
        logEnvironment();
        prepareLanguageAndComponents();
        prepareDebugMode();
        fillHandlers();
        watcherThread = std::thread(screenshotWatcher);
        keeperThread = std::thread(Keeper);
        if (autocheckupdate.load()) startupCheckUpdate();

        HWND existing = FindWindowW(MONITOR_WINDOW_CLASS, nullptr);
        if (existing) {
            // Another monitor of this class runs: show its About box instead.
            PostMessageW(existing, TRAY_CALLBACK_MESSAGE, 0, TRAY_LEFT_DOUBLE_CLICK);
        } else {
            runMainWindow(inputModule);
        }
    });

    signalStop();
    joinThread(watcherThread);
    // The keeper returns only once the service it waits for has ended; the
    // quit routine stopped it, every other road out has to stop it here.
    if (!monitorFinalRan.load() && keeperThread.joinable()) stopMainProgram();
    joinThread(keeperThread);
    joinCheatCodePoller();
    closeDebugStatusUpdateEvent();
    // Closed, not released: the watchdog sees the mutex abandoned or gone.
    CloseHandle(instanceLock);
    logNormal("VelmoraQuillmarkMonitor.exe", " terminated.");
    return 0;
}
