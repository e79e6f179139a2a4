// Deletion of a file or folder and its emptied parents (see deleteTarget.h).
#include "QuillmarkWorker/deleteTarget.h"
#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/core/wideText.h"
#include "QuillmarkWorker/uninstallerWait.h"
#include "QuillmarkWorker/workerState.h"

#include <windows.h>

#include <cstring>

namespace {
const size_t pathRoom = 512;
const int uninstallerWaits = 30;
const DWORD afterUninstallerMs = 200;
const int deleteTries = 11;
const DWORD retryWaitMs = 500;

// Eleven tries, each failed one followed by 500 ms: a file or folder that stays
// in use ends the task after about 5.5 s.
bool deleteWithRetries(BOOL(WINAPI* inputDelete)(LPCWSTR), const std::wstring& inputPath) {
    for (int attempt = 0; attempt < deleteTries; ++attempt) {
        if (inputDelete(inputPath.c_str())) return true;
        Sleep(retryWaitMs);
    }
    return false;
}

std::string pathLine(const char* inputFormat, const std::wstring& inputPath) {
    std::string path = wideToUtf8(inputPath.c_str());
    std::string format(inputFormat);
    size_t at = format.find("%s");
    return format.substr(0, at) + path + format.substr(at + 2);
}

// Cut at the last '\'; a path without one stays as it is.
void cutLastComponent(std::wstring& ioPath) {
    size_t separator = ioPath.rfind(L'\\');
    if (separator != std::wstring::npos) ioPath.erase(separator);
}

// Removes the folder, then each parent in turn, until one cannot be removed.
// A folder given with a trailing separator is the same folder: without it the
// walk up would try the removed folder again instead of its parent.
void deleteFolders(std::wstring path) {
    while (path.size() > 1 && (path.back() == L'\\' || path.back() == L'/')) path.pop_back();
    while (!path.empty()) {
        if (!deleteWithRetries(RemoveDirectoryW, path)) {
            logNormal(pathLine("Delete %s retry too many times", path).c_str(), "");
            return;
        }
        logNormal(pathLine("Delete %s success", path).c_str(), "");
        cutLastComponent(path);
    }
}

void deleteFileAndFolders(std::wstring path) {
    if (!deleteWithRetries(DeleteFileW, path)) {
        logNormal("Try too many times", "");
        return;
    }
    logNormal(pathLine("Delete %s success", path).c_str(), "");
    cutLastComponent(path);
    logNormal("Folder mode", "");
    deleteFolders(path);
}
}  // namespace

DeleteMode deleteModeOf(const std::wstring& inputPath) {
    size_t last = inputPath.find_last_of(L"./\\");
    if (last == std::wstring::npos) return DeleteMode::fileWithoutMode;
    return inputPath[last] == L'.' ? DeleteMode::file : DeleteMode::folder;
}

int deleteTarget(const char* inputCommandLine) {
    logNormal("Delete area", "");
    logNormal("Start", "");
    workerSelfDelete = true;

    const char* blank = strchr(inputCommandLine, ' ');
    if (!blank) {
        logNormal("Input is empty", "");
        return 0;
    }
    std::string text = blank + 1;
    logNormal("CmdLine: ", text.c_str());
    std::string unquoted;
    for (char c : text)
        if (c != '"') unquoted += c;
    std::wstring path = utf8ToWide(unquoted.c_str());
    logNormal(("[" + std::string(workerInstance) + "] Input: ").c_str(), text.c_str());
    if (path.empty()) {
        logNormal("Input is empty", "");
        return 0;
    }
    // A cut path would name another file or folder.
    if (path.size() >= pathRoom) {
        logWarning("Input is too long", "");
        return 0;
    }

    waitWhileUninstallerRuns(uninstallerWaits, true);
    Sleep(afterUninstallerMs);

    switch (deleteModeOf(path)) {
    case DeleteMode::file:
        logNormal("File mode", "");
        deleteFileAndFolders(path);
        break;
    case DeleteMode::folder:
        deleteFolders(path);
        break;
    case DeleteMode::fileWithoutMode:
        deleteFileAndFolders(path);
        break;
    }
    return 0;
}
