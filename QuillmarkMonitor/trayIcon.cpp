// The tray icon record and its shell calls (see trayIcon.h).
//
// The icons are loaded as the record's own copies (not the module's shared
// ones), so destroying the one that is replaced is always right.
#include "QuillmarkMonitor/trayIcon.h"
#include "QuillmarkMonitor/keeperState.h"
#include "QuillmarkMonitor/trayIconIds.h"
#include "QuillmarkUtil/core/wideText.h"

#include <cstring>
#include <mutex>

NOTIFYICONDATAW trayIconData = {};

// The record the shell of this Windows generation expects in full.
static_assert(sizeof(NOTIFYICONDATAW) == 956, "tray icon record of the full current size");

namespace {
// Guards the record only. The shell calls run on a copy, outside the lock: a
// shell call waits for the shell, and while it waits the window thread handles
// messages sent to it (an instruction that quits takes the lock again).
std::mutex recordLock;

const UINT fillFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
// State and info fields stay empty, so no balloon is ever shown.
const UINT shellFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_STATE | NIF_INFO;

HICON loadTrayIcon(int inputId) {
    return static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(inputId), IMAGE_ICON, 0, 0, LR_DEFAULTCOLOR));
}

bool callShell(DWORD inputMessage, NOTIFYICONDATAW& inputRecord) {
    return Shell_NotifyIconW(inputMessage, &inputRecord) != FALSE;
}

bool showServiceState(bool inputRunning, int inputIconId) {
    mainProgramRunning.store(inputRunning);
    NOTIFYICONDATAW record;
    HICON replaced = nullptr;
    {
        std::lock_guard<std::mutex> guard(recordLock);
        // Before the main window has filled the record there is no icon to change.
        if (trayIconData.cbSize == 0) return false;
        replaced = trayIconData.hIcon;
        trayIconData.hIcon = loadTrayIcon(inputIconId);
        record = trayIconData;
    }
    const bool shown = callShell(NIM_MODIFY, record);
    if (replaced) DestroyIcon(replaced);
    return shown;
}
}  // namespace

bool initTrayIcon(HWND inputWindow) {
    NOTIFYICONDATAW record;
    HICON replaced = nullptr;
    {
        std::lock_guard<std::mutex> guard(recordLock);
        replaced = trayIconData.hIcon;
        memset(&trayIconData, 0, sizeof trayIconData);
        trayIconData.cbSize = sizeof trayIconData;
        trayIconData.hWnd = inputWindow;
        trayIconData.uID = 0;
        trayIconData.uFlags = fillFlags;
        trayIconData.uCallbackMessage = TRAY_CALLBACK_MESSAGE;
        trayIconData.hIcon = loadTrayIcon(IDI_MONITOR_ICON);
        copyWideString(trayIconData.szTip, sizeof trayIconData.szTip / sizeof(wchar_t), L"VelmoraQuillmark");
        trayIconData.uFlags = shellFlags;
        record = trayIconData;
    }
    if (replaced) DestroyIcon(replaced);
    return callShell(NIM_ADD, record);
}

bool addTrayIcon() {
    NOTIFYICONDATAW record;
    {
        std::lock_guard<std::mutex> guard(recordLock);
        record = trayIconData;
    }
    return callShell(NIM_ADD, record);
}

bool setTrayRunning() { return showServiceState(true, IDI_SERVICE_RUNNING); }

bool setTrayStopped() { return showServiceState(false, IDI_SERVICE_STOPPED); }

bool deleteTrayIcon(HWND inputWindow) {
    NOTIFYICONDATAW record;
    {
        std::lock_guard<std::mutex> guard(recordLock);
        record = trayIconData;
        memset(&trayIconData, 0, sizeof trayIconData);
    }
    record.hWnd = inputWindow;
    const bool deleted = callShell(NIM_DELETE, record);
    if (record.hIcon) DestroyIcon(record.hIcon);
    return deleted;
}
