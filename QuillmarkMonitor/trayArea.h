// The sweep of the notification area: a mouse move over every icon position
// makes the shell drop the icons of processes that have ended.
#pragma once
#include <windows.h>

// Sweeps the children of Shell_TrayWnd > TrayNotifyWnd > SysPager and of
// NotifyIconOverflowWindow; logs each of the two it cannot find.
void refreshTrayArea();
// Enumeration callback: WM_MOUSEMOVE at every 5th x and y of the child's
// client area. Always TRUE, so the enumeration goes on.
BOOL CALLBACK sweepTrayChild(HWND inputWindow, LPARAM inputParam);
