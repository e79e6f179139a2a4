// The tray icon's popup menu. It is built anew for each right click from the
// current state (service running, language, debug mode, the two settings)
// and destroyed once tracked; the chosen entry reaches the main window as
// WM_COMMAND. Window thread.
#pragma once
#include <windows.h>

// The menu for the current state; the caller destroys it (DestroyMenu also
// frees the language submenu). NULL when a menu cannot be made.
HMENU buildTrayMenu();
// Builds the menu, tracks it at the cursor for the main window, destroys it.
void showTrayMenu(HWND inputWindow);
