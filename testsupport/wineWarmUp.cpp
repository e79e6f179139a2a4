// Creates and destroys one window, so that Wine starts its desktop process for
// the test run from the fixture (with no output to hold open) rather than from
// the first test that shows a window, whose output pipe it would inherit.
#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    HWND window = CreateWindowExW(0, L"STATIC", L"warm-up", WS_OVERLAPPED, 0, 0, 10, 10,
                                  nullptr, nullptr, instance, nullptr);
    if (window) DestroyWindow(window);
    return window ? 0 : 1;
}
