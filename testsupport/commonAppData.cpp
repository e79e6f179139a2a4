// Moving the common application-data folder in tests (see commonAppData.h).
#include "testsupport/commonAppData.h"

#include <filesystem>

namespace {
const wchar_t shellFoldersKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
const wchar_t commonAppDataValue[] = L"Common AppData";

bool writeValue(bool inputPresent, DWORD inputType, const BYTE* inputData, size_t inputSize) {
    HKEY key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, shellFoldersKey, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return false;
    LSTATUS status = inputPresent ? RegSetValueExW(key, commonAppDataValue, 0, inputType, inputData,
                                                   static_cast<DWORD>(inputSize))
                                  : RegDeleteValueW(key, commonAppDataValue);
    RegCloseKey(key);
    return status == ERROR_SUCCESS;
}
}  // namespace

CommonAppDataOverride::CommonAppDataOverride(const std::wstring& inputFolder) {
    HKEY key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, shellFoldersKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return;
    DWORD size = 0;
    if (RegQueryValueExW(key, commonAppDataValue, nullptr, &savedType_, nullptr, &size) == ERROR_SUCCESS) {
        savedData_.resize(size);
        savedPresent_ = RegQueryValueExW(key, commonAppDataValue, nullptr, &savedType_, savedData_.data(), &size) ==
                        ERROR_SUCCESS;
    }
    RegCloseKey(key);
    if (!savedPresent_) return;
    std::error_code ignored;
    std::filesystem::create_directories(inputFolder, ignored);
    moved_ = writeValue(true, REG_SZ, reinterpret_cast<const BYTE*>(inputFolder.c_str()),
                        (inputFolder.size() + 1) * sizeof(wchar_t));
}

CommonAppDataOverride::~CommonAppDataOverride() {
    if (moved_) writeValue(savedPresent_, savedType_, savedData_.data(), savedData_.size());
}
