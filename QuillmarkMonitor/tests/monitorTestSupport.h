// Shared pieces of the monitor's tests: a data folder of the test's own, files
// in a given code page, and the About box read from its real window by
// another thread.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// testProgramFolder()\<name>, emptied and created again.
std::wstring freshFolder(const std::wstring& inputName);
// Points the monitor's data folder at the given folder.
void useDataFolder(const std::wstring& inputFolder);
// Writes the text converted to the code page (950 for Big5), without a terminator.
void writeInCodePage(const std::wstring& inputPath, const std::wstring& inputText, UINT inputCodePage);
// A component folder below the data folder as the installation leaves it:
// "DisplayName.txt" and, unless the version is NULL, "Version.txt", in Big5.
// Returns the path of its "DisplayName.txt".
std::wstring addComponent(const std::wstring& inputDataFolder, const std::wstring& inputFolder,
                          const std::wstring& inputName, const wchar_t* inputVersion);

// What the monitor's shutdown gives back, for test programs that open the
// About box: the key poller joined, debug mode off, the event closed.
class MonitorShutdown : public ::testing::Environment {
public:
    void TearDown() override;
};

// What another thread saw of a top-level message box.
struct SeenBox {
    HWND window = nullptr;
    std::wstring className;
    std::wstring text;  // the static text of the message
};
// The top-level windows of this process with the caption (other programs of
// the prefix may show a box of the same caption at the same time).
std::vector<HWND> ownWindowsWithCaption(const wchar_t* inputCaption);
// Waits up to the time-out for a visible one.
HWND waitForWindow(const wchar_t* inputCaption, DWORD inputTimeoutMs);
// Reads the box's class and message text.
SeenBox readMessageBox(HWND inputWindow);
// Presses the box's OK button (BM_CLICK).
void clickOk(HWND inputWindow);
// Waits until the window is gone; false after the time-out.
bool waitUntilGone(HWND inputWindow, DWORD inputTimeoutMs);
