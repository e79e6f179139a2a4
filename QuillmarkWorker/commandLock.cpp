// The worker's command lock (see commandLock.h).
#include "QuillmarkWorker/commandLock.h"
#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/core/namedMutex.h"

namespace {
const wchar_t commandLockName[] = L"QuillmarkWorker";
const DWORD tryMs = 200;
const DWORD waitAfterFailMs = 500;
const DWORD waitLimitMs = 5000;
}  // namespace

HANDLE takeCommandLock() {
    HANDLE lock = getMutexLock(commandLockName, tryMs);
    for (DWORD waited = 0; !lock; waited += waitAfterFailMs) {
        Sleep(waitAfterFailMs);
        if (waited >= waitLimitMs) {
            logError("Get mutex lock time out", "");
            return nullptr;
        }
        lock = getMutexLock(commandLockName, tryMs);
    }
    return lock;
}
