// Opens or creates "Global\OrvLog". Everyone may wait on it and release it
// (MUTEX_MODIFY_STATE): a handle that can only wait would own the mutex after
// its first wait and never give it back, so every other writer would hang.
// Releasing a mutex one does not own fails, so the right gives nothing more.
#include "QuillmarkUtil/core/logMutex.h"
#include "QuillmarkUtil/core/mutexSecurity.h"

namespace {
const wchar_t logMutexName[] = L"Global\\OrvLog";
const DWORD writerAccess = SYNCHRONIZE | MUTEX_MODIFY_STATE;
}  // namespace

HANDLE openLogMutex() {
    HANDLE mutex = OpenMutexW(writerAccess, FALSE, logMutexName);
    if (mutex) return mutex;
    MutexSecurityParts security;
    if (buildMutexSecurity(security, writerAccess)) {
        mutex = CreateMutexW(&security.attributes, FALSE, logMutexName);
    }
    releaseMutexSecurity(security);
    return mutex;
}
