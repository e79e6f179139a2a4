// monitorCommand.exe <command id>: posts a menu command (WM_COMMAND) to the
// tray monitor's window, as a click on its menu does: 61001 Stop, 61002 Start
// (for the browser test; not a deliverable). Exit code 0 when posted.
#include <windows.h>

#include <cwchar>

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) return 2;
    const WPARAM command = static_cast<WPARAM>(wcstoul(argv[1], nullptr, 10));
    HWND window = FindWindowW(L"VelmoraQuillmarkMonitor.exe", nullptr);
    if (!window) return 1;
    return PostMessageW(window, WM_COMMAND, command, 0) ? 0 : 1;
}
