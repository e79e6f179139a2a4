// GetSystemFolder: the folder whose libraries a process of this bitness loads
// by full path: the 32-bit system folder for a 32-bit process on 64-bit
// Windows (WOW64), the system folder otherwise.
#pragma once
#include <windows.h>
#include <shlobj.h>

#include <filesystem>

namespace Orv::OS::Utility {

// Raises "Failed to call IsWow64Process. Error code = ..." or
// "Failed to get system known folder. ID = 4, Error Code = ...".
std::filesystem::path GetSystemFolder();

namespace Detail {

// The two system calls the lookup makes, so the choice can be checked where
// the system cannot show it (a 32-bit Windows has no WOW64).
struct SystemFolderCalls {
    BOOL(WINAPI* isWow64Process)(HANDLE, PBOOL);
    HRESULT(WINAPI* getKnownFolderPath)(REFKNOWNFOLDERID, DWORD, HANDLE, PWSTR*);
};

std::filesystem::path GetSystemFolder(const SystemFolderCalls& inputCalls);

}  // namespace Detail

}  // namespace Orv::OS::Utility
