// The monitor's process-wide values (see monitorValues.h).
#include "QuillmarkMonitor/monitorValues.h"
#include "QuillmarkUtil/core/folders.h"
#include "QuillmarkUtil/core/wideText.h"

#include <windows.h>

#include <cstdlib>
#include <string>

char monitorLogPrefix[monitorTextRoom] = "";
wchar_t dataFolderPath[monitorTextRoom] = L"";
wchar_t logSettingsPath[monitorTextRoom] = L"";

namespace {
const char dataFolderWord[] = "VelmoraQuillmark";
const wchar_t settingsFileName[] = L"VelmoraQuillmark.ini";
}  // namespace

const wchar_t* monitorDataFolder() {
    if (dataFolderPath[0] == L'\0') copyAndFreeWideString(dataFolderPath, monitorTextRoom, getCopyPath(dataFolderWord));
    return dataFolderPath;
}

void createDirectories(const wchar_t* inputPath) {
    if (!inputPath) return;
    const std::wstring path = inputPath;
    for (size_t i = 0; i < path.size(); ++i) {
        if (path[i] != L'\\' && path[i] != L'/') continue;
        // The drive ("C:") fails harmlessly; an empty head is skipped.
        const std::wstring head = path.substr(0, i);
        if (!head.empty()) CreateDirectoryW(head.c_str(), nullptr);
    }
}

const wchar_t* makeLogSettingsPath() {
    logSettingsPath[0] = L'\0';
    wchar_t* temp = getUserTempPath();
    if (temp) {
        createDirectories(temp);
        appendWideString(logSettingsPath, temp);
        free(temp);
    }
    appendWideString(logSettingsPath, settingsFileName);
    return logSettingsPath;
}
