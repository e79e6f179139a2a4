// Holds the per-user lock named by its argument until it is ended, as the
// monitor holds its instance lock for its lifetime. Once it holds the lock it
// writes "<name>.held" beside itself, so a test need not probe the lock (a
// probe that made the mutex first would keep this holder from taking it).
// Exit code 1 when the lock could not be taken.
#include "QuillmarkUtil/core/folders.h"
#include "QuillmarkUtil/core/namedMutex.h"
#include "QuillmarkUtil/core/wideText.h"

#include <windows.h>

#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    HANDLE lock = getMutexLock(utf8ToWide(argv[1]).c_str(), 2000);
    if (!lock) return 1;
    wchar_t* folder = getModuleDirectory();
    if (!folder) return 1;
    const std::wstring marker = std::wstring(folder) + L"\\" + utf8ToWide(argv[1]) + L".held";
    free(folder);
    HANDLE file = CreateFileW(marker.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 1;
    CloseHandle(file);
    Sleep(INFINITE);
    return 0;
}
