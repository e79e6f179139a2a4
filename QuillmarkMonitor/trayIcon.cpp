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
std::mutex recordLock;

const UINT fillFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
// State and info fields stay empty, so no balloon is ever shown.
const UINT shellFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_STATE | NIF_INFO;

HICON loadTrayIcon(int inputId) {
    return static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(inputId), IMAGE_ICON, 0, 0, LR_DEFAULTCOLOR));
}

// Caller holds recordLock.
void replaceIcon(int inputId) {
    if (trayIconData.hIcon) DestroyIcon(trayIconData.hIcon);
    trayIconData.hIcon = loadTrayIcon(inputId);
}

bool showServiceState(bool inputRunning, int inputIconId) {
    mainProgramRunning.store(inputRunning);
    std::lock_guard<std::mutex> guard(recordLock);
    // Before the main window has filled the record there is no icon to change.
    if (trayIconData.cbSize == 0) return false;
    replaceIcon(inputIconId);
    return Shell_NotifyIconW(NIM_MODIFY, &trayIconData) != FALSE;
}
}  // namespace

bool initTrayIcon(HWND inputWindow) {
    std::lock_guard<std::mutex> guard(recordLock);
    if (trayIconData.hIcon) DestroyIcon(trayIconData.hIcon);
    memset(&trayIconData, 0, sizeof trayIconData);
    trayIconData.cbSize = sizeof trayIconData;
    trayIconData.hWnd = inputWindow;
    trayIconData.uID = 0;
    trayIconData.uFlags = fillFlags;
    trayIconData.uCallbackMessage = TRAY_CALLBACK_MESSAGE;
    replaceIcon(IDI_MONITOR_ICON);
    copyWideString(trayIconData.szTip, sizeof trayIconData.szTip / sizeof(wchar_t), L"VelmoraQuillmark");
    trayIconData.uFlags = shellFlags;
    return Shell_NotifyIconW(NIM_ADD, &trayIconData) != FALSE;
}

bool addTrayIcon() {
    std::lock_guard<std::mutex> guard(recordLock);
    return Shell_NotifyIconW(NIM_ADD, &trayIconData) != FALSE;
}

bool setTrayRunning() { return showServiceState(true, IDI_SERVICE_RUNNING); }

bool setTrayStopped() { return showServiceState(false, IDI_SERVICE_STOPPED); }

bool deleteTrayIcon(HWND inputWindow) {
    std::lock_guard<std::mutex> guard(recordLock);
    trayIconData.hWnd = inputWindow;
    if (trayIconData.hIcon) DestroyIcon(trayIconData.hIcon);
    trayIconData.hIcon = nullptr;
    const bool deleted = Shell_NotifyIconW(NIM_DELETE, &trayIconData) != FALSE;
    memset(&trayIconData, 0, sizeof trayIconData);
    return deleted;
}
