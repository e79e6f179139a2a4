// Per-user named mutexes: "<user>_<name>", Everyone SYNCHRONIZE, LocalSystem all.
// A process that is not LocalSystem gets one only by creating it, so a NULL
// result normally means another process holds or keeps it.
#pragma once
#include <windows.h>
#include <string>

enum class MutexLockOutcome {
    acquired,      // the handle is ours
    accessDenied,  // another process keeps a mutex of that name
    timedOut,      // held by another owner for the whole time-out
    abandoned,     // its holder ended while holding it (released again)
    failed,        // user name, security descriptor or handle failure
};

HANDLE getMutexLock(const wchar_t* inputMutexLock, DWORD inputTimeout,
                    MutexLockOutcome* outcome = nullptr);
void releaseMutexLock(HANDLE inputHandle);
// "<user>_<name>", or "" when the user name cannot be read.
std::wstring perUserMutexName(const wchar_t* inputName);
