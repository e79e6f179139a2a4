// Debug mode (see debugMode.h): the settings file that switches file logging
// on in every program of the system, the desktop folder the logs go to, and
// the pulse that tells the programs already running.
#include "QuillmarkMonitor/debugMode.h"
#include "QuillmarkMonitor/aboutBox.h"
#include "QuillmarkMonitor/debugEvent.h"
#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/core/textTools.h"
#include "QuillmarkUtil/core/wideText.h"

#include <windows.h>
#include <shlobj.h>

#include <cstdio>
#include <cstdlib>
#include <string>

std::atomic<bool> debugModeOn{false};
char debugSettingsText[monitorTextRoom] = "";

namespace {
const char settingsSection[] = "VelmoraQuillmark";

// Closes an open About box, which ends its key reading; the box's own thread
// marks it closed when its message loop returns.
void closeAboutBox() {
    HWND about = FindWindowW(nullptr, ABOUT_BOX_CAPTION);
    if (about) PostMessageW(about, WM_CLOSE, 0, 0);
}
}  // namespace

void makeDebugSettingsText() {
    char desktop[MAX_PATH] = "";
    if (!SHGetSpecialFolderPathA(nullptr, desktop, CSIDL_DESKTOPDIRECTORY, FALSE)) desktop[0] = '\0';
    char piece[monitorTextRoom];
    debugSettingsText[0] = '\0';
    snprintf(piece, sizeof piece, "[%s]\n", settingsSection);
    appendString(debugSettingsText, piece);
    snprintf(piece, sizeof piece, "Log File=%s\\QuillmarkLog\\%s.txt\n", desktop, settingsSection);
    appendString(debugSettingsText, piece);
    appendString(debugSettingsText, "Log Level=5");
}

bool writeTextFile(const wchar_t* inputPath, const char* inputText) {
    if (!inputPath || !*inputPath || !inputText) return false;
    FILE* file = _wfopen(inputPath, L"w");
    if (!file) return false;
    fprintf(file, "%s", inputText);
    fclose(file);
    return true;
}

wchar_t* getDesktopPath() {
    wchar_t desktop[MAX_PATH] = L"";
    if (!SHGetSpecialFolderPathW(nullptr, desktop, CSIDL_DESKTOPDIRECTORY, FALSE)) return nullptr;
    return dupWideString(desktop);
}

void enableDebugLog() {
    if (!writeTextFile(logSettingsPath, debugSettingsText)) logWarning("[Warning] ", "Write log ini file fail");
    if (wchar_t* desktop = getDesktopPath()) {
        wchar_t folder[monitorTextRoom];
        copyWideString(folder, monitorTextRoom, (std::wstring(desktop) + L"\\QuillmarkLog").c_str());
        logNormalWide("Try to create: ", folder);
        CreateDirectoryW(folder, nullptr);
        free(desktop);
    }
    setLog(monitorLogPrefix);
}

void startDebugMode() {
    debugModeOn.store(true);
    closeAboutBox();
    enableDebugLog();
    pulseDebugStatusUpdateEvent();
}

void stopDebugMode() {
    debugModeOn.store(false);
    closeAboutBox();
    DeleteFileW(logSettingsPath);
    disableLog();
    pulseDebugStatusUpdateEvent();
}

void toggleDebugMode() {
    if (debugModeOn.load())
        stopDebugMode();
    else
        startDebugMode();
}
