// The access-allowed entries of a kernel object's DACL, as "SID=mask" texts,
// so tests can check the security a mutex was created with.
#pragma once
#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include <cstdio>
#include <string>
#include <vector>

// Opens the named mutex for reading its security (its owner may always do so).
inline std::vector<std::string> mutexDaclEntries(const wchar_t* name) {
    std::vector<std::string> entries;
    HANDLE object = OpenMutexW(READ_CONTROL, FALSE, name);
    if (!object) return entries;
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetSecurityInfo(object, SE_KERNEL_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl, nullptr,
                        &descriptor) != ERROR_SUCCESS) {
        CloseHandle(object);
        return entries;
    }
    for (DWORD i = 0; dacl && i < dacl->AceCount; ++i) {
        ACCESS_ALLOWED_ACE* ace = nullptr;
        if (!GetAce(dacl, i, reinterpret_cast<void**>(&ace)) || ace->Header.AceType != ACCESS_ALLOWED_ACE_TYPE)
            continue;
        char* sid = nullptr;
        if (!ConvertSidToStringSidA(&ace->SidStart, &sid)) continue;
        char text[128];
        snprintf(text, sizeof text, "%s=0x%lx", sid, static_cast<unsigned long>(ace->Mask));
        entries.push_back(text);
        LocalFree(sid);
    }
    LocalFree(descriptor);
    CloseHandle(object);
    return entries;
}
