// The system folder lookup (see systemFolder.h).
#include "platform/systemFolder.h"

#include <cstdint>
#include <stdexcept>

#include <fmt/format.h>

#include "platform/scopeExit.h"

namespace Orv::OS::Utility {

namespace Detail {

std::filesystem::path GetSystemFolder(const SystemFolderCalls& inputCalls) {
    PWSTR folderText = nullptr;
    Core::ScopeExit freeFolderText([&folderText] { CoTaskMemFree(folderText); });

    BOOL isWow64 = FALSE;
    if (!inputCalls.isWow64Process(GetCurrentProcess(), &isWow64)) {
        DWORD error = GetLastError();
        throw std::runtime_error(fmt::format("Failed to call IsWow64Process. Error code = {}", error));
    }
    const KNOWNFOLDERID& folderId = isWow64 ? FOLDERID_SystemX86 : FOLDERID_System;
    HRESULT result = inputCalls.getKnownFolderPath(folderId, 0, nullptr, &folderText);
    if (FAILED(result)) {
        throw std::runtime_error(fmt::format("Failed to get system known folder. ID = {}, Error Code = {:#08x}", 4,
                                             static_cast<std::uint32_t>(result)));
    }
    return std::filesystem::path(folderText);
}

}  // namespace Detail

std::filesystem::path GetSystemFolder() {
    return Detail::GetSystemFolder(Detail::SystemFolderCalls{&IsWow64Process, &SHGetKnownFolderPath});
}

}  // namespace Orv::OS::Utility
