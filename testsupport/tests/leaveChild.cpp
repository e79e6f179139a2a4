// A test program for the test runner: "leave" starts a copy of itself that
// keeps running with this program's output handles and ends at once; "wait"
// is that copy; with no argument it just ends.
#include <windows.h>

#include <cstdio>
#include <cwchar>

int wmain(int argc, wchar_t** argv) {
    if (argc > 1 && wcscmp(argv[1], L"wait") == 0) {
        Sleep(INFINITE);
        return 0;
    }
    if (argc > 1 && wcscmp(argv[1], L"leave") == 0) {
        wchar_t path[MAX_PATH] = L"";
        GetModuleFileNameW(nullptr, path, MAX_PATH);
        wchar_t line[MAX_PATH + 16];
        swprintf(line, sizeof line / sizeof line[0], L"\"%ls\" wait", path);
        STARTUPINFOW startup = {};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
        startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
        PROCESS_INFORMATION process = {};
        if (!CreateProcessW(nullptr, line, nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) return 1;
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    std::printf("leaveChild done\n");
    return 0;
}
