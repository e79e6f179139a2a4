// Per-user named mutexes "<user>_<name>" (Windows). The DACL gives Everyone
// only SYNCHRONIZE, and the create call asks for full access, so a process
// that is not LocalSystem gets the mutex only by creating it: while another
// process keeps it, creation is refused and the lock counts as held.
#include "QuillmarkUtil/core/namedMutex.h"
#include "QuillmarkUtil/core/mutexSecurity.h"
#include "QuillmarkUtil/core/report.h"

#include <cstdio>

namespace {
const DWORD nameRoom = 512;

void setOutcome(MutexLockOutcome* outcome, MutexLockOutcome value) {
    if (outcome) *outcome = value;
}
}  // namespace

std::wstring perUserMutexName(const wchar_t* inputName) {
    wchar_t user[nameRoom] = {};
    DWORD size = nameRoom;
    if (!inputName || !GetUserNameW(user, &size)) return std::wstring();
    wchar_t name[nameRoom] = {};
    _snwprintf(name, nameRoom - 1, L"%ls_%ls", user, inputName);
    return name;
}

HANDLE getMutexLock(const wchar_t* inputMutexLock, DWORD inputTimeout, MutexLockOutcome* outcome) {
    setOutcome(outcome, MutexLockOutcome::failed);
    if (!inputMutexLock) {
        QM_NULL_PARAM("inputMutexLock");
        return nullptr;
    }
    std::wstring name = perUserMutexName(inputMutexLock);
    if (name.empty()) return nullptr;

    MutexSecurityParts security;
    if (!buildMutexSecurity(security, SYNCHRONIZE)) return nullptr;
    HANDLE mutex = CreateMutexW(&security.attributes, FALSE, name.c_str());
    DWORD createError = GetLastError();
    releaseMutexSecurity(security);
    if (!mutex) {
        if (createError == ERROR_ACCESS_DENIED) setOutcome(outcome, MutexLockOutcome::accessDenied);
        return nullptr;
    }

    DWORD waited = WaitForSingleObject(mutex, inputTimeout);
    if (waited == WAIT_OBJECT_0) {
        setOutcome(outcome, MutexLockOutcome::acquired);
        return mutex;
    }
    // An abandoned mutex became ours by the wait: give it back so the next
    // caller finds it free. For a time-out the release fails harmlessly.
    ReleaseMutex(mutex);
    CloseHandle(mutex);
    if (waited == WAIT_TIMEOUT) setOutcome(outcome, MutexLockOutcome::timedOut);
    else if (waited == WAIT_ABANDONED) setOutcome(outcome, MutexLockOutcome::abandoned);
    return nullptr;
}

void releaseMutexLock(HANDLE inputHandle) {
    if (!inputHandle) return;
    ReleaseMutex(inputHandle);
    CloseHandle(inputHandle);
}
