// Hidden command runners (Windows): no window, no inherited handles, the
// caller's environment and folder. The first word of the command line is found
// in the system's usual order, starting with the calling program's folder.
#include "QuillmarkUtil/core/process.h"
#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/core/report.h"
#include "QuillmarkUtil/core/wideText.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>

namespace {
// Callers read 0 as the command's success, so a command that never ran must
// not give 0.
const int notStarted = -1;

bool startHidden(wchar_t* commandLine, PROCESS_INFORMATION& process) {
    STARTUPINFOW startup = {};
    GetStartupInfoW(&startup);
    return CreateProcessW(nullptr, commandLine, nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                          &startup, &process) != FALSE;
}
}  // namespace

int hideWaitCommand(const wchar_t* inputCommand, bool inputUseInterpreter) {
    if (!inputCommand) return 1;
    size_t room = wcslen(inputCommand) + 16;
    wchar_t* commandLine = static_cast<wchar_t*>(calloc(room, sizeof(wchar_t)));
    if (!commandLine) {
        QM_ALLOC_FAIL();
        return notStarted;
    }
    swprintf(commandLine, room, inputUseInterpreter ? L"cmd /c %ls" : L"%ls", inputCommand);
    PROCESS_INFORMATION process = {};
    if (!startHidden(commandLine, process)) {
        logErrorInt("hideWaitCommand CreateProcess fail: ", static_cast<int32_t>(GetLastError()));
        free(commandLine);
        return notStarted;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = static_cast<DWORD>(notStarted);
    if (!GetExitCodeProcess(process.hProcess, &exitCode)) exitCode = static_cast<DWORD>(notStarted);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    free(commandLine);
    return static_cast<int>(exitCode);
}

void hideNOWaitCommand(const wchar_t* inputCommand) {
    if (!inputCommand) {
        QM_NULL_PARAM("inputCommand");
        return;
    }
    logNormal("hideNOWaitCommand: ", wideToUtf8(inputCommand).c_str());
    size_t room = wcslen(inputCommand) + 1;
    wchar_t* commandLine = static_cast<wchar_t*>(calloc(room, sizeof(wchar_t)));
    if (!commandLine) {
        QM_ALLOC_FAIL();
        return;
    }
    wmemcpy(commandLine, inputCommand, room);
    PROCESS_INFORMATION process = {};
    if (startHidden(commandLine, process)) {
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    } else {
        logErrorInt("hideNOWaitCommand CreateProcess fail: ", static_cast<int32_t>(GetLastError()));
    }
    free(commandLine);
}
