// Opens or creates "Global\OrvLog". Its access list is shared by every
// program that logs through this library: Everyone may only wait on it
// (SYNCHRONIZE), LocalSystem has all access, and writers open it with
// SYNCHRONIZE alone. Releasing a mutex the thread owns needs no access right
// (MUTEX_MODIFY_STATE is reserved), so waiting is all a writer asks for.
#include "QuillmarkUtil/core/logMutex.h"
#include "QuillmarkUtil/core/mutexSecurity.h"

namespace {
const wchar_t logMutexName[] = L"Global\\OrvLog";
const DWORD writerAccess = SYNCHRONIZE;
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
