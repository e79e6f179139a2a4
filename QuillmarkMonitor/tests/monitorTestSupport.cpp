// Shared pieces of the monitor's tests (see monitorTestSupport.h).
#include "QuillmarkMonitor/tests/monitorTestSupport.h"
#include "QuillmarkMonitor/cheatCode.h"
#include "QuillmarkMonitor/debugEvent.h"
#include "QuillmarkMonitor/debugMode.h"
#include "QuillmarkMonitor/monitorValues.h"
#include "QuillmarkUtil/ipc/stopSignal.h"
#include "QuillmarkUtil/core/wideText.h"
#include "testsupport/logFixture.h"

#include <filesystem>
#include <fstream>
#include <vector>

std::wstring freshFolder(const std::wstring& inputName) {
    const std::wstring folder = testProgramFolder() + L"\\" + inputName;
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

void useDataFolder(const std::wstring& inputFolder) {
    copyWideString(dataFolderPath, monitorTextRoom, inputFolder.c_str());
}

void writeInCodePage(const std::wstring& inputPath, const std::wstring& inputText, UINT inputCodePage) {
    std::string bytes;
    if (!inputText.empty()) {
        const int size = WideCharToMultiByte(inputCodePage, 0, inputText.c_str(), static_cast<int>(inputText.size()),
                                             nullptr, 0, nullptr, nullptr);
        bytes.resize(size > 0 ? size : 0);
        WideCharToMultiByte(inputCodePage, 0, inputText.c_str(), static_cast<int>(inputText.size()), &bytes[0],
                            size, nullptr, nullptr);
    }
    std::ofstream out(inputPath.c_str(), std::ios::binary | std::ios::trunc);
    out << bytes;
}

namespace {
struct CaptionSearch {
    const wchar_t* caption;
    std::vector<HWND> found;
};

BOOL CALLBACK collectOwnWindow(HWND window, LPARAM context) {
    CaptionSearch* search = reinterpret_cast<CaptionSearch*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t caption[256] = L"";
    GetWindowTextW(window, caption, 256);
    if (owner == GetCurrentProcessId() && wcscmp(caption, search->caption) == 0) search->found.push_back(window);
    return TRUE;
}
}  // namespace

std::vector<HWND> ownWindowsWithCaption(const wchar_t* inputCaption) {
    CaptionSearch search{inputCaption, {}};
    EnumWindows(collectOwnWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::wstring addComponent(const std::wstring& inputDataFolder, const std::wstring& inputFolder,
                          const std::wstring& inputName, const wchar_t* inputVersion) {
    const UINT big5 = 950;
    const std::wstring folder = inputDataFolder + L"\\" + inputFolder;
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    writeInCodePage(folder + L"\\DisplayName.txt", inputName, big5);
    if (inputVersion) writeInCodePage(folder + L"\\Version.txt", inputVersion, big5);
    return folder + L"\\DisplayName.txt";
}

void MonitorShutdown::TearDown() {
    signalStop();
    joinCheatCodePoller();
    if (debugModeOn.load()) stopDebugMode();
    closeDebugStatusUpdateEvent();
}

HWND waitForWindow(const wchar_t* inputCaption, DWORD inputTimeoutMs) {
    for (DWORD waited = 0; waited <= inputTimeoutMs; waited += 50) {
        for (HWND window : ownWindowsWithCaption(inputCaption))
            if (IsWindowVisible(window)) return window;
        Sleep(50);
    }
    return nullptr;
}

SeenBox readMessageBox(HWND inputWindow) {
    SeenBox seen;
    seen.window = inputWindow;
    wchar_t name[256] = L"";
    GetClassNameW(inputWindow, name, 256);
    seen.className = name;
    // The message is the box's static control of id 0xFFFF.
    HWND message = GetDlgItem(inputWindow, 0xFFFF);
    if (message) {
        const LRESULT length = SendMessageW(message, WM_GETTEXTLENGTH, 0, 0);
        std::vector<wchar_t> text(static_cast<size_t>(length) + 1, L'\0');
        SendMessageW(message, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
        seen.text = text.data();
    }
    return seen;
}

void clickOk(HWND inputWindow) {
    HWND ok = GetDlgItem(inputWindow, IDOK);
    if (ok) SendMessageW(ok, BM_CLICK, 0, 0);
}

bool waitUntilGone(HWND inputWindow, DWORD inputTimeoutMs) {
    for (DWORD waited = 0; waited <= inputTimeoutMs; waited += 50) {
        if (!IsWindow(inputWindow)) return true;
        Sleep(50);
    }
    return false;
}
