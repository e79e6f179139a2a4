// Session layer start-up (see sessionLayer.h).
#include "QuillmarkSession/sessionLayer.h"

#include <windows.h>

#include <cstdio>
#include <string>

#include "QuillmarkSession/channelValueStore.h"
#include "QuillmarkSession/sessionFolders.h"
#include "QuillmarkUtil/core/files.h"
#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/core/process.h"
#include "QuillmarkUtil/core/randomId.h"
#include "QuillmarkUtil/core/report.h"
#include "QuillmarkUtil/core/wideText.h"
#include "QuillmarkUtil/crypto/aesCbc.h"

namespace {
void writeVersionFile() {
    std::wstring path = std::wstring(sessionDataFolder) + L"\\VelmoraQuillmarkMainVersion";
    if (path.size() > 511) path.resize(511);
    if (!fileExists(path.c_str())) {
        hideWaitCommand((L"break>\"" + path + L"\"").c_str(), true);
    }
    FILE* file = _wfopen(path.c_str(), L"w");
    if (file == nullptr) {
        logWarning("Write Quillmark version: ", "Fail");
        return;
    }
    fputs("Quillmark version=" QUILLMARK_SERVER_VERSION, file);
    fclose(file);
}

// "Tempfile" made anew, with one folder per slot for the session copies.
void makeSessionFolders() {
    std::wstring tempFolder = std::wstring(sessionDataFolder) + L"\\Tempfile";
    hideWaitCommand((L"rmdir \"" + tempFolder + L"\" /s /q").c_str(), true);
    CreateDirectoryW(tempFolder.c_str(), nullptr);
    for (int i = 0; i < 32; i++) {
        CreateDirectoryW((tempFolder + L"\\Session_" + std::to_wstring(i)).c_str(), nullptr);
    }
}
}  // namespace

void InitSessionLayer(const wchar_t* inputExecutePath) {
    setLog("QuillmarkSession");
    if (inputExecutePath == nullptr) {
        reportNullParameter("inputExecutePath", "QuillmarkSession", __LINE__);
        return;
    }
    copyWideString(sessionDataFolder, SESSION_PATH_SIZE, copyPath);
    if (sessionDataFolder[0] != L'\0') CreateDirectoryW(sessionDataFolder, nullptr);
    copyWideString(sessionProgramFolder, SESSION_PATH_SIZE, inputExecutePath);

    if (!genRandom(aesCbcKey, sizeof aesCbcKey) || !genRandom(aesCbcIv, sizeof aesCbcIv)) {
        logError("Value store key: ", "Fail");
    }
    for (int i = 0; i < CHANNEL_VALUE_COUNT; i++) ResetChannelValue(i);

    // Without a data folder the paths below would name the root of the drive.
    if (sessionDataFolder[0] == L'\0') {
        logWarning("Data folder: ", "Empty");
        return;
    }
    writeVersionFile();
    makeSessionFolders();
}
