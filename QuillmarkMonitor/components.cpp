// The scan of the installed components (see components.h). The component
// texts are Big5: the foundation code page is switched to 950 for their two
// conversions only, and back to UTF-8.
#include "QuillmarkMonitor/components.h"
#include "QuillmarkMonitor/uiStrings.h"
#include "QuillmarkUtil/core/bstrText.h"
#include "QuillmarkUtil/core/boundedText.h"
#include "QuillmarkUtil/core/files.h"
#include "QuillmarkUtil/core/report.h"
#include "QuillmarkUtil/core/textTools.h"
#include "QuillmarkUtil/core/wideText.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>

wchar_t componentList[componentListRoom] = L"";
char componentVersion[componentTextRoom] = "";

namespace {
const size_t pathRoom = 512;
const size_t lineRoom = 512;
const char displayNameFile[] = "DisplayName.txt";
const int32_t componentCodePage = 950;
const int32_t defaultCodePage = 65001;

// The whole file in the buffer, cut to its room; "" when it gives no text.
void readFileInto(const wchar_t* inputPath, char* output, size_t inputRoom) {
    output[0] = '\0';
    copyAndFreeString(output, inputRoom, readTextFile(inputPath));
}

std::wstring toWide(const char* input) {
    _bstr_t converted = utf8ToBstr(input);
    const wchar_t* text = static_cast<const wchar_t*>(converted);
    return text ? std::wstring(text, converted.length()) : std::wstring();
}
}  // namespace

bool isDisplayNameFile(const wchar_t* inputPath) {
    if (!inputPath || !*inputPath) return false;
    char* narrow = bstrToUtf8(_bstr_t(inputPath));
    if (!narrow) return false;
    const size_t length = strlen(narrow);
    const size_t suffix = sizeof displayNameFile - 1;
    const bool match = length >= suffix && strcmp(narrow + length - suffix, displayNameFile) == 0;
    free(narrow);
    return match;
}

void readComponentInfo(const wchar_t* inputPath) {
    if (!inputPath) {
        QM_NULL_PARAM("inputPath");
        return;
    }
    wchar_t* versionPath = replaceAllWide(inputPath, L"DisplayName.txt", L"Version.txt");
    char name[componentTextRoom];
    readFileInto(inputPath, name, sizeof name);
    // Cleared for every component, so one without a version shows none
    // rather than the version read before it.
    componentVersion[0] = '\0';
    if (versionPath) readFileInto(versionPath, componentVersion, sizeof componentVersion);
    free(versionPath);

    conversionCodePage = componentCodePage;
    const std::wstring wideName = toWide(name);
    const std::wstring wideVersion = toWide(componentVersion);
    conversionCodePage = defaultCodePage;

    const std::wstring line =
        wideName + L" " + uiText(UiText::componentVersionLabel) + wideVersion + L" \n";
    wchar_t bounded[lineRoom];
    copyWideString(bounded, lineRoom, line.c_str());
    boundedTextAppend(componentList, componentListRoom, static_cast<const wchar_t*>(bounded));
}

void scanComponents(const wchar_t* dirn) {
    if (!dirn) {
        QM_NULL_PARAM("dirn");
        return;
    }
    // Tested on entry only: once a component is listed, folders entered later
    // return at once, while the loop already running goes on.
    if (componentList[0] != L'\0') return;
    const std::wstring pattern = std::wstring(dirn) + L"\\*";
    WIN32_FIND_DATAW entry;
    HANDLE search = FindFirstFileW(pattern.c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        if (wcscmp(entry.cFileName, L".") == 0 || wcscmp(entry.cFileName, L"..") == 0) continue;
        wchar_t path[pathRoom];
        copyWideString(path, pathRoom, (std::wstring(dirn) + L"\\" + entry.cFileName).c_str());
        if (isDisplayNameFile(path)) readComponentInfo(path);
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) scanComponents(path);
    } while (FindNextFileW(search, &entry));
    FindClose(search);
}
