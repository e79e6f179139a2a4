// Launching the upgrader and Wickfield (see outsidePrograms.h).
#include "QuillmarkMonitor/outsidePrograms.h"
#include "QuillmarkUtil/core/folders.h"
#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/core/process.h"
#include "QuillmarkUtil/core/wideText.h"
#include "QuillmarkUtil/ipc/stopSignal.h"

#include <windows.h>
#include <shellapi.h>

#include <cstdint>
#include <cstdlib>

wchar_t upgraderPath[UPGRADER_PATH_ROOM] = {};

namespace {
void launchUpgrader(const wchar_t* inputParameters) {
    buildUpgraderPath();
    ShellExecuteW(nullptr, nullptr, upgraderPath, inputParameters, nullptr, SW_HIDE);
    // Written after every launch: the only sign of an upgrader that did not start.
    logNormalInt("ShellExecute error:", static_cast<int32_t>(GetLastError()));
}
}  // namespace

void buildUpgraderPath() {
    upgraderPath[0] = L'\0';
    wchar_t* folder = getModuleDirectory();
    if (folder) {
        copyWideString(upgraderPath, UPGRADER_PATH_ROOM, folder);
        free(folder);
    }
    appendWideString(upgraderPath, L"\\");
    appendWideString(upgraderPath, L"VelmoraQuillmarkUpgrader.exe");
}

void startupCheckUpdate() {
    interruptibleSleep(2000);
    launchUpgrader(L"-checkupdate_noalert");
    interruptibleSleep(500);
}

void manualCheckUpdate() {
    buildUpgraderPath();
    logNormalWide("Check Quillmark: ", upgraderPath);
    launchUpgrader(L"-checkupdate");
    interruptibleSleep(1000);
}

std::wstring wickfieldPath() {
    wchar_t* dataFolder = getCopyPath("VelmoraQuillmark");
    std::string path = wideToUtf8(dataFolder);
    free(dataFolder);
    path += "\\Wickfield\\Wickfield.exe";
    // Back with the same UTF-8 it was made with, so a data folder outside
    // ASCII names the same file.
    return utf8ToWide(path.c_str());
}

void startWickfield() {
    const std::wstring path = wickfieldPath();
    logNormal("Start Wickfield", "");
    logNormalWide("filepath: ", path.c_str());
    hideNOWaitCommand(path.c_str());
}
