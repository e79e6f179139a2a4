// processFigures <program file name>: prints one JSON line with the resident
// memory and the handle count of the running process of that name, read from
// outside as a monitoring tool would (scripts/benchmark.sh, the soak test).
//   {"pid":N,"workingSetKB":N,"privateKB":N,"handles":N}
// The handle count is GetProcessHandleCount's, or, where that answers 0 (Wine),
// the number of the process's entries in the system's handle list. Exit code 1 when no
// such process runs.
#include <windows.h>
#include <psapi.h>
#include <tlhelp32.h>

#include <cstdio>
#include <cwchar>
#include <vector>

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

typedef NTSTATUS(NTAPI* QueryFunction)(ULONG, void*, ULONG, ULONG*);

// One system-wide query into a growing buffer; empty when it fails.
std::vector<unsigned char> querySystem(ULONG inputClass)
{
    QueryFunction query = reinterpret_cast<QueryFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQuerySystemInformation")));
    std::vector<unsigned char> buffer(1 << 20);
    if (query == nullptr) {
        return {};
    }
    for (;;) {
        ULONG needed = 0;
        NTSTATUS status = query(inputClass, buffer.data(), static_cast<ULONG>(buffer.size()), &needed);
        if (status == static_cast<NTSTATUS>(0xC0000004L)) {  // STATUS_INFO_LENGTH_MISMATCH
            buffer.resize(buffer.size() * 2);
            continue;
        }
        return status < 0 ? std::vector<unsigned char>() : buffer;
    }
}

// The handles the process holds, counted in the system's handle list
// (SystemHandleInformation); -1 when it cannot be read.
long countedHandles(DWORD inputProcessId)
{
    struct HandleEntry {
        ULONG processId;
        UCHAR objectType;
        UCHAR flags;
        USHORT handle;
        PVOID object;
        ACCESS_MASK access;
    };
    struct HandleList {
        ULONG count;
        HandleEntry entries[1];
    };
    const ULONG systemHandleInformation = 16;
    std::vector<unsigned char> buffer = querySystem(systemHandleInformation);
    if (buffer.empty()) {
        return -1;
    }
    const HandleList* list = reinterpret_cast<const HandleList*>(buffer.data());
    long count = 0;
    for (ULONG i = 0; i < list->count; i++) {
        if (list->entries[i].processId == inputProcessId) {
            count++;
        }
    }
    return count;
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
    DWORD handles = 0;
    GetProcessHandleCount(process, &handles);
    long counted = countedHandles(processId);
    CloseHandle(process);
    printf("{\"pid\":%lu,\"workingSetKB\":%lu,\"privateKB\":%lu,\"handles\":%ld}\n", processId,
           static_cast<unsigned long>(memory.WorkingSetSize / 1024), static_cast<unsigned long>(memory.PrivateUsage / 1024),
           handles != 0 ? static_cast<long>(handles) : counted);
    return 0;
}
