// File lists of the uninstall detection (see fileList.h).
#include "QuillmarkWorker/fileList.h"
#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/core/wideText.h"

#include <windows.h>

#include <deque>

bool listFiles(std::vector<std::wstring>& output, const wchar_t* inputPattern, const wchar_t* inputRoot) {
    output.clear();
    if (!inputPattern || !inputRoot) return false;
    std::deque<std::wstring> folders{inputRoot};
    while (!folders.empty()) {
        std::wstring folder = folders.back();
        folders.pop_back();
        std::wstring search = folder + L"\\" + inputPattern;
        WIN32_FIND_DATAW entry;
        HANDLE find = FindFirstFileW(search.c_str(), &entry);
        if (find == INVALID_HANDLE_VALUE) {
            // No match in an existing folder is an empty result, not a failure:
            // a folder without any library is what a static installation has.
            if (GetLastError() == ERROR_FILE_NOT_FOUND) continue;
            logError("INVALID_HANDLE_VALUE at ", wideToUtf8(search.c_str()).c_str());
            return false;
        }
        do {
            if (wcscmp(entry.cFileName, L".") == 0 || wcscmp(entry.cFileName, L"..") == 0) continue;
            std::wstring path = folder + L"\\" + entry.cFileName;
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                folders.push_back(path);
            } else {
                output.push_back(path);
            }
        } while (FindNextFileW(find, &entry));
        DWORD lastError = GetLastError();
        FindClose(find);
        if (lastError != ERROR_NO_MORE_FILES) {
            logError("ERROR_NO_MORE_FILES", "");
            return false;
        }
    }
    return true;
}

size_t countLibraryPaths(const std::vector<std::wstring>& inputPaths) {
    size_t count = 0;
    for (const std::wstring& path : inputPaths)
        if (path.find(L".dll") != std::wstring::npos) ++count;
    return count;
}
