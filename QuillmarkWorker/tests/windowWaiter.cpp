// Waits for a top-level window of a class, for tests driven from Linux: a
// program's IPC window is what other programs send their instructions to, and
// it may come up well after the process has started.
//
// Usage: windowWaiter <class name> <time-out in ms>
// Exit code 0 once such a window exists, 1 when none came within the time-out,
// 2 when the usage is wrong. Not a deliverable.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cwchar>

int main() {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!arguments || count != 3) {
        fprintf(stderr, "usage: windowWaiter <class name> <time-out in ms>\n");
        return 2;
    }
    const ULONGLONG timeoutMs = wcstoul(arguments[2], nullptr, 10);
    const ULONGLONG start = GetTickCount64();
    bool found = false;
    while (!(found = FindWindowW(arguments[1], nullptr) != nullptr) && GetTickCount64() - start < timeoutMs)
        Sleep(20);
    LocalFree(arguments);
    return found ? 0 : 1;
}
