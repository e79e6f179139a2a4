// Test helper: opens one top-level window titled by its first argument and keeps
// it for the milliseconds of its second argument, so a test can watch a window
// of another process.
#include <windows.h>

#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "QuillmarkTestWindow";
    RegisterClassA(&windowClass);
    HWND window = CreateWindowExA(0, "QuillmarkTestWindow", argv[1], WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60, 60, 200,
                                  100, nullptr, nullptr, windowClass.hInstance, nullptr);
    if (window == nullptr) return 1;
    DWORD start = GetTickCount();
    DWORD keep = static_cast<DWORD>(atoi(argv[2]));
    while (GetTickCount() - start < keep) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
        Sleep(10);
    }
    DestroyWindow(window);
    return 0;
}
