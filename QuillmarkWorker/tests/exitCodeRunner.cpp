// Runs one Windows program for a test driven from Linux and prints its process
// id and its whole exit code: wine itself hands back only the low 8 bits.
//
// Usage: exitCodeRunner <program> [<argument text>]
// The program runs hidden with the command line "<program>" <argument text>,
// so an argument text that is empty, has blanks or trailing blanks reaches it
// as given. Prints "<process id> <exit code>" when it has ended; exit code 0,
// or 2 when the usage is wrong and 3 when the program could not be started.
// Not a deliverable.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>

int main() {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!arguments || count < 2 || count > 3) {
        fprintf(stderr, "usage: exitCodeRunner <program> [<argument text>]\n");
        return 2;
    }
    std::wstring commandLine = L"\"" + std::wstring(arguments[1]) + L"\"";
    if (count == 3 && arguments[2][0]) commandLine += L" " + std::wstring(arguments[2]);
    LocalFree(arguments);

    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    PROCESS_INFORMATION started = {};
    if (!CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                        &startup, &started)) {
        fprintf(stderr, "exitCodeRunner: cannot start (error %lu)\n", GetLastError());
        return 3;
    }
    CloseHandle(started.hThread);
    WaitForSingleObject(started.hProcess, INFINITE);
    DWORD exitCode = 0;
    GetExitCodeProcess(started.hProcess, &exitCode);
    CloseHandle(started.hProcess);
    printf("%lu %lu\n", started.dwProcessId, exitCode);
    fflush(stdout);
    return 0;
}
