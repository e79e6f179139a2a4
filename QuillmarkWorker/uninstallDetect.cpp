// Uninstall detection (see uninstallDetect.h).
#include "QuillmarkWorker/uninstallDetect.h"
#include "QuillmarkMonitor/processHelpers.h"
#include "QuillmarkUtil/core/folders.h"
#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/core/process.h"
#include "QuillmarkUtil/core/wideText.h"
#include "QuillmarkUtil/ipc/ipcNames.h"
#include "QuillmarkUtil/ipc/ipcSend.h"
#include "QuillmarkWorker/fileList.h"
#include "QuillmarkWorker/uninstallerWait.h"
#include "QuillmarkWorker/workerState.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
const size_t parameterRoom = 512;
const int uninstallerWaits = 32;
const DWORD afterUninstallerMs = 1000;

// Every piece is kept, also beyond the sixteenth: a path with many blanks
// must come out whole.
std::vector<std::string> splitAtBlanks(const std::string& inputText) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t blank = inputText.find(' '); blank != std::string::npos; blank = inputText.find(' ', start)) {
        pieces.push_back(inputText.substr(start, blank - start));
        start = blank + 1;
    }
    pieces.push_back(inputText.substr(start));
    return pieces;
}

bool isProgramPiece(const std::string& inputPiece) { return inputPiece.find(".exe") != std::string::npos; }

// The uninstaller's path in quotes, so that a path with blanks names that one
// program and no shorter one ("C:\Program.exe").
std::wstring silentUninstallCommand(const std::string& inputPath) {
    std::wstring path = utf8ToWide(inputPath.c_str());
    if (path.empty() || path.front() != L'"') path = L"\"" + path + L"\"";
    return path + L" /S";
}

void logParameters(size_t inputPieceCount, const std::vector<std::string>& inputParameters) {
    logNormalInt("SplitLength: ", static_cast<int32_t>(inputPieceCount));
    logNormalInt("SplitLength: ", static_cast<int32_t>(inputParameters.size()));
    for (size_t i = 0; i < inputParameters.size(); ++i) {
        char line[parameterRoom + 32];
        snprintf(line, sizeof line, "[%d] = %s", static_cast<int>(i), inputParameters[i].c_str());
        logNormal("argv", line);
    }
}

void deleteDataFolderLibraries() {
    wchar_t* dataFolder = getCopyPath("VelmoraQuillmark");
    // Without the folder the commands would name the libraries of a drive's root.
    if (dataFolder && *dataFolder) {
        std::wstring quoted = L"\"" + std::wstring(dataFolder) + L"\\*.dll\"";
        hideWaitCommand((L"del /Q " + quoted).c_str(), true);
        hideWaitCommand((L"del /A:H /Q " + quoted).c_str(), true);
    }
    free(dataFolder);
}
}  // namespace

std::vector<std::string> splitUninstallParameters(const std::string& inputText) {
    size_t first = inputText.find_first_not_of(' ');
    std::vector<std::string> pieces = splitAtBlanks(first == std::string::npos ? "" : inputText.substr(first));
    std::vector<std::string> parameters;
    for (size_t i = 0; i < pieces.size(); ++i) {
        std::string parameter = pieces[i];
        if (!isProgramPiece(pieces[i])) {
            size_t last = i + 1;
            while (last < pieces.size() && !isProgramPiece(pieces[last])) ++last;
            if (last < pieces.size()) {
                for (size_t k = i + 1; k <= last; ++k) parameter += " " + pieces[k];
                i = last;
            }
        }
        if (!parameter.empty()) parameters.push_back(parameter);
    }
    return parameters;
}

int detectUninstall(const char* inputCommandLine) {
    logNormal("Uninstall detect area", "");
    workerSelfDelete = true;

    const char* blank = strchr(inputCommandLine, ' ');
    std::vector<std::string> parameters;
    if (blank) {
        std::string text = blank + 1;
        logNormal("CmdLine: ", text.c_str());
        // A longer text would be cut, and a cut path names another program.
        if (text.size() < parameterRoom) {
            parameters = splitUninstallParameters(text);
            logParameters(splitAtBlanks(text).size(), parameters);
        }
    }
    if (parameters.size() != 2) {
        logWarning("Quillmark uninstall detect: ", "Parameter error");
        return uninstallParameterError;
    }

    waitWhileUninstallerRuns(uninstallerWaits, false);
    Sleep(afterUninstallerMs);

    std::vector<std::wstring> TotolFileList;
    std::vector<std::wstring> MainFileList;
    if (!listFiles(TotolFileList, L"*", workerProgramFolder)) {
        logWarning("TotolFileList: ", "Detect error");
        return 0;
    }
    bool removed = false;
    if (!listFiles(MainFileList, L"*.dll", workerProgramFolder)) {
        logWarning("MainFileList: ", "Detect error");
        logWarning("MainFileList: ", "Uninstall mode");
        removed = true;
    } else {
        size_t TotolSize = countLibraryPaths(TotolFileList);
        size_t MainSize = countLibraryPaths(MainFileList);
        char counts[128];
        snprintf(counts, sizeof counts, "TotolSize = %zu MainSize = %zu", TotolSize, MainSize);
        logNormal("Uninstall detect result: ", counts);
        removed = TotolSize == MainSize;
    }

    if (!removed) {
        logNormal("->", "MonitorStart");
        sendIPCMsgWin(workerInstance, QM_CHANNEL_MONITOR_WINDOW, QM_INSTRUCTION_MONITOR_START);
        return 0;
    }
    logNormal("->", "Unstall");
    hideNOWaitCommand(silentUninstallCommand(parameters[0]).c_str());
    deleteDataFolderLibraries();
    return 0;
}
