// processFigures <program file name>: prints one JSON line with the resident
// memory and the handle count of the running process of that name, read from
// outside as a monitoring tool would (scripts/benchmark.sh, the soak test).
//   {"pid":N,"workingSetKB":N,"privateKB":N,"handles":N}
// The handle count: see countProcessHandles. Exit code 1 when no
// such process runs.
#include <windows.h>
#include <psapi.h>
#include <tlhelp32.h>

#include <cstdio>
#include <cwchar>

#include "testsupport/resourceFigures.h"

namespace {

DWORD findProcess(const wchar_t* inputName)
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) {
        return 0;
    }
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof(entry);
    DWORD found = 0;
    for (BOOL more = Process32FirstW(snapshot, &entry); more && found == 0; more = Process32NextW(snapshot, &entry)) {
        if (_wcsicmp(entry.szExeFile, inputName) == 0) {
            found = entry.th32ProcessID;
        }
    }
    CloseHandle(snapshot);
    return found;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2) {
        fwprintf(stderr, L"usage: processFigures <program file name>\n");
        return 2;
    }
    DWORD processId = findProcess(argv[1]);
    HANDLE process = processId ? OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId) : nullptr;
    if (process == nullptr) {
        fwprintf(stderr, L"processFigures: %ls is not running\n", argv[1]);
        return 1;
    }
    PROCESS_MEMORY_COUNTERS_EX memory = {};
    memory.cb = sizeof(memory);
    GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof(memory));
    CloseHandle(process);
    printf("{\"pid\":%lu,\"workingSetKB\":%lu,\"privateKB\":%lu,\"handles\":%ld}\n", processId,
           static_cast<unsigned long>(memory.WorkingSetSize / 1024), static_cast<unsigned long>(memory.PrivateUsage / 1024),
           countProcessHandles(processId));
    return 0;
}
