// The sweep of the notification area (see trayArea.h). Runs on the keeper
// thread and on the window thread before the icon is added.
#include "QuillmarkMonitor/trayArea.h"
#include "QuillmarkUtil/core/log.h"

#include <cstdint>

namespace {
const int sweepStep = 5;
// A hung shell must not hold the keeper: each move waits at most this long.
const UINT moveTimeoutMs = 200;

int32_t lastError() { return static_cast<int32_t>(GetLastError()); }

void sweepChildrenOf(HWND inputParent, const char* inputMissingText) {
    if (!inputParent) {
        logErrorInt(inputMissingText, lastError());
        return;
    }
    EnumChildWindows(inputParent, sweepTrayChild, 0);
}
}  // namespace

void refreshTrayArea() {
    HWND tray = FindWindowExW(nullptr, nullptr, L"Shell_TrayWnd", nullptr);
    HWND notify = tray ? FindWindowExW(tray, nullptr, L"TrayNotifyWnd", nullptr) : nullptr;
    HWND pager = notify ? FindWindowExW(notify, nullptr, L"SysPager", nullptr) : nullptr;
    sweepChildrenOf(pager, "Get SysPager Error: ");
    sweepChildrenOf(FindWindowExW(nullptr, nullptr, L"NotifyIconOverflowWindow", nullptr),
                    "Get NotifyIconOverflowWindow Error: ");
}

BOOL CALLBACK sweepTrayChild(HWND inputWindow, LPARAM inputParam) {
    if (!inputWindow) {
        logWarningInt("NULL Handle, Error: ", lastError());
        return TRUE;
    }
    RECT client = {};
    if (!GetClientRect(inputWindow, &client)) return TRUE;
    for (int x = 0; x < client.right; x += sweepStep) {
        for (int y = 0; y < client.bottom; y += sweepStep) {
            DWORD_PTR ignored = 0;
            if (!SendMessageTimeoutW(inputWindow, WM_MOUSEMOVE, 0, MAKELPARAM(x, y), SMTO_ABORTIFHUNG,
                                     moveTimeoutMs, &ignored)) {
                return TRUE;
            }
        }
    }
    return TRUE;
}
