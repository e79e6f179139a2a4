// Moves the prefix's common application-data folder (CSIDL_COMMON_APPDATA, the
// parent of the system's data folder) for the life of the object, through its
// registry value, so a test can give the data folder a path of its choosing.
// Every process of the prefix sees the move: tests that use it hold the
// resource lock quillmark-data-folder.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

class CommonAppDataOverride {
public:
    // Creates the folder and points the registry value at it.
    explicit CommonAppDataOverride(const std::wstring& inputFolder);
    // Puts the value back as it was.
    ~CommonAppDataOverride();
    CommonAppDataOverride(const CommonAppDataOverride&) = delete;
    CommonAppDataOverride& operator=(const CommonAppDataOverride&) = delete;

    // Whether the value was read and moved.
    bool active() const { return moved_; }

private:
    bool savedPresent_ = false;
    DWORD savedType_ = 0;
    std::vector<BYTE> savedData_;
    bool moved_ = false;
};
