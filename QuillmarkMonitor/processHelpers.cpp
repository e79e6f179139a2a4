// Process helpers (see processHelpers.h).
#include "QuillmarkMonitor/processHelpers.h"
#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/core/process.h"
#include "QuillmarkUtil/core/report.h"
#include "QuillmarkUtil/core/wideText.h"
#include "QuillmarkUtil/ipc/ipcNames.h"
#include "QuillmarkUtil/ipc/ipcSend.h"

#include <windows.h>
#include <psapi.h>
#include <tlhelp32.h>

#include <cstdio>
#include <string>

namespace {
constexpr int kPolls = 30;
constexpr DWORD kPollStepMs = 100;

bool moduleNameMatches(DWORD inputProcessId, const wchar_t* inputName) {
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, inputProcessId);
    if (!process) return false;
    HMODULE module = nullptr;
    DWORD needed = 0;
    wchar_t baseName[MAX_PATH] = {};
    bool match = false;
    if (K32EnumProcessModules(process, &module, sizeof(module), &needed) &&
        K32GetModuleBaseNameW(process, module, baseName, MAX_PATH) > 0) {
        match = _wcsicmp(baseName, inputName) == 0;
    }
    CloseHandle(process);
    return match;
}

bool snapshotNameMatches(const wchar_t* inputName) {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return false;
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof(entry);
    bool match = false;
    // The first entry is the system idle process.
    if (Process32FirstW(snapshot, &entry)) {
        while (!match && Process32NextW(snapshot, &entry)) {
            match = _wcsicmp(entry.szExeFile, inputName) == 0;
        }
    }
    CloseHandle(snapshot);
    return match;
}

// Ends every process whose name equals the name exactly, case included.
void terminateExactMatches(const std::wstring& inputExe) {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPALL, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return;
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        if (wcscmp(entry.szExeFile, inputExe.c_str()) != 0) continue;
        HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, entry.th32ProcessID);
        if (!process) continue;
        TerminateProcess(process, 9);
        CloseHandle(process);
    }
    CloseHandle(snapshot);
}

std::string bracketed(const char* inputWord) { return std::string("[") + inputWord + "] "; }

std::string formatted(const char* inputFormat, const char* inputFirst, const char* inputSecond) {
    char line[512];
    snprintf(line, sizeof(line), inputFormat, inputFirst, inputSecond);
    return line;
}

// The last step of both forms: whether the program is gone, logged and answered.
int shutdownState(const char* inputWord, const char* inputExe, const wchar_t* inputWideExe) {
    bool running = isProcessRunning(inputWideExe);
    std::string message = formatted("[%s] kill %s shutdown state: ", inputWord, inputExe);
    if (running) {
        logError(message.c_str(), "Fail");
    } else {
        logNormal(message.c_str(), "Success");
    }
    return running ? 0 : 1;
}

int killProcessAs(const char* inputWord, const char* inputExe) {
    std::wstring exe = utf8ToWide(inputExe);
    sendIPCMsg(inputExe, QM_INSTRUCTION_SUICIDE);
    terminateExactMatches(exe);
    for (int poll = 0; poll < kPolls && isProcessRunning(exe.c_str()); ++poll) Sleep(kPollStepMs);

    if (isProcessRunning(exe.c_str())) {
        logNormal(bracketed(inputWord).c_str(), formatted("%s kill %s fail", inputWord, inputExe).c_str());
        logNormal(bracketed(inputWord).c_str(), "Start command kill mode");
        wchar_t command[512];
        _snwprintf(command, 512, L"taskkill /F /im %ls /F", exe.c_str());
        command[511] = L'\0';
        logNormalWide("Command: ", command);
        hideWaitCommand(command, false);
        for (int poll = 0; poll < kPolls && isProcessRunning(exe.c_str()); ++poll) {
            logNormalInt(formatted("[%s] Wait for %s shutdown: ", inputWord, inputExe).c_str(), poll);
            Sleep(kPollStepMs);
        }
    } else {
        logNormal(bracketed(inputWord).c_str(), formatted("%s kill %s success", inputWord, inputExe).c_str());
    }
    return shutdownState(inputWord, inputExe, exe.c_str());
}
}  // namespace

bool isProcessRunning(const wchar_t* processName) {
    if (!processName) {
        QM_NULL_PARAM("processName");
        return false;
    }
    DWORD ids[1024];
    DWORD bytes = 0;
    if (!K32EnumProcesses(ids, sizeof(ids), &bytes)) {
        logError("EnumProcesses fail", "");
        return false;
    }
    for (DWORD i = 0; i < bytes / sizeof(DWORD); ++i) {
        if (ids[i] != 0 && moduleNameMatches(ids[i], processName)) return true;
    }
    return snapshotNameMatches(processName);
}

int killProcess() { return killProcessAs(QM_SENDER_MONITOR, QM_CHANNEL_SERVICE); }

int killProcess(const char* exeName) {
    if (!exeName) {
        QM_NULL_PARAM("inputTo");
        return shutdownState(QM_SENDER_WORKER, "(null)", nullptr);
    }
    return killProcessAs(QM_SENDER_WORKER, exeName);
}
