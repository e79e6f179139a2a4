// crashProcess.exe <program file name>: provokes an access violation in every
// running process of that name, from outside, with a remote thread that
// starts at address 0 (for the browser test's crash case; not a deliverable).
// Exit code 0 when a thread was started in at least one process, 1 otherwise.
#include <windows.h>
#include <tlhelp32.h>

#include <cwchar>

namespace {
bool crash(DWORD inputProcessId) {
    HANDLE process = OpenProcess(PROCESS_CREATE_THREAD | PROCESS_QUERY_INFORMATION | PROCESS_VM_OPERATION |
                                     PROCESS_VM_WRITE | PROCESS_VM_READ,
                                 FALSE, inputProcessId);
    if (!process) return false;
    HANDLE thread = CreateRemoteThread(process, nullptr, 0, reinterpret_cast<LPTHREAD_START_ROUTINE>(0), nullptr,
                                       0, nullptr);
    if (thread) CloseHandle(thread);
    CloseHandle(process);
    return thread != nullptr;
}
}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) return 2;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return 1;
    bool started = false;
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        if (_wcsicmp(entry.szExeFile, argv[1]) == 0 && crash(entry.th32ProcessID)) started = true;
    }
    CloseHandle(snapshot);
    return started ? 0 : 1;
}
