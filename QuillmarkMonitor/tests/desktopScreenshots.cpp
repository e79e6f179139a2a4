// Desktop screenshots and the Print Screen key for tests (see desktopScreenshots.h).
#include "QuillmarkMonitor/tests/desktopScreenshots.h"
#include "testsupport/logFixture.h"

#include <shlobj.h>

std::wstring desktopFolder() {
    wchar_t path[MAX_PATH] = {};
    SHGetFolderPathW(nullptr, CSIDL_DESKTOPDIRECTORY, nullptr, SHGFP_TYPE_CURRENT, path);
    return path;
}

std::vector<std::wstring> screenshotFiles() {
    std::vector<std::wstring> found;
    for (const std::wstring& name : fileNamesIn(desktopFolder())) {
        if (name.rfind(L"VelmoraQuillmark ", 0) == 0 && name.size() > 4 && name.substr(name.size() - 4) == L".png")
            found.push_back(name);
    }
    return found;
}

void removeScreenshots() {
    for (const std::wstring& name : screenshotFiles()) DeleteFileW((desktopFolder() + L"\\" + name).c_str());
}

void pressPrintScreen(DWORD inputHoldMs) {
    INPUT key = {};
    key.type = INPUT_KEYBOARD;
    key.ki.wVk = VK_SNAPSHOT;
    SendInput(1, &key, sizeof key);
    Sleep(inputHoldMs);
    key.ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(1, &key, sizeof key);
}
