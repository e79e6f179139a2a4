// Handle and TLS index counts (see resourceFigures.h).
#include "testsupport/resourceFigures.h"

#include <vector>

namespace {

typedef LONG(NTAPI* QueryFunction)(ULONG, void*, ULONG, ULONG*);

// The system's handle list (SystemHandleInformation) into a growing buffer;
// empty when it cannot be read.
std::vector<unsigned char> systemHandleList()
{
    const ULONG systemHandleInformation = 16;
    const LONG lengthMismatch = static_cast<LONG>(0xC0000004L);
    QueryFunction query = reinterpret_cast<QueryFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQuerySystemInformation")));
    if (query == nullptr) {
        return {};
    }
    std::vector<unsigned char> buffer(1 << 20);
    for (;;) {
        ULONG needed = 0;
        LONG status = query(systemHandleInformation, buffer.data(), static_cast<ULONG>(buffer.size()), &needed);
        if (status != lengthMismatch) {
            return status < 0 ? std::vector<unsigned char>() : buffer;
        }
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace

long countProcessHandles(DWORD inputProcessId)
{
    if (HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, inputProcessId)) {
        DWORD handles = 0;
        BOOL read = GetProcessHandleCount(process, &handles);
        CloseHandle(process);
        if (read && handles != 0) {
            return static_cast<long>(handles);
        }
    }
    struct HandleEntry {
        ULONG processId;
        UCHAR objectType;
        UCHAR flags;
        USHORT handle;
        PVOID object;
        ACCESS_MASK access;
    };
    std::vector<unsigned char> list = systemHandleList();
    if (list.empty()) {
        return -1;
    }
    const ULONG count = *reinterpret_cast<const ULONG*>(list.data());
    const HandleEntry* entries = reinterpret_cast<const HandleEntry*>(list.data() + sizeof(ULONG_PTR));
    long held = 0;
    for (ULONG i = 0; i < count; i++) {
        if (entries[i].processId == inputProcessId) {
            held++;
        }
    }
    return held;
}

int countFreeTlsIndexes()
{
    std::vector<DWORD> taken;
    for (DWORD index = TlsAlloc(); index != TLS_OUT_OF_INDEXES; index = TlsAlloc()) {
        taken.push_back(index);
    }
    for (DWORD index : taken) {
        TlsFree(index);
    }
    return static_cast<int>(taken.size());
}
