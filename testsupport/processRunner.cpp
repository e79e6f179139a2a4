// Child processes for multi-process tests (see processRunner.h).
#include "testsupport/processRunner.h"
#include "testsupport/logFixture.h"
#include "testsupport/waitUntil.h"

#include <tlhelp32.h>

#include <vector>

namespace {
std::vector<DWORD> processIdsNamed(const std::wstring& inputProgram) {
    std::vector<DWORD> ids;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return ids;
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
        if (_wcsicmp(entry.szExeFile, inputProgram.c_str()) == 0) ids.push_back(entry.th32ProcessID);
    CloseHandle(snapshot);
    return ids;
}
}  // namespace

long ChildProcess::wait(DWORD timeoutMs) {
    if (!process) return -1;
    if (WaitForSingleObject(process, timeoutMs) != WAIT_OBJECT_0) return -1;
    DWORD code = 0;
    GetExitCodeProcess(process, &code);
    return static_cast<long>(code);
}

void ChildProcess::kill() {
    if (process) TerminateProcess(process, 9);
}

ChildProcess::~ChildProcess() {
    if (process) CloseHandle(process);
}

ChildProcess startHelper(const std::wstring& program, const std::wstring& arguments) {
    ChildProcess child;
    std::wstring path = testProgramFolder() + L"\\" + program;
    std::wstring commandLine = L"\"" + path + L"\" " + arguments;
    std::vector<wchar_t> buffer(commandLine.begin(), commandLine.end());
    buffer.push_back(L'\0');
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    if (CreateProcessW(path.c_str(), buffer.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                       testProgramFolder().c_str(), &startup, &info)) {
        CloseHandle(info.hThread);
        child.process = info.hProcess;
        child.id = info.dwProcessId;
    }
    return child;
}

long runHelper(const std::wstring& program, const std::wstring& arguments, DWORD timeoutMs) {
    ChildProcess child = startHelper(program, arguments);
    long code = child.wait(timeoutMs);
    if (code == -1) child.kill();
    return code;
}

size_t endProgramsNamed(const std::wstring& inputProgram, DWORD inputGraceMs) {
    waitUntil([&] { return processIdsNamed(inputProgram).empty(); }, inputGraceMs);
    size_t ended = 0;
    for (DWORD id : processIdsNamed(inputProgram)) {
        HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id);
        if (!process) continue;
        if (TerminateProcess(process, 9)) ++ended;
        WaitForSingleObject(process, 5000);
        CloseHandle(process);
    }
    return ended;
}
