// The program's folder, the user's temporary folder and the common data folder
// (Windows). Every result is a heap text the caller releases with free().
#include "QuillmarkUtil/core/folders.h"
#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/core/report.h"
#include "QuillmarkUtil/core/wideText.h"

#include <windows.h>
#include <shlobj.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>

namespace {
const size_t folderRoom = 261;
const size_t copyPathRoom = 260;
}  // namespace

wchar_t* getModuleDirectory() {
    HMODULE program = GetModuleHandleW(nullptr);
    if (!program) return nullptr;
    wchar_t* path = static_cast<wchar_t*>(calloc(folderRoom, sizeof(wchar_t)));
    if (!path) {
        QM_ALLOC_FAIL();
        return nullptr;
    }
    DWORD length = GetModuleFileNameW(program, path, folderRoom - 1);
    if (length == 0) {
        free(path);
        return nullptr;
    }
    wchar_t* lastSeparator = wcsrchr(path, L'\\');
    if (lastSeparator) *lastSeparator = L'\0';
    return path;
}

wchar_t* getUserTempPath() {
    wchar_t* path = static_cast<wchar_t*>(calloc(folderRoom, sizeof(wchar_t)));
    if (!path) {
        QM_ALLOC_FAIL();
        return nullptr;
    }
    DWORD length = GetTempPathW(folderRoom, path);
    if (length == 0 || length >= folderRoom) {
        printf("[ERROR] %s extract user temp folder fail at line %d in %s\n", "getUserTempPath", __LINE__,
               __FILE_NAME__);
        path[0] = L'\0';
    }
    return path;
}

wchar_t* getCopyPath(const char* inputWord) {
    wchar_t* path = static_cast<wchar_t*>(calloc(copyPathRoom, sizeof(wchar_t)));
    if (!path) {
        QM_ALLOC_FAIL();
        return nullptr;
    }
    wchar_t folder[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_COMMON_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder))) {
        logError("Get copy path: ", "Fail");
        return path;
    }
    std::wstring joined = folder;
    if (inputWord) {
        if (joined.empty() || joined.back() != L'\\') joined += L'\\';
        joined += utf8ToWide(inputWord);
    }
    copyWideString(path, copyPathRoom, joined.c_str());
    return path;
}
