// Second process for the core tests. Modes:
//   hold <mutex> <ready event> <go event>     take the lock, signal, wait for go, release
//   keep <mutex> <ready event> <go event>     create the lock, give up ownership but keep it open
//   abandon <mutex> <ready event> <go event>  take the lock, signal, wait for go, exit holding it
//   log <prefix> <count>                      write <count> numbered lines
//   syncwrite <prefix> <ready event> <go event>
//                                             open the log mutex for SYNCHRONIZE
//                                             only, wait on it, write a line,
//                                             release it, signal, wait for go
//   touch <file>                              create an empty file
//   exit <code>                               end with that code
// Exit codes: 0 done, 2 lock not acquired, 3 bad arguments, 4 log mutex not
// released.
#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/core/namedMutex.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>

namespace {
const DWORD goWait = 30000;

HANDLE openEvent(const wchar_t* name) { return OpenEventW(EVENT_MODIFY_STATE | SYNCHRONIZE, FALSE, name); }

int lockMode(const wchar_t* mode, wchar_t** argv) {
    HANDLE ready = openEvent(argv[3]);
    HANDLE go = openEvent(argv[4]);
    if (!ready || !go) return 3;
    HANDLE lock = getMutexLock(argv[2], 0);
    if (!lock) return 2;
    if (wcscmp(mode, L"keep") == 0) ReleaseMutex(lock);
    SetEvent(ready);
    WaitForSingleObject(go, goWait);
    if (wcscmp(mode, L"abandon") == 0) ExitProcess(0);  // still holding it
    if (wcscmp(mode, L"hold") == 0) releaseMutexLock(lock);
    else CloseHandle(lock);
    return 0;
}

int synchronizeOnlyWriter(wchar_t** argv) {
    HANDLE ready = openEvent(argv[3]);
    HANDLE go = openEvent(argv[4]);
    if (!ready || !go) return 3;
    char prefix[64];
    snprintf(prefix, sizeof prefix, "%ls", argv[2]);
    if (!setLog(prefix)) return 2;
    HANDLE mutex = OpenMutexW(SYNCHRONIZE, FALSE, L"Global\\OrvLog");
    if (!mutex || WaitForSingleObject(mutex, goWait) != WAIT_OBJECT_0) return 2;
    logNormal("written while holding the log mutex", "");
    const bool released = ReleaseMutex(mutex);
    CloseHandle(mutex);
    SetEvent(ready);
    WaitForSingleObject(go, goWait);
    return released ? 0 : 4;
}
}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) return 3;
    const wchar_t* mode = argv[1];
    if ((wcscmp(mode, L"hold") == 0 || wcscmp(mode, L"keep") == 0 || wcscmp(mode, L"abandon") == 0) && argc == 5)
        return lockMode(mode, argv);
    if (wcscmp(mode, L"log") == 0 && argc == 4) {
        char prefix[64];
        snprintf(prefix, sizeof prefix, "%ls", argv[2]);
        if (!setLog(prefix)) return 2;
        int count = _wtoi(argv[3]);
        for (int i = 0; i < count; ++i) logNormalInt("helper line ", i);
        return 0;
    }
    if (wcscmp(mode, L"syncwrite") == 0 && argc == 5) return synchronizeOnlyWriter(argv);
    if (wcscmp(mode, L"touch") == 0 && argc == 3) {
        FILE* file = _wfopen(argv[2], L"w");
        if (!file) return 2;
        fclose(file);
        return 0;
    }
    if (wcscmp(mode, L"exit") == 0 && argc == 3) return _wtoi(argv[2]);
    return 3;
}
